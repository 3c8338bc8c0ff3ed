/*
 * Plays one source at a time through a player made afresh for each open(). The player reports
 * changes to onPlayerChanged(), which starts playback once the source is ready, repeats a looping
 * one and passes on only the changes that listeners need. A generation counter, raised at every
 * open and release, makes reports from an earlier player count for nothing. After dispose() no
 * further source can be opened.
 */
#include "screens/briefings/native_briefing_media.h"

#include "screens/lead_store/video/lead_video_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPalette>
#include <QUrl>
#include <QWidget>

NativeBriefingMedia::NativeBriefingMedia() = default;

QString NativeBriefingMedia::unavailableReason() {
    return video_module::playbackUnavailableReason();
}

// The destructor may follow an explicit dispose(); the second run finds no player and does no
// harm.
NativeBriefingMedia::~NativeBriefingMedia() { dispose(); }

// Nothing in here is awaited, so the work is done within the call; whether the source plays is
// learnt later through the listener.
QCoro::Task<void> NativeBriefingMedia::open(QString source, bool asset, bool loop, std::chrono::milliseconds position) {
    ++m_generation;
    release();
    if (m_disposed) {
        co_return;
    }
    m_failed = false;
    m_failure.clear();
    const QString file = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("data/") + source);
    // The player maker says why none can be made here (no multimedia back end).
    QString error;
    if (asset && !QFileInfo::exists(file)) {
        error = QStringLiteral("The theme song is not installed.");
    } else {
        m_player = video_module::createPlayer(&error);
    }
    // Reached without a player when the song file is missing or no player could be made; either
    // way error holds the text.
    if (!m_player) {
        m_failed = true;
        m_failure = error;
        notifyListeners();
        co_return;
    }
    m_video = !asset;
    if (QWidget* view = m_video ? m_player->view() : nullptr) {
        // The picture fitted inside the surface, centred, on black.
        QPalette black = view->palette();
        black.setColor(QPalette::Window, Qt::black);
        view->setPalette(black);
        view->setAutoFillBackground(true);
    }
    m_loop = loop;
    m_startAt = position;
    m_started = false;
    // Forgets what was reported for the previous source, so the new one is compared with the
    // defaults.
    m_heard = Heard{};
    // Read after release() has raised the counter: a first open goes from 0 to 2 and captures 2,
    // and the next release makes it 3, so a late report is ignored.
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
        // Listeners hear of a failure once, however often the player reports it.
        if (!m_failed) {
            m_failed = true;
            m_failure = m_player->errorString();
            notifyListeners();
        }
        return;
    case LeadVideoPlayer::Status::ready:
        // Ready can be reported again, for instance after buffering; the flag keeps that from
        // jumping back to the start position. It is set before seek() and play() in case they
        // report a change themselves.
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
    // Listeners hear of a change of the playing state, the duration, the buffering (the player's status)
    // or the position in whole seconds; a move within the same second is not one.
    const Heard heard{m_player->isPlaying(), m_player->durationMs(), static_cast<int>(m_player->status()),
                      m_player->positionMs() / 1000};
    if (heard != m_heard) {
        // Stored before notifying, so a listener that triggers another report is not told the same
        // thing twice. Going from 12,300 to 12,900 ms stays in second 12 and is silent.
        m_heard = heard;
        notifyListeners();
    }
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

// Sends no notice itself; listeners learn of the move when the player reports it.
void NativeBriefingMedia::seek(std::chrono::milliseconds position) {
    if (m_player) {
        m_player->seek(position.count());
    }
}

void NativeBriefingMedia::release() {
    ++m_generation;
    // Moving the player out first makes ready() false at once; the player is destroyed at the end
    // of this block.
    if (auto player = std::move(m_player)) {
        // Cleared before pause(), so shutting down sends no reports back here.
        player->setListener({});
        if (QWidget* view = player->view(); view && view->parentWidget()) {
            view->hide();
            // The player owns its view, so the view is taken out of the surface showing it before
            // the player goes.
            view->setParent(nullptr);
        }
        player->pause();
    }
}

void NativeBriefingMedia::dispose() {
    // Set before anything else, so that a later open() stops right after its release().
    m_disposed = true;
    release();
    dropListeners();
}

bool NativeBriefingMedia::playing() const { return m_player && m_player->isPlaying(); }

std::chrono::milliseconds NativeBriefingMedia::position() const {
    return std::chrono::milliseconds(m_player ? m_player->positionMs() : 0);
}

std::chrono::milliseconds NativeBriefingMedia::duration() const {
    return std::chrono::milliseconds(m_player ? m_player->durationMs() : 0);
}

// The theme song gives null even while its player exists, so callers must not take null to mean
// that nothing is open.
QWidget* NativeBriefingMedia::video() const { return m_player && m_video ? m_player->view() : nullptr; }
