// The whole catalogue read with the On-Demand reader: its failures, and for every shape an item can take
// the record the reader of a single project gives (MapsV3Project::fromJson, which reads the project pages
// and a project's detail: the item has two readers, kept equal here), its raw text holding the same
// object key for key, in the same order; the snapshot file's expected reading, and its cached objects the
// records a single project's reader gives them; and a catalogue written to the snapshot and read back
// gives the same records.
#include "networks/maps_v3/maps_v3_api.h"
#include "services/maps_v3/maps_v3_catalog_repository.h"
#include "support/hard_numerals.h"
#include "support/maps_v3_record_text.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A catalogue read: its failure's message, or its records.
struct Read {
    std::optional<QString> failure;
    MapsV3ProjectList records;
};

template <typename Reader>
Read readWith(Reader reader) {
    Read read;
    try {
        read.records = reader();
    } catch (const MapsV3ApiException& error) {
        EXPECT_FALSE(error.statusCode().has_value());
        EXPECT_FALSE(error.retryable());
        read.failure = error.message();
    }
    return read;
}

void expectSameRecord(const MapsV3Project& read, const MapsV3Project& tree) {
    const std::optional<std::string> difference = maps_v3_record_text::difference(read, tree);
    EXPECT_FALSE(difference.has_value()) << *difference;
}

// The catalogue's records as a single project's reader makes them of its items' trees (the heavy keys
// left out, a repeated id in its first place); the catalogue's own failures are the reader's.
Read expectSameAsTree(const std::string& body) {
    SCOPED_TRACE(body.substr(0, 400));
    const QByteArray bytes = QByteArray::fromStdString(body);
    const Read read = readWith([&bytes] { return maps_v3_api::parseMarkerCatalog(bytes); });
    if (!read.records) {
        return read;
    }
    MapsV3ProjectsById expected;
    const std::optional<boost::json::value> answer =
        json_read::tryParse(std::string_view(bytes.constData(), bytes.size()));
    if (!answer) {
        return read;  // text not JSON in a member passed over: no tree to read it from
    }
    for (const boost::json::value& item : answer->as_object().at("items").as_array()) {
        boost::json::object light;
        for (const auto& member : item.as_object()) {
            if (!maps_v3_api::isHeavyKey(member.key())) {
                light[member.key()] = member.value();
            }
        }
        try {
            expected.put(MapsV3Project::fromJson(light));
        } catch (const MapsV3FormatError&) {
        }
    }
    EXPECT_EQ(read.records->size(), expected.values().size());
    for (std::size_t i = 0; i < std::min(read.records->size(), expected.values().size()); ++i) {
        SCOPED_TRACE(i);
        expectSameRecord((*read.records)[i], expected.values()[i]);
    }
    return read;
}

// A catalogue of `items` (JSON texts) with its count.
std::string catalogueOf(const std::vector<std::string>& items) {
    std::string body = R"({"items":[)";
    for (std::size_t i = 0; i < items.size(); ++i) {
        body += (i == 0 ? "" : ",") + items[i];
    }
    return body + R"(],"count":)" + std::to_string(items.size()) + "}";
}

constexpr char kFull[] =
    R"({"id":"p1","name":" Marina Gate ","developer":"Emaar","district":"Dubai Marina","emirate":"Dubai",)"
    R"("countryCode":"AE","coordinates":{"latitude":25.0805,"longitude":55.1403},"availabilityStatus":"available",)"
    R"("constructionStatus":"under_construction","ready":false,"startingPriceAed":1250000,"pricePerSqftAed":"2100.5",)"
    R"("handoverDate":"2027-03-28","propertyTypes":["Apartment"],"layouts":["1BR","2BR"],"ownership":"Freehold",)"
    R"("serviceCharge":"14","brochureAvailable":true,"verificationStatus":"verified","checkedAt":"2026-12-01T08:00:00Z",)"
    R"("photo":"/media/projects/p1.png","developerLogo":"/media/logos/emaar.png","paymentPlanSummary":"60/40",)"
    R"("saleTypes":{"developer":true,"resale":false},"developerBrandId":"emaar","paymentTags":[{"tag":"monthly_1_percent"}]})";

// Items of every shape: keys given twice, escapes, numbers as texts, nulls, wrong kinds, empty objects,
// the heavy keys anywhere (left out of the raw text, the rest in its order), white space anywhere.
const std::vector<std::vector<std::string>> kShapes = {
    {kFull},
    // Keys given twice: of an item, of its coordinates and sale types, a heavy one.
    {R"({"id":"a","name":"A","name":"B","developer":"X","id":"b"})",
     R"({"id":"c","name":"C","coordinates":{"latitude":1,"longitude":2,"latitude":3},"saleTypes":{"resale":true,"resale":false}})",
     R"({"id":"d","amenities":["Gym"],"name":"D","amenities":["Pool"],"layouts":["1BR"],"layouts":["2BR"]})"},
    // Escapes in values and keys (a heavy key written with an escape is still heavy).
    {R"({"id":"e\u0031","n\u0061me":"Caf\u00e9 \"Tower\"\n\ud83c\udfd9","\u0061menities":["x"],"district":"\u062f\u0628\u064a",)"
     R"("photo":"\/media\/a.png","serviceCharge":"a\\b\tc"})"},
    // Numbers as texts and texts as numbers.
    {R"({"id":42,"name":12.0,"startingPriceAed":" 1250000 ","pricePerSqftAed":"1,200","coordinates":{"latitude":"25.1","longitude":55},)"
     R"("serviceCharge":13.50,"countryCode":1e3,"layouts":[1,1.5,-0,true,"x"],"handoverDate":2027})",
     R"({"id":18446744073709551615,"name":-9223372036854775809,"startingPriceAed":1e400,"pricePerSqftAed":"NaN"})",
     R"({"id":0.1234567890123456789,"name":"N","startingPriceAed":"-Infinity","coordinates":{"latitude":"1e1","longitude":" 2 "}})"},
    // Nulls.
    {R"({"id":"n1","name":"N","developer":null,"coordinates":null,"saleTypes":null,"layouts":null,"ready":null,"photo":null})",
     R"({"id":"n2","name":"N","coordinates":{"latitude":null,"longitude":null},"layouts":[null,"a",null]})"},
    // Wrong kinds.
    {R"({"id":"w1","name":"W","coordinates":[25,55],"saleTypes":"developer","ready":"true","brochureAvailable":1,)"
     R"("layouts":"1BR","propertyTypes":{"a":"Villa"},"developer":{"name":"E"},"handoverDate":"Q1 2027",)"
     R"("photo":"https://elsewhere.example/a.png","developerLogo":["/media/x.png"],"checkedAt":true})",
     R"({"id":["x"],"name":"container id"})"},
    // Empty objects and lists, blank texts.
    {R"({"id":"m1","name":"M","coordinates":{},"saleTypes":{},"layouts":[],"propertyTypes":[" ",""],"developer":"  "})",
     R"({"id":"m2","name":"M2","extra":{},"more":[]})"},
    // Every heavy key, before, among and after the rest.
    {R"({"description":"D","id":"h1","projectFacts":{"a":[1,{"b":2}]},"name":"H","units":[{"u":1}],"district":"X",)"
     R"("paymentPlan":[{"p":10}],"media":{"m":[]},"emirate":"Dubai","documents":[],"floorPlans":null,)"
     R"("publicMedia":"x","ready":true,"amenities":["Gym"],"tail":1})",
     R"({"id":"h2","name":"H2","a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":10,"k":11,"l":12,"m":13,)"
     R"("n":14,"o":15,"p":16,"q":17,"r":18,"s":19,"t":20,"amenities":[],"u":21,"description":"","v":22})"},
    // A repeated id: the later record in the first one's place.
    {R"({"id":"r","name":"First"})", R"({"id":"s","name":"Other"})", R"({"id":" r ","name":"Second"})"},
    // The members read for the filters: texts only as written, tags of objects, dates as written.
    {R"({"id":"t1","name":"T","developerBrandId":" emaar ","developerSourceName":7,"handoverDate":" 2027-03-28T23:30:00-02:00 ",)"
     R"("paymentTags":[{"tag":"a"},{"tag":1},"b",{"tag":"c","tag":"d"},{"x":"y"},{"tag":"e","tag":null}]})",
     R"({"id":"t2","name":"T","paymentTags":{"tag":"a"},"developerBrandId":null,"developerBrandId":"x","handoverDate":"N/A",)"
     R"("developerSourceName":"","paymentTags":[{"tag":"\u006donthly_1_percent"}]})"},
    // White space everywhere, around the heavy keys too.
    {" { \"id\" : \"s1\" ,\n \"description\" : \"x\" , \"name\" : \"S\" ,\t\"tail\" : [ 1 , { } ] , \"units\" : [ ] } ",
     "{\"amenities\":[\"Gym\"] , \"id\":\"s2\",\"name\":\"S2\"}", "{\"id\":\"s3\",\"name\":\"S3\" , \"media\" : null }"},
    // Members nothing reads hold any value, nested deep (within the tree's limit).
    {R"({"id":"x","name":"X","misc":{"deep":[[[[{"x":null,"y":[1,{"z":"w"}]}]]]]},"developerSourceName":"S"})"},
};

}  // namespace

TEST(MapsV3CatalogReader, ItemsReadAsTheTreeReadsThem) {
    for (const std::vector<std::string>& items : kShapes) {
        expectSameAsTree(catalogueOf(items));
    }
    const Read read = expectSameAsTree(catalogueOf({kFull}));
    ASSERT_TRUE(read.records && read.records->size() == 1);
    EXPECT_EQ((*read.records)[0].name, QStringLiteral("Marina Gate"));
    EXPECT_TRUE((*read.records)[0].location().has_value());
    EXPECT_TRUE((*read.records)[0].raw().contains("paymentTags")) << "members without a field of their own are kept";
    EXPECT_EQ((*read.records)[0].rawJson(), kFull) << "the raw text is the item's own";
    const Read spaced = expectSameAsTree(catalogueOf(kShapes[kShapes.size() - 2]));
    ASSERT_TRUE(spaced.records && spaced.records->size() == 3);
    EXPECT_EQ((*spaced.records)[0].rawJson(), "{\"id\" : \"s1\",\"name\" : \"S\" ,\t\"tail\" : [ 1 , { } ]}")
        << "the kept members as written, joined where the heavy ones were";
    EXPECT_EQ((*spaced.records)[1].rawJson(), R"({"id":"s2","name":"S2"})");
    EXPECT_EQ((*spaced.records)[2].rawJson(), R"({"id":"s3","name":"S3"})");
}

// The catalogue's own rules ("items" a list, "count" its length, each item an object with id and name)
// give its failures, in their order; text that is not JSON in what is read fails as "Malformed Maps
// response." wherever it breaks, and nothing read before the break is given.
TEST(MapsV3CatalogReader, FailuresAreTheCataloguesRules) {
    const std::string deep = std::string(600, '[') + std::string(600, ']');
    struct Case {
        std::string body;
        const char* failure;  // null: read
    };
    const std::vector<Case> cases = {
        {R"({"items":[{"id":"a","name":"A"}],"count":2})", "The map catalogue was incomplete."},
        {R"({"items":[{"id":"a","name":"A"}],"count":"1"})", "The map catalogue was incomplete."},
        {R"({"items":[{"id":"a","name":"A"}],"count":1.0})", "The map catalogue was incomplete."},
        {R"({"items":[],"count":-0})", nullptr},
        {R"({"items":[],"count":null})", "The map catalogue was incomplete."},
        {R"({"items":[{"id":"a","name":"A"}]})", "The map catalogue was incomplete."},
        {R"({"count":0})", "The map catalogue was incomplete."},
        {R"({"items":{},"count":0})", "The map catalogue was incomplete."},
        {R"({"items":null,"count":0})", "The map catalogue was incomplete."},
        {R"({})", "The map catalogue was incomplete."},
        {R"([])", "The map catalogue was incomplete."},
        {R"("text")", "The map catalogue was incomplete."},
        // Keys given twice at the top: the last counts.
        {R"({"items":[{"id":"a","name":"A"}],"count":1,"count":2})", "The map catalogue was incomplete."},
        {R"({"count":2,"items":[{"id":"a","name":"A"}],"count":1})", nullptr},
        {R"({"items":[1],"count":1,"items":[{"id":"b","name":"B"}]})", nullptr},
        {R"({"items":[{"id":"b","name":"B"}],"items":[1],"count":1})", "The map catalogue was invalid."},
        // Items that are not objects or lack an id or a name; a wrong count decides first.
        {R"({"items":[1],"count":1})", "The map catalogue was invalid."},
        {R"({"items":[null],"count":1})", "The map catalogue was invalid."},
        {R"({"items":[{}],"count":1})", "The map catalogue was invalid."},
        {R"({"items":[{"id":"a"}],"count":1})", "The map catalogue was invalid."},
        {R"({"items":[{"id":" ","name":"A"}],"count":1})", "The map catalogue was invalid."},
        {R"({"items":[{"id":"a","name":null}],"count":1})", "The map catalogue was invalid."},
        {R"({"items":[{"id":"a","name":"A"},7,{"id":"b","name":"B"}],"count":3})",
         "The map catalogue was invalid."},
        {R"({"items":[1],"count":2})", "The map catalogue was incomplete."},
        // Not JSON, wherever it breaks: even after an invalid item, nothing of it is given.
        {"", "Malformed Maps response."},
        {"not json", "Malformed Maps response."},
        {R"({"items":[{"id":"a","name":"A"},{"id":"b","name":"B")", "Malformed Maps response."},
        {R"({"items":[{"id":"a","name":"A"}],"count":1)", "Malformed Maps response."},
        {R"({"items":[{"id":"a","name":"A"},],"count":1})", "Malformed Maps response."},
        {R"({"items":[7,{"id":"a","name":"A"],"count":2})", "Malformed Maps response."},
        {R"({"items":[{"id":"a","name":"A"}],"count":1} {})", "Malformed Maps response."},
        {R"({"items":[{"id":"a","name":"A","ready":tru}],"count":1})", "Malformed Maps response."},

        {R"({"items":[{"id":"a","name":"A" /* c */}],"count":1})", "Malformed Maps response."},
        {"{\"items\":[{\"id\":\"a\",\"name\":\"\xc3\x28\"}],\"count\":1}", "Malformed Maps response."},
        {"{\"items\":[{\"id\":\"a\",\"name\":\"tab\there\"}],\"count\":1}", "Malformed Maps response."},
        // A member no field reads (a heavy one too) is JSON too, nested no deeper than the tree takes.
        {R"({"items":[{"id":"a","name":"A","description":"x\u00"}],"count":1})", "Malformed Maps response."},
        {R"({"items":[{"id":"a","name":"A","n":01}],"count":1})", "Malformed Maps response."},
        {R"({"items":[{"id":"a","name":"A","misc":)" + deep + R"(}],"count":1})", "Malformed Maps response."},
        {R"({"items":[{"id":"a","name":"A","misc":{"x"}}],"count":1})", "Malformed Maps response."},
        // White space around everything.
        {" \n{ \"count\" : 1 ,\t\"items\" : [ { \"id\" : \"a\" , \"name\" : \"A\" } ] } \r\n", nullptr},
    };
    for (const Case& c : cases) {
        const Read read = expectSameAsTree(c.body);
        EXPECT_EQ(read.failure, c.failure ? std::optional<QString>(QString::fromUtf8(c.failure)) : std::nullopt) << c.body;
    }
    // Nesting around the deepest the tree takes.
    for (const int depth : {505, 506, 507, 508, 509, 510, 511}) {
        SCOPED_TRACE(depth);
        const std::string nested = std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
        expectSameAsTree(R"({"items":[{"id":"a","name":"A","misc":)" + nested + R"(}],"count":1})");
        expectSameAsTree(R"({"items":[{"id":"a","name":"A","description":)" + nested + R"(}],"count":1})");
    }
}

// Many items written alike with values of every kind at the same places.
TEST(MapsV3CatalogReader, ItemsWrittenAlikeReadAsTheTreeReadsThem) {
    const char* names[] = {R"("Tower A")", "null", "12", "true", R"(" ")", R"("برج")"};
    const char* prices[] = {"1250000", R"("1,265,000")", "null", "2.5e6", R"(" 900000 ")", "-0.5"};
    const char* layouts[] = {R"([])", R"(["1BR"])", R"(["1BR",null," 3BR ",4])", "null", R"("2BR")"};
    const char* dates[] = {R"("2027-03-28")", R"("2027-03-28T10:00:00+04:00")", R"("Q1")", "2027", "null"};
    std::vector<std::string> items;
    for (int i = 0; i < 240; ++i) {
        items.push_back(R"({"id":"p)" + std::to_string(i % 200) + R"(","name":)" + names[i % 6] + R"(,"startingPriceAed":)" +
                        prices[(i / 2) % 6] + R"(,"layouts":)" + layouts[(i / 3) % 5] + R"(,"handoverDate":)" +
                        dates[(i / 4) % 5] + R"(,"coordinates":{"latitude":25.)" + std::to_string(i) +
                        R"(,"longitude":55.1},"amenities":["Gym"],"photo":"/media/p)" + std::to_string(i) + R"(.png"})");
    }
    expectSameAsTree(catalogueOf(items));
}

// The snapshot file: an object with "schemaVersion" the number 1, a readable "savedAt" and a "projects"
// list, whose objects are kept as the file gives them (the last of a member given twice counts).
TEST(MapsV3CatalogReader, SnapshotsReadAsTheirFileGivesThem) {
    const std::string deep = R"({"deep":)" + std::string(600, '[') + std::string(600, ']') + "}";
    struct Case {
        std::string text;
        std::optional<std::vector<std::string>> projects;  // none: no snapshot
    };
    const std::vector<Case> cases = {
        {R"({"schemaVersion":1,"savedAt":"2026-12-01T08:00:00.000Z","projects":[{"id":"c1","name":"Cached"},7,null,{}]})",
         std::vector<std::string>{R"({"id":"c1","name":"Cached"})", "{}"}},
        {R"({"savedAt":"2026-12-01T08:00:00Z","projects":[{"b":1,"a":2,"b":3}],"schemaVersion":1.0,"extra":{"x":[]}})",
         std::vector<std::string>{R"({"b":1,"a":2,"b":3})"}},
        {R"({"schemaVersion":1,"savedAt":"2026-12-01T08:00:00Z","projects":[{"id":"a"}],"projects":[{"id":"b"}]})",
         std::vector<std::string>{R"({"id":"b"})"}},
        {R"({"schemaVersion":1,"savedAt":"2026-12-01T08:00:00Z","projects":[{"id":"a"}],"projects":{}})",
         std::nullopt},
        {R"({"schemaVersion":1,"savedAt":"2026-12-01","projects":[{"n\u0061me":"\u00e9"}]})",
         std::vector<std::string>{R"({"n\u0061me":"\u00e9"})"}},
        {R"({"schemaVersion":2,"savedAt":"2026-12-01T08:00:00Z","projects":[]})", std::nullopt},
        {R"({"schemaVersion":"1","savedAt":"2026-12-01T08:00:00Z","projects":[]})", std::nullopt},
        {R"({"schemaVersion":1,"savedAt":12,"projects":[]})", std::nullopt},
        {R"({"schemaVersion":1,"savedAt":null,"projects":[]})", std::nullopt},
        {R"({"schemaVersion":1,"projects":[]})", std::nullopt},
        {R"({"schemaVersion":1,"savedAt":"2026-12-01T08:00:00Z"})", std::nullopt},
        {R"({"schemaVersion":[1],"savedAt":"2026-12-01T08:00:00Z","projects":[]})", std::nullopt},
        {R"({})", std::nullopt},
        {R"([])", std::nullopt},
        {"", std::nullopt},
        {"truncated {", std::nullopt},
        {R"({"schemaVersion":1,"savedAt":"2026-12-01T08:00:00Z","projects":[{"id":"a"},)", std::nullopt},
        {R"({"schemaVersion":1,"savedAt":"2026-12-01T08:00:00Z","projects":[]} [])", std::nullopt},
        {R"({"schemaVersion":1,"savedAt":"2026-12-01T08:00:00Z","projects":[)" + deep + "]}", std::nullopt},
        {R"({"schemaVersion":1,"savedAt":"2026-12-01T08:00:00Z","projects":[{"id":"a","x":tru}]})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 300));
        const std::optional<MapsV3Snapshot> read =
            maps_v3_cache_native::decodeSnapshot(QByteArray::fromStdString(c.text));
        ASSERT_EQ(read.has_value(), c.projects.has_value());
        if (!read) {
            continue;
        }
        EXPECT_EQ(read->savedAt.toUtc().toIso8601String().left(10), QStringLiteral("2026-12-01"));
        std::vector<std::string> projects;
        for (const MapsV3RawJson& project : read->projects) {
            projects.push_back(*project);
        }
        EXPECT_EQ(projects, *c.projects);
    }
}

// Cached project objects (the snapshot's texts) read with the On-Demand reader give the records a single
// project's reader gives them, the heavy keys read too (a cached object may carry payment plans and
// amenities), objects without id or name skipped and a repeated id in its first place.
TEST(MapsV3CatalogReader, CachedObjectsReadAsTheTreeReadsThem) {
    std::vector<std::string> objects;
    for (const std::vector<std::string>& items : kShapes) {
        objects.insert(objects.end(), items.begin(), items.end());
    }
    objects.push_back(R"({"id":"pp1","name":"P","paymentPlan":[{"postHandover":true,"items":[{"name":"On booking","milestone":" 10% "},)"
                      R"(7,{"milestone":"monthly"}]},{"postHandover":"yes","items":{}},3,{"postHandover":false}],"amenities":[" Gym ",null]})");
    objects.push_back(R"({"id":"pp2","name":"P","paymentPlan":null,"amenities":"Pool"})");
    objects.push_back(R"({"id":"pp3","name":"P","paymentPlan":{"items":[]},"paymentPlan":[]})");
    objects.push_back(R"({"name":"no id"})");
    objects.push_back(R"({})");
    std::vector<MapsV3RawJson> texts;
    MapsV3ProjectsById expected;
    for (const std::string& object : objects) {
        texts.push_back(std::make_shared<const std::string>(object));
        try {
            expected.put(MapsV3Project::fromJson(json_read::asObject(json_read::parse(QByteArray::fromStdString(object)))));
        } catch (const MapsV3FormatError&) {
        }
    }
    const MapsV3ProjectList read = maps_v3_catalog_repository::parseCachedProjects(texts);
    ASSERT_EQ(read->size(), expected.values().size());
    for (std::size_t i = 0; i < read->size(); ++i) {
        SCOPED_TRACE((*read)[i].id.toStdString());
        expectSameRecord((*read)[i], expected.values()[i]);
    }
    const MapsV3Project* plans = expected.find(QStringLiteral("pp1"));
    ASSERT_TRUE(plans != nullptr && plans->paymentPlan.has_value());
    EXPECT_EQ(plans->paymentPlan->postHandover, (std::vector<bool>{true, false}));
    EXPECT_EQ(plans->paymentPlan->milestones, (QStringList{QStringLiteral("On booking 10%"), QStringLiteral(" monthly")}));
    EXPECT_TRUE(expected.find(QStringLiteral("pp2"))->paymentPlan.has_value()) << "a null plan is still given";
}

// A catalogue written to the snapshot file's text and read back gives the same records: each project's
// own text, without the white space between its tokens.
TEST(MapsV3CatalogReader, SnapshotWrittenAndReadBackKeepsTheRecords) {
    std::vector<std::string> items;
    for (const std::vector<std::string>& shape : kShapes) {
        items.insert(items.end(), shape.begin(), shape.end());
    }
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const std::string& item) {
                                   try {
                                       (void)maps_v3_api::parseMarkerCatalog(QByteArray::fromStdString(catalogueOf({item})));
                                       return false;
                                   } catch (const MapsV3ApiException&) {
                                       return true;
                                   }
                               }),
                items.end());
    const MapsV3ProjectList records = maps_v3_api::parseMarkerCatalog(QByteArray::fromStdString(catalogueOf(items)));
    MapsV3Snapshot snapshot;
    snapshot.savedAt = dart::DartDateTime::fromMillisecondsSinceEpoch(1'764'576'000'123, true);
    for (const MapsV3Project& project : *records) {
        snapshot.projects.push_back(project.rawText());
    }
    const QByteArray text = maps_v3_cache_native::encodeSnapshot(snapshot);
    EXPECT_FALSE(text.contains(" : ") || text.contains('\n') || text.contains(" ,")) << text.toStdString();
    const boost::json::object written = json_read::asObject(json_read::parse(text));
    EXPECT_EQ(written.size(), 3u);
    EXPECT_EQ(written.at("schemaVersion"), boost::json::value(1));
    EXPECT_EQ(written.at("savedAt"), boost::json::value("2025-12-01T08:00:00.123Z"));
    const std::optional<MapsV3Snapshot> back = maps_v3_cache_native::decodeSnapshot(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->savedAt, snapshot.savedAt);
    const MapsV3ProjectList cached = maps_v3_catalog_repository::parseCachedProjects(back->projects);
    ASSERT_EQ(cached->size(), records->size());
    for (std::size_t i = 0; i < cached->size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(maps_v3_record_text::fields((*cached)[i]), maps_v3_record_text::fields((*records)[i]));
        EXPECT_EQ(maps_v3_record_text::serialised((*cached)[i].rawJson()),
                  maps_v3_record_text::serialised((*records)[i].rawJson()));
    }
}

// The snapshot file gives back every number of the records it was given: a record made of a tree (a
// project page's, a detail's) writes its reals in their shortest form that reads back to the same double,
// integers as integers, read back into the same fields and the same raw object.
TEST(MapsV3CatalogReader, TheSnapshotGivesBackEveryNumberItWasGiven) {
    MapsV3Snapshot snapshot;
    snapshot.savedAt = dart::DartDateTime::fromMillisecondsSinceEpoch(1'764'576'000'123, true);
    std::vector<boost::json::object> given;
    for (const hard_numerals::Numeral& numeral : hard_numerals::kTable) {
        const std::string text(numeral.text);
        if (!std::isfinite(hard_numerals::expectedReal(text))) {
            continue;
        }
        given.push_back(json_read::asObject(json_read::parse(R"({"id":"p)" + std::to_string(given.size()) +
                                                             R"(","name":"P","startingPriceAed":)" + text +
                                                             R"(,"misc":[)" + text + "]}")));
        snapshot.projects.push_back(MapsV3Project::fromJson(given.back()).rawText());
    }
    const std::optional<MapsV3Snapshot> back =
        maps_v3_cache_native::decodeSnapshot(maps_v3_cache_native::encodeSnapshot(snapshot));
    ASSERT_TRUE(back.has_value());
    const MapsV3ProjectList records = maps_v3_catalog_repository::parseCachedProjects(back->projects);
    ASSERT_EQ(records->size(), given.size());
    for (std::size_t i = 0; i < given.size(); ++i) {
        const boost::json::value& number = given[i].at("startingPriceAed");
        SCOPED_TRACE(json_write::serialize(number));
        const double expected = number.is_double() ? number.get_double() : number.to_number<double>();
        ASSERT_TRUE((*records)[i].startingPriceAed.has_value());
        EXPECT_TRUE(hard_numerals::sameBits(*(*records)[i].startingPriceAed, expected));
        const boost::json::value misc = (*records)[i].raw().at("misc").as_array().at(0);
        ASSERT_EQ(misc.kind(), number.kind());
        EXPECT_TRUE(misc.is_double() ? hard_numerals::sameBits(misc.get_double(), number.get_double())
                                     : misc == number);
    }
}
