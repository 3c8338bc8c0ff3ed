// zelto_demo_backend's listings read as the app reads them: every status and both kinds; submit moves only
// a draft (or a listing with requested changes) to review; the test processor declines 4000 … 0002 and
// pays 4242 …, and a confirm is idempotent per intent.
#include "demo_backend_process.h"

#include "networks/listings/zelto_listing_api.h"
#include "services/listings/listing_status.h"

#include <set>

using demo_backend_tests::Answer;
using demo_backend_tests::DemoBackendProcess;
using demo_backend_tests::kAgentEmail;

namespace {

// EXPECT is used because ASSERT cannot leave a function that returns a value. A status other than
// 200 is therefore recorded and the body still parsed, and it is the caller's size check that
// stops the test.
std::vector<ZeltoListingItem> demoListings(DemoBackendProcess& backend, const QString& token) {
    const Answer answer = backend.call("GET", QStringLiteral("zelto/listings"), {}, token);
    EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
    return listing_api::readListRows(answer.object());
}

// The result points into items, so the vector must outlive it and stay unchanged. Pocket listings
// are passed over even when their status matches, and null means that no other listing has that
// status.
const ZeltoListingItem* firstWith(const std::vector<ZeltoListingItem>& items, const char* status) {
    for (const auto& item : items) {
        if (!listing_status::isPocket(item) && listing_status::statusKey(item) == QLatin1String(status)) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace

TEST(DemoBackendListings, SeedSubmitAndCardPayment) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    ASSERT_FALSE(agent.isEmpty());
    const auto items = demoListings(backend, agent);
    ASSERT_EQ(items.size(), 44u);
    std::set<QString> statuses;
    int pocket = 0;
    for (const auto& item : items) {
        statuses.insert(listing_status::statusKey(item));
        pocket += listing_status::isPocket(item) ? 1 : 0;
        // A price of 0 passes beside the range of 650,000 to 18,500,000, so a listing without a
        // price does not fail, while 649,999 would.
        EXPECT_TRUE(item.price == 0 || (item.price >= 650000 && item.price <= 18500000)) << item.price;
    }
    EXPECT_EQ(pocket, 8);
    // The sets must be equal, so a missing status and an unexpected extra one both fail. Pocket
    // listings add their statuses here too.
    EXPECT_EQ(statuses, (std::set<QString>{QStringLiteral("draft"), QStringLiteral("pending_review"), QStringLiteral("changes_requested"),
                                           QStringLiteral("pending_payment"), QStringLiteral("paid"), QStringLiteral("published"),
                                           QStringLiteral("ready"), QStringLiteral("published_ready")}));

    // These pointers show the listings as they were before the calls below. Nothing updates them,
    // which is why the draft is fetched again after it is submitted.
    const ZeltoListingItem* draft = firstWith(items, "draft");
    const ZeltoListingItem* published = firstWith(items, "published");
    ASSERT_TRUE(draft && published);
    EXPECT_EQ(backend.call("POST", QStringLiteral("zelto/listings/%1/submit").arg(published->id), "null", agent).status, 422);
    EXPECT_EQ(backend.call("POST", QStringLiteral("zelto/listings/%1/submit").arg(draft->id), "null", agent).status, 200);
    const Answer reread = backend.call("GET", QStringLiteral("zelto/listings/%1").arg(draft->id), {}, agent);
    EXPECT_EQ(listing_api::readListing(reread.object()).status, QStringLiteral("pending_review"));

    const ZeltoListingItem* quoted = firstWith(items, "pending_payment");
    ASSERT_TRUE(quoted);
    const Answer prepared = backend.call("POST", QStringLiteral("zelto/listings/%1/stripe/prepare").arg(quoted->id), "null", agent);
    ASSERT_EQ(prepared.status, 200) << prepared.body.toStdString();
    const auto intent = ZeltoListingPaymentIntent::fromJson(boost::json::value(prepared.object()));
    // The processor path starts at the root and is called without the agent's token. The intent's
    // client secret travels in the body instead.
    const QString processor = QStringLiteral("/demo/processor/payment_intents/%1/confirm").arg(intent.paymentIntentId);
    // The JSON is joined by hand without escaping, so it stays valid as long as the secret and the
    // number hold no quote or backslash.
    const auto card = [&](const char* number) -> QByteArray {
        return QByteArray(R"({"client_secret":")") + intent.clientSecret.toUtf8() + R"(","card_number":")" + number + R"("})";
    };
    const QByteArray confirm = QByteArray(R"({"payment_intent_id":")") + intent.paymentIntentId.toUtf8() + R"(","pay_option":"card"})";
    const QString confirmPath = QStringLiteral("zelto/listings/%1/stripe/confirm").arg(quoted->id);
    // The declined card has to come first. The confirm after it must be refused with 422, and the
    // same intent must still accept the second card, so a decline may not use the intent up.
    EXPECT_EQ(backend.call("POST", processor, card("4000 0000 0000 0002")).status, 402);
    EXPECT_EQ(backend.call("POST", confirmPath, confirm, agent).status, 422) << "a declined card leaves it unpaid";
    EXPECT_EQ(backend.call("POST", processor, card("4242 4242 4242 4242")).status, 200);
    EXPECT_EQ(backend.call("POST", confirmPath, confirm, agent).status, 200);
    EXPECT_EQ(backend.call("POST", confirmPath, confirm, agent).status, 200) << "the same intent confirms again";
    // The listing is read afresh because quoted still holds the status pending_payment from the
    // first list.
    const Answer paid = backend.call("GET", QStringLiteral("zelto/listings/%1").arg(quoted->id), {}, agent);
    EXPECT_TRUE(listing_status::isPaymentPaid(listing_api::readListing(paid.object())));
}
