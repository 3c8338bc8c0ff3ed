// Which back-end target serves now and which ones a request may try, decided from a snapshot alone.
#include "networks/routing/routing_policy.h"

#include "networks/routing/routing_urls.h"

namespace {

// resolve() uses this for the fixed modes Primary, Backup1 and Backup2 only; it handles Custom and
// Auto itself. Auto has no target of its own and maps to Primary here.
ZeltoRoutingTarget targetOfMode(ZeltoRoutingMode mode) {
    switch (mode) {
        case ZeltoRoutingMode::Backup1:
            return ZeltoRoutingTarget::Backup1;
        case ZeltoRoutingMode::Backup2:
            return ZeltoRoutingTarget::Backup2;
        case ZeltoRoutingMode::Custom:
            return ZeltoRoutingTarget::Custom;
        case ZeltoRoutingMode::Primary:
        case ZeltoRoutingMode::Auto:
            break;
    }
    return ZeltoRoutingTarget::Primary;
}

// Age is measured against the snapshot's own time, not the clock, so repeated checks within one
// decision agree. A true result also guarantees that the advisory can be dereferenced.
bool freshAdvisory(const ZeltoRoutingSnapshot& snapshot) {
    return snapshot.backendAdvisory && snapshot.backendAdvisory->isFresh(snapshot.now);
}

// Puts one target at the head and keeps the order of the others without repeating it: Backup1 with
// {Primary, Backup1, Backup2} gives {Backup1, Primary, Backup2}. A target absent from the list is
// still added, so callers that must not introduce one check first.
QList<ZeltoRoutingTarget> withFirst(ZeltoRoutingTarget first, const QList<ZeltoRoutingTarget>& rest) {
    QList<ZeltoRoutingTarget> targets{first};
    for (const ZeltoRoutingTarget target : rest) {
        if (target != first) {
            targets.append(target);
        }
    }
    return targets;
}

}  // namespace

QString ZeltoRoutingPolicy::publicBaseForTarget(const ZeltoRoutingSnapshot& snapshot,
                                                ZeltoRoutingTarget target) {
    switch (target) {
        // The edge carries only the API, so its public address is the primary domain.
        case ZeltoRoutingTarget::Cloudflare:
        case ZeltoRoutingTarget::Primary:
            return snapshot.primaryDomainUrl;
        case ZeltoRoutingTarget::Backup1:
            return snapshot.backup1DomainUrl;
        case ZeltoRoutingTarget::Backup2:
            return snapshot.backup2DomainUrl;
        case ZeltoRoutingTarget::Custom:
            // The custom address is normalized on each use; the other addresses are returned as
            // the snapshot holds them.
            return zelto_routing_service::normalizeRoutingUrl(snapshot.customUrl);
    }
    return snapshot.primaryDomainUrl;
}

QString ZeltoRoutingPolicy::apiBaseForTarget(const ZeltoRoutingSnapshot& snapshot,
                                             ZeltoRoutingTarget target) {
    if (target == ZeltoRoutingTarget::Cloudflare) {
        return zelto_routing_service::ensureApiBase(snapshot.cloudflareApiUrl);
    }
    return publicBaseForTarget(snapshot, target) + QLatin1String("/api/");
}

// Builds the ordered list of direct origins: those with an address, narrowed and then reordered by
// a fresh advisory. With all three configured, allowed {Backup1, Backup2} and preferred Backup2,
// the result is {Backup2, Backup1}.
QList<ZeltoRoutingTarget> ZeltoRoutingPolicy::autoDirectTargets(const ZeltoRoutingSnapshot& snapshot) {
    QList<ZeltoRoutingTarget> targets;
    for (const ZeltoRoutingTarget target :
         {ZeltoRoutingTarget::Primary, ZeltoRoutingTarget::Backup1, ZeltoRoutingTarget::Backup2}) {
        if (!publicBaseForTarget(snapshot, target).isEmpty()) {
            targets.append(target);
        }
    }
    if (freshAdvisory(snapshot)) {
        const ZeltoRoutingBackendAdvisory& advisory = *snapshot.backendAdvisory;
        // An empty allowed list means no restriction, not that everything is forbidden.
        if (!advisory.allowedTargets.isEmpty()) {
            targets.removeIf(
                [&](ZeltoRoutingTarget target) { return !advisory.allowedTargets.contains(target); });
        }
        // Runs after the filter, and the membership test matters: without it withFirst() would
        // bring back a preferred target that has no address or was just ruled out.
        if (advisory.preferredTarget && targets.contains(*advisory.preferredTarget)) {
            targets = withFirst(*advisory.preferredTarget, targets);
        }
    }
    // Callers can rely on at least one entry. Primary is the last resort even when the advisory
    // excluded it or its address is empty.
    if (targets.isEmpty()) {
        targets.append(ZeltoRoutingTarget::Primary);
    }
    return targets;
}

// Fills in the addresses for a target already chosen. It does not test whether that target is
// configured; the choice belongs to the caller.
ZeltoRoutingResolution ZeltoRoutingPolicy::resolutionForFixedTarget(const ZeltoRoutingSnapshot& snapshot,
                                                                    ZeltoRoutingMode mode,
                                                                    ZeltoRoutingTarget target,
                                                                    ZeltoRoutingSource source) {
    ZeltoRoutingResolution resolution;
    resolution.mode = mode;
    resolution.target = target;
    resolution.source = source;
    resolution.publicBaseUrl = publicBaseForTarget(snapshot, target);
    resolution.apiBaseUrl = apiBaseForTarget(snapshot, target);
    return resolution;
}

ZeltoRoutingResolution ZeltoRoutingPolicy::edgeResolution(const ZeltoRoutingSnapshot& snapshot,
                                                          ZeltoRoutingSource source) {
    ZeltoRoutingResolution resolution;
    // The mode is Auto even when remote policy forced the edge; only the source tells the two
    // cases apart.
    resolution.mode = ZeltoRoutingMode::Auto;
    resolution.target = ZeltoRoutingTarget::Cloudflare;
    resolution.source = source;
    resolution.apiBaseUrl = zelto_routing_service::ensureApiBase(snapshot.cloudflareApiUrl);
    resolution.publicBaseUrl = snapshot.primaryDomainUrl;
    return resolution;
}

// The first match wins: a manual mode, then a remotely forced target, then the last good target,
// the edge, a fresh advisory's preference, and finally Primary.
ZeltoRoutingResolution ZeltoRoutingPolicy::resolve(const ZeltoRoutingSnapshot& snapshot) {
    switch (snapshot.mode) {
        case ZeltoRoutingMode::Custom:
            return resolutionForFixedTarget(snapshot, ZeltoRoutingMode::Custom, ZeltoRoutingTarget::Custom,
                                            ZeltoRoutingSource::Manual);
        case ZeltoRoutingMode::Primary:
        case ZeltoRoutingMode::Backup1:
        case ZeltoRoutingMode::Backup2:
            return resolutionForFixedTarget(snapshot, snapshot.mode, targetOfMode(snapshot.mode),
                                            ZeltoRoutingSource::Manual);
        case ZeltoRoutingMode::Auto:
            break;
    }

    if (!snapshot.forcedTarget) {
        // Comes before the edge, so a target that worked keeps serving for as long as the snapshot
        // carries it: last good Backup1 beats a configured edge address.
        if (snapshot.lastGoodTarget) {
            return resolutionForFixedTarget(snapshot, ZeltoRoutingMode::Auto, *snapshot.lastGoodTarget,
                                            ZeltoRoutingSource::LocalFallback);
        }
        if (!snapshot.cloudflareApiUrl.isEmpty()) {
            return edgeResolution(snapshot, ZeltoRoutingSource::Cloudflare);
        }
        // Reached only when no edge address is set. The preference counts only if it is a direct
        // target that autoDirectTargets() still offers.
        if (freshAdvisory(snapshot)) {
            const auto preferred = snapshot.backendAdvisory->preferredTarget;
            if (preferred && *preferred != ZeltoRoutingTarget::Cloudflare &&
                autoDirectTargets(snapshot).contains(*preferred)) {
                return resolutionForFixedTarget(snapshot, ZeltoRoutingMode::Auto, *preferred,
                                                ZeltoRoutingSource::BackendAdvisory);
            }
        }
        // Shares its source with the last-good case above; requestPlan() tells them apart by
        // whether the snapshot has a last good target.
        return resolutionForFixedTarget(snapshot, ZeltoRoutingMode::Auto, ZeltoRoutingTarget::Primary,
                                        ZeltoRoutingSource::LocalFallback);
    }

    const ZeltoRoutingTarget forced = *snapshot.forcedTarget;
    if (forced == ZeltoRoutingTarget::Cloudflare && !snapshot.cloudflareApiUrl.isEmpty()) {
        return edgeResolution(snapshot, ZeltoRoutingSource::Firebase);
    }
    // A forced custom target is reported as Custom mode, and any other forced target as Auto.
    const ZeltoRoutingMode mode =
        forced == ZeltoRoutingTarget::Custom ? ZeltoRoutingMode::Custom : ZeltoRoutingMode::Auto;
    return resolutionForFixedTarget(snapshot, mode, forced, ZeltoRoutingSource::Firebase);
}

// Turns the resolution into the targets to try, in order, with a flag that is true for the plans
// built from the direct list and false for a single fixed target.
ZeltoRoutingRequestPlan ZeltoRoutingPolicy::requestPlan(const ZeltoRoutingSnapshot& snapshot) {
    const ZeltoRoutingResolution resolution = resolve(snapshot);
    if (resolution.target == ZeltoRoutingTarget::Cloudflare) {
        // The edge goes first and the direct origins follow, for example {Cloudflare, Primary,
        // Backup1} when Backup 2 has no address.
        QList<ZeltoRoutingTarget> targets{ZeltoRoutingTarget::Cloudflare};
        targets.append(autoDirectTargets(snapshot));
        return {targets, true};
    }
    // The has_value() test keeps the plain Primary default out: with no last good target, edge or
    // usable advisory, the plan is Primary alone, even if backups are configured.
    const bool fromLastGood = resolution.source == ZeltoRoutingSource::LocalFallback &&
                              resolution.mode == ZeltoRoutingMode::Auto &&
                              snapshot.lastGoodTarget.has_value();
    const bool fromAdvisory =
        resolution.source == ZeltoRoutingSource::BackendAdvisory && resolution.mode == ZeltoRoutingMode::Auto;
    if (fromLastGood || fromAdvisory) {
        // The resolved target leads even when the direct list lacks it: last good Backup1 with
        // {Primary, Backup1} gives {Backup1, Primary}.
        return {withFirst(resolution.target, autoDirectTargets(snapshot)), true};
    }
    // Manual modes and forced direct or custom targets end here with one entry, so a deliberate
    // choice is not swapped for another origin.
    return {{resolution.target}, false};
}
