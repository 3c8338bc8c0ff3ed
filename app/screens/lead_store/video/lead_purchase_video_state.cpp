/*
 * Turns the player's notices into the rules the page follows: whether the video is ready, has
 * failed, and whether the user may go on. Each notice leads to playerChanged(), which reads the
 * player afresh, adds up the time really played and emits changed(). Permission to continue is
 * granted once and never taken back. The player is borrowed, so detach() must run before its owner
 * releases it.
 */
#include "screens/lead_store/video/lead_purchase_video_state.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcLeadVideo, "zelto.lead_store.video")

LeadPurchaseVideoState::LeadPurchaseVideoState(QObject* parent) : QObject(parent) {}

LeadPurchaseVideoState::~LeadPurchaseVideoState() {
    detach();
}

void LeadPurchaseVideoState::start(LeadVideoPlayer* player, const QUrl& url) {
    m_player = player;
    if (m_player == nullptr) {
        fail();
        return;
    }
    // Set before open() so that a notice raised while opening is not missed; the call after it
    // picks up whatever the player already reports.
    m_player->setListener([this] { playerChanged(); });
    m_player->open(url);
    playerChanged();
}

// The listener captures this object, so it is cleared before the pointer is dropped. Repeated
// calls do nothing.
void LeadPurchaseVideoState::detach() {
    if (m_player != nullptr) {
        m_player->setListener({});
        m_player = nullptr;
    }
}

void LeadPurchaseVideoState::fail() {
    if (m_errorText) {
        return;
    }
    qCWarning(lcLeadVideo) << "the purchase video could not be played";
    // Set before unlock() emits changed(), so listeners already find the text. The check above
    // keeps repeated failure notices from logging and emitting again.
    m_errorText = QStringLiteral("Could not load the video. Please check the MP4 link.");
    unlock();
}

void LeadPurchaseVideoState::unlock() {
    m_mayContinue = true;
    Q_EMIT changed();
}

void LeadPurchaseVideoState::playerChanged() {
    if (m_player == nullptr) {
        return;
    }
    const LeadVideoPlayer::Status status = m_player->status();
    if (status == LeadVideoPlayer::Status::failed) {
        if (!m_ready) {
            fail();
            return;
        }
        // A failure in the middle of playback: the agent may go on.
        fail();
        return;
    }
    if (status == LeadVideoPlayer::Status::ready && !m_ready) {
        m_ready = true;
        m_player->play();
    }
    const qint64 position = m_player->positionMs();
    const qint64 step = position - m_lastPositionMs;
    // Steps of 250 ms add up, while a jump from 10000 to 40000 adds nothing. Backward steps add
    // nothing either, but still move the base for the next step.
    if (step > 0 && step <= kMaxPlayedStepMs) {
        m_playedMs += step;
    }
    m_lastPositionMs = position;
    const qint64 duration = m_player->durationMs();
    // A 60-second video unlocks at 54000 ms played; an unknown duration never unlocks here.
    if (!m_mayContinue && duration > 0 && static_cast<double>(m_playedMs) >= kWatchedShare * static_cast<double>(duration)) {
        unlock();
        return;
    }
    Q_EMIT changed();
}

void LeadPurchaseVideoState::togglePlay() {
    if (!m_ready || m_player == nullptr) {
        return;
    }
    if (m_player->isPlaying()) {
        m_player->pause();
    } else {
        m_player->play();
    }
    Q_EMIT changed();
}

double LeadPurchaseVideoState::positionShare() const {
    const qint64 duration = m_player != nullptr ? m_player->durationMs() : 0;
    if (duration <= 0) {
        return 0;
    }
    return std::clamp(static_cast<double>(m_player->positionMs()) / static_cast<double>(duration), 0.0, 1.0);
}

double LeadPurchaseVideoState::bufferedShare() const {
    if (m_player == nullptr || m_player->durationMs() <= 0) {
        return 0;
    }
    // The player tells how much of what follows the position it holds.
    const double played = positionShare();
    // Converts the share of the remainder into a share of the whole: 0.4 played with half the rest
    // held gives 0.4 + 0.5 * 0.6 = 0.7.
    return std::clamp(played + std::clamp(m_player->bufferedShare(), 0.0, 1.0) * (1.0 - played), played, 1.0);
}

double LeadPurchaseVideoState::aspectRatio() const {
    if (m_player != nullptr) {
        const QSize size = m_player->naturalSize();
        if (size.width() > 0 && size.height() > 0) {
            return static_cast<double>(size.width()) / size.height();
        }
    }
    return 16.0 / 9.0;
}

QString LeadPurchaseVideoState::statusLine() const {
    if (!m_mayContinue) {
        return QStringLiteral("Watch most of the video to continue.");
    }
    if (m_errorText) {
        return QStringLiteral("Video unavailable. You can continue now.");
    }
    return QStringLiteral("Video watched. You can continue now.");
}
