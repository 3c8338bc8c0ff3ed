// The sign-up access page: a thin view over SignUpAccessState, laid out with the authentication kit.
#include "screens/auth/sign_up_access_screen.h"

#include "kivo/controls/icon_button.h"
#include "screens/auth/access_page_frame.h"
#include "locale/app_language.h"
#include "networks/rest_apis.h"
#include "screens/auth/kit/auth_layout_kit.h"
#include "screens/auth/phone_countries.h"
#include "screens/auth/sign_in_screen.h"
#include "screens/auth/sign_in_state.h"
#include "screens/auth/sign_up_access_state.h"
#include "screens/auth/sign_up_widgets.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/route_table.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/app_assets.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "networks/rest_apis_hosted_user.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QSpacerItem>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

using sign_up_widgets::copy;
using sign_up_widgets::label;
using sign_up_widgets::onSurface;

namespace {

// A task that is finished as soon as it is awaited. The openSignUp callback returns it when there
// is nothing to run, so a caller that waits for the form simply carries on.
QCoro::Task<void> nothingToOpen() {
    co_return;
}

// The support line: one tap target over both its texts; its texts draw it.
class SupportLine final : public TapControl {
public:
    explicit SupportLine(QWidget* parent) : TapControl(parent) {
        setFocusPolicy(Qt::StrongFocus);
        setFocusRingRadius(12);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintContent(QPainter&) override {}
};

// Builds a heading of size 36 over a subtitle and returns it without a parent, so the caller has
// to place it in a layout. A caller that wants to change the subtitle later passes subtitleOut and
// receives the label; with null the label is reachable only through the block.
QWidget* titleBlock(const QString& title, const QString& subtitle, QLabel** subtitleOut = nullptr) {
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(sign_up_widgets::heading(title, 36, block));
    QLabel* sub = label(subtitle, 15, 600, onSurface(0.68), block);
    column->addWidget(sub);
    if (subtitleOut != nullptr) {
        *subtitleOut = sub;
    }
    return block;
}

}  // namespace

// The order of the steps matters. m_state comes first, because stepActions() and the build methods
// use it; m_step comes before buildEntryStep(), which asks it for the phone and e-mail fields; the
// frame comes after the top bar and the entry step it is given.
SignUpAccessScreen::SignUpAccessScreen(std::function<QCoro::Task<void>(QWidget*, SignUpHandOff)> openSignUp,
                                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("sign_up_access_screen"));
    setAccessibleName(copy(QStringLiteral("Create your account")));
    // The callbacks can run after a task has been waiting, when the page may already be deleted. A
    // QPointer turns null in that case, while a captured "this" would dangle.
    QPointer<SignUpAccessScreen> self(this);
    SignUpAccessState::Collaborators collaborators;
    collaborators.confirmLeaveVerification = [self]() -> QCoro::Task<bool> {
        return sign_up_widgets::confirm(
            self, copy(QStringLiteral("Leave verification?")),
            copy(QStringLiteral("Your current code will remain active for a short time. You can return without "
                                "requesting another one.")),
            QStringLiteral("sign_up_leave_dialog"));
    };
    collaborators.leaveScreen = [self] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    };
    // Captures nothing of the page, so it works no matter whether this page still exists.
    collaborators.openRoot = [](AppRoute route) { app_routes::openAsOnlyPage(route); };
    collaborators.startHostedUserCheck = &hosted_user::startCheck;
    // hideKeyboard() is called once, here, and what it returns becomes the callback; the call
    // itself does not stand for hiding the keyboard at this moment.
    collaborators.hideKeyboard = AccessPageFrame::hideKeyboard(this);
    // A plain function that returns a task, not a coroutine: it has no co_await or co_return. Both
    // branches therefore have to return a task object, also when the page is gone or no openSignUp
    // was given.
    collaborators.openSignUp = [self, openSignUp](SignUpHandOff handOff) -> QCoro::Task<void> {
        if (self && openSignUp) {
            return openSignUp(self, std::move(handOff));
        }
        return nothingToOpen();
    };
    // The page is passed as the parent, so Qt deletes the state with it. The collaborators are
    // moved in, so every callback has to be set before this line.
    m_state = new SignUpAccessState(std::move(collaborators), this);
    m_step = std::make_unique<ContactCodeStepView>(stepLook(), stepActions());

    QWidget* topBar = buildTopBar();
    QWidget* entryStep = buildEntryStep();
    AccessPageFrame::Options frame;
    frame.busyName = QStringLiteral("sign_up_busy");
    frame.mobileMargins = QMargins(20, 14, 20, 18);
    frame.scaffold.desktopMaxWidth = 1440;
    frame.scaffold.tabletMaxWidth = 1080;
    // The top bar and the entry step are handed over finished, but the rail is handed over as a
    // function: buildRail() runs only when the frame calls it.
    m_frame = std::make_unique<AccessPageFrame>(
        this, topBar, entryStep, *m_step, [this] { return buildRail(); }, frame);
    // Connected last, because refresh() uses m_frame, m_tabs, m_entries, m_channelButton and
    // m_entryButton without null checks, and they are all set only by now. The second callback
    // puts the focus in the code field.
    m_frame->follow(
        m_state, [this] { refresh(); }, [this] { m_step->focusCode(); });
}

// Defined here because deleting what m_step and m_frame own needs their complete types. Both go
// before the QWidget base destructor deletes the child objects, m_state among them.
SignUpAccessScreen::~SignUpAccessScreen() = default;

bool SignUpAccessScreen::showsWideLayout() const {
    return m_frame->wide();
}

// ---- Building ---------------------------------------------------------------------------------------------

ContactCodeStepView::Look SignUpAccessScreen::stepLook() {
    ContactCodeStepView::Look look;
    look.names = QStringLiteral("sign_up");
    look.emailName = QStringLiteral("sign_up_email");
    look.codeStepKey = QStringLiteral("signup-otp");
    look.text = copy;
    // The code step starts with an empty subtitle and gets the label through the pointer, so that
    // its text can be filled in later.
    look.titleBlock = [](const QString& title, QLabel** subtitle) {
        return titleBlock(title, QString(), subtitle);
    };
    // Each call builds a new line. A widget can sit in only one place, so the code step cannot
    // share the line that buildEntryStep() makes for itself.
    look.supportLine = [this] { return supportLine(); };
    look.phoneName = copy(QStringLiteral("Phone"));
    // A copy of the theme's style: only the size changes, and the theme itself stays as it is.
    TextStyle phoneStyle = design::theme().text.bodyLarge;
    phoneStyle.size = 21;
    look.phoneFont = design::font(phoneStyle);
    look.country.markSize = 18;
    look.country.codeSize = 18;
    look.country.arrowGap = 0;
    look.verifyText = copy(QStringLiteral("Verify & continue"));
    return look;
}

// Starts from the shared actions for this state and replaces two of them, submitCode and
// pickCountry. m_state has to exist already, since its pointer is copied into the callbacks.
ContactCodeStepView::Actions SignUpAccessScreen::stepActions() {
    ContactCodeStepView::Actions actions =
        ContactCodeStepView::actionsOf(m_state, "Sign-up code resend", "Sign-up code verification");
    SignUpAccessState* state = m_state;
    actions.submitCode = [state] { state->submitCode(); };
    QPointer<SignUpAccessScreen> self(this);
    actions.pickCountry = [self] {
        if (!self) {
            return;
        }
        // The page is checked twice: before the sheet opens, and again when a country is picked,
        // because the page may have been closed in between.
        SignInScreen::showCountrySheet(self, [self](const phone_countries::Country& country) {
            if (self) {
                self->m_state->setCountry(country);
            }
        });
    };
    return actions;
}

namespace {

// The top bar: back button, the brand pill (logo and "JOIN ZELTO", scaled down to fit) and the step
// number, in compact sizes while the bar is narrower than 410.
class SignUpTopBar final : public QWidget {
public:
    // The stretches on both sides of the pill share the free width equally. The layout owns the
    // two spacers; the pointers are kept so that apply() can resize them. apply() comes last
    // because it uses all the members.
    SignUpTopBar(QWidget* back, QLabel* brand, QWidget* pill, QLabel* step)
        : m_brand(brand), m_pill(pill), m_step(step), m_row(new QHBoxLayout(this)) {
        m_row->setContentsMargins(0, 0, 0, 0);
        m_row->setSpacing(0);
        m_row->addWidget(back);
        m_before = new QSpacerItem(14, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        m_row->addSpacerItem(m_before);
        m_row->addStretch(1);
        m_row->addWidget(pill);
        m_row->addStretch(1);
        m_after = new QSpacerItem(14, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        m_row->addSpacerItem(m_after);
        m_row->addWidget(step);
        apply();
    }
    [[nodiscard]] bool compact() const { return m_compact; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        apply();
    }

private:
    // Recomputes all sizes that depend on the width of the bar. It runs once from the constructor
    // and again on every resize, and derives everything afresh, so repeated calls do not add up.
    void apply() {
        // A width of 409 is compact, 410 is not. A width of 0 counts as not compact, so an empty
        // bar starts with the large sizes.
        m_compact = width() > 0 && width() < 410;
        const int gap = m_compact ? 10 : 14;
        m_before->changeSize(gap, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        m_after->changeSize(gap, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        m_step->setFixedWidth(m_compact ? 42 : 52);
        TextStyle number = design::theme().text.bodyMedium;
        number.size = m_compact ? 30 : 34;
        number.weight = 700;
        m_step->setFont(design::font(number));
        // The brand at its size, smaller where the pill would not fit between the two ends.
        const int room = width() - 52 - (m_compact ? 42 : 52) - 2 * gap;
        const double spacing = m_compact ? 1.2 : 1.8;
        double size = m_compact ? 24 : 26;
        // The part of the pill that does not shrink with the font: padding, logo and the gap
        // beside it. Both hints include the text in its current font, so the text cancels out. For
        // the room, a bar 390 wide is compact and leaves 390 - 52 - 42 - 20 = 276.
        const int pillExtra = m_pill->sizeHint().width() - m_brand->sizeHint().width();
        // Tries sizes from 24 or 26 downwards in steps of 1 and stops at the first that fits. 13
        // is the last size tested; if that is still too wide, size ends at 12, which is used
        // without a test.
        for (; size > 12; size -= 1) {
            TextStyle brand = design::theme().text.bodyMedium;
            brand.size = size;
            brand.weight = 700;
            brand.letterSpacing = spacing;
            const QFont font = design::font(brand);
            // Without any room the search stops at once and keeps the full size: at width 0 the
            // room is 0 - 52 - 52 - 28 = -132. Otherwise the text, the fixed part and 2 to spare
            // have to fit.
            if (room <= 0 || QFontMetrics(font).horizontalAdvance(m_brand->text()) + pillExtra + 2 <= room) {
                break;
            }
        }
        // Built again from the final size, because the style in the loop is local to it and is
        // never made for size 12.
        TextStyle brand = design::theme().text.bodyMedium;
        brand.size = size;
        brand.weight = 700;
        brand.letterSpacing = spacing;
        m_brand->setFont(design::font(brand));
        // QSpacerItem::changeSize() does not tell the layout, so without this call the new gaps
        // would not take effect until something else invalidates it.
        m_row->invalidate();
    }
    QLabel* m_brand;
    QWidget* m_pill;
    QLabel* m_step;
    QHBoxLayout* m_row;
    QSpacerItem* m_before;
    QSpacerItem* m_after;
    bool m_compact = false;
};

}  // namespace

QWidget* SignUpAccessScreen::buildTopBar() {
    auto* back = new ZeltoBackButton(52);
    back->setObjectName(QStringLiteral("sign_up_back"));
    back->setAccessibleName(copy(QStringLiteral("Back")));
    // back() is a task that may wait for the user's answer, so it is started detached and the
    // click handler returns at once. The back key in keyPressEvent() takes the same path.
    connect(back, &TapControl::tapped, this,
            [this] { rest_apis::startDetached(m_state->back(), "Sign-up back"); });
    // The pill: the logo at 22 × 22, a gap of 8 and the brand on one line.
    auto* brandRow = new QWidget;
    auto* brandLayout = new QHBoxLayout(brandRow);
    brandLayout->setContentsMargins(0, 0, 0, 0);
    brandLayout->setSpacing(8);
    auto* logo = new QLabel(brandRow);
    logo->setTextFormat(Qt::PlainText);
    const QPixmap picture(app_assets::path(QStringLiteral("assets/logos/logo.png")));
    // If the logo cannot be loaded, an icon in the primary colour takes its place, so the pill
    // keeps its shape.
    logo->setPixmap(picture.isNull()
                        ? app_icons::icon(u"home_work", design::palette().primary, 22).pixmap(22, 22)
                        : picture.scaled(22, 22, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Scaling keeps the aspect ratio, so a picture of 200 × 100 becomes 22 × 11. The fixed size
    // keeps the brand text in the same position anyway.
    logo->setFixedSize(22, 22);
    brandLayout->addWidget(logo);
    auto* brand = label(copy(QStringLiteral("JOIN ZELTO")), 26, 700, onSurface(), brandRow);
    // SignUpTopBar measures the text as a single line, so it must not wrap.
    brand->setWordWrap(false);
    accessibility::setRole(brand, QAccessible::Heading);
    brandLayout->addWidget(brand);
    glass_panel::Options panel;
    panel.padding = QMargins(12, 9, 12, 9);
    QWidget* pill = glass_panel::glassPanel(brandRow, panel);
    // "1/2" is only the starting text; refresh() passes this label to the frame together with the
    // state.
    m_stepNumber = label(QStringLiteral("1/2"), 34, 700, onSurface(0.78));
    m_stepNumber->setWordWrap(false);
    m_stepNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_stepNumber->setObjectName(QStringLiteral("sign_up_step_number"));
    auto* bar = new SignUpTopBar(back, brand, pill, m_stepNumber);
    bar->setObjectName(QStringLiteral("sign_up_top_bar"));
    return bar;
}

QWidget* SignUpAccessScreen::supportLine() {
    auto* line = new QWidget;
    auto* centre = new QHBoxLayout(line);
    centre->setContentsMargins(0, 0, 0, 0);
    // Together with the stretch at the end this centres the tap target and keeps it as narrow as
    // its texts, so the empty space beside them does not react.
    centre->addStretch(1);
    // "Having trouble?", a blank and "Contact support" in bold, underlined: the whole line (4 above and
    // below, corners of 12) opens the support options.
    const QString lead = copy(QStringLiteral("Having trouble?"));
    const QString action = copy(QStringLiteral("Contact support"));
    auto* tap = new SupportLine(line);
    tap->setObjectName(QStringLiteral("sign_up_contact_support"));
    // A screen reader gets the action as the name and the lead-in question as the description, as
    // the tap target itself has no text.
    tap->setAccessibleName(action);
    tap->setAccessibleDescription(lead);
    auto* row = new QHBoxLayout(tap);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(0);
    // The secondary colour, not the on-surface colour at 42 %: that reads below 4.5:1 on the light fill.
    QLabel* leadLabel = label(lead + QLatin1Char(' '), 14, 400, design::palette().textSecondary, tap);
    QLabel* actionLabel = label(action, 14, 700, onSurface(0.84), tap);
    QFont underlined = actionLabel->font();
    underlined.setUnderline(true);
    actionLabel->setFont(underlined);
    for (QLabel* text : {leadLabel, actionLabel}) {
        text->setWordWrap(false);
        // Lets clicks pass through the labels to the tap target beneath; otherwise the text would
        // catch them.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(text);
    }
    connect(tap, &TapControl::tapped, this, [this] { SignInScreen::showSupportSheet(this); });
    centre->addWidget(tap);
    centre->addStretch(1);
    return line;
}

// Besides returning the step, this sets m_tabs, m_entries, m_channelButton and m_entryButton,
// which refresh() relies on. The pages of m_entries are added in the order of the tabs: phone,
// then e-mail.
QWidget* SignUpAccessScreen::buildEntryStep() {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBlock(
        copy(QStringLiteral("Create your account")),
        copy(QStringLiteral("Verify your phone or email. If you already have an account, we’ll sign you in."))));
    column->addSpacing(24);
    m_tabs = new AuthModeTabs({copy(QStringLiteral("Phone")), copy(QStringLiteral("Email"))}, body);
    m_tabs->setAccessibleName(copy(QStringLiteral("Create your account")));
    // A tab change goes to the state and not to m_entries. The page on show follows in refresh(),
    // so the state remains the one place that decides the mode.
    connect(m_tabs, &AuthModeTabs::changed, m_state, &SignUpAccessState::setModeIndex);
    column->addWidget(m_tabs);
    column->addSpacing(18);
    m_entries = new QStackedWidget(body);

    // Phone.
    auto* phoneEntry = new QWidget;
    auto* phoneColumn = new QVBoxLayout(phoneEntry);
    phoneColumn->setContentsMargins(0, 0, 0, 0);
    phoneColumn->addWidget(m_step->buildPhoneField());
    phoneColumn->addSpacing(16);
    auto* note = label(copy(QStringLiteral("We’ll send the same verification code by SMS and WhatsApp.")), 13, 400,
                       design::theme().scheme.onSurfaceVariant, phoneEntry);
    note->setObjectName(QStringLiteral("phone-otp-delivery"));
    phoneColumn->addWidget(note);
    // A stacked widget is as tall as its tallest page needs, so the stretch takes up the rest and
    // keeps the shorter page's content at the top.
    phoneColumn->addStretch(1);
    m_entries->addWidget(phoneEntry);

    // E-mail.
    auto* emailEntry = new QWidget;
    auto* emailColumn = new QVBoxLayout(emailEntry);
    emailColumn->setContentsMargins(0, 0, 0, 0);
    emailColumn->addWidget(m_step->buildEmailField(emailEntry));
    emailColumn->addSpacing(16);
    m_channelButton = new KivoTextButton(copy(QStringLiteral("Email code")), emailEntry);
    m_channelButton->setObjectName(QStringLiteral("sign_up_channel_email"));
    m_channelButton->setMinimumHeight(52);
    connect(m_channelButton, &TapControl::tapped, m_state, &SignUpAccessState::selectEmailChannel);
    glass_panel::Options channelPanel;
    channelPanel.padding = QMargins(12, 0, 12, 0);
    emailColumn->addWidget(glass_panel::glassPanel(m_channelButton, channelPanel));
    emailColumn->addStretch(1);
    m_entries->addWidget(emailEntry);

    column->addWidget(m_entries);
    column->addSpacing(24);
    column->addWidget(supportLine());
    column->addSpacing(14);
    column->addStretch(1);

    // Created without an action; refresh() sets the label and the action from the state.
    m_entryButton = new AuthPrimaryButton(copy(QStringLiteral("Send code")));
    m_entryButton->setObjectName(QStringLiteral("sign_up_primary"));
    return new AuthFormStep(QStringLiteral("signup-entry"), body, m_entryButton);
}

// Keeps no pointer to what it builds, so refresh() does not touch the rail and its texts stay as
// they were when it was built.
QWidget* SignUpAccessScreen::buildRail() {
    AuthFeatureRail::Content content;
    content.eyebrow = copy(QStringLiteral("JOIN ZELTO"));
    content.title = copy(QStringLiteral("Create your account with a secure first step."));
    content.description =
        copy(QStringLiteral("Verify your phone or email. If you already have an account, we’ll sign you in."));
    content.highlights = {
        new AuthHighlightChip(QStringLiteral("person_add"), copy(QStringLiteral("Fast account entry"))),
        new AuthHighlightChip(QStringLiteral("chat_bubble"), copy(QStringLiteral("WhatsApp, SMS, or email"))),
        new AuthHighlightChip(QStringLiteral("devices"), copy(QStringLiteral("Desktop-safe flow")))};
    return sign_up_widgets::railScroll(new AuthFeatureRail(content));
}

// ---- Layout and refresh --------------------------------------------------------------------------------

void SignUpAccessScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Qt holds back the resize event of a hidden widget until it is shown, so m_frame is already
    // set by the constructor when this runs.
    m_frame->place();
}

// Copies the state into the widgets, in that direction only. It can run after any change, as it
// sets each value afresh and does not depend on what was shown before.
void SignUpAccessScreen::refresh() {
    const SignUpAccessState& s = *m_state;
    m_frame->show(s, m_tabs, m_entries, m_stepNumber);

    m_step->show(s);
    m_channelButton->setColor(onSurface(s.channel() == SignUpAccessState::Channel::email ? 1.0 : 0.7));

    m_entryButton->setLabel(s.entryPrimaryLabel());
    // The action is replaced on every refresh: it starts the code request while the state allows
    // it and is empty otherwise, so a tap then has nothing to start.
    if (s.entryActionEnabled()) {
        m_entryButton->setAction([this] { rest_apis::startDetached(m_state->startOtp(), "Sign-up code start"); });
    } else {
        m_entryButton->setAction({});
    }
    // Set after m_step->show(), so the state's label has the last word over the fixed verifyText
    // from stepLook().
    m_step->verifyButton()->setLabel(s.verifyLabel());
}

void SignUpAccessScreen::keyPressEvent(QKeyEvent* event) {
    // Returning without calling the base class leaves the event accepted, so parent widgets do not
    // handle the same key again. Other keys go to QWidget, which passes them on.
    if (AccessPageFrame::isBackKey(event)) {
        rest_apis::startDetached(m_state->back(), "Sign-up back");
        return;
    }
    QWidget::keyPressEvent(event);
}
