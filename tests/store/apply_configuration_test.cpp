// Tests for applying a configuration answer: defaults and conversions, preference keys, role flags,
// repeated and failing applications, turn-taking, and the 300-second fetch spacing.
#include "platform/platform_services.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/roles_and_permission_store.h"
#include "store/store_support.h"
#include "store_test_support.h"
#include "support/fakes/fake_platform.h"
#include "support/manual_clock.h"
#include "store/app_configuration/app_configuration.h"
#include "utils/dotenv.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <QDateTime>

#include <gtest/gtest.h>

using json_read::JsonNumber;
using store_test::finish;
using namespace std::chrono_literals;

namespace {

// Each test sends a JSON text through apply(), which completes it, reads it into the model and
// runs the application against the fixture's own stores. Those stores share one in-memory
// preference store, so a test can compare what is held in memory with what was saved. Recorded
// service calls and a hand-driven clock show what reached the neighbours and when the sync took
// place. State carries over between calls of apply() within a test, so a second call shows what an
// answer with missing keys resets and what it leaves. A second fixture further down runs the same
// work through the process-wide stores and a fake platform.
class ApplyConfigurationTest : public ::testing::Test {
protected:
    // The maker's defaults come from the public configuration file.
    void SetUp() override {
        // appEnv() is reached from everywhere in the process, so the texts have to be loaded
        // before the first apply(). The default functions that the tests compare against draw on
        // the same texts.
        appEnv().loadFromString(QStringLiteral(
            "ZELTO_DEFAULT_INQUIRY_EMAIL=help@example.test\n"
            "ZELTO_DEFAULT_HELPLINE_NUMBER=+971 4 555 0100\n"
            "ZELTO_DEFAULT_PRIVACY_POLICY_URL=https://example.test/privacy\n"
            "ZELTO_DEFAULT_TERMS_URL=https://example.test/terms\n"
            "ZELTO_DEFAULT_REFUND_POLICY_URL=https://example.test/licensing#refund\n"));
    }
    // Without this the loaded defaults would still be there for later tests in the same process.
    void TearDown() override { appEnv().clear(); }

    // Reads `payload` (promotional_banner added when missing) and applies it.
    void apply(const char* payload = "{}") {
        // as_object() throws when the payload is some other JSON kind, so a mistyped payload stops
        // the test here, before the application starts.
        boost::json::object json = json_read::parse(payload).as_object();
        // The model refuses an answer without this key. Filling it in lets "{}" stand for the
        // smallest valid answer, while a payload that names the key keeps its own value.
        if (!json.contains("promotional_banner")) {
            json["promotional_banner"] = false;
        }
        // An error raised inside the application comes out of finish() as an exception. The test
        // of the failed save depends on that.
        finish(app_configuration::setAppConfigurations(AppConfigurationModel::fromJsonMap(json), targets()));
    }

    // Bundles the fixture's own objects, so these tests leave the process-wide stores alone. The
    // values are matched to the members of ApplyTargets by position, so the order here has to
    // follow that type.
    app_configuration::ApplyTargets targets() {
        return {appStore, configuration, roles, preferences, services, clock};
    }

    QString text(const char* key) {
        return preferences.getText(QLatin1String(key)).value_or(QStringLiteral("<none>"));
    }

    // Has to stay above the three stores. Members are constructed in the order of declaration, and
    // each store receives this object in its initializer.
    fakes::MemoryPreferenceStore preferences;
    // The same recorder goes to appStore and into targets(), and the tests read the recorded calls
    // from it afterwards.
    std::shared_ptr<store_test::RecordingServices> services =
        std::make_shared<store_test::RecordingServices>();
    // Tests move time with advance(), so the spacing of fetches is checked to the second without
    // waiting.
    ManualClock clock;
    AppStore appStore{preferences, nullptr, services};
    AppConfigurationStore configuration{preferences};
    RolesAndPermissionStore roles{preferences};
};

}  // namespace

TEST_F(ApplyConfigurationTest, AMinimalAnswerTakesTheDefaults) {
    apply();
    EXPECT_EQ(configuration.inquiryEmail(), QStringLiteral("help@example.test"));
    EXPECT_EQ(configuration.inquiryEmail(), app_configuration::defaultInquiryEmail());
    EXPECT_EQ(configuration.helplineNumber(), app_configuration::defaultHelplineNumber());
    EXPECT_EQ(configuration.privacyPolicy(), app_configuration::defaultPrivacyPolicyUrl());
    // Help and support has no default of its own here: it falls back to the privacy policy link.
    EXPECT_EQ(configuration.helpAndSupport(), app_configuration::defaultPrivacyPolicyUrl());
    EXPECT_EQ(configuration.termConditions(), app_configuration::defaultTermsUrl());
    EXPECT_EQ(configuration.refundPolicy(), app_configuration::defaultRefundPolicyUrl());
    EXPECT_TRUE(configuration.currencyPosition().isEmpty())
        << "no symbol once a configuration lacks a position";
    EXPECT_FALSE(configuration.isCurrencyPositionLeft());
    // A fresh store starts with 2 decimals and the position "left". An application without those
    // keys replaces both, giving 0 decimals and no side.
    EXPECT_EQ(configuration.priceDecimalPoint(), 0);
    EXPECT_TRUE(appStore.earningType().isEmpty());
    EXPECT_FALSE(configuration.isUserAuthorized());
    EXPECT_EQ(preferences.getBool(QStringLiteral("FORCE_UPDATE_PROVIDER_APP")), false);
    EXPECT_EQ(text("TIME_FORMAT"), QStringLiteral("h:mm a"));
    // The two formats differ when nothing is sent: the time format has a fallback, the date format
    // is saved as an empty text.
    EXPECT_EQ(text("DATE_FORMAT"), QString());
    EXPECT_EQ(text("APPSTORE_URL"), QString());
    // The sync time is taken from the injected clock and saved in milliseconds since the epoch,
    // which makes an exact comparison possible.
    EXPECT_EQ(preferences.getInt(QLatin1String(app_configuration::kLastSyncedTimeKey)),
              clock.now().toMSecsSinceEpoch());
    EXPECT_EQ(preferences.getBool(QLatin1String(app_configuration::kSyncedAtLeastOnceKey)), true);
}

TEST_F(ApplyConfigurationTest, ValuesAndConversions) {
    apply(
        R"({"inquiry_email":"null","helpline_number":"","privacy_policy":"","currency_coden":"AED",)"
        R"("currency_position":"right","currency_symbol":"د.إ","decimal_point":"2","earning_type":"commission",)"
        R"("maintenance_mode":2,"online_payment_status":1,"wallet_status":0,"is_user_authorized":true,)"
        R"("google_map_key":"map-key","date_format":"d/m/Y","time_format":"H:i","site_description":"About",)"
        R"("appstore_url":"null","provider_ios_latest_version":12,"force_update_provider_app":1,)"
        R"("provider_ios_latest_version_name":2.5,"provider_banner_amount":30,"promotional_banner":true})");
    // The text "null" counts as no value for the address, and so does an empty text for the
    // helpline number. Both end up with the default, unlike the empty privacy link below.
    EXPECT_EQ(configuration.inquiryEmail(), app_configuration::defaultInquiryEmail());
    EXPECT_EQ(configuration.helplineNumber(), app_configuration::defaultHelplineNumber());
    EXPECT_TRUE(configuration.privacyPolicy().isEmpty()) << "an empty link stays empty";
    EXPECT_EQ(configuration.currencyCode(), QStringLiteral("AED"));
    EXPECT_TRUE(configuration.isCurrencyPositionRight());
    EXPECT_EQ(configuration.priceDecimalPoint(), 2);
    EXPECT_EQ(appStore.earningType(), QStringLiteral("commission"));
    EXPECT_FALSE(configuration.maintenanceModeStatus()) << "only 1 switches on";
    EXPECT_TRUE(configuration.onlinePaymentStatus());
    EXPECT_FALSE(configuration.isEnableUserWallet());
    EXPECT_TRUE(configuration.isUserAuthorized());
    EXPECT_EQ(configuration.googleMapKey(), QStringLiteral("map-key"));
    // JsonNumber keeps whole and real numbers apart, so the 30 that was sent is compared with a
    // whole 30 and not with 30.0.
    EXPECT_EQ(configuration.bannerPerDayAmount(), JsonNumber(std::int64_t{30}));
    EXPECT_TRUE(configuration.isPromotionalBanner());
    // The format letters of the answer are converted before saving: d/m/Y becomes dd/MM/yyyy and
    // H:i becomes HH:mm.
    EXPECT_EQ(text("DATE_FORMAT"), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(text("TIME_FORMAT"), QStringLiteral("HH:mm"));
    EXPECT_EQ(text("SITE_DESCRIPTION"), QStringLiteral("About"));
    // The text "null" is saved as an empty text here, since a store link has no default to fall
    // back on.
    EXPECT_EQ(text("APPSTORE_URL"), QString());
    EXPECT_EQ(preferences.getInt(QStringLiteral("PROVIDER_IOS_LATEST_VERSION")), 12);
    EXPECT_EQ(preferences.getBool(QStringLiteral("FORCE_UPDATE_PROVIDER_APP")), true);
    // This name is saved as text even when a number was sent, so 2.5 becomes "2.5".
    EXPECT_EQ(text("PROVIDER_IOS_LATEST_VERSION_NAME"), QStringLiteral("2.5"));

    // Missing "as sent" values leave their keys alone.
    apply();
    EXPECT_EQ(text("SITE_DESCRIPTION"), QStringLiteral("About"));
    EXPECT_EQ(preferences.getInt(QStringLiteral("PROVIDER_IOS_LATEST_VERSION")), 12);
    // The force flag is not one of the values left alone. A missing flag is written as false, so
    // the true from the first answer does not outlive the second.
    EXPECT_EQ(preferences.getBool(QStringLiteral("FORCE_UPDATE_PROVIDER_APP")), false);
}

TEST_F(ApplyConfigurationTest, DecimalCount) {
    // Leading zeros are accepted, but a fraction, a minus sign, words, an empty text and no value
    // at all give 0. The model hands on a JSON 2.0 as the text "2.0", and that text gives 0 here,
    // not 2.
    const std::vector<std::pair<std::optional<QString>, qint64>> cases = {
        {QStringLiteral("2"), 2},  {QStringLiteral("02"), 2},  {QStringLiteral("2.0"), 0},
        {QStringLiteral("-1"), 0}, {QStringLiteral("two"), 0}, {QString(), 0},
        {std::nullopt, 0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(app_configuration::decimalCount(text), expected)
            << text.value_or(QStringLiteral("<absent>")).toStdString();
    }
}

TEST_F(ApplyConfigurationTest, NeighboursGetTheMapKeyAndTheRoutingHint) {
    apply(R"({"carto_basemap_key":" carto ","zelto_backend_allowed_targets":"primary,backup1",)"
          R"("zelto_backend_hint_ttl_seconds":600,"zelto_backend_policy_version":3,)"
          R"("zelto_backend_preferred_target":"backup1"})");
    // ASSERT ends the test when nothing was recorded, because front() on an empty vector is
    // undefined.
    ASSERT_EQ(services->cartoKeys.size(), 1U);
    // The map key is passed on with its surrounding spaces, exactly as it was sent.
    EXPECT_EQ(services->cartoKeys.front(), QStringLiteral(" carto "));
    ASSERT_EQ(services->advisories.size(), 1U);
    const BackendAdvisory& advisory = services->advisories.front();
    EXPECT_EQ(advisory.allowedTargets, (QStringList{QStringLiteral("primary"), QStringLiteral("backup1")}));
    EXPECT_EQ(advisory.ttlSeconds, 600);
    // The policy version was sent as the number 3 and arrives as text.
    EXPECT_EQ(advisory.policyVersion, QStringLiteral("3"));
    EXPECT_EQ(advisory.preferredTarget, QStringLiteral("backup1"));

    apply();
    // Both neighbours are called again even though the keys are missing, and they receive no
    // value. Had the second application skipped the call, back() would still hold " carto ".
    EXPECT_FALSE(services->cartoKeys.back().has_value());
    EXPECT_FALSE(services->advisories.back().ttlSeconds.has_value());
}

TEST_F(ApplyConfigurationTest, RoleFlagsFollowTheRoleObjectOnly) {
    const int writesBefore = preferences.writeCount();
    apply();
    EXPECT_FALSE(preferences.contains(QStringLiteral("BANK_ADD"))) << "no role object: no flag written";
    EXPECT_FALSE(preferences.contains(QStringLiteral("HELPDESK_LIST")));
    // Shows that the application did save something, so the missing flags above are not the result
    // of an application that wrote nothing.
    EXPECT_GT(preferences.writeCount(), writesBefore);

    apply(R"({"role_and_permission":{"bank_add":1,"bank_edit":2,"bank_delete":-1,"Help_and_support":1}})");
    // Only the value 1 grants a right: the 2 for editing and the -1 for deleting both read as
    // false.
    EXPECT_TRUE(roles.bankAdd());
    EXPECT_FALSE(roles.bankEdit());
    EXPECT_FALSE(roles.bankDelete());
    EXPECT_TRUE(roles.helpAndSupport());
    EXPECT_EQ(preferences.getBool(QStringLiteral("BANK_ADD")), true);
    EXPECT_EQ(preferences.getBool(QStringLiteral("BANK_LIST")), false) << "a missing key is written false";
    EXPECT_EQ(preferences.getBool(QStringLiteral("PERMISSION_HELP_AND_SUPPORT")), true);

    apply();
    EXPECT_TRUE(roles.bankAdd()) << "an answer without the object leaves the flags";
}

TEST_F(ApplyConfigurationTest, TheRoleBlogFlagWinsTheSharedKeyAtTheNextStart) {
    apply(R"({"blog_status":1,"role_and_permission":{"blog":0}})");
    EXPECT_TRUE(configuration.blogStatus());
    EXPECT_FALSE(roles.blog());
    // In memory each store keeps its own value, but both save under one key, and the role's 0 is
    // what remains there. New stores over the same preferences therefore both read false, although
    // blog_status was 1.
    AppConfigurationStore nextConfiguration(preferences);
    RolesAndPermissionStore nextRoles(preferences);
    EXPECT_FALSE(nextConfiguration.blogStatus());
    EXPECT_FALSE(nextRoles.blog());
}

TEST_F(ApplyConfigurationTest, ApplyingTheSameAnswerTwiceNotifiesNoObserver) {
    const char* payload = R"({"currency_coden":"AED","decimal_point":2,"maintenance_mode":1,)"
                          R"("provider_banner_amount":12.5,"role_and_permission":{"bank_add":1}})";
    apply(payload);
    const qint64 firstSync = preferences.getInt(QLatin1String(app_configuration::kLastSyncedTimeKey)).value();
    int runs = 0;
    // A reaction runs once when it is created and again when something it read changes. Reading
    // both dumps and the earning type makes it depend on the fields those calls read.
    reactive::Reaction view([&] {
        ++runs;
        (void)configuration.toString();
        (void)roles.toString();
        (void)appStore.earningType();
    });
    // Sets the two sync times 60 seconds apart, which is the 60000 milliseconds expected below.
    clock.advance(60s);
    apply(payload);
    // The single run is the one at creation. Setting equal values wakes nobody, yet the sync time
    // still moves on.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(preferences.getInt(QLatin1String(app_configuration::kLastSyncedTimeKey)), firstSync + 60000);
}

TEST_F(ApplyConfigurationTest, AMissingBannerAmountTurnsTheRealZeroIntoAWholeZero) {
    int runs = 0;
    reactive::Reaction view([&] {
        ++runs;
        (void)configuration.bannerPerDayAmount();
    });
    apply();
    EXPECT_EQ(configuration.bannerPerDayAmount(), JsonNumber(std::int64_t{0}));
    // One run at creation and one for the change. The start value is the real 0.0 and a missing
    // amount is read as the whole number 0, which counts as a different value.
    EXPECT_EQ(runs, 2);
}

TEST_F(ApplyConfigurationTest, AFailedSaveLeavesThePreviousSetWholeAndTheSyncKeysAlone) {
    preferences.failWrites();
    // Memory is changed before the save is tried, so the error arrives when the new currency code
    // is already in the store.
    EXPECT_THROW(apply(R"({"currency_coden":"AED","decimal_point":3})"), PreferenceWriteError);
    EXPECT_EQ(configuration.currencyCode(), QStringLiteral("AED")) << "what ran stays in memory";
    EXPECT_TRUE(preferences.keys().isEmpty()) << "nothing of the application was saved";
    // The lock must be released on the error path too, otherwise the next application would wait
    // for ever.
    EXPECT_FALSE(configuration.applyLock().isLocked());

    // A saved set survives a later application whose save fails, sync keys included.
    preferences.allowWrites();
    apply(R"({"currency_coden":"AED","site_description":"old","role_and_permission":{"blog_list":1}})");
    const QStringList savedKeys = preferences.keys();
    const auto syncedAt = preferences.getInt(QLatin1String(app_configuration::kLastSyncedTimeKey));
    // Without this step a sync time written by the failing application would equal the earlier
    // one, and the comparison below could not tell them apart.
    clock.advance(600s);
    preferences.failWrites();
    EXPECT_THROW(apply(R"({"currency_coden":"USD","site_description":"new","role_and_permission":{}})"),
                 PreferenceWriteError);
    // This compares the names of the keys only, so the values that the failed answer would have
    // changed are checked one by one below.
    EXPECT_EQ(preferences.keys(), savedKeys);
    EXPECT_EQ(text("SITE_DESCRIPTION"), QStringLiteral("old"));
    EXPECT_EQ(preferences.getText(QStringLiteral("CURRENCY_COUNTRY_CODE")), QStringLiteral("AED"));
    EXPECT_EQ(preferences.getInt(QLatin1String(app_configuration::kLastSyncedTimeKey)), syncedAt);
    EXPECT_FALSE(configuration.applyLock().isLocked());
}

TEST_F(ApplyConfigurationTest, OneApplicationIsOneWrite) {
    const int before = preferences.writeCount();
    apply(R"({"currency_coden":"AED","site_description":"x","provider_app_latest_version":3,
              "role_and_permission":{"blog_list":1,"blog_add":0}})");
    // Store fields, role flags and sync keys go out together. A save that fails can therefore not
    // leave half of a set behind.
    EXPECT_EQ(preferences.writeCount(), before + 1);
    EXPECT_GT(preferences.keys().size(), 40) << "the one write holds the whole set";
}

namespace {

// Plays the part of an application in progress: it takes the lock and keeps it until the gate
// opens. Both pointers have to stay valid until then.
QCoro::Task<void> holdApplyLock(reactive::AsyncMutex* lock, store_test::Gate* gate) {
    // The result needs a name. It holds the lock until the coroutine ends, while an unnamed one
    // would be destroyed at the end of this statement.
    const auto turn = co_await lock->lock();
    co_await gate->wait();
}

}  // namespace

TEST_F(ApplyConfigurationTest, ApplicationsTakeTurns) {
    store_test::Gate release;
    // A QCoro task starts running at the call and goes on to its first suspension, so the lock is
    // already held when the next statement runs.
    QCoro::Task<void> earlier = holdApplyLock(&configuration.applyLock(), &release);

    boost::json::object json =
        json_read::parse(R"({"currency_coden":"AED","promotional_banner":true})").as_object();
    // Called directly and not through apply(), because finish() is meant for a task that can
    // complete, and this one has to wait for the gate.
    QCoro::Task<void> later =
        app_configuration::setAppConfigurations(AppConfigurationModel::fromJsonMap(json), targets());
    EXPECT_FALSE(later.isReady());
    EXPECT_TRUE(configuration.currencyCode().isEmpty()) << "nothing applied while another application runs";
    // The wait for the lock comes before the first effect, so the map key has not been handed on
    // either.
    EXPECT_TRUE(services->cartoKeys.empty());

    // Opening the gate lets the earlier task end and release the lock. The waiting application
    // then runs to its end before open() returns, as the next check requires.
    release.open();
    EXPECT_TRUE(later.isReady());
    EXPECT_EQ(configuration.currencyCode(), QStringLiteral("AED"));
}

TEST_F(ApplyConfigurationTest, TheFetchIsSpacedByThreeHundredSeconds) {
    EXPECT_TRUE(app_configuration::isFetchDue(preferences, clock)) << "never synchronised";
    apply();
    EXPECT_FALSE(app_configuration::isFetchDue(preferences, clock));
    clock.advance(299s);
    EXPECT_FALSE(app_configuration::isFetchDue(preferences, clock));
    // The limit is inclusive: at 299 seconds no fetch is due, at exactly 300 it is.
    clock.advance(1s);
    EXPECT_TRUE(app_configuration::isFetchDue(preferences, clock));

    apply();
    // A reset makes the fetch due at once, with no movement of the clock since the application.
    app_configuration::resetSyncTime(preferences);
    EXPECT_TRUE(app_configuration::isFetchDue(preferences, clock));
}

namespace {

// Runs the application through the process-wide stores, with a fake platform in place of the real
// one.
class ProcessWideApplyTest : public ::testing::Test {
protected:
    ProcessWideApplyTest() {
        // The platform member is complete before this body runs, so its registry can be installed
        // here. The reset then drops what an earlier test left in the process-wide state.
        platform_services::setRegistry(&platform.registry());
        main::resetForTests();
    }
    ~ProcessWideApplyTest() override {
        // The body of a destructor runs before the members are destroyed, so the platform still
        // exists during the reset. Clearing the registry afterwards leaves no pointer to it
        // behind.
        main::resetForTests();
        platform_services::setRegistry(nullptr);
    }

    fakes::FakePlatform platform;
};

}  // namespace

TEST_F(ProcessWideApplyTest, AMalformedAnswerChangesNothing) {
    const int writes = platform.preferences().writeCount();
    // The bodies are a list in place of an object, a text where a whole number is needed, and a
    // good currency next to a role list. The last one shows that reading is finished before
    // anything is applied.
    for (const char* body :
         {R"([1,2])", R"({"maintenance_mode":"1","promotional_banner":true})",
          R"({"currency_coden":"AED","promotional_banner":true,"role_and_permission":[]})"}) {
        EXPECT_THROW(finish(app_configuration::applyConfigurationAnswer(json_read::parse(body))),
                     json_read::JsonReadError)
            << body;
    }
    EXPECT_EQ(platform.preferences().writeCount(), writes);
    EXPECT_TRUE(main::appConfigurationStore().currencyCode().isEmpty());

    // A valid answer still goes through after the rejected ones. The calls without arguments below
    // work on the process-wide stores.
    finish(app_configuration::applyConfigurationAnswer(json_read::parse(
        R"({"currency_coden":"AED","currency_position":"left","promotional_banner":true})")));
    EXPECT_EQ(main::appConfigurationStore().currencyCode(), QStringLiteral("AED"));
    EXPECT_TRUE(app_configuration::isCurrencyPositionLeft());
    EXPECT_FALSE(app_configuration::isFetchDue());
    app_configuration::resetSyncTime();
    EXPECT_TRUE(app_configuration::isFetchDue());
}

TEST_F(ProcessWideApplyTest, TextsOverTheCapAreDroppedBeforeTheyAreStored) {
    // One text is a single byte over the cap and the other exactly at it, so the test fixes the
    // cap as inclusive.
    const std::string big(std::size_t(app_configuration::kMaxConfigurationTextBytes) + 1, 'x');
    const std::string fits(std::size_t(app_configuration::kMaxConfigurationTextBytes), 'y');
    boost::json::object answer;
    answer["promotional_banner"] = true;
    answer["currency_coden"] = "AED";
    answer["site_description"] = big;
    answer["site_copyright"] = fits;
    // The oversized text inside the role object does not stop the application either.
    answer["role_and_permission"] = boost::json::object{{"blog_list", 1}, {"note", big}};
    finish(app_configuration::applyConfigurationAnswer(answer));

    auto& stored = platform.preferences();
    EXPECT_FALSE(stored.contains(QStringLiteral("SITE_DESCRIPTION"))) << "an oversized text is not stored";
    // The text is plain ASCII, so its length as a QString equals its size in bytes.
    EXPECT_EQ(stored.getText(QStringLiteral("SITE_COPYRIGHT"))->size(), qsizetype(fits.size()));
    EXPECT_EQ(main::appConfigurationStore().currencyCode(), QStringLiteral("AED")) << "the rest applies";
}
