// The market monitor's three datasets: paging, merge by key, revocation.
#include "services/monitor/monitor_controller.h"

#include "networks/maps_v3/maps_v3_http.h"

namespace {

// The enumerator's value serves directly as the index into the three-element arrays of snapshots
// and tokens, so it must stay within 0 to 2 and a further dataset needs both arrays enlarged.
std::size_t slot(MonitorDataset dataset) { return static_cast<std::size_t>(dataset); }

bool deniedStatus(const std::optional<int>& status) { return status && (*status == 401 || *status == 403); }

}  // namespace

// The opened identity is read through the member, since the parameter has already been moved from
// by then. This relies on m_identityReader being declared before m_openedIdentity, because members
// are initialised in declaration order.
MonitorController::MonitorController(std::function<bool()> allowedCheck, std::function<QString()> identityReader,
                                     IntelligenceMonitorSource* source, QObject* parent)
    : QObject(parent),
      m_allowedCheck(std::move(allowedCheck)),
      m_identityReader(std::move(identityReader)),
      m_source(source),
      m_openedIdentity(m_identityReader ? m_identityReader() : QString()) {}

// The alive flag drops before anything is cancelled: a load that resumes because of the
// cancellation then finds it false and leaves the members alone.
MonitorController::~MonitorController() {
    *m_alive = false;
    if (!m_disposed) {
        dispose();
    }
}

bool MonitorController::authorized() const {
    // An unset callback counts as refused, and the identity is read afresh on each call, so
    // switching accounts is noticed at the next check without any event.
    return !m_disposed && !m_revoked && m_allowedCheck && m_allowedCheck() && m_identityReader &&
           m_identityReader() == m_openedIdentity;
}

const MonitorSnapshot& MonitorController::snapshot(MonitorDataset dataset) const {
    return m_snapshots[slot(dataset)];
}

MonitorSnapshot& MonitorController::mutableSnapshot(MonitorDataset dataset) { return m_snapshots[slot(dataset)]; }

const std::shared_ptr<MapsV3CancelToken>& MonitorController::token(MonitorDataset dataset) const {
    return m_tokens[slot(dataset)];
}

void MonitorController::notify() {
    if (!m_disposed) {
        Q_EMIT changed();
    }
}

void MonitorController::cancelAll(const QString& reason) {
    for (const std::shared_ptr<MapsV3CancelToken>& token : m_tokens) {
        // A dataset that was never loaded has no token yet.
        if (token) {
            token->cancel(reason);
        }
    }
}

void MonitorController::emptyAll() {
    for (MonitorSnapshot& snapshot : m_snapshots) {
        // The revision moves only when records were really dropped, so views do not rebuild for a
        // dataset that was already empty. Cursor, loaded and error keep their values.
        if (snapshot.byKey.size() > 0) {
            snapshot.byKey.clear();
            ++snapshot.revision;
        }
    }
}

void MonitorController::revoke() {
    // Set before the cancellations, so a load that resumes from one already finds itself
    // unauthorized. The records go before the notification, so listeners read empty lists.
    m_revoked = true;
    cancelAll(QStringLiteral("access changed"));
    emptyAll();
    notify();
}

void MonitorController::dispose() {
    m_disposed = true;
    cancelAll(QStringLiteral("disposed"));
    emptyAll();
}

QCoro::Task<void> MonitorController::load(MonitorDataset dataset, bool more, bool refresh) {
    if (!authorized()) {
        revoke();
        co_return;
    }
    MonitorSnapshot& snapshot = mutableSnapshot(dataset);
    // Nothing to do while a load is running (even a refresh waits for a later call), when a plain
    // load finds the first page present, or when a further page is asked for without a cursor.
    if (snapshot.loading || (!refresh && !more && snapshot.loaded) || (more && !snapshot.cursor)) {
        co_return;
    }
    auto token = MapsV3CancelToken::create();
    // Stored before the fetch starts, so that cancelAll can reach the request from its first
    // moment.
    m_tokens[slot(dataset)] = token;
    snapshot.loading = true;
    snapshot.error.reset();
    notify();

    // A copy of the shared flag lives in the coroutine frame, so it can still be read after the
    // wait when the controller itself is gone.
    const std::shared_ptr<bool> alive = m_alive;
    const std::optional<QString> cursor = more ? snapshot.cursor : std::nullopt;
    std::optional<MonitorPage> page;
    std::exception_ptr failure;
    try {
        QCoro::Task<MonitorPage> fetching = m_source->fetch(dataset, token, cursor, refresh);
        page = co_await std::move(fetching);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive) {
        // Destroyed during the wait (its destructor cancelled this token): nothing is left to update.
        co_return;
    }
    // Checked again because access, account or token may have changed during the wait; a page
    // fetched under the old conditions must not be stored.
    const bool current = authorized() && !token->isCancelled();
    if (page && current) {
        // The old records are dropped only now that the new first page is in hand, so a failed
        // refresh leaves them in place.
        if (!more) {
            snapshot.byKey.clear();
            snapshot.seenCursors.clear();
        }
        for (IntelligenceV2EntityPtr& item : page->items) {
            snapshot.byKey.put(std::move(item));
        }
        ++snapshot.revision;
        // If the pages name "a", "b" and then "a" again, the third one is a repeat: its records
        // are kept, but the cursor is dropped and the error set, which prevents an endless loop.
        bool repeated = false;
        if (page->nextCursor) {
            repeated = snapshot.seenCursors.contains(*page->nextCursor);
            if (!repeated) {
                snapshot.seenCursors.insert(*page->nextCursor);
            }
        }
        if (repeated || !page->nextCursor || page->nextCursor->isEmpty()) {
            snapshot.cursor.reset();
        } else {
            snapshot.cursor = page->nextCursor;
        }
        // With a total of 45 and 40 distinct keys held, the dataset stays incomplete even when the
        // service says it is done. Records are counted after merging, so duplicates do not help to
        // reach the total.
        snapshot.complete = page->done && !repeated &&
                            (!page->total || static_cast<std::int64_t>(snapshot.byKey.size()) >= *page->total);
        snapshot.loaded = true;
        snapshot.cached = page->cached;
        snapshot.source = page->source;
        snapshot.updatedAt = page->updatedAt;
        if (repeated) {
            snapshot.error = QString::fromLatin1(monitor_errors::kPagination);
        }
    } else if (page) {
        // A page came back, but access was lost meanwhile. After dispose everything is already
        // empty and cancelled, so revoking is left out.
        if (!m_disposed) {
            revoke();
        }
    } else if (current) {
        std::optional<int> status;
        // The stored exception is thrown again just to read its type; a failure of another kind
        // leaves the status empty and ends as "unavailable".
        try {
            std::rethrow_exception(failure);
        } catch (const IntelligenceApiFailure& apiFailure) {
            status = apiFailure.statusCode();
        } catch (...) {
        }
        if (deniedStatus(status)) {
            revoke();
        } else {
            snapshot.error = QString::fromLatin1(monitor_errors::kUnavailable);
        }
    }
    // Reached on each path where the controller still exists; a flag left standing would make
    // every later load return at once.
    snapshot.loading = false;
    notify();
}
