// Tests for the plain file client: status codes, lengths, the head and stall bounds on the test clock,
// the memory cap, cancellation on the wire and the addresses it refuses.
#include "locale/formats.h"
#include "networks/files/proxy_file_client.h"
#include "networks/network_task_driver.h"
#include "networks/resource_api/api_client.h"
#include "networks/transport_failure.h"
#include "support/loopback/loopback_server.h"
#include "support/loopback/streaming_server.h"

#include <boost/json.hpp>

using network_tests::drive;
using network_tests::pumpUntil;
using namespace std::chrono_literals;

namespace {

// Members are built in declaration order and torn down in reverse, so the clock must stay above
// the override: the override takes it while being built and is gone before the clock is destroyed.
// The backend is already listening when a test body begins. Tests move time by advancing this
// clock, so bounds of minutes are reached without waiting for them.
class ProxyFileClientTest : public ::testing::Test {
protected:
    ProxyFileClientTest() : m_clockOverride(clock) { backend.start(); }

    ManualClock clock;
    LoopbackServer backend;
    ProxyFileClient client;

private:
    ScopedClockOverride m_clockOverride;
};

}  // namespace

TEST_F(ProxyFileClientTest, StatusFailuresCarryTheirCodeStatusAndRequestId) {
    struct Case {
        int status;
        const char* code;
    };
    // The scripted 302 has no Location header and must surface as a failure that keeps its own
    // status, like the 404. Only the 503 row expects the separate service code.
    for (const Case& row : {Case{404, "download_failed"}, Case{302, "download_failed"}, Case{503, "service_unavailable"}}) {
        backend.respond("GET", QStringLiteral("/file"),
                        ScriptedResponse::text(row.status, "<html>error page</html>", "text/html")
                            .withHeader("x-request-id", "req-42"));
        const auto outcome = drive(client.downloadBytesWithProgress(backend.url(QStringLiteral("/file")).toString()), clock);
        const ZeltoNetworkException error = outcome.networkError();
        EXPECT_EQ(error.code(), QLatin1String(row.code)) << row.status;
        EXPECT_EQ(error.statusCode(), row.status);
        // The id is read from the x-request-id header of the failed answer, so a failure can be
        // matched with the server's record of it.
        EXPECT_EQ(error.requestId(), QStringLiteral("req-42"));
    }
}

TEST_F(ProxyFileClientTest, ReportsEveryChunkWithTheDeclaredLengthOrNone) {
    // Nine bytes of signature and line end plus 3000 of filler make 3009 bytes, the number
    // expected as the total of each report and as the last received count.
    const QByteArray pdf = "%PDF-1.4\n" + QByteArray(3000, 'x');
    backend.respond("GET", QStringLiteral("/plan.pdf"), ScriptedResponse::text(200, pdf, "application/pdf"));
    QList<DownloadProgress> reports;
    const auto whole = drive(client.downloadBytesWithProgress(backend.url(QStringLiteral("/plan.pdf")).toString(),
                                                              [&](const DownloadProgress& p) { reports.append(p); }),
                             clock);
    ASSERT_TRUE(whole.ok());
    EXPECT_EQ(*whole.value, pdf);
    // The one header of its own; none of the REST layer's.
    EXPECT_EQ(backend.lastRequest().header("accept"), "application/pdf,application/octet-stream,*/*");
    EXPECT_FALSE(backend.lastRequest().hasHeader("authorization"));
    EXPECT_FALSE(backend.lastRequest().hasHeader("language-code"));
    // Without this check an empty list would make last() invalid and let the loop below pass
    // without testing anything.
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_EQ(reports.last().received, pdf.size());
    for (const auto& report : reports) {
        EXPECT_EQ(report.total, std::optional<std::int64_t>(pdf.size()));
    }

    // A chunked body has no length: total stays none on every report.
    StreamingServer trickle({StreamingServer::Kind::Endless, QByteArray(1024, 'y'), 5ms, 0});
    trickle.start();
    // The handle goes into the request and stays with the test, which can then cancel while the
    // body is still arriving.
    auto stop = CancelHandle::create();
    QList<DownloadProgress> chunked;
    auto outcome = std::make_shared<SharedOutcome<QByteArray>>();
    // settleFrom lets the download run in the background while the test goes on. Awaiting it here
    // would never return, since the endless body finishes only by cancellation.
    SharedOutcome<QByteArray>::settleFrom(
        outcome, client.downloadBytesWithProgress(trickle.baseUrl() + QStringLiteral("/endless"),
                                                  [&](const DownloadProgress& p) { chunked.append(p); }, stop));
    // The wait also ends when the download settles, so an early failure shows up at the next line
    // with its code instead of as a bare time-out.
    ASSERT_TRUE(pumpUntil([&] { return !chunked.isEmpty() || outcome->isSettled(); })) << chunked.size();
    ASSERT_FALSE(outcome->isSettled()) << network_tests::Outcome<QByteArray>{std::nullopt, outcome->settledFailure()}.networkError().code().toStdString();
    stop->cancel();
    // Taken directly after cancel(), before events are processed again, so a chunk delivered later
    // would make the final count differ.
    const qsizetype reportsAtCancel = chunked.size();
    ASSERT_TRUE(pumpUntil([&] { return outcome->isSettled(); }));
    for (const auto& report : chunked) {
        EXPECT_FALSE(report.total.has_value());
    }
    try {
        std::rethrow_exception(outcome->settledFailure());
    } catch (const ZeltoNetworkException& error) {
        // Cancellation arrives as a ZeltoNetworkException with its own flag. An exception of
        // another type would leave the try block and fail the test.
        EXPECT_TRUE(error.isCancellation());
    }
    // Cancelling aborts the request on the wire: the server sees its client go (the endless answer's only
    // end), and the download delivers nothing more.
    EXPECT_TRUE(pumpUntil([&] { return trickle.answersEnded() == 1; })) << trickle.bytesSent() << " bytes sent";
    EXPECT_EQ(chunked.size(), reportsAtCancel);
}

TEST_F(ProxyFileClientTest, AStallOfFortyFiveSecondsFailsButTrickleDoesNot) {
    // The answer declares 5000 bytes but delivers 100, so the download has begun and can neither
    // finish nor go on.
    StreamingServer stalled({StreamingServer::Kind::Announced, QByteArray(100, 'z'), {}, 5000});
    stalled.start();
    auto outcome = std::make_shared<SharedOutcome<QByteArray>>();
    int reports = 0;
    SharedOutcome<QByteArray>::settleFrom(
        outcome, client.downloadBytesWithProgress(stalled.baseUrl() + QStringLiteral("/stall"),
                                                  [&](const DownloadProgress&) { ++reports; }));
    // The first report proves that the head and some body have arrived. Moving the clock earlier
    // could test the wait for the head instead of the stall bound.
    ASSERT_TRUE(pumpUntil([&] { return reports >= 1; }));
    clock.advance(40s);
    // Gives the event loop a moment at 40 s, so that a time-out firing too early would be seen by
    // the check below.
    QTest::qWait(5);
    EXPECT_FALSE(outcome->isSettled());
    // 40 s and 5 s add up to the 45 s bound, counted from the last chunk.
    clock.advance(5s);
    ASSERT_TRUE(pumpUntil([&] { return outcome->isSettled(); }));
    try {
        std::rethrow_exception(outcome->settledFailure());
    } catch (const ZeltoNetworkException& error) {
        EXPECT_EQ(error.code(), QStringLiteral("download_timeout"));
        EXPECT_EQ(error.message(), QStringLiteral("The file download paused for too long. Please try again."));
        // A stall is reported without a status, although part of the answer had already arrived.
        EXPECT_FALSE(error.statusCode().has_value());
    }
    EXPECT_TRUE(pumpUntil([&] { return stalled.answersEnded() == 1; })) << "the stalled request is aborted on the wire";

    // A chunk every 40 s keeps the download alive.
    StreamingServer trickle({StreamingServer::Kind::Trickle, QByteArray(3, 't'), 100ms, 0});
    trickle.start();
    auto slow = std::make_shared<SharedOutcome<QByteArray>>();
    int seen = 0;
    SharedOutcome<QByteArray>::settleFrom(
        slow, client.downloadBytesWithProgress(trickle.baseUrl() + QStringLiteral("/slow"),
                                               [&](const DownloadProgress&) { ++seen; }));
    for (int chunk = 1; chunk <= 3 && !slow->isSettled(); ++chunk) {
        // Each chunk must be seen before the clock moves. Two advances within one gap would make
        // 80 s of silence and trip the 45 s bound.
        ASSERT_TRUE(pumpUntil([&] { return seen >= chunk || slow->isSettled(); }));
        // Three advances make 120 s in all, far beyond 45 s, yet no single gap is longer than 40
        // s. This shows that the bound restarts with each chunk and does not limit the whole
        // download.
        clock.advance(40s);
    }
    ASSERT_TRUE(pumpUntil([&] { return slow->isSettled(); }));
    ASSERT_TRUE(slow->settledValue().has_value());
    EXPECT_EQ(*slow->settledValue(), QByteArray(3, 't'));
}

TEST_F(ProxyFileClientTest, NoHeadWithinTwoMinutesTimesOut) {
    // The delay holds the answer back so that the clock can be moved past the bound before a head
    // arrives.
    backend.respond("GET", QStringLiteral("/late"), ScriptedResponse::text(200, "late").withDelay(3s));
    auto outcome = std::make_shared<SharedOutcome<QByteArray>>();
    SharedOutcome<QByteArray>::settleFrom(outcome,
                                          client.downloadBytesWithProgress(backend.url(QStringLiteral("/late")).toString()));
    // The request must have reached the server first, so that the advance falls into the wait for
    // its answer.
    ASSERT_TRUE(backend.waitForRequests(1));
    // Advancing by the client's own constant keeps the test valid when the bound changes, and
    // shows that reaching it exactly is enough.
    clock.advance(ProxyFileClient::kHeadTimeout);
    ASSERT_TRUE(pumpUntil([&] { return outcome->isSettled(); }));
    try {
        std::rethrow_exception(outcome->settledFailure());
    } catch (const ZeltoNetworkException& error) {
        // The code differs from the download_timeout of a stalled body, so callers can tell a
        // missing head from a broken-off transfer.
        EXPECT_EQ(error.code(), QStringLiteral("request_timeout"));
        EXPECT_EQ(error.message(), QStringLiteral("The file download timed out. Please try again."));
    }
}

TEST_F(ProxyFileClientTest, MoreThanTheMemoryCapFailsWithoutReadingIt) {
    // The length is declared one byte above the cap, but only 10 bytes are delivered. The refusal
    // must therefore come from the declared length, not from counting received data.
    StreamingServer huge({StreamingServer::Kind::Announced, QByteArray(10, 'h'), {}, ProxyFileClient::kMemoryCap + 1});
    huge.start();
    const auto outcome = drive(client.downloadBytesWithProgress(huge.baseUrl() + QStringLiteral("/huge")), clock);
    // This code, and not download_timeout, shows that the client did not sit waiting for the rest
    // of the body.
    EXPECT_EQ(outcome.networkError().code(), QStringLiteral("download_failed"));
}

TEST_F(ProxyFileClientTest, RefusesAddressesItMayNotFetchWithoutSending) {
    const auto plain = drive(client.downloadBytesWithProgress(QStringLiteral("http://files.example.com/a.pdf")), clock);
    EXPECT_EQ(plain.networkError().code(), QStringLiteral("secure_connection_failed"));
    const auto garbage = drive(client.downloadBytesWithProgress(QStringLiteral("not a link")), clock);
    // An unparsable address fails with a FormatError instead of a network exception, so the raw
    // failure is examined here. Code that catches only ZeltoNetworkException will not see it.
    EXPECT_THROW(std::rethrow_exception(garbage.failure), common::FormatError);
    EXPECT_EQ(backend.requestCount(), 0);
}

TEST_F(ProxyFileClientTest, TheResourceApiClientsCancelTokenAbortsItsRequest) {
    // One byte of a declared 100 leaves the JSON answer incomplete, so the request stays open
    // until it is cancelled.
    StreamingServer silent({StreamingServer::Kind::Announced, QByteArray("{"), {}, 100});
    silent.start();
    ApiConfig settings;
    settings.baseUrl = silent.baseUrl();
    ResourceHttpClient resourceClient(settings);
    auto cancel = CancelHandle::create();
    auto outcome = std::make_shared<SharedOutcome<boost::json::value>>();
    SharedOutcome<boost::json::value>::settleFrom(outcome,
                                                  resourceClient.get(QStringLiteral("/api/v1/qova-contacts"), {}, cancel));
    // Bytes sent by the server prove that the request is under way, so the cancel hits a running
    // request and not one still to be sent.
    ASSERT_TRUE(pumpUntil([&] { return silent.bytesSent() > 0; }));
    cancel->cancel();
    ASSERT_TRUE(pumpUntil([&] { return outcome->isSettled(); }));
    try {
        std::rethrow_exception(outcome->settledFailure());
    } catch (const ZeltoNetworkException& error) {
        EXPECT_TRUE(error.isCancellation());
    }
    // An already cancelled token sends nothing.
    const int before = silent.requestCount();
    // The same token is used again: it stays cancelled, so a caller needs a new handle for each
    // new attempt.
    const auto refused = drive(resourceClient.get(QStringLiteral("/again"), {}, cancel), clock);
    EXPECT_TRUE(refused.networkError().isCancellation());
    EXPECT_EQ(silent.requestCount(), before);
}
