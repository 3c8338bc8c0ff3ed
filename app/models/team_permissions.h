// The per-feature grants an agency owner gives each employee, and their defaults by team role.
#pragma once

#include <boost/json/fwd.hpp>

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <utility>

// An insertion-ordered map from permission key to grant.
class TeamPermissions {
public:
    using Entry = std::pair<QString, bool>;

    [[nodiscard]] std::optional<bool> value(QStringView key) const;
    // Replaces the grant of a key already present, else appends it.
    void set(const QString& key, bool granted);
    [[nodiscard]] const QList<Entry>& entries() const { return m_entries; }
    [[nodiscard]] qsizetype size() const { return m_entries.size(); }

    // {"home":true,…} with the keys in map order.
    [[nodiscard]] boost::json::object toJson() const;
    [[nodiscard]] QString toJsonText() const;

    friend bool operator==(const TeamPermissions&, const TeamPermissions&) = default;

private:
    QList<Entry> m_entries;
};

// The known permission keys, the role defaults and the normalising reader.
class TeamPermissionKeys {
public:
    static constexpr char kHome[] = "home";
    static constexpr char kExclusive[] = "exclusive";
    static constexpr char kDeals[] = "deals";
    static constexpr char kCrm[] = "crm";
    static constexpr char kAi[] = "ai";
    static constexpr char kMaps[] = "maps";
    static constexpr char kIntelligenceMap[] = "intelligence_map";
    static constexpr char kTools[] = "tools";
    static constexpr char kCalls[] = "calls";
    static constexpr char kSupport[] = "support";
    static constexpr char kLeadStore[] = "lead_store";
    static constexpr char kFinance[] = "finance";
    static constexpr char kTeamManagement[] = "team_management";

    // Every key, in the order the maps hold them.
    static constexpr std::array<const char*, 13> kAll = {
        kHome,  kExclusive, kDeals,   kCrm,       kAi,      kMaps,          kIntelligenceMap,
        kTools, kCalls,     kSupport, kLeadStore, kFinance, kTeamManagement};

    static constexpr char kRoleManager[] = "manager";
    static constexpr char kRoleMember[] = "member";

    // "manager" in any letter case; every other text (a longer title too) is a non-manager role.
    [[nodiscard]] static bool isManagerRole(QStringView role);
    // Every key with the role's default: all granted but the lead store and finance; team
    // management only for a manager.
    [[nodiscard]] static TeamPermissions defaultsForRole(QStringView role);
    // The role's defaults overridden by the members of `value` that name a known key (when `value`
    // is an object; anything else keeps the defaults), then "home" forced on and "team_management"
    // forced off for a non-manager.
    [[nodiscard]] static TeamPermissions fromJson(const boost::json::value& value, QStringView role);
    // true, a number equal to 1, or a text that trimmed and lower-cased is 1, true, yes or on.
    [[nodiscard]] static bool grants(const boost::json::value& value);
};
