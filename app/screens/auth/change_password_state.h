// State of the password change: the three fields, their rules, and sending the change.
#pragma once

#include "models/user_data.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/fwd.hpp>

#include <functional>
#include <memory>

enum class ToastKind { info, success, error };

class ChangePasswordState {
public:
    struct Collaborators {
        // POST "change-password"; rest_apis::changeUserPassword by default.
        std::function<QCoro::Task<BaseResponseModel>(boost::json::object)> send;
        // Shows a message (the process-wide toast by default).
        std::function<void(const QString&, ToastKind)> toast;
        // Closes the page after a successful change. The state may be gone when it returns.
        std::function<void()> closePage;
    };

    static constexpr int kMinLength = 8;
    static constexpr int kMaxLength = 12;

    explicit ChangePasswordState(Collaborators collaborators = {});
    ~ChangePasswordState();
    ChangePasswordState(const ChangePasswordState&) = delete;
    ChangePasswordState& operator=(const ChangePasswordState&) = delete;

    void setCurrentPassword(const QString& text) { m_current = text; }
    void setNewPassword(const QString& text) { m_new = text; }
    void setRepeatedPassword(const QString& text) { m_repeat = text; }

    // The field messages in `languageCode`; empty when the field is valid. Lengths count characters as
    // typed (blanks count; see length). The current password needs 8 characters but has no upper bound:
    // sign-in accepts longer passwords, and their owners must be able to change them.
    [[nodiscard]] static QString currentPasswordError(const QString& text, const QString& languageCode);
    [[nodiscard]] static QString newPasswordError(const QString& text, const QString& languageCode);
    [[nodiscard]] static QString repeatedPasswordError(const QString& text, const QString& newPassword,
                                                       const QString& languageCode);
    [[nodiscard]] bool isValid() const;
    // Characters as the user typed them: one for each code point, so a letter outside the basic
    // plane counts once.
    [[nodiscard]] static qsizetype length(const QString& text);

    enum class Outcome { invalid, busy, demoAccount, changed, failed };
    // Sends the change unless a field is invalid, any action of the app holds the busy flag, or the
    // session is the demo account. The busy flag is set for the request and cleared whatever happens.
    // On success: the answer's message, the remembered password for the silent renewal replaced (only
    // where one is kept, and only in the secure store), the page closed. On failure: the failure's
    // message; the fields stay as typed.
    QCoro::Task<Outcome> submit();

private:
    Collaborators m_collaborators;
    QString m_current;
    QString m_new;
    QString m_repeat;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
