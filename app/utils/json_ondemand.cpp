// Reading a large answer with simdjson's On-Demand API, each value as Boost.JSON reads it.
#include "utils/json_ondemand.h"

#include <boost/json/parse.hpp>
#include <boost/json/parser.hpp>

#include <algorithm>
#include <charconv>
#include <string>

namespace json_ondemand {

namespace {

// A token's text without the white space simdjson leaves after it.
std::string_view trimmedToken(std::string_view token) {
    while (!token.empty() && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r')) {
        token.remove_suffix(1);
    }
    return token;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The largest whole number every smaller one of which a double holds exactly.
constexpr std::uint64_t kExactInDouble = std::uint64_t(1) << 53;

// A number written plainly enough that the exactly rounded reading (std::from_chars) and Boost.JSON's
// are one: an integer of at most 18 digits (an int64 for both), or a real without exponent of at most 18
// digits that, read as one whole number, is at most 2^53. Boost.JSON reads such a real as that whole
// number (exact as a double) divided by a power of ten of at most 10^18 (exact too): one correctly
// rounded division, the value from_chars gives. Anything else is read by Boost.JSON itself, whose double
// for a longer or exponent form can differ from the exactly rounded one by its last bit, and which keeps
// integers past uint64 as reals.
bool readPlainNumber(std::string_view token, Scalar& out) {
    std::size_t at = token.empty() || token[0] != '-' ? 0 : 1;
    const std::size_t digitsStart = at;
    while (at < token.size() && isDigit(token[at])) {
        ++at;
    }
    const std::size_t whole = at - digitsStart;
    if (whole == 0 || (whole > 1 && token[digitsStart] == '0')) {
        return false;
    }
    if (at == token.size()) {
        if (whole > 18) {
            return false;
        }
        out.kind = Scalar::Kind::int64;
        return std::from_chars(token.data(), token.data() + token.size(), out.int64).ec == std::errc();
    }
    if (token[at] != '.') {
        return false;
    }
    ++at;
    const std::size_t fractionStart = at;
    while (at < token.size() && isDigit(token[at])) {
        ++at;
    }
    if (at != token.size() || at == fractionStart || whole + (at - fractionStart) > 18) {
        return false;
    }
    std::uint64_t digits = 0;
    for (const char c : token.substr(digitsStart)) {
        if (c != '.') {
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        }
    }
    if (digits > kExactInDouble) {
        return false;
    }
    out.kind = Scalar::Kind::real;
    return std::from_chars(token.data(), token.data() + token.size(), out.real).ec == std::errc();
}

void readNumber(od::value& value, std::string_view member, Scalar& out) {
    const std::string_view token = trimmedToken(value.raw_json_token());
    if (readPlainNumber(token, out)) {
        return;
    }
    // The other forms (long mantissas, exponents, integers past int64) are read by Boost.JSON, with one
    // parser a thread kept for them: a full-precision point gives two on every feature of a map, and
    // making a parser costs more than reading the number.
    thread_local boost::json::parser parser;
    boost::json::error_code error;
    parser.reset();
    parser.write(token.data(), token.size(), error);
    const boost::json::value number = error ? boost::json::value() : parser.release();
    if (error) {
        fail(simdjson::NUMBER_ERROR, member);
    }
    switch (number.kind()) {
        case boost::json::kind::int64:
            out.kind = Scalar::Kind::int64;
            out.int64 = number.get_int64();
            break;
        case boost::json::kind::uint64:
            out.kind = Scalar::Kind::uint64;
            out.uint64 = number.get_uint64();
            break;
        case boost::json::kind::double_:
            out.kind = Scalar::Kind::real;
            out.real = number.get_double();
            break;
        default:
            fail(simdjson::NUMBER_ERROR, member);
    }
}

// An atom's text must be the word itself (simdjson tells the kind from its first letter).
void expectWord(od::value& value, std::string_view word, std::string_view member) {
    if (trimmedToken(value.raw_json_token()) != word) {
        fail(simdjson::T_ATOM_ERROR, member);
    }
}

// A container of `value` is opened only above the tree's deepest nesting: one at that depth or deeper
// fails here, and the reader leaves the text to the tree's parser, which decides (simdjson's own check
// of depth is only an assertion in a debug build). Returns the value's depth.
std::size_t checkDepth(od::value& value, std::string_view member, std::size_t deepest = kMaxDepth) {
    const auto depth = static_cast<std::size_t>(value.current_depth());
    if (depth + 1 >= deepest) {
        fail(simdjson::DEPTH_ERROR, member);
    }
    return depth;
}

// A container's JSON text, checked by the tree's parser as deep as the tree takes it where it is; its
// tree put in `tree` when one is given.
std::string_view containerText(od::value& value, od::json_type type, std::string_view member, boost::json::value* tree) {
    const std::size_t depth = checkDepth(value, member);
    std::string_view text;
    if (type == od::json_type::object) {
        od::object object;
        check(value.get_object().get(object), member);
        check(object.raw_json().get(text), member);
    } else {
        od::array array;
        check(value.get_array().get(array), member);
        check(array.raw_json().get(text), member);
    }
    boost::json::error_code error;
    boost::json::parse_options options;
    options.max_depth = kMaxDepth - depth;
    boost::json::value parsed = boost::json::parse(boost::json::string_view(text.data(), text.size()), error, {}, options);
    if (error) {
        fail(simdjson::TAPE_ERROR, member);
    }
    if (tree != nullptr) {
        *tree = std::move(parsed);
    }
    return text;
}

}  // namespace

// The padding is zeroed, as simdjson's own padded strings are.
Document::Document(std::string_view bytes) : m_bytes(static_cast<qsizetype>(bytes.size() + simdjson::SIMDJSON_PADDING), '\0') {
    std::copy(bytes.begin(), bytes.end(), m_bytes.data());
    check(m_parser.allocate(bytes.size() < 64 ? 64 : bytes.size(), kMaxDepth + 8), "the answer");
    const simdjson::padded_string_view padded(m_bytes.constData(), bytes.size(), static_cast<std::size_t>(m_bytes.size()));
    check(m_parser.iterate(padded).get(m_document), "the answer");
}

void Document::expectEnd() {
    const char* at = nullptr;
    // Past the last value the document has no place left.
    if (m_document.current_location().get(at) == simdjson::SUCCESS) {
        fail(simdjson::TRAILING_CONTENT, "the answer");
    }
}

std::string_view Document::skipText(od::value value, std::string_view member, std::size_t deepest) {
    const char* start = nullptr;
    check(value.current_location().get(start), member);
    skip(value, member, deepest);
    // The value ends before the next token (or the end of the answer), white space left out.
    const char* end = nullptr;
    if (m_document.current_location().get(end) != simdjson::SUCCESS) {
        end = m_bytes.constData() + m_bytes.size() - simdjson::SIMDJSON_PADDING;
    }
    std::string_view text(start, static_cast<std::size_t>(end - start));
    return trimmedToken(text);
}

PageDocument::PageDocument(std::string_view bytes, std::size_t maxDepth)
    : m_bytes(static_cast<qsizetype>(bytes.size() + simdjson::SIMDJSON_PADDING), Qt::Uninitialized),
      m_size(bytes.size()) {
    // The bytes, then the padding zeroed (as simdjson's own padded strings are).
    std::copy(bytes.begin(), bytes.end(), m_bytes.data());
    std::fill(m_bytes.data() + bytes.size(), m_bytes.data() + m_bytes.size(), '\0');
    static constexpr std::size_t kKeptCapacity = 1 << 20;
    static constexpr std::size_t kKeptFirstCapacity = 64 * 1024;
    const std::size_t capacity = std::max<std::size_t>(bytes.size(), 64);
    thread_local od::parser kept;
    od::parser* parser = &kept;
    if (capacity > kKeptCapacity) {
        m_own = std::make_unique<od::parser>();
        parser = m_own.get();
    }
    if (parser->capacity() < capacity || parser->max_depth() != maxDepth) {
        check(parser->allocate(parser == &kept ? std::max(capacity, kKeptFirstCapacity) : capacity, maxDepth), "the answer");
    }
    const simdjson::padded_string_view padded(m_bytes.constData(), bytes.size(), static_cast<std::size_t>(m_bytes.size()));
    check(parser->iterate(padded).get(m_document), "the answer");
}

void PageDocument::expectEnd() {
    const char* at = nullptr;
    // Past the last value the document has no place left.
    if (m_document.current_location().get(at) == simdjson::SUCCESS) {
        fail(simdjson::TRAILING_CONTENT, "the answer");
    }
}

const char* PageDocument::endOfValue(const char* start) {
    const char* end = nullptr;
    if (m_document.current_location().get(end) != simdjson::SUCCESS) {
        end = m_bytes.constData() + m_size;
    }
    while (end > start && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\n' || end[-1] == '\r')) {
        --end;
    }
    return end;
}

void fail(simdjson::error_code error, std::string_view member) {
    throw json_read::JsonParseError(std::string("\"") + std::string(member) + "\": " + simdjson::error_message(error), 0);
}

boost::json::value Scalar::tree() const {
    switch (kind) {
        case Kind::null:
            return nullptr;
        case Kind::boolean:
            return boolean;
        case Kind::int64:
            return int64;
        case Kind::uint64:
            return uint64;
        case Kind::real:
            return real;
        case Kind::text:
            return boost::json::string(boost::json::string_view(bytes.data(), bytes.size()));
        case Kind::container:
            break;
    }
    boost::json::parse_options options;
    options.max_depth = kMaxDepth;
    return boost::json::parse(boost::json::string_view(bytes.data(), bytes.size()), {}, options);
}

namespace {

// `value` (of the kind `type`) read as Boost.JSON reads it.
Scalar readOf(od::value& value, od::json_type type, std::string_view member) {
    Scalar out;
    switch (type) {
        case od::json_type::null:
            expectWord(value, "null", member);
            break;
        case od::json_type::boolean:
            out.kind = Scalar::Kind::boolean;
            check(value.get_bool().get(out.boolean), member);
            expectWord(value, out.boolean ? "true" : "false", member);
            break;
        case od::json_type::number:
            readNumber(value, member, out);
            break;
        case od::json_type::string: {
            out.kind = Scalar::Kind::text;
            // A text without a backslash is its own unescaped form: read (and passed) where it stands.
            const std::string_view token = trimmedToken(value.raw_json_token());
            if (token.size() >= 2 && token.back() == '"' && token.find('\\') == std::string_view::npos) {
                od::raw_json_string text;
                check(value.get_raw_json_string().get(text), member);
                out.bytes = token.substr(1, token.size() - 2);
            } else {
                check(value.get_string().get(out.bytes), member);
            }
            break;
        }
        case od::json_type::object:
        case od::json_type::array:
            // Rare where a scalar is read: its text, checked by the tree's parser, which its rule reads.
            out.kind = Scalar::Kind::container;
            out.bytes = containerText(value, type, member, nullptr);
            break;
    }
    return out;
}

}  // namespace

Scalar read(od::value value, std::string_view member) {
    return readOf(value, typeOf(value, member), member);
}

boost::json::value tree(od::value value, std::string_view member) {
    const od::json_type type = typeOf(value, member);
    if (type != od::json_type::object && type != od::json_type::array) {
        return readOf(value, type, member).tree();
    }
    boost::json::value out;
    (void)containerText(value, type, member, &out);
    return out;
}

void skip(od::value value, std::string_view member) {
    skip(value, member, kMaxDepth);
}

void skip(od::value value, std::string_view member, std::size_t deepest) {
    const od::json_type type = typeOf(value, member);
    switch (type) {
        case od::json_type::object:
            (void)checkDepth(value, member, deepest);
            forEachMember(value, member, [deepest](std::string_view key, od::value& inner) { skip(inner, key, deepest); });
            break;
        case od::json_type::array:
            (void)checkDepth(value, member, deepest);
            forEachElement(value, member, [member, deepest](od::value& inner) { skip(inner, member, deepest); });
            break;
        case od::json_type::string: {
            std::string_view text;
            check(value.get_string().get(text), member);
            break;
        }
        default:
            (void)readOf(value, type, member);
            break;
    }
}

QString textForm(const Scalar& value) {
    return value.isText() ? value.textBytes() : json_read::textForm(value.tree());
}

std::optional<QString> tolerantText(const Scalar& value, json_read::Placeholders placeholders) {
    return json_read::tolerantText(value.tree(), placeholders);
}

std::optional<json_read::JsonNumber> tolerantNumber(const Scalar& value) {
    switch (value.kind) {
        case Scalar::Kind::int64:
            return json_read::JsonNumber(value.int64);
        case Scalar::Kind::real:
            return json_read::JsonNumber(value.real);
        default:
            return json_read::tolerantNumber(value.tree());
    }
}

std::optional<std::int64_t> tolerantInt(const Scalar& value) {
    return value.kind == Scalar::Kind::int64 ? std::optional<std::int64_t>(value.int64) : json_read::tolerantInt(value.tree());
}

std::optional<bool> tolerantBool(const Scalar& value) {
    return value.kind == Scalar::Kind::boolean ? std::optional<bool>(value.boolean) : json_read::tolerantBool(value.tree());
}

}  // namespace json_ondemand
