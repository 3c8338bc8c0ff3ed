// The project page's one download at a time, its progress and its closing message.
#include "services/maps_v3/maps_v3_document_downloads.h"

#include "networks/maps_v3/maps_v3_http.h"
#include "platform/platform_services.h"
#include "platform/share_service.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

// Carries one document from request to closing message. download() records the address as the busy
// mark, passes fetching and saving to the downloader, turns its byte counts into a fraction for
// the page, and sends the outcome through say(). A closed save dialog and a cancelled request end
// without a message. The mark and the fraction are shared with the page, and changed() tells it
// when they move.
Q_LOGGING_CATEGORY(lcMapsV3Documents, "zelto.maps.v3.documents")

MapsV3DocumentDownloads::MapsV3DocumentDownloads(std::shared_ptr<MapsV3CancelToken> cancel,
                                                 std::shared_ptr<MapsV3Http> http, QObject* parent)
    : QObject(parent), m_cancel(std::move(cancel)), m_downloader(std::move(http)) {}

void MapsV3DocumentDownloads::say(Message message) {
    if (m_onMessage) {
        m_onMessage(message);
    }
}

QCoro::Task<void> MapsV3DocumentDownloads::download(MapsV3Document document) {
    if (m_downloading) {
        co_return;
    }
    m_downloading = document.uri;
    m_progress.reset();
    Q_EMIT changed();
    // The coroutine may resume after this object is gone, so a weak pointer and a copy of the
    // token are kept in its own frame and checked before any member is touched again.
    const QPointer<MapsV3DocumentDownloads> self(this);
    const std::shared_ptr<MapsV3CancelToken> cancel = m_cancel;
    MapsV3DocumentDownloader::Progress progress = [self](qint64 received, qint64 total) {
        if (!self) {
            return;
        }
        // With 16 of 64 bytes the fraction is 0.25; a total of 0 or -1 gives none, which also
        // avoids dividing by zero.
        self->m_progress = total < 1 ? std::nullopt
                                     : std::optional<double>(std::clamp(static_cast<double>(received) / total, 0.0, 1.0));
        Q_EMIT self->changed();
    };
    std::optional<MapsV3SavedDocument> saved;
    bool failed = false;
    try {
        QCoro::Task<MapsV3SavedDocument> saving = m_downloader.save(document, cancel, std::move(progress));
        saved = co_await std::move(saving);
    } catch (const MapsV3DocumentSaveCancelled&) {
    } catch (const MapsV3HttpCancelled&) {
        // The page closed: nothing to tell.
    } catch (const std::exception& error) {
        qCInfo(lcMapsV3Documents) << "document download failed:" << error.what();
        failed = true;
    }
    if (!self || (cancel && cancel->isCancelled())) {
        co_return;
    }
    if (saved) {
        const QString path = saved->path;
        // The action can run long after the download, so it holds its own copy of the path and
        // reports a failed share only while this object still lives.
        say(Message{QString::fromLatin1(kSaved), QString::fromLatin1(kShare), [self, path] {
                        platform::ShareService* share = platform_services::get<platform::ShareService>();
                        if ((share == nullptr || share->shareFiles({path}, QString()) == platform::ShareResult::unavailable) &&
                            self) {
                            self->say(Message{QString::fromLatin1(kShareFailed), {}, {}});
                        }
                    }});
    } else if (failed) {
        say(Message{QString::fromLatin1(kFailed), {}, {}});
    }
    m_downloading.reset();
    m_progress.reset();
    Q_EMIT changed();
}
