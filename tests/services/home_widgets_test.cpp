// Home widgets: the stored selection, who is offered which module, and opening one by its id.
#include "module_controls_test_support.h"

#include "services/home_widgets/home_widget_launcher.h"
#include "store/app_configuration_store.h"

#include <QTimer>

using namespace module_controls_test;

namespace {

// Follows the home widgets from stored text to an opened page. A selection is parsed and
// normalised from one preferences key, saved back through HomeWidgetBridge, and rewritten by the
// link coordinator when it syncs. The launcher separately decides which modules an account is
// offered, from its type, the payment setting and the module controls, and opens one by id. The
// fixture's tests share the process-wide stores and a scripted back end, so each sets up its
// account and controls before asking, while a recording opener stands in for navigation.
const QString kKey = QString::fromLatin1(home_widget_models::kSelectionKey);

class HomeWidgets : public ModuleControlsFixture {
protected:
    // The type decides the role in these tests: provider counts as an agent, handyman as an
    // employee, and user as neither. Calling it again with the default id switches the type of the
    // same account.
    void signInAs(const QString& type, qint64 id = 7) {
        ASSERT_TRUE(run(main::appStore().setUserId(id)).ok());
        ASSERT_TRUE(run(main::appStore().setUserType(type)).ok());
        ASSERT_TRUE(run(main::appStore().setLoggedIn(true)).ok());
    }
    [[nodiscard]] static QStringList availableIds() {
        QStringList ids;
        for (const HomeWidgetModule& module : home_widget_launcher::availableHomeWidgetModules()) {
            ids.append(module.id);
        }
        return ids;
    }
};

TEST(HomeWidgetSelection, NormalisesTheStoredText) {
    const QStringList defaults{"addDeal", "weeklyBrief", "crm", "zeltoMaps"};
    struct Case {
        std::optional<QString> stored;
        QStringList modules;
        HomeWidgetTheme theme;
    };
    // The second row shows the order of the rules: the repeated crm, the unknown nope and the
    // number 5 are dropped first, then crm, wallet, deals and aiChat fill the four places and
    // zeltoMaps falls off. A missing or unusable modules value gives the defaults, but a list that
    // is present and ends up empty stays empty. Theme names are case-sensitive, so "Dark" reads as
    // system.
    const Case cases[] = {
        {std::nullopt, defaults, HomeWidgetTheme::system},
        {QStringLiteral(
             R"({"modules":["crm","crm","nope",5,"wallet","deals","aiChat","zeltoMaps"],"theme":"dark"})"),
         {"crm", "wallet", "deals", "aiChat"},
         HomeWidgetTheme::dark},
        {QStringLiteral(R"({"modules":["crm"],"theme":"Dark"})"), {"crm"}, HomeWidgetTheme::system},
        {QStringLiteral("not json"), defaults, HomeWidgetTheme::system},
        {QStringLiteral(R"({"theme":"light"})"), defaults, HomeWidgetTheme::system},
        {QStringLiteral(R"({"modules":"crm"})"), defaults, HomeWidgetTheme::system},
        {QStringLiteral(R"([1,2])"), defaults, HomeWidgetTheme::system},
        {QStringLiteral(R"({"modules":[],"theme":"light"})"), {}, HomeWidgetTheme::light},
        {QStringLiteral(R"({"modules":["nope"]})"), {}, HomeWidgetTheme::system},
    };
    for (const Case& c : cases) {
        const HomeWidgetSelection selection = HomeWidgetSelection::parse(c.stored);
        EXPECT_EQ(selection.modules(), c.modules)
            << c.stored.value_or(QStringLiteral("<none>")).toStdString();
        EXPECT_EQ(selection.theme(), c.theme) << c.stored.value_or(QStringLiteral("<none>")).toStdString();
    }
}

TEST(HomeWidgetCatalogue, HoldsTwentyFiveModulesWithTheirTitles) {
    ASSERT_EQ(home_widget_models::catalogue().size(), 25);
    const std::optional<HomeWidgetModule> calling =
        home_widget_models::homeWidgetModule(QStringLiteral("zeltoCalling"));
    ASSERT_TRUE(calling);
    EXPECT_EQ(calling->teamFeature, QStringLiteral("lead_store"));
    EXPECT_EQ(calling->title(QStringLiteral("ar-AE")), QStringLiteral("اتصالات زيلتو"));
    EXPECT_EQ(calling->title(QStringLiteral("en")), QStringLiteral("ZELTO CALLING"));
    // Ids are matched with their letter case, so a capital first letter finds nothing.
    EXPECT_FALSE(home_widget_models::homeWidgetModule(QStringLiteral("ZeltoCalling")));
    // The serialised form has a fixed key order and leaves out teamFeature.
    EXPECT_EQ(boost::json::serialize(calling->toJson()),
              R"({"id":"zeltoCalling","en":"ZELTO CALLING","ar":"اتصالات زيلتو","asset":"leads.png"})");
}

TEST(HomeWidgetCopy, IsArabicForEveryArabicLanguageCodeOnly) {
    const std::pair<const char*, bool> cases[] = {{"ar", true}, {"ar-AE", true}, {"en", false}, {"", false}};
    for (const auto& [code, arabic] : cases) {
        EXPECT_EQ(HomeWidgetCopy::fromLanguageCode(QString::fromLatin1(code)).isArabic, arabic) << code;
    }
}

TEST_F(HomeWidgets, SaveStoresTheNormalisedFormAndRefusesEmptyOrFailedWrites) {
    // The repeated wallet is dropped while the chosen order stays, which is the form that load
    // reads back below.
    HomeWidgetBridge::save(HomeWidgetSelection({"wallet", "wallet", "crm"}, HomeWidgetTheme::light), "en",
                           {});
    EXPECT_EQ(platform.preferences().getText(kKey),
              QStringLiteral(R"({"modules":["wallet","crm"],"theme":"light"})"));
    EXPECT_EQ(HomeWidgetBridge::load().modules(), (QStringList{"wallet", "crm"}));

    // The two failures have different exception types: an empty selection is a caller's mistake, a
    // refused write a HomeWidgetSaveError. FAIL() returns from the test, so a save that wrongly
    // succeeds cannot slip through to the catch.
    try {
        HomeWidgetBridge::save(HomeWidgetSelection(QStringList{}), "en", {});
        FAIL() << "an empty selection was saved";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Select a module");
    }
    platform.preferences().failWrites();
    try {
        HomeWidgetBridge::save(HomeWidgetSelection({"crm"}), "en", {});
        FAIL() << "a refused write was reported as saved";
    } catch (const HomeWidgetSaveError& error) {
        EXPECT_STREQ(error.what(), "Widget preferences could not be saved");
    }
    // Writes are allowed again before reading, and the earlier selection is still there, so the
    // refused save left nothing half stored.
    platform.preferences().allowWrites();
    EXPECT_EQ(HomeWidgetBridge::load().modules(), (QStringList{"wallet", "crm"}));
}

TEST_F(HomeWidgets, OffersModulesByAccountTypeTeamKeysPaymentAndControls) {
    // An empty list of controls means that the results below depend on the account and the payment
    // setting, until other controls are served further down.
    serve("[]");
    refreshNow();
    EXPECT_TRUE(availableIds().isEmpty()) << "signed out";

    signInAs(QStringLiteral("user"));
    EXPECT_TRUE(availableIds().isEmpty()) << "neither agent nor employee";

    // Payment is switched off and then on for the same agent, so walletHistory appearing is due to
    // that setting alone.
    signInAs(QStringLiteral("provider"));
    ASSERT_TRUE(run(main::appConfigurationStore().setOnlinePaymentStatus(false)).ok());
    QStringList agent = availableIds();
    EXPECT_TRUE(agent.contains(QStringLiteral("pemqaMarketplace")));
    EXPECT_FALSE(agent.contains(QStringLiteral("walletHistory"))) << "online payment is off";
    EXPECT_FALSE(agent.contains(QStringLiteral("zeltoCalling"))) << "hidden until the back end publishes it";
    ASSERT_TRUE(run(main::appConfigurationStore().setOnlinePaymentStatus(true)).ok());
    EXPECT_TRUE(availableIds().contains(QStringLiteral("walletHistory")));

    // The two statuses act differently here: hidden removes a module from the offer, locked leaves
    // it in.
    serve(
        R"([{"module_key":"workspace.crm","status":"hidden"},{"module_key":"workspace.aiChat","status":"locked"}])");
    refreshNow();
    agent = availableIds();
    EXPECT_FALSE(agent.contains(QStringLiteral("crm")));
    EXPECT_TRUE(agent.contains(QStringLiteral("aiChat"))) << "a locked module is still offered";

    // An employee with the default role: no marketplace, no lead store, no finance.
    signInAs(QStringLiteral("handyman"));
    const QStringList employee = availableIds();
    EXPECT_FALSE(employee.contains(QStringLiteral("pemqaMarketplace")));
    EXPECT_FALSE(employee.contains(QStringLiteral("buyLeads")));
    EXPECT_FALSE(employee.contains(QStringLiteral("wallet")));
    EXPECT_TRUE(employee.contains(QStringLiteral("weeklyBrief")));
}

// Collects what the opener was asked to do. The callbacks read allow and mounted through a pointer
// when they run, so a test can change either between calls.
struct Opened {
    QStringList registry;
    QStringList asked;
    QList<std::pair<QString, HomeWidgetPage>> pages;
    bool allow = true;
    bool mounted = true;
};

// As a plain function this coroutine keeps its argument in its own frame, so nothing depends on
// the lifetime of the lambda that calls it.
QCoro::Task<bool> answer(bool allow) {
    co_return allow;
}

// The callbacks hold the raw pointer, so the Opened object must outlive the opener and any opening
// still in progress.
HomeWidgetOpener openerFor(Opened* opened) {
    HomeWidgetOpener opener;
    opener.isMounted = [opened] { return opened->mounted; };
    // Just these two ids take the direct path in the tests; other known modules go through canOpen
    // and then pushModulePage.
    opener.hasRegistryEntry = [](const QString& id) { return id == u"weeklyBrief" || id == u"crm"; };
    opener.startRegistryEntry = [opened](const QString& id) { opened->registry.append(id); };
    opener.canOpen = [opened](const QString& key) {
        opened->asked.append(key);
        return answer(opened->allow);
    };
    opener.pushModulePage = [opened](const QString& key, HomeWidgetPage page) {
        opened->pages.append({key, page});
    };
    return opener;
}

TEST_F(HomeWidgets, OpensRegistryModulesDirectlyAndOtherPagesThroughTheGate) {
    serve("[]");
    signInAs(QStringLiteral("provider"));
    Opened opened;
    ASSERT_TRUE(run(home_widget_launcher::openHomeWidgetModule(openerFor(&opened), "weeklyBrief")).ok());
    EXPECT_EQ(opened.registry, QStringList{"weeklyBrief"});
    EXPECT_TRUE(opened.asked.isEmpty()) << "a registry entry asks the gate itself";

    // The wallet has no registry entry, so the gate is asked for "workspace.wallet", the module id
    // with a prefix, and the same key goes with the page.
    ASSERT_TRUE(run(home_widget_launcher::openHomeWidgetModule(openerFor(&opened), "wallet")).ok());
    EXPECT_EQ(opened.asked, QStringList{"workspace.wallet"});
    ASSERT_EQ(opened.pages.size(), 1);
    EXPECT_EQ(opened.pages[0], std::make_pair(QStringLiteral("workspace.wallet"), HomeWidgetPage::wallet));

    opened.allow = false;
    ASSERT_TRUE(run(home_widget_launcher::openHomeWidgetModule(openerFor(&opened), "deals")).ok());
    EXPECT_EQ(opened.pages.size(), 1) << "the gate refused";

    opened.allow = true;
    // The gate would now agree, so the lost host alone keeps the page from opening. The unknown id
    // that follows also completes without an error and opens nothing.
    opened.mounted = false;
    ASSERT_TRUE(run(home_widget_launcher::openHomeWidgetModule(openerFor(&opened), "deals")).ok());
    ASSERT_TRUE(run(home_widget_launcher::openHomeWidgetModule(openerFor(&opened), "nope")).ok());
    EXPECT_EQ(opened.pages.size(), 1);
    EXPECT_EQ(opened.registry.size(), 1);
}

TEST_F(HomeWidgets, NothingOpensWhenTheAccountChangesWhileTheControlsLoad) {
    // The controls answer slowly; meanwhile another account signs in.
    backend.respond("GET", QString::fromLatin1(kPath),
                    ScriptedResponse::json(200, answerWith("[]")).withDelay(200ms));
    // The account is set to 7 before opening starts, and the back end takes 200 ms to answer.
    signInAs(QStringLiteral("provider"), 7);
    Opened opened;
    // The task starts on this call, so the opening is already under way for account 7 before the
    // timer is set.
    QCoro::Task<void> opening = home_widget_launcher::openHomeWidgetModule(openerFor(&opened), "weeklyBrief");
    // The change to account 8 comes at 50 ms, well inside the 200 ms load, so the launcher must
    // notice it after the wait. This module would otherwise open directly from the registry.
    QTimer::singleShot(50, [] { (void)main::appStore().setUserId(8); });
    ASSERT_TRUE(run(std::move(opening)).ok());
    EXPECT_TRUE(opened.registry.isEmpty());
}

TEST_F(HomeWidgets, TheCoordinatorRewritesTheNormalisedSelectionOnlyWhileShownAndNotEmpty) {
    serve("[]");
    signInAs(QStringLiteral("provider"));
    ASSERT_TRUE(
        platform.preferences().setText(kKey, QStringLiteral(R"({"modules":["crm","crm","wallet"]})")));
    bool mounted = true;
    // The coordinator keeps a reference to the local mounted flag, which is declared first and so
    // outlives it.
    HomeWidgetLinkCoordinator coordinator([&mounted] { return mounted; },
                                          [] { return QStringLiteral("ar"); });
    coordinator.start();
    // The sync is called directly, so the check needs no outside event. The repeated crm goes and
    // the missing theme is written out as system.
    coordinator._sync();
    EXPECT_EQ(platform.preferences().getText(kKey),
              QStringLiteral(R"({"modules":["crm","wallet"],"theme":"system"})"));

    // The text has no theme, so a rewrite would show; finding it unchanged proves that the empty
    // selection was not saved, which save would refuse by throwing.
    ASSERT_TRUE(platform.preferences().setText(kKey, QStringLiteral(R"({"modules":[]})")));
    coordinator._sync();
    EXPECT_EQ(platform.preferences().getText(kKey), QStringLiteral(R"({"modules":[]})")) << "nothing saved";

    ASSERT_TRUE(platform.preferences().setText(kKey, QStringLiteral(R"({"modules":["crm","crm"]})")));
    // The host still reports itself as mounted, so it is dispose alone that stops the rewrite;
    // otherwise the repeated crm would have been removed.
    coordinator.dispose();
    coordinator._sync();
    EXPECT_EQ(platform.preferences().getText(kKey), QStringLiteral(R"({"modules":["crm","crm"]})"));
}

}  // namespace
