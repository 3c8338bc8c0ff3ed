// The chart components and the wrap that lays out their legends.
#include "screens/crm/charts/crm_charts.h"

#include "locale/ui_copy.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "services/crm/crm_state.h"
#include "services/crm/dashboard_metrics.h"
#include "ui/controls/accessibility.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Provides the chart widgets, which feed theme colours, layout direction and data to the painters,
// and a wrapping row container for the legend. In the widgets fed with a series, renew builds the
// next painter, compares it with the stored one through shouldRepaint, stores it and calls update
// only on a difference. A theme change just schedules a repaint, so every paintEvent reads the
// theme colours again before drawing; the direction is read only in renew, which changeEvent calls
// for the events listed here. The pipeline chart goes from AppState to per-stage arrays, then to
// shared series for the painter and to a sentence for assistive technology.
bool isChangeOfLook(const QEvent* event) {
    switch (event->type()) {
        case QEvent::LayoutDirectionChange:
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
        case QEvent::FontChange:
            return true;
        default:
            return false;
    }
}

QColor primary() {
    return design::theme().scheme.primary;
}

QColor onSurfaceAt(double opacity) {
    return colors::withOpacity(design::theme().scheme.onSurface, opacity);
}

// The painters' Series holds a vector, so the fixed array of one entry per stage is copied into
// one.
std::vector<double> toVector(const std::array<double, 7>& values) {
    return {values.begin(), values.end()};
}

// Every chart repaints when the theme changes (its colours are the theme's).
void followTheme(QWidget* chart) {
    // The chart is the connection's context object, so Qt drops the connection when the widget is
    // destroyed and the lambda never runs on a dead pointer.
    QObject::connect(&DesignContext::instance(), &DesignContext::changed, chart,
                     [chart] { chart->update(); });
}

QString percentText(double fraction) {
    // llround rounds halves away from zero: 0.125 becomes 12.5 and reads 13%.
    return QString::number(static_cast<long long>(std::llround(fraction * 100))) + u'%';
}

// Offer and contract share amber. There is no default case, so compilers that check enum switches
// can point out a new stage; the return after the switch serves values outside the enumerators.
CrmAccent stageAccent(DealStage stage) {
    switch (stage) {
        case DealStage::intake:
            return CrmAccent::purple;
        case DealStage::shortlist:
            return CrmAccent::blue;
        case DealStage::viewing:
            return CrmAccent::cyan;
        case DealStage::offer:
        case DealStage::contract:
            return CrmAccent::amber;
        case DealStage::closed:
            return CrmAccent::green;
        case DealStage::canceled:
            return CrmAccent::red;
    }
    return CrmAccent::primary;
}

QString stageIcon(DealStage stage) {
    switch (stage) {
        case DealStage::closed:
            return QStringLiteral("verified");
        case DealStage::canceled:
            return QStringLiteral("cancel");
        default:
            return QStringLiteral("circle");
    }
}

// The order carries meaning: describePipeline pairs entry i with counts[i] and values[i], and the
// legend is built in the same order. A change here has to match the order of the per-stage arrays.
constexpr std::array<DealStage, 7> kStages = {DealStage::intake,  DealStage::shortlist, DealStage::viewing,
                                              DealStage::offer,   DealStage::contract,  DealStage::closed,
                                              DealStage::canceled};

}  // namespace

// ---- CrmWrap -------------------------------------------------------------------------------------

CrmWrap::CrmWrap(const QList<QWidget*>& children, int spacing, bool alignEnd, QWidget* parent)
    : QWidget(parent), m_children(children), m_spacing(spacing), m_alignEnd(alignEnd) {
    // The height depends on how many rows the width allows, so the policy tells a parent layout to
    // ask heightForWidth.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The wrap becomes the Qt parent and deletes the children with itself. The list keeps plain
    // pointers that place follows, so a child must not be destroyed earlier.
    for (QWidget* child : m_children) {
        child->setParent(this);
    }
}

// Breaks the children into rows and returns the total height, moving them only when `apply` is
// true. Measuring and placing share this code so that the height promised to the layout is the one
// used.
int CrmWrap::place(int width, bool apply) const {
    width = std::max(width, 1);
    struct Item {
        QWidget* widget;
        QSize size;
    };
    std::vector<std::vector<Item>> rows(1);
    int used = 0;
    for (QWidget* child : m_children) {
        // Hidden on purpose (not merely not shown yet): it takes no room.
        if (child->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
            child->testAttribute(Qt::WA_WState_Hidden)) {
            continue;
        }
        const QSize hint = child->sizeHint().expandedTo(child->minimumSizeHint());
        // A child wider than the wrap is narrowed to it, and its height is then asked for that
        // narrowed width.
        const int w = std::min(hint.width(), width);
        const int h = child->hasHeightForWidth() ? child->heightForWidth(w) : hint.height();
        // An empty row takes any child, so a wide one cannot cause endless new rows. With width
        // 200, spacing 8 and three children of 90, the second brings the row to 188; the third
        // would need 286 and starts a new row.
        if (!rows.back().empty() && used + m_spacing + w > width) {
            rows.emplace_back();
            used = 0;
        }
        used += (rows.back().empty() ? 0 : m_spacing) + w;
        rows.back().push_back({child, QSize(w, h)});
    }
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    int y = 0;
    for (const auto& row : rows) {
        // The list starts with one empty row, which stays empty when there are no children or all
        // are hidden; it must not add height.
        if (row.empty()) {
            continue;
        }
        // Starting at minus one spacing cancels the one added before the first item: two items of
        // 90 with spacing 8 give -8 + 98 + 98 = 188.
        int rowWidth = -m_spacing;
        int rowHeight = 0;
        for (const Item& item : row) {
            rowWidth += m_spacing + item.size.width();
            rowHeight = std::max(rowHeight, item.size.height());
        }
        // x is the distance from the leading edge, whichever side that is; aligning to the end
        // moves the whole row by the width left over.
        int x = m_alignEnd ? width - rowWidth : 0;
        for (const Item& item : row) {
            if (apply) {
                // Turns that distance into a left coordinate: in a width of 200, an item of 90 at
                // x 0 goes to 110 when reading from the right.
                const int left = rightToLeft ? width - x - item.size.width() : x;
                // Lower items are centred on the height of their row.
                item.widget->setGeometry(left, y + (rowHeight - item.size.height()) / 2, item.size.width(),
                                         item.size.height());
            }
            x += item.size.width() + m_spacing;
        }
        y += rowHeight + m_spacing;
    }
    // Takes off the spacing after the last row: two rows of 24 with spacing 8 reach y 64 and
    // return 56. With no rows the result would be negative, hence the floor.
    return std::max(y - m_spacing, 0);
}

int CrmWrap::heightForWidth(int width) const {
    return place(width, false);
}

// The preferred size is everything on one row; wrapping starts when the parent gives less.
QSize CrmWrap::sizeHint() const {
    int width = -m_spacing;
    int height = 0;
    for (QWidget* child : m_children) {
        const QSize hint = child->sizeHint();
        width += hint.width() + m_spacing;
        height = std::max(height, hint.height());
    }
    return {std::max(width, 0), height};
}

QSize CrmWrap::minimumSizeHint() const {
    int width = 0;
    for (QWidget* child : m_children) {
        width = std::max(width, child->minimumSizeHint().width());
    }
    // Asks for at most 120 of width, even when a child's own minimum is larger, since place
    // narrows children to fit. The height is the one needed at the current width, or at 120 when
    // the wrap is narrower.
    return {std::min(width, 120), heightForWidth(std::max(this->width(), 120))};
}

void CrmWrap::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place(width(), true);
}

void CrmWrap::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new direction leaves the size as it was, so no resize event would come to place the
    // children again.
    if (event->type() == QEvent::LayoutDirectionChange) {
        place(width(), true);
    }
}

// ---- CrmMiniSparkline ----------------------------------------------------------------------------

CrmMiniSparkline::CrmMiniSparkline(std::vector<double> values, std::optional<QColor> color,
                                   double strokeWidth, QWidget* parent)
    : QWidget(parent), m_color(std::move(color)), m_strokeWidth(strokeWidth) {
    accessibility::setRole(this, QAccessible::Chart);
    followTheme(this);
    // The stored painter still has a null series here, so the first comparison always finds a
    // difference.
    renew(crm_charts::series(std::move(values)));
}

void CrmMiniSparkline::setValues(std::vector<double> values) {
    renew(crm_charts::series(std::move(values)));
}

// Takes the handle by value because changeEvent passes the stored painter's own one. The same
// handle compares equal, so such a call repaints only for a new colour or direction.
void CrmMiniSparkline::renew(crm_charts::Series values) {
    SparklinePainter next{std::move(values), m_color.value_or(primary()), m_strokeWidth,
                          layoutDirection() == Qt::RightToLeft};
    // Compared before the move, which leaves `next` without its series.
    const bool repaint = next.shouldRepaint(m_painter);
    m_painter = std::move(next);
    if (repaint) {
        update();
    }
}

void CrmMiniSparkline::paintEvent(QPaintEvent*) {
    // A colour given by the caller wins over the theme's primary, here as in renew.
    m_painter.color = m_color.value_or(primary());
    QPainter painter(this);
    m_painter.paint(painter, QSizeF(size()));
}

void CrmMiniSparkline::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isChangeOfLook(event)) {
        renew(m_painter.values);
    }
}

// ---- CrmMiniBarChart -----------------------------------------------------------------------------

CrmMiniBarChart::CrmMiniBarChart(std::vector<double> values, QWidget* parent) : QWidget(parent) {
    accessibility::setRole(this, QAccessible::Chart);
    followTheme(this);
    renew(crm_charts::series(std::move(values)));
}

void CrmMiniBarChart::setValues(std::vector<double> values) {
    renew(crm_charts::series(std::move(values)));
}

void CrmMiniBarChart::renew(crm_charts::Series values) {
    // The grid colour takes no part in shouldRepaint; paintEvent refreshes it in any case.
    MiniBarPainter next{std::move(values), primary(), onSurfaceAt(0.08),
                        layoutDirection() == Qt::RightToLeft};
    const bool repaint = next.shouldRepaint(m_painter);
    m_painter = std::move(next);
    if (repaint) {
        update();
    }
}

void CrmMiniBarChart::paintEvent(QPaintEvent*) {
    m_painter.barColor = primary();
    m_painter.gridColor = onSurfaceAt(0.08);
    QPainter painter(this);
    m_painter.paint(painter, QSizeF(size()));
}

void CrmMiniBarChart::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isChangeOfLook(event)) {
        renew(m_painter.values);
    }
}

// ---- CrmProgressRing -----------------------------------------------------------------------------

CrmProgressRing::CrmProgressRing(double value, int diameter, double strokeWidth, std::optional<QString> label,
                                 std::optional<QString> subLabel, std::optional<QColor> color,
                                 QWidget* parent)
    : QWidget(parent), m_label(std::move(label)), m_subLabel(std::move(subLabel)), m_color(std::move(color)) {
    // Fixed and square, so a layout cannot stretch the ring.
    setFixedSize(diameter, diameter);
    m_painter.strokeWidth = strokeWidth;
    accessibility::setRole(this, QAccessible::ProgressBar);
    followTheme(this);
    setValue(value);
}

void CrmProgressRing::setValue(double value) {
    m_painter.value = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
    renew();
}

QString CrmProgressRing::centreLabel() const {
    // The percentage stands in only when no label was given; a label given as an empty string
    // stays empty.
    return m_label.value_or(percentText(m_painter.clampedValue()));
}

void CrmProgressRing::renew() {
    ProgressRingPainter next = m_painter;
    next.color = m_color.value_or(primary());
    next.trackColor = onSurfaceAt(0.10);
    const bool repaint = next.shouldRepaint(m_painter);
    m_painter = next;
    // Assistive technology gets both texts as one name, such as "65% Goal" for a value of 0.65 and
    // the sub-label "Goal".
    const QString name = m_subLabel ? centreLabel() + u' ' + *m_subLabel : centreLabel();
    if (accessibleName().isEmpty() || accessibleName() != name) {
        setAccessibleName(name);
    }
    accessibility::setValue(this, percentText(m_painter.clampedValue()));
    if (repaint) {
        update();
    }
}

void CrmProgressRing::paintEvent(QPaintEvent*) {
    m_painter.color = m_color.value_or(primary());
    m_painter.trackColor = onSurfaceAt(0.10);
    QPainter painter(this);
    const QSizeF box(size());
    m_painter.paint(painter, box);

    const AppTheme& theme = design::theme();
    const double side = std::min(box.width(), box.height());
    // A fifth of the side, within 12 to 26: a ring of 96 gets 19.2, one of 200 stops at 26.
    const double labelSize = std::clamp(side * 0.2, 12.0, 26.0);
    const QFont labelFont = design::font(theme.text.titleMedium.withSize(labelSize).withWeight(800));
    const QFont subFont = design::font(theme.text.labelSmall.withSize(std::clamp(side * 0.09, 10.0, 12.0)));
    const QFontMetricsF labelMetrics(labelFont);
    const QFontMetricsF subMetrics(subFont);
    // An empty sub-label counts as none; otherwise its line height would push the label above the
    // centre.
    const bool hasSub = m_subLabel && !m_subLabel->isEmpty();
    const double total = labelMetrics.height() + (hasSub ? subMetrics.height() : 0);
    // Label and sub-label are centred as one block, so y is the top of the label.
    double y = (box.height() - total) / 2;
    // The width left inside the ring: a side of 96 with a stroke of 8 leaves 96 - 16 - 4 = 76.
    // Longer text is elided to it and so stays off the stroke; the floor keeps the width positive
    // in tiny rings.
    const double inner = std::max(side - 2 * m_painter.strokeWidth - 4, 1.0);
    const double left = (box.width() - inner) / 2;
    painter.setFont(labelFont);
    painter.setPen(theme.scheme.onSurface);
    painter.drawText(QRectF(left, y, inner, labelMetrics.height()), Qt::AlignCenter,
                     labelMetrics.elidedText(centreLabel(), Qt::ElideRight, inner));
    y += labelMetrics.height();
    if (hasSub) {
        painter.setFont(subFont);
        painter.setPen(crm_home::secondaryText());
        painter.drawText(QRectF(left, y, inner, subMetrics.height()), Qt::AlignCenter,
                         subMetrics.elidedText(*m_subLabel, Qt::ElideRight, inner));
    }
}

void CrmProgressRing::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isChangeOfLook(event)) {
        renew();
    }
}

// ---- CrmRadarChart -------------------------------------------------------------------------------

CrmRadarChart::CrmRadarChart(std::vector<double> values, QWidget* parent) : QWidget(parent) {
    accessibility::setRole(this, QAccessible::Chart);
    followTheme(this);
    renew(crm_charts::series(std::move(values)));
}

void CrmRadarChart::setValues(std::vector<double> values) {
    renew(crm_charts::series(std::move(values)));
}

void CrmRadarChart::renew(crm_charts::Series values) {
    // No direction is passed, so a change of layout direction alone finds no difference and does
    // not repaint.
    RadarPainter next{std::move(values), primary(), onSurfaceAt(0.10)};
    const bool repaint = next.shouldRepaint(m_painter);
    m_painter = std::move(next);
    if (repaint) {
        update();
    }
}

void CrmRadarChart::paintEvent(QPaintEvent*) {
    m_painter.color = primary();
    m_painter.webColor = onSurfaceAt(0.10);
    QPainter painter(this);
    m_painter.paint(painter, QSizeF(size()));
}

void CrmRadarChart::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isChangeOfLook(event)) {
        renew(m_painter.values);
    }
}

// ---- The pipeline chart --------------------------------------------------------------------------

namespace crm_charts {

// The braces fill the members by position, counts before values; both come from the deals as they
// are at this call.
PipelineSeries pipelineSeries(const AppState& state) {
    return {crm_dashboard::dealCountPerStage(state.deals()), crm_dashboard::dealValuePerStage(state.deals())};
}

// Puts the picture into words, one part per stage with its count and amount, for those who cannot
// see the bars.
QString describePipeline(const PipelineSeries& series) {
    QStringList parts;
    for (std::size_t i = 0; i < kStages.size(); ++i) {
        // Counts are stored as doubles for the painter; the cast prints 3 and not a decimal form.
        // The amount is filled in after copy() has returned the template, so the text looked up is
        // the same for every amount.
        parts << design::context().copy(crm_home::enumLabel(kStages[i])) + QStringLiteral(": ") +
                     QString::number(static_cast<long long>(series.counts[i])) + QStringLiteral(" • ") +
                     ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("AED {value1}")),
                                          {{QStringLiteral("value1"), crm_home::money(series.values[i])}});
    }
    return design::context().copy(QStringLiteral("Pipeline Performance")) + QStringLiteral(". ") +
           parts.join(QStringLiteral(", "));
}

}  // namespace crm_charts

// The two series are created once and kept. renew hands on the same handles, so after the first
// call only a new colour or direction brings a repaint.
CrmPipelineArea::CrmPipelineArea(const crm_charts::PipelineSeries& series, QWidget* parent)
    : QWidget(parent),
      m_counts(crm_charts::series(toVector(series.counts))),
      m_values(crm_charts::series(toVector(series.values))) {
    accessibility::setRole(this, QAccessible::Chart);
    setAccessibleName(crm_charts::describePipeline(series));
    followTheme(this);
    renew();
}

void CrmPipelineArea::renew() {
    PipelinePainter next{m_counts, m_values, primary(), onSurfaceAt(0.08),
                         layoutDirection() == Qt::RightToLeft};
    const bool repaint = next.shouldRepaint(m_painter);
    m_painter = std::move(next);
    if (repaint) {
        update();
    }
}

void CrmPipelineArea::paintEvent(QPaintEvent*) {
    m_painter.color = primary();
    m_painter.gridColor = onSurfaceAt(0.08);
    QPainter painter(this);
    m_painter.paint(painter, QSizeF(size()));
}

void CrmPipelineArea::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isChangeOfLook(event)) {
        renew();
    }
}

CrmPipelineChart::CrmPipelineChart(const AppState& state, QWidget* parent) : QWidget(parent) {
    // Read once, at construction: the area and its description both come from this one snapshot.
    const crm_charts::PipelineSeries series = crm_charts::pipelineSeries(state);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_area = new CrmPipelineArea(series, this);
    // The painter scales to whatever height it gets; at 210 the tallest bar is 174 high, with 18
    // free above and below.
    m_area->setFixedHeight(210);
    column->addWidget(m_area);
    QList<QWidget*> chips;
    // Walks the stages in the order of the bars, so chips and bars read alike; in a right-to-left
    // layout the wrap and the painter both start from the right.
    for (const DealStage stage : kStages) {
        auto* chip = crm_home::statusChip(crm_home::enumLabel(stage), crm_home::pillTone(stageAccent(stage)),
                                          stageIcon(stage));
        m_legend.append(chip);
        chips.append(chip);
    }
    // The chips were created without a parent here; the wrap adopts them, and the layout then
    // gives it the height its rows need.
    column->addWidget(new CrmWrap(chips, 8, false, this));
}
