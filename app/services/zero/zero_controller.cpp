// The opportunity feed controller.
#include "services/zero/zero_controller.h"

#include "services/zero/zero_repository.h"
#include "utils/clock.h"

#include <QPointer>
#include <QTimeZone>

#include <algorithm>
#include <exception>

namespace {

// The status a failure is counted as: a ZeroFailure's own, 503 for anything else.
int statusOf(const std::exception_ptr& failure) {
    // Rethrowing is how the type held by an exception_ptr is recovered; nothing leaves this
    // function.
    try {
        std::rethrow_exception(failure);
    } catch (const ZeroFailure& known) {
        return known.status();
    } catch (...) {
        return 503;
    }
}

// Lower ranks sort first, and a kind not named here goes last with 3.
int kindRank(const QString& kind) {
    if (kind == u"deal_blocker") {
        return 0;
    }
    if (kind == u"follow_up") {
        return 1;
    }
    if (kind == u"handover") {
        return 2;
    }
    return 3;
}

// Kind decides before time: a deal blocker due next week precedes a follow-up due today. Within
// one kind the earlier time wins, and an opportunity without a time counts as the year 9999, so it
// ends up behind the dated ones.
bool urgencyOrder(const ZeroOpportunity& left, const ZeroOpportunity& right) {
    static const QDateTime never(QDate(9999, 1, 1), QTime(0, 0), QTimeZone::utc());
    const int leftRank = kindRank(left.kind());
    const int rightRank = kindRank(right.kind());
    if (leftRank != rightRank) {
        return leftRank < rightRank;
    }
    return left.urgencyAt().value_or(never) < right.urgencyAt().value_or(never);
}

}  // namespace

// The owner identity is read through `m_identity`, since the parameter has already been moved
// from. This relies on `m_identity` being declared before `m_ownerIdentity` in the class.
ZeroController::ZeroController(std::function<bool()> allowed, std::function<QString()> identity,
                               ZeroRepository* repository, QObject* parent)
    : QObject(parent), m_allowed(std::move(allowed)), m_identity(std::move(identity)), m_repository(repository),
      m_ownerIdentity(m_identity ? m_identity() : QString()) {}

ZeroController::~ZeroController() = default;

// The own flags are tested first, so neither callback runs after disposal or revocation. A missing
// callback means not authorized.
bool ZeroController::authorized() const {
    return !m_disposed && !m_revoked && m_allowed && m_allowed() && m_identity && m_identity() == m_ownerIdentity;
}

void ZeroController::notify() {
    if (!m_disposed) {
        Q_EMIT changed();
    }
}

// Does nothing while access holds. Otherwise the new generation makes a page request in flight
// drop its answer, and the signal comes last so that listeners see the finished state.
void ZeroController::checkAccess() {
    if (authorized()) {
        return;
    }
    m_revoked = true;
    m_feed.reset();
    m_error = 403;
    m_loading = false;
    ++m_generation;
    notify();
}

// Leaves `m_error` as it is and emits nothing: `recordFailure` has set the status before, and its
// callers notify once their own flags are settled.
void ZeroController::checkAccessRevoked() {
    m_revoked = true;
    m_feed.reset();
    ++m_generation;
}

// Statuses other than 401 and 403 only set the error and keep the feed on screen.
void ZeroController::recordFailure(const std::exception_ptr& failure) {
    const int status = statusOf(failure);
    m_error = status;
    if (status == 401 || status == 403) {
        checkAccessRevoked();
    }
}

void ZeroController::checkAccessIfNeeded() {
    if (!authorized()) {
        checkAccess();
    }
}

// The flag silences `notify`, and the raised generation makes a waiting `load` or `loadMore`
// discard its result.
void ZeroController::dispose() {
    m_disposed = true;
    ++m_generation;
    disconnect(this, &ZeroController::changed, nullptr, nullptr);
}

QCoro::Task<void> ZeroController::load(bool refresh) {
    if (!authorized()) {
        checkAccess();
        co_return;
    }
    if (m_loading || m_loadingMore) {
        co_return;
    }
    // A feed without a generation time counts as old. One generated at 12:00:00 is still fresh at
    // 12:09:59 (599 s) and old at 12:10:00 (600 s).
    const bool old = !m_feed || !m_feed->generatedAt ||
                     m_feed->generatedAt->secsTo(appClock().now()) >= kFreshFor.count();
    if (!refresh && !m_stale && !old) {
        co_return;
    }
    // Remembers which load this is. After the wait a different `m_generation` means access was
    // lost or the controller was disposed, and the answer no longer applies.
    const int mine = ++m_generation;
    m_loading = true;
    m_error.reset();
    notify();
    // The controller can be destroyed while the coroutine waits, so no member may be touched after
    // the wait until `self` has been checked. For the same reason the handler below only stores
    // the exception.
    QPointer<ZeroController> self(this);
    std::exception_ptr failure;
    std::optional<ZeroFeed> answer;
    try {
        auto loading = m_repository->discover(std::nullopt, refresh);
        answer = co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        if (m_disposed || m_generation != mine) {
            co_return;
        }
        const int status = statusOf(failure);
        m_error = status;
        // An older feed stays visible, but the next `load` fetches even within the 600 s, and
        // `detail` refuses until a load succeeds.
        m_stale = true;
        if (status == 401 || status == 403) {
            m_revoked = true;
            m_feed.reset();
        }
        m_loading = false;
        notify();
        co_return;
    }
    // Asked again because the account or its rights can change during the wait; the answer would
    // then belong to someone else.
    if (!authorized()) {
        checkAccess();
        co_return;
    }
    if (m_generation != mine) {
        co_return;
    }
    // Replaces the whole feed, further pages included, so the window starts again at one step.
    m_feed = std::move(answer);
    m_windowSize = kWindowStep;
    m_stale = false;
    m_loading = false;
    notify();
}

QCoro::Task<void> ZeroController::loadMore() {
    if (!authorized() || m_loading || m_loadingMore || !hasMore()) {
        co_return;
    }
    // Cards already fetched are shown before the network is asked. With 14 visible cards the
    // window goes from 6 to 12 to 18, and only the next call uses the cursor.
    if (visible().size() > m_windowSize) {
        m_windowSize += kWindowStep;
        notify();
        co_return;
    }
    if (!m_feed || !m_feed->nextCursor) {
        co_return;
    }
    // Read but not raised, unlike in `load`. As `load` refuses to start while `m_loadingMore` is
    // set, only lost access or disposal can change it during the wait.
    const int mine = m_generation;
    m_loadingMore = true;
    m_error.reset();
    notify();
    QPointer<ZeroController> self(this);
    std::exception_ptr failure;
    std::optional<ZeroFeed> page;
    try {
        auto loading = m_repository->discover(m_feed->nextCursor, false);
        page = co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        if (m_disposed || m_generation != mine) {
            if (!m_disposed) {
                m_loadingMore = false;
            }
            notify();
            co_return;
        }
        recordFailure(failure);
        m_loadingMore = false;
        notify();
        co_return;
    }
    if (!authorized()) {
        checkAccess();
        if (!m_disposed) {
            m_loadingMore = false;
            notify();
        }
        co_return;
    }
    if (m_generation != mine) {
        m_loadingMore = false;
        notify();
        co_return;
    }
    // Merged by id: known ids keep their place and take the new page's opportunity.
    QList<ZeroOpportunity> merged = m_feed ? m_feed->items : QList<ZeroOpportunity>{};
    QHash<QString, qsizetype> places;
    for (qsizetype index = 0; index < merged.size(); ++index) {
        places.insert(merged[index].id(), index);
    }
    for (const ZeroOpportunity& item : page->items) {
        if (const auto found = places.constFind(item.id()); found != places.constEnd()) {
            merged[*found] = item;
        } else {
            // Recording the new place also folds an id repeated within the same page into one
            // entry.
            places.insert(item.id(), merged.size());
            merged.append(item);
        }
    }
    // The cursor and generation time come from the new page, while the items are the merged list.
    // A last page without a cursor thus ends the paging.
    ZeroFeed next = std::move(*page);
    next.items = std::move(merged);
    m_feed = std::move(next);
    // Widened here too, so that the fetched cards have room to appear.
    m_windowSize += kWindowStep;
    m_loadingMore = false;
    notify();
}

QCoro::Task<bool> ZeroController::update(ZeroOpportunity opportunity, QString state) {
    if (!authorized()) {
        co_return false;
    }
    const QString id = opportunity.id();
    // One change at a time per opportunity; different ids may be under way together. Each path
    // that still has its controller takes the id out again, or the opportunity would stay blocked.
    if (m_pending.contains(id)) {
        co_return false;
    }
    m_pending.insert(id);
    notify();
    QPointer<ZeroController> self(this);
    std::exception_ptr failure;
    std::optional<ZeroOpportunity> answer;
    try {
        auto sending = m_repository->state(id, state);
        answer = co_await std::move(sending);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return false;
    }
    if (failure) {
        if (!m_disposed) {
            recordFailure(failure);
        }
        m_pending.remove(id);
        notify();
        co_return false;
    }
    if (!authorized()) {
        checkAccess();
        m_pending.remove(id);
        notify();
        co_return false;
    }
    // Searched by id after the wait, since a load may have replaced the list meanwhile. If the id
    // is gone, the feed stays unchanged and the result is still true.
    if (m_feed) {
        for (ZeroOpportunity& item : m_feed->items) {
            if (item.id() == id) {
                item = *answer;
                break;
            }
        }
    }
    m_pending.remove(id);
    notify();
    co_return true;
}

QCoro::Task<std::optional<ZeroOpportunity>> ZeroController::detail(QString id, bool analyze) {
    // A stale feed refuses details without revoking; access is dropped only if it is really lost.
    if (!authorized() || m_stale) {
        checkAccessIfNeeded();
        co_return std::nullopt;
    }
    QPointer<ZeroController> self(this);
    std::exception_ptr failure;
    std::optional<ZeroOpportunity> answer;
    try {
        auto loading = m_repository->detail(id, analyze);
        answer = co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return std::nullopt;
    }
    if (failure) {
        if (!m_disposed) {
            recordFailure(failure);
            notify();
        }
        co_return std::nullopt;
    }
    if (authorized()) {
        // The answer goes to the caller alone; the entry in the feed is not replaced.
        co_return answer;
    }
    checkAccess();
    co_return std::nullopt;
}

// Works on the fetched items only and requests nothing.
void ZeroController::select(std::optional<QString> category, std::optional<ZeroSort> order, std::optional<bool> saved) {
    if (category) {
        m_category = *category;
    }
    if (order) {
        m_order = *order;
    }
    if (saved) {
        m_saved = *saved;
    }
    m_windowSize = kWindowStep;
    notify();
}

// Filters and sorts a copy, leaving the feed in the order received. The sorts are stable, so equal
// cards keep that order.
QList<ZeroOpportunity> ZeroController::visible() const {
    QList<ZeroOpportunity> list;
    if (!m_feed) {
        return list;
    }
    for (const ZeroOpportunity& item : m_feed->items) {
        const QString state = item.state();
        if (state != u"dismissed" && item.matches(m_category) && (!m_saved || state == u"saved")) {
            list.append(item);
        }
    }
    switch (m_order) {
    case ZeroSort::Priority:
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& left, const auto& right) { return left.score() > right.score(); });
        break;
    case ZeroSort::Urgency:
        std::stable_sort(list.begin(), list.end(), urgencyOrder);
        break;
    case ZeroSort::Newest: {
        // Items without an observation time count as 1970 and so go behind the dated ones.
        const QDateTime epoch(QDate(1970, 1, 1), QTime(0, 0));
        std::stable_sort(list.begin(), list.end(), [&epoch](const auto& left, const auto& right) {
            return left.observedAt().value_or(epoch) > right.observedAt().value_or(epoch);
        });
        break;
    }
    }
    return list;
}

QList<ZeroOpportunity> ZeroController::window() const { return visible().mid(0, m_windowSize); }

// The cursor counts whatever the filter, so a filter that matches no fetched card can still lead
// to further pages.
bool ZeroController::hasMore() const {
    return visible().size() > m_windowSize || (m_feed && m_feed->nextCursor.has_value());
}

// Ignores the category and saved filters, and reads the clock once so that all items are judged at
// the same moment. An empty `test` accepts every live item.
int ZeroController::count(const std::function<bool(const ZeroOpportunity&)>& test) const {
    if (!m_feed) {
        return 0;
    }
    const QDateTime now = appClock().now();
    return static_cast<int>(std::count_if(m_feed->items.cbegin(), m_feed->items.cend(), [&](const auto& item) {
        return !item.expired(now) && item.state() != u"dismissed" && (!test || test(item));
    }));
}

int ZeroController::opportunities() const { return count({}); }
