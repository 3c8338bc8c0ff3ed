/*
 * Turns a listing's JSON object into a ZeltoListingItem with its media, review logs, portal
 * publications and permit. The listing_read helpers each fetch one member and fall back to a
 * default when it is missing or unreadable, so an odd scalar does not cost the listing. The nested
 * lists go through recordList, which hands each element to its record's own fromJson and throws
 * ZeltoListingReadError for an element that is not an object. No state is shared: each reader
 * works only on the object it is given.
 */
#include "models/listings/listing_records.h"

#include "utils/json_read.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <cmath>

namespace {

const boost::json::value* listingMember(const boost::json::object& object, std::string_view key) {
    const auto* value = object.if_contains(key);
    return value && !value->is_null() ? value : nullptr;
}

// Works for a record type with a static fromJson that takes an object. A missing member or one
// that is not a list gives an empty list, but inside a list the rule is strict: a single null or
// text element throws, and the records read so far are lost.
template <class Record>
QList<Record> recordList(const boost::json::object& object, std::string_view key) {
    QList<Record> records;
    const auto* value = object.if_contains(key);
    if (!value || !value->is_array()) {
        return records;
    }
    records.reserve(static_cast<qsizetype>(value->get_array().size()));
    for (const auto& element : value->get_array()) {
        if (!element.is_object()) {
            throw ZeltoListingReadError("A listing's \"" + std::string(key) + "\" holds an element that is not an object.");
        }
        records.push_back(Record::fromJson(element.get_object()));
    }
    return records;
}

}  // namespace

namespace listing_read {

// The fallback covers only a missing or null member. Empty text is kept as it is, so a "currency"
// of "" stays empty instead of becoming "AED".
QString text(const boost::json::object& object, std::string_view key, const QString& fallback) {
    // Any other type is taken in its written form (a list or an object too): one odd member never makes a
    // listing, or the whole list it came in, unreadable.
    const auto* value = listingMember(object, key);
    return value ? json_read::textForm(*value) : fallback;
}

// JSON numbers are converted directly and only other types go through text: "1200.5" reads as
// 1200.5, while "1,200" and true give 0. A result of 0 can therefore mean zero, missing or
// unreadable.
double number(const boost::json::object& object, std::string_view key) {
    const auto* value = listingMember(object, key);
    if (!value) {
        return 0;
    }
    if (value->is_int64()) {
        return static_cast<double>(value->get_int64());
    }
    if (value->is_uint64()) {
        return static_cast<double>(value->get_uint64());
    }
    if (value->is_double()) {
        return std::isfinite(value->get_double()) ? value->get_double() : 0;
    }
    bool ok = false;
    const double read = json_read::textForm(*value).trimmed().toDouble(&ok);
    return ok && std::isfinite(read) ? read : 0;
}

// No value means null or unreadable, which lets a caller tell that from a real 0. An unsigned
// number above the signed 64-bit range goes through text as well, overflows there and gives no
// value.
std::optional<qint64> wholeNumber(const boost::json::value& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (value.is_int64()) {
        return value.get_int64();
    }
    // A real (3.0 is written "3.0"), a boolean and anything else go through their text form.
    bool ok = false;
    const qint64 read = json_read::textForm(value).trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(read) : std::nullopt;
}

// The fallback serves a missing member and an unreadable one alike.
qint64 wholeNumber(const boost::json::object& object, std::string_view key, qint64 fallback) {
    const auto* value = listingMember(object, key);
    if (!value) {
        return fallback;
    }
    return wholeNumber(*value).value_or(fallback);
}

// More lenient than recordList: an element of any type is kept in its text form, in the order
// given, with repeats and blanks left in.
QStringList textList(const boost::json::object& object, std::string_view key) {
    QStringList list;
    const auto* value = object.if_contains(key);
    if (!value || !value->is_array()) {
        return list;
    }
    for (const auto& element : value->get_array()) {
        list.push_back(json_read::textForm(element));
    }
    return list;
}

}  // namespace listing_read

// The braces fill the record by position, here and in the records below, so these values must stay
// in the order of the record's fields.
ZeltoListingMediaItem ZeltoListingMediaItem::fromJson(const boost::json::object& json) {
    return {listing_read::text(json, "type", QStringLiteral("image")), listing_read::text(json, "url")};
}

ZeltoListingReviewLog ZeltoListingReviewLog::fromJson(const boost::json::object& json) {
    return {listing_read::text(json, "action"), listing_read::text(json, "note"), listing_read::text(json, "created_at")};
}

ZeltoListingPortalPublication ZeltoListingPortalPublication::fromJson(const boost::json::object& json) {
    return {listing_read::text(json, "portal_name"), listing_read::text(json, "status")};
}

ZeltoListingPermitItem ZeltoListingPermitItem::fromJson(const boost::json::object& json) {
    return {listing_read::text(json, "permit_number"), listing_read::text(json, "status"),
            listing_read::text(json, "permit_authority"), listing_read::text(json, "permit_expiry_date")};
}

ZeltoListingItem::ZeltoListingItem() = default;
ZeltoListingItem::ZeltoListingItem(const ZeltoListingItem&) = default;
// With noexcept moves, a std::vector of listings can move its elements when it grows instead of
// copying them.
ZeltoListingItem::ZeltoListingItem(ZeltoListingItem&&) noexcept = default;
ZeltoListingItem& ZeltoListingItem::operator=(const ZeltoListingItem&) = default;
ZeltoListingItem& ZeltoListingItem::operator=(ZeltoListingItem&&) noexcept = default;
ZeltoListingItem::~ZeltoListingItem() = default;

ZeltoListingItem ZeltoListingItem::fromJson(const boost::json::object& json) {
    using listing_read::number;
    using listing_read::text;
    using listing_read::wholeNumber;
    ZeltoListingItem item;
    item.id = wholeNumber(json, "id");
    item.reference = text(json, "reference");
    item.title = text(json, "title");
    item.description = text(json, "description");
    item.status = text(json, "status");
    item.paymentStatus = text(json, "payment_status");
    item.purpose = text(json, "purpose");
    item.propertyType = text(json, "property_type");
    const QString listingType = text(json, "listing_type").trimmed();
    // Blank text counts as missing here, which the fallback argument of text would not cover. The
    // trimmed form is the one stored: " pocket " becomes "pocket".
    item.listingType = listingType.isEmpty() ? QStringLiteral("standard") : listingType;
    item.currency = text(json, "currency", QStringLiteral("AED"));
    item.emirate = text(json, "emirate");
    item.community = text(json, "community");
    item.subCommunity = text(json, "sub_community");
    item.buildingName = text(json, "building_name");
    item.unitNumber = text(json, "unit_number");
    item.address = text(json, "address");
    item.latitude = number(json, "latitude");
    item.longitude = number(json, "longitude");
    item.bedrooms = wholeNumber(json, "bedrooms");
    item.bathrooms = wholeNumber(json, "bathrooms");
    item.sizeSqft = number(json, "size_sqft");
    item.furnishing = text(json, "furnishing", QStringLiteral("unfurnished"));
    item.completionStatus = text(json, "completion_status", QStringLiteral("ready"));
    item.developer = text(json, "developer");
    item.projectName = text(json, "project_name");
    item.handoverDate = text(json, "handover_date");
    item.amenities = listing_read::textList(json, "amenities");
    // Joins the location from the widest part to the narrowest and skips missing, null and empty
    // parts, so no separator stands alone: "Dubai", "" and "Tower A" give "Dubai / Tower A".
    QStringList location;
    for (const char* key : {"emirate", "community", "sub_community", "building_name"}) {
        if (const auto* value = listingMember(json, key)) {
            if (QString part = json_read::textForm(*value); !part.isEmpty()) {
                location.push_back(std::move(part));
            }
        }
    }
    item.locationLine = location.join(QStringLiteral(" / "));
    item.price = number(json, "price");
    item.totalAmount = number(json, "total_amount");
    item.qualityScore = wholeNumber(json, "quality_score");
    item.selectedChannels = listing_read::textList(json, "selected_channels");
    if (const auto* fees = json.if_contains("selected_portal_fee_ids"); fees && fees->is_array()) {
        for (const auto& fee : fees->get_array()) {
            // Ids may come as numbers or as text; unreadable ones and those not above 0 are
            // dropped without an error: 4, "7", 0, null, "x" leaves 4 and 7. Repeats stay.
            if (const auto id = wholeNumber(fee); id && *id > 0) {
                item.selectedPortalFeeIds.push_back(*id);
            }
        }
    }
    // These three reads can throw, and then no listing is returned at all.
    item.media = recordList<ZeltoListingMediaItem>(json, "media");
    item.reviewLogs = recordList<ZeltoListingReviewLog>(json, "review_logs");
    item.portalPublications = recordList<ZeltoListingPortalPublication>(json, "portal_publications");
    // A permit that is not an object is ignored and the item keeps its default, unlike a wrong
    // element in the lists above.
    if (const auto* permit = json.if_contains("permit"); permit && permit->is_object()) {
        item.permit = ZeltoListingPermitItem::fromJson(permit->get_object());
    }
    return item;
}
