// The launches list's state: the projects of a fixed Dubai box (up to 450, loaded page by page with the
// search text and the filters, debounced by 280 ms, one load at a time), filtered on the client and
// sorted by the chosen key; and the run's bookmarked projects (memory only).
#pragma once

#include "models/projects/project_filters.h"
#include "models/projects/project_record.h"
#include "networks/projects/project_api_service.h"
#include "platform/subscription.h"
#include "services/maps/map_experience_resolver.h"
#include "services/projects/filters_controller.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

namespace maps {

// The bookmarked projects of this run (by Project::stableId); nothing is stored, so every start is empty.
class SavedProjectsStore : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static SavedProjectsStore& instance();

    [[nodiscard]] const QSet<QString>& ids() const { return m_ids; }
    [[nodiscard]] bool contains(const QString& id) const { return m_ids.contains(id); }
    // Removes the id when present, adds it otherwise, and notifies.
    void toggle(const QString& id);
    // Forgets every bookmark (tests).
    void clear();

Q_SIGNALS:
    void changed();

private:
    QSet<QString> m_ids;
};

struct LaunchSort {
    QString key;
    QString label;
};

class LaunchesListState : public QObject, public MapsTabRefreshable {
    Q_OBJECT
public:
    static constexpr int kBudget = 450;
    static constexpr std::chrono::milliseconds kDebounce{280};
    // South-west (24.8, 54.7), north-east (25.6, 55.8).
    static const projects::MapBounds kBounds;

    using Fetcher = std::function<QCoro::Task<QList<projects::Project>>(
        projects::MapBounds, projects::ProjectFilters, int budget, QString search, projects::ProjectsInBoundsOptions)>;

    // Over a new classic client (ApiService).
    explicit LaunchesListState(QObject* parent = nullptr);
    // Over `fetcher` (tests and other hosts).
    explicit LaunchesListState(Fetcher fetcher, QObject* parent = nullptr);
    ~LaunchesListState() override;

    // Loads when nothing loads and the list is empty or the last load failed.
    void ensureLoaded() override;
    // Loads now (one at a time: a request while one runs is loaded once after it).
    void refresh();
    // Loads after 280 ms of quiet.
    void scheduleRefresh();
    void setSearchText(const QString& text);
    // Empties the search text and loads now (the search bar's clear icon).
    void clearSearch();
    // Re-sorts the shown projects without a request; an unknown key sorts as "featured".
    void setSort(const QString& key);
    // Replaces the filters (a copy of a panel's draft); the change schedules a load.
    void applyFilters(const projects::ProjectFilters& filters);
    // The empty view's "Clear filters": filters and search emptied, then a load.
    void clearFiltersAndSearch();

    [[nodiscard]] projects::FiltersController& filtersController() { return m_filters; }
    [[nodiscard]] const projects::ProjectFilters& filters() const { return m_filters.filters(); }
    [[nodiscard]] const QString& searchText() const { return m_search; }
    [[nodiscard]] const QString& sort() const { return m_sort; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] const QString& error() const { return m_error; }
    [[nodiscard]] const QList<projects::Project>& items() const { return m_items; }
    // The panel's result count: the number of items.
    [[nodiscard]] int matchCount() const { return static_cast<int>(m_items.size()); }
    // "No launches found" offers "Clear filters" only while filters are active.
    [[nodiscard]] bool offersClearFilters() const { return m_filters.hasFilters(); }
    // What the list area shows.
    enum class View { error, cards, empty };
    [[nodiscard]] View view() const;

    // "featured", "price_asc", "price_desc", "area_desc" with their menu texts.
    [[nodiscard]] static QList<LaunchSort> sorts();
    // In place, by `key` (featured: status rank, then name without case).
    static void sortItems(QList<projects::Project>& items, const QString& key);
    // "available" 0, "launch" 1, "sold_out" 2, else 3 (trimmed, lower case).
    [[nodiscard]] static int statusRank(const QString& status);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> runRefresh(int generation);
    void applyPage(const QList<projects::Project>& projects);

    Fetcher m_fetcher;
    std::unique_ptr<projects::ApiService> m_api;
    projects::FiltersController m_filters;
    platform::Subscription m_filtersSubscription;
    QString m_search;
    QString m_sort = QStringLiteral("featured");
    TimerHandle m_refreshTimer;
    bool m_loading = false;
    bool m_refreshPending = false;
    bool m_busy = false;
    QString m_error;
    QList<projects::Project> m_items;
    int m_generation = 0;
};

}  // namespace maps
