// The stand-in's in-app calling service under "/api/cx-call/" and "/api/qova-call/" (its own bearer
// token, ZELTO_CALL_API_TOKEN of the back end's environment, "demo-call-token" without one), with one
// WebRTC peer per call on the program's transport: it answers the offer with its own candidates, takes
// the program's as they are posted, sends a tone and measures what it hears. Scenarios:
//   POST /demo/calling/scenario {"scenario": "normal" | "no-agent" (CX initiate 503, queue position 3)
//                                | "not-eligible"}
//   GET  /demo/calling/calls   every call with its state and the level its peer hears now
// Every call's peer also prints what it hears once a second ("calling call-1: heard -9.1 dBFS at 440 Hz").
// Call codes: "4821" is answered by a named sales manager, "7777" is never answered; the user's own code
// is "3916". A CX call is answered by an agent; both answer 2 s after the offer. A second "add-cx-agent"
// on a call is refused with 409.
#include "demo_backend.h"

#include "http_stub/backend_json.h"
#include "platform/desktop/gst_voice/gst_voice_transport.h"

#include <boost/json.hpp>

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Counted from the end of offer(), so an SDP that is ready after 0.3 s is still held back until 2
// s have passed.
constexpr std::chrono::seconds kAnswerDelay{2};
constexpr double kToneHz = 523.0;
constexpr char kOwnCode[] = "3916";
constexpr char kAnsweredCode[] = "4821";
constexpr char kSilentCode[] = "7777";

ScriptedResponse callJson(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

ScriptedResponse callRefusal(int status, std::string_view message) {
    return callJson(status, boost::json::object{{"message", message}});
}

// An empty body, broken JSON and valid JSON that is not an object, such as [1], all come back as
// nullopt, because the error_code form of parse reports bad input instead of throwing.
std::optional<boost::json::object> callBodyOf(const RecordedRequest& request) {
    boost::system::error_code error;
    boost::json::value parsed = boost::json::parse(
        std::string_view(request.body.constData(), static_cast<std::size_t>(request.body.size())), error);
    if (error || !parsed.is_object()) {
        return std::nullopt;
    }
    return std::move(parsed.get_object());
}

// A missing key and a value of another type both read as empty text, so {"callId": 7} is treated
// like a body without a callId.
std::string callText(const boost::json::object& body, std::string_view key) {
    const auto* value = body.if_contains(key);
    return value != nullptr && value->is_string() ? std::string(value->get_string()) : std::string();
}

std::string callQuery(const RecordedRequest& request, const QString& name) {
    for (const auto& [key, value] : request.queryItems) {
        if (key == name) {
            return value.toStdString();
        }
    }
    return {};
}

// What the call's peer produced, handed from the media thread.
struct CallMedia {
    // Guards the SDP, which the coroutine writes on the media thread and answer() reads on the
    // caller's thread. Do not hold it across onMediaThread(): the media thread may be waiting for
    // the same mutex.
    std::mutex mutex;
    std::optional<QString> answer;
    bool failed = false;
};

// The parameters are taken by value because the coroutine outlives the call that starts it. Its
// frame keeps the peer and the CallMedia alive across the co_await, so a late SDP has somewhere to
// go even if the call has ended meanwhile.
QCoro::Task<> answerCallInto(std::shared_ptr<gst_voice::GstCallPeer> peer, QString offer, std::shared_ptr<CallMedia> media) {
    try {
        QCoro::Task<QString> answering = peer->answerOffer(std::move(offer));
        QString sdp = co_await std::move(answering);
        const std::lock_guard lock(media->mutex);
        media->answer = std::move(sdp);
    } catch (const std::exception& error) {
        // offer() discards the task, so nobody awaits it and the exception has to be handled here.
        // The answer stays empty and the program keeps getting a null one.
        std::fprintf(stdout, "calling: the offer could not be answered: %s\n", error.what());
        std::fflush(stdout);
        const std::lock_guard lock(media->mutex);
        media->failed = true;
    }
}

// Holds the calls and the one media thread their peers run on. A call goes from create() to
// offer(), which builds the peer, then to answer(), which turns "ringing" into "active", and to
// end(), which frees the peer. The methods reach a peer through onMediaThread(), and its SDP comes
// back through CallMedia. The call table, mode and queued have no lock, so they must not be used
// from two threads at once.
class DemoCallService {
public:
    enum class Mode { normal, noAgent, notEligible };

    struct Call {
        std::string id;
        std::string kind;  // "cx" or "qova"
        std::string code;
        std::string state = "ringing";
        std::string peerName;
        bool cxJoined = false;
        int participants = 2;
        std::optional<Clock::time_point> offeredAt;
        // Null before the offer, after release() and when no peer could be created; offer() and
        // candidate() decide by it.
        std::shared_ptr<gst_voice::GstCallPeer> peer;
        std::shared_ptr<CallMedia> media;
        std::vector<std::pair<int, QString>> earlyCandidates;  // posted before the offer
        QTimer* meter = nullptr;  // lives on the media thread
    };

    DemoCallService() : m_thread(std::make_unique<QThread>()) {
        const QByteArray token = qgetenv("ZELTO_CALL_API_TOKEN");
        m_token = token.isEmpty() ? std::string("demo-call-token") : token.toStdString();
        m_thread->setObjectName(QStringLiteral("demo calls"));
        // Created without a parent, because Qt cannot move an object that has one to another
        // thread. It is the target onMediaThread() posts to.
        auto* worker = new QObject();
        worker->moveToThread(m_thread.get());
        QObject::connect(m_thread.get(), &QThread::finished, worker, &QObject::deleteLater);
        m_worker = worker;
        m_thread->start();
    }
    ~DemoCallService() {
        // The peers have to go while the event loop still runs: release() posts to the media
        // thread and waits, so after quit() it would block for good.
        for (auto& [id, call] : m_calls) {
            release(call);
        }
        m_thread->quit();
        m_thread->wait();
    }
    DemoCallService(const DemoCallService&) = delete;
    DemoCallService& operator=(const DemoCallService&) = delete;

    Mode mode = Mode::normal;
    // Set by a CX initiate that is refused in noAgent mode, not by choosing that scenario.
    bool queued = false;

    [[nodiscard]] bool authorised(const RecordedRequest& request) const {
        return request.header("Authorization") == QByteArray("Bearer ") + QByteArray::fromStdString(m_token);
    }

    // Ids run call-1, call-2 and so on, and are not reused. The reference stays valid while more
    // calls are added, because a std::map does not move its elements.
    Call& create(std::string kind, std::string code) {
        const std::string id = "call-" + std::to_string(m_next++);
        Call& call = m_calls[id];
        call.id = id;
        call.kind = std::move(kind);
        call.code = std::move(code);
        call.peerName = call.kind == "cx" ? "Aisha (Customer Experience)" : "Omar Haddad, Sales Manager";
        return call;
    }

    Call* find(const std::string& id) {
        const auto it = m_calls.find(id);
        return it == m_calls.end() ? nullptr : &it->second;
    }

    // Answers the offer on the media thread; false when the peers cannot run here.
    bool offer(Call& call, const QString& sdp) {
        // A repeated offer keeps the running peer and reports success: the new SDP is not applied
        // and the 2 s do not start again. If no peer could be created, the next offer tries once
        // more.
        if (call.peer) {
            return true;
        }
        call.media = std::make_shared<CallMedia>();
        std::shared_ptr<gst_voice::GstCallPeer> peer;
        const std::shared_ptr<CallMedia> media = call.media;
        // Capturing by reference works because onMediaThread() returns only after the lambda has
        // run. The peer and its timer are created on the thread where release() later takes them
        // down.
        onMediaThread([&] {
            platform::CallPeerOptions options;
            options.input = platform::VoiceInput::tone;
            options.toneHz = kToneHz;
            options.output = platform::VoiceOutput::none;
            options.voiceProcessing = false;
            peer = std::shared_ptr<gst_voice::GstCallPeer>(gst_voice::createCallPeer(options));
            if (peer) {
                // What the peer hears, printed once a second: "calling call-1: heard -9.1 dBFS at 440 Hz".
                call.meter = new QTimer(m_worker);
                // The timer holds the peer weakly, so it does not keep it alive. With m_worker as
                // the context object the lambda runs on the media thread, like the other calls to
                // heard().
                QObject::connect(call.meter, &QTimer::timeout, m_worker, [weak = std::weak_ptr<gst_voice::GstCallPeer>(peer), id = call.id] {
                    if (const auto live = weak.lock()) {
                        const platform::HeardAudio heard = live->heard();
                        if (heard.levelDbfs <= -60.0) {
                            std::fprintf(stdout, "calling %s: heard silence (%.1f dBFS)\n", id.c_str(), heard.levelDbfs);
                        } else {
                            std::fprintf(stdout, "calling %s: heard %.1f dBFS at %.0f Hz\n", id.c_str(), heard.levelDbfs, heard.peakHz);
                        }
                        std::fflush(stdout);
                    }
                });
                call.meter->start(1000);
                (void)answerCallInto(peer, sdp, media);
                // Comes after the answering has been started, so that the peer has been handed the
                // offer these candidates belong to.
                for (const auto& [index, candidate] : call.earlyCandidates) {
                    peer->addRemoteCandidate(index, candidate);
                }
            }
        });
        call.earlyCandidates.clear();
        call.peer = std::move(peer);
        call.offeredAt = Clock::now();
        return call.peer != nullptr;
    }

    void candidate(Call& call, int index, const QString& text) {
        // Candidates can overtake the offer, so without a peer they wait in the call, in the order
        // they came, for offer() to pass them on.
        if (!call.peer) {
            call.earlyCandidates.emplace_back(index, text);
            return;
        }
        onMediaThread([&] { call.peer->addRemoteCandidate(index, text); });
    }

    // The answer once the other side has picked up, else nothing.
    std::optional<QString> answer(Call& call) {
        // The silent code "7777" stops here however often the program asks: its peer works as
        // usual, but the SDP is withheld and the state stays "ringing" until the call is ended.
        if (!call.media || !call.offeredAt || call.code == kSilentCode || call.state == "ended") {
            return std::nullopt;
        }
        // With the offer taken at 10.0 s, a request at 11.9 s gets nothing and one at 12.0 s gets
        // the SDP, if the peer has it ready.
        if (Clock::now() - *call.offeredAt < kAnswerDelay) {
            return std::nullopt;
        }
        const std::lock_guard lock(call.media->mutex);
        // The change to "active" happens in this poll, not by a timer, so a program that never
        // asks for the answer keeps seeing "ringing" in the status. Testing the state makes the
        // line print once, while later polls return the same SDP again.
        if (call.media->answer && call.state == "ringing") {
            call.state = "active";
            std::fprintf(stdout, "calling %s: answered by %s\n", call.id.c_str(), call.peerName.c_str());
            std::fflush(stdout);
        }
        return call.media->answer;
    }

    // The entry stays in m_calls, so a later status request still finds the call and reports
    // "ended".
    void end(Call& call) {
        call.state = "ended";
        release(call);
    }

    std::string describe() {
        boost::json::array calls;
        // The map sorts ids as text, so call-10 is listed before call-2. A call without a peer
        // shows the default values of HeardAudio.
        for (auto& [id, call] : m_calls) {
            platform::HeardAudio heard;
            if (call.peer) {
                onMediaThread([&] { heard = call.peer->heard(); });
            }
            calls.push_back(boost::json::object{{"call_id", id},
                                                {"kind", call.kind},
                                                {"code", call.code},
                                                {"state", call.state},
                                                {"cx_agent_joined", call.cxJoined},
                                                {"heard_level_dbfs", heard.levelDbfs},
                                                {"heard_peak_hz", heard.peakHz}});
        }
        return backend_json::write(boost::json::object{{"calls", std::move(calls)}});
    }

private:
    // Waits until the work is done, which lets callers capture locals by reference. It must not be
    // called from the media thread, where the blocking connection would wait for itself.
    void onMediaThread(const std::function<void()>& work) {
        QMetaObject::invokeMethod(m_worker, work, Qt::BlockingQueuedConnection);
    }
    void release(Call& call) {
        // The exchange empties call.peer first, so a second release finds nothing to do.
        if (std::shared_ptr<gst_voice::GstCallPeer> peer = std::exchange(call.peer, nullptr)) {
            QTimer* meter = std::exchange(call.meter, nullptr);
            onMediaThread([&peer, meter] {
                // A QTimer has to be stopped on its own thread, so it is deleted here, and before
                // close(), so that no reading is taken from a closed peer. The reset then drops
                // this reference on the media thread too, not on the caller's.
                delete meter;
                peer->close();
                peer.reset();
            });
        }
    }

    std::string m_token;
    std::unique_ptr<QThread> m_thread;
    QObject* m_worker = nullptr;
    std::map<std::string, Call> m_calls;
    int m_next = 1;
};

// The reply to both initiate routes. The count of 2 and the false flag are fixed because the call
// has just been created; later values come from the status route.
boost::json::object sessionJson(const DemoCallService::Call& call) {
    boost::json::object session{{"callId", call.id},
                                {"iceServers", boost::json::array{boost::json::object{{"urls", "stun:127.0.0.1:3478"}}}},
                                {"participantCount", 2},
                                {"cxAgentJoined", false}};
    session[call.kind == "cx" ? "agentName" : "qovaName"] = call.peerName;
    return session;
}

}  // namespace

void DemoBackend::installCalling(StubServer& server) {
    auto service = std::make_shared<DemoCallService>();
    using Request = const RecordedRequest&;
    // Every route checks the service's own token first.
    const auto route = [this, service](auto answer) {
        return [this, service, answer](Request request) {
            if (!service->authorised(request)) {
                return finish(callRefusal(401, "Unauthorized"));
            }
            return finish(answer(request, *service));
        };
    };
    // The query is looked at before the body, so GET and POST routes share one lookup. Without an
    // id in either, find() gets an empty string, which matches no call.
    const auto callOf = [](Request request, DemoCallService& calls) -> DemoCallService::Call* {
        std::string id = callQuery(request, QStringLiteral("callId"));
        if (id.empty()) {
            if (const auto body = callBodyOf(request)) {
                id = callText(*body, "callId");
            }
        }
        return calls.find(id);
    };

    server.on("GET", QStringLiteral("/api/cx-call/eligibility"), route([](Request, DemoCallService& calls) {
        if (calls.mode == DemoCallService::Mode::notEligible) {
            return callJson(200, boost::json::object{{"eligible", false},
                                                     {"reason", "Calls to Customer Experience are not part of your plan."}});
        }
        return callJson(200, boost::json::object{{"eligible", true}});
    }));
    server.on("POST", QStringLiteral("/api/cx-call/initiate"), route([](Request, DemoCallService& calls) {
        if (calls.mode == DemoCallService::Mode::noAgent) {
            // From here on callback/status reports a pending callback at position 3, until the
            // "normal" scenario clears it.
            calls.queued = true;
            return callRefusal(503, "No agent is available right now.");
        }
        return callJson(201, sessionJson(calls.create("cx", {})));
    }));
    server.on("GET", QStringLiteral("/api/cx-call/callback/status"), route([](Request, DemoCallService& calls) {
        boost::json::object body{{"pending", calls.queued}};
        if (calls.queued) {
            body["position"] = 3;
        }
        return callJson(200, body);
    }));
    server.on("GET", QStringLiteral("/api/qova-call/eligibility"), route([](Request request, DemoCallService&) {
        const std::string code = callQuery(request, QStringLiteral("qovaCallCode"));
        if (code == kOwnCode) {
            return callJson(200, boost::json::object{{"eligible", false}, {"reason", "This is your own call code."}});
        }
        if (code != kAnsweredCode && code != kSilentCode) {
            return callJson(200, boost::json::object{{"eligible", false}, {"reason", "No sales manager has this code."}});
        }
        return callJson(200, boost::json::object{{"eligible", true}});
    }));
    server.on("POST", QStringLiteral("/api/qova-call/initiate"), route([](Request request, DemoCallService& calls) {
        const auto body = callBodyOf(request);
        const std::string code = body ? callText(*body, "qovaCallCode") : std::string();
        // Checked here as well, because a program can initiate without asking for eligibility
        // first. The user's own code is neither of the two and gets the 403, as does a body
        // without a code.
        if (code != kAnsweredCode && code != kSilentCode) {
            return callRefusal(403, "You cannot call this code.");
        }
        return callJson(201, sessionJson(calls.create("qova", code)));
    }));
    server.on("GET", QStringLiteral("/api/qova-call/my-code"),
              route([](Request, DemoCallService&) { return callJson(200, boost::json::object{{"code", kOwnCode}}); }));

    // Signalling, shared by both kinds of call.
    server.on("POST", QStringLiteral("/api/cx-call/signaling/offer"), route([callOf](Request request, DemoCallService& calls) {
        DemoCallService::Call* call = callOf(request, calls);
        const auto body = callBodyOf(request);
        const auto* offer = body ? body->if_contains("offer") : nullptr;
        if (call == nullptr || offer == nullptr || !offer->is_object()) {
            return callRefusal(404, "Call not found.");
        }
        const QString sdp = QString::fromStdString(callText(offer->get_object(), "sdp"));
        if (!calls.offer(*call, sdp)) {
            return callRefusal(503, "The call's media cannot run here.");
        }
        return callJson(200, boost::json::object{{"ok", true}});
    }));
    server.on("POST", QStringLiteral("/api/cx-call/signaling/candidate"), route([callOf](Request request, DemoCallService& calls) {
        DemoCallService::Call* call = callOf(request, calls);
        const auto body = callBodyOf(request);
        if (call == nullptr || !body) {
            return callRefusal(404, "Call not found.");
        }
        boost::system::error_code error;
        // The body's "candidate" is a string that itself holds JSON, hence the second parse. When
        // it is missing, callText gives empty text, which does not parse and ends in the 400.
        const boost::json::value candidate = boost::json::parse(callText(*body, "candidate"), error);
        if (error || !candidate.is_object()) {
            return callRefusal(400, "The candidate is not readable.");
        }
        const auto* index = candidate.get_object().if_contains("sdpMLineIndex");
        calls.candidate(*call, index != nullptr && index->is_int64() ? static_cast<int>(index->get_int64()) : 0,
                        QString::fromStdString(callText(candidate.get_object(), "candidate")));
        return callJson(200, boost::json::object{{"ok", true}});
    }));
    server.on("GET", QStringLiteral("/api/cx-call/signaling/answer"), route([callOf](Request request, DemoCallService& calls) {
        DemoCallService::Call* call = callOf(request, calls);
        if (call == nullptr) {
            return callRefusal(404, "Call not found.");
        }
        const std::optional<QString> sdp = calls.answer(*call);
        // "Not yet" is a 200 with a null answer, so the program can go on polling; the 404 is kept
        // for an unknown call.
        if (!sdp) {
            return callJson(200, boost::json::object{{"answer", nullptr}});
        }
        return callJson(200, boost::json::object{
                                 {"answer", boost::json::object{{"sdp", sdp->toStdString()}, {"type", "answer"}}}});
    }));
    for (const char* kind : {"cx", "qova"}) {
        const QString prefix = QStringLiteral("/api/%1-call").arg(QLatin1String(kind));
        server.on("GET", prefix + QStringLiteral("/status"), route([callOf](Request request, DemoCallService& calls) {
            DemoCallService::Call* call = callOf(request, calls);
            if (call == nullptr) {
                return callRefusal(404, "Call not found.");
            }
            return callJson(200, boost::json::object{{"status", call->state},
                                                     {"cxAgentJoined", call->cxJoined},
                                                     {"participantCount", call->participants}});
        }));
        server.on("POST", prefix + QStringLiteral("/end"), route([callOf](Request request, DemoCallService& calls) {
            DemoCallService::Call* call = callOf(request, calls);
            if (call == nullptr) {
                return callRefusal(404, "Call not found.");
            }
            calls.end(*call);
            return callJson(200, boost::json::object{{"ok", true}});
        }));
    }
    server.on("POST", QStringLiteral("/api/qova-call/add-cx-agent"), route([callOf](Request request, DemoCallService& calls) {
        DemoCallService::Call* call = callOf(request, calls);
        // A "cx" call gets the same 404 as an unknown one, since an agent can be added to a "qova"
        // call only.
        if (call == nullptr || call->kind != "qova") {
            return callRefusal(404, "Call not found.");
        }
        if (call->cxJoined) {
            return callRefusal(409, "A CX agent has already joined this call.");
        }
        // Only the reported figures change, from 2 participants to 3; no further peer is started.
        call->cxJoined = true;
        call->participants = 3;
        return callJson(200, boost::json::object{{"ok", true}});
    }));

    server.on("POST", QStringLiteral("/demo/calling/scenario"), [service](Request request) {
        const auto body = callBodyOf(request);
        const std::string name = body ? callText(*body, "scenario") : std::string();
        if (name == "normal") {
            service->mode = DemoCallService::Mode::normal;
            // The other two scenarios leave the flag alone, so a callback queued under "no-agent"
            // stays pending after a switch to "not-eligible".
            service->queued = false;
        } else if (name == "no-agent") {
            service->mode = DemoCallService::Mode::noAgent;
        } else if (name == "not-eligible") {
            service->mode = DemoCallService::Mode::notEligible;
        } else {
            return callRefusal(400, "Unknown scenario.");
        }
        return callJson(200, boost::json::object{{"ok", true}});
    });
    server.on("GET", QStringLiteral("/demo/calling/calls"),
              [service](Request) { return ScriptedResponse::json(200, service->describe()); });
}
