// The module API client of the market-intelligence service.
#include "networks/intelligence/intelligence_v3_modules.h"

#include "models/intelligence/intelligence_v3_errors.h"
#include "models/intelligence/intelligence_v3_module_rules.h"
#include "networks/intelligence/intelligence_settings.h"
#include "utils/clock.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <QDateTime>
#include <QUrl>

#include <deque>

// Held by shared pointer and passed to each coroutine, so a request still running keeps it alive
// after the client has been destroyed.
struct IntelligenceV3Modules::State {
    std::shared_ptr<MapsV3Http> http;
    QString base;
    V3OrderedMap<V3Stamped> projectCache;
    // Slots in use. A slot passed on to a waiter stays counted.
    int active = 0;
    std::deque<std::shared_ptr<SharedOutcome<void>>> waiting;

    // Hands the slot to the first waiter, or frees it.
    void handOff() {
        // With 2 active and 1 waiting the count stays at 2, since the waiter takes over the slot
        // and does not add itself in bounded(). It leaves the queue before it is resolved, so the
        // queue is already right if it runs at once.
        if (!waiting.empty()) {
            const auto next = waiting.front();
            waiting.pop_front();
            next->resolve(std::monostate{});
        } else {
            --active;
        }
    }
};

namespace {

using ModulesState = IntelligenceV3Modules::State;

[[noreturn]] void moduleUnavailable(std::optional<int> status) {
    throw IntelligenceV3ModuleError(QStringLiteral("Source temporarily unavailable"), status);
}

QCoro::Task<V3Json> readOnce(std::shared_ptr<ModulesState> state, QString path, V3Query query, std::optional<QByteArray> body,
                             std::shared_ptr<MapsV3CancelToken> cancel) {
    // Without a base address nothing is sent, and the caller sees the same error as for a source
    // that cannot be reached.
    if (state->base.isEmpty()) {
        moduleUnavailable(std::nullopt);
    }
    MapsV3HttpRequest request;
    QUrl url(state->base + QStringLiteral("/api/intelligence/modules") + path);
    if (!query.empty()) {
        // The query text is taken as already encoded: strict mode does not try to repair it.
        url.setQuery(v3_wire::queryText(query), QUrl::StrictMode);
    }
    request.url = url;
    request.connectTimeout = std::chrono::seconds(15);
    request.receiveTimeout = std::chrono::seconds(45);
    request.cancel = cancel;
    request.jsonBody = std::move(body);
    MapsV3HttpAnswer answer;
    try {
        answer = co_await state->http->get(request);
    } catch (const MapsV3HttpFailure&) {
        // Checked first, so that a request stopped by its caller ends as cancelled and not as an
        // unavailable source.
        v3_wire::throwIfCancelled(cancel, path);
        moduleUnavailable(std::nullopt);
    }
    v3_wire::throwIfCancelled(cancel, path);
    // An answer without a positive status is treated as 503 and takes the error path below. A
    // status above 599 fails without its body being read.
    const int status = answer.status > 0 ? answer.status : 503;
    if (status > 599) {
        moduleUnavailable(status);
    }
    V3Json decoded = co_await v3_wire::decodeObject(std::move(answer.body));
    v3_wire::throwIfCancelled(cancel, path);
    // Any status below 400 succeeds, but only with an object as its body: 200 with an undecodable
    // body is "Invalid module response", and that error carries no status.
    if (status < 400) {
        if (!decoded) {
            throw IntelligenceV3ModuleError(QStringLiteral("Invalid module response"), std::nullopt);
        }
        co_return decoded;
    }
    // The message comes from the body and is empty when that is no object.
    const QString message = decoded ? v3Text(*decoded, {"error", "message"}) : QString();
    throw IntelligenceV3ModuleError(message, status);
}

// One request inside the limit of two running.
QCoro::Task<V3Json> bounded(std::shared_ptr<ModulesState> state, QString path, V3Query query, std::optional<QByteArray> body,
                            std::shared_ptr<MapsV3CancelToken> cancel) {
    v3_wire::throwIfCancelled(cancel, path);
    if (state->active < IntelligenceV3Modules::kMaxInFlight) {
        ++state->active;
    } else {
        auto turn = std::make_shared<SharedOutcome<void>>();
        state->waiting.push_back(turn);
        // The slot arrives already counted from handOff(), so `active` is not raised here. A
        // waiter that is cancelled keeps its place until its turn.
        co_await SharedOutcome<void>::wait(turn);
    }
    // The failure is kept and thrown again after handOff(). Once a slot is held, every way out
    // must pass that call, or the slot is lost and later requests wait for ever.
    std::exception_ptr failure;
    V3Json answer;
    try {
        // Checked again because the wait may have been long. A waiter cancelled meanwhile sends
        // nothing and passes its slot straight on.
        v3_wire::throwIfCancelled(cancel, path);
        answer = co_await readOnce(state, path, std::move(query), std::move(body), cancel);
    } catch (...) {
        failure = std::current_exception();
    }
    state->handOff();
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return answer;
}

QCoro::Task<V3Json> getModule(std::shared_ptr<ModulesState> state, QString path, std::shared_ptr<MapsV3CancelToken> cancel,
                              V3Query query, bool refresh) {
    if (!v3_module_rules::getAllowed(path)) {
        throw IntelligenceV3ModuleError(QStringLiteral("Unsupported module"), std::nullopt);
    }
    v3_wire::throwIfCancelled(cancel, path);
    const bool project = path.startsWith(QLatin1String("/projects/"));
    if (project && !refresh) {
        // A stored project is used for less than 60 seconds: at 59 it is returned without taking a
        // slot, at exactly 60 it is read again. Only project paths are stored.
        if (const V3Stamped* stored = state->projectCache.find(path);
            stored != nullptr && v3_wire::nowUtc().microsecondsSinceEpoch() - stored->at.microsecondsSinceEpoch() < 60'000'000LL) {
            co_return stored->value;
        }
    }
    V3Json answer = co_await bounded(state, path, std::move(query), std::nullopt, cancel);
    // Stored only when the answer is for the project asked for: "/projects/42" needs the "id"
    // "42". Any other answer is still returned, but not kept. A refresh skips the lookup above,
    // yet renews the entry here.
    if (project && !(cancel && cancel->isCancelled()) &&
        v3Text(*answer, {"id"}) == path.section(QLatin1Char('/'), -1)) {
        state->projectCache.put(path, V3Stamped{v3_wire::nowUtc(), answer});
        state->projectCache.trimTo(IntelligenceV3Modules::kMaxProjects);
    }
    co_return answer;
}

QCoro::Task<V3Json> postModule(std::shared_ptr<ModulesState> state, QString path, boost::json::object body,
                               std::shared_ptr<MapsV3CancelToken> cancel) {
    if (!v3_module_rules::postAllowed(path)) {
        throw IntelligenceV3ModuleError(QStringLiteral("Unsupported module"), std::nullopt);
    }
    // Runs before a slot is taken, so a body that is refused never waits or reaches the network.
    v3_module_rules::validateBody(path, body);
    const QByteArray bytes = json_write::toBytes(body);
    // Read back from the very bytes that are sent, so that checkAnswer compares the answer with
    // the body as it went out, not with the object before it was written.
    const boost::json::object sent = json_read::parse(bytes).as_object();
    V3Json answer = co_await bounded(state, path, {}, bytes, cancel);
    co_return std::make_shared<const boost::json::object>(v3_module_rules::checkAnswer(path, sent, *answer));
}

}  // namespace

IntelligenceV3Modules::IntelligenceV3Modules(std::shared_ptr<MapsV3Http> http, std::optional<QString> serviceBase)
    : m_state(std::make_shared<State>()) {
    m_state->http = http ? std::move(http) : MapsV3Http::network();
    // A base passed in is used as it is, even when empty. With none passed and none in the
    // settings the base is empty, and readOnce then refuses each request.
    m_state->base = serviceBase ? *serviceBase : intelligence_settings::baseUrl().value_or(QString());
}

IntelligenceV3Modules::~IntelligenceV3Modules() = default;

QCoro::Task<V3Json> IntelligenceV3Modules::get(QString path, std::shared_ptr<MapsV3CancelToken> cancel, V3Query query,
                                               bool refresh) {
    return getModule(m_state, std::move(path), std::move(cancel), std::move(query), refresh);
}

QCoro::Task<V3Json> IntelligenceV3Modules::post(QString path, boost::json::object body,
                                                std::shared_ptr<MapsV3CancelToken> cancel) {
    return postModule(m_state, std::move(path), std::move(body), std::move(cancel));
}

int IntelligenceV3Modules::active() const {
    return m_state->active;
}

std::size_t IntelligenceV3Modules::waiting() const {
    // Includes waiters that were cancelled but whose turn has not come.
    return m_state->waiting.size();
}

const QString& IntelligenceV3Modules::base() const {
    return m_state->base;
}
