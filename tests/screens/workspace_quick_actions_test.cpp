// The assistant and support quick actions: menu transitions, entry rules, support addresses, the
// button's icon cycle, and the menu panels and button as widgets.
#include "screens/workspace/quick_actions/quick_action_openers.h"
#include "screens/workspace/quick_actions/quick_action_views.h"
#include "screens/workspace/quick_actions/quick_actions.h"
#include "services/startup_test_support.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "support/fakes/recording_services.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QUrlQuery>

using namespace startup_test;
using namespace std::chrono_literals;

namespace {

// Records what the entries reach; launchers complete at once.
class ScriptedEnvironment final : public QuickActionEnvironment {
public:
    // An empty `granted` list refuses each key, so a test has to grant what it wants an employee
    // to reach.
    [[nodiscard]] bool canAccessTeamFeature(const QString& key) const override {
        return granted.contains(key);
    }
    void showToast(const QString& text) override { toasts.append(text); }
    // Notes the call and finishes without suspending, so what the controller does after an opener
    // needs no clock time from the fake.
    QCoro::Task<void> openAgent() override {
        opened.append(QStringLiteral("agent"));
        co_return;
    }
    QCoro::Task<void> openAi() override {
        opened.append(QStringLiteral("ai"));
        co_return;
    }
    void openAddDeal() override { opened.append(QStringLiteral("addDeal")); }
    void openTicket() override { opened.append(QStringLiteral("ticket")); }
    // Records addresses without any filtering; which schemes may really be opened is tested on
    // AppQuickActionEnvironment at the end.
    void openExternal(const QUrl& url) override { urls.append(url); }
    [[nodiscard]] QString helplineNumber() const override { return helpline; }
    [[nodiscard]] QString userFirstName() const override { return firstName; }
    // This fixed id comes back in the expected WhatsApp text as `id%3A%2042`.
    [[nodiscard]] qint64 userId() const override { return 42; }

    QStringList granted;
    QStringList toasts;
    QStringList opened;
    QList<QUrl> urls;
    // Holds a plus sign, spaces, brackets and a dash on purpose, so a support address built from
    // it shows that they are stripped.
    QString helpline = QStringLiteral("+971 (50) 123-4567");
    QString firstName = QStringLiteral("Layla");
};

// Ties one menu state, one scripted environment and one controller together. Tests call `build`
// first, because the controller does not exist before it; those that exercise the icon cycle, the
// widgets or the application's environment skip it and use only the resets.
class QuickActionsTest : public StartupFixture {
protected:
    // The design context, the workspace openers and the toast center are shared by the whole
    // process, so whatever an earlier test left there is cleared before this one starts.
    QuickActionsTest() {
        DesignContext::instance().setLanguageCode(QStringLiteral("en"));
        workspace_openers::resetForTests();
        toasts::center().clear();
    }
    // Turns the shown check false first, so a menu step that still asks it during teardown finds
    // the dashboard gone. The resets then keep language, launchers and toasts from reaching the
    // next test.
    ~QuickActionsTest() override {
        shown = false;
        DesignContext::instance().setLanguageCode(QStringLiteral("en"));
        workspace_openers::resetForTests();
        toasts::center().clear();
    }

    // The menus with `employee` controller over a scripted environment.
    void build(bool employee) {
        // The lambda reads the field each time it is asked, so a test can set `shown` to false
        // halfway through an animation without building again.
        menu.setShownCheck([this] { return shown; });
        controller = std::make_unique<QuickActionController>(menu, employee, environment);
    }
    // Runs an entry up to and including its menu's closing animation.
    void runEntry(QuickActionEntry entry) {
        // The order matters: the entry has to start its menu closing before the clock moves by the
        // closing time. Tests that look at the state in between call `controller->run` themselves.
        start(controller->run(entry));
        advance(QuickActionMenuState::kReverse);
    }
    // Toggling opens the menu only from a phase that allows it, so callers start with everything
    // closed. The fatal assertion leaves this helper only; the calling test goes on.
    void openAssistant() {
        start(menu.toggleAssistantMenu());
        settle(5);
        ASSERT_EQ(menu.phase(), QuickActionMenuPhase::assistantOpen);
    }

    bool shown = true;
    // Declared before the controller, which is built from it, so the controller is destroyed
    // first.
    QuickActionMenuState menu;
    std::shared_ptr<ScriptedEnvironment> environment = std::make_shared<ScriptedEnvironment>();
    // Empty until `build` runs; the `employee` flag given there decides whether entries ask for
    // permission.
    std::unique_ptr<QuickActionController> controller;
};

}  // namespace

TEST_F(QuickActionsTest, MenuTransitionsFollowTheTable) {
    build(false);
    openAssistant();
    EXPECT_TRUE(menu.isActive());
    EXPECT_TRUE(menu.showsScrim());

    // A tap closes it; while it closes a further tap changes nothing.
    auto closing = start(menu.toggleAssistantMenu());
    EXPECT_EQ(menu.phase(), QuickActionMenuPhase::assistantClosing);
    EXPECT_TRUE(menu.showsScrim());
    start(menu.toggleAssistantMenu());
    EXPECT_EQ(menu.phase(), QuickActionMenuPhase::assistantClosing);
    // Brackets the closing time to the millisecond: after 179 ms the task is still waiting, and
    // the 180th completes it.
    advance(179ms);
    EXPECT_FALSE(closing->done);
    advance(1ms);
    EXPECT_TRUE(closing->done);
    EXPECT_EQ(menu.phase(), QuickActionMenuPhase::closed);
    EXPECT_FALSE(menu.showsScrim());

    // With the support menu open, a tap closes it and then opens the assistant menu.
    menu.openSupportMenu();
    ASSERT_EQ(menu.phase(), QuickActionMenuPhase::supportOpen);
    // One toggle covers two steps. The phase goes from supportOpen to supportClosing at once, and
    // after one closing time the same task has also opened the assistant menu.
    auto toggled = start(menu.toggleAssistantMenu());
    EXPECT_EQ(menu.phase(), QuickActionMenuPhase::supportClosing);
    advance(QuickActionMenuState::kReverse);
    EXPECT_TRUE(toggled->done);
    EXPECT_EQ(menu.phase(), QuickActionMenuPhase::assistantOpen);

    // Scrim and bar taps close whichever is open.
    auto floating = start(menu.closeFloatingMenus());
    advance(QuickActionMenuState::kReverse);
    EXPECT_TRUE(floating->done);
    EXPECT_EQ(menu.phase(), QuickActionMenuPhase::closed);
}

TEST_F(QuickActionsTest, WithAnimationsOffMenusOpenAndCloseAtOnceAndAGoneDashboardIgnoresTaps) {
    build(false);
    menu.setAnimationsDisabled(true);
    openAssistant();
    // No `advance` follows, so this passes only if the close does not wait for `kReverse` when
    // animations are off.
    auto closing = start(menu.closeAssistantMenu());
    settle(5);
    EXPECT_TRUE(closing->done);
    EXPECT_EQ(menu.phase(), QuickActionMenuPhase::closed);

    shown = false;
    start(menu.toggleAssistantMenu());
    settle(5);
    EXPECT_EQ(menu.phase(), QuickActionMenuPhase::closed);
}

TEST_F(QuickActionsTest, AssistantEntriesCloseTheMenuThenAskAnEmployeesPermission) {
    // One row per guarded entry: the key to grant, the name the fake records when it opens, and
    // the exact toast when the key is missing.
    struct Case {
        QuickActionEntry entry;
        QString permission;
        QString opened;
        QString refusal;
    };
    // Agent and AI share the key `ai` but have different refusal texts, so the toast has to be
    // chosen by entry and not by permission.
    const QList<Case> cases{
        {QuickActionEntry::agent, QStringLiteral("ai"), QStringLiteral("agent"),
         QStringLiteral("Your partner has not enabled Zelto Agent for your account.")},
        {QuickActionEntry::ai, QStringLiteral("ai"), QStringLiteral("ai"),
         QStringLiteral("Your partner has not enabled ZELTO AI for your account.")},
        {QuickActionEntry::addDeal, QStringLiteral("deals"), QStringLiteral("addDeal"),
         QStringLiteral("Your partner has not enabled Deals for your account.")},
    };
    build(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened.toStdString());
        // The same environment serves all rows, so leftovers from the previous row are cleared; a
        // key granted for Agent would otherwise let AI through.
        environment->granted.clear();
        environment->toasts.clear();
        environment->opened.clear();
        openAssistant();
        runEntry(c.entry);
        // Comparing the whole list also proves that exactly one toast appeared.
        EXPECT_EQ(environment->toasts, QStringList{c.refusal});
        EXPECT_TRUE(environment->opened.isEmpty());
        EXPECT_EQ(menu.phase(), QuickActionMenuPhase::closed);

        environment->toasts.clear();
        // Grants just this row's key, so an entry that asked for a different one would still be
        // refused here.
        environment->granted = {c.permission};
        openAssistant();
        runEntry(c.entry);
        EXPECT_TRUE(environment->toasts.isEmpty());
        EXPECT_EQ(environment->opened, QStringList{c.opened});
    }
}

TEST_F(QuickActionsTest, AnAgentIsNeverRefusedAndSupportOpensTheSupportMenuAfterTheAssistantMenuLeft) {
    // `granted` stays empty, so the AI entry can open only because a controller built with
    // `employee` false does not need the permission.
    build(false);
    openAssistant();
    runEntry(QuickActionEntry::ai);
    EXPECT_EQ(environment->opened, QStringList{QStringLiteral("ai")});
    EXPECT_TRUE(environment->toasts.isEmpty());

    openAssistant();
    // Run directly instead of through `runEntry`, because the point is the moment between the two
    // menus: the assistant menu is closing and the support menu has not opened yet.
    start(controller->run(QuickActionEntry::support));
    EXPECT_EQ(menu.phase(), QuickActionMenuPhase::assistantClosing);
    EXPECT_FALSE(menu.supportMenuOpen()) << "never animated together";
    advance(QuickActionMenuState::kReverse);
    EXPECT_EQ(menu.phase(), QuickActionMenuPhase::supportOpen);
}

TEST_F(QuickActionsTest, SupportEntriesCloseTheirMenuAndOpenWhatsAppMailOrATicket) {
    build(true);  // support entries ask no permission
    menu.openSupportMenu();
    runEntry(QuickActionEntry::whatsApp);
    ASSERT_EQ(environment->urls.size(), 1);
    const QUrl whatsApp = environment->urls.front();
    EXPECT_EQ(whatsApp.scheme(), QStringLiteral("https"));
    EXPECT_EQ(whatsApp.host(), QStringLiteral("wa.me"));
    // The helpline `+971 (50) 123-4567` is reduced to its digits, giving 971501234567 as the path.
    EXPECT_EQ(whatsApp.path(), QStringLiteral("/971501234567"));
    // Compared in fully encoded form, since the default `toString` may show escapes decoded.
    // Spaces become %20, the comma %2C, colons %3A and line breaks %0A; the name and id are those
    // of the fake.
    EXPECT_EQ(
        whatsApp.toString(QUrl::FullyEncoded),
        QStringLiteral("https://wa.me/971501234567?text=Hi%20ZELTO%20support%2C%0AHere%20is%20%3A%20Layla%0A"
                       "id%3A%2042%0AI%20need%20help."));
    EXPECT_EQ(menu.phase(), QuickActionMenuPhase::closed);

    menu.openSupportMenu();
    runEntry(QuickActionEntry::email);
    // The list keeps the WhatsApp address from before, so the mail address is the second item.
    ASSERT_EQ(environment->urls.size(), 2);
    EXPECT_EQ(environment->urls.at(1).toString(), QStringLiteral("mailto:support@zelto.ae"));

    menu.openSupportMenu();
    runEntry(QuickActionEntry::openTicket);
    EXPECT_EQ(environment->opened, QStringList{QStringLiteral("ticket")});
    EXPECT_TRUE(environment->toasts.isEmpty());

    // Gone while the menu closed: nothing opens.
    menu.openSupportMenu();
    start(controller->run(QuickActionEntry::openTicket));
    // Set after the run has begun, so a check made only at the start would miss it; the controller
    // has to ask again once the menu has closed. The count of 1 is the ticket opened earlier.
    shown = false;
    advance(QuickActionMenuState::kReverse);
    EXPECT_EQ(environment->opened.size(), 1);
}

TEST(QuickActionRules, SupportMessageAndHelplineDigits) {
    EXPECT_EQ(quick_actions::helplineDigits(QStringLiteral("+971 (50) 123-4567")),
              QStringLiteral("971501234567"));
    // Arabic-Indic digits count as digits in Unicode, and `QChar::isDigit` accepts them, so the
    // filter has to test for 0 to 9 itself.
    EXPECT_EQ(quick_actions::helplineDigits(QStringLiteral("٠٥٠ x")), QString()) << "ASCII digits only";
    // An empty name leaves its line in place with nothing after the colon and space; the line is
    // not dropped.
    EXPECT_EQ(quick_actions::supportMessage(QString(), 7),
              QStringLiteral("Hi ZELTO support,\nHere is : \nid: 7\nI need help."));
    // Two edge cases in one address: no helpline leaves a bare `/` as path, and the name holds
    // characters that have a meaning in a query.
    const QUrl empty = quick_actions::whatsAppSupportUrl(QString(), QStringLiteral("A&B=?"), 1);
    EXPECT_EQ(empty.host(), QStringLiteral("wa.me"));
    EXPECT_EQ(empty.path(), QStringLiteral("/"));
    // Left unescaped, the `&` would end the `text` value after `A` and start a second parameter
    // `B`. Reading the whole message back from `text` shows that it was escaped.
    EXPECT_EQ(QUrlQuery(empty).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
              QStringLiteral("Hi ZELTO support,\nHere is : A&B=?\nid: 1\nI need help."))
        << "a name cannot add query parameters";
}

TEST(QuickActionRules, MenusHoldTheirEntriesInTwoRows) {
    QStringList assistant;
    for (const QuickActionEntrySpec& spec : quick_actions::entries(QuickActionMenu::assistant)) {
        // Joining row and label, as in `2:Support`, lets one list comparison check the order, the
        // row and the wording together.
        assistant.append(QString::number(spec.row) + QLatin1Char(':') + spec.english);
    }
    EXPECT_EQ(assistant, (QStringList{QStringLiteral("1:Zelto Agent"), QStringLiteral("1:AI"),
                                      QStringLiteral("2:Add Deal"), QStringLiteral("2:Support")}));
    QStringList support;
    for (const QuickActionEntrySpec& spec : quick_actions::entries(QuickActionMenu::support)) {
        support.append(QString::number(spec.row) + QLatin1Char(':') + spec.english);
        // Without a key there is nothing to refuse, which is why employees reach support with
        // nothing granted.
        EXPECT_FALSE(spec.permissionKey.has_value());
    }
    EXPECT_EQ(support, (QStringList{QStringLiteral("1:WhatsApp"), QStringLiteral("1:Email"),
                                    QStringLiteral("2:Open Ticket")}));
    // Accents are ARGB values with a leading FF, that is, fully opaque.
    EXPECT_EQ(quick_actions::spec(QuickActionEntry::agent).accent, std::optional<QRgb>(0xFFFF5A1F));
    EXPECT_EQ(quick_actions::spec(QuickActionEntry::whatsApp).accent, std::optional<QRgb>(0xFF25D366));
    EXPECT_EQ(quick_actions::label(quick_actions::spec(QuickActionEntry::addDeal), QStringLiteral("ar")),
              QStringLiteral("إضافة صفقة عقارية"));
}

TEST_F(QuickActionsTest, TheButtonCyclesItsIconEvery25SecondsOnlyWhileItCanBeSeen) {
    // Declared before the cycle, whose callback holds a reference to it, so the counter outlives
    // the callback.
    int redraws = 0;
    // Driven by the fixture's clock, so the 25 second steps take no real time.
    QuickActionIconCycle cycle([&redraws] { ++redraws; }, &clock);
    EXPECT_FALSE(cycle.timerRunning()) << "not shown yet";
    cycle.setShown(true);
    EXPECT_EQ(cycle.iconKey(), QStringLiteral("action-0"));
    EXPECT_EQ(cycle.iconName(), QStringLiteral("hub"));
    EXPECT_TRUE(cycle.usesPrimaryColour());
    QList<int> positions;
    // Four ticks go once round the four positions: 1, 2, 3 and back to 0, with one redraw each.
    for (int tick = 0; tick < 4; ++tick) {
        clock.advance(25s);
        positions.append(cycle.position());
    }
    EXPECT_EQ(positions, (QList<int>{1, 2, 3, 0}));
    EXPECT_EQ(redraws, 4);

    // The fifth tick moves from 0 to 1, the first position checked here that does not use the
    // primary colour.
    clock.advance(25s);
    EXPECT_EQ(cycle.iconName(), QStringLiteral("auto_awesome"));
    EXPECT_FALSE(cycle.usesPrimaryColour());

    // An open menu overrides the cycle: icon, label and colour become those of the close button,
    // while the position underneath is kept.
    cycle.setActive(true);
    EXPECT_FALSE(cycle.timerRunning());
    EXPECT_EQ(cycle.iconKey(), QStringLiteral("close"));
    EXPECT_EQ(cycle.labelKey(), QStringLiteral("Close quick actions"));
    EXPECT_TRUE(cycle.usesPrimaryColour());
    clock.advance(100s);
    EXPECT_EQ(cycle.position(), 1) << "the position holds while a menu is open";

    cycle.setActive(false);
    cycle.setAppResumed(false);
    EXPECT_FALSE(cycle.timerRunning());
    // Resumed again before the ticker is switched off, so each condition is shown to stop the
    // timer on its own. It runs again once all of them hold.
    cycle.setAppResumed(true);
    cycle.setTickerEnabled(false);
    EXPECT_FALSE(cycle.timerRunning());
    cycle.setTickerEnabled(true);
    EXPECT_TRUE(cycle.timerRunning());
    EXPECT_EQ(cycle.labelKey(), QStringLiteral("Open quick actions"));
}

TEST_F(QuickActionsTest, TheButtonsIconChangeCrossFadesOver180MsAndAtOnceWithAnimationsOff) {
    QWidget window;
    // The window is the parent and deletes the button.
    auto* button = new ProviderNavigationQuickAction(76, &window);
    window.show();
    EXPECT_EQ(button->shownIcon(), u"hub");
    EXPECT_FALSE(button->isChangingIcon()) << "the first icon shows at once";
    button->setActive(true);
    EXPECT_EQ(button->shownIcon(), u"close");
    EXPECT_TRUE(button->isChangingIcon());
    // 170 ms is still inside the 180 ms fade. The further 40 ms bring the total to 210 ms, which
    // leaves room for the late first frame.
    advance(170ms);
    EXPECT_TRUE(button->isChangingIcon());
    advance(40ms);  // the first frame comes one frame after the start
    EXPECT_FALSE(button->isChangingIcon());

    // A local ViewEnvironment that hides the fixture's member of the same name within this test.
    ViewEnvironment environment;
    environment.disableAnimations = true;
    DesignContext::instance().setEnvironment(environment);
    button->setActive(false);
    EXPECT_EQ(button->shownIcon(), u"hub");
    EXPECT_FALSE(button->isChangingIcon());
    // The design context outlives the test and this fixture resets only its language, so the
    // default environment is put back here.
    DesignContext::instance().setEnvironment(ViewEnvironment{});
}

TEST_F(QuickActionsTest, PanelsAndTheButtonAreNamedInBothLanguagesAndTilesRunTheirEntry) {
    for (const char* language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        // Set before the widgets are created, so they take their names in this language from the
        // start.
        DesignContext::instance().setLanguageCode(QString::fromLatin1(language));
        const bool arabic = QLatin1String(language) == QLatin1String("ar");
        QWidget window;
        QList<QuickActionEntry> ran;
        auto* assistant = new QuickActionPanel(
            QuickActionMenu::assistant, 1.0, [&ran](QuickActionEntry entry) { ran.append(entry); }, &window);
        auto* button = new ProviderNavigationQuickAction(76, &window);
        window.show();
        QStringList names;
        // Names are collected in tile order, which has to match the entry order; `AI` reads the
        // same in both languages.
        for (QuickActionTile* tile : assistant->tiles()) {
            names.append(tile->accessibleName());
        }
        const QStringList expected =
            arabic ? QStringList{QStringLiteral("وكيل زيلتو"), QStringLiteral("AI"),
                                 QStringLiteral("إضافة صفقة عقارية"), QStringLiteral("الدعم")}
                   : QStringList{QStringLiteral("Zelto Agent"), QStringLiteral("AI"),
                                 QStringLiteral("Add Deal"), QStringLiteral("Support")};
        EXPECT_EQ(names, expected);
        EXPECT_EQ(assistant->accessibleName(),
                  arabic ? QStringLiteral("إجراءات سريعة") : QStringLiteral("Quick actions"));
        // Index 3 is the Support tile, the last of the four, so the callback has to report
        // `support`.
        assistant->tiles().at(3)->activate();
        EXPECT_EQ(ran, QList<QuickActionEntry>{QuickActionEntry::support});
        assistant->setAcceptsTaps(false);
        // `ran` still holds the Support entry from before; a size of 1 means that this second
        // activation was dropped.
        assistant->tiles().at(0)->activate();
        EXPECT_EQ(ran.size(), 1) << "a closing menu ignores taps";

        EXPECT_EQ(button->accessibleName(),
                  arabic ? QStringLiteral("فتح الإجراءات السريعة") : QStringLiteral("Open quick actions"));
        EXPECT_TRUE(button->cycle().timerRunning());
        button->setActive(true);
        // The tooltip follows the state of the button: it offers opening while idle and closing
        // while active, when the icon timer also stops.
        EXPECT_EQ(button->toolTip(),
                  arabic ? QStringLiteral("إغلاق الإجراءات السريعة") : QStringLiteral("Close quick actions"));
        EXPECT_FALSE(button->cycle().timerRunning());
    }
}

TEST_F(QuickActionsTest, TheApplicationsEnvironmentSaysWhatIsMissingAndOpensSupportAddresses) {
    QWidget context;
    AppQuickActionEnvironment app(&context);
    // The fixture has reset the openers and no agent launcher is set here, so the call ends in a
    // toast instead of a screen.
    start(app.openAgent());
    settle(5);
    ASSERT_TRUE(toasts::center().plainToast().has_value());
    EXPECT_EQ(toasts::center().plainToast()->message,
              QStringLiteral("Zelto Agent is not available in this version yet."));

    int launched = 0;
    // A plain lambda that returns a finished task, not a coroutine itself, so its body has run
    // completely when the call returns. It also checks that a widget is passed on to the launcher.
    workspace_openers::setAiLauncher([&launched](QWidget* where) -> QCoro::Task<void> {
        EXPECT_NE(where, nullptr);
        ++launched;
        return done();
    });
    start(app.openAi());
    settle(5);
    EXPECT_EQ(launched, 1);

    app.openExternal(quick_actions::whatsAppSupportUrl(QStringLiteral("050"), QStringLiteral("Layla"), 3));
    app.openExternal(quick_actions::supportMailUrl());
    app.openExternal(QUrl(QStringLiteral("javascript:alert(1)")));
    // Same host as the accepted WhatsApp address but plain http, so the scheme decides and not the
    // host. Of the four calls, the first two reach the launcher.
    app.openExternal(QUrl(QStringLiteral("http://wa.me/1")));
    const QList<QUrl>& urls = platform.urlLauncher().launched();
    ASSERT_EQ(urls.size(), 2) << "only https and the mailbox open";
    EXPECT_EQ(urls.at(0).scheme(), QStringLiteral("https"));
    EXPECT_EQ(urls.at(1).toString(), QStringLiteral("mailto:support@zelto.ae"));
}
