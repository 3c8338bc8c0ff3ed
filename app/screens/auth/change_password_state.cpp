// State of the password change.
#include "screens/auth/change_password_state.h"

#include "locale/app_language.h"
#include "locale/languages.h"
#include "locale/ui_copy.h"
#include "networks/rest_apis.h"
#include "networks/zelto_network_exception.h"
#include "platform/platform_services.h"
#include "platform/secure_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/toast_rules.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

Q_LOGGING_CATEGORY(lcChangePassword, "zelto.account.password")

namespace {

QString copy(const QString& languageCode, const char* english) {
    return ui_copy::zeltoUiCopy(languageCode, QString::fromUtf8(english));
}

void defaultToast(const QString& message, ToastKind kind) {
    common::showAppToast(message, kind == ToastKind::success ? AppToastType::success
                                  : kind == ToastKind::error ? AppToastType::error
                                                             : AppToastType::info);
}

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

// Replaces the remembered password only where sign-in kept one, and only in the secure store.
QCoro::Task<void> replaceRememberedPassword(QString password) {
    auto* secrets = platform_services::get<platform::SecureStore>();
    if (secrets == nullptr || !secrets->isPersistent()) {
        co_return;
    }
    const std::optional<QString> kept =
        co_await secrets->read(QString::fromLatin1(rest_apis::kSavedPasswordKey));
    if (kept && !kept->isEmpty()) {
        const bool written =
            co_await secrets->write(QString::fromLatin1(rest_apis::kSavedPasswordKey), password);
        if (!written) {
            qCWarning(lcChangePassword) << "the remembered credential could not be replaced";
        }
    }
}

}  // namespace

qsizetype ChangePasswordState::length(const QString& text) {
    return static_cast<qsizetype>(text.toUcs4().size());
}

ChangePasswordState::ChangePasswordState(Collaborators collaborators)
    : m_collaborators(std::move(collaborators)) {
    if (!m_collaborators.send) {
        m_collaborators.send = [](boost::json::object body) {
            return rest_apis::changeUserPassword(std::move(body));
        };
    }
    if (!m_collaborators.toast) {
        m_collaborators.toast = defaultToast;
    }
}

ChangePasswordState::~ChangePasswordState() = default;

QString ChangePasswordState::currentPasswordError(const QString& text, const QString& languageCode) {
    if (text.isEmpty()) {
        return copy(languageCode, "This field is required");
    }
    if (length(text) < kMinLength) {
        return copy(languageCode, "Password length should be at least 8 characters.");
    }
    return {};
}

QString ChangePasswordState::newPasswordError(const QString& text, const QString& languageCode) {
    if (text.isEmpty()) {
        return copy(languageCode, "This field is required");
    }
    if (length(text) < kMinLength || length(text) > kMaxLength) {
        return copy(languageCode, "Password length should be 8 to 12 characters.");
    }
    return {};
}

QString ChangePasswordState::repeatedPasswordError(const QString& text, const QString& newPassword,
                                                   const QString& languageCode) {
    if (text.isEmpty()) {
        return copy(languageCode, "This field is required");
    }
    if (length(text) < kMinLength || length(text) > kMaxLength) {
        return copy(languageCode, "Password length should be 8 to 12 characters.");
    }
    if (text != newPassword) {
        return copy(languageCode, "Password does not match");
    }
    return {};
}

bool ChangePasswordState::isValid() const {
    const QString language = QStringLiteral("en");
    return currentPasswordError(m_current, language).isEmpty() &&
           newPasswordError(m_new, language).isEmpty() &&
           repeatedPasswordError(m_repeat, m_new, language).isEmpty();
}

QCoro::Task<ChangePasswordState::Outcome> ChangePasswordState::submit() {
    AppStore& store = main::appStore();
    if (store.isLoading()) {
        co_return Outcome::busy;
    }
    if (!isValid()) {
        co_return Outcome::invalid;
    }
    if (store.isTester()) {
        m_collaborators.toast(
            copy(app_language::currentCode(), "Demo user cannot be granted for this action"),
            ToastKind::error);
        co_return Outcome::demoAccount;
    }
    // Copies: the state may go while the request runs.
    const std::weak_ptr<int> alive = m_alive;
    const Collaborators collaborators = m_collaborators;
    const QString newPassword = m_new;
    boost::json::object body;
    body["old_password"] = m_current.toStdString();
    body["new_password"] = newPassword.toStdString();
    store.setLoading(true);
    std::exception_ptr failure;
    BaseResponseModel answer;
    try {
        answer = co_await collaborators.send(std::move(body));
    } catch (...) {
        failure = std::current_exception();
    }
    main::appStore().setLoading(false);
    if (failure) {
        const QString message = failureText(failure);
        qCWarning(lcChangePassword) << "password change failed:" << message;
        collaborators.toast(message, ToastKind::error);
        co_return Outcome::failed;
    }
    collaborators.toast(answer.message.value_or(QString()), ToastKind::success);
    co_await replaceRememberedPassword(newPassword);
    if (!alive.expired() && collaborators.closePage) {
        collaborators.closePage();
    }
    co_return Outcome::changed;
}
