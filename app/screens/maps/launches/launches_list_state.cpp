// The launches list's state and the run's bookmarks.
#include "screens/maps/launches/launches_list_state.h"

#include "services/projects/project_matching.h"
#include "ui/presentation/design_context.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <exception>
#include <limits>

namespace maps {
namespace {
Q_LOGGING_CATEGORY(lcLaunches, "zelto.maps.launches")
}  // namespace

// ---- SavedProjectsStore ----

SavedProjectsStore& SavedProjectsStore::instance() {
    static SavedProjectsStore store;
    return store;
}

void SavedProjectsStore::toggle(const QString& id) {
    // The change is made on a copy, so an id passed by reference out of ids() stays valid until
    // the set is replaced, and listeners of changed() already find the new set.
    QSet<QString> next = m_ids;
    if (next.contains(id)) {
        next.remove(id);
    } else {
        next.insert(id);
    }
    m_ids = std::move(next);
    Q_EMIT changed();
}

void SavedProjectsStore::clear() {
    m_ids.clear();
    Q_EMIT changed();
}

// ---- LaunchesListState ----

const projects::MapBounds LaunchesListState::kBounds{{24.8, 54.7}, {25.6, 55.8}};

LaunchesListState::LaunchesListState(QObject* parent) : LaunchesListState(Fetcher{}, parent) {
    m_api = std::make_unique<projects::ApiService>();
    // The fetcher keeps a plain pointer to the object m_api owns, so m_api must stay in place for
    // as long as m_fetcher can be called.
    projects::ApiService* api = m_api.get();
    m_fetcher = [api](projects::MapBounds bounds, projects::ProjectFilters filters, int budget, QString search,
                      projects::ProjectsInBoundsOptions options) {
        return api->getProjectsInBounds(bounds, std::move(filters), budget, std::move(search), std::move(options));
    };
}

LaunchesListState::LaunchesListState(Fetcher fetcher, QObject* parent) : QObject(parent), m_fetcher(std::move(fetcher)) {
    // The listener captures this. Its subscription is declared after m_filters, so it is destroyed
    // before the controller it listens to.
    m_filtersSubscription = m_filters.addListener([this] {
        scheduleRefresh();
        Q_EMIT changed();
    });
}

LaunchesListState::~LaunchesListState() = default;

QList<LaunchSort> LaunchesListState::sorts() {
    return {{QStringLiteral("featured"), QStringLiteral("Featured")},
            {QStringLiteral("price_asc"), QStringLiteral("Price: Low → High")},
            {QStringLiteral("price_desc"), QStringLiteral("Price: High → Low")},
            {QStringLiteral("area_desc"), QStringLiteral("Largest area")}};
}

int LaunchesListState::statusRank(const QString& status) {
    // " Launch " ranks 1, while "sold out" without the underscore ranks 3.
    const QString key = status.trimmed().toLower();
    if (key == QLatin1String("available")) {
        return 0;
    }
    if (key == QLatin1String("launch")) {
        return 1;
    }
    if (key == QLatin1String("sold_out")) {
        return 2;
    }
    return 3;
}

// The sorts are stable, so equal projects keep the order they came in. Rising prices compare
// minPrice and falling ones maxPrice: a project priced 1 to 9 comes before one priced 2 to 5 in
// both orders.
void LaunchesListState::sortItems(QList<projects::Project>& items, const QString& key) {
    using projects::Project;
    if (key == QLatin1String("price_asc")) {
        std::stable_sort(items.begin(), items.end(), [](const Project& a, const Project& b) {
            // A missing price counts as infinite and goes last: 5, none, 2 becomes 2, 5, none. The
            // falling sorts use -1 for the same end.
            constexpr double last = std::numeric_limits<double>::infinity();
            return a.minPrice.value_or(last) < b.minPrice.value_or(last);
        });
    } else if (key == QLatin1String("price_desc")) {
        std::stable_sort(items.begin(), items.end(), [](const Project& a, const Project& b) {
            return a.maxPrice.value_or(-1) > b.maxPrice.value_or(-1);
        });
    } else if (key == QLatin1String("area_desc")) {
        std::stable_sort(items.begin(), items.end(), [](const Project& a, const Project& b) {
            return a.maxArea.value_or(-1) > b.maxArea.value_or(-1);
        });
    } else {
        std::stable_sort(items.begin(), items.end(), [](const Project& a, const Project& b) {
            const int rankA = statusRank(a.status);
            const int rankB = statusRank(b.status);
            if (rankA != rankB) {
                return rankA < rankB;
            }
            return a.name.toLower() < b.name.toLower();
        });
    }
}

LaunchesListState::View LaunchesListState::view() const {
    // A failed load hides the projects still held in m_items. While busy, the answer is cards even
    // with an empty list, so a first load doesn't pass for an empty result.
    if (!m_busy && !m_error.isEmpty()) {
        return View::error;
    }
    if (m_busy || !m_items.isEmpty()) {
        return View::cards;
    }
    return View::empty;
}

void LaunchesListState::ensureLoaded() {
    if (!m_loading && (m_items.isEmpty() || !m_error.isEmpty())) {
        refresh();
    }
}

void LaunchesListState::scheduleRefresh() {
    QPointer<LaunchesListState> self(this);
    // The handle is kept so that clearSearch() and clearFiltersAndSearch() can cancel the wait and
    // load at once.
    m_refreshTimer = appClock().singleShot(kDebounce, [self] {
        if (self) {
            self->refresh();
        }
    });
}

void LaunchesListState::refresh() {
    // Requests made during a load collapse into one flag, so three of them still lead to a single
    // further load.
    if (m_loading) {
        m_refreshPending = true;
        return;
    }
    // The flags are set before changed() goes out, so a listener that calls refresh() or
    // ensureLoaded() from it can't start a second load.
    m_loading = true;
    m_busy = true;
    m_error.clear();
    Q_EMIT changed();
    // The coroutine runs on after this local task object is gone; its results come back through
    // the members and changed().
    QCoro::Task<void> running = runRefresh(++m_generation);
}

QCoro::Task<void> LaunchesListState::runRefresh(int generation) {
    QPointer<LaunchesListState> self(this);
    projects::ProjectsInBoundsOptions options;
    options.requireLocation = false;
    options.isCancelled = [self, generation] { return !self || self->m_generation != generation; };
    options.onPage = [self](const QList<projects::Project>& collected, bool) {
        if (self) {
            self->applyPage(collected);
        }
    };
    QString failure;
    try {
        // Filters and search text are taken as they are now; later edits need another load. The
        // call sits inside the try, so an exception thrown before the first wait is caught too.
        QCoro::Task<QList<projects::Project>> fetching =
            m_fetcher(kBounds, m_filters.filters().copy(), kBudget, m_search, std::move(options));
        const QList<projects::Project> all = co_await std::move(fetching);
        // The final list isn't needed, as the projects reach m_items through onPage.
        Q_UNUSED(all);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self) {
        co_return;
    }
    // Tests for null, not empty: an exception with an empty message still counts as a failure.
    if (!failure.isNull()) {
        qCInfo(lcLaunches) << "launches failed to load:" << failure;
        self->m_error = design::context().copy(QStringLiteral("Failed to load projects:"));
    }
    self->m_loading = false;
    self->m_busy = false;
    // The pending load goes through the debounce, so it starts 280 ms after this one ends.
    if (self->m_refreshPending) {
        self->m_refreshPending = false;
        self->scheduleRefresh();
    }
    Q_EMIT self->changed();
}

void LaunchesListState::applyPage(const QList<projects::Project>& projects) {
    // Each page replaces the whole list, using the filters and sort of this moment rather than
    // those the load started with. After it m_busy is off while m_loading stays on until the last
    // page.
    QList<projects::Project> shown = map_shared::applyClientFilters(projects, m_filters.filters());
    sortItems(shown, m_sort);
    m_items = std::move(shown);
    m_busy = false;
    Q_EMIT changed();
}

void LaunchesListState::setSearchText(const QString& text) {
    if (text == m_search) {
        return;
    }
    m_search = text;
    scheduleRefresh();
    Q_EMIT changed();
}

void LaunchesListState::clearSearch() {
    m_search.clear();
    m_refreshTimer.cancel();
    refresh();
}

void LaunchesListState::setSort(const QString& key) {
    m_sort = key;
    QList<projects::Project> sorted = m_items;
    sortItems(sorted, m_sort);
    m_items = std::move(sorted);
    Q_EMIT changed();
}

void LaunchesListState::applyFilters(const projects::ProjectFilters& filters) { m_filters.setFilters(filters.copy()); }

void LaunchesListState::clearFiltersAndSearch() {
    m_filters.reset();
    m_search.clear();
    // The reset's own scheduled load is replaced by this one.
    m_refreshTimer.cancel();
    refresh();
}

}  // namespace maps
