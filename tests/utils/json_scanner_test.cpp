#include "utils/json_scanner.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

bool scansWhole(std::string_view text) {
    json_scan::Scanner scanner(text);
    return scanner.skip() && scanner.end();
}

bool boostAccepts(std::string_view text) {
    boost::json::error_code error;
    boost::json::parse_options options;
    options.max_depth = 512;
    (void)boost::json::parse(text, error, {}, options);
    return !error;
}

TEST(JsonScanner, AcceptsValidJsonAndRefusesWhatIsNot) {
    struct Case {
        std::string text;
        bool scanned;
    };
    const Case cases[] = {
        {R"({"a":[1,-2,3.5,-0,0.25e2,1E-3,true,false,null,"x",{},[]],"b":{"c":""}})", true},
        {" \t\r\n[ 1 , \"two\" ]\n", true},
        {"\"caf\xc3\xa9 \xd8\xaf\xd8\xa8\xd9\x8a \xe2\x82\xac \xf0\x9f\x8f\xa0\"", true},
        {std::string(499, '[') + std::string(499, ']'), true},
        // Not JSON: each refused (and Boost.JSON refuses it too).
        {"", false},
        {"{", false},
        {"[1,]", false},
        {"{\"a\":1,}", false},
        {"{\"a\" 1}", false},
        {"{a:1}", false},
        {"[01]", false},
        {"[1.]", false},
        {"[.5]", false},
        {"[1e]", false},
        {"[-]", false},
        {"[+1]", false},
        {"[1.2.3]", false},
        {"[tru]", false},
        {"[truex]", false},
        {"[nul]", false},
        {"[1] 2", false},
        {"[1]]", false},
        {"\"a\x01\"", false},
        {"\"\xc0\xaf\"", false},                                       // overlong
        {"\"\xed\xa0\x80\"", false},                                   // a surrogate
        {"\"\xf4\x90\x80\x80\"", false},                               // past U+10FFFF
        {"\"\xf0\x8f\xbf\xbf\"", false},                               // overlong four bytes
        {"\"\xe0\x9f\xbf\"", false},                                   // overlong three bytes
        {"\"\xed\x9f\xbf \xf4\x8f\xbf\xbf \xf0\x90\x80\x80\"", true},  // the last before each bound
        {"\"\xe2\x82\"", false},                                       // cut short
        {"\"\x80\"", false},
        {"\"open", false},
        {"[12345678901234567890, 1.5e300]", true},  // skipped whole; number() leaves them (below)
        // JSON the scanner leaves to the general parser.
        {R"(["a\"b"])", false},
        {std::string(501, '[') + std::string(501, ']'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(scansWhole(c.text), c.scanned);
        if (c.scanned) {
            EXPECT_TRUE(boostAccepts(c.text));
        }
    }
    // A long string crosses the 16-byte steps with its special bytes at every position.
    for (std::size_t at = 0; at < 40; ++at) {
        std::string text = "\"" + std::string(40, 'x') + "\"";
        text[1 + at] = '\x1f';
        EXPECT_FALSE(scansWhole(text)) << at;
        text[1 + at] = '"';
        EXPECT_FALSE(scansWhole(text)) << at;
    }
}

TEST(JsonScanner, ReadsMembersInOrderAndGivesTheirBytes) {
    const std::string text = R"({"id":"b-1", "n":[55.25,-25.5,7], "ok":true, "z":null})";
    json_scan::Scanner scanner(text);
    ASSERT_TRUE(scanner.beginObject());
    bool first = true;
    std::string_view key;
    std::string_view id;
    ASSERT_TRUE(scanner.member(first, key));
    EXPECT_EQ(key, "id");
    ASSERT_TRUE(scanner.string(id));
    EXPECT_EQ(id, "b-1");
    EXPECT_EQ(text.substr(scanner.offsetOf(id), 3), "b-1");
    ASSERT_TRUE(scanner.member(first, key));
    EXPECT_EQ(key, "n");
    ASSERT_TRUE(scanner.beginArray());
    bool firstElement = true;
    std::vector<json_scan::Number> numbers;
    while (scanner.element(firstElement)) {
        ASSERT_TRUE(scanner.number(numbers.emplace_back()));
    }
    ASSERT_EQ(numbers.size(), 3U);
    EXPECT_EQ(numbers[0].real, 55.25);
    EXPECT_EQ(numbers[1].real, -25.5);
    EXPECT_TRUE(numbers[2].isInteger);
    EXPECT_EQ(numbers[2].integer, 7);
    bool flag = false;
    ASSERT_TRUE(scanner.member(first, key));
    ASSERT_TRUE(scanner.boolean(flag));
    EXPECT_TRUE(flag);
    ASSERT_TRUE(scanner.member(first, key));
    EXPECT_EQ(scanner.peek(), 'n');
    ASSERT_TRUE(scanner.null());
    EXPECT_FALSE(scanner.member(first, key));
    EXPECT_TRUE(scanner.ok());
    EXPECT_TRUE(scanner.end());
    // A wrong kind of value fails the scanner for good.
    json_scan::Scanner wrong(R"({"a":1})");
    std::string_view text2;
    ASSERT_TRUE(wrong.beginObject());
    first = true;
    ASSERT_TRUE(wrong.member(first, key));
    EXPECT_FALSE(wrong.string(text2));
    EXPECT_FALSE(wrong.ok());
    EXPECT_FALSE(wrong.end());
}

// A record read again by its likeness to one before: the stretches between its values are compared
// whole, a stretch that differs or runs past the end leaves the reading where it was, and a return to
// an earlier point is refused once the scanner has failed.
TEST(JsonScanner, FollowsStretchesReadBeforeAndReturnsToAnEarlierPoint) {
    const std::string text = R"([{"id":"a","n":1},{"id":"b","n":2},{"id":"c","n":3)";
    json_scan::Scanner scanner(text);
    ASSERT_TRUE(scanner.beginArray());
    EXPECT_EQ(scanner.depth(), 1);
    bool first = true;
    ASSERT_TRUE(scanner.element(first));
    const char* start = scanner.cursor();
    const std::string_view before(start, 6);  // {"id":
    ASSERT_TRUE(scanner.follows(before));
    std::string_view id;
    ASSERT_TRUE(scanner.string(id));
    EXPECT_EQ(id, "a");
    EXPECT_FALSE(scanner.follows(R"(,"m":)"));
    EXPECT_TRUE(scanner.follows(R"(,"n":)"));
    scanner.rewind(start);
    ASSERT_TRUE(scanner.beginObject());
    EXPECT_EQ(scanner.depth(), 2);
    scanner.nested(-1);
    EXPECT_EQ(scanner.depth(), 1);
    scanner.rewind(start);
    ASSERT_TRUE(scanner.skip());
    ASSERT_TRUE(scanner.element(first));
    EXPECT_TRUE(scanner.follows(before));
    // The last record is cut short: its closing stretch runs past the end.
    scanner.rewind(scanner.cursor() + 25);
    EXPECT_FALSE(scanner.follows(R"(3})"));
    EXPECT_TRUE(scanner.follows("3"));
    EXPECT_FALSE(scanner.fail());
    scanner.rewind(start);
    EXPECT_EQ(scanner.cursor(), text.data() + text.size());
}

// Every number the scanner reads is the very value Boost.JSON's parser gives for it (the readers built
// on the scanner must equal the general ones), and the usual coordinates and prices are read.
TEST(JsonScanner, NumbersAreBoostsOwnValues) {
    std::mt19937_64 random(20261219);
    std::uniform_int_distribution<int> digits(0, 9);
    std::uniform_int_distribution<int> lengths(1, 19);
    int read = 0;
    for (int i = 0; i < 50'000; ++i) {
        std::string text;
        if (random() % 2 == 0) {
            text += '-';
        }
        const int whole = lengths(random) % 17;
        text += whole == 0 ? "0" : std::to_string(1 + digits(random) % 9);
        for (int d = 1; d < whole; ++d) {
            text += static_cast<char>('0' + digits(random));
        }
        const int kind = static_cast<int>(random() % 4);
        if (kind >= 1) {
            text += '.';
            const int fraction = lengths(random);
            for (int d = 0; d < fraction; ++d) {
                text += static_cast<char>('0' + digits(random));
            }
        }
        if (kind == 3) {
            text += random() % 2 == 0 ? "e-" : "E+";
            text += std::to_string(random() % 30);
        }
        // Alone, and inside a longer text (Boost.JSON reads those two ways).
        for (const std::string& whole : {text, "[" + text + std::string(40, ' ') + "]"}) {
            json_scan::Scanner scanner(whole);
            json_scan::Number number;
            bool first = true;
            const bool inArray = whole.front() == '[';
            if (inArray && !(scanner.beginArray() && scanner.element(first))) {
                ADD_FAILURE() << whole;
                continue;
            }
            if (!scanner.number(number)) {
                continue;
            }
            ASSERT_TRUE(inArray ? !scanner.element(first) && scanner.end() : scanner.end()) << whole;
            ++read;
            const boost::json::value parsed = boost::json::parse(whole);
            const boost::json::value& boost = inArray ? parsed.as_array().at(0) : parsed;
            if (number.isInteger) {
                ASSERT_TRUE(boost.is_int64()) << text;
                EXPECT_EQ(number.integer, boost.get_int64()) << text;
            } else {
                ASSERT_TRUE(boost.is_double()) << text;
                const double theirs = boost.get_double();
                EXPECT_EQ(std::memcmp(&number.real, &theirs, sizeof theirs), 0) << whole;
            }
        }
    }
    EXPECT_GT(read, 40'000);
    for (const std::string usual : {"55.27038519430161", "25.150000000000002", "5.5138313065488354E1",
                                    "2.508E1", "0E0", "-0.0", "950000", "4.5", "1234567.891"}) {
        const std::string padded = usual + std::string(40, ' ');
        json_scan::Scanner scanner(padded);
        json_scan::Number number;
        EXPECT_TRUE(scanner.number(number)) << usual;
    }
    for (const char* left : {"12345678901234567890", "1.5e300", "0.1234567890123456789", "1e-30"}) {
        json_scan::Scanner scanner(left);
        json_scan::Number number;
        EXPECT_FALSE(scanner.number(number)) << left;
    }
}

}  // namespace
