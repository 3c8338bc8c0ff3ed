// The intelligence map's pin faces.
#include "screens/intelligence_map/canvas/v3_map_pin.h"

#include "screens/intelligence_map/canvas/v3_building_pin_painter.h"
#include "locale/insight_copy.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

using property_insight_models::insightCopy;

namespace v3_map_pin {
namespace {

QFont faceFont(double size, double letterSpacing) {
    TextStyle style = design::theme().text.labelSmall;
    style.size = size;
    style.weight = 800;
    style.letterSpacing = letterSpacing;
    QFont font = design::font(style);
    font.setPixelSize(static_cast<int>(size));
    return font;
}

void paintBadge(QPainter& painter, const QRectF& rect, QStringView icon) {
    painter.setPen(QPen(QColor::fromRgba(kSlate), 1.2));
    painter.setBrush(Qt::white);
    // The inset of 0.6 is half the 1.2 pen, which keeps the whole ring inside rect. The icon's
    // inset of 2 leaves 11 of the badge's 15 px.
    painter.drawEllipse(rect.adjusted(0.6, 0.6, -0.6, -0.6));
    app_icons::paint(painter, rect.adjusted(2, 2, -2, -2), icon, QColor::fromRgba(kSlate));
}

// Works in the pin's own coordinates after the translate, so the fixed numbers below assume a box
// of kSide by kSide, as paint() passes it.
void paintSingle(QPainter& painter, const QRectF& box, const V3MapPinFace& face, const QColor& primary,
                 bool rightToLeft) {
    painter.save();
    painter.translate(box.topLeft());
    V3BuildingPinPainter::forRecord(face.selected, primary).paint(painter);
    // 7 + 34 + 7 = 48, so this square shares its centre (24, 24) with the pin.
    const QRectF glyph(7, 7, 34, 34);
    if (face.projectGlyph && !face.logo.isNull()) {
        // The logo fitted inside the pin, inset by 4, corners rounded by 8.
        const QRectF inset = glyph.adjusted(4, 4, -4, -4);
        // The logo is scaled up as well as down until one side fills the 26 px inset. A 200 × 100
        // logo becomes 26 × 13 and is placed 17.5 px from the top.
        const QSizeF fitted = QSizeF(face.logo.size()).scaled(inset.size(), Qt::KeepAspectRatio);
        const QRectF target(inset.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        QPainterPath clip;
        clip.addRoundedRect(target, 8, 8);
        painter.setClipPath(clip);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, face.logo);
        // The clip has to go before the badges are painted: they sit at the edge of the box,
        // outside the logo's rounded rectangle, and would be cut away.
        painter.setClipping(false);
    } else if (face.projectGlyph) {
        app_icons::paint(painter, QRectF(glyph.center() - QPointF(10, 10), QSizeF(20, 20)), u"domain", Qt::white);
    } else {
        app_icons::paint(painter, QRectF(glyph.center() - QPointF(9.5, 9.5), QSizeF(19, 19)), u"apartment", Qt::white);
    }
    // The painter is already moved to the box's corner, so the badge places are taken from a box
    // at (0, 0). Using box itself would shift them twice.
    const QRectF local(0, 0, kSide, kSide);
    if (face.saved) {
        paintBadge(painter, savedBadgeRect(local, rightToLeft), u"bookmark");
    }
    if (face.compared) {
        paintBadge(painter, comparedBadgeRect(local, rightToLeft), u"check");
    }
    painter.restore();
}

// groupWidth() measures with this font and paintGroup() draws with it. They must stay the same, or
// the face would no longer fit its word.
QFont kindFont() {
    return faceFont(kKindWordSize, 0.3);
}

QString kindWord(const V3MapPinFace& face, bool arabic) {
    return face.kindBadge.value_or(defaultKindBadge(arabic));
}

void paintGroup(QPainter& painter, const QRectF& box, const V3MapPinFace& face, const QColor& primary, bool arabic) {
    painter.save();
    const double faceWidth = groupWidth(face, arabic);
    // The face is centred on the box and can be wider than it: a 48 px word gives a 58 px face, 5
    // px past each side of the 48 px box. The surface painted on needs that room, hence kGroupBox.
    const QRectF square(box.center() - QPointF(faceWidth / 2, kGroupSide / 2), QSizeF(faceWidth, kGroupSide));
    // Shadow: black at 24 %, 2 px down, blur 6 (drawn as fading rings).
    painter.setPen(Qt::NoPen);
    // Three rings grow by 1, 2 and 3 px with alphas 30, 20 and 15 (61 divided by 2, 3 and 4). They
    // overlap, so the shadow is darkest next to the face, which is painted over their middle.
    for (int step = 0; step < 3; ++step) {
        const double grow = 1.0 + step;
        painter.setBrush(QColor(0, 0, 0, 61 / (step + 2)));
        painter.drawRoundedRect(square.translated(0, 2).adjusted(-grow, -grow, grow, grow), kGroupRadius + grow,
                                kGroupRadius + grow);
    }
    const double border = groupBorderWidth(face.selected);
    painter.setBrush(QColor::fromRgba(kGroupFill));
    painter.setPen(QPen(groupBorder(face.selected, primary), border));
    // Half the border is taken off each side, 1.25 px when selected and 0.75 px otherwise, so the
    // outer edge stays in place when the selection changes.
    painter.drawRoundedRect(square.adjusted(border / 2, border / 2, -border / 2, -border / 2), kGroupRadius,
                            kGroupRadius);
    // The kind word at its size along the bottom of the 4 px padding; the count above it, shrunk to fit.
    const QRectF inner = square.adjusted(4, 4, -4, -4);
    const QString count = QString::number(std::max(face.count, 0));
    const QFont kind = kindFont();
    const QFontMetricsF kindMetrics(kind);
    const QRectF kindBox(inner.left() - 1, inner.bottom() - kindMetrics.height(), inner.width() + 2,
                         kindMetrics.height());
    painter.setPen(QColor::fromRgba(kSlate));
    painter.setFont(kind);
    painter.drawText(kindBox, Qt::AlignCenter, kindWord(face, arabic));
    const QFont countFont = faceFont(18, 0);
    const QFontMetricsF countMetrics(countFont);
    // The count gets what is left above the kind word, less 1 px between them. With a word 12 px
    // high, 21 of the 34 px inside the padding remain.
    const QRectF countRoom(inner.left(), inner.top(), inner.width(), kindBox.top() - 1 - inner.top());
    const double width = countMetrics.horizontalAdvance(count);
    // The tighter direction decides, and 1.0 keeps a short count from being enlarged. A text 40 px
    // wide in a room of 34 gets 0.85 if its height allows. The lower limit of 1 on the measures
    // avoids a division by zero.
    const double scale = std::min({1.0, countRoom.width() / std::max(width, 1.0),
                                   countRoom.height() / std::max(countMetrics.height(), 1.0)});
    // The origin moves to the middle of the room before the scaling, so the text shrinks around
    // its centre. The rectangle below is therefore given relative to (0, 0).
    painter.translate(countRoom.center());
    painter.scale(scale, scale);
    painter.setFont(countFont);
    painter.drawText(QRectF(-width / 2 - 1, -countMetrics.height() / 2, width + 2, countMetrics.height()),
                     Qt::AlignCenter, count);
    painter.restore();
}

}  // namespace

QString defaultKindBadge(bool arabic) {
    return arabic ? QStringLiteral("مبانٍ") : QStringLiteral("BUILDINGS");
}

double groupWidth(const V3MapPinFace& face, bool arabic) {
    const double word = QFontMetricsF(kindFont()).horizontalAdvance(kindWord(face, arabic));
    // The 8 is the 4 px padding on both sides and the 2 is slack. A word of 30 px gives 40, raised
    // to 42; one of 45 gives 55; one of 70 gives 80, held at 60.
    return std::clamp(word + 8 + 2, kGroupSide, kGroupBox);
}

// In a 48 px box at the origin the badge starts at x = 33, or at x = 0 in right-to-left layout.
QRectF savedBadgeRect(const QRectF& box, bool rightToLeft) {
    const double x = rightToLeft ? box.left() : box.right() - kBadge;
    return {x, box.top(), kBadge, kBadge};
}

// In a 48 px box the top is 48 - 7 - 15 = 26. The saved badge ends at 15, so the two never overlap
// when both are shown.
QRectF comparedBadgeRect(const QRectF& box, bool rightToLeft) {
    const double x = rightToLeft ? box.left() : box.right() - kBadge;
    return {x, box.bottom() - 7 - kBadge, kBadge, kBadge};
}

QColor groupBorder(bool selected, const QColor& primary) {
    return selected ? primary : QColor(Qt::white);
}

double groupBorderWidth(bool selected) {
    return selected ? 2.5 : 1.5;
}

void paint(QPainter& painter, const QRectF& box, const V3MapPinFace& face, const QColor& primary, bool rightToLeft,
           bool arabic) {
    // The square comes from the centre of whatever box is given: in the 60 × 48 box of a group
    // widget it starts at x = 6.
    const QRectF square(box.center() - QPointF(kSide / 2, kSide / 2), QSizeF(kSide, kSide));
    painter.setRenderHint(QPainter::Antialiasing);
    if (face.single()) {
        paintSingle(painter, square, face, primary, rightToLeft);
    } else {
        paintGroup(painter, square, face, primary, arabic);
    }
}

}  // namespace v3_map_pin

// m_tappable is read from onTap here, before the body moves the function into the connection. It
// does not change afterwards, so setFace() never turns a button into a plain picture or back.
V3MapPin::V3MapPin(V3MapPinFace face, std::function<void()> onTap, QWidget* parent)
    : TapControl(parent), m_face(std::move(face)), m_tappable(static_cast<bool>(onTap)) {
    setFixedSize(m_face.single() ? int(v3_map_pin::kSide) : int(v3_map_pin::kGroupBox),
                 int(v3_map_pin::kSide));
    setFocusRingRadius(24);
    setInteractive(m_tappable);
    if (onTap) {
        connect(this, &TapControl::tapped, this, std::move(onTap));
    } else {
        // A pin without a tap is kept out of the keyboard's focus order.
        setFocusPolicy(Qt::NoFocus);
    }
    applyAccessibility();
}

void V3MapPin::setFace(V3MapPinFace face) {
    if (face == m_face) {
        return;
    }
    // Compared before m_face is overwritten. The label is missing on purpose: it is not painted,
    // so a new label alone updates the tooltip and the accessible name without a repaint.
    const bool repaint = face.count != m_face.count || face.selected != m_face.selected ||
                         face.saved != m_face.saved || face.compared != m_face.compared ||
                         face.kindBadge != m_face.kindBadge || face.logo.cacheKey() != m_face.logo.cacheKey() ||
                         face.projectGlyph != m_face.projectGlyph;
    m_face = std::move(face);
    // A new count can turn a disc into a group, so the width is set again: 48 for a single pin, 60
    // for a group.
    setFixedSize(m_face.single() ? int(v3_map_pin::kSide) : int(v3_map_pin::kGroupBox),
                 int(v3_map_pin::kSide));
    applyAccessibility();
    if (repaint) {
        update();
    }
}

// Runs after every change of m_face. The description is set to an empty string when the pin is not
// selected, so that "Selected" does not linger from the face before.
void V3MapPin::applyAccessibility() {
    setToolTip(m_face.label);
    setAccessibleName(m_face.label);
    setAccessibleDescription(m_face.selected ? insightCopy(u"Selected", u"محدد") : QString());
    accessibility::setRole(this, m_tappable ? QAccessible::Button : QAccessible::Graphic);
}

void V3MapPin::paintContent(QPainter& painter) {
    const DesignContext& design = DesignContext::instance();
    v3_map_pin::paint(painter, QRectF(rect()), m_face, design.palette().primary, layoutDirection() == Qt::RightToLeft,
                      design.isArabic());
}

void V3MapPin::changeEvent(QEvent* event) {
    TapControl::changeEvent(event);
    // The saved and compared badges change sides with the layout direction, so a switch needs a
    // new picture although m_face is the same.
    if (event->type() == QEvent::LayoutDirectionChange) {
        update();
    }
}
