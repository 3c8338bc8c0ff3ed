// The second-generation grid clustering, on the third generation's pass without its overlap merge.
#include "models/intelligence/intelligence_v2_clusters.h"

#include <boost/json/object.hpp>

#include <stdexcept>

V2ClusterInput v2ClusterInput(const boost::json::object& input) {
    // The second generation's input names its points: a missing list, or another value, is a type error.
    if (const boost::json::value* points = input.if_contains("points"); points == nullptr || !points->is_array()) {
        throw std::invalid_argument("cluster input needs a list under points");
    }
    V2ClusterInput out = V3ClusterInput::fromJson(input);
    out.mergeOverlaps = false;
    return out;
}

std::vector<V2ClusterMarker> clusterIntelligenceV2(V2ClusterInput input) {
    input.mergeOverlaps = false;
    return clusterIntelligenceV3(input);
}

QCoro::Task<std::vector<V2ClusterMarker>> IntelligenceV2ClusterEngine::clusters(V2ClusterInput input) const {
    input.mergeOverlaps = false;
    const IntelligenceV3ClusterEngine engine;
    QCoro::Task<std::vector<V2ClusterMarker>> running = engine.clusters(std::move(input));
    co_return co_await std::move(running);
}
