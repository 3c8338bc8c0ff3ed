// What the AI client sends and how it reads the service's answers, without a network.
#include "models/ai_chat/chat_errors.h"
#include "networks/ai_chat/zelto_chat_wire.h"
#include "utils/json_read.h"

#include <QCoro/QCoroTask>

#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

namespace {

// Builds a history entry. It counts as settled unless pending is set.
ChatMessage message(const QString& role, const QString& text, bool pending = false) {
    ChatMessage m;
    m.role = role;
    m.text = text;
    m.pending = pending;
    return m;
}

TEST(ZeltoChatBodies, AiBodyKeysInOrderWithTheLastTwelveSettledMessages) {
    ChatSendOptions options;
    // Twenty messages with alternating roles, the even ones from the user. Number 19 is still
    // pending, and 3 and 17 hold only spaces.
    for (int i = 0; i < 20; ++i) {
        const bool pending = i == 19;
        const bool blank = i == 3 || i == 17;
        options.recent.append(message(i % 2 == 0 ? QStringLiteral("user") : QStringLiteral("assistant"),
                                      blank ? QStringLiteral("  ") : QStringLiteral(" m%1").arg(i), pending));
    }
    const boost::json::object body = zelto_chat_wire::aiBody(QStringLiteral("Hi"), ChatMode::law, options);
    std::vector<std::string> keys;
    // A Boost.JSON object is walked in insertion order, so this list shows the order in which the
    // body was written.
    for (const auto& entry : body) {
        keys.emplace_back(entry.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"mode", "message", "model", "session_id", "recent_messages"}));
    EXPECT_EQ(body.at("mode"), "law");
    // Without a session the key stays in the body as null and is not left out.
    EXPECT_TRUE(body.at("session_id").is_null());
    const auto& recent = body.at("recent_messages").as_array();
    ASSERT_EQ(recent.size(), 12U);
    // Seventeen kept (0..18 without 3 and 17): the last twelve start at m6.
    EXPECT_EQ(boost::json::serialize(recent.front()), R"({"role":"user","text":" m6"})");
    // Number 19 is pending and 17 is blank, so 18 comes last. The leading space shows that texts
    // are tested for being blank but sent untrimmed.
    EXPECT_EQ(boost::json::serialize(recent.back()), R"({"role":"user","text":" m18"})");

    ChatSendOptions few;
    // Below the limit of twelve, all the messages are sent.
    few.recent = {message("user", "a"), message("assistant", "b"), message("user", "c")};
    few.sessionId = QString();
    EXPECT_EQ(zelto_chat_wire::aiBody("x", ChatMode::chat, few).at("recent_messages").as_array().size(), 3U);
    EXPECT_TRUE(zelto_chat_wire::aiBody("x", ChatMode::chat, few).at("session_id").is_null()) << "empty is none";
}

TEST(ZeltoChatBodies, ImageMapsAndFollowUpBodies) {
    ChatSendOptions image;
    // The mode key wins over the ChatMode argument: the call below passes chat, yet the body says
    // "image".
    image.modeKey = QStringLiteral("image");
    image.level = QStringLiteral("high");
    image.imageType = QStringLiteral("auto");
    image.enhance = true;
    image.sessionId = QStringLiteral("s1");
    image.mapContext = boost::json::object{{"projects", boost::json::array{}}};
    // Comparing the serialised text checks the key order too: the image options stand between
    // model and session_id, and map_context comes last.
    EXPECT_EQ(boost::json::serialize(zelto_chat_wire::aiBody("Draw", ChatMode::chat, image)),
              R"({"mode":"image","message":"Draw","model":"auto","level":"high","image_type":"auto",)"
              R"("image_enhance":true,"session_id":"s1","recent_messages":[],"map_context":{"projects":[]}})");
    ChatSendOptions emptyKey;
    // Set but empty counts as not set. The mode falls back to the ChatMode argument, and level is
    // left out.
    emptyKey.modeKey = QString();
    emptyKey.level = QString();
    EXPECT_EQ(boost::json::serialize(zelto_chat_wire::aiBody("Q", ChatMode::law, emptyKey)),
              R"({"mode":"law","message":"Q","model":"auto","session_id":null,"recent_messages":[]})");
}

TEST(ZeltoChatBodies, AgentBodyCarriesPlatformAttachmentsAndInsight) {
    ChatSendOptions options;
    options.useAgent = true;
    // The agent body below contains neither this mode key nor the recent messages.
    options.modeKey = QStringLiteral("law");
    options.recent = {message("user", "old")};
    // Without a version, attachments or an insight their keys are absent, while a missing session
    // is still written as null.
    EXPECT_EQ(boost::json::serialize(zelto_chat_wire::agentBody("Hi", options, std::nullopt, std::nullopt)),
              R"({"platform":"windows","message":"Hi","channel":"app","session_id":null})");
    options.sessionId = QStringLiteral("s");
    options.attachmentIds = {QStringLiteral("a1"), QStringLiteral("a2")};
    EXPECT_EQ(boost::json::serialize(
                  zelto_chat_wire::agentBody("Hi", options, QStringLiteral("ins-1"), QStringLiteral("26.10.15"))),
              R"({"platform":"windows","app_version":"26.10.15","message":"Hi","channel":"app","session_id":"s",)"
              R"("attachments":["a1","a2"],"insight_id":"ins-1"})");
}

TEST(ZeltoChatReplies, SendReplyMustBeAnObject) {
    // The entry 7 is not an object and is skipped without failing the reply. The reply names no
    // session, so the id passed in, here empty, is the one returned.
    const ChatSendResult result = zelto_chat_wire::readSendReply(R"({"blocks":[{"type":"text","text":"A"},7]})", QString());
    EXPECT_EQ(result.blocks.size(), 1);
    EXPECT_EQ(result.sessionId, QString());
    // An array, a bare string, an empty body and cut-off JSON can all be caught as the same error
    // type.
    for (const char* bad : {"[1]", "\"text\"", "", "{\"blocks\":"}) {
        EXPECT_THROW((void)zelto_chat_wire::readSendReply(bad, std::nullopt), json_read::JsonReadError) << bad;
    }
    // The body is quoted in the message but cut: 5000 bytes must give fewer than 700 characters.
    const QString quoted = zelto_chat_wire::sendFailureMessage(502, QByteArray(5000, 'x'));
    EXPECT_TRUE(quoted.startsWith(QStringLiteral("Zelto Chat HTTP 502: xxx")));
    EXPECT_LT(quoted.size(), 700);
}

// Whether reading `body` aside fails as the reader does on the spot.
QCoro::Task<bool> failsAsTheReaderDoes(QByteArray body) {
    // Both the call and the co_await stand inside the try, so an error counts whichever of them
    // raises it. Other exception types go on to the caller.
    try {
        QCoro::Task<ChatSendResult> reading =
            zelto_chat_wire::readSendReplyAside(std::move(body), std::nullopt);
        (void)co_await std::move(reading);
    } catch (const json_read::JsonReadError&) {
        co_return true;
    }
    co_return false;
}

TEST(ZeltoChatReplies, ALargeReplyIsReadAsideWithTheSameResultAndTheSameErrors) {
    // The text alone is as long as the threshold, so the JSON around it takes the whole reply past
    // it.
    const QByteArray text(static_cast<qsizetype>(zelto_chat_wire::kReadOnWorkerFrom), 'a');
    const QByteArray large = R"({"session_id":"s-9","blocks":[{"type":"text","text":")" + text + R"("}]})";
    const ChatSendResult read = QCoro::waitFor(zelto_chat_wire::readSendReplyAside(large, std::nullopt));
    EXPECT_EQ(read.sessionId, QStringLiteral("s-9"));
    ASSERT_EQ(read.blocks.size(), 1);
    // Each 'a' is one byte and one character, so equal sizes mean that nothing was cut.
    EXPECT_EQ(read.blocks.first().text->size(), text.size());
    // Spaces are legal inside a JSON array, so this parses. It fails because the top level is not
    // an object, and the padding takes it past the threshold.
    const QByteArray broken =
        "[" + QByteArray(static_cast<qsizetype>(zelto_chat_wire::kReadOnWorkerFrom), ' ') + "1]";
    EXPECT_TRUE(QCoro::waitFor(failsAsTheReaderDoes(broken)));
    // A short reply through the same function. It names no session, so the id passed in is kept.
    const ChatSendResult small =
        QCoro::waitFor(zelto_chat_wire::readSendReplyAside(R"({"blocks":[]})", QStringLiteral("s-1")));
    EXPECT_EQ(small.sessionId, QStringLiteral("s-1"));
}

TEST(ZeltoChatVoice, SessionAnswers) {
    // The blank lead-in before v=0 is accepted. The limit is read from text, and 30 is raised to
    // the minimum of 60.
    const AgentVoiceConnection ok = zelto_chat_wire::readVoiceConnection(
        R"({"session_id":"v1","sdp":"  \nv=0\r\no=- 1","max_seconds":"30","heartbeat_supported":true})");
    EXPECT_EQ(ok.sessionId, QStringLiteral("v1"));
    EXPECT_EQ(ok.maxSeconds, 60);
    EXPECT_TRUE(ok.heartbeatSupported);
    // The upper bound is 900 seconds, so 2000 is cut to that.
    EXPECT_EQ(zelto_chat_wire::readVoiceConnection(R"({"session_id":"v","sdp":"v=0","max_seconds":2000})").maxSeconds, 900);
    const AgentVoiceConnection plain = zelto_chat_wire::readVoiceConnection(
        R"({"session_id":"v","sdp":"v=0","heartbeat_supported":"true"})");
    // With no limit in the answer, 600 seconds apply.
    EXPECT_EQ(plain.maxSeconds, 600);
    // Only the boolean true switches the heartbeat on; the text "true" does not.
    EXPECT_FALSE(plain.heartbeatSupported);
    // The first has a description that does not begin with v=0, the second no session id. Both end
    // in the same message.
    for (const char* bad : {R"({"session_id":"v","sdp":"x=0"})", R"({"sdp":"v=0"})"}) {
        try {
            (void)zelto_chat_wire::readVoiceConnection(bad);
            ADD_FAILURE() << bad;
        } catch (const AgentVoiceUnavailable& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Voice is currently unavailable. You can continue with text."));
        }
    }
}

TEST(ZeltoChatVoice, ErrorTextsByStatusAndRateLimitMessage) {
    // Only the 429 rows vary the body, since there the server's message picks the text. A message
    // that is not a string, or a body that is no JSON object, gets the general rate-limit text.
    // The last two rows show the fallback for statuses without a text of their own.
    const struct {
        int status;
        const char* body;
        const char* text;
    } rows[] = {
        {401, "", "Your session expired. Sign in again to use voice."},
        {403, "", "Voice is not available for this account."},
        {404, "", "Voice is not available on this server yet. You can continue with text."},
        {409, "", "End your other voice conversation, then try again."},
        {429, R"({"message":"Your message limit has been reached."})", "Your AI message limit has been reached."},
        {429, R"({"message":"Your AI credits are unavailable."})",
         "Your AI credits are unavailable. Check your AI credit balance."},
        {429, R"({"message":"Daily voice session limit reached."})",
         "Your daily voice session limit has been reached. Try again tomorrow."},
        {429, R"({"message":"slow down"})", "Voice is temporarily rate-limited. Please wait a moment and try again."},
        {429, R"({"message":3})", "Voice is temporarily rate-limited. Please wait a moment and try again."},
        {429, "<html>", "Voice is temporarily rate-limited. Please wait a moment and try again."},
        {429, "[]", "Voice is temporarily rate-limited. Please wait a moment and try again."},
        {502, "", "The voice service could not connect. Please try again shortly."},
        {504, "", "The voice service could not connect. Please try again shortly."},
        {503, "", "Voice is currently unavailable. You can continue with text."},
        {500, "", "Voice could not connect. Please check your connection and try again."},
        {200, "", "Voice could not connect. Please check your connection and try again."},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(zelto_chat_wire::agentVoiceHttpError(row.status, row.body), QString::fromUtf8(row.text))
            << row.status << " " << row.body;
    }
}

TEST(ZeltoChatPaths, OnlyRelativePathsAndEncodedSegments) {
    // The colon in the last path belongs to the query, so it is not taken for a scheme.
    for (const char* ok : {"zelto-chat/chat", "zelto-chat/conversations?scope=ai", "v1/zelto-agent/x?a=b:c"}) {
        EXPECT_TRUE(zelto_chat_wire::isRelativePath(QString::fromLatin1(ok))) << ok;
    }
    // Refused are schemes in either letter case, a leading slash or backslash, blank paths, and
    // empty or dot segments. The dots are recognised in percent-encoded form too, and a query
    // after them does not hide them.
    for (const char* refused : {"https://evil.example/x", "HTTP://evil", "//evil.example/x", "/api/x", "ftp://x",
                                "javascript:alert(1)", "", "  ", "\\\\host\\x", "zelto-chat/conversations/..",
                                "zelto-chat/conversations/.", "zelto-chat/conversations/%2E%2e", "zelto-chat/conversations/",
                                "zelto-chat//x", "zelto-chat/conversations/..?scope=ai"}) {
        EXPECT_FALSE(zelto_chat_wire::isRelativePath(QString::fromLatin1(refused))) << refused;
    }
    // Encoding the slash and the question mark keeps an id within one segment, where it can
    // neither add a level nor start a query.
    EXPECT_EQ(zelto_chat_wire::pathSegment(QStringLiteral("a/b c?d")), QStringLiteral("a%2Fb%20c%3Fd"));
    // A server id of dots never steps out of its collection: the path it makes is refused.
    for (const char* id : {"..", ".", ""}) {
        EXPECT_FALSE(zelto_chat_wire::isRelativePath(QStringLiteral("zelto-chat/conversations/") +
                                                     zelto_chat_wire::pathSegment(QString::fromLatin1(id))))
            << id;
    }
    // Only a segment made up of nothing but dots is refused, so an id that merely begins with them
    // still works.
    EXPECT_TRUE(zelto_chat_wire::isRelativePath(QStringLiteral("zelto-chat/conversations/") +
                                                zelto_chat_wire::pathSegment(QStringLiteral("..a"))));
}

}  // namespace
