// The profile page: tiles by user type and permissions, layout and labels, the load and the refresh,
// the tiles' trailing parts and the update switch, the compact app bar, the push switch's rules,
// account deletion (the confirmation, failure keeps the session, an empty answer still signs out), the
// logout dialog and the routing control page's access rule.
#include "deals_list_support.h"

#include "networks/routing/routing_control_state.h"
#include "networks/routing/routing_service.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "probes/text_recorder.h"
#include "screens/profile/account_actions.h"
#include "screens/profile/profile_widgets.h"
#include "screens/profile/provider_profile_fragment.h"
#include "screens/profile/routing_control_page.h"
#include "ui/controls/liquid_button.h"
#include "store/app_configuration_store.h"
#include "support/fakes/fake_hosted_services.h"
#include "store/roles_and_permission_store.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/kivo_controls.h"
#include "ui/glass/liquid_surface.h"

#include <QElapsedTimer>
#include <QLayout>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using namespace deals_tests;

// Reduces the tiles to their keys in list order, so a single comparison fails on a missing, an
// extra or a moved tile alike.
QStringList keys(const std::vector<ProfileTile>& tiles) {
    QStringList list;
    for (const ProfileTile& tile : tiles) {
        list << tile.key;
    }
    return list;
}

// Plays the user's answer to the confirmation that deleteAccount awaits. It finishes without
// suspending, so the outcome depends on `value` alone and no dialog is needed.
QCoro::Task<bool> answer(bool value) {
    co_return value;
}

// The unreachable co_return is what makes this a coroutine: the exception is kept in the task and
// comes out where the task is awaited. Without it this would be a plain function that throws at
// the call, before any task exists.
QCoro::Task<bool> failingCall() {
    throw std::runtime_error("topic refused");
    co_return false;
}

// The count rises as soon as the function is called, because a QCoro task starts at once. The
// counter has to outlive the task.
QCoro::Task<bool> recordedCall(int* calls) {
    ++*calls;
    co_return true;
}

// The tests work at two levels. Some drive the state objects and account_actions directly, others
// build a real page, activate its tiles and look up its widgets by object name. Either way the
// outcome is read from what the app leaves behind: the store, the stored preferences, the requests
// that reached the backend and the toasts.
class ProfilePage : public ProfileAreaFixture {
protected:
    // The tests create the page with a plain new and keep only the QPointer, so it is deleted
    // here, before the base fixture is torn down. In tests without a page the pointer is null and
    // the delete does nothing.
    ~ProfilePage() override { delete page.data(); }

    // Sets everything a provider's full tile list depends on. The earning type belongs here
    // because wallet_history is listed for "commission" and gone for "fixed". A test that wants a
    // tile missing changes the store after this call.
    void grantRoles() {
        RolesAndPermissionStore& roles = main::rolesAndPermissionStore();
        run(roles.setBankList(true));
        run(roles.setProviderDocumentList(true));
        run(roles.setHelpDeskList(true));
        run(store().setEarningType(QStringLiteral("commission")));
    }
    // Polls until a visible dialog with this name exists, since a dialog may open only after
    // events have run. Returns null when the wait runs out, so callers assert on the result before
    // using it.
    [[nodiscard]] QDialog* dialogNamed(const char* name) {
        QDialog* found = nullptr;
        waitFor([&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                // findChild searches descendants only and would miss a window that is itself the
                // dialog, so the window's own name is compared first. A widget of that name that
                // is no QDialog casts to null and the search goes on.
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
    // The empty check comes first because back() on an empty list is undefined. Only the start is
    // compared, so a toast with more text after it still matches.
    [[nodiscard]] bool lastToastStartsWith(const QString& text) const {
        return !services->toasts.empty() && services->toasts.back().startsWith(text);
    }

    QPointer<ProviderProfileFragment> page;
};

TEST_F(ProfilePage, TilesFollowTheUserTypeAndPermissions) {
    signIn();
    grantRoles();
    // This one state object is used through all the sign-ins and store changes below and is never
    // reloaded, so its lists have to be worked out from the store at the time of the call.
    ProviderProfileState state;
    EXPECT_EQ(keys(state.generalTiles()), (QStringList{QStringLiteral("team"), QStringLiteral("wallet_balance"),
                                                       QStringLiteral("verify_id"), QStringLiteral("wallet_history"),
                                                       QStringLiteral("bank_details")}));
    EXPECT_EQ(keys(state.helpTiles()), (QStringList{QStringLiteral("help_support"), QStringLiteral("support_tickets")}));
    // Index 1 is wallet_balance, right behind team in the list checked above. Inert means that the
    // tile stays listed though online payment is off.
    EXPECT_TRUE(state.generalTiles()[1].inert) << "online payment is off";
    run(store().setEarningType(QStringLiteral("fixed")));
    EXPECT_FALSE(keys(state.generalTiles()).contains(QStringLiteral("wallet_history")));

    signIn(kEmployee);
    grantRoles();
    EXPECT_TRUE(state.isEmployee());
    // grantRoles has just allowed the bank list and set "commission" again, and still the list is
    // empty: for an employee the finance permission decides before those do.
    EXPECT_EQ(keys(state.generalTiles()), QStringList()) << "no finance permission: no finance tiles, never team or id";
    EXPECT_EQ(keys(state.helpTiles()), QStringList{QStringLiteral("support_tickets")});
    // Finance alone brings back the three money tiles. team and verify_id stay away, so the
    // employee's list is the provider's list less those two.
    run(store().setTeamPermissions(boost::json::object{{"finance", true}}));
    EXPECT_EQ(keys(state.generalTiles()), (QStringList{QStringLiteral("wallet_balance"), QStringLiteral("wallet_history"),
                                                       QStringLiteral("bank_details")}));

    // Clearing the preferences ends the session. The support tiles go with it, while the danger
    // tiles do not depend on being signed in.
    run(rest_apis::clearPreferences());
    EXPECT_EQ(keys(state.helpTiles()), QStringList()) << "signed out: no support tiles";
    EXPECT_EQ(keys(state.dangerTiles()), (QStringList{QStringLiteral("delete_account"), QStringLiteral("logout")}));
}

// Static rules only, so neither a sign-in nor a page is needed.
TEST_F(ProfilePage, LabelsLayoutAndPlacements) {
    EXPECT_EQ(ProviderProfileState::themeLabel(0), QStringLiteral("Light Mode"));
    EXPECT_EQ(ProviderProfileState::themeLabel(2), QStringLiteral("System Mode"));
    // An index as far out as 5 still gets a label, the dark one, instead of an empty text.
    EXPECT_EQ(ProviderProfileState::themeLabel(5), QStringLiteral("Dark Mode"));
    EXPECT_EQ(ProviderProfileState::assistantSubtitle(QStringLiteral("agent")), QStringLiteral("Zelto Agent"));
    // The limit is inclusive: 859 gives one column, 860 gives two. The flag has to be true as
    // well, since 1200 without it stays at one column.
    EXPECT_FALSE(ProviderProfileState::twoColumns(true, 859));
    EXPECT_TRUE(ProviderProfileState::twoColumns(true, 860));
    EXPECT_FALSE(ProviderProfileState::twoColumns(false, 1200));
    // 1000 lies well past the width where the scale stops growing, so this is the upper bound. The
    // compact page below reaches the same 1.25 at 760.
    EXPECT_DOUBLE_EQ(ProviderProfileState::scaleFor(false, 1000), 1.25);
    EXPECT_EQ(ProviderProfileState::placements()[1].id, QStringLiteral("profile_quick_actions"));
    EXPECT_EQ(ProviderProfileState::placements()[1].maxBlocks, 4);
    EXPECT_EQ(ProviderProfileState::helpTopics().size(), 10);
}

TEST_F(ProfilePage, LoadSwitchesOffAStoredBiometricLockHere) {
    signIn();
    // Written before load(), because load() is the step that has to find the lock switched on and
    // turn it off.
    ASSERT_TRUE(platform.preferences().setBool(QStringLiteral("BIOMETRIC_LOCK_ENABLED"), true));
    ProviderProfileState state;
    run(state.load());
    // getBool returns an optional, and an absent value does not equal false. This therefore shows
    // that false was written, not that the key was removed. The stored value matters beside the
    // state's own flag, as the next load reads it again.
    EXPECT_EQ(platform.preferences().getBool(QStringLiteral("BIOMETRIC_LOCK_ENABLED")), false);
    EXPECT_FALSE(state.biometricLockEnabled());
}

// Built without collaborators, the switch uses its defaults, and here those find no hosted
// services. The stored choice and the shown value are separate things: the choice can be true
// while the switch shows off.
TEST_F(ProfilePage, PushSwitchStaysOffWithoutHostedServicesAndSaysWhyInEnglish) {
    signIn();
    PushSwitchState state;
    run(state.start());
    EXPECT_TRUE(store().isSubscribedForPushNotification()) << "the stored choice, true on a fresh install";
    EXPECT_FALSE(state.shownValue());
    run(state.toggle(true));
    EXPECT_EQ(services->toasts.back(), QString::fromLatin1(PushSwitchState::kUnavailable));
    // A refused toggle writes nothing. The true read from the store above is thus a default, not a
    // saved choice.
    EXPECT_FALSE(platform.preferences().getBool(QString::fromLatin1(PushSwitchState::kChoiceKey)).has_value());
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    run(state.toggle(true));
    // The language belongs to a shared instance, so it is set back at once; otherwise the tests
    // that follow would run in Arabic.
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    EXPECT_EQ(services->toasts.back(), QString::fromLatin1(PushSwitchState::kUnavailable)) << "in English in Arabic too";
}

TEST_F(ProfilePage, PushSwitchToggleStoresSubscribesAndUndoesAFailure) {
    signIn();
    int subscribes = 0;
    // The collaborators replace the hosted services: the runtime is there, nobody is signed in to
    // it, subscribing succeeds and unsubscribing throws. `subscribes` is captured by reference and
    // declared before the state, so it outlives it.
    PushSwitchState::Collaborators with;
    with.runtimeAvailable = [] { return true; };
    with.hostedUserSignedIn = [] { return false; };
    with.subscribe = [&subscribes] { return recordedCall(&subscribes); };
    with.unsubscribe = [](qint64) { return failingCall(); };
    PushSwitchState state(with);
    run(state.toggle(true));
    EXPECT_EQ(subscribes, 1);
    EXPECT_EQ(platform.preferences().getBool(QString::fromLatin1(PushSwitchState::kChoiceKey)), true);
    // The subscription went through and the choice is stored as true, yet the switch shows off,
    // because the shown value also needs a hosted user.
    EXPECT_FALSE(state.shownValue()) << "no hosted user: still off";
    EXPECT_FALSE(store().isLoading());

    // Unsubscribing throws inside the toggle. The exception does not reach the test; it ends as
    // the kSaveFailed toast, and the stored choice reads true as before.
    run(state.toggle(false));
    EXPECT_EQ(services->toasts.back(), QString::fromLatin1(PushSwitchState::kSaveFailed));
    EXPECT_EQ(platform.preferences().getBool(QString::fromLatin1(PushSwitchState::kChoiceKey)), true);

    // A set loading flag means that other work is running. The toggle then stores the choice and
    // leaves the subscription alone: had it reached the failing unsubscribe, the choice would be
    // true again, as just above.
    store().setLoading(true);
    run(state.toggle(false));
    EXPECT_EQ(platform.preferences().getBool(QString::fromLatin1(PushSwitchState::kChoiceKey)), false);
    EXPECT_EQ(subscribes, 1) << "busy: only the preference";
    // Cleared by hand, because the toggle leaves a flag alone that it did not set.
    store().setLoading(false);
}

TEST_F(ProfilePage, DeletionCancelledOrByTheDemoAccountSendsNothing) {
    signIn();
    // A success is prepared although no request is expected. A deletion sent by mistake would go
    // through and change the outcomes checked below.
    backend.respondJson("POST", QStringLiteral("/api/delete-account"), 200, R"({"status":true,"message":"Deleted."})");
    EXPECT_EQ(run(account_actions::deleteAccount([] { return answer(false); })).value,
              account_actions::DeletionOutcome::cancelled);
    // The tester flag is set only after the cancelled case, and this time the user confirms. The
    // demo account is therefore refused even with a yes.
    run(store().setTester(true));
    EXPECT_EQ(run(account_actions::deleteAccount([] { return answer(true); })).value,
              account_actions::DeletionOutcome::demoAccount);
    // One check at the end covers both attempts.
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/delete-account").isEmpty());
}

TEST_F(ProfilePage, AFailedDeletionShowsTheErrorAndKeepsTheSession) {
    signIn();
    backend.respondJson("POST", QStringLiteral("/api/delete-account"), 422, R"({"status":false,"message":"Not now."})");
    EXPECT_EQ(run(account_actions::deleteAccount([] { return answer(true); })).value,
              account_actions::DeletionOutcome::failed);
    EXPECT_TRUE(store().isLoggedIn());
    // The flag has to drop on the failure path too. Left set, it would keep the app busy and would
    // reduce the push switch to storing its preference.
    EXPECT_FALSE(store().isLoading());
    // The failure message two lines down reads back(), which is undefined on an empty list, so the
    // test stops here if no toast came.
    ASSERT_FALSE(services->toasts.empty());
    EXPECT_TRUE(lastToastStartsWith(QStringLiteral("Not now."))) << services->toasts.back().toStdString();
}

TEST_F(ProfilePage, ADeletionAnsweredWithoutAMessageShowsNothingAndStillSignsOut) {
    signIn();
    int signInOpened = 0;
    rest_apis::SessionHooks hooks;
    // Opening the sign-in screen is replaced by a counter, which shows that it happens exactly
    // once and needs no real screen.
    hooks.goToSignInFullScreen = [&signInOpened] { ++signInOpened; };
    rest_apis::setSessionHooks(hooks);
    backend.respondJson("POST", QStringLiteral("/api/delete-account"), 200, R"({"status":true,"message":""})");
    // Toasts raised before the deletion are left out. The sign-out may show toasts of its own; the
    // loop accepts those and rejects only blank ones, which is what an empty server message would
    // produce if it were shown as it is.
    const std::size_t before = services->toasts.size();
    EXPECT_EQ(run(account_actions::deleteAccount([] { return answer(true); })).value,
              account_actions::DeletionOutcome::deleted);
    EXPECT_FALSE(store().isLoggedIn());
    EXPECT_EQ(signInOpened, 1);
    for (std::size_t i = before; i < services->toasts.size(); ++i) {
        EXPECT_FALSE(services->toasts[i].trimmed().isEmpty()) << "no empty toast";
    }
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
    // The server's message has to be the last toast, so nothing in the sign-out may cover it with
    // another one.
    EXPECT_EQ(services->toasts.back(), QStringLiteral("Deleted."));
    // The request carries an empty JSON object, not an empty body.
    EXPECT_EQ(backend.requestsTo("POST", u"/api/delete-account").front().body.trimmed(), QByteArray("{}"));
}

TEST_F(ProfilePage, PageShowsItsSectionsAndTheDeleteConfirmationAsksBeforeAnything) {
    signIn();
    page = new ProviderProfileFragment(nullptr, true);
    page->resize(1100, 900);
    page->show();
    // Layout runs on posted events, so the column count is settled only after these have been
    // handled. 1100 is past the 860 limit; the later resize to 850 falls just short of it.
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

    // Prepared before the tile is activated: if the page deleted without asking, the request would
    // succeed and the checks on requests and session at the end would fail.
    backend.respondJson("POST", QStringLiteral("/api/delete-account"), 200, R"({"status":true,"message":"Deleted."})");
    // activate() returns while the dialog is open, so the test can go on to find it and answer it.
    // A dialog that blocked in a loop of its own would hang here.
    page->tile(QStringLiteral("delete_account"))->activate();
    QDialog* dialog = dialogNamed("delete_account_dialog");
    ASSERT_NE(dialog, nullptr);
    // The warning may sit in any of the dialog's labels, so one match is enough, while the ban on
    // the account's address holds for all of them.
    bool warned = false;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        warned = warned || label->text() == QStringLiteral("Your account will be deleted permanently. Your Data will not be Restored Again.");
        EXPECT_FALSE(label->text().contains(QStringLiteral("sara@zelto.test"))) << "only the warning, as its title";
    }
    EXPECT_TRUE(warned);
    EXPECT_EQ(dialog->findChild<TapControl*>(QStringLiteral("confirm_yes"))->accessibleName(), QStringLiteral("Delete"));
    EXPECT_EQ(dialog->findChild<TapControl*>(QStringLiteral("confirm_no"))->accessibleName(), QStringLiteral("Cancel"));
    dialog->findChild<TapControl*>(QStringLiteral("confirm_no"))->activate();
    // A deletion would be sent asynchronously. The wait gives a wrong request time to arrive,
    // without which the empty check would prove little.
    QTest::qWait(30);
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/delete-account").isEmpty());
    EXPECT_TRUE(store().isLoggedIn());
}

TEST_F(ProfilePage, RefreshLoadsThenRefreshesThePlacementsInOrderThenSettles) {
    signIn();
    ProviderProfileState state;
    QStringList asked;
    // Started before the refresh, so the time measured includes the load. That is why only a lower
    // bound is checked.
    QElapsedTimer clock;
    clock.start();
    // This callback takes the place of the real reload of the placements and only notes the ids.
    // They are compared as a list, so their order from the top of the page to the bottom counts.
    run(state.refresh([&asked](QStringList ids) -> QCoro::Task<void> {
        asked = ids;
        co_return;
    }));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("profile_top_banner"), QStringLiteral("profile_quick_actions"),
                                  QStringLiteral("profile_account_section"), QStringLiteral("profile_support_section"),
                                  QStringLiteral("profile_bottom_banner")}));
    // A coarse timer may fire up to 5 % early.
    EXPECT_GE(clock.elapsed(), ProviderProfileState::kRefreshSettleMs * 95 / 100) << "the indicator stays a moment";
}

TEST_F(ProfilePage, TilesCarryTheirTrailingPartsAndTheUpdateSwitchStoresItsValue) {
    signIn();
    grantRoles();
    page = new ProviderProfileFragment(nullptr, true);
    page->resize(1100, 900);
    page->show();
    QApplication::processEvents();
    // The cast gives null both for a missing tile and for one of another class, and the assertion
    // that follows catches either.
    auto* wallet = qobject_cast<ProfileTileRow*>(page->tile(QStringLiteral("wallet_balance")));
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(wallet->trailing(), ProfileTileRow::Trailing::text);
    EXPECT_FALSE(wallet->trailingText().isEmpty()) << "the balance at the end, not as a subtitle";
    auto* logout = qobject_cast<ProfileTileRow*>(page->tile(QStringLiteral("logout")));
    ASSERT_NE(logout, nullptr);
    EXPECT_TRUE(logout->look().destructive);
    EXPECT_EQ(logout->trailing(), ProfileTileRow::Trailing::chevron);
    // The object name keeps the section's title as written, while the label shows it in capitals.
    // A changed title would also change the name looked up here.
    auto* danger = page->findChild<ProfileSection*>(QStringLiteral("profile_section_Danger Zone"));
    ASSERT_NE(danger, nullptr);
    auto* dangerTitle = danger->findChild<QLabel*>(QStringLiteral("profile_section_title"));
    ASSERT_NE(dangerTitle, nullptr);
    EXPECT_EQ(dangerTitle->text(), QStringLiteral("DANGER ZONE"));
    EXPECT_NE(page->findChild<ProfileSection*>(QStringLiteral("profile-home-more")), nullptr);
    EXPECT_EQ(page->findChild<GlassAppBar*>(), nullptr) << "no app bar in the workspace section";

    auto* update = qobject_cast<ProfileTileRow*>(page->tile(QStringLiteral("update_notify")));
    ASSERT_NE(update, nullptr);
    EXPECT_TRUE(update->toggleValue()) << "true when never stored";
    update->activate();
    EXPECT_EQ(platform.preferences().getBool(QStringLiteral("UPDATE_NOTIFY")), false);
    // Activating the tile rebuilds the page, so the old pointer may refer to a deleted row. The
    // tile has to be looked up again before its value is read.
    update = qobject_cast<ProfileTileRow*>(page->tile(QStringLiteral("update_notify")));
    ASSERT_NE(update, nullptr);
    EXPECT_FALSE(update->toggleValue()) << "the page rebuilt with the stored value";
}

TEST_F(ProfilePage, CompactPageFloatsItsAppBarAndAnEmployeeSeesTheManagedAccessCard) {
    signIn(kEmployee);
    // A member's defaults (all but the lead store, finance and team management) with finance granted.
    run(store().setTeamPermissions(boost::json::object{{"finance", true}, {"team_management", true}}));
    page = new ProviderProfileFragment(nullptr, false);
    page->resize(760, 900);
    page->show();
    QApplication::processEvents();
    auto* bar = page->findChild<GlassAppBar*>(QStringLiteral("profile_app_bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->config().title, QStringLiteral("Profile"));
    EXPECT_EQ(bar->config().icon, QStringLiteral("person"));
    // This widget is looked up once and used through all the resizes below, unlike the bar.
    auto* content = page->findChild<QWidget*>(QStringLiteral("profile_content"));
    ASSERT_NE(content, nullptr);
    EXPECT_GE(content->layout()->contentsMargins().top(), bar->geometry().bottom()) << "the content starts below the bar";
    // The scale follows the window's shortest side: 760 is past 600 (up to 1.25), 390 gives 1, 340 stops at 0.9.
    for (const auto& [size, scale] : {std::pair{QSize(760, 900), 1.25}, std::pair{QSize(390, 800), 1.0},
                                      std::pair{QSize(500, 340), 0.9}}) {
        page->resize(size);
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(page->scale(), scale) << size.width();
        // A bar is built for one scale, so a resize may replace it and the earlier pointer can no
        // longer be trusted.
        bar = page->findChild<GlassAppBar*>(QStringLiteral("profile_app_bar"));
        ASSERT_NE(bar, nullptr);
        EXPECT_DOUBLE_EQ(bar->config().scale, scale) << "the bar is built at the page's scale";
        // The top margin is the bar's height plus two gaps, each cut to whole pixels by itself: 20
        // + 10 at scale 1.25, 16 + 8 at 1.0, and 14 + 7 at 0.9.
        EXPECT_EQ(content->layout()->contentsMargins().top(),
                  bar->sizeHint().height() + int(16 * scale) + int(8 * scale));
    }
    auto* card = page->findChild<QWidget*>(QStringLiteral("profile_managed_access"));
    ASSERT_NE(card, nullptr);
    bool counted = false;
    for (QLabel* label : card->findChildren<QLabel*>()) {
        counted = counted || label->text() == QStringLiteral("11 features enabled");
    }
    EXPECT_TRUE(counted) << "the permissions held true";
    for (const char* gap : {"profile_gap_profile_top_banner", "profile_gap_profile_quick_actions"}) {
        auto* spacer = page->findChild<QWidget*>(QLatin1String(gap));
        ASSERT_NE(spacer, nullptr) << gap;
        EXPECT_FALSE(spacer->isVisible()) << gap << ": a placement without blocks leaves no gap";
    }
}

TEST_F(ProfilePage, LogoutDialogSignsOutOnYesAndStaysWhileOffline) {
    signIn();
    backend.respondJson("GET", QStringLiteral("/api/logout"), 200, R"({"status":true})");
    page = new ProviderProfileFragment(nullptr, true);
    page->resize(900, 900);
    page->show();
    // Offline from before the dialog opens. The backend would accept the logout, so only the
    // missing connection can hold the sign-out back.
    platform.connectivity().goOffline();
    page->tile(QStringLiteral("logout"))->activate();
    QDialog* dialog = dialogNamed("logout_dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->findChild<QWidget*>(QStringLiteral("zeltoAlertIcon")), nullptr) << "the sign-out mark";
    auto* loader = dialog->findChild<QWidget*>(QStringLiteral("busy_overlay"));
    ASSERT_NE(loader, nullptr) << "the loader that covers the dialog while the sign-out runs";
    EXPECT_FALSE(loader->isVisible());
    // The static_cast is unchecked and relies on the logout dialog being a ZeltoLiquidDialog.
    auto* dialogSurface = static_cast<ZeltoLiquidDialog*>(dialog)->surface();
    // Equal minimum and maximum make the width fixed. The page is 900 wide, and 900 less 40 is cut
    // to 380; at 300 the same rule gives 260.
    EXPECT_EQ(dialogSurface->minimumWidth(), 380) << "at most 380 wide";
    EXPECT_EQ(dialogSurface->maximumWidth(), 380);
    page->resize(300, 900);
    // No events are processed after the resize, so the open dialog has to follow the page's width
    // at once.
    EXPECT_EQ(dialogSurface->maximumWidth(), 260) << "the window's width less 40";
    dialog->findChild<TapControl*>(QStringLiteral("confirm_yes"))->activate();
    // The first toast is the sign that the tap has been dealt with. Checking the session before it
    // arrives would pass without testing anything.
    ASSERT_TRUE(waitFor([this] { return !services->toasts.empty(); }));
    EXPECT_TRUE(store().isLoggedIn());
    EXPECT_TRUE(dialog->isVisible()) << "offline: the dialog stays";
    platform.connectivity().goOnline();
    // The same dialog and button are used again, so the failed attempt must leave them working.
    dialog->findChild<TapControl*>(QStringLiteral("confirm_yes"))->activate();
    ASSERT_TRUE(waitFor([this] { return !store().isLoggedIn(); }));
}

TEST_F(ProfilePage, RoutingControlOnlyInDeveloperBuildsOrWhenEnabledAndCustomAddressesMustBeSecure) {
    EXPECT_FALSE(routing_control_access::isAvailable(false, QString()));
    EXPECT_FALSE(routing_control_access::isAvailable(false, QStringLiteral("false")));
    // The setting is compared without its surrounding spaces and without regard to case.
    EXPECT_TRUE(routing_control_access::isAvailable(false, QStringLiteral(" True ")));
    // A developer build needs no setting at all.
    EXPECT_TRUE(routing_control_access::isAvailable(true, QString()));

    DotEnv env;
    env.loadFromString(QStringLiteral("ZELTO_PRIMARY_DOMAIN_URL=https://api.example.com/"));
    ZeltoRoutingService service(platform.preferences(), env, nullptr);
    ZeltoRoutingControlPage routing(service, nullptr);
    // A mode row: its round mark at the start, then the mode's name.
    KivoListRow* automatic = routing.findChild<KivoListRow*>(QStringLiteral("routing_mode_auto"));
    ASSERT_NE(automatic, nullptr);
    // The row gets the height it asks for at this width, so the mark and the name have room to be
    // drawn.
    automatic->resize(360, automatic->heightForWidth(360));
    {
        const text_recorder::Recording recording(automatic);
        std::optional<QRectF> mark;
        std::optional<QRectF> name;
        for (const text_recorder::DrawnText& drawn : recording.texts()) {
            // Either mark is accepted, so the check does not depend on which mode is selected.
            if (drawn.icon && (drawn.text.endsWith(u"check_circle") || drawn.text.endsWith(u"radio_unchecked"))) {
                mark = drawn.box;
            } else if (drawn.text == QStringLiteral("AUTO")) {
                name = drawn.box;
            }
        }
        // Reading an empty optional is undefined, so both have to be found before their edges are
        // compared.
        ASSERT_TRUE(mark && name);
        EXPECT_LT(mark->right(), name->left());
    }
    // An http address is refused on saving, and the toast names the scheme that is needed.
    routing.state().setCustomUrlText(QStringLiteral("http://backup.example.com"));
    routing.state().saveCustomUrl();
    ASSERT_FALSE(services->toasts.empty());
    EXPECT_TRUE(services->toasts.back().contains(QStringLiteral("https://"))) << services->toasts.back().toStdString();
}

TEST_F(ProfilePage, TheRoutingPageShowsTheStoredAddressEmptiesItOnClearAndFollowsThePolicy) {
    // Stored before the service exists, so the address in the field can only come from the
    // preferences.
    ASSERT_TRUE(platform.preferences().setText(QStringLiteral("ZELTO_ROUTING_CUSTOM_URL"),
                                               QStringLiteral("https://backup9.example.com")));
    DotEnv env;
    env.loadFromString(QStringLiteral("ZELTO_PRIMARY_DOMAIN_URL=https://api.example.com/"));
    {
        // The block destroys the first page and service before the second pair is built on the
        // same preferences.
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
    // The policy has to be in place before initialize(true) runs, because the page built
    // afterwards takes its rules from the service.
    platform.remoteConfig().setRemoteValues({{QStringLiteral("zelto_allow_custom_url"), false}});
    ZeltoRoutingService forbidding(platform.preferences(), env, &platform.remoteConfig());
    run(forbidding.initialize(true));
    ZeltoRoutingControlPage routing(forbidding, nullptr);
    EXPECT_FALSE(routing.customUrlField()->isEnabled());
    EXPECT_FALSE(routing.findChild<ZeltoLiquidButton*>(QStringLiteral("routing_save"))->isUsable());
    // Clearing stays possible when custom addresses are forbidden, so an address saved earlier can
    // still be removed.
    EXPECT_TRUE(routing.findChild<ZeltoLiquidButton*>(QStringLiteral("routing_clear"))->isUsable());
}

}  // namespace
