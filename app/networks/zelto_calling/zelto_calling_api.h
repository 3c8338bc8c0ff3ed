// The business telephony service on the main API ("zelto-calling/"): the account overview, call
// reservations (the call itself runs in the back end's dialer page in the browser), purchases and order
// refreshes. Every request goes through the shared request function and response handler, whose failures
// reach the caller unchanged; each carries "platform" "windows" and, when known, "app_version".
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/object.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

// An answer that is not a JSON object.
class CallingResponseError : public std::runtime_error {
public:
    CallingResponseError() : std::runtime_error("Invalid Calling response") {}
};

// The account overview as received (no "data" wrapper unwrapped), with the values the page derives.
// Amounts of time are seconds of calling credit.
class CallingSnapshot {
public:
    static constexpr std::int64_t kMaxSeconds = std::int64_t{1} << 40;

    CallingSnapshot() = default;
    explicit CallingSnapshot(boost::json::object json) : m_json(std::move(json)) {}

    [[nodiscard]] const boost::json::object& json() const { return m_json; }
    // The member's object elements, in order; none when it is missing or not a list.
    [[nodiscard]] std::vector<boost::json::object> rows(std::string_view member) const;
    // A number truncated to an integer; anything else as decimal text, 0 when it does not parse or is absent.
    [[nodiscard]] static std::int64_t number(const boost::json::value* value);

    // "status" in text form; "hidden" when missing.
    [[nodiscard]] QString status() const;
    [[nodiscard]] bool hidden() const { return status() == u"hidden"; }
    // Exactly the JSON value true.
    [[nodiscard]] bool canBuy() const;
    [[nodiscard]] bool ready() const;
    [[nodiscard]] std::int64_t balance() const;
    [[nodiscard]] std::int64_t reserved() const;
    // balance − reserved, within 0 and 2^40.
    [[nodiscard]] std::int64_t available() const;

private:
    boost::json::object m_json;
};

class ZeltoCallingApi {
public:
    [[nodiscard]] QCoro::Task<CallingSnapshot> overview();
    // `numberId`: the chosen caller number, left out of the body when none is chosen. The answer holds
    // "url" (the dialer page) and "call" when a new call was reserved.
    [[nodiscard]] QCoro::Task<boost::json::object> reserve(QString to, std::optional<std::int64_t> numberId,
                                                           QString requestKey);
    [[nodiscard]] QCoro::Task<void> stop(QString callId);
    // `kind`: "minutes" or "number". The answer holds "status" and, while payment is due, "url".
    [[nodiscard]] QCoro::Task<boost::json::object> checkout(QString kind, std::int64_t itemId, QString requestKey);
    [[nodiscard]] QCoro::Task<boost::json::object> refreshOrder(QString orderId);

    // "platform" and, when the application's version is known, "app_version" (read once, at first use).
    [[nodiscard]] boost::json::object context();

private:
    [[nodiscard]] QCoro::Task<boost::json::object> post(QString path, boost::json::object body);

    std::optional<QString> m_appVersion;
    bool m_versionRead = false;
};
