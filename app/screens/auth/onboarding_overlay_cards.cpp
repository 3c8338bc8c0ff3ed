// The onboarding's overlay cards.
#include "screens/auth/onboarding_overlay_cards.h"

#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/frame_animation.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>

using namespace std::chrono_literals;

// Lays out and paints one onboarding card, either a glass card or a map card, inside whatever size
// the widget has. The widget's size picks a set of metrics, cardRect turns them into a rectangle,
// and paintEvent draws into it. paintGlass, paintMap and paintBadge each serve twice: with
// measureOnly they only add up heights, which is how cardRect learns the card's height before
// anything is drawn. A change to vertical spacing therefore belongs outside the measureOnly
// checks, or the measured and the painted card drift apart. No layout is kept between paints.
OverlayMetrics OverlayMetrics::fromSize(double width, double height) {
    OverlayMetrics m;
    // Width is tested first, so a wide but low widget still gets the wide set: 500 × 600 is wide,
    // 420 × 700 is compact by its height, and 420 × 800 matches neither and keeps the member
    // defaults.
    if (width >= 460) {
        // The values are matched to the members by position alone. A member added or moved in
        // OverlayMetrics has to be added or moved here and in the compact list too, or the later
        // numbers land in the wrong places.
        m = {OverlayTier::wide,
             12,
             0,
             22,
             34,
             22,
             18,
             10,
             14,
             6,
             10,
             10,
             5,
             11,
             9,
             60,
             20,
             30,
             18,
             20,
             14,
             14,
             22,
             12,
             12,
             110,
             94,
             21,
             10,
             7,
             128,
             18,
             300};
    } else if (width < 390 || height < 760) {
        m = {OverlayTier::compact,
             18,
             -0.32,
             16,
             24,
             14,
             12,
             6,
             12,
             4,
             9,
             8,
             4,
             9,
             8,
             48,
             15,
             24,
             12,
             16,
             12,
             10,
             16,
             8,
             8,
             92,
             78,
             18,
             9,
             4,
             92,
             12,
             250};
    }
    return m;
}

namespace overlay_cards {

// Gives the preferred width, held between the cap (or the available width, if that is smaller) and
// the available width. With 300 available and a cap of 250, a preferred 280 stays 280, 320 becomes
// 300 and 200 becomes 250. Nothing available, or a negative amount, gives 0, which paintEvent
// takes as nothing to draw.
double safeCardWidth(double available, double cap, double preferred) {
    const double a = available > 0 ? available : 0;
    if (a == 0) {
        return 0;
    }
    // std::clamp needs its lower bound no greater than its upper one. Taking the smaller of cap
    // and a ensures that: with 200 available and a cap of 250 both bounds are 200.
    return std::clamp(preferred, std::min(cap, a), a);
}

// Pin places are kept as fractions of the map, so they spread with it: on a 300 × 128 map the
// first is at (90, 44.8). The points are relative to the map's top left corner, and paintMap adds
// the card's position.
QList<QPointF> mapPins(double cardWidth, double mapHeight) {
    static const QPointF fractions[] = {{0.3, 0.35}, {0.55, 0.45}, {0.7, 0.25}, {0.42, 0.6}, {0.62, 0.65}};
    QList<QPointF> pins;
    for (const QPointF& f : fractions) {
        pins.append({f.x() * cardWidth, f.y() * mapHeight});
    }
    return pins;
}

// A name the icon set has is returned unchanged, so the table below matters only for names it
// lacks. An icon added to the set later takes over from its substitute without a change here.
QString drawableIcon(const QString& name) {
    if (app_icons::has(name)) {
        return name;
    }
    // Built once, on the first name that needs it. A substitute is returned without a second has()
    // check, so the right-hand names should be ones the icon set draws.
    static const QHash<QString, QString> nearest = {
        {QStringLiteral("location_on"), QStringLiteral("circle")},
        {QStringLiteral("location_pin"), QStringLiteral("circle")},
        {QStringLiteral("trending_up"), QStringLiteral("attach_money")},
        {QStringLiteral("workspace_premium"), QStringLiteral("star")},
        {QStringLiteral("flash_on"), QStringLiteral("speed")},
        {QStringLiteral("bolt"), QStringLiteral("speed")},
        {QStringLiteral("psychology_alt"), QStringLiteral("auto_awesome")},
        {QStringLiteral("forum"), QStringLiteral("inbox")},
        {QStringLiteral("insights"), QStringLiteral("view_list")},
        {QStringLiteral("map"), QStringLiteral("layers")},
        {QStringLiteral("location_city"), QStringLiteral("home_work")},
        {QStringLiteral("local_fire_department"), QStringLiteral("star")},
        {QStringLiteral("apartment"), QStringLiteral("home_work")},
        {QStringLiteral("dashboard"), QStringLiteral("dashboard_customize")},
        {QStringLiteral("handshake"), QStringLiteral("account_circle")},
        {QStringLiteral("calendar_today"), QStringLiteral("view_list")},
        {QStringLiteral("person_search"), QStringLiteral("search")},
        {QStringLiteral("verified_user"), QStringLiteral("check_circle")},
        {QStringLiteral("verified"), QStringLiteral("check_circle")},
        {QStringLiteral("check_circle_outline"), QStringLiteral("check_circle")},
        {QStringLiteral("add_business"), QStringLiteral("add")},
        {QStringLiteral("rocket_launch"), QStringLiteral("auto_awesome")},
        {QStringLiteral("play_circle"), QStringLiteral("circle")},
        {QStringLiteral("school"), QStringLiteral("build")},
        {QStringLiteral("notifications_active"), QStringLiteral("help_outline")},
        {QStringLiteral("lock_open"), QStringLiteral("lock_outline")},
        {QStringLiteral("flag"), QStringLiteral("star")},
        {QStringLiteral("desktop_windows"), QStringLiteral("devices")},
        {QStringLiteral("touch_app"), QStringLiteral("pan_tool")},
        {QStringLiteral("people_outline"), QStringLiteral("person")},
    };
    // A name in neither place still gets a mark, the circle, rather than an empty name.
    return nearest.value(name, QStringLiteral("circle"));
}

// The list is static, so the returned reference stays valid for as long as the program runs.
const OnboardingOverlayData& forSlide(int index) {
    // The order is the slide order, and the fields are matched by position. The map card leaves
    // its location, tag and icon empty because paintMap reads none of them. A card with no accent
    // takes the on-surface colour when painted. A "\n" in a title forces a line break there.
    static const QList<OnboardingOverlayData> cards = {
        {false,
         QColor(0xFF00E5FF),
         QStringLiteral("Dubai, UAE"),
         QStringLiteral("ZELTO AI"),
         QStringLiteral("auto_awesome"),
         QStringLiteral("AI-Powered Broker OS"),
         QStringLiteral(
             "The world's first AI brokerage built exclusively for UAE real estate professionals."),
         {{QStringLiteral("apartment"), QStringLiteral("Broker OS")},
          {QStringLiteral("bolt"), QStringLiteral("AI-Driven")}},
         OverlayBadge::none},
        {false,
         QColor(0xFFFFD700),
         QStringLiteral("UAE"),
         QStringLiteral("COMMISSIONS"),
         QStringLiteral("trending_up"),
         QStringLiteral("Earn Up To 100%\nCommission"),
         QStringLiteral(
             "Scale from 80% to 100% as you grow \u2014 and get paid on the spot, every single deal."),
         {{QStringLiteral("workspace_premium"), QStringLiteral("Up To 100%")},
          {QStringLiteral("flash_on"), QStringLiteral("On-Spot Pay")}},
         OverlayBadge::commissionProgress},
        {false,
         QColor(0xFF7C4DFF),
         QStringLiteral("AI Assistant"),
         QStringLiteral("ZELTO AI"),
         QStringLiteral("psychology_alt"),
         QStringLiteral("Ask Anything About\nUAE Real Estate"),
         QStringLiteral(
             "Pricing, ROI, off-plan projects, legal questions \u2014 your AI co-pilot knows it all."),
         {{QStringLiteral("forum"), QStringLiteral("Ask AI")},
          {QStringLiteral("insights"), QStringLiteral("Market Intel")}},
         OverlayBadge::aiChat},
        {true,
         QColor(0xFF2196F3),
         {},
         {},
         {},
         QStringLiteral("Every UAE Off-Plan\nProject on One Map"),
         QStringLiteral(
             "Filter by area, developer, price, and delivery date across Dubai, Abu Dhabi & beyond."),
         {{QStringLiteral("location_city"), QStringLiteral("All UAE")},
          {QStringLiteral("local_fire_department"), QStringLiteral("Heat Zones")},
          {QStringLiteral("apartment"), QStringLiteral("Off-Plan")}},
         OverlayBadge::none},
        {false,
         QColor(0xFF00C853),
         QStringLiteral("ZELTO CRM"),
         QStringLiteral("DEAL FLOW"),
         QStringLiteral("dashboard"),
         QStringLiteral("CRM & Weekly\nBriefings"),
         QStringLiteral(
             "Track every deal stage in ZELTO CRM and receive automated market briefings every week."),
         {{QStringLiteral("handshake"), QStringLiteral("Pipeline")},
          {QStringLiteral("calendar_today"), QStringLiteral("Weekly Brief")}},
         OverlayBadge::weeklyBriefing},
        {false,
         QColor(0xFFFF6D00),
         QStringLiteral("ZELTO Leads"),
         QStringLiteral("QUALIFIED LEADS"),
         QStringLiteral("person_search"),
         QStringLiteral("Get Qualified\nLeads Instantly"),
         QStringLiteral(
             "AI-scored, pre-qualified buyers delivered straight to your pipeline. Less chasing, more "
             "closing."),
         {{QStringLiteral("verified_user"), QStringLiteral("Pre-Qualified")},
          {QStringLiteral("speed"), QStringLiteral("High Intent")}},
         OverlayBadge::leadScore},
        {false,
         QColor(0xFFE91E63),
         QStringLiteral("ZELTO Listings"),
         QStringLiteral("EXCLUSIVE ACCESS"),
         QStringLiteral("apartment"),
         QStringLiteral("List & Win\nExclusive Projects"),
         QStringLiteral(
             "Apply for listings directly on ZELTO. Access exclusive off-plan projects not available "
             "anywhere else."),
         {{QStringLiteral("add_business"), QStringLiteral("Direct Apply")},
          {QStringLiteral("star"), QStringLiteral("Exclusive")}},
         OverlayBadge::exclusive},
        {false,
         std::nullopt,
         QStringLiteral("ZELTO Platform"),
         QStringLiteral("START NOW"),
         QStringLiteral("rocket_launch"),
         QStringLiteral("Media, Academy &\nYour Growth Engine"),
         QStringLiteral("Build your brand with ZELTO Media and earn certifications through ZELTO Academy."),
         {{QStringLiteral("play_circle"), QStringLiteral("Zelto Media")},
          {QStringLiteral("school"), QStringLiteral("Zelto Academy")}},
         OverlayBadge::ready},
    };
    // An index outside the list falls back to the first card: with eight cards, both -1 and 8 give
    // card 0.
    return cards.at(index >= 0 && index < cards.size() ? index : 0);
}

}  // namespace overlay_cards

namespace {

// Replaces the colour's own alpha and does not multiply it. The colour is taken by value, so the
// caller's stays as it was.
QColor alpha(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

// Starts from the theme's body style, so whatever is not overridden here follows the theme. Italic
// is set last, on the finished font, since it is not passed through the style.
QFont fontOf(double size, int weight, double letterSpacing = 0, bool italic = false) {
    const DesignContext& context = DesignContext::instance();
    TextStyle style = context.theme().text.bodyMedium;
    style.family = AppFonts::bodyFamily(false);  // the cards' texts are English in both languages
    style.size = size;
    style.weight = weight;
    style.letterSpacing = letterSpacing;
    QFont font = design::font(style);
    font.setItalic(italic);
    return font;
}

// Height of `text` wrapped to the box's width, each line in a line box of `lineHeight` × `fontSize`
// with the letters centred in it (a "\n" starts a new line); draws it unless measuring.
double text(QPainter& painter, const QRectF& box, const QString& value, const QFont& font, const QColor& color,
            bool measureOnly, double fontSize, double lineHeight) {
    // QTextLayout breaks at a line separator but not at a plain "\n", so the characters are
    // swapped in a copy before the layout is made.
    QString shown = value;
    shown.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(shown, font);
    QTextOption option(Qt::AlignLeft);
    option.setTextDirection(Qt::LeftToRight);  // English in both languages
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const double lineBox = lineHeight * fontSize;
    double y = 0;
    layout.beginLayout();
    // Each line needs its width before the next one is created, because the width decides how much
    // text the line takes. createLine returns an invalid line once the text is used up, which ends
    // the loop.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        // Half the spare room goes above the letters: a 12 px font at 1.45 has a 17.4 box, so
        // letters 14 high start 1.7 down. If the letters are taller than the box the offset is
        // negative, and they reach equally far over both edges.
        line.setPosition(QPointF(0, y + (lineBox - (line.ascent() + line.descent())) / 2));
        y += lineBox;
    }
    layout.endLayout();
    // Lines were placed relative to the layout's own origin, so only the box's corner is needed
    // here. The box's height is never read, which is why callers pass 0.
    if (!measureOnly) {
        painter.setPen(color);
        layout.draw(&painter, box.topLeft());
    }
    return y;
}

// Draws a rounded frame that stays within rect. This leaves its own pen and brush on the painter,
// so callers set the pen for their text after calling it.
void box(QPainter& painter, const QRectF& rect, const QColor& fill, const QColor& border, double radius,
         double borderWidth = 1) {
    // A fully transparent border means no outline at all, which is how the filled bar and the live
    // chip are drawn.
    painter.setPen(border.alpha() > 0 ? QPen(border, borderWidth) : Qt::NoPen);
    painter.setBrush(fill);
    // A pen is centred on the path, so half of it would fall outside rect. Moving each side in by
    // half the width keeps it inside: 0.75 for a 1.5 border.
    painter.drawRoundedRect(
        rect.adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2), radius, radius);
}

}  // namespace

OnboardingOverlayCard::OnboardingOverlayCard(const OnboardingOverlayData& data, QWidget* parent)
    : QWidget(parent), m_data(data), m_appear(new FrameAnimation(600ms, this)) {
    setObjectName(QStringLiteral("onboarding_overlay_card"));
    accessibility::setRole(this, QAccessible::Graphic);
    // The title's forced line breaks mean nothing when read aloud, so the accessible name has
    // spaces in their place.
    QString description = m_data.title;
    description.replace(u'\n', u' ');
    setAccessibleName(description);
    setAccessibleDescription(m_data.description);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Each animation step only asks for a repaint; paintEvent reads the current value itself.
    // qOverload<>() picks the update() without arguments from its overloads.
    connect(m_appear, &FrameAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    // Fonts and theme colours are looked up while painting, so a repaint is enough to show a
    // changed theme.
    connect(&DesignContext::instance(), &DesignContext::changed, this, qOverload<>(&QWidget::update));
}

// Starts the entrance on the first show only. m_started is never reset here, so hiding the card
// and showing it again does not replay it.
void OnboardingOverlayCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_started) {
        return;
    }
    m_started = true;
    if (DesignContext::instance().animationsDisabled()) {
        // With animations off, the value goes straight to its end, since opacity and scale in
        // paintEvent both depend on it.
        m_appear->setValue(1);
    } else {
        m_appear->forward();
    }
}

double OnboardingOverlayCard::appearValue() const {
    return m_appear->value();
}

OverlayMetrics OnboardingOverlayCard::metrics() const {
    return OverlayMetrics::fromSize(width(), height());
}

// Runs the real paint method in measuring mode, so the height comes from the same sums as the
// drawing. The methods take a painter by reference, and a one-pixel image provides one outside a
// paint event. The card's height of 0 is harmless, as measuring reads only its position and width.
double OnboardingOverlayCard::contentHeight(const OverlayMetrics& m, double cardWidth) const {
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    const QRectF card(0, 0, cardWidth, 0);
    return m_data.mapCard ? paintMap(painter, m, card, true) : paintGlass(painter, m, card, true);
}

QRectF OnboardingOverlayCard::cardRect() const {
    const OverlayMetrics m = metrics();
    const double preferred = m_data.mapCard ? overlay_cards::kMapCardWidth : overlay_cards::kGlassCardWidth;
    // The width has to be settled before the height, because the texts wrap to it.
    const double cw = overlay_cards::safeCardWidth(width() - 2 * m.sideMargin, m.cardWidthCap, preferred);
    // A card taller than the widget is held to the widget's height, and the clip in paintEvent
    // cuts off what runs over.
    const double ch = std::min<double>(contentHeight(m, cw), height());
    // 0 centres the card, 1 puts it at the bottom. The map card sits slightly lower, and the limit
    // of 1 keeps that addition from pushing it past the bottom edge.
    const double alignment = std::min(1.0, m.verticalAlignment + (m_data.mapCard ? 0.04 : 0.0));
    const double x = (width() - cw) / 2;
    // Half the free height, shifted by the alignment: a 500 high card in a 700 high widget has 100
    // above it when centred, and 130 with an alignment of 0.3.
    const double y = (height() - ch) / 2 * (1 + alignment);
    return {x, y, cw, ch};
}

void OnboardingOverlayCard::paintEvent(QPaintEvent*) {
    const QRectF card = cardRect();
    // safeCardWidth gives 0 when the side margins use up the widget, and there is nothing to paint
    // then.
    if (card.width() <= 0 || card.height() <= 0) {
        return;
    }
    const OverlayMetrics m = metrics();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double t = m_appear->value();
    painter.setOpacity(t);
    const QPointF centre = card.center();
    // Moving the origin to the centre, scaling and moving back makes the card grow from its middle
    // instead of from the widget's corner. The scale runs from 0.8 at t = 0 through 0.9 at 0.5 to
    // full size at 1.
    painter.translate(centre);
    painter.scale(0.8 + 0.2 * t, 0.8 + 0.2 * t);
    painter.translate(-centre);
    QPainterPath clip;
    clip.addRoundedRect(card, m.cardRadius, m.cardRadius);
    // Set after the transform, so the clip grows along with the card. The paint methods may draw
    // below a card whose height was limited, and this keeps that from showing.
    painter.setClipPath(clip);
    if (m_data.mapCard) {
        paintMap(painter, m, card, false);
    } else {
        paintGlass(painter, m, card, false);
    }
}

// Walks down the card with y, adding each block's height whether or not it is drawn, and returns
// the total height with both paddings. Each block is drawn inside its own measureOnly check, or by
// a helper that is passed the flag.
double OnboardingOverlayCard::paintGlass(QPainter& painter, const OverlayMetrics& m, const QRectF& card,
                                         bool measureOnly) const {
    const AppTheme& theme = DesignContext::instance().theme();
    const QColor onSurface = theme.scheme.onSurface;
    const QColor a = m_data.accent.value_or(onSurface);
    if (!measureOnly) {
        box(painter, card, theme.scheme.surface, alpha(onSurface, 0.25), m.cardRadius, 1.5);
    }
    const double left = card.x() + m.cardPadding;
    const double inner = card.width() - 2 * m.cardPadding;
    double y = card.y() + m.cardPadding;

    // Header line: pin and location at the start, the tag chip at the end.
    const QFont tagFont = fontOf(m.tagFontSize, 800, 0.4);
    const QFontMetricsF tagMetrics(tagFont);
    // The tag gets at most half the line, so a long one is shortened rather than crowding out the
    // location. The text width is measured first, then the padding on both sides and 2 pixels of
    // slack are added.
    const double tagWidth =
        std::min(inner / 2, tagMetrics.horizontalAdvance(m_data.tag) + 2 * m.tagPaddingH + 2);
    const double tagHeight = tagMetrics.height() + 2 * m.tagPaddingV;
    const QFont locationFont = fontOf(m.locationFontSize, 700, 1.0);
    // The tallest of the three parts sets the height of the line, so the title below clears all of
    // them.
    const double headerHeight = std::max({tagHeight, m.pinIconSize, QFontMetricsF(locationFont).height()});
    if (!measureOnly) {
        app_icons::paint(painter, QRectF(left, y, m.pinIconSize, m.pinIconSize),
                         overlay_cards::drawableIcon(QStringLiteral("location_on")), a);
        const double textX = left + m.pinIconSize + m.pinGap;
        // What is left between pin and tag, less a gap on each side of the text: 260 wide with a
        // 14 pin, gaps of 5 and a 100 tag leaves 136. It never goes below 0 on a very narrow card.
        const double textWidth = std::max(0.0, inner - m.pinIconSize - 2 * m.pinGap - tagWidth);
        painter.setFont(locationFont);
        painter.setPen(alpha(onSurface, 0.8));
        painter.drawText(QRectF(textX, y, textWidth, headerHeight), Qt::AlignLeft | Qt::AlignTop,
                         QFontMetricsF(locationFont)
                             .elidedText(m_data.locationLabel.toUpper(), Qt::ElideRight, textWidth));
        const QRectF tag(left + inner - tagWidth, y, tagWidth, tagHeight);
        box(painter, tag, alpha(a, 0.15), alpha(a, 0.35), m.tagRadius);
        painter.setFont(tagFont);
        painter.setPen(a);
        painter.drawText(tag, Qt::AlignCenter,
                         tagMetrics.elidedText(m_data.tag, Qt::ElideRight, tagWidth - 2 * m.tagPaddingH));
    }
    y += headerHeight + m.headerGap;

    // Icon tile and title.
    const double titleX = left + m.iconTileSize + m.iconTileGap;
    // The title wraps in the column to the right of the tile, and its height is needed in both
    // modes, so the call is outside the check.
    const double titleHeight =
        text(painter, QRectF(titleX, y, std::max(0.0, inner - m.iconTileSize - m.iconTileGap), 0),
             m_data.title, fontOf(m.titleFontSize, 800), onSurface, measureOnly, m.titleFontSize, 1.18);
    if (!measureOnly) {
        const QRectF tile(left, y, m.iconTileSize, m.iconTileSize);
        box(painter, tile, alpha(a, 0.12), alpha(a, 0.25), m.iconTileRadius);
        // Centres the icon in the tile: a 24 icon in a 48 tile is moved in by 12 on each side.
        const double inset = (m.iconTileSize - m.iconSize) / 2;
        app_icons::paint(painter, tile.adjusted(inset, inset, -inset, -inset),
                         overlay_cards::drawableIcon(m_data.icon), a);
    }
    // Tile and title share a row, so the taller one counts: two title lines of 18 × 1.18 take
    // 42.48, and a 48 tile still sets the height.
    y += std::max(m.iconTileSize, titleHeight) + m.paragraphGap;
    y += text(painter, QRectF(left, y, inner, 0), m_data.description, fontOf(m.paragraphFontSize, 400),
              alpha(onSurface, 0.7), measureOnly, m.paragraphFontSize, 1.45);

    if (!m_data.stats.isEmpty()) {
        y += m.headerGap;
        // n facts need n widths and n - 1 gaps, so one gap is added to the room before dividing.
        // With 260 inside, padding 12, width 110 and spacing 8 that is 244 / 118, so 2 fit. There
        // is at least one per row, which also keeps the divisions below from meeting zero.
        const double perRow = std::max(
            1.0, std::floor((inner - 2 * m.statsPadding + m.statSpacing) / (m.statWidth + m.statSpacing)));
        // perRow is a double, so this is not an integer division and a part-filled row counts: 3
        // facts at 2 per row give 1.5, so 2 rows.
        const int rows = static_cast<int>(std::ceil(m_data.stats.size() / perRow));
        const QFont factFont = fontOf(m.factFontSize, 600);
        const double factHeight = m.factIconSize + m.factGap + QFontMetricsF(factFont).height();
        const double panelHeight = 2 * m.statsPadding + rows * factHeight + (rows - 1) * m.statRunSpacing;
        if (!measureOnly) {
            const QRectF panel(left, y, inner, panelHeight);
            box(painter, panel, QColor(0, 0, 0, 51), QColor(255, 255, 255, 13), m.statsRadius);
            // Fewer facts than fit in a row are spread over the whole panel as if the row were
            // full.
            const int columns = static_cast<int>(std::min<double>(perRow, m_data.stats.size()));
            // Spread evenly around: equal space on each side of every fact.
            const double free = std::max(0.0, inner - 2 * m.statsPadding - columns * m.statWidth);
            // The spacing used for counting is not used for placing. In the example above 236 -
            // 220 leaves 16, so 8 per fact: 4 before the first, 8 between the two and 4 after the
            // last.
            const double around = free / columns;
            for (int i = 0; i < m_data.stats.size(); ++i) {
                // Facts fill the rows from the left: with 2 per row, fact 2 lands in row 1, column
                // 0. A short last row keeps the columns of the rows above.
                const int row = static_cast<int>(i / perRow);
                const int column = i % static_cast<int>(perRow);
                const double fx = left + m.statsPadding + around / 2 + column * (m.statWidth + around);
                const double fy = y + m.statsPadding + row * (factHeight + m.statRunSpacing);
                app_icons::paint(
                    painter,
                    QRectF(fx + (m.statWidth - m.factIconSize) / 2, fy, m.factIconSize, m.factIconSize),
                    overlay_cards::drawableIcon(m_data.stats[i].icon), a);
                painter.setFont(factFont);
                painter.setPen(onSurface);
                painter.drawText(QRectF(fx, fy + m.factIconSize + m.factGap, m.statWidth, factHeight),
                                 Qt::AlignHCenter | Qt::AlignTop, m_data.stats[i].label);
            }
        }
        y += panelHeight;
    }
    // The gap is added only along with a badge, so a card without one ends right after its facts.
    if (m_data.badge != OverlayBadge::none) {
        y += m.paragraphGap;
        y += paintBadge(painter, m, left, y, inner, measureOnly);
    }
    // Taking off card.y() turns the running position into a height, so the result is the same when
    // measured at 0 and when painted further down.
    return y + m.cardPadding - card.y();
}

// Draws the strip at the card's foot and returns its height. The sizes are fixed and do not follow
// the metrics. The commission and chat badges have layouts of their own and return from the
// switch; the others only fill in Framed and share the drawing after it.
double OnboardingOverlayCard::paintBadge(QPainter& painter, const OverlayMetrics&, double x, double y,
                                         double width, bool measureOnly) const {
    const QColor onSurface = DesignContext::instance().theme().scheme.onSurface;
    struct Framed {
        QColor accent;
        QString icon;
        QString label;
        QColor labelColor;
        double padH;
        double padV;
        double iconSize;
        int weight;
        double spacing;
    };
    Framed badge;
    switch (m_data.badge) {
        case OverlayBadge::commissionProgress: {
            const QColor gold(0xFFFFD700);
            const QFont small = fontOf(11, 800);
            const double row = QFontMetricsF(small).height();
            const QFont chipFont = fontOf(10, 800, 0.8);
            // The text's height plus 7 above and 7 below.
            const double chip = QFontMetricsF(chipFont).height() + 14;
            if (!measureOnly) {
                painter.setFont(fontOf(11, 600));
                painter.setPen(alpha(onSurface, 0.6));
                painter.drawText(QRectF(x, y, width, row), Qt::AlignLeft | Qt::AlignVCenter,
                                 QStringLiteral("80%"));
                painter.setFont(small);
                painter.setPen(gold);
                painter.drawText(QRectF(x, y, width, row), Qt::AlignRight | Qt::AlignVCenter,
                                 QStringLiteral("100%"));
                // The bar starts 6 under the labels and is 8 high, and another 8 follow it, which
                // is where the chip's offset of 22 comes from. With labels 13 high the bar is at
                // 19 and the chip at 35. The returned height repeats the 22, so the two must
                // change together.
                box(painter, QRectF(x, y + row + 6, width, 8), gold, Qt::transparent, 4);
                const QRectF chipRect(x, y + row + 22, width, chip);
                box(painter, chipRect, alpha(gold, 0.15), alpha(gold, 0.4), 10);
                painter.setFont(chipFont);
                const QString label = QStringLiteral("GET PAID ON THE SPOT");
                const double labelWidth = QFontMetricsF(chipFont).horizontalAdvance(label);
                // Icon, gap and label are centred as one group: in a chip centred at 125 a 130
                // wide label makes a group of 150, which starts at 50, with its text at 70.
                const double start = chipRect.center().x() - (14 + 6 + labelWidth) / 2;
                app_icons::paint(painter, QRectF(start, chipRect.center().y() - 7, 14, 14),
                                 overlay_cards::drawableIcon(QStringLiteral("flash_on")), gold);
                painter.setPen(gold);
                painter.drawText(QRectF(start + 20, chipRect.y(), labelWidth + 2, chip), Qt::AlignVCenter,
                                 label);
            }
            return row + 22 + chip;
        }
        case OverlayBadge::aiChat: {
            const QColor violet(0xFF7C4DFF);
            const QFont font = fontOf(11, 400, 0, true);
            const QString question = QStringLiteral("What's the best ROI area in Dubai right now?");
            // Takes off 14 of padding on each side, the 14 icon and an 8 gap, so 260 leaves 210.
            // The text below starts at 36, which is the left padding, icon and gap together.
            const double textWidth = std::max(0.0, width - 28 - 14 - 8);
            // The box is far higher than the question needs, so only the width limits the wrapping
            // and the result has the true height.
            const QRectF needed =
                QFontMetricsF(font).boundingRect(QRectF(0, 0, textWidth, 10000), Qt::TextWordWrap, question);
            const double height = std::max(14.0, needed.height()) + 20;
            if (!measureOnly) {
                box(painter, QRectF(x, y, width, height), alpha(violet, 0.15), alpha(violet, 0.35), 14);
                app_icons::paint(painter, QRectF(x + 14, y + (height - 14) / 2, 14, 14),
                                 overlay_cards::drawableIcon(QStringLiteral("auto_awesome")), violet);
                painter.setFont(font);
                painter.setPen(alpha(onSurface, 0.85));
                painter.drawText(QRectF(x + 36, y + 10, textWidth, height - 20),
                                 Qt::TextWordWrap | Qt::AlignVCenter, question);
            }
            return height;
        }
        case OverlayBadge::weeklyBriefing:
            badge = {QColor(0xFF00C853),
                     QStringLiteral("notifications_active"),
                     QStringLiteral("WEEKLY BRIEFING \u2014 EVERY MONDAY"),
                     QColor(0xFF00C853),
                     14,
                     9,
                     14,
                     800,
                     0.6};
            break;
        case OverlayBadge::leadScore:
            badge = {QColor(0xFFFF6D00),
                     QStringLiteral("verified"),
                     QStringLiteral("AI LEAD SCORE: 94% MATCH"),
                     alpha(onSurface, 0.9),
                     14,
                     9,
                     14,
                     800,
                     0.6};
            break;
        case OverlayBadge::exclusive:
            badge = {QColor(0xFFE91E63),
                     QStringLiteral("lock_open"),
                     QStringLiteral("OFF-MARKET & EXCLUSIVE PROJECTS"),
                     QColor(0xFFE91E63),
                     14,
                     9,
                     14,
                     800,
                     0.6};
            break;
        // Takes the theme's on-surface colour instead of a fixed accent, so it changes with the
        // theme. Its padding and icon are a little larger than those of the other framed badges.
        case OverlayBadge::ready:
            badge = {onSurface,
                     QStringLiteral("check_circle_outline"),
                     QStringLiteral("READY TO BUILD YOUR BUSINESS"),
                     onSurface,
                     16,
                     10,
                     16,
                     700,
                     0.8};
            break;
        // Returns before the shared drawing, which would otherwise read sizes that were never set.
        case OverlayBadge::none:
            return 0;
    }
    const QFont font = fontOf(10, badge.weight, badge.spacing);
    const QFontMetricsF metrics(font);
    // The label stays on one line, so the height does not depend on the width: a 14 icon, 12 high
    // text and padding of 9 give 32.
    const double height = std::max(badge.iconSize, metrics.height()) + 2 * badge.padV;
    if (!measureOnly) {
        const QRectF frame(x, y, width, height);
        const bool ready = m_data.badge == OverlayBadge::ready;
        box(painter, frame, alpha(badge.accent, ready ? 0.08 : 0.12), alpha(badge.accent, ready ? 0.2 : 0.4),
            12);
        const double room = std::max(0.0, width - 2 * badge.padH - badge.iconSize - 8);
        // Shortened first and measured afterwards, so icon and label stay centred as a group even
        // when the label was cut.
        const QString label = metrics.elidedText(badge.label, Qt::ElideRight, room);
        const double labelWidth = metrics.horizontalAdvance(label);
        const double start = frame.center().x() - (badge.iconSize + 8 + labelWidth) / 2;
        // The ready badge's frame has the on-surface colour, and its icon has a colour of its own
        // to stand out from it.
        const QColor iconColor = ready ? QColor(0xFF69F0AE) : badge.accent;
        app_icons::paint(
            painter, QRectF(start, frame.center().y() - badge.iconSize / 2, badge.iconSize, badge.iconSize),
            overlay_cards::drawableIcon(badge.icon), iconColor);
        painter.setFont(font);
        painter.setPen(badge.labelColor);
        painter.drawText(QRectF(start + badge.iconSize + 8, y, labelWidth + 2, height), Qt::AlignVCenter,
                         label);
    }
    return height;
}

// The map at the top has a fixed height from the metrics; the title, description and facts below
// it are added up in both modes. The result is a height measured from the card's top, as in
// paintGlass.
double OnboardingOverlayCard::paintMap(QPainter& painter, const OverlayMetrics& m, const QRectF& card,
                                       bool measureOnly) const {
    // The map card is translucent over the darkened slide, so its texts take the dark theme's
    // on-surface colour in both themes: the light theme's would be dark on dark.
    const QColor onSurface = ZeltoLiquidTheme::palette(true).textPrimary;
    const QColor a = m_data.accent.value_or(onSurface);
    const double cw = card.width();
    const QFont tagFont = fontOf(m.tagFontSize, 700);
    const double chipHeight = QFontMetricsF(tagFont).height() + 2 * m.tagPaddingV;
    if (!measureOnly) {
        box(painter, card, alpha(onSurface, 0.08), alpha(onSurface, 0.2), m.cardRadius);
        const QRectF map(card.x(), card.y(), cw, m.mapHeight);
        QPainterPath top;
        // The rounded shape reaches one radius below the map and is then cut at the map's edge,
        // which leaves round corners at the top and square ones at the bottom. For a 128 high map
        // and a radius of 22 the shape is 150 high, and its lower curves start just where it is
        // cut.
        top.addRoundedRect(map.adjusted(0, 0, 0, m.cardRadius), m.cardRadius, m.cardRadius);
        // The narrower clip is only for the dark fill. restore() brings back the card's clip for
        // what follows, and IntersectClip keeps that card clip in force meanwhile.
        painter.save();
        painter.setClipPath(top.intersected([&] {
            QPainterPath p;
            p.addRect(map);
            return p;
        }()),
                            Qt::IntersectClip);
        painter.fillRect(map, QColor(0, 0, 0, 115));
        painter.restore();
        const double outline = 0.8 * m.mapHeight;
        app_icons::paint(
            painter, QRectF(map.center().x() - outline / 2, map.center().y() - outline / 2, outline, outline),
            overlay_cards::drawableIcon(QStringLiteral("map")), alpha(onSurface, 0.07));
        // Each point is the top left corner of an 18 px icon, not its centre.
        for (const QPointF& pin : overlay_cards::mapPins(cw, m.mapHeight)) {
            app_icons::paint(painter, QRectF(card.x() + pin.x(), card.y() + pin.y(), 18, 18),
                             overlay_cards::drawableIcon(QStringLiteral("location_pin")), a);
        }
        painter.setFont(tagFont);
        const QString live = QStringLiteral("LIVE DATA");
        const double liveWidth = QFontMetricsF(tagFont).horizontalAdvance(live) + 2 * m.tagPaddingH + 2;
        // Placed from the map's right edge inwards, so a wider text grows to the left and the
        // inset stays the same.
        const QRectF liveChip(map.right() - m.mapChipInset - liveWidth, map.y() + m.mapChipInset, liveWidth,
                              chipHeight);
        box(painter, liveChip, a, Qt::transparent, m.tagRadius);
        painter.setPen(onSurface);
        painter.drawText(liveChip, Qt::AlignCenter, live);
        const QString all = QStringLiteral("ALL UAE OFF-PLAN");
        const double flag = m.pinIconSize - 1;
        const double gap = m.pinGap - 1;
        // The chip holds the flag, a gap and the text between its two paddings, plus 2 pixels of
        // slack. The text rectangle below skips the same padding, flag and gap.
        const double allWidth =
            QFontMetricsF(tagFont).horizontalAdvance(all) + flag + gap + 2 * m.tagPaddingH + 2;
        const QRectF allChip(map.x() + m.mapChipInset, map.bottom() - m.mapChipInset - chipHeight, allWidth,
                             chipHeight);
        box(painter, allChip, QColor(0, 0, 0, 128), QColor(255, 255, 255, 38), m.tagRadius);
        app_icons::paint(painter,
                         QRectF(allChip.x() + m.tagPaddingH, allChip.center().y() - flag / 2, flag, flag),
                         overlay_cards::drawableIcon(QStringLiteral("flag")), a);
        painter.setPen(onSurface);
        painter.drawText(allChip.adjusted(m.tagPaddingH + flag + gap, 0, 0, 0),
                         Qt::AlignVCenter | Qt::AlignLeft, all);
    }
    const double left = card.x() + m.cardPadding;
    const double inner = cw - 2 * m.cardPadding;
    // The texts start one padding below the map, at the same height in both modes, because the
    // chips above lie inside the map and add nothing.
    double y = card.y() + m.mapHeight + m.cardPadding;
    y += text(painter, QRectF(left, y, inner, 0), m_data.title, fontOf(m.titleFontSize, 800), onSurface,
              measureOnly, m.titleFontSize, 1.18);
    y += m.mapTitleGap;
    y += text(painter, QRectF(left, y, inner, 0), m_data.description, fontOf(m.paragraphFontSize, 400),
              alpha(onSurface, 0.7), measureOnly, m.paragraphFontSize, 1.45);
    y += m.paragraphGap;
    const QFont factFont = fontOf(m.factFontSize, 600);
    // The padding is one less than in the glass card's panel, above and below. With padding 10,
    // icon 18, gap 4 and text 13 high the chip is 18 + 35 = 53. The icon's and label's offsets
    // below use the same reduced padding.
    const double chipH =
        2 * (m.statsPadding - 1) + m.factIconSize + m.factGap + QFontMetricsF(factFont).height();
    // The same fitting sum as in paintGlass, but chips are packed from the left at the fixed
    // spacing and not spread out. With 260 inside, a width of 78 and spacing 8, 268 / 86 gives 3.
    const int perRow =
        std::max(1, static_cast<int>((inner + m.statSpacing) / (m.mapFactWidth + m.statSpacing)));
    // Whole-number division rounded up: 3 facts at 2 per row give (3 + 1) / 2 = 2. No facts give 0
    // rows.
    const int rows = static_cast<int>((m_data.stats.size() + perRow - 1) / perRow);
    if (!measureOnly) {
        for (int i = 0; i < m_data.stats.size(); ++i) {
            const double fx = left + (i % perRow) * (m.mapFactWidth + m.statSpacing);
            const double fy = y + (i / perRow) * (chipH + m.statRunSpacing);
            const QRectF chip(fx, fy, m.mapFactWidth, chipH);
            box(painter, chip, alpha(a, 0.08), alpha(a, 0.2), m.iconTileRadius);
            app_icons::paint(painter,
                             QRectF(chip.center().x() - m.factIconSize / 2, fy + m.statsPadding - 1,
                                    m.factIconSize, m.factIconSize),
                             overlay_cards::drawableIcon(m_data.stats[i].icon), a);
            painter.setFont(factFont);
            painter.setPen(alpha(onSurface, 0.85));
            // The rectangle reaches below the chip, but the label is aligned to its top, so only
            // the starting point matters.
            painter.drawText(
                QRectF(fx, fy + m.statsPadding - 1 + m.factIconSize + m.factGap, m.mapFactWidth, chipH),
                Qt::AlignHCenter | Qt::AlignTop, m_data.stats[i].label);
        }
    }
    // Rows have one gap fewer than their number. The max keeps an empty list from taking a gap off
    // the height.
    y += rows * chipH + std::max(0, rows - 1) * m.statRunSpacing;
    return y + m.cardPadding - card.y();
}
