// The team-permission switch tile.
#include "screens/team/team_permission_tile.h"

#include "kivo/pages/page_text.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/painted_text.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QPainter>

#include <algorithm>

namespace {

// The bold title over the description, each cut to the tile's line limit with an ellipsis.
class PermissionTexts final : public QWidget {
public:
    // Draws a permission row from an accent icon square, a wrapped text block and a switch painted
    // by hand. The text block measures and paints from the same line breaking, so its height fits
    // what it draws. A tap on the switch makes the tile call the change action with the opposite
    // of the shown value; the switch itself keeps the value it was built with. A tile without a
    // change action is locked, which the switch shows and enforces.
    PermissionTexts(QString title, QString description, QWidget* parent)
        : QWidget(parent), m_title(std::move(title)), m_description(std::move(description)) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // The texts stay a mouse target, so the tooltip the tile sets here can show the wording
        // that the line limit cuts off.
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
        connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
            // A design change can alter fonts and text scale and so the wrapping; the layout must
            // ask for the height again before a repaint is enough.
            updateGeometry();
            update();
        });
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override {
        const auto [title, description] = linesAt(width);
        // The 2 is the gap between title and description and must match the step in paintEvent.
        // The closing 1 makes up for the cast cutting off the fraction: one title line of 18.4 and
        // two description lines of 15.2 give 50.8, cut to 50, returned as 51.
        return static_cast<int>(static_cast<double>(title.size()) * QFontMetricsF(titleFont()).lineSpacing() + 2 +
                                static_cast<double>(description.size()) * QFontMetricsF(descriptionFont()).lineSpacing()) +
               1;
    }
    [[nodiscard]] QSize sizeHint() const override { return {240, heightForWidth(240)}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {80, heightForWidth(80)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        const KivoPalette& p = design::palette();
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const auto [title, description] = linesAt(width());
        const Qt::LayoutDirection direction = layoutDirection();
        // The lambda below advances y line by line, so the description starts wherever the title
        // ended, whether that took one line or several.
        double y = 0;
        const auto draw = [&](const QStringList& lines, const QFont& font, const QColor& colour) {
            painter.setFont(font);
            painter.setPen(colour);
            const double step = QFontMetricsF(font).lineSpacing();
            for (const QString& line : lines) {
                painted_text::drawAtStart(painter, QRectF(0, y, width(), step), Qt::AlignVCenter, line, direction);
                y += step;
            }
        };
        draw(title, titleFont(), isEnabled() ? p.textPrimary : p.textDisabled);
        y += 2;
        draw(description, descriptionFont(), isEnabled() ? p.textSecondary : p.textDisabled);
    }

private:
    [[nodiscard]] static QFont titleFont() {
        QFont font = design::font(design::theme().text.bodyMedium);
        font.setWeight(QFont::Bold);
        return font;
    }
    [[nodiscard]] static QFont descriptionFont() { return design::font(design::theme().text.bodySmall); }
    // Both heightForWidth and paintEvent go through here; breaking the lines differently in either
    // would clip the text or leave a hole.
    [[nodiscard]] std::pair<QStringList, QStringList> linesAt(int width) const {
        const int limit = TeamPermissionTile::lineLimit(DesignContext::instance().textScale());
        // A widget not yet laid out can have width 0, so the breaking gets at least 1.
        const double w = std::max(1, width);
        return {painted_text::lines(titleFont(), m_title, w, limit, layoutDirection()),
                painted_text::lines(descriptionFont(), m_description, w, limit, layoutDirection())};
    }
    QString m_title;
    QString m_description;
};

}  // namespace

TeamAccentIconSquare::TeamAccentIconSquare(QString icon, int side, QWidget* parent)
    : QWidget(parent), m_icon(std::move(icon)) {
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TeamAccentIconSquare::paintEvent(QPaintEvent*) {
    const KivoPalette& p = design::palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = p.primary;
    tint.setAlphaF(0.14);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    const double side = width();
    painter.drawRoundedRect(QRectF(rect()), side * 0.28, side * 0.28);
    // Sizes follow the side: the tile's 36 gives a corner radius of 10.08 and a glyph of 20.16,
    // which leaves 7.92 around it.
    const double glyph = side * 0.56;
    app_icons::paint(painter, QRectF((side - glyph) / 2, (side - glyph) / 2, glyph, glyph), m_icon, p.primaryText);
}

// Value and lock are fixed here and have no setter, so a changed permission shows once a switch is
// built with the new value.
TeamPermissionSwitch::TeamPermissionSwitch(bool value, bool locked, QWidget* parent)
    : TapControl(parent, 0.96), m_value(value), m_locked(locked) {
    setFixedSize(54, 32);
    setFocusRingRadius(16);
    accessibility::setRole(this, QAccessible::CheckBox);
    accessibility::setChecked(this, true, value);
    setInteractive(!locked);
    // A locked switch also leaves the tab order, so the keyboard does not stop on a control that
    // cannot act.
    if (locked) {
        setFocusPolicy(Qt::NoFocus);
    }
}

QString TeamPermissionSwitch::thumbIcon() const {
    if (m_locked) {
        return QStringLiteral("lock");
    }
    return m_value ? QStringLiteral("check") : QStringLiteral("remove");
}

void TeamPermissionSwitch::paintContent(QPainter& painter) {
    const KivoPalette& p = design::palette();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(2, 2, width() - 4, height() - 4);
    QColor trackColour = m_value ? p.primary : p.surfaceInset;
    if (m_locked) {
        // Scales the alpha already there instead of replacing it, so a translucent track colour
        // gets fainter and never more solid.
        trackColour.setAlphaF(trackColour.alphaF() * 0.45);
    }
    painter.setPen(m_value ? Qt::NoPen : QPen(p.outlineStrong, 1));
    painter.setBrush(trackColour);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const double radius = track.height() / 2 - 3;
    // The comparison works as an exclusive or: "on" sits at the right in a left-to-right layout
    // and at the left in a right-to-left one.
    const bool end = m_value != (layoutDirection() == Qt::RightToLeft);
    // At 54 by 32 the track runs from x 2 to 52 and is 28 high, so the thumb radius is 11. The
    // centre is then at x 38 on the right or 16 on the left, 3 inside the track's edge.
    const QPointF centre(end ? track.right() - radius - 3 : track.left() + radius + 3, track.center().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_value ? QColor(Qt::white) : p.textSecondary);
    painter.drawEllipse(centre, radius, radius);
    // The check in the accent colour, pushed until it stands out on the white thumb.
    const QColor glyph = m_value ? page_text::readable(p.primary, QColor(Qt::white), 4.5) : p.surface;
    const double side = radius * 1.25;
    app_icons::paintFace(painter, QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), thumbIcon(), glyph);
}

int TeamPermissionTile::lineLimit(double textScale) {
    // At scale 1.0 the result is 13 and two lines are kept; at 1.4 it is 18.2 and the limit is
    // lifted, which 0 stands for.
    return 13.0 * textScale > 18.0 ? 0 : 2;
}

TeamPermissionTile::TeamPermissionTile(const QString& title, const QString& description, const QString& icon,
                                       bool value, std::function<void(bool)> onChanged, const QString& identity,
                                       QWidget* parent)
    : ZeltoSurface(ZeltoSurfaceRole::denseContent, ZeltoSurfaceLevel::standard, parent),
      m_onChanged(std::move(onChanged)) {
    setObjectName(identity);
    setRadius(16);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    row->addWidget(new TeamAccentIconSquare(icon, 36, this), 0, Qt::AlignVCenter);
    auto* texts = new PermissionTexts(title, description, this);
    texts->setToolTip(title + QLatin1Char('\n') + description);
    row->addWidget(texts, 1, Qt::AlignVCenter);
    // isLocked() reads m_onChanged, which the initialiser list has already filled; the parameter
    // onChanged has been moved from by now and must not be tested instead.
    m_switch = new TeamPermissionSwitch(value, isLocked(), this);
    m_switch->setObjectName(identity + QStringLiteral("-switch"));
    m_switch->setAccessibleName(title + QStringLiteral(". ") + description);
    m_switch->setToolTip(title + QLatin1Char('\n') + description);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    connect(m_switch, &TapControl::tapped, this, [this] {
        if (m_onChanged) {
            // Reports the wanted value only. The switch does not flip, so if the change is refused
            // there is nothing to undo here.
            m_onChanged(!m_switch->value());
        }
    });
}

bool TeamPermissionTile::value() const {
    return m_switch->value();
}
