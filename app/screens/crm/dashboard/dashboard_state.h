// What the CRM dashboards show, computed from the store at one instant in one language: the figures,
// the card texts, the series of the charts, the agenda, the hot leads, the top projects and the
// activity feed. Plain data: the pages draw it and tests read it without a window.
#pragma once

#include "models/crm/crm_records.h"
#include "services/crm/dashboard_metrics.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

class AppState;

namespace crm_dashboard_ui {

// Colours a card or bar carries for its meaning; the page takes each to the theme's colour.
enum class Tint { primary, info, success, error, tertiary, purple, blue, cyan, amber, green, red };

// The CRM pages the dashboards open (AppShell's page numbers).
inline constexpr int kLeadsPage = 1;
inline constexpr int kDealsPage = 2;
inline constexpr int kTasksPage = 6;

struct KpiCard {
    QString title;
    QString value;
    QString caption;
    QString icon;
    std::vector<double> series;
    QString trend;
    bool trendUp = true;
    int page = kLeadsPage;
    // The name assistive technology reads for the whole card.
    QString accessibleName;
};

struct InsightCard {
    QString title;
    QString value;
    QString caption;
    QString icon;
    Tint accent = Tint::primary;
    std::optional<std::vector<double>> sparkline;
};

struct MetricLine {
    QString label;
    QString value;
};

// A labelled chip of a legend: the label in the current language, its icon and tint.
struct LegendChip {
    QString label;  // English source text (the chip translates it)
    QString icon;
    Tint tint = Tint::primary;
};

struct AgendaEntry {
    int taskIndex = 0;
    QString time;  // HH:mm, local
    QString date;  // MM-dd, local
    QString title;
    Priority priority = Priority::medium;
    bool late = false;  // open and its due time has passed (even earlier today)
};

struct HotLeadEntry {
    int leadIndex = 0;
    QString name;
    int score = 0;
    QString line;  // "{area or source} • {budget} AED"
    Priority priority = Priority::medium;
};

struct ProjectEntry {
    QString name;
    QString developer;
    QString location;
    QString deals;
    QString from;
    bool active = true;
};

struct ActivityEntry {
    QString message;
    QString meta;  // type • yyyy-MM-dd HH:mm (local)
    QString icon;
    ActivityType type = ActivityType::note;
};

// What a mobile figure card opens when tapped.
enum class MobileTap { purchasedLeads, websiteLeads, deals, tasks };

struct MobileCard {
    QString title;
    QString value;
    QString caption;
    QString icon;
    Tint accent = Tint::primary;
    MobileTap tap = MobileTap::deals;
};

struct StageProgress {
    QString label;
    std::int64_t count = 0;
    std::int64_t total = 1;
    Tint tint = Tint::primary;
};

struct SectionText {
    QString title;
    QString subtitle;
};

struct EmptyText {
    QString title;
    QString message;
    QString icon;
};

}  // namespace crm_dashboard_ui

class DashboardState {
public:
    // `languageCode` picks the copy ("en" or "ar"); `now` is the one instant the build reads.
    DashboardState(const AppState& store, crm_home::DateTime now, QString languageCode);

    [[nodiscard]] const DashboardMetrics& metrics() const { return m_metrics; }
    [[nodiscard]] const crm_home::DateTime& now() const { return m_now; }
    [[nodiscard]] QString copy(const QString& english) const;
    // The template through the copy, then filled; values are not translated.
    [[nodiscard]] QString format(const QString& english, const QList<QPair<QString, QString>>& values) const;
    // "AED " and the compact amount ("AED —" for nothing), in the build's language.
    [[nodiscard]] QString aed(double amount) const;
    [[nodiscard]] static QString percent(double fraction);

    // ---- desktop ----
    [[nodiscard]] QList<crm_dashboard_ui::InsightCard> insightCards() const;
    [[nodiscard]] QList<crm_dashboard_ui::KpiCard> kpiCards() const;
    [[nodiscard]] QString pipelineChip() const;
    [[nodiscard]] QList<crm_dashboard_ui::MetricLine> revenueLines() const;
    [[nodiscard]] std::vector<double> leadFunnel() const;
    [[nodiscard]] QString leadFunnelDescription() const;
    [[nodiscard]] static QList<crm_dashboard_ui::LegendChip> leadStatusLegend();
    [[nodiscard]] QList<crm_dashboard_ui::MetricLine> performanceLines() const;
    [[nodiscard]] std::vector<double> radar() const;
    [[nodiscard]] QString radarDescription() const;
    [[nodiscard]] QList<crm_dashboard_ui::ProjectEntry> topProjects() const;
    [[nodiscard]] static QStringList projectColumns();

    // ---- both ----
    [[nodiscard]] QList<crm_dashboard_ui::AgendaEntry> agenda() const;
    [[nodiscard]] QList<crm_dashboard_ui::HotLeadEntry> hotLeads(int count) const;
    [[nodiscard]] QList<crm_dashboard_ui::ActivityEntry> activityFeed(int count) const;

    // ---- mobile ----
    [[nodiscard]] QList<crm_dashboard_ui::MobileCard> mobileCards() const;
    [[nodiscard]] QList<crm_dashboard_ui::MetricLine> pipelineSummary() const;
    [[nodiscard]] QList<crm_dashboard_ui::StageProgress> ongoingDeals() const;

    [[nodiscard]] static QString activityIcon(ActivityType type);

private:
    const AppState& m_store;
    crm_home::DateTime m_now;
    QString m_language;
    DashboardMetrics m_metrics;
};
