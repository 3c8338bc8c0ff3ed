// The sign-up contact verification: start and verify a one-time code, hand a new contact to the profile
// form, sign a known one in.
#include "screens/auth/sign_up_access_state.h"

#include "locale/app_language.h"
#include "locale/languages.h"
#include "models/user_data.h"
#include "networks/rest_apis.h"
#include "screens/auth/auth_step_support.h"
#include "screens/auth/sign_in_state.h"
#include "screens/route_table.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/toast_rules.h"

#include <QLoggingCategory>
#include <QRegularExpression>

// Joins a contact entry form to the shared ContactCodeStep: this class picks the contact mode, the
// delivery channel, the texts and the routing, while m_step holds the typed input, the challenge
// and the resend countdown. Setters pass input to the step and report through changed(), after
// which a view can read the derived getters again. Starting, verifying and going back each hand
// the step a fresh variant() bundle with the callbacks taken from the collaborators. Whether the
// form is busy comes from the app-wide store, so loading begun elsewhere blocks it too.
Q_LOGGING_CATEGORY(lcSignUpAccess, "zelto.signup.access")

namespace {

constexpr int kMinPhoneDigits = 6;

using auth_step::copy;

// Every message of this screen is of the information kind; an empty text shows nothing.
void info(const QString& text) {
    // Trimming serves only the test: a text of blanks is dropped, any other is passed on with its
    // spaces intact.
    if (!text.trimmed().isEmpty()) {
        common::showAppToast(text, AppToastType::info);
    }
}

QString failureText(const std::exception_ptr& failure) {
    return auth_step::failureText(failure, lcSignUpAccess(), "Sign-up verification failed:");
}

QString countdown(int seconds) {
    return ContactCodeStep::formatCountdown(seconds);
}

}  // namespace

SignUpAccessState::SignUpAccessState(Collaborators collaborators, QObject* parent)
    : QObject(parent), m_collaborators(std::move(collaborators)) {}

SignUpAccessState::~SignUpAccessState() = default;

// ---- Input ---------------------------------------------------------------------------------------------

void SignUpAccessState::setModeIndex(int index) {
    // A tab change is ignored while the store is loading, so the mode stays put during that time;
    // an index such as -1 for "no tab" is refused as well.
    if (busy() || index < 0 || index > 1) {
        return;
    }
    m_mode = index == 0 ? ContactMode::phone : ContactMode::email;
    m_channel = index == 0 ? Channel::phone : Channel::email;
    Q_EMIT changed();
}

// Changes the channel alone. With a phone number typed, requestTarget() stays the phone while the
// challenge is looked up under the e-mail channel; setModeIndex() sets mode and channel as a pair
// again.
void SignUpAccessState::selectEmailChannel() {
    m_channel = Channel::email;
    Q_EMIT changed();
}

void SignUpAccessState::setPhoneText(const QString& text) {
    m_step.setPhoneText(text);
    Q_EMIT changed();
}

void SignUpAccessState::setEmailText(const QString& text) {
    // Unlike the other setters, this one stays silent when the step returns false.
    if (m_step.setEmailText(text)) {
        Q_EMIT changed();
    }
}

void SignUpAccessState::setCodeText(const QString& text) {
    m_step.setCodeText(text);
    Q_EMIT changed();
}

void SignUpAccessState::setCountry(const phone_countries::Country& country) {
    m_step.setCountry(country);
    Q_EMIT changed();
}

// ---- Derived -------------------------------------------------------------------------------------------

bool SignUpAccessState::emailReady(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^[a-zA-Z0-9.!#$%&'*+,\-/=?^_`{|}~]+@[a-zA-Z0-9]+\.[a-zA-Z]+)"));
    return pattern.match(text.trimmed()).hasMatch();
}

QString SignUpAccessState::normalizedPhone() const {
    return m_step.normalizedPhone();
}

QString SignUpAccessState::requestTarget() const {
    return m_step.requestTarget(m_mode);
}

QString SignUpAccessState::targetLabel() const {
    return m_step.targetLabel(m_mode);
}

bool SignUpAccessState::matchesActiveChallenge(const QString& target, ContactMode mode, Channel channel) const {
    return m_step.matches(target, mode, channel);
}

// Compares the contact, mode and channel as they stand now with the challenge already started. The
// answer decides both the entry button's label and whether back is intercepted.
bool SignUpAccessState::hasReusableChallengeForInput() const {
    return matchesActiveChallenge(requestTarget(), m_mode, m_channel);
}

// Back is held up on the code step, and on the entry step too while the current input still has a
// challenge to continue.
bool SignUpAccessState::shouldInterceptBack() const {
    return m_step.codeStepShown() || hasReusableChallengeForInput();
}

// The phone test measures the typed text, not the normalised number with its calling code: five
// characters fail, six pass.
bool SignUpAccessState::canStartOtp() const {
    return m_mode == ContactMode::phone ? m_step.phoneText().size() >= kMinPhoneDigits : emailReady(m_step.emailText());
}

bool SignUpAccessState::busy() const {
    return main::appStore().isLoading();
}

bool SignUpAccessState::entryActionEnabled() const {
    return !busy() && canStartOtp();
}

bool SignUpAccessState::verifyEnabled() const {
    return !busy() && m_step.codeComplete();
}

// ---- Texts ---------------------------------------------------------------------------------------------

QString SignUpAccessState::entryPrimaryLabel() const {
    return hasReusableChallengeForInput() ? copy(QStringLiteral("Continue verification"))
                                          : copy(QStringLiteral("Send code"));
}

QString SignUpAccessState::codeStepSubtitle() const {
    const QString label = m_step.shownTarget(targetLabel());
    // Built before the mode test because both branches use it: the e-mail text is replaced by it,
    // the phone text gets it as a further line below the number.
    const QString registered = copy(QStringLiteral("This contact is already registered. Verify the code to sign in."));
    if (m_mode == ContactMode::email) {
        if (m_step.accountExists()) {
            return registered;
        }
        return copy(QStringLiteral("We sent a 6-digit code to ")) + label +
               copy(QStringLiteral(". You will complete your info next."));
    }
    // The number keeps its own direction inside either language.
    QString text = copy(QStringLiteral("Enter the OTP sent to you via SMS or WhatsApp")) + QLatin1Char('\n') +
                   auth_step::isolatedNumber(label);
    if (m_step.accountExists()) {
        text += QLatin1Char('\n') + registered;
    }
    return text;
}

QString SignUpAccessState::resendLabel() const {
    if (m_step.resendSeconds() != 0) {
        return copy(QStringLiteral("Resend in ")) + countdown(m_step.resendSeconds());
    }
    return copy(QStringLiteral("Resend code"));
}

QString SignUpAccessState::codeNote() const {
    // The countdown comes before the hint of each mode, so phone and e-mail share one note until
    // the seconds reach 0.
    if (m_step.resendSeconds() != 0) {
        return copy(QStringLiteral("For your security, resend will unlock in ")) +
               countdown(m_step.resendSeconds()) + QLatin1Char('.');
    }
    if (m_mode == ContactMode::email) {
        return copy(QStringLiteral(
            "If the code has not arrived, you can request a fresh one using the same secure delivery channel."));
    }
    return copy(QStringLiteral("Check SMS or WhatsApp. You can request a new code when the countdown ends."));
}

QString SignUpAccessState::verifyLabel() const {
    return m_step.accountExists() ? copy(QStringLiteral("Verify & sign in")) : copy(QStringLiteral("Verify & continue"));
}

void SignUpAccessState::hideKeyboard() const {
    // The collaborator is optional, and calling an empty std::function would throw.
    if (m_collaborators.hideKeyboard) {
        m_collaborators.hideKeyboard();
    }
}

// ---- The shared step ----------------------------------------------------------------------------------

ContactCodeStep::Variant SignUpAccessState::variant() {
    ContactCodeStep::Variant variant;
    variant.purpose = QStringLiteral("signup");
    variant.readsAccountExists = true;
    variant.verifyChecksBusy = false;
    variant.toastAfterProfile = false;
    variant.toast = [](const QString& text, AppToastType) { info(text); };
    variant.failureText = failureText;
    variant.waitText = [](int seconds) -> QString {
        return copy(QStringLiteral("Please wait ")) + countdown(seconds) +
               copy(QStringLiteral(" before requesting another code."));
    };
    variant.reuseText = [](int seconds) -> QString {
        return copy(QStringLiteral("Enter the code we already sent. You can resend after ")) + countdown(seconds) +
               QLatin1Char('.');
    };
    variant.sentText = [](const AuthOtpStartResponse& answer) -> QString {
        // A known account outranks the server's message, which is then not shown even when filled.
        // For a new contact a blank message falls back to "Code sent".
        if (answer.accountExists) {
            return copy(QStringLiteral("This contact already has an account. Code sent to sign in."));
        }
        return answer.message.trimmed().isEmpty() ? copy(QStringLiteral("Code sent")) : answer.message;
    };
    variant.emitThrough(this);
    variant.hideKeyboard = m_collaborators.hideKeyboard;
    variant.openSignUp = m_collaborators.openSignUp;
    variant.startHostedUserCheck = m_collaborators.startHostedUserCheck;
    // Copied to a local so that the route callback owns its function instead of reaching through
    // `this`; redirectSignedInUser() is static, so the callback needs no state object.
    const std::function<void(AppRoute)> openRoot = m_collaborators.openRoot;
    variant.route = [openRoot](const UserData& user, bool) { redirectSignedInUser(user, openRoot); };
    return variant;
}

// ---- Start and verification ------------------------------------------------------------------------------

void SignUpAccessState::submitContact() {
    // An unready contact makes a keyboard submit do nothing, whereas calling startOtp() directly
    // passes the failed test on to the step together with a refusal text.
    if (!busy() && canStartOtp()) {
        rest_apis::startDetached(startOtp(), "Sign-up code start");
    }
}

QCoro::Task<void> SignUpAccessState::startOtp() {
    // Read once, so the target handed to the step and the test for an empty one use the same
    // value.
    const QString target = requestTarget();
    const QString refusal = m_mode == ContactMode::email ? copy(QStringLiteral("Email Address"))
                                                         : copy(QStringLiteral("Enter a valid phone number"));
    return ContactCodeStep::start(this, &m_step, variant(), target, m_mode, m_channel, m_channel,
                                  canStartOtp() && !target.isEmpty(), refusal);
}

void SignUpAccessState::submitCode() {
    // The check belongs here because verifyOtp() adds none before it calls the step, and the
    // variant sets verifyChecksBusy to false.
    if (verifyEnabled()) {
        rest_apis::startDetached(verifyOtp(), "Sign-up code verification");
    }
}

QCoro::Task<void> SignUpAccessState::verifyOtp() {
    return ContactCodeStep::verify(this, &m_step, variant(), m_mode);
}

void SignUpAccessState::redirectSignedInUser(const UserData& user, const std::function<void(AppRoute)>& openRoot) {
    // A missing type becomes an empty string and so ends at the sign-in route. The match is
    // case-sensitive after trimming: " provider " is accepted, "Provider" is not.
    const QString type = user.userType.value_or(QString()).trimmed();
    std::optional<AppRoute> route;
    if (type == QLatin1String("provider")) {
        route = AppRoute::workspace;
    } else if (type == QLatin1String("handyman")) {
        route = AppRoute::workspaceEmployee;
    }
    if (openRoot) {
        openRoot(route.value_or(AppRoute::signIn));
    }
    // Depends on the user type having its own route, not on openRoot: the toast appears even when
    // no openRoot was given.
    if (route) {
        info(copy(QStringLiteral("Your Account signed in successfully.")));
    }
}

// ---- Reset and back ------------------------------------------------------------------------------------

void SignUpAccessState::resetOtpFlow() {
    m_step.reset();
    Q_EMIT changed();
}

// Makes no call to reset(), unlike resetOtpFlow(), so it only asks the step to hide.
void SignUpAccessState::hideCodeStep() {
    hideKeyboard();
    m_step.hideCodeStep();
    Q_EMIT changed();
}

QCoro::Task<void> SignUpAccessState::back() {
    // Interception is decided from the state at the moment of the call and passed on as a plain
    // value.
    return ContactCodeStep::back(this, &m_step, shouldInterceptBack(), m_collaborators.confirmLeaveVerification,
                                 m_collaborators.leaveScreen, variant());
}
