// The in-app calling service's records, read tolerantly from the top level of its answers (a "data"
// wrapper is not unwrapped), its error type and its developer log.
#pragma once

#include "platform/call_peer.h"

#include <QString>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

// The only failure of the calling service's client: a message ready to show, the service's error code
// and the HTTP status (or the status the answer's error object names), when known.
class CallApiException : public std::runtime_error {
public:
    explicit CallApiException(QString message, std::optional<QString> code = std::nullopt,
                              std::optional<int> status = std::nullopt);

    [[nodiscard]] const QString& message() const { return m_message; }
    [[nodiscard]] const std::optional<QString>& code() const { return m_code; }
    [[nodiscard]] std::optional<int> status() const { return m_status; }
    // "CallApiException(STATUS/CODE): MESSAGE", an absent part written "null".
    [[nodiscard]] QString toString() const;

private:
    QString m_message;
    std::optional<QString> m_code;
    std::optional<int> m_status;
};

// The service's view of a call.
enum class CallState { ringing, active, ended, missed, unknown };
// A call to the customer-experience team, or to a sales manager by anonymous call code.
enum class CallKind { cx, qova };
// The call engine's phase, in this order.
enum class CallPhase { idle, checking, initiating, ringing, connecting, active, queued, ended, error };

// "CallState.ringing", "CallKind.cx", "CallPhase.idle", …
[[nodiscard]] QString toString(CallState state);
[[nodiscard]] QString toString(CallKind kind);
[[nodiscard]] QString toString(CallPhase phase);

// The ICE servers of a call, each entry exactly as the service sent it ("urls", "username",
// "credential"). Never empty: without a usable list it holds the default STUN entry.
struct IceServersConfig {
    std::vector<boost::json::object> iceServers;

    // The picked value's object elements, in order; anything else is skipped; a non-list gives none.
    [[nodiscard]] static std::vector<boost::json::object> parseList(const boost::json::value* picked);
    // The list under "iceServers", "ice_servers" or "servers", else the single default entry.
    [[nodiscard]] static IceServersConfig fromJson(const boost::json::object& json);
    // The peer connection's configuration: {"iceServers": [...]}.
    [[nodiscard]] boost::json::object toPeerConfig() const;
    // The entries as the call peer takes them: "urls" (one text or a list of texts) keeping only
    // "stun:", "stuns:", "turn:" and "turns:" addresses, "username" and "credential" as text; an entry
    // left without an address is dropped.
    [[nodiscard]] std::vector<platform::CallIceServer> toPeerServers() const;
};

// The answer of an initiate request.
struct CallSession {
    QString callId;
    IceServersConfig iceServers;
    std::optional<QString> agentName;
    std::optional<QString> qovaName;
    std::optional<std::int64_t> participantCount;
    bool cxAgentJoined = false;

    [[nodiscard]] static CallSession fromJson(const boost::json::object& json);
    // The agent's name, else the sales manager's, else "Connecting…".
    [[nodiscard]] QString peerLabel() const;
};

// The answer of a status request.
struct CallStatusResult {
    CallState state = CallState::unknown;
    bool cxAgentJoined = false;
    std::optional<std::int64_t> participantCount;

    [[nodiscard]] static CallStatusResult fromJson(const boost::json::object& json);
};

struct CallEligibility {
    bool eligible = false;
    std::optional<QString> reason;

    [[nodiscard]] static CallEligibility fromJson(const boost::json::object& json);
};

// The user's place in the customer-experience callback queue.
struct CallbackStatus {
    bool pending = false;
    std::optional<std::int64_t> position;

    [[nodiscard]] static CallbackStatus fromJson(const boost::json::object& json);
};

// The signed-in user's own anonymous call code.
struct MyCode {
    QString code;

    [[nodiscard]] static MyCode fromJson(const boost::json::object& json);
};

// The value readers the records share (exposed for their tests).
namespace call_values {

// The first key, in order, whose value is present and not null.
[[nodiscard]] const boost::json::value* pick(const boost::json::object& json, std::initializer_list<std::string_view> keys);
// Empty text when absent, else the value's text form.
[[nodiscard]] QString asString(const boost::json::value* value);
// The text form, absent when absent.
[[nodiscard]] std::optional<QString> asOptionalString(const boost::json::value* value);
// false when absent; a boolean unchanged; else the lower-cased trimmed text is "true", "1", "yes" or "on".
[[nodiscard]] bool asBool(const boost::json::value* value);
// Absent stays absent; an integer unchanged; a real truncated toward zero; else the trimmed text as a
// decimal integer, absent when it does not parse.
[[nodiscard]] std::optional<std::int64_t> asInt(const boost::json::value* value);
[[nodiscard]] CallState parseState(const boost::json::value* value);

}  // namespace call_values

// Writes "[ZeltoCall] " and the message to the developer log; nothing reaches the user. Never give it a
// token, nor a whole offer, answer or candidate.
void callLog(const QString& message);
