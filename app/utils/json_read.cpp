// Shared JSON value readers: type checks, Dart-style text forms and number parsing in one place.
#include "utils/json_read.h"

#include "utils/checked_integer.h"
#include "utils/dart_values.h"

#include <QByteArray>

#include <boost/json.hpp>
#include <boost/json/basic_parser_impl.hpp>

#include <locale.h>
#include <stdlib.h>
#include <charconv>
#include <cmath>
#include <limits>

namespace json_read {

namespace {

// For key "id", expected "an integer" and found "text" this gives: JSON field "id": expected an
// integer, found text.
std::string readMessage(std::string_view key, std::string_view expected, std::string_view found) {
    return "JSON field \"" + std::string(key) + "\": expected " + std::string(expected) + ", found " +
           std::string(found);
}

// The switch has no default, so a compiler can warn when a kind goes unhandled. The words become
// the "found" half of a JsonReadError. Since the parser gives uint64 only to integers past
// INT64_MAX, 9223372036854775808 is reported as beyond 64-bit range, while 5 is "an integer".
std::string kindName(const boost::json::value& value) {
    switch (value.kind()) {
        case boost::json::kind::null:
            return "null";
        case boost::json::kind::bool_:
            return "a boolean";
        case boost::json::kind::int64:
            return "an integer";
        case boost::json::kind::uint64:
            return "an integer beyond 64-bit range";
        case boost::json::kind::double_:
            return "a real number";
        case boost::json::kind::string:
            return "text";
        case boost::json::kind::array:
            return "an array";
        case boost::json::kind::object:
            return "an object";
    }
    return "an unknown value";
}

// Only the kind of the offending value goes into the error, never its content, so an exception's
// text stays short however large the value is.
[[noreturn]] void fail(std::string_view key, std::string_view expected, const boost::json::value& found) {
    throw JsonReadError(std::string(key), std::string(expected), kindName(found));
}

// The value under `key`, or nullptr when absent or null.
const boost::json::value* present(const boost::json::object& obj, std::string_view key) {
    // The result points into `obj`, so it holds only while `obj` lives and is not changed. Folding
    // null into absent here is what makes the keyed readers below treat {"a":null} and {} alike.
    const boost::json::value* value = obj.if_contains(key);
    return value && !value->is_null() ? value : nullptr;
}

// The length is passed explicitly, so a NUL character inside the text does not cut it short.
QString toQString(const boost::json::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Boost keeps integers past INT64_MAX as uint64; Dart's decoder turns those into doubles.
std::optional<JsonNumber> jsonNumber(const boost::json::value& value) {
    switch (value.kind()) {
        case boost::json::kind::int64:
            return JsonNumber(value.get_int64());
        case boost::json::kind::uint64:
            // The conversion may round: 18446744073709551615 becomes 18446744073709551616.0, the
            // nearest double.
            return JsonNumber(static_cast<double>(value.get_uint64()));
        case boost::json::kind::double_:
            return JsonNumber(value.get_double());
        // Booleans, null, text and containers are not numbers here. The strict reader turns this
        // nullopt into an error, while tolerantNumber goes on to try the value's text form.
        default:
            return std::nullopt;
    }
}

std::optional<std::int64_t> parseInteger(std::string_view digits) {
    // std::from_chars takes a leading minus but no plus, so the plus is removed by hand. Without
    // the second test "+-5" would lose its plus and be read as -5.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') {
            return std::nullopt;
        }
    }
    std::int64_t result = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    // The end pointer must reach the last character, since from_chars stops quietly at the first
    // one it cannot use: "12a" would otherwise give 12. A number past int64, such as
    // "9223372036854775808", fails through `ec`.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return result;
}

// Unlike std::isdigit, this depends on no locale and is defined for negative char values, which
// UTF-8 bytes past ASCII can be.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Decimal text: [sign] digits [. digits] [e [sign] digits], digits required on one side of the point.
std::optional<JsonNumber> parseDecimal(const QString& trimmed) {
    // The scan below checks the grammar byte by byte before from_chars sees the text, because
    // from_chars alone would also take words such as "inf" and "nan". Digits outside ASCII do not
    // match isDigit, so they are refused.
    const QByteArray utf8 = trimmed.toUtf8();
    const std::string_view text(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t intDigits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++intDigits;
    }
    bool real = false;
    std::size_t fractionDigits = 0;
    if (i < text.size() && text[i] == '.') {
        real = true;
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++fractionDigits;
        }
    }
    // "5." and ".5" both pass, while "", "+" and "." stop here. From this point on the text has at
    // least one character, which digits.front() below relies on.
    if (intDigits + fractionDigits == 0) {
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        real = true;
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        std::size_t exponentDigits = 0;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        // An exponent mark needs digits of its own: "1e5" passes, "1e" and "1e+" are refused.
        if (exponentDigits == 0) {
            return std::nullopt;
        }
    }
    // Anything left over refuses the whole text: "12px" stops at the p and "0x10" at the x.
    if (i != text.size()) {
        return std::nullopt;
    }
    // Only text without a point or an exponent may become an integer: "42" gives the int64 42,
    // while "42.0" and "42e0" give the double 42.
    if (!real) {
        if (auto integer = parseInteger(text)) {
            return JsonNumber(*integer);
        }
        // Too big for int64: Dart falls back to a double as well.
    }
    std::string_view digits = text;
    // As in parseInteger, from_chars would refuse the leading plus.
    if (digits.front() == '+') {
        digits.remove_prefix(1);
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A value out of the double's range is no number here, so the text "1e999" gives nullopt.
    // realOf below differs: for the same numeral standing unquoted in a JSON body it gives an
    // infinity.
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return JsonNumber(value);
}

// Appends to one shared string while recursing, so nested levels build no strings of their own.
// Texts and keys go in without quotes or escapes: {"a":[1,"b"]} becomes {a: [1, b]}, which cannot
// be read back as JSON. The recursion goes as deep as the value is nested, so the depth limit
// given to the parser bounds it too.
void appendTextForm(QString& out, const boost::json::value& value) {
    switch (value.kind()) {
        case boost::json::kind::null:
            out += QLatin1String("null");
            return;
        case boost::json::kind::bool_:
            out += value.get_bool() ? QLatin1String("true") : QLatin1String("false");
            return;
        case boost::json::kind::int64:
            out += QString::number(value.get_int64());
            return;
        case boost::json::kind::uint64:
            // Written as a double to agree with jsonNumber, which hands out the same value as a
            // double.
            out += dart::doubleToQString(static_cast<double>(value.get_uint64()));
            return;
        case boost::json::kind::double_:
            out += dart::doubleToQString(value.get_double());
            return;
        case boost::json::kind::string:
            out += toQString(value.get_string());
            return;
        case boost::json::kind::array: {
            out += QLatin1Char('[');
            bool first = true;
            for (const auto& element : value.get_array()) {
                if (!first) {
                    out += QLatin1String(", ");
                }
                first = false;
                appendTextForm(out, element);
            }
            out += QLatin1Char(']');
            return;
        }
        case boost::json::kind::object: {
            out += QLatin1Char('{');
            bool first = true;
            for (const auto& member : value.get_object()) {
                if (!first) {
                    out += QLatin1String(", ");
                }
                first = false;
                out += QString::fromUtf8(member.key().data(), static_cast<qsizetype>(member.key().size()));
                out += QLatin1String(": ");
                appendTextForm(out, member.value());
            }
            out += QLatin1Char('}');
            return;
        }
    }
}

// The trailing decltype only takes the reader's return type, an optional, and never calls it. An
// absent or null member gives nullopt without the reader being asked.
template <class Reader>
auto keyed(const boost::json::object& obj, std::string_view key, Reader reader) -> decltype(reader(obj)) {
    const boost::json::value* value = present(obj, key);
    return value ? reader(*value) : std::nullopt;
}

}  // namespace

// The base is built before the members, so the message is composed before the strings move.
JsonReadError::JsonReadError(std::string key, std::string expected, std::string found)
    : std::runtime_error(readMessage(key, expected, found)),
      m_key(std::move(key)),
      m_expected(std::move(expected)),
      m_found(std::move(found)) {}

// Takes a finished message instead of composing one, for errors that do not fit the "JSON field
// ..." wording, such as JsonParseError below.
JsonReadError::JsonReadError(const std::string& message, std::string key, std::string expected,
                             std::string found)
    : std::runtime_error(message),
      m_key(std::move(key)),
      m_expected(std::move(expected)),
      m_found(std::move(found)) {}

// The key stays empty because no single member is at fault, and `reason` serves both in the
// message and as what was found. Being a JsonReadError, it is also caught by handlers of that
// type.
JsonParseError::JsonParseError(const std::string& reason, std::size_t offset)
    : JsonReadError(
          "the response body is not valid JSON: " + reason + " (at byte " + std::to_string(offset) + ")",
          std::string(), "a JSON document", reason),
      m_offset(offset) {}

// Integers past 2^53 may round: 9007199254740993 becomes 9007199254740992.0. The alternative is
// tested first because std::get throws on the wrong one, which would end the program in a noexcept
// function.
double JsonNumber::toDouble() const noexcept {
    return isInteger() ? static_cast<double>(std::get<std::int64_t>(m_value)) : std::get<double>(m_value);
}

std::int64_t JsonNumber::toInt64() const noexcept {
    if (isInteger()) {
        return std::get<std::int64_t>(m_value);
    }
    // A plain cast of a double outside the int64 range is undefined behaviour, so the real goes
    // through the clamping helper.
    return checked_integer::clamped<std::int64_t>(std::get<double>(m_value));
}

// Nothing is converted: a number held as the real 3.0 gives nullopt, not 3. Use toInt64 when a
// real should be accepted.
std::optional<std::int64_t> JsonNumber::integer() const noexcept {
    if (isInteger()) {
        return std::get<std::int64_t>(m_value);
    }
    return std::nullopt;
}

QString JsonNumber::toString() const {
    return isInteger() ? QString::number(std::get<std::int64_t>(m_value))
                       : dart::doubleToQString(std::get<double>(m_value));
}

// The settings build on each other: Keep matches nothing, any other setting matches "null", and
// only Common goes on to the word list. Case and outer white space are ignored, so " NULL "
// counts, but "null value" does not.
bool isPlaceholder(QStringView text, Placeholders placeholders) {
    if (placeholders == Placeholders::Keep) {
        return false;
    }
    const QStringView trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (placeholders != Placeholders::Common) {
        return false;
    }
    for (const char* word : {"undefined", "none", "n/a"}) {
        if (trimmed.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// ---- Parsing -------------------------------------------------------------------------------------

namespace {

// Builds the tree as Boost.JSON's own parser does, but reads each real again from its text with
// std::from_chars: Boost.JSON 1.81 rounds some long numerals (and integers past uint64) a bit off,
// depending even on the bytes that follow them. Integers stay integers (int64, else uint64), as Boost
// reads them.
class TreeBuilder {
public:
    // basic_parser requires these four limits of its handler and reports an error itself when a
    // body exceeds one.
    static constexpr std::size_t max_object_size = boost::json::object::max_size();
    static constexpr std::size_t max_array_size = boost::json::array::max_size();
    static constexpr std::size_t max_key_size = boost::json::string::max_size();
    static constexpr std::size_t max_string_size = boost::json::string::max_size();

    // Values are pushed before the container that holds them. For {"a":[1,2]} the calls are
    // push_key, push_int64 twice, push_array(2), which replaces the two numbers with one array,
    // then push_object(1), which takes the key and that array.
    boost::json::value_stack stack;

    bool on_document_begin(boost::json::error_code&) { return true; }
    bool on_document_end(boost::json::error_code&) { return true; }
    bool on_object_begin(boost::json::error_code&) { return true; }
    bool on_object_end(std::size_t n, boost::json::error_code&) {
        stack.push_object(n);
        return true;
    }
    bool on_array_begin(boost::json::error_code&) { return true; }
    bool on_array_end(std::size_t n, boost::json::error_code&) {
        stack.push_array(n);
        return true;
    }
    // A key or a text may arrive in pieces. The pieces gather on the stack and the closing
    // push_key or push_string joins them with its own, so nothing may be pushed in between.
    bool on_key_part(boost::json::string_view s, std::size_t, boost::json::error_code&) {
        stack.push_chars(s);
        return true;
    }
    bool on_key(boost::json::string_view s, std::size_t, boost::json::error_code&) {
        stack.push_key(s);
        return true;
    }
    bool on_string_part(boost::json::string_view s, std::size_t, boost::json::error_code&) {
        stack.push_chars(s);
        return true;
    }
    bool on_string(boost::json::string_view s, std::size_t, boost::json::error_code&) {
        stack.push_string(s);
        return true;
    }
    // A numeral cut by the end of a buffer comes in parts (not with a whole body, but kept right).
    bool on_number_part(boost::json::string_view s, boost::json::error_code&) {
        m_numeral.append(s.data(), s.size());
        return true;
    }
    bool on_int64(std::int64_t i, boost::json::string_view, boost::json::error_code&) {
        // An integer keeps the value Boost.JSON computed, but collected pieces must still be
        // dropped. Left in place, a "12" would be put before a following 0.5 and read as 120.5.
        m_numeral.clear();
        stack.push_int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, boost::json::string_view, boost::json::error_code&) {
        m_numeral.clear();
        stack.push_uint64(u);
        return true;
    }
    // Boost's own double is ignored. `s` is the whole numeral, or only its last piece when
    // on_number_part has already collected some, in which case the joined text is read.
    bool on_double(double, boost::json::string_view s, boost::json::error_code&) {
        if (m_numeral.empty()) {
            stack.push_double(realOf(std::string_view(s.data(), s.size())));
        } else {
            m_numeral.append(s.data(), s.size());
            stack.push_double(realOf(m_numeral));
            m_numeral.clear();
        }
        return true;
    }
    bool on_bool(bool b, boost::json::error_code&) {
        stack.push_bool(b);
        return true;
    }
    bool on_null(boost::json::error_code&) {
        stack.push_null();
        return true;
    }
    // The parser's interface asks for the comment handlers, but comments are not enabled in
    // parseWith's options, so a body containing one fails.
    bool on_comment_part(boost::json::string_view, boost::json::error_code&) { return true; }
    bool on_comment(boost::json::string_view, boost::json::error_code&) { return true; }

private:
    std::string m_numeral;
};

// The JSON value `body` holds (with `whole`, nothing but white space after it), or JsonParseError.
boost::json::value parseWith(std::string_view body, std::size_t maxDepth, boost::json::storage_ptr storage,
                             bool whole = true) {
    // Apart from the depth, Boost's defaults hold: comments, trailing commas and invalid UTF-8 are
    // errors.
    boost::json::parse_options options;
    options.max_depth = maxDepth;
    boost::json::basic_parser<TreeBuilder> parser(options);
    // The storage must be set before the first byte is parsed, as the tree's values are allocated
    // from it while they are built.
    parser.handler().stack.reset(std::move(storage));
    boost::json::error_code ec;
    // `false` says that no more input follows, so a body cut short, such as [1, is an error rather
    // than a wait for the next buffer.
    const std::size_t consumed = parser.write_some(false, body.data(), body.size(), ec);
    // Without this test an empty body that raised no error would reach release(), which needs
    // exactly one finished value on the stack.
    if (!ec && body.empty()) {
        throw JsonParseError("empty body", 0);
    }
    // The parser stops after the first complete value without complaint. In {"a":1} x the x is
    // left unconsumed, which counts as an error only when the whole body must be one value.
    if (!ec && whole && consumed < body.size()) {
        ec = boost::json::error::extra_data;
    }
    if (ec) {
        throw JsonParseError(ec.message(), consumed);
    }
    return parser.handler().stack.release();
}

}  // namespace

// Expects a numeral already checked by the caller: for text that is no number from_chars leaves
// the 0 set above, and that is returned without any error. Here 1e400 gives an infinity and
// -1e-400 gives -0.0.
double realOf(std::string_view numeral) {
    double value = 0;
    if (std::from_chars(numeral.data(), numeral.data() + numeral.size(), value).ec !=
        std::errc::result_out_of_range) {
        return value;
    }
    // Past the double's range, from_chars leaves the value: the C library's strtod says it (an infinity
    // of the numeral's sign past the largest, the nearest it has, down to a zero of its sign, past the
    // smallest), read in the "C" locale whatever the program's is.
    const std::string text(numeral);
#ifdef _WIN32
    static const _locale_t c = _create_locale(LC_ALL, "C");
    return _strtod_l(text.c_str(), nullptr, c);
#else
    // Created once, at the first numeral out of range, and kept until the program ends.
    // Initialising a local static is thread-safe in C++.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(text.c_str(), nullptr, c);
#endif
}

boost::json::value parse(std::string_view body, std::size_t maxDepth) {
    return parseWith(body, maxDepth, {});
}

// Only a parse error becomes nullopt; other exceptions, such as a failed allocation, still reach
// the caller.
std::optional<boost::json::value> tryParse(std::string_view body, std::size_t maxDepth) {
    try {
        return parseWith(body, maxDepth, {});
    } catch (const JsonParseError&) {
        return std::nullopt;
    }
}

// Passes `whole` as false, so {"a":1} followed by other text gives the object, where tryParse
// gives nullopt. The caller is not told where the value ended.
std::optional<boost::json::value> tryParseFirst(std::string_view text, std::size_t maxDepth) {
    try {
        return parseWith(text, maxDepth, {}, false);
    } catch (const JsonParseError&) {
        return std::nullopt;
    }
}

// The tree's memory comes in blocks from a monotonic resource, the first sized from the body.
// Nothing is given back singly: values removed from the tree keep their space until the last
// storage_ptr to the resource is gone. The tree holds such a pointer, so the resource lives as
// long as it does.
boost::json::value parseInBlocks(const QByteArray& body) {
    return parseWith(std::string_view(body.constData(), static_cast<std::size_t>(body.size())), kMaxDepth,
                     boost::json::make_shared_resource<boost::json::monotonic_resource>(
                         static_cast<std::size_t>(body.size()) + 1024));
}

boost::json::value parse(const QByteArray& body) {
    return parse(std::string_view(body.constData(), static_cast<std::size_t>(body.size())), kMaxDepth);
}

// A null pointer is read as an empty text, since building a string_view from null is undefined,
// and so ends in JsonParseError. The text stops at its first NUL.
boost::json::value parse(const char* body) {
    return parse(std::string_view(body ? body : ""), kMaxDepth);
}

// Unlike the keyed readers, this refuses null as well. `what` takes the key's place in the error.
// The reference points into `value`, so do not pass a temporary and keep the result.
const boost::json::object& asObject(const boost::json::value& value, std::string_view what) {
    if (!value.is_object()) {
        fail(what, "an object", value);
    }
    return value.get_object();
}

const boost::json::array& asArray(const boost::json::value& value, std::string_view what) {
    if (!value.is_array()) {
        fail(what, "an array", value);
    }
    return value.get_array();
}

// ---- Strict --------------------------------------------------------------------------------------

std::optional<QString> text(const boost::json::object& obj, std::string_view key) {
    const boost::json::value* value = present(obj, key);
    if (!value) {
        return std::nullopt;
    }
    // No conversion is made: the number 5 is an error here, where tolerantText would give "5".
    if (!value->is_string()) {
        fail(key, "text", *value);
    }
    return toQString(value->get_string());
}

std::optional<std::int64_t> integer(const boost::json::object& obj, std::string_view key) {
    const boost::json::value* value = present(obj, key);
    if (!value) {
        return std::nullopt;
    }
    // 5.0 is refused as "a real number", and an integer past INT64_MAX is refused too, rather than
    // being rounded.
    if (!value->is_int64()) {
        fail(key, "an integer", *value);
    }
    return value->get_int64();
}

std::optional<JsonNumber> number(const boost::json::object& obj, std::string_view key) {
    const boost::json::value* value = present(obj, key);
    if (!value) {
        return std::nullopt;
    }
    auto result = jsonNumber(*value);
    if (!result) {
        fail(key, "a number", *value);
    }
    return result;
}

std::optional<bool> boolean(const boost::json::object& obj, std::string_view key) {
    const boost::json::value* value = present(obj, key);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_bool()) {
        fail(key, "a boolean", *value);
    }
    return value->get_bool();
}

// nullptr means absent or null, while a member of another kind throws. The pointer leads into
// `obj` and is not the caller's to free.
const boost::json::object* object(const boost::json::object& obj, std::string_view key) {
    const boost::json::value* value = present(obj, key);
    if (!value) {
        return nullptr;
    }
    if (!value->is_object()) {
        fail(key, "an object", *value);
    }
    return &value->get_object();
}

const boost::json::array* array(const boost::json::object& obj, std::string_view key) {
    const boost::json::value* value = present(obj, key);
    if (!value) {
        return nullptr;
    }
    if (!value->is_array()) {
        fail(key, "an array", *value);
    }
    return &value->get_array();
}

std::optional<QStringList> textList(const boost::json::object& obj, std::string_view key) {
    const boost::json::array* elements = array(obj, key);
    if (!elements) {
        return std::nullopt;
    }
    QStringList result;
    result.reserve(static_cast<qsizetype>(elements->size()));
    for (const auto& element : *elements) {
        // One wrong element, null included, fails the whole list. The error names the list's key
        // and the element's kind, but not its position.
        if (!element.is_string()) {
            fail(key, "an array of text", element);
        }
        result.append(toQString(element.get_string()));
    }
    return result;
}

// ---- Tolerant ------------------------------------------------------------------------------------

QString textForm(const boost::json::value& value) {
    if (value.is_string()) {
        return toQString(value.get_string());
    }
    QString out;
    appendTextForm(out, value);
    return out;
}

// Anything but null and a JSON number is tried by its text form: " 12.5 " gives 12.5, while true
// and [5] become "true" and "[5]", which parseDecimal refuses.
std::optional<JsonNumber> tolerantNumber(const boost::json::value& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (auto number = jsonNumber(value)) {
        return number;
    }
    const QString trimmed = textForm(value).trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return parseDecimal(trimmed);
}

std::optional<JsonNumber> tolerantNumber(const boost::json::object& obj, std::string_view key) {
    return keyed(obj, key, [](const boost::json::value& v) { return tolerantNumber(v); });
}

std::optional<QString> tolerantText(const boost::json::value& value, Placeholders placeholders) {
    if (value.is_null()) {
        return std::nullopt;
    }
    // Trimming serves only the tests: " abc " is returned with its spaces. Containers count as
    // text too, so an empty array gives "[]".
    QString text = textForm(value);
    if (text.trimmed().isEmpty() || isPlaceholder(text, placeholders)) {
        return std::nullopt;
    }
    return text;
}

std::optional<QString> tolerantText(const boost::json::object& obj, std::string_view key,
                                    Placeholders placeholders) {
    return keyed(obj, key,
                 [placeholders](const boost::json::value& v) { return tolerantText(v, placeholders); });
}

std::optional<std::int64_t> tolerantInt(const boost::json::value& value) {
    // Reals are refused even when whole, so 5.0 gives nullopt, as does an integer past INT64_MAX.
    // Text, arrays and objects go on to the text form, where " 5 " gives 5 and "5.0" nothing; a
    // container's form starts with a bracket, so it never parses.
    switch (value.kind()) {
        case boost::json::kind::null:
        case boost::json::kind::uint64:
        case boost::json::kind::double_:
            return std::nullopt;
        case boost::json::kind::int64:
            return value.get_int64();
        case boost::json::kind::bool_:
            return value.get_bool() ? 1 : 0;
        default:
            break;
    }
    const QByteArray trimmed = textForm(value).trimmed().toUtf8();
    return parseInteger(std::string_view(trimmed.constData(), static_cast<std::size_t>(trimmed.size())));
}

std::optional<std::int64_t> tolerantInt(const boost::json::object& obj, std::string_view key) {
    return keyed(obj, key, [](const boost::json::value& v) { return tolerantInt(v); });
}

std::optional<bool> tolerantBool(const boost::json::value& value) {
    if (value.is_bool()) {
        return value.get_bool();
    }
    // 1.0 == 1 in Dart, so reals count as well.
    if (auto number = jsonNumber(value)) {
        // Compared as a double, so 1 and 1.0 are true and 0, 0.0 and -0.0 are false. Any other
        // number, such as 2, is undecided rather than true.
        const double asDouble = number->toDouble();
        if (asDouble == 1.0) {
            return true;
        }
        if (asDouble == 0.0) {
            return false;
        }
        return std::nullopt;
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    // Only these exact words count: "TRUE" and " 1 " are true, but the text "1.0" gives nullopt
    // although the number 1.0 is true.
    const QString trimmed = toQString(value.get_string()).trimmed();
    if (trimmed == QLatin1String("1") || trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (trimmed == QLatin1String("0") || trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    return std::nullopt;
}

std::optional<bool> tolerantBool(const boost::json::object& obj, std::string_view key) {
    return keyed(obj, key, [](const boost::json::value& v) { return tolerantBool(v); });
}

// ---- Lenient -------------------------------------------------------------------------------------

std::int64_t intOr(const boost::json::object& obj, std::string_view key, std::int64_t fallback) {
    // The exact reading comes first because going through a double would lose digits of large
    // integers. Only what it refuses, such as 5.0, "3.7" or a number past int64, is read as a
    // number and converted by toInt64. Booleans succeed in the first step, so true gives 1.
    if (auto exact = tolerantInt(obj, key)) {
        return *exact;
    }
    if (auto number = tolerantNumber(obj, key)) {
        return number->toInt64();
    }
    return fallback;
}

double numberOr(const boost::json::object& obj, std::string_view key, double fallback) {
    // Booleans are not numbers to tolerantNumber, so true gives the fallback here, unlike in
    // intOr.
    const auto number = tolerantNumber(obj, key);
    return number ? number->toDouble() : fallback;
}

QString textOr(const boost::json::object& obj, std::string_view key, const QString& fallback,
               Placeholders placeholders) {
    // The fallback stands in for an absent, null, blank or placeholder text, and is itself
    // returned unchecked, so it may be empty.
    return tolerantText(obj, key, placeholders).value_or(fallback);
}

bool boolOr(const boost::json::object& obj, std::string_view key, bool fallback) {
    // A present but undecided value, such as 2 or "yes", gives the fallback just as a missing one
    // does.
    return tolerantBool(obj, key).value_or(fallback);
}

}  // namespace json_read
