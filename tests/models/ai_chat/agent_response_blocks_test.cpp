// The agent's answers with JSON inside their text become real blocks, and cut-off answers say so.
#include "models/ai_chat/agent_response_blocks.h"

#include <gtest/gtest.h>

namespace {

using agent_response_blocks::incompleteNotice;

// The notice follows the language of the prompt, not its wording, so this one value serves for the
// English prompts in these tests.
const QString kEnglishNotice = incompleteNotice(QStringLiteral("What is the yield?"));

ChatBlock textOf(const QString& text, const QString& type = QStringLiteral("text")) {
    ChatBlock block;
    block.type = type;
    block.text = text;
    return block;
}

// Flattens each block to "type:text" so that whole answers compare as lists. A block without text
// and one with empty text look the same, as in "chips:".
QStringList texts(const QList<ChatBlock>& blocks) {
    QStringList out;
    for (const ChatBlock& block : blocks) {
        out.append(block.type + u':' + block.text.value_or(QString()));
    }
    return out;
}

QStringList expand(const QString& text, const QString& prompt = QStringLiteral("Hi")) {
    return texts(agentResponseBlocks({textOf(text)}, prompt));
}

// `json` as the text of a JSON string.
QString encoded(const QString& json) {
    // Backslashes must be doubled before the quotes are escaped. In the other order a quote would
    // become a backslash and a quote, then two backslashes and a bare quote, which ends the string
    // early. Other characters, such as line breaks, are not escaped, so callers pass none.
    QString out = json;
    out.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + out + u'"';
}

TEST(AgentResponseBlocks, ExpandsFencedWrappedBareAndEncodedJson) {
    const QString wrapped = QStringLiteral(R"({"blocks":[{"type":"text","text":"Hi"}]})");
    const QStringList hi{QStringLiteral("text:Hi")};
    EXPECT_EQ(expand(QStringLiteral("```json\n") + wrapped + QStringLiteral("\n```")), hi);
    // The upper-case fence leaves the whole text as it came, fence included, even though the JSON
    // behind it is valid.
    const QString upperFence = QStringLiteral("```JSON ") + wrapped;
    EXPECT_EQ(expand(upperFence), QStringList{QStringLiteral("text:") + upperFence}) << "only a lower-case fence counts";
    EXPECT_EQ(expand(QStringLiteral(R"( [{"type":"text","text":"Hi"}] )")), hi);
    // A single block needs neither a list nor a "blocks" wrapper around it.
    EXPECT_EQ(expand(QStringLiteral(R"({"type":"text","text":"Hi"})")), hi);
    EXPECT_EQ(expand(encoded(wrapped)), hi);
    EXPECT_EQ(expand(encoded(encoded(wrapped))), hi);
    // Three layers of string encoding are peeled off within one block; this is separate from the
    // nesting of blocks tested further down.
    EXPECT_EQ(expand(encoded(encoded(encoded(wrapped)))), hi);
    EXPECT_EQ(expand(QStringLiteral(R"({"blocks":[{"type":"chips","items":["A"]},{"type":"analytics","metrics":{"k":1}}]})")),
              (QStringList{QStringLiteral("chips:"), QStringLiteral("analytics:")}));
}

TEST(AgentResponseBlocks, CutOffAnswersKeepTheirCompleteBlocksAndAddTheNoticeOnce) {
    // The "{]" sits inside a string, so it must not count as brackets when looking for the end of
    // a complete block. The second block breaks off in its text and is dropped whole.
    EXPECT_EQ(expand(QStringLiteral(R"({"blocks":[{"type":"text","text":"First {]"},{"type":"text","text":"Sec)")),
              (QStringList{QStringLiteral("text:First {]"), QStringLiteral("text:") + kEnglishNotice}));
    EXPECT_EQ(expand(QStringLiteral(R"([{"type":"text","text":"A"},{"type":"chips","items":[)")),
              (QStringList{QStringLiteral("text:A"), QStringLiteral("text:") + kEnglishNotice}));
    const QStringList arabic = expand(QStringLiteral(R"({"blocks":[{"type":"text")"), QStringLiteral("ما هو العائد؟"));
    // A different Arabic prompt must give the same notice. No block was complete, so the notice
    // stands alone.
    EXPECT_EQ(arabic, (QStringList{QStringLiteral("text:") + incompleteNotice(QStringLiteral("ما"))}));
    EXPECT_NE(arabic, (QStringList{QStringLiteral("text:") + kEnglishNotice}));
    // Two cut-off blocks: one notice.
    const QList<ChatBlock> twice = agentResponseBlocks(
        {textOf(QStringLiteral(R"({"blocks":[{"type":"text","text":"A"},{)")), textOf(QStringLiteral(R"([{"type":"text")"))},
        QStringLiteral("q"));
    EXPECT_EQ(texts(twice), (QStringList{QStringLiteral("text:A"), QStringLiteral("text:") + kEnglishNotice}));
    // An answer with no blocks at all gets the notice too, so the result is not empty.
    EXPECT_EQ(texts(agentResponseBlocks({}, QStringLiteral("q"))), (QStringList{QStringLiteral("text:") + kEnglishNotice}));
}

TEST(AgentResponseBlocks, DiscardsUnacceptedTypesAndEmptyBlocks) {
    // The JSON is complete, but its type is not accepted. Nothing is left, and the notice takes
    // its place; in the next case one block remains, so there is no notice.
    EXPECT_EQ(expand(QStringLiteral(R"({"type":"actions","actions":[{"id":"a"}]})")),
              (QStringList{QStringLiteral("text:") + kEnglishNotice}));
    EXPECT_EQ(expand(QStringLiteral(R"({"blocks":[{"type":"image","url":"https://x"},{"type":"text","text":"kept"}]})")),
              (QStringList{QStringLiteral("text:kept")}));

    ChatBlock emptyChips = textOf(QString(), QStringLiteral("chips"));
    ChatBlock projectList = textOf(QString(), QStringLiteral("project_list"));
    // One default project is enough for the list to count as filled, and so is a default map
    // below: what matters is that the data is there, not what it holds.
    projectList.projects.append(ProjectCardData{});
    ChatBlock map = textOf(QString(), QStringLiteral("map"));
    map.map = MapBlockData{};
    // Seven blocks go in and five come out. The chips block with text but no items turns into
    // trimmed text, the empty chips and the blank text go, and the divider stays although it
    // carries nothing. The last text opens with a bracket but is prose, so it is left alone.
    const QList<ChatBlock> out = agentResponseBlocks(
        {textOf(QStringLiteral(" Go on "), QStringLiteral("chips")), emptyChips, textOf(QString(), QStringLiteral("divider")),
         textOf(QStringLiteral("  ")), projectList, map, textOf(QStringLiteral("[see the brochure]"))},
        QStringLiteral("q"));
    EXPECT_EQ(texts(out), (QStringList{QStringLiteral("text:Go on"), QStringLiteral("divider:"),
                                       QStringLiteral("project_list:"), QStringLiteral("map:"),
                                       QStringLiteral("text:[see the brochure]")}));
}

TEST(AgentResponseBlocks, ThreeLevelsExpandAndTheFourthIsDropped) {
    // Each level is a text block whose text is the next level's JSON.
    auto wrap = [](const QString& innerText) {
        // encoded supplies the quotes, which is why %1 stands bare in the template.
        return QStringLiteral(R"({"blocks":[{"type":"text","text":%1}]})").arg(encoded(innerText));
    };
    const QString level3 = QStringLiteral(R"({"blocks":[{"type":"text","text":"deep"}]})");
    EXPECT_EQ(expand(wrap(wrap(level3))), (QStringList{QStringLiteral("text:deep")}));
    // level3 is one level and each wrap adds one, so this makes four. The innermost text is
    // dropped and not shown as raw JSON, which leaves the notice.
    const QStringList fourth = expand(wrap(wrap(wrap(level3))));
    EXPECT_EQ(fourth, (QStringList{QStringLiteral("text:") + kEnglishNotice}));
}

TEST(AgentResponseBlocks, RecognisesBlockJsonOnlyByItsShape) {
    // The check looks at the start and at telling keys, without parsing. An unclosed object
    // passes, and so does "[note]" followed by "blocks":, though neither is valid JSON. A space
    // between fence and "json", or prose before the brace, is enough to fail.
    const struct {
        const char* text;
        bool json;
    } rows[] = {
        {R"({"blocks": [])", true},
        {R"("{\"blocks\":[]}")", true},
        {R"(``` json {"blocks":1})", false},
        {R"(```json {"blocks":1})", true},
        {R"([ { "type" : "sources", "items":[]}])", true},
        {R"({"type":"map"})", false},
        {R"([note] "blocks": later)", true},
        {R"([note] nothing else)", false},
        {R"(Hello {"blocks":[]})", false},
        {"", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(agent_response_blocks::looksLikeBlockJson(QString::fromUtf8(row.text)), row.json) << row.text;
    }
}

}  // namespace
