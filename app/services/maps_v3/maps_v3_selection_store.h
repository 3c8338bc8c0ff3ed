// The agent's two personal selections of the third-generation map: saved projects and the brochure
// tray (at most 10 projects, each with its chosen units). Kept in the preferences per account (the key
// followed by ":" and the user id). A store reads the preferences once; every change stores the whole
// selection (the last writer wins) and notifies before the write.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace platform {
class PreferenceStore;
}

class MapsV3SelectionStore : public QObject {
    Q_OBJECT
public:
    static constexpr char kFavoritesKey[] = "maps_v3_favorites_v1";
    static constexpr char kBrochureKey[] = "maps_v3_brochure_v1";
    static constexpr int kTrayLimit = 10;

    // Project id → unit ids, both in the order they were added.
    using Tray = std::vector<std::pair<QString, QStringList>>;

    // `preferences` must outlive the store; `userId` the signed-in account's id (blank: nobody).
    MapsV3SelectionStore(platform::PreferenceStore& preferences, QString userId, QObject* parent = nullptr);

    // The preference keys of an account.
    [[nodiscard]] static QString favoritesKey(const QString& userId);
    [[nodiscard]] static QString brochureKey(const QString& userId);

    // Reads both preferences the first time; later calls do nothing. Notifies once.
    void load();
    [[nodiscard]] bool loaded() const { return m_loaded; }

    [[nodiscard]] QStringList favorites() const { return m_favoriteIds; }
    [[nodiscard]] bool isFavorite(const QString& projectId) const { return m_favoriteIds.contains(projectId); }
    [[nodiscard]] Tray brochure() const { return m_tray; }
    [[nodiscard]] int brochureCount() const { return static_cast<int>(m_tray.size()); }
    [[nodiscard]] bool inBrochure(const QString& projectId) const;
    // The project's selected units (empty when it is not in the tray).
    [[nodiscard]] QStringList brochureUnits(const QString& projectId) const;

    void toggleFavorite(const QString& projectId);
    // False (nothing changes, nobody is told) when the project is new and the tray already holds 10.
    bool toggleBrochure(const QString& projectId, const std::optional<QString>& unitId = std::nullopt);

Q_SIGNALS:
    void changed();

private:
    void storeFavorites();
    void storeTray();

    platform::PreferenceStore& m_preferences;
    QString m_userId;
    QStringList m_favoriteIds;
    Tray m_tray;
    bool m_loaded = false;
};
