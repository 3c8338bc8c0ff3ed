// The routing rules on frozen snapshots: resolution rules, request plans, the advisory and the address rules.
#include "networks/routing/routing_policy.h"
#include "networks/routing/routing_urls.h"

#include <QTimeZone>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using Target = ZeltoRoutingTarget;
using Mode = ZeltoRoutingMode;
using Source = ZeltoRoutingSource;
using namespace zelto_routing_service;

// Advisory age is measured against the snapshot's now, so a fixed UTC time keeps the freshness
// checks independent of the machine's clock and zone.
const QDateTime kNow(QDate(2024, 3, 1), QTime(12, 0), QTimeZone::utc());

// Fields left unset keep their defaults, and the tests count on these meaning automatic mode with
// no forced target, last good target or advisory. The edge address carries "/api" and the origins
// don't, so both forms pass through the building of API bases.
ZeltoRoutingSnapshot snapshotWith(bool edge, bool backups) {
    ZeltoRoutingSnapshot snapshot;
    snapshot.primaryDomainUrl = QStringLiteral("https://primary.test");
    if (backups) {
        snapshot.backup1DomainUrl = QStringLiteral("https://b1.test");
        snapshot.backup2DomainUrl = QStringLiteral("https://b2.test");
    }
    if (edge) {
        snapshot.cloudflareApiUrl = QStringLiteral("https://edge.test/api");
    }
    snapshot.now = kNow;
    return snapshot;
}

// ageSeconds counts back from kNow: 0 is an advisory just fetched, and a value equal to ttlSeconds
// sits exactly on the freshness limit.
ZeltoRoutingBackendAdvisory advisory(QList<Target> allowed, std::optional<Target> preferred,
                                     std::int64_t ttlSeconds = 300, qint64 ageSeconds = 0) {
    ZeltoRoutingBackendAdvisory result;
    result.allowedTargets = std::move(allowed);
    result.preferredTarget = preferred;
    result.ttlSeconds = ttlSeconds;
    result.fetchedAt = kNow.addSecs(-ageSeconds);
    return result;
}

// Each case changes few inputs from a base snapshot. Most keep edge and backups configured, so the
// expected target has to win over other usable ones instead of being the only choice.
TEST(RoutingPolicy, ResolutionRulesInOrder) {
    struct Case {
        const char* what;
        ZeltoRoutingSnapshot snapshot;
        Mode mode;
        Target target;
        Source source;
        QString apiBase;
        QString publicBase;
    };
    auto custom = snapshotWith(true, true);
    custom.mode = Mode::Custom;
    // Ends in "/api/" on purpose for the check: the API base must not double it, and the public
    // base must lose it.
    custom.customUrl = QStringLiteral("https://mine.test/api/");
    custom.allowCustomUrl = false;  // custom mode holds even when no longer allowed
    auto backup1 = snapshotWith(true, true);
    backup1.mode = Mode::Backup1;
    auto lastGood = snapshotWith(true, true);
    // The edge is configured too, so this case shows that the last good target comes before it.
    lastGood.lastGoodTarget = Target::Backup2;
    auto edge = snapshotWith(true, true);
    // Built without an edge, leaving the advisory's preferred target to decide.
    auto advised = snapshotWith(false, true);
    advised.backendAdvisory = advisory({Target::Backup2, Target::Primary}, Target::Backup2);
    auto plain = snapshotWith(false, false);
    auto forcedEdge = snapshotWith(true, true);
    // Gives the same target and addresses as the plain edge case; only the source differs,
    // Firebase instead of Cloudflare.
    forcedEdge.forcedTarget = Target::Cloudflare;
    auto forcedEdgeWithoutAddress = snapshotWith(false, true);
    // The forced target is kept even without an address: the API base comes out empty and the
    // resolution does not switch to the primary. Moving on is left to the request plan, tested
    // below.
    forcedEdgeWithoutAddress.forcedTarget = Target::Cloudflare;
    auto forcedCustom = snapshotWith(true, true);
    // The snapshot's mode stays automatic, yet the resolution reports custom mode, because forcing
    // the custom target changes the reported mode as well.
    forcedCustom.forcedTarget = Target::Custom;
    forcedCustom.customUrl = QStringLiteral("https://mine.test");

    // Edge cases expect the primary's address as public base, since the edge stands in for API
    // requests only. The direct and custom targets use one host for both bases.
    const QList<Case> cases = {
        {"custom mode", custom, Mode::Custom, Target::Custom, Source::Manual, "https://mine.test/api/",
         "https://mine.test"},
        {"manual backup", backup1, Mode::Backup1, Target::Backup1, Source::Manual, "https://b1.test/api/",
         "https://b1.test"},
        {"last good target", lastGood, Mode::Auto, Target::Backup2, Source::LocalFallback,
         "https://b2.test/api/", "https://b2.test"},
        {"edge configured", edge, Mode::Auto, Target::Cloudflare, Source::Cloudflare,
         "https://edge.test/api/", "https://primary.test"},
        {"fresh advisory", advised, Mode::Auto, Target::Backup2, Source::BackendAdvisory,
         "https://b2.test/api/", "https://b2.test"},
        {"nothing else", plain, Mode::Auto, Target::Primary, Source::LocalFallback,
         "https://primary.test/api/", "https://primary.test"},
        {"forced edge", forcedEdge, Mode::Auto, Target::Cloudflare, Source::Firebase,
         "https://edge.test/api/", "https://primary.test"},
        {"forced edge without address", forcedEdgeWithoutAddress, Mode::Auto, Target::Cloudflare,
         Source::Firebase, "", "https://primary.test"},
        {"forced custom", forcedCustom, Mode::Custom, Target::Custom, Source::Firebase,
         "https://mine.test/api/", "https://mine.test"},
    };
    for (const Case& c : cases) {
        const ZeltoRoutingResolution resolution = ZeltoRoutingPolicy::resolve(c.snapshot);
        // All cases share these checks, so the case text is what identifies a failing one.
        EXPECT_EQ(resolution.mode, c.mode) << c.what;
        EXPECT_EQ(resolution.target, c.target) << c.what;
        EXPECT_EQ(resolution.source, c.source) << c.what;
        EXPECT_EQ(resolution.apiBaseUrl.toStdString(), c.apiBase.toStdString()) << c.what;
        EXPECT_EQ(resolution.publicBaseUrl.toStdString(), c.publicBase.toStdString()) << c.what;
    }
}

// A plan is the ordered list of targets plus a flag that permits failover. In the cases below the
// flag is false exactly where a single target is listed.
TEST(RoutingPolicy, PlansFailOverOnlyFromEdgeLastGoodAndAdvisory) {
    struct Case {
        const char* what;
        ZeltoRoutingSnapshot snapshot;
        ZeltoRoutingRequestPlan plan;
    };
    auto edge = snapshotWith(true, true);
    auto lastGood = snapshotWith(true, true);
    lastGood.lastGoodTarget = Target::Primary;
    // Starts without backups and then gets an address for backup2 alone, so both advised targets
    // are configured and backup1 is not.
    auto advised = snapshotWith(false, false);
    advised.backendAdvisory = advisory({Target::Backup2, Target::Primary}, Target::Backup2);
    advised.backup2DomainUrl = QStringLiteral("https://b2.test");
    // Backups are configured here, which shows that having addresses is not enough for failover in
    // automatic mode.
    auto plain = snapshotWith(false, true);
    auto manual = snapshotWith(true, true);
    manual.mode = Mode::Backup1;
    // Forcing a direct target pins requests to it even with an edge and other origins configured;
    // forcing the edge, in the next case, keeps the direct origins as fallbacks.
    auto forcedBackup = snapshotWith(true, true);
    forcedBackup.forcedTarget = Target::Backup2;
    auto forcedEdgeWithoutAddress = snapshotWith(false, true);
    forcedEdgeWithoutAddress.forcedTarget = Target::Cloudflare;
    // customUrl is left empty, so the plan must still name the custom target and not fall back to
    // another one.
    auto emptyCustom = snapshotWith(true, true);
    emptyCustom.mode = Mode::Custom;

    const QList<Case> cases = {
        {"edge first, then the direct origins",
         edge,
         {{Target::Cloudflare, Target::Primary, Target::Backup1, Target::Backup2}, true}},
        {"last good first, the edge no longer tried",
         lastGood,
         {{Target::Primary, Target::Backup1, Target::Backup2}, true}},
        {"advisory order", advised, {{Target::Backup2, Target::Primary}, true}},
        {"automatic without edge, advisory or last good", plain, {{Target::Primary}, false}},
        {"manual mode", manual, {{Target::Backup1}, false}},
        {"forced direct target", forcedBackup, {{Target::Backup2}, false}},
        {"forced edge without address still fails over",
         forcedEdgeWithoutAddress,
         {{Target::Cloudflare, Target::Primary, Target::Backup1, Target::Backup2}, true}},
        {"custom mode with no address", emptyCustom, {{Target::Custom}, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZeltoRoutingPolicy::requestPlan(c.snapshot), c.plan) << c.what;
    }
    // A custom target without an address yields "/api/", while the edge without one yields an
    // empty base in the test above. An emptiness check on the base therefore doesn't detect both.
    EXPECT_EQ(ZeltoRoutingPolicy::resolve(emptyCustom).apiBaseUrl, QStringLiteral("/api/"));
}

TEST(RoutingPolicy, AdvisoryFiltersAndOrdersDirectTargetsWhileFresh) {
    auto snapshot = snapshotWith(false, true);
    // Preferred not allowed: ignored for the choice, but the allowed list still filters.
    snapshot.backendAdvisory = advisory({Target::Backup1, Target::Primary}, Target::Backup2);
    // The allowed list only filters. The result follows the fixed order primary, backup1, backup2,
    // so {Backup1, Primary} comes back as {Primary, Backup1}.
    EXPECT_EQ(ZeltoRoutingPolicy::autoDirectTargets(snapshot),
              (QList<Target>{Target::Primary, Target::Backup1}));
    EXPECT_EQ(ZeltoRoutingPolicy::resolve(snapshot).source, Source::LocalFallback);
    // Two direct targets pass the filter, but without a usable preferred target the advisory
    // doesn't enable failover, so the plan holds the primary alone.
    EXPECT_EQ(ZeltoRoutingPolicy::requestPlan(snapshot), (ZeltoRoutingRequestPlan{{Target::Primary}, false}));

    // An allowed list that keeps no configured origin leaves the primary one.
    snapshot.backendAdvisory = advisory({Target::Cloudflare}, std::nullopt);
    EXPECT_EQ(ZeltoRoutingPolicy::autoDirectTargets(snapshot), (QList<Target>{Target::Primary}));

    // At exactly the TTL it is fresh; a second later it no longer counts.
    snapshot.backendAdvisory = advisory({Target::Backup2, Target::Primary}, Target::Backup2, 300, 300);
    EXPECT_EQ(ZeltoRoutingPolicy::resolve(snapshot).target, Target::Backup2);
    // Age counts in whole seconds: 300.999 s is cut to 300, which does not exceed the TTL of 300,
    // so the advisory is still fresh. At 301 s, below, it is stale.
    snapshot.backendAdvisory->fetchedAt = kNow.addMSecs(-300'999);
    EXPECT_EQ(ZeltoRoutingPolicy::resolve(snapshot).target, Target::Backup2);
    snapshot.backendAdvisory->fetchedAt = kNow.addSecs(-301);
    const auto stale = ZeltoRoutingPolicy::resolve(snapshot);
    EXPECT_EQ(stale.target, Target::Primary);
    EXPECT_EQ(stale.source, Source::LocalFallback);
    // A stale advisory stops filtering as well as choosing: backup1, which it did not allow, is
    // back in the list.
    EXPECT_EQ(ZeltoRoutingPolicy::autoDirectTargets(snapshot),
              (QList<Target>{Target::Primary, Target::Backup1, Target::Backup2}));
}

TEST(RoutingNames, ParseModesAndTargetsInTheirSpellings) {
    // Case, surrounding spaces and the separators "_" and "-" don't matter, so " BACKUP_2 " is
    // read as backup2.
    EXPECT_EQ(parseZeltoRoutingMode(u" BACKUP_2 "), Mode::Backup2);
    EXPECT_EQ(parseZeltoRoutingMode(u"backup-1"), Mode::Backup1);
    EXPECT_EQ(parseZeltoRoutingMode(u"Primary"), Mode::Primary);
    EXPECT_EQ(parseZeltoRoutingMode(u"custom"), Mode::Custom);
    // Text that names no mode falls back to automatic. That includes "cloudflare", which is a
    // target but not a mode a user can pick.
    for (const char16_t* text : {u"cloudflare", u"none", u"", u"auto", u"backup3"}) {
        EXPECT_EQ(parseZeltoRoutingMode(text), Mode::Auto);
    }
    EXPECT_EQ(parseZeltoRoutingTarget(u"Cloudflare"), Target::Cloudflare);
    EXPECT_EQ(parseZeltoRoutingTarget(u"backup_1"), Target::Backup1);
    // Unlike modes, targets have no default: nullopt lets a caller tell "no target given" from a
    // real one.
    EXPECT_EQ(parseZeltoRoutingTarget(u"none"), std::nullopt);
    EXPECT_EQ(parseZeltoRoutingTarget(u""), std::nullopt);
    // These spellings are also written to preferences and shown on the control screen, so changing
    // one affects stored records too.
    EXPECT_EQ(sourceName(Source::BackendAdvisory), QStringLiteral("backendAdvisory"));
    EXPECT_EQ(sourceName(Source::LocalFallback), QStringLiteral("localFallback"));
}

TEST(RoutingUrls, NormaliseValidateAndBuildApiBases) {
    // Normalising trims spaces, then trailing slashes and one "/api" suffix, leaving the bare
    // origin.
    EXPECT_EQ(normalizeRoutingUrl(QStringLiteral("  https://b1.test/api/  ")),
              QStringLiteral("https://b1.test"));
    EXPECT_EQ(normalizeRoutingUrl(QStringLiteral("https://b1.test//")), QStringLiteral("https://b1.test"));
    // Only one "/api" is removed, so a path that really ends in "/api/api" keeps the first.
    EXPECT_EQ(normalizeRoutingUrl(QStringLiteral("https://b1.test/api/api")),
              QStringLiteral("https://b1.test/api"));
    // The suffix match is case-sensitive; "/API" counts as part of the address.
    EXPECT_EQ(normalizeRoutingUrl(QStringLiteral("https://b1.test/API")),
              QStringLiteral("https://b1.test/API"));

    // Validity covers form only. Plain http to a private address passes here, while
    // isSecureDestination() below refuses that same host.
    EXPECT_TRUE(isValidRoutingUrl(QStringLiteral("http://10.0.0.2:8080/api/")));
    // In order: empty, no scheme, a scheme other than http(s), a fragment, no host, and a URL that
    // isn't hierarchical.
    for (const char* invalid :
         {"", "b1.test", "ftp://b1.test", "https://b1.test#x", "https://", "mailto:a@b.c"}) {
        EXPECT_FALSE(isValidRoutingUrl(QString::fromLatin1(invalid))) << invalid;
    }

    EXPECT_EQ(ensureApiBase(QStringLiteral("https://edge.test/api")),
              QStringLiteral("https://edge.test/api/"));
    // A doubled suffix collapses, so the result has a single "/api/".
    EXPECT_EQ(ensureApiBase(QStringLiteral("https://edge.test/api/api/")),
              QStringLiteral("https://edge.test/api/"));
    EXPECT_EQ(ensureApiBase(QStringLiteral("https://edge.test")), QStringLiteral("https://edge.test/api/"));
    // Empty stays empty and doesn't become "/api/", in line with the empty base expected for a
    // forced edge without an address.
    EXPECT_EQ(ensureApiBase(QString()), QString());

    // Any host passes over https; over http only loopback does, by IPv4 address, name or IPv6
    // address, whatever the port.
    EXPECT_TRUE(isSecureDestination(QUrl(QStringLiteral("https://b1.test/x"))));
    EXPECT_TRUE(isSecureDestination(QUrl(QStringLiteral("http://127.0.0.1:9000/x"))));
    EXPECT_TRUE(isSecureDestination(QUrl(QStringLiteral("http://localhost/x"))));
    EXPECT_TRUE(isSecureDestination(QUrl(QStringLiteral("http://[::1]:80/x"))));
    EXPECT_FALSE(isSecureDestination(QUrl(QStringLiteral("http://b1.test/x"))));
    // A private network address is not loopback, so http to it is refused like http to a public
    // host.
    EXPECT_FALSE(isSecureDestination(QUrl(QStringLiteral("http://10.0.0.2/x"))));
}

}  // namespace
