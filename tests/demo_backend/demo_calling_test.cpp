// The stand-in's calling service (its own token, codes, the CX queue, a second CX agent refused) with a
// real call peer of the program's transport whose tone the stand-in hears, and its business telephony
// (the seed, a reservation ended on the dialer page, a purchase paid on the checkout page).
#include "demo_backend_process.h"

#include "platform/desktop/gst_voice/gst_voice_transport.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The calling service under qova-call and cx-call is asked with this fixed token; the telephony
// test further down uses a session token from signIn() instead.
const QString kCallToken = QStringLiteral("demo-call-token");

TEST(DemoCalling, TheServiceChecksItsTokenAndAnswersByCode) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    // A missing token and a wrong one must both give 401.
    EXPECT_EQ(backend.call("GET", QStringLiteral("qova-call/my-code")).status, 401);
    EXPECT_EQ(backend.call("GET", QStringLiteral("qova-call/my-code"), {}, QStringLiteral("wrong")).status, 401);
    EXPECT_EQ(backend.call("GET", QStringLiteral("qova-call/my-code"), {}, kCallToken).object().at("code"), "3916");
    // 3916 is the caller's own code, as the line above shows, and must not be eligible; 1234 is
    // refused as well, while the two others can be called.
    for (const auto& [code, eligible] : {std::pair{"4821", true}, {"7777", true}, {"3916", false}, {"1234", false}}) {
        const boost::json::object answer =
            backend.call("GET", QStringLiteral("qova-call/eligibility?qovaCallCode=") + QLatin1String(code), {}, kCallToken).object();
        EXPECT_EQ(answer.at("eligible").as_bool(), eligible) << code;
    }
    const boost::json::object call = backend.post(QStringLiteral("qova-call/initiate"), {{"qovaCallCode", "4821"}}, kCallToken).object();
    const std::string id(call.at("callId").as_string());
    EXPECT_EQ(call.at("qovaName"), "Omar Haddad, Sales Manager");
    // The same request twice: the first adds the agent, the second is refused with 409 because the
    // call already has one. The status read afterwards shows that the refusal did not undo the
    // first.
    EXPECT_EQ(backend.post(QStringLiteral("qova-call/add-cx-agent"), {{"callId", id}}, kCallToken).status, 200);
    EXPECT_EQ(backend.post(QStringLiteral("qova-call/add-cx-agent"), {{"callId", id}}, kCallToken).status, 409);
    EXPECT_EQ(backend.call("GET", QStringLiteral("qova-call/status?callId=") + QString::fromStdString(id), {}, kCallToken)
                  .object()
                  .at("cxAgentJoined"),
              true);

    // The leading slash keeps call() from putting "/api/" in front. The scenario changes how later
    // requests are answered and stays set until another replaces it, so it must come before the
    // call it is meant to influence.
    ASSERT_EQ(backend.post(QStringLiteral("/demo/calling/scenario"), {{"scenario", "no-agent"}}).status, 200);
    const Answer queued = backend.post(QStringLiteral("cx-call/initiate"), {{"preferredLanguage", "english"}}, kCallToken);
    EXPECT_EQ(queued.status, 503);
    // The 503 above is more than a refusal: it leaves a callback waiting, here in third place.
    const boost::json::object status = backend.call("GET", QStringLiteral("cx-call/callback/status"), {}, kCallToken).object();
    EXPECT_EQ(status.at("pending"), true);
    EXPECT_EQ(status.at("position"), 3);
    ASSERT_EQ(backend.post(QStringLiteral("/demo/calling/scenario"), {{"scenario", "not-eligible"}}).status, 200);
    EXPECT_EQ(backend.call("GET", QStringLiteral("cx-call/eligibility"), {}, kCallToken).object().at("eligible"), false);
}

TEST(DemoCalling, ACxCallIsAnsweredAndTheStandInHearsTheCallersTone) {
    QString reason;
    // Where the voice transport cannot run, the test is skipped with the reason given and not
    // failed.
    if (!gst_voice::probe(&reason)) {
        GTEST_SKIP() << reason.toStdString();
    }
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const boost::json::object call = backend.post(QStringLiteral("cx-call/initiate"), {{"preferredLanguage", "english"}}, kCallToken).object();
    const std::string id(call.at("callId").as_string());

    // A generated tone as input and no output mean that neither a microphone nor a speaker is
    // needed, and there is a known signal to listen for.
    platform::CallPeerOptions options;
    options.input = platform::VoiceInput::tone;
    options.output = platform::VoiceOutput::none;
    options.voiceProcessing = false;
    std::unique_ptr<gst_voice::GstCallPeer> peer = gst_voice::createCallPeer(options);
    ASSERT_TRUE(peer);
    std::vector<platform::CallIceCandidate> gathered;
    // Set before createOffer(), so that no candidate found while the offer is being made is
    // missed.
    peer->setCallbacks({.localCandidate = [&](const platform::CallIceCandidate& candidate) { gathered.push_back(candidate); }});
    const QString offer = QCoro::waitFor(peer->createOffer());
    // Waits for the first candidate, not for all of them; qWaitFor keeps the event loop running so
    // that the callback can fire.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gathered.empty(); }, 5000));
    // A candidate before the offer is kept for it.
    for (const auto& candidate : gathered) {
        // The candidate travels as JSON text inside the JSON body, so it is serialized twice. The
        // offer below is nested as a plain object instead.
        const boost::json::object posted{{"candidate", candidate.candidate.toStdString()},
                                         {"sdpMid", candidate.sdpMid.toStdString()},
                                         {"sdpMLineIndex", candidate.sdpMLineIndex}};
        EXPECT_EQ(backend.post(QStringLiteral("cx-call/signaling/candidate"),
                               {{"callId", id}, {"candidate", boost::json::serialize(posted)}}, kCallToken)
                      .status,
                  200);
    }
    ASSERT_EQ(backend.post(QStringLiteral("cx-call/signaling/offer"),
                           {{"callId", id}, {"offer", {{"sdp", offer.toStdString()}, {"type", "offer"}}}}, kCallToken)
                  .status,
              200);
    const QString answerPath = QStringLiteral("cx-call/signaling/answer?callId=") + QString::fromStdString(id);
    // The "answer" member is there from the start and is null until the call is picked up; at()
    // would throw if it were left out.
    EXPECT_TRUE(backend.call("GET", answerPath, {}, kCallToken).object().at("answer").is_null()) << "not before 2 s";
    std::optional<QString> answer;
    // Asks again and again until "answer" is an object, for up to 8 seconds, which leaves room
    // beyond the 2 second delay. Fatal, because the value is dereferenced right after.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const boost::json::object got = backend.call("GET", answerPath, {}, kCallToken).object();
            if (got.at("answer").is_object()) {
                answer = QString::fromStdString(std::string(got.at("answer").at("sdp").as_string()));
            }
            return answer.has_value();
        },
        8000));
    QCoro::waitFor(peer->acceptAnswer(*answer));
    const auto heard = [&] {
        const boost::json::object calls = backend.call("GET", QStringLiteral("/demo/calling/calls")).object();
        return calls.at("calls").as_array().at(0).at("heard_level_dbfs").to_number<double>();
    };
    // Above -30 the tone is clearly arriving, and below -60 after muting it is gone. The wide gap
    // keeps small changes in level from passing for either; both are polled because the reported
    // level needs time to follow.
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard() > -30; }, 10000)) << heard();
    EXPECT_EQ(backend.call("GET", QStringLiteral("cx-call/status?callId=") + QString::fromStdString(id), {}, kCallToken)
                  .object()
                  .at("status"),
              "active");
    peer->setMuted(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard() < -60; }, 6000)) << heard();
    EXPECT_EQ(backend.post(QStringLiteral("cx-call/end"), {{"callId", id}}, kCallToken).status, 200);
    peer->close();
}

// The steps build on one another: each balance expected is worked out from the one before, so the
// reservation, the end of the call and the payment have to stay in this order.
TEST(DemoCalling, TelephonySeedReservationDialerAndCheckout) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    EXPECT_EQ(backend.call("GET", QStringLiteral("zelto-calling/overview")).status, 401);
    const QString token = backend.signIn(kAgentEmail);
    ASSERT_FALSE(token.isEmpty());
    boost::json::object overview = backend.call("GET", QStringLiteral("zelto-calling/overview"), {}, token).object();
    // 5400 seconds are 90 minutes, of which 600, or 10 minutes, are already reserved in the seed.
    EXPECT_EQ(overview.at("balance_seconds"), 5400);
    EXPECT_EQ(overview.at("reserved_seconds"), 600);
    EXPECT_EQ(overview.at("numbers").as_array().size(), 6u);
    EXPECT_EQ(overview.at("countries").as_array().size(), 14u);
    EXPECT_EQ(overview.at("packages").as_array().size(), 4u);
    EXPECT_EQ(overview.at("calls").as_array().size(), 120u);
    EXPECT_EQ(overview.at("ledger").as_array().size(), 80u);
    EXPECT_EQ(overview.at("orders").as_array().size(), 12u);

    const boost::json::object reserved =
        backend.post(QStringLiteral("zelto-calling/calls"), {{"to", "+971501234567"}, {"request_key", "k-1"}}, token).object();
    ASSERT_TRUE(reserved.at("url").is_string());
    // Repeats the request with the same key. The missing "url" is how the caller learns that no
    // new call was made, so a retry cannot reserve minutes twice.
    EXPECT_FALSE(backend.post(QStringLiteral("zelto-calling/calls"), {{"to", "+971501234567"}, {"request_key", "k-1"}}, token)
                     .object()
                     .contains("url"))
        << "a used request key makes no second call";
    // The dialer pages lie outside "/api/" and are asked without a token. The first must offer to
    // end the call, and the second request ends it.
    EXPECT_TRUE(backend.call("GET", QStringLiteral("/zelto-calling/dialer?lang=en&theme=light")).body.contains("End call"));
    EXPECT_TRUE(backend.call("POST", QStringLiteral("/zelto-calling/dialer/end")).body.contains("Call ended"));
    overview = backend.call("GET", QStringLiteral("zelto-calling/overview"), {}, token).object();
    // The call just ended is expected at index 0, ahead of the 120 seeded ones.
    EXPECT_EQ(overview.at("calls").as_array().at(0).at("settled"), true);
    // 5400 - 60 = 5340: the call is ended at once and still costs a full minute.
    EXPECT_EQ(overview.at("balance_seconds"), 5340);

    const boost::json::object checkout =
        backend.post(QStringLiteral("zelto-calling/checkout"), {{"kind", "minutes"}, {"item_id", 1}, {"request_key", "p-1"}}, token).object();
    ASSERT_TRUE(checkout.at("url").is_string());
    // The checkout address is a complete URL, but call() puts its own base in front. Only the path
    // is kept, and since that starts with a slash it is used as it is.
    const QString page = QUrl(QString::fromStdString(std::string(checkout.at("url").as_string()))).path();
    EXPECT_TRUE(backend.call("POST", page + QStringLiteral("/pay")).body.contains("Payment received"));
    overview = backend.call("GET", QStringLiteral("zelto-calling/overview"), {}, token).object();
    // The package adds 6000 seconds, or 100 minutes, to what the call left: 5340 + 6000 = 11340.
    EXPECT_EQ(overview.at("balance_seconds"), 5340 + 6000);
    EXPECT_EQ(overview.at("orders").as_array().at(0).at("status"), "paid");
}

}  // namespace
