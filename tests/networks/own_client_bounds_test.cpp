// Every client that sends with an HTTP client of its own, against answers that never end: an endless
// chunked body and a head announcing 10 GB end in the client's error state at its cap, without the
// program taking in more than the cap and what the sockets buffered; a body that trickles in ends in
// the client's error state at its time bound on the application clock.
#include "networks/account_test_support.h"

#include "networks/academy/hadro_academy_api.h"
#include "networks/academy/zelto_standard_api.h"
#include "networks/calling/calling_api_client.h"
#include "networks/guarded_network_future.h"
#include "networks/maps_v3/maps_v3_http.h"
#include "networks/resource_api/api_client.h"
#include "networks/resource_api/api_config.h"
#include "networks/rfp/rfp_api.h"
#include "networks/social/media_image_fetch.h"
#include "networks/tiles/maps_v3_tile_client.h"
#include "support/loopback/streaming_server.h"
#include "support/rfp_memory_store.h"
#include "utils/dotenv.h"

#include <QFile>
#include <QNetworkAccessManager>

#include <functional>

using namespace account_tests;
using namespace std::chrono_literals;

namespace {

// What a client's call ended with: the failure's text, or nothing when it succeeded.
using Ended = std::optional<QString>;

// Turns a failure into the exact text that the tables in clients() expect. The three client errors
// are caught before std::exception so that each keeps its own wording. The pointer must not be
// null, because std::rethrow_exception needs a real exception; finish() tests it first.
QString textOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const HadroApiException& error) {
        return error.toString();
    } catch (const CallApiException& error) {
        return error.toString();
    } catch (const RfpFailure& error) {
        return QStringLiteral("RfpFailure(%1)").arg(error.code());
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("?");
}

// The resident memory's high-water mark of this process, in bytes (0 where /proc is not there).
qint64 peakResidentBytes() {
    // Picks the number out of the VmHWM line, which the kernel writes in kB: "VmHWM:  2048 kB"
    // loses its six-character label, is trimmed to "2048 kB", split at the blank to "2048" and
    // multiplied to 2097152 bytes. A result of 0 lets an upper limit on it hold without having
    // measured anything.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
    }
    return 0;
}

// Puts each client behind one callable row, so that the cap test and the bound test can run the
// same list. A row builds its client against the given server and hands the task to finish(),
// which reduces the outcome to a text or nothing.
class OwnClientBoundsTest : public AccountFixture {
protected:
    // The application environment outlives a single test and the calling row writes to it, so a
    // copy is taken here and the destructor puts it back.
    OwnClientBoundsTest() : m_savedEnvironment(appEnv()) { signIn(); }
    ~OwnClientBoundsTest() override { appEnv() = m_savedEnvironment; }

    // Starts `task` and waits until it ends; with `bound`, once the server has answered with a head the
    // application clock is moved on by it (a body that trickles never ends by itself).
    template <class T>
    Ended finish(QCoro::Task<T> task, StreamingServer& server, std::optional<std::chrono::milliseconds> bound) {
        auto outcome = std::make_shared<SharedOutcome<T>>();
        SharedOutcome<T>::settleFrom(outcome, std::move(task));
        if (bound) {
            // Waiting for the first sent bytes makes sure the request has reached the server
            // before the clock moves; otherwise the bound could run out on a call that was never
            // answered. A task that ends early also stops the wait, and the next check reports it.
            EXPECT_TRUE(network_tests::pumpUntil([&] { return outcome->isSettled() || server.bytesSent() > 0; }));
            EXPECT_FALSE(outcome->isSettled()) << "ended before its bound";
            // The whole bound passes in one step of the hand-driven clock, so a long timeout costs
            // the test no real time.
            clock.advance(*bound);
        }
        // Unlike drive(), this wait leaves the clock alone. Without a bound, the end therefore has
        // to come from the answer itself and not from a timeout on that clock. The 20 s are real
        // time.
        EXPECT_TRUE(network_tests::pumpUntil([&] { return outcome->isSettled(); }, 20s)) << "did not end";
        // The expectation above does not leave the function, so an unsettled outcome must not be
        // read as a success. The text returned here matches no client's expected one.
        if (!outcome->isSettled()) {
            return QStringLiteral("still running");
        }
        if (const auto failure = outcome->settledFailure()) {
            return textOf(failure);
        }
        return std::nullopt;
    }

    // One client under test. The two texts are compared whole, so a changed message in a client
    // needs its row changed too.
    struct Client {
        const char* name;
        // The longest answer body the client takes and its time bound.
        qint64 cap;
        std::chrono::milliseconds bound;
        // What it shows when the answer was cut off by its cap and by its bound.
        QString tooLarge;
        QString timedOut;
        // Runs one call to its end. It gets the fixture as an argument because the rows capture
        // nothing of it; an empty bound means the clock is not moved.
        std::function<Ended(OwnClientBoundsTest&, StreamingServer&, std::optional<std::chrono::milliseconds>)> call;
    };

    // To cover another client, add a row here; both tests loop over this list. The academy row has
    // the same text for both endings, so there the text alone does not tell cap from bound: the
    // difference lies in whether finish() moved the clock.
    std::vector<Client> clients() {
        const QString network = QString::fromUtf8(CallingApiClient::kNetworkMessage);
        return {
            {"academy catalogue", kDefaultMaxResponseBytes, HadroAcademyConfig::kTimeout,
             QStringLiteral("HadroApiException(null): Could not load Academy courses."),
             QStringLiteral("HadroApiException(null): Could not load Academy courses."),
             [](OwnClientBoundsTest& test, StreamingServer& server, auto bound) {
                 // The temporary client lives until the end of this full expression, and finish()
                 // blocks inside it. Storing the task and finishing it in a later statement would
                 // destroy the client while its coroutine still runs.
                 return test.finish(HadroAcademyApi({server.baseUrl(), HadroAcademyConfig::kTimeout}).getCourses(),
                                    server, bound);
             }},
            {"standard curriculum", kDefaultMaxResponseBytes, ZeltoStandardApi::kTimeout,
             QString::fromUtf8(ZeltoStandardApi::kUnavailable), QString::fromUtf8(ZeltoStandardApi::kTimedOut),
             [](OwnClientBoundsTest& test, StreamingServer& server, auto bound) {
                 return test.finish(ZeltoStandardApi(server.baseUrl()).load(), server, bound);
             }},
            {"calling", kDefaultMaxResponseBytes, CallingApiClient::kTimeout,
             QStringLiteral("CallApiException(null/null): ") + network,
             QStringLiteral("CallApiException(null/null): ") + QString::fromUtf8(CallingApiClient::kTimeoutMessage),
             [](OwnClientBoundsTest& test, StreamingServer& server, auto bound) {
                 // This client takes no address as an argument, so the server's address goes in
                 // through the application environment, before the client is built.
                 appEnv().loadFromString(
                     QStringLiteral("ZELTO_CALL_API_BASE_URL=%1\nZELTO_CALL_API_TOKEN=call-secret\n").arg(server.baseUrl()));
                 CallingApiClient client;
                 CxCallApi cx(client);
                 // The result is kept in a variable so that dispose() runs after the task has
                 // ended and before the client goes out of scope.
                 Ended ended = test.finish(cx.eligibility(), server, bound);
                 client.dispose();
                 return ended;
             }},
            {"requests for proposals", ZeltoRfpApi::kMaxBodyBytes, ZeltoRfpApi::kHeadersTimeout + ZeltoRfpApi::kBodyTimeout,
             QStringLiteral("RfpFailure(response)"), QStringLiteral("RfpFailure(connection)"),
             [](OwnClientBoundsTest& test, StreamingServer& server, auto bound) {
                 auto store = std::make_shared<rfp_tests::MemoryRfpStore>();
                 ZeltoRfpApi api(QStringLiteral("17"), [] { return QStringLiteral("17"); }, store, server.baseUrl());
                 // The row's bound is the sum of the header and body timeouts, and the clock is
                 // moved 1 ms beyond that sum.
                 Ended ended = test.finish(api.requestCode(QStringLiteral("agent@alwaha.example")), server,
                                           bound ? std::optional(*bound + 1ms) : std::nullopt);
                 api.close();
                 return ended;
             }},
            {"resource records", kDefaultMaxResponseBytes, ResourceHttpClient::kRequestTimeout,
             api_errors::messageFor(api_errors::NoAnswer::other), api_errors::messageFor(api_errors::NoAnswer::timeout),
             [](OwnClientBoundsTest& test, StreamingServer& server, auto bound) {
                 ApiConfig settings;
                 settings.baseUrl = server.baseUrl();
                 ResourceHttpClient client(settings);
                 return test.finish(client.getBody(QStringLiteral("/api/v1/qova-contacts"), {}), server, bound);
             }},
            {"intelligence and map catalogue", kDefaultMaxResponseBytes, MapsV3HttpRequest{}.totalTimeout, QStringLiteral("response_too_large"),
             QStringLiteral("request_timeout"),
             [](OwnClientBoundsTest& test, StreamingServer& server, auto bound) {
                 // The total timeout stays at its default, which is the value the row gives as its
                 // bound; setting another one here would make the two disagree.
                 MapsV3HttpRequest request;
                 request.url = QUrl(server.baseUrl() + QStringLiteral("/api/intelligence/snapshot"));
                 return test.finish(MapsV3Http::network()->get(request), server, bound);
             }},
            {"media images", media_image_fetch::kMaxImageBytes, network_utils::kGuardedTimeout, QString(), QString(),
             [](OwnClientBoundsTest& test, StreamingServer& server, auto bound) -> Ended {
                 auto fetching = media_image_fetch::fetchBytes(server.baseUrl() + QStringLiteral("/art.png"),
                                                               QUrl(server.baseUrl()));
                 // No image is an answer of its own here: the caller shows its placeholder.
                 auto asFailure = [](QCoro::Task<std::optional<QByteArray>> task) -> QCoro::Task<void> {
                     const std::optional<QByteArray> image = co_await std::move(task);
                     if (!image) {
                         // The empty message becomes an empty text in textOf(), which compares
                         // equal to the row's QString(). The Ended still holds a value, so the
                         // call counts as failed and not as a success.
                         throw std::runtime_error("");
                     }
                 };
                 return test.finish(asFailure(std::move(fetching)), server, bound);
             }},
        };
    }

private:
    DotEnv m_savedEnvironment;
};

}  // namespace

// Runs each client against both answers with the clock left alone, so that its size limit has to
// end the call. 10LL << 30 announces 10737418240 bytes.
TEST_F(OwnClientBoundsTest, EndlessAnswersEndAtEachClientsCap) {
    const struct {
        const char* name;
        StreamingServer::Script script;
    } answers[] = {
        {"an endless chunked body", {StreamingServer::Kind::Endless, QByteArray("[{\"id\":1},"), {}, 0}},
        {"a head announcing 10 GB", {StreamingServer::Kind::Announced, QByteArray("{\"data\":["), {}, 10LL << 30}},
    };
    for (const Client& client : clients()) {
        SCOPED_TRACE(client.name);
        for (const auto& answer : answers) {
            SCOPED_TRACE(answer.name);
            // A new server for each answer keeps bytesSent() to the one call being checked.
            StreamingServer server(answer.script);
            server.start();
            const Ended ended = client.call(*this, server, std::nullopt);
            server.stop();
            ASSERT_TRUE(ended.has_value()) << "an endless answer was taken as a success";
            EXPECT_EQ(*ended, client.tooLarge);
            // Cut off near the cap: what was sent stays within it plus what the socket buffers held.
            EXPECT_LT(server.bytesSent(), 2 * (client.cap + (16LL << 20)));
        }
    }
    // A high-water mark never falls, so one check after the loops covers every client and both
    // answers, along with whatever the process used before this test.
    EXPECT_LT(peakResidentBytes(), 400LL << 20);
}

// Here the body keeps arriving slowly, so finish() moves the clock by the client's own bound. It
// also checks that the call was still open just before that, which rules out an earlier failure
// with the same text.
TEST_F(OwnClientBoundsTest, AnAnswerThatTricklesEndsAtEachClientsBound) {
    for (const Client& client : clients()) {
        SCOPED_TRACE(client.name);
        StreamingServer server({StreamingServer::Kind::Trickle, QByteArray(1 << 20, ' '), 20ms, 0});
        server.start();
        const Ended ended = client.call(*this, server, client.bound);
        server.stop();
        ASSERT_TRUE(ended.has_value()) << "a trickling answer was taken as a success";
        EXPECT_EQ(*ended, client.timedOut);
    }
}

// The tile client reports through a callback instead of a task, so it does not fit the table and
// is waited for with pumpUntil(). Its failure is an enum value, which names the cap directly.
TEST_F(OwnClientBoundsTest, TheTileClientCutsAnEndlessTileAtItsCap) {
    StreamingServer server({StreamingServer::Kind::Endless, QByteArray(4096, 'p'), {}, 0});
    server.start();
    // Declared before the client so that it is destroyed after it.
    QNetworkAccessManager network;
    MapsV3TileClient client(network);
    std::optional<TileFetchResult> result;
    client.send(QUrl(server.baseUrl() + QStringLiteral("/tiles/1.png")),
                [&result](const TileFetchResult& fetched) { result = fetched; });
    // Has to be an ASSERT, because the optional is dereferenced below.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return result.has_value(); }, 10s));
    server.stop();
    EXPECT_EQ(result->failure, TileFetchResult::Failure::TooLarge);
    EXPECT_LT(server.bytesSent(), 2 * (MapsV3TileClient::maxBodyBytes + (16LL << 20)));
}
