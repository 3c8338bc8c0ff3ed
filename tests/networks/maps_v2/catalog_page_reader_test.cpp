// The catalogue's one-pass page reader gives what the tree readers give (decodePage, then
// Project::fromJson and CatalogProject::from for each item) for every shape an answer can take: escapes,
// numbers as text, big integers, nesting, duplicate keys, containers where texts are read, truncated input.
#include "networks/maps_v2/catalog_page_reader.h"
#include "networks/maps_v2/maps_v2_api.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace {

struct TreeRead {
    CatalogPageAnswer page;
    std::vector<std::optional<projects::Project>> projects;
};

TreeRead treeRead(const QByteArray& body) {
    TreeRead read{MapsV2Api::decodePage(body), {}};
    for (const boost::json::object& item : read.page.items) {
        try {
            read.projects.emplace_back(projects::Project::fromJson(item));
        } catch (const projects::ProjectReadError&) {
            read.projects.emplace_back();
        }
    }
    return read;
}

// Every value the record keeps is the one CatalogProject::from gives for the tree's project.
void expectSameRecord(const CatalogProject& record, const CatalogProject& fromTree) {
    EXPECT_EQ(record.name, fromTree.name);
    EXPECT_EQ(record.status, fromTree.status);
    EXPECT_EQ(record.developerName, fromTree.developerName);
    EXPECT_EQ(record.districtName, fromTree.districtName);
    EXPECT_EQ(record.emirate, fromTree.emirate);
    EXPECT_EQ(record.ownershipType, fromTree.ownershipType);
    EXPECT_EQ(record.stableId, fromTree.stableId);
    EXPECT_EQ(record.thumbnail, fromTree.thumbnail);
    EXPECT_EQ(record.unitTypes, fromTree.unitTypes);
    EXPECT_EQ(record.unitLayouts, fromTree.unitLayouts);
    EXPECT_EQ(record.minPrice, fromTree.minPrice);
    EXPECT_EQ(record.location, fromTree.location);
    EXPECT_EQ(record.hasBrochure, fromTree.hasBrochure);
    EXPECT_EQ(record.hasPaymentPlan, fromTree.hasPaymentPlan);
    EXPECT_EQ(record.syncArchived, fromTree.syncArchived);
    EXPECT_EQ(record.shownOnMap(), fromTree.shownOnMap());
    EXPECT_EQ(record.nameKey, fromTree.nameKey);
    EXPECT_EQ(record.developerKey, fromTree.developerKey);
    EXPECT_EQ(record.districtKey, fromTree.districtKey);
    EXPECT_EQ(record.emirateKey, fromTree.emirateKey);
    EXPECT_EQ(record.statusKey, fromTree.statusKey);
    EXPECT_EQ(record.ownershipKey, fromTree.ownershipKey);
    EXPECT_EQ(record.pricePerSqft, fromTree.pricePerSqft);
    EXPECT_EQ(record.handoverDate, fromTree.handoverDate);
}

void expectSameAsTree(const char* body) {
    SCOPED_TRACE(body);
    const QByteArray text(body);
    const TreeRead expected = treeRead(text);
    const CatalogPageRecords page = catalog_page_reader::read(text);
    EXPECT_EQ(page.keys, expected.page.keys);
    EXPECT_EQ(page.nextCursor, expected.page.nextCursor);
    EXPECT_EQ(page.last, expected.page.last);
    ASSERT_EQ(page.recordOf.size(), expected.projects.size());
    std::size_t readable = 0;
    for (std::size_t i = 0; i < page.recordOf.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(page.record(i) != nullptr, expected.projects[i].has_value());
        if (page.record(i) == nullptr) {
            continue;
        }
        EXPECT_EQ(page.recordOf[i], static_cast<std::ptrdiff_t>(readable++)) << "records keep the items' order";
        const CatalogProject& record = *page.record(i);
        // The full project, read again from the item's own bytes, is the tree's.
        EXPECT_TRUE(record.project() == *expected.projects[i]);
        EXPECT_EQ(&record.project(), &record.project()) << "read once, then kept";
        expectSameRecord(record, CatalogProject::from(*expected.projects[i]));
    }
}

}  // namespace

TEST(CatalogPageReader, PagesAndTheirEndsReadAsTheTreeReadsThem) {
    for (const char* body : {
             R"({"data":[{"id":1},2,null,[{"id":9}],{"id":3}],"pagination":{"nextCursor":"c"}})",
             R"({"data":null,"items":[{"id":1}],"pagination":{"nextCursor":"c","isDone":false}})",
             R"({"items":[{"id":1}],"data":[{"id":2}]})",
             R"({"data":{"id":1},"items":[{"id":1}]})",
             R"({"data":"none","items":[{"id":1}]})",
             R"({"data":[],"pagination":{"nextCursor":"c","isDone":"true"}})",
             R"({"data":[],"pagination":{"nextCursor":"c","is_done":true}})",
             R"({"data":[],"pagination":{"nextCursor":5}})",
             R"({"data":[],"pagination":{"nextCursor":2.5e0}})",
             R"({"data":[],"pagination":{"nextCursor":null}})",
             R"({"data":[],"pagination":{"nextCursor":""}})",
             R"({"data":[],"pagination":{"nextCursor":["c"]}})",
             R"({"data":[],"pagination":"next"})",
             R"({"data":[{"id":1}],"data":[{"id":2},{"id":3}]})",
             R"({"data":[],"pagination":{"nextCursor":"a","nextCursor":"b"}})",
             R"([{"id":1}])",
             R"("text")",
             "not json",
             "",
             R"({"data":[{"id":1},{"id":2)",
             R"({"data":[{"id":1}]} {"data":[]})",
             R"( {"data":[{"id":1}]}  )",
         }) {
        expectSameAsTree(body);
    }
}

TEST(CatalogPageReader, ItemsReadAsTheTreeReadsThem) {
    for (const char* body : {
             // Keys: "project_id" first, a null one passed over, numbers and texts as text.
             R"({"data":[{"project_id":7,"id":9},{"project_id":null,"id":"a"},{"name":"no id"},{"id":null}]})",
             // Escapes, surrogate pairs and non-Latin text.
             R"({"data":[{"id":"a\u00e9","name":"Caf\u00e9 \ud83c\udfd9 \"Tower\"\n","developer":{"name":"Em\\aar"},)"
             R"("district":{"name":"\u062f\u0628\u064a"},"status":"Sold\tOut"}]})",
             // Numbers as text, big integers, reals.
             R"({"data":[{"id":"  42 ","minPrice":"1,265,000","maxPrice":1e6,"min_area":"424","max_area":1265.0,)"
             R"("serviceCharge":"13.5","noc":-0.5,"eoi":"x12","pricePerSqft":"2,100.75"},)"
             R"({"id":18446744073709551615,"project_id":9223372036854775808},)"
             R"({"id":250000.0,"name":12,"status":-3,"handover":2027,"emirate":1.5e3},)"
             R"({"id":"+12","name":true,"minPrice":true,"maxPrice":false,"project_id":false},)"
             R"({"id":"12abc","starting_price_aed":"1e3","price_per_sqft_aed":"Infinity"}]})",
             // Alias order: the first given (and not null) wins, even when it reads as nothing.
             R"({"data":[{"id":1,"name":null,"project_name":"Second","title":"Third",)"
             R"("unitPriceRange":{"to":5},"starting_price_aed":"7","maxPrice":9,)"
             R"("unitAreaRange":null,"minArea":100,"district":{},"area_name":"JVC","developer":{"name":null},)"
             R"("developer_name":"Binghatti","handover_date":"2027-03-30","handoverDate":"Q1 2026"},)"
             R"({"id":2,"unitPriceRange":{"from":"bad"},"starting_price_aed":5}]})",
             // Nesting: members nothing reads hold any value.
             R"({"data":[{"id":1,"developer":{"name":"E","logo":{"a":[1,{"b":[[],{}]}]}},)"
             R"("point":{"extra":[[]],"lat":"25.1","lng":55.2},"misc":{"deep":[[[[{"x":null}]]]]},)"
             R"("tags":[{"name":"x"}],"description":"About"}]})",
             // Locations.
             R"({"data":[{"id":1,"latitude":25.1},{"id":2,"latitude":"25.045860","longitude":"55.191571"},)"
             R"({"id":3,"point":null,"latitude":25,"longitude":55},{"id":4,"point":{"lat":95,"lon":55}},)"
             R"({"id":5,"point":{"lat":25,"lon":null,"lng":55}},{"id":6,"point":{"lat":25}},)"
             R"({"id":7,"latitude":null,"longitude":55}]})",
             // Duplicate keys: the tree's rule holds.
             R"({"data":[{"id":1,"name":"A","name":"B"},{"id":2,"point":{"lat":1,"lat":2,"lng":3}},)"
             R"({"id":3,"amenities":["a"],"amenities":["b"]},{"id":4,"saleTypes":{"a":true,"a":false}},)"
             R"({"id":5,"paymentPlan":{"x":"1","x":"2"}},{"id":6,"id":7},{"id":8,"images":[{"url":"a","url":"b"}]}]})",
             // Containers where a text or number is read.
             R"({"data":[{"id":1,"name":{"en":"X"},"status":["a"]},{"id":{"n":1}},{"id":2,"minPrice":[1]},)"
             R"({"id":3,"point":{"lat":[25],"lng":55}},{"id":4,"amenities":[["x"]]},{"id":5,"images":[{"url":{"x":1}}]},)"
             R"({"id":6,"paymentPlan":[{"title":["t"]}]},{"id":7,"paymentPlan":[["a"]]},{"id":8,"brochure":{"u":1}}]})",
             // Nested aliases that are not objects: the item cannot be read.
             R"({"data":[{"id":1,"developer":"not an object"},{"id":2,"point":[25,55]},{"id":3,"unitAreaRange":5},)"
             R"({"id":4,"district":true},{"id":5,"unitPriceRange":"1-2"},{"id":6,"name":"kept"}]})",
             // Lists of texts.
             R"({"data":[{"id":1,"images":[{"url":" u1 "},"u2",null,{"url":null},{"href":"x"},"",7,{"url":8}]},)"
             R"({"id":2,"images":[],"project_image":" p "},{"id":3,"images":"x","all_images":["y"]},)"
             R"({"id":4,"images":null,"all_images":null,"gallery":[{"url":"g"}]},{"id":5,"images":{"url":"o"}},)"
             R"({"id":6,"project_image":"  "},{"id":7,"project_image":5},)"
             R"({"id":8,"amenities":[{"name":" Gym "},"Pool",null,{"name":""},true],"amenity_list":["x"]},)"
             R"({"id":9,"amenities":"Pool","amenity_list":["x"],"finishes":[{"name":"Marble"}],)"
             R"("unit_types":[{"name":"1BR"},"2BR"],"unitLayouts":null,"unit_layouts":["L1"]}]})",
             // Sale types.
             R"({"data":[{"id":1,"saleTypes":{"offplan":true,"resale":false,"x":1,"y":"true","z":1.0,"w":2,"v":"yes","u":null}},)"
             R"({"id":2,"saleTypes":[{"name":"A"}," b ",null]},{"id":3,"saleTypes":"offplan"},)"
             R"({"id":4,"saleTypes":{"w":[true],"k":true}}]})",
             // Payment plans: lists, objects of items or milestones, texts.
             R"({"data":[{"id":1,"paymentPlan":[{"title":"Down","percent":10.0},"60/40",null,)"
             R"({"name":"Booking","percentage":"20","stage":"Q1"},{"title":null,"name":"N","milestone":"M"},5]},)"
             R"({"id":2,"payment_plan":{"items":[{"name":"Booking","percentage":"20"}],"other":"x"}},)"
             R"({"id":3,"payment_plan":{"other":"x","items":[{"name":"Late"}]}},)"
             R"({"id":4,"paymentPlan":{"Booking":"10%","Handover":null,"Later":90,"items":null}},)"
             R"({"id":5,"paymentPlan":{"items":"none","a":"b"}},{"id":6,"paymentPlans":null,"payment_plan_summary":"70/30"},)"
             R"({"id":7,"paymentPlan":{"items":{"a":1}}},{"id":8,"paymentPlan":{"a":[1],"items":[]}},)"
             R"({"id":9,"paymentPlan":{"a":{"b":1}}},{"id":10,"paymentPlans":[],"paymentPlan":["x"]}]})",
             // Texts and lists that repeat over a page are shared: equal ones alike, near ones apart.
             R"({"data":[{"id":1,"status":"Ready","amenities":["Gym","Pool"],"unitTypes":["1BR"],)"
             R"("paymentPlan":[{"title":"Down","percent":10}],"saleTypes":{"offplan":true}},)"
             R"({"id":2,"status":"Ready","amenities":[" Gym ","Pool"],"unitTypes":["1BR","2BR"],)"
             R"("paymentPlan":[{"title":"Down","percent":20}],"saleTypes":["offplan"]},)"
             R"({"id":3,"status":"ready","amenities":["Pool","Gym"],"unitTypes":[{"name":"1BR"}],)"
             R"("paymentPlan":[{"title":"Down","percent":10},{"title":"Down"}],"saleTypes":{"offplan":1}},)"
             R"({"id":4,"status":"Ready","amenities":["Gym",7],"paymentPlan":[{"title":"Down","percent":"10"}],)"
             R"("payment_plan_summary":{"Down":"10"},"developer":{"name":"Ready"},"handover":"Ready"}]})",
             // Where an item starts: spaces before its first key, a first key with escapes, no key at all,
             // braces inside the texts before it.
             R"({"data":[ {  )" "\n\t" R"( "id":1,"name":"{not an item}"} , {"\u0069d":2,"name":"escaped"},{},)"
             R"({"name":"}{","id":3},)" "\n" R"({"description":"[{\"id\":9}]","id":4}]})",
             // Sync statuses: "archived" in any case hides the project from the map.
             R"({"data":[{"id":1,"syncStatus":"ARCHIVED","latitude":25,"longitude":55},)"
             R"({"id":2,"sync_status":"Archived ","latitude":25,"longitude":55},{"id":3,"status":"Archived","point":{"lat":1,"lng":2}}]})",
             // Brochure: the first one that is not blank.
             R"({"data":[{"id":1,"brochure_link":"  ","brochurePdf":" b.pdf ","pdf":"p.pdf"},)"
             R"({"id":2,"brochure":null,"pdfUrl":12},{"id":3,"brochure_url":""}]})",
         }) {
        expectSameAsTree(body);
    }
}

TEST(CatalogPageReader, ReadsTheHandoverDatesOnceAcrossPages) {
    HandoverDates dates;
    const CatalogPageRecords first = catalog_page_reader::read(R"({"data":[{"id":1,"handover":"Q1 2026"}]})", &dates);
    const CatalogPageRecords second =
        catalog_page_reader::read(R"({"data":[{"id":2,"handover":"Q1 2026"},{"id":3,"handover":"soon"}]})", &dates);
    ASSERT_TRUE(first.record(0) && second.record(0) && second.record(1));
    ASSERT_TRUE(first.record(0)->handoverDate.has_value());
    EXPECT_EQ(first.record(0)->handoverDate->year(), 2026);
    EXPECT_EQ(second.record(0)->handoverDate, first.record(0)->handoverDate);
    EXPECT_FALSE(second.record(1)->handoverDate.has_value());
}

// A page's own texts (names, keys, ids, links) are made together, yet each behaves as a QString of its
// own: it outlives the page and its records, and a copy changed (even the last one left) changes no other.
TEST(CatalogPageReader, OwnTextsOutliveTheirPageAndStayApart) {
    // Enough items for several shared blocks, a name too long to share one, a name in Arabic.
    QByteArray body = R"({"data":[)";
    constexpr int kItems = 3000;
    for (int i = 0; i < kItems; ++i) {
        body += QByteArray(i == 0 ? "" : ",") + R"({"id":)" + QByteArray::number(i) + R"(,"name":"Tower )" +
                QByteArray::number(i) + R"( Residences","images":["https://p/)" + QByteArray::number(i) + R"(.jpg"]})";
    }
    const QByteArray longName(3000, 'L');
    body += R"(,{"id":"X-1","name":")" + longName + R"("},{"id":"A","name":"\u0628\u0631\u062c Marina"}]})";
    std::vector<QString> names;
    std::vector<QString> keys;
    QString lastId;
    QString lastThumbnail;
    {
        const CatalogPageRecords page = catalog_page_reader::read(body);
        ASSERT_EQ(page.records.size(), std::size_t(kItems + 2));
        for (const CatalogProject& record : page.records) {
            names.push_back(record.name);
            keys.push_back(record.nameKey);
        }
        lastId = page.records[kItems - 1].stableId;
        lastThumbnail = page.records[kItems - 1].thumbnail;
        EXPECT_EQ(page.keys[kItems - 1], QStringLiteral("2999"));
    }
    for (int i = 0; i < kItems; i += 997) {
        EXPECT_EQ(names[i], QStringLiteral("Tower %1 Residences").arg(i));
        EXPECT_EQ(keys[i], QStringLiteral("tower %1 residences").arg(i));
    }
    EXPECT_EQ(names[kItems], QString::fromLatin1(longName));
    EXPECT_EQ(names[kItems + 1], QStringLiteral(u"برج Marina"));
    EXPECT_EQ(keys[kItems + 1], QStringLiteral(u"برج marina"));
    EXPECT_EQ(lastId, QStringLiteral("2999"));
    EXPECT_EQ(lastThumbnail, QStringLiteral("https://p/2999.jpg"));
    EXPECT_EQ(QStringView(lastId).data()[lastId.size()], u'\0') << "ended as every QString is";
    // Changed while others share its block, then changed as the last one left of its block.
    names[1] += QStringLiteral(" and more");
    names[1].replace(0, 5, QStringLiteral("T"));
    EXPECT_EQ(names[1], QStringLiteral("T 1 Residences and more"));
    EXPECT_EQ(names[2], QStringLiteral("Tower 2 Residences"));
    EXPECT_EQ(keys[1], QStringLiteral("tower 1 residences"));
    QString alone = names[5];
    names.clear();
    keys.clear();
    lastId.clear();
    lastThumbnail.clear();
    alone += QString(40'000, u'x');
    EXPECT_TRUE(alone.startsWith(QStringLiteral("Tower 5 Residences")));
    EXPECT_EQ(alone.size(), 18 + 40'000);
}

// The records' lower-cased keys are QString::toLower's, for Latin and other scripts alike.
TEST(CatalogProjectKeys, AreTheLowerCaseOfEachText) {
    for (const QString& text : {QStringLiteral("Azure Residences"), QStringLiteral("already lower"), QString(),
                                QStringLiteral("MiXeD 123 [Z@A]"), QStringLiteral("ÉCOLE Tower"),
                                QStringLiteral("دبي مارينا"), QStringLiteral("İSTANBUL ΣΟΦΙΑ")}) {
        SCOPED_TRACE(text.toStdString());
        projects::Project project;
        project.name = text;
        project.status = text;
        project.developerName = text;
        project.districtName = text;
        project.emirate = text;
        project.ownershipType = text;
        const CatalogProject record = CatalogProject::from(project);
        for (const QString* key : {&record.nameKey, &record.statusKey, &record.developerKey, &record.districtKey,
                                   &record.emirateKey, &record.ownershipKey}) {
            EXPECT_EQ(*key, text.toLower());
        }
    }
    EXPECT_TRUE(CatalogProject::from(projects::Project{}).developerKey.isEmpty());
}
