// The site answer's reader gives the expected record whatever shape the back end sends: keys given twice,
// escapes, numbers as texts, nulls, wrong kinds, empty objects, the wrappers "site" and a generation's own
// "data", and the forms it does not send (no object, no "data" object); it refuses an answer whose
// "status" is false, and names the member where the text stops being JSON.
#include "networks/sites/site_detail_reader.h"

#include "support/site_detail_text.h"
#include "utils/json_read.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using site_detail_reader::Nesting;

// Each row gives a trace name, the raw answer and how deep the record sits in it. Nesting defaults
// to data, so only the rows about a generation name a third value.
struct Shape {
    const char* name;
    const char* body;
    Nesting nesting = Nesting::data;
};

// The record of each shape of the table below, written out, in order.
const char* const kExpectedSites[] = {
    R"({"id":7,"name":"Marina","slug":"marina","status":"published","language":"both","ai_brief":"Sea","theme":{"mode":"dark","radius":28},"seo":{"title":{"en":"A","ar":"ب"}},"settings":{"density":"spacious"},"pages":[{"id":1,"slug":"home","title":"Home","is_home":true,"seo":{"title":"T"},"sections":[{"id":3,"type":"hero","is_visible":true,"content":{"title":{"en":"Hi","ar":"أهلا"},"items":[{"price":1250000}]},"settings":{"align":"center","padding":48}}]}]})",
    R"({"id":2,"name":"","slug":"","status":"draft","language":"en","ai_brief":"","theme":{},"seo":{},"settings":{},"pages":[{"id":5,"slug":"","title":"","is_home":false,"seo":{},"sections":[{"id":3,"type":"faq","is_visible":true,"content":{"b":[2]},"settings":{"c":3}}]}]})",
    R"({"id":0,"name":"","slug":"","status":"draft","language":"en","ai_brief":"","theme":{},"seo":{},"settings":{},"pages":[{"id":0,"slug":"","title":"","is_home":false,"seo":{},"sections":[{"id":0,"type":"","is_visible":true,"content":{"twin":true},"settings":{"own":1}}]}]})",
    R"({"id":0,"name":"Café \"Dübai\" / 🏙\n","slug":"","status":"draft","language":"en","ai_brief":"","theme":{},"seo":{},"settings":{},"pages":[{"id":0,"slug":"","title":"المرسى","is_home":false,"seo":{},"sections":[{"id":0,"type":"hero","is_visible":true,"content":{"title":"a\\b","x\u0000y":"\u0000"},"settings":{}}]}]})",
    R"({"id":12,"name":"","slug":"","status":"draft","language":"en","ai_brief":"","theme":{},"seo":{},"settings":{},"pages":[{"id":0,"slug":"","title":"","is_home":true,"seo":{},"sections":[{"id":-4,"type":"","is_visible":false,"content":{},"settings":{}},{"id":9223372036854775807,"type":"","is_visible":false,"content":{},"settings":{}},{"id":0,"type":"","is_visible":false,"content":{},"settings":{}},{"id":0,"type":"","is_visible":true,"content":{},"settings":{}},{"id":0,"type":"","is_visible":true,"content":{},"settings":{}},{"id":0,"type":"","is_visible":true,"content":{},"settings":{}},{"id":0,"type":"","is_visible":true,"content":{},"settings":{}}]}]})",
    R"({"id":0,"name":"12","slug":"-0.0","status":"2.5","language":"Infinity","ai_brief":"123456789012345680000.0","theme":{},"seo":{},"settings":{},"pages":[{"id":0,"slug":"0.12345678901234568","title":"true","is_home":false,"seo":{},"sections":[{"id":0,"type":"5","is_visible":true,"content":{},"settings":{}}]}]})",
    R"({"id":0,"name":"","slug":"","status":"draft","language":"en","ai_brief":"","theme":{},"seo":{},"settings":{},"pages":[{"id":0,"slug":"","title":"","is_home":false,"seo":{},"sections":[]},{"id":0,"slug":"","title":"","is_home":false,"seo":{},"sections":[]}]})",
    R"({"id":0,"name":"{a: [1, {b: null}]}","slug":"[1, x]","status":"draft","language":"en","ai_brief":"","theme":{},"seo":{},"settings":{},"pages":[{"id":0,"slug":"","title":"","is_home":false,"seo":{},"sections":[]},{"id":0,"slug":"","title":"","is_home":false,"seo":{},"sections":[]},{"id":0,"slug":"","title":"","is_home":false,"seo":{},"sections":[]},{"id":0,"slug":"","title":"","is_home":false,"seo":{},"sections":[]},{"id":0,"slug":"","title":"","is_home":false,"seo":{},"sections":[{"id":0,"type":"","is_visible":true,"content":{},"settings":{}},{"id":0,"type":"","is_visible":true,"content":{},"settings":{}},{"id":0,"type":"","is_visible":true,"content":{},"settings":{}},{"id":0,"type":"","is_visible":true,"content":{},"settings":{}},{"id":0,"type":"","is_visible":true,"content":{},"settings":{}},{"id":0,"type":"","is_visible":true,"content":{},"settings":{}}]}]})",
    R"({"id":0,"name":"","slug":"","status":"draft","language":"en","ai_brief":"","theme":{},"seo":{},"settings":{},"pages":[{"id":0,"slug":"","title":"","is_home":false,"seo":{},"sections":[]},{"id":0,"slug":"","title":"","is_home":false,"seo":{},"sections":[{"id":0,"type":"","is_visible":true,"content":{},"settings":{}},{"id":0,"type":"","is_visible":true,"content":{},"settings":{}}]}]})",
    R"({"id":0,"name":"","slug":"","status":"draft","language":"en","ai_brief":"","theme":{},"seo":{},"settings":{},"pages":[]})",
    R"({"id":9,"name":"","slug":"","status":"draft","language":"both","ai_brief":"","theme":{},"seo":{},"settings":{},"pages":[{"id":1,"slug":"","title":"","is_home":false,"seo":{},"sections":[]}]})",
    R"({"id":2,"name":"","slug":"","status":"draft","language":"en","ai_brief":"","theme":{},"seo":{},"settings":{},"pages":[{"id":0,"slug":"","title":"","is_home":false,"seo":{},"sections":[]}]})",
    R"({"id":0,"name":"","slug":"","status":"draft","language":"en","ai_brief":"","theme":{},"seo":{},"settings":{},"pages":[]})",
    R"({"id":7,"name":"","slug":"","status":"draft","language":"en","ai_brief":"","theme":{},"seo":{},"settings":{},"pages":[{"id":0,"slug":"","title":"","is_home":false,"seo":{},"sections":[{"id":0,"type":"","is_visible":true,"content":{"a":[1,2]},"settings":{}}]}]})",
    R"({"id":4,"name":"","slug":"","status":"draft","language":"en","ai_brief":"","theme":{},"seo":{},"settings":{},"pages":[{"id":8,"slug":"","title":"","is_home":false,"seo":{},"sections":[]}]})",
    R"({"id":2,"name":"","slug":"","status":"draft","language":"en","ai_brief":"","theme":{},"seo":{},"settings":{},"pages":[]})",
    R"({"id":0,"name":"","slug":"","status":"draft","language":"en","ai_brief":"","theme":{},"seo":{},"settings":{},"pages":[]})",
    R"({"id":1,"name":"","slug":"","status":"draft","language":"en","ai_brief":"","theme":{},"seo":{},"settings":{},"pages":[]})",
};

// A row and its record are tied by position alone: shapes[i] is checked against kExpectedSites[i].
// A shape added, moved or dropped needs the same change at the same place in the other array, or
// later rows are compared with a neighbour's record.
TEST(SiteDetailReader, ReadsEveryShapeIntoItsExpectedRecord) {
    // The integer row shows the id rules: the text " 12 " reads as 12 and "-4" as -4, while
    // 18446744073709551615 is held at 9223372036854775807. The real 2.0, 1e2, the texts "1.5" and
    // "0x10", a boolean and -9223372036854775809 all give 0. For the flags, "0", 0.0 and "false"
    // read as false, while "yes", 2 and the empty text leave is_visible true. In the text row a
    // number takes its shortest real form, so 2.50 becomes "2.5" and 1e400 becomes "Infinity".
    const Shape shapes[] = {
        {"a plain site",
         R"({"status":true,"data":{"id":7,"name":"Marina","slug":"marina","status":"published","language":"both",
             "ai_brief":"Sea","theme":{"mode":"dark","radius":28},"seo":{"title":{"en":"A","ar":"ب"}},"settings":{"density":"spacious"},
             "pages":[{"id":1,"slug":"home","title":"Home","is_home":true,"seo":{"title":"T"},"sections":[
               {"id":3,"type":"hero","is_visible":true,"content":{"title":{"en":"Hi","ar":"أهلا"},"items":[{"price":1250000}]},
                "settings":{"align":"center","padding":48}}]}]}})"},
        {"keys given twice: the last wins",
         R"({"data":{"id":1,"id":2,"name":"A","name":null,"pages":[{"id":1}],"pages":[{"id":5,"sections":[
             {"id":3,"content":{"a":1},"content":{"b":[2]},"settings":null,"settings":{"c":3},"type":"x","type":"faq",
              "is_visible":false,"is_visible":"1"}]}]},"status":false,"status":true})"},
        {"a section's content given twice, its null last: its twin is read",
         R"({"data":{"pages":[{"sections":[{"content":{"a":1},"content":null,"content_json":{"twin":true},
             "settings_json":{"s":1},"settings":{"own":1}}]}]}})"},
        {"escapes in keys and texts",
         R"({"data":{"na\u006de":"Caf\u00e9 \"D\u00fcbai\" \/ \ud83c\udfd9\n","pages":[{"t\u0069tle":"\u0627\u0644\u0645\u0631\u0633\u0649",
             "sections":[{"ty\u0070e":"h\u0065ro","content":{"\u0074itle":"a\\b","x\u0000y":"\u0000"}}]}]}})"},
        {"numbers as texts, reals, big and signed integers",
         R"({"data":{"id":" 12 ","pages":[{"id":2.0,"is_home":"1","sections":[
             {"id":"-4","is_visible":"0"},{"id":18446744073709551615,"is_visible":0.0},{"id":-9223372036854775809,"is_visible":"false"},
             {"id":1e2,"is_visible":"TRUE"},{"id":"1.5","is_visible":"yes"},{"id":true,"is_visible":2},{"id":"0x10","is_visible":""}]}]}})"},
        {"numbers where texts are read",
         R"({"data":{"name":12,"slug":-0.0,"status":2.50,"language":1e400,"ai_brief":123456789012345678901,"pages":[{"slug":0.1234567890123456789,
             "title":true,"sections":[{"type":5}]}]}})"},
        {"nulls: the defaults",
         R"({"data":{"id":null,"name":null,"status":null,"language":null,"ai_brief":null,"theme":null,"seo":null,"settings":null,
             "pages":[null,{"id":null,"slug":null,"is_home":null,"seo":null,"sections":null}]}})"},
        {"wrong kinds",
         R"({"data":{"name":{"a":[1,{"b":null}]},"slug":[1,"x"],"theme":[1],"seo":"text","settings":5,"pages":[3,"x",[],{"sections":{"a":1}},
             {"sections":[null,7,"s",[1],{"content":"{\"a\":1}","content_json":{"unused":1},"settings":[1],"settings_json":{"unused":1}},
                          {"content":5,"settings":true}]}]}})"},
        {"empty objects",
         R"({"data":{"theme":{},"pages":[{},{"seo":{},"sections":[{},{"content":{},"settings":{}}]}]}})"},
        {"an empty data", R"({"data":{}})"},
        {"the site wrapper: its siblings are not read",
         R"({"data":{"id":99,"pages":[{"id":98}],"site":{"id":9,"language":"both","pages":[{"id":1}]},"name":"sibling"}})"},
        {"the site wrapper given twice, null last: the data's own members",
         R"({"data":{"site":{"id":9},"id":2,"site":null,"pages":[{}]}})"},
        {"a site wrapper that is no object: defaults", R"({"data":{"site":[1,2],"id":5}})"},
        {"white space everywhere",
         "\n{ \"data\" : {\t\"id\" : 7 ,\r\n \"pages\" : [ { \"sections\" : [ { \"content\" : { \"a\" : [ 1 , 2 ] } \n , "
         "\"settings\" :\n{ }\n } ] } ] } }\n"},
        {"a generation: the data's own data",
         R"({"data":{"id":1,"site":{"id":2},"data":{"id":3,"site":{"id":4,"pages":[{"id":8}]}}}})", Nesting::generation},
        {"a generation: a null inner data reads the site wrapper",
         R"({"data":{"id":1,"data":null,"site":{"id":2}}})", Nesting::generation},
        {"a generation: an inner data that is no object reads as defaults",
         R"({"data":{"id":1,"data":"x"}})", Nesting::generation},
        {"a generation read plainly sees no inner data",
         R"({"data":{"id":1,"data":{"id":3}}})"},
    };
    // The loop indexes both arrays with one counter, so unequal lengths have to end the test here,
    // before kExpectedSites is read past its end.
    ASSERT_EQ(std::size(shapes), std::size(kExpectedSites));
    for (std::size_t i = 0; i < std::size(shapes); ++i) {
        // The rows differ only in their data, so the trace adds the row's name to a failure inside
        // the loop.
        SCOPED_TRACE(shapes[i].name);
        const std::optional<ZeltoSiteDetail> read =
            site_detail_reader::read(shapes[i].body, shapes[i].nesting);
        // An empty optional means the answer was refused for its "status". The row that gives
        // "status" as false and then true therefore also proves that the last one counts. The
        // check is fatal because the record is dereferenced next.
        ASSERT_TRUE(read);
        // Comparing one text for the whole record also catches a field that was filled when it
        // should have kept its default, which checks of single fields would miss.
        EXPECT_EQ(site_detail_text::describe(*read), kExpectedSites[i]);
    }
}

// A section holds its content as a piece of the answer's text, and content() builds a tree from
// that text when asked. The test checks both sides: the text is kept character for character, and
// the tree has the values that text stands for.
TEST(SiteDetailReader, KeepsASectionsContentAsItsTextAndReadsItAsTheTreeDoes) {
    // The blanks before and after the content object are deliberate: they are outside the braces
    // and must not be kept, while the blanks inside must be.
    const char* const body = R"({"data":{"pages":[{"sections":[{"content": {"title" : {"en":"A"}, "n":[1, 2.50]} ,"settings":null}]}]}})";
    const std::optional<ZeltoSiteDetail> site = site_detail_reader::read(body, Nesting::data);
    ASSERT_TRUE(site);
    const ZeltoSiteSection& section = site->pages.at(0).sections.at(0);
    // The kept text runs from the opening to the closing brace. Inside it nothing is normalised,
    // so 2.50 keeps its last zero and the blank before the colon stays.
    EXPECT_EQ(section.contentJson.text(), R"({"title" : {"en":"A"}, "n":[1, 2.50]})") << "the answer's own text";
    // Here the text has been through the parser: the blanks are gone, and 2.50 is now a double,
    // which Boost.JSON writes as 2.5E0. The 1 stays an integer.
    EXPECT_EQ(boost::json::serialize(section.content()), R"({"title":{"en":"A"},"n":[1,2.5E0]})");
    // "settings" is null and there is no "settings_json" to fall back to, so no text is kept at
    // all, not even "null" or "{}".
    EXPECT_TRUE(section.settingsJson.isEmpty()) << "no object";
    // An empty kept text has to give an empty object, so callers can look up settings without
    // first asking whether there were any.
    EXPECT_TRUE(section.settings().empty());
}

// The forms the back end does not send: an answer or a "data" that is not an object reads as the defaults
// (a generation's data must be an object); an answer whose "status" is false is left to the shared handler.
TEST(SiteDetailReader, ReadsTheFormsTheBackEndDoesNotSend) {
    // The yardstick is a default-constructed record and not a written text, so the test still
    // holds when a default of ZeltoSiteDetail changes.
    const std::string defaults = site_detail_text::describe(ZeltoSiteDetail());
    // In the last body "data" comes twice, first as an object with id 1 and then as 7. The later
    // one wins, so the 1 must leave no trace in the record.
    for (const char* body : {R"([{"data":{}}])", R"("text")", "null", R"({"status":true})",
                             R"({"data":null})", R"({"data":[{"id":1}]})", R"({"data":{"id":1},"data":7})"}) {
        SCOPED_TRACE(body);
        const std::optional<ZeltoSiteDetail> site = site_detail_reader::read(body, Nesting::data);
        // None of these answers has a "status" of false, so a record must come back; a missing
        // "status" is no refusal.
        ASSERT_TRUE(site);
        EXPECT_EQ(site_detail_text::describe(*site), defaults);
    }
    // This refusal is an empty optional and not an exception: the text is good JSON, and the
    // caller can tell it apart from a damaged answer. The "data" beside it is complete and is
    // still not handed out.
    EXPECT_FALSE(site_detail_reader::read(R"({"data":{"id":1},"status":false})", Nesting::data));
    // "status" comes three times, as false, "x" and false, and the last one decides. It stands
    // after "data", so the reader can settle the refusal only once the whole object has been gone
    // through.
    EXPECT_FALSE(site_detail_reader::read(R"({"status":false,"data":{"id":1},"status":"x","status":false})",
                                          Nesting::data));
    // The same kinds of answer that read as defaults for a plain site must fail for a generation.
    // Only the outer "data" is held to this: in the table above an inner "data" of "x" still reads
    // as the defaults.
    for (const char* body : {R"({"data":"x"})", R"({"status":true})", R"([1])"}) {
        EXPECT_THROW((void)site_detail_reader::read(body, Nesting::generation), json_read::JsonReadError)
            << body;
    }
}

// A site's wrapper holds every key read (its siblings are not); a section's null content falls back to its
// "_json" twin, which must be an object.
TEST(SiteDetailReader, ReadsASitesWrapperAndASectionsTwins) {
    // Each section takes another way to its content. Section 3 has null content and an object as
    // twin, so the twin is used. Section 4 has a twin that is a text with JSON inside, which is
    // not unpacked. Section 5 has neither, and its "yes" is no known flag. The outer "pages" come
    // after the wrapper, so a reader that let later siblings win would show 99 and 98.
    const std::optional<ZeltoSiteDetail> wrapped = site_detail_reader::read(R"({"data":{
        "site": {"id": 9, "name": "Marina", "language": "both", "pages": [{"id": 1, "is_home": "1", "sections": [
            {"id": 3, "type": "hero", "content": null, "content_json": {"title": "Hi"}, "is_visible": "0"},
            {"id": 4, "type": "faq", "content": null, "content_json": "{\"a\":1}", "settings": [1]},
            {"id": 5, "is_visible": "yes"}]}]},
        "pages": [{"id": 99}, {"id": 98}]}})",
                                                                            Nesting::data);
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->id, 9);
    EXPECT_TRUE(wrapped->isBilingual());
    // The wrapper has no "status", so the default stands; the other fields read from it do not
    // disturb that.
    EXPECT_EQ(wrapped->status, QStringLiteral("draft"));
    // The count is checked fatally because front() on an empty list is undefined.
    ASSERT_EQ(wrapped->pages.size(), 1) << "the sibling pages are not read";
    const ZeltoSitePage& home = wrapped->pages.front();
    // The flag came as the text "1", and is_home is false by default, so a true here can only come
    // from reading that text.
    EXPECT_TRUE(home.isHome);
    // Three sections must be there before they are indexed from 0 to 2 below.
    ASSERT_EQ(home.sections.size(), 3);
    EXPECT_EQ(home.sections[0].content().at("title").as_string(), "Hi");
    // is_visible is true by default, so this false proves that the text "0" was read.
    EXPECT_FALSE(home.sections[0].isVisible);
    EXPECT_TRUE(home.sections[1].content().empty()) << "a JSON text is not an object";
    // The settings are the list [1]. A value of the wrong kind counts as no settings, and the rest
    // of the section is still read.
    EXPECT_TRUE(home.sections[1].settings().empty());
    EXPECT_TRUE(home.sections[2].isVisible) << "\"yes\" keeps the default";
}

// A cut or damaged answer is refused whole, also where the damage is in what the reader passes over or
// keeps unread: the whole answer is checked before it is read.
TEST(SiteDetailReader, RefusesAnAnswerThatIsNotJson) {
    // This intact answer serves twice: as the control that has to be read, and as the text that is
    // cut at one length after another below. It has no "data", so it would read as the defaults,
    // and only its JSON is of interest here.
    const std::string site =
        R"({"id":44,"title":"2BRXMarina","status":"draft","price":"1200000","media":[{"id":1,"url":"https://x.test/a.jpg"}],)"
        R"("packages":[{"id":1,"name":"Basic","price":99}],"paid_options":[{"key":"featured","price":"49.5"}]})";
    // The damage sits in a different place in each row: in kept content and settings, in a twin
    // that is not needed because the content is an object, in a page's "seo", in a member no field
    // reads, in a number that ends at its point, and after the end of the document. The last row
    // nests kMaxDepth lists inside two objects, which is two levels more than allowed.
    const std::string damaged[] = {
        // A media object with a key and no value.
        R"({"id":44,"title":"2BRXMarina","status":"draft","price":"1200000","media":[{"id":1,"url":"https://x.test/a.jpg","typlur"}],)"
        R"("packages":[{"id":1,"name":"Basic","price":99}],"paid_options":[{"key":"featured","price":"49.5"}]})",
        R"({"data":{"pages":[{"sections":[{"content":{"title":tru}}]}]}})",
        R"({"data":{"pages":[{"sections":[{"content":{"items":[1,]}}]}]}})",
        R"({"data":{"pages":[{"sections":[{"settings":{"a":"\x"}}]}]}})",
        R"({"data":{"pages":[{"sections":[{"id":1},{"content":{"a":[{"b":1},{"c":01}]}}]}]}})",
        R"({"data":{"pages":[{"sections":[{"content":{},"content_json":{"a":tru}}]}]}})",
        R"({"data":{"pages":[{"seo":{"title":01}}]}})",
        R"({"data":{"unread":{"a":01},"name":"x"}})",
        R"({"data":{"id":1.}})",
        R"({"data":{"name":"a"}} {})",
        // Nested deeper than the readers take.
        R"({"data":{"unread":)" + std::string(json_read::kMaxDepth, '[') +
            std::string(json_read::kMaxDepth, ']') + "}}",
    };
    // Without this control a reader that refused everything would pass the rest of the test.
    ASSERT_TRUE(site_detail_reader::read(site, Nesting::data));
    for (const std::string& body : damaged) {
        SCOPED_TRACE(body);
        // The general parser has to agree that the row is damaged. If a row were good JSON after
        // all, this would show it, and not only a missing exception below.
        EXPECT_FALSE(json_read::tryParse(body)) << "not JSON";
        // The exception must be the parse error itself, which keeps a damaged text apart from a
        // good one of the wrong form.
        EXPECT_THROW((void)site_detail_reader::read(body, Nesting::data), json_read::JsonParseError);
    }
    // The answer cut anywhere.
    for (std::size_t size = 0; size + 1 < site.size(); ++size) {
        // The trace gives the length of the cut. Length 0 is the empty answer, which must be
        // refused as well and not read as a record of defaults.
        SCOPED_TRACE(size);
        // The outer brace closes only with the last character, so a shorter piece is an unfinished
        // object wherever the cut falls.
        EXPECT_THROW((void)site_detail_reader::read(std::string_view(site).substr(0, size), Nesting::data),
                     json_read::JsonParseError);
    }
}

// A member no field reads and nothing keeps is passed over; a section's kept text past the double's range
// is JSON all the same; sections that are not a list are none.
TEST(SiteDetailReader, PassesOverWhatItNeitherReadsNorKeeps) {
    // "name" stands right after the unread nested object, so reading it as "x" shows that the
    // reader passed over exactly that object and went on at the right place.
    const std::optional<ZeltoSiteDetail> site = site_detail_reader::read(
        R"({"data":{"unread":{"a":[1,{"b":null}]},"name":"x","pages":[{"sections":[{"content":{"far":1e400}}]},{"sections":5}]}})",
        Nesting::data);
    ASSERT_TRUE(site);
    EXPECT_EQ(site->name, QStringLiteral("x"));
    ASSERT_EQ(site->pages.size(), 2);
    // A "sections" of 5 costs the page only its sections; the page itself still counts as the
    // second one.
    EXPECT_TRUE(site->pages.back().sections.isEmpty());
    ASSERT_EQ(site->pages.front().sections.size(), 1);
    // 1e400 is correct JSON, so the check of the answer lets it through and the text is kept. Only
    // content() turns it into a double, where it is past the largest value and becomes infinity.
    EXPECT_EQ(site->pages.front().sections.front().content().at("far").as_double(),
              std::numeric_limits<double>::infinity());
}

// A kept text nested as deep as the whole answer may be is read back by the tree's parser.
TEST(SiteDetailReader, KeepsATextAsDeepAsTheAnswerMayNest) {
    // Depth counts the content object itself as one level, so depth 3 gives {"a":[[]]}: one object
    // and two lists. It must be at least 1, because depth - 1 is unsigned and would wrap round at
    // 0.
    const auto siteOfDepth = [](std::size_t depth) {
        const std::string nested = std::string(depth - 1, '[') + std::string(depth - 1, ']');
        // Six levels lie above the content: the answer, "data", the list of pages, the page, the
        // list of sections and the section.
        return R"({"data":{"pages":[{"sections":[{"content":{"a":)" + nested + "}}]}]}}";
    };
    // The content is the seventh level of the answer.
    const std::optional<ZeltoSiteDetail> deepest =
        site_detail_reader::read(siteOfDepth(json_read::kMaxDepth - 6), Nesting::data);
    // With the six levels above it, a content of kMaxDepth - 6 levels brings the answer to exactly
    // kMaxDepth, which is still accepted.
    ASSERT_TRUE(deepest);
    // Taken alone the kept text has lost those six outer levels, so it stays within the limit when
    // it is parsed again.
    EXPECT_TRUE(json_read::tryParse(deepest->pages.front().sections.front().contentJson.text()));
    // One level more makes 6 + kMaxDepth - 5, which is kMaxDepth + 1, and the whole answer is
    // refused. The two checks together fix the limit to a single level.
    EXPECT_THROW((void)site_detail_reader::read(siteOfDepth(json_read::kMaxDepth - 5), Nesting::data),
                 json_read::JsonParseError);
}

}  // namespace
