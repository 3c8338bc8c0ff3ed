// Running code when a QFuture finishes, for as long as an owner lives. Qt 6.4's QFuture::then(context, …)
// asserts when the context is destroyed before the future finishes (a page closed while its request
// runs); here a destroyed owner simply means nothing is called.
#pragma once

#include <QFuture>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <memory>
#include <type_traits>
#include <utility>

namespace future_watch {

// Calls `handler(future)` once `future` has finished, unless `owner` is destroyed first (a null owner
// never is). Like QFuture::then, the call is made at once when the future has finished already, and
// straight away in the finishing thread when that is the owner's; from another thread it is queued to
// the owner's. The handler reads the result (or its exception) from the future it is given.
template <class T, class Handler>
void whenFinished(const QFuture<T>& future, QObject* owner, Handler&& handler) {
    if (future.isFinished()) {
        handler(future);
        return;
    }
    const QPointer<QObject> guard(owner);
    const bool owned = owner != nullptr;
    auto shared = std::make_shared<std::decay_t<Handler>>(std::forward<Handler>(handler));
    (void)QFuture<T>(future).then([guard, owned, shared](QFuture<T> done) {
        if (owned && guard.isNull()) {
            return;
        }
        if (!owned || QThread::currentThread() == guard->thread()) {
            (*shared)(done);
            return;
        }
        QMetaObject::invokeMethod(
            guard.data(),
            [guard, shared, done] {
                if (!guard.isNull()) {
                    (*shared)(done);
                }
            },
            Qt::QueuedConnection);
    });
}

}  // namespace future_watch
