// The listing wizard's starting values and its quality rules.
#include "services/listings/listing_wizard_form.h"

#include "locale/ui_copy.h"

#include <cmath>

// The type is stored as given, and isPocket compares it exactly, so callers pass "pocket" already
// trimmed and lower-cased.
ListingWizardForm ListingWizardForm::starting(const QString& listingType, const QString& languageCode) {
    ListingWizardForm form;
    form.listingType = listingType;
    // A currency code is not translated: the back end reads it as a code.
    form.setText(ListingField::currency, QStringLiteral("AED"));
    form.setText(ListingField::emirate, ui_copy::zeltoUiCopy(languageCode, QStringLiteral("Dubai")));
    return form;
}

namespace listing_quality {

namespace {

// Expects trimmed text. Blank passes because the value is optional, text that does not parse
// fails, and the limit itself is allowed: with 90, "90" passes and "90.5" fails.
bool blankOrWithin(const QString& text, double limit) {
    if (text.isEmpty()) {
        return true;
    }
    const auto number = listing_config::parseNumber(text);
    return number && std::abs(*number) <= limit;
}

bool blankOrWhole(const QString& text) {
    return text.isEmpty() || listing_config::parseWhole(text).has_value();
}

// Both unfinished states count, so "under_construction" gets the same advice as "off_plan".
bool offPlan(const ListingWizardForm& form) {
    return form.completionStatus == QLatin1String("off_plan") ||
           form.completionStatus == QLatin1String("under_construction");
}

// The count is not capped at the target: 31 characters of a 20 minimum read "31/20".
QString countDetail(qsizetype count, int of) {
    return QString::number(count) + QLatin1Char('/') + QString::number(of);
}

QString orDash(const QString& text) {
    return text.isEmpty() ? QStringLiteral("-") : text;
}

}  // namespace

bool titleOk(const ListingWizardForm& form) {
    return form.trimmed(ListingField::title).size() >= 20;
}

bool descriptionOk(const ListingWizardForm& form) {
    return form.trimmed(ListingField::description).size() >= 250;
}

// Stored and newly picked images count together, so 3 stored and 2 picked are enough before
// anything is uploaded.
bool imagesOk(const ListingWizardForm& form) {
    return form.totalImageCount() >= 5;
}

// Blank or unreadable text falls back to 0 and fails, which makes the size mandatory, unlike
// bedrooms and bathrooms.
bool sizeOk(const ListingWizardForm& form) {
    return listing_config::parseNumber(form.trimmed(ListingField::sizeSqft)).value_or(0) > 0;
}

bool emirateOk(const ListingWizardForm& form) {
    return !form.trimmed(ListingField::emirate).isEmpty();
}

bool communityOk(const ListingWizardForm& form) {
    return !form.trimmed(ListingField::community).isEmpty();
}

bool latOk(const ListingWizardForm& form) {
    return blankOrWithin(form.trimmed(ListingField::latitude), 90);
}

bool lngOk(const ListingWizardForm& form) {
    return blankOrWithin(form.trimmed(ListingField::longitude), 180);
}

bool bedroomsOk(const ListingWizardForm& form) {
    return blankOrWhole(form.trimmed(ListingField::bedrooms));
}

bool bathroomsOk(const ListingWizardForm& form) {
    return blankOrWhole(form.trimmed(ListingField::bathrooms));
}

// Keys are compared in normalized form, and "zelto" is skipped because it is not an external
// portal; a portal whose key normalizes to nothing does not count either.
bool hasExternalPortal(const ListingWizardForm& form) {
    for (const QString& portal : form.selectedPortals) {
        const QString key = listing_portals::normalizePortalKey(portal);
        if (!key.isEmpty() && key != QLatin1String("zelto")) {
            return true;
        }
    }
    return false;
}

// The two types have opposite needs: a pocket listing must hold "zelto" itself, while a standard
// one holding just "zelto" fails.
bool channelsOk(const ListingWizardForm& form) {
    return form.isPocket() ? form.selectedPortals.contains(QStringLiteral("zelto")) : hasExternalPortal(form);
}

// These rows are not the submit rule. A latitude of 95 has no row here yet blocks readyToSubmit,
// while an off-plan listing without a developer fails the last row and can still be submitted, at
// 6 of 7 rows.
std::vector<ZeltoListingValidationResult> qualityChecks(const ListingWizardForm& form, const QString& languageCode) {
    QStringList channels;
    for (const QString& portal : form.selectedPortals) {
        channels.append(listing_portals::portalDisplayName(portal));
    }
    const bool advised = offPlan(form);
    // All three texts are needed; one or two of them leave the advice row unmet.
    const bool offPlanFilled = !form.trimmed(ListingField::developer).isEmpty() &&
                               !form.trimmed(ListingField::projectName).isEmpty() &&
                               !form.trimmed(ListingField::handoverDate).isEmpty();
    return {
        {QStringLiteral("Title minimum 20 characters"), titleOk(form),
         countDetail(form.trimmed(ListingField::title).size(), 20)},
        {QStringLiteral("Description minimum 250 characters"), descriptionOk(form),
         countDetail(form.trimmed(ListingField::description).size(), 250)},
        {QStringLiteral("At least 5 images"), imagesOk(form), countDetail(form.totalImageCount(), 5)},
        {QStringLiteral("Size greater than 0"), sizeOk(form), orDash(form.trimmed(ListingField::sizeSqft))},
        {QStringLiteral("Community filled"), communityOk(form), orDash(form.trimmed(ListingField::community))},
        {QStringLiteral("At least one channel selected"), channelsOk(form), orDash(channels.join(QStringLiteral(", ")))},
        {QStringLiteral("Developer / project / handover encouraged for off-plan listings"), !advised || offPlanFilled,
         ui_copy::zeltoUiCopy(languageCode, advised ? QStringLiteral("Recommended") : QStringLiteral("Ready listing"))},
    };
}

double completion(const std::vector<ZeltoListingValidationResult>& rows) {
    // Without this an empty list would divide 0 by 0 and give NaN instead of a fraction.
    if (rows.empty()) {
        return 0;
    }
    qsizetype passed = 0;
    for (const auto& row : rows) {
        passed += row.ok ? 1 : 0;
    }
    return static_cast<double>(passed) / static_cast<double>(rows.size());
}

int percent(double fraction) {
    return static_cast<int>(std::round(fraction * 100));
}

// Ticks are worked out from the form on each call and do not depend on which steps were visited.
// Bedrooms and bathrooms can hold back the pricing tick just when they contain something that is
// not a whole number.
bool stepComplete(const ListingWizardForm& form, const QString& stepKey) {
    if (stepKey == QLatin1String("route")) {
        return channelsOk(form);
    }
    if (stepKey == QLatin1String("basics")) {
        return titleOk(form) && descriptionOk(form);
    }
    if (stepKey == QLatin1String("location")) {
        return emirateOk(form) && communityOk(form) && latOk(form) && lngOk(form);
    }
    if (stepKey == QLatin1String("pricing")) {
        return sizeOk(form) && bedroomsOk(form) && bathroomsOk(form);
    }
    if (stepKey == QLatin1String("marketing")) {
        // No check belongs to this step, so it is ticked from the start.
        return true;
    }
    if (stepKey == QLatin1String("media")) {
        return imagesOk(form);
    }
    if (stepKey == QLatin1String("review")) {
        return readyToSubmit(form);
    }
    return false;
}

// Must cover the checks of the single steps, since the review tick and the wizard's submit both
// rest on it. A new mandatory check in stepComplete belongs here too.
bool readyToSubmit(const ListingWizardForm& form) {
    return titleOk(form) && descriptionOk(form) && sizeOk(form) && emirateOk(form) && communityOk(form) &&
           channelsOk(form) && imagesOk(form) && latOk(form) && lngOk(form) && bedroomsOk(form) &&
           bathroomsOk(form);
}

// The rules run in a fixed order and the first broken one gives the message: an empty text under
// both required and a minimum length reads "Required", not the length message.
QString fieldMessage(const QString& text, const ListingFieldRules& rules) {
    const QString value = text.trimmed();
    if (rules.required && value.isEmpty()) {
        return QStringLiteral("Required");
    }
    if (rules.minLength > 0 && value.size() < rules.minLength) {
        return QStringLiteral("Minimum %1 characters").arg(rules.minLength);
    }
    // Parsed once for both the numeric and the greater-than-zero rule. The absolute limit is
    // looked at just when numeric is set.
    const auto number = listing_config::parseNumber(value);
    if (rules.numeric && !value.isEmpty() &&
        (!number || (rules.absoluteLimit && std::abs(*number) > *rules.absoluteLimit))) {
        return QStringLiteral("Enter a valid number");
    }
    if (rules.integer && !value.isEmpty() && !listing_config::parseWhole(value)) {
        return QStringLiteral("Enter a valid number");
    }
    // Blank text is not skipped here: it counts as 0, so a field with this rule earns the message
    // even when it is not marked required.
    if (rules.numberGreaterThanZero && number.value_or(0) <= 0) {
        return QStringLiteral("Enter a number greater than 0");
    }
    return {};
}

}  // namespace listing_quality
