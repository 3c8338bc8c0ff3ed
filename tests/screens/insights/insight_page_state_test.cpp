// The insight page without a window: loading and its failures, the lock when access ends or the
// account changes, and the texts of figures, coverage and data dates.
#include "screens/insights/insight_page_state.h"

#include "services/insights/insight_test_support.h"
#include "support/manual_clock.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace insight_page_tests {
using namespace insight_tests;
namespace {

boost::json::object metric(const char* json) {
    return boost::json::parse(json).as_object();
}

TEST(InsightPageTexts, ReadableValues) {
    const QLocale en(QLocale::English);
    const QLocale ar(QLocale::Arabic);
    EXPECT_EQ(insight_page::readableValue(en, metric(R"({"field":"relative_gap","value":0,"unit":"%"})")), u"Same as similar buildings");
    EXPECT_EQ(insight_page::readableValue(en, metric(R"({"field":"relative_gap","value":-8,"unit":"%"})")), u"8% below similar buildings");
    EXPECT_EQ(insight_page::readableValue(en, metric(R"({"field":"relative_gap","value":"12.5","unit":"%"})")), u"12.5% above similar buildings");
    EXPECT_EQ(insight_page::readableValue(en, metric(R"({"field":"relative_gap","value":"n/a","unit":"%"})")), u"—");
    EXPECT_EQ(insight_page::readableValue(en, metric(R"({"field":"price_sqft","value":1234.5,"unit":"AED/sqft"})")), u"1,234.5 AED per sq ft");
    const QString arabic = insight_page::readableValue(ar, metric(R"({"field":"price_sqft","value":1234.5,"unit":"AED/sqft"})"));
    EXPECT_TRUE(arabic.endsWith(u" درهم للقدم المربع")) << arabic.toStdString();
    EXPECT_TRUE(insight_page::readableValue(ar, metric(R"({"field":"price_aed","value":900000,"unit":"AED"})")).endsWith(u" درهم"));
    EXPECT_TRUE(insight_page::readableValue(ar, metric(R"({"field":"relative_gap","value":-8,"unit":"%"})")).endsWith(u"أقل من المباني المشابهة"));
    EXPECT_EQ(insight_page::metricExplanation(en, metric(R"({"field":"cohort_median","value":1,"sample_size":14})")),
              u"The middle price among similar buildings in the same area. Based on 14 buildings.");
    EXPECT_EQ(insight_page::metricExplanation(en, metric(R"({"field":"mystery","value":1})")),
              u"A figure included in the available property data.");
}

TEST(InsightPageTexts, CoverageDatesErrorsAndTiles) {
    const QLocale en(QLocale::English);
    EXPECT_EQ(insight_page::coverageText(en, "building", boost::json::parse(R"({"loaded":40})")),
              u"Buildings: 40 · Some records may be missing");
    EXPECT_EQ(insight_page::coverageText(en, "transaction", boost::json::parse(R"({"loaded":3,"total":3,"complete":true})")),
              u"Transactions: 3 / 3 · All available records loaded");
    EXPECT_EQ(insight_page::coverageText(en, "parcel", boost::json::parse("7")), u"Other records: 0 · Some records may be missing");

    const PropertyInsight insight(boost::json::parse(R"({"id":"x","evidence":[
        {"field":"price_sqft","value":1,"source":{"updated_at":"2026-03-01T10:00:00Z"}},
        {"field":"relative_gap","value":2,"derived":true}],
        "coverage":{"building":{"loaded":1,"total":1,"complete":true},"area":{"loaded":2,"complete":false}}})").as_object());
    const QStringList lines = insight_page::dataDetailsLines(en, insight);
    ASSERT_EQ(lines.size(), 3) << "derived figures have no date line";
    EXPECT_TRUE(lines[0].startsWith(u"Price per sq ft · ")) << lines[0].toStdString();
    EXPECT_EQ(insight_page::dataDetailsSubtitle(en, insight), u"Some data may be missing. View dates and coverage.");
    const PropertyInsight bare(boost::json::parse(R"({"id":"y"})").as_object());
    EXPECT_EQ(insight_page::dataDetailsLines(en, bare), QStringList{QStringLiteral("Data coverage was not provided.")});

    EXPECT_EQ(insight_page::errorMessage(en, 410), u"This insight has expired. Refresh your Home insights.");
    EXPECT_EQ(insight_page::errorMessage(en, 404), u"This insight is no longer available.");
    EXPECT_EQ(insight_page::errorMessage(en, 503), u"The insight could not be loaded.");
    EXPECT_EQ(insight_page::tileColumns(619), 1);
    EXPECT_EQ(insight_page::tileColumns(620), 2);
}

class InsightPageStateTest : public ::testing::Test {
protected:
    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    ScopedToken token;
    ScriptedServer server;
    PropertyInsightRepository repository{server.sender()};
    bool allowed = true;
    QString identity = QStringLiteral("42:7:provider");

    std::unique_ptr<PropertyInsightPageState> make() {
        InsightPageEnvironment env;
        env.allowed = [this] { return allowed; };
        env.identity = [this] { return identity; };
        env.detail = [this](QString id) { return repository.detail(std::move(id)); };
        return std::make_unique<PropertyInsightPageState>(QStringLiteral("0b5c8e9a-1f2d-4c3b-9a8e-7d6c5b4a3f21"), env);
    }

    void advance(std::chrono::milliseconds step) {
        settle();
        clock.advance(step);
        settle();
    }
};

TEST_F(InsightPageStateTest, LoadsTheInsightAndRetriesAfterAFailure) {
    server.answers = {{410, R"({"ok":false})"}, {200, R"({"ok":true,"insight":{"id":"0b5c8e9a-1f2d-4c3b-9a8e-7d6c5b4a3f21","revision":3}})"}};
    auto state = make();
    state->start();
    EXPECT_TRUE(state->loading());
    advance(1s);
    EXPECT_FALSE(state->loading());
    EXPECT_EQ(state->errorCode(), 410);
    EXPECT_FALSE(state->insight());
    QCoro::Task<void> retry = state->load();
    (void)retry;
    EXPECT_FALSE(state->errorCode()) << "a retry clears the error first";
    advance(1s);
    ASSERT_TRUE(state->insight());
    EXPECT_EQ(state->insight()->revision(), u"3");
    EXPECT_EQ(server.requests.size(), 2);
}

TEST_F(InsightPageStateTest, FailuresBecomeStatusesAndATransportErrorIs503) {
    for (const Answer& answer : {Answer{404, R"({"ok":false})"}, Answer{200, "not json"}, Answer{200, {}, true}}) {
        server.answers = {answer};
        auto state = make();
        state->start();
        advance(1s);
        EXPECT_EQ(state->errorCode(), answer.status == 404 ? 404 : 503);
        EXPECT_FALSE(state->denied());
    }
}

TEST_F(InsightPageStateTest, NoAccessAtTheStartLocksWithoutARequest) {
    allowed = false;
    auto state = make();
    state->start();
    advance(1s);
    EXPECT_TRUE(state->denied());
    EXPECT_FALSE(state->loading());
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(InsightPageStateTest, AnAccountChangeDuringTheRequestDiscardsTheAnswerForGood) {
    server.answers = {{200, R"({"ok":true,"insight":{"id":"0b5c8e9a-1f2d-4c3b-9a8e-7d6c5b4a3f21"}})", false, 500ms}};
    auto state = make();
    state->start();
    advance(100ms);
    identity = QStringLiteral("43:7:provider");
    advance(1s);
    EXPECT_TRUE(state->denied());
    EXPECT_FALSE(state->insight());

    // Back to the first account: still locked, and a retry sends nothing.
    identity = QStringLiteral("42:7:provider");
    state->accessChanged();
    QCoro::Task<void> again = state->load();
    (void)again;
    advance(1s);
    EXPECT_TRUE(state->denied());
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(InsightPageStateTest, SigningOutWhileShownLocksThePage) {
    server.answers = {{200, R"({"ok":true,"insight":{"id":"0b5c8e9a-1f2d-4c3b-9a8e-7d6c5b4a3f21"}})"}};
    auto state = make();
    state->start();
    advance(1s);
    ASSERT_TRUE(state->insight());
    allowed = false;
    state->accessChanged();
    EXPECT_TRUE(state->denied());
    EXPECT_FALSE(state->insight());
}

}  // namespace
}  // namespace insight_page_tests
