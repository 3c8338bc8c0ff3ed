// The deal wizard's loading of a saved record (edit mode) and of the AI agent's draft.
#include "services/deal_wizard/deal_wizard_state.h"

#include "services/deal_wizard/deal_numbers.h"
#include "services/deal_wizard/deal_wizard_state_json.h"

#include <QRegularExpression>

#include <boost/json.hpp>

using deal_wizard_json::textOf;

// ---- Edit mode ------------------------------------------------------------------------------------

void DealWizardState::loadRecord(const ServiceDetailResponse& detail) {
    m_mode = DealWizardMode::editRecord;
    m_record = detail;
    // Without a record only the mode and the response are stored; the fields keep their values and
    // no signal is sent.
    if (!detail.serviceDetail) {
        return;
    }
    const ServiceData& record = *detail.serviceDetail;
    m_existingAttachments = record.attchmentsArray.value_or(std::vector<Attachments>{});
    m_imageFiles.clear();
    for (const Attachments& attachment : m_existingAttachments) {
        // Attachments without an address stay in m_existingAttachments but are left out of
        // m_imageFiles, so the two lists can differ in length and an index into one must not be
        // used for the other.
        if (attachment.url && !attachment.url->isEmpty()) {
            m_imageFiles << *attachment.url;
        }
    }
    MultiLanguageRequest english;
    if (record.translations) {
        m_translations = *record.translations;
        // Only the "en" entry fills the form's texts. Without one, english stays empty and the
        // name and description come up blank, while m_translations still keeps all languages.
        for (const auto& [code, pair] : *record.translations) {
            if (code == QLatin1String("en")) {
                english = pair;
            }
        }
    }
    m_enTranslation = english;
    const QString name = english.name.value_or(QString());
    // The record's one English name fills three fields, so the project name and the developer
    // request start out with the same text.
    m_texts[DealField::name] = name;
    m_texts[DealField::projectName] = name;
    m_texts[DealField::developerRequest] = name;
    // An absent price becomes an empty text and not "0", so validateFinances reports it as
    // required.
    m_texts[DealField::price] = record.price ? record.price->toString() : QString();
    m_texts[DealField::discount] = record.discount ? record.discount->toString() : QString();
    // The description of a saved deal is its deal summary: only the agent's own notes come back, and
    // the next save writes a fresh summary around them.
    m_texts[DealField::description] = notesOf(english.description.value_or(QString()));
    // Absent ids load as 0, a different value from the -1 that validateProperty takes as no
    // developer chosen.
    m_developerId = record.categoryId.value_or(0);
    m_projectId = record.subcategoryId.value_or(0);
    m_isFeatured = record.isFeatured.value_or(0) == 1;
    m_serviceType = record.type.value_or(QString());
    // Only status 1 is active; an absent status loads as inactive.
    m_serviceStatus = record.status.value_or(0) == 1 ? QStringLiteral("Active") : QStringLiteral("Inactive");
    m_serviceZones.clear();
    if (detail.zones) {
        for (const Zones& zone : *detail.zones) {
            m_serviceZones << zone.id.value_or(0);
        }
    }
    const QString duration = record.duration.value_or(QString());
    // Hours are the text before the last colon and minutes the text after the first, so "1:30"
    // gives 1 and 30. With no colon both are 0. With two colons each part still holds one, and
    // part turns it into 0.
    const qsizetype last = duration.lastIndexOf(QLatin1Char(':'));
    const qsizetype first = duration.indexOf(QLatin1Char(':'));
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    // Anything but plain digits, such as an empty part, a sign or a blank, reads as 0. The pattern
    // is static, so the lambda can use it without a capture.
    const auto part = [](const QString& text) {
        return digits.match(text).hasMatch() ? text.toInt() : 0;
    };
    m_durationHours = last < 0 ? 0 : part(duration.left(last));
    m_durationMinutes = first < 0 ? 0 : part(duration.mid(first + 1));
    m_isSlot = record.isSlot && record.isSlot->toInt64() == 1;
    m_advancePaymentEnabled = record.isAdvancePayment();
    if (record.advancePaymentAmount) {
        m_texts[DealField::advancePaymentAmount] = record.advancePaymentAmount->toString();
    }
    const QString visit = record.visitType.value_or(QString());
    // An unknown or absent visit type falls back to the first listed one, so m_visitType ends up
    // as a value from visitTypes().
    m_visitType = visitTypes().contains(visit) ? visit : visitTypes().constFirst();
    // Both run after the loaded texts are in place and before the closing signal.
    recalc();
    recalc2();
    Q_EMIT changed();
}

// ---- The agent's draft ----------------------------------------------------------------------------

QString DealWizardState::normalizeDealKind(const QString& input, const QString& current) {
    QString s = input.trimmed().toLower();
    s.replace(QLatin1Char('-'), QLatin1Char('_')).replace(QLatin1Char(' '), QLatin1Char('_'));
    // "Off-Plan", "off plan" and "OFF_PLAN" all match on "off". This test comes first, so a text
    // that names both kinds becomes off_plan; a text that names neither keeps the current value.
    if (s.contains(QLatin1String("off")) || input.contains(QStringLiteral("على المخطط"))) {
        return QStringLiteral("off_plan");
    }
    if (s.contains(QLatin1String("secondary")) || s.contains(QLatin1String("resale")) ||
        input.contains(QStringLiteral("ثانوي"))) {
        return QStringLiteral("secondary");
    }
    return current;
}

QString DealWizardState::normalizeResidency(const QString& input, const QString& current) {
    QString s = input.trimmed().toLower();
    // Separators are dropped so that spellings fall together: "Non-Resident" and "non_resident"
    // both become "nonresident".
    s.remove(QLatin1Char('_')).remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    // The negative form must be tested first. "nonresident" contains "resident", and the Arabic
    // phrase for it contains the word for resident, so the next test would accept both as
    // residents.
    if (s == QLatin1String("nonresident") || s == QLatin1String("nonuaeresident") || s.contains(QLatin1String("non")) ||
        input.contains(QStringLiteral("غير مقيم"))) {
        return QStringLiteral("non_resident");
    }
    if (s == QLatin1String("uaeresident") || s == QLatin1String("resident") || s == QLatin1String("uae") ||
        s.contains(QLatin1String("resident")) || input.contains(QStringLiteral("مقيم"))) {
        return QStringLiteral("uae_resident");
    }
    return current;
}

// Maps free text to one fixed English name, tested in a set order with the first match winning.
// Empty or unknown text keeps the current emirate.
QString DealWizardState::normalizeEmirate(const QString& input, const QString& current) {
    QString s = input.trimmed().toLower();
    s.replace(QLatin1Char('_'), QLatin1Char(' ')).replace(QLatin1Char('-'), QLatin1Char(' '));
    if (s.isEmpty()) {
        return current;
    }
    // True when any of the words occurs anywhere in the text. The text is lower case by now, so
    // the Latin words must be too; fromUtf8 is needed for the Arabic ones.
    const auto has = [&s](std::initializer_list<const char*> words) {
        for (const char* word : words) {
            if (s.contains(QString::fromUtf8(word))) {
                return true;
            }
        }
        return false;
    };
    if (has({"dubai", "دبي"})) {
        return QStringLiteral("Dubai");
    }
    if (has({"abu", "abudhabi", "أبو", "ابو"})) {
        return QStringLiteral("Abu Dhabi");
    }
    if (has({"sharjah", "الشارقة", "شارقة"})) {
        return QStringLiteral("Sharjah");
    }
    if (has({"ajman", "عجمان"})) {
        return QStringLiteral("Ajman");
    }
    // "rak" has to be the whole text, while the other words may stand inside a longer one: "RAK"
    // gives Ras Al Khaimah, "rak city" keeps the current value.
    if (has({"ras", "khaimah", "رأس", "راس"}) || s == QLatin1String("rak")) {
        return QStringLiteral("Ras Al Khaimah");
    }
    if (has({"umm", "quwain", "القيوين"})) {
        return QStringLiteral("Umm Al Quwain");
    }
    if (has({"fujairah", "الفجيرة"})) {
        return QStringLiteral("Fujairah");
    }
    return current;
}

// An empty draft changes nothing and returns false. Otherwise the draft is written over the
// fields, the wizard is set to its last step and the result is true. m_mode is not set here,
// although checkBeforeReview depends on it to check all three steps.
bool DealWizardState::applyAiDraft(const boost::json::object& draft) {
    if (draft.empty()) {
        return false;
    }
    const auto trimmed = [&draft](std::string_view key) { return textOf(draft, key).trimmed(); };
    // Hands the value to writeText even when it is empty. The choices, such as residency or
    // property type, are instead guarded one by one and keep their current value when the draft
    // has none.
    const auto always = [&](std::string_view key, DealField field) { writeText(field, trimmed(key)); };
    if (const QString kind = trimmed("deal_kind").toLower(); !kind.isEmpty()) {
        m_dealType = normalizeDealKind(kind, m_dealType);
    }
    // The stage is stored as given, only trimmed and in lower case; unlike the deal kind it is not
    // mapped to known values.
    if (const QString stage = trimmed("deal_stage").toLower(); !stage.isEmpty()) {
        m_dealStage = stage;
    }
    always("buyer_full_name", DealField::buyerName);
    always("buyer_nationality", DealField::buyerNationality);
    always("buyer_mobile", DealField::buyerMobile);
    always("buyer_email", DealField::buyerEmail);
    always("buyer_address", DealField::buyerAddress);
    if (const QString residency = trimmed("buyer_residency_status"); !residency.isEmpty()) {
        m_residency = normalizeResidency(residency, m_residency);
    }
    if (const QString idType = trimmed("buyer_id_type"); !idType.isEmpty()) {
        m_buyerIdType = idType;
    }
    always("buyer_id_number", DealField::buyerIdNumber);
    // Prefers the text form of an amount and falls back to the plain key. When both are empty the
    // field is left alone.
    const auto amount = [&](std::string_view textKey, std::string_view plainKey, DealField field) {
        QString value = trimmed(textKey);
        if (value.isEmpty()) {
            value = textOf(draft, plainKey);
        }
        if (value.isEmpty()) {
            return;
        }
        static const QRegularExpression other(QStringLiteral("[^0-9.]"));
        // Digits are converted before the filter, which would otherwise delete Arabic-Indic ones.
        // "AED 1,500,000.50" becomes "1500000.50", a form without separators that the price check
        // in validateFinances can read.
        value = deal_numbers::normalizeDigits(value);
        value.remove(other);
        setText(field, value);
        // Sent after setText, so a listener that reads the field gets the new amount.
        Q_EMIT fieldWritten(field);
    };
    amount("property_price_text", "property_price", DealField::price);
    amount("booking_amount_text", "booking_amount", DealField::bookingAmount);
    amount("commission_pct_text", "commission_pct", DealField::commissionPercent);
    amount("commission_amount_text", "commission_amount", DealField::commissionAmount);
    if (const QString emirate = trimmed("emirate"); !emirate.isEmpty()) {
        m_emirate = normalizeEmirate(emirate, m_emirate);
    }
    always("city_area", DealField::cityArea);
    always("project_name", DealField::projectName);
    // Has to follow the project name's write, since the deal's name is copied from the stored
    // field and not from the draft.
    m_texts[DealField::name] = text(DealField::projectName);
    always("developer_name", DealField::developerRequest);
    always("building_number", DealField::building);
    always("community", DealField::community);
    if (const QString type = trimmed("property_type"); !type.isEmpty()) {
        m_propertyType = type;
    }
    always("bedrooms", DealField::bedrooms);
    always("bathrooms", DealField::bathrooms);
    always("unit_size_sqft", DealField::unitSize);
    always("parking_spaces", DealField::parking);
    if (const QString furnished = trimmed("furnished_status"); !furnished.isEmpty()) {
        m_furnishedStatus = furnished;
    }
    always("view", DealField::view);
    always("date_of_offer_text", DealField::offerDate);
    always("expected_transfer_date_text", DealField::transferDate);
    always("source", DealField::dealSource);
    always("notes", DealField::description);
    // Set directly and not through setCurrentStep, which would send a signal of its own; the one
    // below covers the whole draft.
    m_currentStep = 2;
    Q_EMIT changed();
    return true;
}
