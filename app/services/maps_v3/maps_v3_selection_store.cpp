// The agent's saved projects and brochure tray on the third-generation map.
#include "services/maps_v3/maps_v3_selection_store.h"

#include "platform/preference_store.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

namespace {

// Joins the key and the user id with a colon, so each account gets its own entry:
// "maps_v3_favorites_v1" and user "42" give "maps_v3_favorites_v1:42".
QString accountKey(const char* key, const QString& userId) {
    return QString::fromLatin1(key) + QLatin1Char(':') + userId;
}

}  // namespace

MapsV3SelectionStore::MapsV3SelectionStore(platform::PreferenceStore& preferences, QString userId, QObject* parent)
    : QObject(parent), m_preferences(preferences), m_userId(std::move(userId)) {}

QString MapsV3SelectionStore::favoritesKey(const QString& userId) {
    return accountKey(kFavoritesKey, userId);
}

QString MapsV3SelectionStore::brochureKey(const QString& userId) {
    return accountKey(kBrochureKey, userId);
}

// Belongs before the first toggle: a toggle stores the whole selection held in memory, so whatever
// was not loaded by then is overwritten.
void MapsV3SelectionStore::load() {
    if (m_loaded) {
        return;
    }
    // Set before the reading and the signal, so a slot that calls load() again from changed()
    // returns at once.
    m_loaded = true;
    // A missing preference and one of another type are treated alike: the favourites stay empty.
    if (const auto stored = m_preferences.value(favoritesKey(m_userId));
        stored && std::holds_alternative<QStringList>(*stored)) {
        for (const QString& id : std::get<QStringList>(*stored)) {
            // Keeps each id once. toggleFavorite() removes a single occurrence, so a repeated id
            // would still count as saved after being switched off.
            if (!m_favoriteIds.contains(id)) {
                m_favoriteIds.append(id);
            }
        }
    }
    QString trayText = QStringLiteral("{}");
    if (const auto stored = m_preferences.value(brochureKey(m_userId));
        stored && std::holds_alternative<QString>(*stored)) {
        trayText = std::get<QString>(*stored);
    }
    try {
        const boost::json::value decoded = json_read::parse(trayText.toUtf8());
        if (const boost::json::object* object = decoded.if_object()) {
            for (const auto& member : *object) {
                // A project whose value is not a list is skipped and the others still load:
                // {"p1":["7"],"p2":3} gives p1 alone.
                if (!member.value().is_array()) {
                    continue;
                }
                QStringList units;
                for (const boost::json::value& unit : member.value().get_array()) {
                    // A null unit is stricter than a wrong member: the throw ends in the catch
                    // below, which also empties the projects read so far.
                    if (unit.is_null()) {
                        throw std::invalid_argument("unit id");
                    }
                    // Ids written as numbers become text, so they compare equal to the text ids
                    // that the toggles are given.
                    const QString text = unit.is_string() ? QString::fromUtf8(unit.get_string().data(),
                                                                               static_cast<qsizetype>(unit.get_string().size()))
                                                          : json_read::textForm(unit);
                    if (!units.contains(text)) {
                        units.append(text);
                    }
                }
                m_tray.emplace_back(QString::fromUtf8(member.key().data(), static_cast<qsizetype>(member.key().size())),
                                    units);
            }
        }
    } catch (const std::exception&) {
        // An unreadable tray loads empty; the preference stays until the next change overwrites it.
        m_tray.clear();
    }
    Q_EMIT changed();
}

bool MapsV3SelectionStore::inBrochure(const QString& projectId) const {
    return std::any_of(m_tray.begin(), m_tray.end(), [&](const auto& entry) { return entry.first == projectId; });
}

QStringList MapsV3SelectionStore::brochureUnits(const QString& projectId) const {
    for (const auto& entry : m_tray) {
        if (entry.first == projectId) {
            return entry.second;
        }
    }
    return {};
}

// removeOne() tells which way the toggle goes: false means that the id was not there, so it is
// added at the end.
void MapsV3SelectionStore::toggleFavorite(const QString& projectId) {
    if (!m_favoriteIds.removeOne(projectId)) {
        m_favoriteIds.append(projectId);
    }
    Q_EMIT changed();
    storeFavorites();
}

// The limit holds only for a project not yet in the tray. With 10 projects, an eleventh is
// refused, while units of those ten can still be switched and any of the ten removed.
bool MapsV3SelectionStore::toggleBrochure(const QString& projectId, const std::optional<QString>& unitId) {
    auto found = std::find_if(m_tray.begin(), m_tray.end(), [&](const auto& entry) { return entry.first == projectId; });
    if (found == m_tray.end() && static_cast<int>(m_tray.size()) >= kTrayLimit) {
        return false;
    }
    if (!unitId) {
        if (found != m_tray.end()) {
            // The project's chosen units go with it; adding it again starts with an empty list.
            m_tray.erase(found);
        } else {
            m_tray.emplace_back(projectId, QStringList());
        }
    } else {
        if (found == m_tray.end()) {
            m_tray.emplace_back(projectId, QStringList());
            // emplace_back() may move the vector's storage and invalidates the end iterator, so
            // the new entry is looked up again before its units are touched.
            found = std::prev(m_tray.end());
        }
        // Taking away the last unit leaves the project in the tray with an empty list; only a call
        // without a unit id removes the project.
        if (!found->second.removeOne(*unitId)) {
            found->second.append(*unitId);
        }
    }
    Q_EMIT changed();
    storeTray();
    return true;
}

void MapsV3SelectionStore::storeFavorites() {
    // A failed write is not reported: the selection in memory stays as the user left it.
    (void)m_preferences.setValue(favoritesKey(m_userId), m_favoriteIds);
}

// Writes the form that load() reads, such as {"p1":["u1","u2"],"p2":[]}. A project without units
// is written as an empty list, which keeps it in the tray after a reload.
void MapsV3SelectionStore::storeTray() {
    boost::json::object tray;
    for (const auto& [project, units] : m_tray) {
        boost::json::array ids;
        for (const QString& unit : units) {
            ids.emplace_back(unit.toStdString());
        }
        tray[project.toStdString()] = std::move(ids);
    }
    (void)m_preferences.setValue(brochureKey(m_userId), QString::fromStdString(boost::json::serialize(tray)));
}
