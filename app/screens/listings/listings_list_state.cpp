/*
 * Holds one kind of listing with its filter, search and sort, and tells listeners when something
 * changes. A load replaces the listings and rebuilds the index over them; visible then reads that
 * index with the current choices. Pointers handed out lead into the held vector and last only
 * until the next successful load.
 */
#include "screens/listings/listings_list_state.h"

#include "networks/listings/zelto_listing_api.h"
#include "services/listings/pocket_registry.h"

PocketIdCheck registryPocketCheck() {
    return [](qint64 id) { return ZeltoPocketRegistry::isPocket(id); };
}

// Either source is enough: a listing whose own data doesn't say pocket still counts as one if the
// registry knows its id. With an empty check the listing's data decides alone.
bool isPocketListing(const ZeltoListingItem& item, const PocketIdCheck& registryKnows) {
    return listing_status::isPocket(item) || (registryKnows && registryKnows(item.id));
}

std::vector<ZeltoListingItem> listingsOfKind(const std::vector<ZeltoListingItem>& items, bool pocket,
                                             const PocketIdCheck& registryKnows) {
    std::vector<ZeltoListingItem> kind;
    for (const ZeltoListingItem& item : items) {
        if (isPocketListing(item, registryKnows) == pocket) {
            kind.push_back(item);
        }
    }
    return kind;
}

// The initializers read the members because the parameters are already moved from, so
// m_listingType must stay declared before m_pocket. Any type but "pocket" means standard.
ZeltoListingsListState::ZeltoListingsListState(std::shared_ptr<ZeltoListingApi> api, QString listingType,
                                               std::vector<ZeltoListingItem> initialItems, PocketIdCheck registryKnows)
    : m_api(std::move(api)),
      m_listingType(std::move(listingType)),
      m_pocket(m_listingType == u"pocket"),
      m_registryKnows(std::move(registryKnows)) {
    m_items = listingsOfKind(initialItems, m_pocket, m_registryKnows);
    m_loading = m_items.empty();
    reindex();
}

ZeltoListingsListState::~ZeltoListingsListState() = default;

const ZeltoListingItem* ZeltoListingsListState::item(qint64 id) const {
    for (const ZeltoListingItem& item : m_items) {
        if (item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

void ZeltoListingsListState::setFilter(ZeltoListingFilter filter) {
    if (filter != m_filter) {
        m_filter = filter;
        changed();
    }
}

void ZeltoListingsListState::setSort(ZeltoListingSort sort) {
    if (sort != m_sort) {
        m_sort = sort;
        changed();
    }
}

void ZeltoListingsListState::setSearch(const QString& text) {
    if (text != m_search) {
        m_search = text;
        changed();
    }
}

std::vector<const ZeltoListingItem*> ZeltoListingsListState::visible() const {
    std::vector<const ZeltoListingItem*> shown;
    // Rows are positions in m_items: rows 2 and 0 give the third listing, then the first.
    for (const int row : m_index.rows(m_filter, m_search, m_sort)) {
        shown.push_back(&m_items[static_cast<std::size_t>(row)]);
    }
    return shown;
}

// Must follow every change of m_items, or the index would point at wrong or missing rows.
void ZeltoListingsListState::reindex() {
    m_index = ZeltoListingFilterIndex(m_items);
    ++m_itemsVersion;
}

void ZeltoListingsListState::changed() { m_listeners.notify(); }

QCoro::Task<void> ZeltoListingsListState::load(bool skeleton) {
    if (skeleton) {
        m_loading = true;
        m_error.reset();
        changed();
    }
    const std::shared_ptr<ZeltoListingApi> api = m_api;
    QCoro::Task<ListingLoads::Outcome<std::vector<ZeltoListingItem>>> loading = m_loads.await(api->myListings());
    const auto outcome = co_await std::move(loading);
    // A false ends the load here, with the listings untouched and no notice sent.
    if (!ListingLoads::settle(outcome, m_loading, m_error)) {
        co_return;
    }
    // Without an answer the held listings stay; listeners are still told, as the loading flag or
    // error may have changed.
    if (const auto& answer = outcome.value) {
        m_items = listingsOfKind(*answer, m_pocket, m_registryKnows);
        reindex();
    }
    changed();
}

QCoro::Task<void> ZeltoListingsListState::guard(std::function<QCoro::Task<void>()> action,
                                                std::function<void(const QString&)> failed) {
    return m_guard.run(std::move(action), std::move(failed), [this] { changed(); });
}
