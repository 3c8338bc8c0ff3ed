// The process-wide settings of the AI service clients: the bearer token they send (the signed-in
// user's session token, empty when nobody is signed in).
#pragma once

#include <QString>

#include <functional>

class ZeltoAiConfig {
public:
    [[nodiscard]] static ZeltoAiConfig& instance();
    [[nodiscard]] QString bearerToken() const;
    // Tests hand in their own token source; an empty function restores the session's.
    void setTokenGetter(std::function<QString()> getter);

private:
    std::function<QString()> m_getter;
};
