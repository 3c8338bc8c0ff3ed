// The project page's units: pages by cursor with the repeated-cursor guard, keyed rows, search and
// status filter, and the brochure tray's rules and refusals.
#include "services/maps_v3/maps_v3_units.h"

#include "locale/app_language.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "services/maps_v3/maps_v3_selection_store.h"
#include "support/fakes/memory_preference_store.h"
#include "support/maps_v3_fake_http.h"

#include <boost/json.hpp>

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Malformed text or a top level that is not an object throws here, so a mistyped literal fails its
// test instead of passing on an empty object.
boost::json::object unitJson(std::string_view text) {
    return boost::json::parse(text).as_object();
}

// `count` rows "u<start>"… with a page object.
std::string unitsPage(int start, int count, const std::string& page) {
    // The comma goes in front of every row but the first, and `page` is spliced in unquoted, so
    // callers pass JSON text. unitsPage(100, 100, …) gives u100 to u199, which lets pages follow
    // one another without shared ids.
    std::string items;
    for (int i = start; i < start + count; ++i) {
        items += (i > start ? "," : "") + std::string(R"({"id":"u)") + std::to_string(i) + R"(","status":"available"})";
    }
    return R"({"items":[)" + items + R"(],"page":)" + page + "}";
}

struct UnitsFixture : ::testing::Test {
    // Read when a request arrives, not when the fake is built, so a test can add or swap an answer
    // between two loads. A cursor with no entry gets a 404, which is how the tests make a page
    // fail.
    std::map<QString, FakeMapsV3Http::Reply> answers;  // by cursor
    std::shared_ptr<FakeMapsV3Http> http = std::make_shared<FakeMapsV3Http>([this](const QUrl& url) {
        const auto found = answers.find(QUrlQuery(url).queryItemValue(QStringLiteral("cursor")));
        return found == answers.end() ? FakeMapsV3Http::json(404, "{}") : found->second;
    });
    // Declaration order matters from here up: the api takes `http`, and the state takes the api
    // and the cancel token, so those must be built first and destroyed last.
    MapsV3Api api{http, QStringLiteral("https://maps.example/api/maps/v2")};
    std::shared_ptr<MapsV3CancelToken> cancel = MapsV3CancelToken::create();
    MapsV3UnitsState state{api, QStringLiteral("p1"), cancel};
};

}  // namespace

TEST_F(UnitsFixture, PagesByCursorAndRefusesARepeatedCursorWithoutARequest) {
    // The first page is handed over as parsed JSON and sends no request; the later pages go
    // through the fake.
    state.setFirstPage(unitJson(unitsPage(0, 100, R"({"total":245,"nextCursor":"c1"})")));
    EXPECT_EQ(state.countText(), QStringLiteral("100 / 245"));
    EXPECT_EQ(state.moreCursor(), QStringLiteral("c1"));

    // This page carries no total, yet the count below still reads 245: the total of the first page
    // stays in force.
    answers[QStringLiteral("c1")] = FakeMapsV3Http::json(200, unitsPage(100, 100, R"({"nextCursor":"c2"})"));
    maps_v3_test::wait(state.loadMore(QStringLiteral("c1")));
    EXPECT_EQ(state.countText(), QStringLiteral("200 / 245"));
    EXPECT_EQ(state.moreCursor(), QStringLiteral("c2"));
    EXPECT_FALSE(state.loadingMore());
    const QUrlQuery query(http->requests.back());
    EXPECT_EQ(http->requests.back().path(), QStringLiteral("/api/maps/v2/projects/p1/units"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("limit")), QStringLiteral("100"));

    // The stand-in's last page names c1 again.
    answers[QStringLiteral("c2")] = FakeMapsV3Http::json(200, unitsPage(200, 45, R"({"nextCursor":"c1"})"));
    // The repeated c1 is accepted as the next cursor when the page arrives. The refusal comes when
    // it is asked for, which is why moreCursor still holds c1 below.
    maps_v3_test::wait(state.loadMore(QStringLiteral("c2")));
    EXPECT_EQ(state.countText(), QStringLiteral("245 / 245"));
    // An assertion rather than an expectation, because the cursor is dereferenced two lines
    // further on.
    ASSERT_EQ(state.moreCursor(), QStringLiteral("c1"));
    // Taken before the refused call, so an unchanged size proves that the guard answered without
    // going to the network.
    const std::size_t sent = http->requests.size();
    maps_v3_test::wait(state.loadMore(*state.moreCursor()));
    EXPECT_EQ(http->requests.size(), sent) << "a cursor is never asked twice";
    EXPECT_EQ(state.loadMoreError(), QString::fromLatin1(maps_v3_units::kLoadMoreFailed));
    EXPECT_FALSE(state.moreCursor()) << "no Load more units button after the refusal";
    // 100 + 100 + 45: the refusal takes away the cursor but no rows.
    EXPECT_EQ(state.rows().size(), 245u);
}

TEST_F(UnitsFixture, AFailedPageKeepsTheRowsAndTheCursorAndARetryDropsLaterPages) {
    state.setFirstPage(unitJson(unitsPage(0, 3, R"({"total":9,"nextCursor":"c1"})")));
    // No answer is registered for c1 yet, so the fake replies 404.
    maps_v3_test::wait(state.loadMore(QStringLiteral("c1")));  // not found
    EXPECT_EQ(state.loadMoreError(), QString::fromLatin1(maps_v3_units::kLoadMoreFailed));
    EXPECT_EQ(state.rows().size(), 3u);
    EXPECT_EQ(state.moreCursor(), QStringLiteral("c1")) << "the button stays for the same cursor";

    // The same cursor is asked again and now succeeds. A failed load must not count as asked, or
    // the repeated-cursor guard would refuse this retry.
    answers[QStringLiteral("c1")] = FakeMapsV3Http::json(200, unitsPage(3, 3, "{}"));
    maps_v3_test::wait(state.loadMore(QStringLiteral("c1")));
    EXPECT_FALSE(state.loadMoreError());
    EXPECT_EQ(state.rows().size(), 6u);
    EXPECT_FALSE(state.moreCursor()) << "the last page has no cursor";

    state.setQuery(QStringLiteral("u"));
    state.setStatus(QStringLiteral("available"));
    // Goes back to the state after setFirstPage: 3 of the 6 rows remain, the list of loaded
    // cursors is empty and the cursor is again the one the first page named.
    state.dropLaterPages();
    EXPECT_EQ(state.rows().size(), 3u);
    EXPECT_TRUE(state.loadedCursors().isEmpty());
    EXPECT_EQ(state.moreCursor(), QStringLiteral("c1"));
    EXPECT_EQ(state.query(), QStringLiteral("u")) << "the search and the status survive a retry";
    EXPECT_EQ(state.status(), QStringLiteral("available"));
}

TEST_F(UnitsFixture, ClosingTheSheetDuringAPageChangesNothing) {
    state.setFirstPage(unitJson(unitsPage(0, 2, R"({"nextCursor":"c1"})")));
    // A held reply keeps the request open, so the test can act while the page is still loading.
    answers[QStringLiteral("c1")] = FakeMapsV3Http::Held{};
    // The coroutine runs up to its first suspension at the call, so loadingMore is already true on
    // the next line. The task is kept and awaited after the cancel, since no reply will come to
    // finish it.
    QCoro::Task<void> loading = state.loadMore(QStringLiteral("c1"));
    EXPECT_TRUE(state.loadingMore());
    maps_v3_test::wait(state.loadMore(QStringLiteral("c1")));
    EXPECT_EQ(http->requests.size(), 1u) << "ignored while a page loads";
    // The cancel is what ends the held request; it has to come before the wait. Unlike the 404
    // above, it leaves no error text behind.
    cancel->cancel(QStringLiteral("closed"));
    maps_v3_test::wait(std::move(loading));
    EXPECT_FALSE(state.loadMoreError()) << "a closed sheet shows nothing";
    EXPECT_EQ(state.rows().size(), 2u);
}

TEST_F(UnitsFixture, RowsWithoutIdAreKeptAndALaterRowReplacesItsIdInPlace) {
    // The rows come under "units" here and under "items" in the next page; both names are read.
    // Rows without an id are keyed by position, row-0 and row-1, while " u7 " is trimmed so that
    // the later "u7" finds it.
    state.setFirstPage(unitJson(R"({"units":[{"unitNumber":"A-1"},{"unitNumber":"A-2"},{"id":" u7 ","unitNumber":"old"}],
                                "page":{"total":"3.9","nextCursor":"c1"}})"));
    answers[QStringLiteral("c1")] = FakeMapsV3Http::json(200, R"({"items":[{"id":"u7","unitNumber":"new"},{"id":"u8"}]})");
    maps_v3_test::wait(state.loadMore(QStringLiteral("c1")));
    QStringList keys;
    for (const auto& row : state.rows()) {
        keys << row.key;
    }
    EXPECT_EQ(keys, QStringList({"row-0", "row-1", "u7", "u8"}));
    // The new u7 takes over index 2 instead of going to the end, so a row does not jump when a
    // later page repeats it. Three rows plus the new u8 make four.
    EXPECT_EQ(state.rows()[2].json.at("unitNumber").as_string(), "new");
    EXPECT_FALSE(state.rows()[0].unitId) << "a row without id has no tray button";
    // The total arrives as the text "3.9" and becomes 3. The loaded count is not capped by it,
    // hence 4 of 3.
    EXPECT_EQ(state.countText(), QStringLiteral("4 / 3")) << "the total is cut to a whole number";
}

TEST_F(UnitsFixture, SearchesTheLoadedRowsWithinTheChosenStatus) {
    // Each row has its searchable word in a different field: type, unit number, view and layout.
    // The status " available " is trimmed and the text "null" counts as no status, so the list
    // below has two entries.
    state.setFirstPage(unitJson(R"({"items":[
        {"id":"1","type":"2BR Apartment","status":"available"},
        {"id":"2","unitNumber":"A-1203","status":"reserved"},
        {"id":"3","view":"Sea","status":" available "},
        {"id":"4","layout":"Studio","status":"null"}]})"));
    EXPECT_EQ(state.statuses(), QStringList({"available", "reserved"}));
    const auto shownIds = [&] {
        QStringList ids;
        for (const auto* row : state.shownRows()) {
            ids << row->key;
        }
        return ids;
    };
    // An empty query and an empty status filter nothing. In the last case "a" also occurs in "2BR
    // Apartment" and "Sea", but those rows are available, so the reserved status leaves row 2
    // alone.
    const struct {
        const char* query;
        std::optional<QString> status;
        QStringList shown;
    } cases[] = {
        {"", std::nullopt, {"1", "2", "3", "4"}},
        {"2br", std::nullopt, {"1"}},
        {"120", std::nullopt, {"2"}},
        {"SEA", std::nullopt, {"3"}},
        {"", QStringLiteral("available"), {"1", "3"}},
        {"zzz", QStringLiteral("Available"), {}},
        {"a", QStringLiteral("reserved"), {"2"}},
    };
    // The cases share one state, so both filters are set every time; otherwise the status of one
    // case would carry over into the next.
    for (const auto& c : cases) {
        state.setQuery(QString::fromLatin1(c.query));
        state.setStatus(c.status);
        EXPECT_EQ(shownIds(), c.shown) << c.query;
    }
}

TEST(MapsV3BrochureRules, ProjectAndUnitIssues) {
    using namespace maps_v3_units;
    // Project rules come before unit rules: a restricted project with a unit under review reports
    // the restriction. Values are compared exactly, so "Available" does not pass as available, and
    // the text "true" does not restrict as the boolean does.
    const struct {
        const char* project;
        const char* unit;
        const char* issue;  // null: may be added
    } cases[] = {
        {"{}", R"({"status":"available","stock":"developer"})", nullptr},
        {"{}", R"({"status":"recorded_available","stock":"resale"})", nullptr},
        {"{}", R"({"status":"available","stock":"offplan"})", kUnverified},
        {"{}", R"({"status":"available"})", kUnverified},
        {"{}", R"({"status":"Available","stock":"developer"})", kUnverified},
        {"{}", R"({"status":"availability_review","stock":"developer"})", kUnderReview},
        {"{}", R"({"status":"sold","stock":"developer"})", kUnverified},
        {R"({"restricted":true})", R"({"status":"available","stock":"developer"})", kRestricted},
        {R"({"restricted":"true"})", R"({"status":"available","stock":"developer"})", nullptr},
        {R"({"verificationStatus":"restricted"})", R"({"status":"availability_review"})", kRestricted},
        {R"({"verificationStatus":"Restricted"})", R"({"status":"available","stock":"developer"})", nullptr},
        {R"({"removedFromCurrentSource":true})", R"({"status":"available","stock":"developer"})", kRemovedFromSource},
    };
    for (const auto& c : cases) {
        const std::optional<QString> issue = brochureUnitIssue(unitJson(c.project), unitJson(c.unit));
        // The null pointer is turned into an empty optional by hand, because fromLatin1(nullptr)
        // would give an optional holding a null string, which is not equal to nullopt.
        EXPECT_EQ(issue, c.issue ? std::optional<QString>(QString::fromLatin1(c.issue)) : std::nullopt)
            << c.project << " " << c.unit;
    }
}

TEST(MapsV3BrochureRules, TrayRefusalsAndTheTenProjectLimit) {
    using namespace maps_v3_units;
    // Declared before the store that is built on it, so it is destroyed after it.
    fakes::MemoryPreferenceStore preferences;
    MapsV3SelectionStore store(preferences, QStringLiteral("7"));
    store.load();
    const boost::json::object open = unitJson("{}");
    const boost::json::object restricted = unitJson(R"({"verificationStatus":"restricted"})");
    const boost::json::object good = unitJson(R"({"status":"available","stock":"developer"})");
    const QString p = QStringLiteral("p");

    // The two toggles report differently: toggleProject returns a text for success as well (added
    // or removed), while toggleUnit returns nullopt on success and a text on refusal.
    EXPECT_EQ(toggleProject(store, p, restricted), QString::fromLatin1(kRestricted));
    EXPECT_EQ(toggleUnit(store, p, restricted, QStringLiteral("u1"), good), QString::fromLatin1(kRestricted));
    EXPECT_EQ(store.brochureCount(), 0) << "a refusal changes nothing";

    EXPECT_EQ(toggleUnit(store, p, open, QStringLiteral("u1"), good), std::nullopt);
    EXPECT_EQ(store.brochureUnits(p), QStringList({"u1"})) << "the unit brings its project";
    // Both the project and the unit would be refused if this were an addition. The toggle must
    // look for the unit in the tray before it applies the rules.
    EXPECT_EQ(toggleUnit(store, p, restricted, QStringLiteral("u1"), unitJson(R"({"status":"sold"})")), std::nullopt)
        << "a unit in the tray can always be removed";
    // Taking out the last unit leaves its project in the tray; it has to be removed by itself.
    EXPECT_TRUE(store.inBrochure(p));
    EXPECT_EQ(toggleProject(store, p, restricted), QString::fromLatin1(kRemoved)) << "so can a project";
    EXPECT_FALSE(store.inBrochure(p));

    // Projects 0 to 9 fill the tray while p is outside it.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(toggleProject(store, QString::number(i), open), QString::fromLatin1(kAdded));
    }
    EXPECT_EQ(toggleProject(store, p, open), QString::fromLatin1(kTrayFull));
    // The unit would bring p as an eleventh project, so the limit holds on this path too.
    EXPECT_EQ(toggleUnit(store, p, open, QStringLiteral("u1"), good), QString::fromLatin1(kTrayFull));
    // Removal works on a full tray and leaves nine projects, so the unit can now bring p as the
    // tenth.
    EXPECT_EQ(toggleProject(store, QStringLiteral("3"), open), QString::fromLatin1(kRemoved));
    EXPECT_EQ(toggleUnit(store, p, open, QStringLiteral("u1"), good), std::nullopt);
    EXPECT_EQ(store.brochureCount(), 10);
}

TEST(MapsV3UnitCard, FactsAndAmounts) {
    // Covers the reading rules together: the unit number is trimmed, a price given as text is
    // still formatted, 0 bedrooms reads "Studio", and a floor of "null" yields no fact.
    const maps_v3_units::UnitCardText card = maps_v3_units::unitCard(unitJson(R"({"unitNumber":" A-1203 ","price":"1250000.5",
        "bedrooms":0,"floor":"null","sizeSqft":1034.5,"status":"recorded_available","type":"2BR_apartment","view":"Sea"})"));
    EXPECT_EQ(card.title, QStringLiteral("Unit A-1203"));
    EXPECT_EQ(card.price, QStringLiteral("AED 1,250,000.5"));
    // The facts have an order of their own: the property type leads although the JSON names
    // bedrooms first. The comparison is by order, so moving a fact fails here.
    const std::vector<std::pair<QString, QString>> facts{{"Property type", "2BR apartment"},
                                                          {"Bedrooms", "Studio"},
                                                          {"Area", "1,034.5 sq ft"},
                                                          {"Availability", "Recorded available"},
                                                          {"View", "Sea"}};
    EXPECT_EQ(card.facts, facts);
    EXPECT_EQ(maps_v3_units::amount(QStringLiteral("USD"), 2500), QStringLiteral("USD 2,500"));
    // A price that is not a number gives no price at all, and fields that are absent add no empty
    // facts.
    const maps_v3_units::UnitCardText bare = maps_v3_units::unitCard(unitJson(R"({"bedrooms":"3","price":"n/a"})"));
    EXPECT_EQ(bare.title, QStringLiteral("Unit"));
    EXPECT_FALSE(bare.price);
    EXPECT_EQ(bare.facts, (std::vector<std::pair<QString, QString>>{{"Bedrooms", "3"}}));
}
