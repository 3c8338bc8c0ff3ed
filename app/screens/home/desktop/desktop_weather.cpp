// The desktop home's weather reading.
#include "screens/home/desktop/desktop_weather.h"

#include "networks/bounded_reply.h"
#include "networks/guarded_network_future.h"
#include "networks/routing/routing_urls.h"
#include "networks/transport_failure.h"
#include "networks/zelto_network_exception.h"
#include "utils/dotenv.h"
#include "utils/json_read.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <boost/json.hpp>

#include <cmath>
#include <memory>

namespace {

// Bigger than any reading can be; keeps rounding inside the integer range.
constexpr double kLargestReading = 1e9;

// Gate for each number taken from the answer; `key` only names the field in the error. The range
// check is what lets readSnapshot cast to a 64-bit integer, since casting an infinite or oversized
// double is undefined.
double finiteNumber(const boost::json::value& value, const char* key) {
    if (!value.is_number()) {
        throw WeatherReadError(std::string("the forecast's ") + key + " is not a number");
    }
    const double number = value.to_number<double>();
    // isfinite has to be tested too: a NaN compares false with the limit and would pass the second
    // test alone.
    if (!std::isfinite(number) || std::abs(number) > kLargestReading) {
        throw WeatherReadError(std::string("the forecast's ") + key + " is out of range");
    }
    return number;
}

// The value under `key`, or null when it is absent or null.
const boost::json::value* present(const boost::json::object& json, const char* key) {
    // Treating an explicit null like a missing key leaves that field unset; finiteNumber would
    // otherwise reject it as a wrong kind and fail the whole reading.
    const boost::json::value* value = json.if_contains(key);
    return value != nullptr && !value->is_null() ? value : nullptr;
}

// `url` is taken by value so that the coroutine frame owns it across the suspension.
QCoro::Task<DesktopWeatherSnapshot> fetchOnce(QUrl url) {
    // A client of its own: nothing of the session (bearer, language, routing) goes to the forecast service.
    auto manager = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(url);
    // Qt's transfer timeout measures time without progress, so a slow trickle could outlast it;
    // the same limit is also given to the bounds below and to the wrapper in fetchCurrent.
    request.setTransferTimeout(static_cast<int>(desktop_weather::kTimeLimit.count()));
    QNetworkReply* reply = manager->get(request);
    // Declared after `manager`, so it is destroyed first, while the manager that owns the reply
    // still exists.
    const transport_wire::ReplyRelease release(reply);
    bounded_reply::Bounds bounds;
    bounds.maxBytes = desktop_weather::kMaxAnswerBytes;
    bounds.timeout = desktop_weather::kTimeLimit;
    auto finishing = bounded_reply::finish(reply, bounds);
    const bounded_reply::Ending ending = co_await std::move(finishing);
    switch (ending.kind) {
        case bounded_reply::Ending::Kind::tooLarge:
            throw WeatherReadError("the forecast answer is too large");
        case bounded_reply::Ending::Kind::timedOut:
            throw TransportFailure(TransportFailure::Kind::Timeout, QStringLiteral("no forecast within the bound"));
        case bounded_reply::Ending::Kind::gone:
            throw TransportFailure(TransportFailure::Kind::Interrupted, QStringLiteral("the forecast request ended"));
        case bounded_reply::Ending::Kind::failed:
            // Status 0 means that no HTTP status arrived, so the error comes from the reply
            // itself. A failure with a status, such as 503, goes on to the range check below and
            // is reported with that code.
            if (ending.status == 0) {
                throw TransportFailure::fromReply(*reply);
            }
            break;
        case bounded_reply::Ending::Kind::answered:
            break;
    }
    const int code = ending.status;
    if (code < 200 || code > 299) {
        throw ZeltoNetworkException(QStringLiteral("weather_unavailable"),
                                    QStringLiteral("The forecast service answered %1.").arg(code), code);
    }
    co_return desktop_weather::readSnapshot(ending.body);
}

}  // namespace

QString DesktopWeatherSnapshot::temperatureLabel() const {
    // Tests for presence, not value: a reading of 0 gives "0°C".
    if (!temperature) {
        return QStringLiteral("--°");
    }
    return QString::number(*temperature) + QStringLiteral("°C");
}

QString DesktopWeatherSnapshot::windLabel() const {
    if (!windSpeed) {
        return QStringLiteral("Wind unavailable");
    }
    // The cast to an integer keeps large values out of the exponent form that QString::number uses
    // for doubles; 12.5 rounds to 13.
    return QStringLiteral("Wind ") + QString::number(static_cast<qint64>(std::round(*windSpeed))) +
           QStringLiteral(" km/h");
}

namespace desktop_weather {

// Codes match one by one, not as ranges: 54 lies between two drizzle codes yet falls to the
// default.
QString labelForCode(std::int64_t code) {
    switch (code) {
        case 0:
            return QStringLiteral("Clear");
        case 1:
        case 2:
        case 3:
            return QStringLiteral("Partly cloudy");
        case 45:
        case 48:
            return QStringLiteral("Fog");
        case 51:
        case 53:
        case 55:
        case 56:
        case 57:
            return QStringLiteral("Drizzle");
        case 61:
        case 63:
        case 65:
        case 66:
        case 67:
            return QStringLiteral("Rain");
        case 71:
        case 73:
        case 75:
        case 77:
            return QStringLiteral("Snow");
        case 80:
        case 81:
        case 82:
            return QStringLiteral("Showers");
        case 95:
        case 96:
        case 99:
            return QStringLiteral("Storm");
        default:
            return QStringLiteral("Warm");
    }
}

QString unknownConditionLabel() {
    return QStringLiteral("Conditions unavailable");
}

DesktopWeatherSnapshot readSnapshot(const QByteArray& body) {
    boost::json::value answer;
    try {
        answer = json_read::parse(body);
    } catch (const json_read::JsonReadError& error) {
        // Rethrown as WeatherReadError so that callers meet one type for every unreadable body.
        throw WeatherReadError(std::string("the forecast answer is not JSON: ") + error.what());
    }
    const boost::json::object* root = answer.if_object();
    if (root == nullptr) {
        throw WeatherReadError("the forecast answer is not an object");
    }
    const boost::json::value* current = present(*root, "current");
    if (current == nullptr) {
        // No reading at all: shown as unavailable, never as a clear sky.
        throw WeatherReadError("the forecast answer has no current conditions");
    }
    if (!current->is_object()) {
        throw WeatherReadError("the forecast's current conditions are not an object");
    }
    const boost::json::object& now = current->get_object();
    // These pointers refer into `answer`, which must stay alive and unchanged until the last value
    // is read.
    const boost::json::value* temperature = present(now, "temperature_2m");
    const boost::json::value* wind = present(now, "wind_speed_10m");
    const boost::json::value* code = present(now, "weather_code");
    DesktopWeatherSnapshot snapshot;
    if (temperature != nullptr) {
        // 31.5 becomes 32 and -0.5 becomes -1; -0.4 becomes 0, as the integer cast drops the
        // negative zero.
        snapshot.temperature =
            static_cast<std::int64_t>(std::round(finiteNumber(*temperature, "temperature_2m")));
    }
    if (wind != nullptr) {
        // Kept unrounded; windLabel rounds for display, so two snapshots can differ while showing
        // the same text.
        snapshot.windSpeed = finiteNumber(*wind, "wind_speed_10m");
    }
    if (code != nullptr) {
        // A fractional code is cut towards zero, not rounded: 3.9 is looked up as 3, "Partly
        // cloudy".
        snapshot.label =
            labelForCode(static_cast<std::int64_t>(std::trunc(finiteNumber(*code, "weather_code"))));
    } else if (temperature != nullptr || wind != nullptr) {
        snapshot.label = unknownConditionLabel();
    } else {
        // Reached when all three values are absent or null, as in an empty "current" object, so a
        // returned snapshot has at least one reading behind it.
        throw WeatherReadError("the forecast's current conditions hold no reading");
    }
    return snapshot;
}

std::optional<QUrl> forecastUrl(const QString& baseUrl) {
    QString base = baseUrl.trimmed();
    // Strips every trailing slash, because the path brings its own leading one. A base of only
    // slashes ends up empty and is refused below.
    while (base.endsWith(u'/')) {
        base.chop(1);
    }
    if (base.isEmpty()) {
        return std::nullopt;
    }
    // Strict mode makes malformed input invalid, where Qt's default tolerant mode would try to
    // repair it.
    const QUrl url(base + QLatin1String(kForecastPath) + u'?' + QLatin1String(kForecastQuery),
                   QUrl::StrictMode);
    // A '#' in the base would turn the appended path and query into a fragment, which is not sent
    // to the server.
    if (!url.isValid() || url.host().isEmpty() || url.hasFragment()) {
        return std::nullopt;
    }
    const QString scheme = url.scheme().toLower();
    const bool local = scheme == u"http" && zelto_routing_service::isLoopbackHost(url.host());
    if (scheme != u"https" && !local) {
        return std::nullopt;
    }
    return url;
}

std::optional<QUrl> configuredForecastUrl() {
    // An unset key falls back to an empty string, which forecastUrl turns into no address.
    return forecastUrl(appEnv().valueOr(QString::fromLatin1(kBaseUrlKey), QString()));
}

QCoro::Task<DesktopWeatherSnapshot> fetchCurrent() {
    const std::optional<QUrl> url = configuredForecastUrl();
    // Checked before any request is made, so a missing or refused address fails without touching
    // the network.
    if (!url) {
        throw ZeltoNetworkException(QStringLiteral("weather_unavailable"),
                                    QStringLiteral("No forecast address is configured."));
    }
    auto bounded = network_utils::withZeltoTimeout(fetchOnce(*url), kTimeLimit);
    co_return co_await std::move(bounded);
}

}  // namespace desktop_weather
