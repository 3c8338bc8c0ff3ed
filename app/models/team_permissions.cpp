// Team permission maps: role defaults, the granted-value rule and normalisation.
#include "models/team_permissions.h"

#include "utils/json_write.h"

#include <boost/json.hpp>

#include <algorithm>

// Scans the entries in order. No value means the key is not in the map, which differs from a
// stored false.
std::optional<bool> TeamPermissions::value(QStringView key) const {
    const auto it = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                 [key](const Entry& entry) { return entry.first == key; });
    if (it == m_entries.cend()) {
        return std::nullopt;
    }
    return it->second;
}

void TeamPermissions::set(const QString& key, bool granted) {
    // Updating in place keeps the key's position. Equality compares the entry lists in order, so
    // moving a changed key to the end would make maps with the same grants unequal.
    for (Entry& entry : m_entries) {
        if (entry.first == key) {
            entry.second = granted;
            return;
        }
    }
    m_entries.append({key, granted});
}

boost::json::object TeamPermissions::toJson() const {
    boost::json::object result;
    for (const Entry& entry : m_entries) {
        result[entry.first.toStdString()] = entry.second;
    }
    return result;
}

QString TeamPermissions::toJsonText() const {
    return QString::fromStdString(json_write::serialize(toJson()));
}

bool TeamPermissionKeys::isManagerRole(QStringView role) {
    return role.compare(QLatin1String(kRoleManager), Qt::CaseInsensitive) == 0;
}

TeamPermissions TeamPermissionKeys::defaultsForRole(QStringView role) {
    const bool manager = isManagerRole(role);
    TeamPermissions result;
    // Going through kAll gives every role's map the same keys in the same order, so the later
    // calls to set in fromJson only overwrite and never append.
    for (const char* key : kAll) {
        const QLatin1String name(key);
        bool granted = true;
        if (name == QLatin1String(kLeadStore) || name == QLatin1String(kFinance)) {
            granted = false;
        } else if (name == QLatin1String(kTeamManagement)) {
            granted = manager;
        }
        result.set(name, granted);
    }
    return result;
}

// Refuses whatever it does not recognise: 2, -1, "granted" and null give false, while 1.0 and "
// Yes " give true.
bool TeamPermissionKeys::grants(const boost::json::value& value) {
    switch (value.kind()) {
        case boost::json::kind::bool_:
            return value.get_bool();
        case boost::json::kind::int64:
            return value.get_int64() == 1;
        case boost::json::kind::uint64:
            return value.get_uint64() == 1;
        case boost::json::kind::double_:
            return value.get_double() == 1.0;
        case boost::json::kind::string: {
            const boost::json::string& raw = value.get_string();
            const QString text =
                QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size())).trimmed().toLower();
            return text == QLatin1String("1") || text == QLatin1String("true") ||
                   text == QLatin1String("yes") || text == QLatin1String("on");
        }
        case boost::json::kind::null:
        case boost::json::kind::array:
        case boost::json::kind::object:
            return false;
    }
    return false;
}

TeamPermissions TeamPermissionKeys::fromJson(const boost::json::value& value, QStringView role) {
    TeamPermissions result = defaultsForRole(role);
    if (const boost::json::object* members = value.if_object()) {
        for (const char* key : kAll) {
            // A key missing from the answer keeps its default, but one present as null goes
            // through grants and becomes false: {"crm":null} turns off a grant that defaults to
            // on. Unknown keys are never looked up.
            if (const boost::json::value* member = members->if_contains(key)) {
                result.set(QLatin1String(key), grants(*member));
            }
        }
    }
    // These overrides must follow the loop, since the answer may say {"home":false} or grant team
    // management to a member. For a manager, team management stays as the defaults and the answer
    // left it.
    result.set(QLatin1String(kHome), true);
    if (!isManagerRole(role)) {
        result.set(QLatin1String(kTeamManagement), false);
    }
    return result;
}
