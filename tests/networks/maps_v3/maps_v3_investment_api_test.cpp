// The investment evidence and analysis requests: the address, the id rule, the pending notice, and the
// checks of a 200 answer.
#include "networks/maps_v3/maps_v3_api.h"
#include "networks/maps_v3/maps_v3_investment_api.h"
#include "support/maps_v3_fake_http.h"
#include "utils/json_read.h"

#include <gtest/gtest.h>

namespace {

// Holds either an answer or a failure's message, status and retry flag. The status stays empty for
// a failure that carries no HTTP status, as with a 200 answer whose body is malformed.
struct InvestmentOutcome {
    std::optional<boost::json::object> answer;
    std::optional<QString> message;
    std::optional<int> status;
    bool retryable = false;
};

// Runs one request to its end against a fake that gives every address the same status and body,
// and turns the exception into plain fields a test can compare. The default id is the "p-1" the
// table's bodies carry.
InvestmentOutcome investmentCall(const std::string& body, int status, bool analysis, const QString& id = QStringLiteral("p-1"),
             std::vector<QUrl>* requests = nullptr) {
    // The lambda holds the body and status by reference, which is enough because the call is
    // waited for before this function returns.
    auto http = std::make_shared<FakeMapsV3Http>([&](const QUrl&) { return FakeMapsV3Http::json(status, body); });
    MapsV3Api api(http, QStringLiteral("https://maps.example/api/maps/v2"), [] { return QString(); });
    InvestmentOutcome outcome;
    try {
        outcome.answer = maps_v3_test::wait(api.investment(id, analysis, MapsV3CancelToken::create()));
    } catch (const MapsV3ApiException& error) {
        outcome.message = error.message();
        outcome.status = error.statusCode();
        outcome.retryable = error.retryable();
    }
    // Copied after success and failure alike, so a test can also prove that a refused call sent
    // nothing. The assignment replaces what an earlier call left in the vector.
    if (requests != nullptr) {
        *requests = http->requests;
    }
    return outcome;
}

}  // namespace

TEST(MapsV3InvestmentApi, AsksThePublicServiceWithTheProjectId) {
    std::vector<QUrl> requests;
    // The body repeats the id in its plain form, since an answer for a different project id is
    // refused as malformed.
    const InvestmentOutcome evidence = investmentCall(R"({"projectId":"a b&c","subject":{},"comparisons":[]})", 200, false,
                                  QStringLiteral("a b&c"), &requests);
    ASSERT_TRUE(evidence.answer);
    ASSERT_EQ(requests.size(), 1u);
    // The base address ends in /api/maps/v2, yet the request goes to /api beside it. The ampersand
    // must become %26, or it would end the parameter and cut the id to "a b".
    EXPECT_EQ(requests[0].toString(QUrl::FullyEncoded),
              QStringLiteral("https://maps.example/api/investment-evidence?projectId=a%20b%26c"));
    (void)investmentCall(R"({})", 503, true, QStringLiteral("p"), &requests);
    // A 503 is reported as retryable, but the call itself asks once; the size counts the second
    // call alone.
    EXPECT_EQ(requests.size(), 1u) << "no retries";
    EXPECT_EQ(requests[0].path(), QStringLiteral("/api/investment-analysis"));
}

TEST(MapsV3InvestmentApi, IdRuleFailsBeforeAnyRequest) {
    // An empty id, one of 201 characters, and ids holding a tab or the delete character.
    for (const QString& id : {QString(), QString(201, QLatin1Char('x')), QStringLiteral("a\tb"), QStringLiteral("a\x7f")}) {
        std::vector<QUrl> requests;
        const InvestmentOutcome outcome = investmentCall("{}", 200, false, id, &requests);
        EXPECT_EQ(outcome.message, QStringLiteral("Invalid project id."));
        // No server gave this 400: the request list below is empty, so the status comes from the
        // id check itself.
        EXPECT_EQ(outcome.status, 400);
        EXPECT_TRUE(requests.empty());
    }
    EXPECT_TRUE(investmentCall(R"({"projectId":" x ","subject":{},"comparisons":[]})", 200, false, QStringLiteral(" x ")).answer)
        << "the id is not trimmed";
}

TEST(MapsV3InvestmentApi, AnswersAndFailures) {
    struct Case {
        const char* name;
        bool analysis;
        int status;
        const char* body;
        std::optional<QString> message;  // none: answered
        // Compared only for rows with a message.
        std::optional<int> failedStatus;
        bool retryable;
    };
    const QString malformed = QStringLiteral("Malformed investment response.");
    const QString unavailable = QStringLiteral("Investment information is unavailable.");
    // A pending or refreshing 404 counts as an answer for the analysis only, even without a
    // project id. A 200 analysis needs its id, and content too unless it is pending.
    const Case cases[] = {
        {"pending 404", true, 404, R"({"projectId":"p-1","status":"pending"})", std::nullopt, {}, false},
        {"refreshing 404", true, 404, R"({"status":"refreshing"})", std::nullopt, {}, false},
        {"plain 404", true, 404, R"({"error":"missing"})", unavailable, 404, false},
        {"evidence 404 pending is not a notice", false, 404, R"({"status":"pending"})", unavailable, 404, false},
        {"pending 200 without content", true, 200, R"({"projectId":"p-1","status":"pending"})", std::nullopt, {}, false},
        {"analysis with text", true, 200, R"({"projectId":"p-1","investmentBriefText":"Good."})", std::nullopt, {}, false},
        {"analysis without content", true, 200, R"({"projectId":"p-1","sections":[{"paragraphs":[" "]}]})", malformed, {}, false},
        {"analysis without id", true, 200, R"({"investmentBriefText":"Good."})", malformed, {}, false},
        {"another project's evidence", false, 200, R"({"projectId":"p-2","subject":{},"comparisons":[]})", malformed, {}, false},
        {"comparisons not a list", false, 200, R"({"projectId":"p-1","subject":{},"comparisons":{}})", malformed, {}, false},
        {"not JSON", false, 200, "<html>", malformed, {}, false},
        {"an array", false, 200, "[]", malformed, {}, false},
        {"503 error page", false, 503, "<html>", unavailable, 503, true},
        {"400", false, 400, "{}", unavailable, 400, false},
    };
    for (const Case& c : cases) {
        const InvestmentOutcome outcome = investmentCall(c.body, c.status, c.analysis);
        EXPECT_EQ(outcome.message, c.message) << c.name;
        // Exactly one of answer and message may be set.
        EXPECT_EQ(outcome.answer.has_value(), !c.message.has_value()) << c.name;
        if (c.message) {
            EXPECT_EQ(outcome.status, c.failedStatus) << c.name;
            EXPECT_EQ(outcome.retryable, c.retryable) << c.name;
        }
    }
}

TEST(MapsV3InvestmentApi, ContentTestAndParagraphs) {
    const auto has = [](std::string_view json) {
        return maps_v3_api::mapsV3HasInvestmentAnalysisContent(json_read::asObject(json_read::parse(json)));
    };
    EXPECT_FALSE(has(R"({"investmentBriefText":"  ","brief":{},"sections":[{"paragraphs":[1," "]}]})"));
    EXPECT_TRUE(has(R"({"brief":{"risks":"x"}})"));
    // The 7 is passed over and the search goes on to the next section.
    EXPECT_TRUE(has(R"({"sections":[7,{"paragraphs":["a"]}]})"));
    EXPECT_FALSE(has(R"({"assessments":[{"plans":[{"paragraphs":[]}]}]})"));
    EXPECT_TRUE(has(R"({"assessments":[{"plans":[{"plan":"60/40"},{"paragraphs":["ok"]}]}]})"));
    const boost::json::value list = json_read::parse(R"(["a", "", 3, " b "])");
    // The empty text and the number are dropped, while " b " keeps its spaces.
    EXPECT_EQ(maps_v3_api::mapsV3AnalysisParagraphs(&list), (QStringList{QStringLiteral("a"), QStringLiteral(" b ")}));
}
