// State of the deals list: the paged request of deal cases (25 a page, pages applied in request
// order), the server-side search and date range, the client-side stage and type filters, and the
// reloads the booking events ask for.
#pragma once

#include "networks/rest_apis_deals.h"
#include "platform/subscription.h"
#include "screens/deals_list/deal_rules.h"
#include "utils/event_bus.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class BookingFragmentState {
public:
    // What the result area shows.
    enum class Phase { pending, ready, failed };

    static constexpr int kPageSize = 25;
    // Distance from the end of the list at which the next page is asked for.
    static constexpr double kNextPageExtent = 240.0;

    // `sectionRoot`: hosted by the workspace as a section page (no own header or background).
    explicit BookingFragmentState(bool sectionRoot = true);
    ~BookingFragmentState();
    BookingFragmentState(const BookingFragmentState&) = delete;
    BookingFragmentState& operator=(const BookingFragmentState&) = delete;

    // Clears the server-side filters, subscribes to the booking events and loads page 1 without the
    // busy flag.
    void start();

    [[nodiscard]] bool sectionRoot() const { return m_sectionRoot; }
    [[nodiscard]] int pageNumber() const { return m_page; }
    [[nodiscard]] bool isLastPage() const { return m_lastPage; }
    [[nodiscard]] bool requestInFlight() const { return m_inFlight; }
    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] const QString& failureText() const { return m_failure; }
    // Every row loaded so far, in the order received.
    [[nodiscard]] const std::vector<BookingData>& loadedRows() const;
    // While pending: the cached list's rows when there is a cache, else nothing (the placeholder).
    // When ready: the loaded rows. Then the stage and type filters, order kept.
    [[nodiscard]] std::vector<const BookingData*> visibleRows() const;
    // The list the visible rows are in (none while failed or with nothing to show).
    [[nodiscard]] const rest_apis::BookingList* shownList() const;
    // Pending with no cache to show: the loading placeholder.
    [[nodiscard]] bool showsPlaceholder() const;

    [[nodiscard]] const QString& searchText() const { return m_search; }
    void setSearchText(const QString& text) { m_search = text; }
    [[nodiscard]] DealStageFilter stageFilter() const { return m_stage; }
    [[nodiscard]] DealTypeFilter typeFilter() const { return m_type; }
    // No request: the rows already loaded are filtered again.
    void setStageFilter(DealStageFilter filter);
    void setTypeFilter(DealTypeFilter filter);
    // The filter store's lists and dates, plus the type, the stage and a search that is not blank.
    [[nodiscard]] int activeFilterCount() const;
    // The query of the current page number from the filter store, the search and the session.
    [[nodiscard]] rest_apis::BookingListQuery query() const;

    // The scroller moved: asks for the next page when `extentBelow` (pixels left below the viewport)
    // is within kNextPageExtent, unless a request runs or the last page came.
    void onScrolled(double extentBelow);
    // The user scrolled down where the list cannot move (at its end, a list shorter than its view, the
    // empty state): the list always scrolls, so this asks for the next page as a scroll within
    // kNextPageExtent of the end does. Only while a page that came in well is shown.
    void onScrolledAtEnd(double extentBelow);
    // Search submitted or cleared, date range applied, clear-all: page 1 under the busy flag, cache
    // dropped.
    void requery();
    // Pull to refresh: page 1 unless a request runs; false when nothing started.
    bool refresh();
    // The error panel's "Reload": page 1 under the busy flag.
    void retry();
    void applyDateRange(const QString& start, const QString& end);
    // Empties the search, the filter store and both chips, then re-queries.
    void clearAll();

    // Scale of the page's controls: 1 for a section root, else by the screen's shortest side.
    [[nodiscard]] static double scaleFor(bool sectionRoot, double shortestSide);
    // 3 columns from 1100, 2 from 720, else 1.
    [[nodiscard]] static int columnsFor(double width);

    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener);

private:
    void load();
    void changed();
    void bookingsUpdated();
    void statusWise(const QVariant& value);
    static QCoro::Task<void> run(std::weak_ptr<int> alive, BookingFragmentState* self, std::uint64_t serial,
                                 rest_apis::BookingListQuery query, std::shared_ptr<rest_apis::BookingList> list);

    bool m_sectionRoot;
    int m_page = 1;
    bool m_lastPage = false;
    bool m_inFlight = false;
    Phase m_phase = Phase::pending;
    QString m_failure;
    std::shared_ptr<rest_apis::BookingList> m_list = std::make_shared<rest_apis::BookingList>();
    std::uint64_t m_serial = 0;
    QString m_search;
    DealStageFilter m_stage = DealStageFilter::all;
    DealTypeFilter m_type = DealTypeFilter::all;
    EventBus::Subscription m_updates;
    EventBus::Subscription m_statusWise;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    platform::Listeners<> m_listeners;
};
