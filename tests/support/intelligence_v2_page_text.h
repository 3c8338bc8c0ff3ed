// A second-generation catalogue page written out whole as lines of text (its paging, its own members as
// the sources read them, and each record's every field, key, search texts and record made whole), so
// that the On-Demand reader's page and the tree reader's compare line for line, or their failure texts.
// Also read by the bulk readers' fuzz target.
#pragma once

#include "networks/intelligence/intelligence_map_repository.h"
#include "networks/monitor/intelligence_monitor_source.h"
#include "utils/json_write.h"

#include <functional>
#include <string>
#include <vector>

namespace intelligence_v2_page_text {

inline std::string numberText(std::optional<double> value) {
    return value ? v3NumberText(*value).toStdString() : "-";
}

inline std::string dateText(const std::optional<dart::DartDateTime>& date) {
    return date ? date->toIso8601String().toStdString() : "-";
}

// Everything a record answers, its fields read before its record is made whole.
inline std::string describe(const IntelligenceV2Entity& entity) {
    std::string out = entity.key().toStdString() + " | " + entity.serverId().toStdString();
    for (std::size_t f = 0; f < kIntelligenceV2Texts; ++f) {
        out += " | " + entity.text(static_cast<IntelligenceV2Text>(f)).toStdString();
    }
    for (std::size_t f = 0; f < kIntelligenceV2Numbers; ++f) {
        out += " | " + numberText(entity.number(static_cast<IntelligenceV2Number>(f)));
    }
    const std::optional<LatLng> point = entity.apiLocation();
    out += " | " + dateText(entity.transactionDate()) + " | " + dateText(entity.recentDate()) + " | " +
           (point ? v3NumberText(point->lat).toStdString() + "," + v3NumberText(point->lng).toStdString() : "-") +
           " | " + v2SignalName(entity.signal()).toStdString() + " | " + entity.searchText().toStdString() + " | " +
           entity.titleKey().toStdString();
    out += " | " + json_write::serialize(entity.record());
    return out;
}

// The page as the sources read it: its paging, its own members, its end for the monitor and its records.
inline std::vector<std::string> describe(const IntelligencePageData& page) {
    static const boost::json::object kNone;
    const boost::json::object& body = page.payload->is_object() ? page.payload->get_object() : kNone;
    const boost::json::value* at = body.if_contains("updatedAt");
    if (at == nullptr || at->is_null()) {
        at = body.if_contains("lastUpdated");
    }
    std::vector<std::string> out;
    out.push_back((page.nextCursor ? page.nextCursor->toStdString() : "-") + " | " + (page.isDone ? "done" : "more") +
                  " | " + (page.total ? std::to_string(*page.total) : "-") + " | " +
                  v2Text(body, {"source", "dataSource", "provenance"}).toStdString() + " | " + dateText(v3Date(at)) +
                  " | " + (monitor_source_rules::pageDone(page) ? "monitor done" : "monitor more") + " | " +
                  std::to_string(page.items.size()));
    for (const IntelligenceV2EntityPtr& record : page.records) {
        out.push_back(describe(*record));
    }
    return out;
}

// The page `read` gives, or "failure: " and its text.
inline std::vector<std::string> described(const std::function<IntelligencePageData()>& read) {
    try {
        return describe(read());
    } catch (const IntelligenceApiFailure& failure) {
        return {"failure: " + failure.message().toStdString()};
    }
}

}  // namespace intelligence_v2_page_text
