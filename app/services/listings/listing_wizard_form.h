// Every value the listing wizard collects (texts, choices, route selections, configuration, images,
// estimate), with its starting values, and the quality rules over them: the checklist rows, step ticks,
// completion, readiness and each text field's own message.
#pragma once

#include "models/listings/listing_config.h"
#include "models/listings/listing_quality_result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The wizard's text fields, one per request key.
enum class ListingField {
    title,
    description,
    price,
    currency,
    emirate,
    community,
    subCommunity,
    buildingName,
    unitNumber,
    address,
    latitude,
    longitude,
    bedrooms,
    bathrooms,
    sizeSqft,
    developer,
    projectName,
    handoverDate,
    amenities,
};
inline constexpr std::size_t kListingFieldCount = 19;

struct ListingWizardForm {
    // "pocket" or "standard"; fixed for the wizard's life.
    QString listingType = QStringLiteral("standard");
    std::array<QString, kListingFieldCount> texts{};
    QString purpose = QStringLiteral("sale");
    QString propertyType = QStringLiteral("apartment");
    QString furnishing = QStringLiteral("unfurnished");
    QString completionStatus = QStringLiteral("ready");
    std::optional<qint64> packageId;
    // Ordered sets: members in the order they were added.
    QStringList selectedPortals;
    QList<qint64> selectedAddonIds;
    QList<qint64> selectedPortalFeeIds;
    ZeltoListingConfigData config;
    // Images of the stored listing (media of type "image") and local files picked since opening.
    int existingImageCount = 0;
    QStringList newImages;
    double pricingTotal = 0;

    // A new wizard's values: the currency "AED" and the emirate the copy of "Dubai" in `languageCode`.
    [[nodiscard]] static ListingWizardForm starting(const QString& listingType, const QString& languageCode);

    [[nodiscard]] const QString& text(ListingField field) const { return texts[static_cast<std::size_t>(field)]; }
    void setText(ListingField field, const QString& value) { texts[static_cast<std::size_t>(field)] = value; }
    [[nodiscard]] QString trimmed(ListingField field) const { return text(field).trimmed(); }
    [[nodiscard]] bool isPocket() const { return listingType == QLatin1String("pocket"); }
    [[nodiscard]] int totalImageCount() const { return existingImageCount + static_cast<int>(newImages.size()); }
};

// The checks a text field runs on its trimmed text.
struct ListingFieldRules {
    bool required = false;
    int minLength = 0;
    bool numeric = false;
    bool integer = false;
    bool numberGreaterThanZero = false;
    // Latitude (-90..90) or longitude (-180..180): a number out of range is not valid.
    std::optional<double> absoluteLimit;
};

namespace listing_quality {

[[nodiscard]] bool titleOk(const ListingWizardForm& form);
[[nodiscard]] bool descriptionOk(const ListingWizardForm& form);
[[nodiscard]] bool imagesOk(const ListingWizardForm& form);
[[nodiscard]] bool sizeOk(const ListingWizardForm& form);
[[nodiscard]] bool emirateOk(const ListingWizardForm& form);
[[nodiscard]] bool communityOk(const ListingWizardForm& form);
// Blank, or a number within -90..90 (latitude) / -180..180 (longitude).
[[nodiscard]] bool latOk(const ListingWizardForm& form);
[[nodiscard]] bool lngOk(const ListingWizardForm& form);
[[nodiscard]] bool bedroomsOk(const ListingWizardForm& form);
[[nodiscard]] bool bathroomsOk(const ListingWizardForm& form);
[[nodiscard]] bool hasExternalPortal(const ListingWizardForm& form);
[[nodiscard]] bool channelsOk(const ListingWizardForm& form);

// The seven checklist rows; details that are words are in `languageCode`.
[[nodiscard]] std::vector<ZeltoListingValidationResult> qualityChecks(const ListingWizardForm& form,
                                                                      const QString& languageCode);
// Passed rows over all rows (0 for none).
[[nodiscard]] double completion(const std::vector<ZeltoListingValidationResult>& rows);
// The fraction as a whole percentage, halves away from zero: 6/7 → 86.
[[nodiscard]] int percent(double fraction);
// A step's own checks, by step key ("route", "basics", … "review"); unknown keys never.
[[nodiscard]] bool stepComplete(const ListingWizardForm& form, const QString& stepKey);
[[nodiscard]] bool readyToSubmit(const ListingWizardForm& form);

// The first message the trimmed text earns under the rules, or "" when it is valid (English only).
[[nodiscard]] QString fieldMessage(const QString& text, const ListingFieldRules& rules);

}  // namespace listing_quality
