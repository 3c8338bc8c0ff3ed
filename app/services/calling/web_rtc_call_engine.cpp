// One in-app voice call: phases, REST signalling, polls, the no-answer limit and the teardown.
#include "services/calling/web_rtc_call_engine.h"

#include "platform/platform_services.h"
#include "services/calling/call_signalling.h"
#include "utils/dotenv.h"

#include <boost/json/string.hpp>

#include <exception>
#include <utility>

namespace call_engine {

// Drives a call through checking, initiating, ringing and active to ended or error, with queued as
// the branch for a CX call that finds no agent. runStart wraps runStartSteps, which checks
// eligibility, creates the call and hands over to connect; once connect has posted the offer,
// answerTick turns the call active and starts the status polls. These steps share m_generation:
// each keeps the number it began with and stops after a wait if the number has moved on.
// Coroutines that take self test the weak m_alive first, since the engine can be destroyed while
// they wait.
bool isBusy(CallPhase phase) {
    switch (phase) {
    case CallPhase::idle:
    case CallPhase::ended:
    case CallPhase::error:
    case CallPhase::queued:
        return false;
    default:
        return true;
    }
}

}  // namespace call_engine

namespace {

// Log text only: callbacksFor compares the enum itself, not these strings. The created state is
// logged as "new", the name WebRTC gives it.
QString peerStateName(platform::VoicePeerState state) {
    switch (state) {
    case platform::VoicePeerState::created:
        return QStringLiteral("new");
    case platform::VoicePeerState::connecting:
        return QStringLiteral("connecting");
    case platform::VoicePeerState::connected:
        return QStringLiteral("connected");
    case platform::VoicePeerState::disconnected:
        return QStringLiteral("disconnected");
    case platform::VoicePeerState::failed:
        return QStringLiteral("failed");
    case platform::VoicePeerState::closed:
        return QStringLiteral("closed");
    }
    return QStringLiteral("unknown");
}

// The log's text of a failure: the service's error, or the kind of other failure (never an SDP).
QString describe(std::exception_ptr failure) {
    // An exception_ptr shows its type only when rethrown. The service's error is caught first so
    // that its own text wins over the general handlers.
    try {
        std::rethrow_exception(std::move(failure));
    } catch (const CallApiException& error) {
        return error.toString();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// Errors that leave the start: the service's message, else the fixed text.
QString startFailureText(std::exception_ptr failure) {
    // Texts thrown inside connect, such as "no call peer", are not a CallApiException, so they go
    // to the log and the user sees kCouldNotStart.
    try {
        std::rethrow_exception(std::move(failure));
    } catch (const CallApiException& error) {
        return error.message();
    } catch (...) {
        return QString::fromLatin1(call_engine::kCouldNotStart);
    }
}

// Read when an engine is built without options of its own, so a setting changed later does not
// reach an engine that already exists.
platform::CallPeerOptions defaultPeerOptions() {
    platform::CallPeerOptions options;
    options.input = platform::voiceInputFromSetting(appEnv().valueOr(QLatin1String(platform::kVoiceInputSetting), {}));
    options.output =
        platform::voiceOutputFromSetting(appEnv().valueOr(QLatin1String(platform::kVoiceOutputSetting), {}));
    return options;
}

}  // namespace

// Without a signalling the engine makes a RestCallSignalling, and so an HTTP client, of its own.
// One passed in is disposed with the engine all the same, so it should not serve another engine.
WebRtcCallEngine::WebRtcCallEngine(std::shared_ptr<CallSignalling> signalling, platform::CallPeerHost* peers,
                                   std::optional<platform::CallPeerOptions> peerOptions)
    : m_signalling(signalling ? std::move(signalling) : std::make_shared<RestCallSignalling>()),
      m_peers(peers),
      m_peerOptions(peerOptions ? std::move(*peerOptions) : defaultPeerOptions()) {}

// Disposal runs while the members are still whole; m_alive expires after it and stops the
// coroutines that are still waiting.
WebRtcCallEngine::~WebRtcCallEngine() {
    dispose();
}

// After disposal an empty subscription comes back, as no notification would reach the listener.
platform::Subscription WebRtcCallEngine::onChanged(std::function<void()> listener) {
    if (m_disposed) {
        return {};
    }
    return m_listeners.subscribe(std::move(listener));
}

// Before connect has made a peer, and after a teardown, the result is a default-constructed value.
platform::HeardAudio WebRtcCallEngine::heard() const {
    return m_peer ? m_peer->heard() : platform::HeardAudio{};
}

void WebRtcCallEngine::notify() {
    if (!m_disposed) {
        m_listeners.notify();
    }
}

// An absent error leaves m_error as it was; resetState is what clears it, at the next start. Phase
// and text are both stored before the notification, so listeners see them together.
void WebRtcCallEngine::set(CallPhase phase, std::optional<QString> error) {
    if (m_disposed) {
        return;
    }
    m_phase = phase;
    if (error) {
        m_error = std::move(error);
    }
    notify();
}

// Clears what the last call left, so none of it shows during the new one. m_phase is not touched:
// runStartSteps sets checking right afterwards.
void WebRtcCallEngine::resetState(CallKind kind) {
    m_kind = kind;
    m_session.reset();
    m_error.reset();
    m_callbackStatus.reset();
    m_participantCount.reset();
    m_connectedAt.reset();
    m_muted = false;
    m_speakerOn = false;
    m_cxAgentJoined = false;
    m_answered = false;
    m_remoteAudio = false;
    notify();
}

// ---- Start ----

QCoro::Task<void> WebRtcCallEngine::startCxCall() {
    // The shared m_alive turns into a weak pointer in the parameter, so a waiting coroutine does
    // not keep the engine's token alive.
    return runStart(m_alive, this, CallKind::cx, QString());
}

QCoro::Task<void> WebRtcCallEngine::startQovaCall(QString code) {
    return runStart(m_alive, this, CallKind::qova, std::move(code));
}

QCoro::Task<void> WebRtcCallEngine::runStart(Alive alive, WebRtcCallEngine* self, CallKind kind, QString code) {
    // A start during a busy phase does nothing. From queued, ended or error a new call may begin.
    if (self->m_disposed || self->isBusy()) {
        co_return;
    }
    // The signalling and the created id belong to this coroutine, not to the engine, because the
    // code after the steps may run when self is gone.
    const std::shared_ptr<CallSignalling> signalling = self->m_signalling;
    auto created = std::make_shared<std::optional<QString>>();
    self->m_starting = true;
    QCoro::Task<void> steps = runStartSteps(alive, self, kind, std::move(code), created);
    co_await std::move(steps);
    // The engine is still in use, so the client stays open and a later dispose() releases it.
    if (!alive.expired() && !self->m_disposed) {
        self->m_starting = false;
        co_return;
    }
    // Closed while the start ran: the service's call has nobody left to end it, and the client is
    // released only now (dispose left it for this end request).
    if (*created) {
        QCoro::Task<void> ending = endQuietly(signalling, kind, **created);
        co_await std::move(ending);
    }
    signalling->dispose();
}

QCoro::Task<void> WebRtcCallEngine::runStartSteps(Alive alive, WebRtcCallEngine* self, CallKind kind, QString code,
                                                  std::shared_ptr<std::optional<QString>> created) {
    // The new number makes steps of earlier calls stale. If the first start took 1 and its hang-up
    // 2, this start runs as 3, and a late reply for 1 is dropped.
    const int generation = ++self->m_generation;
    self->resetState(kind);
    self->set(CallPhase::checking);
    const std::shared_ptr<CallSignalling> signalling = self->m_signalling;
    std::exception_ptr failure;
    try {
        QCoro::Task<CallEligibility> asking = signalling->eligibility(kind, code);
        const CallEligibility eligibility = co_await std::move(asking);
        // The order matters here and after the other waits: current() reads self, so alive has to
        // be tested first.
        if (alive.expired() || !self->current(generation)) {
            co_return;
        }
        // The service's own reason is shown when it gives one; the fixed text for the kind is only
        // the fallback.
        if (!eligibility.eligible) {
            const char* fallback = kind == CallKind::qova ? call_engine::kQovaRefused : call_engine::kCxNotAvailable;
            self->set(CallPhase::error, eligibility.reason.value_or(QString::fromLatin1(fallback)));
            co_return;
        }
        self->set(CallPhase::initiating);
        std::optional<CallSession> session;
        try {
            QCoro::Task<CallSession> initiating = signalling->initiate(kind, code);
            session = co_await std::move(initiating);
        } catch (const CallApiException& error) {
            // Only a 503 on a CX call means the queue, and it leaves session empty. Other failures
            // go on to the outer handler and become the error phase.
            if (kind != CallKind::cx || error.status() != 503) {
                throw;
            }
        }
        // The id is noted before the engine is looked at, so runStart can end the call on the
        // service even if the engine was closed during the wait.
        if (session) {
            *created = session->callId;
        }
        if (alive.expired()) {
            co_return;
        }
        if (!session) {
            // No CX agent is free: the callback queue.
            if (!self->current(generation)) {
                co_return;
            }
            QCoro::Task<void> refreshing = runRefresh(alive, self);
            co_await std::move(refreshing);
            // runRefresh swallows its failures, so queued is reached with or without a callback
            // status. The second check keeps a hang-up during the refresh from being overwritten.
            if (!alive.expired() && self->current(generation)) {
                self->set(CallPhase::queued);
            }
            co_return;
        }
        if (!self->current(generation)) {
            // When disposed, created keeps the id and runStart sends the end request. Otherwise
            // the hang-up had no session to end, so it is done here, and created is cleared first
            // so that a disposal during the request does not cause a second one.
            if (!self->m_disposed) {
                // Hung up while the service created the call: end it there too.
                created->reset();
                QCoro::Task<void> ending = endQuietly(signalling, kind, session->callId);
                co_await std::move(ending);
            }
            co_return;
        }
        self->m_session = std::move(session);
        QCoro::Task<void> connecting = connect(alive, self, generation, created);
        co_await std::move(connecting);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // The failure of a call that is already over is not shown; it would overwrite the state of
    // whatever came after it.
    if (alive.expired() || !self->current(generation)) {
        co_return;
    }
    self->set(CallPhase::error, startFailureText(failure));
}

// The callbacks carry the generation and id of their own call, so a late event from an old peer
// cannot touch the next call.
platform::CallPeer::Callbacks WebRtcCallEngine::callbacksFor(int generation, const QString& callId) {
    platform::CallPeer::Callbacks callbacks;
    const Alive alive = m_alive;
    callbacks.localCandidate = [alive, self = this, generation, callId](const platform::CallIceCandidate& local) {
        // An empty candidate, WebRTC's mark for the end of gathering, is not posted.
        if (alive.expired() || !self->current(generation) || local.candidate.isEmpty()) {
            return;
        }
        boost::json::object candidate;
        candidate["candidate"] = local.candidate.toStdString();
        candidate["sdpMid"] = local.sdpMid.toStdString();
        candidate["sdpMLineIndex"] = local.sdpMLineIndex;
        // Nobody awaits this task: a QCoro task starts at once and runs on without its handle, and
        // postCandidate catches its own failures.
        QCoro::Task<void> posting = postCandidate(self->m_signalling, callId, std::move(candidate));
        (void)posting;
    };
    callbacks.remoteAudio = [alive, self = this, generation] {
        if (!alive.expired() && self->current(generation)) {
            self->m_remoteAudio = true;
            callLog(QStringLiteral("Remote track received"));
        }
    };
    callbacks.peerState = [alive, self = this, generation](platform::VoicePeerState state) {
        if (alive.expired() || !self->current(generation)) {
            return;
        }
        callLog(QStringLiteral("PC state: ") + peerStateName(state));
        const bool gone = state == platform::VoicePeerState::disconnected ||
                          state == platform::VoicePeerState::failed || state == platform::VoicePeerState::closed;
        // Losing the peer ends the call only once it is active. Before that the state is just
        // logged, and a ringing call is still bounded by the no-answer limit.
        if (gone && self->m_phase == CallPhase::active) {
            self->onRemoteEnded();
        }
    };
    return callbacks;
}

QCoro::Task<void> WebRtcCallEngine::connect(Alive alive, WebRtcCallEngine* self, int generation,
                                            std::shared_ptr<std::optional<QString>> created) {
    if (!self->m_session) {
        self->set(CallPhase::error, QString::fromLatin1(call_engine::kSessionMissing));
        co_return;
    }
    // A copy, because a hang-up followed by a new start can replace m_session during a wait below,
    // while this step must still name its own call.
    const CallSession session = *self->m_session;
    const CallKind kind = self->m_kind;
    const std::shared_ptr<CallSignalling> signalling = self->m_signalling;
    self->m_cxAgentJoined = session.cxAgentJoined;
    self->m_participantCount = session.participantCount;
    std::exception_ptr failure;
    try {
        platform::CallPeerHost* host =
            self->m_peers != nullptr ? self->m_peers : platform_services::get<platform::CallPeerHost>();
        // Thrown rather than returned, so that a missing peer takes the same path as a failed
        // offer: the handler below ends the call on the service before the error is shown.
        if (host == nullptr || !host->isAvailable()) {
            if (host != nullptr) {
                callLog(QStringLiteral("call peer unavailable: ") + host->unavailableReason());
            }
            throw std::runtime_error("calls are not available on this computer");
        }
        platform::CallPeerOptions options = self->m_peerOptions;
        options.iceServers = session.iceServers.toPeerServers();
        std::shared_ptr<platform::CallPeer> peer = host->create(options);
        if (!peer) {
            throw std::runtime_error("no call peer");
        }
        // Set before createOffer, so that events raised while the offer is made are not missed.
        // Mute and speaker are passed on because the user may have toggled them before there was a
        // peer.
        peer->setCallbacks(self->callbacksFor(generation, session.callId));
        peer->setMuted(self->m_muted);
        peer->setSpeakerOn(self->m_speakerOn);
        self->m_peer = peer;
        QCoro::Task<QString> offering = peer->createOffer();
        const QString sdp = co_await std::move(offering);
        if (alive.expired()) {
            peer->close();
            co_return;
        }
        if (!self->current(generation)) {
            // The peer was acquired for a call that is over (closed or hung up meanwhile).
            peer->close();
            co_return;
        }
        boost::json::object offer;
        offer["sdp"] = sdp.toStdString();
        offer["type"] = "offer";
        QCoro::Task<void> posting = signalling->postOffer(session.callId, std::move(offer));
        co_await std::move(posting);
        if (alive.expired()) {
            peer->close();
            co_return;
        }
        if (!self->current(generation)) {
            peer->close();
            co_return;
        }
        // The polls start once the service has taken the offer, as there is nothing to answer
        // earlier. The 90 s limit therefore counts from ringing, not from the start of the call.
        self->set(CallPhase::ringing);
        self->startAnswerPolling(session.callId);
        self->startNoAnswerTimer();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // Nothing to release for a stale call: the hang-up or disposal that raised the generation has
    // already run teardownMedia.
    if (alive.expired() || !self->current(generation)) {
        co_return;
    }
    callLog(QStringLiteral("connect failed: ") + describe(failure));
    // The service created the call: end it there before showing the error, and release the media.
    self->teardownMedia();
    // Cleared before the wait: if the engine is closed during the end request, runStart finds no
    // id and sends no second request.
    created->reset();
    QCoro::Task<void> ending = endQuietly(signalling, kind, session.callId);
    co_await std::move(ending);
    if (alive.expired() || !self->current(generation)) {
        co_return;
    }
    self->set(CallPhase::error, startFailureText(failure));
}

// ---- Polls and the no-answer limit ----

void WebRtcCallEngine::startAnswerPolling(const QString& callId) {
    m_answerTimer.cancel();
    const int generation = m_generation;
    m_answerTimer = appClock().singleShot(call_engine::kAnswerPollEvery, [alive = Alive(m_alive), self = this, generation, callId] {
        if (alive.expired() || !self->current(generation) || self->m_answered) {
            return;
        }
        // Armed again before the request, so the ticks keep their pace however slow the service
        // is. With a request sent at 1.5 s and answered at 5.5 s, the ticks at 3 s and 4.5 s are
        // skipped and the one at 6 s asks again.
        self->startAnswerPolling(callId);
        if (self->m_answerPollInFlight) {
            return;  // the previous request still runs: this tick is skipped
        }
        QCoro::Task<void> ticking = answerTick(alive, self, generation, callId);
        (void)ticking;
    });
}

QCoro::Task<void> WebRtcCallEngine::answerTick(Alive alive, WebRtcCallEngine* self, int generation, QString callId) {
    self->m_answerPollInFlight = true;
    const std::shared_ptr<CallSignalling> signalling = self->m_signalling;
    try {
        QCoro::Task<std::optional<boost::json::object>> asking = signalling->getAnswer(callId);
        const std::optional<boost::json::object> answer = co_await std::move(asking);
        if (alive.expired()) {
            co_return;
        }
        // Cleared before the checks, so that a reply without an answer lets the next tick ask
        // again.
        self->m_answerPollInFlight = false;
        if (!self->current(generation) || self->m_answered || !answer) {
            co_return;
        }
        // Set before the wait for acceptAnswer, so that no tick fetches and applies the answer a
        // second time.
        self->m_answered = true;
        self->m_answerTimer.cancel();
        // The no-answer limit stays until the answer is applied: one that cannot be applied still ends.
        const boost::json::value* sdp = answer->if_contains("sdp");
        const QString sdpText = sdp != nullptr ? call_values::asString(sdp) : QString();
        // The local copy keeps the peer object alive across the wait even if a teardown empties
        // m_peer.
        if (const std::shared_ptr<platform::CallPeer> peer = self->m_peer) {
            QCoro::Task<void> accepting = peer->acceptAnswer(sdpText);
            co_await std::move(accepting);
            if (alive.expired() || !self->current(generation)) {
                co_return;
            }
        }
        self->m_noAnswerTimer.cancel();
        // Stored before the phase changes, so listeners told of the active call already find its
        // start time. It comes from the clock that also runs the timers.
        self->m_connectedAt = appClock().now();
        self->set(CallPhase::active);
        self->startStatusPolling(callId);
        co_return;
    } catch (...) {
        if (alive.expired()) {
            co_return;
        }
        self->m_answerPollInFlight = false;
        // A failed request is not fatal, as the next tick is already armed. If acceptAnswer failed
        // instead, m_answered stays true, polling is over and the no-answer limit ends the call.
        callLog(QStringLiteral("getAnswer failed: ") + describe(std::current_exception()));
    }
}

// Ticks as startAnswerPolling does, but every 3 s and without a flag that finishes it: it goes on
// until the generation moves or teardownMedia cancels the timer.
void WebRtcCallEngine::startStatusPolling(const QString& callId) {
    m_statusTimer.cancel();
    const int generation = m_generation;
    m_statusTimer = appClock().singleShot(call_engine::kStatusPollEvery, [alive = Alive(m_alive), self = this, generation, callId] {
        if (alive.expired() || !self->current(generation)) {
            return;
        }
        self->startStatusPolling(callId);
        if (self->m_statusPollInFlight) {
            return;
        }
        QCoro::Task<void> ticking = statusTick(alive, self, generation, callId);
        (void)ticking;
    });
}

QCoro::Task<void> WebRtcCallEngine::statusTick(Alive alive, WebRtcCallEngine* self, int generation, QString callId) {
    self->m_statusPollInFlight = true;
    const std::shared_ptr<CallSignalling> signalling = self->m_signalling;
    try {
        QCoro::Task<CallStatusResult> asking = signalling->status(self->m_kind, callId);
        const CallStatusResult status = co_await std::move(asking);
        if (alive.expired()) {
            co_return;
        }
        self->m_statusPollInFlight = false;
        if (!self->current(generation)) {
            co_return;
        }
        // Once true, this stays true for the rest of the call, even if a later reply says false.
        // In the same way a reply without a participant count keeps the last known one.
        self->m_cxAgentJoined = self->m_cxAgentJoined || status.cxAgentJoined;
        if (status.participantCount) {
            self->m_participantCount = status.participantCount;
        }
        // Both states mean the call is over on the service. onRemoteEnded notifies through set, so
        // only the other branch calls notify itself.
        if (status.state == CallState::ended || status.state == CallState::missed) {
            self->onRemoteEnded();
        } else {
            self->notify();
        }
        co_return;
    } catch (...) {
        if (alive.expired()) {
            co_return;
        }
        self->m_statusPollInFlight = false;
        // A failed status request leaves the call active; the next tick tries again.
        callLog(QStringLiteral("status poll failed: ") + describe(std::current_exception()));
    }
}

void WebRtcCallEngine::startNoAnswerTimer() {
    m_noAnswerTimer.cancel();
    const int generation = m_generation;
    m_noAnswerTimer = appClock().singleShot(call_engine::kNoAnswerLimit, [alive = Alive(m_alive), self = this, generation] {
        // An active call is left alone even if the timer still fires. Otherwise the limit takes
        // the same path as a hang-up by the user, with "No answer." stored as the error text.
        if (alive.expired() || !self->current(generation) || self->m_phase == CallPhase::active) {
            return;
        }
        QCoro::Task<void> ending = self->hangUp(QString::fromLatin1(call_engine::kNoAnswer));
        (void)ending;
    });
}

// ---- Ending ----

QCoro::Task<void> WebRtcCallEngine::hangUp(std::optional<QString> reason) {
    return runHangUp(m_alive, this, std::move(reason));
}

QCoro::Task<void> WebRtcCallEngine::runHangUp(Alive alive, WebRtcCallEngine* self, std::optional<QString> reason) {
    if (self->m_disposed) {
        co_return;
    }
    // Absent while the service is still creating the call. In that case runStartSteps sees the
    // raised generation and ends the call once its id arrives.
    const std::optional<CallSession> session = self->m_session;
    const CallKind kind = self->m_kind;
    // Raised before the teardown, so a closed event from the peer as it shuts is already stale.
    ++self->m_generation;
    self->teardownMedia();
    if (session) {
        QCoro::Task<void> ending = endQuietly(self->m_signalling, kind, session->callId);
        co_await std::move(ending);
        if (alive.expired()) {
            co_return;
        }
    }
    // The phase changes only after the end request has finished or failed, so a running call stays
    // busy, and refuses a new start, until then. Without a reason, m_error keeps its value.
    self->set(CallPhase::ended, std::move(reason));
}

// Takes no engine, so it can finish after the engine is gone. Failures stop here, which lets
// callers go on to their own final phase.
QCoro::Task<void> WebRtcCallEngine::endQuietly(std::shared_ptr<CallSignalling> signalling, CallKind kind,
                                               QString callId) {
    try {
        QCoro::Task<void> ending = signalling->end(kind, std::move(callId));
        co_await std::move(ending);
    } catch (...) {
        callLog(QStringLiteral("end failed: ") + describe(std::current_exception()));
    }
}

QCoro::Task<void> WebRtcCallEngine::postCandidate(std::shared_ptr<CallSignalling> signalling, QString callId,
                                                  boost::json::object candidate) {
    try {
        QCoro::Task<void> posting = signalling->postCandidate(std::move(callId), std::move(candidate));
        co_await std::move(posting);
    } catch (...) {
        callLog(QStringLiteral("postCandidate failed: ") + describe(std::current_exception()));
    }
}

void WebRtcCallEngine::onRemoteEnded() {
    // A status poll and the peer's state can both report the same end; the first one wins. Unlike
    // hangUp, no end request is sent.
    if (m_phase == CallPhase::ended) {
        return;
    }
    ++m_generation;
    teardownMedia();
    set(CallPhase::ended);
}

void WebRtcCallEngine::teardownMedia() {
    m_answerTimer.cancel();
    m_statusTimer.cancel();
    m_noAnswerTimer.cancel();
    // An old request may still be waiting at this point. Left true, its flag would make the next
    // call skip its ticks.
    m_answerPollInFlight = false;
    m_statusPollInFlight = false;
    // m_peer is emptied before close(), so hasMedia() is already false while the peer shuts, and a
    // second teardown finds nothing to close.
    if (const std::shared_ptr<platform::CallPeer> peer = std::exchange(m_peer, nullptr)) {
        peer->close();
    }
}

// ---- Controls ----

QCoro::Task<std::optional<QString>> WebRtcCallEngine::addCxAgent() {
    if (!m_session || m_kind != CallKind::qova) {
        co_return QString::fromLatin1(call_engine::kNoQovaCall);
    }
    const std::shared_ptr<CallSignalling> signalling = m_signalling;
    try {
        // No member is read after this request, so the coroutine needs no liveness check when it
        // resumes.
        QCoro::Task<void> adding = signalling->addCxAgent(m_session->callId);
        co_await std::move(adding);
        co_return std::nullopt;
    } catch (const CallApiException& error) {
        // A conflict gets its own text; other service errors show the service's message.
        if (error.status() == 409) {
            co_return QString::fromLatin1(call_engine::kCxAlreadyJoined);
        }
        co_return error.message();
    } catch (...) {
        co_return QString::fromLatin1(call_engine::kCouldNotAddCx);
    }
}

QCoro::Task<void> WebRtcCallEngine::refreshCallbackStatus() {
    return runRefresh(m_alive, this);
}

QCoro::Task<void> WebRtcCallEngine::runRefresh(Alive alive, WebRtcCallEngine* self) {
    const std::shared_ptr<CallSignalling> signalling = self->m_signalling;
    try {
        QCoro::Task<CallbackStatus> asking = signalling->callbackStatus();
        CallbackStatus status = co_await std::move(asking);
        // Only the end of the engine stops this, not a new generation, because the callback status
        // is not tied to one call.
        if (alive.expired() || self->m_disposed) {
            co_return;
        }
        self->m_callbackStatus = std::move(status);
        self->notify();
    } catch (...) {
        // Silent: the old value stays.
    }
}

void WebRtcCallEngine::toggleMute() {
    // Kept without a peer too: a choice made while the call is being set up reaches the peer when
    // connect creates it.
    m_muted = !m_muted;
    if (m_peer) {
        m_peer->setMuted(m_muted);
    }
    notify();
}

void WebRtcCallEngine::toggleSpeaker() {
    m_speakerOn = !m_speakerOn;
    if (m_peer) {
        m_peer->setSpeakerOn(m_speakerOn);
    }
    notify();
}

void WebRtcCallEngine::dispose() {
    if (m_disposed) {
        return;
    }
    // Set before the teardown, so nothing that closing the peer sets off can change state or reach
    // a listener.
    m_disposed = true;
    ++m_generation;
    teardownMedia();
    // A running start may still need the client to end a call it has created, so runStart disposes
    // it after that.
    if (!m_starting) {
        m_signalling->dispose();
    }
}
