// The profile page's tile, section panel, avatar and stat pill.
#include "screens/profile/profile_widgets.h"

#include "kivo/content/cached_image.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/painted_text.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QFrame>
#include <QLabel>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Draws the tile, icon square, avatar and pill with QPainter and builds the section panel from
// widgets, with colours read from the current design palette. A tile measures its wrapped text
// with the same helpers in heightForWidth and in paintContent, so the height it asks for fits the
// text it later draws. Tile and pill areas are worked out left to right and then pass through
// visual, which mirrors them for right-to-left: in a widget 300 wide, a box from 12 to 52 moves to
// 248 to 288. The avatar shows an icon until its picture is there.
QRectF visual(const QWidget* widget, const QRectF& logical) {
    if (widget->layoutDirection() != Qt::RightToLeft) {
        return logical;
    }
    return QRectF(widget->width() - logical.right(), logical.top(), logical.width(), logical.height());
}

// Empty text takes no room. The wrap width is held to at least 1, since a very narrow row can
// leave a zero or negative width for text. The result rounds up so the last line keeps its full
// height: two lines of spacing 18.4 make 36.8, so 37.
int textHeight(const QFont& font, const QString& text, int width, int maxLines) {
    if (text.isEmpty()) {
        return 0;
    }
    const auto count = painted_text::lines(font, text, std::max(1, width), maxLines).size();
    return int(std::ceil(QFontMetricsF(font).lineSpacing() * double(count)));
}

// The lines of `text` at `width`, at most `maxLines`, the last cut with "…" when more would follow.
void drawLines(QPainter& painter, const QRectF& box, const QString& text, int maxLines, Qt::LayoutDirection direction) {
    // Wraps with the painter's current font, so the caller sets the font first. It must be the
    // font the box was measured with, or the number of lines can differ from the room kept for
    // them.
    const QStringList lines = painted_text::lines(painter.font(), text, box.width(), maxLines);
    const double step = QFontMetricsF(painter.font()).lineSpacing();
    // Lines stack from the top of the box by the same step textHeight counts; maxLines is the
    // limit here, not the bottom of the box.
    double y = box.top();
    for (const QString& line : lines) {
        painted_text::drawAtStart(painter, QRectF(box.left(), y, box.width(), step), Qt::AlignVCenter, line, direction);
        y += step;
    }
}

// Both limits serve measuring and painting alike. With different limits a tile would keep room for
// one number of lines and draw another.
constexpr int kTitleLines = 2;
constexpr int kSubtitleLines = 2;

}  // namespace

namespace profile_look {

// Accent and danger are fixed colours that know nothing of the theme, so they are checked against
// the page's three surfaces. The other tints come from the palette or, for updateNotify, from a
// fixed pair chosen by dark mode.
QColor iconColor(ProfileIconTint tint) {
    const KivoPalette& p = design::palette();
    switch (tint) {
    case ProfileIconTint::accent:
        return text_contrast::atLeast(colors::argb(kAccent), {p.background, p.surface, p.surfaceCard},
                                      text_contrast::kLargeText);
    case ProfileIconTint::danger:
        return text_contrast::atLeast(colors::argb(kDanger), {p.background, p.surface, p.surfaceCard},
                                      text_contrast::kLargeText);
    case ProfileIconTint::primary:
        return p.primaryText;
    case ProfileIconTint::updateNotify:
        // White in dark mode, else a slate grey.
        return p.dark ? colors::argb(0xFFFFFFFF) : colors::argb(0xFF6C757D);
    // Leaves the switch for the shared return below, which also serves a value outside the enum.
    case ProfileIconTint::muted:
        break;
    }
    return p.textSecondary;
}

// Starts from the same red and surfaces as the danger icon but asks for the stricter ratio of
// normal text, so a title and its icon may end up in slightly different reds.
QColor dangerText() {
    const KivoPalette& p = design::palette();
    return text_contrast::atLeast(colors::argb(kDanger), {p.background, p.surface, p.surfaceCard},
                                  text_contrast::kNormalText);
}

}  // namespace profile_look

// ---- Tile ------------------------------------------------------------------------------------------

ProfileTileRow::ProfileTileRow(const QString& title, const QString& subtitle, Look look, QWidget* parent)
    : KivoListRow(title, subtitle, QString(), parent), m_titleText(title), m_subtitleText(subtitle),
      m_look(std::move(look)) {
    // Reads the member because the look argument has been moved from by now. The radius grows with
    // the tile: at scale 1.2 it is 21.6.
    setFocusRingRadius(18 * m_look.scale);
}

// Keeps two copies in step: the member is what this class measures and paints, while the base row
// gets the same text through setTitle.
void ProfileTileRow::setTitleText(const QString& title) {
    m_titleText = title;
    setTitle(title);
}

void ProfileTileRow::setSubtitleText(const QString& subtitle) {
    m_subtitleText = subtitle;
    setSubtitle(subtitle);
}

// Replaces whatever stood at the end of the tile, since a row has one trailing element at a time.
void ProfileTileRow::setTrailingText(const QString& text) {
    m_trailing = Trailing::text;
    m_trailingText = text;
    // The text is painted and has no widget of its own, so the description carries it to assistive
    // tools: a subtitle "Available" with the text "20" reads "Available, 20".
    setAccessibleDescription(m_subtitleText.isEmpty() ? text : m_subtitleText + QStringLiteral(", ") + text);
    // A wider trailing text narrows the title's column and can wrap it onto a second line, so the
    // layout has to ask for the height again, not just repaint.
    updateGeometry();
    update();
}

// The switch shows the value last passed here. A tap only emits the opposite value as a request
// and leaves m_toggle alone, so whoever handles toggled decides whether the switch moves.
void ProfileTileRow::setToggle(bool value) {
    // The role and the connection are set on entering toggle mode. Repeated calls with a new value
    // skip this, otherwise one tap would emit toggled several times.
    if (m_trailing != Trailing::toggle) {
        m_trailing = Trailing::toggle;
        accessibility::setRole(this, QAccessible::CheckBox);
        // Reads m_toggle when the tap comes, not when the connection is made: with the switch
        // shown off, the tap emits true.
        connect(this, &TapControl::tapped, this, [this] { Q_EMIT toggled(!m_toggle); });
    }
    m_toggle = value;
    accessibility::setChecked(this, true, value);
    updateGeometry();
    update();
}

// Built on each call, so a changed theme is picked up. Measuring and painting both take the font
// from here and therefore wrap at the same words.
QFont ProfileTileRow::titleFont() const {
    return design::font(design::theme().text.bodyLarge.withSize(15 * m_look.scale).withWeight(800));
}

QFont ProfileTileRow::subtitleFont() const {
    return design::font(design::theme().text.bodySmall.withSize(12 * m_look.scale));
}

// The width of the trailing element alone; callers add the 12 × scale gap before it. At scale 1 a
// chevron takes 20, a switch at 0.85 takes 42.5, and a text takes its advance plus 2 to spare.
double ProfileTileRow::trailingSpace() const {
    const double s = m_look.scale;
    switch (m_trailing) {
    case Trailing::chevron:
        return 20 * s;
    case Trailing::toggle:
        return 50 * m_look.toggleScale * s;
    case Trailing::text: {
        // Must stay the same font that paintContent sets for the trailing text, or the text
        // outgrows the room kept here.
        const QFont font = design::font(design::theme().text.labelLarge.withSize(std::round(14 * s)).withWeight(800));
        return QFontMetricsF(font).horizontalAdvance(m_trailingText) + 2;
    }
    }
    return 0;
}

// Takes everything beside the text off the width. At 320 wide, scale 1 and a chevron, that is 24
// of padding, the 40 square, gaps of 14 and 12 and the 20 chevron, which leaves 210 for the text
// to wrap in.
int ProfileTileRow::heightForWidth(int width) const {
    const double s = m_look.scale;
    const int textWidth = int(width - 2 * 12 * s - 40 * s - 14 * s - 12 * s - trailingSpace());
    int h = textHeight(titleFont(), m_titleText, textWidth, kTitleLines);
    if (!m_subtitleText.isEmpty()) {
        h += int(2 * s) + textHeight(subtitleFont(), m_subtitleText, textWidth, kSubtitleLines);
    }
    // The icon square sets the least height: text 35 high still gives 40 + 20 = 60, while text 56
    // high gives 76.
    return int(std::max<double>(h, 40 * s) + 2 * 10 * s);
}

// Pairs a nominal width with the height needed at that width, because the same title can take more
// lines in a narrower row.
QSize ProfileTileRow::sizeHint() const {
    return {320, heightForWidth(320)};
}

QSize ProfileTileRow::minimumSizeHint() const {
    return {200, heightForWidth(200)};
}

void ProfileTileRow::paintContent(QPainter& painter) {
    const KivoPalette& p = design::palette();
    const double s = m_look.scale;
    const double pad = 12 * s;
    const Qt::LayoutDirection direction = layoutDirection();
    const bool rtl = direction == Qt::RightToLeft;

    const double square = 40 * s;
    // Of the tile icons only the logout mark is mirrored for right-to-left.
    ProfileIconSquare::paint(painter, visual(this, QRectF(pad, (height() - square) / 2, square, square)), m_look.icon,
                             m_look.tint, m_look.iconSize * s, isEnabled(), rtl && m_look.icon == u"logout");

    const double trailing = trailingSpace();
    const double textLeft = pad + square + 14 * s;
    // Repeats the subtraction of heightForWidth. A change to a gap or to the padding has to be
    // made in both places, or the text wraps differently from what was measured.
    const double textRight = width() - pad - (trailing > 0 ? trailing + 12 * s : 0);
    const int textWidth = int(std::max(1.0, textRight - textLeft));
    const QFont title = titleFont();
    const QFont subtitle = subtitleFont();
    const int titleH = textHeight(title, m_titleText, textWidth, kTitleLines);
    // The small gap above the subtitle counts as part of its height, so a tile without a subtitle
    // centres its title alone.
    const int subH = m_subtitleText.isEmpty() ? 0 : int(2 * s) + textHeight(subtitle, m_subtitleText, textWidth, kSubtitleLines);
    // Centres the text block as a whole: in a row 76 high, a title of 20 and a subtitle part of 18
    // start at 19.
    double y = (height() - titleH - subH) / 2.0;
    painter.setFont(title);
    // The disabled colour wins over the destructive red.
    painter.setPen(!isEnabled() ? p.textDisabled : (m_look.destructive ? profile_look::dangerText() : p.textPrimary));
    drawLines(painter, visual(this, QRectF(textLeft, y, textWidth, titleH)), m_titleText, kTitleLines, direction);
    if (!m_subtitleText.isEmpty()) {
        y += titleH + 2 * s;
        painter.setFont(subtitle);
        painter.setPen(isEnabled() ? p.textSecondary : p.textDisabled);
        drawLines(painter, visual(this, QRectF(textLeft, y, textWidth, subH)), m_subtitleText, kSubtitleLines, direction);
    }

    // The trailing area spans the full height at the end edge, already mirrored; the cases below
    // place their element inside it without calling visual again.
    const QRectF end = visual(this, QRectF(width() - pad - trailing, 0, trailing, height()));
    switch (m_trailing) {
    case Trailing::chevron: {
        const QRectF chevron(end.center().x() - 10 * s, end.center().y() - 10 * s, 20 * s, 20 * s);
        app_icons::paintMirrored(painter, chevron, u"chevron_right", p.textSecondary, rtl);
        break;
    }
    case Trailing::text: {
        painter.setFont(design::font(design::theme().text.labelLarge.withSize(std::round(14 * s)).withWeight(800)));
        painter.setPen(p.successText);
        painted_text::drawAtStart(painter, end, Qt::AlignVCenter, m_trailingText, direction);
        break;
    }
    case Trailing::toggle: {
        // The switch is laid out as 50 by 30 and shrunk by k. At 0.85 and scale 1 the track is
        // 42.5 by 25.5, and 42.5 is just what trailingSpace keeps for it.
        const double k = m_look.toggleScale * s;
        const QRectF track(end.center().x() - 25 * k, end.center().y() - 15 * k, 50 * k, 30 * k);
        QColor trackColor = m_toggle ? p.primary : (p.dark ? colors::argb(0xFF3A3A3A) : colors::argb(0xFF8A8F98));
        if (!isEnabled()) {
            // When disabled, the track has one colour for on and off, and the side of the knob
            // still tells the value.
            trackColor = p.surfaceInset;
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(trackColor);
        painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
        // On means the end side: the knob is right for on in left-to-right and left for on in
        // right-to-left, and off is the reverse.
        const bool right = m_toggle != rtl;
        const double knob = 24 * k;
        // A knob of 24 k in a track of 30 k leaves 3 k above and below, so the same 3 k at the
        // side keeps the margin even.
        const double x = right ? track.right() - 3 * k - knob : track.left() + 3 * k;
        painter.setBrush(colors::argb(0xFFFFFFFF));
        painter.drawEllipse(QRectF(x, track.center().y() - knob / 2, knob, knob));
        break;
    }
    }
}

// ---- Icon square ----------------------------------------------------------------------------------

ProfileIconSquare::ProfileIconSquare(const QString& icon, ProfileIconTint tint, double side, double iconSize,
                                     QWidget* parent)
    : QWidget(parent), m_icon(icon), m_tint(tint), m_iconSize(iconSize) {
    // Widget sizes are whole pixels, so a side of 41.2 becomes 41. The icon size is kept unrounded
    // and is not scaled again, so the caller passes it already scaled.
    setFixedSize(int(std::round(side)), int(std::round(side)));
    // The square has no action of its own, so pointer events go on to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ProfileIconSquare::paint(QPainter& painter, const QRectF& box, const QString& icon, ProfileIconTint tint,
                              double iconSize, bool enabled, bool mirrored) {
    const KivoPalette& p = design::palette();
    // Contrast is checked twice. iconColor compares with the plain surfaces, but the icon stands
    // on a fill tinted with its own colour, which brings the two closer together, so the result is
    // checked again on that fill.
    const QColor base = profile_look::iconColor(tint);
    const QColor fill = colors::withOpacity(base, p.dark ? 0.18 : 0.12);
    // The icon keeps 3:1 on its own tinted square, over whichever surface the panel shows.
    const QColor colour = text_contrast::atLeast(
        base,
        {text_contrast::over(fill, p.surfaceCard), text_contrast::over(fill, p.surface),
         text_contrast::over(fill, p.background)},
        text_contrast::kLargeText);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // The corner follows the size of the box: a square of 40 gets a radius of 12.
    painter.drawRoundedRect(box, box.width() * 0.3, box.width() * 0.3);
    const QRectF iconBox(box.center().x() - iconSize / 2, box.center().y() - iconSize / 2, iconSize, iconSize);
    if (!icon.isEmpty()) {
        app_icons::paintMirrored(painter, iconBox, icon, enabled ? colour : p.textDisabled, mirrored);
    }
}

void ProfileIconSquare::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, QRectF(rect()), m_icon, m_tint, m_iconSize);
}

// ---- Section ---------------------------------------------------------------------------------------

ProfileSection::ProfileSection(const QString& title, double scale, double closingGap, QWidget* parent)
    : QWidget(parent), m_titleText(title), m_scale(scale) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(int(16 * scale), 0, int(16 * scale), 0);
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    // closingGap is used as given, while the other margins are scaled here, so the caller scales
    // it beforehand.
    column->setContentsMargins(int(8 * scale), int(14 * scale), int(8 * scale), int(closingGap));
    column->setSpacing(0);
    // Without a title no label is made and m_title stays null, which setDanger allows for.
    if (!title.isEmpty()) {
        auto* label = new QLabel(content);
        label->setObjectName(QStringLiteral("profile_section_title"));
        // Keeps characters that look like markup from being read as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setText(title);
        const TextStyle style = design::theme().text.titleSmall.withWeight(800);
        label->setFont(design::font(style));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, design::palette().textPrimary);
        label->setPalette(palette);
        label->setContentsMargins(int(6 * scale), 0, int(6 * scale), 0);
        label->setAccessibleName(title);
        m_title = label;
        column->addWidget(label);
    }
    column->addSpacing(int(6 * scale));
    // Tiles get a layout of their own, so addTile can append later without disturbing the title,
    // the opening gap or the closing margin.
    m_rows = new QVBoxLayout();
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    column->addLayout(m_rows);
    glass_panel::Options options;
    options.borderRadius = 22 * scale;
    options.padding = QMargins(0, 0, 0, 0);
    outer->addWidget(glass_panel::glassPanel(content, options));
}

// Works one way only: false leaves the section as it was built, and so does a section without a
// title. The capitals go on the label alone, so title() still returns the text as it was passed.
void ProfileSection::setDanger(bool danger) {
    if (auto* label = qobject_cast<QLabel*>(m_title); label != nullptr && danger) {
        label->setText(m_titleText.toUpper());
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, profile_look::dangerText());
        label->setPalette(palette);
    }
}

void ProfileSection::addTile(QWidget* tile) {
    // A divider goes before every tile but the first, so the list has no line at its top or
    // bottom: three tiles get two lines.
    if (m_tiles > 0) {
        auto* line = new QFrame();
        line->setObjectName(QStringLiteral("profile_divider"));
        line->setFixedHeight(1);
        // The divider is nothing but its filled background, so without this the one-pixel row
        // would stay blank.
        line->setAutoFillBackground(true);
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, design::palette().hairline);
        line->setPalette(palette);
        auto* inset = new QHBoxLayout();
        inset->setContentsMargins(int(14 * m_scale), 0, int(14 * m_scale), 0);
        inset->addWidget(line);
        m_rows->addLayout(inset);
    }
    // The layout takes the tile into the panel's widget tree, so the panel deletes it in the end.
    m_rows->addWidget(tile);
    ++m_tiles;
}

// ---- Avatar ----------------------------------------------------------------------------------------

ProfileAvatar::ProfileAvatar(const QString& address, double diameter, double iconSize, QWidget* parent)
    : QWidget(parent), m_diameter(diameter), m_iconSize(iconSize) {
    setObjectName(QStringLiteral("profile_avatar"));
    // Room for the ring and its shadow around the picture.
    const int side = int(std::ceil(diameter + 10));
    setFixedSize(side, side);
    setAccessibleName(design::context().copy(QStringLiteral("Profile")));
    const QString trimmed = address.trimmed();
    // A network picture arrives later and the person icon stands in meanwhile. Any other address
    // that is not empty is read at once as a file; a failed read leaves a null image, and the icon
    // stays.
    if (cached_image::sourceOf(trimmed) == cached_image::Source::network) {
        const std::optional<int> width = cached_image::decodeWidth(diameter, devicePixelRatioF());
        // The page can drop this avatar while the picture is still loading, so the callback checks
        // the pointer before it stores anything.
        QPointer<ProfileAvatar> self(this);
        m_reply = cached_image::loadNetworkImage(trimmed, width, this, [self](const QImage& image) {
            if (self) {
                self->m_image = image;
                self->update();
            }
        });
    } else if (!trimmed.isEmpty()) {
        m_image = QImage(trimmed);
    }
}

ProfileAvatar::~ProfileAvatar() {
    // A reply that is already gone reads as null here. One still running is stopped, as its
    // picture has nowhere left to go.
    if (m_reply) {
        m_reply->abort();
    }
}

void ProfileAvatar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const KivoPalette& p = design::palette();
    const QPointF centre = QRectF(rect()).center();
    const double r = m_diameter / 2;
    // A soft shadow: rings of falling opacity below the picture.
    painter.setPen(Qt::NoPen);
    // The four discs lie over each other, so the shadow darkens inwards: the outermost pixel gets
    // one layer and the edge of the picture gets all four.
    for (int i = 4; i >= 1; --i) {
        painter.setBrush(QColor(0, 0, 0, p.dark ? 18 : 10));
        painter.drawEllipse(centre + QPointF(0, 1.5), r + i, r + i);
    }
    // The ring.
    painter.setBrush(colors::withOpacity(p.primary, 0.55));
    // The ring is a larger disc with a smaller one drawn over it, from r - 1.5 to r + 1.5. A
    // diameter of 76 gives a ring 79 across around a picture of 73.
    painter.drawEllipse(centre, r + 1.5, r + 1.5);
    painter.setBrush(p.surfaceInset);
    const QRectF inner(centre.x() - r + 1.5, centre.y() - r + 1.5, 2 * r - 3, 2 * r - 3);
    painter.drawEllipse(inner);
    if (!m_image.isNull()) {
        QPainterPath clip;
        clip.addEllipse(inner);
        // A picture that is not square reaches past the circle when it is fitted to cover, and the
        // clip cuts it round.
        painter.setClipPath(clip);
        painter.drawImage(cached_image::fitRect(m_image.size(), inner, ImageFit::cover), m_image);
        painter.setClipping(false);
        return;
    }
    const QRectF icon(centre.x() - m_iconSize / 2, centre.y() - m_iconSize / 2, m_iconSize, m_iconSize);
    app_icons::paint(painter, icon, u"person", p.textSecondary);
}

// ---- Stat pill -------------------------------------------------------------------------------------

namespace {
// sizeHint and paintEvent both build on these values, so the measured pill and the painted one
// stay alike.
constexpr double kPillMaxWidth = 300;
constexpr double kPillPadX = 12;
constexpr double kPillPadY = 8;
constexpr double kPillIcon = 15;
constexpr double kPillGap = 8;
QFont pillLabelFont() {
    return design::font(design::theme().text.labelSmall.withSize(11));
}
QFont pillValueFont() {
    return design::font(design::theme().text.labelMedium.withSize(12).withWeight(800));
}
}  // namespace

ProfileStatPill::ProfileStatPill(const QString& icon, const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_label(label), m_value(value) {
    setObjectName(QStringLiteral("profile_wallet_pill"));
    // The texts are painted, so the accessible name has to carry both the label and the value.
    setAccessibleName(label + QStringLiteral(": ") + value);
    setMaximumWidth(int(kPillMaxWidth));
    // The hint is the widest the pill grows; it may be made narrower, and its height stays at the
    // hint.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize ProfileStatPill::sizeHint() const {
    const QFontMetricsF label(pillLabelFont());
    const QFontMetricsF value(pillValueFont());
    // The wider of the two texts sets the width. With texts of 80 and 60 the pill is 24 + 15 + 8 +
    // 82 = 129 wide; long texts stop at 300, which leaves 253 for the value to wrap in.
    const double textWidth = std::max(label.horizontalAdvance(m_label), value.horizontalAdvance(m_value)) + 2;
    const double width = std::min(kPillMaxWidth, 2 * kPillPadX + kPillIcon + kPillGap + textWidth);
    const double available = width - 2 * kPillPadX - kPillIcon - kPillGap;
    const int valueLines = int(painted_text::lines(pillValueFont(), m_value, available, 2).size());
    return {int(std::ceil(width)), int(std::ceil(2 * kPillPadY + label.lineSpacing() + valueLines * value.lineSpacing()))};
}

void ProfileStatPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& p = design::palette();
    // Half a pixel inwards puts the one-pixel border on whole pixels and keeps it from being cut
    // at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(p.hairline, 1));
    painter.setBrush(p.surfaceInset);
    painter.drawRoundedRect(box, 14, 14);
    const Qt::LayoutDirection direction = layoutDirection();
    const QFontMetricsF labelMetrics(pillLabelFont());
    const QRectF icon = visual(this, QRectF(kPillPadX, kPillPadY + 1, kPillIcon, kPillIcon));
    app_icons::paint(painter, icon, m_icon, p.textSecondary);
    const double left = kPillPadX + kPillIcon + kPillGap;
    // Held to at least 1 for a pill squeezed below its padding and icon.
    const double textWidth = std::max(1.0, width() - left - kPillPadX);
    painter.setFont(pillLabelFont());
    painter.setPen(p.textSecondary);
    painted_text::drawAtStart(painter, visual(this, QRectF(left, kPillPadY, textWidth, labelMetrics.lineSpacing())),
                              Qt::AlignVCenter, m_label, direction);
    painter.setFont(pillValueFont());
    painter.setPen(p.successText);
    // The value gets the height left under the label, which sizeHint made large enough for one or
    // two lines.
    drawLines(painter, visual(this, QRectF(left, kPillPadY + labelMetrics.lineSpacing(), textWidth,
                                           height() - kPillPadY * 2 - labelMetrics.lineSpacing())),
              m_value, 2, direction);
}
