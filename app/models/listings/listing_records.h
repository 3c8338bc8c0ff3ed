// The agent's property listings as the listings service describes them: read-only values made by their
// tolerant readers from the service's answers (the wizard builds its own request body).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <optional>
#include <stdexcept>

// A listing answer the records cannot be read from (a record list holding something not an object).
class ZeltoListingReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace listing_read {
// The member's text form (a number, boolean, list or object written out); `fallback` when missing or null.
[[nodiscard]] QString text(const boost::json::object& object, std::string_view key, const QString& fallback = {});
// The member's text form read as a number (whole or decimal); missing, null or anything else: 0.
[[nodiscard]] double number(const boost::json::object& object, std::string_view key);
// The member's text form read as a whole number ("42" yes; "3.5", 3.0, true no): else `fallback`.
[[nodiscard]] qint64 wholeNumber(const boost::json::object& object, std::string_view key, qint64 fallback = 0);
[[nodiscard]] std::optional<qint64> wholeNumber(const boost::json::value& value);
// A JSON list's elements in their text forms; anything but a list gives none.
[[nodiscard]] QStringList textList(const boost::json::object& object, std::string_view key);
}  // namespace listing_read

struct ZeltoListingMediaItem {
    QString type = QStringLiteral("image");
    QString url;
    [[nodiscard]] static ZeltoListingMediaItem fromJson(const boost::json::object& json);
};

struct ZeltoListingReviewLog {
    QString action;
    QString note;
    QString createdAt;
    [[nodiscard]] static ZeltoListingReviewLog fromJson(const boost::json::object& json);
};

struct ZeltoListingPortalPublication {
    QString portalName;
    QString status;
    [[nodiscard]] static ZeltoListingPortalPublication fromJson(const boost::json::object& json);
};

struct ZeltoListingPermitItem {
    QString permitNumber;
    QString status;
    QString permitAuthority;
    QString permitExpiryDate;
    [[nodiscard]] static ZeltoListingPermitItem fromJson(const boost::json::object& json);
};

struct ZeltoListingItem {
    qint64 id = 0;
    QString reference;
    QString title;
    QString description;
    QString status;
    QString paymentStatus;
    QString purpose;
    QString propertyType;
    QString listingType = QStringLiteral("standard");
    QString currency = QStringLiteral("AED");
    QString emirate;
    QString community;
    QString subCommunity;
    QString buildingName;
    QString unitNumber;
    QString address;
    double latitude = 0;
    double longitude = 0;
    qint64 bedrooms = 0;
    qint64 bathrooms = 0;
    double sizeSqft = 0;
    QString furnishing = QStringLiteral("unfurnished");
    QString completionStatus = QStringLiteral("ready");
    QString developer;
    QString projectName;
    QString handoverDate;
    QStringList amenities;
    // "emirate / community / sub_community / building_name", the non-empty ones, made while reading.
    QString locationLine;
    double price = 0;
    double totalAmount = 0;
    qint64 qualityScore = 0;
    QStringList selectedChannels;
    QList<qint64> selectedPortalFeeIds;
    QList<ZeltoListingMediaItem> media;
    QList<ZeltoListingReviewLog> reviewLogs;
    QList<ZeltoListingPortalPublication> portalPublications;
    std::optional<ZeltoListingPermitItem> permit;

    ZeltoListingItem();
    ZeltoListingItem(const ZeltoListingItem&);
    ZeltoListingItem(ZeltoListingItem&&) noexcept;
    ZeltoListingItem& operator=(const ZeltoListingItem&);
    ZeltoListingItem& operator=(ZeltoListingItem&&) noexcept;
    ~ZeltoListingItem();

    // Never fails on missing members or wrong scalar types; throws ZeltoListingReadError when "media",
    // "review_logs" or "portal_publications" is a list holding an element that is not an object. A text
    // member that is a list or an object is kept in its written form.
    [[nodiscard]] static ZeltoListingItem fromJson(const boost::json::object& json);
};
