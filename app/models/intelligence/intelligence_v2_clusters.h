// The second-generation intelligence map's markers: the same screen-grid pass as the third generation's
// clustering (34 px cells from zoom 16, else 60 px; the grid coarsened until at most "maxMarkers" cells,
// 350 by default), without the overlap merge. Plain values in and out; the engine runs the pass on a
// worker for more than 300 points and at once otherwise, with the same result.
#pragma once

#include "models/intelligence/intelligence_v3_clustering.h"

using V2ClusterInput = V3ClusterInput;
using V2ClusterMarker = V3ClusterMarker;

// Reads the input map ("zoom", "west", "east", "south", "north", "points", "maxMarkers"); throws
// std::invalid_argument for a missing or mistyped member ("points" missing or not a list included).
[[nodiscard]] V2ClusterInput v2ClusterInput(const boost::json::object& input);
[[nodiscard]] std::vector<V2ClusterMarker> clusterIntelligenceV2(V2ClusterInput input);

class IntelligenceV2ClusterEngine {
public:
    static constexpr std::size_t kWorkerThreshold = IntelligenceV3ClusterEngine::kWorkerThreshold;
    [[nodiscard]] QCoro::Task<std::vector<V2ClusterMarker>> clusters(V2ClusterInput input) const;
};
