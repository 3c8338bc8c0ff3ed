// The shared state of one market-intelligence client, used by its two source files.
#pragma once

#include "networks/intelligence/intelligence_v3_source.h"

struct CurrentIntelligenceV3Source::State {
    std::shared_ptr<MapsV3Http> http;
    QString base;
    std::shared_ptr<IntelligenceV3ReadCache> cache;
    std::shared_ptr<MapsV3Api> maps;
    std::unique_ptr<IntelligenceV3Modules> modules;
    QString snapshotVersion;
    std::optional<QString> cohort;
    std::shared_ptr<V3LocatedRows> locatedBuildings = std::make_shared<V3LocatedRows>();
    // The name-order map points of the buildings batch prepared last: a new snapshot with the same ones
    // hands on these very points, so the map does not cluster again.
    V3MapPoints buildingPoints;

    [[nodiscard]] QCoro::Task<V3Json> get(QString path, std::shared_ptr<MapsV3CancelToken> cancel, V3Query query,
                                          bool refresh);
};
