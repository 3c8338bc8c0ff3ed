// The client-KYC record: strict reading, the stage gate, the degraded copy, the portal address and
// the client link check.
#include "models/deals/booking_kyc.h"

#include <boost/json.hpp>

#include <QSet>

#include <gtest/gtest.h>

#include <map>

namespace {

// Both the parser and as_object throw on bad input, so a mistyped fixture or a top-level array
// ends the test with an exception instead of being read as an empty record.
boost::json::object parse(std::string_view text) {
    return boost::json::parse(text).as_object();
}

BookingKyc read(std::string_view text) {
    return BookingKyc::fromJson(parse(text));
}

// The portal host is shared state outside the test object. GoogleTest builds a fresh fixture for
// each TEST_F, so the host is set before the body runs and cleared after it, and plain TEST cases
// do not inherit it. Tests that build or check portal addresses need this fixture.
class PortalHost : public ::testing::Test {
protected:
    PortalHost() { kyc_portal::setHost(QStringLiteral("kyc.example.test")); }
    ~PortalHost() override { kyc_portal::setHost(QString()); }
};

}  // namespace

// The record's own ready value is only one input: available and customer_received must be true as
// well, and the client must have nothing left to do. Only JSON booleans count, so the text "true"
// and the number 1 leave the result false. The fourth row stays ready because a text
// customer_action_required is read as absent, and receipt then settles that no action is due.
TEST(BookingKycRead, ReadyNeedsEveryStrictTrueAndNoClientAction) {
    struct Case {
        const char* json;
        bool ready;
    };
    const Case cases[] = {
        {R"({"ready": true})", false},
        {R"({"ready": true, "available": true, "customer_received": true})", true},
        {R"({"ready": true, "available": true, "customer_received": true, "customer_action_required": true})", false},
        {R"({"ready": true, "available": true, "customer_received": true, "customer_action_required": "true"})", true},
        {R"({"ready": "true", "available": true, "customer_received": true})", false},
        {R"({"ready": 1, "available": 1, "customer_received": 1})", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read(c.json).ready, c.ready) << c.json;
    }
}

TEST(BookingKycRead, EveryFieldFallsBackWithoutFailing) {
    // Gate names match by exact letter case. "PAYOUT" is therefore unknown and falls back to spa,
    // which locks more steps than payout does.
    const BookingKyc gateUpper = read(R"({"gate": "PAYOUT"})");
    EXPECT_EQ(gateUpper.gate, QStringLiteral("spa"));
    EXPECT_EQ(read(R"({"gate": 1})").gate, QStringLiteral("spa"));
    EXPECT_EQ(read(R"({"gate": "next_request"})").gate, QStringLiteral("next_request"));
    // The deal id may arrive as a number and is kept as its decimal text, so 4711 becomes "4711".
    // Qt treats a null and an empty string as equal, so the check for a missing id accepts either.
    EXPECT_EQ(read(R"({"external_deal_id": 4711})").externalDealId, QStringLiteral("4711"));
    EXPECT_EQ(read("{}").externalDealId, QString());
    // Only a whole JSON number is taken as a revision. The text "7" is not converted and 7.5 is
    // not rounded; both give 0, the same value a missing revision would show.
    EXPECT_EQ(read(R"({"remote_revision": "7"})").remoteRevision, 0);
    EXPECT_EQ(read(R"({"remote_revision": 7.5})").remoteRevision, 0);
    EXPECT_EQ(read(R"({"remote_revision": 7})").remoteRevision, 7);
    // Of five entries two survive: the second "seller" is a duplicate, "agent" is not an accepted
    // role and 3 is not text. The order of first appearance is kept.
    EXPECT_EQ(read(R"({"invitation_roles": ["seller", "buyer", "seller", "agent", 3]})").invitationRoles,
              (QStringList{QStringLiteral("seller"), QStringLiteral("buyer")}));
    // A bare string is not promoted to a one-element list.
    EXPECT_TRUE(read(R"({"invitation_roles": "buyer"})").invitationRoles.isEmpty());

    // Entries that are not objects are skipped without rejecting the rest. In the one that
    // remains, the missing status becomes empty text and the numeric statusCode 2 becomes "2".
    const BookingKyc cases = read(R"({"cases": [{"role": "buyer", "statusCode": 2}, "text", null]})");
    // This has to be an ASSERT, because the next check indexes the first element and would read
    // past the end of an empty vector.
    ASSERT_EQ(cases.cases.size(), 1U);
    EXPECT_EQ(cases.cases[0], (BookingKycCase{QStringLiteral("buyer"), QString(), QStringLiteral("2")}));
    // Numbers are dropped from this list, unlike statusCode and external_deal_id, which are turned
    // into text.
    EXPECT_EQ(read(R"({"missing": ["a", 2, "b"]})").missing, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(read(R"({"broker_url": null})").brokerUrl, std::nullopt);
}

TEST(BookingKycRead, TextClientActionFlagIsAbsentAndTheEffectiveFlagFollowsReceipt) {
    // The stored flag is optional, and actionRequired() gives the effective answer. With no usable
    // flag the answer is the opposite of customer_received: not received means action is required,
    // received means it is not.
    const BookingKyc notReceived = read(R"({"customer_action_required": "true"})");
    EXPECT_FALSE(notReceived.customerActionRequired.has_value());
    EXPECT_TRUE(notReceived.actionRequired());
    const BookingKyc received = read(R"({"customer_action_required": "true", "customer_received": true})");
    EXPECT_FALSE(received.actionRequired());
    // An explicit true wins over receipt, so the fallback applies only while the flag is absent.
    EXPECT_TRUE(read(R"({"customer_action_required": true, "customer_received": true})").actionRequired());
}

TEST(BookingKycGate, BlocksTable) {
    // "made_up" stands for a key the gate does not know. It stays open under spa and payout but is
    // locked under next_request, which blocks whatever key it is asked about. A new stage key
    // belongs in this list and in the set of each gate that should hold it.
    const QStringList keys{QStringLiteral("reservation"),   QStringLiteral("downpayment"),
                           QStringLiteral("spa"),           QStringLiteral("contract_a"),
                           QStringLiteral("contract_b"),    QStringLiteral("contract_f"),
                           QStringLiteral("trustee"),       QStringLiteral("finance_request"),
                           QStringLiteral("release"),       QStringLiteral("withdrawal"),
                           QStringLiteral("offplan_financing_done"), QStringLiteral("made_up")};
    // Per gate, the keys that stay locked while not ready.
    const std::map<QString, QSet<QString>> locked{
        {QStringLiteral("spa"),
         {QStringLiteral("spa"), QStringLiteral("contract_f"), QStringLiteral("trustee"), QStringLiteral("finance_request"),
          QStringLiteral("release"), QStringLiteral("withdrawal"), QStringLiteral("offplan_financing_done")}},
        {QStringLiteral("payout"),
         {QStringLiteral("finance_request"), QStringLiteral("release"), QStringLiteral("withdrawal"),
          QStringLiteral("offplan_financing_done")}},
        {QStringLiteral("next_request"), QSet<QString>(keys.begin(), keys.end())},
    };
    for (const auto& [gate, lockedKeys] : locked) {
        // The first pass relies on a default record not being ready. Under spa 7 of the 12 keys
        // are locked, under payout 4, and those 4 are also locked under spa.
        BookingKyc kyc;
        kyc.gate = gate;
        for (const QString& key : keys) {
            EXPECT_EQ(kyc.blocks(key), lockedKeys.contains(key)) << gate.toStdString() << " / " << key.toStdString();
        }
        // Only ready changes on the same object, so the second pass shows that readiness alone
        // opens every listed key, whatever the gate.
        kyc.ready = true;
        for (const QString& key : keys) {
            EXPECT_FALSE(kyc.blocks(key)) << "ready opens " << key.toStdString();
        }
    }
}

TEST(BookingKycGate, DetailWithoutKycIsNeverGated) {
    // No KYC record and an empty one are different cases. Without a record nothing is blocked; an
    // empty object reads as not ready with the default spa gate, so it locks "spa" and leaves
    // "reservation" open.
    for (const char* key : {"reservation", "spa", "release", "finance_request"}) {
        EXPECT_FALSE(kycBlocks(std::nullopt, QString::fromLatin1(key))) << key;
    }
    EXPECT_EQ(kycGateMessage(), QStringLiteral("Complete KYC and compliance approval before this step."));
    const boost::json::object ready =
        parse(R"({"ready": true, "available": true, "customer_received": true})");
    EXPECT_FALSE(kycBlocks(ready, QStringLiteral("spa")));
    EXPECT_TRUE(kycBlocks(boost::json::object{}, QStringLiteral("spa")));
    EXPECT_FALSE(kycBlocks(boost::json::object{}, QStringLiteral("reservation")));
}

TEST(BookingKycRecord, UnavailableCopyAndRoundTrip) {
    const BookingKyc connecting = read(R"({"sync_state": "registration_pending", "ready": true, "available": true,
                                           "customer_received": true})");
    EXPECT_TRUE(connecting.connecting());
    // The degraded copy clears ready and available but keeps the sync state of a deal that is
    // still connecting. It also stores the effective client flag: none was sent and receipt is
    // true, so it becomes an explicit false.
    const BookingKyc degraded = connecting.unavailable();
    EXPECT_EQ(degraded.syncState, QStringLiteral("registration_pending"));
    EXPECT_FALSE(degraded.ready);
    EXPECT_FALSE(degraded.available);
    EXPECT_EQ(degraded.customerActionRequired, std::optional<bool>(false));
    // With registered true the same sync state is replaced by "unavailable". Nothing was received
    // here, so the stored client flag becomes true.
    const BookingKyc other = read(R"({"registered": true, "sync_state": "registration_pending"})").unavailable();
    EXPECT_EQ(other.syncState, QStringLiteral("unavailable"));
    EXPECT_EQ(other.customerActionRequired, std::optional<bool>(true));

    // customer_action_required is left out on purpose of the checks below: toJson has to fill it
    // in from customer_received.
    const BookingKyc full = read(R"({"gate": "payout", "external_deal_id": "D-1", "ready": false,
        "customer_received": true, "available": true, "registered": true,
        "cases": [{"role": "seller", "status": "approved", "statusCode": "APPROVED"}],
        "missing": ["Passport"], "missing_requirements": [{"code": "SCREENING_REQUIRED", "role": "seller"}],
        "sync_state": "synced", "sync_error_code": "E1", "broker_url": "https://x/kyc/", "checked_at": "2025-01-01",
        "last_update_source": "hook", "remote_revision": 9, "in_app_invitations_available": true,
        "invitation_roles": ["seller"]})");
    const boost::json::object written = full.toJson();
    // Boost.JSON objects keep insertion order but compare equal regardless of it, so the position
    // of the first key needs a check of its own.
    EXPECT_EQ(written.begin()->key(), "required");
    EXPECT_EQ(written.at("customer_action_required"), boost::json::value(false)) << "the effective flag, never absent";
    const BookingKyc back = BookingKyc::fromJson(written);
    // The written forms are compared, not the records, because the input had no client flag while
    // the re-read record carries the explicit false.
    EXPECT_EQ(back.toJson(), written);
    EXPECT_EQ(back.cases, full.cases);
    EXPECT_EQ(back.missingRequirements, full.missingRequirements);
    EXPECT_EQ(back.brokerUrl, full.brokerUrl);
    // A missing address is written as null, so the key is present either way.
    EXPECT_EQ(BookingKyc().toJson().at("broker_url"), boost::json::value(nullptr));
}

TEST_F(PortalHost, PortalAddressOnlyForTheConfiguredHostAndThisDeal) {
    const QUrl fallback(QStringLiteral("https://kyc.example.test/kyc/"));
    EXPECT_EQ(BookingKyc::defaultPortalUri(), fallback);
    struct Case {
        const char* url;
        bool kept;
    };
    // An address is kept only with https, the configured host, no explicit other port, no user
    // name, no fragment and the exact path with its final slash. The query must be empty or hold
    // one externalDealId equal to this deal's; "D%201" decodes to "D 1". An extra or repeated
    // parameter is enough to drop it.
    const Case cases[] = {
        {"https://kyc.example.test/kyc/?externalDealId=D%201", true},
        {"https://kyc.example.test/kyc/", true},
        {"https://kyc.example.test/kyc/?externalDealId=D%201&x=1", false},
        {"https://kyc.example.test/kyc/?externalDealId=D%201&externalDealId=D%201", false},
        {"https://kyc.example.test/kyc/?externalDealId=OTHER", false},
        {"https://kyc.example.test:8443/kyc/?externalDealId=D%201", false},
        {"https://kyc.example.test/kyc?externalDealId=D%201", false},
        {"http://kyc.example.test/kyc/?externalDealId=D%201", false},
        {"https://evil.test/kyc/?externalDealId=D%201", false},
        {"https://user@kyc.example.test/kyc/", false},
        {"https://kyc.example.test/kyc/#top", false},
        {"not a url", false},
    };
    for (const Case& c : cases) {
        BookingKyc kyc;
        kyc.externalDealId = QStringLiteral("D 1");
        kyc.brokerUrl = QString::fromLatin1(c.url);
        // A refused address raises no error: portalUri() answers with the default portal address,
        // which carries no deal id.
        EXPECT_EQ(kyc.portalUri(), c.kept ? QUrl(QString::fromLatin1(c.url)) : fallback) << c.url;
    }
}

TEST_F(PortalHost, InvitationLinkValidation) {
    // The current time is passed in, so the expiry rows do not depend on the machine's clock.
    const QDateTime now = QDateTime::fromString(QStringLiteral("2026-01-01T00:00:00Z"), Qt::ISODate);
    // Twenty characters is the shortest token accepted. The rows below pin both ends: 19 and 513
    // are refused, 20 and 512 pass.
    const QString token20(20, QLatin1Char('a'));
    const auto invitation = [&](const QString& url, const char* expires, const char* role) {
        boost::json::object json{{"url", url.toStdString()}, {"expires_at", expires}, {"role", role},
                                 {"customer_email", "a@b.co"}};
        return json;
    };
    const BookingKycInvitation ok = BookingKycInvitation::fromJson(
        invitation(QStringLiteral("https://kyc.example.test/kyc/") + token20, "2026-01-02T00:00:00Z", "buyer"), now);
    EXPECT_EQ(ok.role, QStringLiteral("buyer"));
    EXPECT_EQ(ok.customerEmail, QStringLiteral("a@b.co"));
    EXPECT_NO_THROW((void)BookingKycInvitation::fromJson(
        invitation(QStringLiteral("https://kyc.example.test/kyc/") + QString(512, QLatin1Char('Z')), "2026-01-02T00:00:00Z",
                   "seller"),
        now));

    struct Bad {
        QString url;
        const char* expires;
        const char* role;
        const char* why;
    };
    const QString base = QStringLiteral("https://kyc.example.test/kyc/");
    // Each row spoils one part of an invitation that is otherwise accepted, so a refusal can be
    // traced to that part. The last token is 19 letters plus a dot, 20 characters in all, so it
    // passes on length and fails on the character alone.
    const Bad bad[] = {
        {base + QString(19, QLatin1Char('a')), "2026-01-02T00:00:00Z", "buyer", "19 characters"},
        {base + QString(513, QLatin1Char('a')), "2026-01-02T00:00:00Z", "buyer", "513 characters"},
        {base + token20 + QStringLiteral("?x=1"), "2026-01-02T00:00:00Z", "buyer", "query"},
        {base + token20 + QStringLiteral("#f"), "2026-01-02T00:00:00Z", "buyer", "fragment"},
        {base + token20, "2025-12-31T00:00:00Z", "buyer", "expired"},
        {base + token20, "soon", "buyer", "unparsable expiry"},
        {base + token20, "2026-01-02T00:00:00Z", "agent", "role"},
        {QStringLiteral("http://kyc.example.test/kyc/") + token20, "2026-01-02T00:00:00Z", "buyer", "http"},
        {QStringLiteral("https://kyc.example.test:444/kyc/") + token20, "2026-01-02T00:00:00Z", "buyer", "port"},
        {QStringLiteral("https://other.test/kyc/") + token20, "2026-01-02T00:00:00Z", "buyer", "host"},
        {base + token20 + QStringLiteral("/x"), "2026-01-02T00:00:00Z", "buyer", "extra path"},
        {base + QString(19, QLatin1Char('a')) + QStringLiteral("."), "2026-01-02T00:00:00Z", "buyer", "dot in token"},
    };
    for (const Bad& b : bad) {
        // The exception is caught by hand so that its text can be checked too. Every reason gives
        // the same message, and ADD_FAILURE lets the loop go on to the remaining rows.
        try {
            (void)BookingKycInvitation::fromJson(invitation(b.url, b.expires, b.role), now);
            ADD_FAILURE() << "accepted: " << b.why;
        } catch (const BookingKycFormatError& error) {
            EXPECT_STREQ(error.what(), "Invalid KYC invitation");
        }
    }
}
