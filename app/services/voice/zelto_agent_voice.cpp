// The voice session controller: start, stop, callbacks, heartbeat, channel events, turns and read-back.
#include "services/voice/zelto_agent_voice.h"

#include "models/ai_chat/chat_errors.h"
#include "networks/transport_failure.h"
#include "networks/zelto_network_exception.h"
#include "platform/platform_services.h"
#include "services/ai/zelto_chat_repository.h"
#include "utils/dotenv.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <boost/json/parse.hpp>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTimer>

#include <coroutine>
#include <utility>
#include <vector>

// Runs a live voice conversation: it opens a transport and a server session, turns transcripts
// into prompts for the answer function and has the replies spoken. A start goes through runStart
// and runSequence; channel events then reach handleEvent, finished turns go to runDrain, and
// replies leave through requestReadback. Stopping, failing and disposing meet in stopShared, which
// runs one release at a time. The long operations are static coroutines holding a weak m_alive,
// which they test after a wait before touching the controller. Each start and release raises
// m_generation, so timers and callbacks of an earlier session find themselves outdated and do
// nothing.
Q_LOGGING_CATEGORY(lcAgentVoice, "zelto.voice")

// A pending operation many coroutines may wait for (the running start, the shared stop).
struct VoicePending {
    bool done = false;
    std::vector<std::coroutine_handle<>> waiters;

    // Resumes the waiters inline, so their code runs before this returns. done is set first, so a
    // waiter that waits again goes straight on, and the list is moved out so that the loop does
    // not walk a vector that may change. The caller must hold its own reference to the record.
    void finish() {
        done = true;
        for (std::coroutine_handle<> waiter : std::exchange(waiters, {})) {
            waiter.resume();
        }
    }

    struct Awaiter {
        // Shared, so the record outlives the controller that created it while a coroutine still
        // waits.
        std::shared_ptr<VoicePending> pending;
        [[nodiscard]] bool await_ready() const noexcept { return pending->done; }
        void await_suspend(std::coroutine_handle<> waiter) { pending->waiters.push_back(waiter); }
        void await_resume() const noexcept {}
    };
};

namespace voice_session {

VoicePending::Awaiter waitFor(std::shared_ptr<VoicePending> pending) {
    return VoicePending::Awaiter{std::move(pending)};
}

QCoro::Task<void> awaitPending(std::shared_ptr<VoicePending> pending) {
    VoicePending::Awaiter finished = waitFor(std::move(pending));
    co_await finished;
}

// ---- A request bounded by a time on appClock() ----

struct Race {
    // Set by whichever comes first, the task's end or the timer; what comes second is ignored.
    bool settled = false;
    bool timedOut = false;
    std::exception_ptr error;
    std::coroutine_handle<> waiter;
    TimerHandle timer;

    // The first call wins. If the limit passes and the task fails later, that error is dropped and
    // timedOut stays true.
    void settle(bool late, std::exception_ptr failure) {
        if (settled) {
            return;
        }
        settled = true;
        timedOut = late;
        error = std::move(failure);
        timer.cancel();
        // There is no waiter yet when the task ends before the wait begins; await_ready then sees
        // settled and does not suspend. Taking the handle out first prevents a second resume.
        if (const std::coroutine_handle<> resumed = std::exchange(waiter, {})) {
            resumed.resume();
        }
    }

    struct Awaiter {
        std::shared_ptr<Race> race;
        [[nodiscard]] bool await_ready() const noexcept { return race->settled; }
        void await_suspend(std::coroutine_handle<> handle) { race->waiter = handle; }
        void await_resume() const noexcept {}
    };
};

struct Outcome {
    bool timedOut = false;
    std::exception_ptr error;
};

// Exceptions are caught and stored, because within waits for the race and not for this coroutine.
// The shared reference gives a late task a race to settle after within has returned.
QCoro::Task<void> feed(std::shared_ptr<Race> race, QCoro::Task<void> task) {
    std::exception_ptr failure;
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    race->settle(false, failure);
}

// The task's end or the limit, whichever comes first; a late task runs on unobserved.
QCoro::Task<Outcome> within(QCoro::Task<void> task, std::chrono::milliseconds limit) {
    auto race = std::make_shared<Race>();
    // The race owns this timer, so a strong reference in its callback would keep both alive in a
    // circle.
    race->timer = appClock().singleShot(limit, [weak = std::weak_ptr<Race>(race)] {
        if (const std::shared_ptr<Race> late = weak.lock()) {
            late->settle(true, {});
        }
    });
    // A QCoro task starts running at once, so the race may already be settled when the wait below
    // begins.
    QCoro::Task<void> feeding = feed(race, std::move(task));
    Race::Awaiter settling{race};
    co_await settling;
    (void)feeding;
    // Neither a timeout nor an error means the task succeeded.
    co_return Outcome{race->timedOut, race->error};
}

// Takes copies of all it needs and no controller, so it can finish after the controller is gone.
// Failure and timeout both end normally here, and the timeout is logged.
QCoro::Task<void> endServerSession(std::shared_ptr<ZeltoChatRepository> repository, bool forAgent,
                                   QString sessionId) {
    QCoro::Task<void> ending =
        forAgent ? repository->disconnectAgentVoice(sessionId) : repository->disconnectAiVoice(sessionId);
    QCoro::Task<Outcome> bounded = within(std::move(ending), agent_voice::kEndSessionLimit);
    const Outcome outcome = co_await std::move(bounded);
    if (outcome.timedOut) {
        qCInfo(lcAgentVoice) << "ending the voice session took longer than its limit";
    }
}

// ---- Channel event fields ----

std::optional<QString> textOf(const boost::json::value* value) {
    // A missing field and a JSON null read alike, as none.
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    if (const boost::json::string* text = value->if_string()) {
        return QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()));
    }
    if (value->is_object() || value->is_array()) {
        return std::nullopt;
    }
    // Numbers and booleans become their JSON text, so an id sent as 7 reads as "7".
    return QString::fromStdString(json_write::serialize(*value));
}

std::optional<QString> field(const boost::json::object& object, std::string_view key) {
    return textOf(object.if_contains(key));
}

// Null covers both a missing field and one that is not an object, so callers need a single check.
const boost::json::object* objectField(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value != nullptr ? value->if_object() : nullptr;
}

boost::json::object typed(const char* type) {
    boost::json::object event;
    event["type"] = type;
    return event;
}

// Lets go of a transport from the event loop: the last reference may be dropped inside one of the
// transport's own callbacks or while it resumes a call, where it must not be destroyed.
void dropLater(std::shared_ptr<platform::VoiceTransport> transport) {
    if (transport && QCoreApplication::instance() != nullptr) {
        // The closure carries the reference to a later turn of the event loop and releases it when
        // it is destroyed, after the present call stack has unwound.
        QTimer::singleShot(0, QCoreApplication::instance(), [kept = std::move(transport)] { (void)kept; });
    }
}

// A start's own reference to its transport, let go of through the event loop.
struct HeldTransport {
    std::shared_ptr<platform::VoiceTransport> transport;
    HeldTransport() = default;
    HeldTransport(const HeldTransport&) = delete;
    HeldTransport& operator=(const HeldTransport&) = delete;
    // Runs on each way out of the start, whether by return or exception. Copying is disabled so
    // that the reference is handed over once.
    ~HeldTransport() { dropLater(std::move(transport)); }
};

// Valid only while g_activeAlive has not expired, so it is read through active(). runStart sets
// the two together.
ZeltoAgentVoice* g_active = nullptr;
std::weak_ptr<int> g_activeAlive;

}  // namespace voice_session

// ---- Free functions ----

bool agent_voice::isLive(AgentVoicePhase phase) {
    // Connecting counts as live, so a second start during that phase returns at once.
    return phase != AgentVoicePhase::idle && phase != AgentVoicePhase::error;
}

QString agent_voice::phaseName(AgentVoicePhase phase) {
    switch (phase) {
        case AgentVoicePhase::idle:
            return QStringLiteral("idle");
        case AgentVoicePhase::connecting:
            return QStringLiteral("connecting");
        case AgentVoicePhase::listening:
            return QStringLiteral("listening");
        case AgentVoicePhase::thinking:
            return QStringLiteral("thinking");
        case AgentVoicePhase::speaking:
            return QStringLiteral("speaking");
        case AgentVoicePhase::error:
            return QStringLiteral("error");
    }
    return QStringLiteral("idle");
}

QString agent_voice::phaseText(AgentVoicePhase phase) {
    return QStringLiteral("AgentVoicePhase.") + phaseName(phase);
}

QString agent_voice::errorMessageForText(const QString& text) {
    // The tests below run in order and the first match wins: a text holding both "denied" and "not
    // found" gives the advice about permission.
    const QString lower = text.toLower();
    const auto any = [&lower](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(),
                           [&lower](const char* word) { return lower.contains(QLatin1String(word)); });
    };
    if (any({"notallowed", "permission", "not allowed", "denied"})) {
        return QStringLiteral("Allow microphone access in your device or browser settings, then try again.");
    }
    if (any({"notfound", "not found", "devicesnotfound"})) {
        return QStringLiteral("No microphone was found. Connect a microphone and try again.");
    }
    if (any({"notreadable", "could not start audio"})) {
        return QStringLiteral("Your microphone is busy. Close other calls and try again.");
    }
    return QString::fromLatin1(agent_voice::kCouldNotConnect);
}

QString agent_voice::errorMessage(std::exception_ptr error) {
    // The error is rethrown to sort it by type. The specific handlers must stay ahead of
    // std::exception, whose text is searched for microphone words.
    try {
        std::rethrow_exception(std::move(error));
    } catch (const AgentVoiceUnavailable& unavailable) {
        return unavailable.message();
    } catch (const ZeltoNetworkException&) {
        // A back end out of reach is not a microphone fault, whatever its text says ("host not found").
        return QString::fromLatin1(agent_voice::kCouldNotConnect);
    } catch (const TransportFailure&) {
        return QString::fromLatin1(agent_voice::kCouldNotConnect);
    } catch (const std::exception& failure) {
        return errorMessageForText(QString::fromUtf8(failure.what()));
    } catch (...) {
        return QString::fromLatin1(agent_voice::kCouldNotConnect);
    }
}

// ---- Construction and observers ----

ZeltoAgentVoice::ZeltoAgentVoice(Answer answer, bool forAgent,
                                 std::shared_ptr<ZeltoChatRepository> repository,
                                 platform::VoiceTransportHost* transports)
    : m_answer(std::move(answer)),
      m_forAgent(forAgent),
      m_repository(std::move(repository)),
      m_transports(transports) {}

ZeltoAgentVoice::~ZeltoAgentVoice() {
    // The release runs up to its first wait inside this call, while the members still exist. Later
    // steps find m_alive expired and work on their own copies.
    dispose();
    if (voice_session::g_active == this) {
        voice_session::g_active = nullptr;
        voice_session::g_activeAlive.reset();
    }
}

ZeltoAgentVoice* ZeltoAgentVoice::active() {
    return voice_session::g_activeAlive.expired() ? nullptr : voice_session::g_active;
}

platform::Subscription ZeltoAgentVoice::onChanged(std::function<void()> listener) {
    return m_listeners.subscribe(std::move(listener));
}

void ZeltoAgentVoice::notify() {
    // A release may still change the phase after disposal, and that must reach nobody.
    if (!m_disposed) {
        m_listeners.notify();
    }
}

void ZeltoAgentVoice::setPhase(AgentVoicePhase phase) {
    if (phase != m_phase) {
        qCDebug(lcAgentVoice).noquote() << "voice phase:" << agent_voice::phaseText(phase);
    }
    // Listeners are told even when the phase stays the same. Callers rely on this to announce
    // texts they changed just before, as the speech_started branch does.
    m_phase = phase;
    notify();
}

// ---- Start ----

QCoro::Task<void> ZeltoAgentVoice::start(QString language) {
    // The coroutine is static and gets m_alive as a weak reference, so it can notice that the
    // controller was destroyed while it waited.
    return runStart(m_alive, this, std::move(language));
}

QCoro::Task<void> ZeltoAgentVoice::runStart(std::weak_ptr<int> alive, ZeltoAgentVoice* self,
                                            QString language) {
    if (self->isLive() || self->m_disposed) {
        co_return;
    }
    // Held in a local, because the release resets the member before it resumes those who wait.
    if (const std::shared_ptr<VoicePending> stopping = self->m_stopPending) {
        VoicePending::Awaiter stopped = voice_session::waitFor(stopping);
        co_await stopped;
        // The controller may have been destroyed during the wait, so this test has to come before
        // the next use of self.
        if (alive.expired()) {
            co_return;
        }
    }
    // A second call waits for the start in progress; if that one succeeded, the check further down
    // finds the controller live and returns.
    if (const std::shared_ptr<VoicePending> starting = self->m_startPending) {
        VoicePending::Awaiter started = voice_session::waitFor(starting);
        co_await started;
        if (alive.expired()) {
            co_return;
        }
    }
    // Asked afresh on each round, since yet another controller may have become active during the
    // waits.
    while (!self->m_disposed) {
        ZeltoAgentVoice* other = active();
        if (other == nullptr || other == self || (!other->isLive() && !other->m_startPending)) {
            break;
        }
        // Taken before the wait, because the other controller may be gone afterwards.
        const std::weak_ptr<int> otherAlive = other->m_alive;
        VoicePending::Awaiter otherStopped = voice_session::waitFor(other->stopShared());
        co_await otherStopped;
        if (alive.expired()) {
            co_return;
        }
        // Stopping outdates the other's start but does not end it; that start gives up once its
        // current request returns. Waiting for it keeps two starts from overlapping.
        if (!otherAlive.expired() && other->m_startPending) {
            VoicePending::Awaiter otherStarted = voice_session::waitFor(other->m_startPending);
            co_await otherStarted;
            if (alive.expired()) {
                co_return;
            }
        }
    }
    // Repeated because the waits above let other calls run. From here to the assignment of
    // m_startPending nothing suspends, so no other start can slip in between.
    if (self->isLive() || self->m_disposed) {
        co_return;
    }
    voice_session::g_active = self;
    voice_session::g_activeAlive = self->m_alive;
    auto pending = std::make_shared<VoicePending>();
    self->m_startPending = pending;
    QCoro::Task<void> sequence = runSequence(alive, self, std::move(language));
    co_await std::move(sequence);
    // Reset before finish, so that resumed waiters no longer see a start in progress.
    if (!alive.expired() && self->m_startPending == pending) {
        self->m_startPending.reset();
    }
    // Done even when the controller is gone, since another controller's start may be waiting on
    // this record.
    pending->finish();
}

QCoro::Task<void> ZeltoAgentVoice::runSequence(std::weak_ptr<int> alive, ZeltoAgentVoice* self,
                                               QString language) {
    if (self->isLive() || self->m_disposed || self->m_starting || self->m_stopPending) {
        co_return;
    }
    self->m_starting = true;
    self->m_language = language;
    // The number that identifies this session. A later start or release raises it, after which
    // current(generation) fails for this one.
    const int generation = ++self->m_generation;
    self->m_notice.reset();
    // A new queue also forgets the ids already seen.
    self->m_turns = AgentVoiceTurns();
    self->m_pendingPrompts.clear();
    self->m_heardText.clear();
    self->m_answerText.clear();
    self->setPhase(AgentVoicePhase::connecting);
    // Covers the whole start, from the availability request on. The open event channel cancels it,
    // not the accepted answer, so a channel that never opens still ends in an error.
    self->m_connectTimer = appClock().singleShot(agent_voice::kConnectLimit, [alive, self, generation] {
        if (!alive.expired() && self->current(generation)) {
            self->fail(QString::fromLatin1(agent_voice::kCouldNotConnect));
        }
    });
    // True while this start still owns the controller; otherwise `starting` is cleared when possible.
    const auto stillCurrent = [&alive, self, generation] {
        if (alive.expired()) {
            return false;
        }
        if (!self->current(generation)) {
            // An outdated start clears the flag on its way out, because runSequence refuses to run
            // while it is set.
            self->m_starting = false;
            return false;
        }
        return true;
    };

    // Copied because they are needed after waits in which the controller may be destroyed.
    const bool forAgent = self->m_forAgent;
    const std::shared_ptr<ZeltoChatRepository> repository = self->m_repository;
    // Keeps the transport alive across the waits below, even when a release takes it out of
    // m_transport meanwhile.
    voice_session::HeldTransport held;
    std::exception_ptr failure;
    try {
        QCoro::Task<bool> asking =
            forAgent ? repository->agentVoiceAvailable() : repository->aiVoiceAvailable();
        const bool available = co_await std::move(asking);
        if (!stillCurrent()) {
            co_return;
        }
        // A host passed to the constructor goes before the platform's own.
        platform::VoiceTransportHost* host = self->m_transports != nullptr
                                                 ? self->m_transports
                                                 : platform_services::get<platform::VoiceTransportHost>();
        if (!available || host == nullptr || !host->isAvailable()) {
            if (host != nullptr && available) {
                qCWarning(lcAgentVoice) << "voice transport unavailable:" << host->unavailableReason();
            }
            // Caught at the end of this method, where errorMessage passes the text on unchanged as
            // the notice.
            throw AgentVoiceUnavailable(QString::fromLatin1(agent_voice::kUnavailable));
        }
        // Remembered so that runReleaseOutput knows there is an output to mark as released.
        self->m_outputReady = true;
        platform::VoiceTransportOptions options;
        options.input = platform::voiceInputFromSetting(
            appEnv().valueOr(QLatin1String(platform::kVoiceInputSetting), {}));
        options.output = platform::voiceOutputFromSetting(
            appEnv().valueOr(QLatin1String(platform::kVoiceOutputSetting), {}));
        held.transport = host->create(options);
        platform::VoiceTransport* peer = held.transport.get();
        if (peer == nullptr) {
            throw AgentVoiceUnavailable(QString::fromLatin1(agent_voice::kUnavailable));
        }
        // Set before the offer is made, so that the callbacks are in place when the transport
        // begins its work.
        peer->setCallbacks(self->callbacksFor(generation));
        // Stored before the first wait on the transport, so a stop during the start can close it.
        self->m_transport = held.transport;
        QCoro::Task<QString> offering = peer->createOffer();
        const QString offer = co_await std::move(offering);
        if (!stillCurrent()) {
            co_return;
        }
        QCoro::Task<AgentVoiceConnection> connecting = forAgent
                                                           ? repository->connectAgentVoice(language, offer)
                                                           : repository->connectAiVoice(language, offer);
        const AgentVoiceConnection connection = co_await std::move(connecting);
        // The server session exists by now, but no release knows its id, so this start must end it
        // itself.
        if (!stillCurrent()) {
            QCoro::Task<void> ending =
                voice_session::endServerSession(repository, forAgent, connection.sessionId);
            (void)ending;
            co_return;
        }
        // From here on runRelease finds the id and ends the server session.
        self->m_sessionId = connection.sessionId;
        if (connection.heartbeatSupported) {
            // The first beat goes out at once, before the answer is accepted; the timer takes care
            // of the later ones.
            self->beat(generation);
            self->scheduleHeartbeat(generation);
        }
        QCoro::Task<void> accepting = peer->acceptAnswer(connection.sdp);
        co_await std::move(accepting);
        if (!stillCurrent()) {
            co_return;
        }
        // The time counts from the accepted answer. Running out is an ordinary stop that shows no
        // error notice.
        self->m_sessionLimitTimer =
            appClock().singleShot(std::chrono::seconds(connection.maxSeconds), [alive, self, generation] {
                if (!alive.expired() && self->current(generation)) {
                    QCoro::Task<void> stopping = self->stop();
                    (void)stopping;
                }
            });
        // The phase is left alone here: the open channel, not the end of this method, moves it to
        // listening.
        self->m_starting = false;
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (alive.expired()) {
        co_return;
    }
    // A start that was stopped or replaced reports nothing, so its error cannot end a newer
    // session.
    if (self->current(generation)) {
        self->fail(agent_voice::errorMessage(failure));
    }
    self->m_starting = false;
}

// ---- Stop and failure ----

QCoro::Task<void> ZeltoAgentVoice::stop() {
    // Callers that stop at the same time wait on the same record, and the release runs once.
    return voice_session::awaitPending(stopShared());
}

std::shared_ptr<VoicePending> ZeltoAgentVoice::stopShared() {
    if (m_stopPending) {
        return m_stopPending;
    }
    auto pending = std::make_shared<VoicePending>();
    // Must be set before runRelease. Without a server session the release ends inside that call
    // and resets the member; set afterwards, a finished record would stay and later stops would do
    // nothing.
    m_stopPending = pending;
    QCoro::Task<void> releasing = runRelease(m_alive, this, pending);
    (void)releasing;
    return pending;
}

QCoro::Task<void> ZeltoAgentVoice::runRelease(std::weak_ptr<int> alive, ZeltoAgentVoice* self,
                                              std::shared_ptr<VoicePending> pending) {
    // Comes first so that whatever the rest sets off is already outdated. The closed state that
    // transport->close() may report then fails the live test and does not turn into a lost
    // connection.
    ++self->m_generation;
    self->m_sessionLimitTimer.cancel();
    self->m_connectTimer.cancel();
    self->m_disconnectGraceTimer.cancel();
    self->m_heartbeatTimer.cancel();
    self->m_progressTimer.cancel();
    self->m_responseActive = false;
    self->m_audioPlaying = false;
    self->m_progressReadback = false;
    self->m_expectedResponseId.reset();
    self->m_queuedReadback.reset();
    self->m_progressText.clear();
    self->m_pendingPrompts.clear();
    self->m_transcriptionTimers.clear();
    // A drain still waiting for its answer sees the new generation and leaves this flag alone, so
    // the next session can start its own drain.
    self->m_draining = false;
    // Transport and session id leave the members before setPhase tells the listeners, so a call
    // made from a listener cannot use them again.
    std::shared_ptr<platform::VoiceTransport> transport = std::exchange(self->m_transport, nullptr);
    const std::optional<QString> sessionId = std::exchange(self->m_sessionId, std::nullopt);
    const std::shared_ptr<ZeltoChatRepository> repository = self->m_repository;
    const bool forAgent = self->m_forAgent;
    self->m_muted = false;
    self->setPhase(AgentVoicePhase::idle);
    if (transport) {
        transport->close();
        voice_session::dropLater(std::move(transport));
    }
    // There is an id only when the connection was made. Listeners already see idle while this
    // request runs, but the record stays pending, so a new start waits until it ends or reaches
    // its limit.
    if (sessionId) {
        QCoro::Task<void> ending = voice_session::endServerSession(repository, forAgent, *sessionId);
        co_await std::move(ending);
    }
    if (!alive.expired() && self->m_stopPending == pending) {
        // Reset before finish: a start resumed by finish goes on to runSequence, which returns at
        // once while m_stopPending is set.
        self->m_stopPending.reset();
    }
    pending->finish();
}

void ZeltoAgentVoice::fail(const QString& text) {
    qCInfo(lcAgentVoice).noquote() << "voice session ends:" << text;
    QCoro::Task<void> failing = runFail(m_alive, this, text);
    (void)failing;
}

QCoro::Task<void> ZeltoAgentVoice::runFail(std::weak_ptr<int> alive, ZeltoAgentVoice* self, QString text) {
    // stopShared raises the generation by one when it begins a release. From 5, the check below
    // expects 6. If a stop was already running the number stays 5, and if a new start followed it
    // is higher; in both cases the notice is dropped.
    const int before = self->m_generation;
    VoicePending::Awaiter released = voice_session::waitFor(self->stopShared());
    co_await released;
    if (alive.expired() || self->m_disposed || self->m_generation != before + 1) {
        co_return;
    }
    // Set before the phase, because setPhase is what tells the listeners. They see idle first and
    // error once the release has ended.
    self->m_notice = text;
    self->setPhase(AgentVoicePhase::error);
}

void ZeltoAgentVoice::dispose() {
    if (m_disposed) {
        return;
    }
    // Set before stopShared, whose release would otherwise announce idle to the listeners.
    m_disposed = true;
    QCoro::Task<void> releasing = runReleaseOutput(m_alive, this, stopShared());
    (void)releasing;
    // The listeners go at once: nothing is announced after this.
    m_listeners.clear();
}

QCoro::Task<void> ZeltoAgentVoice::runReleaseOutput(std::weak_ptr<int> alive, ZeltoAgentVoice* self,
                                                    std::shared_ptr<VoicePending> stopping) {
    VoicePending::Awaiter stopEnded = voice_session::waitFor(std::move(stopping));
    co_await stopEnded;
    // m_outputReady is set once a start has found a usable transport host, so without one there is
    // nothing to mark.
    if (!alive.expired() && self->m_outputReady) {
        self->m_outputReleased = true;
    }
}

// ---- Session callbacks ----

platform::VoiceTransport::Callbacks ZeltoAgentVoice::callbacksFor(int generation) {
    const std::weak_ptr<int> alive = m_alive;
    ZeltoAgentVoice* self = this;
    // Shared by the callbacks below. A transport may still report after its session has ended, and
    // this test turns such reports away.
    const auto live = [alive, self, generation] { return !alive.expired() && self->current(generation); };
    platform::VoiceTransport::Callbacks callbacks;
    callbacks.channelState = [live, self](platform::VoiceChannelState state) {
        if (!live()) {
            return;
        }
        qCDebug(lcAgentVoice) << "event channel" << static_cast<int>(state);
        if (state == platform::VoiceChannelState::open) {
            // The open channel ends the connection limit and is the moment the session becomes
            // usable.
            self->m_connectTimer.cancel();
            self->setPhase(AgentVoicePhase::listening);
        } else if (state == platform::VoiceChannelState::closed && self->isLive()) {
            self->fail(QString::fromLatin1(agent_voice::kConnectionLost));
        }
    };
    callbacks.textMessage = [live, self](const QString& text) {
        if (live()) {
            self->onChannelMessage(text);
        }
    };
    // Binary messages carry nothing of the protocol.
    callbacks.binaryMessage = [](const QByteArray&) {};
    callbacks.peerState = [live, self, alive, generation](platform::VoicePeerState state) {
        if (!live()) {
            return;
        }
        qCDebug(lcAgentVoice) << "peer connection" << static_cast<int>(state);
        switch (state) {
            case platform::VoicePeerState::connected:
                self->m_disconnectGraceTimer.cancel();
                break;
            // A disconnected peer may recover, so the session gets a grace time, which a return to
            // connected cancels. A failed peer ends it at once.
            case platform::VoicePeerState::disconnected:
                self->m_disconnectGraceTimer =
                    appClock().singleShot(agent_voice::kDisconnectGrace, [alive, self, generation] {
                        if (!alive.expired() && self->current(generation)) {
                            self->fail(QString::fromLatin1(agent_voice::kConnectionLost));
                        }
                    });
                break;
            case platform::VoicePeerState::failed:
                self->fail(QString::fromLatin1(agent_voice::kConnectionLost));
                break;
            default:
                break;
        }
    };
    callbacks.remoteAudio = [live, self] {
        if (live() && self->m_transport) {
            self->m_transport->setOutputVolume(agent_voice::kOutputVolume);
        }
    };
    return callbacks;
}

void ZeltoAgentVoice::onChannelMessage(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // Measured in UTF-8 bytes rather than QString characters; a message of exactly the limit
    // passes.
    if (bytes.size() > agent_voice::kMaxMessageBytes) {
        qCInfo(lcAgentVoice) << "dropped a channel message of" << bytes.size() << "bytes";
        return;
    }
    const std::optional<boost::json::value> decoded =
        json_read::tryParse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    const boost::json::object* event = decoded ? decoded->if_object() : nullptr;
    if (event == nullptr) {
        return;
    }
    // An exception stops here, so an event that cannot be applied does not end the session.
    try {
        handleEvent(*event);
    } catch (const std::exception&) {
        qCInfo(lcAgentVoice) << "dropped a channel event the session could not apply";
    }
}

void ZeltoAgentVoice::sendEvent(const boost::json::object& event) {
    // Events are dropped silently while the channel is not open, so callers need no check of their
    // own.
    if (!m_transport || m_transport->channelState() != platform::VoiceChannelState::open) {
        return;
    }
    // Read before sending, because sending may itself report a closed channel. That callback has
    // then already failed this session and raised the generation, and a second fail is skipped.
    const int generation = m_generation;
    if (!m_transport->sendText(QString::fromStdString(json_write::serialize(event))) && isLive() &&
        current(generation)) {
        fail(QString::fromLatin1(agent_voice::kConnectionLost));
    }
}

// ---- Heartbeat ----

void ZeltoAgentVoice::scheduleHeartbeat(int generation) {
    // A single shot that arms itself again, so the chain ends by itself once the generation
    // changes.
    m_heartbeatTimer = appClock().singleShot(agent_voice::kHeartbeatEvery,
                                             [alive = std::weak_ptr<int>(m_alive), self = this, generation] {
                                                 if (alive.expired() || !self->current(generation)) {
                                                     return;
                                                 }
                                                 self->beat(generation);
                                                 self->scheduleHeartbeat(generation);
                                             });
}

void ZeltoAgentVoice::beat(int generation) {
    // One request at a time: when the previous one is still running this beat is skipped.
    if (m_heartbeatInFlight || !m_sessionId || !current(generation)) {
        return;
    }
    m_heartbeatInFlight = true;
    QCoro::Task<void> beating = runBeat(m_alive, this, generation);
    (void)beating;
}

QCoro::Task<void> ZeltoAgentVoice::runBeat(std::weak_ptr<int> alive, ZeltoAgentVoice* self, int generation) {
    QCoro::Task<void> request = self->m_repository->heartbeatVoice(*self->m_sessionId, self->m_forAgent);
    QCoro::Task<voice_session::Outcome> bounded =
        voice_session::within(std::move(request), agent_voice::kHeartbeatLimit);
    const voice_session::Outcome outcome = co_await std::move(bounded);
    if (alive.expired()) {
        co_return;
    }
    // Cleared before the generation is checked. Otherwise a request left over from an ended
    // session would block the heartbeats of the next one.
    self->m_heartbeatInFlight = false;
    // A timeout carries no error, so it counts as a missed beat and the next one tries again.
    if (!outcome.error || !self->current(generation)) {
        co_return;
    }
    try {
        std::rethrow_exception(outcome.error);
    } catch (const AgentVoiceUnavailable& refused) {
        // The one failure that ends the session: the back end answered and refused.
        self->fail(refused.message());
    } catch (...) {
        // A heartbeat that did not get through is tried again with the next beat.
    }
}

// ---- Channel events ----

bool ZeltoAgentVoice::otherResponse(const boost::json::object& event) const {
    // Without an expected id, or without an id in the event, the event counts as belonging to the
    // current response. With "r2" expected, an event for "r1" is another response's.
    if (!m_expectedResponseId) {
        return false;
    }
    const std::optional<QString> id = voice_session::field(event, "response_id");
    return id && *id != *m_expectedResponseId;
}

void ZeltoAgentVoice::handleEvent(const boost::json::object& event) {
    if (!isLive() || m_disposed) {
        return;
    }
    // A missing type becomes an empty text, which matches no branch, so the event is ignored.
    const QString type = voice_session::field(event, "type").value_or(QString());
    const QString itemId = voice_session::field(event, "item_id").value_or(QString());
    const int generation = m_generation;
    if (type == QLatin1String("input_audio_buffer.speech_started")) {
        m_notice.reset();
        m_answerText.clear();
        m_progressText.clear();
        m_heardText.clear();
        // Marks a reply still being prepared as overtaken: runDrain compares the number after its
        // wait and does not read that reply out. The progress line makes the same check.
        ++m_turnSerial;
        interruptReadback();
        setPhase(AgentVoicePhase::listening);
    } else if (type == QLatin1String("input_audio_buffer.committed")) {
        // The commit fixes the item's place among the turns, whatever order the transcripts arrive
        // in.
        m_turns.commit(itemId);
        if (!itemId.isEmpty()) {
            // One timer per item. If no transcript comes in time the turn is completed with none,
            // so it cannot hold back later turns for ever.
            m_transcriptionTimers[itemId] =
                appClock().singleShot(agent_voice::kTranscriptionLimit,
                                      [alive = std::weak_ptr<int>(m_alive), self = this, itemId, generation] {
                                          if (!alive.expired()) {
                                              self->onTranscriptionTimeout(itemId, generation);
                                          }
                                      });
        }
    } else if (type == QLatin1String("conversation.item.input_audio_transcription.delta")) {
        if (m_heardText.size() < agent_voice::kMaxHeardChars) {
            // The sum is cut again after appending, since one delta can carry the text past the
            // limit.
            m_heardText = QString(m_heardText + voice_session::field(event, "delta").value_or(QString()))
                              .left(agent_voice::kMaxHeardChars);
        }
        notify();
    } else if (type == QLatin1String("conversation.item.input_audio_transcription.completed")) {
        m_transcriptionTimers.erase(itemId);
        const std::optional<QString> transcript = voice_session::field(event, "transcript");
        m_turns.complete(itemId, transcript);
        // An empty transcript still moves the queue on: takeReady drops the turn itself and
        // releases those waiting behind it.
        moveReadyTurns();
        if (!transcript || transcript->trimmed().isEmpty()) {
            m_notice = QString::fromLatin1(agent_voice::kNotUnderstood);
        }
        notify();
    } else if (type == QLatin1String("conversation.item.input_audio_transcription.failed")) {
        m_transcriptionTimers.erase(itemId);
        // Completing with none lets the following turns pass.
        m_turns.complete(itemId, std::nullopt);
        moveReadyTurns();
        m_notice = QString::fromLatin1(agent_voice::kNotUnderstood);
        notify();
    } else if (type == QLatin1String("output_audio_buffer.started")) {
        if (otherResponse(event)) {
            return;
        }
        m_audioPlaying = true;
        setPhase(AgentVoicePhase::speaking);
    } else if (type == QLatin1String("output_audio_buffer.stopped") ||
               type == QLatin1String("output_audio_buffer.cleared")) {
        if (otherResponse(event)) {
            return;
        }
        m_audioPlaying = false;
        // The audio can end before the response does, so the progress mark is dropped once both
        // are over. response.done does the same from the other side.
        if (!m_responseActive) {
            m_progressReadback = false;
        }
        setPhase(m_draining || m_responseActive ? AgentVoicePhase::thinking : AgentVoicePhase::listening);
    } else if (type == QLatin1String("response.created")) {
        m_responseActive = true;
        const boost::json::object* response = voice_session::objectField(event, "response");
        // requestReadback cleared the old id. From here on events that name another response are
        // ignored.
        m_expectedResponseId = response != nullptr ? voice_session::field(*response, "id") : std::nullopt;
    } else if (type == QLatin1String("response.done")) {
        const boost::json::object* response = voice_session::objectField(event, "response");
        const std::optional<QString> id =
            response != nullptr ? voice_session::field(*response, "id") : std::nullopt;
        // The end of an earlier response must not mark the present one as finished.
        if (id && m_expectedResponseId && *id != *m_expectedResponseId) {
            return;
        }
        // Cleared before the queued text is requested; otherwise requestReadback would queue it
        // again and cancel once more.
        m_responseActive = false;
        if (m_queuedReadback) {
            // Taken out of its slot first, so it is requested once. The return skips the status
            // check, because the response that just ended was cancelled to make room.
            const QString queued = *std::exchange(m_queuedReadback, std::nullopt);
            requestReadback(queued, false);
            return;
        }
        const QString status =
            response != nullptr ? voice_session::field(*response, "status").value_or(QString()) : QString();
        if (status == QLatin1String("failed") || status == QLatin1String("incomplete")) {
            m_notice = QString::fromLatin1(agent_voice::kReadbackFailed);
            m_progressReadback = false;
            fallBack();
        } else if (!m_audioPlaying) {
            m_progressReadback = false;
            fallBack();
        }
    } else if (type == QLatin1String("error")) {
        const boost::json::object* error = voice_session::objectField(event, "error");
        const QString code =
            error != nullptr ? voice_session::field(*error, "code").value_or(QString()) : QString();
        // The cancel crossed with the response's own end, so nothing is running. This is handled
        // like a finished response, or the queued text would go on waiting for one.
        if (code == QLatin1String("response_cancel_not_active")) {
            m_responseActive = false;
            m_expectedResponseId.reset();
            if (m_queuedReadback) {
                const QString queued = *std::exchange(m_queuedReadback, std::nullopt);
                requestReadback(queued, false);
            } else if (!m_audioPlaying) {
                m_progressReadback = false;
                fallBack();
            }
        } else if (code == QLatin1String("conversation_already_has_active_response")) {
            m_responseActive = true;
            if (!m_queuedReadback && !m_answerText.isEmpty()) {
                m_queuedReadback = m_answerText;
            }
        } else {
            qCInfo(lcAgentVoice).noquote() << "the speech service reported an error:" << code.left(80);
            fail(QString::fromLatin1(agent_voice::kConnectionLost));
        }
    }
}

void ZeltoAgentVoice::onTranscriptionTimeout(const QString& itemId, int generation) {
    // Taken out of the map first: erasing destroys the handle of the timer that is running now.
    const auto found = m_transcriptionTimers.find(itemId);
    if (found != m_transcriptionTimers.end()) {
        found->second.release();
        m_transcriptionTimers.erase(found);
    }
    // The timer may fire after its session ended, so the turns of a newer session must be left
    // alone.
    if (!current(generation) || !isLive()) {
        return;
    }
    m_turns.complete(itemId, std::nullopt);
    moveReadyTurns();
}

// ---- Turns and read-back ----

void ZeltoAgentVoice::moveReadyTurns() {
    const QStringList ready = m_turns.takeReady();
    if (ready.isEmpty()) {
        return;
    }
    // The batch is taken or refused as a whole, and filling the queue exactly to its limit is
    // allowed. Refused turns have already left m_turns and do not come back.
    if (m_pendingPrompts.size() + ready.size() > agent_voice::kMaxPendingPrompts) {
        m_notice = QString::fromLatin1(agent_voice::kQueueFull);
        notify();
        return;
    }
    m_pendingPrompts.append(ready);
    startDrain();
}

bool ZeltoAgentVoice::submitPrompt(const QString& text) {
    const QString prompt = text.trimmed();
    // Connecting is refused separately because isLive is true in that phase. A refused prompt
    // changes nothing.
    if (!isLive() || m_phase == AgentVoicePhase::connecting || m_disposed || prompt.isEmpty() ||
        m_pendingPrompts.size() >= agent_voice::kMaxPendingPrompts) {
        return false;
    }
    // A submitted prompt cuts off the speech in progress and overtakes an unfinished reply, just
    // as speaking does.
    interruptReadback();
    ++m_turnSerial;
    m_answerText.clear();
    m_pendingPrompts.append(prompt);
    notify();
    startDrain();
    return true;
}

void ZeltoAgentVoice::startDrain() {
    // The running drain reads m_pendingPrompts again on each round, so it picks up prompts added
    // meanwhile.
    if (m_draining) {
        return;
    }
    QCoro::Task<void> draining = runDrain(m_alive, this);
    (void)draining;
}

QCoro::Task<void> ZeltoAgentVoice::runDrain(std::weak_ptr<int> alive, ZeltoAgentVoice* self) {
    // Set before the first wait, so that a startDrain during it does not begin a second loop.
    self->m_draining = true;
    const int generation = self->m_generation;
    const auto going = [&alive, self, generation] {
        return !alive.expired() && self->current(generation) && self->isLive();
    };
    while (going() && !self->m_pendingPrompts.isEmpty()) {
        const QString prompt = self->m_pendingPrompts.takeFirst();
        self->m_heardText = prompt;
        // The turn this reply belongs to, compared again after the wait.
        const int serial = self->m_turnSerial;
        self->m_progressText = agent_voice::progressLine(prompt, self->m_language);
        self->setPhase(AgentVoicePhase::thinking);
        self->m_progressTimer =
            appClock().singleShot(agent_voice::kProgressDelay, [alive, self, generation, serial] {
                // The line is for silence during a wait. It is skipped when the drain is over, the
                // user has moved on to another turn, or a response is active or audible.
                if (alive.expired() || !self->current(generation) || !self->isLive() || !self->m_draining ||
                    self->m_turnSerial != serial || self->m_responseActive || self->m_audioPlaying) {
                    return;
                }
                self->requestReadback(self->m_progressText, true);
            });
        // A copy in the coroutine, so the function outlives the controller while its answer is
        // awaited.
        const Answer answer = self->m_answer;
        QString speakable;
        bool answered = true;
        try {
            QCoro::Task<QString> answering = answer(prompt);
            const QString reply = co_await std::move(answering);
            // Inside the try block, so a reply that cannot be turned into speech counts as a
            // failed answer too.
            speakable = agent_voice::plainText(reply, prompt);
        } catch (...) {
            answered = false;
        }
        if (alive.expired()) {
            co_return;
        }
        self->m_progressTimer.cancel();
        if (!answered) {
            if (self->current(generation)) {
                self->m_notice = QString::fromLatin1(agent_voice::kNotUnderstood);
                self->notify();
            }
            break;
        }
        if (!going()) {
            break;
        }
        // A newer prompt is waiting or the user has spoken since, so this reply is not read out.
        // The loop goes on to the next prompt, if there is one.
        if (!self->m_pendingPrompts.isEmpty() || self->m_turnSerial != serial) {
            continue;
        }
        // An answer can have nothing to say, for example when it held no text blocks.
        if (!speakable.trimmed().isEmpty()) {
            // Stored before the request, since the active-response error branch takes the text to
            // queue from here.
            self->m_answerText = speakable;
            self->notify();
            self->requestReadback(speakable, false);
        }
    }
    // After a release m_draining was already reset and may now belong to a new session's drain, so
    // it is not touched.
    if (alive.expired() || self->m_generation != generation) {
        co_return;
    }
    self->m_progressTimer.cancel();
    self->m_draining = false;
    // When a read-back is under way the phase is left to the response and audio events. This
    // covers drains that end without speech.
    if (!self->m_disposed && self->m_phase == AgentVoicePhase::thinking && !self->m_responseActive &&
        !self->m_audioPlaying) {
        self->setPhase(AgentVoicePhase::listening);
    }
}

void ZeltoAgentVoice::requestReadback(const QString& text, bool progress) {
    if (!m_responseActive) {
        // The response is finished but its audio may still be playing, so that is cleared before
        // the new text is spoken.
        if (m_audioPlaying) {
            sendEvent(voice_session::typed("output_audio_buffer.clear"));
        }
        m_audioPlaying = false;
        m_expectedResponseId.reset();
        // Set here without waiting for response.created, so that a second request in between is
        // queued instead of overlapping.
        m_responseActive = true;
        m_progressReadback = progress;
        sendEvent(agent_voice::readback(text));
    } else if (!progress) {
        m_queuedReadback = text;
        sendEvent(voice_session::typed("response.cancel"));
        sendEvent(voice_session::typed("output_audio_buffer.clear"));
    }
}

void ZeltoAgentVoice::interruptReadback() {
    m_progressTimer.cancel();
    m_queuedReadback.reset();
    // m_responseActive stays true after the cancel. It is cleared by response.done or by the error
    // saying nothing was active, and until then a new answer is queued.
    if (m_responseActive) {
        sendEvent(voice_session::typed("response.cancel"));
    }
    if (m_audioPlaying || m_responseActive) {
        sendEvent(voice_session::typed("output_audio_buffer.clear"));
    }
    m_audioPlaying = false;
    m_progressReadback = false;
}

void ZeltoAgentVoice::fallBack() {
    // With prompts still being worked on the session is thinking, otherwise it is listening again.
    setPhase(m_draining ? AgentVoicePhase::thinking : AgentVoicePhase::listening);
}

void ZeltoAgentVoice::toggleMute() {
    m_muted = !m_muted;
    // Without a transport only the flag changes. runRelease turns it off when a session ends.
    if (m_transport) {
        m_transport->setMuted(m_muted);
    }
    notify();
}
