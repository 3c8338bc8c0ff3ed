// The process-wide settings of the AI service clients: the bearer token they send (the signed-in
// user's session token, empty when nobody is signed in), and whether the chat screen uses the
// application's own app bar (on by default).
#pragma once

#include <QString>

#include <functional>

class ZeltoAiConfig {
public:
    [[nodiscard]] static ZeltoAiConfig& instance();
    [[nodiscard]] QString bearerToken() const;
    // Tests hand in their own token source; an empty function restores the session's.
    void setTokenGetter(std::function<QString()> getter);
    [[nodiscard]] bool useGlobalAppBar() const { return m_useGlobalAppBar; }
    void setUseGlobalAppBar(bool on) { m_useGlobalAppBar = on; }

private:
    std::function<QString()> m_getter;
    bool m_useGlobalAppBar = true;
};
