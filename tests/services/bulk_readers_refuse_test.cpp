// Every reader of a large answer from outside refuses text that is not JSON, wherever it breaks: in a
// member it reads, in one it passes over, in one it keeps as its text, or where the answer is cut.
#include "networks/intelligence/intelligence_disk_cache.h"
#include "networks/intelligence/intelligence_v2_page_reader.h"
#include "networks/intelligence/intelligence_v3_directory_reader.h"
#include "networks/intelligence/intelligence_v3_snapshot_reader.h"
#include "networks/maps_v2/catalog_page_reader.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "networks/sites/site_detail_reader.h"
#include "services/maps_v3/maps_v3_catalog_repository.h"
#include "utils/json_read.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace bulk_readers_refuse_test {

// A reader, an answer it reads in which `"unread":0` marks a member it passes over, and whether it read
// a body (a record, a page, a site) or refused it.
struct Reader {
    const char* name;
    // Must contain the exact text "unread":0, since the test finds the place for its replacement
    // values by searching for it.
    std::string answer;
    std::function<bool(const std::string&)> reads;
};

// Turns a reader that reports refusal by throwing into one that answers true or false. The three
// exception types caught are the accepted ways to refuse; anything else escapes and fails the
// test, so a crash-like error is not mistaken for a refusal.
template <typename Read>
bool readsWithout(Read&& read) {
    try {
        read();
        return true;
    } catch (const json_read::JsonReadError&) {
    } catch (const IntelligenceApiFailure&) {
    } catch (const MapsV3ApiException&) {
    }
    return false;
}

std::vector<Reader> readers() {
    // Static because the lambdas below use it without capturing it and run after readers() has
    // returned.
    static const IntelligenceEndpoint probe{
        QStringLiteral("probe"), QStringLiteral("/api/v1/probe"), IntelligenceCacheClass::live, {}, {}, {}};
    return {
        {"launch catalogue page",
         R"({"data":[{"id":1,"name":"A","unread":0}],"pagination":{"nextCursor":"c2"}})",
         [](const std::string& body) {
             // This reader's result is judged by its keys: a page without any counts as refused,
             // so the sample has to hold one record.
             return !catalog_page_reader::read(QByteArray::fromStdString(body)).keys.empty();
         }},
        {"intelligence snapshot",
         R"({"snapshotVersion":"v7","buildings":{"type":"FeatureCollection","features":[{"type":"Feature",)"
         R"("properties":{"canonicalBuildingId":"n1","unread":0},"geometry":{"type":"Point","coordinates":[55.2,25.1]}}]}})",
         [](const std::string& body) { return v3_snapshot_reader::read(body).has_value(); }},
        {"intelligence directory page",
         R"({"meta":{"cohort":"aaa"},"items":[{"id":"b-1","title":"T","unread":0}],"nextCursor":"c-2"})",
         [](const std::string& body) {
             // Refusal shows here as an empty optional, so no exception handling is needed around
             // the call.
             return v3_directory::read(body, V3DirectoryKind::catalogue, IntelligenceV3Layer::buildings, true)
                 .has_value();
         }},
        {"second-generation page", R"({"items":[{"id":"b1","name":"One","unread":0}],"nextCursor":"c2"})",
         [](const std::string& body) {
             return readsWithout([&] { (void)v2_page::read(body, probe, IntelligenceV2Layer::buildings); });
         }},
        {"second-generation page as items", R"({"data":{"items":[{"id":"b1","unread":0}]},"total":1})",
         [](const std::string& body) {
             // The same reader as in the entry above, but with no layer given and the items nested
             // under "data", which takes it through its other way of returning a page.
             return readsWithout([&] { (void)v2_page::read(body, probe, std::nullopt); });
         }},
        {"intelligence disk cache",
         R"({"k":{"storedAt":"2026-03-01T08:00:00.000Z","payload":{"items":[{"id":"b1","unread":0}]}}})",
         [](const std::string& body) {
             // One hour after the entry's storedAt. An empty result is taken as a refusal, so the
             // intact sample has to yield its entry at this time.
             const auto now = dart::DartDateTime::fromMillisecondsSinceEpoch(
                 QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC).toMSecsSinceEpoch(), true);
             return !decodeIntelligenceCacheFile(QByteArray::fromStdString(body), now).isEmpty();
         }},
        {"website",
         R"({"id":44,"title":"2BRXMarina","status":"draft","price":"1200000","media":[{"id":1,"url":"https://x.test/a.jpg","unread":0}],)"
         R"("packages":[{"id":1,"name":"Basic","price":99}],"paid_options":[{"key":"featured","price":"49.5"}]})",
         [](const std::string& body) {
             return readsWithout(
                 [&] { (void)site_detail_reader::read(body, site_detail_reader::Nesting::data); });
         }},
        {"website section",
         R"({"data":{"name":"x","pages":[{"slug":"home","sections":[{"id":1,"content":{"title":"T","unread":0}}]}]}})",
         [](const std::string& body) {
             // The mark sits inside a section's content here, whereas the entry above has it in a
             // media record, so both places are tried with every damaged value.
             return readsWithout(
                 [&] { (void)site_detail_reader::read(body, site_detail_reader::Nesting::data); });
         }},
        {"third-generation catalogue", R"({"items":[{"id":"a","name":"A","unread":0}],"count":1})",
         [](const std::string& body) {
             return readsWithout(
                 [&] { (void)maps_v3_api::parseMarkerCatalog(QByteArray::fromStdString(body)); });
         }},
        {"third-generation snapshot file",
         R"({"schemaVersion":1,"savedAt":"2026-12-01T08:00:00Z","projects":[{"id":"a","name":"A","unread":0}]})",
         [](const std::string& body) {
             return maps_v3_cache_native::decodeSnapshot(QByteArray::fromStdString(body)).has_value();
         }},
    };
}

TEST(BulkReaders, RefuseACutOrDamagedAnswer) {
    // What the member passed over holds: JSON, then damaged in each of the ways a cut or broken answer is.
    const std::string fine[] = {R"({"a":[1,2.5,{"b":null}],"c":"\u00e9"})", "1e400", R"([[[["deep"]]]])"};
    // Each value breaks one rule of the grammar, such as a cut literal, a leading zero, a trailing
    // comma or a lone surrogate. The last has balanced brackets and fails on depth alone: it nests
    // kMaxDepth arrays inside an answer that already has levels of its own.
    const std::string damaged[] = {
        R"({"a"})",
        R"({"a":tru})",
        R"({"a":nul})",
        R"([1,])",
        "01",
        "1.",
        "-",
        R"("\x")",
        R"({"a" 1})",
        "[1 2]",
        R"({"a":1,})",
        R"({"a":[1,2})",
        R"([{"b":falsey}])",
        R"({"a":"\ud800"})",
        // A numeral whose exponent overflows the tree's parser's count.
        "33E33333333333333",
        // A text followed by a colon, which simdjson alone passes over as a key.
        R"({"a":"x":1})",
        R"(["x":1])",
        R"(["x":1],1])",
        R"({"a":"x":1},"b":1})",
        std::string(json_read::kMaxDepth, '[') + std::string(json_read::kMaxDepth, ']')};
    for (const Reader& reader : readers()) {
        SCOPED_TRACE(reader.name);
        // The offset of the 0 itself: the start of the mark plus the length of its key and colon.
        const std::size_t at = reader.answer.find(R"("unread":0)") + std::string_view(R"("unread":)").size();
        // Replaces that single character and leaves the rest as it is: the value 01 turns
        // "unread":0 into "unread":01.
        const auto with = [&](const std::string& value) {
            return reader.answer.substr(0, at) + value + reader.answer.substr(at + 1);
        };
        for (const std::string& value : fine) {
            EXPECT_TRUE(reader.reads(with(value))) << value;
        }
        for (const std::string& value : damaged) {
            // The ordinary parser must refuse the text first. This ties the bulk readers to the
            // same grammar, and a sample that is valid after all stops the test here instead of
            // blaming a reader.
            ASSERT_FALSE(json_read::tryParse(with(value))) << value;
            EXPECT_FALSE(reader.reads(with(value))) << value;
        }
        // Cuts the answer at each length, from the empty text up to the one lacking its last two
        // characters. This covers breaks inside keys, strings and numbers, and between members.
        for (std::size_t size = 0; size + 1 < reader.answer.size(); ++size) {
            EXPECT_FALSE(reader.reads(reader.answer.substr(0, size))) << reader.answer.substr(0, size);
        }
        // The answer is complete, but a second value follows it. A reader that stops at the
        // closing brace without checking the remainder would accept this.
        EXPECT_FALSE(reader.reads(reader.answer + " {}")) << "trailing text";
    }
}

}  // namespace bulk_readers_refuse_test
