// The onboarding tour's page.
#include "screens/auth/onboarding_slides.h"

#include "locale/text_direction.h"
#include "locale/ui_copy.h"
#include "screens/auth/access_task_future.h"
#include "screens/auth/kit/auth_layout_kit.h"
#include "screens/auth/kit/auth_motion.h"
#include "screens/auth/onboarding_overlay_cards.h"
#include "screens/route_table.h"
#include "shell/app_navigator.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QEasingCurve>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QVariantAnimation>

namespace {

// Texts and dots lie on the darkened slide image in both themes, so they take the dark theme's
// on-surface colour: the light theme's would be dark on dark.
QColor onMedia() {
    return ZeltoLiquidTheme::palette(true).textPrimary;
}

// Makes a plain label whose font and colour are set once, when it is built. It suits one-line
// texts such as the slide counter; slideLines below is for texts that need their own line spacing.
QLabel* slideText(const QString& text, double size, int weight, double opacity, double letterSpacing,
                  const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // A QLabel guesses the format by default, so a text that looks like markup would be rendered
    // as rich text; this keeps it literal.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    TextStyle style = DesignContext::instance().theme().text.bodyLarge;
    style.family = AppFonts::bodyFamily(false);  // the slides' texts are English in both languages
    style.size = size;
    style.weight = weight;
    style.letterSpacing = letterSpacing;
    label->setFont(design::font(style));
    label->setAlignment(text_direction::startEdge(DesignContext::instance().layoutDirection()) |
                        Qt::AlignTop);
    QColor colour = onMedia();
    colour.setAlphaF(static_cast<float>(opacity));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    // replace() edits the string in place, so it works on a copy. Line breaks in a slide's text
    // shape the drawing and would be out of place in the spoken name.
    QString name = text;
    label->setAccessibleName(name.replace(u'\n', u' '));
    return label;
}

// The brand chip's box: painted as it is in both themes (the slide's image lies under it).
class BrandChip final : public QWidget {
public:
    explicit BrandChip(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(255, 255, 255, 26), 1));
        painter.setBrush(QColor(0, 0, 0, 77));
        // The half-pixel inset puts the 1-wide pen on pixel centres, so the hairline stays sharp
        // and isn't cut off at the widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

// A slide's title or paragraph: its lines `lineHeight` × its size apart, in the media colour.
AuthRailText* slideLines(const QString& text, double size, int weight, double opacity, double letterSpacing,
                         double lineHeight, const QString& objectName, QWidget* parent) {
    auto* label = new AuthRailText(text, lineHeight, parent);
    label->setObjectName(objectName);
    TextStyle style = DesignContext::instance().theme().text.bodyLarge;
    style.family = AppFonts::bodyFamily(false);  // the slides' texts are English in both languages
    style.size = size;
    style.weight = weight;
    style.letterSpacing = letterSpacing;
    label->setFont(design::font(style));
    // The label keeps this function and asks it for the colour, so opacity is captured by value:
    // the parameter is gone once slideLines returns.
    label->followColour([opacity] {
        QColor colour = onMedia();
        colour.setAlphaF(static_cast<float>(opacity));
        return colour;
    });
    QString name = text;
    label->setAccessibleName(name.replace(u'\n', u' '));
    return label;
}

}  // namespace

// A previous of -1, or one equal to active, starts no animation and leaves m_progress at 1, so the
// dots are drawn in their final state at once. The accessible name counts from one: active 2 of 8
// reads "3/8".
OnboardingDots::OnboardingDots(int count, int active, int previous, QWidget* parent)
    : QWidget(parent), m_count(count), m_active(active), m_previous(previous) {
    if (previous >= 0 && previous != active) {
        auth_motion::animate(this, 220, QEasingCurve::Linear, [this](double t) {
            m_progress = t;
            update();
        });
    }
    setObjectName(QStringLiteral("onboarding_dots"));
    accessibility::setRole(this, QAccessible::Indicator);
    setAccessibleName(QString::number(active + 1) + u'/' + QString::number(count));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize OnboardingDots::sizeHint() const {
    // One active dot of 16 with its gap of 6, then 12 (a dot of 6 and its gap) for each other dot:
    // three dots give 16 + 6 + 24 = 46. The gap after the last dot is included. The width needn't
    // change during the animation, because one dot grows by exactly what the other shrinks.
    return {16 + 6 + (m_count - 1) * 12, 6};
}

void OnboardingDots::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // x always runs from the start edge. For right-to-left each dot is mirrored when it is placed,
    // so the loop and its running sum stay the same for both directions.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    double x = 0;
    const auto widthOf = [](bool active) { return active ? 16.0 : 6.0; };
    const auto colourOf = [](bool active) { return active ? onMedia() : QColor(0x40FFFFFF); };
    for (int k = 0; k < m_count; ++k) {
        // Without a previous dot the old state is taken to be the current one; both ends of the
        // blend are then equal and the progress has no effect.
        const bool was = m_previous >= 0 ? k == m_previous : k == m_active;
        const bool is = k == m_active;
        // Halfway through a change both moving dots are 11 wide: 16 - 10 × 0.5 for the one left, 6
        // + 10 × 0.5 for the one reached. The dots between them shift along as x adds up the
        // blended widths.
        const double w = widthOf(was) + (widthOf(is) - widthOf(was)) * m_progress;
        painter.setBrush(colors::lerp(colourOf(was), colourOf(is), m_progress));
        const double left = rtl ? width() - x - w : x;
        painter.drawRoundedRect(QRectF(left, (height() - 6) / 2.0, w, 6), 3, 3);
        x += w + 6;
    }
}

OnboardingSlidesState::Collaborators OnboardingScreen::navigation() {
    OnboardingSlidesState::Collaborators collaborators;
    collaborators.restartAtSplash = [] { app_routes::openAsOnlyPage(AppRoute::splash); };
    return collaborators;
}

// The first rebuild is called directly, since no change of state has happened yet to trigger one.
// It uses whatever width the widget has now; resizeEvent builds again if the real width calls for
// the other layout.
OnboardingScreen::OnboardingScreen(OnboardingSlidesState::Collaborators collaborators, QWidget* parent)
    : QWidget(parent), m_state(std::move(collaborators)) {
    setObjectName(QStringLiteral("onboarding_screen"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    // Tells Qt not to clear the background before painting. This obliges paintEvent to cover the
    // whole rectangle, which its first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Notices that leave the index as it was are ignored, so the widgets aren't thrown away for
    // them. The subscription is declared after m_state and is therefore destroyed before it.
    m_subscription = m_state.onChanged([this] {
        if (m_state.index() != m_builtIndex) {
            rebuild();
        }
    });
    rebuild();
}

// Without a navigator above this page the tap does nothing.
void OnboardingScreen::closeScreen() {
    if (AppNavigator* navigator = AppNavigator::of(this)) {
        navigator->maybePop();
    }
}

void OnboardingScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Comparisons group from the left: this reads (mode != mobile) != m_builtWide, that is, "is it
    // wide now" against "was it built wide". Such a rebuild keeps the index, so neither the pages
    // nor the dots animate.
    if (AuthResponsive::modeForWidth(width()) != AuthLayoutMode::mobile != m_builtWide) {
        rebuild();
    }
}

std::optional<int> OnboardingScreen::turningFrom() const {
    // m_turnFrom keeps its value after a turn has ended, so it is m_turn reaching 1 that marks the
    // end. Before the first turn m_turnFrom is -1.
    if (m_turnFrom < 0 || m_turn >= 1.0) {
        return std::nullopt;
    }
    return m_turnFrom;
}

// Replaces all the widgets on the page with new ones for the current slide and width. Order
// matters: the old panes are faded before their chrome is hidden, the new ones revealed after they
// are in the layout, and m_builtIndex is updated last because the builders still read the old
// slide from it.
void OnboardingScreen::rebuild() {
    const bool wasWide = m_wide;
    m_wide = AuthResponsive::modeForWidth(width()) != AuthLayoutMode::mobile;
    const int previous = m_builtIndex;
    // On the very first build m_builtIndex is -1, so the first slide appears without a turn.
    const bool turned = previous >= 0 && previous != m_state.index();
    if (turned) {
        // The pages turn to the new slide over 280 ms, easing out; the old one leaves by the side.
        m_turnFrom = previous;
        // A turn still running would go on writing m_turn beside the new one. The new turn starts
        // from the slide last built, even if that one was still on its way in.
        if (m_turnAnimation) {
            m_turnAnimation->stop();
            delete m_turnAnimation.data();
        }
        m_turnAnimation = auth_motion::animate(this, 280, QEasingCurve::OutCubic, [this](double t) {
            m_turn = t;
            update();
        });
        // The panes are set by buildWide alone, so the cross-fade needs the wide layout on both
        // sides of the change. When the layout itself changes, the panes are swapped without it.
        if (wasWide && m_wide) {
            // The text crosses over in 260 ms, the overlay card in 280 ms.
            auth_motion::fadeOut(m_textPane, this, 260);
            auth_motion::fadeOut(m_visualPane, this, 280);
        }
    }
    if (m_chrome) {
        // The old chrome may hold the button whose action is running now.
        m_chrome->hide();
        // Deletion waits for the event loop, so hide() is what takes the old chrome off the page
        // at once.
        m_chrome->deleteLater();
    }
    // Until the deferred deletion runs, these pointers would still lead to the old widgets. The
    // narrow layout sets none of the three, and the first slide sets no back button, so they must
    // be cleared here; m_main and m_card are set anew by both builders.
    m_back = nullptr;
    m_textPane = nullptr;
    m_visualPane = nullptr;
    QWidget* chrome = m_wide ? buildWide() : buildNarrow();
    // Capped like the kit's page frame (1460 desktop, 1100 tablet); the slide image is this page's
    // own background, so the frame's canvas is left out.
    auto* capped = new AuthContentWidth(chrome, 1460, 1100, this);
    m_chrome = capped;
    layout()->addWidget(capped);
    // Same condition and durations as the fade-out above, so each new pane comes in exactly while
    // the old one goes.
    if (turned && wasWide && m_wide) {
        auth_motion::reveal(m_textPane, 260);
        auth_motion::reveal(m_visualPane, 280);
    }
    if (!m_wide) {
        // Each slide's title and paragraph come up 20 pixels into place as they fade in (500 and 600 ms),
        // once they stand on the page (whose glass settings say whether anything moves).
        auth_motion::reveal(chrome->findChild<QWidget*>(QStringLiteral("onboarding_title")), 500, 20);
        auth_motion::reveal(chrome->findChild<QWidget*>(QStringLiteral("onboarding_paragraph")), 600, 20);
    }
    // The leaving panes stay over the new ones until they have faded.
    for (QLabel* ghost : findChildren<QLabel*>(QStringLiteral("auth_leaving"), Qt::FindDirectChildrenOnly)) {
        // The new chrome was added to the page after the ghosts and so would be stacked above
        // them.
        ghost->raise();
    }
    // Set only now: the dots built above took the old value as their previous slide. Set before
    // the build, it would equal the active index and the dots would jump instead of animating.
    m_builtIndex = m_state.index();
    m_builtWide = m_wide;
    setAccessibleName(QString(m_state.current().title).replace(u'\n', u' '));
    update();
}

QWidget* OnboardingScreen::brandChip(QWidget* parent) {
    // Black at 30 % with a white hairline at 10 %, radius 12 (over the slide's image in either theme):
    // a bolt in cyan, a gap of 8, "ZELTO AI".
    auto* chip = new BrandChip(parent);
    chip->setObjectName(QStringLiteral("onboarding_brand_chip"));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(8);
    auto* bolt = new QLabel(chip);
    bolt->setTextFormat(Qt::PlainText);
    bolt->setObjectName(QStringLiteral("onboarding_brand_bolt"));
    bolt->setPixmap(app_icons::icon(u"bolt", QColor(0xFF00E5FF), 14).pixmap(14, 14));
    bolt->setFixedSize(14, 14);
    row->addWidget(bolt, 0, Qt::AlignVCenter);
    auto* label = new QLabel(QStringLiteral("ZELTO AI"), chip);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QStringLiteral("onboarding_brand"));
    TextStyle style = DesignContext::instance().theme().text.labelSmall;
    // The brand is written in Latin letters whatever the app's language, so the font family
    // doesn't follow the language.
    style.family = AppFonts::bodyFamily(false);
    style.size = 11;
    style.weight = 800;
    style.letterSpacing = 1.5;
    label->setFont(design::font(style));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 255, 255, 230));
    label->setPalette(palette);
    row->addWidget(label, 0, Qt::AlignVCenter);
    // Keeps the chip at the size its icon and label ask for; the free room in the header goes to
    // the stretches beside it.
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return chip;
}

// Shared by both layouts, which differ in the size they ask for. The label comes from the state
// for the current slide and language, and is right until the next rebuild makes a new button. The
// action hands the button a future for next(), whereas the back button's action is synchronous.
ZeltoLiquidButton* OnboardingScreen::buildMainButton(QWidget* parent, int width, int height) {
    auto* button =
        new ZeltoLiquidButton(m_state.mainButtonLabel(DesignContext::instance().languageCode()), parent);
    button->setObjectName(QStringLiteral("onboarding_next"));
    button->setGlass(true);
    button->setLabelPixelSize(13);
    button->setLabelWeight(600);
    button->setFixedSize(width, height);
    button->setAction([this] { return access_tasks::toFuture(m_state.next()); });
    m_main = button;
    return button;
}

// Builds header, split pane and footer into a widget without a parent; rebuild() puts it into the
// page. On the way it sets m_main, m_card and the two panes that are faded, and m_back where the
// slide has a back button.
QWidget* OnboardingScreen::buildWide() {
    const QString language = DesignContext::instance().languageCode();
    const OnboardingSlide& slide = m_state.current();
    auto* chrome = new QWidget();
    auto* column = new QVBoxLayout(chrome);
    column->setContentsMargins(40, 24, 40, 28);
    column->setSpacing(0);

    auto* top = new QHBoxLayout();
    auto* close = new ZeltoBackButton(52, chrome);
    close->setObjectName(QStringLiteral("onboarding_close"));
    close->setAccessibleName(ui_copy::zeltoUiCopy(language, QStringLiteral("Back")));
    connect(close, &TapControl::tapped, this, [this] { closeScreen(); });
    top->addWidget(close);
    top->addSpacing(14);
    top->addWidget(brandChip(chrome));
    top->addStretch(1);
    auto* counter =
        slideText(m_state.counter(), 18, 700, 0.82, 0, QStringLiteral("onboarding_counter"), chrome);
    // slideText turns wrapping on; in this row a squeezed counter could otherwise break over
    // several lines.
    counter->setWordWrap(false);
    top->addWidget(counter, 0, Qt::AlignVCenter);
    column->addLayout(top);
    column->addSpacing(18);

    auto* textPane = new QWidget();
    auto* textColumn = new QVBoxLayout(textPane);
    textColumn->setContentsMargins(0, 12, 0, 12);
    // Together with the stretch after the chips this centres the texts vertically in the pane.
    textColumn->addStretch(1);
    // The slide's title and paragraph, crossed over as one when the slide changes.
    auto* slideTexts = new QWidget(textPane);
    slideTexts->setObjectName(QStringLiteral("onboarding_texts"));
    auto* slideColumn = new QVBoxLayout(slideTexts);
    slideColumn->setContentsMargins(0, 0, 0, 0);
    slideColumn->setSpacing(0);
    auto* title = slideLines(slide.title, 54, 900, 1.0, -1.8, 1.02, QStringLiteral("onboarding_title"), slideTexts);
    title->setMaximumWidth(560);
    slideColumn->addWidget(title);
    slideColumn->addSpacing(20);
    auto* paragraph =
        slideLines(slide.description, 17, 500, 0.7, 0, 1.65, QStringLiteral("onboarding_paragraph"), slideTexts);
    paragraph->setMaximumWidth(540);
    slideColumn->addWidget(paragraph);
    textColumn->addWidget(slideTexts);
    textColumn->addSpacing(30);
    // The chips stand outside slideTexts because they are the same on each slide: they stay put
    // while the title and paragraph cross over.
    textColumn->addWidget(new AuthActionBar(
        {new AuthHighlightChip(overlay_cards::drawableIcon(QStringLiteral("desktop_windows")),
                               QStringLiteral("Desktop-ready onboarding")),
         new AuthHighlightChip(overlay_cards::drawableIcon(QStringLiteral("touch_app")),
                               QStringLiteral("Guided step flow"))},
        12, textPane));
    textColumn->addStretch(1);
    auto* leading = new AuthAdaptiveScrollView(textPane, QMargins(0, 12, 0, 12));
    // The slide image shows through the pane.
    leading->scrollArea()->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    // The scroll area, its viewport and the widget inside can each paint a background of their
    // own, so all three are dealt with.
    leading->scrollArea()->viewport()->setAutoFillBackground(false);
    if (QWidget* holder = leading->scrollArea()->widget()) {
        holder->setAutoFillBackground(false);
    }

    m_card = new OnboardingOverlayCard(overlay_cards::forSlide(m_state.index()));
    m_card->setMinimumSize(260, 360);
    auto* visual = new AuthDesktopVisual(m_card);
    // These are the widgets the next rebuild fades out. The text pane is the inner slideTexts, not
    // the scrolling pane around it.
    m_textPane = slideTexts;
    m_visualPane = visual;
    AuthSplitLayout::Options split;
    split.leadingFlex = 1.05;
    split.trailingFlex = 1.0;
    column->addWidget(new AuthSplitLayout(leading, visual, split, chrome), 1);

    column->addSpacing(12);
    auto* footer = new QHBoxLayout();
    // m_builtIndex still holds the slide being left: going from index 2 to 3, the dots get active
    // 3 and previous 2. On the first build it is -1, and after a mere layout change it equals the
    // active index; neither animates.
    footer->addWidget(new OnboardingDots(OnboardingSlidesState::count(), m_state.index(), m_builtIndex, chrome), 0,
                      Qt::AlignVCenter);
    footer->addStretch(1);
    if (m_state.showsBack()) {
        auto* back = new ZeltoLiquidButton(ui_copy::zeltoUiCopy(language, QStringLiteral("Back")), chrome);
        back->setObjectName(QStringLiteral("onboarding_back"));
        back->setGlass(true);
        back->setFixedSize(120, 52);
        // Going back changes the index, which reaches rebuild() through the subscription while
        // this button's action may still be running; that is why the old chrome is deleted later
        // and not at once.
        back->setSyncAction([this] { m_state.back(); });
        m_back = back;
        footer->addWidget(back);
        footer->addSpacing(12);
    }
    footer->addWidget(buildMainButton(chrome, 170, 56));
    column->addLayout(footer);
    return chrome;
}

// Builds one column with no back button; earlier slides are reached by swiping. m_textPane and
// m_visualPane stay null, so a turn here moves the title and paragraph instead of cross-fading
// panes.
QWidget* OnboardingScreen::buildNarrow() {
    const QString language = DesignContext::instance().languageCode();
    const OnboardingSlide& slide = m_state.current();
    auto* chrome = new QWidget();
    auto* column = new QVBoxLayout(chrome);
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(0);

    auto* top = new QHBoxLayout();
    auto* close = new ZeltoBackButton(52, chrome);
    close->setObjectName(QStringLiteral("onboarding_close"));
    close->setAccessibleName(ui_copy::zeltoUiCopy(language, QStringLiteral("Back")));
    connect(close, &TapControl::tapped, this, [this] { closeScreen(); });
    top->addWidget(close);
    top->addStretch(1);
    top->addWidget(brandChip(chrome));
    top->addStretch(1);
    // Stands roughly opposite the close button, so that the two equal stretches hold the brand
    // chip near the middle.
    top->addSpacing(40);
    column->addLayout(top);

    // The slide's content, pushed to the bottom: the card, the title and the paragraph.
    const double available = std::max(0.0, height() - 86.0 - 118.0);
    const OnboardingMobileLayout layout =
        OnboardingSlidesState::mobileLayout(slide, std::max(0.0, width() - 48.0), available);
    column->addStretch(1);
    m_card = new OnboardingOverlayCard(overlay_cards::forSlide(m_state.index()), chrome);
    // The casts to int drop the fraction, so rounding never makes the column taller than the
    // computed layout.
    m_card->setFixedHeight(static_cast<int>(layout.overlayHeight));
    column->addWidget(m_card);
    column->addSpacing(static_cast<int>(layout.gapAfterOverlay));
    auto* title =
        slideLines(slide.title, layout.titleSize, 900, 1.0, -1.0, 1.1, QStringLiteral("onboarding_title"), chrome);
    column->addWidget(title);
    column->addSpacing(static_cast<int>(layout.gapAfterTitle));
    auto* paragraph = slideLines(slide.description, layout.paragraphSize, 400, 0.7, 0, 1.6,
                                 QStringLiteral("onboarding_paragraph"), chrome);
    paragraph->setMaximumWidth(static_cast<int>(layout.paragraphMaxWidth));
    column->addWidget(paragraph);
    column->addSpacing(24);

    auto* bottom = new QHBoxLayout();
    bottom->addWidget(new OnboardingDots(OnboardingSlidesState::count(), m_state.index(), m_builtIndex, chrome), 0,
                      Qt::AlignVCenter);
    bottom->addStretch(1);
    bottom->addWidget(buildMainButton(chrome, 140, 54));
    column->addLayout(bottom);
    return chrome;
}

void OnboardingScreen::paintSlideImage(QPainter& painter, int index, double dx) {
    // The slide's image covers the page (scaled to fill it, the overflow cropped), moved by `dx`.
    const QRectF box = QRectF(rect()).translated(dx, 0);
    // At either end of a turn one of the two slides lies wholly outside the page; returning here
    // saves scaling its image for nothing.
    if (box.right() <= 0 || box.left() >= width()) {
        return;
    }
    const QPixmap image = app_assets::pixmap(OnboardingSlidesState::slides().at(index).mediaAsset);
    if (!image.isNull()) {
        // Scaled in device pixels to stay sharp on dense screens, then divided back for placing.
        // On a 400 × 800 page at ratio 2 the target is 800 × 1600; a square image becomes 1600 ×
        // 1600, which is 800 wide on the page, and starts at (400 - 800) / 2 = -200, cropped
        // equally left and right.
        const QPixmap scaled = image.scaled(size() * devicePixelRatioF(), Qt::KeepAspectRatioByExpanding,
                                            Qt::SmoothTransformation);
        const QPointF origin(box.left() + (width() - scaled.width() / devicePixelRatioF()) / 2,
                             (height() - scaled.height() / devicePixelRatioF()) / 2);
        painter.save();
        // While the pages turn, the cropped overflow of one image would otherwise spill onto its
        // neighbour. save() and restore() keep this clip from affecting what is painted later.
        painter.setClipRect(box);
        painter.drawPixmap(QRectF(origin, QSizeF(scaled.size()) / devicePixelRatioF()), scaled,
                           scaled.rect());
        painter.restore();
    } else {
        // No image in this build: a glow in the slide's card accent stands in for it.
        const std::optional<QColor> accent = overlay_cards::forSlide(index).accent;
        // The centre is measured from box.left(), so the glow travels with its slide during a
        // turn.
        QRadialGradient glow(box.left() + box.width() * 0.72, box.height() * 0.3,
                             std::max(box.width(), box.height()) * 0.7);
        // A card may have no accent of its own; a fixed orange is used then.
        QColor centre = accent.value_or(QColor(0xFFFF5A1F));
        centre.setAlpha(110);
        glow.setColorAt(0, centre);
        // The same colour as the page's base fill, so the glow runs out into it without an edge.
        glow.setColorAt(1, QColor(0xFF070714));
        painter.fillRect(box, glow);
    }
}

void OnboardingScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF box = rect();
    // Fills each pixel first, as WA_OpaquePaintEvent requires, and gives the half-transparent glow
    // something to lie on.
    painter.fillRect(box, QColor(0xFF070714));
    if (const std::optional<int> from = turningFrom()) {
        // The page left slides out at one side as the new one comes in at the other: forward goes
        // toward the start edge (left in English, right in Arabic).
        const double sign = (m_state.index() > *from ? -1.0 : 1.0) * (layoutDirection() == Qt::RightToLeft ? -1.0 : 1.0);
        // Both slides move by the same shift and stay one page width apart, so their edges meet.
        // Going forward in English on a 1000 wide page with m_turn at 0.25, sign is -1 and shift
        // -250: the old slide is at -250 and the new one at -250 + 1000 = 750. At 1 the new one is
        // at 0.
        const double shift = box.width() * m_turn * sign;
        paintSlideImage(painter, *from, shift);
        paintSlideImage(painter, m_state.index(), shift - sign * box.width());
    } else {
        paintSlideImage(painter, m_state.index(), 0);
    }
    QLinearGradient media(box.topLeft(), box.bottomLeft());
    media.setColorAt(0, QColor(0x0A18192E));
    media.setColorAt(0.25, QColor(0x32111226));
    media.setColorAt(0.68, QColor(0xC8070714));
    media.setColorAt(1, QColor(0xFF070714));
    painter.fillRect(box, media);
    // A black shade that grows downward, from clear at the top to half at mid-height and about 92
    // % at the bottom, where the narrow layout puts its texts.
    QLinearGradient page(box.topLeft(), box.bottomLeft());
    page.setColorAt(0, QColor(0, 0, 0, 0));
    page.setColorAt(0.5, QColor(0, 0, 0, 128));
    page.setColorAt(1, QColor(0, 0, 0, 235));
    painter.fillRect(box, page);
    if (m_wide) {
        QLinearGradient side(box.topLeft(), box.topRight());
        side.setColorAt(0, QColor(0, 0, 0, 41));
        side.setColorAt(0.38, QColor(0, 0, 0, 26));
        side.setColorAt(1, QColor(0, 0, 0, 148));
        painter.fillRect(box, side);
    }
}

void OnboardingScreen::mousePressEvent(QMouseEvent* event) {
    // Remembers where the press began; the release compares against it.
    m_pressX = event->position().x();
    QWidget::mousePressEvent(event);
}

void OnboardingScreen::mouseReleaseEvent(QMouseEvent* event) {
    // A horizontal swipe turns the page; beyond the last slide it does nothing.
    if (m_pressX >= 0) {
        double delta = event->position().x() - m_pressX;
        // Mirrors the movement so that a negative delta means forward in both directions: a drag
        // from 300 to 230 gives -70 in English, and in Arabic a drag from 230 to 300 does.
        if (layoutDirection() == Qt::RightToLeft) {
            delta = -delta;
        }
        // A movement of exactly 60 or less either way counts as a tap or a slip and turns nothing.
        // Forward goes through setIndex() and not next(), which belongs to the main button.
        if (delta < -60) {
            m_state.setIndex(m_state.index() + 1);
        } else if (delta > 60) {
            m_state.back();
        }
    }
    // -1 means no press is being followed, so a release that comes without its own press can't
    // turn the page.
    m_pressX = -1;
    QWidget::mouseReleaseEvent(event);
}
