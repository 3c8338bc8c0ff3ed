// The routing service's configuration sources, manual settings, advisory and notifications.
#include "network_test_support.h"

#include "networks/routing/routing_keys.h"
#include "support/fakes/fake_hosted_services.h"

#include <QCoro/QCoroTimer>

namespace {

using namespace network_tests;
using Target = ZeltoRoutingTarget;
using Mode = ZeltoRoutingMode;

class RoutingService : public NetworkFixture {
protected:
    void initialize(bool hosted = false) { (void)run(routing().initialize(hosted)); }
    [[nodiscard]] QString storedText(QLatin1String key) {
        return platform.preferences().getText(key).value_or(QStringLiteral("<absent>"));
    }
    int notifications = 0;
    platform::Subscription subscription;

    void listen() {
        subscription = routing().addListener([this] { ++notifications; });
    }
};

TEST_F(RoutingService, WithoutRemoteOrEnvironmentThePrimaryIsTheBuiltInDefault) {
    initialize();
    EXPECT_EQ(routing().primaryDomainUrl(), QString(routing_keys::kDefaultPrimaryDomainUrl));
    EXPECT_TRUE(routing().backup1DomainUrl().isEmpty());
    EXPECT_TRUE(routing().backup2DomainUrl().isEmpty());
    EXPECT_TRUE(routing().cloudflareApiUrl().isEmpty());
    EXPECT_EQ(routing().activeApiBaseUrl(), QString(routing_keys::kDefaultPrimaryDomainUrl) + "/api/");
    EXPECT_FALSE(routing().remoteConfigEnabled());
}

TEST_F(RoutingService, EnvironmentKeysInPrecedenceAndTheStoredModeWins) {
    environment.loadFromString(
        "ZELTO_DOMAIN_URL=https://fallback.test/api/\n"
        "ZELTO_BACKUP_1_DOMAIN_URL=  https://b1.test/  \n"
        "ZELTO_CLOUDFLARE_API_URL=https://edge.test/api\n"
        "ZELTO_DEFAULT_DOMAIN_MODE=backup1\n");
    ASSERT_TRUE(platform.preferences().setText(routing_keys::kPrefMode, QStringLiteral("BACKUP_2")));
    initialize();
    EXPECT_EQ(routing().primaryDomainUrl(), QStringLiteral("https://fallback.test"));
    EXPECT_EQ(routing().backup1DomainUrl(), QStringLiteral("https://b1.test"));
    EXPECT_EQ(routing().mode(), Mode::Backup2);
    EXPECT_EQ(routing().buildApiUri(QStringLiteral("x"), Target::Cloudflare).toString(),
              QStringLiteral("https://edge.test/api/x"));
    EXPECT_EQ(routing().buildApiUri(QStringLiteral("https://other.test/y")).toString(),
              QStringLiteral("https://other.test/y"));

    // A second initialize changes nothing, whatever it is given.
    ASSERT_TRUE(platform.preferences().setText(routing_keys::kPrefMode, QStringLiteral("primary")));
    platform.initialiseHostedServices();
    initialize(true);
    EXPECT_EQ(routing().mode(), Mode::Backup2);
    EXPECT_FALSE(routing().remoteConfigEnabled());
}

TEST_F(RoutingService, EnvironmentDefaultModeAppliesWhenNothingIsStored) {
    environment.loadFromString("ZELTO_DEFAULT_DOMAIN_MODE=custom\n");
    initialize();
    EXPECT_EQ(routing().mode(), Mode::Custom);
    // Custom mode without an address: the API base names no host, and there is no other target.
    EXPECT_EQ(routing().activeApiBaseUrl(), QStringLiteral("/api/"));
    EXPECT_EQ(routing().currentPlan(), (ZeltoRoutingRequestPlan{{Target::Custom}, false}));
}

TEST_F(RoutingService, RemoteConfigurationOverridesTheEnvironmentAndKeepsItsDefaults) {
    configure(QStringLiteral("https://primary.test"));
    platform.initialiseHostedServices();
    platform.remoteConfig().setRemoteValues({
        {QStringLiteral("zelto_direct_backup_2_url"), QStringLiteral("https://remote-b2.test/api")},
        {QStringLiteral("zelto_force_target"), QStringLiteral("backup2")},
        {QStringLiteral("zelto_policy_version"), QStringLiteral("  v7 ")},
    });
    listen();
    initialize(true);

    EXPECT_TRUE(routing().remoteConfigReady());
    const auto& defaults = platform.remoteConfig().defaults();
    EXPECT_EQ(defaults.value(QStringLiteral("zelto_force_target")).toString(), QStringLiteral("none"));
    EXPECT_EQ(defaults.value(QStringLiteral("zelto_direct_primary_url")).toString(),
              QStringLiteral("https://primary.test"));
    EXPECT_EQ(defaults.value(QStringLiteral("zelto_routing_mode_default")).toString(),
              QStringLiteral("auto"));
    EXPECT_TRUE(defaults.value(QStringLiteral("zelto_allow_custom_url")).toBool());
    EXPECT_EQ(platform.remoteConfig().settings().fetchTimeout, std::chrono::seconds(15));
    EXPECT_EQ(platform.remoteConfig().settings().minimumFetchInterval, std::chrono::seconds(300));

    EXPECT_EQ(routing().backup2DomainUrl(), QStringLiteral("https://remote-b2.test"));
    EXPECT_EQ(routing().policyVersion(), QStringLiteral("v7"));
    // A forced direct target is a plan of one, chosen by the remote policy.
    EXPECT_EQ(routing().currentPlan(), (ZeltoRoutingRequestPlan{{Target::Backup2}, false}));
    EXPECT_EQ(routing().sourceOfTruthLabel(), QStringLiteral("firebase"));
    EXPECT_EQ(notifications, 1);

    // An update published later is activated, applied and announced.
    platform.remoteConfig().setRemoteValues({{QStringLiteral("zelto_force_target"), QStringLiteral("none")}});
    platform.remoteConfig().publishUpdate({QStringLiteral("zelto_force_target")});
    ASSERT_TRUE(pumpUntil([&] { return notifications == 2; }));
    EXPECT_EQ(routing().activeTargetLabel(), QStringLiteral("primary"));
}

TEST_F(RoutingService, RemoteConfigurationThatCannotStartLeavesItUnavailable) {
    // The hosted services say they are initialised, but the remote configuration service is not.
    initialize(true);
    EXPECT_TRUE(routing().remoteConfigEnabled());
    EXPECT_FALSE(routing().remoteConfigReady());
    EXPECT_EQ(routing().primaryDomainUrl(), QString(routing_keys::kDefaultPrimaryDomainUrl));
}

TEST_F(RoutingService, ForbiddingCustomUrlsLeavesCustomModeForTheRemoteDefault) {
    configure(QStringLiteral("https://primary.test"));
    initialize();
    routing().setManualMode(Mode::Custom, QStringLiteral(" https://mine.test/api/ "));
    EXPECT_EQ(routing().customUrl(), QStringLiteral("https://mine.test"));
    EXPECT_EQ(storedText(routing_keys::kPrefCustomUrl), QStringLiteral("https://mine.test"));

    platform.initialiseHostedServices();
    platform.remoteConfig().setRemoteValues(
        {{QStringLiteral("zelto_allow_custom_url"), false},
         {QStringLiteral("zelto_routing_mode_default"), QStringLiteral("backup1")}});
    // Remote configuration starts only at initialize: use a fresh service on the same preferences.
    ZeltoRoutingService fresh(platform.preferences(), environment, &platform.remoteConfig());
    (void)run(fresh.initialize(true));
    EXPECT_EQ(fresh.mode(), Mode::Backup1);
    EXPECT_EQ(storedText(routing_keys::kPrefMode), QStringLiteral("backup1"));
    try {
        fresh.setManualMode(Mode::Custom, QStringLiteral("https://mine.test"));
        FAIL() << "custom mode was accepted";
    } catch (const RoutingSettingError& error) {
        EXPECT_STREQ(error.what(), "Custom URLs are disabled by policy.");
    }
    EXPECT_EQ(fresh.mode(), Mode::Backup1);
}

TEST_F(RoutingService, ManualSettingsRefuseBadAddressesAndChangeNothing) {
    initialize();
    listen();
    const QStringList refused = {QString(), QStringLiteral("mine.test"), QStringLiteral("ftp://mine.test"),
                                 QStringLiteral("https://mine.test#top")};
    for (const QString& address : refused) {
        EXPECT_THROW(routing().setManualMode(Mode::Custom, address), RoutingSettingError)
            << address.toStdString();
        EXPECT_THROW(routing().saveCustomUrl(address), RoutingSettingError) << address.toStdString();
    }
    // Plain http only to this computer: a bearer token must not cross the network in clear text.
    try {
        routing().saveCustomUrl(QStringLiteral("http://backend.example.com"));
        FAIL() << "plain http to another machine was accepted";
    } catch (const RoutingSettingError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("https://")));
    }
    EXPECT_EQ(routing().mode(), Mode::Auto);
    EXPECT_TRUE(routing().customUrl().isEmpty());
    EXPECT_FALSE(platform.preferences().contains(routing_keys::kPrefCustomUrl));
    EXPECT_EQ(notifications, 0);

    routing().saveCustomUrl(QStringLiteral("http://127.0.0.1:8080/api"));
    EXPECT_EQ(routing().customUrl(), QStringLiteral("http://127.0.0.1:8080"));
    EXPECT_EQ(routing().mode(), Mode::Auto);  // saving does not switch
    routing().setManualMode(Mode::Custom, routing().customUrl());
    EXPECT_EQ(routing().activeApiBaseUrl(), QStringLiteral("http://127.0.0.1:8080/api/"));
    routing().clearCustomUrl();
    EXPECT_EQ(routing().mode(), Mode::Auto);
    EXPECT_EQ(storedText(routing_keys::kPrefMode), QStringLiteral("auto"));
    EXPECT_EQ(storedText(routing_keys::kPrefCustomUrl), QString());
    EXPECT_EQ(notifications, 3);
}

TEST_F(RoutingService, AdvisoryKeepsKnownDirectTargetsAndAgesOut) {
    configure(QStringLiteral("https://primary.test"), QStringLiteral("https://b1.test"));
    initialize();
    listen();
    routing().applyBackendAdvisory({QStringLiteral("backup_1"), QStringLiteral("custom"),
                                    QStringLiteral("unknown"), QStringLiteral("primary")},
                                   std::nullopt, QStringLiteral("p1"), QStringLiteral("backup1"));
    ASSERT_TRUE(routing().backendAdvisory().has_value());
    EXPECT_EQ(routing().backendAdvisory()->allowedTargets, (QList<Target>{Target::Backup1, Target::Primary}));
    EXPECT_EQ(routing().backendAdvisory()->ttlSeconds, 300);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(routing().currentPlan(), (ZeltoRoutingRequestPlan{{Target::Backup1, Target::Primary}, true}));
    EXPECT_EQ(routing().sourceOfTruthLabel(), QStringLiteral("backendAdvisory"));

    clock.advance(std::chrono::seconds(301));
    EXPECT_EQ(routing().activeTargetLabel(), QStringLiteral("primary"));
    EXPECT_EQ(routing().sourceOfTruthLabel(), QStringLiteral("localFallback"));
}

TEST_F(RoutingService, PublicUrlsJoinTheActiveDomainOnce) {
    configure(QStringLiteral("https://primary.test/"));
    initialize();
    EXPECT_EQ(routing().buildPublicUrl(QStringLiteral("/deals/7")),
              QStringLiteral("https://primary.test/deals/7"));
    EXPECT_EQ(routing().buildPublicUrl(QStringLiteral("deals/7")),
              QStringLiteral("https://primary.test/deals/7"));
    EXPECT_EQ(routing().buildPublicUrl(QStringLiteral("https://cdn.test/a")),
              QStringLiteral("https://cdn.test/a"));
}

TEST_F(RoutingService, LastFailoverReasonAndSourceSurviveARestart) {
    ASSERT_TRUE(
        platform.preferences().setText(routing_keys::kPrefLastFailoverReason,
                                       QStringLiteral("cloudflare: HTTP 503 for https://edge.test/api/x")));
    ASSERT_TRUE(
        platform.preferences().setText(routing_keys::kPrefLastSource, QStringLiteral("localFallback")));
    EXPECT_EQ(routing().lastFailoverReason(),
              QStringLiteral("cloudflare: HTTP 503 for https://edge.test/api/x"));
    EXPECT_EQ(routing().lastSource(), QStringLiteral("localFallback"));
}

// A send still waiting when its service goes (the owner shut down) ends as stopped and no longer
// writes the gone service's records (which read freed memory).
QCoro::Task<int> answerLater(QUrl, Target) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    co_return 200;
}

TEST(RoutingServiceLifetime, ARequestOutlivingItsServiceEndsAsStopped) {
    ManualClock clock;
    fakes::FakePlatform platform;
    DotEnv environment;
    environment.loadFromString("ZELTO_PRIMARY_DOMAIN_URL=http://127.0.0.1:9\n");
    auto service = std::make_unique<ZeltoRoutingService>(platform.preferences(), environment, nullptr);
    QCoro::Task<int> request = service->executeRelativeRequest<int>(
        QStringLiteral("items"), QStringLiteral("GET"), &answerLater, [](const int& status) { return status; });
    service.reset();
    const Outcome<int> outcome = drive(std::move(request), clock);
    ASSERT_FALSE(outcome.ok());
    EXPECT_THROW(std::rethrow_exception(outcome.failure), RequestStoppedError);
}

}  // namespace
