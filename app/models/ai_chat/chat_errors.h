// The errors of the AI service client and its records. Each carries its text as given, which screens
// may show (the voice error's text is meant for the user).
#pragma once

#include <QString>

#include <stdexcept>

class ZeltoChatError : public std::runtime_error {
public:
    explicit ZeltoChatError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    [[nodiscard]] const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

// An answer that does not have the expected form ("Invalid profile response").
class ZeltoChatFormatError : public ZeltoChatError {
public:
    using ZeltoChatError::ZeltoChatError;
};

// The service refused or could not give what was asked ("Agent profile unavailable").
class ZeltoChatStateError : public ZeltoChatError {
public:
    using ZeltoChatError::ZeltoChatError;
};

// Voice cannot start or go on; `message()` is the text shown to the user.
class AgentVoiceUnavailable : public ZeltoChatError {
public:
    using ZeltoChatError::ZeltoChatError;
};
