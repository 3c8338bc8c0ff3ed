// State of the forgotten-password form: one e-mail field and the request for a reset link.
#pragma once

#include "models/user_data.h"
#include "screens/auth/change_password_state.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <functional>
#include <memory>

class ForgotPasswordState {
public:
    struct Collaborators {
        // POST "forgot-password"; rest_apis::forgotPassword by default.
        std::function<QCoro::Task<BaseResponseModel>(boost::json::object)> send;
        std::function<void(const QString&, ToastKind)> toast;
        // Closes the dialog after an answer (only while it is still open).
        std::function<void()> close;
        // The demo-account addresses of this build ("ZELTO_DEMO_ACCOUNT_EMAILS" by default).
        std::function<QStringList()> demoAccountEmails;
    };

    explicit ForgotPasswordState(Collaborators collaborators = {});
    ~ForgotPasswordState();
    ForgotPasswordState(const ForgotPasswordState&) = delete;
    ForgotPasswordState& operator=(const ForgotPasswordState&) = delete;

    void setEmail(const QString& text) { m_email = text; }
    [[nodiscard]] QString email() const { return m_email; }
    // "This field is required" for an empty text; the text is neither trimmed nor checked as an address.
    [[nodiscard]] static QString emailError(const QString& text, const QString& languageCode);

    enum class Outcome { invalid, busy, demoAccount, sent, failed };
    // Asks for the reset link unless the field is empty, the busy flag is set, or the text is exactly
    // a demo-account address (case and blanks included). The text is sent as typed.
    QCoro::Task<Outcome> submit();

private:
    Collaborators m_collaborators;
    QString m_email;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
