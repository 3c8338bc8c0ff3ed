// The map snapshot read in one On-Demand pass against the same answer read from its JSON tree: for
// snapshots of unusual shapes, the same buildings (kept and dropped alike), rows, entity fields, keys,
// located rows and directory rows joined with them; the shapes the pass leaves to the tree; bodies that
// are not a JSON object; a building's row made once when several threads read it first; and entities
// and their texts that outlive the rest of their snapshot, on other threads too.
#include "networks/intelligence/intelligence_v3_snapshot_reader.h"

#include "utils/json_read.h"
#include "utils/json_write.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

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
    // A directory row joined with each building, before anything has made the buildings' rows.
    std::vector<std::string> joined;
    for (const auto& entity : read.entities) {
        const boost::json::object row{{"rootId", entity->serverId().toStdString()},
                                      {"locationStatus", "approved_building_point"}};
        joined.push_back(json_write::serialize(v3_source::locatedRow(row, *read.located, IntelligenceV3Layer::buildings)));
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

v3_source::SnapshotRead fromTree(const std::string& body) {
    return v3_source::readSnapshot(json_read::parse(std::string_view(body)).as_object());
}

}  // namespace

TEST(IntelligenceV3SnapshotReader, ReadsWhatTheTreeReadersRead) {
    const std::string verified = R"("validationStatus":"verified","financialReviewPending":false,"salePriceReviewPending":false)";
    struct Case {
        const char* name;
        std::string body;
        bool onePass;
        std::size_t kept;
    };
    const std::vector<Case> cases = {
        {"the service's shape",
         answer(point(R"("canonicalBuildingId":"b1","nameEn":"Marina Tower","areaName":"Dubai Marina","canonicalAreaId":"a-1","locationStatus":"approved_building_point",)" +
                      verified + R"(,"grossYieldPct":6.5,"capitalAppreciationPct":3)") +
                    "," + point(R"("canonicalBuildingId":"b2","name":"Bay","areaName":"Dubai Marina",)" + verified +
                                R"(,"grossYieldPct":1e400)"),
                R"("snapshotVersion":"v7","generatedAt":"2026-12-17T06:00:00Z","cohort":{"sha256":"abc","cohortProfiles":"24,000"})"),
         true, 2},
        {"texts trimmed, numbers as texts, escapes, Arabic",
         answer(point(R"("canonicalBuildingId":"  b3 ","nameEn":"  ","name":" \"Al\" \u0041 برج ","areaName":" الخليج ","canonicalAreaId":12)") +
                    "," + point(R"("canonicalBuildingId":1234,"name":"","areaName":"Creek","canonicalAreaId":true)") + "," +
                    point(R"("canonicalBuildingId":12.5,"areaName":7,"canonicalAreaId":null)") + "," +
                    point(R"("canonicalBuildingId":18446744073709551615,"nameEn":"Big"," canonicalAreaId":"x")"),
                R"("snapshotVersion":3,"cohort":{"sha256":" s ","cohortProfiles":4.9})"),
         true, 4},
        {"figures not available",
         answer(point(R"("canonicalBuildingId":"c1","validationStatus":" verified","financialReviewPending":false,"salePriceReviewPending":false,"grossYieldPct":5)") +
                "," + point(R"("canonicalBuildingId":"c2","validationStatus":"verified","salePriceReviewPending":false,"grossYieldPct":5)") +
                "," + point(R"("canonicalBuildingId":"c3",)" + verified + R"(,"grossYieldPct":"5","capitalAppreciationPct":null)") +
                "," + point(R"("canonicalBuildingId":"c4","validationStatus":"verified","financialReviewPending":0,"salePriceReviewPending":false,"grossYieldPct":[5])")),
         true, 4},
        {"dropped and kept features",
         answer(point(R"("canonicalBuildingId":"d1","locationStatus":"pending")") + "," +
                point(R"("canonicalBuildingId":"d2","locationStatus":" approved_building_point ")") + "," +
                point(R"("canonicalBuildingId":"d3")", "[0,0]") + "," + point(R"("canonicalBuildingId":"d4")", "[55.2,95]") +
                "," + point(R"("canonicalBuildingId":"d5")", "[55,25,12]") + "," + point(R"("canonicalBuildingId":"d6")", "[55.2]") +
                "," + point(R"("canonicalBuildingId":"  ")") + "," + point(R"("nameEn":"no id")") + "," +
                R"({"properties":{"canonicalBuildingId":"d7"},"geometry":{"coordinates":[[55.2,25.1]],"type":"Polygon"}})" + "," +
                R"({"properties":{"canonicalBuildingId":"d8"},"geometry":{"coordinates":[55.3,25.2],"type":"Point"}})" + "," +
                R"({"properties":"d9","geometry":{"type":"Point","coordinates":[55.2,25.1]}})" + "," +
                R"({"properties":{"canonicalBuildingId":"d10"},"geometry":null})" + "," +
                R"({"properties":{"canonicalBuildingId":"d11","nameEn":{"x":1},"name":"Named"},"geometry":{"type":"Point","coordinates":[55.2,25.1]}})" +
                "," + R"(7,"text",[1],null,{"properties":{"canonicalBuildingId":"d12","other":1,"other":2},"geometry":{"type":"Point","coordinates":[55.2,25.1]}})"),
         true, 5},
        {"texts and buildings beyond one block", manyBuildings(300, 1200), true, 300},
        {"spaced out, its members in another order",
         " {\n \"buildings\" : {\"features\" : [ {\"geometry\" : { \"coordinates\" : [ 55.27038519430161 ,\t25.150000000000002 ] ,"
         " \"type\" : \"Point\" } , \"properties\" : { \"nameEn\" : \"Palm\" , \"canonicalBuildingId\" : \"p1\" } } ,"
         + point(R"("canonicalBuildingId":"p2","areaName":"Palm")", "[55.13876543210987,25.11234567890123]") +
         "] } ,\r\n \"snapshotVersion\" : \"v2\" } \n",
         true, 2},
        {"an escaped name between plain ones, long coordinates at the end",
         answer(point(R"("canonicalBuildingId":"q1","nameEn":"One")") + "," +
                point(R"("canonicalBuildingId":"q2","nameEn":"Tw\u006f \"Two\"")") + "," +
                point(R"("canonicalBuildingId":"q3","nameEn":"Three")", "[55.138765432109876,25.112345678901234]")),
         true, 3},
        {"features written alike, each later one changed in one place",
         answer(point(R"("canonicalBuildingId":"s1","nameEn":"One","grossYieldPct":5,)" + verified) + "," +
                point(R"("canonicalBuildingId":"s2","nameEn":"Two","grossYieldPct":6.25,)" + verified) + "," +
                point(R"("canonicalBuildingId":"s3","nameEn":7,"grossYieldPct":"5",)" + verified) + "," +
                point(R"("canonicalBuildingId":"s4","nameEn":null,"grossYieldPct":true,)" + verified, "[55.3,25.2,9]") + "," +
                point(R"("canonicalBuildingId":"s5","nameEn":"Five","grossYieldPct":5,)" + verified, "[55,25]") + "," +
                R"({"type":{"nested":[1,{"a":[]}]},"properties":{"canonicalBuildingId":"s6","nameEn":"Six","grossYieldPct":5,)" +
                verified + R"(},"geometry":{"type":"Point","coordinates":[55,25]}})" + "," +
                R"({"type":"Feature","properties":{"canonicalBuildingId":"s7","nameEn":"Seven","grossYieldPct":5,)" + verified +
                R"(},"geometry":{"type":"Polygon","coordinates":[55,25]}})" + "," +
                point(R"("canonicalBuildingId":"s8", "nameEn":"Spaced","grossYieldPct":5,)" + verified) + "," +
                point(R"("canonicalBuildingId":"s9","grossYieldPct":5,)" + verified) + "," +
                point(R"("canonicalBuildingId":"s10","grossYieldPct":5,)" + verified) + "," +
                point(R"("canonicalBuildingId":"s11","nameEn":"Again","grossYieldPct":5,)" + verified)),
         true, 10},
        {"features of five shapes in turn, some members left out", cycledShapes(), true, 30},
        {"a feature's members not carried to the next",
         answer(point(R"("canonicalBuildingId":"f1","nameEn":"Full","areaName":"Creek","canonicalAreaId":"a-9","locationStatus":"approved_building_point",)" +
                      verified + R"(,"grossYieldPct":5,"capitalAppreciationPct":2)", "[55.2,25.1,7]") +
                "," + point(R"("canonicalBuildingId":"f2")", "[55.3,25.2]") + "," +
                R"({"properties":{"canonicalBuildingId":"f3","nameEn":"No point"},"geometry":{"type":"Point"}})" + "," +
                R"({"properties":{"canonicalBuildingId":"f4"},"geometry":{"coordinates":[55.4,25.3]}})" + "," +
                R"({"geometry":{"type":"Point","coordinates":[55.2,25.1]}})" + "," + point(R"("canonicalBuildingId":"f5")")),
         true, 3},
        {"texts that end in white space past ASCII, or begin with a letter past it",
         answer(point("\"canonicalBuildingId\":\"g1\xc2\xa0\",\"nameEn\":\"\xe2\x80\x83Tower\",\"areaName\":\"Creek\xe3\x80\x80\"") + "," +
                point("\"canonicalBuildingId\":\"g2\",\"nameEn\":\"\xd8\xa8\xd8\xb1\xd8\xac A\",\"areaName\":\"B \xd8\xa8\"")),
         true, 2},
        {"a feature written alike with a container where a text was",
         answer(point(R"("canonicalBuildingId":"t1","nameEn":"One")") + "," + point(R"("canonicalBuildingId":"t2","nameEn":"Two")") +
                "," + point(R"("canonicalBuildingId":"t3","nameEn":["Three"])")),
         true, 3},
        {"no features", R"({"snapshotVersion":"v1","buildings":{"features":{}}})", true, 0},
        {"buildings not an object", R"({"buildings":[1,2],"cohort":"abc"})", true, 0},
        // Keys given twice: the last one holds, where the first came.
        {"a read member given twice", answer(point(R"("canonicalBuildingId":"e1","canonicalBuildingId":"e2")")), true, 1},
        {"a building id given twice", answer(point(R"("canonicalBuildingId":"e1","name":"First")") + "," +
                                              point(R"("canonicalBuildingId":"e2")") + "," +
                                              point(R"("canonicalBuildingId":"e1","name":"Second")")),
         true, 2},
        {"features given twice", R"({"buildings":{"features":[],"features":[)" + point(R"("canonicalBuildingId":"e6")") + "]}}",
         true, 1},
        {"properties and geometry given twice",
         answer(R"({"properties":{"canonicalBuildingId":"x"},"geometry":{"type":"Polygon"},"properties":{"canonicalBuildingId":"e8"},)"
                R"("geometry":{"coordinates":[1,2],"type":"Line","type":"Point","coordinates":[55.2,25.1]}},)"
                R"({"properties":{"canonicalBuildingId":"e9"},"geometry":{"type":"Point","coordinates":[55.2,25.1]},"geometry":5})"),
         true, 1},
        {"buildings given twice", R"({"buildings":{"features":[)" + point(R"("canonicalBuildingId":"e10")") +
                                      R"(]},"snapshotVersion":"v1","snapshotVersion":"v2","buildings":{"features":[)" +
                                      point(R"("canonicalBuildingId":"e11")") + "]}}",
         true, 1},
        {"a head member that is a container", answer(point(R"("canonicalBuildingId":"e7")"), R"("snapshotVersion":["v"],"cohort":[1])"), true, 1},
        {"escaped keys", answer(point(R"("canonicalBuildingId":"e12","nameEn":"Esc")")), true, 1},
        {"a key escaped, and given twice with its plain form",
         answer(point(R"("canonical\u0042uildingId":"e13","\u006eameEn":"Escaped","nameEn":"Plain")") + "," +
                point(R"("canonicalBuildingId":"e14","nameEn":"Plain","name\u0045n":"Escaped","\"quoted\"":1)")),
         true, 2},
        // The shapes a compact row cannot hold, left to the tree readers.
        {"a point with another member",
         answer(R"({"properties":{"canonicalBuildingId":"e3"},"geometry":{"type":"Point","coordinates":[55.2,25.1],"bbox":[1,2]}})"),
         false, 1},
        {"coordinates as texts", answer(point(R"("canonicalBuildingId":"e4")", R"(["55.2","25.1"])")), false, 1},
        {"an area id that is an object", answer(point(R"("canonicalBuildingId":"e5","canonicalAreaId":{"id":1})")), false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const v3_source::SnapshotRead tree = fromTree(c.body);
        const std::optional<v3_source::SnapshotRead> streamed = v3_snapshot_reader::read(c.body);
        EXPECT_EQ(streamed.has_value(), c.onePass);
        if (streamed) {
            EXPECT_EQ(describe(*streamed), describe(tree));
        }
        const std::optional<v3_source::SnapshotRead> decoded = v3_source::decodeSnapshot(c.body);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(tree.entities.size(), c.kept);
        EXPECT_EQ(describe(*decoded), describe(tree));
    }
}

// The service writes its numbers as 5.5138313065488354E1 (seventeen digits) and 0E0, read to the tree's
// doubles; nesting is taken as deep as the tree takes it.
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
    EXPECT_EQ(read->entities.size(), 50U);
    EXPECT_EQ(describe(*read), describe(fromTree(service)));

    auto nestedIn = [&](int levels) {
        const std::string value = std::string(static_cast<std::size_t>(levels), '[') + std::string(static_cast<std::size_t>(levels), ']');
        return answer(point(R"("canonicalBuildingId":"n1")") + "," +
                      R"({"type":)" + value + R"(,"properties":{"canonicalBuildingId":"n2"},"geometry":{"type":"Point","coordinates":[55.2,25.1]}})");
    };
    for (const int levels : {400, 505, 506, 507, 508, 509, 510, 100'000}) {
        SCOPED_TRACE(levels);
        const std::string body = nestedIn(levels);
        const std::optional<v3_source::SnapshotRead> decoded = v3_source::decodeSnapshot(body);
        boost::system::error_code error;
        boost::json::parse_options options;
        options.max_depth = 512;
        const boost::json::value tree = boost::json::parse(body, error, {}, options);
        ASSERT_EQ(decoded.has_value(), !error);
        if (decoded) {
            EXPECT_EQ(describe(*decoded), describe(v3_source::readSnapshot(tree.as_object())));
        }
    }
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
        EXPECT_FALSE(v3_snapshot_reader::read(body).has_value());
        EXPECT_FALSE(v3_source::decodeSnapshot(body).has_value());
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
    const v3_source::SnapshotRead tree = fromTree(body);
    const std::vector<std::size_t> kept = {0, 1, 199, 399};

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
    EXPECT_EQ(onThread, (std::vector<std::string>{describe(*tree.entities[0]), describe(*tree.entities[1])}));
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(describe(*entities[i]), describe(*tree.entities[kept[i]])) << kept[i];
    }

    // A grown copy of a text gets a block of its own of a few KB at most (it keeps its place in the shared
    // block, so no more may lie before it).
    QString grown = lastTitle;
    grown += QStringLiteral(" (copy)");
    EXPECT_EQ(grown, tree.entities[399]->title() + QStringLiteral(" (copy)"));
    EXPECT_LT(grown.data_ptr().freeSpaceAtBegin() + grown.capacity(), 4096);

    // The texts outlive their entities, end with a NUL, and a change to one copy touches no other text.
    entities.clear();
    EXPECT_EQ(firstId, "m0");
    EXPECT_EQ(lastKey, "buildings:m399");
    EXPECT_EQ(lastTitle, tree.entities[399]->title());
    EXPECT_EQ(lastKey.utf16()[lastKey.size()], 0);
    EXPECT_EQ(firstId.utf16()[firstId.size()], 0);
    firstId.append(QStringLiteral("-changed"));
    EXPECT_EQ(firstId, "m0-changed");
    EXPECT_EQ(secondId, "m1");
    lastKey.clear();
    EXPECT_EQ(lastTitle, tree.entities[399]->title());
    secondId.append(QStringLiteral("-alone"));  // perhaps the only text left of its block: it grows in place
    EXPECT_EQ(secondId, "m1-alone");
    EXPECT_EQ(lastTitle, tree.entities[399]->title());
}
