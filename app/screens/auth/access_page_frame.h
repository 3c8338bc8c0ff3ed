// The frame the sign-in and sign-up access pages share: their form column alone on a phone, or as a card
// beside the page's rail when wide, inside the authentication scaffold with its busy layer.
#pragma once

#include "screens/auth/kit/auth_layout_kit.h"
#include "store/reactive.h"

#include <QMargins>
#include <QObject>
#include <QString>

#include <functional>

class ContactCodeStepView;
class QKeyEvent;
class QLabel;
class QSpacerItem;
class QStackedWidget;
class QWidget;
namespace sign_up_widgets {
class StepProgress;
}  // namespace sign_up_widgets

class AccessPageFrame {
public:
    struct Options {
        // The busy layer's object name.
        QString busyName;
        // Around the form column on a phone.
        QMargins mobileMargins;
        AuthDesktopScaffold::Options scaffold;
        // Under the top bar; under the progress track, wide and on a phone.
        int barGap = 24;
        int progressGap = 28;
        int phoneProgressGap = 28;
        // The progress track's opacity.
        double progressTrack = 0.12;
    };

    // Lays the form column into `page`: `topBar`, the progress track, the entry step and the code step
    // `codeStep` builds; `rail` builds the leading side of the wide layout.
    AccessPageFrame(QWidget* page, QWidget* topBar, QWidget* entryStep, ContactCodeStepView& codeStep,
                    const std::function<QWidget*()>& rail, const Options& options);
    // Stops following the busy flag: the page's parts go before the page does.
    ~AccessPageFrame();
    AccessPageFrame(const AccessPageFrame&) = delete;
    AccessPageFrame& operator=(const AccessPageFrame&) = delete;

    // Draws `state` through `refresh` now, on every change and while the application's busy flag
    // changes (with the busy layer); `codeStepOpened` runs when the state opens the code step.
    template <class State>
    void follow(State* state, const std::function<void()>& refresh,
                const std::function<void()>& codeStepOpened) {
        QObject::connect(state, &State::changed, m_page, refresh);
        QObject::connect(state, &State::codeStepOpened, m_page, codeStepOpened);
        followBusy(refresh);
        place();
        refresh();
    }
    // Clears the keyboard focus of `page` (while it lives).
    [[nodiscard]] static std::function<void()> hideKeyboard(QWidget* page);

    // Moves the form to the layout of the page's width, its gaps closed up when `compact` (a short desktop
    // window); gives whether anything changed.
    bool place(bool compact = false);
    [[nodiscard]] bool wide() const { return m_wide; }
    // Shows the state's mode in `tabs` and `entries` (tabs locked while busy), its step and step number,
    // and holds the form's pointer input while busy.
    template <class State>
    void show(const State& s, AuthModeTabs* tabs, QStackedWidget* entries, QLabel* stepNumber) {
        const bool busy = s.busy();
        const int mode = static_cast<int>(s.mode());
        tabs->setSelectedIndex(mode);
        tabs->setTabsEnabled(!busy);
        showPages(entries, mode, s.codeStepShown());
        showStepNumber(stepNumber, s.stepNumber());
        holdInput(busy);
    }

    // Shows entry `entry` and the code step or the entry step, the progress full on the code step; only
    // the shown page of each stack asks for room (a stack is as tall as its tallest page).
    void showPages(QStackedWidget* entries, int entry, bool codeStep);
    // Escape and the system back key.
    [[nodiscard]] static bool isBackKey(const QKeyEvent* event);

private:
    void followBusy(std::function<void()> refresh);
    void holdInput(bool busy);
    static void showStepNumber(QLabel* label, const QString& text);

    QWidget* m_page;
    QWidget* m_formColumn;
    QSpacerItem* m_barGap;
    QSpacerItem* m_progressGap;
    sign_up_widgets::StepProgress* m_progress;
    QStackedWidget* m_steps;
    Options m_options;
    QWidget* m_mobileHolder;
    QWidget* m_cardHolder;
    QStackedWidget* m_layouts;
    QWidget* m_wideRoot;
    QWidget* m_busyOverlay;
    reactive::Disposer m_busyWatch;
    bool m_wide = false;
    bool m_compact = false;
    bool m_placed = false;
};
