// The vocabulary of back-end routing: modes, targets, sources, the frozen inputs and the answers.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// How the user (or the stored default) fixed the routing.
enum class ZeltoRoutingMode { Auto, Primary, Backup1, Backup2, Custom };

// Where a request can go, in the order the service lists them.
enum class ZeltoRoutingTarget { Cloudflare, Primary, Backup1, Backup2, Custom };

// Why the current target was chosen.
enum class ZeltoRoutingSource { Manual, Firebase, LocalFallback, Cloudflare, BackendAdvisory };

namespace zelto_routing_service {

// Trimmed and lower-cased: "primary", "backup1"/"backup_1"/"backup-1", "backup2"/…, "custom"; anything
// else is Auto.
[[nodiscard]] ZeltoRoutingMode parseZeltoRoutingMode(QStringView text);
// The same spellings plus "cloudflare"; anything else (also "none") is no target.
[[nodiscard]] std::optional<ZeltoRoutingTarget> parseZeltoRoutingTarget(QStringView text);

// The stored names: "auto", "primary", "backup1", "backup2", "custom".
[[nodiscard]] QString modeName(ZeltoRoutingMode mode);
// "cloudflare", "primary", "backup1", "backup2", "custom".
[[nodiscard]] QString targetName(ZeltoRoutingTarget target);
// "manual", "firebase", "localFallback", "cloudflare", "backendAdvisory".
[[nodiscard]] QString sourceName(ZeltoRoutingSource source);

}  // namespace zelto_routing_service

// The back end's own hint on where to send requests, valid for ttlSeconds after it was applied.
struct ZeltoRoutingBackendAdvisory {
    QDateTime fetchedAt;
    std::optional<ZeltoRoutingTarget> preferredTarget;
    // Never holds Custom.
    QList<ZeltoRoutingTarget> allowedTargets;
    std::int64_t ttlSeconds = 300;

    // Whole seconds from fetchedAt to `now`, fractions dropped, are at most ttlSeconds.
    [[nodiscard]] bool isFresh(const QDateTime& now) const;
};

// The routing inputs frozen at one moment; the policy decides from this alone.
struct ZeltoRoutingSnapshot {
    QString cloudflareApiUrl;
    // Never empty.
    QString primaryDomainUrl;
    QString backup1DomainUrl;
    QString backup2DomainUrl;
    ZeltoRoutingMode mode = ZeltoRoutingMode::Auto;
    QString customUrl;
    std::optional<ZeltoRoutingTarget> forcedTarget;
    bool allowCustomUrl = true;
    std::optional<ZeltoRoutingTarget> lastGoodTarget;
    std::optional<ZeltoRoutingBackendAdvisory> backendAdvisory;
    // The moment the advisory's freshness is judged at.
    QDateTime now;
};

struct ZeltoRoutingResolution {
    ZeltoRoutingMode mode = ZeltoRoutingMode::Auto;
    ZeltoRoutingTarget target = ZeltoRoutingTarget::Primary;
    ZeltoRoutingSource source = ZeltoRoutingSource::LocalFallback;
    // Ends in "/api/"; empty for a forced edge target without an edge address.
    QString apiBaseUrl;
    QString publicBaseUrl;

    friend bool operator==(const ZeltoRoutingResolution&, const ZeltoRoutingResolution&) = default;
};

struct ZeltoRoutingRequestPlan {
    // Never empty.
    QList<ZeltoRoutingTarget> targets;
    bool allowFailover = false;

    friend bool operator==(const ZeltoRoutingRequestPlan&, const ZeltoRoutingRequestPlan&) = default;
};
