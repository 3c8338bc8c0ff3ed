// The stand-in for the public maps service's investment evidence and AI analysis ("/api/investment-
// evidence" and "/api/investment-analysis" with "projectId") over the third-generation catalogue: every
// known project has evidence with two unit groups; its brief is pending (404) at the first request and
// ready afterwards. Every 11th project's brief keeps refreshing; every 13th project's evidence names
// another project's id; an unknown id is 404.
#include "demo_backend.h"
#include "demo_maps_v3.h"

#include <boost/json.hpp>

#include <cmath>
#include <memory>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Builds the JSON answers of two GET routes from a catalogue row and that row's position. Both
// handlers look the project up with findProject(), which hands back the row and its index; the
// index then picks the special cases, so a project's place in the catalogue decides how it
// behaves. An evidence answer is nested from cashFor() through unitGroup() to evidenceOf(), with
// the amounts in a group derived from one starting price. The analysis is mostly fixed text around
// the project's id and name. The only state kept between requests is the count of analysis
// requests per project id, guarded by a mutex.
std::string textOf(const boost::json::object& project, std::string_view key) {
    const boost::json::value* value = project.if_contains(key);
    return value != nullptr && value->is_string() ? std::string(value->get_string()) : std::string();
}

// Takes integers and doubles alike, since to_number<double>() converts both. A missing key or
// another type, even a number in quotes, gives the fallback, so a row without a price still gets
// evidence.
double numberOf(const boost::json::object& project, std::string_view key, double fallback) {
    const boost::json::value* value = project.if_contains(key);
    return value != nullptr && value->is_number() ? value->to_number<double>() : fallback;
}

// Splits one price under two payment plans. The percentages and the factors are written separately
// and must change together: at 1,000,000 the first plan gives 600,000, 400,000 and 0, the second
// 300,000, 200,000 and 500,000, and both add up to the price.
boost::json::array cashFor(double price) {
    return boost::json::array{
        {{"name", "60/40"}, {"pre", 60}, {"handover", 40}, {"post", 0}, {"beforeAmount", price * 0.6}, {"handoverAmount", price * 0.4}, {"postAmount", 0}},
        {{"name", "Post-handover 50/50"}, {"pre", 30}, {"handover", 20}, {"post", 50}, {"beforeAmount", price * 0.3}, {"handoverAmount", price * 0.2}, {"postAmount", price * 0.5}},
    };
}

// Derives one bedroom count's comparison from a single base price and size, so quote,
// alternatives, ready sales and exit cases stay in proportion. The index only varies which
// neighbours are named and keeps the sale ids apart.
boost::json::object unitGroup(const boost::json::object& project, std::size_t index, int bedrooms) {
    // Each bedroom adds 45% of the starting price. With the fallback of 1,200,000 a studio is
    // quoted at 1,200,000 and a one-bedroom at 1,740,000, with sizes of 420 and 800.
    const double base = numberOf(project, "startingPriceAed", 1'200'000) * (1.0 + bedrooms * 0.45);
    const double size = 420.0 + bedrooms * 380.0;
    const auto& catalogue = demo_maps_v3::catalogue();
    boost::json::array alternatives;
    for (std::size_t k = 1; k <= 2; ++k) {
        // Steps 17 and 34 rows ahead and wraps at the end, so the ids belong to real catalogue
        // rows that a client can look up in turn. The modulo needs a catalogue that is not empty.
        const boost::json::object& other = catalogue[(index + k * 17) % catalogue.size()];
        const double otherPrice = base * (0.9 + 0.05 * static_cast<double>(k));
        // The size factor 0.95 and the stated difference of -5 percent describe the same gap (800
        // against 760), so change them together. The handover label comes from k as well: Q2, then
        // Q3.
        alternatives.push_back({{"projectId", textOf(other, "id")},
                                {"name", textOf(other, "name")},
                                {"developer", textOf(other, "developer")},
                                {"handover", "Q" + std::to_string(1 + k) + " 2028"},
                                {"startingPrice", otherPrice},
                                {"startingSize", size * 0.95},
                                {"startingPsf", std::round(otherPrice / (size * 0.95))},
                                {"sizeDifferencePercent", -5.0},
                                {"priceCheckedAt", "2026-12-10T06:00:00Z"},
                                {"paymentCash", cashFor(otherPrice)}});
    }
    boost::json::array sales;
    // Three sales at 0.85, 0.89 and 0.93 of the base price. The "ready" summary below repeats
    // facts of these rows as literals: the count of 3, the middle factor 0.89 for the median, and
    // the size range from 0.95 to 1.01. Changing the loop means changing those too.
    for (int s = 0; s < 3; ++s) {
        const double value = base * (0.85 + 0.04 * s);
        // The date is put together from the loop counter, giving months 10, 11 and 12; a fourth
        // sale would make an invalid month 13. The bedrooms are text here ("Studio" or "1"), while
        // the group's own field is a number.
        sales.push_back({{"id", "sale-" + std::to_string(index) + "-" + std::to_string(bedrooms) + "-" + std::to_string(s)},
                         {"date", "2026-1" + std::to_string(s) + "-05"},
                         {"valueAED", value},
                         {"projectName", "Ready tower " + std::to_string(s + 1)},
                         {"areaName", textOf(project, "district")},
                         {"sizeSqft", size * (0.95 + 0.03 * s)},
                         {"pricePerSqft", std::round(value / size)},
                         {"unitType", "Apartment"},
                         {"bedrooms", bedrooms == 0 ? "Studio" : std::to_string(bedrooms)},
                         {"registrationType", "Ready"}});
    }
    boost::json::array exits;
    boost::json::array cases;
    // Return on cash compares the profit with the 60% paid before handover, rounded to one
    // decimal. At +10% the profit is 0.1 of the base, and 0.1 / 0.6 gives 16.7; at -10% it is
    // -16.7, and with no change 0.
    for (const double change : {-10.0, 0.0, 10.0}) {
        const double sale = base * (1 + change / 100);
        const double paid = base * 0.6;
        cases.push_back({{"change", change}, {"salePrice", sale}, {"profit", sale - base}, {"paid", paid},
                         {"roc", std::round((sale - base) / paid * 1000) / 10}});
    }
    exits.push_back({{"plan", "60/40"}, {"assumptions", "Sold at handover; the deferred 40% is settled from the sale."},
                     {"cases", std::move(cases)}});
    // The count falls by 3 per bedroom, 12 for a studio and 9 for one bedroom, so it stays above
    // zero only up to three bedrooms.
    return {{"bedrooms", bedrooms},
            {"unitType", "Apartment"},
            {"startingUnit", {{"startingPrice", base}, {"startingSize", size}, {"startingPsf", std::round(base / size)},
                              {"count", 12 - bedrooms * 3}, {"maxPrice", base * 1.3}, {"minSize", size},
                              {"maxSize", size * 1.25}, {"minPsf", std::round(base / size * 0.95)},
                              {"maxPsf", std::round(base / size * 1.1)}}},
            {"paymentCash", cashFor(base)},
            {"offplan", {{"eligibleProjectCount", 14}, {"comparison", "Two nearby launches start lower for a similar size."},
                         {"lowestPriceAlternatives", std::move(alternatives)}}},
            {"ready", {{"matchedCount", 3}, {"medianPsf", std::round(base * 0.89 / size)}, {"minSize", size * 0.95},
                       {"maxSize", size * 1.01}, {"comparison", "Ready homes nearby sold about 10% below this quote."},
                       {"rows", std::move(sales)}}},
            {"conditionalExitCases", std::move(exits)}};
}

// Only the top-level projectId is swapped in the mismatch case; subject and comparisons still
// describe the project that was asked for. A client can therefore notice the mix-up only by
// comparing the id with its request.
boost::json::object evidenceOf(const boost::json::object& project, std::size_t index, const std::string& askedId) {
    // Picks indexes 6, 19, 32 and so on. The second modulo lets the last row borrow the id of the
    // first.
    const std::string answeredId = index % 13 == 6 ? textOf(demo_maps_v3::catalogue()[(index + 1) % demo_maps_v3::catalogue().size()], "id")
                                                   : askedId;
    // The hash text depends on the index alone, so repeated requests for a project get the same
    // value and different projects get different ones. serviceCharge is read as text: a number in
    // the catalogue would leave a gap after "AED".
    return {{"projectId", answeredId},
            {"sourceObservedAt", "2026-12-15T08:30:00Z"},
            {"evidenceHash", "sha256:" + std::to_string(1000003 * (index + 7))},
            {"rules", {{"prices", "Prices are the developer's published quotes on the observed date."},
                       {"brand", "Brand facts come from the developer's own material."},
                       {"equity", "Equity figures count principal only, before fees."}}},
            {"readySource", {{"status", "current"}, {"publishedAt", "2026-12-14T22:00:00Z"}, {"latestSaleDate", "2026-12-12"}}},
            {"subject", {{"name", textOf(project, "name")},
                         {"developer", textOf(project, "developer")},
                         {"area", textOf(project, "district")},
                         {"handover", "Q4 2028"},
                         {"serviceCharge", "AED " + textOf(project, "serviceCharge") + " per sq ft"},
                         {"quotedPrices", {{"startingPriceAed", numberOf(project, "startingPriceAed", 1'200'000)},
                                           {"scope", "The lowest published quote across the project's layouts."}}},
                         {"paymentTerms", {{"summary", textOf(project, "paymentPlanSummary")}}},
                         {"description", "A residential project by " + textOf(project, "developer") + "."},
                         {"amenities", boost::json::array{"Pool", "Gym", "Park"}}}},
            {"comparisons", boost::json::array{unitGroup(project, index, 0), unitGroup(project, index, 1)}}};
}

// Statements come in two shapes, plain strings and objects with a "statement" key, and
// "advantages" mixes both in one array, so a reader has to accept either. The assessment covers
// one bedroom only, although the evidence also has a studio group.
boost::json::object analysisOf(const boost::json::object& project, const std::string& id) {
    return {{"projectId", id},
            {"status", "ready"},
            {"sourceObservedAt", "2026-12-15T08:30:00Z"},
            {"generatedAt", "2026-12-15T09:00:00Z"},
            {"sections", boost::json::array{{{"title", "Pricing"},
                                             {"paragraphs", boost::json::array{textOf(project, "name") +
                                                                               " is quoted near the middle of its area's launches."}}}}},
            {"assessments", boost::json::array{{{"bedrooms", 1},
                                                {"unitType", "Apartment"},
                                                {"plans", boost::json::array{{{"plan", "60/40"},
                                                                              {"paragraphs", boost::json::array{"The 60/40 plan asks for most of the price before handover."}}}}}}}},
            {"brief", {{"executiveBrief", "A mid-priced launch with a standard plan."},
                       {"offplanComparison", {{"statement", "Two nearby launches start lower."}}},
                       {"readyComparison", "Ready homes nearby sold below this quote."},
                       {"brandAndAmenities", "An established developer with the usual amenities."},
                       {"conditionalScenarios", "Exits depend on price change at handover."},
                       {"advantages", boost::json::array{"Established developer", {{"statement", "Flexible plan"}}}},
                       {"risks", boost::json::array{{{"statement", "Nearby supply"}}}}}}};
}

}  // namespace

// Each call makes a new counter map, owned through the shared pointer by the analysis handler, so
// it outlives this method and a new installation starts again with pending briefs.
void DemoBackend::installInvestment(StubServer& server) {
    // The analysis answers pending at a project's first request: the count per project id.
    auto asked = std::make_shared<std::pair<std::mutex, std::map<std::string, int>>>();
    m_methodsByPath["/api/investment-evidence"] = "GET";
    server.on("GET", QStringLiteral("/api/investment-evidence"), [this](const RecordedRequest& request) {
        const std::string id = request.queryItem(u"projectId").toStdString();
        std::size_t index = 0;
        const boost::json::object* project = demo_maps_v3::findProject(id, &index);
        if (project == nullptr) {
            return finish(ScriptedResponse::jsonValue(404, boost::json::object{{"message", "Evidence not found."}}));
        }
        return finish(ScriptedResponse::jsonValue(200, evidenceOf(*project, index, id)));
    });
    m_methodsByPath["/api/investment-analysis"] = "GET";
    server.on("GET", QStringLiteral("/api/investment-analysis"), [this, asked](const RecordedRequest& request) {
        const std::string id = request.queryItem(u"projectId").toStdString();
        std::size_t index = 0;
        const boost::json::object* project = demo_maps_v3::findProject(id, &index);
        if (project == nullptr) {
            return finish(ScriptedResponse::jsonValue(404, boost::json::object{{"message", "Analysis not found."}}));
        }
        // Tested before the count, so indexes 4, 15, 26 and so on answer "refreshing" however
        // often they are asked, and never pass through pending.
        if (index % 11 == 4) {
            return finish(ScriptedResponse::jsonValue(200, boost::json::object{{"projectId", id}, {"status", "refreshing"}}));
        }
        // The lock covers only the map access; the answer is built after it is released. The
        // post-increment gives 0 at the first request for an id and creates its entry. The count
        // is per project, not per caller, so one client's request makes the brief ready for the
        // next.
        int count = 0;
        {
            const std::lock_guard lock(asked->first);
            count = asked->second[id]++;
        }
        if (count == 0) {
            // Shares its 404 status with the unknown project above. The body tells them apart:
            // this one has the projectId and a "pending" status, the other only a message.
            return finish(ScriptedResponse::jsonValue(404, boost::json::object{{"projectId", id}, {"status", "pending"}}));
        }
        return finish(ScriptedResponse::jsonValue(200, analysisOf(*project, id)));
    });
}
