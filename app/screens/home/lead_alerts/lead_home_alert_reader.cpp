/*
 * Turns a decoded JSON answer into alert records, accepting several envelope shapes and several
 * key names for one field. readAlerts drives the work: extractItems finds and copies the item
 * objects, then readAlert fills one record from each, choosing keys with firstGiven and reading
 * numbers with integerRule. The functions share no state beyond the log category. An unreadable
 * number becomes 0, while an item that is not an object throws and abandons the whole answer.
 */
#include "screens/home/lead_alerts/lead_home_alert_reader.h"

#include "utils/json_read.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

Q_LOGGING_CATEGORY(lcLeadHomeAlerts, "zelto.home.lead_alerts")

namespace lead_home_alerts {

namespace {

// The first of `keys` that is present and not null.
const boost::json::value* firstGiven(const boost::json::object& json, std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys) {
        const boost::json::value* value = json.if_contains(key);
        // Null counts as missing, so {"lead_count": null, "count": 4} gives 4; a 0, false or empty
        // text is a value and ends the search.
        if (value != nullptr && !value->is_null()) {
            // The pointer leads into the caller's object and is valid only while that object lives
            // unchanged.
            return value;
        }
    }
    return nullptr;
}

std::vector<boost::json::object> objectsOf(const boost::json::array& list) {
    std::vector<boost::json::object> items;
    items.reserve(list.size());
    for (const boost::json::value& item : list) {
        items.push_back(json_read::asObject(item));  // throws for anything but an object
    }
    return items;
}

}  // namespace

// An id and a title alone are not enough: {"id": 5, "title": "x"} is not recognised.
bool looksLikeAlert(const boost::json::object& json) {
    for (const char* key : {"crm_url", "crm_link", "lead_count", "delivered_count", "delivered_leads"}) {
        if (json.contains(key)) {
            return true;
        }
    }
    return false;
}

std::vector<boost::json::object> extractItems(const boost::json::value& answer) {
    if (const boost::json::array* list = answer.if_array()) {
        return objectsOf(*list);
    }
    const boost::json::object* root = answer.if_object();
    if (root == nullptr) {
        return {};
    }
    const boost::json::value* data = root->if_contains("data");
    if (data != nullptr && data->is_array()) {
        return objectsOf(data->get_array());
    }
    if (data != nullptr && data->is_object()) {
        const boost::json::object& inner = data->get_object();
        // An empty "alerts" list still decides the result: no items, and the outer object is not
        // tried.
        if (const boost::json::value* alerts = inner.if_contains("alerts"); alerts != nullptr && alerts->is_array()) {
            return objectsOf(alerts->get_array());
        }
        if (looksLikeAlert(inner)) {
            return {inner};
        }
    }
    // Also reached when "data" exists but gave nothing usable, for example an object with only
    // paging fields.
    if (const boost::json::value* alerts = root->if_contains("alerts"); alerts != nullptr && alerts->is_array()) {
        return objectsOf(alerts->get_array());
    }
    if (looksLikeAlert(*root)) {
        return {*root};
    }
    return {};
}

std::int64_t integerRule(const boost::json::value* value) {
    if (value == nullptr || value->is_null()) {
        return 0;
    }
    if (value->is_int64()) {
        return value->get_int64();
    }
    if (value->is_uint64()) {
        return static_cast<std::int64_t>(value->get_uint64());
    }
    const QString text = json_read::textForm(*value);
    bool ok = false;
    // The whole text must be a number within 64 bits: "42" gives 42, while "4x" or a value out of
    // range clears ok and gives 0.
    const qlonglong parsed = text.toLongLong(&ok, 10);
    // toLongLong accepts surrounding blanks; a whole decimal with an optional sign does not have them.
    return ok && text == text.trimmed() ? parsed : 0;
}

LeadHomeAlert readAlert(const boost::json::object& json) {
    LeadHomeAlert alert;
    alert.id = QString::number(integerRule(json.if_contains("id")));
    alert.leadCount = integerRule(firstGiven(json, {"lead_count", "total_leads", "count"}));
    const boost::json::value* delivered = firstGiven(json, {"delivered_count", "delivered_leads", "lead_delivered_count"});
    // The fallback depends on the key being given, not on its being readable: a lead count of 5
    // alone gives 5 delivered, but with "delivered_count": "x" it gives 0.
    alert.deliveredCount = delivered != nullptr ? integerRule(delivered) : alert.leadCount;
    const boost::json::value* title = firstGiven(json, {"title", "headline"});
    alert.title = title != nullptr ? json_read::textForm(*title) : QStringLiteral("Leads received");
    const boost::json::value* message = firstGiven(json, {"message", "body", "description"});
    alert.message = message != nullptr ? json_read::textForm(*message) : QString();
    return alert;
}

std::vector<LeadHomeAlert> readAlerts(const boost::json::value& answer) {
    // All items are extracted before the first record is built, so a bad item throws before the
    // count is logged.
    const std::vector<boost::json::object> items = extractItems(answer);
    qCDebug(lcLeadHomeAlerts) << "Lead home alerts extracted count:" << items.size();
    std::vector<LeadHomeAlert> alerts;
    alerts.reserve(items.size());
    for (const boost::json::object& item : items) {
        alerts.push_back(readAlert(item));
    }
    return alerts;
}

}  // namespace lead_home_alerts
