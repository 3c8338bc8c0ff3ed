// The module behind the video seam: QMediaPlayer drawing into a QVideoWidget, loaded on first use.
#include "screens/lead_store/video/lead_video_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <QVideoSink>
#include <QVideoWidget>

namespace {

// Adapts QMediaPlayer to the seam. Calls pass straight through, and state is read from the player
// at each query instead of being stored here. The connected signals all end in the same listener
// call without arguments, so the listener has to ask for whatever it needs.
class QtLeadVideoPlayer final : public LeadVideoPlayer {
public:
    QtLeadVideoPlayer() : m_player(std::make_unique<QMediaPlayer>()), m_audio(std::make_unique<QAudioOutput>()), m_view(new QVideoWidget()) {
        m_player->setAudioOutput(m_audio.get());
        m_player->setVideoOutput(m_view.data());
        m_player->setLoops(1);  // plays once
        m_view->setAspectRatioMode(Qt::KeepAspectRatio);
        m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        QMediaPlayer* player = m_player.get();
        const auto notify = [this] {
            if (m_listener) {
                // Called through a copy, because the listener may call setListener and so replace
                // the function that is still running.
                const auto listener = m_listener;
                listener();
            }
        };
        QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player, notify);
        QObject::connect(player, &QMediaPlayer::playbackStateChanged, player, notify);
        QObject::connect(player, &QMediaPlayer::positionChanged, player, notify);
        QObject::connect(player, &QMediaPlayer::durationChanged, player, notify);
        QObject::connect(player, &QMediaPlayer::bufferProgressChanged, player, notify);
        QObject::connect(player, &QMediaPlayer::errorOccurred, player, notify);
        QObject::connect(player, &QMediaPlayer::metaDataChanged, player, notify);
    }

    ~QtLeadVideoPlayer() override {
        // Notices are cut off first: stop() and the change of output can emit signals, and those
        // must not reach a listener whose player is half destroyed.
        m_listener = nullptr;
        QObject::disconnect(m_player.get(), nullptr, nullptr, nullptr);
        m_player->stop();
        m_player->setVideoOutput(nullptr);
        // A view placed in a widget tree belongs to that tree, which may already have deleted it;
        // QPointer is then null. Only a view that was never given a parent is deleted here.
        if (m_view && m_view->parent() == nullptr) {
            delete m_view.data();
        }
    }

    QWidget* view() const override { return m_view; }
    void open(const QUrl& url) override { m_player->setSource(url); }
    void play() override { m_player->play(); }
    void pause() override { m_player->pause(); }
    void seek(qint64 positionMs) override { m_player->setPosition(positionMs); }

    Status status() const override {
        // The error is asked first, so a player with an error reports failed even while its media
        // status still reads as loaded or buffering.
        if (m_player->error() != QMediaPlayer::NoError) {
            return Status::failed;
        }
        switch (m_player->mediaStatus()) {
            case QMediaPlayer::InvalidMedia:
                return Status::failed;
            case QMediaPlayer::LoadedMedia:
            case QMediaPlayer::BufferingMedia:
            case QMediaPlayer::BufferedMedia:
            case QMediaPlayer::EndOfMedia:
                return Status::ready;
            case QMediaPlayer::LoadingMedia:
            // A stall during playback counts as loading again, so a listener can see ready turn
            // back to loading. A video played to its end stays ready.
            case QMediaPlayer::StalledMedia:
                return Status::loading;
            case QMediaPlayer::NoMedia:
                break;
        }
        // NoMedia with a source already set is reported as loading; without a source nothing was
        // opened, so it is idle.
        return m_player->source().isEmpty() ? Status::idle : Status::loading;
    }

    bool isPlaying() const override { return m_player->playbackState() == QMediaPlayer::PlayingState; }
    qint64 positionMs() const override { return m_player->position(); }
    qint64 durationMs() const override { return m_player->duration(); }
    double bufferedShare() const override { return m_player->bufferProgress(); }
    QSize naturalSize() const override {
        // The size comes from the view's sink, so it is empty again once the view has been deleted
        // by its parent.
        const QVideoSink* sink = m_view ? m_view->videoSink() : nullptr;
        return sink != nullptr ? sink->videoSize() : QSize();
    }
    QString errorString() const override { return m_player->errorString(); }
    void setListener(std::function<void()> listener) override { m_listener = std::move(listener); }

private:
    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_audio;
    QPointer<QVideoWidget> m_view;
    std::function<void()> m_listener;
};

}  // namespace

// C linkage keeps the exported name unmangled; it must match kFactorySymbol, by which createPlayer
// looks it up.
extern "C" Q_DECL_EXPORT LeadVideoPlayer* zelto_video_create_player() {
    return new QtLeadVideoPlayer();
}
