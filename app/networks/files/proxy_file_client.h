// The plain file client of the project screens: a whole file into memory over a GET without credentials,
// with progress chunk by chunk and every failure as a ZeltoNetworkException with a fixed code.
#pragma once

#include "utils/cancel_handle.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
namespace file_transfer {
struct ResponseHead;
}

// One progress report: the body bytes so far and the declared length (none when absent or below 1).
struct DownloadProgress {
    std::int64_t received = 0;
    std::optional<std::int64_t> total;
};

class ProxyFileClient {
public:
    static constexpr std::chrono::milliseconds kHeadTimeout{120'000};
    static constexpr std::chrono::milliseconds kStallTimeout{45'000};
    // What one in-memory download may hold; more fails with "download_failed".
    static constexpr qsizetype kMemoryCap = qsizetype{64} * 1024 * 1024;

    // The codes (English texts only).
    static constexpr char kDownloadFailed[] = "download_failed";
    static constexpr char kServiceUnavailable[] = "service_unavailable";
    static constexpr char kDownloadTimeout[] = "download_timeout";

    ProxyFileClient();
    ~ProxyFileClient();
    ProxyFileClient(const ProxyFileClient&) = delete;
    ProxyFileClient& operator=(const ProxyFileClient&) = delete;

    // The whole body. "Accept: */*", no credentials; only https or this computer. Failures: the address's
    // format error; "request_timeout" after 120 s without a head ("The file download timed out. Please try
    // again."); a status outside 2xx: "download_failed" below 500, "service_unavailable" from 500, with the
    // status and "x-request-id"; 45 s without a chunk: "download_timeout"; past kMemoryCap:
    // "download_failed"; a cancelled token: "request_cancelled", the request aborted on the wire.
    // `onProgress` runs once per chunk, none before the first.
    [[nodiscard]] QCoro::Task<QByteArray> downloadBytesWithProgress(
        QString url, std::function<void(const DownloadProgress&)> onProgress = {},
        std::shared_ptr<CancelHandle> cancel = {});

    // Ends every download still running (the owning screen closes).
    void close();

    // The rules other file downloads share: a status outside 2xx fails with "download_failed" (below 500)
    // or "service_unavailable", with the status and request id; more than kMemoryCap bytes in memory fail
    // with "download_failed".
    static void checkStatus(const file_transfer::ResponseHead& head);
    static void checkFits(qint64 held, qint64 incoming);

private:
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::shared_ptr<CancelHandle> m_closing;
};
