// Reading the project record, its payment plan and a market area.
#include "models/projects/project_record.h"

#include "models/projects/api_pick.h"
#include "utils/json_read.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <cmath>
#include <string>

namespace projects {

namespace {

// One alias: a top-level key, or a member of a nested object ("unitPriceRange"."from").
struct Alias {
    // The outer key stands alone when `inner` is empty; otherwise it names the object that holds
    // `inner`. Both views only point at the key characters, so the keys must outlive the alias, as
    // string literals do.
    std::string_view outer;
    std::string_view inner;
    // Implicit on purpose of the alias lists: a plain key and a nested pair can then stand side by
    // side, as in {{"unitPriceRange", "from"}, "min_price"}.
    constexpr Alias(const char* key) : outer(key) {}  // NOLINT(google-explicit-constructor)
    constexpr Alias(const char* outerKey, const char* innerKey) : outer(outerKey), inner(innerKey) {}
};

// Treats an absent key and a JSON null alike. That lets the alias search move on past a null:
// {"name": null, "title": "Bay"} reads as "Bay".
const boost::json::value* presentValue(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    return value == nullptr || value->is_null() ? nullptr : value;
}

// The nested object under `key` when present; throws when it is present and not an object.
const boost::json::object* nestedObject(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = presentValue(json, key);
    if (value == nullptr) {
        return nullptr;
    }
    // Null has already been turned into "absent" above, so "point": null is accepted while
    // "point": "x" throws.
    if (!value->is_object()) {
        throw ProjectReadError("The project's \"" + std::string(key) + "\" is not an object.");
    }
    return &value->get_object();
}

// The order of the aliases is their priority. The first value that is not null wins, even a blank
// text or an empty list, and later aliases are then not looked at; firstNonBlank is the variant
// that skips blanks.
const boost::json::value* firstOf(const boost::json::object& json, std::initializer_list<Alias> aliases) {
    for (const Alias& alias : aliases) {
        const bool nested = !alias.inner.empty();
        // A missing holder only skips this alias. A holder of the wrong kind throws from
        // nestedObject and ends the whole read, even when a later flat alias has a value.
        const boost::json::object* holder = nested ? nestedObject(json, alias.outer) : &json;
        const boost::json::value* value = holder == nullptr ? nullptr : presentValue(*holder, nested ? alias.inner : alias.outer);
        if (value != nullptr) {
            return value;
        }
    }
    return nullptr;
}

// Does not trim: a blank text counts as present here, and a caller that needs a trimmed one, such
// as stableId, trims it itself.
std::optional<QString> textOf(const boost::json::value* value) {
    return value == nullptr ? std::nullopt : std::optional<QString>(json_read::textForm(*value));
}

// The elements of a list (a member of an object element, the element itself otherwise) as trimmed texts,
// nulls and blanks left out; nothing for anything but a list.
QStringList trimmedTexts(const boost::json::value* value, std::string_view member) {
    QStringList texts;
    if (value == nullptr || !value->is_array()) {
        return texts;
    }
    for (const boost::json::value& element : value->get_array()) {
        // An object contributes nothing but its `member`; without that member it becomes a blank
        // and is dropped below. With "name", the list [" A ", {"name": "B"}, {"id": 3}, null]
        // gives "A" and "B".
        const boost::json::value* contribution =
            element.is_object() ? presentValue(element.get_object(), member) : (element.is_null() ? nullptr : &element);
        QString text = contribution == nullptr ? QString() : json_read::textForm(*contribution).trimmed();
        if (!text.isEmpty()) {
            texts.append(std::move(text));
        }
    }
    return texts;
}

// Boost.JSON stores a number as signed, unsigned or real, and each getter is valid only for its
// own kind, so each is tested before it is read. The text "1" is not a one here.
bool isOne(const boost::json::value& value) {
    return (value.is_int64() && value.get_int64() == 1) || (value.is_uint64() && value.get_uint64() == 1) ||
           (value.is_double() && value.get_double() == 1.0);
}

std::optional<LatLng> locationOf(const boost::json::object& json) {
    // A `point` that is present decides alone: when its coordinates are missing or out of range
    // the location is empty, and the flat latitude and longitude are not tried.
    if (const boost::json::object* point = nestedObject(json, "point")) {
        return model::isValidLatLng(model::asDouble(presentValue(*point, "lat")),
                                    model::asDouble(firstOf(*point, {"lon", "lng"})));
    }
    const boost::json::value* latitude = presentValue(json, "latitude");
    const boost::json::value* longitude = presentValue(json, "longitude");
    if (latitude == nullptr || longitude == nullptr) {
        return std::nullopt;
    }
    return model::isValidLatLng(model::asDouble(latitude), model::asDouble(longitude));
}

std::optional<QString> firstNonBlank(const boost::json::object& json, std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys) {
        if (const boost::json::value* value = presentValue(json, key)) {
            // Trims before judging, so a blank link does not hide a usable one further on:
            // {"brochure_link": " ", "pdf": "a.pdf"} gives "a.pdf".
            QString text = json_read::textForm(*value).trimmed();
            if (!text.isEmpty()) {
                return text;
            }
        }
    }
    return std::nullopt;
}

// Each field is found on its own and stays empty when its aliases are missing, so an object with
// none of these keys still yields an item.
PaymentPlanItem planItemOf(const boost::json::object& json) {
    PaymentPlanItem item;
    item.title = textOf(firstOf(json, {"title", "name"}));
    item.percent = model::asDouble(firstOf(json, {"percent", "percentage"}));
    item.milestone = textOf(firstOf(json, {"milestone", "stage"}));
    return item;
}

QList<PaymentPlanItem> planItemsOf(const boost::json::array& elements) {
    QList<PaymentPlanItem> items;
    for (const boost::json::value& element : elements) {
        if (element.is_null()) {
            continue;
        }
        if (element.is_object()) {
            items.append(planItemOf(element.get_object()));
        } else {
            // A text or number in the list has no parts to tell apart, so its whole text becomes
            // the title, with no percentage or milestone.
            items.append(PaymentPlanItem{json_read::textForm(element), std::nullopt, std::nullopt});
        }
    }
    return items;
}

}  // namespace

// ---- Value rules ---------------------------------------------------------------------------------

namespace model {

std::optional<double> asDouble(const boost::json::value* value) {
    // Accepting a null pointer lets callers pass the result of presentValue or firstOf straight
    // in.
    return value == nullptr ? std::nullopt : api::doubleOf(*value);
}

std::int64_t asInt(const boost::json::value* value) {
    if (value == nullptr || value->is_null()) {
        return 0;
    }
    if (value->is_int64()) {
        return value->get_int64();
    }
    if (value->is_uint64()) {
        // An unsigned value can exceed the signed range, so it goes through api::intOf instead of
        // a cast, and counts as 0 when that gives nothing.
        return api::intOf(*value).value_or(0);
    }
    return api::parseDecimalInt(json_read::textForm(*value).trimmed()).value_or(0);
}

std::optional<LatLng> isValidLatLng(std::optional<double> latitude, std::optional<double> longitude) {
    // Despite the name this returns the pair itself, not a yes or no. The finite test is needed
    // because NaN compares false with any limit and would slip through the range checks. The
    // limits are inclusive: 90 and 180 pass, 90.1 as a latitude does not.
    if (!latitude || !longitude || !std::isfinite(*latitude) || !std::isfinite(*longitude) ||
        std::abs(*latitude) > 90 || std::abs(*longitude) > 180) {
        return std::nullopt;
    }
    return LatLng{*latitude, *longitude};
}

std::optional<QStringList> imageUrlsFromUnknown(const boost::json::value* value) {
    QStringList urls = trimmedTexts(value, "url");
    // An empty list becomes "none", which is what makes Project::fromJson turn to the single
    // project image.
    return urls.isEmpty() ? std::nullopt : std::optional<QStringList>(std::move(urls));
}

std::optional<QStringList> singleImageUrl(const boost::json::value* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    QString text = json_read::textForm(*value).trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return QStringList{text};
}

QStringList namesFromUnknown(const boost::json::value* value) {
    return trimmedTexts(value, "name");
}

QStringList saleTypesFromUnknown(const boost::json::value* value) {
    if (value == nullptr) {
        return {};
    }
    if (value->is_array()) {
        return namesFromUnknown(value);
    }
    QStringList keys;
    if (!value->is_object()) {
        return keys;
    }
    // The object form is a set of flags: {"cash": true, "resale": 0, "lease": "true"} gives "cash"
    // and "lease", in the order of the object's members.
    for (const auto& entry : value->get_object()) {
        const boost::json::value& member = entry.value();
        // The text comparison is exact, with no trimming or case folding. Null is excluded before
        // its text form is taken.
        if ((member.is_bool() && member.get_bool()) || isOne(member) ||
            (!member.is_null() && json_read::textForm(member) == QLatin1String("true"))) {
            keys.append(QString::fromUtf8(entry.key().data(), static_cast<qsizetype>(entry.key().size())));
        }
    }
    return keys;
}

}  // namespace model

// ---- Records -------------------------------------------------------------------------------------

QList<PaymentPlanItem> PaymentPlanItem::fromUnknown(const boost::json::value* value) {
    if (value == nullptr || value->is_null()) {
        return {};
    }
    if (value->is_array()) {
        return planItemsOf(value->get_array());
    }
    if (value->is_object()) {
        const boost::json::object& object = value->get_object();
        // Only an "items" that is an array is taken as the list. With any other value it is an
        // ordinary key of the milestone form below.
        if (const boost::json::value* items = object.if_contains("items"); items != nullptr && items->is_array()) {
            return planItemsOf(items->get_array());
        }
        QList<PaymentPlanItem> milestones;
        for (const auto& entry : object) {
            if (entry.value().is_null()) {
                continue;
            }
            // The key becomes the title and the value the milestone text; no percentage is
            // extracted. {"Booking": "20%"} gives the title "Booking" and the milestone "20%".
            milestones.append(PaymentPlanItem{
                QString::fromUtf8(entry.key().data(), static_cast<qsizetype>(entry.key().size())), std::nullopt,
                json_read::textForm(entry.value())});
        }
        return milestones;
    }
    return {PaymentPlanItem{json_read::textForm(*value), std::nullopt, std::nullopt}};
}

// Each field is read independently through its alias list, so one missing value does not affect
// the others. A ProjectReadError from a nested alias passes through to the caller, and no partly
// filled project is returned.
Project Project::fromJson(const boost::json::object& json) {
    Project project;
    // One value feeds both forms of the id, so they cannot come from different keys. For "A-7" the
    // number is 0 and idText keeps "A-7", which stableId then prefers.
    const boost::json::value* id = firstOf(json, {"id", "project_id"});
    project.id = model::asInt(id);
    project.idText = textOf(id);
    project.name = textOf(firstOf(json, {"name", "project_name", "title"})).value_or(QString());
    project.status = textOf(firstOf(json, {"status", "availability_status", "project_status"})).value_or(QString());
    project.syncStatus = textOf(firstOf(json, {"syncStatus", "sync_status"}));
    project.description = textOf(firstOf(json, {"description", "project_description", "overview", "about"}));
    project.images = model::imageUrlsFromUnknown(firstOf(json, {"images", "all_images", "gallery"}));
    // Tested after the list has been cleaned, so a list of nothing but blanks also falls back to
    // the single image.
    if (!project.images) {
        project.images = model::singleImageUrl(presentValue(json, "project_image"));
    }
    // The nested range comes first and so wins over the flat keys when both are present.
    project.minPrice =
        model::asDouble(firstOf(json, {{"unitPriceRange", "from"}, "starting_price_aed", "minPrice", "min_price"}));
    project.maxPrice = model::asDouble(firstOf(json, {{"unitPriceRange", "to"}, "max_price_aed", "maxPrice", "max_price"}));
    project.minArea = model::asDouble(firstOf(json, {{"unitAreaRange", "from"}, "min_area", "minArea"}));
    project.maxArea = model::asDouble(firstOf(json, {{"unitAreaRange", "to"}, "max_area", "maxArea"}));
    project.location = locationOf(json);
    project.handover = textOf(firstOf(json, {"handover", "handoverDate", "handover_date"}));
    project.amenities = model::namesFromUnknown(firstOf(json, {"amenities", "amenity_list"}));
    project.districtName = textOf(firstOf(json, {{"district", "name"}, "districtName", "area_name"}));
    project.developerName = textOf(firstOf(json, {{"developer", "name"}, "developerName", "developer_name"}));
    project.ownershipType = textOf(firstOf(json, {"ownership_type", "ownershipType"}));
    project.serviceCharge = model::asDouble(firstOf(json, {"serviceCharge", "service_charge"}));
    project.noc = model::asDouble(presentValue(json, "noc"));
    project.eoi = model::asDouble(presentValue(json, "eoi"));
    project.startOfSales = textOf(firstOf(json, {"startOfSales", "start_of_sales"}));
    project.finishes = model::namesFromUnknown(presentValue(json, "finishes"));
    project.unitTypes = model::namesFromUnknown(firstOf(json, {"unitTypes", "unit_types"}));
    project.unitLayouts = model::namesFromUnknown(firstOf(json, {"unitLayouts", "unit_layouts"}));
    project.saleTypes = model::saleTypesFromUnknown(presentValue(json, "saleTypes"));
    project.brochureUrl =
        firstNonBlank(json, {"brochure_link", "brochurePdfUrl", "brochurePdf", "brochure", "brochure_url", "pdfUrl", "pdf"});
    project.paymentPlan = PaymentPlanItem::fromUnknown(
        firstOf(json, {"paymentPlans", "paymentPlan", "payment_plan", "payment_plan_summary"}));
    project.emirate = textOf(firstOf(json, {"emirate", "emirate_name", "emirateName"}));
    project.pricePerSqft = model::asDouble(firstOf(json, {"price_per_sqft_aed", "pricePerSqft"}));
    return project;
}

QString Project::stableId() const {
    const QString text = idText.value_or(QString()).trimmed();
    // With neither id key in the record, idText is empty and `id` is still 0, so the result is
    // "0"; records without an id therefore share one key.
    return text.isEmpty() ? QString::number(id) : text;
}

// Only the name gets a default. Each figure stays empty when its picker finds nothing, which keeps
// a missing figure distinct from a real zero.
MarketArea MarketArea::fromJson(const boost::json::object& json) {
    MarketArea area;
    area.area = api::pickString(json, {"name", "area", "areaName", "title"}).value_or(QStringLiteral("Unknown"));
    area.avgPrice = api::pickDouble(json, {"avgPrice", "averagePrice", "medianPrice"});
    area.avgPricePerSqft = api::pickDouble(json, {"avgPricePerSqft", "pricePerSqft", "psf", "avgPsf"});
    area.rentalYield = api::pickDouble(json, {"rentalYield", "yield", "grossYield", "avgYield"});
    area.priceChangePct = api::pickDouble(json, {"priceChangePct", "priceChange", "yoyChange", "changePct"});
    area.transactions = api::pickInt(json, {"transactions", "transactionCount", "deals", "sales"});
    return area;
}

}  // namespace projects
