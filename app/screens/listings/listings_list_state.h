// The working list of one kind of the agent's listings (standard or pocket): its listings, the search,
// the filter and the sort, the skeleton, the failure of the last load and the one guarded action at a
// time. No widgets. Loads carry a generation number: only the latest one started applies its answer.
#pragma once

#include "models/listings/listing_records.h"
#include "platform/subscription.h"
#include "screens/listings/listing_async.h"
#include "services/listings/listing_status.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ZeltoListingApi;

// Whether the pocket registry knows a listing id (the process-wide registry unless a test gives one).
using PocketIdCheck = std::function<bool(qint64 id)>;
[[nodiscard]] PocketIdCheck registryPocketCheck();
// A listing is a pocket listing by its own type or by the registry.
[[nodiscard]] bool isPocketListing(const ZeltoListingItem& item, const PocketIdCheck& registryKnows);
// The listings of one kind, in their order.
[[nodiscard]] std::vector<ZeltoListingItem> listingsOfKind(const std::vector<ZeltoListingItem>& items, bool pocket,
                                                           const PocketIdCheck& registryKnows);

class ZeltoListingsListState {
public:
    ZeltoListingsListState(std::shared_ptr<ZeltoListingApi> api, QString listingType,
                           std::vector<ZeltoListingItem> initialItems, PocketIdCheck registryKnows = registryPocketCheck());
    ~ZeltoListingsListState();
    ZeltoListingsListState(const ZeltoListingsListState&) = delete;
    ZeltoListingsListState& operator=(const ZeltoListingsListState&) = delete;

    [[nodiscard]] const std::shared_ptr<ZeltoListingApi>& api() const { return m_api; }
    [[nodiscard]] bool isPocket() const { return m_pocket; }
    [[nodiscard]] const QString& listingType() const { return m_listingType; }
    [[nodiscard]] const std::vector<ZeltoListingItem>& items() const { return m_items; }
    [[nodiscard]] const ZeltoListingItem* item(qint64 id) const;
    [[nodiscard]] bool isPocketItem(const ZeltoListingItem& item) const { return isPocketListing(item, m_registryKnows); }

    [[nodiscard]] ZeltoListingFilter filter() const { return m_filter; }
    [[nodiscard]] ZeltoListingSort sort() const { return m_sort; }
    [[nodiscard]] const QString& search() const { return m_search; }
    void setFilter(ZeltoListingFilter filter);
    void setSort(ZeltoListingSort sort);
    void setSearch(const QString& text);
    // The listings shown: the filter, the search and the sort over the held listings.
    [[nodiscard]] std::vector<const ZeltoListingItem*> visible() const;

    // Changes whenever the held listings do (a page keeps what it made of them until then).
    [[nodiscard]] quint64 itemsVersion() const { return m_itemsVersion; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool busy() const { return m_guard.busy(); }
    // The friendly text of the last load's failure (the cards are hidden while it is set).
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }

    // Reloads the listings of this kind; with `skeleton` the skeleton shows and the failure is cleared
    // first. A load overtaken by a later one changes nothing.
    QCoro::Task<void> load(bool skeleton);
    // Runs `action` as the one guarded action: ignored while one runs; its failure's friendly text goes
    // to `failed`. The state must outlive the returned task (the page holds both).
    QCoro::Task<void> guard(std::function<QCoro::Task<void>()> action, std::function<void(const QString&)> failed);

    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener) {
        return m_listeners.subscribe(std::move(listener));
    }

private:
    void changed();
    void reindex();

    std::shared_ptr<ZeltoListingApi> m_api;
    QString m_listingType;
    bool m_pocket = false;
    PocketIdCheck m_registryKnows;
    std::vector<ZeltoListingItem> m_items;
    ZeltoListingFilterIndex m_index;
    quint64 m_itemsVersion = 0;
    ZeltoListingFilter m_filter = ZeltoListingFilter::all;
    ZeltoListingSort m_sort = ZeltoListingSort::newest;
    QString m_search;
    bool m_loading = false;
    std::optional<QString> m_error;
    ListingLoads m_loads;
    ListingActionGuard m_guard;
    platform::Listeners<> m_listeners;
};
