// Small glass controls over maps and content: circle button, back icon, pill button, segmented tabs.
#include "kivo/overlays/overlay_controls.h"

#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/frame_animation.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/painted_text.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace overlay_controls {

// Returning nothing rather than an empty string lets circleRect, resize and paintContent all ask
// the same question: is there a badge to make room for? 99 gives "99", 100 gives "99+".
std::optional<QString> badgeText(std::optional<int> count) {
    if (!count || *count <= 0) {
        return std::nullopt;
    }
    return *count < 100 ? QString::number(*count) : QStringLiteral("99+");
}

bool iconsOnly(double textScale) {
    return textScale >= 1.7;
}

}  // namespace overlay_controls

namespace {

// The overlay-role panel look of a control that is its own surface.
void paintOverlaySurface(QPainter& painter, const QWidget* widget, const QRectF& box, double radius,
                         ZeltoSurfaceRole role, std::optional<QColor> accent) {
    // Theme and appearance are read at every paint and nothing is cached, so a repaint is enough
    // to pick up a change of either.
    const DesignContext& context = DesignContext::instance();
    LiquidPaintSpec spec{surface_rules::glassRoleFor(role), CornerRadii::all(radius),
                         context.theme().tokens.surface, context.appearance().usesGlassFor(role)};
    spec.accent = std::move(accent);
    liquid_paint::paint(painter, widget, box, spec);
}

// Works on a copy of the theme's style, so the changed weight stays with the caller.
TextStyle labelStyle(int weight) {
    TextStyle style = design::theme().text.labelLarge;
    style.weight = weight;
    return style;
}

}  // namespace

// ---- ZeltoOverlayCircleButton ----------------------------------------------------------------------

ZeltoOverlayCircleButton::ZeltoOverlayCircleButton(const QString& icon, const QString& tooltip, double size,
                                                   QWidget* parent)
    : TapControl(parent, 0.96), m_icon(icon), m_tooltip(tooltip), m_size(size) {
    setFocusRingRadius(size / 2);
    setWithTooltip(true);
    resize();
}

// The button owns its child: the previous one is deleted at once and the new one is parented here.
// Null brings the icon back.
void ZeltoOverlayCircleButton::setChild(QWidget* child) {
    delete m_child;
    m_child = child;
    if (child != nullptr) {
        child->setParent(this);
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
        // setParent hides a widget, so it has to be shown again.
        child->show();
    }
    resize();
}

void ZeltoOverlayCircleButton::setButtonSize(double size) {
    if (size == m_size) {
        return;
    }
    m_size = size;
    setFocusRingRadius(size / 2);
    resize();
}

void ZeltoOverlayCircleButton::setBadgeCount(std::optional<int> count) {
    if (count == m_badge) {
        return;
    }
    m_badge = count;
    // A badge that appears or goes changes the widget's size by 2; a mere change of number keeps
    // the size, and resize() then serves for its repaint.
    resize();
}

void ZeltoOverlayCircleButton::setSelected(bool selected) {
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    update();
}

void ZeltoOverlayCircleButton::setIcon(const QString& icon) {
    if (icon != m_icon) {
        m_icon = icon;
        update();
    }
}

void ZeltoOverlayCircleButton::setWithTooltip(bool withTooltip) {
    m_withTooltip = withTooltip;
    setToolTip(withTooltip ? m_tooltip : QString());
    setAccessibleName(withTooltip ? m_tooltip : QString());
}

// The circle gives way to the badge at the top and at the end side. At size 48 with a badge the
// widget is 50 square and the circle lies at (0, 2) left to right, at (2, 2) right to left;
// without a badge it starts at (0, 0).
QRectF ZeltoOverlayCircleButton::circleRect() const {
    const double overhang = badgeText() ? 2.0 : 0.0;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    return {rtl ? overhang : 0.0, overhang, m_size, m_size};
}

// Fixes the widget's size to the circle plus the badge's overhang. A fractional diameter is
// rounded up so the circle is not cut: 47.5 with a badge gives 48 + 2 = 50.
void ZeltoOverlayCircleButton::resize() {
    const int overhang = badgeText() ? 2 : 0;
    setFixedSize(int(std::ceil(m_size)) + overhang, int(std::ceil(m_size)) + overhang);
    // Placed here as well as in resizeEvent, because the circle can move while the widget's size
    // stays the same, as when the layout direction flips under a badge.
    if (m_child != nullptr) {
        m_child->setGeometry(circleRect().toRect());
    }
    update();
}

void ZeltoOverlayCircleButton::resizeEvent(QResizeEvent* event) {
    TapControl::resizeEvent(event);
    if (m_child != nullptr) {
        m_child->setGeometry(circleRect().toRect());
    }
}

void ZeltoOverlayCircleButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange) {
        // The overhang changes sides with the direction, so the child has to be moved and not only
        // repainted.
        resize();
    }
    TapControl::changeEvent(event);
}

void ZeltoOverlayCircleButton::paintContent(QPainter& painter) {
    const ColorScheme& scheme = design::theme().scheme;
    const QRectF circle = circleRect();
    paintOverlaySurface(painter, this, circle, m_size / 2, ZeltoSurfaceRole::overlay,
                        m_selected ? std::optional<QColor>(scheme.primary) : std::nullopt);
    if (m_child == nullptr && !m_icon.isEmpty()) {
        // At the default 48 the icon is 20.64 wide, centred on the circle and not on the widget,
        // which a badge makes larger.
        const double side = 0.43 * m_size;
        // The icon is the button's whole face: the brand hue dark enough to read on its tint when selected.
        app_icons::paintFace(painter,
                             QRectF(circle.center() - QPointF(side / 2, side / 2), QSizeF(side, side)),
                             m_icon, m_selected ? scheme.onPrimaryContainer : scheme.onSurface);
    }
    const auto badge = badgeText();
    if (!badge) {
        return;
    }
    TextStyle style = design::theme().text.labelSmall;
    style.size = 10;
    style.weight = 700;
    const QFont font = design::font(style);
    const QFontMetricsF metrics(font);
    // 4 of room on each side of the text, but at least 18, so a single digit does not shrink to a
    // sliver.
    const double w = std::max(18.0, metrics.horizontalAdvance(*badge) + 8);
    const double h = std::max(18.0, metrics.height());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The badge is held at its outer edge and grows inward over the circle. For size 48 left to
    // right the edge is 48 + 2 = 50, the widget's own right side, and an 18 wide badge covers 32
    // to 50. Right to left the edge is 2 - 2 = 0 and the badge covers 0 to 18. The top is 2 - 2 =
    // 0 in both, so nothing falls outside the widget.
    const double endEdge = rtl ? circle.left() - 2 : circle.right() + 2;
    const QRectF box(rtl ? endEdge : endEdge - w, circle.top() - 2, w, h);
    painter.fillPath(CornerRadii::all(10).path(box), scheme.primary);
    painter.setFont(font);
    painter.setPen(scheme.onPrimary);
    painter.drawText(box, Qt::AlignCenter, *badge);
}

// ---- ZeltoBackIcon ---------------------------------------------------------------------------------

ZeltoBackIcon::ZeltoBackIcon(QWidget* parent) : QWidget(parent) {
    setFixedSize(48, 48);
    accessibility::setRole(this, QAccessible::Graphic);
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Back")));
    // The accessible name is a string stored in the widget, so a repaint alone would leave the old
    // wording in place. With `this` as context the connection ends with the icon.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        setAccessibleName(DesignContext::instance().copy(QStringLiteral("Back")));
        update();
    });
}

void ZeltoBackIcon::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void ZeltoBackIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintOverlaySurface(painter, this, QRectF(rect()), 24, ZeltoSurfaceRole::overlay, std::nullopt);
    const double glyph = 17.28;
    // The chevron painter gets a size but no position, so the origin is moved instead: (48 -
    // 17.28) / 2 = 15.36 from the left and the top.
    painter.translate((width() - glyph) / 2, (height() - glyph) / 2);
    ZeltoBackChevronPainter{layoutDirection() == Qt::RightToLeft, design::theme().scheme.onSurface}.paint(
        painter, QSizeF(glyph, glyph));
}

// ---- ZeltoOverlayPillButton ------------------------------------------------------------------------

ZeltoOverlayPillButton::ZeltoOverlayPillButton(const QString& icon, const QString& label, QWidget* parent)
    : TapControl(parent, 0.96), m_icon(icon), m_label(label) {
    setFocusRingRadius(26);
    setAccessibleName(label);
    // The hint is the widest the pill gets; a tight layout may make it narrower, and the label is
    // then elided.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The hint depends on the theme's font, so the layout has to ask for it again.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { updateGeometry(); });
}

// Across: edge 14, icon 19, gap 8, label, slack 1, edge 14. A label 60 wide gives 116.
// paintContent uses the same numbers, so a change here has to be made there too.
QSize ZeltoOverlayPillButton::sizeHint() const {
    const QFontMetrics metrics(design::font(labelStyle(800)));
    // One pixel of slack: the advance is rounded, and the label must not elide at its own width.
    return {14 + 19 + 8 + metrics.horizontalAdvance(m_label) + 1 + 14,
            12 + std::max(19, metrics.height()) + 12};
}

void ZeltoOverlayPillButton::paintContent(QPainter& painter) {
    const ColorScheme& scheme = design::theme().scheme;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintOverlaySurface(painter, this, box, 26, ZeltoSurfaceRole::overlay, scheme.primary);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The weight must be the one sizeHint measured with, or the label would no longer match the
    // room reserved for it.
    const QFont font = design::font(labelStyle(800));
    const QFontMetrics metrics(font);
    // Mirrored by hand for right to left. At a width of 116 the icon then starts at 83 and the
    // text runs from 14 to 75, which keeps the gap of 8 between them.
    const double iconX = rtl ? width() - 14 - 19 : 14;
    app_icons::paint(painter, QRectF(iconX, (height() - 19) / 2.0, 19, 19), m_icon, design::palette().primaryText);
    // Never below 0, for a pill squeezed narrower than its edges, icon and gap.
    const double textWidth = std::max(0, width() - 14 - 19 - 8 - 14);
    const QRectF text(rtl ? 14 : 14 + 19 + 8, 0, textWidth, height());
    painter.setFont(font);
    painter.setPen(design::palette().primaryText);
    painted_text::drawAtStart(painter, text, Qt::AlignVCenter,
                              metrics.elidedText(m_label, Qt::ElideRight, int(textWidth)),
                              rtl ? Qt::RightToLeft : Qt::LeftToRight);
}

// ---- ZeltoOverlayTabBar ----------------------------------------------------------------------------

namespace {

// One segment of the tab bar. It does not decide whether it is selected: the bar's refresh passes
// that in through setState, and the animation only drives how far the look has followed.
class OverlayTab final : public TapControl {
public:
    OverlayTab(const ZeltoOverlayTab& tab, QWidget* parent)
        : TapControl(parent, 0.96), m_tab(tab), m_change(new FrameAnimation(std::chrono::milliseconds(200), this)) {
        // Each step of the animation repaints the tab; paintContent asks shownSelection for the
        // current strength.
        connect(m_change, &FrameAnimation::valueChanged, this, qOverload<>(&QWidget::update));
        setFocusRingRadius(999);
        accessibility::setRole(this, QAccessible::PageTab);
        setAccessibleName(tab.label);
        // Keeps the label within reach when it is elided or only the icon shows.
        setToolTip(tab.label);
        // Ignoring the width hint, together with the equal stretch in the bar's row, gives tabs
        // the same width whatever the length of their labels.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setMinimumHeight(44);
    }
    void setState(bool selected, bool iconsOnly) {
        // The bar calls this for every tab on each refresh, also when only the theme changed, so
        // an unchanged selection must not start the fade again.
        if (selected != m_selected) {
            // The fill and outline go over in 200 ms from wherever they stand (at once with motion reduced).
            m_from = shownSelection();
            // Only after m_from has been read: shownSelection works from m_selected and the
            // animation's value, and changing either first would make the look jump.
            m_selected = selected;
            if (kivo_motion::duration(this, 200) > 0 && isVisible()) {
                m_change->setValue(0);
                m_change->forward();
            } else {
                // The end of the change at once. A tab not yet on screen takes this way, so the
                // first selection appears without a fade.
                m_change->setValue(1);
            }
        }
        m_iconsOnly = iconsOnly;
        // Fill and weight say nothing to a screen reader, so the state is passed on separately.
        accessibility::setChecked(this, true, selected);
        update();
    }

protected:
    void paintContent(QPainter& painter) override {
        const ColorScheme& scheme = design::theme().scheme;
        // Half a pixel in, so that the 1 wide outline, centred on its path, stays wholly inside
        // the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath stadium = CornerRadii::pill().path(box);
        // Fill and outline fade together: halfway they have opacities of 0.225 and 0.35. At 0
        // neither is drawn.
        if (const double shown = shownSelection(); shown > 0) {
            const QColor container =
                scheme.primaryContainer.isValid() ? scheme.primaryContainer : scheme.primary;
            painter.fillPath(stadium, colors::withOpacity(container, 0.45 * shown));
            painter.setPen(QPen(colors::withOpacity(scheme.primary, 0.7 * shown), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(stadium);
        }
        // The selected tab shows by its tinted fill and weight; its label keeps the surface's text
        // colour, which stays readable on the tint in light and dark.
        const QColor color = scheme.onSurface;
        // The weight switches at once while the fill fades, so the label is measured in the weight
        // it is drawn with.
        const QFont font = design::font(labelStyle(m_selected ? 800 : 600));
        const QFontMetrics metrics(font);
        const double available = width() - 8;
        // The label gets its own width plus 1, but no more than is left beside the icon (20) and
        // the gap (5), with 4 free at each edge. In a tab 120 wide the limit is 112 - 25 = 87, so
        // a label of 60 takes 61.
        const double labelWidth = m_iconsOnly ? 0
                                              : std::min<double>(metrics.horizontalAdvance(m_tab.label) + 1,
                                                                 std::max(0.0, available - 20 - 5));
        const double total = 20 + (m_iconsOnly ? 0 : 5 + labelWidth);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Icon and label are centred as one group. With 120 and a label width of 61 the total is
        // 86 and x is 17: the icon covers 17 to 37 and the label 42 to 103. Right to left the same
        // offsets count from the right edge, with the icon at 83 and the label at 17.
        double x = (width() - total) / 2;
        const QRectF icon(rtl ? width() - x - 20 : x, (height() - 20) / 2.0, 20, 20);
        app_icons::paint(painter, icon, m_tab.icon, color);
        if (!m_iconsOnly) {
            x += 25;
            const QRectF label(rtl ? width() - x - labelWidth : x, 0, labelWidth, height());
            painter.setFont(font);
            painter.setPen(color);
            painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft,
                             metrics.elidedText(m_tab.label, Qt::ElideRight, int(labelWidth)));
        }
    }

public:
    // How far the selected look shows: 0 unselected, 1 selected, between while it changes.
    [[nodiscard]] double shownSelection() const {
        // Runs from m_from to the target, not from 0 to 1, so a change reversed midway has no
        // jump. Deselected while 0.3 shows, it starts at 0.3 and stands at 0.15 halfway.
        const double target = m_selected ? 1.0 : 0.0;
        const double t = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(m_change->value());
        return m_from + (target - m_from) * t;
    }

private:
    ZeltoOverlayTab m_tab;
    FrameAnimation* m_change;
    bool m_selected = false;
    // Where the running change began. In a new tab this and the target are both 0, so nothing
    // shows whatever the animation's value is.
    double m_from = 0.0;
    bool m_iconsOnly = false;
};

}  // namespace

// Builds one control per tab, in order, so that m_controls and m_tabs share their indices; refresh
// relies on it. The tabs are not rebuilt later.
ZeltoOverlayTabBar::ZeltoOverlayTabBar(QList<ZeltoOverlayTab> tabs, QVariant value,
                                       std::function<void(const QVariant&)> onChanged, QWidget* parent)
    : QWidget(parent),
      m_tabs(std::move(tabs)),
      m_value(std::move(value)),
      m_onChanged(std::move(onChanged)),
      m_panel(new ZeltoSurface(ZeltoSurfaceRole::chrome, ZeltoSurfaceLevel::standard, this)) {
    accessibility::setRole(this, QAccessible::PageTabList);
    m_panel->setRadius(28);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_panel);
    auto* row = new QHBoxLayout(m_panel);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(6);
    for (const ZeltoOverlayTab& tab : std::as_const(m_tabs)) {
        auto* control = new OverlayTab(tab, m_panel);
        const QVariant tabValue = tab.value;
        // A tap only reports the tab's value and leaves m_value alone. The selection moves when
        // the owner answers with setValue.
        connect(control, &TapControl::tapped, this, [this, tabValue] {
            if (m_onChanged) {
                m_onChanged(tabValue);
            }
        });
        row->addWidget(control, 1);
        m_controls.append(control);
    }
    // Runs before the bar is shown, so the initial tab is selected without a fade.
    refresh();
    // The text scale may have crossed the point where labels give way to icons.
    connect(&DesignContext::instance(), &DesignContext::changed, this, &ZeltoOverlayTabBar::refresh);
}

// Does not call m_onChanged, so an owner may call it from that callback without a loop. A value
// that matches no tab leaves none selected.
void ZeltoOverlayTabBar::setValue(const QVariant& value) {
    m_value = value;
    refresh();
}

bool ZeltoOverlayTabBar::showsLabels() const {
    return !overlay_controls::iconsOnly(DesignContext::instance().textScale());
}

void ZeltoOverlayTabBar::refresh() {
    const bool iconsOnly = !showsLabels();
    for (int i = 0; i < m_controls.size(); ++i) {
        // The cast holds because the constructor puts nothing but OverlayTab objects into
        // m_controls. Tabs with equal values would be selected together.
        static_cast<OverlayTab*>(m_controls.at(i))->setState(m_tabs.at(i).value == m_value, iconsOnly);
    }
}
