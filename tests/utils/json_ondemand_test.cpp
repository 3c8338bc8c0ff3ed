// The On-Demand layer reads each value as the tree holds it (the same kind of number, the same double
// to the bit, texts unescaped), refuses what the tree's parser refuses in what it reads, naming the
// member, passes over what it does not read, and gives a value as its own text or read into a tree.
#include "utils/json_ondemand.h"

#include "support/hard_numerals.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/string.hpp>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The first element of the list `text` read by the layer, with the document its texts live in.
struct FirstRead {
    std::unique_ptr<json_ondemand::Document> document;
    json_ondemand::Scalar value;
};

FirstRead readFirst(const std::string& text) {
    FirstRead read{std::make_unique<json_ondemand::Document>(text), {}};
    simdjson::ondemand::array list;
    json_ondemand::check(read.document->root().get_array().get(list), "the list");
    for (auto element : list) {
        simdjson::ondemand::value value;
        json_ondemand::check(element.get(value), "the element");
        read.value = json_ondemand::read(value, "the element");
        return read;
    }
    throw std::runtime_error("empty list");
}

// Calls `read(value)` for each element of the list `text`, read by the layer.
template <typename Read>
void forEachElementOf(const std::string& text, Read read) {
    json_ondemand::Document document(text);
    simdjson::ondemand::array list;
    json_ondemand::check(document.root().get_array().get(list), "the list");
    for (auto element : list) {
        simdjson::ondemand::value value;
        json_ondemand::check(element.get(value), "the element");
        read(value);
    }
}

}  // namespace

TEST(JsonOnDemand, ReadsEachValueAsTheTreeHoldsIt) {
    for (const char* token :
         {"0", "-0", "7", "-12", "123456789012345678", "9223372036854775807", "9223372036854775808",
          "-9223372036854775808", "-9223372036854775809", "18446744073709551615", "18446744073709551616",
          "1e400", "-1e400", "0.0", "-0.0", "25.045860", "55.13876543210987", "5.5138313065488354E1", "2.508E1",
          "0E0", "4.5E0", "9.4172830084770349E0", "-62.6019E-22", "28042655.0E-22", "1.7976931348623157e308",
          "4.9e-324", "123456789012345.6", "0.123456789012345678901234567890", "9007199254740.992",
          "9007199254740.993", "0.9007199254740993", "-900719925474099.2", "55.21234567890123", "25.151234567890123",
          "0.000000000000000001", "-0.00000000000000000123", "12345678901234567.8", "true", "false", "null",
          R"("")", R"("a\u00e9\ud83c\udfd9\"\\\/\n")", R"("دبي")", "[1,[2,{}]]", R"({"a":[1,2],"b":"c"})"}) {
        SCOPED_TRACE(token);
        const std::string text = std::string("[") + token + "]";
        const boost::json::value tree = json_read::parse(text).as_array()[0];
        const FirstRead first = readFirst(text);
        const json_ondemand::Scalar& read = first.value;
        const boost::json::value mine = read.tree();
        ASSERT_EQ(mine.kind(), tree.kind());
        if (tree.is_double()) {
            const double a = mine.get_double();
            const double b = tree.get_double();
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a << " against " << b;
        } else {
            EXPECT_EQ(mine, tree);
        }
        EXPECT_EQ(json_ondemand::textForm(read), json_read::textForm(tree));
        EXPECT_EQ(json_ondemand::tolerantNumber(read), json_read::tolerantNumber(tree));
        EXPECT_EQ(json_ondemand::tolerantInt(read), json_read::tolerantInt(tree));
        EXPECT_EQ(json_ondemand::tolerantBool(read), json_read::tolerantBool(tree));
    }
}

TEST(JsonOnDemand, RefusesWhatTheTreesParserRefuses) {
    for (const char* text : {"[tru]", "[nul]", "[falsey]", "[01]", "[1.]", "[-]", "[.5]", "[1e]", "[+1]", "[\"\\x\"]",
                             "[\"\\ud800\"]", "[\"a\x01\"]", "[[1,]]", "[{\"a\" 1}]", "[{\"a\":tru}]"}) {
        SCOPED_TRACE(text);
        boost::system::error_code error;
        (void)boost::json::parse(text, error);
        ASSERT_TRUE(error);
        try {
            (void)readFirst(text);
            ADD_FAILURE() << "read";
        } catch (const json_read::JsonParseError& failure) {
            EXPECT_NE(std::string(failure.what()).find('"'), std::string::npos) << failure.what();
        }
    }
}

// What a reader passes over is checked as it is passed: a value no reader reads is JSON too, nested no
// deeper than the readers take; a number simdjson refuses (past the double's range, an integer past
// uint64) is JSON all the same.
TEST(JsonOnDemand, ChecksWhatItPassesOver) {
    const auto secondOf = [](const std::string& text) {
        json_ondemand::Document document(text);
        std::vector<json_ondemand::Scalar> read;
        simdjson::ondemand::array list;
        json_ondemand::check(document.root().get_array().get(list), "the list");
        int index = 0;
        json_ondemand::forEachElement(list, "the list", [&](simdjson::ondemand::value& value) {
            if (index++ == 1) {
                read.push_back(json_ondemand::read(value, "the element"));
            }
        });
        document.expectEnd();
        return read;
    };
    const std::string refused[] = {
        "[" + std::string(json_read::kMaxDepth, '[') + std::string(json_read::kMaxDepth, ']') + ", 5]",
        R"([{"a":tru}, 5])",
        R"([{"b":01}, 5])",
        R"([{"c":"\x"}, 5])",
        R"([{"d"}, 5])",
        R"([{"e":1e400,"f":}, 5])",
        R"([[1,], 5])",
        R"([nul, 5])",
        "[{\"a\":[1,2]}, 5"};
    // Each scalar passed over is checked by its own form: a number's, a word's letters, a text's escapes.
    std::vector<std::string> refusedScalars;
    for (const char* scalar :
         {"01",    "-01",  "1.",      "-",       ".5",         "1e",          "+1",
          "1e+",   "0x10", "1e400.5", "--1",     "1.5.2",      "Infinity",    "NaN",
          "truex", "fals", "nulll",   R"("\x")", R"("a\u12")", R"("\ud800")", R"("\udc00x")"}) {
        refusedScalars.push_back(std::string("[[") + scalar + "], 5]");
        refusedScalars.push_back(std::string(R"([{"a":)") + scalar + "}, 5]");
    }
    for (const std::vector<std::string>& texts :
         {std::vector<std::string>(std::begin(refused), std::end(refused)), refusedScalars}) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(text.substr(0, 40));
            EXPECT_FALSE(json_read::tryParse(text));
            EXPECT_THROW((void)secondOf(text), json_read::JsonParseError);
        }
    }
    for (const std::string& text :
         {"[" + std::string(json_read::kMaxDepth - 1, '[') + std::string(json_read::kMaxDepth - 1, ']') +
              ", 5]",
          std::string(R"([{"a":1e400,"b":-1e-400,"c":123456789012345678901234567890}, 5])"),
          std::string(R"([[0, -0, 0.5e-3, 1E+5, -12.25E-2, true, false, null, "", "\"\\\/\b\f\n\r\t",)"
                      R"( "\u00e9\uD83D\uDE00"], 5])")}) {
        SCOPED_TRACE(text.substr(0, 40));
        const std::vector<json_ondemand::Scalar> read = secondOf(text);
        ASSERT_EQ(read.size(), 1U);
        EXPECT_EQ(read[0].int64, 5);
    }
}

// Documents open at once on one thread (the second larger than the first) each read their own bytes.
TEST(JsonOnDemand, DocumentsOpenAtOnceReadTheirOwnBytes) {
    json_ondemand::Document outer(R"({"a":"outer","b":[1,2]})");
    simdjson::ondemand::object object;
    json_ondemand::check(outer.root().get_object().get(object), "the answer");
    std::vector<std::string> seen;
    json_ondemand::forEachMember(
        object, "the answer", [&seen](std::string_view key, simdjson::ondemand::value& value) {
            if (key == "a") {
                seen.emplace_back(json_ondemand::read(value, key).bytes);
                const std::string inner = "[\"inner\"," + std::string(200'000, ' ') + "7]";
                forEachElementOf(inner, [&seen](simdjson::ondemand::value& element) {
                    seen.push_back(
                        json_ondemand::textForm(json_ondemand::read(element, "inner")).toStdString());
                });
            } else {
                seen.push_back(boost::json::serialize(json_ondemand::tree(value, key)));
            }
        });
    outer.expectEnd();
    EXPECT_EQ(seen, (std::vector<std::string>{"outer", "inner", "7", "[1,2]"}));
}

TEST(JsonOnDemand, GivesAValuesTextAndTreeAsTheAnswerHoldsIt) {
    const std::string text = "[ {\"a\" : [1, 2.50], \"a\":{}} ,\n[3 ] , \"t\\\"x\" , {\"b\":null}\t]";
    json_ondemand::Document document(text);
    simdjson::ondemand::array list;
    json_ondemand::check(document.root().get_array().get(list), "the list");
    std::vector<std::string> texts;
    std::vector<std::string> trees;
    int index = 0;
    for (auto element : list) {
        simdjson::ondemand::value value;
        json_ondemand::check(element.get(value), "the element");
        if (index++ % 2 == 0) {
            texts.emplace_back(document.textOf(value, "the element"));
        } else {
            trees.push_back(boost::json::serialize(json_ondemand::tree(value, "the element")));
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"{\"a\" : [1, 2.50], \"a\":{}}", "\"t\\\"x\""})) << "white space around left out";
    EXPECT_EQ(trees, (std::vector<std::string>{"[3]", "{\"b\":null}"}));
    EXPECT_EQ(boost::json::serialize(json_read::parse(texts[0])),
              boost::json::serialize(json_read::parse(text).as_array()[0]))
        << "the text reads back as the tree";
}

// A value read whole into a tree is the tree's parser's value, members in the same order (a key given
// twice in its first place with its last value), to the text.
TEST(JsonOnDemand, ReadsAValueWholeIntoTheTreesValue) {
    for (const char* text :
         {R"([{"a":1,"b":[true,null,"x"],"a":{"c":2.5,"c":-0}}])", R"([{}])", R"([[]])", R"([{"\u0061":"\ud83c\udfd9","b":{}}])",
          R"([{"n":18446744073709551615,"m":1e400,"r":0.1234567890123456789,"i":-9223372036854775809}])",
          R"([{"z":1,"y":2,"x":3,"y":4,"w":[{"k":1,"k":[2]}]}])", R"(["just text"])", "[12]"}) {
        SCOPED_TRACE(text);
        const boost::json::value expected = json_read::parse(text).as_array()[0];
        forEachElementOf(text, [&expected](simdjson::ondemand::value& value) {
            EXPECT_EQ(boost::json::serialize(json_ondemand::tree(value, "the element")), boost::json::serialize(expected));
        });
    }
}

// ---- Numbers: every path that reads a JSON number gives the one correctly rounded value
// (std::from_chars's), of the kind the numeral is written as: the tree's parser (whatever bytes follow the
// number), the On-Demand layer, and the tolerant readers of a number given as text.

namespace {

using hard_numerals::Kind;
using hard_numerals::sameBits;

// The number `numeral` as the tree holds it, read from a few texts around it (Boost.JSON's own reading
// depends on the bytes after a number): its kind must agree in each, and so must its value.
void expectTreeReads(const std::string& numeral, Kind kind) {
    const std::string tail(40, '7');
    for (const std::string& text :
         {"[" + numeral + "]", "[" + numeral + "," + tail + "]",
          "{\"n\":" + numeral + ",\"t\":\"" + tail + tail + "\"}", " " + numeral + " "}) {
        SCOPED_TRACE(text);
        const boost::json::value parsed = json_read::parse(text);
        const boost::json::value& value = parsed.is_array()    ? parsed.get_array()[0]
                                          : parsed.is_object() ? parsed.get_object().at("n")
                                                               : parsed;
        switch (kind) {
            case Kind::int64:
                ASSERT_TRUE(value.is_int64());
                EXPECT_EQ(std::to_string(value.get_int64()), numeral);
                break;
            case Kind::uint64:
                ASSERT_TRUE(value.is_uint64());
                EXPECT_EQ(std::to_string(value.get_uint64()), numeral);
                break;
            case Kind::real:
                ASSERT_TRUE(value.is_double());
                EXPECT_TRUE(sameBits(value.get_double(), hard_numerals::expectedReal(numeral)))
                    << value.get_double();
                break;
        }
    }
}

void expectOnDemandReads(const std::string& numeral, Kind kind) {
    const json_ondemand::Scalar read = readFirst("[" + numeral + ", 1]").value;
    switch (kind) {
        case Kind::int64:
            ASSERT_EQ(read.kind, json_ondemand::Scalar::Kind::int64);
            EXPECT_EQ(std::to_string(read.int64), numeral);
            break;
        case Kind::uint64:
            ASSERT_EQ(read.kind, json_ondemand::Scalar::Kind::uint64);
            EXPECT_EQ(std::to_string(read.uint64), numeral);
            break;
        case Kind::real:
            ASSERT_EQ(read.kind, json_ondemand::Scalar::Kind::real);
            EXPECT_TRUE(sameBits(read.real, hard_numerals::expectedReal(numeral))) << read.real;
            break;
    }
}

// A number given as text: a whole number exactly, a real (within the double's range) as from_chars.
void expectTextReads(const std::string& numeral, Kind kind) {
    const boost::json::value text = boost::json::string(numeral);
    const std::optional<json_read::JsonNumber> tree = json_read::tolerantNumber(text);
    const std::string quoted = "[\"" + numeral + "\"]";
    const std::optional<json_read::JsonNumber> onDemand =
        json_ondemand::tolerantNumber(readFirst(quoted).value);
    EXPECT_EQ(tree, onDemand);
    if (kind == Kind::int64) {
        ASSERT_TRUE(tree && tree->isInteger());
        EXPECT_EQ(std::to_string(*tree->integer()), numeral);
        return;
    }
    double expected = 0;
    if (std::from_chars(numeral.data(), numeral.data() + numeral.size(), expected).ec ==
        std::errc::result_out_of_range) {
        EXPECT_FALSE(tree) << "a text past the double's range is no number";
        return;
    }
    ASSERT_TRUE(tree && tree->isReal());
    EXPECT_TRUE(sameBits(tree->toDouble(), expected)) << tree->toDouble();
}

}  // namespace

TEST(JsonNumbers, EveryPathReadsTheCorrectlyRoundedValueOfItsKind) {
    for (const hard_numerals::Numeral& numeral : hard_numerals::kTable) {
        const std::string text(numeral.text);
        SCOPED_TRACE(text);
        expectTreeReads(text, numeral.kind);
        expectOnDemandReads(text, numeral.kind);
        expectTextReads(text, numeral.kind);
    }
}

// Full-precision reals as a server writes them (the shortest text of a double, 15 to 17 digits), and the
// same cut to fewer or padded to more digits: read alike by both parsers, to the bit.
TEST(JsonNumbers, ManyLongRealsReadAlikeByBothParsers) {
    std::uint64_t state = 0x9e3779b97f4a7c15ULL;
    for (int i = 0; i < 20'000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double unit = static_cast<double>(state >> 11) / static_cast<double>(std::uint64_t(1) << 53);
        const double value = (i % 3 == 0 ? -1 : 1) * unit * (i % 2 == 0 ? 180 : 0.001);
        char numeral[64];
        std::snprintf(numeral, sizeof numeral, "%.*f", 10 + i % 15, value);
        SCOPED_TRACE(numeral);
        const double expected = hard_numerals::expectedReal(numeral);
        const json_ondemand::Scalar read = readFirst(std::string("[") + numeral + "]").value;
        ASSERT_EQ(read.kind, json_ondemand::Scalar::Kind::real);
        ASSERT_TRUE(sameBits(read.real, expected)) << read.real;
        const boost::json::value tree = json_read::parse(std::string("[") + numeral + ",5]");
        ASSERT_TRUE(sameBits(tree.get_array()[0].get_double(), expected)) << tree.get_array()[0].get_double();
    }
}

// Text that is not a JSON number is refused by both, whatever the range of what it looks like.
TEST(JsonNumbers, ANumeralThatIsNotJsonIsRefusedByBoth) {
    for (const char* numeral :
         {"01", "1.", "-", ".5", "1e", "+1", "1e+", "0x10", "1e400.5", "--1", "Infinity", "NaN"}) {
        SCOPED_TRACE(numeral);
        const std::string text = std::string("[") + numeral + "]";
        EXPECT_FALSE(json_read::tryParse(text));
        EXPECT_THROW((void)readFirst(text), json_read::JsonParseError);
    }
}
