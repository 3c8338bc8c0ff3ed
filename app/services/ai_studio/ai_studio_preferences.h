// The AI Studio's favourite tools, one text list a user in the preference store under
// "ai_studio_favorites_v1:<user id>". Stateless; nothing is read or stored for a user id below 1.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

namespace platform {
class PreferenceStore;
}

class AiStudioPreferences {
public:
    // The store used when none is given: the platform's.
    explicit AiStudioPreferences(platform::PreferenceStore* store = nullptr);

    [[nodiscard]] static QString key(qint64 userId);
    // The stored list, sanitised; empty for a user id below 1 or no entry. Fails when the store fails.
    [[nodiscard]] QCoro::Task<QStringList> load(qint64 userId) const;
    // Stores the sanitised list for a user id above 0; fails with "Studio favorites could not be saved"
    // when the store refuses the write (or there is no store).
    [[nodiscard]] QCoro::Task<void> save(qint64 userId, QStringList ids) const;

private:
    [[nodiscard]] platform::PreferenceStore* store() const;
    platform::PreferenceStore* m_store;
};
