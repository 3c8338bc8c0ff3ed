/*
 * Turns the dashboard answer, an already parsed JSON tree, into a ZeltoSitesDashboard with its
 * limits and latest sites. Nested objects are looked up by reference through sitesMap, then single
 * fields go through small readers that swap a missing or wrong value for a default instead of
 * failing. The limits sit beside the figures under the same root, so the whole value is handed on
 * to their reader. The records hold their own values, so the tree may be freed once fromJson
 * returns.
 */
#include "models/sites/zelto_sites_dashboard.h"

#include "utils/json_read.h"

#include <boost/json.hpp>

namespace {

// The result refers into the argument or to a shared empty object, so the value must outlive it;
// nothing is copied.
const boost::json::object& sitesMap(const boost::json::value& value) {
    static const boost::json::object empty;
    return value.is_object() ? value.get_object() : empty;
}

const boost::json::object& sitesMap(const boost::json::object& json, std::string_view key) {
    static const boost::json::object empty;
    const boost::json::value* value = json.if_contains(key);
    return value != nullptr ? sitesMap(*value) : empty;
}

// Integers as they are, a decimal text parsed; anything else (2.0 included) reads as 0.
std::int64_t sitesInt(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    // Doubles and booleans are turned away before the tolerant reader sees them, so 2.0 and true
    // give 0 whatever it would make of them.
    if (value == nullptr || value->is_double() || value->is_bool()) {
        return 0;
    }
    return json_read::tolerantInt(*value).value_or(0);
}

std::optional<std::int64_t> sitesLimit(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    return sitesInt(json, key);
}

// The text of a key (a number in its text form); the fallback only for a missing or null value.
QString sitesText(const boost::json::object& json, std::string_view key, const QString& fallback) {
    const boost::json::value* value = json.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return fallback;
    }
    if (value->is_string()) {
        return QString::fromUtf8(value->get_string().data(), static_cast<qsizetype>(value->get_string().size()));
    }
    return json_read::textForm(*value);
}

}  // namespace

ZeltoSitesLimits ZeltoSitesLimits::fromJson(const boost::json::value& json) {
    const boost::json::object& data = sitesMap(json);
    const boost::json::object& limits = sitesMap(data, "limits");
    const boost::json::object& usage = sitesMap(data, "usage");
    ZeltoSitesLimits record;
    record.maxSites = sitesLimit(limits, "max_sites");
    record.maxAiGenerationsMonthly = sitesLimit(limits, "max_ai_generations_monthly");
    record.usedSites = sitesInt(usage, "sites");
    record.usedAiGenerations = sitesInt(usage, "ai_generations_month");
    return record;
}

ZeltoSiteSummary ZeltoSiteSummary::fromJson(const boost::json::value& json) {
    const boost::json::object& data = sitesMap(json);
    ZeltoSiteSummary site;
    site.leadsCount = sitesInt(data, "leads_count");
    // The record's own default goes in as the fallback, so a missing name keeps it while an empty
    // text replaces it.
    site.name = sitesText(data, "name", site.name);
    site.status = sitesText(data, "status", site.status);
    return site;
}

ZeltoSitesDashboard ZeltoSitesDashboard::fromJson(const boost::json::value& json) {
    const boost::json::object& data = sitesMap(json);
    const boost::json::object& stats = sitesMap(data, "stats");
    const boost::json::object& domains = sitesMap(data, "domains");
    ZeltoSitesDashboard dashboard;
    dashboard.totalSites = sitesInt(stats, "total_sites");
    dashboard.publishedSites = sitesInt(stats, "published_sites");
    dashboard.totalLeads = sitesInt(stats, "total_leads");
    dashboard.newLeads = sitesInt(stats, "new_leads");
    dashboard.totalDomains = sitesInt(domains, "total");
    dashboard.verifiedDomains = sitesInt(domains, "verified");
    dashboard.sslActiveDomains = sitesInt(domains, "ssl_active");
    dashboard.aiGenerationsMonthSuccess = sitesInt(sitesMap(data, "ai"), "generations_month_success");
    dashboard.limits = ZeltoSitesLimits::fromJson(json);
    if (const boost::json::value* latest = data.if_contains("latest_sites"); latest != nullptr && latest->is_array()) {
        // A row that is not an object still adds a record of defaults, so the list is as long as
        // the array: [null, {}] gives two sites.
        for (const boost::json::value& row : latest->get_array()) {
            dashboard.latestSites.append(ZeltoSiteSummary::fromJson(row));
        }
    }
    return dashboard;
}
