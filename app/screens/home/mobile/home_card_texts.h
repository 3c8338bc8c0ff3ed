// What the mobile home's own cards say, worked out without widgets: the highlights deck's update
// items, the employee access summary, the lead-store progress card, the lead alert cards and the
// monitor card's pills; and the page's density scale and bottom room. Texts come in the current
// language (through the UI copy table).
#pragma once

#include "models/dashboard/dashboard_response.h"
#include "screens/home/desktop/home_feeds.h"
#include "screens/home/mobile/provider_home_state.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace home_card_texts {

// An integer in the current language's decimal pattern.
[[nodiscard]] QString decimal(std::int64_t value);

// One card of the updates rail.
struct UpdateItem {
    enum class Kind { leadAlert, financing, alertsFailed, financeFailed };
    Kind kind = Kind::leadAlert;
    // "lead-" + the alert id, "financing", "lead-alerts-failed", "financing-failed".
    QString id;
    QString title;
    QString value;
    QString caption;
    QString icon;
    QString assetPath;
    // The alert a lead item opens.
    QString alertId;
};

// The rail's items in order: one per lead alert (when "lead_store" is allowed and the alerts have
// loaded), then the open financing requests (when "finance" is allowed and there is at least one).
// A side load that failed gives one item saying so in place of its cards.
[[nodiscard]] QList<UpdateItem> updateItems(const ProviderHomeState& state);

// The employee access summary: the role's title ("Manager access"), the granted features' labels in
// their fixed order, "n on", and the line about the hidden ones (empty when none is hidden).
struct EmployeeAccess {
    QString title;
    QString subtitle;
    QStringList granted;
    QString onPill;
    QString hiddenLine;
};
// The twelve team features: key and English label, in display order.
[[nodiscard]] const QList<std::pair<QString, QString>>& teamFeatures();
[[nodiscard]] EmployeeAccess employeeAccess(const QString& role,
                                            const std::function<bool(const QString&)>& granted);

// The lead-store progress card; none without a summary or with fewer than one lead in total.
struct LeadStoreProgress {
    QString title;
    // delivered "/" total.
    QString pill;
    // "<project or Lead Store> - <remaining> leads remaining".
    QString line;
    double progress = 0;
    // "<percent>% delivered".
    QString percentLine;
    // "<count> package(s)".
    QString packages;
};
[[nodiscard]] std::optional<LeadStoreProgress> leadStoreProgress(
    const std::optional<LeadStoreSummary>& summary);

// One lead alert card of the More page.
struct LeadAlertCard {
    QString title;
    // n + " leads": the delivered count when above 0, else the lead count.
    QString pill;
    QString message;
    QString footer;
};
[[nodiscard]] LeadAlertCard leadAlertCard(const LeadHomeAlert& alert);
// The alert's message, or "Your leads are ready. Tap to open CRM." when it has none.
[[nodiscard]] QString alertMessage(const LeadHomeAlert& alert);

// The monitor card's three pills: icon, label, value.
struct MonitorPill {
    QString icon;
    QString label;
    QString value;
};
[[nodiscard]] QList<MonitorPill> monitorPills(bool intelligencePermitted);

// The density scale s: the window's shortest side ÷ 390, within 0.9 … 1.1 (… 1.25 from 600).
[[nodiscard]] double densityScale(double shortestSide);
// The room below the main column's last section: max(76·s, 2·t + 40) + 20·s, t = 11 × text scale.
[[nodiscard]] double bottomRoom(double scale, double textScale);

// "Home updates, 2 / 4" for screen readers; the counter alone is "2 / 4".
[[nodiscard]] QString railCounter(int index, int count);
[[nodiscard]] QString railCounterLabel(int index, int count);

}  // namespace home_card_texts
