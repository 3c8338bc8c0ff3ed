// The tab dashboard's rules and state.
#include "screens/workspace/mobile/provider_dashboard_state.h"

#include "services/module_controls/module_gate_service.h"

#include <QUrl>

#include <boost/json/value.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace provider_dashboard {

MapExperienceMode mapModeFromControl(const std::optional<ZeltoModuleControl>& control) {
    return MapExperienceResolver::fromControl(control);
}

MapExperienceMode resolveMapExperience() {
    return MapExperienceResolver::resolve();
}

QList<DashboardPageEntry> dashboardPages(const DashboardConditions& conditions) {
    // For an agent the permission callback is never consulted. For an employee a missing callback
    // counts as a refusal, so default conditions leave an employee with the home page alone.
    const auto allowed = [&conditions](const char* key) {
        return !conditions.employeeMode ||
               (conditions.canAccessTeamFeature && conditions.canAccessTeamFeature(QString::fromLatin1(key)));
    };
    QList<DashboardPageEntry> pages;
    // Appended without a condition, so the list is never empty and index 0 is valid; validIndex()
    // and currentPage() rely on that.
    pages.append(
        {DashboardPage::home, std::nullopt,
         ZeltoBottomBarTab{QStringLiteral("Home"), QStringLiteral("home"), QStringLiteral("home_filled")}});
    if (allowed("exclusive")) {
        pages.append(
            {DashboardPage::exclusive, QStringLiteral("workspace.exclusiveCatalog"),
             ZeltoBottomBarTab{QStringLiteral("Exclusive"), QStringLiteral("workspace_premium_outlined"),
                               QStringLiteral("workspace_premium")}});
    }
    if (allowed("deals")) {
        pages.append({DashboardPage::deals, QStringLiteral("workspace.deals"),
                      ZeltoBottomBarTab{QStringLiteral("Deals"), QStringLiteral("handshake_outlined"),
                                        QStringLiteral("handshake")}});
    }
    if (allowed("maps") && conditions.mapMode != MapExperienceMode::off) {
        pages.append({DashboardPage::map, QStringLiteral("workspace.zeltoMaps"),
                      ZeltoBottomBarTab{QStringLiteral("Maps"), QStringLiteral("map_outlined"),
                                        QStringLiteral("map")}});
    }
    // Has to stay the last append: barCount() looks for this page only at the end of the list, and
    // tabs() takes the entries before it.
    if (allowed("intelligence_map")) {
        pages.append(
            {DashboardPage::intelligenceMap, QStringLiteral("workspace.intelligenceMap"), std::nullopt});
    }
    return pages;
}

int barCount(const QList<DashboardPageEntry>& pages) {
    const auto count = static_cast<int>(pages.size());
    if (!pages.isEmpty() && pages.back().page == DashboardPage::intelligenceMap) {
        return count - 1;
    }
    return count;
}

int validIndex(int index, int pageCount) {
    return index < 0 || index >= pageCount ? 0 : index;
}

double sideInset(double windowWidth) {
    if (windowWidth < 600) {
        return 8;
    }
    if (windowWidth < 1100) {
        return 10;
    }
    if (windowWidth < 1600) {
        return 12;
    }
    return 16;
}

double barHeight(double uiScale, double textScale) {
    // The second term lets large text grow the bar. At both scales 1 it is max(76, 62) = 76; at
    // text scale 2 it is max(76, 84) = 84.
    return std::max(76 * uiScale, 2 * (11 * textScale) + 40);
}

bool usesDesktopWorkspace(double windowWidth, bool employeeMode) {
    return !employeeMode && windowWidth >= kDesktopWorkspaceWidth;
}

bool isProfilePhotoAddress(const QString& address) {
    if (!address.startsWith(QLatin1String("https://")) && !address.startsWith(QLatin1String("http://"))) {
        return false;
    }
    // Strict mode makes a malformed address invalid; QUrl's default tolerant mode would try to
    // repair it.
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() &&
           (url.path().isEmpty() || url.path().startsWith(QLatin1Char('/')));
}

}  // namespace provider_dashboard

using namespace provider_dashboard;

// The initial index is stored unchecked and the page list is still empty here; the rebuild() at
// the end fills the list and makes the index valid.
ProviderDashboardState::ProviderDashboardState(bool employeeMode, std::optional<int> initialIndex,
                                               ConditionsSource conditions, QObject* parent)
    : QObject(parent),
      m_employeeMode(employeeMode),
      m_conditions(std::move(conditions)),
      m_currentIndex(initialIndex.value_or(0)) {
    m_menu.setShownCheck([this] { return m_shown; });
    // Menu changes are passed on as changed(), so a view can follow pages and menus through one
    // signal.
    connect(&m_menu, &QuickActionMenuState::changed, this, &ProviderDashboardState::changed);
    rebuild();
}

const DashboardPageEntry& ProviderDashboardState::currentPage() const {
    return m_pages.at(m_currentIndex);
}

int ProviderDashboardState::barCount() const {
    return provider_dashboard::barCount(m_pages);
}

QList<ZeltoBottomBarTab> ProviderDashboardState::tabs() const {
    QList<ZeltoBottomBarTab> list;
    for (int i = 0; i < barCount(); ++i) {
        list.append(m_pages.at(i).tab.value_or(ZeltoBottomBarTab{}));
    }
    return list;
}

int ProviderDashboardState::selectedBarEntry() const {
    // With all five pages the bar has four entries, so index 4, the intelligence map, gives -1.
    return m_currentIndex < barCount() ? m_currentIndex : -1;
}

bool ProviderDashboardState::isV3MapTab() const {
    return currentPage().page == DashboardPage::map && m_mapMode == MapExperienceMode::v3;
}

// Pages, map mode and index are updated together before changed() is emitted, so listeners see a
// matching set. The signal goes out even when nothing differs.
void ProviderDashboardState::rebuild() {
    DashboardConditions conditions = m_conditions ? m_conditions() : DashboardConditions{};
    // Overrides whatever the source filled in; the mode given at construction decides.
    conditions.employeeMode = m_employeeMode;
    m_mapMode = conditions.mapMode;
    m_pages = dashboardPages(conditions);
    m_currentIndex = validIndex(m_currentIndex, static_cast<int>(m_pages.size()));
    Q_EMIT changed();
}

void ProviderDashboardState::onModuleControlsChanged() {
    if (!m_shown) {
        return;
    }
    DashboardConditions conditions = m_conditions ? m_conditions() : DashboardConditions{};
    conditions.employeeMode = m_employeeMode;
    const auto count = static_cast<int>(dashboardPages(conditions).size());
    // Must run before rebuild(), whose validIndex() would send the index home instead. Going from
    // five pages to four, index 4 becomes 3 here rather than 0.
    if (m_currentIndex >= count) {
        m_currentIndex = count - 1;
    }
    rebuild();
}

void ProviderDashboardState::onProviderAllBooking(const QVariant& payload) {
    // The type is checked first because QVariant would also convert a string such as "2" or a bool
    // to a number.
    if (payload.typeId() != QMetaType::Int && payload.typeId() != QMetaType::LongLong &&
        payload.typeId() != QMetaType::UInt && payload.typeId() != QMetaType::ULongLong) {
        return;
    }
    bool ok = false;
    const qlonglong index = payload.toLongLong(&ok);
    if (!ok) {
        return;
    }
    // Range-checked before narrowing: 4294967297 cast straight to int would typically become 1 and
    // select a real page. The -1 is turned into 0 by rebuild() before changed() is emitted.
    m_currentIndex = index < 0 || index > std::numeric_limits<int>::max() ? -1 : static_cast<int>(index);
    rebuild();
}

void ProviderDashboardState::setIndex(int index) {
    m_currentIndex = index;
    rebuild();
}

// Hands over to a static coroutine holding a QPointer, since this object may be destroyed while
// the menus close.
QCoro::Task<ProviderDashboardState::TapOutcome> ProviderDashboardState::tapBarEntry(int entry) {
    return tap(QPointer<ProviderDashboardState>(this), entry);
}

QCoro::Task<void> ProviderDashboardState::reselectBarEntry() {
    return reselect(QPointer<ProviderDashboardState>(this));
}

QCoro::Task<void> ProviderDashboardState::returnFromMapToHome() {
    return backToHome(QPointer<ProviderDashboardState>(this));
}

QCoro::Task<ProviderDashboardState::TapOutcome> ProviderDashboardState::tap(
    QPointer<ProviderDashboardState> self, int entry) {
    if (!self) {
        co_return TapOutcome::none;
    }
    QCoro::Task<void> closing = self->m_menu.closeFloatingMenus();
    co_await std::move(closing);
    // Everything is checked again after the wait: the object may be gone, the dashboard hidden, or
    // the pages rebuilt with fewer entries.
    if (!self || !self->m_shown || entry < 0 || entry >= self->m_pages.size()) {
        co_return TapOutcome::none;
    }
    // Returns before setIndex(), so no changed() comes from this step; opening the workspace is
    // left to the caller.
    if (self->m_pages.at(entry).page == DashboardPage::map && self->m_mapMode == MapExperienceMode::v3) {
        co_return TapOutcome::openMapsWorkspace;
    }
    self->setIndex(entry);
    co_return TapOutcome::selected;
}

QCoro::Task<void> ProviderDashboardState::reselect(QPointer<ProviderDashboardState> self) {
    if (!self) {
        co_return;
    }
    QCoro::Task<void> closing = self->m_menu.closeFloatingMenus();
    co_await std::move(closing);
}

QCoro::Task<void> ProviderDashboardState::backToHome(QPointer<ProviderDashboardState> self) {
    if (!self) {
        co_return;
    }
    QCoro::Task<void> closing = self->m_menu.closeFloatingMenus();
    co_await std::move(closing);
    // Already being home skips the rebuild and its signal.
    if (self && self->m_shown && self->m_currentIndex != 0) {
        self->setIndex(0);
    }
}

ProviderDashboardState::BackOutcome ProviderDashboardState::backRequested(Clock* clock) {
    const std::chrono::milliseconds now = (clock != nullptr ? *clock : appClock()).monotonic();
    // Presses at 0 and 1999 ms leave; a second at exactly 2000 ms stays and opens a new window.
    // Leaving clears the stored time, so the next press counts as a first one.
    if (m_lastBack && now - *m_lastBack < kBackExitWindow) {
        m_lastBack.reset();
        return BackOutcome::leave;
    }
    m_lastBack = now;
    return BackOutcome::stay;
}
