// The client of the property insight endpoints ("v1/property-insights"): the feed, a regeneration, new
// preferences and one insight by id. Each screen makes its own; it keeps no state besides its sender.
#pragma once

#include "models/insights/property_insight_models.h"
#include "networks/http_types.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

class CancelHandle;

class PropertyInsightRepository {
public:
    static constexpr std::chrono::milliseconds kPostTimeout{140'000};
    static constexpr std::chrono::milliseconds kTimeout{20'000};

    // One request as the repository hands it to its sender.
    struct Request {
        QString path;  // relative: "v1/property-insights" and the operation's suffix
        RequestMethod method = RequestMethod::Get;
        JsonBody body;  // none for a GET
        HeaderMap headers;
        std::chrono::milliseconds attemptBound = kTimeout;
        std::shared_ptr<CancelHandle> cancel;
    };
    // Status and body of one exchange; throws the transport's failure. Tests hand in their own.
    using Send = std::function<QCoro::Task<std::pair<int, QByteArray>>(Request)>;

    // Without a sender: the process-wide transport, with the routing service's failover.
    explicit PropertyInsightRepository(Send send = {});
    ~PropertyInsightRepository();
    PropertyInsightRepository(const PropertyInsightRepository&) = delete;
    PropertyInsightRepository& operator=(const PropertyInsightRepository&) = delete;

    // Each throws PropertyInsightFailure (401 without a session token, the status of an answer outside
    // 2xx, 503 for an answer without "ok": true), the decoder's error for a body that is not JSON, or
    // the transport's failure.
    [[nodiscard]] QCoro::Task<PropertyInsightFeed> feed();
    [[nodiscard]] QCoro::Task<PropertyInsightFeed> refresh();
    [[nodiscard]] QCoro::Task<PropertyInsightFeed> preferences(boost::json::object body);
    [[nodiscard]] QCoro::Task<PropertyInsight> detail(QString id);
    // Ends every request in flight; later ones fail at once.
    void close();
    [[nodiscard]] bool closed() const { return m_closed; }

private:
    [[nodiscard]] QCoro::Task<boost::json::object> request(QString suffix, RequestMethod method, JsonBody body);

    Send m_send;
    std::shared_ptr<CancelHandle> m_cancel;
    bool m_closed = false;
};
