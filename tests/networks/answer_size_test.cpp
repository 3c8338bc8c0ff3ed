// The transport's cap on answer bodies: an endless chunked body, an oversized Content-Length and a body
// just over the cap all fail as "response_too_large" without holding more than the cap; a request that
// allows more takes it.
#include "network_test_support.h"

#include "support/loopback/streaming_server.h"

#include <QRegularExpression>

namespace {

using namespace network_tests;

class AnswerSizeTest : public NetworkFixture {
protected:
    void SetUp() override { configure(QStringLiteral("http://127.0.0.1:9")); }

    [[nodiscard]] static RequestOptions allowing(qint64 bytes) {
        RequestOptions options;
        options.maxResponseBytes = bytes;
        return options;
    }
};

}  // namespace

TEST_F(AnswerSizeTest, StreamedAnswersOverTheCapAreCutOffAndReported) {
    struct Case {
        const char* name;
        StreamingServer::Script script;
    };
    const Case cases[] = {
        {"an endless chunked body", {StreamingServer::Kind::Endless, QByteArray("[1,"), {}, 0}},
        {"a Content-Length of 10 GB", {StreamingServer::Kind::Announced, QByteArray("{\"a\":"), {}, 10LL << 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StreamingServer server(c.script);
        server.start();
        // A GET and a request with a body (the configuration fetch is a POST) take different roads in Qt.
        for (const RequestMethod verb : {RequestMethod::Get, RequestMethod::Post}) {
            SCOPED_TRACE(network_utils::methodName(verb).toStdString());
            RequestOptions options;
            options.method = verb;
            const Outcome<HttpResponse> result =
                get(server.baseUrl() + QStringLiteral("/api/configurations"), std::move(options));
            ASSERT_FALSE(result.ok());
            const ZeltoNetworkException error = result.networkError();
            EXPECT_EQ(error.code(), QStringLiteral("response_too_large"));
            EXPECT_FALSE(QString::fromUtf8(error.what()).isEmpty());
        }
        server.stop();
        // Cut off near the cap: what was sent stays within it plus what the socket buffers held.
        EXPECT_LT(server.bytesSent(), 2 * (kDefaultMaxResponseBytes + (16LL << 20)));
    }
    EXPECT_EQ(network_messages::textFor(QStringLiteral("response_too_large"), true)
                  .contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))),
              true)
        << "the message has its Arabic text";
}

TEST_F(AnswerSizeTest, TheCapIsPerRequest) {
    LoopbackServer backend;
    const QByteArray big(int(kDefaultMaxResponseBytes) + 1024, 'x');
    backend.respond("GET", QStringLiteral("/api/catalogue"), ScriptedResponse::text(200, big));
    backend.respond("GET", QStringLiteral("/api/small"), ScriptedResponse::text(200, QByteArray(1000, 'y')));
    backend.start();
    const QString base = backend.baseUrl();

    EXPECT_EQ(get(base + QStringLiteral("/api/catalogue")).networkError().code(),
              QStringLiteral("response_too_large"));
    const Outcome<HttpResponse> allowed = get(base + QStringLiteral("/api/catalogue"), allowing(16LL << 20));
    ASSERT_TRUE(allowed.ok());
    EXPECT_EQ(allowed.value->body.size(), big.size());
    // Exactly at the cap is allowed; one byte over is not.
    EXPECT_TRUE(get(base + QStringLiteral("/api/small"), allowing(1000)).ok());
    EXPECT_EQ(get(base + QStringLiteral("/api/small"), allowing(999)).networkError().code(),
              QStringLiteral("response_too_large"));
}

TEST_F(AnswerSizeTest, AnEncodedAnswerIsCappedByWhatItDecodesTo) {
    // A few kilobytes on the wire, announced with their length, that decode to more than the cap.
    const QByteArray decoded(int(kDefaultMaxResponseBytes) + (1 << 20), 'x');
    const QByteArray deflated = qCompress(decoded).mid(4);  // the zlib stream without Qt's length prefix
    LoopbackServer backend;
    backend.respond("GET", QStringLiteral("/api/packed"),
                    ScriptedResponse::text(200, deflated).withHeader("Content-Encoding", "deflate"));
    backend.respond("GET", QStringLiteral("/api/small"),
                    ScriptedResponse::text(200, qCompress(QByteArray(1000, 'y')).mid(4))
                        .withHeader("Content-Encoding", "deflate"));
    backend.start();
    ASSERT_LT(deflated.size(), 1 << 20);

    EXPECT_EQ(get(backend.baseUrl() + QStringLiteral("/api/packed")).networkError().code(),
              QStringLiteral("response_too_large"));
    const Outcome<HttpResponse> small = get(backend.baseUrl() + QStringLiteral("/api/small"));
    ASSERT_TRUE(small.ok());
    EXPECT_EQ(small.value->body, QByteArray(1000, 'y'));
}
