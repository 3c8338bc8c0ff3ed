// The wire under the REST transport: awaiting a reply, a write's one-shot body, request deadlines, the
// checks and headers of an outgoing request, the intake of an answer's body and multipart encoding.
#pragma once

#include "networks/http_types.h"
#include "utils/clock.h"

#include <QIODevice>
#include <QNetworkReply>
#include <QPointer>

#include <boost/json/fwd.hpp>

#include <algorithm>
#include <chrono>
#include <coroutine>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QFile;
class QNetworkRequest;
class QUrl;
struct MultipartRequest;

namespace transport_wire {

// Resumes the awaiting coroutine once the reply has finished, or when it is destroyed without
// finishing (its client went away); whichever comes first, once. The awaiter keeps its connections (it
// lives in the awaiting coroutine's frame while that waits) and drops them when it goes.
class ReplyFinished {
public:
    explicit ReplyFinished(QNetworkReply* reply) : m_reply(reply) {}
    ~ReplyFinished() { disconnect(); }
    ReplyFinished(const ReplyFinished&) = delete;
    ReplyFinished& operator=(const ReplyFinished&) = delete;

    [[nodiscard]] bool await_ready() const { return m_reply.isNull() || m_reply->isFinished(); }

    void await_suspend(std::coroutine_handle<> awaiting) {
        m_awaiting = awaiting;
        m_finished = QObject::connect(m_reply.data(), &QNetworkReply::finished, [this] { fire(); });
        m_destroyed = QObject::connect(m_reply.data(), &QObject::destroyed, [this] { fire(); });
    }

    void await_resume() const noexcept {}

private:
    void disconnect() {
        QObject::disconnect(m_finished);
        QObject::disconnect(m_destroyed);
    }
    void fire() {
        if (!m_awaiting) {
            return;
        }
        disconnect();
        std::exchange(m_awaiting, {}).resume();
    }

    QPointer<QNetworkReply> m_reply;
    std::coroutine_handle<> m_awaiting;
    QMetaObject::Connection m_finished;
    QMetaObject::Connection m_destroyed;
};

// A write's body, readable once. Qt's HTTP layer re-sends a request by itself when its connection
// closes before any byte of the answer arrives, a POST as much as a GET (seen against the loopback back
// end). The back end may have received and acted on the first copy, so a write must not go twice: once
// any of the body has been taken it cannot be rewound, and Qt fails the request (ContentReSendError)
// instead of sending it again. A body none of which was taken is rewound and sent on the fresh
// connection: it never reached the server (Qt closes a new connection under the next request when the
// first one on it timed out and was aborted as its answer came).
class OneShotBody final : public QIODevice {
public:
    explicit OneShotBody(QByteArray bytes) : m_bytes(std::move(bytes)) { open(QIODevice::ReadOnly); }

    [[nodiscard]] bool isSequential() const override { return true; }
    // Back to the start only while none of it has been taken.
    bool seek(qint64 position) override { return position == 0 && m_position == 0; }
    [[nodiscard]] qint64 bytesAvailable() const override {
        return (m_bytes.size() - m_position) + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 count = std::min(maxSize, static_cast<qint64>(m_bytes.size() - m_position));
        std::memcpy(data, m_bytes.constData() + m_position, static_cast<std::size_t>(count));
        m_position += count;
        return count;
    }
    qint64 writeData(const char* /*data*/, qint64 /*size*/) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_position = 0;
};

// Deletes the reply once the coroutine is done with it, on every path.
class ReplyRelease {
public:
    explicit ReplyRelease(QNetworkReply* reply) : m_reply(reply) {}
    ~ReplyRelease() {
        if (m_reply) {
            m_reply->deleteLater();
        }
    }
    ReplyRelease(const ReplyRelease&) = delete;
    ReplyRelease& operator=(const ReplyRelease&) = delete;

private:
    QPointer<QNetworkReply> m_reply;
};

// True when a JSON body names a password anywhere (a key containing "password", any case).
[[nodiscard]] bool containsPasswordField(const boost::json::value& value);

// Refuses what cannot be reached before anything is sent: no DNS lookup, no thread, no TLS set-up.
void checkAddress(const QUrl& url);

// A request to `url` with the headers in lower case (and them in `sent` when someone looks at what went
// out). The bearer token stays home when the destination is not encrypted (plain http to another machine).
[[nodiscard]] QNetworkRequest requestWithHeaders(const QUrl& url, const HeaderMap& headers, bool secure,
                                                 bool skipContentType, HeaderMap* sent);

// The answer's body as it arrives, and whether it went over the cap.
struct BodyIntake {
    QByteArray body;
    bool tooLarge = false;
    // Announced within the read buffer: the body stays in the reply until it has finished.
    bool heldUntilFinished = false;
};

// When a request reaches Qt's HTTP thread: at once (no body), or from the event loop (a body to send).
enum class BodyStart { atOnce, fromEventLoop };

// Takes `reply`'s body as it arrives and aborts it once the answer is longer than `maxBytes`.
[[nodiscard]] std::shared_ptr<const BodyIntake> takeBody(QNetworkReply* reply, qint64 maxBytes, BodyStart start);

// What a finished reply gave: an answer, or the transport failure it ended with.
[[nodiscard]] HttpResponse finishReply(QNetworkReply* reply, bool timedOut, const BodyIntake& intake,
                                       qint64 maxBytes, const QString& method, const QUrl& url);

[[nodiscard]] QByteArray newMultipartBoundary();

// A multipart/form-data body, readable once, as it is sent: the text fields, then the file parts, each
// under its own boundary line. A part given by its path is read from disk a piece at a time as the
// connection takes it, never whole. A file that cannot be opened when its turn comes, or whose size is
// no longer the one announced, ends the body early: fileChanged() turns true and `onFileChanged` runs
// (from the event loop, not inside a read).
class MultipartBody final : public QIODevice {
public:
    MultipartBody(const MultipartRequest& multipart, const QByteArray& boundary);
    ~MultipartBody() override;

    [[nodiscard]] qint64 totalSize() const { return m_total; }
    [[nodiscard]] bool fileChanged() const { return m_fileChanged; }
    void setOnFileChanged(std::function<void()> onFileChanged) { m_onFileChanged = std::move(onFileChanged); }

    [[nodiscard]] bool isSequential() const override { return true; }
    [[nodiscard]] qint64 bytesAvailable() const override {
        return (m_total - m_position) + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* /*data*/, qint64 /*size*/) override { return -1; }

private:
    struct Segment {
        QByteArray bytes;
        // A part read from disk: its path and the size announced for it.
        QString path;
        qint64 size = 0;
    };
    [[nodiscard]] qint64 fail();

    std::vector<Segment> m_segments;
    std::size_t m_index = 0;
    qint64 m_offset = 0;
    qint64 m_position = 0;
    qint64 m_total = 0;
    std::unique_ptr<QFile> m_file;
    bool m_fileChanged = false;
    std::function<void()> m_onFileChanged;
};

}  // namespace transport_wire

// Bounds the requests in flight with one clock timer. Every request gets the same span, so deadlines
// arrive in order: the timer only ever needs to wait for the earliest one, and a request that ends
// early costs no timer of its own (the timer, when it fires, finds nothing due and waits for the next).
class RequestDeadlines {
public:
    using Key = std::pair<std::chrono::milliseconds, quint64>;

    // Removes its deadline when the request ends, however it ends.
    class Guard {
    public:
        Guard(std::weak_ptr<RequestDeadlines> deadlines, Key key)
            : m_deadlines(std::move(deadlines)), m_key(key) {}
        Guard(Guard&& other) noexcept : m_deadlines(std::move(other.m_deadlines)), m_key(other.m_key) {
            other.m_deadlines.reset();
        }
        ~Guard() {
            if (const auto deadlines = m_deadlines.lock()) {
                deadlines->m_watches.erase(m_key);
            }
        }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        Guard& operator=(Guard&&) = delete;

    private:
        std::weak_ptr<RequestDeadlines> m_deadlines;
        Key m_key;
    };

    // After `span`, `reply` is aborted and `*timedOut` set, unless the guard went first.
    [[nodiscard]] static Guard watch(const std::shared_ptr<RequestDeadlines>& deadlines, QNetworkReply* reply,
                                     bool* timedOut, std::chrono::milliseconds span) {
        const Key key{appClock().monotonic() + span, ++deadlines->m_nextId};
        deadlines->m_watches.emplace(key, Watch{reply, timedOut});
        deadlines->arm();
        return Guard(deadlines, key);
    }

private:
    struct Watch {
        QPointer<QNetworkReply> reply;
        bool* timedOut;
    };

    void arm() {
        if (m_timer.isPending() || m_watches.empty()) {
            return;
        }
        Clock& clock = appClock();
        m_timer = clock.singleShot(m_watches.begin()->first.first - clock.monotonic(), [this] { expire(); });
    }

    void expire() {
        const auto now = appClock().monotonic();
        std::vector<Watch> due;
        while (!m_watches.empty() && m_watches.begin()->first.first <= now) {
            due.push_back(m_watches.begin()->second);
            m_watches.erase(m_watches.begin());
        }
        // Aborting resumes the request at once; it may start another (failover) and arm the timer anew.
        for (const Watch& watch : due) {
            if (watch.reply && !watch.reply->isFinished()) {
                *watch.timedOut = true;
                watch.reply->abort();
            }
        }
        arm();
    }

    std::map<Key, Watch> m_watches;
    quint64 m_nextId = 0;
    TimerHandle m_timer;
};
