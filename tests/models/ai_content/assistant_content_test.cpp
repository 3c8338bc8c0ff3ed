// Tests for the answer-text parser: fences, embedded JSON, pipe tables, answer blocks, depth, readable
// and pending texts, and the private-field rule.
#include "models/ai_content/assistant_content.h"

#include "utils/json_read.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

// A compact picture of the parts: P(text) C(text) D(json or table) N.
QString sketch(const AssistantParts& parts) {
    // Each part becomes one short token and the tokens are joined by blanks, so a whole parse
    // result compares as a single string and a failure prints the structure at once.
    QStringList out;
    for (const AssistantPart& part : parts) {
        switch (part.kind) {
            case AssistantPartKind::prose:
                out << QStringLiteral("P(%1)").arg(part.text);
                break;
            case AssistantPartKind::code:
                out << QStringLiteral("C(%1)").arg(part.text);
                break;
            case AssistantPartKind::notice:
                out << QStringLiteral("N");
                break;
            case AssistantPartKind::data:
                // A data part's value holds either a table or a JSON value. get_if returns null
                // for the second, and the else branch can then call std::get without risk of a
                // throw.
                if (const auto* table = std::get_if<AssistantTable>(&part.value)) {
                    QStringList rows;
                    for (const QStringList& row : table->rows) {
                        rows << row.join(QLatin1Char(','));
                    }
                    // Cells are joined by commas and rows by semicolons, so headers A and B with
                    // one row read T(A,B;1,2), and a table without rows ends in a bare semicolon.
                    // Both texts go into a single arg() call, which keeps a %1 inside a cell from
                    // being replaced.
                    out << QStringLiteral("T(%1;%2)").arg(table->headers.join(QLatin1Char(',')), rows.join(QLatin1Char(';')));
                } else {
                    out << QStringLiteral("D(%1)").arg(QString::fromStdString(
                               boost::json::serialize(std::get<boost::json::value>(part.value))));
                }
                break;
        }
    }
    return out.join(QLatin1Char(' '));
}

QString nested(int levels) {
    // A "blocks" object whose text holds the same shape, `levels` times over.
    QString text = QStringLiteral("deep");
    for (int i = 0; i < levels; ++i) {
        // The text built so far is stored as a string, not as a nested value, so the parser has to
        // decode one more time for each level. With levels 0 the result is just "deep".
        boost::json::object block{{"type", "text"}, {"text", text.toStdString()}};
        boost::json::object wrapper{{"blocks", boost::json::array{block}}};
        text = QString::fromStdString(boost::json::serialize(wrapper));
    }
    return text;
}

}  // namespace

TEST(AssistantContentParser, CaseTable) {
    // Serializing a JSON string wraps it in quotes and escapes it, so these are the same object
    // encoded as text once and twice over; the parser must unwrap both to the object.
    const QString twice = QString::fromStdString(boost::json::serialize(boost::json::value(R"({"a":1})")));
    const QString thrice = QString::fromStdString(boost::json::serialize(boost::json::value(twice.toStdString())));
    // Structure that cannot be read becomes a notice instead of raw text. A json fence around "not
    // json" gives N, while an sql fence stays code, and a fence left open runs to the end.
    // [2020-2021] starts like a list and fails, so it gives N with prose on both sides; [truest]
    // does not look like JSON and stays prose. In {"a": [1, 2} the brackets never balance, so the
    // notice also swallows the words after it.
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {"", ""},
        {"   \n  ", ""},
        {R"({"name":"Tower","status":"new"})", R"(D({"name":"Tower","status":"new"}))"},
        {"```json\n{\"name\":\"Tower\",\"status\":\"new\"}\n```", R"(D({"name":"Tower","status":"new"}))"},
        {"```\n{\"name\":\"Tower\"}\n```", R"(D({"name":"Tower"}))"},
        {twice, R"(D({"a":1}))"},
        {thrice, R"(D({"a":1}))"},
        {"```JSON\nnot json\n```", "N"},
        {"```sql\n  SELECT 1;\n```", "C(  SELECT 1;\n)"},
        {"```\n```", ""},
        {"intro\n```py\nprint(1)", "P(intro) C(print(1))"},
        {"see [1] for details", "P(see) D([1]) P(for details)"},
        {"between [2020-2021] here", "P(between) N P(here)"},
        {"before {\"a\": [1, 2} after", "P(before) N"},
        {"a [true] b", "P(a) D([true]) P(b)"},
        {"a [truest] b", "P(a [truest] b)"},
        {"| Name | Price |\n|---|:---:|\n| A | 1 |\n| B | 2 |", "T(Name,Price;A,1;B,2)"},
        {"| Name | Price |\n| --- | --- |\n| A | 1 |\n| x | y | z |\ntail",
         "T(Name,Price;A,1) P(| x | y | z |\ntail)"},
        {"| Name | Price |\n|---|---|", "T(Name,Price;)"},
        {"| Field | Value |\n|---|---|\n| a | 1 |\n| b | 2 |\n| a | 3 |", R"(D({"a":"3","b":"2"}))"},
        {QString::fromUtf8("| البيان | القيمة |\n|---|---|\n| أ | ١ |"), QString::fromUtf8(R"(D({"أ":"١"}))")},
        {"| Item | Value |\n|---|---|\n| a | 1 |", "T(Item,Value;a,1)"},
        {"| A | B |\n|---|---|\n| x\\|y | one<br>two |", "T(A,B;x|y,one\ntwo)"},
        {R"({"blocks":[{"type":"text","text":"Hi **there**"},{"type":"chips","items":[{"label":"L","value":"V"},{"text":"T"}]}]})",
         R"(P(Hi **there**) D({"L":"V"}) D({"T":""}))"},
        {R"({"type":"analytics","metrics":{"roi":5}})", R"(D({"roi":5}))"},
        {R"({"type":"sources","items":["plain","{\"k\":1}"]})", R"(P(plain) D({"k":1}))"},
        {R"({"blocks":[{"type":"actions","actions":[]}]})", "N"},
        {R"({"type":"map","lat":1})", "N"},
        {R"([{"type":"text","text":"one"},{"type":"text","content":"two"}])", "P(one) P(two)"},
        {R"({"blocks":"nope","name":"x"})", R"(D({"blocks":"nope","name":"x"}))"},
        {"[1, 2]", "D([1,2])"},
        {"[]", "D([])"},
    };
    // For tables, a row with another number of cells ends the table and turns into prose. A Field
    // and Value header, in English or Arabic, makes an object instead, where the second "a"
    // overwrites the first value but keeps its place; Item and Value stays a table.
    for (const auto& c : cases) {
        EXPECT_EQ(sketch(parseAssistantContent(c.text)), c.expected) << c.text.toStdString();
    }
}

TEST(AssistantContentParser, NestingDeeperThanEightEndsInANotice) {
    // The second argument is the depth to start from, so the limit can be tested without building
    // nested input: 8 is still parsed, 9 is refused even for plain text.
    EXPECT_EQ(sketch(parseAssistantContent(QStringLiteral("hello"), 9)), QStringLiteral("N"));
    EXPECT_EQ(sketch(parseAssistantContent(QStringLiteral("hello"), 8)), QStringLiteral("P(hello)"));
    // Eight texts nested inside blocks still decode; the ninth is too deep.
    EXPECT_EQ(sketch(parseAssistantContent(nested(8))), QStringLiteral("P(deep)"));
    // The outer text is read at depth 0 and every decoded block text one deeper. In nested(8) the
    // word "deep" is reached at depth 8, in nested(9) at depth 9, where a notice replaces it.
    EXPECT_EQ(sketch(parseAssistantContent(nested(9))), QStringLiteral("N"));
    // JSON nested beyond what the decoder accepts is a notice, never raw text.
    const QString pile = QString(200, QLatin1Char('[')) + QString(200, QLatin1Char(']'));
    // The brackets balance, so the span is recognised as one complete value and it is the
    // decoder's nesting limit that refuses it.
    EXPECT_EQ(sketch(parseAssistantContent(pile)), QStringLiteral("N"));
}

TEST(AssistantContentParser, LargeTextParsesWithoutStructureLoss) {
    QString big;
    for (int i = 0; i < 20000; ++i) {
        big += QStringLiteral("line %1 with text\n").arg(i);
    }
    big += QStringLiteral("{\"tail\": true}");
    // The 20000 lines must come out as one prose part, not one part per line, and the object at
    // the very end must still be found.
    const AssistantParts parts = parseAssistantContent(big);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts.at(0).kind, AssistantPartKind::prose);
    EXPECT_EQ(parts.at(1).kind, AssistantPartKind::data);
}

TEST(AssistantContentParser, StructuredValueDecodesOnlyMapsAndLists) {
    EXPECT_TRUE(assistantStructuredValue(QStringLiteral(R"({"a":1})")).is_object());
    // "12" is valid JSON, but a scalar stays the text it was; decoding is kept for objects and
    // lists. A value that is not a string passes through unchanged.
    EXPECT_TRUE(assistantStructuredValue(QStringLiteral("12")).is_string());
    EXPECT_EQ(assistantStructuredValue(boost::json::value(12)), boost::json::value(12));
}

TEST(AssistantFieldKeys, NormaliseAndPrivacy) {
    // Capitals that begin a new word, hyphens and blanks all turn into one underscore, and
    // underscores at the ends are removed. A run of capitals stays one word, so "API-Key" gives
    // api_key and not a_p_i_key.
    for (const auto& [key, normal] :
         {std::pair{"apiKey", "api_key"}, std::pair{"API-Key", "api_key"}, std::pair{"api key", "api_key"},
          std::pair{"Emirates ID", "emirates_id"}, std::pair{"__x__", "x"}, std::pair{"leadId", "lead_id"}}) {
        EXPECT_EQ(assistantFieldKey(QString::fromUtf8(key)), QString::fromUtf8(normal)) << key;
    }
    // These names are compared after normalizing, so "apiKey", "private key" and "accessKey" need
    // no spelling of their own, and a telling word counts anywhere in the name, as in card_pin or
    // tokens_used.
    for (const char* key : {"Password", "apiKey", "X-Authorization", "card_cvv", "tokens_used", "secret_question",
                            "passport_number", "cardNumber", "CVC", "iban", "otp_code", "card_pin", "Cookie",
                            "credential", "private key", "accessKey"}) {
        EXPECT_TRUE(assistantPrivateField(QString::fromUtf8(key))) << key;
    }
    // Words are matched whole: "shipping" and "pinned" contain the letters pin and still stay
    // visible, as does "keys" without a word that makes it an access key.
    for (const char* key : {"name", "phone", "budget_max", "shipping", "pinned", "topic", "hibernate", "keys"}) {
        EXPECT_FALSE(assistantPrivateField(QString::fromUtf8(key))) << key;
    }
}

TEST(AssistantReadableText, FlattensDataAndLeavesPrivateFieldsOut) {
    EXPECT_EQ(assistantReadableText(QString()), QString());
    // The private field disappears with its name, so the reader is not even told that it was
    // there.
    EXPECT_EQ(assistantReadableText(QStringLiteral(R"({"password":"x","name":"Ali"})")), QStringLiteral("name: Ali"));
    // Booleans and null turn into words. The first element of a list stands beside the label and
    // the next ones follow on lines of their own, which gives "lead id: 1" and then "2.5".
    EXPECT_EQ(assistantReadableText(QStringLiteral(R"({"ok":true,"note":null,"lead_id":[1,2.5]})")),
              QStringLiteral("ok: Yes\nnote: Not provided\nlead id: 1\n2.5"));
    // The Arabic flag changes the words for values but not the field names; those change through
    // the label function.
    EXPECT_EQ(assistantReadableText(QStringLiteral(R"({"ok":false,"note":null})"), true),
              QString::fromUtf8("ok: لا\nnote: غير محدد"));
    // Returning nullopt hands the key back to the default wording, its underscores replaced by
    // blanks, so a label function need only know the keys it wants to rename.
    const AssistantLabelFunction label = [](const QString& key) -> std::optional<QString> {
        return key == QLatin1String("ok") ? std::optional<QString>(QStringLiteral("Fine")) : std::nullopt;
    };
    EXPECT_EQ(assistantReadableText(QStringLiteral(R"({"ok":1,"a_b":2})"), false, label),
              QStringLiteral("Fine: 1\na b: 2"));
    // In a table the rule applies to the column: api_key is left out of every row, and the
    // remaining cells are written with their header as label.
    EXPECT_EQ(assistantReadableText(QStringLiteral("| Name | api_key |\n|---|---|\n| A | s3 |\n| B | s4 |")),
              QStringLiteral("Name: A\nName: B"));
    // Markdown marks are removed from prose, and the unreadable [1-2] is replaced by a sentence,
    // since plain text has no notice part to show.
    EXPECT_EQ(assistantReadableText(QStringLiteral("## **Bold** `code` [1-2]")),
              QStringLiteral("Bold code\nSome details could not be displayed. Please ask again."));
}

TEST(AssistantStreamingText, HidesHalfReceivedStructure) {
    // While an answer is still arriving, an open brace or a leading backtick may be the start of
    // structure, so nothing is shown until more is known.
    EXPECT_EQ(assistantStreamingText(QStringLiteral("{\"blocks\":")), QString());
    EXPECT_EQ(assistantStreamingText(QStringLiteral("  `code")), QString());
    EXPECT_EQ(assistantStreamingText(QStringLiteral("__legacy_typing_label__")), QString());
    EXPECT_EQ(assistantStreamingText(QStringLiteral("A **bold** word")), QStringLiteral("A bold word"));
    // Prose ahead of the unfinished object stays visible and loses its trailing blank; only the
    // part from the brace on is held back.
    EXPECT_EQ(assistantStreamingText(QStringLiteral("Working on {\"a\": [")), QStringLiteral("Working on"));
}
