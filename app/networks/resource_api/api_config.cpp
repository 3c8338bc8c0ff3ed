// Reading, writing and holding the resource-API settings.
#include "networks/resource_api/api_config.h"

#include "models/model_json.h"
#include "platform/preference_store.h"
#include "platform/platform_services.h"
#include "utils/dotenv.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

ApiConfig ApiConfig::defaults() {
    ApiConfig config;
    config.baseUrl = appEnv().valueOr(QStringLiteral("ZELTO_RESOURCE_API_BASE_URL"), QString()).trimmed();
    config.apiKey = appEnv().valueOr(QStringLiteral("ZELTO_RESOURCE_API_KEY"), QString()).trimmed();
    return config;
}

ApiConfig ApiConfig::fromJson(const boost::json::object& json) {
    ApiConfig config;
    config.baseUrl = json_read::text(json, "baseUrl").value_or(defaults().baseUrl);
    config.apiKey = json_read::text(json, "apiKey").value_or(QString());
    config.apiKeyHeader = json_read::text(json, "apiKeyHeader").value_or(QStringLiteral("X-API-Key"));
    config.bearerToken = json_read::text(json, "bearerToken").value_or(QString());
    config.useApiKey = json_read::boolean(json, "useApiKey").value_or(false);
    config.useBearer = json_read::boolean(json, "useBearer").value_or(false);
    config.defaultPageSize = json_read::integer(json, "defaultPageSize").value_or(20);
    return config;
}

boost::json::object ApiConfig::toJson() const {
    using model_json::toJsonText;
    boost::json::object json;
    json["baseUrl"] = toJsonText(baseUrl);
    json["apiKey"] = toJsonText(apiKey);
    json["apiKeyHeader"] = toJsonText(apiKeyHeader);
    json["bearerToken"] = toJsonText(bearerToken);
    json["useApiKey"] = useApiKey;
    json["useBearer"] = useBearer;
    json["defaultPageSize"] = defaultPageSize;
    return json;
}

ApiConfigStore::ApiConfigStore() : m_config(ApiConfig::defaults()) {}

ApiConfigStore& ApiConfigStore::instance() {
    static ApiConfigStore store;
    return store;
}

void ApiConfigStore::load(const platform::PreferenceStore& preferences) {
    ApiConfig next = ApiConfig::defaults();
    const QString stored = preferences.getText(QString::fromLatin1(kPreferenceKey)).value_or(QString());
    if (!stored.trimmed().isEmpty()) {
        try {
            const boost::json::value decoded = json_read::parse(stored.toUtf8());
            if (decoded.is_object()) {
                next = ApiConfig::fromJson(decoded.get_object());
            }
        } catch (const std::exception&) {
            // Unreadable settings fall back to the built-in defaults.
        }
    }
    m_config = std::move(next);
    m_listeners.notify();
}

void ApiConfigStore::load() {
    if (const auto* preferences = platform_services::get<platform::PreferenceStore>()) {
        load(*preferences);
        return;
    }
    m_config = ApiConfig::defaults();
    m_listeners.notify();
}

platform::Subscription ApiConfigStore::addListener(std::function<void()> listener) {
    return m_listeners.subscribe(std::move(listener));
}

void ApiConfigStore::resetForTests() {
    m_config = ApiConfig::defaults();
}
