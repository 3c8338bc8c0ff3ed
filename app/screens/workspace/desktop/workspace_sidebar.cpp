// The workspace sidebar's views.
#include "screens/workspace/desktop/workspace_sidebar.h"

#include "kivo/controls/icon_button.h"
#include "kivo/overlays/overlay_search_field.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/painted_text.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QtMath>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shows the workspace navigation as a narrow rail or an expanded column, both drawn from the model
// given to setModel(). That call stores the model and then refreshes the chrome, the search field,
// the filter and the groups. Chrome and groups each keep a key of what they were built from: while
// it stays equal the widgets remain and take the new state, otherwise they are built again. Taps
// and typed text go out through the action callbacks; mode, selection and collapse change here
// only when the next model arrives.
QString glyphName(const QString& name) { return app_icons::has(name) ? name : QStringLiteral("circle"); }

QString copy(const char* english) { return design::context().copy(QString::fromUtf8(english)); }

Qt::LayoutDirection direction() { return design::context().layoutDirection(); }

// What the sidebar's built labels take from the look when they are made (the language, the colours
// set on them, the text size): they are made again when it changes.
QString lookKey() {
    // Both the chrome's key and the groups' key contain this text, so a change of any part
    // rebuilds both at the next setModel(). A label that copies some other value from the look
    // when it is built needs that value added here.
    const DesignContext& context = design::context();
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(context.languageCode())
        .arg(context.darkMode())
        .arg(context.textScale())
        .arg(context.palette().textPrimary.rgba())
        .arg(context.palette().textSecondary.rgba());
}

// Keeps whatever else the theme's style sets and overrides the size and weight. The size follows
// the user's text scale and is rounded to whole pixels: 11 at a scale of 1.3 is 14.3, so 14.
QFont fontOf(const TextStyle& style, int pixelSize, QFont::Weight weight) {
    QFont font = design::font(style);
    font.setPixelSize(qRound(pixelSize * design::context().textScale()));
    font.setWeight(weight);
    return font;
}

// A glyph above a short label, at least 48 × 48, in the primary colour.
class RailButton final : public TapControl {
public:
    // A screen reader gets the tooltip's wording and not the painted label: the expand button
    // shows "Navigation" but is announced as "Expand navigation".
    RailButton(QString icon, QString label, QString tooltip, QWidget* parent)
        : TapControl(parent), m_icon(std::move(icon)), m_label(std::move(label)) {
        setToolTip(tooltip);
        setAccessibleName(tooltip);
        setMinimumSize(48, 48);
    }
    // Tall enough for the glyph and every line of the label (two at most) at the width it gets.
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // Uses the same box as paintContent(): the label starts at y 30 and has 2 pixels on either
    // side, so the two must change together. With a line spacing of 14, one line gives 30 + 14 + 4
    // = 48 and two give 62. An empty label still counts as one line, and the width passed on is at
    // least 1.
    [[nodiscard]] int heightForWidth(int width) const override {
        const QFont font = labelFont();
        const auto lines = painted_text::lines(font, m_label, std::max(1, width - 4), 2, direction()).size();
        return std::max(48, 30 + qCeil(static_cast<double>(std::max<qsizetype>(lines, 1)) *
                                       QFontMetricsF(font).lineSpacing()) + 4);
    }
    [[nodiscard]] QSize sizeHint() const override { return {84, heightForWidth(84)}; }

protected:
    void paintContent(QPainter& painter) override {
        const QColor color = design::palette().primaryText;
        // Centred across the button and ending at y 28, two pixels above the label.
        const QRectF glyph((width() - 22) / 2.0, 6, 22, 22);
        app_icons::paint(painter, glyph, m_icon, color);
        const QFont font = labelFont();
        painter.setFont(font);
        painter.setPen(color);
        // At most two lines under the glyph, the second cut with an ellipsis when more follows.
        const QRectF below(2, 30, width() - 4, height() - 30);
        // The text is broken by the same call that measured the height and drawn without a wrap
        // flag, so the painter cannot break it differently from what was measured.
        painter.drawText(below, Qt::AlignHCenter | Qt::AlignTop,
                         painted_text::lines(font, m_label, below.width(), 2, direction()).join(u'\n'));
    }

private:
    static QFont labelFont() { return fontOf(design::theme().text.labelSmall, 11, QFont::Medium); }
    QString m_icon;
    QString m_label;
};

// The module filter toggle.
class ModuleFilterButton final : public TapControl {
public:
    explicit ModuleFilterButton(QWidget* parent) : TapControl(parent) {
        setObjectName(QStringLiteral("provider-sidebar-modules-filter"));
        setMinimumHeight(48);
        // Between off (0) and on (1): the tint and the outline follow it.
        m_motion.setDuration(180);
        m_motion.setEasingCurve(QEasingCurve::InOutCubic);
        connect(&m_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_progress = value.toDouble();
            update();
        });
    }
    // How far the surface has gone from off to on (0..1).
    [[nodiscard]] double progress() const { return m_progress; }
    // Takes the whole state on each call, but only a change of `on` moves the surface. The motion
    // starts from m_progress and not from an end, so switching off at 0.6 runs from 0.6 down to 0
    // without a jump. While the button is not visible, or with animations disabled, the progress
    // goes straight to 0 or 1.
    void setState(bool on, int available, int locked, bool rail) {
        if (on != m_on) {
            // Needed even when no new motion follows: a running one would go on writing m_progress
            // over the target set below.
            m_motion.stop();
            const double target = on ? 1.0 : 0.0;
            if (isVisible() && !design::context().animationsDisabled()) {
                m_motion.setStartValue(m_progress);
                m_motion.setEndValue(target);
                m_motion.start();
            } else {
                m_progress = target;
            }
        }
        m_on = on;
        m_available = available;
        m_locked = locked;
        m_rail = rail;
        setAccessibleName(copy("Modules filter"));
        accessibility::setChecked(this, true, on);
        accessibility::setValue(this, QString::number(available) + u' ' + copy("available") + QStringLiteral(", ") +
                                          QString::number(locked) + u' ' + copy("locked"));
        setToolTip(on ? copy("Show every workspace page") : copy("Show module pages only"));
        setMinimumHeight(rail ? 64 : 56);
        // sizeHint() depends on m_rail, so the layout has to ask for it again when the form
        // changes.
        updateGeometry();
        update();
    }
    [[nodiscard]] QSize sizeHint() const override { return {200, m_rail ? 64 : 56}; }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& palette = design::palette();
        // Half a pixel inside the widget, so that the one-pixel outline lies on whole pixels and
        // is not cut off at the edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Off: a faint neutral surface; on: tinted with the primary colour and outlined in it.
        const double t = m_progress;
        // The two fills trade places as t grows. Halfway, at t = 0.5, the neutral one has an alpha
        // of 0.025 and the tint 0.07.
        QColor neutral = palette.textPrimary;
        neutral.setAlphaF(0.05 * (1.0 - t));
        QColor tint = palette.primary;
        tint.setAlphaF(0.14 * t);
        painter.setPen(Qt::NoPen);
        painter.setBrush(neutral);
        painter.drawRoundedRect(box, 14, 14);
        painter.setBrush(tint);
        painter.drawRoundedRect(box, 14, 14);
        if (t > 0) {
            QColor border = palette.primaryText;
            // Scales the colour's own alpha instead of replacing it, so a translucent border
            // colour ends at its own strength and not fully opaque.
            border.setAlphaF(border.alphaF() * t);
            painter.setPen(QPen(border, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(box, 14, 14);
        }
        const Qt::LayoutDirection dir = direction();
        // The number painted in both forms is the sum: 5 available and 3 locked show 8. The split
        // appears in the expanded form's second line and in the accessible value.
        const QString total = QString::number(m_available + m_locked);
        if (m_rail) {
            const QRectF glyph((width() - 24) / 2.0, 8, 24, 24);
            app_icons::paint(painter, glyph, u"dashboard_customize", palette.primaryText);
            // The sum as a small badge on the glyph's upper end corner.
            const QFont badgeFont = fontOf(design::theme().text.labelSmall, 10, QFont::Bold);
            // Never narrower than its height of 16, so a single digit sits in a circle. A wider
            // total gets 4 pixels on either side: digits 20 pixels wide make a badge of 28.
            const double badgeWidth = std::max(16.0, QFontMetricsF(badgeFont).horizontalAdvance(total) + 8);
            const double corner = dir == Qt::RightToLeft ? glyph.left() : glyph.right();
            // Centred on the glyph's corner across, and starting at y 2, since the glyph's top is
            // at 8.
            const QRectF badge(corner - badgeWidth / 2.0, glyph.top() - 6, badgeWidth, 16);
            painter.setPen(Qt::NoPen);
            painter.setBrush(palette.primary);
            painter.drawRoundedRect(badge, 8, 8);
            painter.setFont(badgeFont);
            painter.setPen(palette.onPrimary);
            painter.drawText(badge, Qt::AlignCenter, total);
            painter.setPen(palette.textPrimary);
            painter.setFont(fontOf(design::theme().text.labelSmall, 11, QFont::Medium));
            painter.drawText(QRectF(2, 36, width() - 4, 22), Qt::AlignHCenter | Qt::AlignTop, copy("Modules"));
            return;
        }
        const bool rtl = dir == Qt::RightToLeft;
        const QRectF glyph(rtl ? width() - 36 : 12, (height() - 24) / 2.0, 24, 24);
        app_icons::paint(painter, glyph, u"dashboard_customize", palette.primaryText);
        const QRectF pill(rtl ? 10 : width() - 46, (height() - 24) / 2.0, 36, 24);
        painter.setPen(Qt::NoPen);
        QColor pillFill = palette.primary;
        pillFill.setAlphaF(0.18);
        painter.setBrush(pillFill);
        painter.drawRoundedRect(pill, 12, 12);
        painter.setPen(palette.textPrimary);
        painter.setFont(fontOf(design::theme().text.labelSmall, 12, QFont::Bold));
        painter.drawText(pill, Qt::AlignCenter, total);
        // Leaves room for the glyph on one side and the pill on the other. At a width of 200 the
        // text runs from 44 to 144, between the glyph's end at 36 and the pill's start at 154.
        // Right to left it runs from 52 to 152, between the pill's end at 46 and the glyph's start
        // at 164.
        const QRectF text(rtl ? 52 : 44, 6, width() - 100, height() - 12);
        painter.setFont(fontOf(design::theme().text.titleSmall, 14, QFont::DemiBold));
        painted_text::drawAtStart(painter, QRectF(text.x(), text.y(), text.width(), text.height() / 2),
                                  Qt::AlignVCenter, copy("Modules"), dir);
        painter.setFont(fontOf(design::theme().text.bodySmall, 12, QFont::Normal));
        painter.setPen(palette.textSecondary);
        const QString line = QString::number(m_available) + u' ' + copy("available") + QStringLiteral(" · ") +
                             QString::number(m_locked) + u' ' + copy("locked");
        painted_text::drawAtStart(painter, QRectF(text.x(), text.center().y(), text.width(), text.height() / 2),
                                  Qt::AlignVCenter, line, dir);
    }

private:
    bool m_on = false;
    int m_available = 0;
    int m_locked = 0;
    bool m_rail = false;
    // What paintContent() draws from. The animation only writes to it, so a change without motion
    // can set it directly.
    double m_progress = 0;
    QVariantAnimation m_motion;
};

// The expanded form's group heading: glyph, title and a chevron; a tap collapses or expands it.
class GroupHeading final : public TapControl {
public:
    GroupHeading(ProviderNavGroupId group, QString title, bool collapsed, QWidget* parent)
        : TapControl(parent), m_group(group), m_title(std::move(title)), m_collapsed(collapsed) {
        setObjectName(QStringLiteral("provider-sidebar-group-") + provider_sections::groupName(group));
        setAccessibleName(m_title);
        // Checked stands for open, the reverse of `collapsed`. setCollapsed() has to keep the same
        // sense.
        accessibility::setChecked(this, true, !collapsed);
        setMinimumHeight(40);
    }
    void setCollapsed(bool collapsed) {
        // applyCollapse() calls this for the headings that stay with each new model; those that
        // did not change send no accessible state and are not repainted.
        if (collapsed == m_collapsed) {
            return;
        }
        m_collapsed = collapsed;
        accessibility::setChecked(this, true, !collapsed);
        update();
    }
    [[nodiscard]] QSize sizeHint() const override { return {200, 40}; }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& palette = design::palette();
        const Qt::LayoutDirection dir = direction();
        const bool rtl = dir == Qt::RightToLeft;
        app_icons::paint(painter, QRectF(rtl ? width() - 26 : 4, (height() - 20) / 2.0, 20, 20),
                         glyphName(provider_sections::groupIcon(m_group)), palette.primaryText);
        QString chevron = QStringLiteral("keyboard_arrow_down");
        if (m_collapsed) {
            // A closed group's chevron points the way the text runs, so it is mirrored for right
            // to left.
            chevron = rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right");
        }
        app_icons::paint(painter, QRectF(rtl ? 4 : width() - 24, (height() - 20) / 2.0, 20, 20), chevron,
                         palette.textSecondary);
        painter.setPen(palette.textPrimary);
        painter.setFont(fontOf(design::theme().text.titleSmall, 13, QFont::Bold));
        // One box serves both directions. It starts at 32, clear of whichever icon ends at 24 on
        // the left, and stops at width − 28, before the chevron at width − 24 or, mirrored, the
        // glyph at width − 26.
        painted_text::drawAtStart(painter, QRectF(32, 0, width() - 60, height()), Qt::AlignVCenter, m_title, dir);
    }

private:
    ProviderNavGroupId m_group;
    QString m_title;
    bool m_collapsed;
};

// A tile's glyph in the primary colour; in the rail a locked tile's carries a small lock on its upper
// end corner.
class TileGlyph final : public QWidget {
public:
    explicit TileGlyph(QWidget* parent) : QWidget(parent) {
        // The glyph lies on top of its tile. Letting the mouse through and refusing focus keeps
        // the tile the single target for both.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    // Shares its name with QWidget::show() but leaves visibility alone: it stores what to paint
    // and asks for a repaint.
    void show(const QString& icon, bool locked, bool compact) {
        m_icon = icon;
        m_locked = locked;
        m_compact = compact;
        update();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        const double size = m_compact ? 26 : 24;
        const QRectF glyph((width() - size) / 2.0, (height() - size) / 2.0, size, size);
        app_icons::paint(painter, glyph, m_icon, palette.primaryText);
        if (m_compact && m_locked) {
            const double corner = direction() == Qt::RightToLeft ? glyph.left() : glyph.right();
            app_icons::paint(painter, QRectF(corner - 6, glyph.top() - 4, 12, 12), u"lock", palette.textSecondary);
        }
    }

private:
    QString m_icon;
    bool m_locked = false;
    bool m_compact = false;
};

// One fade of a group's tiles: the box grows or shrinks with it, and goes when it ends hidden.
void crossFade(QWidget* box, bool showing) {
    // The box owns both the effect and, as its parent, the motion below. An installed effect also
    // serves applyCollapse() as the sign that a fade is under way.
    auto* effect = new QGraphicsOpacityEffect(box);
    effect->setOpacity(showing ? 0.0 : 1.0);
    box->setGraphicsEffect(effect);
    box->setVisible(true);
    // An invalid size hint is −1, which cannot be used as a maximum height.
    const int full = std::max(box->sizeHint().height(), 0);
    // Set before the motion starts, so that an opening box does not appear at full height for a
    // moment.
    box->setMaximumHeight(showing ? 0 : full);
    auto* motion = new QVariantAnimation(box);
    motion->setObjectName(QStringLiteral("provider-sidebar-group-fade"));
    motion->setDuration(180);
    motion->setEasingCurve(QEasingCurve::InOutCubic);
    motion->setStartValue(showing ? 0.0 : 1.0);
    motion->setEndValue(showing ? 1.0 : 0.0);
    // Opacity and height follow the same eased value: a box 200 pixels high is limited to 50 when
    // t is 0.25, at an opacity of 0.25.
    QObject::connect(motion, &QVariantAnimation::valueChanged, box, [box, effect, full](const QVariant& value) {
        const double t = value.toDouble();
        effect->setOpacity(t);
        box->setMaximumHeight(qRound(full * t));
    });
    QObject::connect(motion, &QVariantAnimation::finished, box, [box, showing] {
        // Removing the effect marks the fade as over, and lifting the height limit lets the box
        // grow with its contents again. A box that ends hidden is reset in the same way, so it is
        // ready to be shown without a fade.
        box->setGraphicsEffect(nullptr);
        box->setMaximumHeight(QWIDGETSIZE_MAX);
        box->setVisible(showing);
    });
    // The motion deletes itself whether it runs out or is stopped. Stopping it early does not run
    // the finished handler above, so whoever stops it has to put the effect, the height and the
    // visibility in order.
    motion->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace

// ---- Tile ----------------------------------------------------------------------------------------------

ProviderNavTile::ProviderNavTile(const ProviderNavItem& item,
                                 const ProviderDesktopSectionEntitlement& entitlement, bool selected,
                                 bool compact, QWidget* parent)
    : TapControl(parent), m_section(item.id), m_glyph(new TileGlyph(this)), m_selected(selected), m_compact(compact) {
    setObjectName(QStringLiteral("sidebar-label-") + provider_sections::name(item.id));
    m_glyph->setObjectName(QStringLiteral("sidebar-icon-") + provider_sections::name(item.id));
    setMinimumHeight(48);
    setFocusRingRadius(14);
    // Given here because m_selected already holds `selected`: the setSelected() inside show() sees
    // no change and returns at once.
    accessibility::setChecked(this, true, selected);
    show(item, entitlement, selected);
}

// Gives a standing tile new contents without building it again, and also fills a new one from the
// constructor. As with the glyph's, the name is QWidget's but visibility is not touched.
void ProviderNavTile::show(const ProviderNavItem& item, const ProviderDesktopSectionEntitlement& entitlement,
                           bool selected) {
    m_title = item.title;
    m_icon = glyphName(item.icon);
    // The entitlement's label goes before the item's own status, which is used only when that
    // label is empty.
    m_status = entitlement.label.isEmpty() ? item.status() : entitlement.label;
    m_locked = entitlement.locked;
    // Said to a screen reader only when it changes.
    if (accessibleName() != item.title) {
        setAccessibleName(item.title);
    }
    // A locked tile is described as locked instead of by its status. The status can still be read
    // in the tooltip.
    const QString description =
        m_locked ? design::context().pick(QStringLiteral("Locked"), QStringLiteral("مقفل")) : m_status;
    if (accessibleDescription() != description) {
        setAccessibleDescription(description);
    }
    QStringList tip;
    // Empty parts are left out so that no separator stands alone: a title "Orders" without a
    // description and with the status "New" gives "Orders · New".
    for (const QString& part : {item.title, item.description, m_status}) {
        if (!part.isEmpty()) {
            tip.append(part);
        }
    }
    setToolTip(tip.join(QStringLiteral(" · ")));
    static_cast<TileGlyph*>(m_glyph)->show(m_icon, m_locked, m_compact);
    placeGlyph();
    setSelected(selected);
    update();
}

void ProviderNavTile::resizeEvent(QResizeEvent* event) {
    TapControl::resizeEvent(event);
    placeGlyph();
}

void ProviderNavTile::placeGlyph() {
    // Room round the glyph for the rail's lock on its corner.
    if (m_compact) {
        // TileGlyph centres a 26-pixel glyph in this box, so it spans 7 to 33 across and starts at
        // y 4. The 12-pixel lock on its corner then spans 27 to 39 from y 0, or 1 to 13 when
        // mirrored, and stays inside the widget. A smaller box would clip it.
        m_glyph->setGeometry(qRound((width() - 40) / 2.0), 0, 40, 34);
        return;
    }
    const bool rtl = direction() == Qt::RightToLeft;
    // The 24-pixel glyph is centred in this 32-pixel box, 8 from the edge, so the box ends at 40
    // and the title can start at 48.
    m_glyph->setGeometry(rtl ? width() - 40 : 8, (height() - 32) / 2, 32, 32);
}

bool ProviderNavTile::hasHeightForWidth() const { return m_compact; }

int ProviderNavTile::heightForWidth(int width) const {
    if (!m_compact) {
        return 48;
    }
    // The glyph, then every line of the title (two at most) at the width the rail gives.
    const QFont font = titleFont();
    // The title starts at y 34, right below the glyph's box, as in paintContent(). With a line
    // spacing of 15, one line gives 34 + 15 + 4 = 53 and two give 68.
    const auto lines = painted_text::lines(font, m_title, std::max(1, width - 4), 2, direction()).size();
    return std::max(48, 34 + qCeil(static_cast<double>(std::max<qsizetype>(lines, 1)) *
                                   QFontMetricsF(font).lineSpacing()) + 4);
}

QFont ProviderNavTile::titleFont() const {
    // Measuring and painting both take the font from here, so the weight counts for both: a
    // selected title is bold, therefore usually wider, and may break into more lines than the same
    // title unselected.
    return fontOf(design::theme().text.bodyMedium, m_compact ? 11 : 14, m_selected ? QFont::Bold : QFont::Medium);
}

QSize ProviderNavTile::sizeHint() const { return m_compact ? QSize(84, heightForWidth(84)) : QSize(220, 48); }

void ProviderNavTile::setSelected(bool selected) {
    // show() passes the selection on with each model; returning here means the accessible state is
    // sent only when it really changes.
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    accessibility::setChecked(this, true, selected);
    update();
}

// Paints the selection, the title and the expanded form's lock. The icon, and the rail's lock with
// it, belong to the child glyph widget.
void ProviderNavTile::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    const Qt::LayoutDirection dir = direction();
    const bool rtl = dir == Qt::RightToLeft;
    if (m_selected) {
        QColor fill = palette.primary;
        fill.setAlphaF(0.14);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), 14, 14);
    }
    const QFont titleFont = this->titleFont();
    if (m_compact) {
        painter.setFont(titleFont);
        painter.setPen(palette.textPrimary);
        // Under the glyph, centred: the lines the tile holds, the last cut with an ellipsis when more
        // follows.
        const QRectF below(2, 34, width() - 4, height() - 34);
        // Counts the whole lines that fit below the glyph and keeps the result at one or two. With
        // a line spacing of 15, a tile 53 high leaves 19 pixels and so one line, while one 68 high
        // leaves 34 and gets two. A title that needs more than that is shortened to fit and does
        // not run out of the tile.
        const int room = std::clamp(static_cast<int>(below.height() / QFontMetricsF(titleFont).lineSpacing()), 1, 2);
        painter.drawText(below, Qt::AlignHCenter | Qt::AlignTop,
                         painted_text::lines(titleFont, m_title, below.width(), room, dir).join(u'\n'));
        return;
    }
    // The lock is 18 wide and stands 8 from the edge, so it ends at 26 and the title keeps 2 more
    // pixels away. On a tile 220 wide the title has 220 − 48 − 28 = 144 pixels when locked and 164
    // when not.
    const double lockSpace = m_locked ? 28 : 8;
    if (m_locked) {
        app_icons::paint(painter, QRectF(rtl ? 8 : width() - 26, (height() - 18) / 2.0, 18, 18), u"lock",
                         palette.textSecondary);
    }
    painter.setFont(titleFont);
    painter.setPen(palette.textPrimary);
    const double start = 48;
    const QRectF text(rtl ? lockSpace : start, 2, width() - start - lockSpace, height() - 4);
    // The title's room is beside the glyph and the lock, not the tile's width: its lines break there.
    painter.save();
    // A word too long to break is cut at the edge of this room instead of running over the glyph
    // or the lock. The clip narrows the one already set on the painter, and restore() brings that
    // one back.
    painter.setClipRect(QRectF(text.left(), 0, text.width(), height()), Qt::IntersectClip);
    painted_text::drawAtStart(painter, text, Qt::AlignVCenter | Qt::TextWordWrap, m_title, dir);
    painter.restore();
}

// ---- Sidebar -------------------------------------------------------------------------------------------

ProviderDesktopSidebar::ProviderDesktopSidebar(ProviderSidebarActions actions, QWidget* parent)
    : ZeltoSurface(ZeltoSurfaceRole::chrome, ZeltoSurfaceLevel::standard, parent), m_actions(std::move(actions)) {
    setObjectName(QStringLiteral("provider-desktop-sidebar"));
    setRadius(28);
    setAccessibleName(copy("Navigation"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 8, 0, 8);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("provider-sidebar-scroll-view"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Made without a parent: setWidget() below hands it to the scroll area, which then owns it.
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    m_column = new QVBoxLayout(body);
    m_column->setSpacing(12);
    // An empty holder, like m_groups further down. setModel() fills them, and a rebuild replaces
    // their children while the holders keep their places in the column.
    m_chrome = new QWidget(body);
    m_column->addWidget(m_chrome);
    m_search = new ZeltoOverlaySearchField(copy("Find a page or tool"), copy("Clear navigation search"),
                                           [this] {
                                               if (m_actions.onSearchChanged) {
                                                   m_actions.onSearchChanged(QString());
                                               }
                                           },
                                           body);
    m_search->setObjectName(QStringLiteral("provider-sidebar-search"));
    m_search->setDense(true);
    m_search->lineEdit()->setAccessibleName(copy("Search workspace navigation"));
    m_search->setOnChanged([this](const QString& text) {
        // An action may be left unset, so each handler tests it before the call.
        if (m_actions.onSearchChanged) {
            m_actions.onSearchChanged(text);
        }
    });
    m_column->addWidget(m_search);
    auto* filter = new ModuleFilterButton(body);
    m_filter = filter;
    connect(filter, &TapControl::tapped, this, [this] {
        if (m_actions.onModuleFilterChanged) {
            // Asks for the opposite of the model's state and changes nothing itself. The button
            // moves when refreshFilter() passes on a model with the new value.
            m_actions.onModuleFilterChanged(!m_model.moduleFilterOn);
        }
    });
    m_column->addWidget(filter);
    m_groups = new QWidget(body);
    m_column->addWidget(m_groups);
    // Takes up spare height, so that short content stays at the top and is not spread over the
    // sidebar.
    m_column->addStretch(1);
    m_scroll->setWidget(body);
    outer->addWidget(m_scroll);
}

// Null in the rail, where the field is hidden, so focusSearch() does nothing there.
QLineEdit* ProviderDesktopSidebar::searchEdit() const {
    return m_model.mode == ProviderSidebarMode::expanded ? m_search->lineEdit() : nullptr;
}

void ProviderDesktopSidebar::focusSearch() {
    if (QLineEdit* edit = searchEdit()) {
        edit->setFocus(Qt::ShortcutFocusReason);
        // A line edit selects its whole text when a shortcut gives it the focus. Moving the cursor
        // to the end afterwards drops that selection, so typing adds to the query and does not
        // replace it.
        edit->setCursorPosition(static_cast<int>(edit->text().size()));
    }
}

// Follows the order of the model's groups and, inside a group, the order in which the tiles were
// built. A group that is listed as collapsed, or that has no box, contributes none.
QList<ProviderNavTile*> ProviderDesktopSidebar::tiles() const {
    QList<ProviderNavTile*> shown;
    for (ProviderNavGroupId group : m_model.groups) {
        const auto box = m_tileLists.find(group);
        if (box == m_tileLists.end() || box->second.isNull() || m_model.collapsedGroups.contains(group)) {
            continue;
        }
        shown.append(box->second->findChildren<ProviderNavTile*>());
    }
    return shown;
}

// Brings the standing groups to the open or closed state in the model without building them again.
// The rail has no headings to open a group with, so collapsedGroups is ignored there and the boxes
// stay open. A fade needs all three: `animate`, a visible sidebar and animations enabled.
void ProviderDesktopSidebar::applyCollapse(bool animate) {
    const bool rail = m_model.mode == ProviderSidebarMode::rail;
    const bool motion = animate && isVisible() && !design::context().animationsDisabled();
    for (const auto& [group, box] : m_tileLists) {
        if (box.isNull()) {
            continue;
        }
        const bool collapsed = !rail && m_model.collapsedGroups.contains(group);
        if (const auto heading = m_headings.find(group); heading != m_headings.end() && !heading->second.isNull()) {
            static_cast<GroupHeading*>(heading->second.data())->setCollapsed(collapsed);
        }
        // A fade under way is ended where it stands; the new one starts from the full or empty box.
        const bool fading = box->graphicsEffect() != nullptr;
        // A box that is fading out is still visible, so isHidden() alone would call it open;
        // "collapsing" tells which way it is heading. If a closing group is opened again, `shown`
        // is false while open is wanted, and a new fade starts. If the next model still wants it
        // closed, the two agree and the running fade goes on undisturbed.
        const bool shown = !box->isHidden() && !(fading && box->property("collapsing").toBool());
        if (shown == !collapsed) {
            continue;
        }
        for (auto* running : box->findChildren<QVariantAnimation*>(QString(), Qt::FindDirectChildrenOnly)) {
            // Has to come before the effect is replaced or removed: either deletes the old effect,
            // and the running motion still writes to it through a plain pointer.
            running->stop();
        }
        box->setProperty("collapsing", collapsed);
        if (motion) {
            crossFade(box, !collapsed);
        } else {
            // Clears what an interrupted fade may have left behind, a partial opacity and a
            // limited height, before the box jumps to its final state.
            box->setGraphicsEffect(nullptr);
            box->setMaximumHeight(QWIDGETSIZE_MAX);
            box->setVisible(!collapsed);
        }
    }
}

// Null when the section has no tile among those tiles() returns; callers have to test for it.
ProviderNavTile* ProviderDesktopSidebar::tileFor(ProviderSectionId section) const {
    for (ProviderNavTile* tile : tiles()) {
        if (tile->section() == section) {
            return tile;
        }
    }
    return nullptr;
}

void ProviderDesktopSidebar::setModel(const ProviderSidebarModel& model) {
    // Replaced before anything else, because the steps below and the tap handlers read m_model and
    // not the argument.
    m_model = model;
    const bool rail = model.mode == ProviderSidebarMode::rail;
    const int side = rail ? 10 : 16;
    m_column->setContentsMargins(side, 8, side, 8);
    m_column->setSpacing(rail ? 14 : 12);
    rebuildChrome();
    m_search->setVisible(!rail);
    // The text is replaced only when it differs, so a query that comes back just as the user typed
    // it leaves the cursor where it was.
    if (m_search->lineEdit()->text() != model.searchQuery) {
        // With its signals blocked the line edit does not announce setText(), so the model's own
        // query is not reported back as if it had been typed.
        const QSignalBlocker block(m_search->lineEdit());
        m_search->lineEdit()->setText(model.searchQuery);
        m_search->lineEdit()->setCursorPosition(static_cast<int>(model.searchQuery.size()));
    }
    refreshFilter();
    rebuildGroups();
}

void ProviderDesktopSidebar::rebuildChrome() {
    // Built again only when what it shows changes: a screen reader keeps the controls it was handed.
    const QString shape =
        QStringLiteral("%1|%2|%3").arg(static_cast<int>(m_model.mode)).arg(m_model.canExpand).arg(lookKey());
    // exchange() stores the new key and returns the old one, so comparing and updating are one
    // step. Any further model field that buildChrome() comes to read belongs in the key, or a
    // change of it alone would not show.
    if (shape != std::exchange(m_chromeShape, shape)) {
        buildChrome();
    }
    // Offered while the section allows it: shown or hidden, not made again.
    m_fullscreen->setVisible(m_model.fullscreenOffered);
}

void ProviderDesktopSidebar::buildChrome() {
    // A widget refuses a second layout while it still has one, so the old layout is deleted at
    // once. That leaves the child widgets alive, and the loop below deals with them.
    delete m_chrome->layout();
    for (QWidget* child : m_chrome->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        child->hide();
        // Deferred because the tap that led here may have come from one of these buttons, whose
        // handler is then still running. Hiding keeps the old ones from showing beside the new
        // until they are deleted.
        child->deleteLater();
    }
    const bool rail = m_model.mode == ProviderSidebarMode::rail;
    m_chrome->setObjectName(rail ? QStringLiteral("rail-sidebar-chrome") : QStringLiteral("expanded-sidebar-chrome"));
    const KivoPalette& palette = design::palette();
    if (rail) {
        auto* column = new QVBoxLayout(m_chrome);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        if (m_model.canExpand) {
            auto* expand = new RailButton(QStringLiteral("menu"), copy("Navigation"), copy("Expand navigation"), m_chrome);
            expand->setObjectName(QStringLiteral("provider-sidebar-expand"));
            connect(expand, &TapControl::tapped, this, [this] {
                if (m_actions.onModeChanged) {
                    m_actions.onModeChanged(ProviderSidebarMode::expanded);
                }
            });
            column->addWidget(expand);
        }
        auto* full = new RailButton(glyphName(QStringLiteral("open_in_full")), copy("Open Full Screen"),
                                    copy("Open Full Screen"), m_chrome);
        full->setObjectName(QStringLiteral("provider-sidebar-fullscreen"));
        connect(full, &TapControl::tapped, this, [this] {
            if (m_actions.onOpenFullscreen) {
                m_actions.onOpenFullscreen();
            }
        });
        column->addWidget(full);
        // rebuildChrome() sets this button's visibility right after the build, so both forms have
        // to store their own here before returning. Otherwise it would go on using the button just
        // scheduled for deletion.
        m_fullscreen = full;
        return;
    }
    auto* column = new QVBoxLayout(m_chrome);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    auto* brand = new QLabel(QStringLiteral("ZELTO"), m_chrome);
    brand->setTextFormat(Qt::PlainText);
    brand->setObjectName(QStringLiteral("provider-sidebar-brand"));
    brand->setFont(fontOf(design::theme().text.headlineSmall, 22, QFont::ExtraBold));
    // A label takes its colour once, here, while the painted controls read the palette at each
    // paint. This is why a new look means new labels.
    QPalette brandPalette = brand->palette();
    brandPalette.setColor(QPalette::WindowText, palette.textPrimary);
    brand->setPalette(brandPalette);
    row->addWidget(brand, 1);
    auto* full = new KivoIconButton(glyphName(QStringLiteral("open_in_full")), copy("Open Full Screen"), 40,
                                    20, m_chrome);
    full->setObjectName(QStringLiteral("provider-sidebar-fullscreen"));
    full->setOutlined(true);
    connect(full, &TapControl::tapped, this, [this] {
        if (m_actions.onOpenFullscreen) {
            m_actions.onOpenFullscreen();
        }
    });
    row->addWidget(full);
    m_fullscreen = full;
    if (m_model.canExpand) {
        auto* collapse = new KivoIconButton(glyphName(QStringLiteral("menu_open")), copy("Collapse navigation"), 40, 22,
                                            m_chrome);
        collapse->setObjectName(QStringLiteral("provider-sidebar-collapse"));
        collapse->setColor(palette.primaryText);
        connect(collapse, &TapControl::tapped, this, [this] {
            if (m_actions.onModeChanged) {
                m_actions.onModeChanged(ProviderSidebarMode::rail);
            }
        });
        row->addWidget(collapse);
    }
    column->addLayout(row);
    auto* caption = new QLabel(copy("ZELTO Workspace"), m_chrome);
    caption->setTextFormat(Qt::PlainText);
    caption->setObjectName(QStringLiteral("provider-sidebar-caption"));
    caption->setFont(fontOf(design::theme().text.bodySmall, 12, QFont::Normal));
    QPalette captionPalette = caption->palette();
    captionPalette.setColor(QPalette::WindowText, palette.textSecondary);
    caption->setPalette(captionPalette);
    column->addWidget(caption);
}

void ProviderDesktopSidebar::refreshFilter() {
    // The constructor stores a ModuleFilterButton in m_filter, and the cast relies on that. The
    // button is kept across modes and only told which form to take, so its motion survives a new
    // model.
    static_cast<ModuleFilterButton*>(m_filter)->setState(m_model.moduleFilterOn, m_model.availableModuleCount,
                                                         m_model.lockedModuleCount,
                                                         m_model.mode == ProviderSidebarMode::rail);
}

// Lists what the groups are built from, with one entry for each group and one for each item, for
// rebuildGroups() to compare. A changed title, status, label or lock therefore means a rebuild.
// The current section and the collapsed groups are not part of it, because they are applied to the
// standing widgets.
QStringList ProviderDesktopSidebar::groupsShape() const {
    QStringList shape{QString::number(static_cast<int>(m_model.mode)), lookKey()};
    if (m_model.groups.isEmpty()) {
        // Without groups a message is shown whose wording depends only on whether there is a
        // search. Going from "ab" to "abc" gives the same key, so the message stays and is not
        // rebuilt at each letter.
        shape << QStringLiteral("none") << QString::number(m_model.searchQuery.trimmed().isEmpty());
    }
    for (ProviderNavGroupId group : m_model.groups) {
        const auto found = m_model.groupedItems.find(group);
        if (found == m_model.groupedItems.end()) {
            continue;
        }
        shape << QStringLiteral("group %1").arg(static_cast<int>(group));
        for (const ProviderNavItem& item : found->second) {
            const ProviderDesktopSectionEntitlement entitlement =
                m_model.entitlementFor ? m_model.entitlementFor(item) : ProviderDesktopSectionEntitlement{};
            // The control character between the fields keeps them apart: a title "ab" with the
            // description "c" must not give the same entry as "a" with "bc".
            shape << QStringList{QString::number(static_cast<int>(item.id)),
                                 item.title,
                                 item.description,
                                 item.icon,
                                 item.status(),
                                 entitlement.label,
                                 QString::number(entitlement.locked)}
                         .join(u'\x1f');
        }
    }
    return shape;
}

void ProviderDesktopSidebar::rebuildGroups() {
    // The same tiles stay while the same sections are shown (a screen reader keeps the tiles it was
    // handed, the one just pressed among them); their selection, titles and states follow.
    QStringList shape = groupsShape();
    if (shape == m_groupsShape) {
        for (const auto& [group, items] : m_model.groupedItems) {
            for (const ProviderNavItem& item : items) {
                // An item whose tile is not among those shown gives null and is passed over.
                if (ProviderNavTile* tile = tileFor(item.id)) {
                    tile->show(item,
                               m_model.entitlementFor ? m_model.entitlementFor(item)
                                                      : ProviderDesktopSectionEntitlement{},
                               item.id == m_model.currentSection);
                }
            }
        }
        // Only groups that stay in place fade. After a rebuild the boxes get their visibility
        // outright.
        applyCollapse(true);
        return;
    }
    m_groupsShape = std::move(shape);
    // The focused tile keeps the keyboard focus across the rebuild.
    std::optional<ProviderSectionId> focused;
    // Read before the old tiles are hidden, since hiding a focused widget takes the focus from it.
    if (auto* tile = qobject_cast<ProviderNavTile*>(QApplication::focusWidget()); tile != nullptr && tile->parent() != nullptr) {
        focused = tile->section();
    }
    delete m_groups->layout();
    for (QWidget* child : m_groups->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        child->hide();
        // Taken out of m_groups at once, so a search of its children no longer meets the old
        // sections while they wait to be deleted. The deletion is deferred because the tile just
        // tapped may be among them.
        child->setParent(nullptr);
        child->deleteLater();
    }
    // Emptied before the early return below as well: while the message for no results is shown,
    // tiles() is empty and applyCollapse() has nothing to visit.
    m_headings.clear();
    m_tileLists.clear();
    auto* column = new QVBoxLayout(m_groups);
    column->setContentsMargins(0, 0, 0, 0);
    const bool rail = m_model.mode == ProviderSidebarMode::rail;
    column->setSpacing(rail ? 14 : 12);
    const KivoPalette& palette = design::palette();
    if (m_model.groups.isEmpty()) {
        auto* empty = new QWidget(m_groups);
        empty->setObjectName(QStringLiteral("provider-sidebar-no-results"));
        auto* box = new QVBoxLayout(empty);
        box->addWidget(KivoIconButton::decoration(QStringLiteral("search_off"), 40, 32, empty), 0, Qt::AlignHCenter);
        // A query made of spaces alone does not count as a search, so the message is then the one
        // about permissions. groupsShape() trims in the same way, and the two must agree.
        const bool searching = !m_model.searchQuery.trimmed().isEmpty();
        auto* title = new QLabel(searching ? copy("No matching page") : copy("No pages available"), empty);
        title->setTextFormat(Qt::PlainText);
        title->setObjectName(QStringLiteral("provider_sidebar_no_results_title"));
        title->setFont(fontOf(design::theme().text.titleSmall, 14, QFont::Bold));
        auto* body = new QLabel(searching ? copy("Try another name or keyword.")
                                          : copy("Your account permissions control the available tools."),
                                empty);
        body->setTextFormat(Qt::PlainText);
        body->setObjectName(QStringLiteral("provider_sidebar_no_results_body"));
        body->setFont(fontOf(design::theme().text.bodySmall, 12, QFont::Normal));
        for (QLabel* label : {title, body}) {
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignCenter);
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, label == title ? palette.textPrimary : palette.textSecondary);
            label->setPalette(p);
            label->setAccessibleName(label->text());
            box->addWidget(label);
        }
        column->addWidget(empty);
        return;
    }
    QPointer<ProviderNavTile> refocus;
    for (ProviderNavGroupId group : m_model.groups) {
        const auto found = m_model.groupedItems.find(group);
        // A group listed without an entry in groupedItems gets no heading and no tiles.
        // groupsShape() leaves it out too.
        if (found == m_model.groupedItems.end()) {
            continue;
        }
        auto* section = new QWidget(m_groups);
        section->setObjectName(QStringLiteral("provider-sidebar-group-section-") + provider_sections::groupName(group));
        auto* list = new QVBoxLayout(section);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(4);
        const QString title = provider_sections::groupTitle(group, m_model.arabic);
        const bool collapsed = !rail && m_model.collapsedGroups.contains(group);
        if (rail) {
            // The rail shows a thin line in place of the heading. The accessible name and the
            // heading role give a screen reader the group title that is not painted.
            auto* divider = new QFrame(section);
            divider->setFrameShape(QFrame::HLine);
            divider->setFixedHeight(1);
            divider->setAccessibleName(title);
            divider->setObjectName(QStringLiteral("provider-sidebar-group-") + provider_sections::groupName(group));
            accessibility::setRole(divider, QAccessible::Heading);
            list->addWidget(divider);
        } else {
            auto* heading = new GroupHeading(group, title, collapsed, section);
            m_headings[group] = heading;
            connect(heading, &TapControl::tapped, this, [this, group] {
                if (m_actions.onToggleGroup) {
                    m_actions.onToggleGroup(group);
                }
            });
            list->addWidget(heading);
        }
        // The tiles sit in a box of their own that a collapse hides (cross-fading) without building them again.
        auto* tilesBox = new QWidget(section);
        tilesBox->setObjectName(QStringLiteral("provider-sidebar-group-tiles-") + provider_sections::groupName(group));
        auto* tileList = new QVBoxLayout(tilesBox);
        tileList->setContentsMargins(0, 0, 0, 0);
        tileList->setSpacing(4);
        for (const ProviderNavItem& item : found->second) {
            const ProviderDesktopSectionEntitlement entitlement =
                m_model.entitlementFor ? m_model.entitlementFor(item) : ProviderDesktopSectionEntitlement{};
            auto* tile = new ProviderNavTile(item, entitlement, item.id == m_model.currentSection, rail, tilesBox);
            // The handler keeps a copy because `item` refers into m_model, which the next
            // setModel() replaces while this tile may stay.
            const ProviderNavItem copyOfItem = item;
            connect(tile, &TapControl::tapped, this, [this, copyOfItem] {
                if (m_actions.onSelect) {
                    m_actions.onSelect(copyOfItem);
                }
            });
            // A tile in a collapsed group is hidden and cannot take the focus, so it is not
            // chosen. When no tile had the focus, `focused` is empty and equals no id.
            if (focused == item.id && !collapsed) {
                refocus = tile;
            }
            tileList->addWidget(tile);
        }
        tilesBox->setVisible(!collapsed);
        m_tileLists[group] = tilesBox;
        list->addWidget(tilesBox);
        column->addWidget(section);
    }
    // Done once all groups are in the layout. If the focused section is gone from the model or now
    // collapsed, no tile is given the focus.
    if (refocus) {
        refocus->setFocus(Qt::OtherFocusReason);
    }
}

// ---- Resize handle -------------------------------------------------------------------------------------

ProviderSidebarResizeHandle::ProviderSidebarResizeHandle(std::function<void(double)> onDrag, QWidget* parent)
    : QWidget(parent), m_onDrag(std::move(onDrag)) {
    setObjectName(QStringLiteral("provider-sidebar-resize-handle"));
    setCursor(Qt::SizeHorCursor);
    setFixedWidth(8);
    setAccessibleName(copy("Resize navigation"));
    // Built once with the sidebar: a language chosen later names it again.
    connect(&DesignContext::instance(), &DesignContext::changed, this,
            [this] { setAccessibleName(copy("Resize navigation")); });
}

void ProviderSidebarResizeHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Measured on the screen and not inside the handle, because a position relative to the
        // handle would shift whenever the handle itself moves during the drag. Holding a value
        // here also marks the drag as under way.
        m_lastX = event->globalPosition().x();
    }
}

void ProviderSidebarResizeHandle::mouseMoveEvent(QMouseEvent* event) {
    if (!m_lastX) {
        return;
    }
    const double x = event->globalPosition().x();
    double delta = x - *m_lastX;
    // Each move reports the step since the one before, not the distance from the press: positions
    // 100, 106 and 104 give +6 and then −2. The receiver has to add the steps up.
    m_lastX = x;
    if (layoutDirection() == Qt::RightToLeft) {
        // Positive means towards the end of the reading direction, so right to left a move to the
        // left counts as positive.
        delta = -delta;
    }
    if (m_onDrag && delta != 0) {
        m_onDrag(delta);
    }
}

// The button is not looked at: releasing any of them ends the drag, and later moves are ignored
// until the next left press.
void ProviderSidebarResizeHandle::mouseReleaseEvent(QMouseEvent* /*event*/) { m_lastX.reset(); }

void ProviderSidebarResizeHandle::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    QColor color = design::palette().hairline;
    // A grip 2 wide and 32 high in the middle of the handle. With the fixed width of 8 it covers x
    // 3 to 5, while the whole width takes the mouse.
    painter.fillRect(QRectF(width() / 2.0 - 1, height() / 2.0 - 16, 2, 32), color);
}
