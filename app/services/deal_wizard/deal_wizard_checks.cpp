// The deal wizard's step checks and the check before the review.
#include "services/deal_wizard/deal_wizard_state.h"

#include "services/deal_wizard/deal_numbers.h"

#include <QRegularExpression>

namespace {

constexpr char kRequired[] = "This field is required";
constexpr char kNotANumber[] = "Enter a valid number";

// Text made only of blanks counts as missing.
bool requiredFails(const QString& text) {
    return text.trimmed().isEmpty();
}

}  // namespace

// ---- Steps and checks -----------------------------------------------------------------------------

void DealWizardState::setCurrentStep(int step) {
    // A step outside 0 to 2, or the current one again, is ignored and sends no signal.
    if (step < 0 || step > 2 || step == m_currentStep) {
        return;
    }
    m_currentStep = step;
    Q_EMIT changed();
}

bool DealWizardState::isEmailLike(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^[a-zA-Z0-9.!#$%&'*+,\\-/=?^_`{|}~]+@[a-zA-Z0-9]+\\.[a-zA-Z]+"));
    return pattern.match(text.trimmed()).hasMatch();
}

// Returns one message for each failing field; an empty map means the step passes. A skipped buyer
// passes whatever the fields hold.
DealFieldErrors DealWizardState::validateBuyer() const {
    DealFieldErrors errors;
    if (m_buyerSkipped) {
        return errors;
    }
    const bool draft = m_mode == DealWizardMode::agentDraft;
    // The name is checked untrimmed in the main wizard; the draft's text fields use the trimmed rule.
    const QString name = text(DealField::buyerName);
    if (draft ? requiredFails(name) : name.isEmpty()) {
        errors[DealField::buyerName] = QString::fromLatin1(kRequired);
    }
    for (const DealField field : {DealField::buyerNationality, DealField::buyerMobile}) {
        if (requiredFails(text(field))) {
            errors[field] = QString::fromLatin1(kRequired);
        }
    }
    const QString email = text(DealField::buyerEmail);
    // Emptiness is tested before the form, so a blank address reads as required and not as
    // invalid.
    if (requiredFails(email)) {
        errors[DealField::buyerEmail] = QString::fromLatin1(kRequired);
    } else if (!isEmailLike(email)) {
        errors[DealField::buyerEmail] = QStringLiteral("Email is invalid");
    }
    return errors;
}

DealFieldErrors DealWizardState::validateProperty() const {
    DealFieldErrors errors;
    const QString required = QString::fromLatin1(kRequired);
    if (m_mode == DealWizardMode::agentDraft && requiredFails(text(DealField::cityArea))) {
        errors[DealField::cityArea] = required;
    }
    // An id of -1 counts as no developer chosen. The id kOtherDeveloperId is accepted only
    // together with a text in developerRequest.
    if (m_developerId == -1) {
        errors[DealField::developer] = required;
    }
    if (m_developerId == kOtherDeveloperId && requiredFails(text(DealField::developerRequest))) {
        errors[DealField::developerRequest] = required;
    }
    if (requiredFails(text(DealField::projectName))) {
        errors[DealField::projectName] = required;
    }
    if (requiredFails(text(DealField::building))) {
        errors[DealField::building] = required;
    }
    static const QRegularExpression whole(QStringLiteral("^[-+]?\\d+$"));
    const QString bedrooms = text(DealField::bedrooms).trimmed();
    if (!bedrooms.isEmpty()) {
        // The pattern must come before the conversion: toLongLong gives 0 for letters, which would
        // pass as zero bedrooms. "2.5" fails here, 70 passes and 71 is too large.
        if (!whole.match(bedrooms).hasMatch()) {
            errors[DealField::bedrooms] = QStringLiteral("Enter a valid number");
        } else if (bedrooms.toLongLong() < 0) {
            errors[DealField::bedrooms] = QStringLiteral("Cannot be negative");
        } else if (bedrooms.toLongLong() > 70) {
            errors[DealField::bedrooms] = QStringLiteral("Too large");
        }
    }
    const QString size = text(DealField::unitSize).trimmed();
    if (!size.isEmpty()) {
        // Size is optional and may be 0. tryParseDouble takes no group separators, so "1,200" is
        // refused while "1200" passes.
        const std::optional<double> value = deal_numbers::tryParseDouble(size);
        if (!value) {
            errors[DealField::unitSize] = QStringLiteral("Enter a valid number");
        } else if (*value < 0) {
            errors[DealField::unitSize] = QStringLiteral("Cannot be negative");
        }
    }
    return errors;
}

// The checks down to the offer date apply to every deal, the ones after it only to deals that are
// not off plan. Errors are collected over all fields, so the form can mark them together.
DealFieldErrors DealWizardState::validateFinances() const {
    DealFieldErrors errors;
    const QString required = QString::fromLatin1(kRequired);
    // The price is a plain decimal number (Western or Arabic-Indic digits): no group separators, no
    // currency. The other amounts are numbers, grouped digits ("1,500,000") read as such, and anything
    // else is refused here rather than sent, or saved, as 0.
    const QString price = text(DealField::price);
    if (price.isEmpty()) {
        errors[DealField::price] = required;
    } else {
        // Letters, 0 and a price made only of blanks all end in this one message, as only a truly
        // empty text counts as missing above. "1,500" fails here too, although the booking amount
        // below accepts it.
        const std::optional<double> value = deal_numbers::tryParseDouble(deal_numbers::normalizeDigits(price));
        if (!value || *value <= 0) {
            errors[DealField::price] = QStringLiteral("Price amount should be greater than 0");
        }
    }
    const QString booking = text(DealField::bookingAmount);
    // Empty, unreadable and negative are told apart in that order, each with its own message. A
    // booking amount of 0 passes.
    if (requiredFails(booking)) {
        errors[DealField::bookingAmount] = required;
    } else if (const std::optional<double> value = deal_numbers::parseAmount(booking); !value) {
        errors[DealField::bookingAmount] = QString::fromLatin1(kNotANumber);
    } else if (*value < 0) {
        errors[DealField::bookingAmount] = QStringLiteral("Cannot be negative");
    }
    // Missing, unreadable, zero and negative percentages share one message. "2" and "2%" are both
    // accepted.
    if (const std::optional<double> percent = deal_numbers::parsePercent(text(DealField::commissionPercent));
        !percent || *percent <= 0) {
        errors[DealField::commissionPercent] = QStringLiteral("Enter commission percentage");
    }
    if (requiredFails(text(DealField::commissionAmount))) {
        errors[DealField::commissionAmount] = required;
    }
    if (requiredFails(text(DealField::offerDate))) {
        errors[DealField::offerDate] = required;
    }
    // Every type other than "off_plan" counts as secondary, so an empty or unknown type gets the
    // longer list of checks.
    const bool secondary = m_dealType != QLatin1String("off_plan");
    if (!secondary) {
        return errors;
    }
    if (requiredFails(text(DealField::transferDate))) {
        errors[DealField::transferDate] = required;
    }
    const bool draft = m_mode == DealWizardMode::agentDraft;
    QList<DealField> requiredFields{DealField::sellerTitleDeed, DealField::secondaryBuyerPhone};
    // The seller's phone and selling price are required only in the agent's draft; the other modes
    // may leave them empty.
    if (draft) {
        requiredFields << DealField::sellerPhone << DealField::sellerSellingPrice;
    }
    for (const DealField field : requiredFields) {
        if (requiredFails(text(field))) {
            errors[field] = required;
        }
    }
    // Optional amounts of the secondary sale: empty, or a number.
    for (const DealField field : {DealField::sellerSellingPrice, DealField::commissionPercent2}) {
        const QString value = text(field);
        const bool number = field == DealField::commissionPercent2 ? deal_numbers::parsePercent(value).has_value()
                                                                   : deal_numbers::parseAmount(value).has_value();
        // Blanks are passed over here: in the draft an empty selling price already has its
        // required message from the loop above, and elsewhere it is allowed. "1,500,000" as a
        // price and "2%" as a percentage both count as numbers.
        if (!value.trimmed().isEmpty() && !number && errors.count(field) == 0) {
            errors[field] = QString::fromLatin1(kNotANumber);
        }
    }
    // The secondary buyer's address is needed in every mode, the seller's only in the draft.
    QList<DealField> emailFields{DealField::secondaryBuyerEmail};
    if (draft) {
        emailFields << DealField::sellerEmail;
    }
    for (const DealField field : emailFields) {
        if (requiredFails(text(field))) {
            errors[field] = required;
        } else if (!isEmailLike(text(field))) {
            errors[field] = QStringLiteral("Email is invalid");
        }
    }
    return errors;
}

// Step 2 shares the default branch with any number other than 0 and 1, so an unexpected step runs
// the finance checks.
DealFieldErrors DealWizardState::validateStep(int step) const {
    switch (step) {
        case 0:
            return validateBuyer();
        case 1:
            return validateProperty();
        default:
            return validateFinances();
    }
}

// Returns the first thing that blocks the review, or nothing when it may open. The block names the
// step to show and carries either field errors or a single message, not both. Field errors come
// first, then images, zones and shops, so the user meets one kind of problem at a time.
std::optional<DealWizardState::ReviewBlock> DealWizardState::checkBeforeReview() const {
    // The agent-prefilled wizard opens on its last step; every step is checked before its review.
    const QList<int> steps = m_mode == DealWizardMode::agentDraft ? QList<int>{0, 1, 2} : QList<int>{2};
    for (const int step : steps) {
        // The loop ends at the first failing step, so errors of later steps show up only after
        // this one is corrected.
        DealFieldErrors errors = validateStep(step);
        if (!errors.empty()) {
            return ReviewBlock{step, QString(), std::move(errors)};
        }
    }
    // loadRecord puts the addresses of stored images into m_imageFiles, so an edited record with
    // such images passes without a new file.
    if (m_imageFiles.isEmpty() && !m_documentsSkipped) {
        return ReviewBlock{2, QStringLiteral("Please Select images"), {}};
    }
    if (m_serviceZones.isEmpty()) {
        return ReviewBlock{2, QStringLiteral("Please Select Deal Request Zone"), {}};
    }
    // The shop choice matters only for the "on_shop" visit type; for other types an empty
    // selection is fine.
    if (m_visitType == QLatin1String("on_shop") && m_selectedShops.isEmpty()) {
        return ReviewBlock{2, QStringLiteral("Please select at least one shop"), {}};
    }
    return std::nullopt;
}
