// Fuzz target: JSON bodies through the shared readers, as the records read the back end's answers.
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Every reader on every member; a wrong type may throw JsonReadError and nothing else.
void readAll(const boost::json::object& object, int depth);

// Runs the readers that take a bare value, then descends through containers by mutual recursion
// with readAll. None of these calls is wrapped, so an exception from one leaves this function.
void readValue(const boost::json::value& value, int depth) {
    (void)json_read::textForm(value);
    (void)json_read::tolerantNumber(value);
    (void)json_read::tolerantText(value, json_read::Placeholders::Common);
    (void)json_read::tolerantInt(value);
    (void)json_read::tolerantBool(value);
    if (const auto number = json_read::tolerantNumber(value)) {
        (void)number->toInt64();
        (void)number->toString();
    }
    // Bounds the recursion on deeply nested input. The check follows the reads, so with the root
    // at 0 a value at depth 9 is still read itself, but its children are not visited.
    if (depth > 8) {
        return;
    }
    if (value.is_object()) {
        readAll(value.get_object(), depth + 1);
    } else if (value.is_array()) {
        for (const boost::json::value& element : value.get_array()) {
            readValue(element, depth + 1);
        }
    }
}

// Each read gets its own try block, so one refused type does not skip the readers after it. Any
// other exception type passes through and ends the run as a crash.
template <class Read>
void strictly(Read read) {
    try {
        read();
    } catch (const json_read::JsonReadError&) {
    }
}

// Keys come from the object itself, so each lookup names a member that exists.
void readAll(const boost::json::object& object, int depth) {
    for (const auto& member : object) {
        const std::string_view key(member.key().data(), member.key().size());
        strictly([&] { (void)json_read::text(object, key); });
        strictly([&] { (void)json_read::integer(object, key); });
        strictly([&] { (void)json_read::number(object, key); });
        strictly([&] { (void)json_read::boolean(object, key); });
        strictly([&] { (void)json_read::object(object, key); });
        strictly([&] { (void)json_read::array(object, key); });
        strictly([&] { (void)json_read::textList(object, key); });
        (void)json_read::intOr(object, key, 0);
        (void)json_read::numberOr(object, key, 0.0);
        (void)json_read::textOr(object, key, QString(), json_read::Placeholders::NullWord);
        (void)json_read::boolOr(object, key, false);
        // Depth is passed on unchanged because readValue adds the level when it opens a container.
        readValue(member.value(), depth);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    boost::json::value root;
    try {
        root = json_read::parse(body);
    } catch (const json_read::JsonParseError&) {
        return 0;
    }
    strictly([&] { readAll(json_read::asObject(root), 0); });
    strictly([&] {
        for (const boost::json::value& element : json_read::asArray(root)) {
            readValue(element, 1);
        }
    });
    // Takes scalar roots too, and runs outside strictly, so here even a JsonReadError from an
    // unwrapped reader escapes to the fuzzer.
    readValue(root, 0);
    return 0;
}
