// The loose project reader: dotted paths and their order, the records' first-present-key rule, the
// number readers, the payload forms and garbage.
#include "models/projects/loose_project.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using namespace project_details;

namespace {

boost::json::value valueOf(std::string_view json) {
    return json_read::parse(json);
}

// The parsed payload ends with this function while the returned reader is used afterwards, so the
// reader must not depend on the pointer it was given.
OrvandMapExtractor extractorOf(std::string_view json, QList<boost::json::object> units = {}) {
    const boost::json::value payload = valueOf(json);
    return OrvandMapExtractor::from(&payload, std::move(units));
}

boost::json::object mapOf(std::string_view json) {
    return json_read::asObject(valueOf(json));
}

}  // namespace

TEST(LooseProjectReader, DottedPathsWalkMapsOnly) {
    // One value holds each obstacle a path can meet: a list, a null, a text and a missing key.
    const boost::json::value value = valueOf(R"({"a":{"b":{"c":3}},"l":[{"b":1}],"n":null,"s":"x"})");
    EXPECT_EQ(JsonX::readPath(value, "a.b.c")->as_int64(), 3);
    // The list's element does have a "b", yet a path never steps into a list, not even one of a
    // single entry.
    EXPECT_EQ(JsonX::readPath(value, "l.b"), nullptr);
    EXPECT_EQ(JsonX::readPath(value, "s.x"), nullptr);
    // A JSON null answers like a missing key, so callers have one case to handle instead of two.
    EXPECT_EQ(JsonX::readPath(value, "n"), nullptr);
    EXPECT_EQ(JsonX::readPath(value, "a.missing"), nullptr);
    // The same holds at the root: a list has no keys to look up.
    EXPECT_EQ(JsonX::readPath(valueOf("[1]"), "a"), nullptr);
}

TEST(LooseProjectReader, TextGettersTakeTheFirstUsablePath) {
    // The paths have a fixed order, with project.name ahead of the top-level name. A path gives
    // way when its value is blank, null or out of reach, and a number is usable as text, so 7
    // reads as "7".
    const struct {
        const char* json;
        std::optional<QString> title;
    } rows[] = {
        // A blank text at an earlier path passes on to the next.
        {R"({"project":{"name":"  "},"name":" Top "})", QStringLiteral("Top")},
        // A list in the middle of a path gives nothing; later paths are still tried.
        {R"({"project":["x"],"data":{"project":{"name":"Nested"}}})", QStringLiteral("Nested")},
        {R"({"project":{"name":"A"},"name":"B"})", QStringLiteral("A")},
        {R"({"title":7})", QStringLiteral("7")},
        {R"({"project_name":2.5})", QStringLiteral("2.5")},
        {R"({"name":null})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto& row : rows) {
        // The row's JSON is printed on failure, since the rows have no names of their own.
        EXPECT_EQ(extractorOf(row.json).title(), row.title) << row.json;
    }
    EXPECT_EQ(extractorOf(R"({"status":3})").status(), QStringLiteral("3"));
    EXPECT_EQ(extractorOf(R"({"developer":{"name":"Emaar"}})").developerName(), QStringLiteral("Emaar"));
    // The path under timeline goes first, and the text is kept as written instead of being read as
    // a date.
    EXPECT_EQ(extractorOf(R"({"timeline":{"handover":"Q4 2027"},"handover":"x"})").handover(),
              QStringLiteral("Q4 2027"));
    // Here contact goes before phone; the merged developer record further down uses the opposite
    // order.
    EXPECT_EQ(extractorOf(R"({"developer":{"phone":"1","contact":"2"}})").developerContact(), QStringLiteral("2"));
}

TEST(LooseProjectReader, NumberGettersReadNumbersAndNumericText) {
    // Being present is not enough for a number path: text that doesn't parse, or a boolean, hands
    // over to the next one. In the fifth row true is passed by and minPrice gives 5.
    const struct {
        const char* json;
        std::optional<double> minPrice;
    } rows[] = {
        // The thousands separator stops the parse; the reader goes on to the next path.
        {R"({"pricing":{"min":"1,200,000"},"project":{"minPrice":900000}})", 900000.0},
        {R"({"pricing":{"min":" 1200000 "}})", 1200000.0},
        {R"({"pricing":{"min":"1.5e6"}})", 1500000.0},
        {R"({"pricing":{"min":"soon"}})", std::nullopt},
        {R"({"pricing":{"min":true},"minPrice":5})", 5.0},
        {R"({"starting_price_aed":750000.5})", 750000.5},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(extractorOf(row.json).minPrice(), row.minPrice) << row.json;
    }
    EXPECT_EQ(extractorOf(R"({"service_charge":"18"})").serviceCharge(), 18.0);
}

TEST(LooseProjectReader, LocationNeedsBothCoordinates) {
    EXPECT_EQ(extractorOf(R"({"location":{"lat":25.2}})").locationLatLng(), std::nullopt);
    // The two coordinates may use different key styles and types, such as "latitude" as text
    // beside "lon" as a number.
    EXPECT_EQ(extractorOf(R"({"location":{"latitude":"25.2","lon":55.3}})").locationLatLng(),
              (projects::LatLng{25.2, 55.3}));
    // No range is applied at this level: 125 and 255 come back as given, so a returned pair is not
    // proof of a real place.
    EXPECT_EQ(extractorOf(R"({"lat":125,"lng":255})").locationLatLng(), (projects::LatLng{125, 255}));
}

TEST(LooseProjectReader, ImagesAndNameLists) {
    // A list with entries settles the matter even when they are all blank, while an empty list or
    // a text in its place leaves room for the single image. List entries keep their padding, as "b
    // " shows, but the single image is trimmed.
    const struct {
        const char* json;
        QStringList images;
    } rows[] = {
        {R"({"media":{"images":["a"," ",null,"b "]}})", {QStringLiteral("a"), QStringLiteral("b ")}},
        // All blank: empty, the single image is not tried.
        {R"({"images":[" ",""],"image":"https://x/c.jpg"})", {}},
        {R"({"images":[],"image":" https://x/c.jpg "})", {QStringLiteral("https://x/c.jpg")}},
        {R"({"gallery":"not a list","coverImage":"d"})", {QStringLiteral("d")}},
        {R"({})", {}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(extractorOf(row.json).images(), row.images) << row.json;
    }
    // An entry may be a map, a text or a number. A map counts only through its name, so the one
    // with just a title is dropped, and the text " 2BR" keeps its leading space.
    const auto names = extractorOf(R"({"unitTypes":[{"name":"1BR"},{"title":"x"}," 2BR",3],
                                       "unit_layouts":["L"],"features":["Pool"," "]})");
    EXPECT_EQ(names.unitTypes(), (QStringList{QStringLiteral("1BR"), QStringLiteral(" 2BR"), QStringLiteral("3")}));
    EXPECT_EQ(names.unitLayouts(), QStringList{QStringLiteral("L")});
    EXPECT_EQ(names.amenities(), QStringList{QStringLiteral("Pool")});
}

TEST(LooseProjectReader, RecordListsSkipWhatIsNotAMap) {
    // Each list mixes good entries with bad ones, because one bad entry must not cost the rest of
    // the list.
    const auto reader = extractorOf(R"({
        "location":{"nearby":[{"name":"Mall","type":"shopping","distance":"1.5"},"x"]},
        "timeline":{"milestones":[{"name":"Launch","at":"2025-01","description":"d"},3]},
        "media":{"videos":[{"url":" "},{"link":"https://v/1","label":"Tour"}],
                 "files":[{"title":"Plan","src":"https://f/plan.pdf"},{"title":"blank","url":""}," https://f/a.xlsx ",null]}
    })");
    // The distance arrives as text and is stored as a number.
    EXPECT_EQ(reader.nearby(), (QList<OrvandNearbyPoi>{{QStringLiteral("Mall"), QStringLiteral("shopping"), 1.5}}));
    EXPECT_EQ(reader.milestones(),
              (QList<OrvandMilestone>{{QStringLiteral("Launch"), QStringLiteral("2025-01"), QStringLiteral("d")}}));
    // An item without a usable address is dropped; "link" and "label" serve in place of url and
    // title.
    EXPECT_EQ(reader.videos(), (QList<OrvandMediaItem>{{QStringLiteral("Tour"), QStringLiteral("https://v/1")}}));
    // Files, unlike the other lists here, also accept a bare text as the address. It is trimmed
    // and has no title.
    EXPECT_EQ(reader.files(), (QList<OrvandMediaItem>{{QStringLiteral("Plan"), QStringLiteral("https://f/plan.pdf")},
                                                      {std::nullopt, QStringLiteral("https://f/a.xlsx")}}));
}

TEST(LooseProjectReader, BrochurePdfsComeFromAddressesThenFilesOnce) {
    const auto reader = extractorOf(R"({
        "brochure_link":" https://x/b.pdf ",
        "project":{"pdf":"ftp://x/old.pdf"},
        "data":{"project":{"brochurePdfUrl":"HTTP://x/c"}},
        "files":["https://x/b.pdf",{"title":"Floor plans","url":"https://x/plans.PDF"},{"url":"https://x/p.jpg"},
                 {"url":"https://x/getpdf?id=1"}]
    })");
    // The first file repeats the brochure link once that is trimmed, so it appears once. The jpg
    // is left out, "plans.PDF" and "getpdf" both pass, and a file without a title gets the default
    // one.
    EXPECT_EQ(reader.brochurePdfs(),
              (QList<OrvandMediaItem>{{QStringLiteral("Brochure PDF"), QStringLiteral("https://x/b.pdf")},
                                      {QStringLiteral("Brochure PDF"), QStringLiteral("HTTP://x/c")},
                                      {QStringLiteral("Floor plans"), QStringLiteral("https://x/plans.PDF")},
                                      {QStringLiteral("Brochure PDF"), QStringLiteral("https://x/getpdf?id=1")}}));
}

TEST(LooseProjectReader, UnitsTakeTheFirstPresentKey) {
    // Units follow another rule than the dotted paths: the first key that is present decides, even
    // when its value can't be read.
    const auto unit = OrvandUnitItem::fromMap(mapOf(R"({
        "type":"Apartment","unitType":"1BR","layout":{"name":" Type A "},"bedrooms":"two","beds":2,
        "baths":"2","area":"851.5","sqm":79,"salePrice":"1,200,000","fromPrice":900000,"availability":"Available",
        "level":"12","views":[3,{"title":" "},{"name":"Sea"}],"resaleInfo":{"contactName":"Ali","contactPhone":"+971"},
        "unit_no":101,"tower":"B"
    })"));
    // unitType goes before type when both are there.
    EXPECT_EQ(unit.typeName, QStringLiteral("1BR"));
    // The title joins the type and the trimmed layout name with a bullet.
    EXPECT_EQ(unit.title, QStringLiteral("1BR • Type A"));
    EXPECT_EQ(unit.bedrooms, std::nullopt);  // "two" decides; "beds" is not tried
    EXPECT_EQ(unit.bathrooms, 2);
    EXPECT_EQ(unit.areaSqft, 851.5);
    EXPECT_EQ(unit.sizeSqm, 79.0);
    // The separators make salePrice unreadable, so the price stays empty. fromPrice does not fill
    // the gap; it only feeds the starting price.
    EXPECT_EQ(unit.price, std::nullopt);
    EXPECT_EQ(unit.startingPrice, 900000.0);
    EXPECT_EQ(unit.status, QStringLiteral("Available"));
    EXPECT_EQ(unit.floor, 12);
    // Within the views the first usable entry wins: the number and the blank title are passed
    // over.
    EXPECT_EQ(unit.view, QStringLiteral("Sea"));
    EXPECT_EQ(unit.contactName, QStringLiteral("Ali"));
    EXPECT_EQ(unit.contactPhone, QStringLiteral("+971"));
    EXPECT_EQ(unit.number, QStringLiteral("101"));
    EXPECT_EQ(unit.block, QStringLiteral("B"));

    // The type may also be a map, which is read through its name.
    const auto typed = OrvandUnitItem::fromMap(mapOf(R"({"type":{"name":"Villa"},"layoutName":"4BR"})"));
    EXPECT_EQ(typed.title, QStringLiteral("Villa • 4BR"));
    // With no type and a blank layout the title is absent, not an empty text or a lone bullet.
    EXPECT_EQ(OrvandUnitItem::fromMap(mapOf(R"({"layoutName":"  "})")).title, std::nullopt);

    // The units come from the second argument and keep its order; the payload here is empty.
    const auto reader = extractorOf("{}", {mapOf(R"({"number":"1"})"), mapOf(R"({"number":"2"})")});
    ASSERT_EQ(reader.units().size(), 2);
    EXPECT_EQ(reader.units()[1].number, QStringLiteral("2"));
}

TEST(LooseProjectReader, DeveloperMergesTheDedicatedPaths) {
    // The developer's details are spread over two branches and several key names, so the result
    // has to be gathered field by field and not from one map.
    const auto merged = extractorOf(R"({
        "project":{"developerName":"Emaar","developer":{"name":"","site":"https://site","contact":"050",
                   "description":"Old","foundedYear":"1997","projects":"x"}},
        "data":{"project":{"developer":{"about":"New"}}}
    })").developer();
    // The blank name inside the developer map gives way to developerName beside it.
    EXPECT_EQ(merged.name, QStringLiteral("Emaar"));
    EXPECT_EQ(merged.website, QStringLiteral("https://site"));  // nothing found: falls through to "site"
    // With no phone given, contact fills in.
    EXPECT_EQ(merged.phone, QStringLiteral("050"));
    // "about" in the data branch wins over the older-style "description", although the latter sits
    // in the main developer map.
    EXPECT_EQ(merged.about, QStringLiteral("New"));
    EXPECT_EQ(merged.foundedYear, 1997);
    // Text that is no number leaves the count empty, while the founded year "1997" does parse.
    EXPECT_EQ(merged.projectsCount, std::nullopt);

    const auto paths = extractorOf(R"({"developer":{"name":"D","phone":"1","contact":"2","website":"w"}})").developer();
    EXPECT_EQ(paths.phone, QStringLiteral("1"));  // phone before contact here
    EXPECT_EQ(paths.website, QStringLiteral("w"));
    // With nothing found the result equals a default-built developer, so a caller can test for "no
    // developer" by comparison.
    EXPECT_EQ(extractorOf("{}").developer(), OrvandDeveloper{});
}

TEST(LooseProjectReader, PaymentPlanFromAnyShape) {
    // A plan given as one text becomes a single step titled with the whole text; "60/40" is not
    // split into two parts.
    const auto steps = extractorOf(R"({"pricing":{"paymentPlan":"60/40"}})").paymentPlanItems();
    ASSERT_EQ(steps.size(), 1);
    EXPECT_EQ(steps[0].title, QStringLiteral("60/40"));
    EXPECT_EQ(extractorOf(R"({"paymentPlan":[{"title":"Booking","percent":20}]})").paymentPlanItems().size(), 1);
    EXPECT_TRUE(extractorOf("{}").paymentPlanItems().isEmpty());
}

TEST(LooseProjectReader, PayloadFormsAndGarbageReadAsEmpty) {
    const auto fromText = OrvandMapExtractor::fromText(R"({"project":{"name":"Text"}})");
    EXPECT_EQ(fromText.title(), QStringLiteral("Text"));
    // This is a JSON string whose content is itself JSON, as when a payload was encoded twice. It
    // is parsed once more and read like the object inside it.
    const boost::json::value text = R"({"name":"Inside a string"})";
    EXPECT_EQ(OrvandMapExtractor::from(&text).title(), QStringLiteral("Inside a string"));

    // Valid JSON that isn't an object is kept under a single "data" key; an absent, empty or
    // unparsable payload gives an empty object. Neither throws.
    const struct {
        const char* label;
        OrvandMapExtractor reader;
        bool wrapped;
    } rows[] = {
        {"absent", OrvandMapExtractor::from(nullptr), false},
        {"list text", OrvandMapExtractor::fromText(R"([{"name":"x"}])"), true},
        {"not json", OrvandMapExtractor::fromText("<html>oops"), false},
        {"empty text", OrvandMapExtractor::fromText(""), false},
        {"number", extractorOf("42"), true},
        {"list", extractorOf(R"([{"name":"x"}])"), true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.reader.payload().contains("data"), row.wrapped) << row.label;
        EXPECT_EQ(row.reader.payload().size(), row.wrapped ? 1U : 0U) << row.label;
        // Two rows do hold a name, but inside a list, which the paths don't enter, so the title
        // stays empty there as well.
        EXPECT_EQ(row.reader.title(), std::nullopt) << row.label;
        EXPECT_TRUE(row.reader.images().isEmpty()) << row.label;
        EXPECT_TRUE(row.reader.files().isEmpty()) << row.label;
        EXPECT_EQ(row.reader.minPrice(), std::nullopt) << row.label;
    }
}

TEST(LooseProjectReader, NumberReaders) {
    // A JSON number is cut toward zero for the integer reader, so 12.9 gives 12 and -12.9 gives
    // -12. Text must be a whole number already: "12.5" and "1e3" are doubles only. Padding and a
    // plus sign are accepted, separators and booleans are not.
    const struct {
        const char* json;
        std::optional<std::int64_t> asInt;
        std::optional<double> asDouble;
    } rows[] = {
        {"12", 12, 12.0},
        {R"("12.5")", std::nullopt, 12.5},
        {"12.9", 12, 12.9},
        {"-12.9", -12, -12.9},
        {R"(" -7 ")", -7, -7.0},
        {R"("+3")", 3, 3.0},
        {R"("1e3")", std::nullopt, 1000.0},
        {R"("1,000")", std::nullopt, std::nullopt},
        {R"("abc")", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt},
        {"[1]", std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        const boost::json::value value = valueOf(row.json);
        EXPECT_EQ(tryInt(&value), row.asInt) << row.json;
        EXPECT_EQ(tryDouble(&value), row.asDouble) << row.json;
    }
    // A null pointer reads the same as a JSON null, so the result of a failed lookup can be passed
    // on unchecked.
    EXPECT_EQ(tryInt(nullptr), std::nullopt);
    EXPECT_EQ(tryDouble(nullptr), std::nullopt);
}
