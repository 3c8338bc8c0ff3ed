#include "screens/briefings/native_briefing_media.h"

#include "screens/lead_store/video/lead_video_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

NativeBriefingMedia::NativeBriefingMedia() = default;

QString NativeBriefingMedia::unavailableReason() {
    return video_module::playbackUnavailableReason();
}

NativeBriefingMedia::~NativeBriefingMedia() { dispose(); }

QCoro::Task<void> NativeBriefingMedia::open(QString source, bool asset, bool loop, std::chrono::milliseconds position) {
    ++m_generation;
    release();
    if (m_disposed) {
        co_return;
    }
    m_failed = false;
    m_failure.clear();
    const QString file = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("data/") + source);
    QString error = unavailableReason();
    if (error.isEmpty() && asset && !QFileInfo::exists(file)) {
        error = QStringLiteral("The theme song is not installed.");
    }
    if (error.isEmpty()) {
        m_player = video_module::createPlayer(&error);
    }
    if (!m_player) {
        m_failed = true;
        m_failure = error;
        notifyListeners();
        co_return;
    }
    m_video = !asset;
    m_loop = loop;
    m_startAt = position;
    m_started = false;
    m_lastSecond = -1;
    const int generation = m_generation;
    m_player->setListener([this, generation] {
        if (generation == m_generation) {
            onPlayerChanged();
        }
    });
    const QUrl address = asset ? QUrl::fromLocalFile(file) : QUrl(source);
    m_player->open(address);
    notifyListeners();
}

void NativeBriefingMedia::onPlayerChanged() {
    if (!m_player) {
        return;
    }
    switch (m_player->status()) {
    case LeadVideoPlayer::Status::failed:
        if (!m_failed) {
            m_failed = true;
            m_failure = m_player->errorString();
            notifyListeners();
        }
        return;
    case LeadVideoPlayer::Status::ready:
        if (!m_started) {
            m_started = true;
            if (m_startAt.count() > 0) {
                m_player->seek(m_startAt.count());
            }
            m_player->play();
        }
        break;
    default:
        break;
    }
    // One source repeated: back to its start at its end.
    if (m_loop && m_started && m_player->durationMs() > 0 && m_player->positionMs() >= m_player->durationMs() - 50 &&
        !m_player->isPlaying()) {
        m_player->seek(0);
        m_player->play();
    }
    const qint64 second = m_player->positionMs() / 1000;
    if (second != m_lastSecond) {
        m_lastSecond = second;
    }
    notifyListeners();
}

void NativeBriefingMedia::play() {
    if (m_player) {
        m_player->play();
    }
    notifyListeners();
}

void NativeBriefingMedia::pause() {
    if (m_player) {
        m_player->pause();
    }
    notifyListeners();
}

void NativeBriefingMedia::seek(std::chrono::milliseconds position) {
    if (m_player) {
        m_player->seek(position.count());
    }
}

void NativeBriefingMedia::release() {
    ++m_generation;
    if (auto player = std::move(m_player)) {
        player->setListener({});
        if (QWidget* view = player->view(); view && view->parentWidget()) {
            view->hide();
            view->setParent(nullptr);
        }
        player->pause();
    }
}

void NativeBriefingMedia::dispose() {
    m_disposed = true;
    release();
}

bool NativeBriefingMedia::playing() const { return m_player && m_player->isPlaying(); }

std::chrono::milliseconds NativeBriefingMedia::position() const {
    return std::chrono::milliseconds(m_player ? m_player->positionMs() : 0);
}

std::chrono::milliseconds NativeBriefingMedia::duration() const {
    return std::chrono::milliseconds(m_player ? m_player->durationMs() : 0);
}

QWidget* NativeBriefingMedia::video() const { return m_player && m_video ? m_player->view() : nullptr; }
