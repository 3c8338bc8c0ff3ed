// The dynamic-block cards.
#include "screens/dynamic_blocks/dynamic_block_cards.h"

#include "kivo/content/cached_image.h"
#include "kivo/foundation/kivo_style.h"
#include "kivo/pages/clamped_text.h"
#include "locale/text_direction.h"
#include "screens/dynamic_blocks/dynamic_block_action_handler.h"
#include "services/dynamic_blocks/app_dynamic_blocks_provider.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>

namespace {

// The theme is read on each call. A widget that stores the result keeps that font, while one that
// calls this in its paint code picks up the current theme.
QFont cardFont(double size, int weight) {
    return design::font(design::theme().text.bodyMedium.withSize(size).withWeight(weight));
}

// The call to action's forward arrow; it points to the end edge.
class ForwardArrow final : public QWidget {
public:
    ForwardArrow(const QColor& color, int size, QWidget* parent) : QWidget(parent), m_color(color) {
        setFixedSize(size, size);
        // Presses pass through to the card beneath, which is the actual tap target; the other
        // decorative pieces here do the same.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The shift followed by the flip maps x to width - x: in a 16 wide arrow, a point at 4 is
        // drawn at 12. Without the shift the mirrored glyph would land left of the widget.
        if (layoutDirection() == Qt::RightToLeft) {
            painter.translate(width(), 0);
            painter.scale(-1, 1);
        }
        paintDynamicBlockIcon(painter, QRectF(rect()), QStringLiteral("arrow_forward"), m_color);
    }

private:
    QColor m_color;
};

// The glass card's call to action: the label in a pill with a hairline border.
class CtaPill final : public QWidget {
public:
    CtaPill(const QString& text, const QColor& color, QWidget* parent)
        : QWidget(parent), m_text(text), m_color(color), m_font(cardFont(11, 700)) {
        setAccessibleName(text);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Maximum keeps the pill from growing past its size hint when the row has room to spare.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override {
        // Leaves 12 on each side and 5 above and below: a label 60 wide and 14 high gives a pill
        // of 84 by 24. The stored font is used here and in painting, so the measured text and the
        // drawn text agree.
        const QFontMetrics metrics(m_font);
        return {metrics.horizontalAdvance(m_text) + 24, metrics.height() + 10};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the one-pixel border wholly inside the widget; on the bare
        // rectangle its outer half would be cut off.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(colors::withOpacity(m_color, 0.35), 1.0));
        painter.setBrush(colors::withOpacity(m_color, 0.06));
        // A radius of half the height makes both ends full semicircles at any font size.
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setFont(m_font);
        painter.setPen(m_color);
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
    QColor m_color;
    QFont m_font;
};

// Returned without a parent: the caller must hand it to another layout with addLayout, which takes
// ownership. Widgets put in it before that already have the card as their parent.
QHBoxLayout* row(int spacing) {
    auto* layout = new QHBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QVBoxLayout* column(int spacing) {
    auto* layout = new QVBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

}  // namespace

// ---- Close button ----------------------------------------------------------------------------------

DynamicBlockCloseButton::DynamicBlockCloseButton(const QColor& color, QWidget* parent)
    : TapControl(parent, 0.92), m_color(color) {
    setFixedSize(26, 26);
    // Half of 26, so the focus ring is a circle around the round button.
    setFocusRingRadius(13);
    setCursor(Qt::PointingHandCursor);
    // The button shows no text, so this translated word serves both assistive technology and the
    // tooltip.
    const QString name = design::context().copy(QStringLiteral("Dismiss"));
    setAccessibleName(name);
    setToolTip(name);
}

void DynamicBlockCloseButton::paintContent(QPainter& painter) {
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors::withOpacity(m_color, 0.22), 1.0));
    painter.setBrush(colors::withOpacity(m_color, 0.12));
    painter.drawEllipse(box);
    // The 16 glyph is centred by hand: 5 + 16 + 5 fills the 26 of the button.
    app_icons::paintFace(painter, QRectF(5, 5, 16, 16), u"close", m_color);
}

// ---- Frame -----------------------------------------------------------------------------------------

DynamicBlockFrame::DynamicBlockFrame(const AppDynamicBlock& block, std::function<void()> tap,
                                     std::function<void()> dismiss, const QColor& accentFallback,
                                     QWidget* parent)
    : TapControl(parent, 0.985),
      m_block(block),
      m_colors(dynamicBlockColors(block, accentFallback)),
      m_language(design::context().languageCode()) {
    setFocusRingRadius(dynamic_block_style::kRadius);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Tells the surrounding layout that the height depends on the width, as the texts need more
    // lines on a narrow card.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The language was fixed when the card was constructed, so the name, the description and the
    // visible texts agree. Nothing here refreshes them later; a change of language needs a new
    // card.
    setAccessibleName(block.localizedTitle(m_language));
    if (const std::optional<QString> subtitle = block.localizedSubtitle(m_language);
        app_dynamic_blocks::isUsable(subtitle)) {
        setAccessibleDescription(*subtitle);
    }
    m_body = new QVBoxLayout(this);
    m_body->setSpacing(6);
    // With a close button the end padding is its 10 inset, its 26 width and a gap of 8, making 44.
    // This must be read before `dismiss` is moved into the connection below, and set before
    // applyPadding uses it.
    m_endPadding = dismiss ? 44 : 16;
    applyPadding();
    // An empty function is never connected, since calling it would throw. The renderer relies on
    // this: it passes no tap and connects its own handler afterwards.
    if (tap) {
        connect(this, &TapControl::tapped, this, std::move(tap));
    }
    if (dismiss) {
        m_close = new DynamicBlockCloseButton(m_colors.title, this);
        m_close->setObjectName(QStringLiteral("dynamic_block_close"));
        connect(m_close, &TapControl::tapped, this, std::move(dismiss));
        placeClose();
    }
}

// The close button is outside the layout, so it has to be placed by hand after construction, on
// each resize and when the direction changes. Cards that cannot be dismissed have none and return
// early.
void DynamicBlockFrame::placeClose() {
    if (m_close == nullptr) {
        return;
    }
    // Worked out for left-to-right before visual() is applied: in a card 300 wide the button
    // starts at x 264 and ends 10 short of the edge.
    m_close->setGeometry(kivo_style::visual(this, QRectF(width() - 10 - 26, 10, 26, 26)).toRect());
    // The derived cards create their children after the button, which stacks them above it;
    // raising it on each placement keeps it visible and tappable.
    m_close->raise();
}

void DynamicBlockFrame::applyPadding() {
    // Layout margins are absolute: the close button's room goes to the end edge of the direction.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // A dismissible card gets 16 left and 44 right in left-to-right, and 44 left and 16 right in
    // right-to-left. The bottom margin also includes the shadow's strip, which paintContent leaves
    // out of the card's shape, so content stays 16 above the visible edge.
    m_body->setContentsMargins(rtl ? m_endPadding : 16, 16, rtl ? 16 : m_endPadding,
                               16 + dynamic_block_style::kShadowSpill);
}

void DynamicBlockFrame::changeEvent(QEvent* event) {
    TapControl::changeEvent(event);
    // The margins and the button position both depend on the direction, so both are redone. The
    // null test covers an event that comes before the body layout exists.
    if (event->type() == QEvent::LayoutDirectionChange && m_body != nullptr) {
        applyPadding();
        placeClose();
    }
}

void DynamicBlockFrame::resizeEvent(QResizeEvent* event) {
    TapControl::resizeEvent(event);
    placeClose();
}

// Empty by default, so a card without a decoration of its own need not override it.
void DynamicBlockFrame::paintOverlay(QPainter&, const QPainterPath&) {}

// Paints from back to front: shadow, glass panel, the block's gradient, the overlay, then the
// border. The order matters, since each layer covers part of the one before it.
void DynamicBlockFrame::paintContent(QPainter& painter) {
    const DesignContext& context = design::context();
    const AppTheme& theme = context.theme();
    // The card proper stops above the strip kept for the shadow; everything but the shadow is
    // drawn within this shape.
    const QRectF shape = QRectF(rect()).adjusted(0, 0, 0, -dynamic_block_style::kShadowSpill);
    const CornerRadii radii = CornerRadii::all(dynamic_block_style::kRadius);
    // A soft shadow in the accent, falling below the card.
    for (int step = 1; step <= 4; ++step) {
        // Four copies, 3 narrower on each side, drop by 2, 4, 6 and 8 with opacities 0.10, 0.05,
        // about 0.033 and 0.025. They overlap most near the card, so the shadow fades as it falls.
        const double drop = step * 2.0;
        painter.fillPath(radii.path(shape.adjusted(3, drop, -3, drop)),
                         colors::withOpacity(m_colors.accent, 0.10 / step));
    }
    // The panel goes under the gradient, so it shows through wherever the block's background is
    // translucent.
    liquid_paint::paint(painter, this, shape,
                        {KivoGlassRole::content, radii, theme.tokens.surface,
                         context.appearance().usesGlassFor(ZeltoSurfaceRole::overview)});
    const QPainterPath path = radii.path(shape);
    // Densest at the start edge, where the texts begin, in either direction (the colours are chosen for it).
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QLinearGradient gradient(rtl ? shape.topRight() : shape.topLeft(), rtl ? shape.bottomLeft() : shape.bottomRight());
    gradient.setColorAt(0.0, m_colors.background);
    // The end colour scales the background's own alpha instead of setting a fixed one: a
    // background at 0.5 ends at 0.43, so a translucent block stays translucent throughout.
    gradient.setColorAt(1.0, colors::withOpacity(m_colors.background, m_colors.background.alphaF() * 0.86));
    painter.fillPath(path, gradient);
    paintOverlay(painter, path);
    // Stroked last so that neither the gradient nor an overlay tints the border; the inset keeps
    // the line inside the shape.
    painter.setPen(QPen(colors::withOpacity(m_colors.accent, 0.18), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(radii.path(shape.adjusted(0.5, 0.5, -0.5, -0.5)));
}

// The label is a child of the frame from the start, so `layout` may be one that is not yet
// attached to the card. `muted` selects the subtitle colour instead of the title colour.
ClampedText* DynamicBlockFrame::addText(QBoxLayout* layout, const QString& text, double size, int weight,
                                        bool muted, int maxLines) {
    auto* label = new ClampedText(text, cardFont(size, weight), muted ? m_colors.subtitle : m_colors.title,
                                  maxLines, this);
    label->setNaturalWidthCap(360);
    layout->addWidget(label);
    return label;
}

void DynamicBlockFrame::addBadge(QBoxLayout* layout) {
    const std::optional<QString> badge = m_block.localizedBadgeText(m_language);
    // Returns before adding anything, so a block without a badge leaves no empty slot or extra
    // spacing above its title.
    if (!app_dynamic_blocks::isUsable(badge)) {
        return;
    }
    // The block's raw accent is passed, not the card's resolved one, so a missing accent falls
    // back to the badge's own default.
    layout->addWidget(new DynamicBlockBadge(*badge, m_block.accentColor, this), 0,
                      text_direction::startEdge(layoutDirection()) | Qt::AlignVCenter);
}

// ---- Badge -----------------------------------------------------------------------------------------

DynamicBlockBadge::DynamicBlockBadge(const QString& text, const std::optional<QString>& accentColor,
                                     QWidget* parent)
    : QWidget(parent), m_text(text) {
    m_fill = dynamicBlockColor(accentColor, colors::argb(dynamic_block_style::kGold));
    // The text colour below is chosen by contrast against this fill, which holds only if nothing
    // behind the badge shows through.
    m_fill.setAlpha(255);
    // Offers the dark badge text and white as candidates, so the label suits both light and dark
    // accents.
    m_textColor =
        text_contrast::readableOn(m_fill, {colors::argb(dynamic_block_style::kBadgeText), QColor(Qt::white)});
    setAccessibleName(text);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // A badge made directly with an unusable text hides itself, and a layout gives hidden widgets
    // no room.
    setVisible(app_dynamic_blocks::isUsable(text));
}

// Adds 10 on each side and 3 above and below: text 40 wide gives a badge 60 wide. The font must
// stay the same as in paintEvent, or the text would no longer fit the pill.
QSize DynamicBlockBadge::sizeHint() const {
    const QFontMetrics metrics(cardFont(11, 900));
    return {metrics.horizontalAdvance(m_text) + 20, metrics.height() + 6};
}

void DynamicBlockBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(cardFont(11, 900));
    painter.setPen(m_textColor);
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

// ---- Leading ---------------------------------------------------------------------------------------

DynamicBlockLeading::DynamicBlockLeading(const AppDynamicBlock& block, int size, int iconSize,
                                         const QColor& iconColor, bool fullWidth, QWidget* parent)
    : QWidget(parent),
      m_iconSize(iconSize),
      m_iconColor(iconColor),
      m_glyph(dynamicBlockIconName(block.icon)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // At full width only the height is fixed and the layout sets the width; otherwise the widget
    // is a fixed square.
    if (fullWidth) {
        setFixedHeight(size);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedSize(size, size);
    }
    // With a usable picture the image child fills the widget; without one, paintEvent draws the
    // glyph and the widget itself is announced as a graphic.
    if (const std::optional<QString> address = dynamicBlockImage(block)) {
        CachedImageWidget::Options options;
        options.height = size;
        // Before layout the width is provisional, so this only guarantees a value of at least 1;
        // resizeEvent supplies the real one.
        options.width = fullWidth ? std::optional<double>(std::max(1, width())) : std::optional<double>(size);
        options.fit = ImageFit::cover;
        options.radius = 18.0;
        m_image = new CachedImageWidget(*address, options, this);
        m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
        // resizeEvent runs only when this widget's own size changes, so the width is also set
        // again whenever the image reports a new state.
        if (fullWidth) {
            // The image widget keeps a fixed width; it follows this one's.
            connect(m_image, &CachedImageWidget::stateChanged, this,
                    [this] { m_image->setFixedWidth(width()); });
        }
    } else {
        accessibility::setRole(this, QAccessible::Graphic);
    }
}

void DynamicBlockLeading::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // For the square form this changes nothing, as the width equals the `size` the image was
    // given; for the full-width form it keeps the picture as wide as the card's content.
    if (m_image != nullptr) {
        m_image->setFixedWidth(width());
        m_image->move(0, 0);
    }
}

void DynamicBlockLeading::paintEvent(QPaintEvent*) {
    // The image child covers the whole area, so the glyph square is not drawn behind it, whatever
    // state the picture is in.
    if (m_image != nullptr) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors::withOpacity(m_iconColor, 0.16), 1.0));
    painter.setBrush(colors::withOpacity(m_iconColor, 0.08));
    painter.drawRoundedRect(box, 18, 18);
    // Centres the icon: with a size of 92 and an icon of 28, the centre is 46 and the glyph runs
    // from 32 to 60.
    const QRectF glyph(box.center() - QPointF(m_iconSize / 2.0, m_iconSize / 2.0),
                       QSizeF(m_iconSize, m_iconSize));
    paintDynamicBlockIcon(painter, glyph, m_glyph, m_iconColor);
}

DynamicBlockGlyphSquare::DynamicBlockGlyphSquare(const QString& glyph, const QColor& accent,
                                                 double fillOpacity, std::optional<double> borderOpacity,
                                                 QWidget* parent)
    : QWidget(parent),
      m_glyph(glyph),
      m_accent(accent),
      m_fillOpacity(fillOpacity),
      m_borderOpacity(borderOpacity) {
    setFixedSize(44, 44);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    accessibility::setRole(this, QAccessible::Graphic);
}

void DynamicBlockGlyphSquare::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // No border opacity means no outline at all: the alert card passes none, the icon tile passes
    // 0.26.
    painter.setPen(m_borderOpacity ? QPen(colors::withOpacity(m_accent, *m_borderOpacity), 1.0)
                                   : QPen(Qt::NoPen));
    painter.setBrush(colors::withOpacity(m_accent, m_fillOpacity));
    painter.drawRoundedRect(box, 14, 14);
    // The 22 glyph sits 11 from each edge of the 44 square. Full opacity keeps it solid over the
    // faint fill, even when the accent itself is translucent.
    paintDynamicBlockIcon(painter, QRectF(11, 11, 22, 22), m_glyph, colors::withOpacity(m_accent, 1.0));
}

// ---- The five cards --------------------------------------------------------------------------------

DynamicBanner::DynamicBanner(const AppDynamicBlock& block, std::function<void()> tap,
                             std::function<void()> dismiss, QWidget* parent)
    : DynamicBlockFrame(block, std::move(tap), std::move(dismiss), colors::argb(dynamic_block_style::kGold),
                        parent) {
    // The text column comes first in the row and the leading piece last, which puts the picture at
    // the end side; the glass card does the reverse.
    auto* line = row(14);
    auto* texts = column(6);
    addBadge(texts);
    addText(texts, block.localizedTitle(languageCode()), 18, 900, false);
    if (const auto subtitle = block.localizedSubtitle(languageCode());
        app_dynamic_blocks::isUsable(subtitle)) {
        addText(texts, *subtitle, 12, 400, true);
    }
    // Built by hand and not with addText, because this label needs the Maximum policy: it stays as
    // wide as its text, the arrow follows directly, and the stretch takes the rest of the row.
    if (const auto cta = block.localizedCtaText(languageCode()); app_dynamic_blocks::isUsable(cta)) {
        auto* action = row(6);
        auto* label = new ClampedText(*cta, cardFont(12, 800), colors().title, 1, this);
        label->setNaturalWidthCap(360);
        label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        action->addWidget(label);
        action->addWidget(new ForwardArrow(colors().title, 16, this), 0, Qt::AlignVCenter);
        action->addStretch(1);
        texts->addSpacing(4);
        texts->addLayout(action);
    }
    // When the 92 high picture is taller than the texts, the spare height collects here, below
    // them, so the lines keep their spacing.
    texts->addStretch(1);
    // The stretch factor of 1 gives the texts all the width left beside the fixed-size picture.
    line->addLayout(texts, 1);
    line->addWidget(new DynamicBlockLeading(block, 92, 28, colors().title, false, this), 0, Qt::AlignVCenter);
    body()->addLayout(line);
}

// Called by the frame's paintContent after the gradient and before the border. The accent fades
// from 0.20 at the top left to nothing halfway and returns to 0.08 at the bottom right; unlike the
// frame's gradient, it is not mirrored for right-to-left.
void DynamicBanner::paintOverlay(QPainter& painter, const QPainterPath& shape) {
    const QRectF box = shape.boundingRect();
    QLinearGradient sheen(box.topLeft(), box.bottomRight());
    sheen.setColorAt(0.0, colors::withOpacity(colors().accent, 0.20));
    sheen.setColorAt(0.5, QColor(Qt::transparent));
    sheen.setColorAt(1.0, colors::withOpacity(colors().accent, 0.08));
    painter.fillPath(shape, sheen);
}

DynamicAlertCard::DynamicAlertCard(const AppDynamicBlock& block, std::function<void()> tap,
                                   std::function<void()> dismiss, QWidget* parent)
    : DynamicBlockFrame(block, std::move(tap), std::move(dismiss), colors::argb(dynamic_block_style::kAmber),
                        parent) {
    auto* line = row(12);
    // Aligned to the top so the square stays level with the title when a long subtitle makes the
    // card taller.
    line->addWidget(new DynamicBlockGlyphSquare(dynamicBlockIconName(block.icon), colors().accent, 0.16,
                                                std::nullopt, this),
                    0, Qt::AlignTop);
    auto* texts = column(4);
    addText(texts, block.localizedTitle(languageCode()), 15, 900, false);
    if (const auto subtitle = block.localizedSubtitle(languageCode());
        app_dynamic_blocks::isUsable(subtitle)) {
        addText(texts, *subtitle, 12, 400, true);
    }
    texts->addStretch(1);
    line->addLayout(texts, 1);
    body()->addLayout(line);
}

DynamicGlassCard::DynamicGlassCard(const AppDynamicBlock& block, std::function<void()> tap,
                                   std::function<void()> dismiss, QWidget* parent)
    : DynamicBlockFrame(block, std::move(tap), std::move(dismiss), colors::argb(dynamic_block_style::kGold),
                        parent) {
    auto* line = row(14);
    // Added before the texts, so it takes the start side; the horizontal layout swaps the sides
    // itself in right-to-left.
    line->addWidget(new DynamicBlockLeading(block, 74, 22, colors().title, false, this), 0, Qt::AlignTop);
    auto* texts = column(6);
    addBadge(texts);
    // Limited to two lines, unlike the banner's title, which passes no limit.
    addText(texts, block.localizedTitle(languageCode()), 15, 900, false, 2);
    if (const auto subtitle = block.localizedSubtitle(languageCode());
        app_dynamic_blocks::isUsable(subtitle)) {
        addText(texts, *subtitle, 12, 400, true);
    }
    if (const auto cta = block.localizedCtaText(languageCode()); app_dynamic_blocks::isUsable(cta)) {
        texts->addSpacing(2);
        // The alignment keeps the pill at its own width at the start edge, in line with the badge
        // and title.
        texts->addWidget(new CtaPill(*cta, colors().title, this), 0,
                         text_direction::startEdge(layoutDirection()) | Qt::AlignVCenter);
    }
    texts->addStretch(1);
    line->addLayout(texts, 1);
    body()->addLayout(line);
}

DynamicIconTile::DynamicIconTile(const AppDynamicBlock& block, std::function<void()> tap,
                                 std::function<void()> dismiss, QWidget* parent)
    : DynamicBlockFrame(block, std::move(tap), std::move(dismiss), colors::argb(dynamic_block_style::kGold),
                        parent) {
    // The tile stacks its pieces straight into the frame's body, so it replaces the frame's
    // spacing of 6 with its own.
    body()->setSpacing(8);
    body()->addWidget(
        new DynamicBlockGlyphSquare(dynamicBlockIconName(block.icon), colors().accent, 0.14, 0.26, this), 0,
        text_direction::startEdge(layoutDirection()) | Qt::AlignTop);
    addText(body(), block.localizedTitle(languageCode()), 13, 800, false, 2);
    if (const auto subtitle = block.localizedSubtitle(languageCode());
        app_dynamic_blocks::isUsable(subtitle)) {
        addText(body(), *subtitle, 11, 400, true, 3);
    }
    // If the tile is made taller than its content needs, the extra height goes below the texts and
    // the square stays at the top.
    body()->addStretch(1);
}

DynamicImageCard::DynamicImageCard(const AppDynamicBlock& block, std::function<void()> tap,
                                   std::function<void()> dismiss, QWidget* parent)
    : DynamicBlockFrame(block, std::move(tap), std::move(dismiss), colors::argb(dynamic_block_style::kGold),
                        parent) {
    body()->setSpacing(8);
    // `fullWidth` is true here, so 174 is only the height and the width follows the body inside
    // the frame's padding.
    body()->addWidget(new DynamicBlockLeading(block, 174, 30, colors().title, true, this));
    addBadge(body());
    addText(body(), block.localizedTitle(languageCode()), 15, 900, false);
    if (const auto subtitle = block.localizedSubtitle(languageCode());
        app_dynamic_blocks::isUsable(subtitle)) {
        addText(body(), *subtitle, 12, 400, true);
    }
}

// ---- Renderer --------------------------------------------------------------------------------------

DynamicBlockRenderer::Card DynamicBlockRenderer::cardFor(const AppDynamicBlock& block) {
    // The order is a rule: a block that answers yes to several of these tests gets the first
    // match, so one that is both banner-like and image-like becomes a banner. The glass card takes
    // whatever is left, so every block has a card.
    if (block.isBannerLike()) {
        return Card::banner;
    }
    if (block.isAlertLike()) {
        return Card::alert;
    }
    if (block.isTileLike()) {
        return Card::tile;
    }
    if (block.isImageLike()) {
        return Card::image;
    }
    return Card::glass;
}

DynamicBlockFrame* DynamicBlockRenderer::create(const AppDynamicBlock& block, const QString& placement,
                                                QWidget* parent) {
    // Left empty for a block that may not be dismissed; the frame then creates no close button and
    // keeps the narrow end padding.
    std::function<void()> dismiss;
    if (block.isDismissible) {
        // The block and placement are captured by value, since the references passed to create may
        // be gone by the time the button is tapped.
        dismiss = [block, placement] {
            [[maybe_unused]] auto running =
                AppDynamicBlocksProvider::instance().dismissBlock(block, placement);
        };
    }
    DynamicBlockFrame* card = nullptr;
    // The cases cover every value of Card, so `card` is set before it is used below.
    switch (cardFor(block)) {
        case Card::banner:
            // The tap is left empty because the handler needs the finished card as its context,
            // which does not exist until this constructor returns; it is connected below.
            card = new DynamicBanner(block, {}, std::move(dismiss), parent);
            break;
        case Card::alert:
            card = new DynamicAlertCard(block, {}, std::move(dismiss), parent);
            break;
        case Card::tile:
            card = new DynamicIconTile(block, {}, std::move(dismiss), parent);
            break;
        case Card::image:
            card = new DynamicImageCard(block, {}, std::move(dismiss), parent);
            break;
        case Card::glass:
            card = new DynamicGlassCard(block, {}, std::move(dismiss), parent);
            break;
    }
    // handleTap can wait at the gate while the card is deleted. The QPointer then turns null and
    // the handler stops, where a raw pointer would dangle.
    QPointer<QWidget> context(card);
    // The card is also the receiver of the connection, so the connection ends with it. The task is
    // not awaited, and the tap returns as soon as the handler first suspends or finishes.
    QObject::connect(card, &TapControl::tapped, card, [context, block, placement] {
        [[maybe_unused]] auto running = AppDynamicBlockActionHandler::handleTap(context, block, placement);
    });
    return card;
}
