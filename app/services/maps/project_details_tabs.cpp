// The rows of the project details sheet's data tabs.
#include "services/maps/project_details_tabs.h"

#include "utils/dart_values.h"

#include <QLocale>

#include <algorithm>

namespace project_details {

namespace {

// Turns a project into display-ready text for the details sheet's tabs, reading the details
// payload through the reader and, for some facts, the classic project record behind it. The
// helpers here reduce missing and whitespace-only text to an empty string, and the row, chip and
// pill builders drop whatever ends up empty, so a builder can offer each fact without testing it
// first. Payment plan, fees and nearby places put a message row in place of missing data. Nothing
// is kept between calls apart from constants, and the order of the calls inside a builder is the
// order on screen.
const QString kNotInPayload = QStringLiteral("Not available in payload.");

// Missing text and text of spaces both come back as an empty string, so callers need only one
// isEmpty() test to decide on a fallback or to drop a value.
QString trimmed(const std::optional<QString>& text) {
    return text.value_or(QString()).trimmed();
}

// The blank test here is what lets callers pass values unchecked: a blank one leaves no row
// behind. The value is stored trimmed, the label exactly as given.
void addRow(QList<InfoRow>& rows, const QString& label, const QString& value, bool selectable = false) {
    if (!value.trimmed().isEmpty()) {
        rows.append(InfoRow{label, value.trimmed(), selectable});
    }
}

// Blank parts are removed before joining, so no stray bullet appears: "Villa", "  " and "2 BR"
// give "Villa • 2 BR". When all parts are blank the result is empty, which addRow and the card
// texts treat as nothing to show.
QString joinNonBlank(const QStringList& parts) {
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.trimmed().isEmpty()) {
            kept.append(part.trimmed());
        }
    }
    return kept.join(QStringLiteral(" • "));
}

QString fixed(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

// Shows the lowest and highest of the values, or one value when they are equal. Bedrooms 1, 3 and
// 2 give "1–3 BR", while 2 and 2 give "2 BR". The suffix is written once at the end, but the
// format function runs on each end, so whatever it adds appears twice in a range.
template <typename T, typename Format>
QString spanText(const QList<T>& values, Format format, const QString& joiner, const QString& suffix) {
    // minmax_element returns the end iterator for an empty list, and that must not be dereferenced
    // below. The empty text returned here also makes unitsSummary leave the pill out.
    if (values.isEmpty()) {
        return {};
    }
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    if (*low == *high) {
        return format(*low) + suffix;
    }
    return format(*low) + joiner + format(*high) + suffix;
}

// The starting price stands in only for a unit without a price of its own. The summary pills and
// the unit cards both use this choice, so the price range agrees with the prices on the cards.
std::optional<double> unitPrice(const OrvandUnitItem& unit) {
    return unit.price ? unit.price : unit.startingPrice;
}

}  // namespace

QString tabCurrency(const OrvandMapExtractor& reader) {
    return reader.currency().value_or(QStringLiteral("AED")).trimmed();
}

// The locale is fixed rather than taken from the system, so amounts look the same on each machine.
// It is built once, on the first call. Amounts are rounded to whole units: 1234567.6 in AED
// becomes "AED 1,234,568".
QString moneyText(double amount, const QString& currency) {
    static const QLocale uae(QLocale::English, QLocale::UnitedArabEmirates);
    return currency + QLatin1Char(' ') + uae.toString(amount, 'f', 0);
}

std::optional<QString> priceRange(const projects::Project& project, const OrvandMapExtractor& reader) {
    const QString currency = tabCurrency(reader);
    // Each end picks its source on its own, so a range can combine the two. A payload with only a
    // minimum of 900000 and a record with a maximum of 1500000 give "AED 900,000 – AED 1,500,000".
    const std::optional<double> min = reader.minPrice() ? reader.minPrice() : project.minPrice;
    const std::optional<double> max = reader.maxPrice() ? reader.maxPrice() : project.maxPrice;
    if (min && max) {
        return moneyText(*min, currency) + QStringLiteral(" – ") + moneyText(*max, currency);
    }
    // Both ends present was handled above, so exactly one is set here and it is shown as a single
    // price.
    if (min || max) {
        return moneyText(min ? *min : *max, currency);
    }
    return std::nullopt;
}

// The cut goes by length alone and nothing is parsed: "2026-03-15T00:00:00Z" becomes "2026-03-15",
// and a short text such as "Q4 2026" passes through whole.
QString safeDate(const QString& text) {
    return text.size() >= 10 ? text.left(10) : text;
}

QList<InfoRow> pricingPriceRows(const projects::Project& project, const OrvandMapExtractor& reader) {
    const QString currency = tabCurrency(reader);
    QList<InfoRow> rows;
    // With neither end of the range known, the empty text makes addRow skip the "Price" row.
    addRow(rows, QStringLiteral("Price"), priceRange(project, reader).value_or(QString()));
    addRow(rows, QStringLiteral("Currency"), currency);
    if (const auto perSqft = reader.pricePerSqft()) {
        addRow(rows, QStringLiteral("Price per sqft"), moneyText(*perSqft, currency) + QStringLiteral(" / sqft"));
    }
    // Keeps two decimals, unlike the prices, because the charge is a small amount per square foot:
    // 15.5 is shown as "15.50 AED/sqft/year".
    const std::optional<double> serviceCharge = reader.serviceCharge() ? reader.serviceCharge() : project.serviceCharge;
    if (serviceCharge) {
        addRow(rows, QStringLiteral("Service Charge"), fixed(*serviceCharge, 2) + QStringLiteral(" AED/sqft/year"));
    }
    return rows;
}

QList<InfoRow> paymentPlanRows(const OrvandMapExtractor& reader) {
    QList<InfoRow> rows;
    const QString summary = trimmed(reader.paymentPlanSummary());
    // Appended directly instead of through addRow, so the list always opens with a "Plan" row,
    // even without a summary. Only a real summary is selectable; the placeholder is not worth
    // copying.
    rows.append(summary.isEmpty() ? InfoRow{QStringLiteral("Plan"), kNotInPayload, false}
                                  : InfoRow{QStringLiteral("Plan"), summary, true});
    for (const projects::PaymentPlanItem& step : reader.paymentPlanItems()) {
        const QString title = trimmed(step.title);
        const QString milestone = trimmed(step.milestone);
        // The label falls from title to milestone to "Step", so a step that has a value always has
        // a label too.
        const QString label = !title.isEmpty() ? title : (!milestone.isEmpty() ? milestone : QStringLiteral("Step"));
        QStringList parts;
        // Keeps a milestone that equals the title from being shown twice: "Booking" for both with
        // 10 percent gives the label "Booking" and the value "10%".
        if (!milestone.isEmpty() && milestone != title) {
            parts.append(milestone);
        }
        if (step.percent) {
            parts.append(fixed(*step.percent, 0) + QLatin1Char('%'));
        }
        // A step with neither a separate milestone nor a percentage has a blank value and gets no
        // row, even if it has a title.
        addRow(rows, label, joinNonBlank(parts), true);
    }
    return rows;
}

// Always returns one row, so the view can show the tile without checking for missing fees; the
// placeholder is not selectable.
InfoRow feesRow(const OrvandMapExtractor& reader) {
    const QString fees = trimmed(reader.feesSummary());
    return fees.isEmpty() ? InfoRow{QStringLiteral("Fees"), kNotInPayload, false}
                          : InfoRow{QStringLiteral("Fees"), fees, true};
}

QList<InfoRow> nearbyRows(const OrvandMapExtractor& reader) {
    const QList<OrvandNearbyPoi> places = reader.nearby();
    // An empty payload list is answered with a message row, so the section explains itself instead
    // of standing blank.
    if (places.isEmpty()) {
        return {InfoRow{QStringLiteral("Nearby"), QStringLiteral("No nearby POIs found in the payload."), false}};
    }
    QList<InfoRow> rows;
    for (const OrvandNearbyPoi& place : places) {
        const QString name = trimmed(place.name);
        // The name is the label, and category and distance make the value, for example "School •
        // 1.2 km" for 1.24 km. A place with neither of the two has a blank value and is left out.
        addRow(rows, name.isEmpty() ? QStringLiteral("POI") : name,
               joinNonBlank({trimmed(place.category),
                             place.distanceKm ? fixed(*place.distanceKm, 1) + QStringLiteral(" km") : QString()}));
    }
    return rows;
}

QList<InfoRow> timelineRows(const projects::Project& project, const OrvandMapExtractor& reader) {
    QList<InfoRow> rows;
    const QString handover = reader.handover() ? *reader.handover() : trimmed(project.handover);
    addRow(rows, QStringLiteral("Handover"), safeDate(handover));
    // Trimming comes before the cut, since leading spaces would otherwise use up some of the ten
    // characters that safeDate keeps.
    addRow(rows, QStringLiteral("Launch Date"), safeDate(trimmed(reader.launchDate())));
    addRow(rows, QStringLiteral("Construction"), trimmed(reader.constructionStatus()));
    // Milestones follow the fixed rows in the reader's order and are not sorted by date. One
    // without a date and a note has nothing to show as a value, so it gets no row.
    for (const OrvandMilestone& milestone : reader.milestones()) {
        const QString title = trimmed(milestone.title);
        addRow(rows, title.isEmpty() ? QStringLiteral("Milestone") : title,
               joinNonBlank({safeDate(trimmed(milestone.date)), trimmed(milestone.note)}));
    }
    return rows;
}

// One pass collects the figures and the pills are built afterwards. Each list takes only the units
// that carry that value, so a unit without bedrooms does not pull the range down to 0: three units
// with 1, 3 and no bedroom count give "Total" 3 and "Beds" "1–3 BR".
QList<UnitsSummaryPill> unitsSummary(const QList<OrvandUnitItem>& units, const QString& currency) {
    QList<std::int64_t> beds;
    QList<double> areas;
    QList<double> prices;
    qsizetype available = 0;
    for (const OrvandUnitItem& unit : units) {
        const QString status = trimmed(unit.status).toLower();
        if (status.contains(QLatin1String("available")) || status.contains(QLatin1String("in stock")) ||
            status.contains(QLatin1String("open"))) {
            ++available;
        }
        if (unit.bedrooms) {
            beds.append(*unit.bedrooms);
        }
        if (unit.areaSqft) {
            areas.append(*unit.areaSqft);
        }
        if (const auto price = unitPrice(unit)) {
            prices.append(*price);
        }
    }
    QList<UnitsSummaryPill> pills;
    const auto add = [&pills](const char* label, const QString& value) {
        if (!value.trimmed().isEmpty()) {
            pills.append(UnitsSummaryPill{QString::fromUtf8(label), value});
        }
    };
    // The two counts are never blank, so these pills appear even for an empty unit list, as "0".
    // The three spans below vanish when no unit has the value.
    add("Total", QString::number(units.size()));
    add("Available", QString::number(available));
    add("Beds", spanText(beds, [](std::int64_t n) { return QString::number(n); }, QStringLiteral("–"),
                         QStringLiteral(" BR")));
    add("Area", spanText(areas, [](double a) { return fixed(a, 0); }, QStringLiteral("–"), QStringLiteral(" sqft")));
    // Each end carries its own currency code, so there is no suffix and the dash is spaced: "AED
    // 900,000 – AED 1,400,000".
    add("Price", spanText(prices, [&currency](double p) { return moneyText(p, currency); }, QStringLiteral(" – "),
                          QString()));
    return pills;
}

UnitCardTexts unitCard(const OrvandUnitItem& unit, const QString& currency) {
    UnitCardTexts card;
    card.title = trimmed(unit.title);
    // The title falls back to the type name and then to "Unit", so a card is never without a
    // heading.
    if (card.title.isEmpty()) {
        card.title = trimmed(unit.typeName);
    }
    if (card.title.isEmpty()) {
        card.title = QStringLiteral("Unit");
    }
    QString area;
    // Square feet win when both sizes are given. Square metres are shown as they are under their
    // own unit, not converted.
    if (unit.areaSqft) {
        area = fixed(*unit.areaSqft, 0) + QStringLiteral(" sqft");
    } else if (unit.sizeSqm) {
        area = fixed(*unit.sizeSqm, 0) + QStringLiteral(" sqm");
    }
    // Missing facts go in as empty strings and joinNonBlank removes them, giving for example "2 BR
    // • 3 BA • 1200 sqft • Floor 5". Counts are tested for presence, not for zero, so floor 0
    // reads "Floor 0".
    card.details = joinNonBlank({unit.bedrooms ? QString::number(*unit.bedrooms) + QStringLiteral(" BR") : QString(),
                                 unit.bathrooms ? QString::number(*unit.bathrooms) + QStringLiteral(" BA") : QString(),
                                 area, trimmed(unit.view),
                                 unit.floor ? QStringLiteral("Floor ") + QString::number(*unit.floor) : QString()});
    if (const auto price = unitPrice(unit)) {
        card.price = moneyText(*price, currency);
    }
    const QString number = trimmed(unit.number);
    const QString block = trimmed(unit.block);
    // The words "Unit " and "Block " are added only to a non-blank value. Otherwise the prefix
    // alone would count as text and survive the join.
    card.identity = joinNonBlank({number.isEmpty() ? QString() : QStringLiteral("Unit ") + number,
                                  block.isEmpty() ? QString() : QStringLiteral("Block ") + block, trimmed(unit.status)});
    const QString contact = joinNonBlank({trimmed(unit.contactName), trimmed(unit.contactPhone)});
    // The prefix waits until a name or phone is known, so that the contact stays empty when both
    // are missing.
    if (!contact.isEmpty()) {
        card.contact = QStringLiteral("Contact: ") + contact;
    }
    return card;
}

// The blank test must come before the scheme is added, because "tel:" followed by nothing would no
// longer be empty. mailLink follows the same order.
std::optional<QUrl> telLink(const QString& text) {
    const QString number = text.trimmed();
    return number.isEmpty() ? std::nullopt : std::optional<QUrl>(QUrl(QStringLiteral("tel:") + number));
}

std::optional<QUrl> mailLink(const QString& text) {
    const QString address = text.trimmed();
    return address.isEmpty() ? std::nullopt : std::optional<QUrl>(QUrl(QStringLiteral("mailto:") + address));
}

std::optional<QUrl> websiteLink(const QString& text) {
    QString address = text.trimmed();
    if (address.isEmpty()) {
        return std::nullopt;
    }
    if (!address.startsWith(QLatin1String("http"), Qt::CaseInsensitive)) {
        address.prepend(QStringLiteral("https://"));
    }
    // Strict parsing rejects malformed text, such as a host with a space in it, where the tolerant
    // mode would try to repair it.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return std::nullopt;
    }
    return url;
}

}  // namespace project_details

namespace project_details {

namespace {

// A payload text of only spaces counts as missing and gives way to the second source.
// developerFacts also uses it with two payload sources, so the second argument need not come from
// the project record.
QString orRecord(const std::optional<QString>& payload, const std::optional<QString>& record) {
    const QString value = trimmed(payload);
    return value.isEmpty() ? trimmed(record) : value;
}

// One list is taken whole and the two are never merged: any payload entry hides the record's list.
// Two empty lists join to an empty text, which addRow drops.
QString listOrRecord(const QStringList& payload, const QStringList& record) {
    return (payload.isEmpty() ? record : payload).join(QStringLiteral(", "));
}

}  // namespace

// District, developer and ownership use the same fallbacks as overviewKeyFields, so chip and tile
// show the same text. The property type has no project record behind it.
QList<OverviewChip> overviewChips(const projects::Project& project, const OrvandMapExtractor& reader) {
    QList<OverviewChip> chips;
    const auto add = [&chips](const QString& text, const char* icon) {
        if (!text.trimmed().isEmpty()) {
            chips.append({text.trimmed(), QString::fromLatin1(icon)});
        }
    };
    add(orRecord(reader.districtName(), project.districtName), "map");
    add(orRecord(reader.developerName(), project.developerName), "business");
    add(orRecord(reader.ownershipType(), project.ownershipType), "verified");
    add(trimmed(reader.propertyType()), "home_work");
    return chips;
}

QList<InfoRow> overviewKeyFields(const projects::Project& project, const OrvandMapExtractor& reader, const QString& status) {
    QList<InfoRow> rows;
    addRow(rows, QStringLiteral("Status"), status);
    addRow(rows, QStringLiteral("Emirate"), trimmed(reader.emirateName()));
    addRow(rows, QStringLiteral("District / Area"), orRecord(reader.districtName(), project.districtName));
    addRow(rows, QStringLiteral("Developer"), orRecord(reader.developerName(), project.developerName));
    addRow(rows, QStringLiteral("Ownership Type"), orRecord(reader.ownershipType(), project.ownershipType));
    addRow(rows, QStringLiteral("Property Type"), trimmed(reader.propertyType()));
    addRow(rows, QStringLiteral("Unit Types"), listOrRecord(reader.unitTypes(), project.unitTypes));
    addRow(rows, QStringLiteral("Unit Layouts"), listOrRecord(reader.unitLayouts(), project.unitLayouts));
    addRow(rows, QStringLiteral("Completion"), trimmed(reader.completionStatus()));
    return rows;
}

QList<InfoRow> addressRows(const projects::Project& project, const OrvandMapExtractor& reader) {
    QList<InfoRow> rows;
    addRow(rows, QStringLiteral("District"), orRecord(reader.districtName(), project.districtName));
    addRow(rows, QStringLiteral("Address"), trimmed(reader.addressLine()), true);
    return rows;
}

QString coordinatesText(projects::LatLng point) {
    return dart::doubleToQString(point.latitude) + QStringLiteral(", ") + dart::doubleToQString(point.longitude);
}

DeveloperFacts developerFacts(const projects::Project& project, const OrvandMapExtractor& reader) {
    const OrvandDeveloper developer = reader.developer();
    DeveloperFacts facts;
    facts.name = trimmed(developer.name);
    // The name has three sources in order: the payload's developer entry, the reader's separate
    // developer name, then the project record.
    if (facts.name.isEmpty()) {
        facts.name = orRecord(reader.developerName(), project.developerName);
    }
    facts.logoUrl = trimmed(developer.logoUrl);
    const QString country = trimmed(developer.country);
    const auto pill = [&facts](const QString& text, const char* icon) {
        if (!text.trimmed().isEmpty()) {
            facts.pills.append({text.trimmed(), QString::fromLatin1(icon)});
        }
    };
    // A missing figure becomes an empty text, which the pill helper drops, while a present 0 is
    // still shown as "0".
    const auto number = [](const std::optional<std::int64_t>& value) {
        return value ? QString::number(*value) : QString();
    };
    // Headquarters stand in only when no country is given, so there is at most one place pill.
    pill(country.isEmpty() ? trimmed(developer.headquarters) : country, "public");
    pill(number(developer.foundedYear), "calendar_today");
    pill(number(developer.projectsCount), "apartment");
    pill(number(developer.completedCount), "verified");
    // Website, phone and about fall back to the reader's separate developer values, not to the
    // project record. Email and address have no second source.
    facts.website = orRecord(developer.website, reader.developerWebsite());
    facts.email = trimmed(developer.email);
    facts.phone = orRecord(developer.phone, reader.developerContact());
    facts.address = trimmed(developer.address);
    facts.about = orRecord(developer.about, reader.developerAbout());
    return facts;
}

QStringList amenityList(const projects::Project& project, const OrvandMapExtractor& reader) {
    const QStringList payload = reader.amenities();
    return payload.isEmpty() ? project.amenities : payload;
}

}  // namespace project_details
