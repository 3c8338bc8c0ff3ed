// The strict checks of the market-intelligence answers: building research, the saved-records and rental
// aggregate contracts, and the module API's body and answer rules.
#include "models/intelligence/intelligence_v3_contract_adapter.h"
#include "models/intelligence/intelligence_v3_errors.h"
#include "models/intelligence/intelligence_v3_module_rules.h"
#include "models/intelligence/intelligence_v3_research.h"
#include "support/manual_clock.h"
#include "utils/json_read.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds valid answers as JSON, breaks one rule at a time and compares the resulting failure
// message with the expected text. The action under test runs inside v3FailureOf, which turns its
// outcome into a string. Research goes through IntelligenceV3BuildingResearch::parse, saved
// records and rental aggregates through v3AdaptCategory, and module requests through the path,
// body and answer rules. The builders return a new object on each call, so a change made for one
// case cannot reach the next. Research is judged against a fixed time passed as an argument, while
// the rental test overrides the clock.
boost::json::object v3Obj(const std::string& text) {
    return json_read::parse(text).as_object();
}

// 64 lower-case hexadecimal digits, the shape of a SHA-256 digest. The evidence and the research
// both embed it, so their identity hashes agree unless a case changes one.
const std::string kResearchHash(64, 'a');
// Dereferenced without a check before any test runs, so the text must stay a valid timestamp.
const dart::DartDateTime kResearchNow = *dart::DartDateTime::tryParse(QStringLiteral("2026-12-10T12:00:00Z"));

boost::json::object v3Evidence() {
    return v3Obj(R"({"schemaVersion":"building-research-v1","identity":{"buildingId":"b1","rootId":"b1",
                   "identityStatus":"verified"},"identityHash":")" + kResearchHash + "\"}");
}

// Valid research to start from: generated two days before kResearchNow, approved, and with every
// claim citing a listed source. The second source has the highest id accepted (s99) and a URL that
// a later case repeats. The empty highlights list shows that a list may be empty as long as it is
// present.
boost::json::object v3Research() {
    return v3Obj(R"({"status":"available","generatedAt":"2026-12-08T12:00:00Z","buildingId":"b1","identityHash":")" +
               kResearchHash + R"(","checker":{"approved":true},
        "sources":[{"id":"s1","title":"DLD","url":"https://dubailand.gov.ae/open-data"},
                   {"id":"s99","title":"RERA","url":"https://rera.example/x"}],
        "summary":[{"text":"Close to the metro.","sourceIds":["s1"]}],
        "highlights":[],"considerations":[{"text":"Busy road.","sourceIds":["s1","s99"]}]})");
}

// Gives "accepted" when nothing is thrown, otherwise the message, with the status after a space
// when a module error has one, as in "Choose one record type 422". Any other exception type
// escapes to GoogleTest and fails the test, so a wrong error type cannot pass for the expected
// one.
std::string v3FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const IntelligenceV3Error& error) {
        return error.message().toStdString();
    } catch (const IntelligenceV3ModuleError& error) {
        return error.message().toStdString() + (error.status() ? " " + std::to_string(*error.status()) : "");
    }
    return "accepted";
}

// Changes a fresh copy and reports how parse takes it. The result is dropped, so an empty answer
// also reads as "accepted" here; the unpublished case therefore calls parse directly.
std::string v3ResearchOutcome(const std::function<void(boost::json::object&)>& change, dart::DartDateTime now = kResearchNow) {
    auto answer = v3Research();
    change(answer);
    return v3FailureOf([&] { (void)IntelligenceV3BuildingResearch::parse(answer, v3Evidence(), "b1", now); });
}

TEST(IntelligenceV3Research, AcceptsOnlyFreshCheckedAndCitedResearch) {
    EXPECT_EQ(v3ResearchOutcome([](auto&) {}), "accepted");
    // Research generated on 8 December at 12:00:00 lasts seven days, so this is one second past
    // its end.
    const auto expiry = *dart::DartDateTime::tryParse(QStringLiteral("2026-12-15T12:00:01Z"));
    EXPECT_EQ(v3ResearchOutcome([](auto&) {}, expiry), "Unverified building research");
    // A generation time slightly ahead of now is tolerated: 59 seconds pass, and the 61 seconds of
    // the next case do not.
    EXPECT_EQ(v3ResearchOutcome([](auto& r) { r["generatedAt"] = "2026-12-10T12:00:59Z"; }), "accepted");
    EXPECT_EQ(v3ResearchOutcome([](auto& r) { r["generatedAt"] = "2026-12-10T12:01:01Z"; }), "Unverified building research");
    // The approval must be the boolean true; the text "true" does not count.
    EXPECT_EQ(v3ResearchOutcome([](auto& r) { r["checker"] = boost::json::object{{"approved", "true"}}; }),
              "Unverified building research");
    // An id is a lower-case s and a number from 1 to 99. s0 and s100 lie just outside that range,
    // and the other two have the wrong letter or no number.
    for (const char* id : {"s0", "s100", "S1", "s"}) {
        EXPECT_EQ(v3ResearchOutcome([id](auto& r) { r["sources"].as_array()[0].as_object()["id"] = id; }),
                  "Unverified research source")
            << id;
    }
    // In turn: not https, a user name before the host, a space in the address, and the address the
    // second source already has, as two sources may not share one.
    for (const char* url : {"http://dld.example/x", "https://user@dld.example/x", "https://dld.example/a b",
                            "https://rera.example/x"}) {
        EXPECT_EQ(v3ResearchOutcome([url](auto& r) { r["sources"].as_array()[0].as_object()["url"] = url; }),
                  "Unverified research source")
            << url;
    }
    EXPECT_EQ(v3ResearchOutcome([](auto& r) {
                  // Each of the seven claims is well formed and cited, so only the length of the
                  // list can be the reason for refusal.
                  boost::json::array seven(7, boost::json::object{{"text", "x"}, {"sourceIds", {"s1"}}});
                  r["highlights"] = seven;
              }),
              "Invalid research claims");
    // A missing list is refused although an empty one is fine, as the untouched highlights show.
    EXPECT_EQ(v3ResearchOutcome([](auto& r) { r.erase("considerations"); }), "Invalid research claims");
    // s2 has the right form but is not among the sources, so the claim counts as uncited. The next
    // case cites the number 1 where an id text is needed.
    EXPECT_EQ(v3ResearchOutcome([](auto& r) { r["summary"].as_array()[0].as_object()["sourceIds"] = {"s2"}; }),
              "Uncited research claim");
    EXPECT_EQ(v3ResearchOutcome([](auto& r) { r["summary"].as_array()[0].as_object()["sourceIds"] = {1}; }),
              "Uncited research claim");
    // The summary is the one list that may not be empty.
    EXPECT_EQ(v3ResearchOutcome([](auto& r) { r["summary"] = boost::json::array(); }), "Missing research summary");
    auto unpublished = v3Research();
    unpublished["status"] = "pending";
    // A status other than "available" is no error: parse answers nothing instead of throwing.
    EXPECT_FALSE(IntelligenceV3BuildingResearch::parse(unpublished, v3Evidence(), "b1", kResearchNow));
    const auto accepted = IntelligenceV3BuildingResearch::parse(v3Research(), v3Evidence(), "b1", kResearchNow);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->expiresAt().toIso8601String(), "2026-12-15T12:00:00.000Z");
}

// ---- Category contracts ---------------------------------------------------------------------------------

boost::json::object v3SavedPage() {
    // The counts have to agree with one another: the single record fits a page of two, three
    // captured records do not exceed four linked ones, and nextPage 3 lies beyond page 2. The
    // broken cases below each upset one of these relations or the form of a member.
    return v3Obj(R"({"contract":"zelto-saved-building-records-v1","schemaVersion":1,"canonicalBuildingId":"b1",
        "rootId":"b1","category":"sales","status":"published","sourceScope":"building","generation":")" + kResearchHash +
               R"(","categoryContentSha256":")" + kResearchHash + R"(","page":2,"pageSize":2,"capturedRecords":3,
        "linkedRecords":4,"asOfDate":"2026-12-01","sourceSnapshotAt":"2026-12-01T00:00:00Z",
        "records":[{"id":"r1","date":"2026-11-01"}],"nextPage":3})");
}

// Asks for page 2 of building b1, which is what v3SavedPage answers, so by default only the change
// made to the answer can cause a failure.
std::string v3Adapted(const boost::json::object& answer, IntelligenceV3Category category = IntelligenceV3Category::sales) {
    return v3FailureOf([&] { (void)v3AdaptCategory(answer, category, std::nullopt, "b1", std::nullopt, 2, "building"); });
}

TEST(IntelligenceV3Contracts, SavedRecordsPassEveryCheckOrFail) {
    const auto out = v3AdaptCategory(v3SavedPage(), IntelligenceV3Category::sales, std::nullopt, "b1", std::nullopt, 2,
                                     "building");
    // The adapted answer says "validated" whatever word the source used; the source's own
    // "published" moves to sourcePublicationStatus. The generation becomes the snapshot version
    // behind a "saved-history:" prefix.
    EXPECT_EQ(v3Text(out, {"status"}), "validated");
    EXPECT_EQ(v3Text(out, {"snapshotVersion"}), QString::fromStdString("saved-history:" + kResearchHash));
    EXPECT_EQ(v3Text(out, {"sourcePublicationStatus"}), "published");
    // All of these give the same message, so the name is what tells a failing case apart. The
    // fractional case holds the right value, 3, but as a double, and is refused because a page
    // number must be stored as an integer. In the last case one record exceeds a page size of 0.
    const std::vector<std::pair<const char*, std::function<void(boost::json::object&)>>> broken = {
        {"nextPage equal to the page", [](auto& a) { a["nextPage"] = 2; }},
        {"nextPage fractional", [](auto& a) { a["nextPage"] = 3.0; }},
        {"empty with a record", [](auto& a) { a["status"] = "empty"; }},
        {"captured above linked", [](auto& a) { a["capturedRecords"] = 5; }},
        {"upper-case generation", [](auto& a) { a["generation"] = std::string(64, 'A'); }},
        {"another page", [](auto& a) { a["page"] = 1; }},
        {"more records than a page", [](auto& a) { a["pageSize"] = 0; }},
    };
    for (const auto& [name, change] : broken) {
        auto answer = v3SavedPage();
        change(answer);
        EXPECT_EQ(v3Adapted(answer), "Invalid saved building history") << name;
    }
    // A sales record needs a date, and its absence has a message of its own, separate from the
    // faults of the page as a whole.
    auto undated = v3SavedPage();
    undated["records"] = boost::json::array{boost::json::object{{"id", "r1"}}};
    EXPECT_EQ(v3Adapted(undated), "Invalid saved building record");
    // Service charges may be undated. The category in the answer and the one asked for change
    // together, because a mismatch is refused, as the last check shows.
    undated["category"] = "serviceCharges";
    EXPECT_EQ(v3Adapted(undated, IntelligenceV3Category::serviceCharges), "accepted");
    EXPECT_EQ(v3Adapted(v3SavedPage(), IntelligenceV3Category::metrics), "Invalid saved building history");
}

TEST(IntelligenceV3Contracts, RentalAggregatesMatchTheirMetricsLayouts) {
    // Sets the current time nine days after the asOfDate of the metrics. The clock is declared
    // before the override and so is destroyed after it.
    ManualClock clock(QDateTime::fromString(QStringLiteral("2026-12-10T00:00:00Z"), Qt::ISODate));
    ScopedClockOverride scoped(clock);
    const IntelligenceV3Publication metrics(
        v3Obj(R"({"status":"validated","snapshotVersion":"v1","asOfDate":"2026-12-01","scope":{"type":"building","id":"b1"},
                "layouts":[{"key":"1BR","period":{"start":"2025-12-01","endExclusive":"2026-12-01"},"evidence":{"n":1},
                            "rentals":{"new":{"count":6,"medianAnnualRentAED":95000}}}]})"),
        "building", "b1", 200);
    // Repeats the count, median and period of the metrics layout with the same key. The adapter
    // compares the two, so these figures must be changed in both places or not at all.
    auto aggregate = v3Obj(R"({"aggregateOnly":true,"status":"validated","scope":{"type":"building","id":"b1"},
        "snapshotVersion":"v1","category":"new","layouts":[{"key":"1BR","count":6,"medianAnnualRentAED":95000,
        "period":{"start":"2025-12-01","endExclusive":"2026-12-01"}}]})");
    const auto out = v3AdaptCategory(aggregate, IntelligenceV3Category::newRents, std::nullopt, "b1", metrics, 0, "building");
    // The result has the layout form of the metrics, with the figures nested under rentals.new and
    // the evidence included, neither of which the flat aggregate has.
    EXPECT_EQ(json_read::textForm(out.at("layouts")),
              "[{key: 1BR, period: {start: 2025-12-01, endExclusive: 2026-12-01}, evidence: {n: 1}, "
              "rentals: {new: {count: 6, medianAnnualRentAED: 95000}}}]");
    // The aggregate carries no asOfDate of its own; this one comes from the metrics.
    EXPECT_EQ(v3Text(out, {"asOfDate"}), "2026-12-01");
    const auto fails = [&](IntelligenceV3Category category, const std::optional<IntelligenceV3Publication>& withMetrics,
                           const boost::json::object& answer) {
        return v3FailureOf([&] { (void)v3AdaptCategory(answer, category, std::nullopt, "b1", withMetrics, 0, "building"); });
    };
    // The aggregate says its category is "new", so it cannot answer a request for renewals.
    // Without metrics, in the next check, there is nothing to match it against.
    EXPECT_EQ(fails(IntelligenceV3Category::renewals, metrics, aggregate), "Unmatched rental aggregate publication");
    EXPECT_EQ(fails(IntelligenceV3Category::newRents, std::nullopt, aggregate), "Unmatched rental aggregate publication");
    auto recount = aggregate;
    // The metrics count 6 for 1BR, so 7 breaks the match of the layout while the publication as a
    // whole still agrees.
    recount["layouts"].as_array()[0].as_object()["count"] = 7;
    EXPECT_EQ(fails(IntelligenceV3Category::newRents, metrics, recount), "Unmatched rental aggregate layout");
    auto plain = aggregate;
    // A withheld aggregate is passed through unchanged, even with no metrics to compare it with.
    plain["status"] = "withheld";
    EXPECT_EQ(v3AdaptCategory(plain, IntelligenceV3Category::newRents, std::nullopt, "b1", std::nullopt, 0, "building"),
              plain);
}

// ---- Module rules -----------------------------------------------------------------------------------------

constexpr char kModuleUuid[] = "0b6f4c2e-8a3d-4f51-9a8e-1c2d3e4f5a6b";

TEST(IntelligenceV3ModuleRules, PathsAreAFixedSet) {
    // An id may mix letters of either case, digits, hyphens and underscores. The next two checks
    // refuse one of 101 characters and one containing a slash.
    EXPECT_TRUE(v3_module_rules::getAllowed("/projects/P-1_a"));
    EXPECT_FALSE(v3_module_rules::getAllowed("/projects/" + QString(101, QLatin1Char('a'))));
    EXPECT_FALSE(v3_module_rules::getAllowed("/projects/a/b"));
    EXPECT_FALSE(v3_module_rules::getAllowed("/secrets"));
    EXPECT_TRUE(v3_module_rules::postAllowed("/tools/mortgage-cash"));
    // The tools are allowed by their full path, not by their common prefix.
    EXPECT_FALSE(v3_module_rules::postAllowed("/tools"));
}

TEST(IntelligenceV3ModuleRules, BodyChecksRunInOrder) {
    // Has no braces, so that a case can append members before closing the object.
    const std::string calculator =
        R"("priceAED":1000000,"downPaymentAED":200000,"annualRatePct":4.5,"years":25,"purchaseCostsAED":40000)";
    struct Case {
        const char* path;
        std::string body;
        const char* outcome;
    };
    // Some bodies break more than one rule, and the expected text is that of the check that runs
    // first. The ids "a" and "b" do for a project but not for a building, where every id must be
    // canonical: one UUID beside "p2" still fails. In the first calculator case "years" appears
    // twice and the later value, -1, counts. The last body is refused for its size alone, with
    // status 413 instead of 422.
    const std::vector<Case> cases = {
        {"/compare", R"({"scope":"building","ids":["a","a"]})", "Choose one to ten unique records 422"},
        {"/compare", R"({"scope":"project","ids":["1","2","3","4","5","6","7","8","9","10","11"]})",
         "Choose one to ten unique records 422"},
        {"/compare", R"({"scope":"unit","ids":["a","b"]})", "Choose one record type 422"},
        {"/compare", R"({"scope":"building","ids":["a","b"]})", "Canonical identity required 422"},
        {"/compare", R"({"scope":"project","ids":["a","b"],"extra":1})", "Unsupported request field 422"},
        {"/compare", R"({"scope":"project","ids":["a","b"],"budgetAED":"5"})", "Numeric input required 422"},
        {"/compare", R"({"scope":"project","ids":["a"]})", "Choose at least two records 422"},
        {"/compare", R"({"scope":"building","ids":[")" + std::string(kModuleUuid) + R"(","p2"]})", "Canonical identity required 422"},
        {"/opportunities", R"({"metric":"grossYieldPct"})", "Select candidates first 422"},
        {"/customer-twin/matches", R"({"scope":"project","ids":["a"],"budgetAED":1,"bedrooms":1,"goal":"cheap",
           "propertyType":"villa"})", "Choose project matching constraints 422"},
        {"/tools/mortgage-cash", "{" + calculator + R"(,"years":-1,"financeFeesAED":0})", "Numeric input required 422"},
        {"/tools/mortgage-cash", "{" + calculator + "}", "Enter all calculator assumptions 422"},
        {"/tools/mortgage-cash", "{" + calculator + R"(,"financeFeesAED":0})", "accepted"},
        {"/compare", R"({"scope":"project","ids":["a","b"],"layoutKey":")" + std::string(17000, 'x') + "\"}",
         "Selection is too large 413"},
    };
    // The message shows only the first 80 characters of a body, as one of them is over 17000 long.
    for (const Case& c : cases) {
        EXPECT_EQ(v3FailureOf([&] { v3_module_rules::validateBody(QString::fromLatin1(c.path), v3Obj(c.body)); }), c.outcome)
            << c.body.substr(0, 80);
    }
}

TEST(IntelligenceV3ModuleRules, AnswersMustMatchWhatWasAsked) {
    const auto sent = v3Obj(R"({"scope":"project","ids":["p1","p2"]})");
    const auto check = [](const char* path, const boost::json::object& body, const std::string& answer) {
        return v3FailureOf([&] { (void)v3_module_rules::checkAnswer(QString::fromLatin1(path), body, v3Obj(answer)); });
    };
    // The ids in the answer are compared with the ids sent; the /present case below returns p3,
    // which nobody asked for.
    EXPECT_EQ(check("/compare", sent, R"({"scope":"project","items":[{"id":"p1"},{"id":"p2"}]})"), "accepted");
    EXPECT_EQ(check("/compare", sent, R"({"scope":"building","items":[]})"), "Response scope changed");
    EXPECT_EQ(check("/present", sent, R"({"scope":"project","slides":[{"id":"p3"}]})"), "Response identity changed");
    const auto calculator = v3Obj(R"({"priceAED":5,"years":25})");
    // Numbers are compared by value, so 5.0 in the answer matches the integer 5 that was sent.
    EXPECT_EQ(check("/tools/mortgage-cash", calculator, R"({"status":"calculated","inputs":{"priceAED":5.0,"years":25}})"),
              "accepted");
    EXPECT_EQ(check("/tools/mortgage-cash", calculator, R"({"status":"calculated","inputs":{"priceAED":6,"years":25}})"),
              "Calculator assumptions changed");
    const auto twin = v3Obj(R"({"scope":"project","ids":["p1"],"budgetAED":1000000,"bedrooms":2,"goal":"lowest_price",
                             "propertyType":"apartment","cashBeforeHandoverAED":100000})");
    // PRICE stands in the text without quotes, so this is not valid JSON until withPrice has
    // replaced it.
    const std::string match = R"({"projectId":"p1","sourceObservedAt":"2026-12-01","startingUnit":{"bedrooms":2,
        "type":"apartment","startingPrice":PRICE,"count":1},"paymentPlans":[{"beforeAmount":90000},{"beforeAmount":150000}]})";
    const auto withPrice = [&](const char* price) {
        std::string text = match;
        // The 5 is the length of the word PRICE.
        text.replace(text.find("PRICE"), 5, price);
        return R"({"matches":[)" + text + "]}";
    };
    // One above the budget of 1000000 is enough to refuse the match.
    EXPECT_EQ(check("/customer-twin/matches", twin, withPrice("1000001")),
              "Source match does not satisfy the supplied constraints");
    const auto kept = v3_module_rules::checkAnswer("/customer-twin/matches", twin, v3Obj(withPrice("900000")));
    // checkAnswer also trims what it returns: with a cash limit of 100000 the plan asking 90000
    // before handover stays and the one asking 150000 is dropped.
    EXPECT_EQ(kept.at("matches").as_array()[0].as_object().at("paymentPlans").as_array().size(), 1U);
    auto tight = twin;
    // A limit of 1000 rules out both plans, and a match left with none fails as a whole.
    tight["cashBeforeHandoverAED"] = 1000;
    EXPECT_EQ(check("/customer-twin/matches", tight, withPrice("900000")), "No verified payment plan meets the cash limit");
}

TEST(IntelligenceV3ModuleRules, SelectionIsOneScopeWithCanonicalIds) {
    // The first two records have different ids but lead to the same building, one through
    // canonicalBuildingId and the other through rootId. The third has neither and falls back on
    // its own id. The selection therefore holds c1 once and then c2, in order of first appearance.
    const IntelligenceV3Entities buildings = {
        makeV3Entity(v3Obj(R"({"id":"x","canonicalBuildingId":"c1"})"), IntelligenceV3Layer::buildings),
        makeV3Entity(v3Obj(R"({"id":"y","rootId":"c1"})"), IntelligenceV3Layer::buildings),
        makeV3Entity(v3Obj(R"({"id":"c2"})"), IntelligenceV3Layer::buildings)};
    EXPECT_EQ(json_read::textForm(v3ModuleSelection(buildings)), "{scope: building, ids: [c1, c2]}");
    const IntelligenceV3Entities mixed = {buildings[0], makeV3Entity(v3Obj(R"({"id":"a"})"), IntelligenceV3Layer::areas)};
    EXPECT_EQ(v3FailureOf([&] { (void)v3ModuleSelection(mixed); }), "Select records of one type");
    // An empty selection has no type either, so it gets the same message as a mixed one.
    EXPECT_EQ(v3FailureOf([&] { (void)v3ModuleSelection({}); }), "Select records of one type");
}

}  // namespace
