// Project documents from a link: into memory for the PDF viewer, or into the downloads folder under the
// server's suggested name (made safe and unique) through a ".part" file renamed once complete. The
// resource API's credentialed client is used only for that API's own origin over https or this computer.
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
class QUrl;
class ResourceHttpClient;
struct ApiConfig;

struct BrochureDownloadResult {
    QString file;
    QString fileName;
};

class BrochureDownloader {
public:
    static constexpr std::chrono::milliseconds kConnectTimeout{20'000};
    static constexpr std::chrono::milliseconds kReceiveTimeout{300'000};
    // (received, total); a total below 1 means unknown.
    using Progress = std::function<void(std::int64_t received, std::int64_t total)>;

    struct Options {
        // The resource API's settings at the time a client is made (ApiConfigStore by default).
        std::function<ApiConfig()> resourceApiConfig;
        // The target folder (downloads, else the application documents folder by default).
        std::function<QString()> targetFolder;
    };

    // The one instance of the run.
    [[nodiscard]] static BrochureDownloader& instance();

    BrochureDownloader();
    explicit BrochureDownloader(Options options);
    ~BrochureDownloader();
    BrochureDownloader(const BrochureDownloader&) = delete;
    BrochureDownloader& operator=(const BrochureDownloader&) = delete;

    // The whole body in memory (at most ProxyFileClient::kMemoryCap). Fails with "Empty file received"
    // (std::runtime_error) for an empty body; other failures as file_transfer::streamGet gives them.
    [[nodiscard]] QCoro::Task<QByteArray> fetchBytes(QString url, Progress onProgress = {},
                                                     std::shared_ptr<CancelHandle> cancel = {});

    // HEAD for the name (any failure or a status from 500: the fallback name + ".pdf"), sanitised and
    // made unique, then the GET into "<final>.part" renamed to the final name. On failure or cancellation
    // the ".part" file is removed and the failure passed on.
    [[nodiscard]] QCoro::Task<BrochureDownloadResult> download(QString url, QString fallbackName,
                                                               std::shared_ptr<CancelHandle> cancel,
                                                               Progress onProgress = {});

    // Whether `url` goes through the credentialed resource-API client.
    [[nodiscard]] bool usesResourceApiClient(const QUrl& url) const;

private:
    struct Route;
    [[nodiscard]] Route routeFor(const QUrl& url);

    Options m_options;
    std::unique_ptr<ResourceHttpClient> m_resourceClient;
    std::unique_ptr<QNetworkAccessManager> m_plainClient;
};
