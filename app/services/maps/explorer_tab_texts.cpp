// The explorer tabs' rows.
#include "services/maps/explorer_tab_texts.h"

#include "services/maps/explorer_formats.h"

namespace project_explorer_page {

// Turns a project's data into plain tab rows and tags that still need translation. The row
// builders walk their fields in display order and append an entry only when there is something to
// show, so an empty list means nothing to show. commercialSignals and pricingFees share the
// helpers money and joined, which append to the caller's list and leave it alone when the value is
// missing. Nothing is kept between calls; the texts depend on the arguments alone.
QString statusLabel(const QString& status) {
    const QString key = status.trimmed().toLower();
    if (key == QLatin1String("available")) {
        return QStringLiteral("Available");
    }
    if (key == QLatin1String("sold_out")) {
        return QStringLiteral("Sold out");
    }
    if (key == QLatin1String("launch")) {
        return QStringLiteral("Launch");
    }
    // The lowered key only decides the match. An unlisted status comes back exactly as passed in,
    // with its own case and spaces, because it is data and not a copy-table key.
    return key.isEmpty() ? QStringLiteral("Unknown") : status;
}

ExplorerStatusTone statusTone(const QString& status) {
    if (status == QLatin1String("available")) {
        return ExplorerStatusTone::Available;
    }
    if (status == QLatin1String("sold_out")) {
        return ExplorerStatusTone::SoldOut;
    }
    if (status == QLatin1String("launch")) {
        return ExplorerStatusTone::Launch;
    }
    return ExplorerStatusTone::Other;
}

QList<TabRow> paymentPlanSteps(const projects::Project& project) {
    QList<TabRow> rows;
    for (const projects::PaymentPlanItem& step : project.paymentPlan) {
        // The title wins over the milestone, and the fixed word stands in when both are absent.
        // The label is trimmed here because it is compared with the value's parts below.
        const QString label = (step.title ? *step.title : step.milestone ? *step.milestone : QStringLiteral("Milestone")).trimmed();
        QStringList parts;
        if (step.percent) {
            parts.append(formatPercent(*step.percent));
        }
        if (step.milestone) {
            parts.append(*step.milestone);
        }
        QStringList kept;
        for (const QString& part : std::as_const(parts)) {
            // Drops a part that would repeat the label. With no title, milestone "Handover" and 40
            // percent, the label is "Handover" and the value only "40%"; with title "Booking" and
            // milestone "On signing" the value is "40% - On signing".
            if (!part.trimmed().isEmpty() && part != label) {
                kept.append(part);
            }
        }
        TabRow row{label, kept.join(QStringLiteral(" - ")), QStringLiteral("account_balance_wallet")};
        // The fallback is English text, not project data, so valueKey has to be set with it or the
        // view would show it untranslated.
        if (kept.isEmpty()) {
            row.value = QStringLiteral("Payment milestone");
            row.valueKey = true;
        }
        rows.append(std::move(row));
    }
    return rows;
}

namespace {

// mid stops at the end of the list, so a list shorter than `count` is joined whole and an empty
// one gives an empty text.
QString firstJoined(const QStringList& items, qsizetype count) {
    return items.mid(0, count).join(QStringLiteral(", "));
}

// `prefix` stays a separate field for translation, while `lead` becomes part of the text: an EOI
// of 50000 reads "EOI AED 50,000". Presence alone decides, so an amount of 0 still makes a tag.
void money(QList<TagText>& tags, const QString& prefix, const QString& lead, const std::optional<double>& amount,
           const char* icon) {
    if (amount) {
        tags.append({prefix, lead + formatMoney(*amount), QString::fromLatin1(icon)});
    }
}

void joined(QList<TagText>& tags, const QStringList& items, qsizetype count, const char* icon) {
    const QString text = firstJoined(items, count);
    if (!text.trimmed().isEmpty()) {
        tags.append({{}, text, QString::fromLatin1(icon)});
    }
}

}  // namespace

QList<TagText> commercialSignals(const projects::Project& project) {
    QList<TagText> tags;
    if (project.startOfSales && !project.startOfSales->trimmed().isEmpty()) {
        tags.append({{}, formatIsoDate(project.startOfSales), QStringLiteral("smart_display")});
    }
    // The order of these calls is the order on screen. The counts passed to joined cap each list:
    // five unit types show as the first three in one tag.
    money(tags, QStringLiteral("Service"), QString(), project.serviceCharge, "receipt_long");
    money(tags, {}, QStringLiteral("EOI "), project.eoi, "payments");
    money(tags, {}, QStringLiteral("NOC "), project.noc, "description");
    joined(tags, project.unitTypes, 3, "home_work");
    joined(tags, project.finishes, 2, "build");
    joined(tags, project.saleTypes, 2, "sell");
    return tags;
}

QList<TagText> pricingFees(const projects::Project& project) {
    QList<TagText> tags;
    money(tags, {}, QStringLiteral("EOI "), project.eoi, "payments");
    money(tags, QStringLiteral("Service"), QString(), project.serviceCharge, "receipt_long");
    money(tags, {}, QStringLiteral("NOC "), project.noc, "description");
    return tags;
}

QList<TabRow> timelineRows(const QString& launchDate, const std::optional<QString>& startOfSales, const QString& handover,
                           const QString& constructionStatus, qsizetype steps) {
    QList<TabRow> rows;
    if (!launchDate.isEmpty()) {
        rows.append({QStringLiteral("Launch"), launchDate, QStringLiteral("campaign")});
    }
    if (startOfSales && !startOfSales->trimmed().isEmpty()) {
        // The start of sales is the one date formatted here; the launch date and handover are
        // shown as received, so the caller passes them ready for display.
        rows.append({QStringLiteral("Start of sales"), formatIsoDate(startOfSales), QStringLiteral("smart_display")});
    }
    if (!handover.isEmpty()) {
        rows.append({QStringLiteral("Handover"), handover, QStringLiteral("event_available")});
    }
    if (!constructionStatus.isEmpty()) {
        rows.append({QStringLiteral("Construction"), constructionStatus, QStringLiteral("build")});
    }
    if (steps > 0) {
        rows.append({QStringLiteral("Payment milestones"), QString::number(steps) + QStringLiteral(" steps"),
                     QStringLiteral("account_balance_wallet")});
    }
    return rows;
}

}  // namespace project_explorer_page
