// zelto_demo_backend's finance requests: the agent's 70 requests read as the app reads them (every status
// and one outside the vocabulary, every field), the request of a deal case, and the application check:
// the agent's own deal case, one request a deal case, the tier's fee, an offered percent, the terms.
#include "demo_backend_process.h"

#include "models/finance/finance_request.h"

#include <QSet>

using namespace demo_backend_tests;

namespace {

// Builds the body that finance/apply takes. The tests vary these four values, while
// include_advanced stays the same.
boost::json::object application(std::int64_t bookingId, double percent, double fee, bool accepted) {
    return {{"booking_id", bookingId},
            {"finance_percent", percent},
            {"interest_percent", fee},
            {"accepted_terms", accepted},
            {"include_advanced", 1}};
}

}  // namespace

// Collects every page into one list first, because the checks on statuses, names and notes hold
// for the whole set and not for a single page.
TEST(DemoBackendFinance, SeventyRequestsInEveryStatusPageBy25) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    std::vector<FinanceRequestModel> all;
    // Seventy rows at 25 a page fill pages of 25, 25 and 20. The fourth page lies past the end and
    // must still answer 200 with an empty list, or the total would not be 70.
    for (int page = 1; page <= 4; ++page) {
        const Answer answer =
            backend.call("GET", QStringLiteral("finance/my-requests?per_page=25&page=%1&include_advanced=1").arg(page), {}, agent);
        ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
        const boost::json::object body = answer.object();
        // The outer data is the answer's envelope and the inner one the page's rows.
        for (const auto& row : body.at("data").at("data").as_array()) {
            all.push_back(FinanceRequestModel::fromJson(row.as_object()));
        }
    }
    ASSERT_EQ(all.size(), 70U);
    QSet<QString> statuses;
    int withoutNames = 0;
    int nullNotes = 0;
    for (const FinanceRequestModel& request : all) {
        statuses.insert(request.status);
        EXPECT_GT(request.id, 0);
        EXPECT_GT(request.bookingId, 0);
        // Counts requests that have neither a developer nor a project name, a case the app has to
        // display without either.
        withoutNames += !request.developerName && !request.projectName;
        // Looks for notes that hold the four letters "null" as text. Notes that are absent compare
        // unequal and are not counted.
        nullNotes += request.notes == std::optional<QString>(QStringLiteral("null"));
    }
    for (const QString& status : finance_status::vocabulary()) {
        EXPECT_TRUE(statuses.contains(status)) << status.toStdString();
    }
    // The app must be able to read a status it does not know, so the data has to contain one.
    EXPECT_TRUE(statuses.contains(QStringLiteral("on_hold"))) << "one status outside the vocabulary";
    EXPECT_GT(withoutNames, 0);
    EXPECT_GT(nullNotes, 0);

    const Answer pending = backend.call("GET", QStringLiteral("finance/my-requests?per_page=25&page=1&status=pending"), {}, agent);
    const boost::json::object pendingBody = pending.object();
    for (const auto& row : pendingBody.at("data").at("data").as_array()) {
        EXPECT_EQ(FinanceRequestModel::fromJson(row.as_object()).status, QStringLiteral("pending"));
    }
    // The single request is read from data directly, without the inner page level that the list
    // has.
    const Answer one = backend.call("GET", QStringLiteral("finance/%1").arg(all.front().id), {}, agent);
    const boost::json::object oneBody = one.object();
    EXPECT_EQ(FinanceRequestModel::fromJson(oneBody.at("data").as_object()).id, all.front().id);
}

// The order matters: first no request exists, then the refusals, then one application that
// succeeds, then the same one again. Each step relies on the earlier ones having left the deal
// case as described.
TEST(DemoBackendFinance, AnApplicationIsCheckedAsTheBackEndWould) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    // The newest closed off-plan case is free to apply on, on the green list.
    std::int64_t free = 0;
    const Answer list = backend.call("GET", QStringLiteral("booking-list?per_page=25&page=1"), {}, agent);
    const boost::json::object listBody = list.object();
    // Takes the first matching row in the list's own order and stops there.
    for (const auto& row : listBody.at("data").as_array()) {
        if (row.at("status") == "offplan_closed") {
            free = row.at("id").as_int64();
            break;
        }
    }
    // Zero means that no closed off-plan case was on the first page. Without one, every later step
    // would test the wrong thing.
    ASSERT_GT(free, 0);
    // A deal case without a request is answered with data set to null, not left out: at() would
    // throw if the key were missing.
    const boost::json::object none = backend.post(QStringLiteral("finance/by-booking"), {{"booking_id", free}}, agent).object();
    EXPECT_TRUE(none.at("data").is_null());

    struct Refusal {
        boost::json::object body;
        int status;
    };
    // Each body differs in one value from the application accepted below (70 percent, fee 2.5,
    // terms accepted): a fee of 5, a percent of 72, terms not accepted, and a deal case that does
    // not exist. Only the last gives 404.
    for (const Refusal& refusal : {Refusal{application(free, 70, 5, true), 422}, Refusal{application(free, 72, 2.5, true), 422},
                                   Refusal{application(free, 70, 2.5, false), 422}, Refusal{application(999999, 70, 2.5, true), 404}}) {
        const Answer refused = backend.post(QStringLiteral("finance/apply"), refusal.body, agent);
        EXPECT_EQ(refused.status, refusal.status) << refused.body.toStdString();
        const boost::json::object refusedBody = refused.object();
        EXPECT_EQ(refusedBody.at("status"), false);
    }
    // This also shows that the refusals filed nothing, because a request already on the deal case
    // would be answered with 409.
    const Answer filed = backend.post(QStringLiteral("finance/apply"), application(free, 70, 2.5, true), agent);
    ASSERT_EQ(filed.status, 200) << filed.body.toStdString();
    const boost::json::object filedBody = filed.object();
    const FinanceRequestModel request = FinanceRequestModel::fromJson(filedBody.at("data").as_object());
    EXPECT_EQ(request.bookingId, free);
    EXPECT_EQ(request.status, QStringLiteral("pending"));
    // The very same body is sent again, so only the existing request can be the reason for the
    // 409.
    const Answer again = backend.post(QStringLiteral("finance/apply"), application(free, 70, 2.5, true), agent);
    EXPECT_EQ(again.status, 409);
    const boost::json::object againBody = again.object();
    EXPECT_EQ(againBody.at("message"), "You already applied.");
    // The new request must lead the list, ahead of the agent's 70 earlier ones.
    const Answer first = backend.call("GET", QStringLiteral("finance/my-requests?per_page=25&page=1"), {}, agent);
    const boost::json::object firstBody = first.object();
    EXPECT_EQ(FinanceRequestModel::fromJson(firstBody.at("data").at("data").at(0).as_object()).id, request.id)
        << "the newest request comes first";
}
