// The desktop workspace opened offscreen with a signed-in agent: sections, kept-alive pages, honest
// pages of sections not built yet, the pane's own width, module gates and Arabic.
#include "services/module_controls_test_support.h"

#include "kivo/controls/icon_button.h"
#include "kivo/overlays/overlay_controls.h"
#include "kivo/overlays/overlay_search_field.h"
#include "kivo/pages/media_size.h"
#include "kivo/pages/page_navigation.h"
#include "kivo/pages/section_activity.h"
#include "screens/workspace/desktop/desktop_shell.h"
#include "screens/workspace/desktop/section_host.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/desktop/shell_header.h"
#include "screens/workspace/desktop/utility_registration.h"
#include "screens/workspace/desktop/workspace_sidebar.h"
#include "screens/workspace/feature_unavailable_page.h"
#include "shell/app_navigator.h"
#include "store/app_configuration_store.h"
#include "store/filter_store.h"
#include "support/test_paths.h"
#include "ui/app_theme/app_fonts.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/page_identity.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

using namespace module_controls_test;
using network_tests::pumpUntil;
using S = ProviderSectionId;

namespace {

// A page that counts how often its section was sent to the background and back.
class ActivityPage final : public QWidget, public SectionActivity {
public:
    // The object name lets the page be found in the widget tree; the builder that makes it passes
    // the section's parent on.
    explicit ActivityPage(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("activity_page")); }
    // Calls are stored in order and without dropping repeats, so a test that compares the whole
    // list also catches a doubled or superfluous notification.
    void setSectionActive(bool active) override { changes.append(active); }
    QList<bool> changes;
};

// Opens one shell per test on top of the module controls fixture. Language, layout direction,
// stores and section builders are shared by the whole process, so the constructor sets what a test
// relies on and the destructor puts back what a test may have changed.
class DesktopShellWidgetTest : public ModuleControlsFixture {
protected:
    DesktopShellWidgetTest() {
        // Tiles are looked up by their translated names, so the language has to be fixed before a
        // shell is built. The layout direction is set beside it, because the tests treat the two
        // as separate settings.
        DesignContext::instance().setLanguageCode(QStringLiteral("en"));
        QApplication::setLayoutDirection(Qt::LeftToRight);
        // One module is enabled and one is locked. The RFP module is left out on purpose: the
        // first test expects its tile to be absent, while the locked CRM still gets a tile. The
        // answer has to be in place before the refresh below asks for it.
        serve(R"([{"module_key":"workspace.zeltoCalling","status":"enabled"},
                  {"module_key":"workspace.crm","status":"locked"}])");
        refreshNow();
        AppStore& store = main::appStore();
        // Each store change is run to its end and checked here, so a shell opened later already
        // finds a signed-in provider.
        EXPECT_TRUE(run(store.setUserType(QStringLiteral("provider"))).ok());
        EXPECT_TRUE(run(store.setLoggedIn(true)).ok());
        EXPECT_TRUE(run(main::appConfigurationStore().setOnlinePaymentStatus(true)).ok());
    }
    ~DesktopShellWidgetTest() override {
        // The shell has no parent widget, so the fixture deletes it. This body runs before the
        // members and the base fixture are torn down, so the shell goes while what the base
        // fixture holds is still there. After a test that deleted its shell itself the pointer is
        // null and the delete does nothing.
        delete shell.data();
        // Wallet and home are the sections for which tests here install a builder. Builders are
        // not tied to a shell, so one left behind would put its page into the next test's shell.
        for (S section : {S::wallet, S::home}) {
            section_pages::setBuilder(section, {});
        }
        DesignContext::instance().setLanguageCode(QStringLiteral("en"));
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // Builds the shell on home, gives it its size before showing it, and lets the queued work run.
    // The fixture remembers only the latest shell, so a test that opens several deletes each one
    // before the next call.
    ProviderDesktopShell* open(int width = 1280, int height = 720) {
        shell = new ProviderDesktopShell(S::home);
        shell->resize(width, height);
        shell->show();
        settle();
        return shell;
    }
    // Runs the event queue four times, since handling one event may post another. It does not wait
    // for time to pass: anything driven by an animation or a timer needs pumpUntil or a qWait
    // instead.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
        }
    }
    // Finds a tile by the name a screen reader would speak, in the language now in use. It looks
    // only at the tiles the sidebar offers at this moment, so a null result can mean a module
    // switched off, a search or filter that hides it, or a collapsed group.
    ProviderNavTile* tile(const QString& accessibleName) const {
        for (ProviderNavTile* candidate : shell->sidebar()->tiles()) {
            if (candidate->accessibleName() == accessibleName) {
                return candidate;
            }
        }
        return nullptr;
    }
    // True means that the tile was found and pressed, not that the section changed: pressing the
    // locked CRM tile also returns true while home stays selected. Tests that need the switch
    // check currentSection() afterwards.
    bool pick(const QString& accessibleName) {
        ProviderNavTile* target = tile(accessibleName);
        if (target == nullptr) {
            return false;
        }
        target->activate();
        settle();
        return true;
    }
    // Gives the text of the placeholder page at a section's root. A null host or a page of another
    // type yields a marker text instead, so a comparison fails with a readable message rather than
    // a crash.
    static QString honestMessage(const ProviderSectionHost* host) {
        const auto* page = host != nullptr ? qobject_cast<FeatureUnavailablePage*>(host->rootPage()) : nullptr;
        return page != nullptr ? page->message() : QStringLiteral("<no honest page>");
    }

    // Becomes null by itself when the shell is deleted, which lets both a test and the destructor
    // delete it.
    QPointer<ProviderDesktopShell> shell;
};

}  // namespace

TEST_F(DesktopShellWidgetTest, OpensOnHomeWithNamedSectionButtonsAndHonestPages) {
    open();
    EXPECT_EQ(shell->currentSection(), S::home);
    // Every section button is named by the title it shows.
    const QList<ProviderNavTile*> tiles = shell->sidebar()->tiles();
    // An empty list would let the loop below pass without checking a single tile, so the test
    // stops here.
    ASSERT_FALSE(tiles.isEmpty());
    for (ProviderNavTile* each : tiles) {
        EXPECT_FALSE(each->accessibleName().isEmpty());
    }
    for (const char* title : {"Home", "Deals", "Close Deal", "Profile", "Wallet", "ZELTO CALLING", "CRM"}) {
        EXPECT_NE(tile(QString::fromUtf8(title)), nullptr) << title;
    }
    EXPECT_EQ(tile(QStringLiteral("ZELTO RFP")), nullptr) << "hidden until the back end switches it on";
    EXPECT_EQ(tile(QStringLiteral("CRM"))->accessibleDescription(), QStringLiteral("Locked"));
    EXPECT_TRUE(tile(QStringLiteral("Home"))->isSelected());

    EXPECT_EQ(honestMessage(shell->hostFor(S::home)), QStringLiteral("Home is not available in this version yet"));
    ASSERT_TRUE(shell->header()->isVisible());
    EXPECT_EQ(shell->header()->titleText(), QStringLiteral("Home"));
    EXPECT_EQ(shell->header()->subtitleText(), QStringLiteral("Your business at a glance."));
    QStringList commands;
    // Only direct children are taken, so widgets nested inside a button are not counted as
    // commands of their own. They come in child order, which the comparison below relies on.
    for (QWidget* command : shell->header()->commands()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Visibility is asked relative to the shell, and commands without an accessible name are
        // passed over. What remains is what a user can reach by name.
        if (command->isVisibleTo(shell) && !command->accessibleName().isEmpty()) {
            commands.append(command->accessibleName());
        }
    }
    EXPECT_EQ(commands, (QStringList{QStringLiteral("Add Deal"), QStringLiteral("Open CRM"), QStringLiteral("Notifications"),
                                     QStringLiteral("Appearance"), QStringLiteral("Profile")}));
}

TEST_F(DesktopShellWidgetTest, ASwitchKeepsTheSidebarsTilesAndTheirInterfacesAndMovesOnlyTheSelection) {
    open();
    // A screen reader holds every tile, the one it presses among them.
    std::vector<QPointer<ProviderNavTile>> held;
    // The guarded pointers show whether the tile objects survive the switch, the ids whether their
    // accessible interfaces do. An interface made anew would be registered under another id, and
    // the old id would no longer lead to it.
    std::vector<QAccessible::Id> ids;
    for (ProviderNavTile* each : shell->sidebar()->tiles()) {
        held.emplace_back(each);
        ids.push_back(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(each)));
    }
    ASSERT_FALSE(held.empty());
    // This pointer is used again after the switch, to read the checked state. That is part of the
    // test: a screen reader also keeps the interface it was given.
    QAccessibleInterface* deals = QAccessible::queryAccessibleInterface(tile(QStringLiteral("Deals")));
    // Its default action, the first one, presses it.
    deals->actionInterface()->doAction(deals->actionInterface()->actionNames().constFirst());
    settle();
    ASSERT_EQ(shell->currentSection(), S::deals);
    for (std::size_t i = 0; i < held.size(); ++i) {
        // Stops at a tile that was destroyed, since the next check dereferences it.
        ASSERT_FALSE(held[i].isNull()) << i;
        EXPECT_EQ(QAccessible::accessibleInterface(ids[i]),
                  QAccessible::queryAccessibleInterface(held[i].data()));
    }
    EXPECT_TRUE(deals->state().checked);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(tile(QStringLiteral("Home")))->state().checked);
    EXPECT_TRUE(tile(QStringLiteral("Deals"))->isSelected());
    EXPECT_FALSE(tile(QStringLiteral("Home"))->isSelected());
}

// Made before it is shown (as the window builds it while signing in), the shell lays its sidebar out
// for the width it is shown at: the controls a screen reader is handed as it shows stay.
TEST_F(DesktopShellWidgetTest, AShellMadeBeforeItIsShownBuildsItsSidebarOnceForItsWidth) {
    // open() is not used here, because the order matters: queued work runs once while the shell is
    // still hidden and has no size set, and only then is it resized and shown.
    shell = new ProviderDesktopShell(S::home);
    settle();
    shell->resize(1280, 720);
    shell->show();
    // The tiles are collected straight after show(), before any further event is handled. A
    // rebuild queued by showing would therefore replace tiles already held here.
    std::vector<QPointer<ProviderNavTile>> held;
    for (ProviderNavTile* each : shell->sidebar()->tiles()) {
        held.emplace_back(each);
    }
    ASSERT_FALSE(held.empty()) << "nothing in the sidebar as it shows";
    settle();
    // processEvents() leaves deletions asked for with deleteLater() waiting when no event loop is
    // running. They are sent by hand, or a replaced tile would still count as alive in the check
    // below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shell->sidebarLayout().mode, ProviderSidebarMode::expanded);
    for (const QPointer<ProviderNavTile>& each : held) {
        EXPECT_FALSE(each.isNull()) << "the sidebar was built again once shown";
    }
}

// The section's history observer: each push and each pop inside a section refreshes the shell once.
TEST_F(DesktopShellWidgetTest, EveryPushAndPopInsideASectionRefreshesTheShellOnce) {
    open();
    ASSERT_TRUE(pick(QStringLiteral("Wallet")));
    ProviderSectionHost* wallet = shell->hostFor(S::wallet);
    ASSERT_NE(wallet, nullptr);
    ASSERT_NE(wallet->navigator(), nullptr);
    // The spy is attached after the section was opened, so signals from building it are not
    // counted.
    QSignalSpy changes(wallet, &ProviderSectionHost::navigationChanged);
    wallet->navigator()->push(new QLabel(QStringLiteral("detail")), QStringLiteral("/booking/42"));
    // The exact count matters: none would leave the shell's header and sidebar stale, and two
    // would refresh it twice for one push.
    EXPECT_EQ(changes.count(), 1);
    // popInner() reports whether there was an inner page to close. The count then goes from 1 to
    // 2, one signal for the push and one for the pop.
    ASSERT_TRUE(wallet->popInner());
    EXPECT_EQ(changes.count(), 2);
    EXPECT_TRUE(wallet->atRoot());
}

TEST_F(DesktopShellWidgetTest, SwitchingKeepsPagesAliveInTheBackgroundAndReturnsToTheRoot) {
    // The builder has to be set before the wallet is opened for the first time, since the page is
    // then kept and not built again on later visits.
    section_pages::setBuilder(S::wallet, [](QWidget* parent) { return new ActivityPage(parent); });
    open();
    ASSERT_TRUE(pick(QStringLiteral("Wallet")));
    ASSERT_EQ(shell->currentSection(), S::wallet);
    // The shown section is written to the preferences as soon as it changes, not when the shell
    // closes.
    EXPECT_EQ(platform.preferences().getText(QStringLiteral("PROVIDER_DESKTOP_LAST_SECTION")), QStringLiteral("wallet"));
    ProviderSectionHost* wallet = shell->hostFor(S::wallet);
    ASSERT_NE(wallet, nullptr);
    // A dynamic_cast is needed because ActivityPage has no Q_OBJECT macro, which qobject_cast
    // requires.
    auto* page = dynamic_cast<ActivityPage*>(wallet->rootPage());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page_navigation::hidesBackButton(page));
    // A page can find the shell it lives in from its own widget, without being handed a pointer.
    EXPECT_EQ(ProviderDesktopShell::of(page), shell.data());
    EXPECT_FALSE(shell->header()->isVisible()) << "the wallet brings its own chrome";

    // A detail page inside the section; leaving and coming back shows the root page again.
    auto* detail = new QLabel(QStringLiteral("detail"));
    wallet->navigator()->push(detail, QStringLiteral("detail"));
    settle();
    EXPECT_FALSE(wallet->atRoot());
    EXPECT_FALSE(shell->sidebar()->model().fullscreenOffered) << "no full screen while an inner page is open";
    ASSERT_TRUE(pick(QStringLiteral("Deals")));
    ASSERT_EQ(shell->hostFor(S::wallet), wallet) << "kept alive";
    EXPECT_FALSE(section_activity::isActive(page));
    // A single false and no true before it: the first showing is not reported to the page, only
    // going to the background and coming back.
    EXPECT_EQ(page->changes, QList<bool>{false});
    EXPECT_EQ(service().pollingRetainCount(), 1) << "only the shown section keeps the control poll; hidden ones pause it";
    EXPECT_EQ(honestMessage(shell->hostFor(S::deals)), QStringLiteral("Deals is not available in this version yet"));
    EXPECT_EQ(shell->header()->titleText(), QStringLiteral("Deals"));

    ASSERT_TRUE(pick(QStringLiteral("Wallet")));
    // Coming back drops the detail page pushed above, so the section is at its root although it
    // was left with an inner page open. The root page itself is the same object, as its list of
    // changes shows.
    EXPECT_TRUE(wallet->atRoot());
    EXPECT_EQ(page->changes, (QList<bool>{false, true}));
    EXPECT_EQ(service().pollingRetainCount(), 1);

    // Back from a section root goes home; home at its root stays.
    EXPECT_TRUE(shell->popCurrentSectionOrRecover());
    EXPECT_EQ(shell->currentSection(), S::home);
    EXPECT_FALSE(shell->popCurrentSectionOrRecover());
}

TEST_F(DesktopShellWidgetTest, TheNinthSectionEvictsTheLeastRecentlyUsedPage) {
    open(1600, 900);
    // Seven names. Together with home, which open() built first, they make eight sections, the
    // number the shell keeps.
    const QStringList order = {QStringLiteral("Deals"),        QStringLiteral("Close Deal"), QStringLiteral("Zelto Maps"),
                               QStringLiteral("Intelligence Map"), QStringLiteral("Zelto Academy"),
                               QStringLiteral("ZELTO Media"),  QStringLiteral("Weekly Briefings")};
    for (const QString& name : order) {
        ASSERT_TRUE(pick(name)) << name.toStdString();
    }
    EXPECT_EQ(shell->builtSections().size(), 8);
    EXPECT_NE(shell->hostFor(S::home), nullptr);
    // The ninth section. Home was shown first and not visited since, so it makes room and the
    // count stays at eight.
    ASSERT_TRUE(pick(QStringLiteral("Zelto Agent")));
    EXPECT_EQ(shell->builtSections().size(), 8);
    EXPECT_EQ(shell->hostFor(S::home), nullptr) << "home was the least recently used";
    // Home has to be built again, which makes it the newcomer. The least recently used section is
    // now Deals, the first one picked, so that one goes next.
    ASSERT_TRUE(pick(QStringLiteral("Home")));
    EXPECT_EQ(shell->hostFor(S::deals), nullptr);
    EXPECT_EQ(honestMessage(shell->hostFor(S::home)), QStringLiteral("Home is not available in this version yet"));
}

TEST_F(DesktopShellWidgetTest, ALockedSectionShowsTheBlockedSheetAndKeepsTheSelection) {
    open();
    ASSERT_TRUE(pick(QStringLiteral("CRM")));
    ZeltoBottomSheet* sheet = nullptr;
    // The sheet may appear only after some further events, so the test waits for it. The search
    // starts at the window, since the sheet need not be a child of the shell's own layout, and
    // asks for a visible one.
    ASSERT_TRUE(pumpUntil([&] {
        for (ZeltoBottomSheet* candidate : shell->window()->findChildren<ZeltoBottomSheet*>()) {
            if (candidate->isVisible()) {
                sheet = candidate;
            }
        }
        return sheet != nullptr;
    }));
    sheet->dismiss();
    settle();
    EXPECT_EQ(shell->currentSection(), S::home);

    // Selecting by id a section the catalogue offers nothing for recovers home.
    (void)shell->selectBySection(S::overview);
    settle();
    EXPECT_EQ(shell->currentSection(), S::home);
}

TEST_F(DesktopShellWidgetTest, PagesSeeThePaneWidthAndRegisterHeaderActions) {
    // Set before the shell opens, because home is built at once. The page registers its own header
    // settings while it is being built, before the shell has put it on screen.
    section_pages::setBuilder(S::home, [](QWidget* parent) {
        auto* page = new QWidget(parent);
        ProviderDesktopUtilityConfig config;
        config.subtitle = QStringLiteral("Your own settings");
        new ProviderDesktopUtilityRegistration(page, config);
        return page;
    });
    open(1400, 900);
    // The registration reaches the header only after some events have run, so the subtitle is
    // waited for.
    ASSERT_TRUE(pumpUntil([&] { return shell->header()->subtitleText() == QStringLiteral("Your own settings"); }))
        << "the page's registration replaces the section's subtitle";
    QWidget* homePage = shell->hostFor(S::home)->rootPage();
    ASSERT_NE(homePage, nullptr);
    // The pane publishes its own size to the pages inside it. A page that asks for the media width
    // gets this value, and so adapts to the room it really has.
    const int paneWidth = shell->pane()->mediaScope()->size().width();
    EXPECT_EQ(media_size::widthOf(homePage), paneWidth);
    // The window is 1400 wide and the sidebar takes 264, which leaves 1136. The pane must be
    // narrower still, because a gap and the resize handle lie between the two.
    EXPECT_LT(paneWidth, 1400 - 264) << "the pane's width, not the window's";
    EXPECT_GT(paneWidth, 0);
    EXPECT_DOUBLE_EQ(shell->sidebarLayout().width, 264);

    // The sidebar turns into the rail below a desktop window.
    shell->resize(1000, 800);
    settle();
    EXPECT_EQ(shell->sidebarLayout().mode, ProviderSidebarMode::rail);
    EXPECT_EQ(shell->sidebar()->width(), 104);
    EXPECT_EQ(shell->sidebar()->searchEdit(), nullptr);
}

TEST_F(DesktopShellWidgetTest, SearchAndModuleFilterNarrowTheSidebar) {
    open();
    QLineEdit* search = shell->sidebar()->searchEdit();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->accessibleName(), QStringLiteral("Search workspace navigation"));
    // The spaces around the word are typed on purpose: they must not keep the search from finding
    // its one match.
    QTest::keyClicks(search, QStringLiteral(" CRM "));
    settle();
    ASSERT_EQ(shell->sidebar()->tiles().size(), 1);
    EXPECT_EQ(shell->sidebar()->tiles().first()->accessibleName(), QStringLiteral("CRM"));
    // With the old text selected, the next keys replace it instead of being added to it.
    search->selectAll();
    QTest::keyClicks(search, QStringLiteral("qqq"));
    settle();
    EXPECT_TRUE(shell->sidebar()->tiles().isEmpty());
    auto* noResults = shell->sidebar()->findChild<QLabel*>(QStringLiteral("provider_sidebar_no_results_title"));
    ASSERT_NE(noResults, nullptr);
    EXPECT_EQ(noResults->text(), QStringLiteral("No matching page"));
    // The clear button brings the full list back.
    auto* field = shell->sidebar()->findChild<ZeltoOverlaySearchField*>(QStringLiteral("provider-sidebar-search"));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->clearButton(), nullptr);
    // Pressing the button has to do two things: empty the text field and bring the tiles back.
    field->clearButton()->activate();
    settle();
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_NE(tile(QStringLiteral("Home")), nullptr);
    auto* filter = shell->sidebar()->findChild<TapControl*>(QStringLiteral("provider-sidebar-modules-filter"));
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->accessibleName(), QStringLiteral("Modules filter"));
    // With the filter on, Home disappears while Close Deal stays, so the filter separates module
    // tiles from the plain ones.
    filter->activate();
    settle();
    EXPECT_EQ(tile(QStringLiteral("Home")), nullptr);
    EXPECT_NE(tile(QStringLiteral("Close Deal")), nullptr);
}

TEST_F(DesktopShellWidgetTest, OnlyTheDealsHeaderHasTheFilterButtonAndItsBadgeCountsTheStoresFilters) {
    QPointer<QWidget> openedFrom;
    // The opener is shared by all headers and refers to a local variable of this test, so it is
    // taken out again at the end.
    ProviderShellHeader::setDealsFilterOpener([&openedFrom](QWidget* from) { openedFrom = from; });
    FilterStore& filters = main::filterStore();
    open();
    EXPECT_EQ(shell->header()->dealsFilter(), nullptr) << "home";
    ASSERT_TRUE(pick(QStringLiteral("Deals")));
    // This button belongs to the Deals header. The pointer is used only while that section is
    // shown; after the switch home the header is asked anew and answers null.
    ZeltoOverlayCircleButton* filter = shell->header()->dealsFilter();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->accessibleName(), QStringLiteral("Filter deals"));
    EXPECT_EQ(filter->parentWidget(), shell->header()->commands());
    EXPECT_EQ(filter->badgeText(), std::nullopt) << "no badge without a filter";

    // Each member of a list and each date counts; clearing takes the badge away.
    filters.setStartDate(QStringLiteral("2024-03-01"));
    // There is no settle() between the change and the check: the badge follows the store at once.
    EXPECT_EQ(filter->badgeText(), QStringLiteral("1"));
    filters.setEndDate(QStringLiteral("2024-03-31"));
    // The list is changed in place, without a setter, and the badge must still notice. Two dates
    // and one status make 3.
    filters.bookingStatus().append(QStringLiteral("offplan_closed"));
    EXPECT_EQ(filter->badgeText(), QStringLiteral("3"));
    // The count is also the button's description, so a screen reader learns what the badge shows.
    // Without filters the description is empty, not zero.
    EXPECT_EQ(filter->accessibleDescription(), QStringLiteral("3"));
    run(filters.clearFilters());
    EXPECT_EQ(filter->badgeText(), std::nullopt);
    EXPECT_TRUE(filter->accessibleDescription().isEmpty());

    filter->activate();
    // The opener receives the button itself, so whatever it opens can be placed next to it.
    EXPECT_EQ(openedFrom.data(), filter);
    ASSERT_TRUE(pick(QStringLiteral("Home")));
    ASSERT_TRUE(shell->header()->isVisible());
    EXPECT_EQ(shell->header()->dealsFilter(), nullptr) << "home's header again";
    ProviderShellHeader::setDealsFilterOpener({});
}

// The header on its own: the deals section's animated identity, icons on the labelled actions, title and
// subtitle cut at two lines, and commands that flow into centred lines when the header is narrow.
TEST_F(DesktopShellWidgetTest, HeaderShowsTheDealsIdentityIconsTwoLinesAndFlowingCommands) {
    // The header is tested in a plain window without a shell, so its width can be set freely. It
    // is a child of this window and goes with it.
    QWidget window;
    window.resize(1200, 300);
    auto* header = new ProviderShellHeader(&window);
    ProviderNavItem deals;
    deals.id = S::deals;
    deals.title = QStringLiteral("Deals");
    deals.description = QStringLiteral("Track every deal.");
    header->setContent(deals, std::nullopt, {});
    header->setGeometry(0, 0, 1200, 160);
    window.show();
    settle();
    auto* identity = header->findChild<ZeltoPageIdentity*>(QStringLiteral("desktop-page-identity-deals"));
    ASSERT_NE(identity, nullptr);
    EXPECT_TRUE(identity->isVisibleTo(&window));
    // On Deals the animated identity takes the place of the plain title. The title label still
    // exists but is hidden, so its visibility is checked and not its absence.
    EXPECT_FALSE(header->findChild<QLabel*>(QStringLiteral("provider_shell_header_title"))->isVisibleTo(&window));

    ProviderNavItem home;
    home.id = S::home;
    home.title = QStringLiteral("Home");
    // The sentence is 42 characters long with its space; twenty times that is 840, too much for
    // two lines even in a header 1200 wide.
    home.description = QString(QStringLiteral("A long description of the section's page. ")).repeated(20);
    ProviderDesktopUtilityConfig config;
    // The last value of each action makes it the primary one: true gives the filled button, false
    // the outlined one.
    config.actions = {ProviderDesktopUtilityAction{QStringLiteral("Add Deal"), QStringLiteral("add"), {}, true},
                      ProviderDesktopUtilityAction{QStringLiteral("Open CRM"), QStringLiteral("apps"), {}, false}};
    header->setContent(home, config, {});
    settle();
    EXPECT_FALSE(identity->isVisibleTo(&window));
    const QList<ProviderHeaderActionButton*> labelled =
        header->commands()->findChildren<ProviderHeaderActionButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(labelled.size(), 2);
    EXPECT_EQ(labelled[0]->icon(), QStringLiteral("add"));
    EXPECT_EQ(labelled[1]->icon(), QStringLiteral("apps"));
    EXPECT_TRUE(labelled[0]->isPrimary()) << "filled";
    EXPECT_FALSE(labelled[1]->isPrimary()) << "outlined";
    // The width compared next is that of the labelled buttons, which means something only while
    // the header is wide enough to show labels.
    ASSERT_FALSE(header->currentLayout().compact);
    // The layout decides from a counted width whether the labels fit. If the count differed from
    // what the buttons really take, the header would change form too early or too late.
    EXPECT_EQ(header->commands()->sizeHint().width(), qRound(header->currentLayout().labelled))
        << "the labelled commands take the width the layout counted for them";
    auto* subtitle = header->findChild<QLabel*>(QStringLiteral("provider_shell_header_subtitle"));
    // The text is broken into lines by the header itself, so one line break means two lines. The
    // ellipsis at the end shows that the rest was cut.
    EXPECT_EQ(subtitle->text().count(QLatin1Char('\n')), 1) << "two lines";
    EXPECT_TRUE(subtitle->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(header->subtitleText(), home.description) << "the whole text stays the header's";

    // Narrow: icon-only actions under the title, in more than one line.
    header->setGeometry(0, 0, 180, 300);
    settle();
    EXPECT_FALSE(header->currentLayout().row);
    // Commands in the same line share their top edge, so the number of different values in the set
    // is the number of lines.
    QSet<int> lines;
    for (QWidget* command : header->commands()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (command->isVisibleTo(&window)) {
            lines.insert(command->geometry().top());
        }
    }
    EXPECT_GT(lines.size(), 1) << "the commands flow into lines";
    const QList<KivoIconButton*> iconOnly =
        header->commands()->findChildren<KivoIconButton*>(QStringLiteral("provider_header_action"));
    // The labelled buttons have given way to icon-only ones, still two and in the same order, and
    // the filled and outlined styles carry over.
    ASSERT_EQ(iconOnly.size(), 2);
    EXPECT_TRUE(iconOnly[0]->isFilled() && !iconOnly[0]->isOutlined()) << "the primary action is filled";
    EXPECT_TRUE(!iconOnly[1]->isFilled() && iconOnly[1]->isOutlined()) << "the other is outlined";
}

// The header alone: the picture of a whole offscreen shell does not follow a theme switch as the program
// does.
TEST_F(DesktopShellWidgetTest, WritesTheDealsHeaderWithItsBadgeInArabicWhenAsked) {
    const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES");
    // This test writes pictures for a person to look at and needs a folder for them, so an
    // ordinary run skips it.
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "ZELTO_TEST_PICTURES names no folder";
    }
    // The program's own fonts, as it loads them at start.
    (void)app_fonts::loadBundledFonts(
        QFileInfo(test_paths::appBinary()).absoluteDir().filePath(QStringLiteral("data")));
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    FilterStore& filters = main::filterStore();
    // Each theme gets a shell of its own, built after the theme was set.
    for (const bool dark : {false, true}) {
        DesignContext::instance().setDarkMode(dark);
        open();
        ASSERT_TRUE(pick(QStringLiteral("الصفقات العقارية")));
        filters.setStartDate(QStringLiteral("2026-12-07"));
        filters.setEndDate(QStringLiteral("2026-12-21"));
        settle();
        // The two dates are the only filters set, so the badge reads 2. The store outlives the
        // shell, and filters left from the first round would carry over; they are cleared at the
        // end of each round.
        ASSERT_EQ(shell->header()->dealsFilter()->badgeText(), QStringLiteral("2"));
        const QString name = dark ? QStringLiteral("deals-header-badge-ar-dark.png")
                                  : QStringLiteral("deals-header-badge-ar-light.png");
        // save() returns false when the file cannot be written, for instance because the folder
        // does not exist, so a wrong folder fails the test instead of passing unseen.
        EXPECT_TRUE(shell->header()->grab().save(QDir(pictures).filePath(name)));
        // The home header's labelled actions: "Add Deal" filled, "Open CRM" outlined.
        ASSERT_TRUE(pick(QStringLiteral("الرئيسية")));
        settle();
        EXPECT_TRUE(shell->header()->grab().save(QDir(pictures).filePath(
            dark ? QStringLiteral("home-header-ar-dark.png") : QStringLiteral("home-header-ar-light.png"))));
        run(filters.clearFilters());
        // open() overwrites the fixture's pointer, so this shell has to go before the next round.
        delete shell.data();
    }
    // The destructor resets language and direction but not the theme, so the test does that
    // itself.
    DesignContext::instance().setDarkMode(false);
}

TEST_F(DesktopShellWidgetTest, ArabicMirrorsTheLayoutAndSpeaksArabic) {
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    open();
    EXPECT_EQ(shell->layoutDirection(), Qt::RightToLeft);
    ASSERT_NE(tile(QStringLiteral("الرئيسية")), nullptr);
    EXPECT_NE(tile(QStringLiteral("الصفقات العقارية")), nullptr);
    // Read from left to right the sidebar would start near zero; mirrored, its left edge lies in
    // the right half of the window.
    EXPECT_GT(shell->sidebar()->mapTo(shell, QPoint(0, 0)).x(), shell->width() / 2) << "the sidebar at the right";
    EXPECT_EQ(honestMessage(shell->hostFor(S::home)), QStringLiteral("الرئيسية غير متاح في هذا الإصدار بعد"));
    QLineEdit* search = shell->sidebar()->searchEdit();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->accessibleName(), QStringLiteral("البحث في تنقّل مساحة العمل"));
    EXPECT_EQ(shell->header()->titleText(), QStringLiteral("الرئيسية"));
    ASSERT_TRUE(pick(QStringLiteral("الصفقات العقارية")));
    ASSERT_NE(shell->header()->dealsFilter(), nullptr);
    EXPECT_EQ(shell->header()->dealsFilter()->accessibleName(), QStringLiteral("تصفية الصفقات"));
}

TEST_F(DesktopShellWidgetTest, TheResizeHandleIsNamedInTheLanguageChosenAfterItWasBuilt) {
    open();
    auto* handle = shell->findChild<ProviderSidebarResizeHandle*>();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->accessibleName(), QStringLiteral("Resize navigation"));
    // Only the language changes here, not the layout direction, and the handle must take its new
    // name at once, without being built again and without waiting for events.
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    EXPECT_EQ(handle->accessibleName(), QStringLiteral("تغيير عرض قائمة التنقل"));
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    EXPECT_EQ(handle->accessibleName(), QStringLiteral("Resize navigation"));
}

TEST_F(DesktopShellWidgetTest, CtrlKExpandsTheRailAndFocusesTheSearch) {
    open();
    auto* collapse = shell->sidebar()->findChild<TapControl*>(QStringLiteral("provider-sidebar-collapse"));
    ASSERT_NE(collapse, nullptr);
    EXPECT_EQ(collapse->accessibleName(), QStringLiteral("Collapse navigation"));
    collapse->activate();
    settle();
    EXPECT_EQ(shell->sidebarLayout().mode, ProviderSidebarMode::rail);
    // The chosen form is saved when it changes. The expanded form is written back the same way
    // further down.
    EXPECT_EQ(platform.preferences().getText(QStringLiteral("PROVIDER_DESKTOP_SIDEBAR_MODE")), QStringLiteral("rail"));
    EXPECT_EQ(shell->sidebar()->searchEdit(), nullptr);

    // The rail has no field to focus. The shell has to expand the sidebar first, and only then can
    // the new field take the focus.
    shell->focusSidebarSearch();
    settle();
    EXPECT_EQ(shell->sidebarLayout().mode, ProviderSidebarMode::expanded);
    ASSERT_NE(shell->sidebar()->searchEdit(), nullptr);
    // Asks which child of the shell holds the focus, which does not depend on the offscreen window
    // being the active one.
    EXPECT_EQ(shell->focusWidget(), shell->sidebar()->searchEdit());
    EXPECT_EQ(platform.preferences().getText(QStringLiteral("PROVIDER_DESKTOP_SIDEBAR_MODE")), QStringLiteral("expanded"));
}

// In the rail a title or label that needs two lines gets both: the tile or button grows for them.
TEST_F(DesktopShellWidgetTest, TheRailGivesATwoLineTitleBothLines) {
    open();
    shell->sidebar()->findChild<TapControl*>(QStringLiteral("provider-sidebar-collapse"))->activate();
    settle();
    ProviderNavTile* home = tile(QStringLiteral("Home"));
    ProviderNavTile* marketplace = tile(QStringLiteral("PEMQA Marketplace"));
    ASSERT_NE(home, nullptr);
    ASSERT_NE(marketplace, nullptr);
    // Tiles in the rail share one width, so the extra height comes from the title that wraps.
    EXPECT_GT(marketplace->height(), home->height()) << "a second line of title";
    auto* fullscreen = shell->sidebar()->findChild<TapControl*>(QStringLiteral("provider-sidebar-fullscreen"));
    auto* expand = shell->sidebar()->findChild<TapControl*>(QStringLiteral("provider-sidebar-expand"));
    ASSERT_NE(fullscreen, nullptr);
    ASSERT_NE(expand, nullptr);
    // Both heights are asked for the same width, so only the text can make the difference.
    EXPECT_GT(fullscreen->heightForWidth(expand->width()), expand->heightForWidth(expand->width()))
        << "\"Open Full Screen\" takes two lines under its glyph, \"Navigation\" one";
}

TEST_F(DesktopShellWidgetTest, TheSidebarColumnAndGapFollowTheModeOver240MsOnThePagesPlainBackground) {
    open(1400, 900);
    ASSERT_EQ(shell->sidebarColumnWidth(), 264) << "laid out at once the first time";
    // The space between the sidebar and the pane is 18 in all, shared by the gap and the resize
    // handle that lies in it.
    EXPECT_EQ(shell->sidebarGapWidth() + shell->findChild<ProviderSidebarResizeHandle*>()->width(), 18);
    shell->sidebar()->findChild<TapControl*>(QStringLiteral("provider-sidebar-collapse"))->activate();
    settle();
    // Two widths are at work: the sidebar itself jumps to 104, while the column that holds it
    // shrinks from 264 to 104 over time.
    EXPECT_EQ(shell->sidebar()->width(), 104) << "the rail is drawn at its own width at once";
    // After 80 of the 240 milliseconds the column must be somewhere in between. The 260 that
    // follow bring the wait to at least 340, well past the end.
    QTest::qWait(80);
    const int during = shell->sidebarColumnWidth();
    EXPECT_GT(during, 104) << "the column closes over the rail, clipping nothing it shows";
    EXPECT_LT(during, 264);
    QTest::qWait(260);
    EXPECT_EQ(shell->sidebarColumnWidth(), 104);

    // Motion reduced: the next change lands at once.
    const ViewEnvironment before = DesignContext::instance().environment();
    ViewEnvironment reduced = before;
    reduced.disableAnimations = true;
    DesignContext::instance().setEnvironment(reduced);
    shell->sidebar()->findChild<TapControl*>(QStringLiteral("provider-sidebar-expand"))->activate();
    settle();
    EXPECT_EQ(shell->sidebarColumnWidth(), 264);
    DesignContext::instance().setEnvironment(before);

    // The pane lies on the theme's page background, without the canvas's glow, in either theme.
    for (const bool dark : {true, false}) {
        DesignContext::instance().setDarkMode(dark);
        settle();
        QWidget* pane = shell->pane();
        // Taken from the shell and cut to the pane's place, so that what lies behind the pane is
        // in the picture too. Grabbing the pane alone would not prove which background shows
        // through.
        const QImage picture = shell->grab(QRect(pane->mapTo(shell, QPoint()), pane->size())).toImage();
        // Two pixels in from the bottom end of the picture, counted in the picture's own pixels,
        // which may be more than the widget's on a scaled screen.
        const QPoint corner(picture.width() - 2, picture.height() - 2);
        EXPECT_EQ(picture.pixelColor(corner).rgb(), design::palette().background.rgb()) << (dark ? "dark" : "light");
    }
    DesignContext::instance().setDarkMode(false);
}

TEST(ProviderDesktopUtilityRegistration, AReplacedPageLeavingDoesNotClearTheNewPagesRegistration) {
    QWidget host;
    ProviderDesktopUtilityNotifier notifier;
    // Marks the host as the place where pages register. A page made below it reports to this
    // notifier.
    new ProviderDesktopUtilityScope(&notifier, true, &host);
    ProviderDesktopUtilityConfig first;
    first.subtitle = QStringLiteral("first");
    ProviderDesktopUtilityConfig second;
    second.subtitle = QStringLiteral("second");
    auto* firstPage = new QWidget(&host);
    new ProviderDesktopUtilityRegistration(firstPage, first);
    // A registration is published with a delay, so the events have to run before the value can be
    // read.
    QCoreApplication::processEvents();
    ASSERT_TRUE(notifier.value().has_value());
    EXPECT_EQ(notifier.value()->subtitle, QStringLiteral("first"));
    auto* secondPage = new QWidget(&host);
    new ProviderDesktopUtilityRegistration(secondPage, second);
    QCoreApplication::processEvents();
    // The order is the point of the test: the new page has registered before the old one leaves.
    // The old page may withdraw only its own value, so the second one has to stay.
    delete firstPage;
    ASSERT_TRUE(notifier.value().has_value());
    EXPECT_EQ(notifier.value()->subtitle, QStringLiteral("second"));
    // The page that owns the current value takes it along, at once and without waiting for events.
    delete secondPage;
    EXPECT_FALSE(notifier.value().has_value());

    // Outside a section nothing is registered; a disposed notifier ignores new values.
    QWidget orphan;
    new ProviderDesktopUtilityRegistration(&orphan, first);
    QCoreApplication::processEvents();
    notifier.dispose();
    notifier.setValue(first, 99);
    EXPECT_FALSE(notifier.value().has_value());
}

TEST_F(DesktopShellWidgetTest, AGroupsTilesCrossFadeOutAndInAndComeBackTheSameTiles) {
    open();
    // Kept to compare with the tile found after each collapse and reopening: it must be the same
    // object, not just one with the same name.
    ProviderNavTile* deals = tile(QStringLiteral("Deals"));
    ASSERT_NE(deals, nullptr);
    ASSERT_NE(deals->glyph(), nullptr);
    EXPECT_EQ(deals->glyph()->objectName(), QStringLiteral("sidebar-icon-deals"));
    EXPECT_EQ(deals->objectName(), QStringLiteral("sidebar-label-deals"));
    auto* fullscreen = shell->sidebar()->findChild<KivoIconButton*>(QStringLiteral("provider-sidebar-fullscreen"));
    ASSERT_NE(fullscreen, nullptr);
    EXPECT_TRUE(fullscreen->isOutlined()) << "the expanded form's full-screen button is outlined";
    auto* heading = shell->sidebar()->findChild<TapControl*>(QStringLiteral("provider-sidebar-group-sales"));
    auto* box = shell->sidebar()->findChild<QWidget*>(QStringLiteral("provider-sidebar-group-tiles-sales"));
    ASSERT_NE(heading, nullptr);
    ASSERT_NE(box, nullptr);

    struct Case {
        bool reduceMotion;
        bool fades;
    };
    // The group is closed and opened once with motion and once without. Only the first run may
    // create a fade; the second must find none, not even one left over from the first.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        ViewEnvironment environment = DesignContext::instance().environment();
        environment.disableAnimations = c.reduceMotion;
        DesignContext::instance().setEnvironment(environment);
        heading->activate();
        settle();
        // The tile is no longer offered the moment its group closes, even while the fade still
        // shows it. Search, selection and tests therefore cannot reach a tile that is on its way
        // out.
        EXPECT_EQ(tile(QStringLiteral("Deals")), nullptr) << "collapsed: no tile on offer";
        const auto* fade = box->findChild<QVariantAnimation*>(QStringLiteral("provider-sidebar-group-fade"));
        EXPECT_EQ(fade != nullptr, c.fades) << "reduce motion " << c.reduceMotion;
        if (c.fades) {
            EXPECT_TRUE(box->isVisible()) << "still fading out";
            EXPECT_TRUE(pumpUntil([&] { return box->isHidden(); }));
        } else {
            EXPECT_TRUE(box->isHidden()) << "hidden at once";
        }
        heading->activate();
        settle();
        EXPECT_FALSE(box->isHidden());
        EXPECT_EQ(tile(QStringLiteral("Deals")), deals) << "the same tile, not built again";
        // The fade uses a graphics effect on the box, which has to be gone when it ends. Waiting
        // for that also lets the next run start from a clean state.
        EXPECT_TRUE(pumpUntil([&] { return box->graphicsEffect() == nullptr; }));
    }
    ViewEnvironment environment = DesignContext::instance().environment();
    environment.disableAnimations = false;
    DesignContext::instance().setEnvironment(environment);
}

TEST_F(DesktopShellWidgetTest, NoResultsShowsItsSearchOffGlyph) {
    open();
    QLineEdit* search = shell->sidebar()->searchEdit();
    ASSERT_NE(search, nullptr);
    // A text that matches no page, so the notice takes the place of the tiles.
    QTest::keyClicks(search, QStringLiteral("qqq"));
    settle();
    auto* empty = shell->sidebar()->findChild<QWidget*>(QStringLiteral("provider-sidebar-no-results"));
    ASSERT_NE(empty, nullptr);
    auto* glyph = empty->findChild<KivoIconButton*>();
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->icon(), QStringLiteral("search_off"));
}

// The sidebar in both forms and both languages (light; the main road writes the dark one), written where
// ZELTO_TEST_PICTURES says, with a locked section (its lock on the rail glyph's end corner) and the
// module filter on.
TEST_F(DesktopShellWidgetTest, WritesTheSidebarInBothFormsWhenAsked) {
    const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES");
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "ZELTO_TEST_PICTURES names no folder";
    }
    (void)app_fonts::loadBundledFonts(
        QFileInfo(test_paths::appBinary()).absoluteDir().filePath(QStringLiteral("data")));
    for (const bool arabic : {false, true}) {
        DesignContext::instance().setLanguageCode(arabic ? QStringLiteral("ar") : QStringLiteral("en"));
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        for (const bool dark : {false}) {
            DesignContext::instance().setDarkMode(dark);
            open();
            const QString suffix = QStringLiteral("%1-%2.png").arg(arabic ? "ar" : "en", dark ? "dark" : "light");
            // Grabbed with the window behind it: the glass shows what lies under it.
            const auto sidebarPicture = [this] {
                // The rectangle is worked out at each call, because the sidebar's place and size
                // differ between the expanded form, the rail and the mirrored layout.
                QWidget* sidebar = shell->sidebar();
                return shell->grab(QRect(sidebar->mapTo(shell, QPoint()), sidebar->size()));
            };
            EXPECT_TRUE(sidebarPicture().save(QDir(pictures).filePath(QStringLiteral("sidebar-expanded-") + suffix)));
            shell->sidebar()->findChild<TapControl*>(QStringLiteral("provider-sidebar-collapse"))->activate();
            settle();
            shell->sidebar()->findChild<TapControl*>(QStringLiteral("provider-sidebar-modules-filter"))->activate();
            // Longer than the 240 milliseconds the column needs to close, so the rail is not
            // caught halfway.
            QTest::qWait(250);
            EXPECT_TRUE(sidebarPicture().save(QDir(pictures).filePath(QStringLiteral("sidebar-rail-") + suffix)));
            // The filter is switched off and the sidebar expanded again before the shell goes. The
            // form is saved in the preferences, which outlast the shell, and the next language
            // starts with the expanded picture.
            shell->sidebar()->findChild<TapControl*>(QStringLiteral("provider-sidebar-modules-filter"))->activate();
            shell->sidebar()->findChild<TapControl*>(QStringLiteral("provider-sidebar-expand"))->activate();
            settle();
            delete shell.data();
        }
    }
    DesignContext::instance().setDarkMode(false);
}
