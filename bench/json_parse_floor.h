// Boost.JSON's streaming parser over a text with a handler that keeps nothing: what reading the bytes
// alone costs, the floor of any reader built on Boost.JSON; and, with simdjson, its On-Demand parser
// reading a value's members, building nothing: the floor of a reader built on it; or reading every value.
#pragma once

#include <boost/json/basic_parser_impl.hpp>

#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace json_parse_floor {

struct ParseOnly {
    static constexpr std::size_t max_object_size = std::size_t(-1);
    static constexpr std::size_t max_array_size = std::size_t(-1);
    static constexpr std::size_t max_key_size = std::size_t(-1);
    static constexpr std::size_t max_string_size = std::size_t(-1);
    std::size_t values = 0;
    bool on_document_begin(boost::json::error_code&) { return true; }
    bool on_document_end(boost::json::error_code&) { return true; }
    bool on_object_begin(boost::json::error_code&) { return true; }
    bool on_object_end(std::size_t, boost::json::error_code&) { return true; }
    bool on_array_begin(boost::json::error_code&) { return true; }
    bool on_array_end(std::size_t, boost::json::error_code&) { return true; }
    bool on_key_part(boost::json::string_view, std::size_t, boost::json::error_code&) { return true; }
    bool on_key(boost::json::string_view, std::size_t, boost::json::error_code&) { return true; }
    bool on_string_part(boost::json::string_view, std::size_t, boost::json::error_code&) { return true; }
    bool on_string(boost::json::string_view, std::size_t, boost::json::error_code&) { return count(); }
    bool on_number_part(boost::json::string_view, boost::json::error_code&) { return true; }
    bool on_int64(std::int64_t, boost::json::string_view, boost::json::error_code&) { return count(); }
    bool on_uint64(std::uint64_t, boost::json::string_view, boost::json::error_code&) { return count(); }
    bool on_double(double, boost::json::string_view, boost::json::error_code&) { return count(); }
    bool on_bool(bool, boost::json::error_code&) { return count(); }
    bool on_null(boost::json::error_code&) { return count(); }
    bool on_comment_part(boost::json::string_view, boost::json::error_code&) { return true; }
    bool on_comment(boost::json::string_view, boost::json::error_code&) { return true; }
    bool count() {
        ++values;
        return true;
    }
};

// The number of scalar values in `text`, read by Boost.JSON's streaming parser alone (0 when it is not
// JSON).
inline std::size_t parseOnly(const char* text, std::size_t size) {
    boost::json::basic_parser<ParseOnly> parser(boost::json::parse_options{});
    boost::json::error_code error;
    parser.write_some(false, text, size, error);
    return error ? 0 : parser.handler().values;
}

// Calls `scalar` for `value` itself, or for each member of the object `value`, or for each element of
// the list `value` (for each member of an element that is an object).
template <typename Scalar>
void readMembers(simdjson::ondemand::value value, Scalar& scalar) {
    switch (value.type().value()) {
        case simdjson::ondemand::json_type::object:
            for (auto member : value.get_object()) {
                scalar(member.value().value());
            }
            break;
        case simdjson::ondemand::json_type::array:
            for (auto element : value.get_array()) {
                simdjson::ondemand::value entry = element.value();
                if (entry.type().value() == simdjson::ondemand::json_type::object) {
                    for (auto member : entry.get_object()) {
                        scalar(member.value().value());
                    }
                } else {
                    scalar(entry);
                }
            }
            break;
        default:
            scalar(value);
            break;
    }
}

// Every value of `value` read by simdjson's On-Demand parser (texts unescaped, numbers as doubles): what
// reading an answer whose rows are kept whole costs at least. Returns a sum of what was read.
inline double readEveryValue(simdjson::ondemand::value value) {
    double read = 0;
    switch (value.type().value()) {
        case simdjson::ondemand::json_type::object:
            for (auto field : value.get_object()) {
                read += static_cast<double>(field.unescaped_key().value().size());
                read += readEveryValue(field.value());
            }
            break;
        case simdjson::ondemand::json_type::array:
            for (auto element : value.get_array()) {
                read += readEveryValue(element.value());
            }
            break;
        case simdjson::ondemand::json_type::string:
            read += static_cast<double>(value.get_string().value().size());
            break;
        case simdjson::ondemand::json_type::number:
            read += value.get_double().value();
            break;
        case simdjson::ondemand::json_type::boolean:
            read += value.get_bool().value() ? 1 : 0;
            break;
        case simdjson::ondemand::json_type::null:
            break;
    }
    return read;
}

// Every value of the JSON text `text` read so, from its bytes (their padded copy included).
inline double readEveryValueOf(simdjson::ondemand::parser& parser, std::string_view text) {
    const simdjson::padded_string bytes(text);
    simdjson::ondemand::document document = parser.iterate(bytes);
    return readEveryValue(document.get_value().value());
}

}  // namespace json_parse_floor
