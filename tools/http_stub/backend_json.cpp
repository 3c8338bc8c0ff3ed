// Writing JSON with reals spelled the way the back end spells them.
#include "http_stub/backend_json.h"

#include <boost/json.hpp>

#include <array>
#include <charconv>
#include <cmath>

namespace backend_json {

namespace {

// Turns a Boost.JSON value into text by walking it recursively and appending to one shared string.
// Arrays and objects are written here so that the walk reaches every real inside them, and reals
// go through their own writer. Other kinds and the object keys are left to Boost.JSON's
// serializer.
void writeReal(double number, std::string& out) {
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    // The longest shortest-form double, such as -2.2250738585072014e-308, takes 24 characters, so
    // 32 are enough. to_chars adds no terminator, hence the length taken from end.
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), number);
    const std::string_view written(text.data(),
                                   error == std::errc() ? static_cast<std::size_t>(end - text.data()) : 0);
    out += written;
    // A whole number may come out bare, and ".0" keeps it a real for the reader: -0.0 is written
    // as "-0" and becomes "-0.0". 100000.0 comes out as "1e+05" and stays as it is.
    if (written.find_first_of(".e") == std::string_view::npos) {
        out += ".0";
    }
}

void writeInto(const boost::json::value& value, std::string& out) {
    switch (value.kind()) {
        case boost::json::kind::double_:
            writeReal(value.get_double(), out);
            return;
        case boost::json::kind::array: {
            out += '[';
            // The comma goes before every element except the first, so an empty array gives "[]".
            bool first = true;
            for (const boost::json::value& element : value.get_array()) {
                if (!first) {
                    out += ',';
                }
                first = false;
                writeInto(element, out);
            }
            out += ']';
            return;
        }
        case boost::json::kind::object: {
            out += '{';
            bool first = true;
            for (const auto& member : value.get_object()) {
                if (!first) {
                    out += ',';
                }
                first = false;
                // Serializing the key as a string adds the quotes and escapes any special
                // characters in it.
                out += boost::json::serialize(boost::json::string_view(member.key()));
                out += ':';
                writeInto(member.value(), out);
            }
            out += '}';
            return;
        }
        default:
            // Null, booleans, integers and strings: Boost.JSON already writes these as the back end does.
            out += boost::json::serialize(value);
            return;
    }
}

}  // namespace

std::string write(const boost::json::value& value) {
    std::string out;
    writeInto(value, out);
    return out;
}

}  // namespace backend_json
