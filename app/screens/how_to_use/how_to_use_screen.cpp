// The Help Center, its cards, the guide page and the home card.
#include "screens/how_to_use/how_to_use_screen.h"

#include "kivo/foundation/motion_effect.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_text.h"
#include "screens/how_to_use/whats_new.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/workspace/tiles/service_logo_tile.h"
#include "shell/app_navigator.h"
#include "shell/guides/zelto_guide_sheet.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QGraphicsEffect>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

// Builds the help screens from DesignContext (texts, palette, text scale) and the guide catalogue.
// The home card opens DealHowToUseScreen, which lays out a grid of GuideCards per section, and a
// tapped card pushes a ZeltoGuidePage. Both card types pass each pointer event to TapControl first
// and then hand the new pressed and hovered state to a small decoration widget and to a
// CardPointerScale. On a design change the screen rebuilds itself completely, while single texts
// and icons outside it only take their colour again. Pages are pushed through desktop_navigation
// and left through AppNavigator.
constexpr quint32 kHowToAccent = 0xFF44BBA4;

// A text style of the Help Center: `size` at `weight`, `spacing` between letters, `height` a line.
TextStyle helpStyle(double size, int weight, double spacing = 0, double height = 1.35) {
    // Starts from the body role, so whatever is not set here follows the page text style.
    TextStyle style = page_text::style(page_text::Role::body).withSize(size).withWeight(weight);
    style.letterSpacing = spacing;
    style.height = height;
    return style;
}

// The on-surface colour at `opacity`, as it shows on the card surface, kept readable there.
QColor onSurfaceAt(double opacity) {
    // The palette is read at each call, so calling again after a theme switch gives the new
    // colour; a stored result would go stale.
    const KivoPalette& palette = design::palette();
    QColor ink = palette.textPrimary;
    ink.setAlphaF(static_cast<float>(opacity));
    return page_text::readable(ink, palette.surfaceCard);
}

// A text in `style` whose colour is the on-surface colour at `opacity`, read again at every paint.
ClampedText* helpText(const QString& text, const TextStyle& style, double opacity, int lines,
                      QWidget* parent) {
    auto* view = new ClampedText(text, style, onSurfaceAt(opacity), lines, parent);
    // The view is the connection's context object, so the connection ends with the view and the
    // lambda cannot run on a deleted one.
    QObject::connect(&DesignContext::instance(), &DesignContext::changed, view,
                     [view, opacity] { view->setColour(onSurfaceAt(opacity)); });
    return view;
}

// The guide card's arrow button: a circle 36 across whose look moves between idle and active (pressed
// or hovered) over 170 ms, ease-out cubic; the arrow slides along by 8 % of its width when active.
class ArrowBadge final : public QWidget {
public:
    ArrowBadge(QColor accent, QWidget* parent) : QWidget(parent), m_accent(std::move(accent)) {
        setFixedSize(48, 48);
        // The badge lies on top of the card; without this it would take the presses meant for the
        // card.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_animation = new QVariantAnimation(this);
        m_animation->setDuration(170);
        m_animation->setEasingCurve(QEasingCurve::OutCubic);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_active = value.toDouble();
            update();
        });
    }
    void setActive(bool active) {
        const double target = active ? 1.0 : 0.0;
        // Stopped first, so that the old run cannot write m_active again after a direct jump to
        // the target or while new values are being set.
        m_animation->stop();
        const int duration = kivo_motion::duration(this, 170);
        // No time to animate: the end look is set at once and must be repainted here, since no
        // valueChanged will do it.
        if (duration <= 0) {
            m_active = target;
            update();
            return;
        }
        m_animation->setDuration(duration);
        // Starts from the look on screen, not from 0 or 1, so a pointer that leaves halfway
        // reverses without a jump.
        m_animation->setStartValue(m_active);
        m_animation->setEndValue(target);
        m_animation->start();
    }
    [[nodiscard]] double active() const { return m_active; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double t = m_active;
        const auto lerp = [t](double idle, double active) { return idle + (active - idle) * t; };
        // The circle sits off centre in the 48 × 48 widget to leave room for the shadow, which
        // falls 6 down. The widest black ring ends at 2 + 36 + 6 + 3 = 47, still inside.
        const QRectF circle(6, 2, 36, 36);
        // The shadows: black 20 % (6 down, blur 12) and the accent (8 % → 18 %, blur 10 → 18), drawn as soft
        // rings.
        const auto shadow = [&painter, &circle](QColor colour, double blur) {
            // Three flat ellipses, each at a third of the alpha, overlap to a soft edge. For blur
            // 12 they grow by 6, 4 and 2, less the inset of 3, so they reach 3 and 1 beyond the
            // circle and 1 inside it; the middle is covered three times and the rim once.
            for (int step = 3; step >= 1; --step) {
                QColor ring = colour;
                ring.setAlphaF(static_cast<float>(colour.alphaF() / 3.0));
                painter.setPen(Qt::NoPen);
                painter.setBrush(ring);
                const double grow = blur * step / 6.0;
                painter.drawEllipse(
                    circle.translated(0, 6).adjusted(-grow, -grow, grow, grow).adjusted(3, 3, -3, -3));
            }
        };
        QColor black(Qt::black);
        black.setAlphaF(0.20F);
        shadow(black, 12);
        QColor glow = m_accent;
        glow.setAlphaF(static_cast<float>(lerp(0.08, 0.18)));
        shadow(glow, lerp(10, 18));
        // The face over the card: white at 7.5 % → 13 %, its border white at 12 % → 24 %; on a light card
        // the faint white would not show, so its edge takes the on-surface colour there.
        const bool dark = DesignContext::instance().darkMode();
        QColor fill(Qt::white);
        fill.setAlphaF(static_cast<float>(lerp(0.075, 0.13)));
        QColor border = dark ? QColor(Qt::white) : design::palette().textPrimary;
        border.setAlphaF(static_cast<float>(lerp(0.12, 0.24)));
        painter.setBrush(text_contrast::over(fill, design::palette().surfaceCard));
        painter.setPen(QPen(border, 1));
        // Half a pixel in on each side puts the 1-wide border inside the circle instead of across
        // its edge.
        painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // At most 18 × 0.08 = 1.44 pixels, in the direction the arrow points: to the left in a
        // right-to-left layout.
        const double slide = 18 * 0.08 * t * (rtl ? -1 : 1);
        QColor ink = design::palette().textPrimary;
        ink.setAlphaF(0.92F);
        app_icons::paint(painter, QRectF(circle.center().x() - 9 + slide, circle.center().y() - 9, 18, 18),
                         rtl ? u"arrow_back" : u"arrow_forward",
                         page_text::readable(ink, design::palette().surfaceCard, 3.0));
    }

private:
    QColor m_accent;
    QVariantAnimation* m_animation;
    double m_active = 0;
};

// Draws its widget grown or shrunk about its centre; layout and hit area stay.
class CardScaleEffect final : public KivoMotionEffect {
public:
    explicit CardScaleEffect(QObject* parent) : KivoMotionEffect(parent) {}
    void setScale(double scale) {
        m_scale = scale;
        update();
    }

protected:
    void draw(QPainter* painter) override {
        // The scale is applied between two translations, so the centre of the box stays where it
        // is and the card does not drift towards a corner.
        const QRectF box = sourceBoundingRect();
        QTransform about;
        about.translate(box.center().x(), box.center().y());
        about.scale(m_scale, m_scale);
        about.translate(-box.center().x(), -box.center().y());
        drawMoved(painter, 1.0, about);
    }
    [[nodiscard]] QRectF boundingRectFor(const QRectF& rect) const override {
        // Room for the enlarged card; what is drawn outside this rectangle may be cut off or left
        // behind on a repaint. A card 270 wide at 1.012 grows by 1.62 on each side, and 5.4 is
        // reserved. A hover scale above 1.04 would need a larger margin.
        const double grow = rect.width() * 0.02;
        return rect.adjusted(-grow, -grow, grow, grow);
    }

private:
    double m_scale = 1.0;
};

}  // namespace

// A card's scale by its pointer state, animated over 140 ms (ease-out cubic); the effect is on the card
// only while it is not at 1.
CardPointerScale::CardPointerScale(QWidget* card, double pressed, double hovered)
    : QObject(card), m_card(card), m_pressedScale(pressed), m_hoveredScale(hovered) {
    // The animation only supplies values; every change of the scale goes through apply(),
    // including the jump without animation.
    m_animation = new QVariantAnimation(this);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { apply(value.toDouble()); });
}

void CardPointerScale::setState(bool pressed, bool hovered) {
    m_pressed = pressed;
    m_hovered = hovered;
    // Pressed wins over hovered, since a pressed card is normally hovered as well. A guide card
    // goes from 1.0 to 1.012 on hover, to 0.975 on press, back to 1.012 on release and to 1.0 when
    // the pointer leaves.
    const double target = pressed ? m_pressedScale : (hovered ? m_hoveredScale : 1.0);
    m_animation->stop();
    const int duration = kivo_motion::duration(m_card, 140);
    if (duration <= 0) {
        apply(target);
        return;
    }
    m_animation->setDuration(duration);
    // m_scale is the value last applied, so a new state takes over from the current size even in
    // the middle of a run.
    m_animation->setStartValue(m_scale);
    m_animation->setEndValue(target);
    m_animation->start();
}

void CardPointerScale::apply(double scale) {
    // Recorded before any return below, so the next animation starts from the right value even
    // when no effect could be installed.
    m_scale = scale;
    // The cast gives null both for no effect and for an effect of another kind; the checks below
    // tell the two apart where it matters.
    auto* effect = dynamic_cast<CardScaleEffect*>(m_card->graphicsEffect());
    // Compared with a tolerance because an animated double need not land on exactly 1. The cast
    // above ensures that only our own effect is removed, and setGraphicsEffect(nullptr) also
    // deletes it.
    if (std::abs(scale - 1.0) < 1e-4) {
        if (effect != nullptr) {
            m_card->setGraphicsEffect(nullptr);
        }
        return;
    }
    if (effect == nullptr) {
        // setGraphicsEffect() deletes the effect it replaces, so installing ours here would end
        // the other one midway. Later calls try again, and the scale takes hold once the card is
        // free.
        if (m_card->graphicsEffect() != nullptr) {
            return;  // another effect (an entrance) is drawing the card
        }
        effect = new CardScaleEffect(m_card);
        m_card->setGraphicsEffect(effect);
    }
    effect->setScale(scale);
}

namespace {

// The section's count on a fully rounded pill: on-surface at 7.5 % with a 12 % border.
class CountPill final : public QWidget {
public:
    CountPill(QString text, QWidget* parent) : QWidget(parent), m_text(std::move(text)) {
        setObjectName(QStringLiteral("help_center_section_count"));
        setAccessibleName(m_text);
        // Fixed in both directions, so the row cannot stretch the pill beyond the size its text
        // asks for.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override {
        // Must measure with the same style that paintEvent draws with, or the text no longer fits.
        // The additions leave 10 at each side and 5 above and below.
        const QFontMetrics metrics(design::font(helpStyle(12, 800)));
        return {metrics.horizontalAdvance(m_text) + 20, metrics.height() + 10};
    }
    [[nodiscard]] const QString& text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = design::palette().textPrimary;
        fill.setAlphaF(0.075F);
        QColor border = design::palette().textPrimary;
        border.setAlphaF(0.12F);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        // Half the height as radius gives full half circles at the ends whatever the font height
        // is.
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setFont(design::font(helpStyle(12, 800)));
        painter.setPen(onSurfaceAt(0.78));
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

QWidget* sectionHeader(const ZeltoGuideResolvedSection& section, QWidget* parent) {
    const DesignContext& design = DesignContext::instance();
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(18, 18, 18, 10);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(helpText(design.copy(section.title), helpStyle(16.5, 800, -0.3), 1.0, 1, row));
    if (!section.subtitle.isEmpty()) {
        texts->addWidget(helpText(design.copy(section.subtitle), helpStyle(12, 500), 0.58, 0, row));
    }
    // The stretch gives the texts all the spare width, which pushes the count to the far edge of
    // the row.
    layout->addLayout(texts, 1);
    layout->addSpacing(8);
    layout->addWidget(new CountPill(QString::number(section.entries.size()), row), 0, Qt::AlignVCenter);
    return row;
}

}  // namespace

namespace help_center {

int cardHeight(double textScale) {
    // Grows with the text scale between 1 and 2 and stays flat outside: 1.0 gives 218, 1.5 gives
    // 257, and 2.0 or more gives 296.
    const double t = std::clamp(textScale - 1.0, 0.0, 1.0);
    return static_cast<int>(std::lround(218 + 78 * t));
}

int columns(int width) {
    // Rounding up keeps a card at 270 or less: n columns take n cards and n - 1 gaps of 12, hence
    // the 12 added on both sides of the division. A width of 270 gives 1 column, while 343 gives
    // 355 / 282 = 1.26 and so 2 columns of 165.5. A width of zero or less still gives 1, so
    // callers can divide by the result.
    return std::max(1, static_cast<int>(std::ceil((width + 12.0) / (270.0 + 12.0))));
}

}  // namespace help_center

GuideCard::GuideCard(const ZeltoGuideEntry& entry, QWidget* parent)
    : TapControl(parent, 1.0), m_scale(new CardPointerScale(this, 0.975, 1.012)) {
    const DesignContext& design = DesignContext::instance();
    // The entry must carry a guide; the pointer is used without a check.
    const QString title = design.copy(entry.guide->title);
    setAccessibleName(title);
    setObjectName(QStringLiteral("guide_card_") + entry.key);
    setCursor(Qt::PointingHandCursor);
    setFocusRingRadius(22);
    // Fixed from the text scale at construction. A later change of scale reaches the card because
    // the screen rebuilds all its cards.
    setFixedHeight(help_center::cardHeight(design.textScale()));
    auto* inner = new QWidget();
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(13, 13, 13, 13);
    auto* top = new QHBoxLayout();
    // Relies on the fixed height set above. At 218 the product is 104, which the upper bound
    // brings down to 82.
    const int tile = std::clamp(static_cast<int>(0.48 * std::min(height(), 240)), 64, 82);
    top->addWidget(new ZeltoGuideIconTile(entry.icon, QColor::fromRgba(entry.accent), tile, 0, inner));
    top->addStretch(1);
    m_arrow = new ArrowBadge(QColor::fromRgba(entry.accent), inner);
    top->addWidget(m_arrow, 0, Qt::AlignTop);
    column->addLayout(top);
    column->addStretch(1);
    column->addSpacing(12);
    column->setSpacing(0);
    column->addWidget(helpText(title, helpStyle(15, 900, -0.28, 1.08), 1.0, 2, inner));
    // A subtitle of blanks alone counts as none, so it leaves no empty line or gap.
    const QString subtitle = entry.guide->subtitle.trimmed();
    if (!subtitle.isEmpty()) {
        column->addSpacing(5);
        column->addWidget(helpText(design.copy(subtitle), helpStyle(11.5, 500, -0.05, 1.22), 0.66, 3, inner));
    }
    // Covers nested children too. Together with the same attribute on the panel below, the card
    // itself receives every press, and hover does not end when the pointer crosses a child.
    for (QWidget* child : inner->findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    glass_panel::Options options;
    options.borderRadius = 22;
    options.padding = QMargins();
    auto* panel = glass_panel::glassPanel(inner, options, this);
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
}

// Nothing to paint here: the glass panel and its children make up the whole look.
void GuideCard::paintContent(QPainter&) {}

void GuideCard::pointerChanged() {
    // m_arrow is the ArrowBadge made in the constructor; the cast is valid only as long as nothing
    // else is stored there. The badge treats pressed and hovered alike, while the scale needs them
    // apart.
    static_cast<ArrowBadge*>(m_arrow)->setActive(isPressed() || isHovered());
    m_scale->setState(isPressed(), isHovered());
}

void GuideCard::mousePressEvent(QMouseEvent* event) {
    // The base class must run first, because it updates the state that pointerChanged() reads; the
    // same order holds in the handlers below.
    TapControl::mousePressEvent(event);
    pointerChanged();
}

void GuideCard::mouseReleaseEvent(QMouseEvent* event) {
    TapControl::mouseReleaseEvent(event);
    pointerChanged();
}

void GuideCard::enterEvent(QEnterEvent* event) {
    TapControl::enterEvent(event);
    pointerChanged();
}

void GuideCard::leaveEvent(QEvent* event) {
    TapControl::leaveEvent(event);
    pointerChanged();
}

DealHowToUseScreen::DealHowToUseScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("help_center"));
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Help Center")));
    rebuild();
    // A full rebuild is used because texts, layout direction and card heights are fixed when the
    // widgets are made.
    connect(&DesignContext::instance(), &DesignContext::changed, this, &DealHowToUseScreen::rebuild);
}

void DealHowToUseScreen::open(QWidget* from) {
    desktop_navigation::desktopPush(
        from, [](QWidget* parent) -> QWidget* { return new DealHowToUseScreen(parent); },
        QStringLiteral("/help-center"));
}

void DealHowToUseScreen::rebuild() {
    const DesignContext& design = DesignContext::instance();
    setLayoutDirection(design.layoutDirection());
    // The old layout has to go first: a widget that still has a layout does not accept another
    // one, and the new QVBoxLayout below would not be installed.
    delete layout();
    // Direct children only. Each deletes its own descendants, so a recursive list would hold
    // pointers that are already dead when their turn comes.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    // The grids were deleted just above; arrange() would otherwise follow dangling pointers.
    m_grids.clear();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The back callback may outlive the screen, so it holds a guarded pointer and does nothing
    // once the screen is gone.
    QPointer<DealHowToUseScreen> self(this);
    GlobalGlassAppBar::Options bar;
    bar.title = design.copy(QStringLiteral("Help Center"));
    bar.icon = QStringLiteral("menu_book");
    bar.showBack = true;
    bar.canGoBack = true;
    bar.onBack = [self] {
        if (self) {
            if (AppNavigator* navigator = AppNavigator::of(self)) {
                navigator->maybePop();
            }
        }
    };
    auto* header = new GlobalGlassAppBar(bar, this);
    auto* headerBox = new QWidget(this);
    auto* headerRow = new QVBoxLayout(headerBox);
    headerRow->setContentsMargins(16, 8, 16, 4);
    headerRow->addWidget(header);
    outer->addWidget(headerBox);

    PageFrame::Options options;
    options.padding = QMargins(0, 0, 0, 24);
    options.spacing = 0;
    auto* frame = new PageFrame(options, this);
    outer->addWidget(frame, 1);
    auto* banner = new ZeltoWhatsNewBanner(frame->body());
    auto* bannerBox = new QWidget(frame->body());
    auto* bannerRow = new QVBoxLayout(bannerBox);
    bannerRow->setContentsMargins(16, 8, 16, 4);
    bannerRow->addWidget(banner);
    frame->addWidget(bannerBox);
    for (const ZeltoGuideResolvedSection& section : ZeltoGuideCatalog::resolvedSections()) {
        frame->addWidget(sectionHeader(section, frame->body()));
        auto* grid = new QWidget(frame->body());
        grid->setObjectName(QStringLiteral("help_center_grid"));
        auto* gridLayout = new QGridLayout(grid);
        gridLayout->setContentsMargins(16, 0, 16, 8);
        gridLayout->setSpacing(12);
        for (const ZeltoGuideEntry& entry : section.entries) {
            // The card gets the grid as parent but no cell yet; arrange() places it when the
            // column count is known.
            auto* card = new GuideCard(entry, grid);
            const ZeltoGuide* guide = entry.guide;
            // Captures the guide pointer by value, not the loop's `entry`. The guide itself must
            // therefore live as long as the card can be tapped. With the card as context, the
            // connection ends when a rebuild deletes it.
            connect(card, &TapControl::tapped, card, [card, guide] { ZeltoGuidePage::show(card, *guide); });
        }
        m_grids.append(grid);
        frame->addWidget(grid);
    }
    // Needed here because a rebuild on a design change brings no resize event, and the new cards
    // would stay without cells.
    arrange();
}

void DealHowToUseScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void DealHowToUseScreen::arrange() {
    // Subtracts the grid's side margins of 16 each after capping the width at 1120. A screen 375
    // wide leaves 343 and gives 2 columns; from 1120 on it is 1088, which gives 4.
    const int columns = help_center::columns(std::min(width(), 1120) - 32);
    for (QWidget* grid : m_grids) {
        auto* layout = static_cast<QGridLayout*>(grid->layout());
        // Child order is creation order, so the cards keep the order of the section's entries,
        // provided that nothing raises or lowers a card.
        const QList<GuideCard*> cards = grid->findChildren<GuideCard*>(QString(), Qt::FindDirectChildrenOnly);
        // Takes every card out of its old cell before any is placed again, so two cards never
        // share one. removeWidget() keeps the card and its parent, and does nothing for a card not
        // placed so far.
        for (GuideCard* card : cards) {
            layout->removeWidget(card);
        }
        for (qsizetype i = 0; i < cards.size(); ++i) {
            // Fills row by row: with 2 columns, the fifth card (index 4) lands in row 2, column 0.
            layout->addWidget(cards[i], static_cast<int>(i / columns), static_cast<int>(i % columns));
        }
        // Four is the largest count that arrange() can get from the capped width. Columns no
        // longer in use must go back to stretch 0, or after a change from 4 to 2 columns the empty
        // ones would still take half of the width.
        for (int c = 0; c < 4; ++c) {
            layout->setColumnStretch(c, c < columns ? 1 : 0);
        }
    }
}

ZeltoGuidePage::ZeltoGuidePage(const ZeltoGuide& guide, QWidget* parent,
                               std::optional<ZeltoGuideVisual> visual)
    : QWidget(parent) {
    setObjectName(QStringLiteral("zelto_guide_page"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(DesignContext::instance().copy(guide.title));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Guards the close callback, which is kept by the content and must not touch a page that is
    // already gone.
    QPointer<ZeltoGuidePage> self(this);
    auto* content = new ZeltoGuideContent(
        guide, false,
        [self] {
            if (self) {
                if (AppNavigator* navigator = AppNavigator::of(self)) {
                    navigator->maybePop();
                }
            }
        },
        this, visual ? visual : std::optional<ZeltoGuideVisual>(ZeltoGuideVisual::forGuide(guide)));
    // In a wide window the content stays at 760 or less and is centred by the alignment below.
    content->setMaximumWidth(760);
    layout->addWidget(content, 1, Qt::AlignHCenter);
}

void ZeltoGuidePage::show(QWidget* from, const ZeltoGuide& guide) {
    // The page is built in a callback, so the guide is copied instead of keeping the caller's
    // reference. The visual is looked up now, while the original object is at hand.
    const ZeltoGuide copy = guide;
    const ZeltoGuideVisual visual = ZeltoGuideVisual::forGuide(guide);
    desktop_navigation::desktopPush(
        from,
        // A copy is not the registry's value: it keeps the visual of the original.
        [copy, visual](QWidget* parent) -> QWidget* { return new ZeltoGuidePage(copy, parent, visual); },
        QStringLiteral("/guide"));
}

namespace {

// The home card's icon pod: a 50 × 50 square of radius 16 in the theme's surface colour, its border the
// on-surface colour at 12 % (22 % while pressed or hovered, moving over 180 ms); the module logo tile
// (0xFF44BBA4, the menu book, the how-to image) 36 × 36 in its middle.
class IconPod final : public QWidget {
public:
    explicit IconPod(QWidget* parent) : QWidget(parent) {
        setFixedSize(50, 50);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QWidget* tile = serviceLogoTile(QColor::fromRgba(kHowToAccent), QStringLiteral("menu_book_rounded"),
                                        36, QStringLiteral("assets/modules/how_to.png"), this);
        // Placed by hand since the pod has no layout: (50 - 36) / 2 = 7 on each side.
        tile->setGeometry(7, 7, 36, 36);
        tile->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_animation = new QVariantAnimation(this);
        m_animation->setEasingCurve(QEasingCurve::OutCubic);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_border = value.toDouble();
            update();
        });
    }
    void setActive(bool active) {
        // m_border is the alpha of the border itself, so the animation runs directly between the
        // idle and active opacity.
        const double target = active ? 0.22 : 0.12;
        m_animation->stop();
        const int duration = kivo_motion::duration(this, 180);
        if (duration <= 0) {
            m_border = target;
            update();
            return;
        }
        m_animation->setDuration(duration);
        // Continues from the opacity on screen, so quick changes between hover and leave do not
        // flicker.
        m_animation->setStartValue(m_border);
        m_animation->setEndValue(target);
        m_animation->start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor border = design::palette().textPrimary;
        border.setAlphaF(static_cast<float>(m_border));
        painter.setPen(QPen(border, 1));
        painter.setBrush(DesignContext::instance().theme().scheme.surface);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }

private:
    QVariantAnimation* m_animation;
    double m_border = 0.12;
};

// 0xFF44BBA4 as text or an icon on the card, kept readable there.
QColor howToInk(double ratio) {
    // Callers ask for 4.5 for text and 3.0 for the arrow. The card colour is read at each call, so
    // it has to be called again after a theme switch.
    return page_text::readable(QColor::fromRgba(kHowToAccent), design::palette().surfaceCard, ratio);
}

}  // namespace

DealHowToUseHomeCard::DealHowToUseHomeCard(std::function<void()> onClose, QWidget* parent)
    : TapControl(parent, 1.0), m_scale(new CardPointerScale(this, 0.985, 1.006)) {
    const DesignContext& design = DesignContext::instance();
    // Set on the card itself, so the row is mirrored for Arabic and the close button moves to the
    // other side.
    setLayoutDirection(design.layoutDirection());
    setObjectName(QStringLiteral("how_to_use_card"));
    const QString title =
        design.pick(QStringLiteral("How to Use App"), QStringLiteral("كيفية استخدام الصفقات العقارية"));
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusRingRadius(22);
    auto* inner = new QWidget();
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(14);
    auto* pod = new IconPod(inner);
    m_pod = pod;
    row->addWidget(pod, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(0);
    texts->addWidget(helpText(title, helpStyle(14.5, 900, -0.28, 1.1), 1.0, 0, inner));
    texts->addSpacing(6);
    texts->addWidget(
        helpText(design.pick(QStringLiteral("Learn how to create, save, and track deals step-by-step."),
                             QStringLiteral("تعلّم كيفية إنشاء الصفقات وحفظها وتتبعها خطوة بخطوة.")),
                 helpStyle(11.5, 500, 0, 1.25), 0.66, 2, inner));
    texts->addSpacing(12);
    auto* openRow = new QHBoxLayout();
    openRow->setSpacing(6);
    auto* openGuide = new ClampedText(design.pick(QStringLiteral("Open guide"), QStringLiteral("فتح الدليل")),
                                      helpStyle(12, 800), howToInk(4.5), 1, inner);
    // This text was given a fixed colour above and has to be told about a theme switch. The arrow
    // next to it takes a function for its colour instead, so it needs no connection here.
    connect(&DesignContext::instance(), &DesignContext::changed, openGuide,
            [openGuide] { openGuide->setColour(howToInk(4.5)); });
    openRow->addWidget(openGuide);
    openRow->addWidget((new GlyphView(
                            QStringLiteral("arrow_forward"), 16, [] { return howToInk(3.0); }, inner))
                           ->inRightToLeft(QStringLiteral("arrow_back")),
                       0, Qt::AlignVCenter);
    openRow->addStretch(1);
    texts->addLayout(openRow);
    row->addLayout(texts, 1);
    // Must run before the close button is created: the button is a child of `inner` too, and with
    // this attribute it could not be pressed.
    for (QWidget* child : inner->findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    const QString closeText =
        design.pick(QStringLiteral("Hide How to Use App"), QStringLiteral("إخفاء كيفية الاستخدام"));
    // The rounded close icon, 18, in an ink area of radius 20 inset 4.
    auto* close = new KivoIconButton(QStringLiteral("close"), closeText, 26, 18, inner);
    close->setObjectName(QStringLiteral("how_to_use_card_close"));
    close->setAccessibleName(closeText);
    // On-surface at 60 %, kept at 3:1 on the card, taken again on a theme switch.
    const auto closeInk = [close] {
        QColor ink = design::palette().textPrimary;
        ink.setAlphaF(0.6F);
        close->setColor(page_text::readable(ink, design::palette().surfaceCard, 3.0));
    };
    // Called once for the first colour; the connection below only covers later changes.
    closeInk();
    connect(&DesignContext::instance(), &DesignContext::changed, close, closeInk);
    connect(close, &TapControl::tapped, this, [onClose] {
        // The callback may be empty, and calling an empty std::function throws.
        if (onClose) {
            onClose();
        }
    });
    row->addWidget(close, 0, Qt::AlignTop);
    glass_panel::Options options;
    options.borderRadius = 22;
    options.padding = QMargins();
    // Unlike the guide card's panel, this one must not be made transparent for the mouse: the
    // attribute also shuts out a widget's children, and the close button lies inside.
    auto* panel = glass_panel::glassPanel(inner, options, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    connect(this, &TapControl::tapped, this, [this] { DealHowToUseScreen::open(this); });
}

// The panel and its children draw the card, so there is nothing to add.
void DealHowToUseHomeCard::paintContent(QPainter&) {}

void DealHowToUseHomeCard::pointerChanged() {
    // m_pod holds the IconPod made in the constructor, which is what makes the static cast valid.
    static_cast<IconPod*>(m_pod)->setActive(isPressed() || isHovered());
    m_scale->setState(isPressed(), isHovered());
}

void DealHowToUseHomeCard::mousePressEvent(QMouseEvent* event) {
    // As with the guide card, the base class updates the pressed and hovered state before
    // pointerChanged() reads it; the other way round the look would lag one event behind.
    TapControl::mousePressEvent(event);
    pointerChanged();
}

void DealHowToUseHomeCard::mouseReleaseEvent(QMouseEvent* event) {
    TapControl::mouseReleaseEvent(event);
    pointerChanged();
}

void DealHowToUseHomeCard::enterEvent(QEnterEvent* event) {
    TapControl::enterEvent(event);
    pointerChanged();
}

void DealHowToUseHomeCard::leaveEvent(QEvent* event) {
    TapControl::leaveEvent(event);
    pointerChanged();
}
