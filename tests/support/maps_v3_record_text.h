// A third-generation map record's fields written out whole as JSON text, so that the On-Demand reader's
// record and the tree reader's compare text for text and a difference shows where it is; and their raw
// objects compared member for member (the On-Demand record's raw text is the answer's own, the tree
// record's is its object serialised). Also read by the bulk readers' fuzz target.
#pragma once

#include "models/maps_v3/maps_v3_project.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <boost/json.hpp>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace maps_v3_record_text {

namespace detail {

inline boost::json::value text(const std::optional<QString>& value) {
    return value ? boost::json::value(value->toStdString()) : boost::json::value(nullptr);
}
inline boost::json::value texts(const QStringList& values) {
    boost::json::array out;
    for (const QString& value : values) {
        out.emplace_back(value.toStdString());
    }
    return out;
}
// A number as its bits' text: NaN equals NaN, 0 and -0 differ.
inline boost::json::value number(const std::optional<double>& value) {
    if (!value) {
        return nullptr;
    }
    return std::isnan(*value) ? boost::json::value("NaN") : boost::json::value(*value);
}
inline boost::json::value flag(const std::optional<bool>& value) {
    return value ? boost::json::value(*value) : boost::json::value(nullptr);
}
inline boost::json::value instant(const std::optional<dart::DartDateTime>& value) {
    return value ? boost::json::value(value->toIso8601String().toStdString()) : boost::json::value(nullptr);
}

}  // namespace detail

// Every field but the raw object.
inline std::string fields(const MapsV3Project& p) {
    using namespace detail;
    boost::json::object plan;
    if (p.paymentPlan) {
        boost::json::array postHandover;
        for (const bool value : p.paymentPlan->postHandover) {
            postHandover.emplace_back(value);
        }
        plan = {{"postHandover", std::move(postHandover)}, {"milestones", texts(p.paymentPlan->milestones)}};
    }
    const boost::json::object out{
        {"id", p.id.toStdString()},
        {"name", p.name.toStdString()},
        {"developer", text(p.developer)},
        {"district", text(p.district)},
        {"emirate", text(p.emirate)},
        {"countryCode", text(p.countryCode)},
        {"latitude", number(p.latitude)},
        {"longitude", number(p.longitude)},
        {"availabilityStatus", text(p.availabilityStatus)},
        {"constructionStatus", text(p.constructionStatus)},
        {"ready", flag(p.ready)},
        {"startingPriceAed", number(p.startingPriceAed)},
        {"pricePerSqftAed", number(p.pricePerSqftAed)},
        {"handoverDate", instant(p.handoverDate)},
        {"propertyTypes", texts(p.propertyTypes)},
        {"layouts", texts(p.layouts)},
        {"ownership", text(p.ownership)},
        {"serviceCharge", text(p.serviceCharge)},
        {"brochureAvailable", flag(p.brochureAvailable)},
        {"verificationStatus", text(p.verificationStatus)},
        {"checkedAt", instant(p.checkedAt)},
        {"photo", text(p.photo)},
        {"developerLogo", text(p.developerLogo)},
        {"paymentPlanSummary", text(p.paymentPlanSummary)},
        {"developerSale", flag(p.developerSale)},
        {"resale", flag(p.resale)},
        {"amenities", texts(p.amenities)},
        {"handoverDay", p.handoverDay ? boost::json::value(p.handoverDay->toString(Qt::ISODate).toStdString())
                                      : boost::json::value(nullptr)},
        {"developerBrandId", text(p.developerBrandId)},
        {"developerSourceName", text(p.developerSourceName)},
        {"paymentTags", texts(p.paymentTags)},
        {"paymentPlan", p.paymentPlan ? boost::json::value(std::move(plan)) : boost::json::value(nullptr)},
    };
    return boost::json::serialize(out);
}

// A JSON object's text parsed and written out, as a record made of a tree writes the object it parsed (a
// key given twice in its first place with its last value).
inline std::string serialised(std::string_view objectText) {
    const boost::json::value object = json_read::parse(objectText);
    try {
        return json_write::serialize(object);
    } catch (const json_write::JsonWriteError&) {
        // An infinity, as a record made of a tree writes it.
        try {
            return std::string(MapsV3Project::fromJson(object.as_object()).rawJson());
        } catch (const MapsV3FormatError&) {
            return boost::json::serialize(object);
        }
    }
}

// The first difference of `read` from `tree`, or none.
inline std::optional<std::string> difference(const MapsV3Project& read, const MapsV3Project& tree) {
    const std::string a = fields(read);
    const std::string b = fields(tree);
    if (a != b) {
        return "fields: " + a + "\n   tree: " + b;
    }
    const std::string raw = serialised(read.rawJson());
    if (raw != tree.rawJson()) {
        return "raw: " + raw + "\ntree: " + std::string(tree.rawJson());
    }
    return std::nullopt;
}

}  // namespace maps_v3_record_text
