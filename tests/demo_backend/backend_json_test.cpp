// The stand-in answers' JSON writer: reals spelled as the back end spells them, the rest as JSON.
#include "http_stub/backend_json.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include <cstdint>
#include <limits>

// Runs one table of values through backend_json::write and compares the exact text, since a double
// must keep its fraction at any depth while an integer must not gain one.
TEST(BackendJson, RealsKeepAFractionAndTheShortestDigitsEverythingElseIsPlainJson) {
    struct Case {
        boost::json::value value;
        const char* text;
    };
    // 250000.0 and the int64 250000 differ only in type, and so in text; NaN, which JSON cannot
    // spell, becomes null.
    const Case cases[] = {
        {250000.0, "250000.0"},
        {0.0, "0.0"},
        {-3.0, "-3.0"},
        {0.1, "0.1"},
        {1850000.5, "1850000.5"},
        {1e21, "1e+21"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::int64_t{250000}, "250000"},
        {boost::json::object{{"a", 1.5}, {"b", boost::json::array{2.0, "x\"y", nullptr, true}}},
         R"({"a":1.5,"b":[2.0,"x\"y",null,true]})"},
        {boost::json::object{{"عربي", "نص"}}, "{\"عربي\":\"نص\"}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(backend_json::write(c.value), c.text);
    }
}
