// The small controls of the project-map screens.
#include "screens/maps/map_controls.h"

#include "kivo/map/map_tile_layer.h"
#include "kivo/pages/status_pill.h"
#include "services/maps/map_shared_format.h"
#include "services/maps/map_styles.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/painted_text.h"
#include "ui/controls/pans_content.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QFontMetricsF>
#include <QEvent>
#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Takes the theme's labelMedium and changes just size and weight, so the rest of the style follows
// the theme. Measuring and painting must ask for the same pair, or widths won't fit the text.
QFont controlFont(double size, int weight) {
    TextStyle style = design::theme().text.labelMedium;
    style.size = size;
    style.weight = weight;
    return design::font(style);
}

void paintControlIcon(QPainter& painter, const QRectF& box, const QString& icon, const QColor& color) {
    // When the named icon can't be painted, a circle takes its place, so the control doesn't look
    // blank.
    if (!app_icons::paint(painter, box, icon, color)) {
        app_icons::paint(painter, box, u"circle", color);
    }
}

void paintControlPill(QPainter& painter, const QRectF& box, double radius) {
    const KivoPalette& palette = design::palette();
    painter.setPen(QPen(colors::withOpacity(palette.divider, 0.58), 1.0));
    painter.setBrush(colors::withOpacity(palette.surfaceElevated, 0.96));
    // The 1 px pen is centred on the path; half a pixel of inset keeps the whole stroke inside the
    // box.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void nameControl(QWidget* widget, const QString& name) {
    widget->setToolTip(name);
    widget->setAccessibleName(name);
}

}  // namespace

namespace map_controls {

TileLayerOptions tileOptions() {
    // The style is read once, at the call. After a style change the options have to be asked for
    // again.
    const MapStyleConfig config = map_styles::configFor(map_styles::mapStyleNotifier().value());
    TileLayerOptions options;
    options.urlTemplate = config.urlTemplate();
    options.subdomains = config.subdomains;
    options.fallbackTemplate = config.fallbackUrl;
    options.background = QColor(0xE0, 0xE0, 0xE0);
    // Satellite is tested first, so its credit doesn't depend on cartoStyle; of the other styles,
    // one without a cartoStyle credits OpenStreetMap alone.
    options.attribution = config.style == MapStyle::satellite ? QStringLiteral("© Esri")
                          : config.cartoStyle.isEmpty()      ? QStringLiteral("© OpenStreetMap")
                                                             : QStringLiteral("© OpenStreetMap © CARTO");
    return options;
}

QColor statusColor(const QString& status) {
    const KivoPalette& palette = design::palette();
    switch (map_shared::getStatusColor(status)) {
        case map_shared::MapStatusTone::green: return palette.success;
        case map_shared::MapStatusTone::red: return palette.danger;
        case map_shared::MapStatusTone::blue: return palette.info;
        // Grey leaves the switch for the neutral colour below. makeMapStatusChip() maps the same
        // tones to pill tones, so a change here usually belongs there too.
        case map_shared::MapStatusTone::grey: break;
    }
    return palette.textTertiary;
}

namespace {

// The shadow's own layer: the box's shape in black, grown and faded step by step so the steps add up to
// the asked strength under the box and fade to nothing `blur` beyond it.
class ShadowLayer final : public QWidget {
public:
    ShadowLayer(double radius, double opacity, double down, double blur, QWidget* parent)
        : QWidget(parent), m_radius(radius), m_opacity(opacity), m_down(down), m_blur(blur) {
        // The layer covers more than the box it shades, so it must let clicks through to the
        // widgets around it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        // A picture only: nothing for a screen reader.
        accessibility::setReaderHidden(this, true);
    }
    // Room around the box for the shadow's reach.
    [[nodiscard]] int reach() const { return int(std::ceil(m_blur + m_down)); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Undoes the margin that follow() added, then drops the shape by m_down. For a 38 px
        // control with blur 18 and down 8, reach is 26: the layer is 90 px square and the box is
        // 38 px again, 8 px lower.
        const QRectF box = QRectF(rect()).adjusted(reach(), reach(), -reach(), -reach()).translated(0, m_down);
        constexpr int kSteps = 8;
        QColor black(Qt::black);
        // Each step's share, so that all of them together make the asked strength.
        black.setAlphaF(float(1.0 - std::pow(1.0 - m_opacity, 1.0 / kSteps)));
        // Stacked layers multiply what they let through, so the share isn't a plain eighth. For
        // 0.16 it is 1 - 0.84^(1/8), about 0.0216, and eight of them let 0.84 through again.
        painter.setBrush(black);
        for (int step = 1; step <= kSteps; ++step) {
            // With blur 18, grow runs from -6.75 at step 1 to +9 at step 8. The middle lies under
            // all eight shapes and the outer rim under one, which makes the soft edge.
            const double grow = m_blur * (double(step) / kSteps - 0.5);
            // The radius grows with the shape so the corners stay concentric: 14 becomes 7.25 at
            // the first step and 23 at the last. The floor of 0 covers boxes with small radii.
            const double radius = std::max(0.0, m_radius + grow);
            painter.drawRoundedRect(box.adjusted(-grow, -grow, grow, grow), radius, radius);
        }
    }

private:
    double m_radius;
    double m_opacity;
    double m_down;
    double m_blur;
};

// Keeps a widget's shadow layer under it in its parent.
class ShadowFollower final : public QObject {
public:
    // The follower is a child of the target and goes with it, but the layer is the target's
    // sibling, so the destructor has to delete it. If the shared parent has already deleted the
    // layer, the QPointer is null and the delete does nothing.
    ShadowFollower(QWidget* target, double radius, double opacity, double down, double blur)
        : QObject(target), m_target(target), m_radius(radius), m_opacity(opacity), m_down(down), m_blur(blur) {
        target->installEventFilter(this);
        follow();
    }
    ~ShadowFollower() override { delete m_layer.data(); }

protected:
    // Repeats follow() whenever the target's place, parent, stacking or visibility changes, and
    // passes the event on so the target still handles it. The filter watches the target alone, so
    // moving or restacking the layer in follow() doesn't lead back here.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ParentChange:
            case QEvent::ZOrderChange:
                follow();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void follow() {
        QWidget* parent = m_target->parentWidget();
        if (parent == nullptr) {
            // Without a parent there is nowhere to put a sibling. The layer is made again when a
            // ParentChange event brings a new parent.
            delete m_layer.data();
            return;
        }
        if (!m_layer) {
            m_layer = new ShadowLayer(m_radius, m_opacity, m_down, m_blur, parent);
        } else if (m_layer->parentWidget() != parent) {
            // setParent() hides a widget; the setVisible() at the end of this method brings the
            // layer back.
            m_layer->setParent(parent);
        }
        const int reach = m_layer->reach();
        // Both geometries are in the parent's coordinates. The margin must equal the one
        // paintEvent() takes off, or the shadow no longer lines up with the target.
        m_layer->setGeometry(m_target->geometry().adjusted(-reach, -reach, reach, reach));
        m_layer->stackUnder(m_target);
        // Asks for visibility relative to the parent, so a target in a window not yet shown counts
        // as visible and its shadow appears together with it.
        m_layer->setVisible(m_target->isVisibleTo(parent));
    }
    QWidget* m_target;
    QPointer<ShadowLayer> m_layer;
    double m_radius;
    double m_opacity;
    double m_down;
    double m_blur;
};

}  // namespace

void castShadow(QWidget* widget, double radius, double opacity, double down, double blur) {
    // The follower belongs to the widget through its QObject parent, so nothing needs to keep the
    // pointer. A second call would add a second shadow on top of the first.
    new ShadowFollower(widget, radius, opacity, down, blur);
}

void paintGlassPanel(QPainter& painter, const QWidget* control, const QRectF& box, double radius) {
    liquid_paint::paint(painter, control, box,
                        ZeltoSurface::paintSpec(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard,
                                                CornerRadii::all(radius)));
}

}  // namespace map_controls

MapQuickChip::MapQuickChip(const QString& label, const QString& icon, bool selected, QWidget* parent)
    : TapControl(parent), m_label(label), m_icon(icon), m_selected(selected) {
    setFocusRingRadius(22);
    setFixedHeight(40);
    set(label, icon, selected);
}

void MapQuickChip::set(const QString& label, const QString& icon, bool selected) {
    m_label = label;
    m_icon = icon;
    m_selected = selected;
    setAccessibleName(label);
    // The width is fitted to the label here, which lets paintContent() draw the text without
    // eliding it. A label changed in another way would keep the old width.
    setFixedWidth(sizeHint().width());
    update();
}

QSize MapQuickChip::sizeHint() const {
    const double text = QFontMetricsF(controlFont(13, 600)).horizontalAdvance(m_label);
    // Padding 12, icon 18, gap 8, text, padding 12: a text of 60.2 px gives 110.2, rounded up to
    // 111. paintContent() lays out with the same numbers, so change both together.
    return {static_cast<int>(std::ceil(12 + 18 + 8 + text + 12)), 40};
}

void MapQuickChip::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    const QRectF box(rect());
    map_controls::paintGlassPanel(painter, this, box, box.height() / 2);
    const QColor ink = m_selected ? palette.primaryText : palette.textPrimary;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Mirrored by hand for right-to-left. In a chip 111 px wide the icon then starts at 81 and the
    // text spans 12 to 73, which leaves the same gap of 8.
    const QRectF icon(rtl ? box.right() - 12 - 18 : box.left() + 12, box.center().y() - 9, 18, 18);
    paintControlIcon(painter, icon, m_icon, m_selected ? ink : colors::withOpacity(ink, 0.8));
    painter.setFont(controlFont(13, 600));
    painter.setPen(m_selected ? ink : colors::withOpacity(ink, 0.85));
    const QRectF text = rtl ? QRectF(box.left() + 12, box.top(), box.width() - 12 - 18 - 8 - 12, box.height())
                            : QRectF(icon.right() + 8, box.top(), box.width() - 12 - 18 - 8 - 12, box.height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, m_label);
}

MapTinyAction::MapTinyAction(const QString& icon, const QString& tooltip, QWidget* parent)
    : TapControl(parent), m_icon(icon) {
    setFixedSize(38, 38);
    setFocusRingRadius(14);
    nameControl(this, tooltip);
    // The radius matches the 14 of the pill painted below, so the shadow follows its corners.
    map_controls::castShadow(this, 14, 0.16, 8, 18);
}

void MapTinyAction::paintContent(QPainter& painter) {
    paintControlPill(painter, QRectF(rect()), 14);
    paintControlIcon(painter, QRectF(rect()).adjusted(8.5, 8.5, -8.5, -8.5), m_icon, design::palette().textPrimary);
}

MapSideFab::MapSideFab(const QString& icon, const QString& tooltip, QWidget* parent) : TapControl(parent), m_icon(icon) {
    setFixedSize(48, 48);
    setFocusRingRadius(24);
    nameControl(this, tooltip);
}

// Without a colour the icon goes back to the palette's text colour, looked up at each paint.
// Tooltip and accessible name stay as the constructor set them.
void MapSideFab::setIcon(const QString& icon, std::optional<QColor> color) {
    m_icon = icon;
    m_color = color;
    update();
}

void MapSideFab::paintContent(QPainter& painter) {
    // A panel's 28 on a 48 square meets in the middle: round.
    map_controls::paintGlassPanel(painter, this, QRectF(rect()), 24);
    paintControlIcon(painter, QRectF(rect()).adjusted(12, 12, -12, -12), m_icon, m_color.value_or(design::palette().textPrimary));
}

MiniMapAction::MiniMapAction(const QString& icon, const QString& tooltip, QWidget* parent)
    : TapControl(parent), m_icon(icon) {
    setFixedSize(36, 36);
    setFocusRingRadius(12);
    nameControl(this, tooltip);
}

void MiniMapAction::setIcon(const QString& icon, std::optional<QColor> color) {
    m_icon = icon;
    m_color = color;
    update();
}

// Paints no background of its own, just the icon in the middle 18 px of the 36 px square.
void MiniMapAction::paintContent(QPainter& painter) {
    paintControlIcon(painter, QRectF(rect()).adjusted(9, 9, -9, -9), m_icon,
              m_color.value_or(colors::withOpacity(design::palette().textPrimary, 0.88)));
}

MapTinyStat::MapTinyStat(const QString& icon, const QString& text, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_icon = new QLabel(this);
    // Plain text keeps a value containing something like "<b>" from being read as markup.
    m_icon->setTextFormat(Qt::PlainText);
    m_icon->setFixedSize(15, 15);
    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setFont(controlFont(12, 700));
    row->addWidget(m_icon);
    row->addWidget(m_text);
    set(icon, text);
}

void MapTinyStat::set(const QString& icon, const QString& text) {
    m_iconName = icon;
    // Icon and text colour are fixed at this call, unlike in the painted controls, so after a
    // palette change set() has to run again.
    m_icon->setPixmap(app_icons::icon(icon, design::palette().textPrimary, 15).pixmap(15, 15));
    m_text->setText(text);
    QPalette colours = m_text->palette();
    colours.setColor(QPalette::WindowText, design::palette().textPrimary);
    m_text->setPalette(colours);
    setAccessibleName(text);
}

QString MapTinyStat::text() const {
    return m_text->text();
}

MapStatusDot::MapStatusDot(const QString& status, QWidget* parent) : QWidget(parent) {
    setFixedSize(12, 12);
    setStatus(status);
}

void MapStatusDot::setStatus(const QString& status) {
    m_status = status;
    // The status goes into the tooltip and accessible name as well, so it can be told without
    // seeing the colour.
    nameControl(this, map_shared::statusLabel(status));
    update();
}

void MapStatusDot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(design::palette().textPrimary, 1.4));
    painter.setBrush(map_controls::statusColor(m_status));
    // The inset of 1 leaves room for the outer half of the 1.4 px pen: the ring ends 0.3 px inside
    // the widget.
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}

StatusPill* makeMapStatusChip(const QString& status, QWidget* parent) {
    PillTone tone = PillTone::neutral;
    switch (map_shared::getStatusColor(status)) {
        case map_shared::MapStatusTone::green: tone = PillTone::success; break;
        case map_shared::MapStatusTone::red: tone = PillTone::danger; break;
        case map_shared::MapStatusTone::blue: tone = PillTone::info; break;
        case map_shared::MapStatusTone::grey: break;
    }
    auto* chip = new StatusPill(map_shared::statusLabel(status), tone, {}, parent);
    chip->setTint(0.15, 0.50);
    return chip;
}

MapInfoPill::MapInfoPill(const QString& icon, const QString& text, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_text(text) {
    setFixedHeight(22);
    setAccessibleName(text);
    // The pill may shrink to its minimumSizeHint() in a layout but doesn't grow past its
    // sizeHint().
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize MapInfoPill::sizeHint() const {
    // Text counts for at most 130 px, so a pill asks for no more than 7 + 12 + 4 + 130 + 7 = 160
    // px; longer text is elided when painted.
    const double text = std::min(130.0, QFontMetricsF(controlFont(11, 700)).horizontalAdvance(m_text));
    return {static_cast<int>(std::ceil(7 + 12 + 4 + text + 7)), 22};
}

QSize MapInfoPill::minimumSizeHint() const {
    const QFontMetricsF metrics(controlFont(11, 700));
    const QString least = m_text.left(2) + QChar(0x2026);
    // The least width shows two characters and an ellipsis. A text such as "2B" is narrower than
    // that with the ellipsis added, so its own width is used instead.
    const double text = std::min(metrics.horizontalAdvance(least), metrics.horizontalAdvance(m_text));
    return {std::min(sizeHint().width(), static_cast<int>(std::ceil(7 + 12 + 4 + text + 7))), 22};
}

MapInfoPillRow::MapInfoPillRow(QWidget* parent) : QWidget(parent) {
    setFixedHeight(24);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The pills past its edges are scrolled to, not cut short.
    pans_content::mark(this);
}

void MapInfoPillRow::addPill(MapInfoPill* pill) {
    // The row becomes the pill's parent and so deletes it. m_pills holds plain pointers, so an
    // added pill must live as long as the row. Reparenting hides the pill until place() shows it.
    pill->setParent(this);
    m_pills.push_back(pill);
    place();
    updateGeometry();
}

QSize MapInfoPillRow::sizeHint() const {
    int width = 0;
    for (const MapInfoPill* pill : m_pills) {
        // The gap of 6 goes before each pill but the first: three pills of 60 px give 60 + 66 + 66
        // = 192.
        width += pill->sizeHint().width() + (width > 0 ? 6 : 0);
    }
    return {width, 24};
}

QSize MapInfoPillRow::minimumSizeHint() const {
    // A minimum width of 0 keeps many pills from forcing the parent wider.
    return {0, 24};
}

// How far the row can scroll: pills of 192 px in a row of 150 leave 42, and 0 when they fit.
int MapInfoPillRow::room() const {
    return std::max(0, sizeHint().width() - width());
}

// Returns whether the pills moved. With room 42 and offset 30, a scroll of 22 stops at 42 and
// returns true; the next one in that direction returns false.
bool MapInfoPillRow::scrollBy(int pixels) {
    const int now = std::clamp(m_offset + pixels, 0, room());
    if (now == m_offset) {
        return false;
    }
    m_offset = now;
    place();
    return true;
}

void MapInfoPillRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A wider row has less room to scroll. Growing from 150 to 180 px cuts the room from 42 to 12,
    // and an offset left at 42 would show a gap after the last pill.
    m_offset = std::clamp(m_offset, 0, room());
    place();
}

void MapInfoPillRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        place();
    }
}

void MapInfoPillRow::wheelEvent(QWheelEvent* event) {
    const int pixels = map_controls::sidewaysWheelPixels(event->angleDelta(), (event->modifiers() & Qt::ShiftModifier) != 0,
                                                         layoutDirection() == Qt::RightToLeft);
    // At either end the event is ignored, so it goes on to the parent and a surrounding list can
    // scroll.
    if (pixels != 0 && scrollBy(pixels)) {
        event->accept();
    } else {
        event->ignore();
    }
}

// Lays the pills out from the leading edge, shifted by m_offset. In a 150 px row a first pill of
// 60 sits at 0, or at 90 when right-to-left; with offset 42 it moves to -42, or to 132.
void MapInfoPillRow::place() {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int x = -m_offset;
    for (MapInfoPill* pill : m_pills) {
        const int wanted = pill->sizeHint().width();
        pill->setGeometry(rtl ? width() - x - wanted : x, 1, wanted, 22);
        pill->show();
        x += wanted + 6;
    }
}

int map_controls::sidewaysWheelPixels(QPoint angleDelta, bool shifted, bool rightToLeft) {
    // The larger axis decides. A vertical turn counts only with Shift held, where turning down
    // moves towards later pills; otherwise the result is 0 and wheelEvent() leaves the turn to the
    // parent.
    const int turn = std::abs(angleDelta.x()) > std::abs(angleDelta.y()) ? (rightToLeft ? angleDelta.x() : -angleDelta.x())
                     : shifted                                           ? -angleDelta.y()
                                                                         : 0;
    // One notch of 120 gives 90 px. Multiplying first matters in whole numbers: 60 * 90 / 120 is
    // 45, while 60 / 120 would already be 0.
    return turn * 90 / 120;
}

void MapInfoPill::paintEvent(QPaintEvent*) {
    const KivoPalette& palette = design::palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors::withOpacity(palette.surfaceElevated, 0.72));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF icon(rtl ? box.right() - 7 - 12 : box.left() + 7, box.center().y() - 6, 12, 12);
    paintControlIcon(painter, icon, m_icon, palette.textPrimary);
    painter.setFont(controlFont(11, 700));
    painter.setPen(palette.textPrimary);
    const QRectF text(rtl ? box.left() + 7 : icon.right() + 4, box.top(), box.width() - 7 - 12 - 4 - 7, box.height());
    // Elided with the font sizeHint() measures with. At its full hint a pill under the 130 px cap
    // shows its whole text: 60.2 px asks for a width of 91, which leaves 61 here.
    const QString shown = painted_text::elided(painter.font(), m_text, text.width());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, shown);
}
