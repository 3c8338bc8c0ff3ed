// State of the deals list.
#include "screens/deals_list/booking_fragment_state.h"

#include "networks/rest_apis.h"
#include "shell/app_navigator.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/filter_store.h"
#include "store/store_services.h"

#include <QStringList>

#include <algorithm>

namespace {

// Drives the paged loading behind the deals list and decides which rows may be shown at a given
// moment. Scrolling, refreshing, search or date changes and booking events set m_page and end in
// load(), which takes a snapshot of the filters and hands it to the run() coroutine. run() passes
// the shared m_list to the request and, if its serial is still the newest, moves the phase to
// ready or failed and notifies the listeners. The stage and type chips skip that path and only
// re-filter rows already loaded. Booking events reach the object only after start() has
// subscribed.
template <class T>
QString joined(const reactive::ObservableList<T>& list) {
    QStringList parts;
    for (const T& value : list.values()) {
        if constexpr (std::is_same_v<T, QString>) {
            parts.push_back(value);
        } else {
            parts.push_back(QString::number(value));
        }
    }
    return parts.join(u',');
}

}  // namespace

BookingFragmentState::BookingFragmentState(bool sectionRoot) : m_sectionRoot(sectionRoot) {}

BookingFragmentState::~BookingFragmentState() {
    // Both callbacks capture a raw this, so they are removed before the members go. The later
    // destruction of m_alive expires the weak pointer held by run(), which is how an unfinished
    // request learns that the page is gone.
    m_updates.unsubscribe();
    m_statusWise.unsubscribe();
    // Filters live only as long as the page.
    rest_apis::startDetached(main::filterStore().clearFilters(), "Deals filters cleared on close");
}

void BookingFragmentState::start() {
    // Each opening starts with empty server-side filters.
    rest_apis::startDetached(main::filterStore().clearFilters(), "Deals filters cleared on open");
    m_updates = appEventBus().subscribe(QString::fromLatin1(app_events::kLiveStreamUpdateBookings),
                                        [this](const QVariant&) { bookingsUpdated(); });
    m_statusWise = appEventBus().subscribe(QString::fromLatin1(app_events::kLiveStreamUpdateBookingStatusWise),
                                           [this](const QVariant& value) { statusWise(value); });
    m_page = 1;
    load();
}

const std::vector<BookingData>& BookingFragmentState::loadedRows() const {
    return m_list->rows();
}

// The returned pointers point into the shown list's own vector. Take them afresh after each change
// notification, because a reload can replace or move the rows.
std::vector<const BookingData*> BookingFragmentState::visibleRows() const {
    const rest_apis::BookingList* list = shownList();
    return list != nullptr ? applyDealFilters(list->rows(), m_stage, m_type) : std::vector<const BookingData*>{};
}

const rest_apis::BookingList* BookingFragmentState::shownList() const {
    // A failure hides rows that were loaded earlier too: the null makes visibleRows() empty,
    // although m_list may still hold previous pages.
    if (m_phase == Phase::failed) {
        return nullptr;
    }
    if (m_phase == Phase::pending) {
        return rest_apis::cachedBookingList().get();
    }
    return m_list.get();
}

bool BookingFragmentState::showsPlaceholder() const {
    return m_phase == Phase::pending && !rest_apis::cachedBookingList();
}

void BookingFragmentState::setStageFilter(DealStageFilter filter) {
    m_stage = filter;
    changed();
}

void BookingFragmentState::setTypeFilter(DealTypeFilter filter) {
    m_type = filter;
    changed();
}

int BookingFragmentState::activeFilterCount() const {
    int count = main::filterStore().getActiveFilterCount();
    count += m_type != DealTypeFilter::all ? 1 : 0;
    count += m_stage != DealStageFilter::all ? 1 : 0;
    // The search is trimmed for counting only, while query() sends it untouched. With 2 store
    // filters, type off-plan, stage all and a search of two blanks, the result is 2 + 1 + 0 + 0 =
    // 3.
    count += m_search.trimmed().isEmpty() ? 0 : 1;
    return count;
}

rest_apis::BookingListQuery BookingFragmentState::query() const {
    FilterStore& filters = main::filterStore();
    const AppStore& store = main::appStore();
    rest_apis::BookingListQuery query;
    query.page = m_page;
    // Id lists travel as comma-separated text: ids 3 and 7 become "3,7", and an empty list becomes
    // an empty string.
    query.serviceId = joined(filters.serviceId());
    query.dateFrom = filters.startDate();
    query.dateTo = filters.endDate();
    query.customerId = joined(filters.customerId());
    query.providerId = joined(filters.providerId());
    query.handymanId = joined(filters.handymanId());
    query.status = joined(filters.bookingStatus());
    query.paymentStatus = joined(filters.paymentStatus());
    query.paymentType = joined(filters.paymentType());
    // Sent as typed: a search of blanks is still a search pair.
    query.search = m_search;
    if (store.userType() == u"handyman") {
        query.ownHandymanId = QString::number(store.userId());
    }
    QStringList shops;
    if (const auto ids = filters.shopIds()) {
        for (qint64 id : *ids) {
            shops.push_back(QString::number(id));
        }
    }
    query.shopId = shops.join(u',');
    return query;
}

void BookingFragmentState::onScrolled(double extentBelow) {
    // The in-flight check keeps a burst of scroll events from skipping pages, since each accepted
    // call advances m_page. The limit is inclusive: 240 pixels left still loads, 241 does not.
    if (m_inFlight || m_lastPage || extentBelow > kNextPageExtent) {
        return;
    }
    // Advanced before load(), because query() reads m_page while load() builds the request.
    ++m_page;
    load();
}

void BookingFragmentState::onScrolledAtEnd(double extentBelow) {
    // m_inFlight is also false after a failure, so onScrolled() alone would not stop here; the
    // phase check does.
    if (m_phase != Phase::ready) {
        return;
    }
    onScrolled(extentBelow);
}

// Not held back by a running request: load() issues a newer serial, and the older answer then no
// longer sets the phase.
void BookingFragmentState::requery() {
    m_page = 1;
    main::appStore().setLoading(true);
    // Dropped before load() notifies the listeners, so the pending phase shows the placeholder
    // instead of rows that belong to the previous query.
    rest_apis::resetCachedBookingList();
    load();
}

bool BookingFragmentState::refresh() {
    if (m_inFlight) {
        return false;
    }
    m_page = 1;
    load();
    return true;
}

// Unlike requery(), this leaves the cached list alone, so a cached list stays visible while the
// new request is pending.
void BookingFragmentState::retry() {
    m_page = 1;
    main::appStore().setLoading(true);
    load();
}

void BookingFragmentState::applyDateRange(const QString& start, const QString& end) {
    FilterStore& filters = main::filterStore();
    // Both dates are stored before requery(), because load() copies the filters into the query at
    // once.
    filters.setStartDate(start);
    filters.setEndDate(end);
    filters.updateFilterFlag();
    requery();
}

void BookingFragmentState::clearAll() {
    m_search.clear();
    rest_apis::startDetached(main::filterStore().clearFilters(), "Deals filters cleared");
    // The chips are reset directly instead of through their setters, so listeners are not notified
    // for each one; load() notifies after both have changed.
    m_stage = DealStageFilter::all;
    m_type = DealTypeFilter::all;
    requery();
}

double BookingFragmentState::scaleFor(bool sectionRoot, double shortestSide) {
    if (sectionRoot) {
        return 1.0;
    }
    // A shortest side of 390 gives 1.0. A side of 320 gives about 0.82 and is raised to 0.9; 430
    // gives about 1.10 and is cut to 1.1; 600 gives about 1.54 and is cut to 1.25.
    const double upper = shortestSide >= 600 ? 1.25 : 1.1;
    return std::clamp(shortestSide / 390.0, 0.9, upper);
}

int BookingFragmentState::columnsFor(double width) {
    if (width >= 1100) {
        return 3;
    }
    if (width >= 720) {
        return 2;
    }
    return 1;
}

platform::Subscription BookingFragmentState::onChanged(std::function<void()> listener) {
    return m_listeners.subscribe(std::move(listener));
}

void BookingFragmentState::changed() {
    m_listeners.notify();
}

void BookingFragmentState::bookingsUpdated() {
    main::appStore().setLoading(true);
    m_page = 1;
    load();
}

void BookingFragmentState::statusWise(const QVariant& value) {
    // Only a non-empty string counts as a status change; other payloads leave the list and the
    // running request untouched.
    if (value.typeId() != QMetaType::QString || value.toString().isEmpty()) {
        return;
    }
    rest_apis::resetCachedBookingList();
    // Here the loaded rows go as well as the cache, whereas bookingsUpdated() starts its reload
    // without resetting either.
    m_list->reset();
    m_page = 1;
    load();
}

void BookingFragmentState::load() {
    m_inFlight = true;
    m_phase = Phase::pending;
    m_failure.clear();
    // Makes this request the newest one. If serial 4 is still running when serial 5 starts, the
    // answer to 4 fails the comparison in run() and leaves phase, failure text and in-flight flag
    // to 5.
    const std::uint64_t serial = ++m_serial;
    rest_apis::startDetached(run(m_alive, this, serial, query(), m_list), "Deals list page");
    changed();
}

// Static, with the query and list passed by value, because the object may be destroyed while the
// coroutine is suspended. self may be used only after alive has been checked.
QCoro::Task<void> BookingFragmentState::run(std::weak_ptr<int> alive, BookingFragmentState* self,
                                            std::uint64_t serial, rest_apis::BookingListQuery query,
                                            std::shared_ptr<rest_apis::BookingList> list) {
    // Runs when the page's rows are in the list, which may be after a later answer of the generation.
    std::function<void(bool)> lastPage = [alive, self](bool isLast) {
        if (!alive.expired()) {
            self->m_lastPage = isLast;
        }
    };
    // Read now, since query is moved into the request below and the log line still needs the page
    // number.
    const int page = query.page;
    QString failure;
    bool failed = false;
    try {
        auto request = rest_apis::getBookingList(std::move(query), list, std::move(lastPage));
        (void)co_await std::move(request);
    } catch (const std::exception& error) {
        failed = true;
        failure = main::services()->errorText(error);
    }
    // Only the most recent request decides what the result area shows.
    if (alive.expired() || serial != self->m_serial) {
        co_return;
    }
    self->m_inFlight = false;
    self->m_phase = failed ? Phase::failed : Phase::ready;
    self->m_failure = failure;
    // A listener may destroy the object during this call, so alive is tested again and the code
    // after it uses only the coroutine's own values.
    self->changed();
    if (!failed && !alive.expired()) {
        qCInfo(lcNavigation).noquote()
            << QStringLiteral("deals: page %1 loaded (%2 rows)").arg(page).arg(list->rows().size());
    }
}
