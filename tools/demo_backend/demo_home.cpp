// The demo back end's desktop home feeds: the lead-delivery alerts with their dismissal, and a forecast
// answer in the public forecast service's shape (the program's weather base address points here when
// the demo runs).
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <boost/json.hpp>

#include <array>

namespace {

// The home handlers and refused() both build their answers here, so a change to how the body is
// written reaches the errors as well as the feeds.
ScriptedResponse reply(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// Errors carry a boolean status of false beside the message, the counterpart of the true that the
// successful alert answers send.
ScriptedResponse refused(int status, std::string_view message) {
    return reply(status, boost::json::object{{"status", false}, {"message", message}});
}

// The time is taken in UTC, so the text ends in "Z" whatever zone the host runs in. With 1800 it
// names the moment half an hour before the call.
std::string isoAgo(qint64 seconds) {
    return QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODate).toStdString();
}

// Ages are turned into fixed times when the list is made, so created_at stays the same however
// often the feed is read. The entries run from newest to oldest.
boost::json::array seedAlerts() {
    return boost::json::array{
        boost::json::object{{"id", 9301},
                            {"title", "Creek Vista Heights leads delivered"},
                            {"message", "12 of 15 purchased leads are in your CRM, ready for follow-up."},
                            {"lead_count", 15},
                            {"delivered_count", 12},
                            {"purchase_id", 918},
                            {"crm_url", "/app/zeltoLeads"},
                            {"created_at", isoAgo(1800)}},
        boost::json::object{{"id", 9302},
                            {"title", "Marina Crest batch arriving"},
                            {"message", "The first leads of your latest batch reached the CRM."},
                            {"lead_count", 10},
                            {"delivered_count", 4},
                            {"purchase_id", 917},
                            {"crm_url", "/app/zeltoLeads"},
                            {"created_at", isoAgo(3600 * 6)}},
        boost::json::object{{"id", 9303},
                            {"title", "Palm Grove Villas leads delivered"},
                            {"message", "All 20 purchased leads were delivered."},
                            {"lead_count", 20},
                            {"delivered_count", 20},
                            {"purchase_id", 915},
                            {"crm_url", "/app/zeltoLeads"},
                            {"created_at", isoAgo(86400 * 2)}},
    };
}

}  // namespace

void DemoBackend::installHome(StubServer& server) {
    boost::json::object& data = m_seed.records;
    // Indexing a missing key adds a null, which is not an array and so gets seeded. A list that is
    // already there is kept, even one emptied by dismissals.
    if (!data["home_alerts"].is_array()) {
        data["home_alerts"] = seedAlerts();
    }
    m_methodsByPath["/api/lead-store/home-alerts"] = "GET";
    m_methodsByPath["/v1/forecast"] = "GET";

    // The handler reads m_seed when a request comes in, so a dismissed alert is gone from the next
    // answer. It holds a plain pointer to this object, which must outlive the server's routes.
    server.on("GET", QStringLiteral("/api/lead-store/home-alerts"), [this](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        return finish(
            reply(200, boost::json::object{{"status", true}, {"data", m_seed.records["home_alerts"]}}));
    });

    server.onRegex(
        "POST", QStringLiteral("/api/lead-store/home-alerts/[^/]+/dismiss"),
        [this](const RecordedRequest& request) {
            if (signedIn(request) == nullptr) {
                return finish(refused(401, "Unauthenticated."));
            }
            // Compiled once and reused. The group takes the one path segment before "/dismiss",
            // such as "9302".
            static const QRegularExpression idPattern(QStringLiteral("/home-alerts/([^/]+)/dismiss$"));
            const QString id = idPattern.match(request.path).captured(1);
            boost::json::array& alerts = m_seed.records["home_alerts"].as_array();
            const auto before = alerts.size();
            for (auto it = alerts.begin(); it != alerts.end();) {
                // The stored id is a number, so its JSON text is compared with the text from the
                // path.
                if (QString::fromStdString(backend_json::write(it->at("id"))) == id) {
                    // Erasing invalidates the iterator, so the loop goes on from the one erase
                    // returns and steps forward only when nothing was removed.
                    it = alerts.erase(it);
                } else {
                    ++it;
                }
            }
            // An unchanged size means no id matched. Dismissing 9302 takes three alerts to two;
            // doing it again finds two before and after and answers 404.
            if (alerts.size() == before) {
                return finish(refused(404, "Alert not found."));
            }
            return finish(reply(200, boost::json::object{{"status", true}, {"message", "Alert dismissed."}}));
        });

    // The public forecast service's answer for Dubai (no session: the program sends none there).
    server.on("GET", QStringLiteral("/v1/forecast"), [this](const RecordedRequest&) {
        // Converted from UTC by zone name, so the host's own time zone has no influence.
        const QDateTime dubai = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone("Asia/Dubai"));
        // The minutes are literal zeros in the format: 14:37 in Dubai is sent as 14:00. The
        // readings themselves are constants.
        const boost::json::object current{
            {"time", dubai.toString(QStringLiteral("yyyy-MM-ddTHH:00")).toStdString()},
            {"interval", 900},
            {"temperature_2m", 31.5},
            {"weather_code", 1},
            {"wind_speed_10m", 12.5}};
        return finish(reply(
            200,
            boost::json::object{
                {"latitude", 25.2}, {"longitude", 55.27}, {"timezone", "Asia/Dubai"}, {"current", current}}));
    });
}
