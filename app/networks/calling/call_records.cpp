// The calling service's records and readers.
#include "networks/calling/call_records.h"

#include "models/projects/api_pick.h"
#include "networks/calling/call_config.h"
#include "utils/json_read.h"

#include <QLoggingCategory>

#include <algorithm>
#include <iterator>

namespace {
// The info threshold leaves callLog() lines on by default and debug lines off.
Q_LOGGING_CATEGORY(lcCall, "zelto.call", QtInfoMsg)

std::optional<QString> textOf(const boost::json::object& json, std::initializer_list<std::string_view> keys) {
    return call_values::asOptionalString(call_values::pick(json, keys));
}
}  // namespace

// Bases are initialised before members, so runtime_error has copied the text by the time m_message
// takes it over; what() and m_message hold the same message.
CallApiException::CallApiException(QString message, std::optional<QString> code, std::optional<int> status)
    : std::runtime_error(message.toStdString()),
      m_message(std::move(message)),
      m_code(std::move(code)),
      m_status(status) {}

QString CallApiException::toString() const {
    // One arg() call fills all three places in a single pass, so a "%1" inside the message stays
    // as it is. Status 409 without a code prints as "CallApiException(409/null): …".
    return QStringLiteral("CallApiException(%1/%2): %3")
        .arg(m_status ? QString::number(*m_status) : QStringLiteral("null"), m_code.value_or(QStringLiteral("null")),
             m_message);
}

QString toString(CallState state) {
    // Indexed by the enum's number: a state added to or moved within CallState needs the same
    // change here, or the wrong name is printed or the table overrun.
    static const char* const names[] = {"ringing", "active", "ended", "missed", "unknown"};
    return QStringLiteral("CallState.") + QLatin1String(names[static_cast<int>(state)]);
}

QString toString(CallKind kind) {
    return QStringLiteral("CallKind.") + (kind == CallKind::cx ? QLatin1String("cx") : QLatin1String("qova"));
}

QString toString(CallPhase phase) {
    // Tied to the order of CallPhase in the same way, with "error" as the last index, 8.
    static const char* const names[] = {"idle",   "checking", "initiating", "ringing", "connecting",
                                        "active", "queued",   "ended",      "error"};
    return QStringLiteral("CallPhase.") + QLatin1String(names[static_cast<int>(phase)]);
}

namespace call_values {

const boost::json::value* pick(const boost::json::object& json, std::initializer_list<std::string_view> keys) {
    return api::pick(json, keys);
}

// An absent value becomes empty text, so the caller cannot tell it from an empty one. Use
// asOptionalString() where that difference matters.
QString asString(const boost::json::value* value) {
    return value == nullptr ? QString() : json_read::textForm(*value);
}

std::optional<QString> asOptionalString(const boost::json::value* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    return json_read::textForm(*value);
}

bool asBool(const boost::json::value* value) {
    if (value == nullptr) {
        return false;
    }
    if (value->is_bool()) {
        return value->get_bool();
    }
    // Lets flags arrive as text or numbers: " Yes " is lowered and trimmed to "yes" and counts as
    // true. Any other wording, such as "y", is false and not an error.
    const QString text = json_read::textForm(*value).toLower().trimmed();
    return text == u"true" || text == u"1" || text == u"yes" || text == u"on";
}

std::optional<std::int64_t> asInt(const boost::json::value* value) {
    return value == nullptr ? std::nullopt : api::intOf(*value);
}

// Never rejects a word: " Connected " reads as active, while an absent or unfamiliar state becomes
// unknown, so a new word from the service does not fail the reading.
CallState parseState(const boost::json::value* value) {
    const QString state = asString(value).toLower().trimmed();
    if (state == u"ringing") {
        return CallState::ringing;
    }
    if (state == u"active" || state == u"connected") {
        return CallState::active;
    }
    if (state == u"ended" || state == u"completed") {
        return CallState::ended;
    }
    if (state == u"missed") {
        return CallState::missed;
    }
    return CallState::unknown;
}

}  // namespace call_values

// Gives the same empty list for an absent value, a value of another kind and a list without
// objects; fromJson() relies on that for its fallback.
std::vector<boost::json::object> IceServersConfig::parseList(const boost::json::value* picked) {
    std::vector<boost::json::object> servers;
    if (picked == nullptr || !picked->is_array()) {
        return servers;
    }
    for (const boost::json::value& element : picked->get_array()) {
        if (element.is_object()) {
            servers.push_back(element.get_object());
        }
    }
    return servers;
}

IceServersConfig IceServersConfig::fromJson(const boost::json::object& json) {
    IceServersConfig config;
    config.iceServers = parseList(call_values::pick(json, {"iceServers", "ice_servers", "servers"}));
    // The default STUN entry also steps in when a list was sent but held no object, as in ["x"].
    // The configuration built here therefore has at least one entry.
    if (config.iceServers.empty()) {
        boost::json::object stun;
        stun["urls"] = ZeltoCallConfig::defaultStunUrl().toStdString();
        config.iceServers.push_back(std::move(stun));
    }
    return config;
}

// Passes the entries on unchanged, with any members this code does not know; the filtering by
// address happens in toPeerServers() only.
boost::json::object IceServersConfig::toPeerConfig() const {
    boost::json::array list;
    for (const auto& server : iceServers) {
        list.push_back(server);
    }
    boost::json::object config;
    config["iceServers"] = std::move(list);
    return config;
}

std::vector<platform::CallIceServer> IceServersConfig::toPeerServers() const {
    static const QLatin1String schemes[] = {QLatin1String("stun:"), QLatin1String("stuns:"), QLatin1String("turn:"),
                                            QLatin1String("turns:")};
    // Looks at the scheme alone and ignores case, so "TURN:host" is kept; what follows the colon
    // is not examined.
    const auto usable = [](const QString& url) {
        return std::any_of(std::begin(schemes), std::end(schemes),
                           [&url](QLatin1String scheme) { return url.startsWith(scheme, Qt::CaseInsensitive); });
    };
    std::vector<platform::CallIceServer> servers;
    for (const boost::json::object& entry : iceServers) {
        platform::CallIceServer server;
        // "urls" may be one text or a list of them. From ["turn:a", "http:b", 5] the number is
        // passed over here and "http:b" is removed below, leaving "turn:a".
        if (const boost::json::value* urls = entry.if_contains("urls")) {
            if (urls->is_string()) {
                server.urls.append(json_read::textForm(*urls).trimmed());
            } else if (urls->is_array()) {
                for (const boost::json::value& url : urls->get_array()) {
                    if (url.is_string()) {
                        server.urls.append(json_read::textForm(url).trimmed());
                    }
                }
            }
        }
        // Works on texts already trimmed; a leading space would otherwise fail the scheme test.
        server.urls.removeIf([&usable](const QString& url) { return !usable(url); });
        // An entry left without addresses is dropped together with its user name and credential.
        if (server.urls.isEmpty()) {
            continue;
        }
        // A STUN entry usually carries neither of these, and both then stay empty.
        server.username = call_values::asString(call_values::pick(entry, {"username"}));
        server.credential = call_values::asString(call_values::pick(entry, {"credential"}));
        servers.push_back(std::move(server));
    }
    return servers;
}

// Does not fail on missing members. Without an id under any of the three names callId is empty, so
// the caller must test it before using the session.
CallSession CallSession::fromJson(const boost::json::object& json) {
    CallSession session;
    session.callId = call_values::asString(call_values::pick(json, {"callId", "call_id", "id"}));
    // Read from the session object itself: the server list lies beside the call id, not in an
    // object of its own.
    session.iceServers = IceServersConfig::fromJson(json);
    session.agentName = textOf(json, {"agentName", "agent_name", "cxAgentName"});
    session.qovaName = textOf(json, {"qovaName", "qova_name"});
    session.participantCount = call_values::asInt(call_values::pick(json, {"participantCount", "participant_count"}));
    session.cxAgentJoined = call_values::asBool(call_values::pick(json, {"cxAgentJoined", "cx_agent_joined"}));
    return session;
}

// The agent's name goes before the qova name, and an empty name counts as absent. The placeholder
// stands until one of them is known.
QString CallSession::peerLabel() const {
    if (agentName && !agentName->isEmpty()) {
        return *agentName;
    }
    if (qovaName && !qovaName->isEmpty()) {
        return *qovaName;
    }
    return QStringLiteral("Connecting…");
}

CallStatusResult CallStatusResult::fromJson(const boost::json::object& json) {
    CallStatusResult result;
    // An answer without a state word reads as unknown, not as ended.
    result.state = call_values::parseState(call_values::pick(json, {"status", "state", "callStatus"}));
    result.cxAgentJoined = call_values::asBool(call_values::pick(json, {"cxAgentJoined", "cx_agent_joined"}));
    result.participantCount = call_values::asInt(call_values::pick(json, {"participantCount", "participant_count"}));
    return result;
}

CallEligibility CallEligibility::fromJson(const boost::json::object& json) {
    CallEligibility eligibility;
    // Without any of these flags the answer is "not eligible", so an incomplete reply never
    // permits a call.
    eligibility.eligible = call_values::asBool(call_values::pick(json, {"eligible", "allowed", "canCall", "enabled"}));
    eligibility.reason = textOf(json, {"reason", "message", "detail"});
    return eligibility;
}

CallbackStatus CallbackStatus::fromJson(const boost::json::object& json) {
    CallbackStatus status;
    status.pending = call_values::asBool(call_values::pick(json, {"pending", "hasPending", "queued"}));
    // None when the service gives no position, which stays distinct from a position of 0.
    status.position = call_values::asInt(call_values::pick(json, {"position", "queuePosition"}));
    return status;
}

MyCode MyCode::fromJson(const boost::json::object& json) {
    return MyCode{call_values::asString(call_values::pick(json, {"code", "qovaCallCode", "myCode"}))};
}

void callLog(const QString& message) {
    // noquote() keeps Qt from wrapping the text in quotes and escaping it. The message is written
    // out in full, so callers must leave secrets out of it.
    qCInfo(lcCall).noquote() << QStringLiteral("[ZeltoCall] ") + message;
}
