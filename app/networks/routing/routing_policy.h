// The routing rules as pure functions of a snapshot: the target in force and the plan of one request.
#pragma once

#include "networks/routing/routing_types.h"

class ZeltoRoutingPolicy {
public:
    // The target the system uses now, why, and its addresses (first rule that applies).
    [[nodiscard]] static ZeltoRoutingResolution resolve(const ZeltoRoutingSnapshot& snapshot);
    // The targets one request may try, in order; failover only for edge, last-good and advisory plans.
    [[nodiscard]] static ZeltoRoutingRequestPlan requestPlan(const ZeltoRoutingSnapshot& snapshot);
    // The public (web) origin of a target; the edge shares the primary origin's.
    [[nodiscard]] static QString publicBaseForTarget(const ZeltoRoutingSnapshot& snapshot,
                                                     ZeltoRoutingTarget target);
    // Where API paths of a target go: the edge's ensureApiBase, any other origin followed by "/api/" (an
    // empty origin thus gives "/api/", which names no host).
    [[nodiscard]] static QString apiBaseForTarget(const ZeltoRoutingSnapshot& snapshot,
                                                  ZeltoRoutingTarget target);
    // The direct origins automatic routing may use: configured ones, filtered and ordered by a fresh
    // advisory; never empty.
    [[nodiscard]] static QList<ZeltoRoutingTarget> autoDirectTargets(const ZeltoRoutingSnapshot& snapshot);

private:
    [[nodiscard]] static ZeltoRoutingResolution resolutionForFixedTarget(const ZeltoRoutingSnapshot& snapshot,
                                                                         ZeltoRoutingMode mode,
                                                                         ZeltoRoutingTarget target,
                                                                         ZeltoRoutingSource source);
    [[nodiscard]] static ZeltoRoutingResolution edgeResolution(const ZeltoRoutingSnapshot& snapshot,
                                                               ZeltoRoutingSource source);
};
