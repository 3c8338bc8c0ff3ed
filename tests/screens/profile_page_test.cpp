// The profile page: tiles by user type and permissions, layout and labels, the load, the push switch's
// rules, account deletion (confirmation naming the account, failure keeps the session), the logout
// dialog and the routing control page's access rule.
#include "deals_list_support.h"

#include "networks/routing/routing_control_state.h"
#include "networks/routing/routing_service.h"
#include "screens/profile/account_actions.h"
#include "screens/profile/provider_profile_fragment.h"
#include "screens/profile/routing_control_page.h"
#include "ui/controls/liquid_button.h"
#include "store/app_configuration_store.h"
#include "support/fakes/fake_hosted_services.h"
#include "store/roles_and_permission_store.h"
#include "ui/controls/kivo_controls.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using namespace deals_tests;

QStringList keys(const std::vector<ProfileTile>& tiles) {
    QStringList list;
    for (const ProfileTile& tile : tiles) {
        list << tile.key;
    }
    return list;
}

QCoro::Task<bool> answer(bool value) {
    co_return value;
}

QCoro::Task<bool> failingCall() {
    throw std::runtime_error("topic refused");
    co_return false;
}

QCoro::Task<bool> recordedCall(int* calls) {
    ++*calls;
    co_return true;
}

class ProfilePage : public ProfileAreaFixture {
protected:
    ~ProfilePage() override { delete page.data(); }

    void grantRoles() {
        RolesAndPermissionStore& roles = app_stores::rolesAndPermissionStore();
        run(roles.setBankList(true));
        run(roles.setProviderDocumentList(true));
        run(roles.setHelpDeskList(true));
        run(store().setEarningType(QStringLiteral("commission")));
    }
    [[nodiscard]] QDialog* dialogNamed(const char* name) {
        QDialog* found = nullptr;
        waitFor([&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* dialog = top->objectName() == QLatin1String(name) ? qobject_cast<QDialog*>(top)
                                                                          : top->findChild<QDialog*>(QLatin1String(name))) {
                    if (dialog->isVisible()) {
                        found = dialog;
                        return true;
                    }
                }
            }
            return false;
        });
        return found;
    }
    [[nodiscard]] bool lastToastStartsWith(const QString& text) const {
        return !services->toasts.empty() && services->toasts.back().startsWith(text);
    }

    QPointer<ProviderProfileFragment> page;
};

TEST_F(ProfilePage, TilesFollowTheUserTypeAndPermissions) {
    signIn();
    grantRoles();
    ProviderProfileState state;
    EXPECT_EQ(keys(state.generalTiles()), (QStringList{QStringLiteral("team"), QStringLiteral("wallet_balance"),
                                                       QStringLiteral("verify_id"), QStringLiteral("wallet_history"),
                                                       QStringLiteral("bank_details")}));
    EXPECT_EQ(keys(state.helpTiles()), (QStringList{QStringLiteral("help_support"), QStringLiteral("support_tickets")}));
    EXPECT_TRUE(state.generalTiles()[1].inert) << "online payment is off";
    run(store().setEarningType(QStringLiteral("fixed")));
    EXPECT_FALSE(keys(state.generalTiles()).contains(QStringLiteral("wallet_history")));

    signIn(kEmployee);
    grantRoles();
    EXPECT_TRUE(state.isEmployee());
    EXPECT_EQ(keys(state.generalTiles()), QStringList()) << "no finance permission: no finance tiles, never team or id";
    EXPECT_EQ(keys(state.helpTiles()), QStringList{QStringLiteral("support_tickets")});
    run(store().setTeamPermissions(boost::json::object{{"finance", true}}));
    EXPECT_EQ(keys(state.generalTiles()), (QStringList{QStringLiteral("wallet_balance"), QStringLiteral("wallet_history"),
                                                       QStringLiteral("bank_details")}));

    run(rest_apis::clearPreferences());
    EXPECT_EQ(keys(state.helpTiles()), QStringList()) << "signed out: no support tiles";
    EXPECT_EQ(keys(state.dangerTiles()), (QStringList{QStringLiteral("delete_account"), QStringLiteral("logout")}));
}

TEST_F(ProfilePage, LabelsLayoutAndPlacements) {
    EXPECT_EQ(ProviderProfileState::themeLabel(0), QStringLiteral("Light Mode"));
    EXPECT_EQ(ProviderProfileState::themeLabel(2), QStringLiteral("System Mode"));
    EXPECT_EQ(ProviderProfileState::themeLabel(5), QStringLiteral("Dark Mode"));
    EXPECT_EQ(ProviderProfileState::assistantSubtitle(QStringLiteral("agent")), QStringLiteral("Zelto Agent"));
    EXPECT_FALSE(ProviderProfileState::twoColumns(true, 859));
    EXPECT_TRUE(ProviderProfileState::twoColumns(true, 860));
    EXPECT_FALSE(ProviderProfileState::twoColumns(false, 1200));
    EXPECT_DOUBLE_EQ(ProviderProfileState::scaleFor(false, 1000), 1.25);
    EXPECT_EQ(ProviderProfileState::placements()[1].id, QStringLiteral("profile_quick_actions"));
    EXPECT_EQ(ProviderProfileState::placements()[1].maxBlocks, 4);
    EXPECT_EQ(ProviderProfileState::helpTopics().size(), 10);
}

TEST_F(ProfilePage, LoadSwitchesOffAStoredBiometricLockHere) {
    signIn();
    ASSERT_TRUE(platform.preferences().setBool(QStringLiteral("BIOMETRIC_LOCK_ENABLED"), true));
    ProviderProfileState state;
    run(state.load());
    EXPECT_EQ(platform.preferences().getBool(QStringLiteral("BIOMETRIC_LOCK_ENABLED")), false);
    EXPECT_FALSE(state.biometricLockEnabled());
}

TEST_F(ProfilePage, PushSwitchStaysOffWithoutHostedServicesAndSaysWhy) {
    signIn();
    PushSwitchState state;
    run(state.start());
    EXPECT_TRUE(store().isSubscribedForPushNotification()) << "the stored choice, true on a fresh install";
    EXPECT_FALSE(state.shownValue());
    EXPECT_EQ(state.offReason(), QString::fromLatin1(PushSwitchState::kUnavailable));
    run(state.toggle(true));
    EXPECT_EQ(services->toasts.back(), QString::fromLatin1(PushSwitchState::kUnavailable));
    EXPECT_FALSE(platform.preferences().getBool(QString::fromLatin1(PushSwitchState::kChoiceKey)).has_value());
}

TEST_F(ProfilePage, PushSwitchToggleStoresSubscribesAndUndoesAFailure) {
    signIn();
    int subscribes = 0;
    PushSwitchState::Collaborators with;
    with.runtimeAvailable = [] { return true; };
    with.hostedUserSignedIn = [] { return false; };
    with.subscribe = [&subscribes] { return recordedCall(&subscribes); };
    with.unsubscribe = [](qint64) { return failingCall(); };
    PushSwitchState state(with);
    run(state.toggle(true));
    EXPECT_EQ(subscribes, 1);
    EXPECT_EQ(platform.preferences().getBool(QString::fromLatin1(PushSwitchState::kChoiceKey)), true);
    EXPECT_FALSE(state.shownValue()) << "no hosted user: still off";
    EXPECT_FALSE(store().isLoading());

    run(state.toggle(false));
    EXPECT_EQ(services->toasts.back(), QString::fromLatin1(PushSwitchState::kSaveFailed));
    EXPECT_EQ(platform.preferences().getBool(QString::fromLatin1(PushSwitchState::kChoiceKey)), true);

    store().setLoading(true);
    run(state.toggle(false));
    EXPECT_EQ(platform.preferences().getBool(QString::fromLatin1(PushSwitchState::kChoiceKey)), false);
    EXPECT_EQ(subscribes, 1) << "busy: only the preference";
    store().setLoading(false);
}

TEST_F(ProfilePage, DeletionCancelledOrByTheDemoAccountSendsNothing) {
    signIn();
    backend.respondJson("POST", QStringLiteral("/api/delete-account"), 200, R"({"status":true,"message":"Deleted."})");
    EXPECT_EQ(run(account_actions::deleteAccount([] { return answer(false); })).value,
              account_actions::DeletionOutcome::cancelled);
    run(store().setTester(true));
    EXPECT_EQ(run(account_actions::deleteAccount([] { return answer(true); })).value,
              account_actions::DeletionOutcome::demoAccount);
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/delete-account").isEmpty());
}

TEST_F(ProfilePage, AFailedDeletionSaysSoAndKeepsTheSession) {
    signIn();
    backend.respondJson("POST", QStringLiteral("/api/delete-account"), 500, R"({"message":"Not now."})");
    EXPECT_EQ(run(account_actions::deleteAccount([] { return answer(true); })).value,
              account_actions::DeletionOutcome::failed);
    EXPECT_TRUE(store().isLoggedIn());
    EXPECT_FALSE(store().isLoading());
    EXPECT_TRUE(lastToastStartsWith(QStringLiteral("Your account was not deleted. You are still signed in.")));
}

TEST_F(ProfilePage, ADeletionSignsOutShowsTheMessageAndOpensSignIn) {
    signIn();
    int signInOpened = 0;
    rest_apis::SessionHooks hooks;
    hooks.goToSignInFullScreen = [&signInOpened] { ++signInOpened; };
    rest_apis::setSessionHooks(hooks);
    backend.respondJson("POST", QStringLiteral("/api/delete-account"), 200, R"({"status":true,"message":"Deleted."})");
    EXPECT_EQ(run(account_actions::deleteAccount([] { return answer(true); })).value,
              account_actions::DeletionOutcome::deleted);
    EXPECT_FALSE(store().isLoggedIn());
    EXPECT_EQ(signInOpened, 1);
    EXPECT_EQ(services->toasts.back(), QStringLiteral("Deleted."));
    EXPECT_EQ(backend.requestsTo("POST", u"/api/delete-account").front().body.trimmed(), QByteArray("{}"));
}

TEST_F(ProfilePage, PageShowsItsSectionsAndTheDeleteConfirmationNamesTheAccount) {
    signIn();
    page = new ProviderProfileFragment(nullptr, true);
    page->resize(1100, 900);
    page->show();
    QApplication::processEvents();
    EXPECT_TRUE(page->twoColumns());
    ASSERT_NE(page->tile(QStringLiteral("logout")), nullptr);
    EXPECT_EQ(page->tile(QStringLiteral("logout"))->accessibleName(), QStringLiteral("Logout"));
    QTest::qWait(30);
    EXPECT_GE(page->tile(QStringLiteral("logout"))->height(), page->tile(QStringLiteral("logout"))->minimumSizeHint().height())
        << "the page scrolls instead of squeezing its tiles";
    auto* push = page->findChild<KivoSwitchRow*>(QStringLiteral("push_switch_row"));
    ASSERT_NE(push, nullptr);
    EXPECT_FALSE(push->value());
    page->resize(850, 900);
    QApplication::processEvents();
    EXPECT_FALSE(page->twoColumns());

    backend.respondJson("POST", QStringLiteral("/api/delete-account"), 200, R"({"status":true,"message":"Deleted."})");
    page->tile(QStringLiteral("delete_account"))->activate();
    QDialog* dialog = dialogNamed("delete_account_dialog");
    ASSERT_NE(dialog, nullptr);
    bool named = false;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        named = named || label->text().contains(QStringLiteral("sara@zelto.test"));
    }
    EXPECT_TRUE(named) << "the confirmation names the account";
    dialog->findChild<TapControl*>(QStringLiteral("confirm_no"))->activate();
    QTest::qWait(30);
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/delete-account").isEmpty());
    EXPECT_TRUE(store().isLoggedIn());
}

TEST_F(ProfilePage, LogoutDialogSignsOutOnYesAndStaysWhileOffline) {
    signIn();
    backend.respondJson("GET", QStringLiteral("/api/logout"), 200, R"({"status":true})");
    page = new ProviderProfileFragment(nullptr, true);
    page->resize(900, 900);
    page->show();
    platform.connectivity().goOffline();
    page->tile(QStringLiteral("logout"))->activate();
    QDialog* dialog = dialogNamed("logout_dialog");
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<TapControl*>(QStringLiteral("confirm_yes"))->activate();
    ASSERT_TRUE(waitFor([this] { return !services->toasts.empty(); }));
    EXPECT_TRUE(store().isLoggedIn());
    EXPECT_TRUE(dialog->isVisible()) << "offline: the dialog stays";
    platform.connectivity().goOnline();
    dialog->findChild<TapControl*>(QStringLiteral("confirm_yes"))->activate();
    ASSERT_TRUE(waitFor([this] { return !store().isLoggedIn(); }));
}

TEST_F(ProfilePage, RoutingControlOnlyInDeveloperBuildsOrWhenEnabledAndCustomAddressesMustBeSecure) {
    EXPECT_FALSE(routing_control_access::isAvailable(false, QString()));
    EXPECT_FALSE(routing_control_access::isAvailable(false, QStringLiteral("false")));
    EXPECT_TRUE(routing_control_access::isAvailable(false, QStringLiteral(" True ")));
    EXPECT_TRUE(routing_control_access::isAvailable(true, QString()));

    DotEnv env;
    env.loadFromString(QStringLiteral("ZELTO_PRIMARY_DOMAIN_URL=https://api.example.com/"));
    ZeltoRoutingService service(platform.preferences(), env, nullptr);
    ZeltoRoutingControlPage routing(service, nullptr);
    EXPECT_NE(routing.findChild<KivoListRow*>(QStringLiteral("routing_mode_auto")), nullptr);
    routing.state().setCustomUrlText(QStringLiteral("http://backup.example.com"));
    routing.state().saveCustomUrl();
    ASSERT_FALSE(services->toasts.empty());
    EXPECT_TRUE(services->toasts.back().contains(QStringLiteral("https://"))) << services->toasts.back().toStdString();
}

TEST_F(ProfilePage, TheRoutingPageShowsTheStoredAddressEmptiesItOnClearAndFollowsThePolicy) {
    ASSERT_TRUE(platform.preferences().setText(QStringLiteral("ZELTO_ROUTING_CUSTOM_URL"),
                                               QStringLiteral("https://backup9.example.com")));
    DotEnv env;
    env.loadFromString(QStringLiteral("ZELTO_PRIMARY_DOMAIN_URL=https://api.example.com/"));
    {
        ZeltoRoutingService service(platform.preferences(), env, nullptr);
        run(service.initialize(false));
        ZeltoRoutingControlPage routing(service, nullptr);
        EXPECT_EQ(routing.customUrlField()->text(), QStringLiteral("https://backup9.example.com"));
        auto* refresh = routing.findChild<ZeltoLiquidButton*>(QStringLiteral("routing_refresh"));
        ASSERT_NE(refresh, nullptr);
        EXPECT_EQ(refresh->accessibleName(), QStringLiteral("Refresh Firebase Policy"));
        EXPECT_TRUE(routing.findChild<ZeltoLiquidButton*>(QStringLiteral("routing_save"))->isUsable());
        routing.findChild<ZeltoLiquidButton*>(QStringLiteral("routing_clear"))->activate();
        EXPECT_TRUE(routing.customUrlField()->text().isEmpty());
        EXPECT_EQ(services->toasts.back(), QStringLiteral("Custom URL cleared."));
    }
    platform.initialiseHostedServices();
    platform.remoteConfig().setRemoteValues({{QStringLiteral("zelto_allow_custom_url"), false}});
    ZeltoRoutingService forbidding(platform.preferences(), env, &platform.remoteConfig());
    run(forbidding.initialize(true));
    ZeltoRoutingControlPage routing(forbidding, nullptr);
    EXPECT_FALSE(routing.customUrlField()->isEnabled());
    EXPECT_FALSE(routing.findChild<ZeltoLiquidButton*>(QStringLiteral("routing_save"))->isUsable());
    EXPECT_TRUE(routing.findChild<ZeltoLiquidButton*>(QStringLiteral("routing_clear"))->isUsable());
}

}  // namespace
