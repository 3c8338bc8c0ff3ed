// The deal wizard's request: the commission figures, the deal summary, the "service-save" map, its
// fingerprint, the deal context, the local preview and the translations.
#include "services/deal_wizard/deal_wizard_state.h"

#include "models/model_json.h"
#include "services/deal_wizard/deal_numbers.h"
#include "store/app_configuration_store.h"
#include "locale/main.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <boost/json.hpp>

#include <algorithm>

namespace {

using deal_numbers::fixed;
using deal_numbers::numberIn;
using deal_numbers::onlyNumber;

boost::json::string jsonText(const QString& text) {
    return model_json::toJsonText(text);
}

// An amount as it is sent: the plain Western number when the text is one, else the text itself.
QString amountText(const QString& text) {
    // Text that canonicalAmount cannot read is passed on unchanged, so an unusual entry still
    // reaches the request and the summary instead of being dropped.
    return deal_numbers::canonicalAmount(text).value_or(text);
}

// A percentage as it is sent: the number without its per-cent sign when the text is one.
QString percentText(const QString& text) {
    QString trimmed = text.trimmed();
    // A single trailing sign is cut, either the ASCII one or the Arabic per-cent sign U+066A. The
    // text is trimmed first, so "2.5% " also loses its sign.
    if (trimmed.endsWith(QLatin1Char('%')) || trimmed.endsWith(QChar(0x066A))) {
        trimmed.chop(1);
    }
    // The fallback is the text as it was typed, with its sign and spaces, not the shortened copy.
    return deal_numbers::canonicalAmount(trimmed).value_or(text);
}

}  // namespace

// ---- Request and summary --------------------------------------------------------------------------

CommissionFigures DealWizardState::commissionFigures() const {
    // The summary, the request and the deal context all take their figures from here, computed
    // anew from the current texts. With a price of 1000000, a commission of 2 per cent and an
    // agent share of 50, gross is 20000 and agentAmount 10000. A percentage of zero or less gives
    // a gross of 0.
    CommissionFigures figures;
    figures.price = numberIn(text(DealField::price));
    figures.percent = numberIn(text(DealField::commissionPercent));
    figures.gross = figures.percent > 0 ? figures.price * figures.percent / 100.0 : 0.0;
    figures.agentPercent = agentPercent();
    // agentPercent() gives no value in the agent-draft wizard and caps the share at 100, so the
    // agent's amount is 0 in the first case and cannot exceed the gross in the second.
    figures.agentAmount = figures.gross > 0 && figures.agentPercent && *figures.agentPercent > 0
                              ? *figures.agentPercent * figures.gross / 100.0
                              : 0.0;
    return figures;
}

// The agent-draft wizard passes the typed number through untouched. The other wizard builds it
// from the calling code and the typed digits: code 971 and "50 12-34" become "+971501234".
QString DealWizardState::buildMobileNumber() const {
    const QString typed = text(DealField::buyerMobile);
    if (m_mode == DealWizardMode::agentDraft) {
        return typed;
    }
    // Without this return an empty field would become a bare plus and calling code, and the buyer
    // helper in buildServiceRequest could no longer tell that a skipped buyer left the number out.
    if (typed.isEmpty()) {
        return {};
    }
    QString digits;
    for (const QChar c : typed) {
        // Only ASCII digits are kept, which drops spaces, dashes and a typed plus. setCallingCode
        // strips the plus from the code in the same way, so the result has exactly one.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits.append(c);
        }
    }
    return QLatin1Char('+') + m_callingCode + digits;
}

// Renders the current state as plain text with fixed English labels and changes nothing.
// buildServiceRequest sends the result as the description, and notesOf later picks the notes out
// of it again. The opening "DEAL INFO" and the "NOTES" heading are what notesOf searches for, so
// they must change in both places together.
QString DealWizardState::buildDealSummaryDescription() const {
    const bool draft = m_mode == DealWizardMode::agentDraft;
    const bool secondary = m_dealType == QLatin1String("secondary");
    const CommissionFigures f = commissionFigures();
    QStringList lines;
    // An empty value still leaves its label, so a blank field does not make its line vanish.
    const auto line = [&lines](const QString& label, const QString& value) { lines << label + value; };
    lines << QStringLiteral("DEAL INFO");
    line(QStringLiteral("Type: "),
         m_dealType == QLatin1String("off_plan") ? QStringLiteral("Off-plan") : QStringLiteral("Secondary"));
    line(QStringLiteral("Stage: "), m_dealStage);
    line(QStringLiteral("Source: "), text(DealField::dealSource));
    lines << QString() << QStringLiteral("BUYER");
    line(QStringLiteral("Name: "), text(DealField::buyerName));
    line(QStringLiteral("Nationality: "), text(DealField::buyerNationality));
    line(QStringLiteral("Mobile: "), buildMobileNumber());
    line(QStringLiteral("Email: "), text(DealField::buyerEmail));
    // Outside the agent draft the type is fixed to Emirates ID, just as buildServiceRequest sends
    // it. In the draft, any value other than "emirates_id" is shown as a passport.
    const bool emiratesId = !draft || m_buyerIdType == QLatin1String("emirates_id");
    line(QStringLiteral("ID Type: "), emiratesId ? QStringLiteral("Emirates ID") : QStringLiteral("Passport"));
    line(QStringLiteral("ID Number: "), text(DealField::buyerIdNumber));
    line(QStringLiteral("Residency: "), m_residency == QLatin1String("uae_resident") ? QStringLiteral("UAE Resident")
                                                                                      : QStringLiteral("Non-resident"));
    // The address belongs to secondary deals: the request also carries "buyer_address" for them
    // alone, so other deals show a dash even if the field holds text.
    line(QStringLiteral("Address: "), secondary ? text(DealField::buyerAddress) : QStringLiteral("-"));
    lines << QString() << QStringLiteral("PROPERTY");
    line(QStringLiteral("Emirate: "), m_emirate);
    line(QStringLiteral("Area: "), text(DealField::cityArea));
    line(QStringLiteral("Project: "), text(DealField::projectName));
    line(QStringLiteral("Developer Request: "), text(DealField::developerRequest));
    line(QStringLiteral("Building No: "), text(DealField::building));
    line(QStringLiteral("Community: "), text(DealField::community));
    line(QStringLiteral("Property Type: "), m_propertyType);
    line(QStringLiteral("Bedrooms: "), text(DealField::bedrooms));
    line(QStringLiteral("Bathrooms: "), text(DealField::bathrooms));
    line(QStringLiteral("Unit Size (sqft): "), text(DealField::unitSize));
    line(QStringLiteral("Parking Spaces: "), text(DealField::parking));
    line(QStringLiteral("Furnished Status: "), m_furnishedStatus);
    line(QStringLiteral("View: "), text(DealField::view));
    lines << QString() << QStringLiteral("FINANCIAL");
    line(QStringLiteral("Price: "), fixed(f.price, 2) + QStringLiteral(" AED"));
    // An amount that canonicalAmount cannot read is shown as onlyNumber reads it, while the
    // request sends the typed text through amountText.
    line(QStringLiteral("Booking / Deposit Amount: "),
         deal_numbers::canonicalAmount(text(DealField::bookingAmount)).value_or(onlyNumber(text(DealField::bookingAmount))));
    line(QStringLiteral("Commission %: "), fixed(f.percent, 2));
    line(QStringLiteral("Commission Amount: "), fixed(f.gross, 2));
    if (!draft) {
        // The qualified name selects the deal_numbers function that takes the optional share. The
        // percentText at the top of this file takes a typed text instead.
        line(QStringLiteral("Provider Share: "), deal_numbers::percentText(f.agentPercent));
        line(QStringLiteral("Provider Receives: "), fixed(f.agentAmount, 2) + QStringLiteral(" AED"));
    }
    lines << QString() << QStringLiteral("DATES");
    line(QStringLiteral("Offer Date: "), text(DealField::offerDate));
    line(QStringLiteral("Expected Transfer Date: "), text(DealField::transferDate));
    lines << QString();
    // This block has its own BUYER heading, filled from the secondary contract's phone and email
    // fields, which are separate from the buyer's mobile and email shown earlier.
    if (secondary) {
        lines << QStringLiteral("SECONDARY DETAILS") << QStringLiteral("Side: A (Seller)") << QString()
              << QStringLiteral("CONTACT A (SELLER)");
        line(QStringLiteral("  Title deed: "), text(DealField::sellerTitleDeed));
        line(QStringLiteral("  Phone: "), text(DealField::sellerPhone));
        line(QStringLiteral("  Email: "), text(DealField::sellerEmail));
        line(QStringLiteral("  Selling price: "), amountText(text(DealField::sellerSellingPrice)) + QStringLiteral(" AED"));
        lines << QStringLiteral("  ID/Passport: Upload in images section") << QString() << QStringLiteral("BUYER");
        line(QStringLiteral("  Phone: "), text(DealField::secondaryBuyerPhone));
        line(QStringLiteral("  Email: "), text(DealField::secondaryBuyerEmail));
        lines << QStringLiteral("  ID/Passport: Upload in images section") << QString() << QStringLiteral("COMMISSION");
        line(QStringLiteral("  Total: "),
             fixed(f.percent, 2) + QStringLiteral("% / ") + fixed(f.gross, 2) + QStringLiteral(" AED"));
        // The second split is a percentage of the whole price, not of the gross commission: 1 per
        // cent of 1000000 is 10000. recalc2 uses the same formula. Without a positive percentage
        // the line is left out.
        const double split = numberIn(text(DealField::commissionPercent2));
        if (split > 0) {
            line(QStringLiteral("  Split 2: "), fixed(split, 2) + QStringLiteral("% / ") +
                                                    fixed(split * f.price / 100.0, 2) + QStringLiteral(" AED"));
        }
        lines << QString();
    }
    // The notes have to stay the last block, because notesOf takes everything after this heading
    // as notes.
    lines << QStringLiteral("NOTES");
    if (draft) {
        lines << text(DealField::description);
    } else {
        const QString notes = text(DealField::description).trimmed();
        // The dash stands for empty notes, and notesOf turns it back into an empty text.
        lines << (notes.isEmpty() ? QStringLiteral("-") : notes);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Gets the agent's own notes back from a description. A text that does not open with the summary's
// first heading is taken as notes throughout and is returned trimmed.
QString DealWizardState::notesOf(const QString& description) {
    if (!description.startsWith(QLatin1String("DEAL INFO"))) {
        return description.trimmed();
    }
    // Searching from the end fits the summary's layout, where this heading comes last, so a field
    // value further up that contains the same lines is passed over. A summary without the heading
    // yields no notes.
    const qsizetype marker = description.lastIndexOf(QLatin1String("\nNOTES\n"));
    if (marker < 0) {
        return {};
    }
    // 7 is the length of the marker: a newline, the five letters of NOTES and another newline. It
    // must change with the heading.
    const QString notes = description.mid(marker + 7).trimmed();
    return notes == QLatin1String("-") ? QString() : notes;
}

// Builds the map from the current state and, as a side effect, refreshes m_enTranslation.
// buildLocalDetailPreview reads that member, which is why preparePreview calls this method and
// discards the map. Callers run removeEnTranslations first, so that English does not also appear
// under "translations".
boost::json::object DealWizardState::buildServiceRequest() {
    const bool draft = m_mode == DealWizardMode::agentDraft;
    const bool secondary = m_dealType == QLatin1String("secondary");
    const QString summary = buildDealSummaryDescription();
    const QString project = text(DealField::projectName);
    // The project name wins over the name field, and the description becomes the whole summary
    // rather than the notes. This replaces whatever updateTranslation stored for English.
    m_enTranslation = MultiLanguageRequest{project.isEmpty() ? text(DealField::name) : project, summary};
    const CommissionFigures f = commissionFigures();

    boost::json::object r;
    const auto put = [&r](const char* key, const QString& value) { r[key] = jsonText(value); };
    // A skipped buyer's empty fields are sent as "not provided" (null), never as made-up values.
    const auto buyer = [&](const char* key, const QString& value) {
        // Skipping does not discard what was typed: a filled field is still sent. When the buyer
        // is not skipped, an empty field goes out as an empty text instead of null.
        if (m_buyerSkipped && value.trimmed().isEmpty()) {
            r[key] = nullptr;
        } else {
            put(key, value);
        }
    };
    put("name", m_enTranslation.name.value_or(QString()));
    r["provider_id"] = userId();
    // An id of -1 means that no developer is chosen. The key is then sent as null, whereas
    // "subcategory_id" further down is left out altogether when no project is chosen.
    r["category_id"] = m_developerId == -1 ? boost::json::value(nullptr) : boost::json::value(m_developerId);
    // The agent-draft wizard sends fixed values for the type, the featured, slot and advance
    // payment flags and the status, whatever the members hold. buildLocalDetailPreview applies the
    // same values, so the two must be changed together.
    put("type", draft ? QStringLiteral("fixed") : m_serviceType);
    // "price" is the property price in both wizards; the commission amounts travel in their own keys.
    r["price"] = f.price;
    put("discount", QStringLiteral("0"));
    put("description", summary);
    put("is_featured", !draft && m_isFeatured ? QStringLiteral("1") : QStringLiteral("0"));
    put("is_slot", !draft && m_isSlot ? QStringLiteral("1") : QStringLiteral("0"));
    put("status", draft || m_serviceStatus == QLatin1String("Active") ? QStringLiteral("1") : QStringLiteral("0"));
    // Hours and minutes are joined as they are held, with no padding added here. The preview
    // formats its duration in the same way.
    put("duration", QStringLiteral("%1:%2").arg(m_durationHours).arg(m_durationMinutes));
    put("visit_type", m_visitType);
    put("is_service_request", QStringLiteral("1"));
    if (draft) {
        put("is_enable_advance_payment", QStringLiteral("0"));
    } else {
        r["is_enable_advance_payment"] = m_advancePaymentEnabled;
    }
    put("deal_type", m_dealType);
    // The chosen stage is sent from the agent draft; the other wizard sends "lead" whatever
    // m_dealStage holds.
    put("deal_stage", draft ? m_dealStage : QStringLiteral("lead"));
    put("deal_source", text(DealField::dealSource));
    buyer("buyer_full_name", text(DealField::buyerName));
    buyer("buyer_nationality", text(DealField::buyerNationality));
    buyer("buyer_mobile", buildMobileNumber());
    buyer("buyer_email", text(DealField::buyerEmail));
    put("buyer_id_type", draft ? m_buyerIdType : QStringLiteral("emirates_id"));
    put("buyer_id_number", text(DealField::buyerIdNumber));
    put("buyer_residency_status", m_residency);
    if (secondary) {
        put("buyer_address", text(DealField::buyerAddress));
    }
    put("booking_amount", amountText(text(DealField::bookingAmount)));
    put("commission_pct", percentText(text(DealField::commissionPercent)));
    if (draft) {
        // The draft sends the amount standing in the field, which recalc fills in but which can
        // also be set through setText.
        put("commission_amount", amountText(text(DealField::commissionAmount)));
    } else {
        // Outside the draft the amount is computed afresh from price and percentage, and the field
        // is not read. A gross of zero is sent as an empty text, not as "0.00", and the same value
        // travels under two keys.
        const QString gross = f.gross > 0 ? fixed(f.gross, 2) : QString();
        put("commission_amount", gross);
        // A known share of zero is still sent as a percentage, while the amount below it stays
        // empty unless it is above zero.
        put("provider_commission_pct", f.agentPercent ? fixed(*f.agentPercent, 2) : QString());
        put("provider_commission_amount", f.agentAmount > 0 ? fixed(f.agentAmount, 2) : QString());
        put("gross_commission_amount", gross);
    }
    put("emirate", m_emirate);
    put("city_area", text(DealField::cityArea));
    put("project_name", project);
    put("developer_request", text(DealField::developerRequest));
    put("building_number", text(DealField::building));
    put("community", text(DealField::community));
    put("property_type", m_propertyType);
    put("bedrooms", text(DealField::bedrooms));
    put("bathrooms", text(DealField::bathrooms));
    put("unit_size_sqft", text(DealField::unitSize));
    put("parking_spaces", text(DealField::parking));
    put("view", text(DealField::view));
    put("furnished_status", m_furnishedStatus);
    put("date_of_offer", text(DealField::offerDate));
    put("expected_transfer_date", text(DealField::transferDate));
    put("currency", QStringLiteral("AED"));
    if (secondary) {
        put("secondary_contract_side", QStringLiteral("A"));
        put("secondary_a_title_deed", text(DealField::sellerTitleDeed));
        put("secondary_a_phone", text(DealField::sellerPhone));
        put("secondary_a_email", text(DealField::sellerEmail));
        put("secondary_a_selling_price", amountText(text(DealField::sellerSellingPrice)));
        put("secondary_b_phone", text(DealField::secondaryBuyerPhone));
        put("secondary_b_email", text(DealField::secondaryBuyerEmail));
        put("secondary_commission_pct_2", percentText(text(DealField::commissionPercent2)));
        put("secondary_commission_amount_2", text(DealField::commissionAmount2));
    }
    if (m_projectId != -1) {
        r["subcategory_id"] = m_projectId;
    }
    // The translations travel as one string holding serialized JSON, not as a nested object, and
    // the key is absent when there are none.
    if (!m_translations.empty()) {
        boost::json::object translations;
        for (const auto& [code, pair] : m_translations) {
            translations[code.toStdString()] = pair.toJson();
        }
        put("translations", QString::fromStdString(json_write::serialize(translations)));
    }
    if (isEditing()) {
        // A record without an id yields 0. submitFromReview derives its target id by the same
        // rule.
        r["id"] = m_record && m_record->serviceDetail ? m_record->serviceDetail->id.value_or(0) : 0;
        boost::json::array zones;
        for (const qint64 zone : m_serviceZones) {
            zones.emplace_back(zone);
        }
        r["service_zones"] = std::move(zones);
    }
    const bool advanceAllowed = m_collaborators.advancePaymentAllowed
                                    ? m_collaborators.advancePaymentAllowed()
                                    : main::appConfigurationStore().isAdvancePaymentAllowed();
    // The configuration, the wizard kind and the agent's switch must all agree before an amount is
    // sent. A text that does not parse as a number leaves the key out.
    if (!draft && advanceAllowed && m_advancePaymentEnabled) {
        if (const auto amount = deal_numbers::tryParseDouble(text(DealField::advancePaymentAmount))) {
            r["advance_payment_amount"] = *amount;
        }
    }
    // Shops picked earlier stay in m_selectedShops when the visit type changes, so the type is
    // checked here to keep them out of other requests.
    if (m_visitType == QLatin1String("on_shop") && !m_selectedShops.isEmpty()) {
        boost::json::array ids;
        for (const qint64 id : m_selectedShops) {
            ids.emplace_back(id);
        }
        r["shop_ids"] = std::move(ids);
    }
    // The two skip marks are present only when set; no "0" is sent for a buyer or documents that
    // were not skipped.
    if (m_buyerSkipped) {
        put("buyer_details_skipped", QStringLiteral("1"));
    }
    if (m_documentsSkipped) {
        put("kyc_documents_skipped", QStringLiteral("1"));
    }
    return r;
}

// Puts what would be saved into one text, which submitFromReview compares with that of the last
// successful save. Zones and image files are appended because a new deal's request does not
// contain them. Zones 3 and 7 with no shops or images end the text with "|zones:3,7|shops:|imgs:".
// The order within a list counts.
QString DealWizardState::buildFingerprint(const boost::json::object& request) const {
    QStringList zones;
    for (const qint64 zone : m_serviceZones) {
        zones << QString::number(zone);
    }
    QStringList shops;
    for (const qint64 shop : m_selectedShops) {
        shops << QString::number(shop);
    }
    return QString::fromStdString(json_write::serialize(request)) + QStringLiteral("|zones:") +
           zones.join(QLatin1Char(',')) + QStringLiteral("|shops:") + shops.join(QLatin1Char(',')) +
           QStringLiteral("|imgs:") + m_imageFiles.join(QLatin1Char(','));
}

// Gives the first selected shop, and nothing unless the visit type is "on_shop" and a shop is
// selected.
std::optional<ShopModel> DealWizardState::selectedShop() const {
    if (m_visitType != QLatin1String("on_shop") || m_selectedShops.isEmpty()) {
        return std::nullopt;
    }
    const qint64 first = m_selectedShops.front();
    for (const ShopModel& shop : m_shops) {
        if (shop.id == first) {
            return shop;
        }
    }
    // init keeps at most five leads in m_shops but selects the ids of all of them, so a selected
    // id may have no loaded entry. The caller then gets a shop carrying just the id.
    ShopModel shop;
    shop.id = first;
    return shop;
}

// Describes the deal with other rules than the request: amounts are JSON numbers instead of texts,
// and a blank text is mostly expressed by leaving its key out.
boost::json::object DealWizardState::dealContext() const {
    const bool draft = m_mode == DealWizardMode::agentDraft;
    const CommissionFigures f = commissionFigures();
    boost::json::object context;
    const auto putText = [&context](const char* key, const std::optional<QString>& value) {
        if (value && !value->trimmed().isEmpty()) {
            context[key] = jsonText(*value);
        }
    };
    const auto putNumber = [&context](const char* key, std::optional<double> value) {
        if (value) {
            context[key] = *value;
        }
    };
    const auto withoutCommas = [this](DealField field) { return deal_numbers::parseAmount(text(field)); };
    putText("deal_kind", m_dealType);
    putText("buyer_full_name", text(DealField::buyerName).trimmed());
    putText("buyer_mobile", draft ? text(DealField::buyerMobile).trimmed() : buildMobileNumber());
    putText("buyer_email", text(DealField::buyerEmail).trimmed());
    putText("buyer_residency_status", m_residency);
    putNumber("property_price", withoutCommas(DealField::price));
    putNumber("booking_amount", withoutCommas(DealField::bookingAmount));
    putNumber("commission_pct", deal_numbers::parsePercent(text(DealField::commissionPercent)));
    // The amount comes from the commission field, not from the gross in commissionFigures, which
    // serves here for the agent's share alone.
    const std::optional<double> amount = withoutCommas(DealField::commissionAmount);
    if (draft) {
        putNumber("commission_amount", amount);
    } else {
        // Outside the draft these amounts are always present, with 0 for a field that gives no
        // number. An amount of 20000 and a share of 50 make the provider's part 10000.
        const double value = amount.value_or(0.0);
        context["commission_amount"] = value;
        context["gross_commission_amount"] = value;
        putNumber("provider_commission_pct", f.agentPercent);
        context["provider_commission_amount"] =
            f.agentPercent && *f.agentPercent > 0 && value > 0 ? *f.agentPercent * value / 100.0 : 0.0;
    }
    putText("emirate", m_emirate);
    putText("city_area", text(DealField::cityArea).trimmed());
    // For the "other" developer the typed request is used in place of the stored name, which
    // selectOtherDeveloper sets to a general label.
    putText("developer_name",
            m_developerId == kOtherDeveloperId ? std::optional<QString>(text(DealField::developerRequest).trimmed())
                                               : m_developerName);
    putText("project_name", text(DealField::projectName).trimmed());
    putText("developer_tier", m_developerTier);
    putText("building_number", text(DealField::building).trimmed());
    putText("property_type", m_propertyType);
    putText("bedrooms", text(DealField::bedrooms).trimmed());
    putText("furnished_status", m_furnishedStatus);
    // This is the date pickOfferDate stores when storeSelected is true, not the text of the offer
    // date field.
    putText("date_of_offer", m_selectedOfferDate);
    return context;
}

// Makes a detail in the shape of a loaded record, so the review can show a deal before it is
// saved. While editing, the loaded record is returned as it is. Otherwise buildServiceRequest must
// have run before, because the name and description are read from m_enTranslation.
ServiceDetailResponse DealWizardState::buildLocalDetailPreview() const {
    if (isEditing() && m_record) {
        return *m_record;
    }
    const bool draft = m_mode == DealWizardMode::agentDraft;
    ServiceData data;
    if (m_savedServiceId) {
        data.id = *m_savedServiceId;
    }
    data.name = m_enTranslation.name;
    if (m_developerId != -1) {
        data.categoryId = m_developerId;
    }
    if (m_projectId != -1) {
        data.subcategoryId = m_projectId;
    }
    data.providerId = userId();
    if (const auto price = deal_numbers::parseAmount(text(DealField::price))) {
        data.price = json_read::JsonNumber(*price);
    }
    data.type = draft ? QStringLiteral("fixed") : m_serviceType;
    if (const auto discount = deal_numbers::tryParseDouble(text(DealField::discount))) {
        data.discount = json_read::JsonNumber(*discount);
    }
    data.duration = QStringLiteral("%1:%2").arg(m_durationHours).arg(m_durationMinutes);
    data.status = draft || m_serviceStatus == QLatin1String("Active") ? 1 : 0;
    data.isFeatured = !draft && m_isFeatured ? 1 : 0;
    // The explicit integer type stores the flag as a whole number, unlike the price above, which
    // goes in as a double.
    data.isSlot = json_read::JsonNumber(std::int64_t{!draft && m_isSlot ? 1 : 0});
    data.isEnableAdvancePayment = json_read::JsonNumber(std::int64_t{!draft && m_advancePaymentEnabled ? 1 : 0});
    data.visitType = m_visitType;
    data.description = m_enTranslation.description;
    if (!draft && m_advancePaymentEnabled && !text(DealField::advancePaymentAmount).trimmed().isEmpty()) {
        if (const auto amount = deal_numbers::tryParseDouble(text(DealField::advancePaymentAmount))) {
            data.advancePaymentAmount = json_read::JsonNumber(*amount);
        }
    }
    // English is held outside m_translations and is put in front here. An "en" entry left in the
    // list would appear twice, which removeEnTranslations prevents.
    record_json::Translations translations{{QStringLiteral("en"), m_enTranslation}};
    translations.insert(translations.end(), m_translations.begin(), m_translations.end());
    data.translations = std::move(translations);
    ServiceDetailResponse detail;
    detail.serviceDetail = std::move(data);
    return detail;
}

// Files the name and description now in the fields under the language being edited, keeping one
// entry per language in the list.
void DealWizardState::updateTranslation() {
    const QString name = text(DealField::name);
    const QString description = text(DealField::description);
    const auto found = std::find_if(m_translations.begin(), m_translations.end(),
                                    [this](const auto& entry) { return entry.first == m_editingLanguage; });
    // Clearing both texts removes that language's entry. The return comes before the English
    // branch, so m_enTranslation keeps its value.
    if (name.isEmpty() && description.isEmpty()) {
        if (found != m_translations.end()) {
            m_translations.erase(found);
        }
        return;
    }
    if (m_editingLanguage == QLatin1String("en")) {
        m_enTranslation = MultiLanguageRequest{name, description};
        return;
    }
    // An existing entry is replaced in place, which keeps the order of the languages and avoids a
    // second entry for the same code.
    if (found != m_translations.end()) {
        found->second = MultiLanguageRequest{name, description};
    } else {
        m_translations.emplace_back(m_editingLanguage, MultiLanguageRequest{name, description});
    }
}

void DealWizardState::removeEnTranslations() {
    // remove_if only moves the kept entries forward and returns the new end; the erase then cuts
    // off the rest.
    m_translations.erase(std::remove_if(m_translations.begin(), m_translations.end(),
                                        [](const auto& entry) { return entry.first == QLatin1String("en"); }),
                         m_translations.end());
}
