// Reading a large answer with simdjson's On-Demand API: the answer's bytes copied once into a padded
// buffer, each value read where the reader asks for it, and the shared set of tolerant value readers
// (json_read) applied to what was read. A value is read as the tree's parser reads it (the kind of number
// Boost.JSON gives, the correctly rounded double, the last of a key given twice kept by the reader). What
// a reader passes over or keeps as its text is walked and checked too, in the same pass (simdjson's
// On-Demand API alone would skip it unchecked): a cut or damaged answer, or one nested deeper than
// kMaxDepth, fails with json_read::JsonParseError naming the member it was reading, wherever it breaks.
#pragma once

#include "utils/json_read.h"

#include <boost/json/value.hpp>

#include <simdjson.h>

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace json_ondemand {

namespace od = simdjson::ondemand;

// The deepest nesting of a value read into a tree: the tree readers' limit.
constexpr std::size_t kMaxDepth = json_read::kMaxDepth;

// An answer's bytes copied once, padded for simdjson (kept: the records' texts are places in them), read
// by a parser kept for the thread: a page is a few kilobytes, and making a parser's buffers costs more
// than reading it. An answer far larger than a page gets a parser of its own, so the thread keeps
// nothing large. Throws JsonParseError when the bytes cannot be read at all (no JSON, past 4 GB).
class Document {
public:
    explicit Document(std::string_view bytes);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // The answer's top-level value.
    [[nodiscard]] od::document& root() { return m_document; }
    // The padded copy: the answer's bytes, then simdjson's padding.
    [[nodiscard]] const QByteArray& bytes() const { return m_bytes; }
    // The answer's bytes (in the padded copy).
    [[nodiscard]] std::string_view text() const { return {m_bytes.constData(), m_size}; }
    // Where `at` (a place in the padded copy) is in the answer's own bytes.
    [[nodiscard]] std::size_t offsetOf(const char* at) const {
        return static_cast<std::size_t>(at - m_bytes.constData());
    }
    // Throws JsonParseError when anything but white space follows the top-level value read.
    void expectEnd();
    // Where the value that began at `start` and was just passed ends: before the next token, white space
    // left out.
    [[nodiscard]] const char* endOfValue(const char* start);
    // The JSON text of `value` (a view into the padded copy), checked.
    [[nodiscard]] std::string_view textOf(od::value& value, std::string_view member);

private:
    QByteArray m_bytes;
    std::size_t m_size;
    std::unique_ptr<od::parser> m_own;
    // The thread's flag of its kept parser, when this document reads with it.
    bool* m_keptInUse = nullptr;
    od::document m_document;
};

// Throws JsonParseError for `error`, naming `member` (the key read, or what the value is).
[[noreturn]] void fail(simdjson::error_code error, std::string_view member);
inline void check(simdjson::error_code error, std::string_view member) {
    if (error != simdjson::SUCCESS) {
        fail(error, member);
    }
}

// One JSON value as the tree holds it: null, a boolean, a number of the kind Boost.JSON gives (int64,
// uint64, double), a text (its bytes unescaped, valid while the document is), or a container (its JSON
// text, read into a tree only when a rule needs its text form).
class Scalar {
public:
    enum class Kind : std::uint8_t { null, boolean, int64, uint64, real, text, container };

    Kind kind = Kind::null;
    bool boolean = false;
    std::int64_t int64 = 0;
    std::uint64_t uint64 = 0;
    double real = 0;
    // A text's unescaped bytes, or a number's or a container's JSON text.
    std::string_view bytes;

    [[nodiscard]] bool isNull() const { return kind == Kind::null; }
    [[nodiscard]] bool isText() const { return kind == Kind::text; }
    [[nodiscard]] bool isContainer() const { return kind == Kind::container; }
    [[nodiscard]] QString textBytes() const {
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    // The value as a Boost.JSON value (a container parsed from its text), for the shared readers.
    [[nodiscard]] boost::json::value tree() const;
};

// The kind of `value` (the member `member`).
[[nodiscard]] inline od::json_type typeOf(od::value& value, std::string_view member) {
    od::json_type type{};
    check(value.type().get(type), member);
    return type;
}

// The key of `field` unescaped: a key without a backslash is read where it stands in the answer (the
// document checked its characters), one with an escape is unescaped into the parser's buffer.
[[nodiscard]] inline std::string_view keyOf(od::field& field, std::string_view what) {
    const char* start = field.key().raw();
    const char* end = start;
    while (*end != '"' && *end != '\\') {
        ++end;
    }
    if (*end == '"') {
        return {start, static_cast<std::size_t>(end - start)};
    }
    std::string_view key;
    check(field.unescaped_key().get(key), what);
    return key;
}

// Throws JsonParseError unless `value` is JSON throughout, nested no deeper than kMaxDepth in the answer:
// a value walked and checked, nothing kept or copied (a word or a number is left where it stands, for the
// walk's next step to pass).
void checkValue(od::value& value, std::string_view member);
// checkValue of `value` when the walk is still at `depth`, the value's own (`value.current_depth()` before
// the reader had it): what the reader did not read, as a value read or entered leaves its depth. Inline:
// the readers ask it of every member and element.
inline void checkPassedOver(od::value& value, std::int32_t depth, std::string_view member) {
    if (value.current_depth() == depth) {
        checkValue(value, member);
    }
}

// Calls `read(key, value)` for each member of `object` in the order they come, each key unescaped; a
// value `read` does not read is checked as it is passed over.
template <typename Read>
void forEachMember(od::object& object, std::string_view what, Read&& read) {
    for (auto field : object) {
        od::field member;
        check(std::move(field).get(member), what);
        const std::string_view key = keyOf(member, what);
        od::value& value = member.value();
        const std::int32_t depth = value.current_depth();
        read(key, value);
        checkPassedOver(value, depth, key);
    }
}
// The same for the object `value`.
template <typename Read>
void forEachMember(od::value& value, std::string_view what, Read&& read) {
    od::object object;
    check(value.get_object().get(object), what);
    forEachMember(object, what, std::forward<Read>(read));
}
// Calls `read(element)` for each element of `array`; an element `read` does not read is checked as it
// is passed over.
template <typename Read>
void forEachElement(od::array& array, std::string_view what, Read&& read) {
    for (auto element : array) {
        od::value item;
        check(element.get(item), what);
        const std::int32_t depth = item.current_depth();
        read(item);
        checkPassedOver(item, depth, what);
    }
}
// The same for the list `value`.
template <typename Read>
void forEachElement(od::value& value, std::string_view what, Read&& read) {
    od::array array;
    check(value.get_array().get(array), what);
    forEachElement(array, what, std::forward<Read>(read));
}

// Reads `value` (the member `member`): a container as its JSON text.
[[nodiscard]] Scalar read(od::value value, std::string_view member);
// Reads `value` into a tree: a scalar as read does, a container parsed once from its text.
[[nodiscard]] boost::json::value tree(od::value value, std::string_view member);

// ---- The shared readers, of a read value ---------------------------------------------------------
// json_read::textForm.
[[nodiscard]] QString textForm(const Scalar& value);
// json_read::tolerantText.
[[nodiscard]] std::optional<QString> tolerantText(
    const Scalar& value, json_read::Placeholders placeholders = json_read::Placeholders::Keep);
// json_read::tolerantNumber.
[[nodiscard]] std::optional<json_read::JsonNumber> tolerantNumber(const Scalar& value);
// json_read::tolerantInt.
[[nodiscard]] std::optional<std::int64_t> tolerantInt(const Scalar& value);
// json_read::tolerantBool.
[[nodiscard]] std::optional<bool> tolerantBool(const Scalar& value);

}  // namespace json_ondemand
