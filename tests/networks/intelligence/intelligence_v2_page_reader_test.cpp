// The second-generation catalogue's pages read in one On-Demand pass against the same answer read from
// its tree (the page rules, each row made an entity): for pages of unusual shapes, the same failure or
// the same paging, page members and records (every field, the key, the search texts and the record made
// whole); which forms the On-Demand reader takes itself and which it leaves to the tree; a kept row's
// record made once when several threads read it first; and an answer kept as its text in the disk
// cache, read back from the file, whose read without a tree gives the tree's entries.
#include "networks/intelligence/intelligence_v2_page_reader.h"

#include "networks/intelligence/intelligence_disk_cache.h"
#include "networks/intelligence/intelligence_test_support.h"
#include "support/intelligence_v2_page_text.h"
#include "support/manual_clock.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

// Named, not anonymous: the tests of a folder are compiled as one unit.
namespace v2_page_test {

using intelligence_v2_page_text::described;

IntelligenceEndpoint probe() {
    return IntelligenceEndpoint{QStringLiteral("probe"), QStringLiteral("/api/v1/probe"), IntelligenceCacheClass::live, {}, {}, {}};
}

std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + "1" + std::string(static_cast<std::size_t>(depth), ']');
}

enum class Taken { onDemand, tree, either };

struct Case {
    const char* name;
    std::string body;
    Taken taken = Taken::onDemand;
    IntelligenceV2Layer layer = IntelligenceV2Layer::buildings;
    const IntelligenceEndpoint* endpoint = nullptr;  // the probe (no contract) when null
};

TEST(IntelligenceV2PageReader, GivesTheTreesRecordsForUnusualShapes) {
    const IntelligenceEndpoint& buildings = intelligence_endpoints::publishedMarketBuildings();
    const IntelligenceEndpoint& transactions = intelligence_endpoints::transactions();
    const std::vector<Case> cases = {
        {"a page of buildings",
         R"({"items":[{"buildingId":"b1","buildingName":" Marina Gate ","area":"Dubai Marina","developerName":"Select",)"
         R"("avgPriceSqft":1850.5,"grossYieldPct":6,"lat":25.08,"lng":55.14,"priceChangePct":-1.5},)"
         R"({"id":"b2","name":"Tower","areaName":"JVC","areaNameAr":"قرية جميرا الدائرية"}],)"
         R"("pagination":{"nextCursor":"c2","total":400},"source":"DLD","updatedAt":"2026-12-01T10:00:00Z"})",
         Taken::onDemand, IntelligenceV2Layer::buildings, &buildings},
        {"keys given twice",
         R"({"items":[{"buildingId":"x"}],"items":[{"id":"b1","name":"A","name":"B","lat":1,"lat":25.5,"lng":55.5,)"
         R"("avgPriceSqft":"9","avgPriceSqft":null}],"pagination":{"nextCursor":"a"},"pagination":{"nextCursor":"b"},)"
         R"("source":"one","source":"two"})",
         Taken::onDemand, IntelligenceV2Layer::buildings, &buildings},
        {"escapes",
         R"({"items":[{"build\u0069ngId":"b\"1\"","buildingName":"Tow\u00e9r \\ \/ \ud83c\udfe0","area":"\tDubai\n",)"
         R"("developer":"\u0627\u0644\u062f\u0627\u0631","name":"x"}],"nextCursor":"c\u00e9"})",
         Taken::onDemand, IntelligenceV2Layer::buildings, &buildings},
        {"numbers as texts",
         R"({"items":[{"id":" 7 ","avgPriceSqft":"1,250","grossYieldPct":"6.5%","lat":"25.1","lng":" 55.2 ",)"
         R"("amount":"n/a","actualWorth":"2,000,000","totalTransactions":"12","areaSqft":"1e3"}],)"
         R"("pagination":{"nextCursor":"c","total":"12"}})"},
        {"nulls",
         R"({"items":[{"buildingId":null,"id":"b1","buildingName":null,"name":"N","transactionDate":null,)"
         R"("instanceDate":"2026-01-02","date":"2026-02-03","lat":null,"latitude":25,"longitude":55,"area":null}],)"
         R"("pagination":{"nextCursor":null,"next_cursor":"c3","total":null,"count":4},"updatedAt":null,)"
         R"("lastUpdated":"2026-03-04"})"},
        {"wrong kinds",
         R"({"items":[{"id":true,"_id":12.50,"buildingName":{"x":1},"area":{"name":" Marina ","nameAr":"مرسى"},)"
         R"("avgPriceSqft":true,"grossYieldPct":[6],"location":[25,55],"lat":[25],"lng":55,"developer":false,)"
         R"("transactionDate":20260101,"currency":1,"rooms":2.0,"metrics":"x","marketMetrics":[1]}],)"
         R"("pagination":{"nextCursor":12,"isDone":"yes","total":true}})"},
        {"empty objects", R"({"items":[{},{"id":1},{}],"pagination":{}})"},
        {"nesting",
         R"({"items":[{"id":"n1","marketMetrics":{"avgPricePerSqft":"1,100","totalTransactions":12},)"
         R"("metrics":{"avgYield":7,"avgCapitalAppreciation":"3.2%"},"rentalMetrics":{"avgAnnualRent":90000,)"
         R"("contractCount":"3"},"geometry":{"type":"Point","coordinates":[55.2,25.1]}},)"
         R"({"id":"n2","center":{"lat":25,"lng":55},"extra":{"deep":[{"a":[1,{"b":null}]}]}},)"
         R"({"id":"n3","type":"Point","coordinates":[55.3,25.3]},{"id":"n4","location":{"latitude":"25.4","longitude":"55.4"}}]})"},
        {"rows under data", R"({"data":[{"id":"d1","amount":5},7,"x",null,[1],{"id":"d2"}],"meta":{"nextCursor":"m2","total":5}})",
         Taken::onDemand, IntelligenceV2Layer::transactions},
        {"a list inside data",
         R"({"data":{"rows":[{"id":"r1"}],"next_cursor":"d2","is_done":false,"count":3,"items":"not a list"},"source":7})"},
        {"paging of the answer over paging of data",
         R"({"data":{"items":[{"id":"r1"}],"pagination":{"nextCursor":"inner"}},"pageInfo":{"nextCursor":"outer","isDone":true}})"},
        {"data paging object", R"({"data":{"results":[{"id":"r1"}],"meta":{"nextCursor":"m","is_done":true}},"meta":5})"},
        {"data given twice", R"({"data":{"items":[{"id":"first"}]},"data":[{"id":"second"}]})"},
        {"market monitor's end",
         R"({"items":[{"id":"m1"}],"isDone":false,"hasMore":false,"pagination":{"hasMore":true,"isDone":true}})",
         Taken::onDemand, IntelligenceV2Layer::market},
        {"transactions without ids",
         R"({"items":[{"area":"Marina","transactionDate":"2026-05-06T07:08:09Z","amount":1500000,"lat":25.1,"lng":55.1},)"
         R"({"areaName":"JVC","date":20260101,"actualWorth":"2,500"},{"area_name":"Arjan","instanceDate":true},)"
         R"({"area":"Arjan","transactionDate":"31/12/2025","transGroup":" Sales "}]})",
         Taken::onDemand, IntelligenceV2Layer::transactions, &transactions},
        {"projects", R"({"items":[{"project_id":"p1","project_name":"Creek","handoverDate":" ","completionDate":"2027 Q4",)"
                     R"("startingPriceAed":"1.2e6","latitude":0,"longitude":0}]})",
         Taken::onDemand, IntelligenceV2Layer::projects},
        {"numbers Boost.JSON reads its own way",
         R"({"items":[{"id":"u","avgPriceSqft":18446744073709551615,"grossYieldPct":18446744073709551616,)"
         R"("amount":1.0000000000000002,"transactions":-0,"lat":2.5e1,"lng":5.51E1,"areaSqft":123456789012345678901234}]})"},
        // Left to the tree.
        {"the answer as a list", R"([{"id":"a1"}])", Taken::tree},
        {"an error answer", R"({"error":"Stale quota"})", Taken::tree},
        {"an error without text", R"({"error":null,"items":[]})", Taken::tree},
        {"an error beside data", R"({"error":"x","data":[{"id":"e1"}]})"},
        {"data as a map of objects", R"({"data":{"Marina":{"avgPriceSqft":1},"JVC":{"name":"x"}}})", Taken::tree},
        {"data as a map of numbers", R"({"data":{"Marina":1,"JVC":2.5}})", Taken::tree},
        {"data empty", R"({"data":{}})", Taken::tree},
        {"data null", R"({"data":null,"items":[{"id":"x"}]})", Taken::tree},
        {"data a number", R"({"data":5})", Taken::tree},
        {"the answer its own row", R"({"id":"solo","name":"x"})", Taken::tree},
        {"an unrelated payload",
         R"({"items":[{"torvaneCode":1,"askingPrice":2,"purchasePrice":3,"buyerStatus":4,"id":"x"}]})", Taken::tree},
        {"a contract miss", R"({"items":[{"foo":1}]})", Taken::tree, IntelligenceV2Layer::buildings, &buildings},
        {"not JSON", R"({"items":[)", Taken::tree},
        {"trailing text", R"({"items":[]} x)", Taken::tree},
        {"a byte order mark", "\xEF\xBB\xBF{\"items\":[{\"id\":\"b\"}]}", Taken::either},
        {"invalid UTF-8", "{\"items\":[{\"id\":\"\xC3\x28\"}]}", Taken::tree},
        {"nesting near the tree's limit", R"({"items":[{"id":"deep","extra":)" + nested(60) + "}]}", Taken::tree},
        {"nesting past the tree's limit", R"({"items":[{"id":"deep","extra":)" + nested(70) + "}]}", Taken::tree},
        {"nesting in a member read", R"({"items":[{"id":"deep","location":)" + nested(70) + "}]}", Taken::tree},
    };
    const IntelligenceEndpoint probeRow = probe();
    for (const Case& c : cases) {
        const IntelligenceEndpoint& endpoint = c.endpoint != nullptr ? *c.endpoint : probeRow;
        const std::vector<std::string> tree = described(
            [&] { return v2_page::readTree(v2_page::parseTree(c.body), endpoint, c.layer); });
        const std::vector<std::string> read = described([&] { return v2_page::decode(c.body, endpoint, c.layer); });
        EXPECT_EQ(read, tree) << c.name;
        bool taken = false;
        try {
            taken = v2_page::read(c.body, endpoint, c.layer).has_value();
        } catch (const json_read::JsonParseError&) {
        }
        if (c.taken != Taken::either) {
            EXPECT_EQ(taken, c.taken == Taken::onDemand) << c.name;
        }
    }
}

TEST(IntelligenceV2PageReader, AKeptRowIsMadeWholeOnceWhenThreadsReadItFirst) {
    const IntelligencePageData page = v2_page::decode(
        R"({"items":[{"id":"b1","name":"One","extra":{"list":[1,2,3]}}]})", probe(), IntelligenceV2Layer::buildings);
    ASSERT_EQ(page.records.size(), 1U);
    const IntelligenceV2EntityPtr record = page.records.front();
    ASSERT_TRUE(record->row().kept());
    std::vector<const boost::json::object*> seen(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] { seen[i] = &record->record(); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const boost::json::object* tree : seen) {
        EXPECT_EQ(tree, seen.front());
    }
    EXPECT_EQ(json_write::serialize(*seen.front()), R"({"id":"b1","name":"One","extra":{"list":[1,2,3]}})");
    // A located copy shares the row.
    EXPECT_EQ(&record->locatedAt(LatLng{25, 55}, IntelligenceV2LocationKind::area)->record(), seen.front());
}

TEST(IntelligenceV2PageReader, AnAnswerKeptAsItsTextIsWrittenAsItIsAndReadBackFromTheFile) {
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC)};
    ScopedClockOverride use{clock};
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("cache.json"));
    const QByteArray text = R"({ "items" : [ {"id":"b1","avgPriceSqft":2.5E5} ], "source":"DLD" })";
    {
        auto cache = IntelligenceDiskCache::forFile(path);
        auto asText = intel_test::start(cache->write(QStringLiteral("text"), text));
        auto asTree = intel_test::start(cache->write(QStringLiteral("tree"), json_read::parse(R"({"n":1})")));
        intel_test::settle(asText);
        intel_test::settle(asTree);
        auto read = intel_test::start(cache->read(QStringLiteral("text")));
        intel_test::settle(read);
        ASSERT_TRUE(read->value && *read->value);
        EXPECT_EQ(*(*read->value)->text, text);
        EXPECT_EQ(*(*read->value)->tree(), json_read::parse(text));
    }
    // A new object reads the file again, each payload kept as its text.
    auto reopened = IntelligenceDiskCache::forFile(path);
    for (const auto& [key, expected] : {std::pair{"text", json_read::parse(text)}, std::pair{"tree", json_read::parse(R"({"n":1})")}}) {
        auto read = intel_test::start(reopened->read(QString::fromLatin1(key)));
        intel_test::settle(read);
        ASSERT_TRUE(read->value && *read->value) << key;
        EXPECT_TRUE((*read->value)->text) << key;
        EXPECT_EQ(*(*read->value)->tree(), expected) << key;
    }
}

TEST(IntelligenceV2PageReader, TheDiskCacheFileReadWithoutItsTreeGivesTheTreesEntries) {
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC)};
    ScopedClockOverride use{clock};
    QTemporaryDir folder;
    const std::string at = R"("storedAt":"2026-03-01T08:00:00.000Z")";
    struct Case {
        std::string file;
        const char* key;
        const char* payload;  // null: no entry
    };
    const auto entry = [&at](const std::string& rest) { return R"({"k":{)" + at + rest + "}}"; };
    const Case cases[] = {
        {entry(R"(,"payload":[1,{"a":"\u00e9"}])"), "k", R"([1,{"a":"é"}])"},
        {entry(R"(,"payload":1,"payload":{"b":2})"), "k", R"({"b":2})"},
        {entry(R"(,"payload":{"b":2},"payload":null)"), "k", "null"},
        {entry(""), "k", "null"},
        {entry(R"(,"payload":"text")"), "k", R"("text")"},
        {R"({"k":{)" + at + R"(,"payload":1},"k":5})", "k", nullptr},
        {R"({"k":7,"k":{)" + at + R"(,"payload":2}})", "k", "2"},
        {R"({"a\u0062":{)" + at + R"(,"payload":3}})", "ab", "3"},
        {R"({"k":{"storedAt":[1],"payload":1}})", "k", nullptr},
        {R"({"k":{"storedAt":"2026-03-01T08:00:00.000Z","storedAt":"soon","payload":1}})", "k", nullptr},
        {entry(R"(,"payload":)" + nested(65)), "k", nullptr},
        {entry(R"(,"payload":)" + nested(60)), "k", "?"},
        {entry(R"(,"payload":)" + nested(40)), "k", "?"},
        {entry(R"(,"payload":1)") + " x", "k", nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString path = QDir(folder.path()).filePath(QStringLiteral("f%1.json").arg(n++));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.file.data(), static_cast<qint64>(c.file.size()));
        file.close();
        auto cache = IntelligenceDiskCache::forFile(path);
        auto read = intel_test::start(cache->read(QString::fromUtf8(c.key)));
        intel_test::settle(read);
        ASSERT_TRUE(read->value) << c.file;
        // The tree of the whole file (as deep as the file is read) gives the entry.
        std::optional<std::string> expected;
        try {
            boost::json::parse_options options;
            options.max_depth = IntelligenceDiskCache::kMaxPayloadDepth + 2;
            const boost::json::value tree = boost::json::parse(c.file, {}, options);
            const boost::json::value* entry = tree.as_object().if_contains(c.key);
            if (entry != nullptr && entry->is_object()) {
                const boost::json::value* stored = entry->as_object().if_contains("storedAt");
                if (stored != nullptr && stored->is_string() &&
                    dart::DartDateTime::tryParse(QString::fromUtf8(stored->as_string().c_str()))) {
                    const boost::json::value* payload = entry->as_object().if_contains("payload");
                    expected = json_write::serialize(payload != nullptr ? *payload : boost::json::value(nullptr));
                }
            }
        } catch (const std::exception&) {
        }
        const std::optional<std::string> got =
            *read->value ? std::optional<std::string>(json_write::serialize(*(*read->value)->tree())) : std::nullopt;
        EXPECT_EQ(got, expected) << c.file;
        if (c.payload != nullptr && std::string_view(c.payload) != "?") {
            EXPECT_EQ(got, json_write::serialize(json_read::parse(c.payload))) << c.file;
        } else if (c.payload == nullptr) {
            EXPECT_FALSE(got) << c.file;
        }
    }
}

}  // namespace v2_page_test
