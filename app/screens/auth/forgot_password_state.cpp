// State of the forgotten-password form.
#include "screens/auth/forgot_password_state.h"

#include "locale/app_language.h"
#include "locale/languages.h"
#include "locale/ui_copy.h"
#include "networks/rest_apis.h"
#include "networks/zelto_network_exception.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/dotenv.h"
#include "utils/toast_rules.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

// Requests a reset link for the entered address and reports the result as a toast. The constructor
// fills in missing collaborators, and `submit` goes through its early exits before it raises the
// app's loading flag and awaits the request. The form and its state may be destroyed during that
// wait, so what follows uses copies held by the coroutine and not the members.
Q_LOGGING_CATEGORY(lcForgotPassword, "zelto.account.forgot_password")

namespace {

// Blank entries are dropped and the rest trimmed: "one, ,two" gives two entries. The typed text
// isn't trimmed before the comparison, so "one " doesn't match "one".
QStringList configuredDemoEmails() {
    QStringList emails;
    const QString raw = appEnv().valueOr(QStringLiteral("ZELTO_DEMO_ACCOUNT_EMAILS"), QString());
    for (const QString& part : raw.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!part.trimmed().isEmpty()) {
            emails.append(part.trimmed());
        }
    }
    return emails;
}

// Rethrows to sort the failure by type: the two known errors bring their own message, anything
// else gets the general one. `failure` must not be null.
QString failureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ZeltoNetworkException& error) {
        return error.message();
    } catch (const rest_apis::ApiMessageError& error) {
        return error.message();
    } catch (...) {
        return main::languages().somethingWentWrong();
    }
}

}  // namespace

ForgotPasswordState::ForgotPasswordState(Collaborators collaborators)
    : m_collaborators(std::move(collaborators)) {
    // `close` gets no default, which is why `submit` tests it before calling.
    if (!m_collaborators.send) {
        m_collaborators.send = [](boost::json::object body) {
            return rest_apis::forgotPassword(std::move(body));
        };
    }
    if (!m_collaborators.toast) {
        m_collaborators.toast = [](const QString& message, ToastKind kind) {
            common::showAppToast(message,
                                 kind == ToastKind::error ? AppToastType::error : AppToastType::info);
        };
    }
    if (!m_collaborators.demoAccountEmails) {
        m_collaborators.demoAccountEmails = configuredDemoEmails;
    }
}

ForgotPasswordState::~ForgotPasswordState() = default;

QString ForgotPasswordState::emailError(const QString& text, const QString& languageCode) {
    return text.isEmpty() ? ui_copy::zeltoUiCopy(languageCode, QStringLiteral("This field is required"))
                          : QString();
}

QCoro::Task<ForgotPasswordState::Outcome> ForgotPasswordState::submit() {
    AppStore& store = main::appStore();
    if (store.isLoading()) {
        co_return Outcome::busy;
    }
    if (m_email.isEmpty()) {
        co_return Outcome::invalid;
    }
    if (m_collaborators.demoAccountEmails().contains(m_email, Qt::CaseSensitive)) {
        m_collaborators.toast(
            ui_copy::zeltoUiCopy(app_language::currentCode(),
                                 QStringLiteral("Demo user cannot be granted for this action")),
            ToastKind::error);
        co_return Outcome::demoAccount;
    }
    // The weak pointer expires with the state and so tells, after the wait, whether it still
    // exists.
    const std::weak_ptr<int> alive = m_alive;
    const Collaborators collaborators = m_collaborators;
    boost::json::object body;
    body["email"] = m_email.toStdString();
    // Raised only after the early exits, which leave the flag as they found it.
    store.setLoading(true);
    std::exception_ptr failure;
    BaseResponseModel answer;
    try {
        answer = co_await collaborators.send(std::move(body));
    } catch (...) {
        // Stored rather than handled here, so that one line below lowers the flag for success and
        // failure alike.
        failure = std::current_exception();
    }
    main::appStore().setLoading(false);
    if (failure) {
        const QString message = failureText(failure);
        qCInfo(lcForgotPassword) << "reset link request failed:" << message;
        collaborators.toast(message, ToastKind::error);
        co_return Outcome::failed;
    }
    collaborators.toast(answer.message.value_or(QString()), ToastKind::success);
    // Closes only after success; a failed request leaves the dialog open for another try.
    if (!alive.expired() && collaborators.close) {
        collaborators.close();
    }
    co_return Outcome::sent;
}
