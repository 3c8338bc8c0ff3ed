// The sites list's state.
#include "screens/sites/sites_list_state.h"

#include "screens/sites/sites_backend.h"
#include "screens/sites/sites_screen_kit.h"

// Keeps the sites last answered by the backend in m_index and works out the shown list from them
// at each call, so search, filter and sort need no request. Loads, toggles and deletes run as
// static coroutines that take a weak alive token next to the state's pointer; after a wait the
// token is tested before the pointer is used. Toggles and deletes go through changeThenReload(),
// whose reload step is the same startLoad() and runLoad() pair as in load(). Only runLoad()
// replaces m_index, and that ends the life of pointers handed out by site() and visible().
const QStringList& SitesListState::filters() {
    static const QStringList list{QStringLiteral("all"), QStringLiteral("published"), QStringLiteral("draft"),
                                  QStringLiteral("unpublished")};
    return list;
}

QString SitesListState::filterLabel(const QString& filter) {
    if (filter == QLatin1String("all")) {
        return QStringLiteral("All");
    }
    // Raises the first letter: "draft" becomes "D" + "raft". A new filter key is therefore also
    // its own label.
    return filter.left(1).toUpper() + filter.mid(1);
}

const QStringList& SitesListState::sorts() {
    static const QStringList list{QStringLiteral("updated"), QStringLiteral("leads"), QStringLiteral("published")};
    return list;
}

QString SitesListState::sortLabel(const QString& sort) {
    if (sort == QLatin1String("leads")) {
        return QStringLiteral("Most leads");
    }
    if (sort == QLatin1String("published")) {
        return QStringLiteral("Published first");
    }
    return QStringLiteral("Latest updated");
}

// Both limits belong to the wider layout: 1100 gives 3 and 1099 gives 2; 700 gives 2 and 699 gives
// 1.
int SitesListState::columns(int width) {
    if (width >= 1100) {
        return 3;
    }
    return width >= 700 ? 2 : 1;
}

SitesListState::SitesListState() = default;
SitesListState::~SitesListState() = default;

void SitesListState::load() {
    startLoad();
    // A QCoro task starts at once and runs on when its handle is dropped, so nothing has to hold
    // it.
    QCoro::Task<void> loading = runLoad(m_alive, this);
    (void)loading;
}

void SitesListState::startLoad() {
    // A reload keeps the list on screen.
    m_loading = m_index.sites().isEmpty();
    m_error.reset();
    changed();
}

// `self` is a plain pointer that does not keep the state alive, which is why `alive` comes with
// it.
QCoro::Task<void> SitesListState::runLoad(std::weak_ptr<int> alive, SitesListState* self) {
    std::optional<QList<ZeltoSiteSummary>> answer;
    std::optional<QString> failure;
    try {
        QCoro::Task<QList<ZeltoSiteSummary>> call = sites_backend::get().sites();
        answer = co_await std::move(call);
    } catch (const std::exception& error) {
        failure = sites_kit::errorText(error);
    }
    // Tested after the wait on both paths, success and failure, before the first use of `self`.
    if (alive.expired()) {
        co_return;
    }
    if (answer) {
        self->m_index = ZeltoSitesListIndex(std::move(*answer));
    } else {
        // m_index is left as it was, so a failed reload keeps the earlier sites.
        self->m_error = failure;
    }
    self->m_loading = false;
    self->changed();
}

void SitesListState::setSearch(const QString& search) {
    m_search = search;
    changed();
}

void SitesListState::setFilter(const QString& filter) {
    m_filter = filter;
    changed();
}

void SitesListState::setSort(const QString& sort) {
    m_sort = sort;
    changed();
}

// The index gives positions in the order to show, and each becomes a pointer into m_index. Use the
// result at once and do not store it past a load.
std::vector<const ZeltoSiteSummary*> SitesListState::visible() const {
    std::vector<const ZeltoSiteSummary*> shown;
    const QList<ZeltoSiteSummary>& all = m_index.sites();
    for (const int index : m_index.visible(m_search, m_filter, ZeltoSitesListIndex::sortFromKey(m_sort))) {
        shown.push_back(&all[index]);
    }
    return shown;
}

const ZeltoSiteSummary* SitesListState::site(std::int64_t siteId) const {
    for (const ZeltoSiteSummary& entry : m_index.sites()) {
        if (entry.id == siteId) {
            return &entry;
        }
    }
    return nullptr;
}

// The order of the tests matters: an error counts as failed only with no sites to show, so a
// failed reload leaves the cards up. "No sites" comes before "no matches", which means that sites
// exist but the search or filter hides them all.
SitesListState::Body SitesListState::body() const {
    if (m_loading) {
        return Body::loading;
    }
    if (m_error && m_index.sites().isEmpty()) {
        return Body::failed;
    }
    if (m_index.sites().isEmpty()) {
        return Body::noSites;
    }
    return visible().empty() ? Body::noMatches : Body::sites;
}

void SitesListState::togglePublish(std::int64_t siteId) {
    const ZeltoSiteSummary* entry = site(siteId);
    if (entry == nullptr) {
        return;
    }
    // Set and reported before the request starts, so the card turns busy straight away.
    m_toggling = siteId;
    changed();
    // The published flag is read now and passed by value, as `entry` may not outlast the reload;
    // it decides between unpublish and publish.
    QCoro::Task<void> toggling = runToggle(m_alive, this, siteId, entry->isPublished());
    (void)toggling;
}

QCoro::Task<void> SitesListState::runToggle(std::weak_ptr<int> alive, SitesListState* self, std::int64_t siteId, bool published) {
    const SitesBackend& backend = sites_backend::get();
    QCoro::Task<bool> changing =
        sites_kit::changeThenReload(alive, published ? backend.unpublish(siteId) : backend.publish(siteId), [alive, self] {
            self->startLoad();
            return runLoad(alive, self);
        });
    co_await std::move(changing);
    if (alive.expired()) {
        co_return;
    }
    // Reached whether the change gave true or false, so the card does not stay busy after a
    // failure.
    self->m_toggling.reset();
    self->changed();
}

void SitesListState::remove(std::int64_t siteId) {
    QCoro::Task<void> removing = runRemove(m_alive, this, siteId);
    (void)removing;
}

// Uses no member after its wait, so it needs no test of its own; the token goes on to
// changeThenReload() and runLoad().
QCoro::Task<void> SitesListState::runRemove(std::weak_ptr<int> alive, SitesListState* self, std::int64_t siteId) {
    QCoro::Task<bool> removing = sites_kit::changeThenReload(
        alive, sites_backend::get().deleteSite(siteId),
        [alive, self] {
            self->startLoad();
            return runLoad(alive, self);
        },
        [] { sites_kit::toast(QStringLiteral("Site deleted")); });
    co_await std::move(removing);
}


