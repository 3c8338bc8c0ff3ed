// The sign-up access page: a thin view over SignUpAccessState, laid out with the authentication kit.
#include "screens/auth/sign_up_access_screen.h"

#include "kivo/controls/icon_button.h"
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
#include "store/app_stores.h"
#include "store/reactive.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

using sign_up_widgets::copy;
using sign_up_widgets::label;
using sign_up_widgets::onSurface;
using sign_up_widgets::setLabelText;

namespace {

QCoro::Task<void> nothingToOpen() {
    co_return;
}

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

SignUpAccessScreen::SignUpAccessScreen(std::function<QCoro::Task<void>(QWidget*, SignUpHandOff)> openSignUp,
                                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("sign_up_access_screen"));
    setAccessibleName(copy(QStringLiteral("Create your account")));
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
    collaborators.openRoot = [](AppRoute route) { app_routes::openAsOnlyPage(route); };
    collaborators.hideKeyboard = [self] {
        if (self && self->focusWidget() != nullptr) {
            self->focusWidget()->clearFocus();
        }
    };
    collaborators.openSignUp = [self, openSignUp](SignUpHandOff handOff) -> QCoro::Task<void> {
        if (self && openSignUp) {
            return openSignUp(self, std::move(handOff));
        }
        return nothingToOpen();
    };
    m_state = new SignUpAccessState(std::move(collaborators), this);

    m_formColumn = new QWidget;
    auto* column = new QVBoxLayout(m_formColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTopBar());
    column->addSpacing(24);
    m_progress = new sign_up_widgets::StepProgress(0.12, m_formColumn);
    column->addWidget(m_progress);
    column->addSpacing(28);
    m_steps = new QStackedWidget(m_formColumn);
    m_steps->addWidget(buildEntryStep());
    m_steps->addWidget(buildCodeStep());
    column->addWidget(m_steps, 1);

    m_layouts = new QStackedWidget;
    m_mobileHolder = new QWidget;
    auto* mobile = new QVBoxLayout(m_mobileHolder);
    mobile->setContentsMargins(20, 14, 20, 18);
    m_cardHolder = new QWidget;
    auto* cardLayout = new QVBoxLayout(m_cardHolder);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    m_wideRoot = sign_up_widgets::wideFormRoot(m_cardHolder, [this] { return buildRail(); });
    m_layouts->addWidget(m_mobileHolder);
    m_layouts->addWidget(m_wideRoot);

    m_busyOverlay = sign_up_widgets::busyOverlay(QStringLiteral("sign_up_busy"));
    AuthDesktopScaffold::Options frame;
    frame.desktopMaxWidth = 1440;
    frame.tabletMaxWidth = 1080;
    auto* scaffold = new AuthDesktopScaffold(m_layouts, m_busyOverlay, frame, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);

    connect(m_state, &SignUpAccessState::changed, this, &SignUpAccessScreen::refresh);
    connect(m_state, &SignUpAccessState::codeStepOpened, this, [this] { m_codeField->lineEdit()->setFocus(); });
    reactive::observe(this, [self] {
        const bool busy = app_stores::appStore().isLoading();
        if (self) {
            self->m_busyOverlay->setVisible(busy);
            self->refresh();
        }
    });
    placeForm();
    refresh();
}

SignUpAccessScreen::~SignUpAccessScreen() = default;

// ---- Building ---------------------------------------------------------------------------------------------

QWidget* SignUpAccessScreen::buildTopBar() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto* back = new ZeltoBackButton(52, bar);
    back->setObjectName(QStringLiteral("sign_up_back"));
    back->setAccessibleName(copy(QStringLiteral("Back")));
    connect(back, &TapControl::tapped, this, [this] { rest_apis::startDetached(m_state->back(), "Sign-up back"); });
    row->addWidget(back);
    row->addStretch(1);
    auto* brand = label(copy(QStringLiteral("JOIN ZELTO")), 24, 700, onSurface(), bar);
    brand->setWordWrap(false);
    QFont font = brand->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    brand->setFont(font);
    accessibility::setRole(brand, QAccessible::Heading);
    glass_panel::Options panel;
    panel.padding = QMargins(12, 9, 12, 9);
    row->addWidget(glass_panel::glassPanel(brand, panel, bar));
    row->addStretch(1);
    m_stepNumber = label(QStringLiteral("1/2"), 30, 700, onSurface(0.78), bar);
    m_stepNumber->setWordWrap(false);
    m_stepNumber->setFixedWidth(60);
    m_stepNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_stepNumber->setObjectName(QStringLiteral("sign_up_step_number"));
    row->addWidget(m_stepNumber);
    return bar;
}

QWidget* SignUpAccessScreen::supportLine() {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(4);
    row->addStretch(1);
    row->addWidget(label(copy(QStringLiteral("Having trouble?")), 14, 400, onSurface(0.6), line));
    auto* link = new KivoTextButton(copy(QStringLiteral("Contact support")), line);
    link->setObjectName(QStringLiteral("sign_up_contact_support"));
    link->setColor(onSurface(0.84));
    connect(link, &TapControl::tapped, this, [this] { SignInScreen::showSupportSheet(this); });
    row->addWidget(link);
    row->addStretch(1);
    return line;
}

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
    connect(m_tabs, &AuthModeTabs::changed, m_state, &SignUpAccessState::setModeIndex);
    column->addWidget(m_tabs);
    column->addSpacing(18);
    m_entries = new QStackedWidget(body);

    // Phone.
    auto* phoneEntry = new QWidget;
    auto* phoneColumn = new QVBoxLayout(phoneEntry);
    phoneColumn->setContentsMargins(0, 0, 0, 0);
    auto* fieldRow = new QWidget;
    fieldRow->setFixedHeight(62);
    auto* row = new QHBoxLayout(fieldRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    m_countryButton = new KivoTextButton(QString(), fieldRow);
    m_countryButton->setObjectName(QStringLiteral("sign_up_country"));
    m_countryButton->setMaximumWidth(140);
    m_countryButton->setColor(onSurface());
    m_countryButton->setLayoutDirection(Qt::LeftToRight);
    connect(m_countryButton, &TapControl::tapped, this, [this] {
        QPointer<SignUpAccessScreen> self(this);
        SignInScreen::showCountrySheet(this, [self](const phone_countries::Country& country) {
            if (self) {
                self->m_state->setCountry(country);
            }
        });
    });
    row->addWidget(m_countryButton);
    m_phoneEdit = new QLineEdit(fieldRow);
    m_phoneEdit->setObjectName(QStringLiteral("sign_up_phone"));
    m_phoneEdit->setFrame(false);
    m_phoneEdit->setMaxLength(14);
    m_phoneEdit->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_phoneEdit->setLayoutDirection(Qt::LeftToRight);
    TextStyle phoneStyle = design::theme().text.bodyLarge;
    phoneStyle.size = 21;
    m_phoneEdit->setFont(design::font(phoneStyle));
    m_phoneEdit->setStyleSheet(QStringLiteral("background: transparent;"));
    connect(m_phoneEdit, &QLineEdit::textEdited, this, [this](const QString& text) { m_state->setPhoneText(text); });
    connect(m_phoneEdit, &QLineEdit::returnPressed, m_state, &SignUpAccessState::submitContact);
    row->addWidget(m_phoneEdit, 1);
    glass_panel::Options panel;
    panel.padding = QMargins(16, 0, 16, 0);
    phoneColumn->addWidget(glass_panel::glassPanel(fieldRow, panel));
    phoneColumn->addSpacing(16);
    auto* note = label(copy(QStringLiteral("We’ll send the same verification code by SMS and WhatsApp.")), 13, 400,
                       design::theme().scheme.onSurfaceVariant, phoneEntry);
    note->setObjectName(QStringLiteral("phone-otp-delivery"));
    phoneColumn->addWidget(note);
    phoneColumn->addStretch(1);
    m_entries->addWidget(phoneEntry);

    // E-mail.
    auto* emailEntry = new QWidget;
    auto* emailColumn = new QVBoxLayout(emailEntry);
    emailColumn->setContentsMargins(0, 0, 0, 0);
    m_emailField = new GlassTextField(copy(QStringLiteral("Email Address")), QStringLiteral("name@agency.ae"), 1.0,
                                      emailEntry);
    m_emailField->setObjectName(QStringLiteral("sign_up_email"));
    m_emailField->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    connect(m_emailField->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state->setEmailText(text); });
    connect(m_emailField->lineEdit(), &QLineEdit::returnPressed, m_state, &SignUpAccessState::submitContact);
    emailColumn->addWidget(m_emailField);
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

    m_entryButton = new AuthPrimaryButton(copy(QStringLiteral("Send code")));
    m_entryButton->setObjectName(QStringLiteral("sign_up_primary"));
    return new AuthFormStep(QStringLiteral("signup-entry"), body, m_entryButton);
}

QWidget* SignUpAccessScreen::buildCodeStep() {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBlock(copy(QStringLiteral("Enter The Code")), QString(), &m_codeSubtitle));
    m_codeSubtitle->setObjectName(QStringLiteral("sign_up_code_subtitle"));
    column->addSpacing(24);
    m_codeField = new GlassTextField(copy(QStringLiteral("Enter The Code")), QStringLiteral("000000"), 1.0, body);
    m_codeField->setObjectName(QStringLiteral("sign_up_code"));
    m_codeField->lineEdit()->setMaxLength(6);
    m_codeField->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    m_codeField->lineEdit()->setLayoutDirection(Qt::LeftToRight);
    connect(m_codeField->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state->setCodeText(text); });
    connect(m_codeField->lineEdit(), &QLineEdit::returnPressed, m_state, &SignUpAccessState::submitCode);
    column->addWidget(m_codeField);
    column->addSpacing(12);
    auto* row = new QHBoxLayout;
    m_resendButton = new KivoTextButton(QString(), body);
    m_resendButton->setObjectName(QStringLiteral("sign_up_resend"));
    connect(m_resendButton, &TapControl::tapped, this, [this] {
        if (m_state->canResend()) {
            rest_apis::startDetached(m_state->startOtp(), "Sign-up code resend");
        }
    });
    row->addWidget(m_resendButton);
    row->addStretch(1);
    auto* change = new KivoTextButton(copy(QStringLiteral("Change")), body);
    change->setObjectName(QStringLiteral("sign_up_change"));
    change->setColor(design::palette().primaryText);
    connect(change, &TapControl::tapped, m_state, &SignUpAccessState::resetOtpFlow);
    row->addWidget(change);
    column->addLayout(row);
    column->addSpacing(8);
    m_codeNote = label(QString(), 12, 400, onSurface(0.66), body);
    m_codeNote->setObjectName(QStringLiteral("sign_up_code_note"));
    column->addWidget(m_codeNote);
    column->addSpacing(24);
    column->addWidget(supportLine());
    column->addSpacing(32);
    column->addStretch(1);

    m_verifyButton = new AuthPrimaryButton(copy(QStringLiteral("Verify & continue")));
    m_verifyButton->setObjectName(QStringLiteral("sign_up_verify"));
    return new AuthFormStep(QStringLiteral("signup-otp"), body, m_verifyButton);
}

QWidget* SignUpAccessScreen::buildRail() {
    AuthFeatureRail::Content content;
    content.eyebrow = copy(QStringLiteral("JOIN ZELTO"));
    content.title = copy(QStringLiteral("Create your account with a secure first step."));
    content.description =
        copy(QStringLiteral("Verify your phone or email. If you already have an account, we’ll sign you in."));
    content.highlights = {
        new AuthHighlightChip(QStringLiteral("person_add"), copy(QStringLiteral("Fast account entry"))),
        new AuthHighlightChip(QStringLiteral("sms"), copy(QStringLiteral("WhatsApp, SMS, or email"))),
        new AuthHighlightChip(QStringLiteral("desktop_windows"), copy(QStringLiteral("Desktop-safe flow")))};
    return sign_up_widgets::railScroll(new AuthFeatureRail(content));
}

// ---- Layout and refresh --------------------------------------------------------------------------------

void SignUpAccessScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeForm();
}

void SignUpAccessScreen::placeForm() {
    const bool wide = AuthResponsive::isWide(this);
    if (m_placed && wide == m_wide) {
        return;
    }
    m_placed = true;
    m_wide = wide;
    QWidget* holder = wide ? m_cardHolder : m_mobileHolder;
    holder->layout()->addWidget(m_formColumn);
    m_formColumn->show();
    m_layouts->setCurrentWidget(wide ? m_wideRoot : m_mobileHolder);
}

void SignUpAccessScreen::refresh() {
    const SignUpAccessState& s = *m_state;
    const bool busy = s.busy();
    const int modeIndex = static_cast<int>(s.mode());
    m_tabs->setSelectedIndex(modeIndex);
    m_tabs->setTabsEnabled(!busy);
    m_entries->setCurrentIndex(modeIndex);
    m_steps->setCurrentIndex(s.codeStepShown() ? 1 : 0);
    for (QStackedWidget* stack : {m_entries, m_steps}) {
        for (int i = 0; i < stack->count(); ++i) {
            stack->widget(i)->setSizePolicy(QSizePolicy::Preferred,
                                            i == stack->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        }
        stack->updateGeometry();
    }
    setLabelText(m_stepNumber, s.stepNumber());
    static_cast<sign_up_widgets::StepProgress*>(m_progress)->setFull(s.codeStepShown());

    if (m_phoneEdit->text() != s.phoneText()) {
        m_phoneEdit->setText(s.phoneText());
    }
    m_phoneEdit->setAccessibleName(copy(QStringLiteral("Phone")) + QStringLiteral(" +") +
                                   s.country().callingCode);
    m_phoneEdit->setPlaceholderText(s.country().example);
    m_countryButton->setLabel(QChar(0x2066) + s.country().isoCode + QStringLiteral(" +") + s.country().callingCode +
                              QStringLiteral(" ▾") + QChar(0x2069));
    m_countryButton->setAccessibleName(phone_countries::displayName(s.country(), app_language::currentCode()) +
                                       QStringLiteral(" +") + s.country().callingCode);
    if (m_emailField->text() != s.emailText()) {
        m_emailField->setText(s.emailText());
    }
    m_channelButton->setColor(onSurface(s.channel() == SignUpAccessState::Channel::email ? 1.0 : 0.7));

    m_entryButton->setLabel(s.entryPrimaryLabel());
    if (s.entryActionEnabled()) {
        m_entryButton->setAction([this] { rest_apis::startDetached(m_state->startOtp(), "Sign-up code start"); });
    } else {
        m_entryButton->setAction({});
    }
    setLabelText(m_codeSubtitle, s.codeStepSubtitle());
    if (m_codeField->text() != s.codeText()) {
        m_codeField->setText(s.codeText());
    }
    m_resendButton->setLabel(s.resendLabel());
    m_resendButton->setColor(onSurface(s.canResend() ? 0.9 : 0.42));
    m_resendButton->setInteractive(s.canResend() && !busy);
    setLabelText(m_codeNote, s.codeNote());
    m_verifyButton->setLabel(s.verifyLabel());
    if (s.verifyEnabled()) {
        m_verifyButton->setAction(
            [this] { rest_apis::startDetached(m_state->verifyOtp(), "Sign-up code verification"); });
    } else {
        m_verifyButton->setAction({});
    }
    m_layouts->setAttribute(Qt::WA_TransparentForMouseEvents, busy);
}

void SignUpAccessScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        rest_apis::startDetached(m_state->back(), "Sign-up back");
        return;
    }
    QWidget::keyPressEvent(event);
}
