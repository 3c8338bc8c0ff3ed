// The HTTP seam of the third-generation map's clients: one GET with a body cap and a cancel token that
// aborts the request on the wire. The network implementation sends through Qt Network; tests script
// answers. Failures: MapsV3HttpCancelled (the token, with its reason) and MapsV3HttpFailure (no
// answer: connection or answer time-out, dropped connection, too large); any status comes back as an answer.
#pragma once

#include "utils/cancel_handle.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

// A cancel token whose cancellation carries a reason. UI thread only.
class MapsV3CancelToken {
public:
    [[nodiscard]] static std::shared_ptr<MapsV3CancelToken> create() { return std::make_shared<MapsV3CancelToken>(); }

    // The first call wins; later ones change nothing.
    void cancel(const QString& reason) {
        if (m_handle->isCancelled()) {
            return;
        }
        m_reason = reason;
        m_handle->cancel();
    }
    [[nodiscard]] bool isCancelled() const { return m_handle->isCancelled(); }
    [[nodiscard]] const QString& reason() const { return m_reason; }
    [[nodiscard]] CancelHandle& handle() const { return *m_handle; }

private:
    std::shared_ptr<CancelHandle> m_handle = CancelHandle::create();
    QString m_reason;
};

// The request was cancelled through its token.
class MapsV3HttpCancelled : public std::runtime_error {
public:
    MapsV3HttpCancelled(QString reason, QString path)
        : std::runtime_error(reason.toStdString()), m_reason(std::move(reason)), m_path(std::move(path)) {}
    [[nodiscard]] const QString& reason() const { return m_reason; }
    [[nodiscard]] const QString& path() const { return m_path; }

private:
    QString m_reason;
    QString m_path;
};

// No answer came (connection refused or dropped, time-out, a body over the cap).
class MapsV3HttpFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MapsV3HttpAnswer {
    int status = 0;
    QByteArray body;
};

struct MapsV3HttpRequest {
    QUrl url;
    // The longest wait for a new connection (from its socket's start to the request sent); past it the
    // request fails with "connection_timeout".
    std::chrono::milliseconds connectTimeout{10'000};
    // The longest wait between two reads of the answer.
    std::chrono::milliseconds receiveTimeout{30'000};
    // The whole exchange on the application clock, however it progresses; past it the request fails
    // with "request_timeout".
    std::chrono::milliseconds totalTimeout{120'000};
    // The longest answer body; a longer one is cut off and fails with "response_too_large".
    qint64 maxBytes = 8LL * 1024 * 1024;
    // The "Accept" header (documents ask for "application/pdf").
    QByteArray accept = QByteArrayLiteral("application/json");
    // While the body arrives: the bytes received and the announced total (below 1 when none is given).
    std::function<void(qint64 received, qint64 total)> progress;
    std::shared_ptr<MapsV3CancelToken> cancel;
    // Sent as POST with "Content-Type: application/json" when set (the market-intelligence module API).
    std::optional<QByteArray> jsonBody;
    // Sent after "Accept", replacing a header of the same name (the brochure service's session headers).
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    // A redirect comes back as its own answer when false.
    bool followRedirects = true;
};

class MapsV3Http {
public:
    virtual ~MapsV3Http() = default;
    // Sends GET (or POST with the JSON body) with the request's "Accept" header.
    [[nodiscard]] virtual QCoro::Task<MapsV3HttpAnswer> get(MapsV3HttpRequest request) = 0;

    // Qt Network, one client per instance, made at the first request.
    [[nodiscard]] static std::shared_ptr<MapsV3Http> network();
};
