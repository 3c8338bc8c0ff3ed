// The user's home module layout (order and favourites) and where it is kept per user.
#pragma once

#include "services/module_controls/workspace_module_keys.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <set>

// An order of modules and the set of those that are not favourites. Every operation returns a new
// layout and leaves its input unchanged.
class ProviderHomeLayout {
public:
    ProviderHomeLayout() = default;
    ProviderHomeLayout(QList<ServiceKey> order, std::set<ServiceKey> hidden);

    // Every module in catalogue order, nothing hidden: the layout before anything is loaded.
    [[nodiscard]] static ProviderHomeLayout initial();

    [[nodiscard]] const QList<ServiceKey>& order() const { return m_order; }
    [[nodiscard]] const std::set<ServiceKey>& hidden() const { return m_hidden; }

    // A favourite: not hidden.
    [[nodiscard]] bool isVisible(ServiceKey key) const { return !m_hidden.contains(key); }
    // The favourites, in order.
    [[nodiscard]] QList<ServiceKey> visible() const;
    // Shows or hides `key`; hiding is refused (the same layout) while at most one module is visible.
    [[nodiscard]] ProviderHomeLayout withVisibility(ServiceKey key, bool visible) const;
    // Moves the module at `oldIndex` to the gap `newIndex` (counted before the module is taken out);
    // an index out of range gives the same layout.
    [[nodiscard]] ProviderHomeLayout reorder(int oldIndex, int newIndex) const;
    // addDeal first and visible, when the order holds it.
    [[nodiscard]] ProviderHomeLayout pinCloseDeal() const;

    // A layout of exactly the catalogue's modules: the ordered names first (known, first occurrence),
    // then the rest in catalogue order; hidden names of catalogue modules only; when that would hide
    // every module, the first one is shown.
    [[nodiscard]] static ProviderHomeLayout sanitize(const QList<ServiceKey>& catalogue,
                                                     const QStringList& hiddenNames,
                                                     const QStringList& orderedNames);
    // The reset layout: catalogue order with addDeal first; addDeal, zeltoMaps, crm, zeltoMonitor and
    // propertyInsights the only favourites.
    [[nodiscard]] static ProviderHomeLayout v2Defaults(const QList<ServiceKey>& catalogue);

    [[nodiscard]] QStringList orderNames() const;
    // In order of `order` (then any others by name), so what is stored does not depend on hashing.
    [[nodiscard]] QStringList hiddenNames() const;

    friend bool operator==(const ProviderHomeLayout&, const ProviderHomeLayout&) = default;

private:
    QList<ServiceKey> m_order;
    std::set<ServiceKey> m_hidden;
};

// Reads and writes a user's layout in the preference store. Stateless.
class ProviderHomeLayoutPreferences {
public:
    static constexpr QLatin1String kOrderPrefix{"provider_home_module_order_v1"};
    static constexpr QLatin1String kHiddenPrefix{"provider_home_module_hidden_v1"};

    // `prefix` + ":" + the user id clamped to 0 … 2147483648.
    [[nodiscard]] static QString key(QLatin1String prefix, std::int64_t userId);

    // The stored layout, sanitized against `catalogue`. Without a stored hidden list the favourites are
    // addDeal, zeltoMaps, crm, zeltoMonitor, propertyInsights and zeltoZero; a list that cannot be read
    // counts as absent. Nothing is written back.
    [[nodiscard]] static ProviderHomeLayout read(const QList<ServiceKey>& catalogue, std::int64_t userId);
    [[nodiscard]] QCoro::Task<ProviderHomeLayout> load(QList<ServiceKey> catalogue,
                                                       std::int64_t userId) const;
    // Writes both lists. A write that fails is handed to the application's error reporter; it never
    // throws (the layout stays in use in memory).
    [[nodiscard]] QCoro::Task<void> save(ProviderHomeLayout layout, std::int64_t userId) const;
    // save() without waiting, for the UI; returns whether both writes succeeded.
    static bool write(const ProviderHomeLayout& layout, std::int64_t userId);
};
