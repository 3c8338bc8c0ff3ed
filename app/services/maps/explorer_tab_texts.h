// What the project explorer's tabs show, as plain rows before translation: the status label and tone,
// the payment plan steps, the commercial and fee tags and the timeline. Labels are the English keys the
// views pass through the copy table; values from data are shown as they are.
#pragma once

#include "models/projects/project_record.h"

#include <QList>
#include <QString>

namespace project_explorer_page {

// "available" → "Available", "sold_out" → "Sold out", "launch" → "Launch" (trimmed, any case); another
// status as given; blank → "Unknown".
[[nodiscard]] QString statusLabel(const QString& status);
// The status pill's colour family, by the exact text: "available", "sold_out", "launch", else neutral.
enum class ExplorerStatusTone { Available, SoldOut, Launch, Other };
[[nodiscard]] ExplorerStatusTone statusTone(const QString& status);

// A row of a tab: the English label key (translated by the view unless `translate` is off), its value
// and an icon name. `valueKey` marks a value that is itself an English text to translate.
struct TabRow {
    QString label;
    QString value;
    QString icon;
    bool valueKey = false;
    friend bool operator==(const TabRow&, const TabRow&) = default;
};

// One step a row: label title, else milestone, else "Milestone"; value the percent and the milestone
// (present, not blank, not the label) joined with " - ", else "Payment milestone".
[[nodiscard]] QList<TabRow> paymentPlanSteps(const projects::Project& project);

// A tag: an optional English prefix to translate ("Service"), then the text; and its icon.
struct TagText {
    QString prefix;
    QString text;
    QString icon;
    friend bool operator==(const TagText&, const TagText&) = default;
};
// The overview's "Commercial signals": start of sales, service, EOI, NOC, 3 unit types, 2 finishes,
// 2 sale types; each only when present.
[[nodiscard]] QList<TagText> commercialSignals(const projects::Project& project);
// The pricing tab's fees: EOI, service, NOC (another order than the overview's).
[[nodiscard]] QList<TagText> pricingFees(const projects::Project& project);

// Launch, start of sales, handover, construction, payment milestones: each only when present.
[[nodiscard]] QList<TabRow> timelineRows(const QString& launchDate, const std::optional<QString>& startOfSales,
                                         const QString& handover, const QString& constructionStatus, qsizetype steps);

}  // namespace project_explorer_page
