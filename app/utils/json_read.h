// The one set of JSON value readers every record uses: strict, tolerant and lenient-with-default.
#pragma once

#include <boost/json/fwd.hpp>

#include <QString>
#include <QStringList>

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

class QByteArray;

namespace json_read {

// A value had the wrong JSON type. The whole answer it came from counts as malformed.
class JsonReadError : public std::runtime_error {
public:
    // `found` names the JSON kind that was there instead ("text", "real", …).
    JsonReadError(std::string key, std::string expected, std::string found);

    [[nodiscard]] const std::string& key() const noexcept { return m_key; }
    [[nodiscard]] const std::string& expected() const noexcept { return m_expected; }
    [[nodiscard]] const std::string& found() const noexcept { return m_found; }

protected:
    JsonReadError(const std::string& message, std::string key, std::string expected, std::string found);

private:
    std::string m_key;
    std::string m_expected;
    std::string m_found;
};

// The body is not JSON at all (empty, truncated, not UTF-8, trailing garbage, …).
class JsonParseError : public JsonReadError {
public:
    JsonParseError(const std::string& reason, std::size_t offset);

    [[nodiscard]] std::size_t offset() const noexcept { return m_offset; }

private:
    std::size_t m_offset;
};

// A JSON number that remembers whether it was written as an integer or a real.
class JsonNumber {
public:
    constexpr JsonNumber(std::int64_t value) noexcept : m_value(value) {}
    constexpr JsonNumber(double value) noexcept : m_value(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, std::int64_t>) constexpr JsonNumber(T value) noexcept
        : m_value(static_cast<std::int64_t>(value)) {}

    [[nodiscard]] constexpr bool isInteger() const noexcept {
        return std::holds_alternative<std::int64_t>(m_value);
    }
    [[nodiscard]] constexpr bool isReal() const noexcept { return !isInteger(); }
    [[nodiscard]] double toDouble() const noexcept;
    // Reals truncate toward zero (Dart's toInt), saturating at the int64 limits; NaN gives 0.
    [[nodiscard]] std::int64_t toInt64() const noexcept;
    // The integer only when the number was written as one.
    [[nodiscard]] std::optional<std::int64_t> integer() const noexcept;
    // Dart's text form: "3", "3.5", "2.0".
    [[nodiscard]] QString toString() const;

    // Same kind and same value: 2 and 2.0 differ.
    [[nodiscard]] constexpr bool operator==(const JsonNumber&) const noexcept = default;

private:
    std::variant<std::int64_t, double> m_value;
};

// Which placeholder texts a tolerant text reader counts as missing (compared trimmed, ignoring case).
enum class Placeholders {
    Keep,      // only JSON null and blank text are missing
    NullWord,  // also "null"
    Common,    // also "null", "undefined", "none", "n/a"
};
[[nodiscard]] bool isPlaceholder(QStringView text, Placeholders placeholders);

// ---- Parsing -------------------------------------------------------------------------------------
// The deepest nesting the parsers take unless told otherwise.
inline constexpr std::size_t kMaxDepth = 512;
// Throws JsonParseError when the body is not one complete JSON value nested at most `maxDepth` deep.
// Every real is read from its text with std::from_chars (correctly rounded); integers stay integers.
[[nodiscard]] boost::json::value parse(std::string_view body, std::size_t maxDepth = kMaxDepth);
[[nodiscard]] boost::json::value parse(const QByteArray& body);
[[nodiscard]] boost::json::value parse(const char* body);
// The same, none instead of the error.
[[nodiscard]] std::optional<boost::json::value> tryParse(std::string_view body,
                                                         std::size_t maxDepth = kMaxDepth);
// The JSON value at the start of `text`, whatever follows it; none when there is none.
[[nodiscard]] std::optional<boost::json::value> tryParseFirst(std::string_view text,
                                                              std::size_t maxDepth = kMaxDepth);
// The double a JSON numeral names, correctly rounded (std::from_chars); past the double's range an
// infinity or a zero of its sign, as a JSON parser reads it.
[[nodiscard]] double realOf(std::string_view numeral);
// The same, the value held in blocks of its own that are freed all at once with it (no allocation per
// element): for large answers that are read once and dropped. Assigning the value into one held
// elsewhere copies it; construct from it instead.
[[nodiscard]] boost::json::value parseInBlocks(const QByteArray& body);

// The top-level value as an object / array, or JsonReadError naming `what`.
[[nodiscard]] const boost::json::object& asObject(const boost::json::value& value,
                                                  std::string_view what = "response body");
[[nodiscard]] const boost::json::array& asArray(const boost::json::value& value,
                                                std::string_view what = "response body");

// ---- Strict: absent or null → nullopt / nullptr; any other JSON type throws JsonReadError --------
[[nodiscard]] std::optional<QString> text(const boost::json::object& obj, std::string_view key);
// JSON integers only: 2.0 and "2" fail.
[[nodiscard]] std::optional<std::int64_t> integer(const boost::json::object& obj, std::string_view key);
[[nodiscard]] std::optional<JsonNumber> number(const boost::json::object& obj, std::string_view key);
[[nodiscard]] std::optional<bool> boolean(const boost::json::object& obj, std::string_view key);
// Pointers into `obj`: valid while `obj` is.
[[nodiscard]] const boost::json::object* object(const boost::json::object& obj, std::string_view key);
[[nodiscard]] const boost::json::array* array(const boost::json::object& obj, std::string_view key);
// Every element must be a JSON string.
[[nodiscard]] std::optional<QStringList> textList(const boost::json::object& obj, std::string_view key);

// ---- Tolerant: never throw; unusable values read as nullopt -------------------------------------
// Dart's toString() of a decoded JSON value: "null", "true", "3", "2.0", "[1, a]", "{k: v}".
[[nodiscard]] QString textForm(const boost::json::value& value);

// Numbers as they are; anything else through its trimmed text form as a decimal ("12" integer, "12.5"
// or "1e3" real).
[[nodiscard]] std::optional<JsonNumber> tolerantNumber(const boost::json::value& value);
[[nodiscard]] std::optional<JsonNumber> tolerantNumber(const boost::json::object& obj, std::string_view key);
// The untrimmed text form; blank text (and the chosen placeholders) count as missing.
[[nodiscard]] std::optional<QString> tolerantText(const boost::json::value& value,
                                                  Placeholders placeholders = Placeholders::Keep);
[[nodiscard]] std::optional<QString> tolerantText(const boost::json::object& obj, std::string_view key,
                                                  Placeholders placeholders = Placeholders::Keep);
// JSON integers, booleans as 1/0, and texts holding a signed decimal integer; reals never.
[[nodiscard]] std::optional<std::int64_t> tolerantInt(const boost::json::value& value);
[[nodiscard]] std::optional<std::int64_t> tolerantInt(const boost::json::object& obj, std::string_view key);
// true/1/"1"/"true" and false/0/"0"/"false" (texts trimmed, any case).
[[nodiscard]] std::optional<bool> tolerantBool(const boost::json::value& value);
[[nodiscard]] std::optional<bool> tolerantBool(const boost::json::object& obj, std::string_view key);

// ---- Lenient: every key read with a default ----------------------------------------------------
// A real (or a text holding one) truncates toward zero.
[[nodiscard]] std::int64_t intOr(const boost::json::object& obj, std::string_view key, std::int64_t fallback);
[[nodiscard]] double numberOr(const boost::json::object& obj, std::string_view key, double fallback);
[[nodiscard]] QString textOr(const boost::json::object& obj, std::string_view key, const QString& fallback,
                             Placeholders placeholders = Placeholders::Keep);
[[nodiscard]] bool boolOr(const boost::json::object& obj, std::string_view key, bool fallback);

}  // namespace json_read
