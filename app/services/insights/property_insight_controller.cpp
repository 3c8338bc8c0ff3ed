// The property insight feed's holder and poller.
#include "services/insights/property_insight_controller.h"

#include "services/insights/property_insight_repository.h"

#include <QLoggingCategory>
#include <QPointer>

// Keeps one account's feed in step with the back end and signals each change through notify().
// load() checks the account before sending and again when the answer arrives. Each load takes a
// new generation number, and clear() and dispose() raise it too, so an answer that comes back to a
// different number is dropped. A pending feed makes load() plan a timer through schedulePoll(),
// whose callback starts the next automatic load.
Q_LOGGING_CATEGORY(lcInsights, "zelto.insights")

PropertyInsightController::PropertyInsightController(PropertyInsightRepository* repository,
                                                     std::function<bool()> allowed, std::function<QString()> identity,
                                                     std::optional<PropertyInsightFeed> initialFeed,
                                                     std::function<bool()> visible, std::optional<QDateTime> loadedAt,
                                                     QObject* parent)
    : QObject(parent),
      m_repository(repository),
      m_allowed(std::move(allowed)),
      m_identity(std::move(identity)),
      m_visible(std::move(visible)),
      m_owner(m_identity ? m_identity() : QString()),
      m_feed(std::move(initialFeed)),
      m_loadedAt(std::move(loadedAt)) {}

PropertyInsightController::~PropertyInsightController() {
    dispose();
}

// A missing callback counts as a refusal. The identity is asked afresh and compared with the one
// taken at construction.
bool PropertyInsightController::authorized() const {
    return !m_disposed && m_allowed && m_allowed() && m_identity && m_identity() == m_owner;
}

void PropertyInsightController::notify() {
    if (!m_disposed) {
        Q_EMIT changed();
    }
}

QCoro::Task<void> PropertyInsightController::load(LoadOptions options) {
    if (m_disposed) {
        co_return;
    }
    // Tested before the account, so a poll for a hidden view only switches polling off and keeps
    // the feed.
    if (options.automatic && (!m_active || !m_visible || !m_visible())) {
        setActive(false);
        co_return;
    }
    if (!authorized()) {
        clear();
        co_return;
    }
    if (m_loading) {
        co_return;
    }
    const int generation = ++m_generation;
    m_loading = true;
    m_attemptedAt = appClock().now();
    const bool withPreferences = options.preferences.has_value();
    if (options.refresh || withPreferences) {
        m_automaticPolls = 0;
    }
    // The feed made under the old preferences goes before the new ones are sent, and a failure
    // does not bring it back.
    if (withPreferences) {
        m_feed.reset();
        m_loadedAt.reset();
    }
    m_failed = false;
    m_failureStatus.reset();
    m_pollTimer.cancel();
    notify();

    // The controller may be destroyed while the coroutine waits; this pointer then reads null.
    QPointer<PropertyInsightController> self(this);
    std::optional<PropertyInsightFeed> answer;
    bool errored = false;
    std::optional<int> status;
    try {
        if (withPreferences) {
            auto sending = m_repository->preferences(std::move(*options.preferences));
            answer = co_await std::move(sending);
        } else if (options.refresh) {
            auto sending = m_repository->refresh();
            answer = co_await std::move(sending);
        } else {
            auto sending = m_repository->feed();
            answer = co_await std::move(sending);
        }
    } catch (const PropertyInsightFailure& failure) {
        errored = true;
        status = failure.status();
    } catch (const std::exception& error) {
        errored = true;
        qCInfo(lcInsights) << "insight feed failed:" << error.what();
    } catch (...) {
        errored = true;
    }
    // `self` is tested first because the other tests read members. m_loading is left alone, as it
    // may belong to a newer load: if this one took generation 4, clear() made it 5 and another
    // load took 6, ending here must not end that one.
    if (!self || m_disposed || generation != m_generation) {
        co_return;
    }
    if (!authorized()) {
        clear();
        co_return;
    }
    if (errored) {
        m_failed = true;
        m_failureStatus = status;
        // An error without a status equals neither number, so the last feed stays on show.
        if (status == 401 || status == 403 || withPreferences) {
            m_feed.reset();
            m_loadedAt.reset();
        }
    } else {
        m_feed = std::move(answer);
        m_loadedAt = appClock().now();
        // Counted before schedulePoll() reads the number. After a manual load leaves 0, six
        // pending automatic answers bring it to 6 and no further poll is planned.
        if (m_feed->pending() && options.automatic) {
            ++m_automaticPolls;
        }
        schedulePoll();
        if (!m_feed->pending()) {
            m_automaticPolls = 0;
        }
    }
    m_loading = false;
    notify();
}

void PropertyInsightController::schedulePoll() {
    m_pollTimer.cancel();
    if (!m_active || !authorized() || !m_feed || !m_feed->pending() || m_automaticPolls >= kMaxAutomaticPolls) {
        return;
    }
    // The callback holds a bare `this`; dispose(), which the destructor also runs, cancels the
    // timer before the object goes.
    m_pollTimer = appClock().singleShot(kPollInterval, [this] {
        m_pollTimer.release();
        (void)load({.automatic = true});
    });
}

void PropertyInsightController::setActive(bool active) {
    if (m_disposed || active == m_active) {
        return;
    }
    m_active = active;
    // Deactivating does not stop a load in flight: its answer is stored, but schedulePoll() then
    // plans nothing.
    m_pollTimer.cancel();
    if (active && m_feed && m_feed->pending()) {
        schedulePoll();
    }
}

QCoro::Task<void> PropertyInsightController::checkFreshness() {
    if (!m_active || !authorized() || m_loading) {
        co_return;
    }
    const QDateTime now = appClock().now();
    const bool attemptOld = !m_attemptedAt || m_attemptedAt->msecsTo(now) >= kAttemptGap.count();
    const bool feedOld = !m_loadedAt || m_loadedAt->msecsTo(now) >= kFreshFor.count();
    // Both ages must be reached. With a feed 400 s old and an attempt that failed 20 s ago nothing
    // is sent; 10 s later it is.
    if (!attemptOld || !feedOld) {
        co_return;
    }
    m_automaticPolls = 0;
    auto loading = load({.automatic = true});
    co_await std::move(loading);
}

void PropertyInsightController::clear() {
    ++m_generation;
    m_pollTimer.cancel();
    m_feed.reset();
    m_loadedAt.reset();
    m_attemptedAt.reset();
    m_automaticPolls = 0;
    // Lets a new load start at once, even while the dropped one still waits for its reply.
    m_loading = false;
    notify();
}

void PropertyInsightController::dispose() {
    if (m_disposed) {
        return;
    }
    m_disposed = true;
    ++m_generation;
    m_pollTimer.cancel();
    disconnect(this, &PropertyInsightController::changed, nullptr, nullptr);
}
