// Tests for the dynamic-block calls: the request path, the event body, and answers from the loopback.
#include "network_test_support.h"

#include "networks/rest_apis_blocks.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

namespace {

using network_tests::NetworkFixture;

// Wraps a literal in an engaged optional, so text("") is a value that is present but empty, while
// std::nullopt is no value at all. The tests below depend on telling the two apart.
std::optional<QString> text(const char* value) {
    return QString::fromUtf8(value);
}

class BlocksApiTest : public NetworkFixture {
protected:
    // The server is started before its base URL is read and handed to configure(), so a test body
    // can script answers straight away.
    BlocksApiTest() {
        backend.start();
        configure(backend.baseUrl());
        (void)transport();
    }
    // A derived destructor body runs before the members and the base fixture are destroyed, so the
    // server is stopped while both still exist.
    ~BlocksApiTest() override { backend.stop(); }

    LoopbackServer backend;
};

}  // namespace

TEST(BlocksApiPath, PlacementsAndUsableContextInQueryComponentEncoding) {
    using rest_apis::appDynamicBlocksPath;
    // With nothing to send, the path has no trailing "?" either.
    EXPECT_EQ(appDynamicBlocksPath({}, std::nullopt, std::nullopt, std::nullopt),
              QStringLiteral("app-blocks"));
    // The word "null" and an empty string are unusable as context and drop the parameter, just as
    // std::nullopt does.
    EXPECT_EQ(appDynamicBlocksPath({}, text("null"), text(""), std::nullopt), QStringLiteral("app-blocks"));
    // In a placement "&" becomes %26 and a space becomes "+", so " home " goes out as "+home+".
    // The language "  ar " is trimmed to "ar" first. The brackets of placements[] stay unescaped.
    EXPECT_EQ(
        appDynamicBlocksPath({QStringLiteral("a&b c"), QStringLiteral(" home ")}, text("desktop"),
                             text("  ar "), text("2.4.1")),
        QStringLiteral("app-blocks?placements[]=a%26b+c&placements[]=+home+&platform=desktop&language=ar&"
                       "app_version=2.4.1"))
        << "ids are not trimmed; context values are";
    // Three blanks differ from an empty string: they count as a usable value, and trimming then
    // leaves "language=" with nothing after it.
    EXPECT_EQ(appDynamicBlocksPath({}, std::nullopt, text("   "), std::nullopt),
              QStringLiteral("app-blocks?language="))
        << "a language of blanks is usable and sent empty";
}

TEST(BlocksApiPath, EventBodyKeepsUsableValuesAsGiven) {
    // Of the five arguments, "null" and "" are dropped, which leaves event_type, placement and
    // platform.
    const boost::json::object body = rest_apis::appDynamicBlockEventBody(
        QStringLiteral("click"), text(" home "), text("desktop"), text("null"), text(""));
    ASSERT_EQ(body.size(), 3U);
    // boost::json::object iterates in insertion order, so this walk checks the order of the
    // members too. Each ++it moves on by one, so these expectations can't be reordered.
    auto it = body.begin();
    EXPECT_EQ(it->key(), "event_type");
    EXPECT_EQ((++it)->key(), "placement");
    EXPECT_EQ(it->value().as_string(), " home ") << "not trimmed";
    EXPECT_EQ((++it)->key(), "platform");
    EXPECT_EQ(rest_apis::appDynamicBlockEventBody(QStringLiteral("impression"), std::nullopt, std::nullopt,
                                                  std::nullopt, std::nullopt)
                  .size(),
              1U);
}

TEST_F(BlocksApiTest, ReadsPlacementsSentOnTheWire) {
    backend.respondJson(
        "GET", QStringLiteral("/api/app-blocks"), 200,
        R"({"status":true,"data":{"placements":{"home_top_banner":[{"id":5,"title":"Hi"}]}}})");
    const auto outcome =
        run(rest_apis::getAppDynamicBlocks({QStringLiteral("home_top_banner"), QStringLiteral("a&b")},
                                           text("desktop"), text("en"), std::nullopt));
    ASSERT_TRUE(outcome.ok());
    // This is a reference into outcome, which has to stay alive while placements is used.
    const AppDynamicBlocksByPlacement& placements = *outcome.value;
    ASSERT_EQ(placements.size(), 1U) << "placements the answer did not name are not in the map";
    EXPECT_EQ(placements.at(QStringLiteral("home_top_banner")).front().id, 5);
    const RecordedRequest request = backend.lastRequest();
    // The undecoded query is checked, because a decoded one could not show that "&" was escaped.
    EXPECT_TRUE(request.rawQuery.contains("a%26b")) << request.rawQuery.constData();
    EXPECT_TRUE(request.rawQuery.endsWith("&platform=desktop&language=en")) << request.rawQuery.constData();
}

TEST_F(BlocksApiTest, MalformedAnswersAndRefusalsFail) {
    // The placement holds the number 1 where a block object belongs, and that fails the whole call
    // despite the 200 status.
    backend.respondJson("GET", QStringLiteral("/api/app-blocks"), 200,
                        R"({"data":{"placements":{"x":[1]}}})");
    const auto malformed = run(rest_apis::getAppDynamicBlocks({QStringLiteral("x")}));
    ASSERT_FALSE(malformed.ok());
    EXPECT_THROW(std::rethrow_exception(malformed.failure), json_read::JsonReadError);

    // Scripting the same method and path again replaces the earlier answer, so the second call
    // meets the 503.
    backend.respondJson("GET", QStringLiteral("/api/app-blocks"), 503, R"({"message":"down"})");
    const auto refused = run(rest_apis::getAppDynamicBlocks({QStringLiteral("x")}));
    ASSERT_FALSE(refused.ok());
    (void)refused.networkError();
}

TEST_F(BlocksApiTest, EventPostsItsBodyAndNeedsAnObjectAnswer) {
    backend.onRegex("POST", QStringLiteral("^/api/app-blocks/\\d+/event$"), [](const RecordedRequest&) {
        return ScriptedResponse::json(200, R"({"status":true,"message":"ok"})");
    });
    const auto sent =
        run(rest_apis::trackAppDynamicBlockEvent(42, QStringLiteral("dismiss"), text("profile_top_banner"),
                                                 text("desktop"), text("ar"), text("2.4.1")));
    ASSERT_TRUE(sent.ok());
    const RecordedRequest request = backend.lastRequest();
    EXPECT_EQ(request.path, QStringLiteral("/api/app-blocks/42/event"));
    // The comparison is byte for byte, so member order and the lack of whitespace are part of what
    // is expected.
    EXPECT_EQ(request.body,
              QByteArray(R"({"event_type":"dismiss","placement":"profile_top_banner","platform":"desktop",)"
                         R"("language":"ar","app_version":"2.4.1"})"));

    // The answer is valid JSON with status 200 but a list at the top level, so reading it fails.
    backend.onRegex("POST", QStringLiteral("^/api/app-blocks/\\d+/event$"),
                    [](const RecordedRequest&) { return ScriptedResponse::json(200, "[1]"); });
    const auto listAnswer = run(rest_apis::trackAppDynamicBlockEvent(42, QStringLiteral("click")));
    ASSERT_FALSE(listAnswer.ok());
    EXPECT_THROW(std::rethrow_exception(listAnswer.failure), json_read::JsonReadError);
}
