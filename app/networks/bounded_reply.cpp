// The transport's bounds for clients with an HTTP client of their own.
#include "networks/bounded_reply.h"

#include "utils/clock.h"

#include <QCoreApplication>
#include <QNetworkRequest>
#include <QPointer>

#include <coroutine>
#include <memory>

namespace bounded_reply {

namespace {

// Resumes the awaiting coroutine on a later turn of the event loop: a reply cut off at its cap or its
// bound finishes inside its own signal or inside abort(), and a caller whose client goes with its
// coroutine would delete the reply in the middle of that. A frame destroyed meanwhile is not resumed.
class NextTurn {
public:
    NextTurn() = default;
    ~NextTurn() { *m_alive = false; }
    NextTurn(const NextTurn&) = delete;
    NextTurn& operator=(const NextTurn&) = delete;

    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [awaiting, alive = m_alive] {
                if (*alive) {
                    awaiting.resume();
                }
            },
            Qt::QueuedConnection);
    }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The bounds put on one reply.
struct Watch {
    std::shared_ptr<const transport_wire::BodyIntake> intake;
    std::shared_ptr<bool> timedOut = std::make_shared<bool>(false);
    std::shared_ptr<TimerHandle> bound;
};

Watch arm(QNetworkReply* reply, const Bounds& bounds) {
    const QPointer<QNetworkReply> guarded(reply);
    Watch watch;
    watch.intake = transport_wire::takeBody(reply, bounds.maxBytes, bounds.start);
    const auto expire = [guarded, timedOut = watch.timedOut] {
        if (guarded && !guarded->isFinished()) {
            *timedOut = true;
            guarded->abort();
        }
    };
    watch.bound = std::make_shared<TimerHandle>(appClock().singleShot(bounds.headTimeout.value_or(bounds.timeout), expire));
    if (bounds.headTimeout) {
        // The head is in: the body has a bound of its own, from now.
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply,
                         [bound = watch.bound, expire, timeout = bounds.timeout, restarted = false]() mutable {
                             if (!restarted) {
                                 restarted = true;
                                 *bound = appClock().singleShot(timeout, expire);
                             }
                         });
    }
    return watch;
}

Ending endingOf(const Watch& watch, QNetworkReply* reply) {
    watch.bound->cancel();
    Ending ending;
    if (watch.intake->tooLarge) {
        ending.kind = Ending::Kind::tooLarge;
        // The head may have come in before the cap was passed: its status says what kind of answer it was.
        if (reply != nullptr) {
            ending.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        }
        return ending;
    }
    if (*watch.timedOut) {
        ending.kind = Ending::Kind::timedOut;
        return ending;
    }
    if (reply == nullptr) {
        ending.kind = Ending::Kind::gone;
        return ending;
    }
    ending.error = reply->error();
    ending.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    ending.body = watch.intake->body + reply->readAll();
    // Any status of the server's is an answer (Qt names a 400 a protocol error); no status, or a body
    // broken off on the wire, is a failure.
    const QNetworkReply::NetworkError error = ending.error;
    const bool wireError = error != QNetworkReply::NoError &&
                           (error < QNetworkReply::ContentAccessDenied || error == QNetworkReply::ProtocolFailure);
    ending.kind = ending.status == 0 || wireError ? Ending::Kind::failed : Ending::Kind::answered;
    return ending;
}

}  // namespace

QCoro::Task<Ending> finish(QNetworkReply* reply, Bounds bounds) {
    const QPointer<QNetworkReply> guarded(reply);
    const Watch watch = arm(reply, bounds);
    {
        transport_wire::ReplyFinished finished(reply);
        co_await finished;
    }
    Ending ending = endingOf(watch, guarded.data());
    {
        NextTurn later;
        co_await later;
    }
    co_return ending;
}

void watch(QNetworkReply* reply, Bounds bounds, QObject* context, std::function<void(const Ending&)> done) {
    const Watch watched = arm(reply, bounds);
    // This one is kept by the reply: the bounds hold for as long as the reply runs, also when `context`
    // has gone or has let go of the reply (disconnecting it from itself).
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, watched] {
        watched.bound->cancel();
        reply->deleteLater();
    });
    QObject::connect(reply, &QNetworkReply::finished, context,
                     [reply, watched, done = std::move(done)] { done(endingOf(watched, reply)); });
}

}  // namespace bounded_reply
