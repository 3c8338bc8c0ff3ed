/*
 * Keeps a user's favourite tool ids in the preference store, passing them through
 * ai_studio::sanitize both on saving and on loading; unless a store was given, the platform's is
 * looked up at each call.
 */
#include "services/ai_studio/ai_studio_preferences.h"

#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "services/ai_studio/ai_studio_rules.h"

#include <stdexcept>

AiStudioPreferences::AiStudioPreferences(platform::PreferenceStore* store) : m_store(store) {}

QString AiStudioPreferences::key(qint64 userId) {
    return QStringLiteral("ai_studio_favorites_v1:") + QString::number(userId);
}

platform::PreferenceStore* AiStudioPreferences::store() const {
    return m_store != nullptr ? m_store : platform_services::get<platform::PreferenceStore>();
}

QCoro::Task<QStringList> AiStudioPreferences::load(qint64 userId) const {
    platform::PreferenceStore* preferences = store();
    if (userId < 1 || preferences == nullptr) {
        co_return QStringList{};
    }
    // Sanitising on reading drops a stored id that has since left the tool list.
    co_return ai_studio::sanitize(preferences->getTextList(key(userId)).value_or(QStringList{}));
}

QCoro::Task<void> AiStudioPreferences::save(qint64 userId, QStringList ids) const {
    if (userId < 1) {
        co_return;
    }
    platform::PreferenceStore* preferences = store();
    // A missing store counts as a refused write here, whereas load answers it with an empty list.
    if (preferences == nullptr || !preferences->setTextList(key(userId), ai_studio::sanitize(ids))) {
        throw std::runtime_error("Studio favorites could not be saved");
    }
}
