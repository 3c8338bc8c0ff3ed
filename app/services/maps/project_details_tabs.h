// What the project details sheet's data tabs show, as plain rows: each fact prefers the details payload
// (through the loose project reader) and falls back to the classic project record where the tab says so.
// A row whose value is blank is left out; the widgets draw the rows as labelled tiles.
#pragma once

#include "models/projects/loose_project.h"
#include "models/projects/project_record.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace project_details {

struct InfoRow {
    QString label;
    QString value;
    bool selectable = false;
    friend bool operator==(const InfoRow&, const InfoRow&) = default;
};

// The tab's currency: the payload's, else "AED".
[[nodiscard]] QString tabCurrency(const OrvandMapExtractor& reader);
// The en_AE currency form without decimals, the code and a space before it: "AED 1,200,000".
[[nodiscard]] QString moneyText(double amount, const QString& currency);
// Both prices joined with " – ", or the one present; none without either.
[[nodiscard]] std::optional<QString> priceRange(const projects::Project& project, const OrvandMapExtractor& reader);
// An ISO date-time cut to its first 10 characters; shorter texts unchanged.
[[nodiscard]] QString safeDate(const QString& text);

// The sections' rows, blanks left out.
[[nodiscard]] QList<InfoRow> pricingPriceRows(const projects::Project& project, const OrvandMapExtractor& reader);
[[nodiscard]] QList<InfoRow> paymentPlanRows(const OrvandMapExtractor& reader);
[[nodiscard]] InfoRow feesRow(const OrvandMapExtractor& reader);
[[nodiscard]] QList<InfoRow> nearbyRows(const OrvandMapExtractor& reader);
[[nodiscard]] QList<InfoRow> timelineRows(const projects::Project& project, const OrvandMapExtractor& reader);

struct UnitsSummaryPill {
    QString label;
    QString value;
    friend bool operator==(const UnitsSummaryPill&, const UnitsSummaryPill&) = default;
};
[[nodiscard]] QList<UnitsSummaryPill> unitsSummary(const QList<OrvandUnitItem>& units, const QString& currency);

struct UnitCardTexts {
    QString title;
    QString details;                // empty: no detail line
    std::optional<QString> price;   // the price chip
    QString identity;               // "Unit 101 • Block B • Available"; empty: no chip
    QString contact;                // "Contact: …"; empty: no line
    friend bool operator==(const UnitCardTexts&, const UnitCardTexts&) = default;
};
[[nodiscard]] UnitCardTexts unitCard(const OrvandUnitItem& unit, const QString& currency);

// Overview: the chips (status handled by the view) and the "Key fields" tiles, none selectable.
struct OverviewChip {
    QString text;
    QString icon;
    friend bool operator==(const OverviewChip&, const OverviewChip&) = default;
};
[[nodiscard]] QList<OverviewChip> overviewChips(const projects::Project& project, const OrvandMapExtractor& reader);
[[nodiscard]] QList<InfoRow> overviewKeyFields(const projects::Project& project, const OrvandMapExtractor& reader,
                                               const QString& status);
// Location: "District" and the selectable "Address" (the coordinates tile is the view's, with its button).
[[nodiscard]] QList<InfoRow> addressRows(const projects::Project& project, const OrvandMapExtractor& reader);
// A point as "lat, lng", each in its shortest decimal form.
[[nodiscard]] QString coordinatesText(projects::LatLng point);

// Developer: the header's name ("Developer" when none) and pills, then its tiles' values.
struct DeveloperFacts {
    QString name;                 // empty: none
    QString logoUrl;
    QList<OverviewChip> pills;    // country, founded, projects, completed
    QString website;
    QString email;
    QString phone;
    QString address;
    QString about;                // empty: the "About" tile with its message
};
[[nodiscard]] DeveloperFacts developerFacts(const projects::Project& project, const OrvandMapExtractor& reader);
// The payload's amenities when it has any, else the record's.
[[nodiscard]] QStringList amenityList(const projects::Project& project, const OrvandMapExtractor& reader);

// The developer's contact links; none for a blank text. A website without a scheme gets "https://";
// only http and https addresses with a host are opened.
[[nodiscard]] std::optional<QUrl> telLink(const QString& text);
[[nodiscard]] std::optional<QUrl> mailLink(const QString& text);
[[nodiscard]] std::optional<QUrl> websiteLink(const QString& text);

}  // namespace project_details
