// The mobile home's card texts and measures.
#include "screens/home/mobile/home_card_texts.h"

#include "locale/ui_copy.h"
#include "ui/presentation/design_context.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace home_card_texts {
namespace {

// Every translated text of this file goes through here: the English wording is the lookup key, so
// changing a literal at a call site changes the key that is asked for.
QString copy(const char* english) {
    return design::context().copy(QString::fromUtf8(english));
}

// The template is looked up with its placeholder still in it and filled afterwards. Filling it
// first would give a different key for each count. Numbers go in already formatted by decimal().
QString format(const char* englishTemplate, const ui_copy::Values& values) {
    return ui_copy::formatZeltoUiCopy(copy(englishTemplate), values);
}

// "leads", lower case in English (the Arabic word has no case).
QString leadsWord() {
    // Lower-cased after the lookup, so the key stays the same "Leads" that the rail items use.
    return copy("Leads").toLower();
}

}  // namespace

// The language follows the design context at the time of the call, and the territory is fixed. The
// locale also groups digits: 1234 reads "1,234" in English.
QString decimal(std::int64_t value) {
    const QLocale locale(design::context().isArabic() ? QLocale::Arabic : QLocale::English,
                         QLocale::UnitedArabEmirates);
    return locale.toString(static_cast<qlonglong>(value));
}

// Builds the list afresh from the state on each call. A status that is neither loaded nor failed
// adds nothing, so a side load still under way shows no card. The permission is tested before the
// status, so an employee without it does not see the failure card either.
QList<UpdateItem> updateItems(const ProviderHomeState& state) {
    using provider_home::LoadStatus;
    QList<UpdateItem> items;
    if (state.employeeCan(QStringLiteral("lead_store"))) {
        if (state.leadAlertsStatus() == LoadStatus::loaded) {
            for (const LeadHomeAlert& alert : state.leadAlerts()) {
                UpdateItem item;
                item.kind = UpdateItem::Kind::leadAlert;
                // The prefix keeps alert ids apart from the fixed id "financing". The id has to
                // stay the same across rebuilds, because HomeActivityRailState::setItems finds the
                // card on screen again by it.
                item.id = QStringLiteral("lead-") + alert.id;
                item.title = alert.title;
                // The larger count wins: leadCount 5 with deliveredCount 3 gives "5 Leads" in
                // English.
                item.value = decimal(std::max(alert.leadCount, alert.deliveredCount)) + u' ' + copy("Leads");
                item.caption = alertMessage(alert);
                item.icon = QStringLiteral("workspace_premium");
                item.assetPath = QStringLiteral("assets/modules/leads.png");
                item.alertId = alert.id;
                items.append(item);
            }
        } else if (state.leadAlertsStatus() == LoadStatus::failed) {
            UpdateItem item;
            item.kind = UpdateItem::Kind::alertsFailed;
            item.id = QStringLiteral("lead-alerts-failed");
            item.title = copy("Lead alerts");
            item.value = copy("Not loaded");
            item.caption = copy("Lead alerts could not be loaded. Tap to try again.");
            item.icon = QStringLiteral("cloud_off");
            item.assetPath = QStringLiteral("assets/modules/leads.png");
            items.append(item);
        }
    }
    if (state.employeeCan(QStringLiteral("finance"))) {
        // Loaded with no open request matches neither branch, so the card is simply absent; only a
        // failed load reaches the second one.
        if (state.financeStatus() == LoadStatus::loaded && state.financeOpenCount() > 0) {
            UpdateItem item;
            item.kind = UpdateItem::Kind::financing;
            item.id = QStringLiteral("financing");
            item.title = copy("Financing Requests");
            item.value = decimal(state.financeOpenCount());
            item.caption = format("You have {count} open request(s). Tap to track.",
                                  {{QStringLiteral("count"), decimal(state.financeOpenCount())}});
            item.icon = QStringLiteral("account_balance");
            item.assetPath = QStringLiteral("assets/modules/financing.png");
            items.append(item);
        } else if (state.financeStatus() == LoadStatus::failed) {
            UpdateItem item;
            item.kind = UpdateItem::Kind::financeFailed;
            item.id = QStringLiteral("financing-failed");
            item.title = copy("Financing Requests");
            item.value = copy("Not loaded");
            item.caption = copy("Financing requests could not be loaded. Tap to try again.");
            item.icon = QStringLiteral("cloud_off");
            item.assetPath = QStringLiteral("assets/modules/financing.png");
            items.append(item);
        }
    }
    return items;
}

// Built once, on the first call, and then shared by reference. The order here is the order of the
// chips, and the size is the total from which employeeAccess works out the hidden count, so a new
// row changes both.
const QList<std::pair<QString, QString>>& teamFeatures() {
    static const QList<std::pair<QString, QString>> features = {
        {QStringLiteral("exclusive"), QStringLiteral("Exclusive")},
        {QStringLiteral("deals"), QStringLiteral("Deals")},
        {QStringLiteral("crm"), QStringLiteral("CRM")},
        {QStringLiteral("ai"), QStringLiteral("ZELTO AI")},
        {QStringLiteral("maps"), QStringLiteral("Maps")},
        {QStringLiteral("intelligence_map"), QStringLiteral("Intelligence")},
        {QStringLiteral("tools"), QStringLiteral("Tools")},
        {QStringLiteral("calls"), QStringLiteral("Calls")},
        {QStringLiteral("support"), QStringLiteral("Support")},
        {QStringLiteral("lead_store"), QStringLiteral("Lead Store")},
        {QStringLiteral("finance"), QStringLiteral("Finance")},
        {QStringLiteral("team_management"), QStringLiteral("Team management")},
    };
    return features;
}

EmployeeAccess employeeAccess(const QString& role, const std::function<bool(const QString&)>& granted) {
    // The card's texts are English in both languages: nothing goes through the copy table.
    EmployeeAccess access;
    // Only the first letter is raised and the rest is kept: " sales manager " becomes "Sales
    // manager access".
    QString shownRole = role.trimmed();
    if (!shownRole.isEmpty()) {
        shownRole = shownRole.left(1).toUpper() + shownRole.mid(1);
    }
    access.title = shownRole + QStringLiteral(" access");
    access.subtitle = QStringLiteral("managed by your partner");
    for (const auto& [key, label] : teamFeatures()) {
        // An empty `granted` counts as nothing granted; calling it without this test would throw.
        // The card then says "0 on" and "12 features hidden by your partner."
        if (granted && granted(key)) {
            access.granted.append(label);
        }
    }
    const auto on = static_cast<std::int64_t>(access.granted.size());
    access.onPill = QString::number(on) + QStringLiteral(" on");
    // Counted against the table, so 11 granted leaves 1 and the singular "1 feature", while 10
    // leaves "2 features". With all 12 granted the line stays empty, which the access card takes
    // as the sign to leave it out.
    const auto hidden = static_cast<std::int64_t>(teamFeatures().size()) - on;
    if (hidden > 0) {
        access.hiddenLine = QString::number(hidden) + QStringLiteral(" feature") +
                            (hidden == 1 ? QString() : QStringLiteral("s")) +
                            QStringLiteral(" hidden by your partner.");
    }
    return access;
}

std::optional<LeadStoreProgress> leadStoreProgress(const std::optional<LeadStoreSummary>& summary) {
    if (!summary || summary->totalLeads < 1) {
        return std::nullopt;
    }
    LeadStoreProgress card;
    card.title = copy("Purchased leads");
    card.pill = decimal(summary->deliveredLeads) + u'/' + decimal(summary->totalLeads);
    // Trimming only decides whether there is a name; a name that has one is shown with its spaces
    // as received.
    const QString project =
        summary->latestProjectName.trimmed().isEmpty() ? copy("Lead Store") : summary->latestProjectName;
    // With 9 leads remaining for a project called Marina, the English line reads "Marina - 9 leads
    // remaining".
    card.line = project + QStringLiteral(" - ") + decimal(summary->remainingLeads) + u' ' + leadsWord() +
                u' ' + copy("Remaining").toLower();
    card.progress = summary->progress();
    // Rounds to the nearest whole percent, halves upwards: 0.125 gives 13, 0.25 gives 25.
    card.percentLine =
        decimal(std::llround(card.progress * 100)) + QStringLiteral("% ") + copy("Delivered").toLower();
    QString package = copy("Package").toLower();
    // The plural "s" is an English rule, so it is skipped in Arabic. In English: "0 packages", "1
    // package", "2 packages".
    if (!design::context().isArabic() && summary->purchaseCount != 1) {
        package += u's';
    }
    card.packages = decimal(summary->purchaseCount) + u' ' + package;
    return card;
}

// Shared by the rail item's caption and the More page's card, so both fall back to the same
// sentence. A message of spaces alone counts as none.
QString alertMessage(const LeadHomeAlert& alert) {
    return alert.message.trimmed().isEmpty() ? copy("Your leads are ready. Tap to open CRM.") : alert.message;
}

LeadAlertCard leadAlertCard(const LeadHomeAlert& alert) {
    LeadAlertCard card;
    card.title = alert.title;
    // Delivered leads take precedence even when they are fewer: 3 delivered of 5 gives "3 leads",
    // 0 delivered of 5 gives "5 leads".
    card.pill =
        decimal(alert.deliveredCount > 0 ? alert.deliveredCount : alert.leadCount) + u' ' + leadsWord();
    card.message = alertMessage(alert);
    card.footer = copy("Tap to check CRM");
    return card;
}

// The permission changes two of the values; the number of pills, their order and their labels stay
// the same.
QList<MonitorPill> monitorPills(bool intelligencePermitted) {
    return {
        {QStringLiteral("location_city"), copy("Areas"),
         intelligencePermitted ? copy("Explore") : QStringLiteral("148")},
        {QStringLiteral("query_stats"), copy("Signals"), QStringLiteral("DLD")},
        {QStringLiteral("sync"), copy("Mode"), intelligencePermitted ? copy("Market") : copy("Live CSV")},
    };
}

double densityScale(double shortestSide) {
    // The upper limit jumps at 600. A side of 320 gives 0.82, raised to 0.9; 390 gives 1; 599
    // stops at 1.1; 600 gives 1.54, cut to 1.25.
    const double upper = shortestSide >= 600 ? 1.25 : 1.1;
    return std::clamp(shortestSide / 390.0, 0.9, upper);
}

double bottomRoom(double scale, double textScale) {
    const double t = 11.0 * textScale;
    // At scale 1 and text scale 1 the first term wins: max(76, 62) + 20 = 96. At text scale 2 the
    // text term takes over: max(76, 84) + 20 = 104, so larger text gets more room.
    return std::max(76.0 * scale, 2.0 * t + 40.0) + 20.0 * scale;
}

// `index` counts from 0 and is shown from 1. It expects at least one item; the rail shows its
// counter from two.
QString railCounter(int index, int count) {
    return decimal(index + 1) + QStringLiteral(" / ") + decimal(count);
}

QString railCounterLabel(int index, int count) {
    return copy("Home updates") + QStringLiteral(", ") + railCounter(index, count);
}

}  // namespace home_card_texts
