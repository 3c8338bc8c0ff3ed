// zelto_demo_backend's investment evidence and analysis read by the app's own client: a project's brief
// pending at the first request and ready afterwards, the project whose evidence names another project's
// id, the project whose brief keeps refreshing, and an unknown id.
#include "demo_backend_process.h"

#include "networks/maps_v3/maps_v3_api.h"
#include "networks/maps_v3/maps_v3_investment_api.h"
#include "networks/network_test_support.h"

#include <boost/json.hpp>

using demo_backend_tests::DemoBackendProcess;

namespace {

// Drives one request to its end under a manual clock and returns its value. A failure is thrown
// again here, so callers can catch it as if they had awaited the task.
template <class T>
T investmentRun(QCoro::Task<T> task) {
    // Declared before the override, so the override is undone while its clock still exists.
    ManualClock clock;
    ScopedClockOverride override(clock);
    auto outcome = network_tests::drive(std::move(task), clock);
    if (outcome.failure) {
        std::rethrow_exception(outcome.failure);
    }
    return std::move(*outcome.value);
}

// The catalogue's ids in order.
std::vector<QString> catalogueIds(MapsV3Api& client) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("limit"), QStringLiteral("20"));
    const boost::json::object page = investmentRun(client.getMap(QStringLiteral("/projects"), query));
    std::vector<QString> ids;
    // The order is kept because the test picks its special projects by position.
    for (const boost::json::value& item : page.at("items").as_array()) {
        ids.push_back(QString::fromUtf8(item.at("id").as_string()));
    }
    return ids;
}

// Gives nothing if the request succeeds, the HTTP status if the service refused it, and -1 for a
// client error without a status. Other exceptions pass through to the test.
std::optional<int> failureStatus(MapsV3Api& client, const QString& id, bool analysis) {
    try {
        (void)investmentRun(client.investment(id, analysis, MapsV3CancelToken::create()));
    } catch (const MapsV3ApiException& error) {
        return error.statusCode().value_or(-1);
    }
    return std::nullopt;
}

}  // namespace

TEST(DemoInvestment, PendingThenReadyAndTheOddCases) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    MapsV3Api client(MapsV3Http::network(), backend.baseUrl() + "/api/maps/v2");
    const std::vector<QString> ids = catalogueIds(client);
    // The highest position used below is 6, so seven ids are needed.
    ASSERT_GE(ids.size(), 7u);

    const boost::json::object evidence = investmentRun(client.investmentEvidence(ids[0], MapsV3CancelToken::create()));
    EXPECT_EQ(evidence.at("comparisons").as_array().size(), 2u);
    // The order of these two calls matters: the first request for this project's analysis answers
    // pending and the next one has the content. An extra request before them would break the first
    // check.
    const boost::json::object pending = investmentRun(client.investmentAnalysis(ids[0], MapsV3CancelToken::create()));
    EXPECT_EQ(pending.at("status").as_string(), "pending");
    const boost::json::object ready = investmentRun(client.investmentAnalysis(ids[0], MapsV3CancelToken::create()));
    EXPECT_TRUE(maps_v3_api::mapsV3HasInvestmentAnalysisContent(ready));

    // Another project is used, so the requests above do not affect its state.
    const boost::json::object refreshing = investmentRun(client.investmentAnalysis(ids[4], MapsV3CancelToken::create()));
    EXPECT_EQ(refreshing.at("status").as_string(), "refreshing");
    EXPECT_EQ(failureStatus(client, ids[6], false), -1) << "another project's evidence is malformed (no status)";
    // Together with the line above this separates two failures: an answer the client rejects gives
    // -1, while an unknown id gives the service's own 404.
    EXPECT_EQ(failureStatus(client, QStringLiteral("no-such-project"), false), 404);
}
