// The stand-in's voice service and its routes (see demo_voice.h).
#include "demo_voice.h"

#include "demo_backend.h"
#include "demo_voice_peer.h"

#include "http_stub/backend_json.h"
#include "platform/desktop/gst_voice/gst_voice_transport.h"

#include <boost/json.hpp>

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <future>

namespace {

// How long a session start may hold up its request while the peer works out an answer.
constexpr std::chrono::seconds kAnswerLimit{8};

ScriptedResponse voiceJson(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// The common shape of a refusal: "ok" is false and "message" says why, whatever the status code.
ScriptedResponse voiceRefusal(int status, std::string_view message) {
    return voiceJson(status, boost::json::object{{"ok", false}, {"message", message}});
}

// Yields the body only when it is a JSON object. An empty body, broken JSON and a bare array or
// number all give nullopt, and the error code overload reports bad syntax without throwing.
std::optional<boost::json::object> voiceBodyOf(const RecordedRequest& request) {
    boost::system::error_code error;
    boost::json::value parsed = boost::json::parse(
        std::string_view(request.body.constData(), static_cast<std::size_t>(request.body.size())), error);
    if (error || !parsed.is_object()) {
        return std::nullopt;
    }
    return std::move(parsed.get_object());
}

// A missing key and a value that is not a string both read as empty text, so callers have one case
// to check.
std::string voiceTextOf(const boost::json::object& body, std::string_view key) {
    const auto* value = body.if_contains(key);
    return value != nullptr && value->is_string() ? std::string(value->get_string()) : std::string();
}

// The peer's answer, handed from the voice thread to the waiting request.
QCoro::Task<> answerInto(std::shared_ptr<DemoVoicePeer> peer, QString offer, bool openChannel,
                         std::shared_ptr<std::promise<std::optional<QString>>> promise) {
    // Nothing awaits this coroutine, so a failure has to be turned into a value here. Both
    // branches set the promise; without that, start() would sit out its whole time limit even for
    // an offer refused at once.
    try {
        QString sdp = co_await peer->answer(std::move(offer), openChannel);
        promise->set_value(std::move(sdp));
    } catch (const std::exception& error) {
        std::fprintf(stdout, "voice: the offer could not be answered: %s\n", error.what());
        std::fflush(stdout);
        promise->set_value(std::nullopt);
    }
}

}  // namespace

// Starts the thread that the peers live on. The worker is a bare QObject whose only use is to give
// onVoiceThread() a target there; it has no parent, because Qt does not move an object that has
// one.
DemoVoiceService::DemoVoiceService() : m_thread(std::make_unique<QThread>()) {
    m_thread->setObjectName(QStringLiteral("demo voice"));
    auto* worker = new QObject;
    worker->moveToThread(m_thread.get());
    // The worker belongs to the voice thread, so it is deleted there as the thread finishes and
    // not from the destructor.
    QObject::connect(m_thread.get(), &QThread::finished, worker, &QObject::deleteLater);
    m_worker = worker;
    m_thread->start();
    if (const char* name = std::getenv("ZELTO_DEMO_VOICE")) {
        // An unknown scenario name in the environment falls back to normal instead of stopping the
        // start.
        m_mode = parseMode(name).value_or(Mode::normal);
    }
}

// The order matters: dispose() needs the voice thread's event loop, so the peers go first. Only
// then is the thread told to quit and waited for, as a QThread must not be destroyed while it
// runs.
DemoVoiceService::~DemoVoiceService() {
    for (auto& [id, session] : m_sessions) {
        dispose(std::move(session.peer));
    }
    m_sessions.clear();
    m_thread->quit();
    m_thread->wait();
}

// The names are matched exactly, case included. nullopt lets each caller choose: the environment
// falls back to normal, the scenario route refuses with 422.
std::optional<DemoVoiceService::Mode> DemoVoiceService::parseMode(std::string_view name) {
    if (name == "normal") {
        return Mode::normal;
    }
    if (name == "unavailable") {
        return Mode::unavailable;
    }
    if (name == "busy") {
        return Mode::busy;
    }
    if (name == "daily-limit") {
        return Mode::dailyLimit;
    }
    if (name == "silent-channel") {
        return Mode::silentChannel;
    }
    return std::nullopt;
}

// Runs `work` on the voice thread and returns when it is done, which is why callers may capture
// their locals by reference. Never call it from the voice thread itself: a blocking queued call to
// one's own thread deadlocks.
void DemoVoiceService::onVoiceThread(const std::function<void()>& work) {
    QMetaObject::invokeMethod(m_worker, work, Qt::BlockingQueuedConnection);
}

// Closes the peer on its own thread and drops this reference there too, so that its timers and
// transport are not torn down from the request's thread. Callers move their pointer in; a copy
// kept elsewhere could make the last release happen on another thread. Null is accepted and
// ignored.
void DemoVoiceService::dispose(std::shared_ptr<DemoVoicePeer> peer) {
    if (peer) {
        onVoiceThread([&peer] {
            peer->close();
            peer.reset();
        });
    }
}

// Probes once, on the first call, and keeps both the result and the reason for the life of the
// service. Something installed while the server runs is therefore noticed only after a restart.
bool DemoVoiceService::available(std::string* reason) {
    if (!m_available) {
        QString why;
        bool found = false;
        onVoiceThread([&] { found = gst_voice::probe(&why); });
        m_available = found;
        m_unavailableReason = why.toStdString();
    }
    if (reason != nullptr) {
        *reason = m_unavailableReason;
    }
    return *m_available;
}

// Leases have no timer of their own. They are checked when a session is started, renewed,
// described or spoken to, so an abandoned peer may live past its lease until one of those calls
// comes.
void DemoVoiceService::expireLeases() {
    const auto now = std::chrono::steady_clock::now();
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        // The comparison is strict: a session renewed exactly 60 seconds ago still lives, one a
        // moment older ends.
        if (now - it->second.renewed > kLease) {
            std::fprintf(stdout, "voice %s: no heartbeat for %lld s, ended\n", it->first.c_str(),
                         static_cast<long long>(kLease.count()));
            std::fflush(stdout);
            dispose(std::move(it->second.peer));
            // erase() returns the next entry; stepping the erased iterator would be undefined.
            it = m_sessions.erase(it);
        } else {
            ++it;
        }
    }
}

// Creates the peer on the voice thread, then waits on this thread for its SDP. The session is
// stored only once there is an answer, so a failed start leaves no entry behind, though its number
// is used up.
std::optional<DemoVoiceService::Started> DemoVoiceService::start(const std::string& scope, std::int64_t account,
                                                                 std::string language, const QString& offer,
                                                                 std::string* error) {
    expireLeases();
    const std::string id = "vs-" + std::to_string(m_nextSession++);
    // Shared with the coroutine, because an answer may arrive after the wait below has given up;
    // the promise must still exist then.
    auto promise = std::make_shared<std::promise<std::optional<QString>>>();
    std::future<std::optional<QString>> answer = promise->get_future();
    std::shared_ptr<DemoVoicePeer> peer;
    const bool openChannel = m_mode != Mode::silentChannel;
    // This returns as soon as the coroutine first suspends, not when the offer is answered. The
    // voice thread is then back in its event loop while the request's thread waits on the future.
    onVoiceThread([&] {
        // The log callback keeps its own copy of the id, since it is called long after this
        // function has returned.
        peer = std::make_shared<DemoVoicePeer>(id, language, [id](const std::string& line) {
            std::fprintf(stdout, "voice %s: %s\n", id.c_str(), line.c_str());
            std::fflush(stdout);
        });
        // The coroutine keeps itself alive until it has answered.
        (void)answerInto(peer, offer, openChannel, promise);
    });
    // Stays empty both when time runs out and when the coroutine reports a failure, so one branch
    // below handles the two.
    std::optional<QString> sdp;
    if (answer.wait_for(kAnswerLimit) == std::future_status::ready) {
        sdp = answer.get();
    }
    if (!sdp) {
        dispose(std::move(peer));
        if (error != nullptr) {
            *error = "The speech service could not answer the offer.";
        }
        return std::nullopt;
    }
    // The lease starts now, after the negotiation, so a slow answer does not eat into the first 60
    // seconds.
    m_sessions[id] = Session{id, scope, account, std::move(language), std::move(peer), std::chrono::steady_clock::now()};
    return Started{id, *sdp};
}

// Expired sessions are removed first, so a heartbeat that comes too late cannot revive one: 61
// seconds after the last renewal the session is ended here and the caller gets false.
bool DemoVoiceService::renew(const std::string& scope, const std::string& id, std::int64_t account) {
    expireLeases();
    const auto it = m_sessions.find(id);
    // A session of another scope or account is treated just like an unknown id, so the reply does
    // not reveal that it exists.
    if (it == m_sessions.end() || it->second.scope != scope || it->second.account != account) {
        return false;
    }
    it->second.renewed = std::chrono::steady_clock::now();
    return true;
}

bool DemoVoiceService::end(const std::string& scope, const std::string& id, std::int64_t account) {
    const auto it = m_sessions.find(id);
    if (it == m_sessions.end() || it->second.scope != scope || it->second.account != account) {
        return false;
    }
    dispose(std::move(it->second.peer));
    m_sessions.erase(it);
    return true;
}

// Each peer's status is read on the voice thread, where its callbacks change it, one blocking call
// per session.
std::string DemoVoiceService::describe() {
    expireLeases();
    boost::json::array sessions;
    for (const auto& [id, session] : m_sessions) {
        DemoVoicePeer::Status status;
        onVoiceThread([&] { status = session.peer->status(); });
        sessions.push_back(boost::json::object{{"session_id", id},
                                               {"scope", session.scope},
                                               {"language", session.language},
                                               {"channel_open", status.channelOpen},
                                               {"speaking", status.speaking},
                                               {"responses", status.responses},
                                               {"cancelled", status.cancelled},
                                               {"dropped_messages", status.dropped},
                                               {"heard_level_dbfs", status.heard.levelDbfs},
                                               {"heard_peak_hz", status.heard.peakHz}});
    }
    return backend_json::write(boost::json::object{{"sessions", std::move(sessions)}});
}

bool DemoVoiceService::speak(const QString& text) {
    expireLeases();
    if (m_sessions.empty()) {
        return false;
    }
    // Session ids count up: the newest is the one with the longest, then greatest, id.
    const Session* newest = nullptr;
    // The map sorts ids as text, which puts "vs-10" before "vs-9", so its last entry need not be
    // the newest. Comparing lengths first makes "vs-10" win.
    for (const auto& [id, session] : m_sessions) {
        if (newest == nullptr || id.size() > newest->id.size() || (id.size() == newest->id.size() && id > newest->id)) {
            newest = &session;
        }
    }
    onVoiceThread([&] { newest->peer->speak(text); });
    return true;
}

void DemoBackend::installVoice(StubServer& server) {
    // The handlers share ownership of the service, so it lives until the last of them is gone.
    auto voice = std::make_shared<DemoVoiceService>();
    // The speech service's scope of a path: "ai" or "agent".
    const auto route = [this, voice](std::string scope, auto answer) {
        // Wraps a handler in the checks common to the app's voice routes: first the outage
        // scenario, which answers 503 even without a sign-in, then the account. The handler itself
        // runs only for a signed-in user.
        return [this, voice, scope, answer](const RecordedRequest& request) {
            if (m_scenario == Scenario::down) {
                return finish(voiceRefusal(503, "Service unavailable."));
            }
            const demo_seed::Account* account = signedIn(request);
            if (account == nullptr) {
                return finish(voiceRefusal(401, "Unauthenticated."));
            }
            const auto* id = account->user.if_contains("id");
            // An account whose id is missing or is not a signed integer counts as 0.
            const std::int64_t accountId = id != nullptr && id->is_int64() ? id->get_int64() : 0;
            return finish(answer(request, *voice, scope, accountId));
        };
    };
    using Request = const RecordedRequest&;
    // Both services get the same routes and share one session store. The scope string keeps them
    // apart: a session started under "ai" cannot be renewed or ended under "agent".
    for (const auto& [base, scope] : {std::pair{"/api/zelto-chat/voice", "ai"}, std::pair{"/api/v1/zelto-agent/voice", "agent"}}) {
        const QString prefix = QString::fromLatin1(base);
        server.on("GET", prefix + QStringLiteral("/availability"),
                  route(scope, [](Request, DemoVoiceService& service, const std::string&, std::int64_t) {
                      std::string reason;
                      if (service.mode() == DemoVoiceService::Mode::unavailable) {
                          // Any reason, chosen or found, makes "available" false in the body; the
                          // status stays 200, as the question itself was answered.
                          reason = "Voice is switched off on this server.";
                      } else if (!service.available(&reason)) {
                          reason = "The speech service cannot run here: " + reason;
                      }
                      boost::json::object body{{"available", reason.empty()}};
                      if (!reason.empty()) {
                          body["reason"] = reason;
                      }
                      return voiceJson(200, body);
                  }));
        server.on("POST", prefix + QStringLiteral("/sessions"),
                  route(scope, [](Request request, DemoVoiceService& service, const std::string& scope, std::int64_t account) {
                      // The selected scenario is applied before the body is read, so a test gets
                      // its refusal whatever it sends. Normal and silent-channel go on; the latter
                      // takes effect inside start().
                      switch (service.mode()) {
                      case DemoVoiceService::Mode::unavailable: return voiceRefusal(503, "Voice is switched off on this server.");
                      case DemoVoiceService::Mode::busy: return voiceRefusal(409, "Another voice session is active.");
                      case DemoVoiceService::Mode::dailyLimit: return voiceRefusal(429, "Daily voice session limit reached.");
                      default: break;
                      }
                      const auto body = voiceBodyOf(request);
                      const std::string sdp = body ? voiceTextOf(*body, "sdp") : std::string();
                      // Leading white space is skipped before looking for "v=0", the line an SDP
                      // text opens with. The test for blank text must come first, as compare()
                      // throws when given npos as its position.
                      if (sdp.find_first_not_of(" \t\r\n") == std::string::npos ||
                          sdp.compare(sdp.find_first_not_of(" \t\r\n"), 3, "v=0") != 0) {
                          return voiceRefusal(422, "The sdp field must hold an SDP offer.");
                      }
                      if (!service.available()) {
                          return voiceRefusal(503, "The speech service is unavailable.");
                      }
                      // Anything but "ar", a missing field included, means English.
                      const std::string language = voiceTextOf(*body, "language") == "ar" ? "ar" : "en";
                      std::string error;
                      const auto started = service.start(scope, account, language, QString::fromStdString(sdp), &error);
                      if (!started) {
                          // 502 sets a failed negotiation apart from a service that cannot run at
                          // all, which is the 503 above.
                          return voiceRefusal(502, error);
                      }
                      return voiceJson(201, boost::json::object{{"ok", true},
                                                                {"session_id", started->sessionId},
                                                                {"sdp", started->sdp.toStdString()},
                                                                {"max_seconds", DemoVoiceService::kMaxSeconds},
                                                                {"heartbeat_supported", true}});
                  }));
        server.onRegex("POST", QStringLiteral("^") + prefix + QStringLiteral("/sessions/[^/]+/heartbeat$"),
                       route(scope, [](Request request, DemoVoiceService& service, const std::string& scope, std::int64_t account) {
                           // Counting from the end, section -2 of ".../sessions/vs-3/heartbeat" is
                           // "vs-3", so the same line serves both prefixes.
                           const std::string id = request.path.section(u'/', -2, -2).toStdString();
                           return service.renew(scope, id, account) ? voiceJson(200, boost::json::object{{"ok", true}})
                                                                    : voiceRefusal(410, "Voice session ended.");
                       }));
        server.onRegex("DELETE", QStringLiteral("^") + prefix + QStringLiteral("/sessions/[^/]+$"),
                       route(scope, [](Request request, DemoVoiceService& service, const std::string& scope, std::int64_t account) {
                           // Here the id is the last section, as nothing follows it.
                           const std::string id = request.path.section(u'/', -1).toStdString();
                           return service.end(scope, id, account) ? voiceJson(200, boost::json::object{{"ok", true}})
                                                                  : voiceRefusal(404, "Voice session not found.");
                       }));
    }
    // The /demo routes are not wrapped by `route`: they ask for no sign-in and go on answering in
    // the outage scenario.
    server.on("POST", QStringLiteral("/demo/voice/scenario"), [voice](Request request) {
        const auto body = voiceBodyOf(request);
        const auto mode = body ? DemoVoiceService::parseMode(voiceTextOf(*body, "scenario")) : std::nullopt;
        if (!mode) {
            return voiceRefusal(422, "scenario: normal, unavailable, busy, daily-limit or silent-channel.");
        }
        // Affects session starts and availability from now on; sessions already running are left
        // as they are.
        voice->setMode(*mode);
        return voiceJson(200, boost::json::object{{"ok", true}});
    });
    server.on("GET", QStringLiteral("/demo/voice/sessions"),
              [voice](Request) { return ScriptedResponse::json(200, voice->describe()); });
    server.on("POST", QStringLiteral("/demo/voice/speak"), [voice](Request request) {
        const auto body = voiceBodyOf(request);
        // A missing or unreadable body gives empty text, which makes the peer say its scripted
        // question.
        const QString text = QString::fromStdString(body ? voiceTextOf(*body, "text") : std::string());
        return voice->speak(text) ? voiceJson(200, boost::json::object{{"ok", true}})
                                  : voiceRefusal(404, "No live voice session.");
    });
}
