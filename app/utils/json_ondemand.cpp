// Reading a large answer with simdjson's On-Demand API, each value of the kind Boost.JSON gives.
#include "utils/json_ondemand.h"

#include <boost/json/string.hpp>

#include <algorithm>
#include <cstring>
#include <string>

namespace json_ondemand {

namespace {

// A token's text without the white space simdjson leaves after it.
std::string_view trimmedToken(std::string_view token) {
    while (!token.empty() &&
           (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r')) {
        token.remove_suffix(1);
    }
    return token;
}

// Over 18 digits before the exponent: simdjson 3.0.1 reads such a real wrongly (get_number gives 0: its
// slow path writes the double to a copy; get_double loses digits after a leading "0.").
bool longMantissa(std::string_view numeral) {
    std::size_t digits = 0;
    for (const char c : numeral) {
        if (c == 'e' || c == 'E') {
            break;
        }
        digits += c >= '0' && c <= '9' ? 1 : 0;
    }
    return digits > 18;
}

// A number of the kind Boost.JSON gives (an int64, else a uint64, else a double; an integer past uint64
// is a double), checked, read and passed by simdjson's reader of that kind; a real of a long mantissa is
// read from its text with std::from_chars instead (json_read::realOf), as the tree's parser reads it.
void readNumber(od::value& value, std::string_view member, Scalar& out) {
    const std::string_view token = trimmedToken(value.raw_json_token());
    out.bytes = token;
    const bool integral = token.find_first_of(".eE") == std::string_view::npos;
    if (integral) {
        if (value.get_int64().get(out.int64) == simdjson::SUCCESS) {
            out.kind = Scalar::Kind::int64;
            return;
        }
        if (value.get_uint64().get(out.uint64) == simdjson::SUCCESS) {
            out.kind = Scalar::Kind::uint64;
            return;
        }
    }
    out.kind = Scalar::Kind::real;
    if (value.get_double().get(out.real) == simdjson::SUCCESS) {
        if (!integral && !longMantissa(token)) {
            return;
        }
    } else if (!json_read::tryParse(token)) {
        // simdjson refuses a number past the double's range (1e400), which is JSON all the same: only then
        // is the numeral (a few bytes) asked of the tree's parser.
        fail(simdjson::NUMBER_ERROR, member);
    }
    out.real = json_read::realOf(token);
}

// An atom's text must be the word itself (simdjson tells the kind from its first letter).
void expectWord(od::value& value, std::string_view word, std::string_view member) {
    if (trimmedToken(value.raw_json_token()) != word) {
        fail(simdjson::T_ATOM_ERROR, member);
    }
}

// Whether `token` is a number as JSON writes it: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?. Any such
// number is JSON, however long or large (the tree's parser reads 1e400 as an infinity).
bool isNumeral(std::string_view token) {
    const char* at = token.data();
    const char* const end = at + token.size();
    const auto digits = [&at, end] {
        const char* const first = at;
        while (at != end && *at >= '0' && *at <= '9') {
            ++at;
        }
        return at != first;
    };
    if (at != end && *at == '-') {
        ++at;
    }
    if (at != end && *at == '0') {
        ++at;
    } else if (!digits()) {
        return false;
    }
    if (at != end && *at == '.') {
        ++at;
        if (!digits()) {
            return false;
        }
    }
    if (at != end && (*at == 'e' || *at == 'E')) {
        ++at;
        if (at != end && (*at == '+' || *at == '-')) {
            ++at;
        }
        if (!digits()) {
            return false;
        }
    }
    return at == end;
}

// Throws JsonParseError unless the scalar `value` (of the kind `type`) is JSON, read no further than that
// needs. The document checked every text's characters (UTF-8, no control character) and where it ends;
// what is left is a text's escapes, a word's letters, a number's form. A text is passed here (simdjson,
// left to pass it, would take a text followed by a colon for a key and pass the colon too); a word or a
// number is left where it stands, for the walk's next step to pass.
void checkScalar(od::value& value, od::json_type type, std::string_view member) {
    const std::string_view token = trimmedToken(value.raw_json_token());
    switch (type) {
        case od::json_type::string:
            if (std::memchr(token.data(), '\\', token.size()) != nullptr) {
                std::string_view text;
                check(value.get_string().get(text), member);
            } else {
                od::raw_json_string text;
                check(value.get_raw_json_string().get(text), member);
            }
            return;
        case od::json_type::number:
            // The tree's parser also refuses a numeral whose exponent overflows its count
            // (1E33333333333): a numeral with an exponent, rare in an answer, is asked of it.
            if (!isNumeral(token) ||
                (token.find_first_of("eE") != std::string_view::npos && !json_read::tryParse(token))) {
                fail(simdjson::NUMBER_ERROR, member);
            }
            return;
        case od::json_type::boolean:
            if (token != "true" && token != "false") {
                fail(simdjson::T_ATOM_ERROR, member);
            }
            return;
        case od::json_type::null:
            if (token != "null") {
                fail(simdjson::N_ATOM_ERROR, member);
            }
            return;
        case od::json_type::object:
        case od::json_type::array:
            break;
    }
}

Scalar readOf(od::value& value, od::json_type type, std::string_view member);

// A container's JSON text, checked: from its opening bracket to where the walk over it stops, white
// space left out (at the end of the answer, the padding's first zero).
std::string_view containerText(od::value& value, std::string_view member) {
    const char* start = value.raw_json_token().data();
    checkValue(value, member);
    const char* end = nullptr;
    if (value.current_location().get(end) != simdjson::SUCCESS) {
        end = start + std::strlen(start);
    }
    return trimmedToken(std::string_view(start, static_cast<std::size_t>(end - start)));
}

}  // namespace

Document::Document(std::string_view bytes)
    : m_bytes(static_cast<qsizetype>(bytes.size() + simdjson::SIMDJSON_PADDING), Qt::Uninitialized),
      m_size(bytes.size()) {
    // The bytes, then the padding zeroed (as simdjson's own padded strings are).
    std::copy(bytes.begin(), bytes.end(), m_bytes.data());
    std::fill(m_bytes.data() + bytes.size(), m_bytes.data() + m_bytes.size(), '\0');
    static constexpr std::size_t kKeptCapacity = 1 << 20;
    static constexpr std::size_t kKeptFirstCapacity = 64 * 1024;
    const std::size_t capacity = std::max<std::size_t>(bytes.size(), 64);
    thread_local od::parser kept;
    thread_local bool keptInUse = false;
    od::parser* parser = &kept;
    // A document read while another is open on the thread gets a parser of its own too.
    if (capacity > kKeptCapacity || keptInUse) {
        m_own = std::make_unique<od::parser>();
        parser = m_own.get();
    }
    // One depth for every document: the kept parser is made again only to grow.
    if (parser->capacity() < capacity) {
        check(parser->allocate(parser == &kept ? std::max(capacity, kKeptFirstCapacity) : capacity,
                               kMaxDepth + 8),
              "the answer");
    }
    const simdjson::padded_string_view padded(m_bytes.constData(), bytes.size(),
                                              static_cast<std::size_t>(m_bytes.size()));
    check(parser->iterate(padded).get(m_document), "the answer");
    if (parser == &kept) {
        keptInUse = true;
        m_keptInUse = &keptInUse;
    }
}

Document::~Document() {
    if (m_keptInUse != nullptr) {
        *m_keptInUse = false;
    }
}

void Document::expectEnd() {
    const char* at = nullptr;
    // Past the last value the document has no place left.
    if (m_document.current_location().get(at) == simdjson::SUCCESS) {
        fail(simdjson::TRAILING_CONTENT, "the answer");
    }
}

const char* Document::endOfValue(const char* start) {
    const char* end = nullptr;
    if (m_document.current_location().get(end) != simdjson::SUCCESS) {
        end = m_bytes.constData() + m_size;
    }
    while (end > start && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\n' || end[-1] == '\r')) {
        --end;
    }
    return end;
}

std::string_view Document::textOf(od::value& value, std::string_view member) {
    const od::json_type type = typeOf(value, member);
    if (type == od::json_type::object || type == od::json_type::array) {
        return containerText(value, member);
    }
    const std::string_view token = trimmedToken(value.raw_json_token());
    (void)readOf(value, type, member);
    return token;
}

void fail(simdjson::error_code error, std::string_view member) {
    throw json_read::JsonParseError(
        std::string("\"") + std::string(member) + "\": " + simdjson::error_message(error), 0);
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
    return json_read::parse(bytes, kMaxDepth);
}

namespace {

// `value` (of the kind `type`) read as the tree's parser reads it.
Scalar readOf(od::value& value, od::json_type type, std::string_view member) {
    Scalar out;
    switch (type) {
        case od::json_type::null: {
            bool isNull = false;
            check(value.is_null().get(isNull), member);
            if (!isNull) {
                fail(simdjson::N_ATOM_ERROR, member);
            }
            expectWord(value, "null", member);
            break;
        }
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
            // Rare where a scalar is read: its text, which its rule reads.
            out.kind = Scalar::Kind::container;
            out.bytes = containerText(value, member);
            break;
    }
    return out;
}

}  // namespace

void checkValue(od::value& value, std::string_view member) {
    const od::json_type type = typeOf(value, member);
    if (type != od::json_type::object && type != od::json_type::array) {
        checkScalar(value, type, member);
        return;
    }
    // As deep as the tree's parser takes the whole answer (the top-level value's level is 1).
    if (static_cast<std::size_t>(value.current_depth()) > kMaxDepth) {
        fail(simdjson::DEPTH_ERROR, member);
    }
    // simdjson checks the brackets, colons and commas as it walks; a scalar checked here is left where it
    // stands, and the walk's next step passes it.
    if (type == od::json_type::object) {
        od::object object;
        check(value.get_object().get(object), member);
        for (auto field : object) {
            od::field inner;
            check(std::move(field).get(inner), member);
            (void)keyOf(inner, member);
            checkValue(inner.value(), member);
        }
    } else {
        od::array array;
        check(value.get_array().get(array), member);
        for (auto element : array) {
            od::value inner;
            check(element.get(inner), member);
            checkValue(inner, member);
        }
    }
}

Scalar read(od::value value, std::string_view member) {
    return readOf(value, typeOf(value, member), member);
}

boost::json::value tree(od::value value, std::string_view member) {
    const od::json_type type = typeOf(value, member);
    if (type != od::json_type::object && type != od::json_type::array) {
        return readOf(value, type, member).tree();
    }
    return json_read::parse(containerText(value, member), kMaxDepth);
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
    return value.kind == Scalar::Kind::int64 ? std::optional<std::int64_t>(value.int64)
                                             : json_read::tolerantInt(value.tree());
}

std::optional<bool> tolerantBool(const Scalar& value) {
    return value.kind == Scalar::Kind::boolean ? std::optional<bool>(value.boolean)
                                               : json_read::tolerantBool(value.tree());
}

}  // namespace json_ondemand
