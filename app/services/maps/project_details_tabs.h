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

// The developer's contact links; none for a blank text. A website without a scheme gets "https://";
// only http and https addresses with a host are opened.
[[nodiscard]] std::optional<QUrl> telLink(const QString& text);
[[nodiscard]] std::optional<QUrl> mailLink(const QString& text);
[[nodiscard]] std::optional<QUrl> websiteLink(const QString& text);

}  // namespace project_details
