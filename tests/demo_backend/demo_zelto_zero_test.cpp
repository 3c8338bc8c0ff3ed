// zelto_demo_backend's opportunity feed read as the app reads it: six pages of discoveries by cursor,
// every kind and bucket, states kept per account, 410 for a cursor of an ended session, and the
// rate-limit and failure scenarios.
#include "demo_backend_process.h"

#include "models/zero/zero_models.h"
#include "utils/json_read.h"

#include <QSet>

using demo_backend_tests::DemoBackendProcess;
using demo_backend_tests::kAgentEmail;

namespace demo_zelto_zero_tests {
namespace {

const QString kDiscover = QStringLiteral("v1/zelto-zero/discover");

QByteArray cursorBody(const std::optional<QString>& cursor) {
    return cursor ? QByteArray(R"({"cursor":")") + cursor->toUtf8() + R"(","refresh":false})"
                  : QByteArray(R"({"refresh":false})");
}

TEST(DemoBackendZeltoZero, SixPagesOfEveryKindAndBucketWithStatesPerAccount) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    EXPECT_EQ(backend.call("POST", kDiscover, "{}").status, 401);
    const QString agent = backend.signIn(kAgentEmail);
    std::optional<QString> cursor;
    QList<ZeroOpportunity> all;
    int pages = 0;
    do {
        const auto answer = backend.call("POST", kDiscover, cursorBody(cursor), agent);
        ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
        const ZeroFeed feed = ZeroFeed::read(json_read::parse(answer.body).as_object());
        EXPECT_TRUE(feed.generatedAt.has_value());
        EXPECT_TRUE(feed.coverage.contains("buildings"));
        EXPECT_LE(feed.items.size(), 8);
        all += feed.items;
        cursor = feed.nextCursor;
        ++pages;
    } while (cursor && pages < 10);
    EXPECT_EQ(pages, 6);
    ASSERT_EQ(all.size(), 46);
    QSet<QString> kinds;
    QSet<QString> buckets;
    bool expired = false;
    bool historical = false;
    bool arabic = false;
    for (const ZeroOpportunity& item : all) {
        kinds.insert(item.kind());
        buckets.insert(item.market());
        expired = expired || item.expired();
        historical = historical || item.historical();
        arabic = arabic || item.title(QStringLiteral("ar")) != item.title(QStringLiteral("en"));
        EXPECT_FALSE(zeroEvidenceGroups(item.evidence()).isEmpty());
    }
    EXPECT_EQ(kinds.size(), 7);
    EXPECT_EQ(buckets, (QSet<QString>{"ready", "off_plan", "matches", "deals", "market"}));
    EXPECT_TRUE(expired);
    EXPECT_TRUE(historical);
    EXPECT_TRUE(arabic);
    EXPECT_EQ(all.front().score(), 100) << "sent as 130";

    const QString id = all[1].id();
    const auto saved = backend.call("PUT", QStringLiteral("v1/zelto-zero/%1/state").arg(id), R"({"state":"saved"})", agent);
    ASSERT_EQ(saved.status, 200) << saved.body.toStdString();
    EXPECT_EQ(backend.call("PUT", QStringLiteral("v1/zelto-zero/%1/state").arg(id), R"({"state":"gone"})", agent).status,
              422);
    const auto detail = backend.call("GET", QStringLiteral("v1/zelto-zero/%1").arg(id), {}, agent);
    ASSERT_EQ(detail.status, 200);
    EXPECT_TRUE(ZeroOpportunity(json_read::parse(detail.body).as_object().at("item").as_object()).saved());
    const auto analysed = backend.call("POST", QStringLiteral("v1/zelto-zero/%1/analysis").arg(id), "{}", agent);
    ASSERT_EQ(analysed.status, 200);
    EXPECT_FALSE(ZeroOpportunity(json_read::parse(analysed.body).as_object().at("item").as_object())
                     .analysis(QStringLiteral("ar"))
                     .isEmpty());
    EXPECT_EQ(backend.call("GET", QStringLiteral("v1/zelto-zero/zo-999"), {}, agent).status, 404);

    // A new discovery ends the old session: its cursors answer 410.
    const auto first = backend.call("POST", kDiscover, cursorBody(std::nullopt), agent);
    const auto next = ZeroFeed::read(json_read::parse(first.body).as_object()).nextCursor;
    ASSERT_TRUE(next);
    EXPECT_EQ(backend.call("POST", kDiscover, cursorBody(std::nullopt), agent).status, 200);
    EXPECT_EQ(backend.call("POST", kDiscover, cursorBody(next), agent).status, 410);
}

TEST(DemoBackendZeltoZero, Scenarios) {
    for (const auto& [scenario, status] : {std::pair{"zero-rate-limited", 429}, std::pair{"zero-failing", 500}}) {
        DemoBackendProcess backend({QStringLiteral("--scenario"), QString::fromLatin1(scenario)});
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        const QString agent = backend.signIn(kAgentEmail);
        EXPECT_EQ(backend.call("POST", kDiscover, cursorBody(std::nullopt), agent).status, status) << scenario;
    }
    DemoBackendProcess expired({QStringLiteral("--scenario"), QStringLiteral("zero-cursor-expired")});
    ASSERT_TRUE(expired.started()) << expired.output().toStdString();
    const QString agent = expired.signIn(kAgentEmail);
    const auto first = expired.call("POST", kDiscover, cursorBody(std::nullopt), agent);
    ASSERT_EQ(first.status, 200);
    const auto next = ZeroFeed::read(json_read::parse(first.body).as_object()).nextCursor;
    ASSERT_TRUE(next);
    EXPECT_EQ(expired.call("POST", kDiscover, cursorBody(next), agent).status, 410);
}

}  // namespace
}  // namespace demo_zelto_zero_tests
