// What a screen reader hears of the keyboard focus, for the end-to-end roads: on a thread of its own it
// takes the program's focus events over the accessibility bus (screen_reader.h's AccessibilityBus) and
// reads, for each object given the focus, its name and role and the dialog it is in (the dialog's name and
// whether it is modal). Asked to, it presses objects it heard of by their accessible action, as a screen
// reader's user does: a control that opens a layer, or controls beneath a layer that is open.
#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace e2e_a11y {

class FocusReader {
public:
    struct Heard {
        QString name;
        QString role;
        QString label;   // the names of the objects it is labelled by, as a screen reader reads them first
        QString dialog;  // the name of the nearest dialog above it, "" when it is in none
        bool modal = false;
        bool dialogRole = false;
        bool rooted = false;  // its parents lead to a dialog or the window (not to an object taken away)
        // Still shown when it was read: one read after its layer closed (the reader behind the program)
        // no longer tells which dialog it was in.
        bool visible = false;
    };
    // A press asked for: when the focus comes to an object named `when` (or, with `inDialog`, to any object
    // inside the dialog named `when`), press the objects last heard named `press`. The presses are done in
    // order: one waits for those before it.
    struct Press {
        QString when;
        bool inDialog = false;
        QStringList press;
    };

    explicit FocusReader(QString a11yAddress);
    ~FocusReader();
    FocusReader(const FocusReader&) = delete;
    FocusReader& operator=(const FocusReader&) = delete;

    void ask(const Press& press);
    void stop();
    [[nodiscard]] std::vector<Heard> heard() const;
    // The presses not done yet, and the presses beneath a dialog that the program took ("<name> under
    // '<dialog>'": the object was still enabled, or offered its action).
    [[nodiscard]] QStringList notDone() const;
    [[nodiscard]] QStringList takenBeneath() const;

private:
    void run();

    QString m_address;
    std::atomic<bool> m_stop = false;
    mutable std::mutex m_mutex;
    std::vector<Heard> m_heard;
    std::vector<Press> m_presses;
    std::size_t m_nextPress = 0;
    QStringList m_taken;
    std::thread m_thread;
};

}  // namespace e2e_a11y
