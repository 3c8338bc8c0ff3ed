// The map snapshot read in one On-Demand pass: for snapshots of unusual shapes (a building's geometry or
// area id kept as its JSON text too), the expected buildings (kept and dropped alike), rows, entity fields,
// keys, located rows and directory rows joined with them; bodies that are not a JSON object; a building's row
// made once when several threads read it first; and entities and their texts that outlive the rest of their
// snapshot, on other threads too.
#include "networks/intelligence/intelligence_v3_snapshot_reader.h"
#include "networks/intelligence/intelligence_v3_directory_reader.h"

#include "utils/json_read.h"
#include "utils/json_write.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string answer(const std::string& features, const std::string& head = R"("snapshotVersion":"v7")") {
    return "{" + head + R"(,"buildings":{"type":"FeatureCollection","features":[)" + features + "]}}";
}

std::string point(const std::string& properties, const std::string& coordinates = "[55.2,25.1]") {
    return R"({"type":"Feature","properties":{)" + properties + R"(},"geometry":{"type":"Point","coordinates":)" +
           coordinates + "}}";
}

std::string describe(const IntelligenceV3Entity& entity) {
    const auto location = entity.location();
    const auto price = entity.startingPrice();
    return entity.key().toStdString() + " | " + entity.serverId().toStdString() + " | " +
           entity.title().toStdString() + " | " + entity.area().toStdString() + " | " +
           entity.developer().toStdString() + " | " + (price ? std::to_string(*price) : "-") + " | " +
           (entity.amount() ? "amount" : "-") + " | " +
           (location ? std::to_string(location->lat) + "," + std::to_string(location->lng) : "-") + " | " +
           (entity.flag("mapYieldAvailable") ? "yield" : "-") + (entity.flag("mapGrowthAvailable") ? "growth" : "-") +
           " | " + json_write::serialize(entity.record());
}

std::vector<std::string> describe(const v3_source::SnapshotRead& read) {
    std::vector<std::string> out;
    out.push_back(read.version.toStdString() + " | " + read.cohort.toStdString() + " | " +
                  (read.profiles ? std::to_string(*read.profiles) : "-") + " | " +
                  (read.generatedAt ? read.generatedAt->toIso8601String().toStdString() : "-"));
    // A catalogue row joined with each building, before anything has made the buildings' rows.
    std::vector<std::string> joined;
    for (const auto& entity : read.entities) {
        const std::string id = entity->serverId().toStdString();
        const boost::json::object row{
            {"id", id}, {"rootId", id}, {"locationStatus", "approved_building_point"}};
        const std::optional<V3DirectoryPage> page =
            v3_directory::read(json_write::serialize(boost::json::object{{"items", boost::json::array{row}}}),
                               V3DirectoryKind::catalogue, IntelligenceV3Layer::buildings, false);
        EXPECT_TRUE(page && page->rows.size() == 1U);
        joined.push_back(page && page->rows.size() == 1U
                             ? json_write::serialize(v3_directory::entitiesOf(page->rows, *read.located,
                                                                              IntelligenceV3Layer::buildings,
                                                                              V3DirectoryKind::catalogue)[0]
                                                         ->record())
                             : std::string());
    }
    for (std::size_t i = 0; i < read.entities.size(); ++i) {
        const IntelligenceV3Entity& entity = *read.entities[i];
        out.push_back(describe(entity) + " | " + joined[i]);
        EXPECT_EQ(read.positions.value(entity.key(), 99'999), i);
        const IntelligenceV3EntityPtr* located = read.located->find(entity.serverId());
        EXPECT_TRUE(located != nullptr && *located == read.entities[i]) << entity.key().toStdString();
    }
    EXPECT_EQ(static_cast<std::size_t>(read.located->size()), read.entities.size());
    EXPECT_EQ(static_cast<std::size_t>(read.positions.size()), read.entities.size());
    return out;
}

// `count` buildings, each with a name of `nameSize` letters (a few non-ASCII) and its own area.
std::string manyBuildings(int count, std::size_t nameSize) {
    std::string features;
    for (int i = 0; i < count; ++i) {
        const std::string name = std::string(nameSize, static_cast<char>('a' + i % 26)) + (i % 3 == 0 ? " برج " : " ");
        features += (i > 0 ? "," : "") + point(R"("canonicalBuildingId":" m)" + std::to_string(i) + R"(","nameEn":")" + name +
                                                R"(","areaName":"Area )" + std::to_string(i % 7) + R"(")");
    }
    return answer(features);
}

// Thirty features whose members come in five sets in turn (more than the reader keeps shapes for), as
// a service that leaves out the figures a building lacks writes them.
std::string cycledShapes() {
    std::string features;
    for (int i = 0; i < 30; ++i) {
        std::string properties = R"("canonicalBuildingId":"c)" + std::to_string(i) + R"(","nameEn":"Tower )" + std::to_string(i) + R"(")";
        if (i % 5 != 1) {
            properties += R"(,"grossYieldPct":)" + std::to_string(4 + i % 3);
        }
        if (i % 5 == 2 || i % 5 == 4) {
            properties += R"(,"capitalAppreciationPct":1.5)";
        }
        if (i % 5 == 3) {
            properties += R"(,"validationStatus":"verified","financialReviewPending":false,"salePriceReviewPending":false)";
        }
        if (i % 5 == 4) {
            properties += R"(,"areaName":"Area )" + std::to_string(i % 4) + R"(")";
        }
        features += (i > 0 ? "," : "") + point(properties);
    }
    return answer(features);
}

// Each case's snapshot as read, by the case's name: its head, then each building.
const std::map<std::string, std::vector<std::string>>& expectedSnapshots() {
    static const std::
        map<std::string, std::vector<std::string>>
            snapshots =
                {
                    {"the service's shape",
                     {R"(v7 | abc | 24000 | 2026-12-17T06:00:00.000Z)",
                      R"(buildings:b1 | b1 | Marina Tower | Dubai Marina |  | - | - | 25.100000,55.200000 | yieldgrowth | {"id":"b1","canonicalBuildingId":"b1","rootId":"b1","name":"Marina Tower","officialAreaName":"Dubai Marina","canonicalAreaId":"a-1","identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":true} | {"id":"b1","rootId":"b1","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"b1","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":true})",
                      R"(buildings:b2 | b2 | Bay | Dubai Marina |  | - | - | 25.100000,55.200000 | -- | {"id":"b2","canonicalBuildingId":"b2","rootId":"b2","name":"Bay","officialAreaName":"Dubai Marina","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"b2","rootId":"b2","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"b2","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})"}},
                    {"texts trimmed, numbers as texts, escapes, Arabic",
                     {R"(3 | s | 4 | -)",
                      R"(buildings:b3 | b3 | "Al" A برج | الخليج |  | - | - | 25.100000,55.200000 | -- | {"id":"b3","canonicalBuildingId":"b3","rootId":"b3","name":"\"Al\" A برج","officialAreaName":"الخليج","canonicalAreaId":12,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"b3","rootId":"b3","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"b3","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})",
                      R"(buildings:1234 | 1234 | Creek | Creek |  | - | - | 25.100000,55.200000 | -- | {"id":"1234","canonicalBuildingId":"1234","rootId":"1234","name":"","officialAreaName":"Creek","canonicalAreaId":true,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"1234","rootId":"1234","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"1234","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:12.5 | 12.5 | 7 | 7 |  | - | - | 25.100000,55.200000 | -- | {"id":"12.5","canonicalBuildingId":"12.5","rootId":"12.5","name":"","officialAreaName":"7","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"12.5","rootId":"12.5","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"12.5","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:18446744073709551615 | 18446744073709551615 | Big |  |  | - | - | 25.100000,55.200000 | -- | {"id":"18446744073709551615","canonicalBuildingId":"18446744073709551615","rootId":"18446744073709551615","name":"Big","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"18446744073709551615","rootId":"18446744073709551615","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"18446744073709551615","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})"}},
                    {"figures not available",
                     {R"(v7 |  | - | -)",
                      R"(buildings:c1 | c1 |  |  |  | - | - | 25.100000,55.200000 | -- | {"id":"c1","canonicalBuildingId":"c1","rootId":"c1","name":"","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c1","rootId":"c1","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c1","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})",
                      R"(buildings:c2 | c2 |  |  |  | - | - | 25.100000,55.200000 | -- | {"id":"c2","canonicalBuildingId":"c2","rootId":"c2","name":"","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c2","rootId":"c2","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c2","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c3 | c3 |  |  |  | - | - | 25.100000,55.200000 | -- | {"id":"c3","canonicalBuildingId":"c3","rootId":"c3","name":"","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c3","rootId":"c3","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c3","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})",
                      R"(buildings:c4 | c4 |  |  |  | - | - | 25.100000,55.200000 | -- | {"id":"c4","canonicalBuildingId":"c4","rootId":"c4","name":"","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c4","rootId":"c4","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c4","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})"}},
                    {"dropped and kept features",
                     {R"(v7 |  | - | -)",
                      R"(buildings:d2 | d2 |  |  |  | - | - | 25.100000,55.200000 | -- | {"id":"d2","canonicalBuildingId":"d2","rootId":"d2","name":"","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"d2","rootId":"d2","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"d2","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})",
                      R"(buildings:d5 | d5 |  |  |  | - | - | 25.000000,55.000000 | -- | {"id":"d5","canonicalBuildingId":"d5","rootId":"d5","name":"","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55,25,12]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"d5","rootId":"d5","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"d5","geometry":{"type":"Point","coordinates":[55,25,12]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:d8 | d8 |  |  |  | - | - | 25.200000,55.300000 | -- | {"id":"d8","canonicalBuildingId":"d8","rootId":"d8","name":"","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"coordinates":[55.3,25.2],"type":"Point"},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"d8","rootId":"d8","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"d8","geometry":{"coordinates":[55.3,25.2],"type":"Point"},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:d11 | d11 | Named |  |  | - | - | 25.100000,55.200000 | -- | {"id":"d11","canonicalBuildingId":"d11","rootId":"d11","name":"Named","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"d11","rootId":"d11","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"d11","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:d12 | d12 |  |  |  | - | - | 25.100000,55.200000 | -- | {"id":"d12","canonicalBuildingId":"d12","rootId":"d12","name":"","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"d12","rootId":"d12","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"d12","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})"}},
                    {"spaced out, its members in another order", {R"(v2 |  | - | -)", R"(buildings:p1 | p1 | Palm |  |  | - | - | 25.150000,55.270385 | -- | {"id":"p1","canonicalBuildingId":"p1","rootId":"p1","name":"Palm","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"coordinates":[55.27038519430161,25.150000000000002],"type":"Point"},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"p1","rootId":"p1","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"p1","geometry":{"coordinates":[55.27038519430161,25.150000000000002],"type":"Point"},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:p2 | p2 | Palm | Palm |  | - | - | 25.112346,55.138765 | -- | {"id":"p2","canonicalBuildingId":"p2","rootId":"p2","name":"","officialAreaName":"Palm","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.13876543210987,25.11234567890123]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"p2","rootId":"p2","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"p2","geometry":{"type":"Point","coordinates":[55.13876543210987,25.11234567890123]},"mapYieldAvailable":false,"mapGrowthAvailable":false})"}},
                    {"an escaped name between plain ones, long coordinates at the end",
                     {R"(v7 |  | - | -)",
                      R"(buildings:q1 | q1 | One |  |  | - | - | 25.100000,55.200000 | -- | {"id":"q1","canonicalBuildingId":"q1","rootId":"q1","name":"One","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"q1","rootId":"q1","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"q1","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})",
                      R"(buildings:q2 | q2 | Two "Two" |  |  | - | - | 25.100000,55.200000 | -- | {"id":"q2","canonicalBuildingId":"q2","rootId":"q2","name":"Two \"Two\"","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"q2","rootId":"q2","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"q2","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:q3 | q3 | Three |  |  | - | - | 25.112346,55.138765 | -- | {"id":"q3","canonicalBuildingId":"q3","rootId":"q3","name":"Three","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.13876543210988,25.112345678901235]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"q3","rootId":"q3","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"q3","geometry":{"type":"Point","coordinates":[55.13876543210988,25.112345678901235]},"mapYieldAvailable":false,"mapGrowthAvailable":false})"}},
                    {"features written alike, each later one changed in one place",
                     {R"(v7 |  | - | -)",
                      R"(buildings:s1 | s1 | One |  |  | - | - | 25.100000,55.200000 | yield- | {"id":"s1","canonicalBuildingId":"s1","rootId":"s1","name":"One","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false} | {"id":"s1","rootId":"s1","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"s1","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false})", R"(buildings:s2 | s2 | Two |  |  | - | - | 25.100000,55.200000 | yield- | {"id":"s2","canonicalBuildingId":"s2","rootId":"s2","name":"Two","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false} | {"id":"s2","rootId":"s2","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"s2","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false})",
                      R"(buildings:s3 | s3 | 7 |  |  | - | - | 25.100000,55.200000 | -- | {"id":"s3","canonicalBuildingId":"s3","rootId":"s3","name":"7","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"s3","rootId":"s3","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"s3","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})",
                      R"(buildings:s4 | s4 |  |  |  | - | - | 25.200000,55.300000 | -- | {"id":"s4","canonicalBuildingId":"s4","rootId":"s4","name":"","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.3,25.2,9]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"s4","rootId":"s4","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"s4","geometry":{"type":"Point","coordinates":[55.3,25.2,9]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:s5 | s5 | Five |  |  | - | - | 25.000000,55.000000 | yield- | {"id":"s5","canonicalBuildingId":"s5","rootId":"s5","name":"Five","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55,25]},"mapYieldAvailable":true,"mapGrowthAvailable":false} | {"id":"s5","rootId":"s5","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"s5","geometry":{"type":"Point","coordinates":[55,25]},"mapYieldAvailable":true,"mapGrowthAvailable":false})", R"(buildings:s6 | s6 | Six |  |  | - | - | 25.000000,55.000000 | yield- | {"id":"s6","canonicalBuildingId":"s6","rootId":"s6","name":"Six","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55,25]},"mapYieldAvailable":true,"mapGrowthAvailable":false} | {"id":"s6","rootId":"s6","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"s6","geometry":{"type":"Point","coordinates":[55,25]},"mapYieldAvailable":true,"mapGrowthAvailable":false})", R"(buildings:s8 | s8 | Spaced |  |  | - | - | 25.100000,55.200000 | yield- | {"id":"s8","canonicalBuildingId":"s8","rootId":"s8","name":"Spaced","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false} | {"id":"s8","rootId":"s8","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"s8","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false})",
                      R"(buildings:s9 | s9 |  |  |  | - | - | 25.100000,55.200000 | yield- | {"id":"s9","canonicalBuildingId":"s9","rootId":"s9","name":"","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false} | {"id":"s9","rootId":"s9","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"s9","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false})",
                      R"(buildings:s10 | s10 |  |  |  | - | - | 25.100000,55.200000 | yield- | {"id":"s10","canonicalBuildingId":"s10","rootId":"s10","name":"","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false} | {"id":"s10","rootId":"s10","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"s10","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false})", R"(buildings:s11 | s11 | Again |  |  | - | - | 25.100000,55.200000 | yield- | {"id":"s11","canonicalBuildingId":"s11","rootId":"s11","name":"Again","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false} | {"id":"s11","rootId":"s11","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"s11","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false})"}},
                    {"features of five shapes in turn, some members left out", {R"(v7 |  | - | -)", R"(buildings:c0 | c0 | Tower 0 |  |  | - | - | 25.100000,55.200000 | -- | {"id":"c0","canonicalBuildingId":"c0","rootId":"c0","name":"Tower 0","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c0","rootId":"c0","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c0","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c1 | c1 | Tower 1 |  |  | - | - | 25.100000,55.200000 | -- | {"id":"c1","canonicalBuildingId":"c1","rootId":"c1","name":"Tower 1","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c1","rootId":"c1","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c1","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c2 | c2 | Tower 2 |  |  | - | - | 25.100000,55.200000 | -- | {"id":"c2","canonicalBuildingId":"c2","rootId":"c2","name":"Tower 2","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c2","rootId":"c2","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c2","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c3 | c3 | Tower 3 |  |  | - | - | 25.100000,55.200000 | yield- | {"id":"c3","canonicalBuildingId":"c3","rootId":"c3","name":"Tower 3","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false} | {"id":"c3","rootId":"c3","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c3","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false})", R"(buildings:c4 | c4 | Tower 4 | Area 0 |  | - | - | 25.100000,55.200000 | -- | {"id":"c4","canonicalBuildingId":"c4","rootId":"c4","name":"Tower 4","officialAreaName":"Area 0","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c4","rootId":"c4","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c4","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c5 | c5 | Tower 5 |  |  | - | - | 25.100000,55.200000 | -- | {"id":"c5","canonicalBuildingId":"c5","rootId":"c5","name":"Tower 5","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c5","rootId":"c5","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c5","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c6 | c6 | Tower 6 |  |  | - | - | 25.100000,55.200000 | -- | {"id":"c6","canonicalBuildingId":"c6","rootId":"c6","name":"Tower 6","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c6","rootId":"c6","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c6","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c7 | c7 | Tower 7 |  |  | - | - | 25.100000,55.200000 | -- | {"id":"c7","canonicalBuildingId":"c7","rootId":"c7","name":"Tower 7","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c7","rootId":"c7","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c7","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c8 | c8 | Tower 8 |  |  | - | - | 25.100000,55.200000 | yield- | {"id":"c8","canonicalBuildingId":"c8","rootId":"c8","name":"Tower 8","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false} | {"id":"c8","rootId":"c8","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c8","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false})", R"(buildings:c9 | c9 | Tower 9 | Area 1 |  | - | - | 25.100000,55.200000 | -- | {"id":"c9","canonicalBuildingId":"c9","rootId":"c9","name":"Tower 9","officialAreaName":"Area 1","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c9","rootId":"c9","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c9","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c10 | c10 | Tower 10 |  |  | - | - | 25.100000,55.200000 | -- | {"id":"c10","canonicalBuildingId":"c10","rootId":"c10","name":"Tower 10","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c10","rootId":"c10","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c10","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c11 | c11 | Tower 11 |  |  | - | - | 25.100000,55.200000 | -- | {"id":"c11","canonicalBuildingId":"c11","rootId":"c11","name":"Tower 11","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c11","rootId":"c11","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c11","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c12 | c12 | Tower 12 |  |  | - | - | 25.100000,55.200000 | -- | {"id":"c12","canonicalBuildingId":"c12","rootId":"c12","name":"Tower 12","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c12","rootId":"c12","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c12","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c13 | c13 | Tower 13 |  |  | - | - | 25.100000,55.200000 | yield- | {"id":"c13","canonicalBuildingId":"c13","rootId":"c13","name":"Tower 13","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false} | {"id":"c13","rootId":"c13","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c13","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false})", R"(buildings:c14 | c14 | Tower 14 | Area 2 |  | - | - | 25.100000,55.200000 | -- | {"id":"c14","canonicalBuildingId":"c14","rootId":"c14","name":"Tower 14","officialAreaName":"Area 2","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c14","rootId":"c14","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c14","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c15 | c15 | Tower 15 |  |  | - | - | 25.100000,55.200000 | -- | {"id":"c15","canonicalBuildingId":"c15","rootId":"c15","name":"Tower 15","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c15","rootId":"c15","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c15","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c16 | c16 | Tower 16 |  |  | - | - | 25.100000,55.200000 | -- | {"id":"c16","canonicalBuildingId":"c16","rootId":"c16","name":"Tower 16","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c16","rootId":"c16","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c16","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c17 | c17 | Tower 17 |  |  | - | - | 25.100000,55.200000 | -- | {"id":"c17","canonicalBuildingId":"c17","rootId":"c17","name":"Tower 17","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c17","rootId":"c17","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c17","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c18 | c18 | Tower 18 |  |  | - | - | 25.100000,55.200000 | yield- | {"id":"c18","canonicalBuildingId":"c18","rootId":"c18","name":"Tower 18","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false} | {"id":"c18","rootId":"c18","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c18","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false})", R"(buildings:c19 | c19 | Tower 19 | Area 3 |  | - | - | 25.100000,55.200000 | -- | {"id":"c19","canonicalBuildingId":"c19","rootId":"c19","name":"Tower 19","officialAreaName":"Area 3","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c19","rootId":"c19","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c19","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c20 | c20 | Tower 20 |  |  | - | - | 25.100000,55.200000 | -- | {"id":"c20","canonicalBuildingId":"c20","rootId":"c20","name":"Tower 20","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c20","rootId":"c20","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c20","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c21 | c21 | Tower 21 |  |  | - | - | 25.100000,55.200000 | -- | {"id":"c21","canonicalBuildingId":"c21","rootId":"c21","name":"Tower 21","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c21","rootId":"c21","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c21","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c22 | c22 | Tower 22 |  |  | - | - | 25.100000,55.200000 | -- | {"id":"c22","canonicalBuildingId":"c22","rootId":"c22","name":"Tower 22","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c22","rootId":"c22","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c22","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c23 | c23 | Tower 23 |  |  | - | - | 25.100000,55.200000 | yield- | {"id":"c23","canonicalBuildingId":"c23","rootId":"c23","name":"Tower 23","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false} | {"id":"c23","rootId":"c23","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c23","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false})", R"(buildings:c24 | c24 | Tower 24 | Area 0 |  | - | - | 25.100000,55.200000 | -- | {"id":"c24","canonicalBuildingId":"c24","rootId":"c24","name":"Tower 24","officialAreaName":"Area 0","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c24","rootId":"c24","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c24","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c25 | c25 | Tower 25 |  |  | - | - | 25.100000,55.200000 | -- | {"id":"c25","canonicalBuildingId":"c25","rootId":"c25","name":"Tower 25","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c25","rootId":"c25","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c25","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c26 | c26 | Tower 26 |  |  | - | - | 25.100000,55.200000 | -- | {"id":"c26","canonicalBuildingId":"c26","rootId":"c26","name":"Tower 26","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c26","rootId":"c26","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c26","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c27 | c27 | Tower 27 |  |  | - | - | 25.100000,55.200000 | -- | {"id":"c27","canonicalBuildingId":"c27","rootId":"c27","name":"Tower 27","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c27","rootId":"c27","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c27","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:c28 | c28 | Tower 28 |  |  | - | - | 25.100000,55.200000 | yield- | {"id":"c28","canonicalBuildingId":"c28","rootId":"c28","name":"Tower 28","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false} | {"id":"c28","rootId":"c28","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c28","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":true,"mapGrowthAvailable":false})", R"(buildings:c29 | c29 | Tower 29 | Area 1 |  | - | - | 25.100000,55.200000 | -- | {"id":"c29","canonicalBuildingId":"c29","rootId":"c29","name":"Tower 29","officialAreaName":"Area 1","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"c29","rootId":"c29","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"c29","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})"}},
                    {"a feature's members not carried to the next",
                     {R"(v7 |  | - | -)",
                      R"(buildings:f1 | f1 | Full | Creek |  | - | - | 25.100000,55.200000 | yieldgrowth | {"id":"f1","canonicalBuildingId":"f1","rootId":"f1","name":"Full","officialAreaName":"Creek","canonicalAreaId":"a-9","identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1,7]},"mapYieldAvailable":true,"mapGrowthAvailable":true} | {"id":"f1","rootId":"f1","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"f1","geometry":{"type":"Point","coordinates":[55.2,25.1,7]},"mapYieldAvailable":true,"mapGrowthAvailable":true})",
                      R"(buildings:f2 | f2 |  |  |  | - | - | 25.200000,55.300000 | -- | {"id":"f2","canonicalBuildingId":"f2","rootId":"f2","name":"","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.3,25.2]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"f2","rootId":"f2","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"f2","geometry":{"type":"Point","coordinates":[55.3,25.2]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:f5 | f5 |  |  |  | - | - | 25.100000,55.200000 | -- | {"id":"f5","canonicalBuildingId":"f5","rootId":"f5","name":"","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"f5","rootId":"f5","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"f5","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})"}},
                    {"texts that end in white space past ASCII, or begin with a letter past it", {R"(v7 |  | - | -)", R"(buildings:g1 | g1 | Tower | Creek |  | - | - | 25.100000,55.200000 | -- | {"id":"g1","canonicalBuildingId":"g1","rootId":"g1","name":"Tower","officialAreaName":"Creek","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"g1","rootId":"g1","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"g1","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:g2 | g2 | برج A | B ب |  | - | - | 25.100000,55.200000 | -- | {"id":"g2","canonicalBuildingId":"g2","rootId":"g2","name":"برج A","officialAreaName":"B ب","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"g2","rootId":"g2","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"g2","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})"}},
                    {"a feature written alike with a container where a text was",
                     {R"(v7 |  | - | -)",
                      R"(buildings:t1 | t1 | One |  |  | - | - | 25.100000,55.200000 | -- | {"id":"t1","canonicalBuildingId":"t1","rootId":"t1","name":"One","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"t1","rootId":"t1","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"t1","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})",
                      R"(buildings:t2 | t2 | Two |  |  | - | - | 25.100000,55.200000 | -- | {"id":"t2","canonicalBuildingId":"t2","rootId":"t2","name":"Two","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"t2","rootId":"t2","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"t2","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})", R"(buildings:t3 | t3 |  |  |  | - | - | 25.100000,55.200000 | -- | {"id":"t3","canonicalBuildingId":"t3","rootId":"t3","name":"","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"t3","rootId":"t3","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"t3","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})"}},
                    {"no features", {R"(v1 |  | - | -)"}},
                    {"buildings not an object", {R"( |  | - | -)"}},
                    {"a read member given twice",
                     {R"(v7 |  | - | -)",
                      R"(buildings:e2 | e2 |  |  |  | - | - | 25.100000,55.200000 | -- | {"id":"e2","canonicalBuildingId":"e2","rootId":"e2","name":"","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"e2","rootId":"e2","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"e2","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})"}},
                    {"a building id given twice",
                     {R"(v7 |  | - | -)",
                      R"(buildings:e1 | e1 | Second |  |  | - | - | 25.100000,55.200000 | -- | {"id":"e1","canonicalBuildingId":"e1","rootId":"e1","name":"Second","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"e1","rootId":"e1","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"e1","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})",
                      R"(buildings:e2 | e2 |  |  |  | - | - | 25.100000,55.200000 | -- | {"id":"e2","canonicalBuildingId":"e2","rootId":"e2","name":"","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"e2","rootId":"e2","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"e2","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})"}},
                    {"features given twice",
                     {R"( |  | - | -)",
                      R"(buildings:e6 | e6 |  |  |  | - | - | 25.100000,55.200000 | -- | {"id":"e6","canonicalBuildingId":"e6","rootId":"e6","name":"","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"e6","rootId":"e6","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"e6","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})"}},
                    {"properties and geometry given twice",
                     {R"(v7 |  | - | -)",
                      R"(buildings:e8 | e8 |  |  |  | - | - | 25.100000,55.200000 | -- | {"id":"e8","canonicalBuildingId":"e8","rootId":"e8","name":"","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"coordinates":[55.2,25.1],"type":"Point"},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"e8","rootId":"e8","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"e8","geometry":{"coordinates":[55.2,25.1],"type":"Point"},"mapYieldAvailable":false,"mapGrowthAvailable":false})"}},
                    {"buildings given twice",
                     {R"(v2 |  | - | -)",
                      R"(buildings:e11 | e11 |  |  |  | - | - | 25.100000,55.200000 | -- | {"id":"e11","canonicalBuildingId":"e11","rootId":"e11","name":"","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"e11","rootId":"e11","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"e11","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})"}},
                    {"a head given twice, the last cohort whole", {R"( |  | - | -)"}},
                    {"a head member that is a container",
                     {R"( |  | - | -)",
                      R"(buildings:e7 | e7 |  |  |  | - | - | 25.100000,55.200000 | -- | {"id":"e7","canonicalBuildingId":"e7","rootId":"e7","name":"","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"e7","rootId":"e7","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"e7","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})"}},
                    {"escaped keys",
                     {R"(v7 |  | - | -)", R"(buildings:e12 | e12 | Esc |  |  | - | - | 25.100000,55.200000 | -- | {"id":"e12","canonicalBuildingId":"e12","rootId":"e12","name":"Esc","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"e12","rootId":"e12","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"e12","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})"}},
                    {"a key escaped, and given twice with its plain form",
                     {R"(v7 |  | - | -)",
                      R"(buildings:e13 | e13 | Plain |  |  | - | - | 25.100000,55.200000 | -- | {"id":"e13","canonicalBuildingId":"e13","rootId":"e13","name":"Plain","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"e13","rootId":"e13","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"e13","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})",
                      R"(buildings:e14 | e14 | Escaped |  |  | - | - | 25.100000,55.200000 | -- | {"id":"e14","canonicalBuildingId":"e14","rootId":"e14","name":"Escaped","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"e14","rootId":"e14","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"e14","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})"}},
                    {"a point with another member",
                     {R"(v7 |  | - | -)",
                      R"(buildings:e3 | e3 |  |  |  | - | - | 25.100000,55.200000 | -- | {"id":"e3","canonicalBuildingId":"e3","rootId":"e3","name":"","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1],"bbox":[1,2]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"e3","rootId":"e3","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"e3","geometry":{"type":"Point","coordinates":[55.2,25.1],"bbox":[1,2]},"mapYieldAvailable":false,"mapGrowthAvailable":false})"}},
                    {"coordinates as texts",
                     {R"(v7 |  | - | -)",
                      R"(buildings:e4 | e4 |  |  |  | - | - | 25.100000,55.200000 | -- | {"id":"e4","canonicalBuildingId":"e4","rootId":"e4","name":"","officialAreaName":"","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":["55.2","25.1"]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"e4","rootId":"e4","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"e4","geometry":{"type":"Point","coordinates":["55.2","25.1"]},"mapYieldAvailable":false,"mapGrowthAvailable":false})"}},
                    {"an area id that is an object",
                     {R"(v7 |  | - | -)", R"(buildings:e5 | e5 |  |  |  | - | - | 25.100000,55.200000 | -- | {"id":"e5","canonicalBuildingId":"e5","rootId":"e5","name":"","officialAreaName":"","canonicalAreaId":{"id":1},"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false} | {"id":"e5","rootId":"e5","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"e5","geometry":{"type":"Point","coordinates":[55.2,25.1]},"mapYieldAvailable":false,"mapGrowthAvailable":false})"}},
                };
    return snapshots;
}

}  // namespace

TEST(IntelligenceV3SnapshotReader, ReadsEachShapeIntoItsExpectedBuildings) {
    const std::string verified = R"("validationStatus":"verified","financialReviewPending":false,"salePriceReviewPending":false)";
    struct Case {
        const char* name;
        std::string body;
        std::size_t kept;
    };
    const std::vector<Case> cases = {
        {"the service's shape",
         answer(
             point(
                 R"("canonicalBuildingId":"b1","nameEn":"Marina Tower","areaName":"Dubai Marina","canonicalAreaId":"a-1","locationStatus":"approved_building_point",)" +
                 verified + R"(,"grossYieldPct":6.5,"capitalAppreciationPct":3)") +
                 "," +
                 point(R"("canonicalBuildingId":"b2","name":"Bay","areaName":"Dubai Marina",)" + verified +
                       R"(,"grossYieldPct":1e400)"),
             R"("snapshotVersion":"v7","generatedAt":"2026-12-17T06:00:00Z","cohort":{"sha256":"abc","cohortProfiles":"24,000"})"),
         2},
        {"texts trimmed, numbers as texts, escapes, Arabic",
         answer(
             point(
                 R"("canonicalBuildingId":"  b3 ","nameEn":"  ","name":" \"Al\" \u0041 برج ","areaName":" الخليج ","canonicalAreaId":12)") +
                 "," +
                 point(R"("canonicalBuildingId":1234,"name":"","areaName":"Creek","canonicalAreaId":true)") +
                 "," + point(R"("canonicalBuildingId":12.5,"areaName":7,"canonicalAreaId":null)") + "," +
                 point(R"("canonicalBuildingId":18446744073709551615,"nameEn":"Big"," canonicalAreaId":"x")"),
             R"("snapshotVersion":3,"cohort":{"sha256":" s ","cohortProfiles":4.9})"),
         4},
        {"figures not available",
         answer(
             point(
                 R"("canonicalBuildingId":"c1","validationStatus":" verified","financialReviewPending":false,"salePriceReviewPending":false,"grossYieldPct":5)") +
             "," +
             point(
                 R"("canonicalBuildingId":"c2","validationStatus":"verified","salePriceReviewPending":false,"grossYieldPct":5)") +
             "," +
             point(R"("canonicalBuildingId":"c3",)" + verified +
                   R"(,"grossYieldPct":"5","capitalAppreciationPct":null)") +
             "," +
             point(
                 R"("canonicalBuildingId":"c4","validationStatus":"verified","financialReviewPending":0,"salePriceReviewPending":false,"grossYieldPct":[5])")),
         4},
        {"dropped and kept features",
         answer(
             point(R"("canonicalBuildingId":"d1","locationStatus":"pending")") + "," +
             point(R"("canonicalBuildingId":"d2","locationStatus":" approved_building_point ")") + "," +
             point(R"("canonicalBuildingId":"d3")", "[0,0]") + "," +
             point(R"("canonicalBuildingId":"d4")", "[55.2,95]") + "," +
             point(R"("canonicalBuildingId":"d5")", "[55,25,12]") + "," +
             point(R"("canonicalBuildingId":"d6")", "[55.2]") + "," + point(R"("canonicalBuildingId":"  ")") +
             "," + point(R"("nameEn":"no id")") + "," +
             R"({"properties":{"canonicalBuildingId":"d7"},"geometry":{"coordinates":[[55.2,25.1]],"type":"Polygon"}})" +
             "," +
             R"({"properties":{"canonicalBuildingId":"d8"},"geometry":{"coordinates":[55.3,25.2],"type":"Point"}})" +
             "," + R"({"properties":"d9","geometry":{"type":"Point","coordinates":[55.2,25.1]}})" + "," +
             R"({"properties":{"canonicalBuildingId":"d10"},"geometry":null})" + "," +
             R"({"properties":{"canonicalBuildingId":"d11","nameEn":{"x":1},"name":"Named"},"geometry":{"type":"Point","coordinates":[55.2,25.1]}})" +
             "," +
             R"(7,"text",[1],null,{"properties":{"canonicalBuildingId":"d12","other":1,"other":2},"geometry":{"type":"Point","coordinates":[55.2,25.1]}})"),
         5},
        {"spaced out, its members in another order",
         " {\n \"buildings\" : {\"features\" : [ {\"geometry\" : { \"coordinates\" : [ 55.27038519430161 "
         ",\t25.150000000000002 ] ,"
         " \"type\" : \"Point\" } , \"properties\" : { \"nameEn\" : \"Palm\" , \"canonicalBuildingId\" : "
         "\"p1\" } } ," +
             point(R"("canonicalBuildingId":"p2","areaName":"Palm")",
                   "[55.13876543210987,25.11234567890123]") +
             "] } ,\r\n \"snapshotVersion\" : \"v2\" } \n",
         2},
        {"an escaped name between plain ones, long coordinates at the end",
         answer(point(R"("canonicalBuildingId":"q1","nameEn":"One")") + "," +
                point(R"("canonicalBuildingId":"q2","nameEn":"Tw\u006f \"Two\"")") + "," +
                point(R"("canonicalBuildingId":"q3","nameEn":"Three")",
                      "[55.138765432109876,25.112345678901234]")),
         3},
        {"features written alike, each later one changed in one place",
         answer(
             point(R"("canonicalBuildingId":"s1","nameEn":"One","grossYieldPct":5,)" + verified) + "," +
             point(R"("canonicalBuildingId":"s2","nameEn":"Two","grossYieldPct":6.25,)" + verified) + "," +
             point(R"("canonicalBuildingId":"s3","nameEn":7,"grossYieldPct":"5",)" + verified) + "," +
             point(R"("canonicalBuildingId":"s4","nameEn":null,"grossYieldPct":true,)" + verified,
                   "[55.3,25.2,9]") +
             "," +
             point(R"("canonicalBuildingId":"s5","nameEn":"Five","grossYieldPct":5,)" + verified, "[55,25]") +
             "," +
             R"({"type":{"nested":[1,{"a":[]}]},"properties":{"canonicalBuildingId":"s6","nameEn":"Six","grossYieldPct":5,)" +
             verified + R"(},"geometry":{"type":"Point","coordinates":[55,25]}})" + "," +
             R"({"type":"Feature","properties":{"canonicalBuildingId":"s7","nameEn":"Seven","grossYieldPct":5,)" +
             verified + R"(},"geometry":{"type":"Polygon","coordinates":[55,25]}})" + "," +
             point(R"("canonicalBuildingId":"s8", "nameEn":"Spaced","grossYieldPct":5,)" + verified) + "," +
             point(R"("canonicalBuildingId":"s9","grossYieldPct":5,)" + verified) + "," +
             point(R"("canonicalBuildingId":"s10","grossYieldPct":5,)" + verified) + "," +
             point(R"("canonicalBuildingId":"s11","nameEn":"Again","grossYieldPct":5,)" + verified)),
         10},
        {"features of five shapes in turn, some members left out", cycledShapes(), 30},
        {"a feature's members not carried to the next",
         answer(
             point(
                 R"("canonicalBuildingId":"f1","nameEn":"Full","areaName":"Creek","canonicalAreaId":"a-9","locationStatus":"approved_building_point",)" +
                     verified + R"(,"grossYieldPct":5,"capitalAppreciationPct":2)",
                 "[55.2,25.1,7]") +
             "," + point(R"("canonicalBuildingId":"f2")", "[55.3,25.2]") + "," +
             R"({"properties":{"canonicalBuildingId":"f3","nameEn":"No point"},"geometry":{"type":"Point"}})" +
             "," + R"({"properties":{"canonicalBuildingId":"f4"},"geometry":{"coordinates":[55.4,25.3]}})" +
             "," + R"({"geometry":{"type":"Point","coordinates":[55.2,25.1]}})" + "," +
             point(R"("canonicalBuildingId":"f5")")),
         3},
        {"texts that end in white space past ASCII, or begin with a letter past it",
         answer(point("\"canonicalBuildingId\":\"g1\xc2\xa0\",\"nameEn\":\"\xe2\x80\x83Tower\",\"areaName\":"
                      "\"Creek\xe3\x80\x80\"") +
                "," +
                point("\"canonicalBuildingId\":\"g2\",\"nameEn\":\"\xd8\xa8\xd8\xb1\xd8\xac "
                      "A\",\"areaName\":\"B \xd8\xa8\"")),
         2},
        {"a feature written alike with a container where a text was",
         answer(point(R"("canonicalBuildingId":"t1","nameEn":"One")") + "," +
                point(R"("canonicalBuildingId":"t2","nameEn":"Two")") + "," +
                point(R"("canonicalBuildingId":"t3","nameEn":["Three"])")),
         3},
        {"no features", R"({"snapshotVersion":"v1","buildings":{"features":{}}})", 0},
        {"buildings not an object", R"({"buildings":[1,2],"cohort":"abc"})", 0},
        // Keys given twice: the last one holds, where the first came.
        {"a read member given twice",
         answer(point(R"("canonicalBuildingId":"e1","canonicalBuildingId":"e2")")), 1},
        {"a building id given twice",
         answer(point(R"("canonicalBuildingId":"e1","name":"First")") + "," +
                point(R"("canonicalBuildingId":"e2")") + "," +
                point(R"("canonicalBuildingId":"e1","name":"Second")")),
         2},
        {"features given twice",
         R"({"buildings":{"features":[],"features":[)" + point(R"("canonicalBuildingId":"e6")") + "]}}", 1},
        {"properties and geometry given twice",
         answer(
             R"({"properties":{"canonicalBuildingId":"x"},"geometry":{"type":"Polygon"},"properties":{"canonicalBuildingId":"e8"},)"
             R"("geometry":{"coordinates":[1,2],"type":"Line","type":"Point","coordinates":[55.2,25.1]}},)"
             R"({"properties":{"canonicalBuildingId":"e9"},"geometry":{"type":"Point","coordinates":[55.2,25.1]},"geometry":5})"),
         1},
        {"buildings given twice",
         R"({"buildings":{"features":[)" + point(R"("canonicalBuildingId":"e10")") +
             R"(]},"snapshotVersion":"v1","snapshotVersion":"v2","buildings":{"features":[)" +
             point(R"("canonicalBuildingId":"e11")") + "]}}",
         1},
        {"a head member that is a container",
         answer(point(R"("canonicalBuildingId":"e7")"), R"("snapshotVersion":["v"],"cohort":[1])"), 1},
        {"a head given twice, the last cohort whole",
         R"({"cohort":{"sha256":"a","cohortProfiles":1},"generatedAt":"2026-12-17","cohort":{"cohortProfiles":1e400},)"
         R"("generatedAt":5,"buildings":{"features":[]}})",
         0},
        {"escaped keys", answer(point(R"("canonicalBuildingId":"e12","nameEn":"Esc")")), 1},
        {"a key escaped, and given twice with its plain form",
         answer(
             point(R"("canonical\u0042uildingId":"e13","\u006eameEn":"Escaped","nameEn":"Plain")") + "," +
             point(R"("canonicalBuildingId":"e14","nameEn":"Plain","name\u0045n":"Escaped","\"quoted\"":1)")),
         2},
        // Members beyond a point's type and numbers, kept as their JSON text.
        {"a point with another member",
         answer(
             R"({"properties":{"canonicalBuildingId":"e3"},"geometry":{"type":"Point","coordinates":[55.2,25.1],"bbox":[1,2]}})"),
         1},
        {"coordinates as texts", answer(point(R"("canonicalBuildingId":"e4")", R"(["55.2","25.1"])")), 1},
        {"an area id that is an object",
         answer(point(R"("canonicalBuildingId":"e5","canonicalAreaId":{"id":1})")), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<v3_source::SnapshotRead> read = v3_source::decodeSnapshot(c.body);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->entities.size(), c.kept);
        EXPECT_EQ(describe(*read), expectedSnapshots().at(c.name));
    }
    // Many buildings with long texts: each as its feature gives it.
    const std::optional<v3_source::SnapshotRead> many = v3_source::decodeSnapshot(manyBuildings(300, 1200));
    ASSERT_TRUE(many && many->entities.size() == 300U);
    for (std::size_t i = 0; i < 300; i += 37) {
        const IntelligenceV3Entity& building = *many->entities[i];
        EXPECT_EQ(building.key(), QStringLiteral("buildings:m%1").arg(i));
        EXPECT_EQ(building.title(), QString(1200, QChar(u'a' + static_cast<char16_t>(i % 26))) +
                                        (i % 3 == 0 ? QStringLiteral(" برج") : QString()));
        EXPECT_EQ(building.area(), QStringLiteral("Area %1").arg(i % 7));
    }
}

// The service writes its numbers as 5.5138313065488354E1 (seventeen digits) and 0E0, read correctly
// rounded; a member no field reads is passed over, nested as deep as the readers take.
TEST(IntelligenceV3SnapshotReader, ReadsTheServicesShape) {
    const std::string verified = R"("validationStatus":"verified","financialReviewPending":false,"salePriceReviewPending":false)";
    std::string features;
    for (int i = 0; i < 50; ++i) {
        features += (i > 0 ? "," : "") + point(R"("canonicalBuildingId":"34ddb0cf-58a9-4ce8-8912-)" + std::to_string(100'000'000'000 + i) +
                                                   R"(","nameEn":"Dubai Marina Tower )" + std::to_string(i) +
                                                   R"(","areaName":"Dubai Marina Sector 1","locationStatus":"approved_building_point",)" +
                                                   verified + R"(,"grossYieldPct":4.5E0,"capitalAppreciationPct":0E0)",
                                               "[5.5138313065488354E1,2.508E1]");
    }
    const std::string service = answer(features, R"("snapshotVersion":"2026-12-17.e42c8b5a","cohort":{"sha256":"e4","cohortProfiles":24000})");
    const std::optional<v3_source::SnapshotRead> read = v3_snapshot_reader::read(service);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->entities.size(), 50U);
    const std::vector<std::string> described = describe(*read);
    EXPECT_EQ(described[0], R"(2026-12-17.e42c8b5a | e4 | 24000 | -)");
    EXPECT_EQ(
        described[1],
        R"(buildings:34ddb0cf-58a9-4ce8-8912-100000000000 | 34ddb0cf-58a9-4ce8-8912-100000000000 | Dubai Marina Tower 0 | Dubai Marina Sector 1 |  | - | - | 25.080000,55.138313 | yieldgrowth | {"id":"34ddb0cf-58a9-4ce8-8912-100000000000","canonicalBuildingId":"34ddb0cf-58a9-4ce8-8912-100000000000","rootId":"34ddb0cf-58a9-4ce8-8912-100000000000","name":"Dubai Marina Tower 0","officialAreaName":"Dubai Marina Sector 1","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.138313065488354,25.08]},"mapYieldAvailable":true,"mapGrowthAvailable":true} | {"id":"34ddb0cf-58a9-4ce8-8912-100000000000","rootId":"34ddb0cf-58a9-4ce8-8912-100000000000","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"34ddb0cf-58a9-4ce8-8912-100000000000","geometry":{"type":"Point","coordinates":[55.138313065488354,25.08]},"mapYieldAvailable":true,"mapGrowthAvailable":true})");
    EXPECT_EQ(
        described.back(),
        R"(buildings:34ddb0cf-58a9-4ce8-8912-100000000049 | 34ddb0cf-58a9-4ce8-8912-100000000049 | Dubai Marina Tower 49 | Dubai Marina Sector 1 |  | - | - | 25.080000,55.138313 | yieldgrowth | {"id":"34ddb0cf-58a9-4ce8-8912-100000000049","canonicalBuildingId":"34ddb0cf-58a9-4ce8-8912-100000000049","rootId":"34ddb0cf-58a9-4ce8-8912-100000000049","name":"Dubai Marina Tower 49","officialAreaName":"Dubai Marina Sector 1","canonicalAreaId":null,"identityStatus":"verified","locationStatus":"approved_building_point","geometry":{"type":"Point","coordinates":[55.138313065488354,25.08]},"mapYieldAvailable":true,"mapGrowthAvailable":true} | {"id":"34ddb0cf-58a9-4ce8-8912-100000000049","rootId":"34ddb0cf-58a9-4ce8-8912-100000000049","locationStatus":"approved_building_point","name":null,"canonicalBuildingId":"34ddb0cf-58a9-4ce8-8912-100000000049","geometry":{"type":"Point","coordinates":[55.138313065488354,25.08]},"mapYieldAvailable":true,"mapGrowthAvailable":true})");
    EXPECT_EQ(read->entities[0]->location()->lng, 55.138313065488354);

    auto nestedIn = [&](int levels) {
        const std::string value = std::string(static_cast<std::size_t>(levels), '[') + std::string(static_cast<std::size_t>(levels), ']');
        return answer(point(R"("canonicalBuildingId":"n1")") + "," +
                      R"({"type":)" + value + R"(,"properties":{"canonicalBuildingId":"n2"},"geometry":{"type":"Point","coordinates":[55.2,25.1]}})");
    };
    const std::optional<v3_source::SnapshotRead> decoded = v3_source::decodeSnapshot(nestedIn(400));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->entities.size(), 2U);
    // Nested past what the readers take, the answer is not read.
    EXPECT_FALSE(v3_source::decodeSnapshot(nestedIn(510)).has_value());
}

TEST(IntelligenceV3SnapshotReader, ABodyThatIsNotAJsonObjectReadsAsNone) {
    // Cut short within a feature, and one broken after its last value.
    const std::string alike = answer(point(R"("canonicalBuildingId":"a1")") + "," + point(R"("canonicalBuildingId":"a2")"));
    const std::string cut = alike.substr(0, alike.find("a2") + 12);
    std::string broken = alike;
    broken.replace(broken.rfind("[55.2,25.1]"), 11, "[55.2,25.1}");
    // A read text followed by a colon where a comma belongs (in the head and in a feature's properties).
    const std::string colonAfterText = R"({"snapshotVersion":"v1":false,"buildings":{"features":[]}})";
    std::string colonInFeature = alike;
    colonInFeature.replace(colonInFeature.find("\"a1\""), 4, "\"a1\":\"x\"");
    for (const std::string body : {"", "not json", "[1,2]", "\"text\"", "12", R"({"buildings":{}} {})", R"({"buildings":{)",
                                   R"({"a":1} x)", cut.c_str(), broken.c_str(), colonAfterText.c_str(),
                                   colonInFeature.c_str()}) {
        SCOPED_TRACE(body);
        EXPECT_FALSE(v3_source::decodeSnapshot(body).has_value());
    }
}

// The cohort's count is the whole part of its number, held to the 64-bit range (a cast of a number past
// it is undefined).
TEST(IntelligenceV3SnapshotReader, TheCohortsCountIsHeldToTheIntegersRange) {
    const struct {
        const char* profiles;
        std::optional<std::int64_t> read;
    } rows[] = {
        {"24000.9", 24000},
        {"-3.5", -3},
        {"1e74", std::numeric_limits<std::int64_t>::max()},
        {"-1e74", std::numeric_limits<std::int64_t>::min()},
        {"1e400", std::nullopt},  // past the double's range: no number
        {"\"9.3e18\"", std::numeric_limits<std::int64_t>::max()},
        {"null", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.profiles);
        const std::optional<v3_source::SnapshotRead> read = v3_source::decodeSnapshot(
            answer(point(R"("canonicalBuildingId":"a1")"),
                   std::string(R"("cohort":{"sha256":"s","cohortProfiles":)") + row.profiles + "}"));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->profiles, row.read);
    }
}

TEST(IntelligenceV3SnapshotReader, ABuildingsRowIsMadeOnceWhenThreadsReadItFirst) {
    std::string features;
    for (int i = 0; i < 200; ++i) {
        features += (i > 0 ? "," : "") + point(R"("canonicalBuildingId":"t)" + std::to_string(i) + R"(","name":"T")");
    }
    const std::optional<v3_source::SnapshotRead> read = v3_snapshot_reader::read(answer(features));
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->entities.size(), 200U);
    std::vector<std::vector<const boost::json::object*>> seen(4);
    std::vector<std::thread> readers;
    for (auto& rows : seen) {
        readers.emplace_back([&rows, &read] {
            for (const auto& entity : read->entities) {
                rows.push_back(&entity->record());
            }
        });
    }
    for (auto& reader : readers) {
        reader.join();
    }
    for (const auto& rows : seen) {
        EXPECT_EQ(rows, seen.front());
    }
    EXPECT_EQ(v3Text(read->entities[7]->record(), {"canonicalBuildingId"}), "t7");
}

TEST(IntelligenceV3SnapshotReader, EntitiesAndTheirTextsOutliveTheRestOfTheirSnapshot) {
    const std::string body = manyBuildings(400, 700);
    std::optional<v3_source::SnapshotRead> read = v3_snapshot_reader::read(body);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->entities.size(), 400U);
    const std::vector<std::size_t> kept = {0, 1, 199, 399};
    std::vector<std::string> before;
    for (const std::size_t i : kept) {
        before.push_back(describe(*read->entities[i]));
    }

    std::vector<IntelligenceV3EntityPtr> entities;
    for (const std::size_t i : kept) {
        entities.push_back(read->entities[i]);
    }
    QString firstId = read->entities[0]->serverId();
    QString secondId = read->entities[1]->serverId();
    QString lastKey = read->entities[399]->key();
    QString lastTitle = read->entities[399]->title();
    // Another thread holds some of the entities while this one lets the snapshot go.
    std::vector<std::string> onThread;
    std::thread holder([held = std::vector<IntelligenceV3EntityPtr>(entities.begin(), entities.begin() + 2), &onThread] {
        for (const auto& entity : held) {
            onThread.push_back(describe(*entity));
        }
    });
    read.reset();
    holder.join();
    EXPECT_EQ(onThread, (std::vector<std::string>{before[0], before[1]}));
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(describe(*entities[i]), before[i]) << kept[i];
    }
    const QString title399 = lastTitle;

    // A grown copy of a text gets a block of its own of a few KB at most (it keeps its place in the shared
    // block, so no more may lie before it).
    QString grown = lastTitle;
    grown += QStringLiteral(" (copy)");
    EXPECT_EQ(grown, title399 + QStringLiteral(" (copy)"));
    EXPECT_LT(grown.data_ptr().freeSpaceAtBegin() + grown.capacity(), 4096);

    // The texts outlive their entities, end with a NUL, and a change to one copy touches no other text.
    entities.clear();
    EXPECT_EQ(firstId, "m0");
    EXPECT_EQ(lastKey, "buildings:m399");
    EXPECT_EQ(lastTitle, title399);
    EXPECT_EQ(lastKey.utf16()[lastKey.size()], 0);
    EXPECT_EQ(firstId.utf16()[firstId.size()], 0);
    firstId.append(QStringLiteral("-changed"));
    EXPECT_EQ(firstId, "m0-changed");
    EXPECT_EQ(secondId, "m1");
    lastKey.clear();
    EXPECT_EQ(lastTitle, title399);
    secondId.append(QStringLiteral("-alone"));  // perhaps the only text left of its block: it grows in place
    EXPECT_EQ(secondId, "m1-alone");
    EXPECT_EQ(lastTitle, title399);
}
