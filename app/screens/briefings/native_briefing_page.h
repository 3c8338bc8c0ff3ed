// The weekly briefing as the rest of the program opens it: after the session, the team permission
// "home", the viewer's eligibility and the briefing experience in force, either the native workspace
// (live and recordings) or, in the legacy experience, the schedule of slots. BriefingAccessPage explains
// a denial with "Check again" and "Sign in".
#pragma once

#include "kivo/pages/section_activity.h"
#include "models/briefings/native_briefing_records.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class BriefingEligibilityGate;
class QStackedWidget;

class BriefingAccessPage final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool requiresSignIn = false;
        std::optional<QString> code;
        int statusCode = 403;
        std::function<void()> onCheckAgain;
        std::function<void()> onReturn;
    };
    explicit BriefingAccessPage(Options options, QWidget* parent = nullptr);

    // How "Sign in" opens the sign-in page and hears it close (set by the wiring).
    static void setSignInOpener(std::function<void(QWidget* from, std::function<void()> closed)> opener);
};

class NativeBriefingPage final : public QWidget, public SectionActivity {
    Q_OBJECT
public:
    NativeBriefingPage(bool library = false, std::optional<BriefingRecording> initialRecording = std::nullopt,
                       QWidget* parent = nullptr);
    ~NativeBriefingPage() override;

    void setSectionActive(bool active) override;

private:
    void rebuild();
    void restart();
    void showContent();

    bool m_library;
    std::optional<BriefingRecording> m_initialRecording;
    QStackedWidget* m_faces;
    QPointer<QWidget> m_current;
    BriefingEligibilityGate* m_gate = nullptr;
    qint64 m_userId = -1;
    int m_shownMode = -1;
    bool m_retained = false;
};

namespace briefing_pages {

// The briefing page inside the module-control boundary of "workspace.weeklyBrief": when the back end
// switches the module off or puts it into maintenance, the boundary's notice replaces the page. The
// workspace section places NativeBriefingPage bare (its host already guards the same key).
[[nodiscard]] QWidget* guarded(bool library = false, std::optional<BriefingRecording> initialRecording = std::nullopt,
                               QWidget* parent = nullptr);
// While the viewer's access is checked: the page frame titled "Weekly Briefing" around a centred progress
// indicator, with a back button unless the page is a section's root.
[[nodiscard]] QWidget* checkingView(QWidget* parent);
// The key every briefing entry point is guarded by.
[[nodiscard]] QString moduleKey();
// Follows the session of `owner`'s views: `first` at once with the first session (outside the store's
// tracking), then `changed` on the next turn whenever signing in or out, another user or the team
// permission "home" changes it. Neither runs once `owner` is gone.
void followSession(QWidget* owner, std::function<void()> first, std::function<void()> changed);

}  // namespace briefing_pages
