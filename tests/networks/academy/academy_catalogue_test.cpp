// The academy catalogue: its value readers, records and answer shapes, and the client against the
// loopback back end (address, headers, failures, the bearer kept off plain http elsewhere).
#include "networks/account_test_support.h"

#include "networks/academy/academy_values.h"
#include "networks/academy/hadro_academy_api.h"

#include <boost/json.hpp>

using namespace account_tests;

namespace {

// Tests the academy catalogue in two layers. The plain tests parse JSON literals and call the
// value readers, the list extraction and the record readers directly. The fixture tests run the
// client as a signed-in user against the loopback back end, script its answer before a call and
// then look at the result or at the request the back end recorded. A failed call carries its
// exception inside the result, so the tests rethrow it to compare its text or type.
boost::json::object academyObject(std::string_view json) {
    return json_read::asObject(json_read::parse(json));
}

// Reduces a body to the course ids of its extracted entries, so a table row can show in one short
// vector which entries were found and in which order.
std::vector<std::int64_t> idsOf(const QByteArray& body, std::string_view plural) {
    std::vector<std::int64_t> ids;
    for (const auto& entry : HadroAcademyApi::extractEntries(body, plural)) {
        ids.push_back(HadroCourse::fromJson(entry).id);
    }
    return ids;
}

// Turns a stored exception into text. The API's own exception is caught first because its toString
// includes the status; other standard exceptions give their what text. The pointer must not be
// null, since rethrowing a null exception_ptr is undefined.
QString failureOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const HadroApiException& error) {
        return error.toString();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

}  // namespace

TEST(AcademyCatalogue, ReadersFollowTheirTables) {
    const boost::json::object values = academyObject(
        R"({"aed":"AED 1,250","real":3.9,"realText":"3.0","yes":"Yes","one":1,"no":"no","nullText":"null",)"
        R"("blank":"  ","int":12,"halfText":"12.5","neg":"-4","none":null})");
    // if_contains gives a null pointer for an absent key, so "missing" tests how the readers treat
    // null. The pointers lead into values, which has to outlive them.
    const auto at = [&](std::string_view key) { return values.if_contains(key); };
    EXPECT_EQ(AcademyCast::numValue(at("aed")), json_read::JsonNumber(std::int64_t{1250}));
    EXPECT_EQ(AcademyCast::numValue(at("missing")), json_read::JsonNumber(std::int64_t{0}));
    EXPECT_EQ(AcademyCast::numValue(at("real")), json_read::JsonNumber(3.9));
    // A real number is cut to 3, but a text must be a whole number: "3.0" and "12.5" both give 0,
    // and "-4" gives -4.
    EXPECT_EQ(AcademyCast::intValue(at("real")), 3);
    EXPECT_EQ(AcademyCast::intValue(at("realText")), 0);
    EXPECT_EQ(AcademyCast::intValue(at("halfText")), 0);
    EXPECT_EQ(AcademyCast::intValue(at("neg")), -4);
    EXPECT_TRUE(AcademyCast::boolValue(at("yes")));
    EXPECT_TRUE(AcademyCast::boolValue(at("one")));
    EXPECT_FALSE(AcademyCast::boolValue(at("no")));
    EXPECT_FALSE(AcademyCast::boolValue(at("missing")));
    // The word "null" sent as a text counts as no text.
    EXPECT_EQ(AcademyCast::string(at("nullText")), QString());
    EXPECT_EQ(AcademyCast::string(at("int")), QStringLiteral("12"));
    EXPECT_FALSE(AcademyCast::nullableString(at("blank")).has_value());
    EXPECT_FALSE(AcademyCast::dateValue(at("halfText")).has_value());
    EXPECT_EQ(AcademyCast::cleanHtmlBreaks(QStringLiteral("Mon<br>Tue<BR />Wed")),
              QStringLiteral("Mon\nTue\nWed"));

    // These readers let the caller name the fallback: "12.5" gives the 9 passed in, where
    // AcademyCast gives 0. A readable "no" still wins over a fallback of true.
    EXPECT_EQ(academy_json::doubleValue(at("aed")), 1250.0);
    EXPECT_EQ(academy_json::intValue(at("halfText"), 9), 9);
    EXPECT_EQ(academy_json::string(at("blank"), QStringLiteral("AED")), QStringLiteral("AED"));
    EXPECT_TRUE(academy_json::boolValue(at("missing"), true));
    EXPECT_FALSE(academy_json::boolValue(at("no"), true));
    EXPECT_FALSE(academy_json::nullableDouble(at("none")).has_value());

    // An amount that is whole at two decimals loses them, so 99.999 gives "100" and 1500.0004
    // gives "1500"; otherwise both decimals are written, as in "99.50".
    EXPECT_EQ(academy_values::amountText(99.999), QStringLiteral("100"));
    EXPECT_EQ(academy_values::amountText(99.5), QStringLiteral("99.50"));
    EXPECT_EQ(academy_values::amountText(1500.0004), QStringLiteral("1500"));
    EXPECT_EQ(academy_values::amountText(1499.5), QStringLiteral("1499.50"));
}

TEST(AcademyCatalogue, AnswerShapesGiveTheirLists) {
    // The list is looked for under several keys. A null "data" does not hide "courses", and
    // "items" inside "data" is found, but "courses" inside "data" is not. Entries that are no
    // objects are dropped, and a body that is empty or not JSON gives an empty list and no
    // exception.
    const struct {
        const char* body;
        std::vector<std::int64_t> ids;
    } cases[] = {
        {R"([{"id":1},{"id":2}])", {1, 2}},
        {R"({"data":null,"courses":[{"id":3}]})", {3}},
        {R"({"data":{"courses":[{"id":4}]}})", {}},
        {R"({"data":{"items":[{"id":5}]}})", {5}},
        {R"({"Result":{"rows":[{"id":6}]}})", {6}},
        {R"({"list":[{"id":7},8,"x",null]})", {7}},
        {R"({"data":[{"id":9},1,"two"]})", {9}},
        {R"(<html>oops</html>)", {}},
        {R"({})", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(idsOf(QByteArray(c.body), "courses"), c.ids) << c.body;
    }
}

TEST(AcademyCatalogue, RecordsReadAliasesAndDeriveTheirValues) {
    // The English name is only blanks, so the Arabic one is displayed. The price text reads as
    // 1250, and with the old price of 1500 above it the course has a discount.
    const HadroCourse course = HadroCourse::fromJson(academyObject(
        R"({"courseId":"12","courseName_en":"  ","courseName_ar":"دورة","category":"Sales","price":"AED 1,250",)"
        R"("old_price":1500,"has_exam":"Yes","upcomingPrograms":3.9,"creditHours":12.5})"));
    EXPECT_EQ(course.id, 12);
    EXPECT_EQ(course.displayName(), QStringLiteral("دورة"));
    EXPECT_EQ(course.price.toDouble(), 1250);
    EXPECT_TRUE(course.hasDiscount());
    EXPECT_TRUE(course.hasExam);
    EXPECT_EQ(course.upcomingPrograms, 3);
    EXPECT_EQ(course.creditHours.toString(), QStringLiteral("12.5"));
    EXPECT_EQ(HadroCourse::fromJson(academyObject(R"({"courseName_en":"null","name_ar":"ب"})")).displayName(),
              QStringLiteral("ب"));

    const HadroProgram english = HadroProgram::fromJson(academyObject(
        R"({"programID":5,"avaiableSeats":5,"courseCity_en":"Dubai","courseLocation_en":"Marina Hall",)"
        R"("courseCity_ar":"دبي","courseTiming_en":"Mon<br>Tue<BR />Wed","lastDateToRegister":"2020-01-01"})"));
    // The English city and location win although an Arabic city is there too; with Arabic alone,
    // further down, the same joining is used.
    EXPECT_EQ(english.displayLocation(), QStringLiteral("Dubai - Marina Hall"));
    EXPECT_EQ(english.displayTiming().split(u'\n').size(), 3);
    // No title was sent, so one is made from the program's id.
    EXPECT_EQ(english.titleEn(), QStringLiteral("Program #5"));
    // The time is fixed and passed in, which puts the 2020 deadline in the past whenever the test
    // runs.
    const auto now = dart::DartDateTime::parse(QStringLiteral("2025-06-01T10:00:00"));
    EXPECT_TRUE(english.isRegistrationClosed(now));
    EXPECT_FALSE(english.canEnroll(now));

    const HadroProgram arabic = HadroProgram::fromJson(
        academyObject(R"({"seats":0,"city_ar":"دبي","location_ar":"القاعة","registration_deadline":"soon"})"));
    EXPECT_EQ(arabic.displayLocation(), QStringLiteral("دبي - القاعة"));
    EXPECT_FALSE(arabic.canEnroll(now)) << "no seat";
    // The copy changes only the seat count, so the seat alone turns the answer from no to yes.
    HadroProgram open = arabic;
    open.availableSeats = 1;
    EXPECT_TRUE(open.canEnroll(now)) << "an unparsable deadline closes nothing";
    // The deadline reads as midnight on June 1, and now is ten o'clock on that day, so
    // registration has already closed.
    open.lastDateToRegister = dart::DartDateTime::parse(QStringLiteral("2025-06-01"));
    EXPECT_TRUE(open.isRegistrationClosed(now)) << "a date alone closes at the start of that day";
    // With neither city nor location the text is empty and has no stray separator.
    EXPECT_EQ(HadroProgram{}.displayLocation(), QString());
}

// Signs in while it is constructed, so each test starts with a session. api() builds a new client
// on the loopback address for each call.
class AcademyCatalogueClientTest : public AccountFixture {
protected:
    AcademyCatalogueClientTest() { signIn(); }
    HadroAcademyApi api() const { return HadroAcademyApi({backend.baseUrl(), HadroAcademyConfig::kTimeout}); }
};

TEST_F(AcademyCatalogueClientTest, CoursesComeFromThePublicBaseWithTheSessionHeaders) {
    backend.respondJson("GET", QStringLiteral("/api/zelto-academy/courses"), 200,
                        R"({"data":[{"courseID":1,"courseName_en":"Real Estate Basics"}]})");
    const auto loaded = run(HadroAcademyRepository(api()).courses());
    // The text after << is evaluated only when the assertion fails, so failureOf runs only when
    // there is a failure to rethrow.
    ASSERT_TRUE(loaded.ok()) << failureOf(loaded.failure).toStdString();
    ASSERT_EQ(loaded.value->size(), 1u);
    const RecordedRequest sent = backend.lastRequest();
    EXPECT_EQ(sent.header("authorization"), QByteArray("Bearer tok-7"));
    EXPECT_EQ(sent.header("cache-control"), QByteArray("no-cache"));
    EXPECT_TRUE(sent.body.isEmpty());

    // The base and the path are joined as they are: a slash at the end of the base and the one
    // that starts the path both stay in the address. This part only builds the address and sends
    // nothing.
    const HadroAcademyApi slashed({backend.baseUrl() + u'/', HadroAcademyConfig::kTimeout});
    EXPECT_TRUE(slashed.uri(QStringLiteral("/api/zelto-academy/courses")).toString().endsWith(u"//api/zelto-academy/courses"));
}

TEST_F(AcademyCatalogueClientTest, FailuresCarryTheirStatusAndMessage) {
    const QString programs = QStringLiteral("/api/zelto-academy/programs/7");
    // A message in the body, at the top or under "error", replaces the fixed sentence; an HTML
    // body has none, so the fixed sentence is used. An answer with status 200 and a literal false
    // for "success" is also a failure, and its text keeps the 200.
    const struct {
        int status;
        const char* body;
        const char* expected;
    } cases[] = {
        {500, "<html>down</html>", "HadroApiException(500): Failed to load Academy programs."},
        {422, R"({"error":{"message":"Course closed"}})", "HadroApiException(422): Course closed"},
        {200, R"({"success":false})", "HadroApiException(200): The Academy provider rejected the program request."},
        {200, R"({"success":false,"message":"No cohorts"})", "HadroApiException(200): No cohorts"},
    };
    for (const auto& c : cases) {
        backend.respond("GET", programs, c.status, QByteArray(c.body));
        const auto failed = run(api().getPrograms(7));
        ASSERT_FALSE(failed.ok()) << c.body;
        EXPECT_EQ(failureOf(failed.failure), QString::fromUtf8(c.expected));
    }
    // The text "false" is not the JSON value false, so the answer passes and its programs are
    // read.
    backend.respondJson("GET", programs, 200, R"({"success":"false","programs":[{"programID":3}]})");
    const auto passed = run(api().getPrograms(7));
    ASSERT_TRUE(passed.ok());
    EXPECT_EQ(passed.value->size(), 1u);

    // Without an answer there is no status, and the exception's text shows null in its place.
    backend.respond("GET", QStringLiteral("/api/zelto-academy/courses"), ScriptedResponse::dropConnection());
    const auto dropped = run(api().getCourses());
    ASSERT_FALSE(dropped.ok());
    EXPECT_EQ(failureOf(dropped.failure), QStringLiteral("HadroApiException(null): Could not load Academy courses."));
}

TEST_F(AcademyCatalogueClientTest, ABaseThatIsNotAnAddressOrNotSafeSendsNothing) {
    // The count is compared with its earlier value and not with zero, so the test does not rely on
    // the back end having been untouched before.
    const auto before = backend.requests().size();
    // The bad base does not throw here: the error arrives in the result like other failures, but
    // as std::invalid_argument and not as the API's exception.
    const auto malformed = run(HadroAcademyApi({QStringLiteral("::not an address"), {}}).getCourses());
    ASSERT_FALSE(malformed.ok());
    EXPECT_THROW(std::rethrow_exception(malformed.failure), std::invalid_argument);
    const auto plain = run(HadroAcademyApi({QStringLiteral("http://academy.example"), {}}).getCourses());
    ASSERT_FALSE(plain.ok());
    EXPECT_EQ(failureOf(plain.failure), QStringLiteral("HadroApiException(null): This service must be reached over https."));
    EXPECT_EQ(backend.requests().size(), before);
}
