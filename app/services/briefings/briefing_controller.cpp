/*
 * Runs the page's state as coroutines: start leads to check or loadRecordings, check leads to play
 * or startMusic, and timers bring check and play round again. selectTab, suspend and dispose raise
 * m_generation, and a step that wakes with an older number drops its result. m_checking and
 * m_opening keep a second check or play from overlapping the first. Code that goes on after an
 * await tests a QPointer before touching a member, since the controller may have been deleted
 * meanwhile. Failures end up as a status and code, and changed() announces new state.
 */
#include "services/briefings/briefing_controller.h"

#include "networks/briefings/native_briefing_api.h"
#include "services/briefings/briefing_media.h"

#include <QPointer>

#include <cmath>

using namespace std::chrono_literals;

BriefingController::BriefingController(std::unique_ptr<NativeBriefingApi> api, std::unique_ptr<BriefingMedia> music,
                                       std::unique_ptr<BriefingMedia> video, QObject* parent)
    : QObject(parent), m_api(std::move(api)), m_music(std::move(music)), m_video(std::move(video)) {
    // Either player's own change is passed on as changed(). Both pointers are used without a test,
    // so neither may be null.
    m_videoListener = m_video->addListener([this] { notify(); });
    m_musicListener = m_music->addListener([this] { notify(); });
}

BriefingController::~BriefingController() { dispose(); }

// Tells whether work begun under `generation` may still write state. Example: a check starts at 3,
// suspend makes it 4 and resume sets m_active again; 3 no longer matches, so the late answer is
// dropped although the page is active.
bool BriefingController::current(int generation) const {
    return !m_disposed && m_active && generation == m_generation;
}

void BriefingController::notify() {
    if (!m_disposed) {
        Q_EMIT changed();
    }
}

// Starts a task from a place that can't await it, such as a timer callback.
void BriefingController::run(QCoro::Task<void>&& task) { QCoro::connect(std::move(task), this, [] {}); }

void BriefingController::cancelTimers() {
    m_recheckTimer.cancel();
    m_renewTimer.cancel();
    m_musicTimer.cancel();
}

// Cancels the renewal as well, because it would call play again and wipe the failure. The recheck
// timer is left alone: check decides for itself whether to go on polling.
void BriefingController::fail(int status, std::optional<QString> code) {
    m_failureStatus = status;
    m_failureCode = std::move(code);
    m_loading = false;
    m_music->release();
    m_video->release();
    m_renewTimer.cancel();
}

// Sorts by rethrowing: a BriefingFailure keeps its own status and code, anything else counts as
// 503 without a code.
void BriefingController::failWith(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const BriefingFailure& refused) {
        fail(refused.statusCode(), refused.code());
    } catch (...) {
        fail(503, std::nullopt);
    }
}

QCoro::Task<void> BriefingController::start() {
    if (!m_active || m_disposed) {
        co_return;
    }
    if (m_library) {
        co_await loadRecordings();
    } else {
        co_await check();
    }
}

QCoro::Task<void> BriefingController::check() {
    if (m_checking || !m_active || m_library || m_disposed) {
        co_return;
    }
    m_checking = true;
    const int generation = m_generation;
    QPointer<BriefingController> self(this);
    std::optional<BriefingEvent> answer;
    std::exception_ptr failure;
    try {
        answer = co_await m_api->current();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (current(generation)) {
        if (failure) {
            failWith(failure);
        } else {
            m_event = std::move(answer);
            m_loading = false;
            m_failureStatus.reset();
            m_failureCode.reset();
            if (m_event && m_event->live) {
                // The recheck finds the same stream live again and again; a video that is ready or
                // being opened is left alone so that playback doesn't restart every 12 s.
                if (!m_video->ready() && !m_opening) {
                    co_await play();
                    if (!self) {
                        co_return;
                    }
                }
            } else if (m_event && m_event->waitingAt(appClock().now())) {
                if (m_video->ready()) {
                    m_video->release();
                }
                // Harmless to repeat at each check: startMusic returns early while the song is
                // playing.
                co_await startMusic();
                if (!self) {
                    co_return;
                }
            } else {
                m_music->release();
                m_video->release();
            }
        }
    }
    // Must be cleared before the rerun below, which would otherwise be turned away by the test at
    // the top.
    m_checking = false;
    if (m_disposed) {
        co_return;
    }
    // The generation moved during the await, and a check requested by start in that time was
    // turned away by m_checking. It is made up for here; without it the Live tab would have
    // neither an answer nor a timer.
    if (generation != m_generation && m_active && !m_library) {
        run(check());
    }
    if (current(generation)) {
        notify();
        m_recheckTimer.cancel();
        // An empty status differs from both numbers, so polling goes on after a success, and also
        // after a failure such as 503. 401 and 403 end it until something calls check again, for
        // instance resume.
        if (m_failureStatus != 401 && m_failureStatus != 403) {
            m_recheckTimer = appClock().singleShot(kRecheck, [self] {
                if (self) {
                    self->run(self->check());
                }
            });
        }
    }
}

// With keepPosition, used by renewal and resume, `recording` is ignored and whatever was on is
// reopened. Without it the given recording replaces the last one, none meaning the live stream,
// and the position goes back to 0.
QCoro::Task<void> BriefingController::play(std::optional<BriefingRecording> recording, bool keepPosition) {
    if (m_opening || !m_active || m_disposed) {
        co_return;
    }
    if (!keepPosition) {
        m_recording = std::move(recording);
        m_resumePosition = 0ms;
    }
    const int generation = m_generation;
    m_opening = true;
    // Read before the reopening changes it: a ready video tells whether it is playing, otherwise
    // the state saved by suspend counts.
    const bool keepPlaying = m_video->ready() ? m_video->playing() : m_resumePlaying;
    m_failureStatus.reset();
    m_failureCode.reset();
    m_hostNotStarted = false;
    m_renewTimer.cancel();
    m_music->release();
    notify();

    QPointer<BriefingController> self(this);
    // A copy, since m_recording can change while an await is pending.
    const auto target = m_recording;
    std::optional<BriefingPlayback> address;
    std::exception_ptr failure;
    try {
        address = co_await m_api->playback(target ? std::optional<QString>(target->id) : std::nullopt);
    } catch (...) {
        failure = std::current_exception();
    }
    // m_opening stays untouched on this way out. Whoever raised the generation has dealt with it,
    // and by now it may belong to a newer play.
    if (!self || !current(generation)) {
        co_return;
    }
    if (!failure) {
        // Only a recording returns to the saved position; the live stream opens at 0.
        const auto from = keepPosition && target ? m_resumePosition : 0ms;
        try {
            co_await m_video->open(address->url, false, false, from);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self || !current(generation)) {
            co_return;
        }
        if (!failure) {
            if (keepPosition && !keepPlaying) {
                m_video->pause();
            }
            // expiresIn counts seconds: 300 gives 300 × 1000 × 0.8 = 240,000 ms, so a new address
            // is requested 60 s before the old one runs out.
            const auto renewAfter = std::chrono::milliseconds(
                std::llround(static_cast<double>(address->expiresIn.count()) * 1000.0 * kRenewAt));
            m_renewTimer = appClock().singleShot(renewAfter, [self] {
                if (self) {
                    // Saved first, because play reads it when it reopens the recording.
                    self->m_resumePosition = self->m_video->position();
                    self->run(self->play(std::nullopt, true));
                }
            });
        }
    }
    // C++ allows no co_await inside a catch block, so the handlers below only set these flags and
    // the awaiting follows after them.
    bool hostWait = false;
    bool reload = false;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const BriefingFailure& refused) {
            // A 409 for the live stream is a state of waiting, not a failure: m_hostNotStarted
            // makes waiting() true, which startMusic requires.
            if (refused.statusCode() == 409 && !target) {
                m_hostNotStarted = true;
                m_video->release();
                hostWait = true;
            } else if (refused.statusCode() == 404 && target) {
                m_video->release();
                m_recording.reset();
                reload = true;
            } else {
                fail(refused.statusCode(), refused.code());
            }
        } catch (...) {
            fail(503, std::nullopt);
        }
    }
    if (hostWait) {
        co_await startMusic();
        if (!self) {
            co_return;
        }
    }
    if (reload) {
        co_await loadRecordings();
        if (!self) {
            co_return;
        }
        if (current(generation)) {
            // Set after the reload, since loadRecordings clears the failure when it begins.
            m_failureStatus = 404;
            m_failureCode.reset();
        }
    }
    if (current(generation)) {
        m_opening = false;
        notify();
    }
}

QCoro::Task<void> BriefingController::loadRecordings() {
    if (m_disposed) {
        co_return;
    }
    const int generation = m_generation;
    m_loading = true;
    m_failureStatus.reset();
    m_failureCode.reset();
    notify();
    QPointer<BriefingController> self(this);
    std::vector<BriefingRecording> list;
    std::exception_ptr failure;
    try {
        list = co_await m_api->recordings();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !current(generation)) {
        co_return;
    }
    // A failed load leaves the earlier list in place.
    if (failure) {
        failWith(failure);
    } else {
        m_recordings = std::move(list);
    }
    m_loading = false;
    notify();
}

QCoro::Task<void> BriefingController::selectTab(bool recordings) {
    if (recordings == m_library || m_disposed) {
        co_return;
    }
    // Raised before anything else, so that answers still on their way for the old tab are dropped.
    // The play they belong to won't clear m_opening any more, hence the next line.
    ++m_generation;
    m_opening = false;
    cancelTimers();
    m_music->release();
    m_video->release();
    m_library = recordings;
    m_recording.reset();
    m_failureStatus.reset();
    m_failureCode.reset();
    m_hostNotStarted = false;
    m_loading = true;
    notify();
    co_await start();
}

void BriefingController::suspend() {
    if (!m_active || m_disposed) {
        return;
    }
    m_active = false;
    ++m_generation;
    cancelTimers();
    m_opening = false;
    // Position and playing state must be read before the release below; resume continues from
    // them.
    m_resumePosition = m_video->position();
    m_resumePlaying = m_video->playing();
    m_music->release();
    m_video->release();
    notify();
}

QCoro::Task<void> BriefingController::resume() {
    if (m_disposed || m_active) {
        co_return;
    }
    m_active = true;
    notify();
    // A picked recording continues where it was; otherwise start asks the server again, as the
    // briefing may have moved on.
    if (m_recording) {
        co_await play(std::nullopt, true);
    } else {
        co_await start();
    }
}

void BriefingController::dispose() {
    if (m_disposed) {
        return;
    }
    m_disposed = true;
    ++m_generation;
    cancelTimers();
    // The listeners go first, so that disposing the players can't call back into the controller.
    m_videoListener.reset();
    m_musicListener.reset();
    m_music->dispose();
    m_video->dispose();
    m_api->close();
}

bool BriefingController::waiting() const {
    if (m_library) {
        return false;
    }
    // Counts even while m_event is marked live.
    if (m_hostNotStarted) {
        return true;
    }
    return m_event && m_event->waitingAt(appClock().now());
}

bool BriefingController::musicAvailable() const {
    if (!waiting() || m_musicExpired) {
        return false;
    }
    return !m_musicDeadline || appClock().now() < *m_musicDeadline;
}

bool BriefingController::musicMuted() const {
    return m_musicMutedOverride.value_or(briefing_music_preference::muted());
}

QCoro::Task<void> BriefingController::startMusic() {
    if (!waiting() || !m_active || m_disposed) {
        co_return;
    }
    const auto now = appClock().now();
    // Set once, at the first wait, so later starts share one window. Example: waiting begins at
    // 10:00:00 and the deadline is 10:02:00; music started again at 10:00:45 gets a timer of 75 s.
    if (!m_musicDeadline) {
        m_musicDeadline = now.addMSecs(kMusicWindow.count());
    }
    if (!musicAvailable() || m_musicStopped || musicMuted() || m_music->playing()) {
        co_return;
    }
    m_musicTimer.cancel();
    const auto left = now.msecsTo(*m_musicDeadline);
    if (left <= 0) {
        m_musicExpired = true;
        stopMusic();
        co_return;
    }
    QPointer<BriefingController> self(this);
    m_musicTimer = appClock().singleShot(std::chrono::milliseconds(left), [self] {
        if (self) {
            self->m_musicExpired = true;
            self->stopMusic();
        }
    });
    const int generation = m_generation;
    bool failed = false;
    try {
        co_await m_music->open(QString::fromLatin1(kThemeSong), true, true, 0ms);
    } catch (...) {
        failed = true;
    }
    if (!self || m_disposed) {
        co_return;
    }
    // While the song was opening, the wait may have ended, the page been suspended or the window's
    // timer fired; the song is then released instead of playing on.
    if (failed || !current(generation) || !waiting() || m_musicStopped) {
        m_music->release();
    }
    notify();
}

void BriefingController::stopMusic() {
    m_musicStopped = true;
    m_musicTimer.cancel();
    m_music->release();
    notify();
}

void BriefingController::rememberMuted(bool muted) {
    // The override answers musicMuted from now on, so the choice holds in this controller whatever
    // the result of the write, which is dropped.
    m_musicMutedOverride = muted;
    (void)briefing_music_preference::setMuted(muted);
}

QCoro::Task<void> BriefingController::toggleMusic() {
    if (m_disposed) {
        co_return;
    }
    QPointer<BriefingController> self(this);
    if (m_music->playing()) {
        stopMusic();
        rememberMuted(true);
    } else if (musicAvailable()) {
        // Both this flag and the muted choice make startMusic refuse, so they are reset before it
        // is called.
        m_musicStopped = false;
        rememberMuted(false);
        co_await startMusic();
        if (!self) {
            co_return;
        }
    }
    notify();
}

void BriefingController::noteVideoFailure() {
    // An earlier failure keeps its status, and a play still opening reports its own.
    if (m_video->failed() && !m_failureStatus && !m_opening) {
        m_failureStatus = 503;
        notify();
    }
}
