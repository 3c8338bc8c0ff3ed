// Which workspace modules the home's module grid offers a user, and how the grid pages and measures them.
#pragma once

#include "screens/home/modules/provider_home_layout.h"
#include "services/module_controls/workspace_module_keys.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

struct ServiceDefinition;

enum class HomeModulesTab { all, favorites };

namespace home_modules {

inline constexpr int kPageSize = 6;

// The modules a role allows, before presentation: an agent every module in catalogue order; an
// employee the modules of the team permissions `canAccess` grants, in the team table's order (never
// pemqaMarketplace).
[[nodiscard]] QList<ServiceKey> roleCatalog(bool employeeMode,
                                            const std::function<bool(QStringView)>& canAccess);
// Without mediaHub, zeltoExclusive and training, order kept.
[[nodiscard]] QList<ServiceKey> homeCatalogForPresentation(const QList<ServiceKey>& keys);
// The role's modules for presentation, less those `isHidden` reports hidden by their module control.
[[nodiscard]] QList<ServiceKey> catalogFor(bool employeeMode,
                                           const std::function<bool(QStringView)>& canAccess,
                                           const std::function<bool(ServiceKey)>& isHidden);
// catalogFor the signed-in user (the session's team permissions, the module gate's controls).
[[nodiscard]] QList<ServiceKey> moduleCatalogForCurrentUser(bool employeeMode);

// The grid's modules: the layout's order restricted to the catalogue, then the catalogue modules the
// order lacks; on the favourites tab only the layout's favourites.
[[nodiscard]] QList<ServiceKey> moduleList(const ProviderHomeLayout& layout,
                                           const QList<ServiceKey>& catalogue, HomeModulesTab tab);
// The whole list when expanded, else its first six.
[[nodiscard]] QList<ServiceKey> visibleHomeModulePage(const QList<ServiceKey>& keys, bool expanded);
// The "Show all modules" / "Show less" button shows for more than six modules.
[[nodiscard]] bool showsToggle(const QList<ServiceKey>& keys);

// The grid on `width` logical pixels at text scale `textScale`.
struct GridMetrics {
    int columns = 1;
    double cardWidth = 0;
    // Two columns: 112 × the text scale clamped to 1 … 1.6; one column: as high as the content.
    std::optional<double> cardHeight;
};
[[nodiscard]] GridMetrics gridMetrics(double width, double textScale);
inline constexpr double kGridSpacing = 8;

// The texts a module card shows (crm has a home subtitle of its own).
[[nodiscard]] QString moduleTitle(const ServiceDefinition& definition);
[[nodiscard]] QString moduleSubtitle(const ServiceDefinition& definition);

}  // namespace home_modules
