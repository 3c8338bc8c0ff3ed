// The desktop home's weather reading: condition labels, reading the forecast answer, the address rule and
// the request itself against a loopback forecast service (status, time limit, nothing of the session sent).
#include "screens/home/desktop/desktop_weather.h"
#include "networks/network_task_driver.h"
#include "support/loopback/loopback_server.h"
#include "support/manual_clock.h"
#include "utils/dotenv.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct CodeCase {
    std::int64_t code;
    const char* label;
};

TEST(DesktopWeather, CodesGiveTheirConditionLabels) {
    // The cases take both ends of the ranges, such as 51 and 57 or 80 and 82. Codes between or
    // outside them, such as 4, 50, -1 and 100, fall back to "Warm".
    const CodeCase cases[] = {
        {0, "Clear"},  {1, "Partly cloudy"}, {2, "Partly cloudy"}, {3, "Partly cloudy"}, {45, "Fog"},
        {48, "Fog"},   {51, "Drizzle"},      {57, "Drizzle"},      {61, "Rain"},         {67, "Rain"},
        {71, "Snow"},  {77, "Snow"},         {80, "Showers"},      {82, "Showers"},      {95, "Storm"},
        {99, "Storm"}, {4, "Warm"},          {50, "Warm"},         {-1, "Warm"},         {100, "Warm"},
    };
    for (const CodeCase& c : cases) {
        EXPECT_EQ(desktop_weather::labelForCode(c.code), QString::fromUtf8(c.label)) << c.code;
    }
}

// One answer body and the three texts the card should show for it.
struct AnswerCase {
    const char* body;
    // Null: the answer fails and the card shows its notice.
    const char* temperature;
    const char* label;
    const char* wind;
};

TEST(DesktopWeather, AnswersReadAsReadingsOrFail) {
    // Halves round away from zero, so 31.5 gives 32 and -0.5 gives -1. A fractional code is cut,
    // not rounded: 3.7 reads as 3, "Partly cloudy", where 4 would be "Warm".
    const AnswerCase cases[] = {
        {R"({"current":{"temperature_2m":31.5,"weather_code":3.7,"wind_speed_10m":12.5}})", "32°C",
         "Partly cloudy", "Wind 13 km/h"},
        {R"({"current":{"temperature_2m":-0.5,"weather_code":4,"wind_speed_10m":0}})", "-1°C", "Warm",
         "Wind 0 km/h"},
        {R"({"current":{"temperature_2m":null,"weather_code":0,"wind_speed_10m":null}})", "--°", "Clear",
         "Wind unavailable"},
        {R"({"current":{"temperature_2m":30,"weather_code":61}})", "30°C", "Rain", "Wind unavailable"},
        // A reading without a condition code is never called clear.
        {R"({"current":{"temperature_2m":29.4,"wind_speed_10m":8}})", "29°C", "Conditions unavailable",
         "Wind 8 km/h"},
        // No reading at all: the notice, never "Clear".
        {R"({"latitude":25.2})", nullptr, nullptr, nullptr},
        {R"({"current":null})", nullptr, nullptr, nullptr},
        {R"({"current":{}})", nullptr, nullptr, nullptr},
        {R"({"current":[1,2]})", nullptr, nullptr, nullptr},
        {R"({"current":{"temperature_2m":"31","weather_code":0}})", nullptr, nullptr, nullptr},
        {R"({"current":{"temperature_2m":31,"weather_code":"0"}})", nullptr, nullptr, nullptr},
        {R"({"current":{"temperature_2m":31,"wind_speed_10m":true}})", nullptr, nullptr, nullptr},
        {R"([{"current":{"temperature_2m":31}}])", nullptr, nullptr, nullptr},
        {"<html>Bad gateway</html>", nullptr, nullptr, nullptr},
        {"", nullptr, nullptr, nullptr},
    };
    for (const AnswerCase& c : cases) {
        const QByteArray body(c.body);
        if (c.temperature == nullptr) {
            // A value that is null or absent just makes its own label unavailable, but one of the
            // wrong type, such as "31" in quotes, fails the whole answer. So does an empty
            // "current", which holds no reading at all.
            EXPECT_THROW((void)desktop_weather::readSnapshot(body), WeatherReadError) << c.body;
            continue;
        }
        const DesktopWeatherSnapshot snapshot = desktop_weather::readSnapshot(body);
        EXPECT_EQ(snapshot.temperatureLabel(), QString::fromUtf8(c.temperature)) << c.body;
        EXPECT_EQ(snapshot.label, QString::fromUtf8(c.label)) << c.body;
        EXPECT_EQ(snapshot.windLabel(), QString::fromUtf8(c.wind)) << c.body;
    }
}

TEST(DesktopWeather, ForecastAddressIsHttpsOrThisComputer) {
    const QString query = QString::fromLatin1(desktop_weather::kForecastQuery);
    // The slash at the end of the base address is not doubled when the path is added.
    EXPECT_EQ(desktop_weather::forecastUrl(QStringLiteral("https://api.open-meteo.com/"))->toString(),
              QStringLiteral("https://api.open-meteo.com/v1/forecast?") + query);
    // Spaces around the address are dropped and the port is kept. Plain http is accepted here
    // because the host is this computer.
    EXPECT_EQ(desktop_weather::forecastUrl(QStringLiteral(" http://127.0.0.1:8123 "))->toString(),
              QStringLiteral("http://127.0.0.1:8123/v1/forecast?") + query);
    // One of each refused kind: blank, plain http to another host, another scheme, no scheme, and
    // https without a host.
    for (const char* refused : {"", "   ", "http://weather.example", "ftp://api.open-meteo.com",
                                "api.open-meteo.com", "https://", "file:///tmp/forecast"}) {
        EXPECT_FALSE(desktop_weather::forecastUrl(QString::fromUtf8(refused)).has_value()) << refused;
    }
}

class WeatherRequest : public ::testing::Test {
protected:
    // The server is started before its base address is read. The environment is shared by the
    // process, so the destructor empties it again.
    WeatherRequest() : m_clockOverride(clock) {
        backend.start();
        appEnv().loadFromString(QStringLiteral("ZELTO_WEATHER_BASE_URL=") + backend.baseUrl());
    }
    ~WeatherRequest() override {
        backend.stop();
        appEnv().clear();
    }

    // Runs the request to its end on the manual clock and returns either the value or the failure,
    // so a test can check both without catching exceptions.
    network_tests::Outcome<DesktopWeatherSnapshot> fetch() {
        return network_tests::drive(desktop_weather::fetchCurrent(), clock);
    }

    ManualClock clock;
    LoopbackServer backend;

private:
    // Comes after the clock, so the override is lifted while the clock still exists.
    ScopedClockOverride m_clockOverride;
};

TEST_F(WeatherRequest, AsksForDubaiWithNothingOfTheSessionAndReadsTheAnswer) {
    backend.respondJson("GET", QStringLiteral("/v1/forecast"), 200,
                        R"({"current":{"temperature_2m":33.2,"weather_code":0,"wind_speed_10m":17.49}})");
    const auto outcome = fetch();
    ASSERT_TRUE(outcome.ok());
    // The temperature is rounded as it is read, 33.2 to 33, while the wind keeps its 17.49 and is
    // rounded later, in its label.
    EXPECT_EQ(*outcome.value, (DesktopWeatherSnapshot{std::int64_t{33}, 17.49, QStringLiteral("Clear")}));
    const QList<RecordedRequest> sent = backend.requestsTo("GET", u"/v1/forecast");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.front().rawQuery, QByteArray(desktop_weather::kForecastQuery));
    // The forecast service is not the account's back end, so neither of the headers that carry
    // credentials may go out with the request.
    EXPECT_TRUE(sent.front().header("Authorization").isEmpty());
    EXPECT_TRUE(sent.front().header("X-Api-Key").isEmpty());
}

TEST_F(WeatherRequest, BadStatusBodyOrMissingAddressFail) {
    backend.respondJson("GET", QStringLiteral("/v1/forecast"), 503, R"({"reason":"busy"})");
    EXPECT_FALSE(fetch().ok());
    // The status is good this time, so it is the body alone that makes the request fail.
    backend.respond("GET", QStringLiteral("/v1/forecast"), 200, QByteArray("not json"));
    EXPECT_FALSE(fetch().ok());
    appEnv().loadFromString(QStringLiteral("ZELTO_WEATHER_BASE_URL=http://weather.example"));
    // Counted after the two requests above, so the comparison below shows that the refused address
    // led to no new one.
    const int before = static_cast<int>(backend.requests().size());
    EXPECT_FALSE(fetch().ok());
    EXPECT_EQ(backend.requests().size(), before) << "nothing is sent to a plain-http address elsewhere";
}

TEST_F(WeatherRequest, GivesUpAfterTwelveSeconds) {
    // The server holds its answer back for 3 seconds, long enough for the test to move the manual
    // clock past the limit first.
    backend.respond("GET", QStringLiteral("/v1/forecast"),
                    ScriptedResponse::json(200, R"({"current":{"temperature_2m":30}})").withDelay(3s));
    // The request is started without waiting for it, so the test is free to move the clock while
    // it runs. The outcome is shared because the request may settle it after this line has
    // returned.
    auto outcome = std::make_shared<SharedOutcome<DesktopWeatherSnapshot>>();
    SharedOutcome<DesktopWeatherSnapshot>::settleFrom(outcome, desktop_weather::fetchCurrent());
    // The clock must not move until the request has reached the server. Otherwise the time could
    // pass before the request was under way.
    ASSERT_TRUE(
        network_tests::pumpUntil([&] { return !backend.requestsTo("GET", u"/v1/forecast").isEmpty(); }));
    // One millisecond short of the limit. The short wait gives a timeout that came too early the
    // chance to show.
    clock.advance(11'999ms);
    QTest::qWait(5);
    EXPECT_FALSE(outcome->isSettled());
    clock.advance(1ms);
    // The wait of 500 ms is shorter than the server's delay, so what settles the outcome is the
    // time limit and not a late answer.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return outcome->isSettled(); }, 500ms));
    ASSERT_TRUE(outcome->settledFailure());
    try {
        // Rethrown to get at the error code. An exception of another type is not caught here and
        // fails the test.
        std::rethrow_exception(outcome->settledFailure());
    } catch (const ZeltoNetworkException& error) {
        EXPECT_EQ(error.code(), QStringLiteral("request_timeout"));
    }
}

}  // namespace
