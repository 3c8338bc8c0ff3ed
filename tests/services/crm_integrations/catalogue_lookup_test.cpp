// The launch catalogue as the CRM pickers read it: field readers, name cleaning, paging and its limits,
// the archive rule, one entry per key and the order.
#include "services/crm_integrations/catalogue_lookup.h"

#include "networks/network_task_driver.h"
#include "networks/resource_api/api_client.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <deque>
#include <exception>
#include <optional>

namespace {

// Tests the catalogue lookup in two ways: the pure helpers run over tables of strings and JSON
// records, and the service runs over a scripted page reader. A paging test queues parsed pages in
// a ScriptedCatalogue, passes its reader() to the service and runs the fetch to its end with
// await, which turns a failed coroutine back into an exception. It then checks the returned list,
// the pages read or the queries recorded. The reader holds a bare pointer to its catalogue, so the
// catalogue must outlive the service.
boost::json::object record(std::string_view json) {
    return json_read::parse(json).as_object();
}

TEST(CatalogueNames, ProjectNameIsCleanedOfItsDeveloperAndQuotes) {
    struct Case {
        const char* project;
        const char* developer;
        const char* expected;
    };
    // Quotes alone don't decide the result: with the same developer, one project is cut down to
    // its quoted part while The Oasis keeps its whole text. A developer's name is removed at the
    // start of a project name, not in brackets at its end, and a project named just like its
    // developer ends up empty.
    const Case cases[] = {
        {"Harbor Homes Creek Vista", "Harbor Homes", "Creek Vista"},
        {"HARBOR HOMES - Creek Vista", "Harbor Homes", "Creek Vista"},
        {"Harbor Homes -:|/, Creek Vista", "Harbor Homes", "Creek Vista"},
        {"Harbor Homes: | / , Creek Vista", "Harbor Homes", "| / , Creek Vista"},  // one run only, not spaced-out ones
        {"Harbor Homes \"Creek Vista\"", "Harbor Homes Real Estate", "Creek Vista"},
        {"The Oasis \"Phase 2\"", "Harbor Homes Real Estate", "The Oasis \"Phase 2\""},
        {"Harbor Homes", "Harbor Homes", ""},
        {"مشروع \"Creek\"", "دار الواحة", "Creek"},
        {"\"'Quoted'\"", "", "Quoted"},
        {"  Creek Vista  ", "", "Creek Vista"},
        {"Creek (Harbor Homes)", "Harbor Homes", "Creek (Harbor Homes)"},
        {"A.B Homes Tower", "A.B Homes", "Tower"},  // the developer's name is taken literally
        {"AxB Homes Tower", "A.B Homes", "AxB Homes Tower"},
    };
    for (const Case& c : cases) {
        // The table holds Arabic text, so both sides are decoded as UTF-8. The streamed pair
        // identifies the failing row, since the loop goes on after a failed EXPECT.
        EXPECT_EQ(catalogue_lookup::projectNameOnly(QString::fromUtf8(c.project), QString::fromUtf8(c.developer)),
                  QString::fromUtf8(c.expected))
            << c.project << " / " << c.developer;
    }
}

TEST(CatalogueNames, NameKeysIgnoreCaseAndSpacingButNotPunctuation) {
    EXPECT_EQ(crm_home::developerNameKey(QStringLiteral("  Harbor \t  HOMES ")), QStringLiteral("harbor homes"));
    // A full stop is enough to make a different key, so the two spellings count as two developers.
    EXPECT_NE(crm_home::developerNameKey(QStringLiteral("Harbor Homes.")), crm_home::developerNameKey(QStringLiteral("Harbor Homes")));
    EXPECT_EQ(crm_home::projectLookupKey(QStringLiteral(" Creek  Vista"), QStringLiteral("HARBOR homes")),
              QStringLiteral("creek vista|harbor homes"));
}

TEST(CatalogueReaders, PriceReadsNumbersAndTheFirstNumberOfATextWithoutCommas) {
    struct Case {
        const char* json;
        double expected;
    };
    // "from -12.75k" gives -12.75: the sign is kept and the k is not a multiplier. Text without a
    // number, such as "on request", lets the search go on to the next field, whereas a numeric 0
    // ends it. The result 0 therefore also stands for a record with no readable price.
    const Case cases[] = {
        {R"({"priceFrom":"AED 1,250,000"})", 1250000},
        {R"({"priceFrom":1500000})", 1500000},
        {R"({"priceFrom":2.5})", 2.5},
        {R"({"priceFrom":-3})", -3},
        {R"({"priceFrom":0,"price_from":900})", 0},           // a 0 stops the search
        {R"({"priceFrom":"on request","minPrice":"from -12.75k"})", -12.75},
        {R"({"priceFrom":null,"project":{"price_from":"1,000.5"}})", 1000.5},
        {R"({"priceFrom":true})", 0},
        {R"({"name":"x"})", 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(catalogue_lookup::readDouble(record(c.json)), c.expected) << c.json;
    }
}

TEST(CatalogueReaders, HandoverYearFindsAPositiveNumberOrTwentySomething) {
    struct Case {
        const char* json;
        std::int64_t expected;
    };
    // Unlike a price, a year of 0 is passed over and the next field is tried. Numbers are cut, so
    // 2026.6 gives 2026. In text the 4 of "Q4 2027" is skipped and "1999" is no match, which
    // leaves the fallback 2025.
    const Case cases[] = {
        {R"({"handover":"Q4 2027"})", 2027},
        {R"({"handoverYear":2026.6})", 2026},
        {R"({"handoverYear":1e300,"deliveryYear":"2031"})", 2031},  // no year, never cast past the range
        {R"({"handover_year":2029})", 2029},
        {R"({"handoverYear":0,"deliveryYear":"2031"})", 2031},
        {R"({"handoverYear":"soon","project":{"handover_year":"by 2030/31"}})", 2030},
        {R"({"handoverYear":"1999"})", 2025},
        {R"({})", 2025},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(catalogue_lookup::readYear(record(c.json), 2025), c.expected) << c.json;
    }
}

TEST(CatalogueReaders, TextsWalkDottedPathsAndTakeTheFirstNonBlank) {
    // The blank developer.name is skipped and the plain text at project.developer is not taken as
    // a name, so the value comes from data.project.developer.name, trimmed. The numeric phone 971
    // becomes text.
    const boost::json::object item = record(
        R"({"developer":{"name":"  "},"project":{"developer":"flat"},"data":{"project":{"developer":{"name":" Noor Living ","phone":971}}},"status":"Sold_Out"})");
    const auto developer = catalogue_lookup::developerFromRecord(item);
    ASSERT_TRUE(developer.has_value());
    EXPECT_EQ(developer->name, QStringLiteral("Noor Living"));
    EXPECT_EQ(developer->phone, QStringLiteral("971"));
    EXPECT_FALSE(catalogue_lookup::developerFromRecord(record(R"({"name":"Only a project"})")).has_value());

    const auto project = catalogue_lookup::projectFromRecord(item, catalogue_lookup::statusOf(item), 2025);
    EXPECT_FALSE(project.has_value());  // no project name
    // The developer's name is stripped here as well, so the title "Noor Living Gardens" becomes
    // "Gardens". No field holds a year, so the 2025 passed in is used.
    const boost::json::object named = record(R"({"title":"Noor Living Gardens","developerName":"Noor Living","status":"sold_out"})");
    const auto gardens = catalogue_lookup::projectFromRecord(named, catalogue_lookup::statusOf(named), 2025);
    ASSERT_TRUE(gardens.has_value());
    EXPECT_EQ(gardens->name, QStringLiteral("Gardens"));
    EXPECT_FALSE(gardens->active);
    EXPECT_EQ(gardens->handoverYear, 2025);
    EXPECT_TRUE(catalogue_lookup::isArchived(record(R"({"status":"Archived"})")));
    // Either field can archive a record: syncStatus does so here although status says available,
    // and case is ignored.
    EXPECT_TRUE(catalogue_lookup::isArchived(record(R"({"status":"available","syncStatus":"ARCHIVED"})")));
    EXPECT_FALSE(catalogue_lookup::isArchived(record(R"({"status":"available"})")));
}

// A scripted catalogue: each call answers the next page and records its query.
struct ScriptedCatalogue {
    std::deque<ParsedListResponse> pages;
    std::vector<boost::json::object> queries;
    // When set, a call made after the last page throws instead of answering with an empty page.
    bool failAtEnd = false;

    CrmProjectDeveloperLookupService::PageReader reader() {
        // This lambda is not a coroutine itself. It passes the pointer and the query by value to
        // answer(), whose frame keeps its own copies, so a suspended call doesn't depend on the
        // lambda still existing.
        return [this](boost::json::object query) { return answer(this, std::move(query)); };
    }
    static QCoro::Task<ParsedListResponse> answer(ScriptedCatalogue* self, boost::json::object query) {
        // Recorded before the answer is chosen, so a call that fails is counted too.
        self->queries.push_back(query);
        if (self->pages.empty()) {
            if (self->failAtEnd) {
                throw ApiException(QStringLiteral("Request failed (500)"));
            }
            co_return ParsedListResponse{};
        }
        // The page is moved out first because pop_front() destroys the front element.
        ParsedListResponse page = std::move(self->pages.front());
        self->pages.pop_front();
        co_return page;
    }
};

// Goes through the real list parser, so a script can be a bare JSON list or an object with items
// and meta, and the cursor handling is tested on parsed answers.
ParsedListResponse page(std::string_view answer) {
    return ResponseParser::parseList(json_read::parse(answer));
}

// Runs a task to its end and rethrows its failure: waiting on a task that throws directly never returns.
template <class T>
QCoro::Task<void> capture(QCoro::Task<T> task, std::optional<T>* out, std::exception_ptr* failure) {
    try {
        // Filling an optional means T needs no default constructor. Both pointers lead to locals
        // of await(), which stay alive because it blocks until this task ends.
        out->emplace(co_await std::move(task));
    } catch (...) {
        *failure = std::current_exception();
    }
}

template <class T>
T await(QCoro::Task<T> task) {
    std::optional<T> out;
    std::exception_ptr failure;
    QCoro::waitFor(capture(std::move(task), &out, &failure));
    // Must come before the dereference: after a failure the optional is empty.
    if (failure) {
        std::rethrow_exception(failure);
    }
    return std::move(*out);
}

TEST(CataloguePaging, FollowsTheCursorUntilDoneAndCollapsesDuplicates) {
    ScriptedCatalogue catalogue;
    catalogue.pages.push_back(page(
        R"({"items":[{"project":{"name":"B Tower"},"developer":{"name":"Harbor  Homes"}},{"project":{"name":"Old"},"developer":{"name":"Gone"},"status":"Archived"}],"meta":{"nextCursor":"c2"}})"));
    // This page carries both a cursor and isDone, and isDone wins: c3 is never asked for and the
    // third page stays in the queue.
    catalogue.pages.push_back(page(
        R"({"items":[{"project":{"name":"a tower"},"developer":{"name":"harbor homes","phone":"+9714"}},{"project":{"name":"B Tower"},"developer":{"name":"Other"}}],"meta":{"nextCursor":"c3","isDone":true}})"));
    catalogue.pages.push_back(page(R"({"items":[{"project":{"name":"never read"},"developer":{"name":"X"}}]})"));
    CrmProjectDeveloperLookupService service(catalogue.reader());

    const QList<CrmProjectDeveloperLookup> developers = await(service.fetchDevelopers());
    EXPECT_EQ(service.pagesRead(), 2);
    // Four records give two developers: Gone is archived, and the two spellings of Harbor Homes
    // share the key "harbor homes".
    ASSERT_EQ(developers.size(), 2);
    EXPECT_EQ(developers[0].name, QStringLiteral("harbor homes"));  // the later record wins, in its place
    EXPECT_EQ(developers[0].phone, QStringLiteral("+9714"));
    EXPECT_EQ(developers[1].name, QStringLiteral("Other"));
    ASSERT_EQ(catalogue.queries.size(), 2U);
    // Whole objects are compared, so the first query must have no cursor key at all, not even an
    // empty one.
    EXPECT_EQ(catalogue.queries[0], (boost::json::object{{"limit", 200}}));
    EXPECT_EQ(catalogue.queries[1], (boost::json::object{{"limit", 200}, {"cursor", "c2"}}));
}

TEST(CataloguePaging, StopsWithoutACursorAndAfterTwentyPages) {
    ScriptedCatalogue bare;
    // A bare list has no meta and so no cursor, which ends the fetch after one page. Z comes
    // before a here because a plain comparison would leave them in that order.
    bare.pages.push_back(page(R"([{"project":{"name":"Z"},"developer":{"name":"D"}},{"project":{"name":"a"},"developer":{"name":"D"}}])"));
    CrmProjectDeveloperLookupService once(bare.reader());
    const QList<CrmZeltoProjectLookup> projects = await(once.fetchProjects());
    EXPECT_EQ(once.pagesRead(), 1);
    ASSERT_EQ(projects.size(), 2);
    EXPECT_EQ(projects[0].name, QStringLiteral("a"));  // sorted by lower-cased name

    ScriptedCatalogue endless;
    // More pages than the limit, so the stop comes from kMaxPages and not from the script running
    // out. Raise this count if the limit ever reaches it.
    for (int i = 0; i < 25; ++i) {
        endless.pages.push_back(page(R"({"items":[],"meta":{"nextCursor":"more","isDone":false}})"));
    }
    CrmProjectDeveloperLookupService capped(endless.reader());
    (void)await(capped.fetchDevelopers());
    EXPECT_EQ(capped.pagesRead(), catalogue_lookup::kMaxPages);

    // A top-level "isDone" is not meta: only "nextCursor" is.
    ScriptedCatalogue topLevel;
    // The cursor n2 is followed despite isDone, and the second page has no cursor, which makes two
    // pages.
    topLevel.pages.push_back(page(R"({"items":[],"nextCursor":"n2","isDone":true})"));
    topLevel.pages.push_back(page(R"({"items":[]})"));
    CrmProjectDeveloperLookupService flat(topLevel.reader());
    (void)await(flat.fetchDevelopers());
    EXPECT_EQ(flat.pagesRead(), 2);
}

TEST(CataloguePaging, AFailedPageFailsTheWholeFetchAndAMissingResourceAsksNothing) {
    ScriptedCatalogue failing;
    failing.pages.push_back(page(R"({"items":[{"project":{"name":"A"},"developer":{"name":"D"}}],"meta":{"nextCursor":"c2"}})"));
    failing.failAtEnd = true;
    CrmProjectDeveloperLookupService service(failing.reader());
    // The first page was read well, yet its project A is not returned as a partial list.
    EXPECT_THROW((void)await(service.fetchProjects()), ApiException);

    ScriptedCatalogue unused;
    // With false as the second argument the reader is never called, so the result is an empty list
    // and not a failure.
    CrmProjectDeveloperLookupService unregistered(unused.reader(), false);
    EXPECT_TRUE(await(unregistered.fetchDevelopers()).isEmpty());
    EXPECT_TRUE(unused.queries.empty());
}

TEST(CataloguePaging, TwoProjectsOfOneNameByDifferentDevelopersStayApart) {
    ScriptedCatalogue catalogue;
    // The keys are "vista|a", "vista|b" and "vista|a" again. The third record replaces the first,
    // which is why the developer shows up as a lower-case "a" below.
    catalogue.pages.push_back(page(
        R"([{"name":"Vista","developerName":"A"},{"name":"Vista","developerName":"B"},{"name":"VISTA ","developerName":"a"}])"));
    CrmProjectDeveloperLookupService service(catalogue.reader());
    const QList<CrmZeltoProjectLookup> projects = await(service.fetchProjects());
    ASSERT_EQ(projects.size(), 2);
    EXPECT_EQ(projects[0].developerName, QStringLiteral("a"));
}

}  // namespace
