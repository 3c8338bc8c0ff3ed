// The desktop workspace's sections: ids, sidebar groups, the catalogue entries in both languages, the
// header configuration records, and what the entries read of the session.
#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <optional>

class QWidget;
struct ZeroAccessFacts;

// Declaration order; a value's name is its stored form ("PROVIDER_DESKTOP_LAST_SECTION").
enum class ProviderSectionId {
    home,
    deals,
    closeDeal,
    zeltoMaps,
    intelligenceMap,
    zeltoAcademy,
    zeltoMedia,
    weeklyBrief,
    zeltoAgent,
    zeltoAi,
    aiStudio,
    zeltoLeads,
    buyLeads,
    zeltoListings,
    zeltoRefer,
    zeltoConcierge,
    zeltoMonitor,
    pemqaMarketplace,
    financeRequests,
    overview,
    profile,
    wallet,
    walletHistory,
    bankDetails,
    helpDesk,
    propertyInsights,
    zeltoCalling,
    zeltoZero,
    zeltoRfp,
};

// Display order.
enum class ProviderNavGroupId { workspace, sales, growth, finance, support };

enum class ProviderSidebarMode { expanded, rail };

inline size_t qHash(ProviderNavGroupId group, size_t seed = 0) noexcept {
    return ::qHash(static_cast<int>(group), seed);
}
inline size_t qHash(ProviderSectionId section, size_t seed = 0) noexcept {
    return ::qHash(static_cast<int>(section), seed);
}

// One header action of a section ("Add Deal"): pressed with the widget that was pressed.
struct ProviderDesktopUtilityAction {
    QString label;
    QString icon;
    std::function<void(QWidget* context)> onPressed;
    bool primary = false;
};

// A section's header: title (carried, not shown: the header shows the section's title), subtitle and
// actions.
struct ProviderDesktopUtilityConfig {
    std::optional<QString> title;
    std::optional<QString> subtitle;
    QList<ProviderDesktopUtilityAction> actions;

    // `other` over this: its title and subtitle where it has them; its actions as a whole when it has
    // at least one, else these.
    [[nodiscard]] ProviderDesktopUtilityConfig mergeWith(const std::optional<ProviderDesktopUtilityConfig>& other) const;
};

struct ProviderNavItem {
    ProviderSectionId id{};
    ProviderNavGroupId group{};
    QString title;
    QString description;
    QString icon;
    // Absent: always offered.
    std::function<bool()> isVisible;
    // Absent or empty: no status.
    std::function<QString()> statusLabel;
    std::optional<ProviderDesktopUtilityConfig> utilityConfig;
    bool showShellHeader = false;
    bool showShellUtilityBar = false;
    bool allowFullscreen = false;

    [[nodiscard]] bool visible() const { return !isVisible || isVisible(); }
    // No section is announced without being openable in this version.
    [[nodiscard]] bool isComingSoon() const { return false; }
    [[nodiscard]] QString status() const { return statusLabel ? statusLabel() : QString(); }
};

// What the catalogue and the section rules read of the session, the configuration and the module
// controls; live() reads the process-wide stores, tests hand in their own.
struct SectionEnvironment {
    std::function<bool()> arabic;
    std::function<bool(QStringView feature)> canAccessTeamFeature;
    std::function<qint64()> totalBooking;
    std::function<bool()> onlinePaymentStatus;
    std::function<bool()> bankList;
    std::function<bool()> helpDeskList;
    // Signed in as an agent ("provider") or an employee ("handyman").
    std::function<bool()> signedIn;
    std::function<bool()> isEmployee;
    // The session's user type; absent: "handyman" for an employee, else "provider".
    std::function<QString()> userType;
    // The remote switch "zelto_intelligence_map_enabled" (on when absent or unreadable).
    std::function<bool()> intelligenceSwitchOn;
    // The map rollout for this platform is "off": no maps section at all.
    std::function<bool()> mapsOff;
    // A module key's effective status name: "enabled", "hidden", "locked", "maintenance" or another.
    std::function<QString(const QString& moduleKey)> moduleStatus;

    [[nodiscard]] static SectionEnvironment live();

    [[nodiscard]] bool moduleEnabled(const QString& key) const;
    [[nodiscard]] bool moduleHidden(const QString& key) const;
    // ZeroAccess::permitted over this environment: an agent, or an employee with both
    // "intelligence_map" and "ai".
    [[nodiscard]] bool zeroPermitted() const;
    // ZeroAccess::allowed: zeroPermitted and "workspace.zeltoZero" enabled.
    [[nodiscard]] bool zeroAllowed() const;
    // `userType`, else "handyman" for an employee and "provider" otherwise.
    [[nodiscard]] QString sessionUserType() const;
    // The feed's access facts read from this environment (its rules are ZeroAccess's).
    [[nodiscard]] ZeroAccessFacts zeroFacts() const;
    // IntelligenceV2Access::permitted over this environment: signed in, the switch on, and an agent or
    // an employee with "intelligence_map" (another user type: false).
    [[nodiscard]] bool intelligencePermitted() const;
    // intelligencePermitted and an agent or an employee with "ai".
    [[nodiscard]] bool propertyInsightsAllowed() const;
};

namespace provider_sections {

[[nodiscard]] QString name(ProviderSectionId id);
[[nodiscard]] std::optional<ProviderSectionId> fromName(const QString& name);
[[nodiscard]] QString groupName(ProviderNavGroupId group);
[[nodiscard]] std::optional<ProviderNavGroupId> groupFromName(const QString& name);
[[nodiscard]] const std::array<ProviderNavGroupId, 5>& groups();
[[nodiscard]] QString groupIcon(ProviderNavGroupId group);
// "Workspace" / "مساحة العمل", …
[[nodiscard]] QString groupTitle(ProviderNavGroupId group, bool arabic);
// The 21 module sections of the sidebar's module filter and the module counts.
[[nodiscard]] bool isModuleSection(ProviderSectionId id);
// The section's module-control key; none for home, overview, profile, bank details and help desk.
[[nodiscard]] std::optional<QString> moduleControlKey(ProviderSectionId id);
// Sections whose tile reads "Open" or "Locked" rather than their own status.
[[nodiscard]] bool isAccessLabelled(ProviderSectionId id);
// "maps.rollout" meta "modes" "windows" is "off".
[[nodiscard]] bool mapRolloutOff();

// Opens a section by id (the shell's selection with its checks and fallback); the header actions of
// the home section use it.
using SelectBySection = std::function<void(ProviderSectionId id)>;

// The catalogue in table order, in the environment's language; without a maps section while the map
// rollout is off. Cheap: no page is built.
[[nodiscard]] QList<ProviderNavItem> buildItems(const SectionEnvironment& environment,
                                                const SelectBySection& selectBySection = {});

}  // namespace provider_sections
