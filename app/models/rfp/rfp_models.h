// Records of the requests-for-proposals service: the failure type of the whole RFP layer, the e-mail
// verified session with its stored form, briefs and replies kept as their whole JSON objects, and the
// tolerant value readers every RFP reader shares.
#pragma once

#include <QDateTime>
#include <QString>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

// The one error of the RFP layer. Codes: "account", "auth", "validation", "missing", "conflict",
// "limited", "connection", "response"; the controller adds "storage" and "identity".
class RfpFailure : public std::runtime_error {
public:
    explicit RfpFailure(QString code, std::optional<int> status = std::nullopt);
    [[nodiscard]] const QString& code() const { return m_code; }
    [[nodiscard]] std::optional<int> status() const { return m_status; }
    // "RfpFailure(code)".
    [[nodiscard]] QString toString() const;

private:
    QString m_code;
    std::optional<int> m_status;
};

// A malformed record inside an answer ("Invalid RFP", "Invalid RFP reply", "Invalid RFP response").
class RfpFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace rfp_values {

// None (a missing member or JSON null) gives the empty text; anything else its text form.
[[nodiscard]] QString text(const boost::json::value* value);
[[nodiscard]] QString text(const boost::json::object& object, std::string_view key);
// The text form read as ISO-8601 (no zone: local time), in UTC; none when it does not parse.
[[nodiscard]] std::optional<QDateTime> date(const boost::json::value* value);
// A copy of an object; anything else fails with RfpFormatError "Invalid RFP response".
[[nodiscard]] boost::json::object object(const boost::json::value& value);
// A number's integer part, a text parsed as a decimal integer, anything else 0.
[[nodiscard]] qint64 integer(const boost::json::value* value);
// Only the JSON boolean true.
[[nodiscard]] bool flag(const boost::json::value* value);
// Exactly 64 hexadecimal characters (either case).
[[nodiscard]] bool isHex64(const QString& text);
// Arabic-Indic and Persian digits folded to ASCII; commas, Arabic thousands separators and white space
// removed.
[[nodiscard]] QString rfpAsciiNumber(const QString& text);
// "^[A-Za-z0-9_-]{1,100}$".
[[nodiscard]] bool isProjectId(const QString& text);

}  // namespace rfp_values

struct RfpSession {
    QString email;
    QString token;
    QDateTime expiresAt;  // UTC

    // {"email", "token", "expiresAt" (ISO-8601 UTC with Z)}.
    [[nodiscard]] QString encode() const;
    // None for anything unreadable: not a JSON object, a token not 64 hexadecimal characters, an
    // unreadable expiry or one not strictly after `now`, an e-mail that is not a text.
    [[nodiscard]] static std::optional<RfpSession> decode(const std::optional<QString>& stored, const QDateTime& now);
};

class RfpBrief {
public:
    // Fails with RfpFormatError "Invalid RFP" without an id or a readable "expiresAt".
    explicit RfpBrief(boost::json::object raw);

    [[nodiscard]] const boost::json::object& raw() const { return m_raw; }
    [[nodiscard]] QString id() const { return text("id"); }
    [[nodiscard]] QString text(std::string_view key) const { return rfp_values::text(m_raw, key); }
    [[nodiscard]] QDateTime expiresAt() const;
    [[nodiscard]] std::optional<QDateTime> createdAt() const;
    [[nodiscard]] qint64 number(std::string_view key) const;
    [[nodiscard]] qint64 responseCount() const { return number("responseCount"); }
    [[nodiscard]] qint64 shortlistCount() const { return number("shortlistCount"); }
    [[nodiscard]] qint64 budgetMax() const { return number("budgetMax"); }

    // "closed" or "expired" as the service set it, else "open" while the deadline is ahead, else "expired".
    [[nodiscard]] QString statusAt(const QDateTime& now) const;
    [[nodiscard]] bool canReopen(const QDateTime& now) const;
    // Extendable by the service, never extended, and less than 48 h after publication.
    [[nodiscard]] bool canExtendAt(const QDateTime& now) const;

private:
    boost::json::object m_raw;
};

class RfpReply {
public:
    // Fails with RfpFormatError "Invalid RFP reply" without an id.
    explicit RfpReply(boost::json::object raw);

    [[nodiscard]] const boost::json::object& raw() const { return m_raw; }
    [[nodiscard]] QString id() const { return text("id"); }
    [[nodiscard]] QString text(std::string_view key) const { return rfp_values::text(m_raw, key); }
    [[nodiscard]] boost::json::object qova() const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString developer() const;
    [[nodiscard]] bool shortlisted() const;
    [[nodiscard]] bool callNotice() const;
    // Only for a shortlisted reply, and only a phone of "^\+?[0-9 ()-]{6,24}$".
    [[nodiscard]] std::optional<QString> phone() const;
    // Only a JSON text of "^[A-Za-z0-9_-]{1,100}$".
    [[nodiscard]] std::optional<QString> projectId() const;
    // "good_fit", "maybe", "not_relevant" or none.
    [[nodiscard]] std::optional<QString> fitRating() const;

private:
    boost::json::object m_raw;
};

struct RfpDetail {
    RfpBrief brief;
    std::vector<RfpReply> responses;

    // {"brief": {...}, "responses": [...]}; malformed parts fail with RfpFormatError.
    [[nodiscard]] static RfpDetail fromJson(const boost::json::object& answer);
};
