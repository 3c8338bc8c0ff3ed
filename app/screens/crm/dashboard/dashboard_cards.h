// The pieces both CRM dashboards are built from: section headers, figure rows and bars, KPI and
// insight cards, the agenda, hot-lead rows and the activity feed. Each is drawn from a DashboardState
// built for the current language; none keeps state of its own.
#pragma once

#include "screens/crm/dashboard/dashboard_state.h"
#include "screens/crm/kit/crm_page_kit.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class AppState;
class QLabel;
class QVBoxLayout;
class CrmMiniSparkline;
class CrmProgressRing;

namespace crm_dash {
// The theme's colour for a tint.
[[nodiscard]] QColor tintColor(crm_dashboard_ui::Tint tint);
// `color`, or the closest darker (light theme) or lighter (dark theme) shade that reads at 4.5:1 on the
// cards' surface: for texts drawn in a meaning colour.
[[nodiscard]] QColor readableOnCard(const QColor& color);
// The same on `fill` (a tint) laid over the cards' surface.
[[nodiscard]] QColor readableOnCard(const QColor& color, const QColor& fill);
// The cards' surface as an opaque colour.
[[nodiscard]] QColor cardBackground();
// The dashboard's own page numbers through the enclosing CRM shell; nothing outside a shell.
void goTo(const QWidget* from, int page);
}  // namespace crm_dash

// The title in heavy type, the subtitle under it smaller and muted, an optional trailing view at the end.
class PremiumSectionHeader final : public QWidget {
    Q_OBJECT
public:
    PremiumSectionHeader(const QString& title, const QString& subtitle, QWidget* trailing = nullptr,
                         QWidget* parent = nullptr);
    [[nodiscard]] QString title() const { return m_title; }

private:
    QString m_title;
};

// A rounded, faintly tinted row: the label (small, bold, muted) at the start, the value at the end.
class MetricRow final : public QWidget {
    Q_OBJECT
public:
    MetricRow(const QString& label, const QString& value, QWidget* parent = nullptr);
    [[nodiscard]] QString value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_value;
};

// A rounded bar: a faint track and the fill covering `fraction` (0..1) in the colour at 80 %.
class CrmLinearMeter final : public QWidget {
    Q_OBJECT
public:
    CrmLinearMeter(double fraction, QColor color, int height = 8, QWidget* parent = nullptr);
    [[nodiscard]] double fraction() const { return m_fraction; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction;
    QColor m_color;
};

// The label in 86 (one line, ellipsis), a bar of count ÷ total (nothing when total ≤ 0), the count in 22.
class MobileProgressRow final : public QWidget {
    Q_OBJECT
public:
    MobileProgressRow(const QString& label, std::int64_t count, std::int64_t total, QColor color,
                      QWidget* parent = nullptr);
    [[nodiscard]] static double fractionOf(std::int64_t count, std::int64_t total);
    [[nodiscard]] CrmLinearMeter* meter() const { return m_meter; }

private:
    CrmLinearMeter* m_meter;
};

// A pill: an upward arrow and the label in the success colour, or a downward one in the error colour.
class CrmStatTrend final : public QWidget {
    Q_OBJECT
public:
    CrmStatTrend(QString label, bool up, QWidget* parent = nullptr);
    [[nodiscard]] bool isUp() const { return m_up; }
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    bool m_up;
};

// A KPI card: icon tile and trend pill, the value large, title and caption on one line each, and the
// series as a sparkline 30 high. The whole card is one tap target.
class PremiumKpiCard final : public PremiumCrmCard {
    Q_OBJECT
public:
    PremiumKpiCard(const crm_dashboard_ui::KpiCard& card, std::function<void()> onTap,
                   QWidget* parent = nullptr);
    [[nodiscard]] CrmStatTrend* trend() const { return m_trend; }
    [[nodiscard]] CrmMiniSparkline* sparkline() const { return m_sparkline; }

private:
    CrmStatTrend* m_trend = nullptr;
    CrmMiniSparkline* m_sparkline = nullptr;
};

// A hero insight: icon in the accent, title, value (large), caption; the sparkline at the end in a
// 78 × 44 box while the content area is at least 320 wide.
class CrmFloatingInsightCard final : public PremiumCrmCard {
    Q_OBJECT
public:
    explicit CrmFloatingInsightCard(const crm_dashboard_ui::InsightCard& card, QWidget* parent = nullptr);
    [[nodiscard]] CrmMiniSparkline* sparkline() const { return m_sparkline; }
    [[nodiscard]] bool showsSparkline() const;
    [[nodiscard]] static bool sparklineFits(int contentWidth) { return contentWidth >= 320; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CrmMiniSparkline* m_sparkline = nullptr;
};

// One open task: time and date in a 44 column in its tint (red when late), the title, the priority chip.
class AgendaRow final : public QWidget {
    Q_OBJECT
public:
    explicit AgendaRow(const crm_dashboard_ui::AgendaEntry& entry, QWidget* parent = nullptr);
    [[nodiscard]] QColor tint() const { return m_tint; }

private:
    QColor m_tint;
};

// "Today’s Agenda": the agenda selection, or "No follow-ups".
class CrmAgendaCard final : public PremiumCrmCard {
    Q_OBJECT
public:
    explicit CrmAgendaCard(const DashboardState& state, QWidget* parent = nullptr);
    [[nodiscard]] const QList<AgendaRow*>& rows() const { return m_rows; }

private:
    QList<AgendaRow*> m_rows;
};

// A lead's score ring (48), name, place and budget line, priority chip; a tap opens the lead details.
class HotLeadRow final : public QWidget {
    Q_OBJECT
public:
    HotLeadRow(const crm_dashboard_ui::HotLeadEntry& entry, std::function<void()> onTap,
               QWidget* parent = nullptr);
    [[nodiscard]] CrmProgressRing* ring() const { return m_ring; }
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }
    void activate();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CrmProgressRing* m_ring;
    std::function<void()> m_onTap;
};

// The hot leads of the store, each opening its lead details; `count` rows at most.
[[nodiscard]] QList<HotLeadRow*> hotLeadRows(const DashboardState& state, AppState& store, int count,
                                             QWidget* parent);

// One activity: the type's icon tile, the message (two lines at most), the type and time.
class PremiumActivityRow final : public QWidget {
    Q_OBJECT
public:
    explicit PremiumActivityRow(const crm_dashboard_ui::ActivityEntry& entry, QWidget* parent = nullptr);
};

// "Activity Feed": the newest `count` entries, or "No activity yet".
class CrmActivityFeedCard final : public PremiumCrmCard {
    Q_OBJECT
public:
    CrmActivityFeedCard(const DashboardState& state, int count, QWidget* parent = nullptr);
    [[nodiscard]] const QList<PremiumActivityRow*>& rows() const { return m_rows; }

private:
    QList<PremiumActivityRow*> m_rows;
};

namespace crm_dash {
// A PremiumCrmCard holding `body` (a column the caller fills).
[[nodiscard]] QWidget* card(QVBoxLayout** body, QWidget* parent, int spacing = 12);
}  // namespace crm_dash
