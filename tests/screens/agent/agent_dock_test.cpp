// The edge dock on the trailing edge (the left one in Arabic), its tap and drag, the access host that
// shows it only to a permitted user with nothing on top and opens the agent, the AI chat or the chooser,
// and the shortcut's settings with a failed save.
#include "screens/agent/agent_access_host.h"
#include "screens/agent/assistant_dock_settings.h"
#include "screens/agent/assistant_edge_dock.h"
#include "screens/screen_pictures.h"
#include "services/agent/assistant_dock_route_observer.h"
#include "support/accessible_names.h"
#include "support/manual_clock.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/presentation_host.h"

#include "kivo/pages/page_kit.h"

#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>

#include "kivo/controls/icon_button.h"

#include <gtest/gtest.h>

namespace {


// Handling one event can post another, so a single pass may not be enough. Widgets waiting for
// deferred deletion are not dealt with here; tests that need them gone send those events
// themselves.
void pumpDockEvents() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

// sendEvent calls the handlers directly, so the press and the release have been handled when this
// returns. The release lists no held buttons, as Qt reports the state after the button went up.
void clickDockAt(QWidget* widget, QPointF at) {
    QMouseEvent down(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &up);
}

// The destructor also runs when an ASSERT leaves the test early, so Arabic can't leak into the
// next test. It sets English and doesn't remember an earlier language.
struct DockLanguageScope {
    explicit DockLanguageScope(const QString& code) { DesignContext::instance().setLanguageCode(code); }
    ~DockLanguageScope() { DesignContext::instance().setLanguageCode(QStringLiteral("en")); }
};

class AgentDockTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the manual clock is already in force when
    // the observer publishes.
    AgentDockTest() {
        // The route observer is one for the process: a start-up hold released under another test's clock
        // published on that clock, which is gone. Publishing again on this one starts from what holds now.
        ZeltoAssistantDockRouteObserver::instance().didChangeTop(false);
        // Advancing by zero lets work that is due at once run without moving the time.
        clock.advance(std::chrono::milliseconds::zero());
    }
    ManualClock clock;
    // This refers to clock, so it must stay declared after it: it is then built later and
    // destroyed first.
    ScopedClockOverride clockOverride{clock};
};

TEST_F(AgentDockTest, TheDockSitsOnTheTrailingEdgeOpensWithItsRectangleAndDragsWithinTheEdge) {
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        DockLanguageScope scope(language);
        QWidget window;
        window.resize(800, 600);
        // Stays null until the dock's callback runs, which is how the checks below tell that
        // nothing was opened.
        QRect opened;
        auto* dock = new ZeltoAssistantEdgeDock([&opened](const QRect& rect) { opened = rect; }, QStringLiteral("hub"), &window,
                                                [] { return false; });
        window.show();
        dock->place();
        // The dock is 48 by 56. In English its x is 800 - 48 = 752, in Arabic 0. Its y is 0.62 of
        // the free height: 544 * 0.62 = 337.28, cut to 337.
        const int expectedX = language == QLatin1String("ar") ? 0 : 800 - 48;
        EXPECT_EQ(dock->geometry(), QRect(expectedX, static_cast<int>((600 - 56) * 0.62), 48, 56)) << language.toStdString();
        EXPECT_EQ(dock->accessibleName(), language == QLatin1String("ar") ? QStringLiteral("اسأل زيلتو") : QStringLiteral("Ask Zelto"));

        clickDockAt(dock, QPointF(24, 28));
        // The callback gets the dock's rectangle in its parent's coordinates, the same as
        // geometry().
        EXPECT_EQ(opened, dock->geometry());

        // A press that slides sideways is neither a tap nor a drag.
        opened = {};
        {
            // The pointer goes 30 pixels sideways and only 1 down, too far for a tap and in the
            // wrong direction for a drag along the edge.
            const QPointF from(40, 28);
            const QPointF aside(10, 29);
            QMouseEvent down(QEvent::MouseButtonPress, from, dock->mapToGlobal(from), Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(dock, &down);
            // Qt reports a move with no button of its own and the held one in the buttons
            // argument, so the left button appears only there.
            QMouseEvent move(QEvent::MouseMove, aside, dock->mapToGlobal(aside), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(dock, &move);
            QMouseEvent up(QEvent::MouseButtonRelease, aside, dock->mapToGlobal(aside), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(dock, &up);
        }
        EXPECT_TRUE(opened.isNull()) << "a sideways slide opens nothing";
        EXPECT_DOUBLE_EQ(dock->state().position(), 0.62) << "and leaves the dock where it was";

        // Dragged far past the bottom end: clamped at the end of the edge.
        const QPointF start(24, 28);
        QMouseEvent down(QEvent::MouseButtonPress, start, dock->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dock, &down);
        // The dock can travel 600 - 56 = 544 pixels at most, so a pointer at 2000 has to end at
        // position 1.0 and y 544.
        const QPointF far(24, 2000);
        QMouseEvent move(QEvent::MouseMove, far, dock->mapToGlobal(far), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dock, &move);
        // The dock has moved by now, so its global point is worked out again. It still lies past
        // the bottom end, and the release leaves the position clamped.
        QMouseEvent up(QEvent::MouseButtonRelease, far, dock->mapToGlobal(far), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(dock, &up);
        EXPECT_DOUBLE_EQ(dock->state().position(), 1.0);
        EXPECT_EQ(dock->y(), 600 - 56);
        EXPECT_TRUE(opened.isNull()) << "a drag is no tap";

        // The dock tucks itself away after a while without use. The manual clock lets three
        // seconds pass without any real waiting.
        clock.advance(std::chrono::milliseconds(3000));
        EXPECT_TRUE(dock->state().tucked());
    }
}

// Stands in for what the host would open and ask about. The openers only count their calls, and
// the permission is read through this, so a test can change it while a host is alive.
class AccessHostTest : public AgentDockTest {
protected:
    AccessHostTest() {
        // The lambda is no coroutine itself: it counts as soon as it is called and then hands back
        // a task that is already finished. The count therefore doesn't depend on anyone awaiting
        // the task.
        openers.agent = [this](QPointer<QWidget>) -> QCoro::Task<void> {
            ++agentOpened;
            return done();
        };
        openers.ai = [this](QPointer<QWidget>) -> QCoro::Task<void> {
            ++aiOpened;
            return done();
        };
        openers.settings = [this](QWidget*) { ++settingsOpened; };
        // Reads the member on each call, so a later change to permitted counts at the next
        // recompute.
        inputs.permitted = [this] { return permitted; };
        inputs.aiShowing = [] { return false; };
        inputs.syncAiAccount = [] {};
        inputs.signedInUser = [] { return std::optional<qint64>(7); };
    }
    // co_return is what makes this empty body a coroutine, one that completes without waiting for
    // anything.
    static QCoro::Task<void> done() { co_return; }

    bool permitted = true;
    int agentOpened = 0;
    int aiOpened = 0;
    int settingsOpened = 0;
    ZeltoAgentAccessHost::Openers openers;
    ZeltoAgentAccessHostState::Inputs inputs;
};

TEST_F(AccessHostTest, TheChooserOpensTheAgentTheAiChatOrTheSettingsAndADismissOpensNothing) {
    QWidget window;
    window.resize(1000, 700);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* host = new ZeltoAgentAccessHost(new QWidget(), &window, openers, inputs);
    layout->addWidget(host);
    window.show();
    pumpDockEvents();
    ASSERT_TRUE(host->state().dockVisible());
    EXPECT_TRUE(host->dock()->isVisible());

    // The expected counts add up over the rounds, because the fixture's counters are never reset.
    // After the settings round they stand at 1, 1, 1, and the dismissal must leave them there.
    const struct {
        QString choice;  // empty: dismissed
        int agent;
        int ai;
        int settings;
    } cases[] = {{QStringLiteral("agent"), 1, 0, 0}, {QStringLiteral("ai"), 1, 1, 0}, {QStringLiteral("settings"), 1, 1, 1}, {QString(), 1, 1, 1}};
    for (const auto& c : cases) {
        // The task stays in a variable until the round ends, while the choice is still to be made.
        // The chooser is there as soon as open() returns, so it can be checked without pumping
        // events.
        QCoro::Task<void> opening = host->open(host->dock()->geometry());
        (void)opening;
        ASSERT_NE(host->chooser(), nullptr);
        if (c.choice.isEmpty()) {
            // A click in the chooser's corner misses its rows and counts as a dismissal.
            clickDockAt(host->chooser(), QPointF(5, 5));
        } else {
            auto* row = host->chooser()->findChild<ListRow*>(QStringLiteral("assistant_dock_choice_") + c.choice);
            ASSERT_NE(row, nullptr) << c.choice.toStdString();
            row->activate();
        }
        pumpDockEvents();
        EXPECT_EQ(agentOpened, c.agent) << c.choice.toStdString();
        EXPECT_EQ(aiOpened, c.ai);
        EXPECT_EQ(settingsOpened, c.settings);
        // Deletes the widgets still waiting for it, so the next round doesn't find leftovers of
        // this chooser.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The chooser's items in order, with the divider.
    const QList<AgentChooserItem> items = host->state().chooserItems(ZeltoAssistantDockCopy{});
    // Three choices and one divider. With the divider at index 2, the agent and the AI chat come
    // before it and the settings after it.
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items.at(0).label, QStringLiteral("Zelto Agent"));
    EXPECT_TRUE(items.at(2).divider());
}

TEST_F(AccessHostTest, NoDockForAUserWhoMayNotUseTheAgentAndNoneWhileASheetIsOnTop) {
    QWidget window;
    window.resize(1000, 700);
    auto* layout = new QVBoxLayout(&window);
    auto* host = new ZeltoAgentAccessHost(new QWidget(), &window, openers, inputs);
    layout->addWidget(host);
    window.show();
    pumpDockEvents();
    ASSERT_TRUE(host->dock()->isVisible());

    auto* sheet = new ZeltoBottomSheet(&window, BottomSheetOptions{});
    sheet->setContent(new QWidget());
    sheet->show();
    // The observer publishes a change on the clock, not at once. The first pump delivers the show
    // events, runDue() runs the work they scheduled, and the second pump lets the host react.
    pumpDockEvents();
    clock.runDue();
    pumpDockEvents();
    EXPECT_TRUE(ZeltoAssistantDockRouteObserver::instance().hidden());
    EXPECT_FALSE(host->dock()->isVisible()) << "a sheet on top hides the dock after the frame";
    // A hidden widget keeps its position, so it can be noted here and compared once the dock is
    // back.
    const QPoint kept = host->dock()->pos();
    sheet->hide();
    // deleteLater() only posts the deletion. The sheet is really gone after the DeferredDelete
    // events are sent below, and the clock then has to run once more before the dock returns.
    sheet->deleteLater();
    pumpDockEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pumpDockEvents();
    clock.runDue();
    pumpDockEvents();
    EXPECT_TRUE(host->dock()->isVisible());
    EXPECT_EQ(host->dock()->pos(), kept) << "the dock comes back where it was";

    permitted = false;
    // Changing the member tells nobody, so the host is asked to look again. The dock is hidden
    // within this call, without a pump or the clock.
    host->state().recompute();
    EXPECT_FALSE(host->dock()->isVisible());
    // The permission also guards open() itself, not only the dock: no chooser appears and no
    // opener is called.
    QCoro::Task<void> opening = host->open(QRect());
    (void)opening;
    EXPECT_EQ(host->chooser(), nullptr);
    EXPECT_EQ(agentOpened + aiOpened, 0);
}

TEST_F(AccessHostTest, TheDockItsChooserAndItsSettingsNameEveryControlInBothLanguages) {
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        DockLanguageScope scope(language);
        QWidget window;
        // The language scope sets only the language, so this plain window needs its direction set
        // by hand.
        window.setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        window.resize(1000, 700);
        auto* layout = new QVBoxLayout(&window);
        auto* host = new ZeltoAgentAccessHost(new QWidget(), &window, openers, inputs);
        layout->addWidget(host);
        window.show();
        pumpDockEvents();
        ASSERT_TRUE(host->dock()->isVisible());
        // The names are joined into one string, so a failure prints which controls have none
        // instead of just a count.
        EXPECT_EQ(accessible_names::unnamedControls(&window).join(QStringLiteral("; ")).toStdString(), "")
            << language.toStdString() << ", the dock";
        QCoro::Task<void> opening = host->open(host->dock()->geometry());
        (void)opening;
        ASSERT_NE(host->chooser(), nullptr);
        pumpDockEvents();
        EXPECT_EQ(accessible_names::unnamedControls(host->chooser()).join(QStringLiteral("; ")).toStdString(),
                  "")
            << language.toStdString() << ", the chooser";
        // Guards the check above against passing on an empty chooser: its three choices at least
        // must be found as named controls.
        EXPECT_GE(accessible_names::controlNames(host->chooser()).size(), 3) << language.toStdString();
        // Closes the chooser, so the settings are examined without it and the next language starts
        // with a new one.
        clickDockAt(host->chooser(), QPointF(5, 5));
        pumpDockEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The getter returns no store, so nothing can be read or written and the view works with
        // the mode held in memory.
        ZeltoAssistantDockPreferences preferences(
            [] { return static_cast<platform::PreferenceStore*>(nullptr); });
        ZeltoAssistantDockSettingsView settings([] {}, nullptr, &preferences);
        settings.show();
        pumpDockEvents();
        EXPECT_EQ(accessible_names::unnamedControls(&settings).join(QStringLiteral("; ")).toStdString(), "")
            << language.toStdString() << ", the settings";
    }
}

TEST_F(AgentDockTest, TheSettingsMarkTheModeApplyAPickAndSayWhenItCouldNotBeSaved) {
    // No preference store: the pick applies, the write fails.
    ZeltoAssistantDockPreferences preferences([] { return static_cast<platform::PreferenceStore*>(nullptr); });
    int closed = 0;
    ZeltoAssistantDockSettingsView view([&closed] { ++closed; }, nullptr, &preferences);
    view.show();
    // The spy has to listen before the pick, or a failure reported early would be missed.
    QSignalSpy failed(&view, &ZeltoAssistantDockSettingsView::saveFailed);
    // With no store to read from, the mode starts as both. The selected row says so in its
    // description, so a screen reader doesn't depend on the mark or the colour.
    EXPECT_TRUE(view.row(ZeltoAssistantDockMode::both)->accessibleDescription() == QStringLiteral("Selected"));
    view.row(ZeltoAssistantDockMode::agent)->activate();
    EXPECT_EQ(preferences.mode(), ZeltoAssistantDockMode::agent) << "applied at once";
    EXPECT_EQ(view.row(ZeltoAssistantDockMode::agent)->accessibleDescription(), QStringLiteral("Selected"));
    // A filled radio mark on the current mode's row, empty ones on the others.
    const auto mark = [&view](ZeltoAssistantDockMode mode) {
        return view.row(mode)->findChild<KivoIconButton*>(QStringLiteral("radio_mark"))->icon();
    };
    EXPECT_EQ(mark(ZeltoAssistantDockMode::agent), QStringLiteral("radio_button_checked"));
    EXPECT_EQ(mark(ZeltoAssistantDockMode::both), QStringLiteral("radio_unchecked"));
    EXPECT_EQ(mark(ZeltoAssistantDockMode::ai), QStringLiteral("radio_unchecked"));
    // The current mode's row shows as selected: its name in the accent colour, the others' not.
    const auto nameColour = [&view](ZeltoAssistantDockMode mode) {
        return view.row(mode)->titleLabel()->palette().color(QPalette::WindowText);
    };
    EXPECT_EQ(nameColour(ZeltoAssistantDockMode::agent), page_text::color(page_text::Role::accent));
    EXPECT_EQ(nameColour(ZeltoAssistantDockMode::both), page_text::color(page_text::Role::strong));
    EXPECT_NE(nameColour(ZeltoAssistantDockMode::ai), nameColour(ZeltoAssistantDockMode::agent));
    // The failed write is reported after the pick, not within it. Advancing by zero runs what is
    // due, and the pump delivers the rest; exactly one report is expected.
    clock.advance(std::chrono::milliseconds(0));
    pumpDockEvents();
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(closed, 0) << "the sheet stays open";
}

// The shortcut's settings over a page at 1280 × 720, in English and Arabic, light and dark, written to
// ZELTO_TEST_PICTURES when it names a folder; every text and icon reads against what is behind it.
TEST_F(AgentDockTest, WritesSettingsPicturesWhenAsked) {
    // The pictures are only made on request. Without a folder the test is skipped, so a normal run
    // doesn't count it as passed.
    const QString pictures = screen_pictures::requestedFolder();
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "ZELTO_TEST_PICTURES names no folder";
    }
    // With no store, the pick below can't be written but still applies. The pictures therefore
    // show the agent row marked and not the starting mode.
    ZeltoAssistantDockPreferences preferences(
        [] { return static_cast<platform::PreferenceStore*>(nullptr); });
    (void)preferences.select(ZeltoAssistantDockMode::agent);
    screen_pictures::inEachLanguageAndTheme([&](const char* language, bool dark) {
        ZeltoPresentationHost host(new QWidget());
        // The direction is read again for each host, because the language has changed since the
        // last round.
        host.setLayoutDirection(DesignContext::instance().layoutDirection());
        host.resize(1280, 720);
        host.show();
        BottomSheetOptions options;
        options.maxWidth = 600;
        options.isScrollControlled = true;
        options.useSafeArea = true;
        options.showDragHandle = true;
        (void)showZeltoLiquidBottomSheet(
            host.findChild<QWidget*>(),
            [&preferences](ZeltoBottomSheet*) -> QWidget* {
                return new ZeltoAssistantDockSettingsView({}, nullptr, &preferences);
            },
            options);
        // 30 steps of 20 ms make 600 ms. Events are pumped after each step so that the rise is
        // drawn step by step and the sheet is at rest for the picture.
        for (int frame = 0; frame < 30; ++frame) {  // the sheet's rise, on the test's clock
            clock.advance(std::chrono::milliseconds(20));
            pumpDockEvents();
        }
        const QImage shot = host.grab().toImage();
        shot.save(pictures + QStringLiteral("/dock-settings-") + QString::fromLatin1(language) +
                  (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png")));
        screen_pictures::expectReadable(&host, shot, screen_pictures::caseName(language, dark));
        // The sheet is dismissed only after the picture and the contrast check have used it. The
        // second 600 ms let it close before the host is destroyed at the end of the round.
        if (auto* sheet = host.findChild<ZeltoBottomSheet*>()) {
            sheet->dismiss();
        }
        for (int frame = 0; frame < 30; ++frame) {
            clock.advance(std::chrono::milliseconds(20));
            pumpDockEvents();
        }
    });
}

}  // namespace

// The chooser is a modal dialog to a screen reader that starts on its first item, keeps Tab among its
// items and gives the focus back to the tab when Escape closes it.
TEST_F(AccessHostTest, TheChooserHoldsTheKeyboardAndGivesTheFocusBackToTheTab) {
    QWidget window;
    window.resize(1000, 700);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* host = new ZeltoAgentAccessHost(new QWidget(), &window, openers, inputs);
    layout->addWidget(host);
    window.show();
    pumpDockEvents();
    // The dock must hold the focus before the chooser opens, since that is where Escape has to
    // bring it back.
    host->dock()->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return on the focused dock opens the chooser just as a tap does.
    QApplication::sendEvent(host->dock(), &enter);
    pumpDockEvents();
    ASSERT_NE(host->chooser(), nullptr);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(host->chooser());
    EXPECT_EQ(face->role(), QAccessible::Dialog);
    EXPECT_TRUE(face->state().modal);
    QStringList stops;
    // Notes the focused item first and then presses Tab. There are three items, so the fourth stop
    // has to be the first one again, which shows that the focus wraps and doesn't leave the
    // chooser.
    for (int i = 0; i < 4; ++i) {
        // The window's own focusWidget() also answers when the window isn't the active one, so the
        // test doesn't depend on the desktop activating it.
        QWidget* focus = window.focusWidget();
        ASSERT_NE(focus, nullptr);
        stops << focus->objectName();
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(focus, &tab);
    }
    EXPECT_EQ(stops.join(u' '), QStringLiteral("assistant_dock_choice_agent assistant_dock_choice_ai "
                                               "assistant_dock_choice_settings assistant_dock_choice_agent"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to the item that has the focus, as a real key press would be, so Escape has to work
    // from inside the list.
    QApplication::sendEvent(window.focusWidget(), &escape);
    pumpDockEvents();
    EXPECT_EQ(window.focusWidget(), host->dock());
}
