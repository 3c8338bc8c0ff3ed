// zelto_demo_backend's AI administration: only the administrator gets in, writes change the chat's own
// lists, and a grant or limit update repeated with its idempotency key acts once.
#include "demo_backend_process.h"

#include "utils/json_read.h"


using demo_backend_tests::Answer;
using demo_backend_tests::DemoBackendProcess;
using demo_backend_tests::kAgentEmail;

namespace {

// Drives the administration paths over HTTP as two accounts and checks effects from the other
// side: a change made with the admin token is read back through the chat lists the agent sees. The
// first test proves who is let in and pins the starting counts; the second changes models, modes
// and credits. Its ledger check of 81 rows builds on the 80 counted in the first, so changed demo
// data has to be carried through both.
constexpr char kAdminEmail[] = "admin@zelto.example";

// A POST with an "Idempotency-Key" header.
Answer postOnce(DemoBackendProcess& backend, const QString& path, const boost::json::object& body, const QString& token,
                const QByteArray& key) {
    return backend.call("POST", path, QByteArray::fromStdString(boost::json::serialize(body)), token,
                        QByteArrayLiteral("application/json"), {{QByteArrayLiteral("Idempotency-Key"), key}});
}

// Gathers the key of every row in the named list, in the order of the answer. A missing list or
// key throws and so fails the test.
QStringList keysOf(const Answer& answer, const char* list) {
    QStringList keys;
    // Held by name because a temporary in the loop's range expression could be destroyed before
    // the rows are read.
    const boost::json::object parsed = answer.object();
    for (const auto& row : parsed.at(list).as_array()) {
        keys.append(QString::fromStdString(std::string(row.as_object().at("key").as_string())));
    }
    return keys;
}

TEST(DemoBackendAiAdmin, OnlyTheAdministratorGetsInOnEveryPath) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    const QString admin = backend.signIn(kAdminEmail);
    ASSERT_FALSE(admin.isEmpty());
    const struct {
        const char* method;
        const char* path;
    } paths[] = {{"GET", "stats"},         {"GET", "models"},         {"POST", "models/toggle"},
                 {"GET", "modes"},         {"POST", "modes"},         {"DELETE", "modes/5"},
                 {"GET", "image-presets"}, {"POST", "image-presets"}, {"DELETE", "image-presets/10"},
                 {"GET", "seeds"},         {"POST", "seeds"},         {"DELETE", "seeds/14"},
                 {"GET", "limits"},        {"POST", "limits"},        {"GET", "credits"},
                 {"POST", "credits/grant"}};
    for (const auto& row : paths) {
        const QString path = QStringLiteral("zelto-chat/admin/") + QString::fromUtf8(row.path);
        // string_view compares the text; == on two char pointers would compare addresses. The POST
        // body is an empty object, so the caller has to be refused before missing fields are.
        const QByteArray body = std::string_view(row.method) == "POST" ? QByteArray("{}") : QByteArray();
        EXPECT_EQ(backend.call(row.method, path, body, agent).status, 403) << row.path;
        EXPECT_EQ(backend.call(row.method, path, body).status, 401) << row.path;
    }
    const auto stats = backend.call("GET", QStringLiteral("zelto-chat/admin/stats"), {}, admin).object();
    EXPECT_EQ(stats.at("stats").as_object().at("seeds"), 12);
    EXPECT_EQ(backend.call("GET", QStringLiteral("zelto-chat/admin/models"), {}, admin).object().at("models").as_array().size(), 6u);
    EXPECT_EQ(backend.call("GET", QStringLiteral("zelto-chat/admin/image-presets"), {}, admin).object().at("presets").as_array().size(), 8u);
    const auto credits = backend.call("GET", QStringLiteral("zelto-chat/admin/credits"), {}, admin).object();
    EXPECT_EQ(credits.at("wallets").as_array().size(), 30u);
    EXPECT_EQ(credits.at("ledger").as_array().size(), 80u);
}

TEST(DemoBackendAiAdmin, WritesReachTheChatListsAndAKeyedGrantActsOnce) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    const QString admin = backend.signIn(kAdminEmail);
    // Checked before the switch too: without this, the key's absence afterwards could just mean it
    // was never listed.
    EXPECT_TRUE(keysOf(backend.call("GET", QStringLiteral("zelto-chat/models"), {}, agent), "models").contains("zelto-deep"));
    EXPECT_EQ(backend.post(QStringLiteral("zelto-chat/admin/models/toggle"), {{"model_key", "zelto-deep"}, {"enabled", false}}, admin).status,
              200);
    EXPECT_FALSE(keysOf(backend.call("GET", QStringLiteral("zelto-chat/models"), {}, agent), "models").contains("zelto-deep"));

    // Differs from the accepted body below only in its null system_prompt, so that field is what
    // brings the 422; a null subtitle passes in both.
    EXPECT_EQ(backend.post(QStringLiteral("zelto-chat/admin/modes"),
                           {{"key", "offplan"}, {"title", "Off-plan"}, {"subtitle", nullptr}, {"icon", "apartment"},
                            {"system_prompt", nullptr}, {"seed_tag", "all"}, {"enabled", true}},
                           admin)
                  .status,
              422);
    EXPECT_EQ(backend.post(QStringLiteral("zelto-chat/admin/modes"),
                           {{"key", "offplan"}, {"title", "Off-plan"}, {"subtitle", nullptr}, {"icon", "apartment"},
                            {"system_prompt", "Compare payment plans."}, {"seed_tag", "all"}, {"enabled", true}},
                           admin)
                  .status,
              200);
    EXPECT_TRUE(keysOf(backend.call("GET", QStringLiteral("zelto-chat/modes"), {}, agent), "modes").contains("offplan"));
    // Not every mode may be removed: even the administrator gets 422 for mode 1.
    EXPECT_EQ(backend.call("DELETE", QStringLiteral("zelto-chat/admin/modes/1"), {}, admin).status, 422);

    const boost::json::object grant{{"user_id", 1001}, {"credits", 300}, {"reason", "grant"}};
    EXPECT_EQ(postOnce(backend, QStringLiteral("zelto-chat/admin/credits/grant"), grant, admin, QByteArrayLiteral("k1")).status, 200);
    // The repeat is answered 200 like the first, so a client that lost the reply can send again
    // and see success.
    EXPECT_EQ(postOnce(backend, QStringLiteral("zelto-chat/admin/credits/grant"), grant, admin, QByteArrayLiteral("k1")).status, 200);
    const auto credits = backend.call("GET", QStringLiteral("zelto-chat/admin/credits"), {}, admin).object();
    // 80 rows to start with plus one grant; had the key been ignored there would be 82.
    EXPECT_EQ(credits.at("ledger").as_array().size(), 81u);
    EXPECT_EQ(credits.at("ledger").as_array().front().as_object().at("credits_charged"), 300);
    // 800 is the balance after one grant of 300; a second would make it 1100.
    EXPECT_EQ(credits.at("wallets").as_array().front().as_object().at("balance"), 800);
    // Scope user with a null user_id leaves nobody for the limit to apply to, and this body is
    // answered with 422.
    EXPECT_EQ(backend.post(QStringLiteral("zelto-chat/admin/limits"),
                           {{"scope", "user"}, {"user_id", nullptr}, {"daily_limit", 5}, {"monthly_limit", 0}, {"enabled", true}},
                           admin)
                  .status,
              422);
}

}  // namespace
