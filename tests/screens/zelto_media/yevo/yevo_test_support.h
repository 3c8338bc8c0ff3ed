// Scripted sources for the social-publishing pages: answers set per test, every request recorded, a
// generation that can be held open until the test lets it answer (or its cancel handle withdraws it).
#pragma once

#include "networks/zelto_network_exception.h"
#include "screens/zelto_media/yevo_sources.h"
#include "utils/cancel_handle.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QElapsedTimer>
#include <QFuture>
#include <QPromise>
#include <QThread>

#include <boost/json.hpp>

#include <map>
#include <memory>
#include <stdexcept>

namespace yevo_test {

// Turns one plain struct into the sources a page needs: scripted() builds callbacks that note
// their arguments in the Script's lists, where it has one for them, and answer from the fields the
// test has set. ready() and failing() wrap a value or a message in a task, readOverview() plays
// through a list of answers, and heldGeneration() waits on a promise. The callbacks keep the raw
// Script pointer, so the Script must outlive the sources and any task still waiting. settle() runs
// the event loop for at least the given time, even when nothing is pending, so that waiting code
// can catch up.
inline void settle(int ms = 40) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

template <typename T>
QCoro::Task<T> ready(T value) {
    co_return value;
}

template <typename T>
QCoro::Task<T> failing(QString message) {
    // The co_return below is never reached, but it makes this function a coroutine. The exception
    // is therefore stored in the task and surfaces where the task is awaited; without it the throw
    // would leave the source call itself.
    throw std::runtime_error(message.toStdString());
    co_return T{};
}

inline YevoContentPost post(std::int64_t id, const char* platform, const char* status, const char* image = "https://cdn.example/p.png") {
    YevoContentPost p;
    p.id = id;
    p.platform = QString::fromLatin1(platform);
    p.contentType = QStringLiteral("post");
    p.objective = QStringLiteral("lead_generation");
    p.imageGenerationStatus = QString::fromLatin1(status);
    p.imageUrl = QString::fromLatin1(image);
    p.publishStatus = QStringLiteral("draft");
    p.caption = QStringLiteral("Caption %1").arg(id);
    return p;
}

struct Script {
    // Answers, in order; the last one repeats. Empty: the overview fails with overviewFailure.
    QList<YevoOverviewData> overviews;
    QString overviewFailure = QStringLiteral("offline");
    int overviewReads = 0;
    std::optional<QString> saveFailure;
    QList<boost::json::object> saved;
    std::optional<QByteArray> picked;
    std::optional<QString> uploadFailure;
    QString uploadedLogo = QStringLiteral("https://cdn.example/logo.png");
    QList<QByteArray> uploads;
    BaseResponseModelV2 generated;
    std::optional<QString> generateFailure;
    QList<boost::json::object> generations;
    // Held generations answer when the test fulfils the promise (or fail when cancelled).
    bool holdGeneration = false;
    // Null until a generation is held. Another held generation puts a new promise here, so a test
    // that wants to answer the earlier one must have kept its own copy.
    std::shared_ptr<QPromise<void>> gate;
    QList<std::int64_t> retries;
    QList<std::int64_t> publishes;
    // Shared by retryImage and publish: setting it makes both fail with the same message, after
    // the id has been recorded.
    std::optional<QString> postFailure;
    // A URL without an entry and a URL mapped to an empty optional give the same answer: no bytes,
    // and no exception.
    std::map<QString, std::optional<QByteArray>> images;
    QList<QPair<QString, QByteArray>> downloads;
    QList<QPair<QString, QByteArray>> temps;
    QStringList shared;
    QStringList copied;
    BaseResponseModelV2 connectAnswer;
    std::optional<QString> connectFailure;
    QStringList connectStarts;
    QList<QUrl> opened;
    bool browserOpens = true;
    std::map<QString, bool> gates;  // a key answering false
};

inline QCoro::Task<YevoOverviewData> readOverview(Script* script) {
    ++script->overviewReads;
    if (script->overviews.isEmpty()) {
        throw std::runtime_error(script->overviewFailure.toStdString());
    }
    // With answers A and B, the first read takes A out of the list and later reads return B, which
    // stays because a list of one is not emptied.
    const YevoOverviewData data = script->overviews.size() > 1 ? script->overviews.takeFirst() : script->overviews.first();
    co_return data;
}

inline QCoro::Task<BaseResponseModelV2> heldGeneration(Script* script, std::shared_ptr<CancelHandle> cancel) {
    script->gate = std::make_shared<QPromise<void>>();
    script->gate->start();
    auto withdrawn = std::make_shared<bool>(false);
    std::shared_ptr<QPromise<void>> gate = script->gate;
    // Declared outside the if so that it lives in the coroutine's frame across the wait. Without a
    // cancel handle it stays empty and the gate opens only through the promise.
    CancelHandle::Subscription subscription;
    if (cancel) {
        // The flag is set before the gate finishes, so the code after the wait already sees it.
        // Both are captured by value as shared pointers, which keeps them valid even if
        // script->gate has since been replaced.
        subscription = cancel->subscribe([gate, withdrawn] {
            *withdrawn = true;
            gate->finish();
        });
    }
    QFuture<void> opened = gate->future();
    co_await opened;
    if (*withdrawn) {
        throw ZeltoNetworkException(QString(network_codes::kRequestCancelled), QStringLiteral("Request cancelled."));
    }
    co_return script->generated;
}

inline YevoSources scripted(Script* script) {
    YevoSources s;
    s.overview = [script] { return readOverview(script); };
    s.saveProfile = [script](boost::json::object brief) {
        script->saved.append(brief);
        return script->saveFailure ? failing<BaseResponseModelV2>(*script->saveFailure) : ready(BaseResponseModelV2{});
    };
    s.uploadLogo = [script](QByteArray bytes) {
        script->uploads.append(bytes);
        YevoBrandProfile profile;
        profile.logoUrl = script->uploadedLogo;
        return script->uploadFailure ? failing<YevoBrandProfile>(*script->uploadFailure) : ready(profile);
    };
    s.pickImage = [script] { return ready(script->picked); };
    s.generate = [script](boost::json::object request, std::shared_ptr<CancelHandle> cancel) {
        script->generations.append(request);
        // Checked before generateFailure, so a held generation ignores that field: it ends with
        // script->generated or with the cancellation error.
        if (script->holdGeneration) {
            return heldGeneration(script, std::move(cancel));
        }
        return script->generateFailure ? failing<BaseResponseModelV2>(*script->generateFailure) : ready(script->generated);
    };
    s.retryImage = [script](std::int64_t id) {
        script->retries.append(id);
        return script->postFailure ? failing<BaseResponseModelV2>(*script->postFailure) : ready(BaseResponseModelV2{});
    };
    s.publish = [script](std::int64_t id) {
        script->publishes.append(id);
        return script->postFailure ? failing<BaseResponseModelV2>(*script->postFailure) : ready(BaseResponseModelV2{});
    };
    s.connectStart = [script](QString platform) {
        script->connectStarts.append(platform);
        return script->connectFailure ? failing<BaseResponseModelV2>(*script->connectFailure) : ready(script->connectAnswer);
    };
    s.fetchBytes = [script](QString url) {
        const auto found = script->images.find(url);
        return ready(found == script->images.end() ? std::optional<QByteArray>() : found->second);
    };
    s.saveDownload = [script](const QByteArray& bytes, const QString& name) -> QString {
        script->downloads.append({name, bytes});
        return QStringLiteral("/home/agent/Downloads/") + name;
    };
    s.saveToTemp = [script](const QByteArray& bytes, const QString& name) -> QString {
        script->temps.append({name, bytes});
        return QStringLiteral("/tmp/") + name;
    };
    s.shareFile = [script](const QString& path) { script->shared.append(path); };
    s.copyText = [script](const QString& text) { script->copied.append(text); };
    s.openBrowser = [script](const QUrl& url) {
        script->opened.append(url);
        return script->browserOpens;
    };
    s.canOpen = [script](QString key) {
        const auto found = script->gates.find(key);
        return ready(found == script->gates.end() ? true : found->second);
    };
    return s;
}

}  // namespace yevo_test
