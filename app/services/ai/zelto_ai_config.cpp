// The AI clients' settings.
#include "services/ai/zelto_ai_config.h"

#include "store/app_store.h"
#include "locale/main.h"

// Keeps one settings object, created on first use; the token is looked up at each call, from the
// installed getter or else from the session.
ZeltoAiConfig& ZeltoAiConfig::instance() {
    static ZeltoAiConfig config;
    return config;
}

QString ZeltoAiConfig::bearerToken() const {
    if (m_getter) {
        return m_getter();
    }
    const AppStore& store = main::appStore();
    return store.isLoggedIn() ? store.token() : QString();
}

void ZeltoAiConfig::setTokenGetter(std::function<QString()> getter) {
    m_getter = std::move(getter);
}
