// The calls screen's and the in-call screen's state.
#include "screens/calling/calls_state.h"

#include "networks/calling/call_config.h"
#include "networks/failure_text.h"
#include "platform/platform_services.h"
#include "services/calling/call_signalling.h"
#include "utils/dotenv.h"

#include <QDateTime>

namespace calls_screen {

// A negative span counts as zero. For example 3725 s is 62 whole minutes, shown as 62 % 60 = 2,
// with 3725 % 60 = 5 seconds left, so the text is "02:05".
QString formatElapsed(std::chrono::seconds elapsed) {
    const auto total = std::max<std::int64_t>(0, elapsed.count());
    return QStringLiteral("%1:%2")
        .arg((total / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(total % 60, 2, 10, QLatin1Char('0'));
}

// The number check only decides; the trimmed text itself is returned, so " 0427 " comes back as
// "0427" with its leading zero kept.
std::optional<QString> validCode(const QString& typed) {
    const QString code = typed.trimmed();
    if (code.size() != 4) {
        return std::nullopt;
    }
    bool number = false;
    (void)code.toInt(&number);
    return number ? std::optional<QString>(code) : std::nullopt;
}

// The pending flag decides: a position without a pending callback still gives an empty text.
QString queueBanner(const std::optional<CallbackStatus>& status) {
    if (!status || !status->pending) {
        return {};
    }
    if (!status->position) {
        return QStringLiteral("You are queued for a CX callback.");
    }
    return QStringLiteral("You are queued for a CX callback (position %1).").arg(*status->position);
}

}  // namespace calls_screen

// The entries are functions asked at the time of use, so call peers registered after this runs are
// still found. The toast entry stays empty here, and refuse() shows nothing until the owner sets
// one.
CallEnvironment CallEnvironment::program() {
    CallEnvironment environment;
    environment.configured = [] { return ZeltoCallConfig::isConfigured(); };
    environment.needsHttps = [] { return ZeltoCallConfig::needsHttps(); };
    environment.peers = [] { return platform_services::get<platform::CallPeerHost>(); };
    environment.input = [] {
        return platform::voiceInputFromSetting(appEnv().valueOr(QLatin1String(platform::kVoiceInputSetting), {}));
    };
    environment.signalling = [] { return std::make_shared<RestCallSignalling>(); };
    return environment;
}

// ---- In-call ----

InCallState::InCallState(std::unique_ptr<WebRtcCallEngine> engine, Start onStart, QString title, bool qova, QObject* parent)
    : QObject(parent), m_engine(std::move(engine)), m_onStart(std::move(onStart)), m_title(std::move(title)), m_qova(qova) {
    // The callback holds a bare this, so the subscription must not outlive the object; close()
    // drops it.
    m_subscription = m_engine->onChanged([this] { Q_EMIT changed(); });
}

// Covers an owner that never called close(). After an explicit close() the same steps run a second
// time, so each of them has to bear a repeat.
InCallState::~InCallState() {
    close();
}

// Starts the call at most once, and not at all when the engine was disposed first.
void InCallState::begin() {
    if (m_begun || m_engine->disposed()) {
        return;
    }
    m_begun = true;
    m_ticker = appClock().singleShot(std::chrono::seconds(1), [this] { tick(); });
    if (m_onStart) {
        // A QCoro task starts running at once and carries on after its handle is dropped, so
        // nothing waits here. Progress comes back through the engine's change callback.
        QCoro::Task<void> starting = m_onStart(*m_engine);
        (void)starting;
    }
}

void InCallState::tick() {
    // The one-shot timer is re-armed before the signal below. If a listener of changed() closes
    // the call, close() then cancels this new timer; armed afterwards, it would tick on a closed
    // call.
    m_ticker = appClock().singleShot(std::chrono::seconds(1), [this] { tick(); });
    const std::optional<QDateTime>& connectedAt = m_engine->connectedAt();
    if (connectedAt && m_engine->phase() == CallPhase::active) {
        // Measured from the connection time instead of counted in ticks, so late ticks do not add
        // up to a wrong time.
        m_elapsed = std::chrono::seconds(connectedAt->secsTo(appClock().now()));
        Q_EMIT changed();
    }
}

void InCallState::close() {
    m_ticker.cancel();
    // Dropped before the engine is disposed, so a change announced during the disposal no longer
    // reaches the screen.
    m_subscription.reset();
    m_engine->dispose();
}

// The checking and initiating phases are neither live nor finished, so back() lets the screen
// close during them without a hang-up.
bool InCallState::isLive() const {
    const CallPhase phase = m_engine->phase();
    return phase == CallPhase::ringing || phase == CallPhase::connecting || phase == CallPhase::active;
}

// Queued counts as finished because this attempt is over, even though a callback is still to come.
bool InCallState::isFinished() const {
    const CallPhase phase = m_engine->phase();
    return phase == CallPhase::ended || phase == CallPhase::error || phase == CallPhase::queued;
}

// The title given at launch stands in until the engine has a session that knows the peer's label.
QString InCallState::label() const {
    return m_engine->session() ? m_engine->session()->peerLabel() : m_title;
}

QString InCallState::statusLine() const {
    const std::optional<QString>& error = m_engine->error();
    switch (m_engine->phase()) {
    case CallPhase::idle:
        return {};
    case CallPhase::checking:
        return QStringLiteral("Checking eligibility…");
    case CallPhase::initiating:
        return QStringLiteral("Starting call…");
    case CallPhase::ringing:
        return QStringLiteral("Ringing…");
    case CallPhase::connecting:
        return QStringLiteral("Connecting…");
    case CallPhase::active:
        return calls_screen::formatElapsed(m_elapsed);
    case CallPhase::queued: {
        const std::optional<CallbackStatus>& queue = m_engine->callbackStatus();
        if (queue && queue->position) {
            return QStringLiteral("Queued for callback · position %1").arg(*queue->position);
        }
        return QStringLiteral("No agent available — queued for callback");
    }
    case CallPhase::ended:
        // An error text kept by the engine wins over the plain wording, so a call that ended for a
        // reason shows that reason.
        return error.value_or(QStringLiteral("Call ended"));
    case CallPhase::error:
        return error.value_or(QStringLiteral("Something went wrong"));
    }
    return {};
}

QString InCallState::participantsLine() const {
    if (!isLive() || !isQova()) {
        return {};
    }
    if (m_engine->cxAgentJoined()) {
        return QStringLiteral("CX agent joined");
    }
    // A count that is not known yet is shown as 1.
    return QStringLiteral("Participants: %1").arg(m_engine->participantCount().value_or(1));
}

QCoro::Task<void> InCallState::hangUp() {
    return m_engine->hangUp();
}

bool InCallState::back() {
    if (!isLive()) {
        return true;
    }
    // The hang-up runs on after this returns. The screen stays open, and a later back step closes
    // it once the phase is no longer live.
    QCoro::Task<void> ending = m_engine->hangUp();
    (void)ending;
    return false;
}

QCoro::Task<std::optional<QString>> InCallState::addCx() {
    return m_engine->addCxAgent();
}

// ---- Calls screen ----

CallsState::CallsState(CallEnvironment environment, QObject* parent)
    : QObject(parent), m_env(std::move(environment)) {
    // Asked once, so later changes do not alter m_configured. It reads m_env because the parameter
    // has already been moved from; an absent function counts as not configured.
    m_configured = m_env.configured && m_env.configured();
}

CallsState::~CallsState() {
    close();
}

QString CallsState::notConfiguredNotice() const {
    if (m_env.needsHttps && m_env.needsHttps()) {
        return network_failure::httpsRequired();
    }
    return QString::fromLatin1(calls_screen::kNotConfiguredNotice);
}

void CallsState::open() {
    if (m_open) {
        return;
    }
    // Set before the loads start, because they drop their results when they resume and find the
    // screen closed.
    m_open = true;
    if (!m_configured || !m_env.signalling) {
        return;
    }
    // Both loads share this client, and each holds its own reference, so it outlives this object
    // if a request is still running.
    m_signalling = m_env.signalling();
    QCoro::Task<void> code = loadMyCode(QPointer<CallsState>(this), m_signalling);
    (void)code;
    QCoro::Task<void> queue = loadQueue(QPointer<CallsState>(this), m_signalling);
    (void)queue;
}

void CallsState::close() {
    if (!m_open) {
        return;
    }
    // Cleared before the disposal, so a load that resumes from here on leaves the state alone.
    m_open = false;
    if (m_signalling) {
        m_signalling->dispose();
    }
}

QString CallsState::ownCodeText() const {
    if (m_loadingCode) {
        return QStringLiteral("••••");
    }
    return m_myCode.value_or(QStringLiteral("—"));
}

// Static with a guarded pointer, because the object may be gone when the request returns; self
// must be checked again after the wait.
QCoro::Task<void> CallsState::loadMyCode(QPointer<CallsState> self, std::shared_ptr<CallSignalling> signalling) {
    self->m_loadingCode = true;
    Q_EMIT self->changed();
    std::optional<MyCode> code;
    try {
        QCoro::Task<MyCode> asking = signalling->myCode();
        code = co_await std::move(asking);
    } catch (...) {
        // Silent: "—" stays.
    }
    if (!self || !self->m_open) {
        co_return;
    }
    if (code) {
        // An empty code is stored as no code, so ownCodeText() shows the dash and not a blank.
        self->m_myCode = code->code.isEmpty() ? std::nullopt : std::optional<QString>(code->code);
    }
    // Reached after a failed request too; otherwise the dots would stay up.
    self->m_loadingCode = false;
    Q_EMIT self->changed();
}

QCoro::Task<void> CallsState::loadCallbackStatus() {
    // Not configured: a client that sends nothing answers with the not-configured failure (silent).
    return loadQueue(QPointer<CallsState>(this), m_signalling ? m_signalling : m_env.signalling());
}

QCoro::Task<void> CallsState::loadQueue(QPointer<CallsState> self, std::shared_ptr<CallSignalling> signalling) {
    if (!signalling) {
        co_return;
    }
    try {
        QCoro::Task<CallbackStatus> asking = signalling->callbackStatus();
        CallbackStatus status = co_await std::move(asking);
        if (self && self->m_open) {
            self->m_callbackStatus = std::move(status);
            Q_EMIT self->changed();
        }
    } catch (...) {
        // Silent: the old banner stays.
    }
}

// Gives the text of the first failed check, or nothing when a call may start. The microphone comes
// last because asking about it needs usable call peers.
std::optional<QString> CallsState::preflight() const {
    platform::CallPeerHost* peers = m_env.peers ? m_env.peers() : nullptr;
    if (!m_configured || peers == nullptr || !peers->isAvailable()) {
        return QString::fromLatin1(calls_screen::kNotAvailable);
    }
    const platform::VoiceInput input = m_env.input ? m_env.input() : platform::VoiceInput::system;
    if (!peers->hasMicrophone(input)) {
        return QString::fromLatin1(calls_screen::kNoMicrophone);
    }
    return std::nullopt;
}

CallsState::Launch CallsState::refuse(const QString& text) const {
    if (m_env.toast) {
        m_env.toast(text);
    }
    return Launch{text, nullptr};
}

// The engine gets a signalling client from its own request to the environment, not the one this
// screen disposes in close().
std::unique_ptr<WebRtcCallEngine> CallsState::newEngine() const {
    platform::CallPeerOptions options;
    options.input = m_env.input ? m_env.input() : platform::VoiceInput::system;
    options.output = platform::voiceOutputFromSetting(appEnv().valueOr(QLatin1String(platform::kVoiceOutputSetting), {}));
    return std::make_unique<WebRtcCallEngine>(m_env.signalling ? m_env.signalling() : nullptr,
                                              m_env.peers ? m_env.peers() : nullptr, options);
}

CallsState::Launch CallsState::launchCxCall() {
    if (const std::optional<QString> refusal = preflight()) {
        return refuse(*refusal);
    }
    // Only prepares the call: the closure runs when begin() is called on the new state.
    auto call = std::make_unique<InCallState>(
        newEngine(), [](WebRtcCallEngine& engine) { return engine.startCxCall(); },
        QString::fromLatin1(calls_screen::kCxTitle));
    return Launch{std::nullopt, std::move(call)};
}

CallsState::Launch CallsState::launchQovaCall(const QString& typed) {
    // Checked before the general pre-checks, so a mistyped code is named as such even when calling
    // is unavailable.
    const std::optional<QString> code = calls_screen::validCode(typed);
    if (!code) {
        return refuse(QString::fromLatin1(calls_screen::kInvalidCode));
    }
    if (const std::optional<QString> refusal = preflight()) {
        return refuse(*refusal);
    }
    // The code is captured by value because the closure runs after this function has returned.
    // Typing "0427" gives the title "QOVA 0427".
    auto call = std::make_unique<InCallState>(
        newEngine(), [code = *code](WebRtcCallEngine& engine) { return engine.startQovaCall(code); },
        QString::fromLatin1(calls_screen::kQovaTitlePrefix) + *code, true);
    return Launch{std::nullopt, std::move(call)};
}
