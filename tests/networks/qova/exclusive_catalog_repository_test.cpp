// The exclusive catalogue's readers and request: sections, pages, items and their texts, the query order.
#include "locale/qstring_printer.h"
#include "networks/exclusive/exclusive_catalog_repository.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

namespace exclusive_catalog_repository_tests {

boost::json::object json(const char* text) {
    return boost::json::parse(text).as_object();
}

using Category = ExclusiveCatalogCategory;

TEST(ExclusiveCatalogReaders, SectionsAreOnOnlyForTheBooleanTrue) {
    // The answer does not mention the offer section; it is still in the result, switched off.
    const auto sections = ExclusiveCatalogRepository::readSections(json(R"({"data":{"exclusive":{"enabled":true}}})"));
    EXPECT_TRUE(sections.at(Category::exclusive).enabled);
    EXPECT_FALSE(sections.at(Category::offer).enabled);
    EXPECT_FALSE(ExclusiveCatalogRepository::readSections(json(R"({"data":{"offer":{"enabled":"true"}}})")).at(Category::offer).enabled);
    // A wrong value in "enabled" just means off, but a wrong structure throws: "data" as a list, a
    // section that is no object, and no "data" at all.
    for (const char* broken : {R"({"data":[]})", R"({"data":{"offer":true}})", R"({})"}) {
        EXPECT_THROW((void)ExclusiveCatalogRepository::readSections(json(broken)), ExclusiveCatalogShapeError) << broken;
    }
}

TEST(ExclusiveCatalogReaders, PagesReadTheirNumbersStrictly) {
    // Page numbers may be integers or digits in text, so "5" gives 5. A missing number, the double
    // 2.0 and the text "x" all fall back to 1, and an "enabled" of 1 is not true.
    const struct {
        const char* answer;
        bool enabled;
        int current, last;
        std::size_t items;
    } cases[] = {
        {R"({"meta":{"enabled":true,"current_page":2,"last_page":"5"},"data":[{"id":1},{"id":"2"}]})", true, 2, 5, 2},
        {R"({"meta":{},"data":[]})", false, 1, 1, 0},
        {R"({"meta":{"enabled":1,"current_page":2.0,"last_page":"x"},"data":[]})", false, 1, 1, 0},
    };
    for (const auto& entry : cases) {
        const ExclusiveCatalogPage page = ExclusiveCatalogRepository::readPage(json(entry.answer));
        EXPECT_EQ(page.enabled, entry.enabled) << entry.answer;
        EXPECT_EQ(page.currentPage, entry.current) << entry.answer;
        EXPECT_EQ(page.lastPage, entry.last) << entry.answer;
        EXPECT_EQ(page.items.size(), entry.items) << entry.answer;
    }
    // In turn: no meta, meta as a list, data as an object, and an entry that is no object. One bad
    // entry refuses the whole page.
    for (const char* broken : {R"({"data":[]})", R"({"meta":[],"data":[]})", R"({"meta":{},"data":{}})", R"({"meta":{},"data":[1]})"}) {
        EXPECT_THROW((void)ExclusiveCatalogRepository::readPage(json(broken)), ExclusiveCatalogShapeError) << broken;
    }
    EXPECT_THROW((void)ExclusiveCatalogRepository::readDetail(json(R"({"data":"x"})")), ExclusiveCatalogShapeError);
}

TEST(ExclusiveCatalogReaders, ItemIdsAndTexts) {
    EXPECT_EQ(ExclusiveCatalogItem(json(R"({"id":"42"})")).id(), 42);
    EXPECT_EQ(ExclusiveCatalogItem(json(R"({"id":7})")).id(), 7);
    EXPECT_EQ(ExclusiveCatalogItem(json(R"({})")).id(), 0);
    EXPECT_EQ(ExclusiveCatalogItem(json(R"({"id":"4x"})")).id(), 0);
    EXPECT_EQ(ExclusiveCatalogItem(json(R"({"id":2.0})")).id(), 0);
    // This is the largest unsigned 64-bit number, which the parser accepts. Cast to a signed one
    // it would become -1; the reader gives 0, as for other unusable ids.
    EXPECT_EQ(ExclusiveCatalogItem(json(R"({"id":18446744073709551615})")).id(), 0)
        << "past the largest integer, not wrapped";
    // The second argument of text() asks for the "_ar" key first. Texts are trimmed and numbers
    // are turned into text.
    const ExclusiveCatalogItem both(json(R"({"title":" Marina ","title_ar":" مارينا ","bedrooms":3})"));
    EXPECT_EQ(both.text("title", true), QString::fromUtf8("مارينا"));
    EXPECT_EQ(both.text("title"), QStringLiteral("Marina"));
    EXPECT_EQ(both.text("bedrooms"), QStringLiteral("3"));
    EXPECT_EQ(both.text("missing", true), QString());
    // An "_ar" text of spaces counts as missing, so the plain key is used.
    const ExclusiveCatalogItem blank(json(R"({"title":"Marina","title_ar":"   "})"));
    EXPECT_EQ(blank.text("title", true), QStringLiteral("Marina"));
}

TEST(ExclusiveCatalogRequest, ListQueryInItsOrder) {
    // An empty search is still sent as "q=". In the second path the ampersand must be encoded as
    // %26, or it would start a new parameter.
    EXPECT_EQ(ExclusiveCatalogRepository::listPath(Category::offer, 3, {}),
              QStringLiteral("exclusive-catalog/items?category=offer&q=&page=3&per_page=20"));
    EXPECT_EQ(ExclusiveCatalogRepository::listPath(Category::exclusive, 1, QStringLiteral("creek & bay")),
              QStringLiteral("exclusive-catalog/items?category=exclusive&q=creek+%26+bay&page=1&per_page=20"));
}

}  // namespace exclusive_catalog_repository_tests
