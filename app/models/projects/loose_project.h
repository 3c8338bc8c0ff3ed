// The loose project reader: a project's details payload has no fixed shape (a fact may sit at the top
// level, under "project", "data.project" or a section such as "pricing", under alias keys, with numbers
// as text). JsonX reads a value through an ordered list of dotted paths; OrvandMapExtractor answers every
// fact of the details sheet through its fixed path lists; the unit, developer, milestone, place and media
// records are read from single maps. Nothing here fails: unusable values read as absent or empty.
#pragma once

#include "models/projects/project_record.h"
#include "utils/json_read.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace project_details {

// Absent, an integer as it is, another number truncated toward zero, else the text form as a signed
// decimal integer ("12.5" is absent).
[[nodiscard]] std::optional<std::int64_t> tryInt(const boost::json::value* value);
// Absent, a number as a real, else the text form as a decimal or exponent real.
[[nodiscard]] std::optional<double> tryDouble(const boost::json::value* value);

using Paths = std::initializer_list<std::string_view>;

struct JsonX {
    // The value at a dotted path, walking maps only (a list or scalar in the middle gives absent); null
    // counts as absent. A pointer into `value`.
    [[nodiscard]] static const boost::json::value* readPath(const boost::json::value& value, std::string_view path);
    // The first path whose text form is not blank, trimmed.
    [[nodiscard]] static std::optional<QString> str(const boost::json::value& value, Paths paths);
    // The first path holding a number or a text that parses as one.
    [[nodiscard]] static std::optional<json_read::JsonNumber> num2(const boost::json::value& value, Paths paths);
    // The first path holding a list; empty when none does.
    [[nodiscard]] static boost::json::array list(const boost::json::value& value, Paths paths);
    [[nodiscard]] static const boost::json::object* map(const boost::json::value& value, Paths paths);
    [[nodiscard]] static const boost::json::value* any(const boost::json::value& value, Paths paths);
};

struct OrvandUnitItem {
    std::optional<QString> title;
    std::optional<QString> typeName;
    std::optional<QString> number;
    std::optional<QString> block;
    std::optional<std::int64_t> bedrooms;
    std::optional<std::int64_t> bathrooms;
    std::optional<double> areaSqft;
    std::optional<double> sizeSqm;
    std::optional<double> price;
    std::optional<double> startingPrice;
    std::optional<QString> status;
    std::optional<std::int64_t> floor;
    std::optional<QString> view;
    std::optional<QString> contactName;
    std::optional<QString> contactPhone;

    [[nodiscard]] static OrvandUnitItem fromMap(const boost::json::object& map);
    friend bool operator==(const OrvandUnitItem&, const OrvandUnitItem&) = default;
};

struct OrvandDeveloper {
    std::optional<QString> name;
    std::optional<QString> logoUrl;
    std::optional<QString> website;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> address;
    std::optional<QString> headquarters;
    std::optional<QString> country;
    std::optional<std::int64_t> foundedYear;
    std::optional<std::int64_t> projectsCount;
    std::optional<std::int64_t> completedCount;
    std::optional<QString> about;

    [[nodiscard]] static OrvandDeveloper fromMap(const boost::json::object& map);
    friend bool operator==(const OrvandDeveloper&, const OrvandDeveloper&) = default;
};

struct OrvandMilestone {
    std::optional<QString> title;
    std::optional<QString> date;
    std::optional<QString> note;

    [[nodiscard]] static OrvandMilestone fromMap(const boost::json::object& map);
    friend bool operator==(const OrvandMilestone&, const OrvandMilestone&) = default;
};

struct OrvandNearbyPoi {
    std::optional<QString> name;
    std::optional<QString> category;
    std::optional<double> distanceKm;

    [[nodiscard]] static OrvandNearbyPoi fromMap(const boost::json::object& map);
    friend bool operator==(const OrvandNearbyPoi&, const OrvandNearbyPoi&) = default;
};

struct OrvandMediaItem {
    std::optional<QString> title;
    QString url;

    [[nodiscard]] static OrvandMediaItem fromMap(const boost::json::object& map);
    friend bool operator==(const OrvandMediaItem&, const OrvandMediaItem&) = default;
};

// One details payload with the project's units. Every getter reads afresh; nothing is cached.
class OrvandMapExtractor {
public:
    // `payload`: absent, a map, JSON text (an object is the payload, any other JSON value sits under
    // "data", text that is not JSON gives an empty payload) or any other value (under "data").
    [[nodiscard]] static OrvandMapExtractor from(const boost::json::value* payload, QList<boost::json::object> units = {});
    [[nodiscard]] static OrvandMapExtractor fromText(std::string_view payloadText, QList<boost::json::object> units = {});

    [[nodiscard]] const boost::json::object& payload() const { return m_payload.get_object(); }
    [[nodiscard]] const QList<boost::json::object>& unitMaps() const { return m_units; }

    [[nodiscard]] std::optional<QString> title() const;
    [[nodiscard]] std::optional<QString> status() const;
    [[nodiscard]] std::optional<QString> developerName() const;
    [[nodiscard]] std::optional<QString> districtName() const;
    [[nodiscard]] std::optional<QString> emirateName() const;
    [[nodiscard]] std::optional<QString> propertyType() const;
    [[nodiscard]] std::optional<QString> ownershipType() const;
    [[nodiscard]] std::optional<QString> completionStatus() const;
    [[nodiscard]] std::optional<QString> description() const;
    [[nodiscard]] std::optional<QString> currency() const;
    [[nodiscard]] std::optional<QString> feesSummary() const;
    [[nodiscard]] std::optional<QString> paymentPlanSummary() const;
    [[nodiscard]] std::optional<QString> constructionStatus() const;
    [[nodiscard]] std::optional<QString> launchDate() const;
    [[nodiscard]] std::optional<QString> handover() const;
    [[nodiscard]] std::optional<QString> addressLine() const;
    [[nodiscard]] std::optional<QString> developerAbout() const;
    [[nodiscard]] std::optional<QString> developerContact() const;
    [[nodiscard]] std::optional<QString> developerWebsite() const;

    [[nodiscard]] std::optional<double> minPrice() const;
    [[nodiscard]] std::optional<double> maxPrice() const;
    [[nodiscard]] std::optional<double> pricePerSqft() const;
    [[nodiscard]] std::optional<double> serviceCharge() const;
    [[nodiscard]] std::optional<projects::LatLng> locationLatLng() const;

    [[nodiscard]] QStringList images() const;
    [[nodiscard]] QStringList unitTypes() const;
    [[nodiscard]] QStringList unitLayouts() const;
    [[nodiscard]] QStringList amenities() const;
    [[nodiscard]] QList<OrvandNearbyPoi> nearby() const;
    [[nodiscard]] QList<OrvandMilestone> milestones() const;
    [[nodiscard]] QList<OrvandMediaItem> videos() const;
    [[nodiscard]] QList<OrvandMediaItem> files() const;
    [[nodiscard]] QList<OrvandUnitItem> units() const;
    [[nodiscard]] QList<projects::PaymentPlanItem> paymentPlanItems() const;
    // Brochure addresses of the payload (http or https only) then PDF-looking files, first of each
    // address kept.
    [[nodiscard]] QList<OrvandMediaItem> brochurePdfs() const;
    [[nodiscard]] OrvandDeveloper developer() const;

private:
    OrvandMapExtractor(boost::json::object payload, QList<boost::json::object> units);
    [[nodiscard]] std::optional<QString> text(Paths paths) const;
    [[nodiscard]] std::optional<double> number(Paths paths) const;

    boost::json::value m_payload;  // always an object
    QList<boost::json::object> m_units;
};

}  // namespace project_details
