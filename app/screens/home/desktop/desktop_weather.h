// The desktop home's weather reading for Dubai: the public forecast service's current conditions, its
// condition labels, and the request (12 s at most, outside the back end's routing, no headers added).
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>

class QByteArray;

// One reading.
struct DesktopWeatherSnapshot {
    // Air temperature at 2 m, to the nearest whole degree Celsius (halves away from zero).
    std::optional<std::int64_t> temperature;
    // Wind speed at 10 m in km/h.
    std::optional<double> windSpeed;
    // The condition in English.
    QString label;

    // "--°" without a temperature, else e.g. "32°C".
    [[nodiscard]] QString temperatureLabel() const;
    // "Wind unavailable" without a speed, else e.g. "Wind 13 km/h" (halves away from zero).
    [[nodiscard]] QString windLabel() const;

    friend bool operator==(const DesktopWeatherSnapshot&, const DesktopWeatherSnapshot&) = default;
};

// The answer could not be read as a reading.
class WeatherReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace desktop_weather {

// The setting of .env.public (a process environment variable of the same name wins) holding the
// forecast service's base address.
inline constexpr char kBaseUrlKey[] = "ZELTO_WEATHER_BASE_URL";
inline constexpr char kForecastPath[] = "/v1/forecast";
inline constexpr char kForecastQuery[] =
    "latitude=25.2048&longitude=55.2708&current=temperature_2m,weather_code,wind_speed_10m&timezone=Asia%"
    "2FDubai";
inline constexpr std::chrono::milliseconds kTimeLimit{12'000};
// The longest answer taken; a forecast is a few hundred bytes.
inline constexpr qint64 kMaxAnswerBytes = 256 * 1024;

// WMO weather interpretation code → "Clear", "Partly cloudy", "Fog", "Drizzle", "Rain", "Snow",
// "Showers", "Storm"; any other code (negative ones included) "Warm".
[[nodiscard]] QString labelForCode(std::int64_t code);
// Shown when the answer carries a temperature or a wind but no condition code.
[[nodiscard]] QString unknownConditionLabel();

// Reads a forecast answer. Throws WeatherReadError when the body is not a JSON object, "current" is
// present but not an object, a value of it has the wrong kind, or it holds no reading at all (no
// "current", or none of "temperature_2m", "wind_speed_10m", "weather_code").
[[nodiscard]] DesktopWeatherSnapshot readSnapshot(const QByteArray& body);

// The forecast address from `baseUrl`: https, or plain http to this computer only (the stand-in back
// end); none for an empty or other address.
[[nodiscard]] std::optional<QUrl> forecastUrl(const QString& baseUrl);
// The same from the process-wide settings.
[[nodiscard]] std::optional<QUrl> configuredForecastUrl();

// GETs the forecast with no headers of the app and reads it. Fails (ZeltoNetworkException for the
// exchange, WeatherReadError for the answer) on no address, a status outside 200..299, no answer
// within 12 s, or an unreadable body.
[[nodiscard]] QCoro::Task<DesktopWeatherSnapshot> fetchCurrent();

}  // namespace desktop_weather
