// The CRM's chart components: each holds its values and colour, makes a new painter when given new
// values and repaints only when the painter says so. Series charts read from the right in a
// right-to-left interface, in the order of the chips and legends beside them. Each is a chart to
// assistive technology; its owner names the figures it shows (setAccessibleName).
#pragma once

#include "screens/crm/charts/crm_chart_painters.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class AppState;
class StatusPill;

// Children in runs that wrap when the width runs out, `spacing` apart both ways, from the start edge
// (or packed to the end edge). Its height follows its width.
class CrmWrap final : public QWidget {
    Q_OBJECT
public:
    explicit CrmWrap(const QList<QWidget*>& children, int spacing = 8, bool alignEnd = false,
                     QWidget* parent = nullptr);
    [[nodiscard]] const QList<QWidget*>& items() const { return m_children; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int place(int width, bool apply) const;
    QList<QWidget*> m_children;
    int m_spacing;
    bool m_alignEnd;
};

// A sparkline filling its box (30 high in a KPI card, 78 × 44 in an insight card).
class CrmMiniSparkline final : public QWidget {
    Q_OBJECT
public:
    explicit CrmMiniSparkline(std::vector<double> values, std::optional<QColor> color = std::nullopt,
                              double strokeWidth = 2.4, QWidget* parent = nullptr);
    void setValues(std::vector<double> values);
    // The painter as it stands (colour and direction resolved now).
    [[nodiscard]] const SparklinePainter& painter() const { return m_painter; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void renew(crm_charts::Series values);
    std::optional<QColor> m_color;
    double m_strokeWidth;
    SparklinePainter m_painter;
};

// Bars of the values over three grid lines, filling its box.
class CrmMiniBarChart final : public QWidget {
    Q_OBJECT
public:
    explicit CrmMiniBarChart(std::vector<double> values, QWidget* parent = nullptr);
    void setValues(std::vector<double> values);
    [[nodiscard]] const MiniBarPainter& painter() const { return m_painter; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void renew(crm_charts::Series values);
    MiniBarPainter m_painter;
};

// A square ring of its diameter with the centre label (given, else the rounded percent) in heavy type
// and an optional sub-label under it in small muted type.
class CrmProgressRing final : public QWidget {
    Q_OBJECT
public:
    CrmProgressRing(double value, int diameter, double strokeWidth,
                    std::optional<QString> label = std::nullopt,
                    std::optional<QString> subLabel = std::nullopt,
                    std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
    void setValue(double value);
    [[nodiscard]] double value() const { return m_painter.clampedValue(); }
    // What the centre shows.
    [[nodiscard]] QString centreLabel() const;
    [[nodiscard]] QString subLabel() const { return m_subLabel.value_or(QString()); }
    [[nodiscard]] const ProgressRingPainter& painter() const { return m_painter; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void renew();
    std::optional<QString> m_label;
    std::optional<QString> m_subLabel;
    std::optional<QColor> m_color;
    ProgressRingPainter m_painter;
};

// The performance radar: the web and the polygon of its values, filling its box.
class CrmRadarChart final : public QWidget {
    Q_OBJECT
public:
    explicit CrmRadarChart(std::vector<double> values, QWidget* parent = nullptr);
    void setValues(std::vector<double> values);
    [[nodiscard]] const RadarPainter& painter() const { return m_painter; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void renew(crm_charts::Series values);
    RadarPainter m_painter;
};

namespace crm_charts {
// Deal count and deal value per stage over the seven stages in their fixed order.
struct PipelineSeries {
    std::array<double, 7> counts{};
    std::array<double, 7> values{};
};
[[nodiscard]] PipelineSeries pipelineSeries(const AppState& state);
// The chart's name for assistive technology: each stage's label, deal count and "AED" amount.
[[nodiscard]] QString describePipeline(const PipelineSeries& series);
}  // namespace crm_charts

// The pipeline chart's drawing area: bars of deal counts with the deal-value line over them.
class CrmPipelineArea final : public QWidget {
    Q_OBJECT
public:
    explicit CrmPipelineArea(const crm_charts::PipelineSeries& series, QWidget* parent = nullptr);
    [[nodiscard]] const PipelinePainter& painter() const { return m_painter; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void renew();
    crm_charts::Series m_counts;
    crm_charts::Series m_values;
    PipelinePainter m_painter;
};

// The pipeline chart of the dashboard: the drawing area 210 high at full width and, 10 below, the
// legend of the seven stages.
class CrmPipelineChart final : public QWidget {
    Q_OBJECT
public:
    explicit CrmPipelineChart(const AppState& state, QWidget* parent = nullptr);
    [[nodiscard]] CrmPipelineArea* area() const { return m_area; }
    [[nodiscard]] const QList<StatusPill*>& legend() const { return m_legend; }

private:
    CrmPipelineArea* m_area;
    QList<StatusPill*> m_legend;
};
