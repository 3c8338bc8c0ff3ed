// The tab dashboard's rules and state: which pages and tabs a user has, which one shows, the bar's
// measures, the double-press back rule and the assistant and support menus. No widgets here;
// ProviderDashboardScreen (provider_dashboard_screen.h) draws it.
//
// The pages and tabs are rebuilt from the same conditions in the same order, so page n and tab n
// belong together; the intelligence map page, when present, is always last and never on the bar.
#pragma once

#include "screens/workspace/quick_actions/quick_action_menu_state.h"
#include "services/maps/map_experience_resolver.h"
#include "services/module_controls/module_control.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <chrono>
#include <functional>
#include <optional>

namespace provider_dashboard {

// The generation of the map experience: the maps resolver's (services/maps/map_experience_resolver.h).
using ::MapExperienceMode;
// The resolver's reading of one control.
[[nodiscard]] MapExperienceMode mapModeFromControl(const std::optional<ZeltoModuleControl>& control);
// The mode from the process-wide module controls (MapExperienceResolver::resolve).
[[nodiscard]] MapExperienceMode resolveMapExperience();
inline constexpr QLatin1String kMapsRolloutKey = MapExperienceResolver::kRolloutKey;

enum class DashboardPage { home, exclusive, deals, map, intelligenceMap };

// One bar entry: its English label (the copy table's key), its icon and its icon while selected.
struct ZeltoBottomBarTab {
    QString label;
    QString icon;
    QString selectedIcon;
    friend bool operator==(const ZeltoBottomBarTab&, const ZeltoBottomBarTab&) = default;
};

struct DashboardPageEntry {
    DashboardPage page = DashboardPage::home;
    std::optional<QString> moduleKey;      // the module boundary's key; none for the home page
    std::optional<ZeltoBottomBarTab> tab;  // none for the intelligence map page
};

// What decides the pages: employee mode, the team permissions an employee holds, the map generation.
struct DashboardConditions {
    bool employeeMode = false;
    std::function<bool(const QString& key)> canAccessTeamFeature;
    MapExperienceMode mapMode = MapExperienceMode::classic;
};

// Home always; exclusive, deals and map (unless the map generation is off) when allowed for
// "exclusive", "deals" and "maps"; the intelligence map when allowed for "intelligence_map". Allowed
// means: not an employee, or the employee holds the permission.
[[nodiscard]] QList<DashboardPageEntry> dashboardPages(const DashboardConditions& conditions);
// The tabs on the bar: one less than the pages when the last page is the intelligence map.
[[nodiscard]] int barCount(const QList<DashboardPageEntry>& pages);
// The page index made valid: a negative one or one past the pages shows the home page.
[[nodiscard]] int validIndex(int index, int pageCount);
// The side inset of the bar area: 8 under 600, 10 under 1100, 12 under 1600, else 16.
[[nodiscard]] double sideInset(double windowWidth);
// The bar height: the larger of 76 × the UI scale and twice the text scale's size of 11, plus 40.
[[nodiscard]] double barHeight(double uiScale, double textScale);
// An agent's dashboard hands the window to the desktop workspace from 600 logical pixels; an
// employee always has the tab dashboard.
inline constexpr double kDesktopWorkspaceWidth = 600;
[[nodiscard]] bool usesDesktopWorkspace(double windowWidth, bool employeeMode);
// A profile photo address that shows the photo: it parses with an absolute path and starts with
// "https://" or "http://"; anything else shows the person icon.
[[nodiscard]] bool isProfilePhotoAddress(const QString& address);

inline constexpr char kProviderAllBookingEvent[] = "providerAllBooking";
inline constexpr QLatin1String kTabletDesktopViewKey{"PROVIDER_TABLET_DESKTOP_VIEW"};
inline constexpr QLatin1String kForceUpdateKey{"FORCE_UPDATE_PROVIDER_APP"};
inline constexpr QLatin1String kAutoUpdateKey{"AUTO_UPDATE"};
inline constexpr std::chrono::milliseconds kForceUpdateDelay{3'000};
inline constexpr std::chrono::milliseconds kBackExitWindow{2'000};

}  // namespace provider_dashboard

// The tab dashboard's state. Conditions are read again on every rebuild (module controls change,
// "providerAllBooking", a page opened or closed), from the source handed in.
class ProviderDashboardState final : public QObject {
    Q_OBJECT
public:
    using ConditionsSource = std::function<provider_dashboard::DashboardConditions()>;
    enum class TapOutcome { none, selected, openMapsWorkspace };
    enum class BackOutcome { stay, leave };

    ProviderDashboardState(bool employeeMode, std::optional<int> initialIndex, ConditionsSource conditions,
                           QObject* parent = nullptr);

    [[nodiscard]] bool employeeMode() const { return m_employeeMode; }
    [[nodiscard]] int currentIndex() const { return m_currentIndex; }
    [[nodiscard]] const QList<provider_dashboard::DashboardPageEntry>& pages() const { return m_pages; }
    [[nodiscard]] const provider_dashboard::DashboardPageEntry& currentPage() const;
    [[nodiscard]] provider_dashboard::MapExperienceMode mapMode() const { return m_mapMode; }
    [[nodiscard]] int barCount() const;
    // The bar's tabs, in order.
    [[nodiscard]] QList<provider_dashboard::ZeltoBottomBarTab> tabs() const;
    // The selected bar entry, or -1 while a page without a bar entry shows.
    [[nodiscard]] int selectedBarEntry() const;
    // The third-generation map page is on screen: no bar and no quick-action button.
    [[nodiscard]] bool isV3MapTab() const;
    [[nodiscard]] bool showsBar() const { return !isV3MapTab(); }

    [[nodiscard]] QuickActionMenuState& menu() { return m_menu; }
    [[nodiscard]] const QuickActionMenuState& menu() const { return m_menu; }

    // Whether the dashboard is on screen; every step after a wait checks it.
    void setShown(bool shown) { m_shown = shown; }
    [[nodiscard]] bool isShown() const { return m_shown; }

    // Reads the conditions again and keeps the index valid (a position past the pages shows home).
    void rebuild();
    // The module controls changed: with n pages now, an index of n or more becomes n − 1.
    void onModuleControlsChanged();
    // "providerAllBooking": an integer payload becomes the index (home when outside the pages);
    // anything else changes nothing.
    void onProviderAllBooking(const QVariant& payload);

    // A tap on bar entry n: closes the menus first; the map while the generation is v3 opens the maps
    // workspace over the dashboard (the index stays), any other entry shows its page.
    QCoro::Task<TapOutcome> tapBarEntry(int entry);
    // A tap on the selected entry closes the menus; nothing else.
    QCoro::Task<void> reselectBarEntry();
    // The map pages' back action: closes the menus and shows the home page.
    QCoro::Task<void> returnFromMapToHome();

    // A back request while the dashboard is the top page: the first one stays (and the view shows
    // "Press back again to exit app"), a second within 2 s leaves. Timed on `clock` (appClock()).
    [[nodiscard]] BackOutcome backRequested(Clock* clock = nullptr);

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<TapOutcome> tap(QPointer<ProviderDashboardState> self, int entry);
    static QCoro::Task<void> reselect(QPointer<ProviderDashboardState> self);
    static QCoro::Task<void> backToHome(QPointer<ProviderDashboardState> self);
    void setIndex(int index);

    bool m_employeeMode;
    ConditionsSource m_conditions;
    QList<provider_dashboard::DashboardPageEntry> m_pages;
    provider_dashboard::MapExperienceMode m_mapMode = provider_dashboard::MapExperienceMode::classic;
    int m_currentIndex = 0;
    bool m_shown = true;
    std::optional<std::chrono::milliseconds> m_lastBack;
    QuickActionMenuState m_menu;
};
