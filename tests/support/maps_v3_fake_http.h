// A scripted stand-in for the third-generation map's HTTP seam: each request is answered by the
// test's handler (a status and body, no answer at all, or held open until it is cancelled or released).
#pragma once

#include "networks/maps_v3/maps_v3_http.h"
#include "networks/single_flight.h"

#include <QUrlQuery>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

// Logs what each request asked for, then lets the handler choose one of three endings. An answer
// is returned at once, Dropped becomes a thrown failure, and Held parks a shared outcome in
// m_held. A parked request resumes when release() resolves that outcome or the request's own
// cancel fails it. Entry i of requests, maxBytes and accepts belongs to the same call.
class FakeMapsV3Http final : public MapsV3Http {
public:
    struct Held {};
    struct Dropped {};
    using Reply = std::variant<MapsV3HttpAnswer, Held, Dropped>;
    using Handler = std::function<Reply(const QUrl&)>;

    explicit FakeMapsV3Http(Handler handler) : m_handler(std::move(handler)) {}

    static Reply json(int status, std::string body) { return MapsV3HttpAnswer{status, QByteArray::fromStdString(body)}; }

    QCoro::Task<MapsV3HttpAnswer> get(MapsV3HttpRequest request) override {
        // Logged before the handler runs, so a handler that reads the log finds its own request
        // last, and dropped or held requests count too.
        requests.push_back(request.url);
        maxBytes.push_back(request.maxBytes);
        accepts.push_back(request.accept);
        Reply reply = m_handler(request.url);
        if (auto* answer = std::get_if<MapsV3HttpAnswer>(&reply)) {
            // Two reports, the first by integer division: a 5-byte body gives 2 of 5, then 5 of 5.
            if (request.progress) {
                request.progress(answer->body.size() / 2, answer->body.size());
                request.progress(answer->body.size(), answer->body.size());
            }
            co_return *answer;
        }
        if (std::holds_alternative<Dropped>(reply)) {
            throw MapsV3HttpFailure("connection refused");
        }
        auto outcome = std::make_shared<SharedOutcome<MapsV3HttpAnswer>>();
        m_held.push_back(outcome);
        // Declared outside the if so that it lives in the coroutine's frame until the wait ends.
        CancelHandle::Subscription subscription;
        if (request.cancel) {
            subscription = request.cancel->handle().subscribe([outcome, cancel = request.cancel, path = request.url.path()] {
                outcome->fail(std::make_exception_ptr(MapsV3HttpCancelled(cancel->reason(), path)));
            });
        }
        co_return co_await SharedOutcome<MapsV3HttpAnswer>::wait(outcome);
    }

    // Answers the oldest held request.
    void release(MapsV3HttpAnswer answer) {
        // Settled entries stay in the list and are skipped: with three held and the first
        // cancelled, this answers the second. With none waiting, the answer is discarded.
        for (auto& held : m_held) {
            if (!held->isSettled()) {
                held->resolve(std::move(answer));
                return;
            }
        }
    }
    [[nodiscard]] int countPath(const QString& suffix) const {
        // The path excludes the query, so /v3/projects?page=2 counts for the suffix "projects".
        return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                              [&](const QUrl& url) { return url.path().endsWith(suffix); }));
    }

    std::vector<QUrl> requests;
    std::vector<qint64> maxBytes;
    std::vector<QByteArray> accepts;

private:
    Handler m_handler;
    std::vector<std::shared_ptr<SharedOutcome<MapsV3HttpAnswer>>> m_held;
};

namespace maps_v3_test {

// QCoro::waitFor never returns from a task that throws; this waits and rethrows.
struct Failure {
    std::exception_ptr error;
};

// Turns a throw into a returned value. `out` must outlive the task; a void task stores 0, since an
// optional cannot hold void.
template <class T>
QCoro::Task<Failure> caught(QCoro::Task<T> task, std::optional<std::conditional_t<std::is_void_v<T>, int, T>>* out) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            out->emplace(0);
        } else {
            out->emplace(co_await std::move(task));
        }
    } catch (...) {
        co_return Failure{std::current_exception()};
    }
    co_return Failure{};
}

template <class T>
T wait(QCoro::Task<T> task) {
    std::optional<std::conditional_t<std::is_void_v<T>, int, T>> out;
    if (const Failure failure = QCoro::waitFor(caught(std::move(task), &out)); failure.error) {
        std::rethrow_exception(failure.error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*out);
    }
}

}  // namespace maps_v3_test
