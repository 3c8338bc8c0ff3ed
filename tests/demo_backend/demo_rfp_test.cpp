// The stand-in's RFP service through the program's own client: the e-mail sign-in, the seed of every
// state, publication idempotent on its request id, one extension, shortlisting and ratings, and the
// failure scenarios (302, 403, 429, a list one byte over the cap, a dropped publication).
#include "demo_backend_process.h"

#include "networks/network_task_driver.h"
#include "networks/rfp/rfp_api.h"
#include "support/rfp_memory_store.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

using namespace network_tests;
using demo_backend_tests::DemoBackendProcess;

// Runs the app's RFP client against a fresh backend process, with an in-memory store and a manual
// clock. Tests call signIn() first, then send each request through run(), which returns an Outcome
// holding either a value or a failure; codeOf() turns that failure into a short string to compare.
class DemoRfpTest : public ::testing::Test {
protected:
    DemoRfpTest() : m_clockOverride(clock) {
        // The backend is a process of its own and doesn't share this clock, so the manual one
        // starts at the real time to keep both sides' idea of "now" together.
        clock.setNow(QDateTime::currentDateTimeUtc());
        // Created in the body, when the backend and the store already exist, because the client
        // needs the address and the store at once.
        api = std::make_unique<ZeltoRfpApi>(QStringLiteral("17"), [] { return QStringLiteral("17"); }, store, backend.baseUrl());
    }

    template <class T>
    Outcome<T> run(QCoro::Task<T> task) {
        return drive(std::move(task), clock);
    }

    void signIn() {
        const auto challenge = run(api->requestCode(QStringLiteral("agent@alwaha.example")));
        ASSERT_TRUE(challenge.ok());
        // The wrong code is tried first on the same challenge. The right one is accepted
        // afterwards, so a failed attempt doesn't use the challenge up.
        EXPECT_EQ(run(api->verify(*challenge.value, QStringLiteral("000000"))).ok(), false) << "only the demo code";
        ASSERT_TRUE(run(api->verify(*challenge.value, QStringLiteral("246810"))).ok());
    }

    // Joins the failure's code and its HTTP status when there is one: "conflict" with 409 becomes
    // "conflict409", while a failure without a status gives the code alone, such as "response".
    // Any other exception type becomes "other" and so matches no expected code.
    QString codeOf(const std::exception_ptr& failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const RfpFailure& error) {
            return error.code() + (error.status() ? QString::number(*error.status()) : QString());
        } catch (...) {
            return QStringLiteral("other");
        }
    }

    ManualClock clock;
    DemoBackendProcess backend;
    std::shared_ptr<rfp_tests::MemoryRfpStore> store = std::make_shared<rfp_tests::MemoryRfpStore>();
    std::unique_ptr<ZeltoRfpApi> api;

private:
    ScopedClockOverride m_clockOverride;
};

}  // namespace

TEST_F(DemoRfpTest, SeedPublicationExtensionShortlistAndRating) {
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    signIn();
    const auto listed = run(api->list());
    ASSERT_TRUE(listed.ok());
    ASSERT_EQ(listed.value->size(), 36U);
    QSet<QString> states;
    bool commercial = false;
    bool malformedProject = false;
    // Taken once, so all the briefs are judged at the same moment and none changes state halfway
    // through the loop.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const RfpBrief& brief : *listed.value) {
        // Builds a label from the state and what may be done with it, such as "open+extend". The
        // plain "expired" looked for below is therefore a brief that can be neither extended nor
        // reopened.
        states << brief.statusAt(now) + (brief.canExtendAt(now) ? QStringLiteral("+extend") : QString()) +
                      (brief.canReopen(now) ? QStringLiteral("+reopen") : QString());
        commercial = commercial || brief.text("propertyCategory") == QLatin1String("commercial");
        EXPECT_GE(brief.budgetMax(), 850'000);
        EXPECT_LE(brief.budgetMax(), 45'000'000);
    }
    EXPECT_TRUE(states.contains(QStringLiteral("open+extend")));
    EXPECT_TRUE(states.contains(QStringLiteral("closed+reopen")));
    EXPECT_TRUE(states.contains(QStringLiteral("expired")));
    EXPECT_TRUE(commercial);
    // Reads the details of the first 12 of the 36 briefs. At least one reply among them must have
    // a project id the client can't use, which it reports as absent instead of failing the whole
    // brief.
    for (int i = 0; i < 12; ++i) {
        const auto detail = run(api->detail(listed.value->at(static_cast<std::size_t>(i)).id()));
        ASSERT_TRUE(detail.ok());
        for (const RfpReply& reply : detail.value->responses) {
            malformedProject = malformedProject || !reply.projectId();
        }
    }
    EXPECT_TRUE(malformedProject);

    const boost::json::object payload{{"propertyCategory", "residential"}, {"propertyType", "villa"}, {"intent", "ready"},
                                      {"priority", "normal"},               {"area", "Arabian Ranches"},
                                      {"budgetMax", 2'500'000},             {"details", "Garden and a quiet street"},
                                      {"clientRequestId", "8d1c2a3e-6f0b-4c1d-9e2f-0a1b2c3d4e5f"}};
    const auto first = run(api->publish(payload));
    // The same payload with the same clientRequestId has to return the brief already made, so the
    // list grows from 36 to 37 and not to 38.
    const auto again = run(api->publish(payload));
    ASSERT_TRUE(first.ok() && again.ok());
    EXPECT_EQ(first.value->id(), again.value->id());
    EXPECT_EQ(run(api->list()).value->size(), 37U) << "one brief for one request id";
    boost::json::object invalid = payload;
    invalid["budgetMax"] = 99'999;
    // A new request id is needed here: with the old one the call could be answered as a repeat of
    // the first publication, and the budget would go unchecked.
    invalid["clientRequestId"] = "another";
    EXPECT_EQ(codeOf(run(api->publish(invalid)).failure), QStringLiteral("validation422"));

    const QString id = first.value->id();
    EXPECT_TRUE(run(api->extend(id)).ok());
    EXPECT_EQ(codeOf(run(api->extend(id)).failure), QStringLiteral("conflict409")) << "once";
    // The spent extension doesn't block closing the brief or opening it again.
    EXPECT_TRUE(run(api->status(id, QStringLiteral("closed"))).ok());
    EXPECT_TRUE(run(api->status(id, QStringLiteral("open"))).ok());

    // The list was read before the publication, so its front is a seeded brief that has replies,
    // not the one just published.
    const QString seeded = listed.value->front().id();
    const auto detail = run(api->detail(seeded));
    ASSERT_TRUE(detail.ok());
    ASSERT_FALSE(detail.value->responses.empty());
    const QString reply = detail.value->responses.front().id();
    EXPECT_TRUE(run(api->shortlist(seeded, reply, true, true)).ok());
    EXPECT_TRUE(run(api->rate(seeded, reply, QStringLiteral("good_fit"))).ok());
    // Read again from the backend, so the checks see what was stored. The two true arguments of
    // shortlist() come back as shortlisted and callNotice.
    const RfpReply changed = run(api->detail(seeded)).value->responses.front();
    EXPECT_TRUE(changed.shortlisted());
    EXPECT_TRUE(changed.callNotice());
    EXPECT_EQ(changed.fitRating(), std::optional<QString>(QStringLiteral("good_fit")));
    // An empty rating takes the earlier one away, and the next read must show none.
    EXPECT_TRUE(run(api->rate(seeded, reply, std::nullopt)).ok());
    EXPECT_FALSE(run(api->detail(seeded)).value->responses.front().fitRating());
}

TEST_F(DemoRfpTest, ScenariosFailWithTheClientsCodes) {
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    signIn();
    // Pairs each scenario with the string codeOf() should give. Three carry their HTTP status; the
    // oversized list has none, as it fails with the plain code "response".
    const struct {
        const char* scenario;
        const char* code;
    } cases[] = {{"redirect", "connection302"}, {"limited", "limited429"}, {"oversized", "response"}, {"forbidden", "connection403"}};
    for (const auto& c : cases) {
        // Setting a scenario replaces the one before it, which is why the cases can follow each
        // other on one backend and one sign-in.
        ASSERT_EQ(backend.post(QStringLiteral("/demo/rfp/scenario"), {{"scenario", c.scenario}}).status, 200);
        EXPECT_EQ(codeOf(run(api->list()).failure), QString::fromLatin1(c.code)) << c.scenario;
    }
    ASSERT_EQ(backend.post(QStringLiteral("/demo/rfp/scenario"), {{"scenario", "drop-publish"}}).status, 200);
    const boost::json::object payload{{"propertyCategory", "commercial"}, {"propertyType", "office"}, {"intent", "ready"},
                                      {"priority", "urgent"},             {"area", "Business Bay"},
                                      {"budgetMax", 4'000'000},           {"details", "Fitted office near the metro"},
                                      {"clientRequestId", "1b4e28ba-2fa1-4d3b-883f-0016d3cca427"}};
    // No status follows the code, since the connection ended without an answer. The client can't
    // tell from this whether the brief was stored.
    EXPECT_EQ(codeOf(run(api->publish(payload)).failure), QStringLiteral("connection"));
    // The retry repeats the payload with its request id unchanged. That is what lets the backend
    // recognise it if the first attempt did get through.
    ASSERT_TRUE(run(api->publish(payload)).ok());
    int named = 0;
    const auto listed = run(api->list());
    ASSERT_TRUE(listed.ok());
    for (const RfpBrief& brief : *listed.value) {
        // Area and priority together pick out this publication. A retry stored as a second brief
        // would bring the count to 2.
        named += brief.text("area") == QLatin1String("Business Bay") && brief.text("priority") == QLatin1String("urgent") ? 1 : 0;
    }
    EXPECT_EQ(named, 1);
}
