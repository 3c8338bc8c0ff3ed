// The gate tap with its blocked sheet, and the gate views that switch live with the module controls.
#include "services/module_controls_test_support.h"

#include "kivo/controls/icon_button.h"
#include "shell/app_lifecycle.h"
#include "shell/app_navigator.h"
#include "shell/module_gates/module_gate_tap.h"
#include "shell/module_gates/module_gate_views.h"
#include "support/fakes/recording_services.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QLabel>
#include <QPushButton>

using namespace module_controls_test;
using network_tests::pumpUntil;

namespace {

// Sets module controls through the loopback back end and looks at what the gates make of them. The
// window is the parent of the gates and of the blocked sheets, so sheets are found among its
// descendants. A tap on a blocked module stays pending while its sheet is open, which shapes most
// tests here: start the tap, inspect the sheet, close it, then read the answer.
class ModuleGatesTest : public ModuleControlsFixture {
protected:
    ModuleGatesTest() {
        (void)AppLifecycle::instance();
        // The lifecycle is one instance for the whole process, so a pause left by another test
        // would otherwise carry over into this one.
        AppLifecycle::instance().resetForTests();
        DesignContext::instance().setLanguageCode(QStringLiteral("en"));
        window.resize(800, 600);
        window.show();
    }
    // Closes sheets that a failed assertion may have left open and restores the shared language.
    ~ModuleGatesTest() override {
        for (ZeltoBottomSheet* sheet : window.findChildren<ZeltoBottomSheet*>()) {
            sheet->close();
        }
        DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    }

    // The controls as if the back end had just answered them.
    void controls(std::string_view json) {
        // Serving only changes what the back end will answer; the refresh is what brings it into
        // the service. Tests that want the new answer picked up by a poll or a button call serve()
        // alone.
        serve(json);
        refreshNow();
    }

    // Lets a tap run while the test goes on. After this call an open or hidden module has already
    // settled, whereas a blocked one is waiting on its sheet.
    template <class T>
    std::shared_ptr<SharedOutcome<T>> start(QCoro::Task<T> task) {
        auto outcome = std::make_shared<SharedOutcome<T>>();
        SharedOutcome<T>::settleFrom(outcome, std::move(task));
        QCoreApplication::processEvents();
        return outcome;
    }

    // Closed sheets may still be children of the window, so visibility decides. With two open
    // sheets the first found would be returned, which is why tests close one before opening the
    // next.
    [[nodiscard]] ZeltoBottomSheet* sheet() const {
        const auto sheets = window.findChildren<ZeltoBottomSheet*>();
        for (ZeltoBottomSheet* candidate : sheets) {
            if (candidate->isVisible()) {
                return candidate;
            }
        }
        return nullptr;
    }
    // A missing label gives a marker text, so a comparison fails readably and no null pointer is
    // followed.
    [[nodiscard]] static QString text(const QWidget* root, const char* name) {
        const auto* label = root->findChild<QLabel*>(QString::fromLatin1(name));
        return label != nullptr ? label->text() : QStringLiteral("<missing>");
    }

    QWidget window;
};

// Stands in for the action behind a gate. It ends without suspending, so an allowed tap settles at
// once, and the counter shows whether the gate let it through.
QCoro::Task<void> count(int* runs) {
    ++*runs;
    co_return;
}

}  // namespace

TEST_F(ModuleGatesTest, TapOpensEnabledModulesRefusesHiddenOnesSilentlyAndExplainsLockedOnes) {
    // workspace.addDeal is not listed here, and a module without a control of its own or above it
    // counts as enabled.
    controls(
        R"([{"module_key":"workspace.crm","status":"locked"},{"module_key":"workspace.zeltoMaps","status":"hidden"}])");
    int runs = 0;
    auto open = start(ZeltoModuleGateTap::run(&window, QStringLiteral("workspace.addDeal"),
                                              [&runs] { return count(&runs); }));
    ASSERT_TRUE(open->isSettled());
    EXPECT_TRUE(*open->settledValue());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(sheet(), nullptr);

    auto hidden = start(ZeltoModuleGateTap::run(&window, QStringLiteral("workspace.zeltoMaps"),
                                                [&runs] { return count(&runs); }));
    ASSERT_TRUE(hidden->isSettled());
    // Refused at once and without a sheet: a hidden module gives the user no explanation.
    EXPECT_FALSE(*hidden->settledValue());
    EXPECT_EQ(sheet(), nullptr);

    auto locked = start(
        ZeltoModuleGateTap::run(&window, QStringLiteral("workspace.crm"), [&runs] { return count(&runs); }));
    EXPECT_FALSE(locked->isSettled()) << "answers only once the sheet is closed";
    ZeltoBottomSheet* shown = sheet();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(text(shown, "module_blocked_title"), QStringLiteral("This is locked"));
    EXPECT_EQ(text(shown, "module_blocked_message"),
              QStringLiteral("This feature is currently unavailable."));
    // This control names no cta_action, so the sheet has its close button and nothing else to
    // press.
    EXPECT_EQ(shown->findChild<ZeltoLiquidButton*>(QStringLiteral("module_blocked_cta")), nullptr);
    auto* close = shown->findChild<KivoTextButton*>(QStringLiteral("module_blocked_close"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->accessibleName(), QStringLiteral("Close"));
    close->activate();
    ASSERT_TRUE(pumpUntil([&] { return locked->isSettled(); }));
    EXPECT_FALSE(*locked->settledValue());
    // Still 1 from the first tap; neither refused module ran its action.
    EXPECT_EQ(runs, 1);
}

TEST_F(ModuleGatesTest, AStatusOtherThanTheFourWorksNormallyInEveryGuard) {
    // "suspended" is not a known status, and "Locked" differs from "locked" by its capital letter.
    // Both are treated as enabled, so statuses are matched by exact case and an unknown one blocks
    // nothing.
    controls(R"([{"module_key":"workspace.crm","status":"suspended"},{"module_key":"zelto_media","status":"Locked"}])");
    // canOpen gives the verdict of a tap without an action to run.
    auto tap = start(ZeltoModuleGateTap::canOpen(&window, QStringLiteral("workspace.crm")));
    ASSERT_TRUE(tap->isSettled());
    EXPECT_TRUE(*tap->settledValue());
    EXPECT_EQ(sheet(), nullptr);

    // The control sits on zelto_media, two levels above this key. Controls reach down to the parts
    // below them, so the odd status is tried through that path as well.
    ZeltoModuleGate part(QStringLiteral("zelto_media.yevo.share"), new QPushButton(QStringLiteral("Share")),
                         &window);
    EXPECT_EQ(part.outcome(), GateOutcome::open) << "the part unchanged";
    ZeltoModuleScreenGate screen(QStringLiteral("zelto_media.yevo.studio"), new QLabel(QStringLiteral("Studio")),
                                 QStringLiteral("Studio"), &window);
    EXPECT_TRUE(screen.showsChild());
    // The workspace's guard is the third kind. It takes a builder and not a finished widget, so
    // content is made only when it is to be shown.
    WorkspaceModuleBoundary boundary(QStringLiteral("workspace.crm"),
                                     [](QWidget* parent) { return new QLabel(parent); });
    EXPECT_TRUE(boundary.showsContent());
}

TEST_F(ModuleGatesTest, TheSheetsOwnTextsReadAsWrittenInArabicWithAWhiteLock) {
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    // The expected texts of one sheet. A null button leaves the button out of the comparison.
    struct Case {
        const char* control;
        const char* title;
        const char* message;
        const char* button;
    };
    for (const Case& c : {
             // The sheet's built-in texts stay English under the Arabic language; only what the
             // control itself supplies, as in the last row, appears in Arabic. An action the sheet
             // does not know, such as "call", still gets a button, labelled OK.
             Case{R"({"module_key":"workspace.crm","status":"locked","cta_action":"whatsapp"})", "This is locked",
                  "This feature is currently unavailable.", "Chat on WhatsApp"},
             Case{R"({"module_key":"workspace.crm","status":"maintenance","cta_action":"support"})",
                  "Temporarily unavailable", "We are updating this section. Please try again later.",
                  "Contact Support"},
             Case{R"({"module_key":"workspace.crm","status":"locked","cta_action":"refresh"})", "This is locked",
                  "This feature is currently unavailable.", "Try Again"},
             Case{R"({"module_key":"workspace.crm","status":"locked","cta_action":"call"})", "This is locked",
                  "This feature is currently unavailable.", "OK"},
             Case{R"({"module_key":"workspace.crm","status":"locked","title":"مقفل","cta_label":"اتصل"})", "مقفل",
                  "This feature is currently unavailable.", nullptr},
         }) {
        // The back end answers with a list, so each single control is wrapped in brackets.
        controls(std::string("[") + c.control + "]");
        auto tap = start(ZeltoModuleGateTap::canOpen(&window, QStringLiteral("workspace.crm")));
        ZeltoBottomSheet* shown = sheet();
        ASSERT_NE(shown, nullptr) << c.control;
        EXPECT_EQ(text(shown, "module_blocked_title"), QString::fromUtf8(c.title)) << c.control;
        EXPECT_EQ(text(shown, "module_blocked_message"), QString::fromUtf8(c.message)) << c.control;
        auto* button = shown->findChild<ZeltoLiquidButton*>(QStringLiteral("module_blocked_cta"));
        if (c.button != nullptr) {
            ASSERT_NE(button, nullptr) << c.control;
            EXPECT_EQ(button->accessibleName(), QString::fromUtf8(c.button)) << c.control;
        }
        auto* close = shown->findChild<KivoTextButton*>(QStringLiteral("module_blocked_close"));
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->accessibleName(), QStringLiteral("Close"));
        // The row must close its sheet before the next one starts, because sheet() returns the
        // first visible one.
        shown->dismiss();
        ASSERT_TRUE(pumpUntil([&] { return tap->isSettled(); })) << c.control;
    }
    EXPECT_EQ(module_gate_style::statusIconColor(false), QColor(Qt::white));
    EXPECT_EQ(module_gate_style::statusIconColor(true), QColor(0xE0, 0xA1, 0x00));
}

TEST_F(ModuleGatesTest, AnEmployeeIsRefusedModulesTheTeamPermissionsDoNotGrant) {
    // The user type "handyman" is what makes this an employee. No controls are served in this
    // test, so the refusals come from the team permissions alone.
    ASSERT_TRUE(run(main::appStore().setUserType(QStringLiteral("handyman"))).ok());
    ASSERT_TRUE(run(main::appStore().setTeamPermissions(json_read::parse(R"({"crm":false})"))).ok());
    auto crm = start(ZeltoModuleGateTap::canOpen(&window, QStringLiteral("workspace.crm")));
    ZeltoBottomSheet* shown = sheet();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(text(shown, "module_blocked_message"),
              QStringLiteral("Your team permissions do not include this module."));
    shown->dismiss();
    ASSERT_TRUE(pumpUntil([&] { return crm->isSettled(); }));
    EXPECT_FALSE(*crm->settledValue());
    // Neither of these two modules appears in the permissions, yet one is refused and the other
    // allowed: what a missing entry means depends on the module.
    EXPECT_FALSE(module_gate_rules::teamAllows(QStringLiteral("workspace.buyLeads")))
        << "the lead store is not granted by default";
    EXPECT_TRUE(module_gate_rules::teamAllows(QStringLiteral("workspace.zeltoMaps")));

    // The same rule reaches the page guard, which shows its blocked page from the start.
    WorkspaceModuleBoundary boundary(QStringLiteral("workspace.crm"),
                                     [](QWidget* parent) { return new QLabel(parent); });
    EXPECT_FALSE(boundary.showsContent());
    ASSERT_NE(boundary.blockedPage(), nullptr);

    // The permissions still say no to crm, but they do not bind a provider. Only the user type
    // changes, and the boundary must notice it without being rebuilt.
    ASSERT_TRUE(run(main::appStore().setUserType(QStringLiteral("provider"))).ok());
    QCoreApplication::processEvents();
    EXPECT_TRUE(boundary.showsContent()) << "the boundary follows the session's user type";
}

TEST_F(ModuleGatesTest, SheetTextsAndCallsToActionFollowTheControl) {
    struct Case {
        const char* control;
        const char* title;
        const char* message;
        // Empty means that the sheet must have no such button, which is different from a button
        // with an empty label.
        std::optional<QString> button;
        bool maintenance;
    };
    const auto label = [](const char* text) { return std::optional<QString>(QString::fromUtf8(text)); };
    for (
        const Case& c : {
            // Texts are trimmed and blank ones count as missing: a title of two spaces falls back
            // to the default, and " Upgrade " shows as "Upgrade". Action names ignore case, so
            // "WhatsApp" works, and its blank label falls back to the action's own. A label
            // without an action makes no button, while the unknown action "call" gets one reading
            // OK.
            Case{R"({"module_key":"workspace.crm","status":"maintenance"})", "Temporarily unavailable",
                 "We are updating this section. Please try again later.", std::nullopt, true},
            Case{R"({"module_key":"workspace.crm","status":"locked","title":"  ","message":" \t"})",
                 "This is locked", "This feature is currently unavailable.", std::nullopt, false},
            Case{
                R"({"module_key":"workspace.crm","status":"locked","title":" Upgrade ","cta_action":"WhatsApp","cta_label":"  "})",
                "Upgrade", "This feature is currently unavailable.", label("Chat on WhatsApp"), false},
            Case{R"({"module_key":"workspace.crm","status":"locked","cta_action":"support"})",
                 "This is locked", "This feature is currently unavailable.", label("Contact Support"), false},
            Case{R"({"module_key":"workspace.crm","status":"locked","cta_label":"Call us"})",
                 "This is locked", "This feature is currently unavailable.", std::nullopt, false},
            Case{R"({"module_key":"workspace.crm","status":"locked","cta_action":"call"})", "This is locked",
                 "This feature is currently unavailable.", label("OK"), false},
        }) {
        controls(std::string("[") + c.control + "]");
        auto tap = start(ZeltoModuleGateTap::canOpen(&window, QStringLiteral("workspace.crm")));
        ZeltoBottomSheet* shown = sheet();
        ASSERT_NE(shown, nullptr) << c.control;
        EXPECT_EQ(text(shown, "module_blocked_title"), QString::fromUtf8(c.title)) << c.control;
        EXPECT_EQ(text(shown, "module_blocked_message"), QString::fromUtf8(c.message)) << c.control;
        auto* button = shown->findChild<ZeltoLiquidButton*>(QStringLiteral("module_blocked_cta"));
        // Turns a missing button into an empty optional, so presence and label are checked in one
        // comparison.
        EXPECT_EQ(button != nullptr ? std::optional<QString>(button->accessibleName()) : std::nullopt,
                  c.button)
            << c.control;
        // The icon tile carries the status in its object name, so this tells maintenance from
        // locked even where a custom title hides the difference.
        EXPECT_NE(shown->findChild<QWidget*>(c.maintenance ? QStringLiteral("module_gate_tile_maintenance")
                                                           : QStringLiteral("module_gate_tile_locked")),
                  nullptr)
            << c.control;
        // The sheet has to go either way, as the tap settles only after that.
        if (button != nullptr) {
            button->activate();  // every action but "refresh" closes the sheet at once
        } else {
            shown->dismiss();
        }
        ASSERT_TRUE(pumpUntil([&] { return tap->isSettled(); })) << c.control;
    }
}

TEST_F(ModuleGatesTest, ExternalCallsToActionOpenOnlyConfiguredHttpsAddresses) {
    // The number is written the way people write it, with a plus sign, spaces, brackets and a
    // dash; the link expected below keeps just its digits. The support address uses a scheme other
    // than https.
    appEnv().loadFromString(
        QStringLiteral("ZELTO_SUPPORT_WHATSAPP_NUMBER=+971 (4) 555-0100\n"
                       "ZELTO_SUPPORT_URL=javascript:alert(1)\n"));
    controls(R"([{"module_key":"workspace.crm","status":"locked","cta_action":"whatsapp"},
                 {"module_key":"workspace.deals","status":"locked","cta_action":"support"}])");
    for (const char* key : {"workspace.crm", "workspace.deals"}) {
        auto tap = start(ZeltoModuleGateTap::canOpen(&window, QString::fromLatin1(key)));
        ASSERT_NE(sheet(), nullptr);
        sheet()->findChild<ZeltoLiquidButton*>(QStringLiteral("module_blocked_cta"))->activate();
        // The tap settles for both modules, including the one whose address is refused, so a
        // refused address does not leave the sheet hanging.
        ASSERT_TRUE(pumpUntil([&] { return tap->isSettled(); }));
    }
    // Asserted and not merely expected, because the next line reads the first entry and would fail
    // on an empty list.
    ASSERT_EQ(platform.urlLauncher().launched().size(), 1)
        << "a support address that is not https is not opened";
    EXPECT_EQ(platform.urlLauncher().launched().front(), QUrl(QStringLiteral("https://wa.me/97145550100")));
    // The environment values are shared by the process, so they are emptied for the tests that
    // follow.
    appEnv().loadFromString(QString());
}

TEST_F(ModuleGatesTest, TheRefreshCallToActionKeepsTheSheetOpenUntilTheRefreshEnds) {
    controls(
        R"([{"module_key":"workspace.crm","status":"maintenance","cta_action":"refresh","cta_label":" Reload "}])");
    auto tap = start(ZeltoModuleGateTap::canOpen(&window, QStringLiteral("workspace.crm")));
    ZeltoBottomSheet* shown = sheet();
    ASSERT_NE(shown, nullptr);
    auto* reload = shown->findChild<ZeltoLiquidButton*>(QStringLiteral("module_blocked_cta"));
    ASSERT_NE(reload, nullptr);
    EXPECT_EQ(reload->accessibleName(), QStringLiteral("Reload"));

    // Scripted once the sheet is open and before the button is pressed. The answer takes 200 ms,
    // which leaves time to observe the refresh while it runs, and its empty list enables the
    // module.
    backend.respond("GET", kPath, ScriptedResponse::json(200, answerWith("[]")).withDelay(200ms));
    reload->activate();
    EXPECT_TRUE(service().isRefreshing());
    EXPECT_FALSE(tap->isSettled()) << "open while the refresh runs";
    // The button shows that it is working while it waits for the answer.
    EXPECT_TRUE(reload->isBusy());
    ASSERT_TRUE(pumpUntil([&] { return tap->isSettled(); }));
    // The module is enabled by now, as the next line shows, but this tap keeps the verdict it
    // began with; opening the module takes another tap.
    EXPECT_FALSE(*tap->settledValue()) << "decided once per tap";
    EXPECT_TRUE(service().isEnabled(QStringLiteral("workspace.crm")));
}

TEST_F(ModuleGatesTest, ThePartGateShowsHidesOrDimsItsPart) {
    // The two keys differ only in a suffix: yevo is locked and yevo_v2 hidden. Keys are matched by
    // whole segments between the dots, so neither control affects the other's parts.
    controls(
        R"([{"module_key":"zelto_media.yevo","status":"locked"},{"module_key":"zelto_media.yevo_v2","status":"hidden"}])");
    auto* plain = new QPushButton(QStringLiteral("Publish"));
    ZeltoModuleGate open(QStringLiteral("zelto_media.studio"), plain, &window);
    EXPECT_EQ(open.outcome(), GateOutcome::open);
    // The overlay exists on an open gate too, but it is hidden, so it cannot take the part's
    // clicks.
    EXPECT_FALSE(open.shell()->isVisibleTo(&open));

    auto* gone = new QPushButton(QStringLiteral("Queue"));
    ZeltoModuleGate hidden(QStringLiteral("zelto_media.yevo_v2.queue"), gone, &window);
    // Inherited from yevo_v2. Had the key been matched as plain text starting with "yevo", the
    // lock on that module could have applied instead.
    EXPECT_EQ(hidden.outcome(), GateOutcome::hidden);
    EXPECT_EQ(hidden.maximumSize(), QSize(0, 0)) << "takes no room";

    int clicks = 0;
    auto* part = new QPushButton(QStringLiteral("Share"));
    // Counts clicks that reach the part itself, to show later that the overlay kept the tap from
    // it.
    QObject::connect(part, &QPushButton::clicked, [&clicks] { ++clicks; });
    ZeltoModuleGate locked(QStringLiteral("zelto_media.yevo.share"), part, &window);
    // Given a real size and shown, so that the overlay's geometry can be compared with the whole
    // gate.
    locked.resize(300, 120);
    locked.show();
    EXPECT_EQ(locked.outcome(), GateOutcome::blocked);
    EXPECT_FALSE(part->isEnabled()) << "the part takes no input";
    EXPECT_NE(part->graphicsEffect(), nullptr);
    EXPECT_EQ(locked.shell()->accessibleName(), QStringLiteral("Locked"));
    EXPECT_EQ(locked.shell()->badgeText(), QStringLiteral("Locked"));
    EXPECT_EQ(locked.shell()->geometry(), locked.rect());
    // The tap goes to the overlay, as the part below is disabled. It opens the blocked sheet and
    // leaves the part's click counter at zero.
    locked.shell()->activate();
    QCoreApplication::processEvents();
    ASSERT_NE(sheet(), nullptr) << "a tap anywhere on it shows the blocked sheet";
    EXPECT_EQ(clicks, 0);
}

TEST_F(ModuleGatesTest, TheScreenGateShowsBlockedScreensAndGivesWayWhenTheRefreshEnablesTheModule) {
    controls(R"([{"module_key":"zelto_media.yevo_v2","status":"hidden"}])");
    ZeltoModuleScreenGate hidden(QStringLiteral("zelto_media.yevo_v2.studio"),
                                 new QLabel(QStringLiteral("Studio")), QStringLiteral("Studio"), &window);
    // A part that is hidden vanishes, but a screen cannot leave nothing behind: it shows the
    // blocked screen with the texts of a locked module.
    EXPECT_FALSE(hidden.showsChild());
    ASSERT_NE(hidden.blockedScreen(), nullptr);
    EXPECT_EQ(text(hidden.blockedScreen(), "module_blocked_title"), QStringLiteral("This is locked"));
    EXPECT_EQ(text(hidden.blockedScreen(), "module_blocked_message"),
              QStringLiteral("This feature is currently unavailable."));

    // A new answer replaces the previous controls as a whole, so the hidden entry for yevo_v2 is
    // gone from here on.
    controls(R"([{"module_key":"zelto_media","status":"maintenance","cta_action":"refresh"}])");
    // Blocked by the control on zelto_media, the top of its key.
    ZeltoModuleScreenGate gate(QStringLiteral("zelto_media.yevo.studio"),
                               new QLabel(QStringLiteral("Studio")), QStringLiteral("Studio"), &window);
    ASSERT_NE(gate.blockedScreen(), nullptr);
    EXPECT_EQ(text(gate.blockedScreen(), "module_blocked_title"), QStringLiteral("Temporarily unavailable"));
    EXPECT_NE(gate.blockedScreen()->findChild<QWidget*>(QStringLiteral("module_gate_tile_maintenance")),
              nullptr);
    ZeltoLiquidButton* again = gate.blockedScreen()->ctaButton();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->accessibleName(), QStringLiteral("Try Again"));
    // Served without a refresh, so the gate can only learn of it through the button pressed next.
    serve("[]");
    again->activate();
    // There is no tap to ask again: the open gate follows the controls and swaps in its screen by
    // itself.
    ASSERT_TRUE(pumpUntil([&] { return gate.showsChild(); }));
    EXPECT_EQ(gate.blockedScreen(), nullptr);
}

TEST_F(ModuleGatesTest, ABoundarySwitchesLiveWhenAPollChangesTheControlAndBack) {
    serve("[]");
    // Loaded before the boundary is built, so the first build reflects an answer and not a service
    // that is still empty.
    ASSERT_TRUE(run(service().ensureLoaded()).ok());
    int builds = 0;
    // Allocated by hand because the test destroys it at a chosen moment, to watch the polling
    // stop.
    auto* boundary = new WorkspaceModuleBoundary(
        QStringLiteral("workspace.crm"),
        [&builds](QWidget* parent) {
            ++builds;
            return new QLabel(QStringLiteral("CRM"), parent);
        },
        &window);
    EXPECT_TRUE(boundary->showsContent());
    // The boundary keeps the polling running for as long as it exists.
    EXPECT_TRUE(service().isPolling());

    serve(R"([{"module_key":"workspace","status":"maintenance","title":"Upgrade"}])");
    // Sixty seconds on the test clock bring the next poll. settleRefresh waits for its answer, and
    // the event pass then lets the boundary swap its content.
    clock.advance(60s);
    settleRefresh();
    QCoreApplication::processEvents();
    EXPECT_FALSE(boundary->showsContent());
    ASSERT_NE(boundary->blockedPage(), nullptr);
    EXPECT_EQ(boundary->blockedPage()->titleText(), QStringLiteral("Upgrade"));
    EXPECT_EQ(boundary->blockedPage()->messageText(),
              QStringLiteral("We are updating this section. Please try again later."));

    // A window that ends on the test clock switches back on the next tick even without new data.
    serve(R"([{"module_key":"workspace","status":"maintenance","ends_at":"2026-01-01T00:00:00Z"}])");
    // The window ends at midnight UTC. From 23:58:30 the first step of 60 s reaches 23:59:30,
    // still inside it; the second reaches 00:00:30, which is past the end.
    clock.setNow(QDateTime(QDate(2025, 12, 31), QTime(23, 58, 30), Qt::UTC));
    clock.advance(60s);
    settleRefresh();
    QCoreApplication::processEvents();
    EXPECT_FALSE(boundary->showsContent()) << "inside the window";
    // With the back end stopped, the next poll brings no new controls. The service goes on with
    // the ones it has, so whatever changes now is due to the clock.
    backend.stop();
    clock.advance(60s);
    settleRefresh();
    QCoreApplication::processEvents();
    EXPECT_TRUE(boundary->showsContent()) << "the window ended";
    // One build at the start and one on reopening: the blocked page replaced the first content,
    // which was not kept for later.
    EXPECT_EQ(builds, 2) << "the content is built anew when the module opens again";

    delete boundary;
    EXPECT_FALSE(service().isPolling()) << "the last boundary released the polling";
}

TEST_F(ModuleGatesTest, ABoundaryWithoutAKeyBuildsItsContentAndStillKeepsThePollingRunning) {
    controls(R"([{"module_key":"workspace","status":"locked"}])");
    {
        // No key means no check, so the content shows even though the whole workspace is locked.
        // The boundary still counts as a user of the polling.
        WorkspaceModuleBoundary home(
            std::nullopt, [](QWidget* parent) { return new QLabel(parent); }, &window);
        EXPECT_TRUE(home.showsContent());
        EXPECT_EQ(service().pollingRetainCount(), 1);
        EXPECT_TRUE(service().isPolling());
        WorkspaceModuleBoundary hidden(
            QStringLiteral("workspace.zeltoCalling"), [](QWidget* parent) { return new QLabel(parent); },
            &window);
        EXPECT_FALSE(hidden.showsContent()) << "a hidden module shows the blocked page, not nothing";
        ASSERT_NE(hidden.blockedPage(), nullptr);
        EXPECT_EQ(hidden.blockedPage()->refreshButton()->accessibleName(), QStringLiteral("Refresh"));
        // This boundary does not sit in a navigator, so there is no earlier page. The button
        // exists but stays hidden.
        EXPECT_FALSE(hidden.blockedPage()->backButton()->isVisibleTo(hidden.blockedPage()))
            << "nothing to go back to";
    }
    // Both boundaries left their scope above, and with the last of them the polling ends.
    EXPECT_FALSE(service().isPolling());
}

TEST_F(ModuleGatesTest, TheBlockedPageSpeaksArabicFromTheControlsMeta) {
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    // The first control has English texts only, the second carries Arabic ones in its meta. In
    // Arabic the page does not fall back to the English texts: crm gets the general Arabic
    // wording, and deals gets title_ar and message_ar.
    controls(R"([{"module_key":"workspace.crm","status":"maintenance","title":"Upgrade","message":"Soon"},
                 {"module_key":"workspace.deals","status":"locked","meta":{"title_ar":"الصفقات مقفلة","message_ar":"تواصل معنا"}}])");
    WorkspaceModuleBoundary crm(
        QStringLiteral("workspace.crm"), [](QWidget* parent) { return new QLabel(parent); }, &window);
    ASSERT_NE(crm.blockedPage(), nullptr);
    EXPECT_EQ(crm.blockedPage()->titleText(), QStringLiteral("غير متاح حالياً"));
    EXPECT_EQ(crm.blockedPage()->messageText(),
              QStringLiteral("هذا القسم غير متاح حالياً. يرجى المحاولة لاحقاً."));
    EXPECT_EQ(crm.blockedPage()->refreshButton()->accessibleName(), QStringLiteral("تحديث"));
    WorkspaceModuleBoundary deals(
        QStringLiteral("workspace.deals"), [](QWidget* parent) { return new QLabel(parent); }, &window);
    ASSERT_NE(deals.blockedPage(), nullptr);
    EXPECT_EQ(deals.blockedPage()->titleText(), QStringLiteral("الصفقات مقفلة"));
    EXPECT_EQ(deals.blockedPage()->messageText(), QStringLiteral("تواصل معنا"));

    // The page is already built, so this checks that its texts are read again on a language
    // change. The control's own English title now appears.
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    EXPECT_EQ(crm.blockedPage()->titleText(), QStringLiteral("Upgrade")) << "follows the language";
}

TEST_F(ModuleGatesTest, TheBlockedPageOffersBackOnlyWhenThereIsAPageToGoBackTo) {
    controls(R"([{"module_key":"workspace.crm","status":"locked"}])");
    AppNavigator navigator(&window);
    navigator.resize(600, 400);
    navigator.show();
    // Home first, then the boundary on top, for a depth of 2; this is what gives the blocked page
    // somewhere to return to.
    navigator.push(new QLabel(QStringLiteral("Home")), QStringLiteral("home"));
    auto* boundary = new WorkspaceModuleBoundary(QStringLiteral("workspace.crm"),
                                                 [](QWidget* parent) { return new QLabel(parent); });
    navigator.push(boundary, QStringLiteral("crm"));
    QCoreApplication::processEvents();
    ASSERT_NE(boundary->blockedPage(), nullptr);
    EXPECT_TRUE(boundary->blockedPage()->backButton()->isVisibleTo(boundary->blockedPage()));
    // Going back takes the boundary off the navigator, so its pointer is not used after this line.
    boundary->blockedPage()->backButton()->activate();
    QCoreApplication::processEvents();
    EXPECT_EQ(navigator.depth(), 1);
}

TEST_F(ModuleGatesTest, TheAppLifecycleStopsPollingInTheBackgroundAndRefreshesOnReturn) {
    serve("[]");
    ASSERT_TRUE(run(service().ensureLoaded()).ok());
    // Needs no module of its own; it is here to hold the polling that the pause is meant to
    // interrupt.
    WorkspaceModuleBoundary boundary(
        std::nullopt, [](QWidget* parent) { return new QLabel(parent); }, &window);
    AppLifecycle::instance().report(AppLifecycleState::paused);
    // The pause wins over the boundary, which still exists and still wants polling.
    EXPECT_FALSE(service().isPolling());
    // Counted after the pause, so that the difference below belongs to the return alone.
    const qsizetype before = requestCount();
    AppLifecycle::instance().report(AppLifecycleState::resumed);
    EXPECT_TRUE(service().isPolling());
    settleRefresh();
    // Exactly one request, and without moving the clock: the return refreshes at once and does not
    // wait for the next poll.
    EXPECT_EQ(requestCount(), before + 1);
}
