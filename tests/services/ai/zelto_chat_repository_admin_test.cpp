// The administration calls of the AI client against a loopback back end: method, path and body of each,
// and how each reads its answer.
#include "models/ai_chat/chat_errors.h"
#include "screens/ai_chat/admin/admin_loopback_fixture.h"
#include "services/ai/zelto_ai_config.h"
#include "services/ai/zelto_chat_repository.h"
#include "utils/json_read.h"

#include <boost/json/serialize.hpp>

#include <functional>

namespace {

using admin_tests::AdminLoopbackFixture;

class ZeltoChatAdminCallsTest : public AdminLoopbackFixture {
protected:
    ZeltoChatRepository repository;
};

// The calls sit in a table, so a new write needs only a row with its method, path and exact body.
// An empty optional is sent as null and not left out, as with subtitle in the mode row.
TEST_F(ZeltoChatAdminCallsTest, EachWriteSendsItsMethodPathAndBody) {
    // Answers every POST below the prefix with 201, and the DELETE rule beside it uses 200, so no
    // row scripts its own answer and both statuses are shown to count as success.
    backend.onPrefix("POST", QStringLiteral("/api/zelto-chat/admin/"),
                     [](const RecordedRequest&) { return ScriptedResponse::json(201, "{}"); });
    backend.onPrefix("DELETE", QStringLiteral("/api/zelto-chat/admin/"),
                     [](const RecordedRequest&) { return ScriptedResponse::json(200, "{}"); });
    // The rows capture this local reference, since a member cannot be captured by name.
    ZeltoChatRepository& r = repository;
    const struct {
        // Holds a function rather than a task: a QCoro task starts as soon as it is made, so ready
        // tasks would send their requests while the table is being built.
        std::function<QCoro::Task<bool>()> call;
        const char* method;
        const char* path;
        const char* body;  // empty: none
    } rows[] = {
        {[&r] { return r.adminToggleModel(QStringLiteral("gpt-4o"), false); }, "POST",
         "/api/zelto-chat/admin/models/toggle", R"({"model_key":"gpt-4o","enabled":false})"},
        {[&r] {
             return r.adminSaveMode({QStringLiteral("invest"), QStringLiteral("Invest"), std::nullopt,
                                     QStringLiteral("trending_up"), std::nullopt, QStringLiteral("all"), true});
         },
         "POST", "/api/zelto-chat/admin/modes",
         R"({"key":"invest","title":"Invest","subtitle":null,"icon":"trending_up","system_prompt":null,"seed_tag":"all","enabled":true})"},
        {[&r] { return r.adminDeleteMode(12); }, "DELETE", "/api/zelto-chat/admin/modes/12", ""},
        {[&r] {
             return r.adminSaveImagePreset({QStringLiteral("poster"), QStringLiteral("Poster"), std::nullopt,
                                            QStringLiteral("1:1"), QStringLiteral("1024x1024"),
                                            QStringLiteral("A {prompt}"), std::nullopt, false});
         },
         "POST", "/api/zelto-chat/admin/image-presets",
         R"({"key":"poster","label":"Poster","icon":null,"aspect":"1:1","size":"1024x1024","prompt_template":"A {prompt}","ai_instructions":null,"enabled":false})"},
        {[&r] { return r.adminDeleteImagePreset(7); }, "DELETE", "/api/zelto-chat/admin/image-presets/7", ""},
        {[&r] {
             // The empty title is sent as an empty string, whereas the missing text becomes null.
             return r.adminAddSeed({QStringLiteral("link"), QStringLiteral("law"), QString(), std::nullopt,
                                    QStringLiteral("https://x.example")});
         },
         "POST", "/api/zelto-chat/admin/seeds",
         R"({"source_type":"link","mode_tag":"law","title":"","text":null,"link":"https://x.example"})"},
        {[&r] { return r.adminUpdateLimit({QStringLiteral("global"), std::nullopt, 0, 300, true}); }, "POST",
         "/api/zelto-chat/admin/limits",
         R"({"scope":"global","user_id":null,"daily_limit":0,"monthly_limit":300,"enabled":true})"},
        {[&r] { return r.adminUpdateLimit({QStringLiteral("user"), 42, 20, 0, false}); }, "POST",
         "/api/zelto-chat/admin/limits",
         R"({"scope":"user","user_id":42,"daily_limit":20,"monthly_limit":0,"enabled":false})"},
        {[&r] { return r.adminGrantCredits(1000, 7); }, "POST", "/api/zelto-chat/admin/credits/grant",
         R"({"user_id":7,"credits":1000,"reason":"grant"})"},
    };
    for (const auto& row : rows) {
        // Drops the previous row's request, so the size check below proves that this call sent
        // exactly one.
        backend.clearRequests();
        const auto result = run(row.call());
        // Stops the test on a failure, because the next line dereferences the value.
        ASSERT_TRUE(result.ok()) << row.path;
        EXPECT_TRUE(*result.value) << row.path;
        const auto sent = backend.requests();
        ASSERT_EQ(sent.size(), 1) << row.path;
        EXPECT_EQ(sent.front().method, QByteArray(row.method)) << row.path;
        EXPECT_EQ(sent.front().path, QString::fromUtf8(row.path));
        EXPECT_EQ(sent.front().header("authorization"), QByteArray("Bearer tok-admin"));
        // Rows for deletes have an empty body text and skip the comparison.
        if (*row.body != '\0') {
            // Parsing and writing the body again evens out whitespace but keeps the order of the
            // keys, so a row has to list its keys in the order the client sends them.
            EXPECT_EQ(boost::json::serialize(json_read::parse(sent.front().body)), row.body) << row.path;
        }
        // No row passes a key, and then the header must be missing rather than made up by the
        // client.
        EXPECT_TRUE(sent.front().header("idempotency-key").isEmpty()) << row.path;
    }

    backend.clearRequests();
    // Kept apart from the table because only completion is checked here, not a true or false
    // answer.
    ASSERT_TRUE(run(repository.adminDeleteSeed(3)).ok());
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.requests().front().path, QStringLiteral("/api/zelto-chat/admin/seeds/3"));
}

TEST_F(ZeltoChatAdminCallsTest, GrantsAndLimitsCarryTheIdempotencyKeyAndRefusalsAreFalse) {
    backend.respondJson("POST", "/api/zelto-chat/admin/credits/grant", 200, "{}");
    // Credits come first and the user second: this grants 5 to user 1, just as (1000, 7) in the
    // table above becomes user_id 7 and credits 1000.
    ASSERT_TRUE(*run(repository.adminGrantCredits(5, 1, QStringLiteral("k-1"))).value);
    EXPECT_EQ(backend.lastRequest().header("idempotency-key"), QByteArray("k-1"));
    backend.respondJson("POST", "/api/zelto-chat/admin/limits", 403, R"({"message":"no"})");
    // The 403 comes back as the value false, not as a failure, which is why the result can be
    // dereferenced. The key is sent all the same.
    EXPECT_FALSE(*run(repository.adminUpdateLimit({QStringLiteral("global"), std::nullopt, 1, 1, true},
                                                  QStringLiteral("k-2")))
                      .value);
    EXPECT_EQ(backend.lastRequest().header("idempotency-key"), QByteArray("k-2"));
    // Deleting a seed completes without failure even on a 500, so a caller cannot learn from ok()
    // that the server refused.
    backend.respondJson("DELETE", "/api/zelto-chat/admin/seeds/9", 500, "{}");
    EXPECT_TRUE(run(repository.adminDeleteSeed(9)).ok());
}

TEST_F(ZeltoChatAdminCallsTest, ListsKeepObjectsInOrderAndAreEmptyOnAnyOtherStatus) {
    backend.respondJson("GET", "/api/zelto-chat/admin/models", 200,
                        R"({"models":[{"key":"b"},3,"x",{"key":"a"}]})");
    const auto models = run(repository.adminModels());
    ASSERT_TRUE(models.ok());
    // The 3 and the "x" are skipped, which leaves b and a in their original order, so index 1 is
    // a.
    ASSERT_EQ(models.value->size(), 2);
    EXPECT_EQ(models.value->at(1).at("key"), "a");
    // A 200 without the expected modes key reads as an empty list, not as a failure.
    backend.respondJson("GET", "/api/zelto-chat/admin/modes", 200, R"({"other":[]})");
    EXPECT_TRUE(run(repository.adminModes()).value->isEmpty());
    // The body holds a seed on purpose: with a 403 it must not be used.
    backend.respondJson("GET", "/api/zelto-chat/admin/seeds", 403, R"({"seeds":[{"id":1}]})");
    EXPECT_TRUE(run(repository.adminSeeds()).value->isEmpty());
    // Here the answer itself is an array instead of an object. That is a failure, unlike a missing
    // key, which only gives an empty list.
    backend.respondJson("GET", "/api/zelto-chat/admin/image-presets", 200, "[1]");
    EXPECT_FALSE(run(repository.adminImagePresets()).ok());
}

TEST_F(ZeltoChatAdminCallsTest, ObjectsFailWithTheirHttpMessage) {
    backend.respondJson("GET", "/api/zelto-chat/admin/stats", 200, R"({"stats":{"messages":4}})");
    // The whole answer is returned with its outer stats key, so callers have to step through it
    // themselves.
    EXPECT_EQ(run(repository.adminStats()).value->at("stats").at("messages"), 4);
    const struct {
        std::function<QCoro::Task<boost::json::object>()> call;
        const char* path;
        const char* message;
    } rows[] = {
        {[this] { return repository.adminStats(); }, "/api/zelto-chat/admin/stats", "Admin stats HTTP 403"},
        {[this] { return repository.adminLimits(); }, "/api/zelto-chat/admin/limits", "Admin limits HTTP 403"},
        {[this] { return repository.adminCredits(); }, "/api/zelto-chat/admin/credits", "Admin credits HTTP 403"},
    };
    for (const auto& row : rows) {
        // Takes the place of the 200 scripted above for the stats path.
        backend.respondJson("GET", QString::fromUtf8(row.path), 403, "{}");
        const auto result = run(row.call());
        ASSERT_FALSE(result.ok()) << row.path;
        // The failure is held as an exception pointer, so it is thrown again to reach its type and
        // message. Any other type ends in the last handler, which names the path.
        try {
            std::rethrow_exception(result.failure);
        } catch (const ZeltoChatError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(row.message));
        } catch (...) {
            ADD_FAILURE() << row.path;
        }
    }
    // Comes last because nothing can be answered after it. A back end that cannot be reached has
    // to show as a network error with a code, unlike the HTTP messages above.
    backend.stop();
    EXPECT_FALSE(run(repository.adminCredits()).networkError().code().isEmpty());
}

}  // namespace
