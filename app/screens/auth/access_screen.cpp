// The first access screen.
#include "screens/auth/access_screen.h"

#include "kivo/controls/icon_button.h"
#include "locale/text_direction.h"
#include "screens/auth/kit/auth_layout_kit.h"
#include "screens/auth/kit/auth_spaced_text.h"
#include "screens/auth/onboarding_slides.h"
#include "screens/auth/sign_up_routes.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/route_table.h"
#include "shell/app_navigator.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>


namespace {

// Builds the first access page as one widget tree and sends the taps on its three buttons to the
// state object, which calls the collaborators. build() makes the tree anew with the current theme,
// language and direction, then relayout() sizes it from the page's width and height. The
// constructor runs build() once and each DesignContext change runs it again, while a resize runs
// only relayout(). Both share the member pointers into the current tree, so build() has to assign
// them before relayout() reads them.
TextStyle spaced(TextStyle style, double height) {
    style.height = height;
    return style;
}

// A standard chip: an 18-point icon and its label on a hairline-bordered pill.
class AccessChip final : public QWidget {
public:
    // The label is painted by hand, so the role and the accessible name are what tell a screen
    // reader about it. The font is set on the widget because sizeHint() measures with it and
    // paintEvent() draws with it; two different fonts would make the width wrong.
    AccessChip(QString icon, QString label, QWidget* parent)
        : QWidget(parent), m_icon(std::move(icon)), m_label(std::move(label)) {
        setObjectName(QStringLiteral("access_chip"));
        accessibility::setRole(this, QAccessible::StaticText);
        setAccessibleName(m_label);
        setFont(design::font(DesignContext::instance().theme().text.labelLarge));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetricsF metrics(font());
        // Inset 12, icon 18, gap 8, the label, inset 16. A label 50.6 wide gives 104.6, cut to
        // 104; paintEvent() then leaves the text 104 - 46 = 58, so the lost fraction does not clip
        // it.
        return {static_cast<int>(12 + 18 + 8 + metrics.horizontalAdvance(m_label) + 16), 36};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const DesignContext& context = DesignContext::instance();
        const AppTheme& theme = context.theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The 1-wide pen is centred on the outline, so half a pixel inwards keeps the whole border
        // inside the widget and on full pixels.
        const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(theme.scheme.outlineVariant, 1));
        painter.setBrush(theme.scheme.surfaceContainerLow);
        painter.drawRoundedRect(frame, 8, 8);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Painting is not mirrored by Qt, so both sides are worked out here. At width 104 the icon
        // spans 12 to 30 and the text box 38 to 96; right to left, the text box spans 8 to 66 and
        // the icon 74 to 92, again with a gap of 8.
        const double iconX = rtl ? width() - 12 - 18 : 12;
        app_icons::paint(painter, QRectF(iconX, (height() - 18) / 2.0, 18, 18), m_icon,
                         theme.scheme.onSurfaceVariant);
        painter.setFont(font());
        painter.setPen(theme.scheme.onSurface);
        const QRectF textBox = rtl ? QRectF(8, 0, width() - 12 - 18 - 8 - 8, height())
                                   : QRectF(12 + 18 + 8, 0, width() - 12 - 18 - 8 - 8, height());
        painter.drawText(textBox, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), m_label);
    }

private:
    QString m_icon;
    QString m_label;
};

// The chips' icons, by their Material names.
constexpr const char* kChipIcons[] = {"people_outline", "handshake_outlined", "auto_awesome_outlined"};

}  // namespace

AccessScreenState::Collaborators HeroAccessScreen::navigation(QWidget* from, std::function<void()> openSignUp) {
    // The constructor calls this from its initializer list with a page that is only partly built,
    // so the widget is just held here and first used when a callback runs. QPointer becomes null
    // once the widget is destroyed, where a raw pointer would dangle.
    QPointer<QWidget> context(from);
    AccessScreenState::Collaborators collaborators;
    collaborators.openOnboarding = [context] {
        desktop_navigation::desktopPush(
            context,
            [](QWidget* parent) { return new OnboardingScreen(OnboardingScreen::navigation(), parent); },
            QStringLiteral("Onboarding"));
    };
    collaborators.openSignIn = [context] {
        desktop_navigation::desktopPush(
            context, [](QWidget* parent) { return app_routes::build(AppRoute::signIn, parent); },
            app_routes::name(AppRoute::signIn));
    };
    collaborators.openSignUp = std::move(openSignUp);
    return collaborators;
}

// Given collaborators are kept if they open the tour or sign-in; the check is done before the
// move. With neither, the page's own navigation replaces the whole set, including any message
// callback. The lambda captures the page but reads it only on a tap.
HeroAccessScreen::HeroAccessScreen(AccessScreenState::Collaborators collaborators, QWidget* parent)
    : QWidget(parent),
      m_state(collaborators.openOnboarding || collaborators.openSignIn ? std::move(collaborators)
                                                                       : navigation(this, [this] { sign_up_routes::openSignUpAccess(this); })) {
    setObjectName(QStringLiteral("access_screen"));
    // Has to be in place before build(), which adds the scaffold through layout().
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    build();
    // Stateless: a new theme or language builds the page again.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { build(); });
    AppNavigator::logScreenTexts(this, QStringLiteral("Access"));
}

void HeroAccessScreen::build() {
    // Asked before the delete, because a focused button goes away with the old scaffold. On the
    // first build there is no scaffold and the answer is false.
    const bool focused = m_scaffold != nullptr && m_scaffold->isAncestorOf(QApplication::focusWidget());
    // Deleting the scaffold also takes it out of the page's layout, so the new one can simply be
    // added below. On the first build the pointer is null and this does nothing.
    delete m_scaffold;
    const DesignContext& context = DesignContext::instance();
    const QString language = context.languageCode();
    const AppTheme& theme = context.theme();
    const AccessScreenState::Texts texts = AccessScreenState::texts(language);
    setLayoutDirection(context.layoutDirection());
    setAccessibleName(texts.panelTitle);

    auto* content = new QWidget();
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(content);
    scroll->setObjectName(QStringLiteral("access_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the viewport's size but does not shrink below its minimum height, so short
    // content can be centred and tall content scrolls.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    contentLayout->addWidget(scroll);

    m_scrollBody = new QWidget();
    m_scrollBody->setAutoFillBackground(false);
    auto* centring = new QVBoxLayout(m_scrollBody);
    centring->setAlignment(Qt::AlignCenter);
    m_inner = new QWidget(m_scrollBody);
    // Direction and spacing here are only a start: relayout() sets both for the current width.
    m_split = new QBoxLayout(QBoxLayout::TopToBottom, m_inner);
    m_split->setContentsMargins(0, 0, 0, 0);
    centring->addWidget(m_inner, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    scroll->setWidget(m_scrollBody);
    // setWidget fills the body; the page's canvas shows through instead.
    m_scrollBody->setAutoFillBackground(false);

    // The introduction.
    auto* intro = new QWidget(m_inner);
    intro->setObjectName(QStringLiteral("access_intro"));
    auto* introColumn = new QVBoxLayout(intro);
    introColumn->setContentsMargins(0, 0, 0, 0);
    introColumn->setSpacing(0);
    introColumn->addWidget(new AuthSpacedText(texts.brand, theme.text.headlineSmall.withWeight(900),
                                          QStringLiteral("access_brand"), intro));
    introColumn->addSpacing(24);
    // Size 32 is the stacked one; relayout() at the end of build() puts in the size that fits the
    // width.
    m_headline = new AuthSpacedText(texts.headline, headlineStyle(32), QStringLiteral("access_headline"), intro);
    introColumn->addWidget(m_headline);
    introColumn->addSpacing(16);
    introColumn->addWidget(
        new AuthSpacedText(texts.paragraph, spaced(theme.text.bodyLarge.withColor(theme.scheme.onSurfaceVariant), 1.6),
                       QStringLiteral("access_paragraph"), intro));
    introColumn->addSpacing(24);
    auto* chips = new QWidget(intro);
    chips->setObjectName(QStringLiteral("access_chips"));
    auth_layouts::wrap(chips, 8, 8);
    // Icon and text are paired by index, so kChipIcons needs at least as many entries as
    // texts.chips, in the same order; a text without an icon would read past the array.
    for (int i = 0; i < texts.chips.size(); ++i) {
        chips->layout()->addWidget(new AccessChip(QString::fromLatin1(kChipIcons[i]), texts.chips.at(i), chips));
    }
    introColumn->addWidget(chips);

    // The action panel.
    auto* panel = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, m_inner);
    panel->setObjectName(QStringLiteral("access_panel"));
    panel->setRadius(28);
    panel->setLevel(ZeltoSurfaceLevel::standard);
    panel->setSurfaceRole(ZeltoSurfaceRole::overview);
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(24, 24, 24, 24);
    panelColumn->setSpacing(0);
    panelColumn->addWidget(
        new AuthSpacedText(texts.panelTitle, theme.text.titleLarge, QStringLiteral("access_panel_title"), panel));
    panelColumn->addSpacing(8);
    panelColumn->addWidget(new AuthSpacedText(texts.panelSubtitle,
                                          theme.text.bodyMedium.withColor(theme.scheme.onSurfaceVariant),
                                          QStringLiteral("access_panel_subtitle"), panel));
    panelColumn->addSpacing(24);
    m_getStarted = new ZeltoLiquidButton(texts.getStarted, panel);
    m_getStarted->setObjectName(QStringLiteral("access_get_started"));
    m_getStarted->setGlass(true);
    m_getStarted->setSyncAction([this] { m_state.getStarted(); });
    panelColumn->addWidget(m_getStarted);
    panelColumn->addSpacing(12);
    m_createAccount = new ZeltoLiquidButton(texts.createAccount, panel);
    m_createAccount->setObjectName(QStringLiteral("access_create_account"));
    m_createAccount->setGlass(true);
    // The language is captured by value. It stays right because a language change builds a new
    // button with the new code.
    m_createAccount->setSyncAction([this, language] { m_state.createAccount(language); });
    panelColumn->addWidget(m_createAccount);
    panelColumn->addSpacing(12);
    m_signIn = new KivoTextButton(texts.signIn, panel);
    m_signIn->setObjectName(QStringLiteral("access_sign_in"));
    connect(m_signIn, &KivoTextButton::tapped, this, [this] { m_state.signIn(); });
    panelColumn->addWidget(m_signIn);
    panelColumn->addSpacing(16);
    panelColumn->addWidget(
        new AuthSpacedText(texts.footnote, spaced(theme.text.bodySmall.withColor(theme.scheme.onSurfaceVariant), 1.5),
                       QStringLiteral("access_footnote"), panel));

    // Each as tall as its content; side by side, the two centred on each other.
    m_split->addWidget(intro, 1, Qt::AlignVCenter);
    m_split->addWidget(panel, 1, Qt::AlignVCenter);

    // 1440 and 1080 are also the caps in AccessScreenState::contentWidth(), from which relayout()
    // reckons the room for the content, so a change here has to be matched there.
    m_scaffold = new AuthDesktopScaffold(content, nullptr, {1440, 1080, std::nullopt}, this);
    layout()->addWidget(m_scaffold);
    // A rebuild does not change the page's size, so no resize event would come to lay out the new
    // widgets.
    relayout();
    // The widget that had the focus is gone, so the first button takes it, whichever one held it
    // before. If the focus was elsewhere, the rebuild leaves it there.
    if (focused) {
        m_getStarted->setFocus(Qt::OtherFocusReason);
    }
}

// Shared by build() and relayout(), so a change of size keeps weight and line height. It reads the
// theme on each call and so follows a theme change.
TextStyle HeroAccessScreen::headlineStyle(double size) {
    return spaced(DesignContext::instance().theme().text.headlineLarge.withWeight(800).withSize(size), 1.15);
}

void HeroAccessScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

// Applies the state's layout values to the widgets. A 1300 × 900 page has content width 1276, so
// padding is 12, the two parts stand in a row, and the inner width is the smaller of 1276 - 24 =
// 1252 and 1200.
void HeroAccessScreen::relayout() {
    const double contentWidth = AccessScreenState::contentWidth(width());
    m_layout = AccessScreenState::layout(contentWidth, height());
    const int padding = static_cast<int>(m_layout.padding);
    m_scrollBody->layout()->setContentsMargins(padding, padding, padding, padding);
    m_split->setDirection(m_layout.sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_split->setSpacing(static_cast<int>(m_layout.gap));
    // The body's margins take the padding off on both sides; the floor at 0 keeps a very narrow
    // window from giving a negative fixed width.
    const int available = std::max(0, static_cast<int>(contentWidth) - 2 * padding);
    m_inner->setFixedWidth(std::min(available, static_cast<int>(m_layout.contentMaxWidth)));
    // minContentHeight has the padding taken off, so it is added back for the body, whose margins
    // include it: 900 high gives 876 + 24 = 900, and the content is centred in the full height.
    m_scrollBody->setMinimumHeight(static_cast<int>(m_layout.minContentHeight + 2 * m_layout.padding));
    // The cast is unchecked and holds because build() only ever stores an AuthSpacedText in
    // m_headline.
    static_cast<AuthSpacedText*>(m_headline)->setStyle(headlineStyle(m_layout.headlineSize));
}
