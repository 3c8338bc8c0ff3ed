/*
 * Carries one screen action from start to end, catching what it throws so that the busy flag is
 * cleared after a failure as well as after a success.
 */
#include "screens/listings/listing_async.h"

#include "networks/listings/zelto_listing_api.h"

QCoro::Task<void> ListingActionGuard::run(std::function<QCoro::Task<void>()> action, std::function<void(const QString&)> failed,
                                          std::function<void()> changed) {
    if (m_busy) {
        co_return;
    }
    m_busy = true;
    if (changed) {
        changed();
    }
    const std::weak_ptr<int> alive = m_life;
    std::exception_ptr failure;
    try {
        QCoro::Task<void> running = action();
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    // The guard may be destroyed while the action is awaited; m_life expires with it, and from
    // then on no member may be touched.
    if (alive.expired()) {
        co_return;
    }
    // Reported while m_busy is still set, so an action started from inside this callback is
    // ignored.
    if (failure && failed) {
        failed(friendlyException(failure));
    }
    m_busy = false;
    if (changed) {
        changed();
    }
}

std::optional<QString> listingFailureText(const std::exception_ptr& failure) {
    return failure ? std::optional<QString>(friendlyException(failure)) : std::nullopt;
}
