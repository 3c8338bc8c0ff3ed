// The bounded tile client under every basemap: at most eight tile requests on the network, the rest
// waiting in the order they were asked for; a tile the map no longer wants leaves the queue or is cut
// off on the network; every started request is answered, body included, within 20 s; a busy server
// (503) is retried three times; closing ends everything still waiting or running.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

struct TileFetchResult {
    enum class Failure { None, Aborted, TimedOut, Closed, Network, TooLarge };

    QUrl url;
    // The HTTP status of the last answer; 0 when none came.
    int status = 0;
    QByteArray body;
    Failure failure = Failure::None;
    // Empty for an answer; otherwise why there is none ("Map tile response timed out" …).
    QString error;
    bool fromCache = false;

    [[nodiscard]] bool isAnswer() const { return failure == Failure::None; }
};

class MapsV3TileClient final : public QObject {
    Q_OBJECT

public:
    static constexpr int maxConcurrent = 8;
    static constexpr std::chrono::milliseconds timeout = std::chrono::milliseconds(20000);
    static constexpr qint64 maxBodyBytes = 1024 * 1024;
    static constexpr int maxRetries = 3;

    using Callback = std::function<void(const TileFetchResult&)>;

    // `network` sends the requests (with its disk cache, if any) and outlives the client.
    explicit MapsV3TileClient(QNetworkAccessManager& network, QObject* parent = nullptr);
    ~MapsV3TileClient() override;
    MapsV3TileClient(const MapsV3TileClient&) = delete;
    MapsV3TileClient& operator=(const MapsV3TileClient&) = delete;

    // Queues a tile; `callback` runs exactly once, never inside send(), with the answer or the reason
    // there is none. A closed client fails it with "Tile client closed". Returns the id abort() takes.
    quint64 send(const QUrl& url, Callback callback);
    // The map no longer wants the tile: a queued one never reaches the network, a running one is cut
    // off; its callback gets "Request aborted". Unknown or finished ids are ignored.
    void abort(quint64 id);
    // Closes for good: every waiting or running request ends with "Request aborted".
    void close();

    [[nodiscard]] bool isClosed() const { return m_closed; }
    [[nodiscard]] int activeCount() const { return static_cast<int>(m_active.size()); }
    [[nodiscard]] int pendingCount() const { return static_cast<int>(m_pending.size()); }
    // The addresses on the network, in the order they started.
    [[nodiscard]] QList<QUrl> activeUrls() const;
    // Sets the User-Agent every tile request carries.
    void setUserAgent(QByteArray userAgent) { m_userAgent = std::move(userAgent); }

private:
    struct Request;

    void scheduleDrain();
    void drain();
    void transmit(const std::shared_ptr<Request>& request);
    void onReplyFinished(const std::shared_ptr<Request>& request, QNetworkReply* reply);
    void stop(std::shared_ptr<Request> request, TileFetchResult::Failure failure, const QString& message);
    void finish(std::shared_ptr<Request> request, TileFetchResult result);

    QPointer<QNetworkAccessManager> m_network;
    std::deque<std::shared_ptr<Request>> m_pending;
    std::vector<std::shared_ptr<Request>> m_active;
    quint64 m_nextId = 1;
    bool m_closed = false;
    bool m_drainScheduled = false;
    QByteArray m_userAgent = QByteArrayLiteral("ZELTO-Workspace map tiles (zelto_app)");
};
