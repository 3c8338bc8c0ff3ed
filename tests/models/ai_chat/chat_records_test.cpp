// The AI chat's records read the back end's answers tolerantly and write blocks back in a fixed order.
#include "models/ai_chat/agent_records.h"
#include "models/ai_chat/chat_errors.h"
#include "models/ai_chat/chat_records.h"
#include "utils/json_read.h"

#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

namespace {

// The root has to be an object, since as_object() throws on any other kind and the test then stops
// instead of reading an empty record. Fixtures whose root is a list go to json_read::parse
// directly.
boost::json::object objectOf(const char* text) {
    return json_read::parse(text).as_object();
}

ChatBlock blockOf(const char* text) {
    return ChatBlock::fromJson(objectOf(text));
}

// Three sources feed one items list: a list of strings or objects, an analytics metrics object,
// and an analytics notes list. The type decides whether the last two are looked at, which is why
// the same metrics key gives nothing on a chips block.
TEST(ChatBlockReading, ItemsFromObjectsListsAndAnalyticsFallbacks) {
    const ChatBlock metrics = blockOf(R"({"type":"analytics","metrics":{"Yield":"6.1%","Price":1250.5}})");
    ASSERT_EQ(metrics.items.size(), 2);
    // Each metrics pair becomes a chip with the key as its text, the value as its value and no id.
    // The chips follow the order of the keys in the JSON, and the number 1250.5 arrives as text.
    EXPECT_EQ(metrics.items[0], (ChatChip{QString(), QStringLiteral("Yield"), QStringLiteral("6.1%")}));
    EXPECT_EQ(metrics.items[1], (ChatChip{QString(), QStringLiteral("Price"), QStringLiteral("1250.5")}));

    // A null items counts as missing, so the reader goes on to notes, where a plain string becomes
    // a chip's text.
    const ChatBlock notes = blockOf(R"({"type":"analytics","items":null,"notes":["a"]})");
    ASSERT_EQ(notes.items.size(), 1);
    EXPECT_EQ(notes.items[0].text, QStringLiteral("a"));
    EXPECT_TRUE(blockOf(R"({"type":"chips","metrics":{"a":1}})").items.isEmpty()) << "fallbacks are analytics only";

    const ChatBlock chips =
        blockOf(R"({"type":"chips","items":["  Hi there ",{"label":"Area","prompt":"Show area"},7,{"id":"x"}]})");
    // Four elements give two chips. The string is trimmed, the object takes its text from label
    // and its value from prompt, the bare 7 is dropped, and the object with an id alone is dropped
    // because it has neither text nor value.
    ASSERT_EQ(chips.items.size(), 2);
    EXPECT_EQ(chips.items[0], (ChatChip{QString(), QStringLiteral("Hi there"), QString()}));
    EXPECT_EQ(chips.items[1], (ChatChip{QString(), QStringLiteral("Area"), QStringLiteral("Show area")}));
    EXPECT_TRUE(blockOf(R"({"type":"chips","items":"nope"})").items.isEmpty());
}

TEST(ChatBlockReading, ChipTextTakesTheFirstUsableKey) {
    // Each row makes one key unusable or leaves it out, so that a later one has to answer: a blank
    // title gives way to name, an object under text gives way to label, and an empty value gives
    // way to prompt. In the fourth row note supplies the text and description the value. Booleans
    // and numbers are turned into text, and texts are trimmed.
    const struct {
        const char* json;
        const char* text;
        const char* value;
    } cases[] = {
        {R"({"title":"  ","name":" Marina "})", "Marina", ""},
        {R"({"text":true})", "true", ""},
        {R"({"text":{"a":1},"label":"L"})", "L", ""},
        {R"({"note":3,"description":" d "})", "3", "d"},
        {R"({"text":"t","value":"","prompt":"p"})", "t", "p"},
    };
    for (const auto& c : cases) {
        // The chip is read directly, not through a block, so the block's dropping of unusable
        // elements plays no part here.
        const ChatChip chip = ChatChip::fromJson(objectOf(c.json));
        EXPECT_EQ(chip.text, QString::fromUtf8(c.text)) << c.json;
        EXPECT_EQ(chip.value, QString::fromUtf8(c.value)) << c.json;
    }
}

TEST(ChatBlockReading, TextContentUrlAndNumbers) {
    // Blank text passes the turn to content, but content counts only as a string: the 12 on the
    // next line gives no text, while the number 5 under text itself is accepted. Blankness decides
    // which key is used; it does not trim the value that is kept.
    EXPECT_EQ(blockOf(R"({"type":"text","text":"  ","content":"From content"})").text, QStringLiteral("From content"));
    EXPECT_EQ(blockOf(R"({"type":"text","text":" ","content":12})").text, std::nullopt);
    EXPECT_EQ(blockOf(R"({"type":"text","text":" Hi "})").text, QStringLiteral(" Hi ")) << "kept untrimmed";
    EXPECT_EQ(blockOf(R"({"type":"text","text":5})").text, QStringLiteral("5"));
    EXPECT_EQ(blockOf(R"({})").type, QString());

    // The null url is skipped and imageUrl is taken ahead of image. Whichever key supplied the
    // address, it is written back under url, so the answer's own spelling does not survive a round
    // trip.
    const ChatBlock image = blockOf(R"({"type":"image","url":null,"imageUrl":"https://x/a.png","image":"b"})");
    EXPECT_EQ(image.url, QStringLiteral("https://x/a.png"));
    EXPECT_EQ(boost::json::serialize(image.toJson()), R"({"type":"image","url":"https://x/a.png"})");

    // Four pin elements leave three pins: the bare "x" is dropped, so the pin with the text id
    // moves from position 3 to position 2. Coordinates sent as text are read as numbers.
    const ChatBlock map = blockOf(
        R"({"type":"map","map":{"pins":[{"id":"p","lat":"25.1","lng":"55.3","projectId":"42","title":"T"},
                                        {"projectId":12.0},"x",{"projectId":" DXB-20160 "}]}})");
    ASSERT_TRUE(map.map);
    // The map object carries only pins, so centre and zoom come from the defaults. A change to
    // those defaults has to be made here too.
    EXPECT_DOUBLE_EQ(map.map->lat, 25.2048);
    EXPECT_DOUBLE_EQ(map.map->lng, 55.2708);
    EXPECT_DOUBLE_EQ(map.map->zoom, 11);
    ASSERT_EQ(map.map->pins.size(), 3);
    EXPECT_DOUBLE_EQ(map.map->pins[0].lat, 25.1);
    EXPECT_DOUBLE_EQ(map.map->pins[0].lng, 55.3);
    EXPECT_EQ(map.map->pins[0].projectId, QStringLiteral("42"));
    // 12.0 is parsed as a double and not as an integer, so no project id is taken from it, yet the
    // pin itself stays in the list.
    EXPECT_EQ(map.map->pins[1].projectId, std::nullopt) << "a decimal project id gives none";
    EXPECT_EQ(map.map->pins[2].projectId, QStringLiteral("DXB-20160")) << "text ids are keys of their own";
    EXPECT_EQ(boost::json::serialize(map.map->pins[2].toJson().at("projectId")), R"("DXB-20160")");
    // The id is held as text in both cases and its form decides how it is written: "42" goes out
    // as the bare number 42, whereas DXB-20160 goes out as a quoted string.
    EXPECT_EQ(boost::json::serialize(map.map->pins[0].toJson().at("projectId")), "42") << "numbers stay numbers";
    EXPECT_FALSE(blockOf(R"({"type":"map","map":[1]})").map);

    const ChatBlock list = blockOf(
        R"({"type":"project_list","projects":[{"id":"7","minPrice":"1,250,000","maxPrice":"call us","minArea":900},
                                              {"id":7.5,"maxArea":true}]})");
    ASSERT_EQ(list.projects.size(), 2);
    // Amounts sent as text may carry thousands separators, so "1,250,000" reads as 1250000, while
    // "call us" gives no price rather than zero. An id of 7.5 leaves the id empty but keeps the
    // card, and true is not taken as an area.
    EXPECT_EQ(list.projects[0].id, QStringLiteral("7"));
    EXPECT_EQ(list.projects[0].minPrice, 1250000.0);
    EXPECT_EQ(list.projects[0].maxPrice, std::nullopt);
    EXPECT_EQ(list.projects[0].minArea, 900.0);
    EXPECT_EQ(list.projects[1].id, QString());
    EXPECT_EQ(list.projects[1].maxArea, std::nullopt);
}

TEST(ChatBlockWriting, KeysInOrderAndRoundTrip) {
    // Every key a block can write in this test stands here in the order toJson() uses, so moving a
    // key in either place breaks the comparison. Amounts are spelled as decimals on purpose: the
    // records hold doubles, and a plain 1 would parse as an integer and serialize differently from
    // 1.0.
    const char* full = R"({"type":"x","text":"t","title":"T","items":[{"id":"1","text":"a","value":"b"}],)"
                       R"("projects":[{"id":3,"name":"N","status":"S","district":"D","minPrice":1.5E0}],)"
                       R"("map":{"lat":1.0,"lng":2.0,"zoom":3.0,"pins":[{"id":"p","lat":0.0,"lng":0.0,"title":"",)"
                       R"("projectId":9}]},"actions":[{"id":"a","title":"Go","action":"open_url","payload":{"u":1}}],)"
                       R"("flip":{"purchasePrice":1.0,"renovationCost":2.0,"sellingPrice":3.0,"fees":4.0,"profit":5.0,)"
                       R"("roi":6.0},"comparison":[{"label":"L","valueA":"A","valueB":"B"}],"url":"u"})";
    const ChatBlock block = blockOf(full);
    // The expected text is parsed and serialized again instead of being compared as typed, so both
    // sides share the library's spelling of doubles and only keys, order and values can differ.
    EXPECT_EQ(boost::json::serialize(block.toJson()), boost::json::serialize(json_read::parse(full)));
    EXPECT_EQ(ChatBlock::fromJson(block.toJson()), block);
    // Empty lists and a value of the wrong kind leave no key behind; the type alone is written.
    EXPECT_EQ(boost::json::serialize(blockOf(R"({"type":"divider","items":[],"actions":"x"})").toJson()),
              R"({"type":"divider"})");
    // A payload that is not an object becomes an empty one, and the button is still kept, which
    // the index 0 relies on.
    EXPECT_TRUE(blockOf(R"({"type":"actions","actions":[{"payload":[1]}]})").actions[0].payload.empty());
}

TEST(ChatBlockLists, OnlyObjectElementsOfAList) {
    // The number and the string between the two objects are skipped without failing the list, so
    // four elements give two blocks.
    EXPECT_EQ(chat_blocks::listFromJson(json_read::parse(R"([{"type":"text"},3,"x",{"type":"divider"}])")).size(), 2);
    // A single block object under "blocks" is not treated as a list of one; it reads as no blocks,
    // the same as a string or a missing key.
    for (const char* answer : {R"({"blocks":{"type":"text"}})", R"({"blocks":"text"})", R"({})"}) {
        EXPECT_TRUE(chat_blocks::blocksOf(objectOf(answer)).isEmpty()) << answer;
    }
}

TEST(ChatListRecords, ReadWithTheirDefaults) {
    const ChatConversation untitled =
        ChatConversation::fromJson(objectOf(R"({"id":5,"mode":"MAPS","created_at":"2026-03-01T10:00:00Z"})"));
    EXPECT_EQ(untitled.id, QStringLiteral("5"));
    EXPECT_EQ(untitled.mode, ChatMode::maps);
    EXPECT_EQ(untitled.title, QStringLiteral("New chat"));
    ASSERT_TRUE(untitled.lastActivityAt);
    // The time is converted to UTC before comparing, so the test does not depend on the zone the
    // record keeps it in.
    EXPECT_EQ(untitled.lastActivityAt->toUTC(), QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC));
    EXPECT_FALSE(ChatConversation::fromJson(objectOf(R"({"last_activity_at":"soon","created_at":"2026-03-01"})"))
                     .lastActivityAt)
        << "an unreadable last activity does not fall back";
    // A mode outside the known ones falls back to chat, so a new mode on the back end does not
    // make the conversation unreadable.
    EXPECT_EQ(ChatConversation::fromJson(objectOf(R"({"mode":"legal"})")).mode, ChatMode::chat);

    // A balance of 12.5 is not a whole number and reads as 0, while whole numbers sent as text are
    // accepted. The flag is stricter: the string "true" does not switch credits on, only the JSON
    // boolean does.
    EXPECT_EQ(CreditInfo::fromJson(objectOf(R"({"enabled":true,"balance":12.5,"monthly_allowance":"300"})")),
              (CreditInfo{true, 0, 300}));
    EXPECT_EQ(CreditInfo::fromJson(objectOf(R"({"enabled":"true","balance":"7"})")), (CreditInfo{false, 7, 0}));

    // A null label is replaced by the key, and a capability that is a number is kept as text
    // instead of being skipped.
    const AiModelOption model = AiModelOption::fromJson(objectOf(R"({"key":"gpt","label":null,"capabilities":["a",2]})"));
    EXPECT_EQ(model.label, QStringLiteral("gpt"));
    EXPECT_EQ(model.capabilities, (QStringList{QStringLiteral("a"), QStringLiteral("2")}));

    // The title is looked for in title, then label, then key, so a mode with a key has something
    // to show.
    const ChatModeOption mode = ChatModeOption::fromJson(objectOf(R"({"key":"law","title":null,"label":"Legal"})"));
    EXPECT_EQ(mode.title, QStringLiteral("Legal"));
    EXPECT_EQ(mode.icon, QStringLiteral("auto_awesome"));
    EXPECT_EQ(ChatModeOption::fromJson(objectOf(R"({"key":"k"})")).title, QStringLiteral("k"));

    // Saved items hold a numeric id, so "14" is converted here, in contrast to conversations,
    // whose ids stay text. A missing type means answer.
    const SavedItem saved = SavedItem::fromJson(objectOf(R"({"id":"14","ref_id":"s-1"})"));
    EXPECT_EQ(saved.id, 14);
    EXPECT_EQ(saved.type, QStringLiteral("answer"));
    EXPECT_EQ(saved.refId, QStringLiteral("s-1"));
    EXPECT_EQ(AgentAttachmentInfo::fromJson(objectOf(R"({"id":"a"})")).name, QStringLiteral("Attachment"));

    // Access is compared with its exact case, unlike the chat mode: "Approval" is not recognised
    // and falls back to "read".
    EXPECT_EQ(ZeltoAgentCapability::fromJson(objectOf(R"({"access":"Approval"})")).access, QStringLiteral("read"));
    const ZeltoAgentCapability approval = ZeltoAgentCapability::fromJson(objectOf(R"({"access":"approval"})"));
    EXPECT_EQ(approval.access, QStringLiteral("approval"));
    EXPECT_EQ(approval.category, QStringLiteral("More"));
}

TEST(ChatListRecords, ConversationDetailAndStoredMessages) {
    // The conversation has no id, so the requested one passed as second argument is used. The
    // stray 2 among the messages and the 1 among the blocks are dropped, which leaves two messages
    // and one block in the first of them.
    const ConversationDetail detail = ConversationDetail::fromJson(
        objectOf(R"({"conversation":{"mode":"law"},"messages":[{"text":"Hi","at":"bad","blocks":[{"type":"text"},1]},
                    2,{"role":"user","text":"Q","at":"2026-01-02T03:04:05Z","model":"m","mode":"law"}]})"),
        QStringLiteral("req"));
    EXPECT_EQ(detail.id, QStringLiteral("req"));
    EXPECT_EQ(detail.mode, ChatMode::law);
    ASSERT_EQ(detail.messages.size(), 2);
    // A message without a role is taken as the assistant's.
    EXPECT_EQ(detail.messages[0].role, QStringLiteral("assistant"));
    EXPECT_TRUE(detail.messages[0].at.isValid()) << "an unreadable time is now";
    EXPECT_EQ(detail.messages[0].blocks.size(), 1);
    EXPECT_EQ(detail.messages[1].modelKey, QStringLiteral("m"));
    EXPECT_EQ(detail.messages[1].mode, QStringLiteral("law"));
    EXPECT_FALSE(detail.messages[1].pending);
    EXPECT_TRUE(ConversationDetail::fromJson(objectOf("{}"), QStringLiteral("r")).messages.isEmpty());

    // Only the fields named in the braces change; those left out keep the values of the message
    // copied from, as the model key and role below show.
    const ChatMessage changed =
        detail.messages[1].copyWith({.text = QStringLiteral("new"), .suggestedMode = QStringLiteral("maps")});
    EXPECT_EQ(changed.text, QStringLiteral("new"));
    EXPECT_EQ(changed.suggestedMode, QStringLiteral("maps"));
    EXPECT_EQ(changed.modelKey, QStringLiteral("m"));
    EXPECT_EQ(changed.role, QStringLiteral("user"));
}

TEST(ChatSendResultReading, SessionBalanceBlocksAndLimit) {
    // With no session_id in the answer the id passed in is kept. An object under blocks reads as
    // no blocks, and a missing limited flag as false.
    const ChatSendResult kept = ChatSendResult::fromJson(objectOf(R"({"balance":"12","blocks":{}})"), QStringLiteral("s1"));
    EXPECT_EQ(kept.sessionId, QStringLiteral("s1"));
    EXPECT_EQ(kept.balance, 12);
    EXPECT_TRUE(kept.blocks.isEmpty());
    EXPECT_FALSE(kept.limited);
    // Here the answer brings its own session id. The unreadable balance becomes nullopt and not 0,
    // so a caller can tell an unknown balance from an empty one; CreditInfo makes no such
    // distinction.
    const ChatSendResult fresh = ChatSendResult::fromJson(
        objectOf(R"({"balance":"n/a","session_id":"s2","suggested_mode":"maps","limited":true,"model":"m"})"),
        std::nullopt);
    EXPECT_EQ(fresh.sessionId, QStringLiteral("s2"));
    EXPECT_EQ(fresh.balance, std::nullopt);
    EXPECT_EQ(fresh.suggestedMode, QStringLiteral("maps"));
    EXPECT_TRUE(fresh.limited);
    EXPECT_EQ(ChatSendResult::fromJson(objectOf("{}"), std::nullopt).sessionId, QString());
}

TEST(ChatModes, FromApiAndKeys) {
    // The whole word must match, whatever its case: "LAW" is law, but "lawn" falls back to chat,
    // as does an absent value.
    EXPECT_EQ(ChatModeX::fromApi(QStringLiteral("LAW")), ChatMode::law);
    EXPECT_EQ(ChatModeX::fromApi(QStringLiteral("lawn")), ChatMode::chat);
    EXPECT_EQ(ChatModeX::fromApi(std::optional<QString>()), ChatMode::chat);
    EXPECT_EQ(ChatModeX::apiKey(ChatMode::maps), QStringLiteral("maps"));
}

TEST(AgentNames, ValidAndInvalid) {
    // The no-break space and the em space count as blanks too: runs of them shrink to one plain
    // space and those at the ends go.
    EXPECT_EQ(normalizeAgentName(QStringLiteral(" \u00a0Nora   \u2003Atlas  ")), QStringLiteral("Nora Atlas"));
    const char* valid[] = {"  Nora   Atlas ", "O'Neil", "Jean-Luc", "أطلس", "A1", "Nora’s", "J. R."};
    for (const char* name : valid) {
        EXPECT_TRUE(validAgentName(QString::fromUtf8(name))) << name;
    }
    // The rows cover a single letter, digits without a letter, signs other than those in the valid
    // names, 41 characters and an empty name. Tab and line break are refused although blanks
    // elsewhere are collapsed, so normalizing must not turn them into spaces before they are
    // checked.
    const QString invalid[] = {QStringLiteral("N"), QStringLiteral("12345"), QStringLiteral("Nora!"),
                               QString(41, QLatin1Char('a')), QStringLiteral("No\tra"), QStringLiteral("No_ra"),
                               QStringLiteral("Nora\U0001F600"), QStringLiteral("No\nra"), QString()};
    for (const QString& name : invalid) {
        EXPECT_FALSE(validAgentName(name)) << name.toStdString();
    }
    // Together with the 41 letters above this fixes the upper limit at exactly 40.
    EXPECT_TRUE(validAgentName(QString(40, QLatin1Char('a'))));

    EXPECT_EQ(ZeltoAgentProfile::fromJson(objectOf(R"({"display_name":"  Nora  Atlas "})")).displayName,
              QStringLiteral("Nora Atlas"));
    // The profile is the strict one among these records: without a valid display name it throws
    // instead of supplying a default, so callers have to handle ZeltoChatFormatError.
    for (const char* bad : {R"({"display_name":"!"})", R"({"display_name":12})", R"({})"}) {
        EXPECT_THROW((void)ZeltoAgentProfile::fromJson(objectOf(bad)), ZeltoChatFormatError) << bad;
    }
}

TEST(AgentWorkspaceSummary, WrappedOrNotAndNeverFailing) {
    // The same five sections are read twice, once as the root and once inside a "data" object, and
    // both readings must give identical counts.
    const char* inner = R"({"health":{"score":"81"},"leads":{"overdue_followups":4},"deals":{"crm_pipeline_count":9},)"
                        R"("tickets":{"open":3,"urgent":1},"engagement":{"period_sessions":12}})";
    const auto plain = ZeltoAgentWorkspaceSummary::fromJson(json_read::parse(inner));
    const auto wrapped =
        ZeltoAgentWorkspaceSummary::fromJson(json_read::parse(std::string(R"({"data":)") + inner + "}"));
    for (const auto& summary : {plain, wrapped}) {
        EXPECT_EQ(summary.healthScore, 81);
        EXPECT_EQ(summary.overdueFollowUps, 4);
        EXPECT_EQ(summary.pipelineCount, 9);
        EXPECT_EQ(summary.openTickets, 3);
        EXPECT_EQ(summary.urgentTickets, 1);
        EXPECT_EQ(summary.periodSessions, 12);
    }
    // Each section fails in its own way: a list where an object is expected, a fraction where a
    // whole number is expected, and a word that is no number. All three end as 0 without an
    // exception, and so does a root that is a list.
    const auto odd = ZeltoAgentWorkspaceSummary::fromJson(
        json_read::parse(R"({"tickets":[1],"health":{"score":12.5},"leads":{"overdue_followups":"three"}})"));
    EXPECT_EQ(odd.openTickets, 0);
    EXPECT_EQ(odd.healthScore, 0);
    EXPECT_EQ(odd.overdueFollowUps, 0);
    EXPECT_EQ(ZeltoAgentWorkspaceSummary::fromJson(json_read::parse("[1]")).healthScore, 0);
}

}  // namespace
