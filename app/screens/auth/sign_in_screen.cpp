// The sign-in page: a thin view over SignInState, laid out with the authentication kit.
#include "screens/auth/sign_in_screen.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/indicators/loaders.h"
#include "locale/app_language.h"
#include "locale/ui_copy.h"
#include "models/user_data.h"
#include "networks/rest_apis.h"
#include "platform/platform_services.h"
#include "platform/url_launcher.h"
#include "screens/auth/access_page_frame.h"
#include "screens/auth/access_screen_state.h"
#include "screens/auth/forgot_password.h"
#include "screens/auth/kit/auth_layout_kit.h"
#include "screens/auth/phone_countries.h"
#include "screens/auth/sign_in_state.h"
#include "screens/auth/sign_up_widgets.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/route_table.h"
#include "store/app_configuration/app_configuration.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/tap_control.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"
#include "networks/rest_apis_hosted_user.h"

#include <QAccessible>
#include <QCheckBox>
#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

using sign_up_widgets::label;
using sign_up_widgets::onSurface;

namespace {

// Builds the sign-in page around one SignInState: edits and taps call its setters or start its
// coroutines, and refresh() copies its values back into the widgets. The constructor makes the
// state first, then the contact and code step, then the entry step, and last the frame that holds
// them, because the later ones use the earlier. Openers for other pages and a footer below the
// form are set from outside through two process-wide holders. Support and country choices open as
// sheets whose handlers act on the pick directly. A resize switches between normal and compact
// spacing without rebuilding the page.
QString uiText(const QString& english) {
    return ui_copy::zeltoUiCopy(app_language::currentCode(), english);
}

QString lang() {
    return app_language::currentCode();
}

// A finished task for the fallback of the sign-up collaborator: that lambda is not a coroutine
// itself, yet has to return a Task on both of its paths.
QCoro::Task<void> nothingToOpen() {
    co_return;
}

// The static is built on first use, so setOpeners() may run before a page exists, and all pages
// share it. Returning a reference lets the setter replace the set in place.
SignInScreen::Openers& openers() {
    static SignInScreen::Openers holder;
    return holder;
}

// Changes size and weight on a copy, so the other attributes still come from the theme style that
// was passed in.
QFont textFont(const TextStyle& base, double size, int weight) {
    TextStyle style = base;
    style.size = size;
    style.weight = weight;
    return design::font(style);
}

// A missing launcher service and a launch that returns false end in the same error toast, which
// shows the address that could not be opened.
void openExternal(const QUrl& url) {
    if (auto* launcher = platform_services::get<platform::UrlLauncher>()) {
        if (launcher->launch(url)) {
            return;
        }
    }
    common::showAppToast(QStringLiteral("Invalid URL: ") + url.toString(), AppToastType::error);
}

// A configured helpline wins; an empty one falls back to the default number. supportEmail() has no
// such fallback, so its users must cope with an empty address.
QString supportPhone() {
    const QString configured = main::appConfigurationStore().helplineNumber();
    return configured.isEmpty() ? app_configuration::defaultHelplineNumber() : configured;
}

QString supportEmail() {
    return main::appConfigurationStore().inquiryEmail();
}

// A support option: a 42 × 42 icon box, the title in bold over the subtitle, and a chevron; the whole
// tile is one tap target, rounded 18.
class SupportOptionTile final : public TapControl {
public:
    SupportOptionTile(const QString& icon, const QString& title, const QString& subtitle, QWidget* parent)
        : TapControl(parent) {
        setFocusPolicy(Qt::StrongFocus);
        setFocusRingRadius(18);
        // Title and subtitle are read as one name, "Email, " followed by the address for example.
        // With an empty subtitle the title stands alone, so no stray comma is left at the end.
        setAccessibleName(subtitle.isEmpty() ? title : title + QStringLiteral(", ") + subtitle);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(14);
        auto* box = new QLabel(this);
        box->setTextFormat(Qt::PlainText);
        box->setObjectName(QStringLiteral("support_option_icon"));
        box->setFixedSize(42, 42);
        box->setAlignment(Qt::AlignCenter);
        // Mouse events pass through to the tile, so that a click on the icon counts as a click on
        // the tile. The heading, the detail and the chevron do the same; a new child needs it too.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setPixmap(app_icons::icon(icon, onSurface(), 22).pixmap(22, 22));
        box->setStyleSheet(QStringLiteral("background: %1; border-radius: 14px;")
                               .arg(onSurface(0.10).name(QColor::HexArgb)));
        row->addWidget(box);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        QLabel* heading = label(title, 15, 700, onSurface(), this);
        heading->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(heading);
        QLabel* detail = label(subtitle, 12, 400, onSurface(0.62), this);
        detail->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(detail);
        row->addLayout(texts, 1);
        auto* chevron = new QLabel(this);
        chevron->setTextFormat(Qt::PlainText);
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        // In a right-to-left layout the row ends on the left, so the chevron has to point there.
        // The direction is read once, when the tile is built.
        const bool rtl = DesignContext::instance().layoutDirection() == Qt::RightToLeft;
        chevron->setPixmap(
            app_icons::icon(rtl ? u"chevron_left" : u"chevron_right", onSurface(0.78), 20).pixmap(20, 20));
        row->addWidget(chevron);
    }

protected:
    void paintContent(QPainter&) override {}  // the glass panel around it and its labels draw it
};

}  // namespace

namespace {

// Held like the openers, and empty until a footer is set; buildEntryStep() tests for that, since
// calling an empty std::function throws.
std::function<QWidget*(QWidget*)>& entryFooter() {
    static std::function<QWidget*(QWidget*)> footer;
    return footer;
}

}  // namespace

// Affects pages built afterwards: the footer is asked for while the entry step is being built and
// not again on a refresh.
void SignInScreen::setEntryFooter(std::function<QWidget*(QWidget* parent)> footer) {
    entryFooter() = std::move(footer);
}

// Replaces the whole set, so an opener left empty here loses its earlier value and its fallback
// applies. Openers are looked up at the moment of use, so pages already open follow the change.
void SignInScreen::setOpeners(Openers openers_) {
    openers() = std::move(openers_);
}

SignInScreen::SignInScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sign_in_screen"));
    setAccessibleName(QStringLiteral("ZELTO ACCESS"));
    // The state may run these callbacks after an await, when the page could be gone. The QPointer
    // then reads null, which each use tests before touching the page; confirmLeave() makes that
    // test itself.
    QPointer<SignInScreen> self(this);
    SignInState::Collaborators collaborators;
    collaborators.confirmLeaveVerification = [self] { return confirmLeave(self); };
    collaborators.leaveScreen = [self] {
        if (self) {
            self->leave();
        }
    };
    collaborators.openRoot = [](AppRoute route) { app_routes::openAsOnlyPage(route); };
    collaborators.startHostedUserCheck = &hosted_user::startCheck;
    collaborators.hideKeyboard = AccessPageFrame::hideKeyboard(this);
    // The hand-off is moved into the opener, so it can be used once. Without an opener, or without
    // the page, a toast says that sign-up is unavailable and the finished task lets the caller go
    // on at once.
    collaborators.openSignUp = [self](SignUpHandOff handOff) -> QCoro::Task<void> {
        if (self && openers().signUpProfile) {
            return openers().signUpProfile(self, std::move(handOff));
        }
        common::showAppToast(AccessScreenState::signUpUnavailable(lang()), AppToastType::info);
        return nothingToOpen();
    };
    // The page is the parent, so Qt deletes the state together with it. It must exist before
    // stepActions(), which passes it on, and before buildEntryStep(), which connects to it and
    // reads the first value of the check box.
    m_state = new SignInState(std::move(collaborators), this);
    m_step = std::make_unique<ContactCodeStepView>(stepLook(), stepActions());

    QWidget* topBar = buildTopBar();
    QWidget* entryStep = buildEntryStep();
    AccessPageFrame::Options frame;
    frame.busyName = QStringLiteral("sign_in_busy");
    frame.mobileMargins = QMargins(20, 18, 20, 0);
    // The phone layout spaces the bar, the progress and the step 18, 24 and 42 (the first is the margin).
    frame.progressGap = 30;
    frame.phoneProgressGap = 42;
    frame.progressTrack = 0.14;
    // The hero is handed over as a factory rather than as a widget, so it is built when the frame
    // calls for it. The step view is passed by reference and must live as long as the frame uses
    // it.
    m_frame = std::make_unique<AccessPageFrame>(
        this, topBar, entryStep, *m_step, [this] { return buildHero(); }, frame);
    // This has to come last: refresh() uses the tabs, the stack, the fields and the entry button,
    // which buildEntryStep() has set by now, as well as m_frame itself. Following the state
    // earlier could run it on pointers that are not set yet.
    m_frame->follow(
        m_state, [this] { refresh(); }, [this] { m_step->focusCode(); });
}

// Destroying what a unique_ptr holds needs the complete type. The types of m_frame and m_step are
// complete here, so the destructor belongs in this file.
SignInScreen::~SignInScreen() = default;

bool SignInScreen::showsWideLayout() const {
    return m_frame->wide();
}

// ---- Building ---------------------------------------------------------------------------------------------

ContactCodeStepView::Look SignInScreen::stepLook() {
    ContactCodeStepView::Look look;
    look.names = QStringLiteral("sign_in");
    look.emailName = QStringLiteral("sign_in_otp_email");
    look.codeStepKey = QStringLiteral("otp");
    look.text = uiText;
    // The step's titles are built by titleBlock() as well, so they are registered there and change
    // size with the compact layout like the titles of the entry forms. The subtitle starts empty,
    // and its label is handed back through the pointer so that the text can be set later.
    look.titleBlock = [this](const QString& title, QLabel** subtitle) {
        return titleBlock(title, QString(), subtitle);
    };
    look.phoneName = uiText(QStringLiteral("Enter Your Number"));
    look.phoneRowHeight = 64;
    look.phoneRowSpacing = 16;
    look.phonePadding = 18;
    look.phoneFont = textFont(design::theme().text.bodyLarge, 22, 500);
    look.phoneFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    look.codeIcon = QStringLiteral("verified_user");
    look.gapAfterTitle = 32;
    look.gapAfterCode = 22;
    look.noteSize = 13;
    look.noteOpacity = 0.64;
    look.verifyText = uiText(QStringLiteral("Verify"));
    return look;
}

// Takes the actions that can be bound to the state alone and adds the country pick, which needs
// the page because it opens a sheet over it.
ContactCodeStepView::Actions SignInScreen::stepActions() {
    ContactCodeStepView::Actions actions =
        ContactCodeStepView::actionsOf(m_state, "Code resend", "Code verification");
    QPointer<SignInScreen> self(this);
    actions.pickCountry = [self] {
        if (self) {
            self->showCountryPicker();
        }
    };
    return actions;
}

QWidget* SignInScreen::buildTopBar() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto* back = new ZeltoBackButton(52, bar);
    back->setObjectName(QStringLiteral("sign_in_back"));
    // back() returns a task and a tap has nothing that could await it, so it is started detached.
    // keyPressEvent() starts the same one for the back key.
    connect(back, &TapControl::tapped, this,
            [this] { rest_apis::startDetached(m_state->back(), "Sign-in back"); });
    row->addWidget(back);
    row->addStretch(1);
    auto* logo = new QLabel;
    logo->setTextFormat(Qt::PlainText);
    const QPixmap picture(app_assets::path(QStringLiteral("assets/logos/logo.png")));
    // If the picture does not load, a home icon in the primary colour takes its place. A loaded
    // logo is fitted into 22 × 22 with its proportions kept: one of 440 × 220 becomes 22 × 11.
    logo->setPixmap(picture.isNull()
                        ? app_icons::icon(u"home_work", design::palette().primary, 22).pixmap(22, 22)
                        : picture.scaled(22, 22, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    glass_panel::Options panel;
    panel.padding = QMargins(7, 7, 7, 7);
    row->addWidget(glass_panel::glassPanel(logo, panel, bar));
    auto* title = label(QStringLiteral("ZELTO ACCESS"), 15, 700, onSurface(), bar);
    title->setWordWrap(false);
    QFont font = title->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2.2);
    title->setFont(font);
    accessibility::setRole(title, QAccessible::Heading);
    row->addWidget(title);
    row->addStretch(1);
    m_stepNumber = label(QStringLiteral("1/2"), 18, 700, onSurface(0.75), bar);
    // The fixed width keeps the logo and the title in place when the number's text changes, since
    // the stretches on both sides would otherwise share out a different remainder.
    m_stepNumber->setFixedWidth(56);
    m_stepNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_stepNumber->setObjectName(QStringLiteral("sign_in_step_number"));
    row->addWidget(m_stepNumber);
    return bar;
}

// Makes a spacer at its normal height and records both heights, so that applyCompact() can switch
// it later. The layout that receives the item owns it; m_closingGaps keeps a bare pointer, so the
// item must not be removed from its layout while the page lives.
QSpacerItem* SignInScreen::closingGap(int normal, int compact) {
    auto* item = new QSpacerItem(0, normal, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_closingGaps.push_back({item, normal, compact});
    return item;
}

// Records the column and the heading for applyCompact(), and picks the starting sizes by m_compact
// so that a block built on an already compact page fits too. The block has no parent yet, so the
// caller must put it into a layout. The output pointer may be null when the subtitle will not
// change.
QWidget* SignInScreen::titleBlock(const QString& title, const QString& subtitle, QLabel** subtitleOut) {
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(m_compact ? 4 : 18);
    m_titleColumns.append(column);
    auto* heading = label(title, m_compact ? 30 : 37, 500, onSurface(), block);
    m_titleHeadings.append(heading);
    accessibility::setRole(heading, QAccessible::Heading);
    column->addWidget(heading);
    auto* sub = label(subtitle, 18, 600, onSurface(0.64), block);
    column->addWidget(sub);
    if (subtitleOut != nullptr) {
        *subtitleOut = sub;
    }
    return block;
}

// A widget can sit in one place only, so each of the three entry forms calls this for a line of
// its own. The object name of the link therefore occurs three times on the page, and a lookup by
// name has to start from the form that is meant.
QWidget* SignInScreen::supportLine() {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addStretch(1);
    row->addWidget(
        label(uiText(QStringLiteral("Having trouble?")), 14, 400, design::palette().textSecondary, line));
    auto* link = new KivoTextButton(uiText(QStringLiteral("Contact support")), line);
    link->setObjectName(QStringLiteral("sign_in_contact_support"));
    link->setColor(onSurface(0.84));
    link->setFont(textFont(design::theme().text.bodyMedium, 14, 700));
    connect(link, &TapControl::tapped, this, &SignInScreen::showSupportOptions);
    row->addWidget(link);
    row->addStretch(1);
    return line;
}

QWidget* SignInScreen::buildPhoneEntry() {
    auto* entry = new QWidget;
    auto* column = new QVBoxLayout(entry);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Each sentence goes through uiText() by itself and the line break is added afterwards, so the
    // English texts have to stay whole and unchanged as arguments.
    column->addWidget(titleBlock(uiText(QStringLiteral("Enter Your Number")),
                                 uiText(QStringLiteral("We verify every member in Zelto.")) +
                                     QLatin1Char('\n') +
                                     uiText(QStringLiteral("Your number stays private."))));
    column->addSpacing(34);

    // The step view builds the field, and this class keeps no pointer to it; refresh() passes the
    // state on through m_step->show(). The e-mail field of the next form is made the same way.
    column->addWidget(m_step->buildPhoneField());
    column->addSpacing(24);
    column->addWidget(supportLine());
    column->addSpacing(18);
    auto* note = label(uiText(QStringLiteral("We’ll send the same verification code by SMS and WhatsApp.")),
                       13, 400, design::theme().scheme.onSurfaceVariant, entry);
    note->setObjectName(QStringLiteral("phone-otp-delivery"));
    column->addWidget(note);
    // The stack gives its pages one common size, so a shorter form has height left over. The
    // stretch collects it at the bottom and keeps the form at the top; the other two forms end the
    // same way.
    column->addStretch(1);
    return entry;
}

QWidget* SignInScreen::buildEmailEntry() {
    auto* entry = new QWidget;
    auto* column = new QVBoxLayout(entry);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBlock(uiText(QStringLiteral("Enter Your Email")),
                                 uiText(QStringLiteral("We will send a secure one-time code.")) +
                                     QLatin1Char('\n') +
                                     uiText(QStringLiteral("Your password login still works."))));
    column->addSpacing(34);
    column->addWidget(m_step->buildEmailField(entry));
    column->addSpacing(28);
    column->addWidget(supportLine());
    column->addSpacing(18);
    auto* channel = new KivoTextButton(uiText(QStringLiteral("Email OTP")), entry);
    channel->setObjectName(QStringLiteral("sign_in_channel_email"));
    channel->setMinimumHeight(52);
    channel->setFont(textFont(design::theme().text.bodyMedium, 15, 700));
    connect(channel, &TapControl::tapped, m_state, &SignInState::selectEmailChannel);
    glass_panel::Options panel;
    panel.padding = QMargins(14, 0, 14, 0);
    // The member is the glass panel and not the button inside it, because refresh() marks the
    // chosen channel by the border and tint of the panel.
    m_channelButton = glass_panel::glassPanel(channel, panel);
    column->addWidget(m_channelButton);
    column->addStretch(1);
    return entry;
}

QWidget* SignInScreen::buildPasswordEntry() {
    auto* entry = new QWidget;
    auto* column = new QVBoxLayout(entry);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBlock(uiText(QStringLiteral("Use Password")),
                                 uiText(QStringLiteral("Old accounts can keep signing in normally.")) +
                                     QLatin1Char('\n') +
                                     uiText(QStringLiteral("Nothing changes for existing users."))));
    // The gaps made by closingGap() shrink when the page turns compact, this one from 34 to 18.
    // Those added with addSpacing() stay as they are.
    column->addSpacerItem(closingGap(34, 18));
    // The hints name the fields; an icon at the start of each.
    m_loginEmailField = new GlassTextField(QString(), uiText(QStringLiteral("Email Address")), 1.0, entry);
    m_loginEmailField->setLeadingIcon(QStringLiteral("alternate_email"));
    m_loginEmailField->setObjectName(QStringLiteral("sign_in_email"));
    // textEdited reports the user's typing but not setText(), so the text that refresh() writes
    // into the field does not come back to the state as an edit.
    connect(m_loginEmailField->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state->setEmailText(text); });
    column->addWidget(m_loginEmailField);
    column->addSpacerItem(closingGap(16, 8));
    m_passwordField = new GlassTextField(QString(), uiText(QStringLiteral("Password")), 1.0, entry);
    m_passwordField->setLeadingIcon(QStringLiteral("lock"));
    m_passwordField->setObjectName(QStringLiteral("sign_in_password"));
    m_passwordField->lineEdit()->setEchoMode(QLineEdit::Password);
    // Return leads through the form: from the e-mail to the password, and from the password to the
    // submit below, which is the same call that the primary button makes in password mode.
    connect(m_loginEmailField->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { m_passwordField->lineEdit()->setFocus(); });
    connect(m_passwordField->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state->setPasswordText(text); });
    connect(m_passwordField->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { rest_apis::startDetached(m_state->submitPassword(), "Password sign-in"); });
    column->addWidget(m_passwordField);
    column->addSpacerItem(closingGap(12, 6));
    auto* row = new QHBoxLayout;
    m_remember = new QCheckBox(uiText(QStringLiteral("Remember Me")), entry);
    m_remember->setObjectName(QStringLiteral("sign_in_remember"));
    // Set before the connection is made, so that showing the state's own value is not reported
    // back to it as a change.
    m_remember->setChecked(m_state->rememberMe());
    connect(m_remember, &QCheckBox::toggled, m_state, &SignInState::setRememberMe);
    // The box and its label in the theme's colours, taken again when the theme changes.
    const auto dressRemember = [box = m_remember] {
        const ColorScheme& scheme = design::theme().scheme;
        // Starts from the palette the box already has, so the roles that are not set below keep
        // their colours.
        QPalette p = box->palette();
        p.setColor(QPalette::WindowText, scheme.onSurface);
        p.setColor(QPalette::Text, scheme.onSurface);
        p.setColor(QPalette::Base, scheme.surface);
        p.setColor(QPalette::Window, scheme.surface);
        p.setColor(QPalette::Highlight, scheme.primary);
        box->setPalette(p);
        box->setFont(textFont(design::theme().text.bodySmall, 13, 500));
    };
    dressRemember();
    // The check box is the context object of the connection, which therefore ends with it, and the
    // captured pointer is not used after the box is gone. The direct call above is still needed,
    // since the signal comes with later changes only.
    connect(&DesignContext::instance(), &DesignContext::changed, m_remember, dressRemember);
    row->addWidget(m_remember);
    row->addStretch(1);
    auto* forgot = new KivoTextButton(uiText(QStringLiteral("Forgot Password?")), entry);
    forgot->setObjectName(QStringLiteral("sign_in_forgot"));
    forgot->setColor(design::palette().primaryText);
    forgot->setFont(textFont(design::theme().text.bodySmall, 12, 700));
    // The opener is looked up at each tap, so it may be set after the page was built. Without one,
    // forgot_password::show() runs.
    connect(forgot, &TapControl::tapped, this, [this] {
        if (openers().forgotPassword) {
            openers().forgotPassword(this);
        } else {
            forgot_password::show(this);
        }
    });
    row->addWidget(forgot);
    column->addLayout(row);
    column->addSpacing(18);
    column->addWidget(supportLine());
    column->addStretch(1);
    return entry;
}

QWidget* SignInScreen::buildEntryStep() {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_tabs = new AuthModeTabs({uiText(QStringLiteral("Phone")), uiText(QStringLiteral("Email OTP")),
                               uiText(QStringLiteral("Password"))},
                              body);
    m_tabs->setAccessibleName(uiText(QStringLiteral("Sign In")));
    connect(m_tabs, &AuthModeTabs::changed, m_state, &SignInState::setModeIndex);
    column->addWidget(m_tabs);
    column->addSpacerItem(closingGap(24, 4));
    // The pages must be added in the order of the tabs: phone 0, e-mail 1, password 2. The tabs
    // report to setModeIndex(), and the frame is given tabs and stack together, so a new mode
    // needs the same position in both.
    m_entries = new QStackedWidget(body);
    m_entries->addWidget(buildPhoneEntry());
    m_entries->addWidget(buildEmailEntry());
    m_entries->addWidget(buildPasswordEntry());
    column->addWidget(m_entries);

    // Starts with a provisional label and no action; refresh() sets both to suit the mode and what
    // the state allows.
    m_entryButton = new AuthPrimaryButton(uiText(QStringLiteral("Next")));
    m_entryButton->setObjectName(QStringLiteral("sign_in_primary"));
    // Below the button: the sign-up line and the developer network's entry, which scroll under the form
    // when the form and all of them do not fit (Arabic at 1280 × 720).
    auto* secondary = new QWidget;
    auto* actions = new QVBoxLayout(secondary);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(12);
    // Kept as a member because refresh() shows the line in password mode and hides it in the other
    // two.
    m_signUpLine = new QWidget(secondary);
    auto* signUp = new QHBoxLayout(m_signUpLine);
    signUp->setContentsMargins(0, 0, 0, 0);
    signUp->addStretch(1);
    signUp->addWidget(
        label(uiText(QStringLiteral("Don't have an account?")), 14, 400, onSurface(0.7), m_signUpLine));
    auto* signUpButton = new KivoTextButton(uiText(QStringLiteral("Sign Up")), m_signUpLine);
    signUpButton->setObjectName(QStringLiteral("sign_in_sign_up"));
    signUpButton->setColor(design::palette().primaryText);
    // A tap here uses the signUpAccess opener, while the hand-off that comes from the state goes
    // to signUpProfile. The two are set independently, and each falls back to the same toast.
    connect(signUpButton, &TapControl::tapped, this, [this] {
        if (openers().signUpAccess) {
            openers().signUpAccess(this);
        } else {
            common::showAppToast(AccessScreenState::signUpUnavailable(lang()), AppToastType::info);
        }
    });
    signUp->addWidget(signUpButton);
    signUp->addStretch(1);
    actions->addWidget(m_signUpLine);
    // There are two ways to have no footer: no function was set, or the function returned null for
    // this page. The footer gets its parent as the argument, so it need not look for one.
    if (entryFooter()) {
        if (QWidget* footer = entryFooter()(secondary)) {
            actions->addWidget(footer);
        }
    }
    return new AuthFormStep(QStringLiteral("entry"), body, m_entryButton, nullptr, secondary);
}

QWidget* SignInScreen::buildHero() {
    AuthFeatureRail::Content content;
    // Not passed through uiText(), so it reads the same in both languages, like the title in the
    // top bar.
    content.eyebrow = QStringLiteral("ZELTO ACCESS");
    content.title = uiText(QStringLiteral("Secure access for every broker workflow."));
    content.description =
        uiText(QStringLiteral(
            "Sign in with phone, email OTP, or password from the same desktop-ready experience.")) +
        QLatin1Char(' ') +
        uiText(QStringLiteral(
            "Your verification flow stays continuous across Windows, macOS, tablet, and mobile."));
    // The chips are made without a parent for the rail that receives this content, so each call
    // needs new ones; a widget cannot be shared between two rails.
    content.highlights = {
        new AuthHighlightChip(QStringLiteral("check_circle"),
                              uiText(QStringLiteral("OTP + password support"))),
        new AuthHighlightChip(QStringLiteral("lock"), uiText(QStringLiteral("Safer verification state"))),
        new AuthHighlightChip(QStringLiteral("devices"), uiText(QStringLiteral("Cross-device continuity")))};
    content.footer =
        label(uiText(QStringLiteral("Need help? Support options stay available throughout sign-in without "
                                    "breaking your active verification session.")),
              13, 400, onSurface(0.68));
    return sign_up_widgets::railScroll(new AuthFeatureRail(content));
}

// ---- Layout and refresh
// ------------------------------------------------------------------------------------

void SignInScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Compact needs a wide layout and a height below 820. A wide page 720 high is compact, one of
    // exactly 820 is not, and the narrow layout is not compact at any height.
    const bool compact = AuthResponsive::isWide(this) && height() < 820;
    const bool moved = m_frame->place(compact);
    // place() has to see each resize, but the fonts and gaps are set again only when it returns
    // true or when the compact state flips. Dragging the window within one layout thus leaves them
    // alone.
    if (moved || compact != m_compact) {
        m_compact = compact;
        applyCompact();
    }
}

void SignInScreen::applyCompact() {
    for (const ClosingGap& gap : m_closingGaps) {
        // Changes the existing spacer in place. Its new height takes effect with the next layout
        // pass, which the end of this method asks for.
        gap.item->changeSize(0, m_compact ? gap.compact : gap.normal, QSizePolicy::Minimum, QSizePolicy::Fixed);
    }
    // The pairs 4 and 18, and 30 and 37 for the headings, are the same as in titleBlock(). Change
    // them in both places, or a title will jump in size the first time the layout switches.
    for (QVBoxLayout* titleColumn : m_titleColumns) {
        titleColumn->setSpacing(m_compact ? 4 : 18);
    }
    for (QLabel* heading : m_titleHeadings) {
        TextStyle style = design::theme().text.bodyMedium;
        style.size = m_compact ? 30 : 37;
        style.weight = 500;
        heading->setFont(design::font(style));
    }
    // A spacer does not tell its layout about changeSize(), so the page's layout is told to drop
    // its cached sizes, and updateGeometry() passes the news to the layout around the page.
    if (QLayout* layout = this->layout()) {
        layout->invalidate();
    }
    updateGeometry();
}

// May run at any time and any number of times after construction, so it has to set each value
// outright and not build on what the widgets showed before.
void SignInScreen::refresh() {
    const SignInState& s = *m_state;
    m_frame->show(s, m_tabs, m_entries, m_stepNumber);

    m_step->show(s);
    // Writing a line edit's text moves its cursor to the end. While the user types, field and
    // state agree and nothing is written, so the cursor stays where it is; a text changed
    // elsewhere in the state still arrives.
    if (m_loginEmailField->text() != s.emailText()) {
        m_loginEmailField->setText(s.emailText());
    }
    m_loginEmailField->setError(s.emailError());
    // The password field receives its error but no text: what was typed goes to the state and is
    // not written back from here.
    m_passwordField->setError(s.passwordError());
    // The cast gives null if the panel is some other kind of widget, and the marking is then
    // skipped. A chosen e-mail channel gets a border of 0.45 and a tint of 0.14; otherwise the
    // border is 0.18 and nullopt takes the tint away.
    if (auto* surface = qobject_cast<KivoLiquidSurface*>(m_channelButton)) {
        const bool selected = s.channel() == SignInState::Channel::email;
        surface->setAccentBorder(onSurface(selected ? 0.45 : 0.18));
        surface->setTint(selected ? std::optional<QColor>(onSurface(0.14)) : std::nullopt);
    }
    m_signUpLine->setVisible(s.mode() == SignInState::Mode::password);

    m_entryButton->setLabel(s.entryPrimaryLabel());
    if (s.entryActionEnabled()) {
        m_entryButton->setAction([this] {
            // The mode is read at the tap rather than captured, so the action fits the form on
            // show. Phone and e-mail share startOtp(), and the state tells them apart.
            if (m_state->mode() == SignInState::Mode::password) {
                rest_apis::startDetached(m_state->submitPassword(), "Password sign-in");
            } else {
                rest_apis::startDetached(m_state->startOtp(), "Code start");
            }
        });
    } else {
        // The empty function replaces the one set by an earlier refresh, so no action stays behind
        // on the button while the state does not allow one.
        m_entryButton->setAction({});
    }

}

void SignInScreen::keyPressEvent(QKeyEvent* event) {
    // A back key is consumed here and starts the same task as the back button. Other keys go to
    // the base class, which lets them travel on to the parent.
    if (AccessPageFrame::isBackKey(event)) {
        rest_apis::startDetached(m_state->back(), "Sign-in back");
        return;
    }
    QWidget::keyPressEvent(event);
}

void SignInScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Asks the state again for its label and error texts, so that they can follow the new
    // language.
    if (event->type() == QEvent::LanguageChange) {
        refresh();
    }
}

void SignInScreen::leave() {
    desktop_navigation::desktopSafePop(this);
}

// ---- Dialogs and sheets
// --------------------------------------------------------------------------------------

QCoro::Task<bool> SignInScreen::confirmLeave(QPointer<SignInScreen> screen) {
    // The pointer is a by-value parameter, so the coroutine frame holds its own copy across the
    // wait. A page that is already gone counts as not confirmed, because there is nothing to show
    // the question on.
    if (!screen) {
        co_return false;
    }
    QCoro::Task<bool> asking = sign_up_widgets::confirm(
        screen, uiText(QStringLiteral("Leave verification?")),
        uiText(QStringLiteral(
            "Your current code will stay active for a short time. You can come back without sending a new one.")),
        QStringLiteral("sign_in_leave_dialog"));
    // This function does not touch the page after the wait, so the page may be destroyed while the
    // question is open without a stale access here.
    co_return co_await std::move(asking);
}

void SignInScreen::showSupportOptions() {
    showSupportSheet(this);
}

void SignInScreen::showSupportSheet(QWidget* context) {
    // Takes the focus from the child that has it, so that no text field of the page stays active
    // below the sheet. focusWidget() is null when no child has been given the focus, hence the
    // test.
    if (context->focusWidget() != nullptr) {
        context->focusWidget()->clearFocus();
    }
    // Both values are read once and copied into the handlers, so a link opens with exactly what
    // its tile shows, even if the configuration changes while the sheet is open.
    const QString phone = supportPhone();
    const QString email = supportEmail();
    auto future = showAuthAdaptiveSheet(context, [phone, email](const AuthSheetClose& close) {
        auto* column = new QWidget;
        column->setObjectName(QStringLiteral("sign_in_support_sheet"));
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(20, 20, 20, 28);
        layout->setSpacing(0);
        auto* title = label(uiText(QStringLiteral("Contact support")), 18, 700, onSurface(), column);
        accessibility::setRole(title, QAccessible::Heading);
        layout->addWidget(title);
        layout->addSpacing(8);
        layout->addWidget(label(uiText(QStringLiteral("Choose how you want to contact the ZELTO team.")), 13,
                                400, onSurface(0.68), column));
        layout->addSpacing(18);
        // Capturing by reference is fine here because the helper is used only while the sheet is
        // being built. The tap handlers below run after that and therefore capture by value.
        auto tile = [&](const QString& key, const QString& icon, const QString& name,
                        const QString& subtitle) {
            auto* row = new SupportOptionTile(icon, name, subtitle, column);
            row->setObjectName(key);
            return row;
        };
        auto* whatsapp = tile(QStringLiteral("sign_in_support_whatsapp"), QStringLiteral("chat_bubble_outline"),
                              QStringLiteral("WhatsApp"), phone);  // the service's name in both languages
        auto* mail = tile(QStringLiteral("sign_in_support_email"), QStringLiteral("mail_outline"),
                          uiText(QStringLiteral("Email")), email);
        QObject::connect(whatsapp, &TapControl::tapped, column, [close, phone] {
            close(QStringLiteral("whatsapp"));
            // A wa.me link takes the number as digits alone, without plus sign, spaces or
            // brackets: "+12 (34) 56" becomes "123456".
            QString digits;
            for (const QChar ch : phone) {
                if (ch.isDigit()) {
                    digits += ch;
                }
            }
            const QString message = app_language::currentCode() == QLatin1String("ar")
                                        ? QStringLiteral("مرحبًا فريق دعم ZELTO، أحتاج مساعدة في حسابي.")
                                        : QStringLiteral("Hi ZELTO support, I need help with my account.");
            // The message holds spaces, commas and, in Arabic, letters outside ASCII, so it is
            // percent-encoded as UTF-8: "Hi ZELTO" becomes "Hi%20ZELTO". Left raw, an added & or #
            // would cut the text short.
            openExternal(QUrl(QStringLiteral("https://wa.me/") + digits + QStringLiteral("?text=") +
                              QString::fromUtf8(QUrl::toPercentEncoding(message))));
        });
        QObject::connect(mail, &TapControl::tapped, column, [close, email] {
            close(QStringLiteral("email"));
            // Without a configured address the tap just closes the sheet, and no empty mailto:
            // link is opened. Trimming keeps surrounding spaces out of the link.
            if (!email.trimmed().isEmpty()) {
                openExternal(QUrl(QStringLiteral("mailto:") + email.trimmed()));
            }
        });
        glass_panel::Options panel;
        panel.padding = QMargins(16, 16, 16, 16);
        layout->addWidget(glass_panel::glassPanel(whatsapp, panel));
        layout->addSpacing(12);
        layout->addWidget(glass_panel::glassPanel(mail, panel));
        return column;
    });
    // Each tile does its work in its own handler, so the name given to close() is not needed here
    // and nothing waits for the sheet.
    Q_UNUSED(future);
}

void SignInScreen::showCountryPicker() {
    QPointer<SignInScreen> self(this);
    // The choice comes after this method has returned, so the page is held weakly and a pick that
    // arrives without it is dropped.
    showCountrySheet(this, [self](const phone_countries::Country& country) {
        if (self) {
            self->m_state->setCountry(country);
        }
    });
}

// Reports the pick through the callback, which may be empty. With calling codes on, a row ends in
// "+" and the code; a search label of the caller's own replaces the default one and also adds the
// search icon.
void SignInScreen::showCountrySheet(QWidget* context, std::function<void(const phone_countries::Country&)> chosen,
                                    bool callingCodes, const QString& searchLabel) {
    BottomSheetOptions options;
    options.showDragHandle = true;
    options.isScrollControlled = true;
    options.background = &KivoPalette::surface;
    SheetShape shape;
    shape.radius = BorderRadiusSpec{CornerRadii{24, 24, 0, 0}, false};
    options.shape = shape;
    // Takes 72 % of the window's height, rounded down, at the moment of opening: 805 gives 579.
    // The height stays fixed while the search shortens the list, so the sheet does not jump with
    // each letter.
    const int height = static_cast<int>(context->window()->height() * 0.72);
    auto future = showZeltoLiquidBottomSheet(
        context,
        [chosen, height, callingCodes, searchLabel](ZeltoBottomSheet* sheet) {
            auto* column = new QWidget;
            column->setObjectName(QStringLiteral("sign_in_country_picker"));
            column->setFixedHeight(height);
            auto* layout = new QVBoxLayout(column);
            layout->setContentsMargins(16, 16, 16, 16);
            const QString label = searchLabel.isEmpty() ? uiText(QStringLiteral("Search country")) : searchLabel;
            auto* search = new GlassTextField(label, label, 1.0, column);
            if (!searchLabel.isEmpty()) {
                search->setLeadingIcon(QStringLiteral("search"));
            }
            layout->addWidget(search);
            auto* list = new QListWidget(column);
            list->setAccessibleName(label);
            list->setFrameShape(QFrame::NoFrame);
            list->setStyleSheet(QStringLiteral("background: transparent;"));
            layout->addWidget(list, 1);
            // Captures by value because a copy of it is kept by the connection below and runs long
            // after this builder has returned.
            auto fill = [list, callingCodes](const QString& query) {
                // clear() deletes the old items, so no pointer to an item may be kept from one
                // search to the next. Passing the list to each new item's constructor is what adds
                // the row.
                list->clear();
                for (const phone_countries::Country& country : phone_countries::search(query)) {
                    auto* item = new QListWidgetItem(
                        phone_countries::flag(country.isoCode) + QStringLiteral("  ") +
                            phone_countries::displayName(country, lang()) +
                            (callingCodes ? QStringLiteral("  +") + country.callingCode : QString()),
                        list);
                    // The ISO code identifies the country and not the row number, because the same
                    // row holds another country after a search. The handler below finds the
                    // country again by this code.
                    item->setData(Qt::UserRole, country.isoCode);
                    // Read by its name (and code), not by its flag's letters.
                    const QString spoken = phone_countries::displayName(country, lang()) +
                                           (callingCodes ? QStringLiteral(" +") + country.callingCode : QString());
                    item->setData(Qt::AccessibleTextRole, spoken);
                }
            };
            // The signal comes only when the text changes, so without this first call the list
            // would stay empty until the user types.
            fill(QString());
            QObject::connect(search->lineEdit(), &QLineEdit::textChanged, list, fill);
            // The callback runs before the sheet is closed and may itself bring the sheet down, so
            // the pointer is tested again afterwards.
            QPointer<ZeltoBottomSheet> guard(sheet);
            QObject::connect(list, &QListWidget::itemActivated, list, [chosen, guard](QListWidgetItem* item) {
                if (chosen) {
                    chosen(phone_countries::byIsoCode(item->data(Qt::UserRole).toString()));
                }
                if (guard) {
                    guard->close(item->data(Qt::UserRole));
                }
            });
            // Depending on the platform, activation takes a double click or the Enter key.
            // Forwarding a single click to the same signal lets one handler serve mouse and
            // keyboard.
            QObject::connect(list, &QListWidget::itemClicked, list,
                             [list](QListWidgetItem* item) { Q_EMIT list->itemActivated(item); });
            return column;
        },
        options);
    // The country has already gone to the callback when the sheet closes, so the code passed to
    // close() is not read here.
    Q_UNUSED(future);
}
