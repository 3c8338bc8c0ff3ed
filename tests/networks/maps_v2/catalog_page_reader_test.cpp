// The catalogue's On-Demand page reader gives, for every shape an answer can take (escapes, numbers as
// text, big integers, nesting, duplicate keys, containers where texts are read, truncated input), the
// page the catalogue's rules give ("data", else "items"; the page's end), stated case by case, and each
// item's record as the record reader of a single project gives it (Project::fromJson, then
// CatalogProject::from), which reads a record's whole project from its item's text: the two are kept
// equal here.
#include "networks/maps_v2/catalog_page_reader.h"
#include "support/hard_numerals.h"
#include "utils/json_read.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace {

// Each item's project as the record reader of a single project reads it from the item's own text (none
// when it cannot).
std::vector<std::optional<projects::Project>> projectsOf(const QByteArray& body,
                                                         const CatalogPageRecords& page) {
    std::vector<std::optional<projects::Project>> projects;
    for (const CatalogPageRecords::Span& text : page.texts) {
        const boost::json::value item =
            json_read::parse(std::string_view(body.constData() + text.offset, text.size));
        try {
            projects.emplace_back(projects::Project::fromJson(item.as_object()));
        } catch (const projects::ProjectReadError&) {
            projects.emplace_back();
        }
    }
    return projects;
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

// Each record of the page is the one the record reader of a single project gives for its item; an item
// that reader refuses has none.
void expectSameAsTree(const QByteArray& text) {
    SCOPED_TRACE(text.left(400).toStdString());
    const CatalogPageRecords page = catalog_page_reader::read(text);
    if (!json_read::tryParse(std::string_view(text.constData(), static_cast<std::size_t>(text.size())))) {
        EXPECT_TRUE(page.keys.empty() && page.last && !page.nextCursor) << "text that is not JSON is no page";
    }
    const std::vector<std::optional<projects::Project>> expected = projectsOf(text, page);
    ASSERT_EQ(page.recordOf.size(), expected.size());
    ASSERT_EQ(page.keys.size(), expected.size());
    std::size_t readable = 0;
    for (std::size_t i = 0; i < page.recordOf.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(page.record(i) != nullptr, expected[i].has_value());
        if (page.record(i) == nullptr) {
            continue;
        }
        EXPECT_EQ(page.recordOf[i], static_cast<std::ptrdiff_t>(readable++)) << "records keep the items' order";
        const CatalogProject& record = *page.record(i);
        // The full project, read again from the item's own bytes, is the single reader's.
        EXPECT_TRUE(record.project() == *expected[i]);
        EXPECT_EQ(&record.project(), &record.project()) << "read once, then kept";
        expectSameRecord(record, CatalogProject::from(*expected[i]));
    }
}

}  // namespace

// The page by the catalogue's rules: the object items of "data" (else of "items", when "data" is missing
// or null), each keyed by "project_id", else "id", as text; "pagination"'s "nextCursor" as text, the page
// the last unless that cursor is given and not empty and "isDone" or "is_done" is not true. A body that
// is not JSON, or not an object, is a last page without items.
TEST(CatalogPageReader, PagesAndTheirEndsFollowTheCataloguesRules) {
    struct Case {
        const char* body;
        const char* keys;
        const char* cursor;  // null: none
        bool last;
    };
    const Case cases[] = {
        {R"({"data":[{"id":1},2,null,[{"id":9}],{"id":3}],"pagination":{"nextCursor":"c"}})", "1,3", "c",
         false},
        {R"({"data":null,"items":[{"id":1}],"pagination":{"nextCursor":"c","isDone":false}})", "1", "c",
         false},
        {R"({"items":[{"id":1}],"data":[{"id":2}]})", "2", nullptr, true},
        {R"({"data":{"id":1},"items":[{"id":1}]})", "", nullptr, true},
        {R"({"data":"none","items":[{"id":1}]})", "", nullptr, true},
        {R"({"data":[],"pagination":{"nextCursor":"c","isDone":"true"}})", "", "c", false},
        {R"({"data":[],"pagination":{"nextCursor":"c","is_done":true}})", "", "c", true},
        {R"({"data":[],"pagination":{"nextCursor":5}})", "", "5", false},
        {R"({"data":[],"pagination":{"nextCursor":2.5e0}})", "", "2.5", false},
        {R"({"data":[],"pagination":{"nextCursor":null}})", "", nullptr, true},
        {R"({"data":[],"pagination":{"nextCursor":""}})", "", "", true},
        {R"({"data":[],"pagination":{"nextCursor":["c"]}})", "", "[c]", false},
        {R"({"data":[],"pagination":"next"})", "", nullptr, true},
        {R"({"data":[{"id":1}],"data":[{"id":2},{"id":3}]})", "2,3", nullptr, true},
        {R"({"data":[],"pagination":{"nextCursor":"a","nextCursor":"b"}})", "", "b", false},
        {R"({"data":[{"project_id":"p7","id":1},{"id":"x"},{"name":"none"}]})", "p7,x,", nullptr, true},
        {R"( {"data":[{"id":1}]}  )", "1", nullptr, true},
        {R"([{"id":1}])", "", nullptr, true},
        {R"("text")", "", nullptr, true},
        {"not json", "", nullptr, true},
        {"", "", nullptr, true},
        {R"({"data":[{"id":1},{"id":2)", "", nullptr, true},
        {R"({"data":[{"id":1}]} {"data":[]})", "", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const CatalogPageRecords page = catalog_page_reader::read(c.body);
        QStringList keys;
        for (const QString& key : page.keys) {
            keys.push_back(key);
        }
        EXPECT_EQ(keys.join(QLatin1Char(',')), QString::fromUtf8(c.keys));
        EXPECT_EQ(page.nextCursor,
                  c.cursor ? std::optional<QString>(QString::fromUtf8(c.cursor)) : std::nullopt);
        EXPECT_EQ(page.last, c.last);
        expectSameAsTree(c.body);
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
             // Blank in Unicode's white space only (no-break and ideographic spaces), and not blank.
             "{\"data\":[{\"id\":1,\"brochure_link\":\"\xC2\xA0 \xE3\x80\x80\"},"
             "{\"id\":2,\"brochure_link\":\"\xC2\xA0x\"},{\"id\":3,\"brochure_link\":\"\xC3\xA9\"}]}",
         }) {
        expectSameAsTree(body);
    }
}

// The search keys of names of every length up to and past two runs of eight, with capitals, the bytes
// around them and a letter above Latin at each place, are the lower case of each name.
TEST(CatalogPageReader, NameKeysAreTheLowerCaseOfEveryName) {
    const std::string letters = "@AZ[`az{ 0M";
    std::string body = R"({"data":[)";
    int id = 0;
    for (std::size_t length = 1; length <= 27; ++length) {
        for (std::size_t above = 0; above <= length; ++above) {  // `length`: none above Latin
            std::string name;
            for (std::size_t i = 0; i < length; ++i) {
                name += i == above ? std::string("\xC3\x89") : std::string(1, letters[(i + length) % letters.size()]);
            }
            body += id == 0 ? "" : ",";
            ++id;
            body += R"({"id":)" + std::to_string(id) + R"(,"name":")" + name + R"("})";
        }
    }
    body += "]}";
    expectSameAsTree(body.c_str());
}

// Numbers given as text are read to the double the tree readers give, the short ones (read by a product
// or quotient of exact doubles) as well as those the library reads; the hard numerals as texts and as
// numbers.
TEST(CatalogPageReader, NumbersAsTextReadToTheTreesDoubles) {
    QByteArray page = R"({"data":[)";
    const auto add = [&page](const QByteArray& text) {
        page += (page.endsWith('[') ? "" : ",") + QByteArray(R"({"id":1,"minPrice":")") + text +
                R"(","latitude":")" + text + R"(","longitude":"55.1"})";
    };
    for (const hard_numerals::Numeral& numeral : hard_numerals::kTable) {
        const QByteArray text(numeral.text.data(), static_cast<qsizetype>(numeral.text.size()));
        add(text);
        page += R"(,{"id":2,"minPrice":)" + text + R"(,"latitude":)" + text + R"(,"longitude":55.1})";
    }
    for (const char* text : {"0", "-0", "0.0", "-0.000", "007", "25.045860", "-25.045860", "1,265,000", "1e3", "1E+3",
                             "2.5e-3", "1e22", "1e23", "1e-22", "1e-23", "123456789012345", "1234567890123456",
                             "0.123456789012345", "0.1234567890123456", "9007199254740993", "1.7976931348623157e308",
                             "4.9e-324", "1e400", "1.5e-22", "12345e-25", "999999999999999e22"}) {
        add(text);
    }
    std::uint64_t state = 0x9e3779b97f4a7c15ULL;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 3000; ++i) {
        const int digits = 1 + static_cast<int>(next() % 17);
        QByteArray text = next() % 4 == 0 ? "-" : "";
        QByteArray run = QByteArray::number(static_cast<qulonglong>(next() % 1000000000000000000ULL)).left(digits);
        const int point = static_cast<int>(next() % (run.size() + 1));
        text += point == 0 || point == run.size() ? run : run.left(point) + "." + run.mid(point);
        if (next() % 3 == 0) {
            text += "e" + QByteArray::number(static_cast<int>(next() % 61) - 30);
        }
        add(text);
    }
    page += "]}";
    expectSameAsTree(page.constData());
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


// The stand-in's shapes and the kinds each member can take, read as the tree reads them.
TEST(CatalogPageReader, UsualPagesReadAsTheTreeReadsThem) {
    for (const char* body : {
             // The stand-in's shapes.
             R"({"data":[{"id":1000,"name":"Azure Residences","status":"available","developer":{"name":"Emaar Properties"},)"
             R"("district":{"name":"Dubai Marina"},"emirate":"Dubai","point":{"lat":25.0910984,"lng":55.149199200000005},)"
             R"("unitAreaRange":{"from":449.0,"to":870.0},"handover":"Q1 2026","unitTypes":["Studio","1BR"],)"
             R"("amenities":[{"name":"Gym"},{"name":"Kids play area"}],"ownership_type":"Freehold",)"
             R"("paymentPlan":[{"title":"Down payment","percent":10.0},{"title":"On handover","percent":30}],)"
             R"("brochure_link":"http://h/demo-files/projects/1000/brochure.pdf","images":[{"url":"https://i/p/0.jpg"}],)"
             R"("unitPriceRange":{"from":2350000.0,"to":3970000.0}},)"
             R"({"project_id":"1001","project_name":"Marina Residences","availability_status":"launching",)"
             R"("developer_name":"Binghatti","area_name":"Jumeirah Village Circle","emirate_name":"Dubai",)"
             R"("latitude":"25.045860","longitude":"55.191571","min_area":"424","max_area":1265.0,)"
             R"("handover_date":"2027-03-30","unit_types":[{"name":"1BR"},{"name":"2BR"}],"amenity_list":["Pool","Gym"],)"
             R"("payment_plan":{"items":[{"name":"Booking","percentage":"20"},{"name":"Handover","percentage":"40"}]},)"
             R"("service_charge":"13","starting_price_aed":"1,265,000","max_price_aed":"2,290,000"},)"
             R"({"id":"LI-0002","title":"Creek Residences","status":"under_construction","developerName":"Emaar Properties",)"
             R"("districtName":"Downtown Dubai","emirateName":"Dubai","latitude":25.195985,"longitude":55.259964,)"
             R"("minArea":851.0,"maxArea":2025.0,"handoverDate":"2028 Q1","unit_types":["2BR","3BR","Townhouse"],)"
             R"("payment_plan":"60/40","saleTypes":{"offplan":true,"resale":false},"minPrice":3510000.0,"maxPrice":9300000.0},)"
             R"({"id":"20003","name":"Grove Residences","project_status":"under_construction",)"
             R"("developer_name":"دار الواحة للتطوير","districtName":"City Walk","emirate":"Dubai",)"
             R"("latitude":25.20194305346684,"longitude":55.25918037210064,"minArea":1848.0,"handover":"2028",)"
             R"("unit_types":["3BR"],"finishes":["Premium","Shell and core"],)"
             R"("payment_plan_summary":{"On booking":"20%","On handover":"80%"},"start_of_sales":"2026-01-01",)"
             R"("gallery":["https://i/p/3.jpg",""],"min_price":2560000.0,"max_price":"4575000","pricePerSqft":1385.0},)"
             R"({"id":"DXB-20004","project_name":"Harbour Residences","status":"ready","syncStatus":"synced",)"
             R"("developer":{"name":"Meraas","website":"https://d"},"area_name":"Palm Jumeirah","point":{"lat":"25.1176","lon":"55.1409"},)"
             R"("handoverDate":"2029-03-01T00:00:00Z","paymentPlans":{"items":[{"title":"Booking","percent":30.0},null,"On handover"]},)"
             R"("brochurePdfUrl":"http://h/b.pdf","project_description":"A launch.","starting_price_aed":780000.0},)"
             R"({"id":"20207","name":"Bay Lofts","sync_status":"archived","latitude":null,"longitude":55.2}],)"
             R"("pagination":{"total":6,"limit":2000,"isDone":false,"nextCursor":"page-2000"}})",
             // White space everywhere, members in another order, a last page, an empty list.
             " \n{ \"pagination\" : { \"isDone\" : true , \"nextCursor\" : null } ,\t\"data\" : [ { \"id\" : 7 ,"
             " \"name\" : \"Seven\" } ] , \"meta\" : [ 1 , { \"x\" : \"A\" } ] } \r\n",
             R"({"data":[],"pagination":{"nextCursor":5,"is_done":false}})",
             R"({"data":[{"id":1}]})",
             // Kinds the general reader reads in its own way: numbers and flags as texts and lists.
             R"({"data":[{"id":"  42 ","minPrice":"1,265,000","maxPrice":1e6,"min_area":"424","max_area":1265.0,)"
             R"("noc":-0.5,"eoi":"x12","pricePerSqft":"2,100.75","latitude":-0,"longitude":-0.0},)"
             R"({"id":250000.0,"name":12,"status":-3,"handover":2027,"emirate":1.5e3,"project_image":5},)"
             R"({"id":"+12","name":true,"minPrice":true,"maxPrice":false,"project_id":false,"starting_price_aed":"1e3"},)"
             R"({"id":9,"images":[{"url":" u1 "},"u2",null,{"url":null},{"href":["x"]},"",7,{"url":8}],"amenities":[1,true,null]},)"
             R"({"id":10,"images":"x","all_images":["y"],"unitTypes":[" 1BR ",2,true,{"name":3}],"unitLayouts":{"a":1}},)"
             R"({"id":11,"saleTypes":[{"name":"A"}," b ",null],"paymentPlan":{"Booking":"10%","Handover":null,"items":null}},)"
             R"({"id":12,"paymentPlan":{"a":[1],"items":[]},"payment_plan":5,"saleTypes":"offplan","point":null,"district":{}},)"
             R"({"id":13,"unitPriceRange":{"to":5},"starting_price_aed":"7","developer":{"name":null},"developer_name":"B"}]})",
         }) {
        expectSameAsTree(body);
    }
    // Many items: lists and texts shared over the page as the general reader shares them.
    QByteArray many = R"({"data":[)";
    for (int i = 0; i < 500; ++i) {
        many += QByteArray(i == 0 ? "" : ",") + R"({"id":)" + QByteArray::number(i) + R"(,"name":"T )" +
                QByteArray::number(i) + R"(","status":"Ready","unitTypes":["1BR","2BR"],"latitude":25.)" +
                QByteArray::number(i) + R"(,"longitude":55.1})";
    }
    many += "]}";
    expectSameAsTree(many);
    const std::optional<CatalogPageRecords> page = catalog_page_reader::read(many);
    ASSERT_TRUE(page && page->records.size() == 500);
    EXPECT_TRUE(page->records[0].unitTypes.isSharedWith(page->records[499].unitTypes));
    EXPECT_TRUE(page->records[0].statusKey.isSharedWith(page->records[499].statusKey));
}

// Escapes, keys given twice, containers where scalars are read, numbers past what an int64 or a short
// real holds, lists that are not "data", and text that is not JSON.
TEST(CatalogPageReader, UnusualPagesReadAsTheTreeReadsThem) {
    for (const std::string& body : std::vector<std::string>{
             // Escapes, in a value and in a key.
             R"({"data":[{"id":1,"name":"Caf\u00e9"}]})",
             R"({"data":[{"id":1,"n\u0061me":"A"}]})",
             R"({"data":[{"id":1}],"pagination":{"nextCursor":"a\/b"}})",
             // Keys given twice: of an item, a nested object, a list's element, flags, a plan, the page.
             R"({"data":[{"id":1,"name":"A","name":"B"}]})",
             R"({"data":[{"id":1,"point":{"lat":1,"lat":2,"lng":3}}]})",
             R"({"data":[{"id":1,"images":[{"url":"a","url":"b"}]}]})",
             R"({"data":[{"id":1,"saleTypes":{"a":true,"a":false}}]})",
             R"({"data":[{"id":1,"paymentPlan":{"x":"1","x":"2"}}]})",
             R"({"data":[{"id":1,"paymentPlan":[{"title":"a","title":"b"}]}]})",
             R"({"data":[{"id":1}],"data":[{"id":2}]})",
             R"({"data":[],"pagination":{"nextCursor":"a","nextCursor":"b"}})",
             R"({"data":[],"pagination":{},"pagination":{}})",
             // Containers where a scalar is read, scalars where an object is read.
             R"({"data":[{"id":1,"name":{"en":"X"}}]})",
             R"({"data":[{"id":{"n":1}}]})",
             R"({"data":[{"id":1,"point":{"lat":[25],"lng":55}}]})",
             R"({"data":[{"id":1,"amenities":[["x"]]}]})",
             R"({"data":[{"id":1,"images":[{"url":{"x":1}}]}]})",
             R"({"data":[{"id":1,"paymentPlan":[["a"]]}]})",
             R"({"data":[{"id":1,"paymentPlan":{"items":{"a":1}}}]})",
             R"({"data":[{"id":1,"paymentPlan":{"a":{"b":1}}}]})",
             R"({"data":[{"id":1,"saleTypes":{"w":[true]}}]})",
             R"({"data":[{"id":1,"developer":"not an object"}]})",
             R"({"data":[{"id":1,"point":[25,55]}]})",
             R"({"data":[],"pagination":{"nextCursor":["c"]}})",
             R"({"data":[],"pagination":"next"})",
             // Numbers past an int64, a long mantissa, an exponent.
             R"({"data":[{"id":18446744073709551615}]})",
             R"({"data":[{"id":1,"minPrice":12345678901234567}]})",
             R"({"data":[{"id":1,"minPrice":1.5e300}]})",
             R"({"data":[{"id":1,"latitude":0.12345678901234567891}]})",
             // Lists that are not "data", or items that are not objects or have no key.
             R"({"items":[{"id":1}]})",
             R"({"data":null,"items":[{"id":1}]})",
             R"({"data":{"id":1}})",
             R"({"data":[{"id":1},2]})",
             R"({"data":[{}]})",
             R"({"pagination":{"nextCursor":"c"}})",
             R"([{"id":1}])",
             // Not JSON, or more than one value.
             "",
             "not json",
             R"({"data":[{"id":1},{"id":2)",
             R"({"data":[{"id":1},]})",
             R"({"data":[{"id":1}]} {"data":[]})",
             R"({"data":[{"id":1 /* one */}]})",
             R"({"data":[{"id":01}]})",
             "{\"data\":[{\"id\":1,\"name\":\"\xc3\x28\"}]}",
             "{\"data\":[{\"id\":1,\"name\":\"tab\there\"}]}",
         }) {
        expectSameAsTree(QByteArray::fromStdString(body));
    }
    // Nesting around the deepest the tree takes, and far past it, in a member read (a name): read as deep
    // as the answer's tree would take it.
    for (const int depth : {505, 508, 509, 510, 511, 512, 100'000}) {
        SCOPED_TRACE(depth);
        const std::string nested = std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
        expectSameAsTree(QByteArray::fromStdString(R"({"data":[{"id":1,"name":)" + nested + "}]}"));
    }
    // A member nothing reads is JSON too, nested no deeper than the tree takes.
    const std::string deeper = std::string(100'000, '[') + std::string(100'000, ']');
    expectSameAsTree(QByteArray::fromStdString(R"({"data":[{"id":1,"misc":)" + deeper + "}]}"));
    expectSameAsTree(QByteArray::fromStdString(R"({"data":[{"id":1,"misc":{"a":tru}}]})"));
}

// Items written alike with values of every kind at the same places (null, texts, numbers, flags), lists
// of other lengths, a picture list whose first text is blank, plans as lists and objects.
TEST(CatalogPageReader, ItemsWrittenAlikeReadAsTheTreeReadsThem) {
    const char* names[] = {R"("Tower A")", "null", "12", "true", R"(" ")", R"("Marina Gate")"};
    const char* statuses[] = {R"("Ready")", R"("ready")", "null", R"("Off plan")", "7"};
    const char* prices[] = {"1250000", R"("1,265,000")", "null", "2.5e6", R"("n/a")", "-0.5"};
    const char* types[] = {R"([])",    R"(["1BR"])", R"(["1BR","2BR"," 3BR "])", R"([{"name":"Studio"},null,7])",
                           "null",    R"("2BR")"};
    const char* images[] = {R"([{"url":"https://i/a.jpg"}])", R"([{"url":" "},{"url":"https://i/b.jpg"}])",
                            R"([" ","https://i/c.jpg"])", R"([])", R"([{"href":"x"},{"url":null}])"};
    const char* plans[] = {R"([{"title":"Booking","percent":10},{"title":"Handover","percent":90}])", R"([])",
                           R"({"items":[{"name":"Booking","percentage":"20"}]})", R"({"On booking":"20%"})",
                           R"("60/40")", "null"};
    QByteArray page = R"({"data":[)";
    for (int i = 0; i < 180; ++i) {
        page += QByteArray(i == 0 ? "" : ",") + R"({"id":)" + QByteArray::number(1000 + i) + R"(,"name":)" +
                names[i % 6] + R"(,"status":)" + statuses[i % 5] + R"(,"minPrice":)" + prices[(i / 2) % 6] +
                R"(,"unitTypes":)" + types[(i / 3) % 6] + R"(,"images":)" + images[(i / 5) % 5] +
                R"(,"paymentPlan":)" + plans[(i / 7) % 6] + R"(,"latitude":25.)" + QByteArray::number(i) +
                R"(,"longitude":55.1,"developer":{"name":)" + statuses[(i / 4) % 5] + "}}";
    }
    page += R"(],"pagination":{"nextCursor":"page-2","isDone":false}})";
    expectSameAsTree(page);
    // An item with a long list before its other members.
    QByteArray empties = "[{}";
    for (int i = 1; i < 70'000; ++i) {
        empties += ",{}";
    }
    empties += "]";
    const QByteArray crowded = R"({"id":1,"images":)" + empties + R"(,"unitTypes":["1BR"],"name":"A"})";
    expectSameAsTree(R"({"data":[)" + crowded + "," + crowded + "," + crowded + "]}");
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
