// The navigation bar and the tab bar on liquid glass: the standard controls' behaviour with the liquid look.
#include "kivo/bars/liquid_bars.h"

#include "kivo/content/cached_image.h"
#include "kivo/controls/tab_slot.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

#include <algorithm>
#include <utility>

namespace {

// A navigation destination: the icon (or its picture) on a pill indicator when selected, the label below.
class DestinationSlot final : public TabSlot {
public:
    static constexpr double kPictureSide = 26;
    DestinationSlot(const NavigationDestination& destination, QWidget* parent)
        : TabSlot(destination.label, parent, 20), m_destination(destination) {
        setPicture(destination.picture);
    }
    void setPicture(const QString& address) {
        if (address == m_destination.picture && (!m_picture.isNull() || m_reply)) {
            return;
        }
        m_destination.picture = address;
        m_picture = QImage();
        if (QPointer<QNetworkReply> running = std::exchange(m_reply, nullptr)) {
            running->abort();
        }
        update();
        const cached_image::Source source = cached_image::sourceOf(address);
        if (source == cached_image::Source::empty) {
            return;
        }
        if (source != cached_image::Source::network) {
            // A picture of the app's own or a local file is at hand.
            m_picture.load(source == cached_image::Source::asset ? app_assets::path(address) : address);
            return;
        }
        const std::optional<int> width = cached_image::decodeWidth(kPictureSide, devicePixelRatioF());
        QPointer<DestinationSlot> self(this);
        m_reply = cached_image::loadNetworkImage(address, width, this, [self, address](const QImage& image) {
            if (self && self->m_destination.picture == address) {
                self->m_picture = image;
                self->m_reply = nullptr;
                self->update();
            }
        });
    }
    [[nodiscard]] bool showsPicture() const { return !m_destination.picture.isEmpty() && !m_picture.isNull(); }
    std::function<QColor(bool)> iconColor;
    std::function<TextStyle(bool)> labelStyle;

protected:
    void paintContent(QPainter& painter) override {
        const AppTheme& theme = design::theme();
        const ColorScheme& scheme = theme.scheme;
        const QFont font = design::font(theme.text.labelMedium);
        const QFontMetrics metrics(font);
        const double top = (height() - 32 - 4 - metrics.height()) / 2.0;
        const QRectF indicator(width() / 2.0 - 32, top, 64, 32);
        if (m_selected) {
            painter.fillPath(CornerRadii::all(16).path(indicator), scheme.secondaryContainer);
        }
        const QString icon = m_selected && !m_destination.selectedIcon.isEmpty() ? m_destination.selectedIcon
                                                                                 : m_destination.icon;
        if (showsPicture()) {
            const double half = kPictureSide / 2;
            const QRectF box(indicator.center() - QPointF(half, half), QSizeF(kPictureSide, kPictureSide));
            QPainterPath round;
            round.addEllipse(box);
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setClipPath(round);
            painter.drawImage(cached_image::fitRect(m_picture.size(), box, ImageFit::cover), m_picture);
            painter.restore();
        } else {
            app_icons::paint(painter, QRectF(indicator.center() - QPointF(12, 12), QSizeF(24, 24)), icon,
                             iconColor ? iconColor(m_selected)
                                       : (m_selected ? scheme.onSecondaryContainer : scheme.onSurfaceVariant));
        }
        const QFont shownFont = labelStyle ? design::font(labelStyle(m_selected)) : font;
        painter.setFont(shownFont);
        painter.setPen(labelStyle ? labelStyle(m_selected).color : (m_selected ? scheme.onSurface : scheme.onSurfaceVariant));
        const QRectF label(2, indicator.bottom() + 4, width() - 4, metrics.height());
        painter.drawText(label, Qt::AlignCenter,
                         metrics.elidedText(m_destination.label, Qt::ElideRight, int(label.width())));
    }

private:
    NavigationDestination m_destination;
    QImage m_picture;
    QPointer<QNetworkReply> m_reply;
};

// A tab: a soft primary pill with a faint outline behind the selected label.
class LiquidTab final : public TabSlot {
public:
    LiquidTab(const QString& label, std::function<TextStyle(bool)> style, std::function<double()> weight,
              std::function<bool()> solid, QWidget* parent)
        : TabSlot(label, parent, 999), m_label(label), m_style(std::move(style)), m_weight(std::move(weight)),
          m_solid(std::move(solid)) {}
    void setIcon(const QString& icon) {
        m_icon = icon;
        update();
    }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& p = design::palette();
        const bool solid = m_selected && m_solid();
        // With the label mark the bar draws the selection's mark itself, under the label.
        if (m_selected && !(labelMark && labelMark())) {
            const QRectF pill = QRectF(rect()).adjusted(3, 4, -3, -4);
            painter.fillPath(CornerRadii::pill().path(pill), solid ? p.primary : p.primarySoft);
            const double weight = m_weight();
            const double half = weight / 2.0;
            // A given indicator is the selection's mark in the primary colour; the default stays faint.
            if (!solid) {
                painter.setPen(QPen(weight > 1.0 ? p.primary : colors::withOpacity(p.primary, 0.16), weight));
                painter.setBrush(Qt::NoBrush);
                painter.drawPath(CornerRadii::pill().path(pill.adjusted(half, half, -half, -half)));
            }
        }
        const QColor ink = solid ? text_contrast::readableOn(p.primary, {p.onPrimary, QColor(Qt::white)})
                           : m_selected ? p.primaryText
                                        : p.textSecondary;
        painter.setFont(design::font(m_style(m_selected)));
        painter.setPen(ink);
        if (m_icon.isEmpty()) {
            painter.drawText(rect(), Qt::AlignCenter, m_label);
            return;
        }
        // The icon over the label.
        const QFontMetrics metrics(painter.font());
        const double icon = 20;
        const double top = (height() - icon - 2 - metrics.height()) / 2;
        app_icons::paint(painter, QRectF((width() - icon) / 2, top, icon, icon), m_icon, ink);
        painter.drawText(QRectF(0, top + icon + 2, width(), metrics.height()), Qt::AlignCenter, m_label);
    }

public:
    std::function<bool()> labelMark;

private:
    QString m_label;
    QString m_icon;
    std::function<TextStyle(bool)> m_style;
    std::function<double()> m_weight;
    std::function<bool()> m_solid;
};

}  // namespace

// ---- ZeltoLiquidNavigationBar ----------------------------------------------------------------------

ZeltoLiquidNavigationBar::ZeltoLiquidNavigationBar(QList<NavigationDestination> destinations, QWidget* parent)
    : QWidget(parent), m_surface(new KivoLiquidSurface(KivoGlassRole::chrome, this)) {
    accessibility::setRole(this, QAccessible::PageTabList);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 4, 8, 6);
    outer->addWidget(m_surface);
    m_surface->setRadii(CornerRadii::pill());
    m_surface->setGlassAllowed(true);
    m_surface->setElevated(true);
    m_surface->setFixedHeight(80 + 2 * KivoLiquidSurface::kShadowMargin);
    auto* row = new QHBoxLayout(m_surface);
    row->setSpacing(0);
    for (int i = 0; i < destinations.size(); ++i) {
        auto* slot = new DestinationSlot(destinations.at(i), m_surface);
        connect(slot, &TapControl::tapped, this, [this, i] {
            if (m_onSelected) {
                m_onSelected(i);
            }
        });
        row->addWidget(slot, 1);
        m_slots.append(slot);
    }
    setSelectedIndex(0);
}

void ZeltoLiquidNavigationBar::setDestinationPicture(int index, const QString& address) {
    if (index >= 0 && index < m_slots.size()) {
        static_cast<DestinationSlot*>(m_slots.at(index))->setPicture(address);
    }
}

bool ZeltoLiquidNavigationBar::showsPicture(int index) const {
    return index >= 0 && index < m_slots.size() && static_cast<const DestinationSlot*>(m_slots.at(index))->showsPicture();
}

void ZeltoLiquidNavigationBar::setIconColor(std::function<QColor(bool selected)> color) {
    for (TapControl* slot : m_slots) {
        static_cast<DestinationSlot*>(slot)->iconColor = color;
        slot->update();
    }
}

void ZeltoLiquidNavigationBar::setLabelStyle(std::function<TextStyle(bool selected)> style) {
    for (TapControl* slot : m_slots) {
        static_cast<DestinationSlot*>(slot)->labelStyle = style;
        slot->update();
    }
}

void ZeltoLiquidNavigationBar::setSelectedIndex(int index) {
    m_selected = index;
    for (int i = 0; i < m_slots.size(); ++i) {
        static_cast<DestinationSlot*>(m_slots.at(i))->setSelected(i == index);
    }
}

// ---- ZeltoLiquidTabBar -----------------------------------------------------------------------------

namespace {

// Scrolls `scroll` the least that shows `tab` (a child of its content) whole, with a margin, in
// either text direction (right to left, the content's right end shows at the bar's start).
void revealLiquidTab(QScrollArea* scroll, const QWidget* tab) {
    QWidget* content = scroll->widget();
    const int viewport = scroll->viewport()->width();
    const int total = content->width();
    if (total <= viewport) {
        return;
    }
    constexpr int kMargin = 12;
    const int left = tab->x();
    const int right = tab->x() + tab->width();
    const bool rtl = scroll->layoutDirection() == Qt::RightToLeft;
    QScrollBar* bar = scroll->horizontalScrollBar();
    // Where the content stands for the bar's value (right to left, a value of 0 shows its right end).
    int offset = rtl ? viewport - total + bar->value() : -bar->value();
    if (right + offset > viewport) {
        offset = viewport - right - kMargin;
    }
    if (left + offset < 0) {
        offset = kMargin - left;
    }
    offset = std::clamp(offset, viewport - total, 0);
    bar->setValue(rtl ? offset + total - viewport : -offset);
    // The scroll area moves its content only when the value changes: a new direction keeps the value.
    content->move(offset, content->y());
}

// The label mark of a tab bar: a layer over the tabs, blind to the pointer, painting the bar `rect` gives
// in the primary colour (3 high, top corners rounded 3).
class TabMarkLayer final : public QWidget {
public:
    TabMarkLayer(std::function<QRectF()> rect, QWidget* parent) : QWidget(parent), m_rect(std::move(rect)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QRectF mark = m_rect();
        if (mark.isEmpty()) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(mark);
        painter.setPen(Qt::NoPen);
        painter.setBrush(design::palette().primary);
        painter.drawRoundedRect(mark.adjusted(0, 0, 0, 3), 3, 3);
    }

private:
    std::function<QRectF()> m_rect;
};

}  // namespace

namespace liquid_tab_bar {

TabAlignment alignmentFor(std::optional<TabAlignment> given, bool scrollable) {
    if (given) {
        return *given;
    }
    return scrollable ? TabAlignment::start : TabAlignment::fill;
}

}  // namespace liquid_tab_bar

ZeltoLiquidTabBar::ZeltoLiquidTabBar(const QStringList& tabs, QWidget* parent)
    : KivoLiquidSurface(KivoGlassRole::control, parent), m_labels(tabs) {
    accessibility::setRole(this, QAccessible::PageTabList);
    setRadii(CornerRadii::pill());
    setBlurOverride(0.0);
    setGlassAllowed(true);
    setElevated(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->viewport()->installEventFilter(this);
    layout->addWidget(m_scroll);
    m_content = new QWidget();
    m_content->setAutoFillBackground(false);
    for (int i = 0; i < tabs.size(); ++i) {
        auto* tab = new LiquidTab(
            tabs.at(i), [this](bool selected) { return styleFor(selected); }, [this] { return m_indicatorWeight.value_or(1.0); },
            [this] { return m_solidSelection; }, m_content);
        tab->labelMark = [this] { return m_labelIndicator; };
        connect(tab, &TapControl::tapped, this, [this, i] {
            setCurrentIndex(i);
            if (m_onTap) {
                m_onTap(i);
            }
        });
        m_tabs.append(tab);
    }
    m_scroll->setWidget(m_content);
    // The scroll area fills what it holds by default; these views lie on glass.
    m_content->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    setFixedHeight(48);
    setCurrentIndex(0);
    connect(&DesignContext::instance(), &DesignContext::changed, this, &ZeltoLiquidTabBar::place);
}

void ZeltoLiquidTabBar::setCurrentIndex(int index) {
    if (m_tabs.isEmpty()) {
        return;
    }
    const int clamped = std::clamp(index, 0, int(m_tabs.size()) - 1);
    const bool changed = clamped != m_current;
    m_current = clamped;
    for (int i = 0; i < m_tabs.size(); ++i) {
        static_cast<LiquidTab*>(m_tabs.at(i))->setSelected(i == m_current);
    }
    if (m_scrollable) {
        revealLiquidTab(m_scroll, m_tabs.at(m_current));
    }
    if (changed) {
        moveMark(true);
        Q_EMIT currentChanged(m_current);
    }
}

void ZeltoLiquidTabBar::setLabelIndicator(bool on) {
    if (on == m_labelIndicator) {
        return;
    }
    m_labelIndicator = on;
    if (on && m_mark == nullptr) {
        m_markMotion = new QVariantAnimation(this);
        m_markMotion->setStartValue(0.0);
        m_markMotion->setEndValue(1.0);
        // The tab bar's usual ease.
        QEasingCurve ease(QEasingCurve::BezierSpline);
        ease.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
        m_markMotion->setEasingCurve(ease);
        connect(m_markMotion, &QVariantAnimation::valueChanged, this, [this] { m_mark->update(); });
        m_mark = new TabMarkLayer([this] { return shownMark(); }, m_content);
    }
    if (m_mark != nullptr) {
        m_mark->setVisible(on);
    }
    for (TapControl* tab : m_tabs) {
        tab->update();
    }
    place();
    update();
}

void ZeltoLiquidTabBar::setStartInset(int inset) {
    m_startInset = std::max(0, inset);
    place();
}

QRectF ZeltoLiquidTabBar::markFor(int index) const {
    if (index < 0 || index >= m_tabs.size()) {
        return {};
    }
    const QWidget* tab = m_tabs.at(index);
    const int label = QFontMetrics(design::font(styleFor(true))).horizontalAdvance(m_labels.at(index));
    const double x = tab->x() + (tab->width() - label) / 2.0;
    return {x, double(tab->height() - 3), double(label), 3.0};
}

QRectF ZeltoLiquidTabBar::shownMark() const {
    if (!m_labelIndicator || m_markMotion == nullptr) {
        return {};
    }
    if (m_markMotion->state() != QAbstractAnimation::Running) {
        return m_markTo;
    }
    const double t = m_markMotion->currentValue().toDouble();
    const auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return {QPointF(mix(m_markFrom.left(), m_markTo.left()), m_markTo.top()),
            QPointF(mix(m_markFrom.right(), m_markTo.right()), m_markTo.bottom())};
}

QRectF ZeltoLiquidTabBar::indicatorRect() const {
    if (!m_labelIndicator) {
        return {};
    }
    return shownMark().translated(m_content->mapTo(this, QPoint(0, 0)));
}

void ZeltoLiquidTabBar::moveMark(bool animate) {
    if (!m_labelIndicator || m_mark == nullptr) {
        return;
    }
    const QRectF target = markFor(m_current);
    const int ms = DesignContext::instance().animationsDisabled() ? 0 : m_indicatorMotionMs.value_or(300);
    if (animate && ms > 0 && !m_markTo.isEmpty() && target != m_markTo) {
        m_markFrom = shownMark();
        m_markTo = target;
        m_markMotion->stop();
        m_markMotion->setDuration(ms);
        m_markMotion->start();
    } else {
        m_markMotion->stop();
        m_markTo = target;
    }
    m_mark->update();
}

void ZeltoLiquidTabBar::paintEvent(QPaintEvent* event) {
    // The label mark's bar lies on what holds it, without glass of its own.
    if (!m_labelIndicator) {
        KivoLiquidSurface::paintEvent(event);
    }
}

void ZeltoLiquidTabBar::setIcons(const QStringList& icons) {
    for (int i = 0; i < m_tabs.size(); ++i) {
        static_cast<LiquidTab*>(m_tabs.at(i))->setIcon(i < icons.size() ? icons.at(i) : QString());
    }
    m_hasIcons = std::any_of(icons.begin(), icons.end(), [](const QString& icon) { return !icon.isEmpty(); });
    setFixedHeight(m_hasIcons ? 64 : 48);
    updateGeometry();
    place();
}

void ZeltoLiquidTabBar::setSolidSelection(bool solid) {
    m_solidSelection = solid;
    for (TapControl* tab : m_tabs) {
        tab->update();
    }
}

void ZeltoLiquidTabBar::setScrollable(bool scrollable) {
    m_scrollable = scrollable;
    place();
}

void ZeltoLiquidTabBar::setTabAlignment(std::optional<TabAlignment> alignment) {
    m_alignment = alignment;
    place();
}

void ZeltoLiquidTabBar::setLabelPadding(std::optional<QMargins> padding) {
    m_labelPadding = padding;
    place();
}

void ZeltoLiquidTabBar::setLabelStyle(std::optional<TextStyle> style) {
    m_labelStyle = std::move(style);
    place();
}

void ZeltoLiquidTabBar::setUnselectedLabelStyle(std::optional<TextStyle> style) {
    m_unselectedLabelStyle = std::move(style);
    place();
}

void ZeltoLiquidTabBar::setIndicatorWeight(std::optional<double> weight) {
    m_indicatorWeight = weight;
    for (TapControl* tab : m_tabs) {
        tab->update();
    }
}

void ZeltoLiquidTabBar::setPadding(std::optional<QMargins> padding) {
    layout()->setContentsMargins(padding.value_or(QMargins()));
    place();
}

TextStyle ZeltoLiquidTabBar::styleFor(bool selected) const {
    const std::optional<TextStyle>& given = selected ? m_labelStyle : m_unselectedLabelStyle;
    return given.value_or(design::theme().text.labelLarge);
}

TabAlignment ZeltoLiquidTabBar::effectiveAlignment() const {
    return liquid_tab_bar::alignmentFor(m_alignment, m_scrollable);
}

int ZeltoLiquidTabBar::naturalWidth(int index) const {
    const QMargins padding = m_labelPadding.value_or(QMargins(16, 0, 16, 0));
    // Room for the wider of its two looks, so the selection never moves the tabs (and, with the pill, for
    // the pill's inset).
    const int label = std::max(QFontMetrics(design::font(styleFor(true))).horizontalAdvance(m_labels.at(index)),
                               QFontMetrics(design::font(styleFor(false))).horizontalAdvance(m_labels.at(index)));
    return label + padding.left() + padding.right() + (m_labelIndicator ? 0 : 6);
}

QSize ZeltoLiquidTabBar::sizeHint() const {
    const QMargins padding = layout()->contentsMargins();
    int total = padding.left() + padding.right() + m_startInset;
    for (int i = 0; i < m_labels.size(); ++i) {
        total += naturalWidth(i);
    }
    return {total, m_hasIcons ? 64 : 48};
}

void ZeltoLiquidTabBar::resizeEvent(QResizeEvent* event) {
    KivoLiquidSurface::resizeEvent(event);
    place();
}

void ZeltoLiquidTabBar::changeEvent(QEvent* event) {
    KivoLiquidSurface::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        place();
    }
}

bool ZeltoLiquidTabBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        place();
    }
    return KivoLiquidSurface::eventFilter(watched, event);
}

void ZeltoLiquidTabBar::place() {
    const int count = int(m_tabs.size());
    if (count == 0) {
        return;
    }
    const int available = m_scroll->viewport()->width();
    const int h = height();
    const TabAlignment alignment = effectiveAlignment();
    QList<int> widths;
    int total = m_startInset;
    for (int i = 0; i < count; ++i) {
        widths.append(naturalWidth(i));
        total += widths.last();
    }
    if (alignment == TabAlignment::fill && !m_scrollable) {
        widths.fill(available / count);
        total = available / count * count;
    }
    const int contentWidth = m_scrollable ? std::max(total, available) : available;
    m_content->setFixedSize(contentWidth, h);
    int x = m_startInset;
    if (alignment == TabAlignment::center) {
        x = std::max(0, (contentWidth - total) / 2) + m_startInset;
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < count; ++i) {
        const int w = widths.at(i);
        m_tabs.at(i)->setGeometry(rtl ? contentWidth - x - w : x, 0, w, h);
        x += w;
    }
    if (m_scrollable) {
        revealLiquidTab(m_scroll, m_tabs.at(m_current));
    }
    if (m_mark != nullptr) {
        m_mark->setGeometry(0, 0, contentWidth, h);
        m_mark->raise();
        moveMark(false);
    }
}
