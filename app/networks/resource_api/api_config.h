// The settings of the resource-API client and their process-wide holder.
#pragma once

#include "platform/subscription.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {
class PreferenceStore;
class SecureStore;
}

// Immutable settings. The built-in address and key are settings of data/.env.public
// ("ZELTO_RESOURCE_API_BASE_URL", "ZELTO_RESOURCE_API_KEY"), never compiled in.
struct ApiConfig {
    QString baseUrl;
    QString apiKey;
    QString apiKeyHeader = QStringLiteral("X-API-Key");
    QString bearerToken;
    bool useApiKey = true;
    bool useBearer = false;
    std::int64_t defaultPageSize = 20;

    // The built-in defaults: the configured address and key, the key header on, no bearer.
    [[nodiscard]] static ApiConfig defaults();
    // Absent keys: the default address, an empty key, "X-API-Key", no bearer, both switches off, 20.
    // A present value of the wrong JSON type throws json_read::JsonReadError.
    [[nodiscard]] static ApiConfig fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
    // toJson() without the key and the bearer: what the preference file may hold.
    [[nodiscard]] boost::json::object toStoredJson() const;

    friend bool operator==(const ApiConfig&, const ApiConfig&) = default;
};

// The process-wide current settings; created with the built-in defaults. UI thread only.
// The key and the bearer are secrets: they live in the secure store (or, for the built-in key, in
// data/.env.public), never in the preference file. The other settings live in the preference file.
class ApiConfigStore {
public:
    static constexpr char kPreferenceKey[] = "zelto_api_console_config_v1";
    // The secure store's keys of the two secrets.
    static constexpr char kApiKeySecret[] = "zelto_api_console_api_key";
    static constexpr char kBearerSecret[] = "zelto_api_console_bearer_token";

    [[nodiscard]] static ApiConfigStore& instance();

    // Reads the stored settings (unreadable or absent: the built-in defaults), replaces the current
    // ones and notifies the listeners. Never fails. The key and the bearer stay as last read from the
    // secure store (the built-in key and no bearer before that); a key or bearer in the preference
    // entry is ignored here (loadSecrets() moves it).
    void load(const platform::PreferenceStore& preferences);
    // Uses the registered preference store (the defaults when none is registered).
    void load();
    // Reads the key and the bearer from the secure store and notifies. An older preference entry that
    // still holds them is migrated once: they are written to the secure store, then removed from the
    // entry (kept there only while the secure store refuses them).
    QCoro::Task<void> loadSecrets(platform::SecureStore& secrets, platform::PreferenceStore& preferences);
    // Saves `config`: the secrets to the secure store, the rest to the preference entry. False when
    // either refused; the current settings become `config` either way, and the listeners are told.
    QCoro::Task<bool> save(ApiConfig config, platform::SecureStore& secrets, platform::PreferenceStore& preferences);

    [[nodiscard]] const ApiConfig& config() const { return m_config; }
    [[nodiscard]] platform::Subscription addListener(std::function<void()> listener);

    // Back to the built-in defaults without notifying (tests).
    void resetForTests();

private:
    ApiConfigStore();

    ApiConfig m_config;
    // Read from the secure store; none before loadSecrets() (the built-in key and no bearer).
    std::optional<QString> m_apiKey;
    std::optional<QString> m_bearerToken;
    platform::Listeners<> m_listeners;
};
