// The reviews and total earnings pages' states.
#include "screens/employee/reviews_earnings_state.h"

#include "networks/rest_apis_lookups.h"
#include "networks/rest_apis_wallet.h"
#include "networks/failure_text.h"
#include "store/app_store.h"
#include "locale/main.h"

#include <boost/json.hpp>

namespace {

// Starts the request for one employee's reviews; a QCoro task runs as soon as it is called, so the
// request is under way before the caller awaits it.
QCoro::Task<std::vector<RatingData>> reviewsOf(std::int64_t userId) {
    boost::json::object body{{"handyman_id", userId}};
    auto loading = rest_apis::handymanReviews(std::move(body));
    co_return co_await std::move(loading);
}

}  // namespace

// Only an absent loader gets the default, so a caller may put its own in. Nothing is requested
// here; the view stays at loading until load() has ended.
RatingViewAllState::RatingViewAllState(std::int64_t userId, Collaborators collaborators)
    : m_userId(userId), m_collaborators(std::move(collaborators)) {
    if (!m_collaborators.load) {
        m_collaborators.load = [](std::int64_t id) { return reviewsOf(id); };
    }
}

RatingViewAllState::~RatingViewAllState() = default;

QCoro::Task<void> RatingViewAllState::load() {
    // The handle lives in the coroutine's frame, not in the object. m_alive has its only owner in
    // the state, so the handle expires with the state and can still be asked afterwards.
    const std::weak_ptr<int> alive = m_alive;
    std::vector<RatingData> reviews;
    std::exception_ptr failure;
    try {
        auto loading = m_collaborators.load(m_userId);
        reviews = co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    // Comes before any member is touched, for success and failure alike, since the page may have
    // been closed during the wait.
    if (alive.expired()) {
        co_return;
    }
    // A failure keeps the reviews of an earlier load but shows the error view. The error text is
    // not cleared by a later success, so it has a meaning only while the view is failed.
    if (failure) {
        m_view = View::failed;
        m_error = network_failure::text(failure);
    } else {
        m_reviews = std::move(reviews);
        m_view = m_reviews.empty() ? View::empty : View::list;
    }
    if (m_collaborators.changed) {
        m_collaborators.changed();
    }
}

TotalEarningState::TotalEarningState(Collaborators collaborators) : m_collaborators(std::move(collaborators)) {
    if (!m_collaborators.load) {
        m_collaborators.load = [](int page, std::shared_ptr<PayoutList> list, std::function<void(bool)> last) {
            return rest_apis::getTotalEarningList(page, std::move(list), std::move(last));
        };
    }
    if (!m_collaborators.cached) {
        m_collaborators.cached = [] { return rest_apis::cachedPayoutList(); };
    }
    if (!m_collaborators.setBusy) {
        m_collaborators.setBusy = [](bool busy) { main::appStore().setLoading(busy); };
    }
    // Read once, so the page falls back on the same list until its own first page is in.
    m_cached = m_collaborators.cached();
    m_list = std::make_shared<PayoutList>();
}

TotalEarningState::~TotalEarningState() = default;

void TotalEarningState::notify() {
    if (m_collaborators.changed) {
        m_collaborators.changed();
    }
}

const std::vector<TotalData>& TotalEarningState::rows() const {
    // The page's own rows once its first page has come; the last list of the run until then.
    if (!m_finished && m_cached) {
        return m_cached->rows();
    }
    return m_list->rows();
}

// Has to choose between the two lists by the same test as rows(), or the epoch would describe rows
// that are not shown.
std::uint64_t TotalEarningState::rowsEpoch() const {
    if (!m_finished && m_cached) {
        return m_cached->epoch();
    }
    return m_list->epoch();
}

// A failure comes first, even when rows are at hand. With a cached list the page never shows
// loading: it opens straight on those rows, or on empty if there are none.
TotalEarningState::View TotalEarningState::view() const {
    if (m_failed) {
        return View::failed;
    }
    if (!m_finished && !m_cached) {
        return View::loading;
    }
    return rows().empty() ? View::empty : View::list;
}

QCoro::Task<void> TotalEarningState::request() {
    const std::weak_ptr<int> alive = m_alive;
    std::exception_ptr failure;
    const int page = m_page;
    // Reported when the page's rows are applied, which may be after a later request has ended.
    std::function<void(bool)> last = [this, alive](bool isLast) {
        // `this` is a bare pointer and the call may come late, so the handle decides whether the
        // state can still be written to.
        if (!alive.expired()) {
            m_lastPage = isLast;
        }
    };
    try {
        // The list is shared with the loader, which keeps it valid if the state goes first. The
        // awaited result is dropped because the rows are read from m_list.
        auto loading = m_collaborators.load(page, m_list, std::move(last));
        co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    if (alive.expired()) {
        co_return;
    }
    if (failure) {
        // On success the loader has cleared the flag itself; after an exception it is cleared
        // here.
        m_collaborators.setBusy(false);
        m_failed = true;
        m_error = network_failure::text(failure);
    } else {
        m_failed = false;
        m_finished = true;
    }
    notify();
}

QCoro::Task<void> TotalEarningState::loadFirst() {
    m_page = 1;
    auto requesting = request();
    co_await std::move(requesting);
}

QCoro::Task<void> TotalEarningState::reload() {
    m_page = 1;
    m_collaborators.setBusy(true);
    auto requesting = request();
    co_await std::move(requesting);
}

QCoro::Task<void> TotalEarningState::loadNext() {
    if (m_lastPage) {
        co_return;
    }
    // From page 1 this asks for page 2; the number is raised before request() reads it.
    ++m_page;
    m_collaborators.setBusy(true);
    auto requesting = request();
    co_await std::move(requesting);
}

// Only the first character changes: "bank transfer" gives "B" and "ank transfer". An empty text
// stays empty, as left() and mid() both accept it.
QString TotalEarningState::paymentMethodText(const QString& method) {
    return method.left(1).toUpper() + method.mid(1);
}
