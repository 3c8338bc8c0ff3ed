// The standard curriculum's client: the answer's strict envelope, the status range, the lenient records
// and the derived lesson values.
#include "networks/account_test_support.h"

#include "networks/academy/zelto_standard_api.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

using namespace account_tests;

namespace {

// Reads one lesson straight from its JSON object, without the status and data envelope that
// seriesOf checks first.
ZeltoStandardLesson standardLesson(std::string_view json) {
    return ZeltoStandardLesson::fromJson(json_read::asObject(json_read::parse(json)));
}

}  // namespace

TEST(ZeltoStandard, RecordsReadTheirValuesLeniently) {
    const ZeltoStandardSeries series = ZeltoStandardApi::seriesOf(
        R"({"status":true,"data":{"title":null,"estimated_hours":"6","lessons":[3,{"id":7},"x"]}})");
    // The list holds 3, an object and "x". Only the object becomes a lesson, so index 0 is the one
    // with id 7.
    ASSERT_EQ(series.lessons.size(), 1u);
    EXPECT_EQ(series.lessons[0].id, 7);
    EXPECT_EQ(series.title, QString());
    EXPECT_EQ(series.estimatedHours, 6);
    EXPECT_EQ(series.trainer.name, QString());
    // An object where the list belongs gives an empty series and no exception.
    EXPECT_TRUE(ZeltoStandardApi::seriesOf(R"({"status":true,"data":{"lessons":{}}})").lessons.empty());

    EXPECT_EQ(standardLesson(R"({"part_number":"3"})").partNumber, 3);
    EXPECT_EQ(standardLesson(R"({"part_number":3.9})").partNumber, 3);
    // Text must be a whole number to count: "3" gives 3, but "3.0" falls back to 0, while the JSON
    // number 3.9 is cut to 3.
    EXPECT_EQ(standardLesson(R"({"part_number":"3.0","title":"null"})").partNumber, 0);
    // Entries are trimmed. Blanks, null and the word "null" are dropped, and the number 5 is kept
    // as text.
    EXPECT_EQ(standardLesson(R"({"learning_outcomes":["  A ","",null,"null",5]})").learningOutcomes,
              QStringList({QStringLiteral("A"), QStringLiteral("5")}));
    // Minutes round up, so 61 seconds give "2 min". Zero and negative durations give no label.
    const struct {
        int seconds;
        const char* label;
    } durations[] = {{0, ""}, {-5, ""}, {1, "1 min"}, {60, "1 min"}, {61, "2 min"}};
    for (const auto& d : durations) {
        ZeltoStandardLesson lesson;
        lesson.durationSeconds = d.seconds;
        EXPECT_EQ(lesson.durationLabel(), QString::fromLatin1(d.label)) << d.seconds;
    }
    EXPECT_EQ(standardLesson(R"({"subtitle":"S"})").displaySummary(), QStringLiteral("S"));

    // The envelope needs the boolean true, not "true" or 1, as well as a data member and an object
    // at the top.
    for (const char* odd : {R"({"status":"true","data":{}})", R"({"status":1,"data":{}})", R"({"status":true})",
                            R"([1])"}) {
        EXPECT_THROW((void)ZeltoStandardApi::seriesOf(QByteArray(odd)), ZeltoStandardException) << odd;
    }
    // A body that is not JSON is the decoder's failure, not the unexpected-response message.
    EXPECT_THROW((void)ZeltoStandardApi::seriesOf(QByteArray("not json")), json_read::JsonParseError);
}

class ZeltoStandardClientTest : public AccountFixture {
protected:
    // Runs after the base constructor has installed the stores and the transport, which signing in
    // needs.
    ZeltoStandardClientTest() { signIn(); }
};

TEST_F(ZeltoStandardClientTest, StatusesOutsideTheSuccessRangeAreUnavailable) {
    const QString path = QStringLiteral("/api/zelto-standard");
    EXPECT_EQ(ZeltoStandardApi(backend.baseUrl() + u'/').address(), ZeltoStandardApi(backend.baseUrl()).address());
    const struct {
        int status;
        // An empty text marks a status that must succeed. For the others only the exception type
        // is compared.
        const char* expected;
    } cases[] = {{201, ""}, {299, ""}, {300, ZeltoStandardApi::kUnavailable}, {404, ZeltoStandardApi::kUnavailable}};
    for (const auto& c : cases) {
        // The body is valid for every status, so the status alone decides the outcome.
        backend.respondJson("GET", path, c.status, R"({"status":true,"data":{"title":"T"}})");
        const auto loaded = run(ZeltoStandardApi(backend.baseUrl() + u'/').load());
        if (*c.expected == '\0') {
            ASSERT_TRUE(loaded.ok()) << c.status;
            EXPECT_EQ(loaded.value->title, QStringLiteral("T"));
        } else {
            ASSERT_FALSE(loaded.ok()) << c.status;
            EXPECT_THROW(std::rethrow_exception(loaded.failure), ZeltoStandardException);
        }
    }
    EXPECT_EQ(backend.lastRequest().header("authorization"), QByteArray("Bearer tok-7"));

    // Plain http to another computer: the session is withheld and the failure says why.
    const auto before = backend.requests().size();
    const auto plain = run(ZeltoStandardApi(QStringLiteral("http://standard.example")).load());
    ASSERT_FALSE(plain.ok());
    // Any other exception type escapes this catch and fails the test.
    try {
        std::rethrow_exception(plain.failure);
    } catch (const ZeltoStandardException& error) {
        EXPECT_STREQ(error.what(), "This service must be reached over https.");
    }
    EXPECT_EQ(backend.requests().size(), before);
}
