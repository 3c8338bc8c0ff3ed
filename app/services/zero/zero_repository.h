// The client of the opportunity feed endpoints ("v1/zelto-zero"): discovery pages, one opportunity
// with or without its analysis, and an opportunity's state. One per feed controller.
#pragma once

#include "models/zero/zero_models.h"
#include "networks/http_types.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class CancelHandle;

class ZeroRepository {
public:
    static constexpr std::chrono::milliseconds kTimeout{65'000};

    // One request as the repository hands it to its sender.
    struct Request {
        QString path;  // relative: "v1/zelto-zero", the operation's path, "?" and the query
        RequestMethod method = RequestMethod::Get;
        JsonBody body;  // none for a GET
        HeaderMap headers;
        std::chrono::milliseconds attemptBound = kTimeout;
        std::shared_ptr<CancelHandle> cancel;
    };
    // Status and body of one exchange; throws the transport's failure. Tests hand in their own.
    using Send = std::function<QCoro::Task<std::pair<int, QByteArray>>(Request)>;
    // The application version; none when it cannot be read. Read once per repository.
    using VersionReader = std::function<std::optional<QString>()>;

    // Without a sender: the process-wide transport, with the routing service's failover.
    explicit ZeroRepository(Send send = {}, VersionReader version = {});
    ~ZeroRepository();
    ZeroRepository(const ZeroRepository&) = delete;
    ZeroRepository& operator=(const ZeroRepository&) = delete;

    // Each throws ZeroFailure (401 without a session token, the status of an answer outside 2xx, 503
    // for an answer that is not an object with "ok": true), or the transport's or decoder's error.
    [[nodiscard]] QCoro::Task<boost::json::object> request(QString path, RequestMethod method,
                                                           std::optional<boost::json::object> body = {});
    [[nodiscard]] QCoro::Task<ZeroFeed> discover(std::optional<QString> cursor, bool refresh = false);
    [[nodiscard]] QCoro::Task<ZeroOpportunity> state(QString id, QString state);
    [[nodiscard]] QCoro::Task<ZeroOpportunity> detail(QString id, bool analyze);
    // Ends every request in flight.
    void close();

private:
    Send m_send;
    VersionReader m_readVersion;
    std::optional<std::optional<QString>> m_version;
    std::shared_ptr<CancelHandle> m_cancel;
};
