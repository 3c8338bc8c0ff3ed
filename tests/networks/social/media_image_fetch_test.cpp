// Images the media pages fetch by address: which addresses may be fetched (https, or exactly the back
// end's own origin), the body of a 200 only, nothing over 25 MB, and never the session's bearer.
#include "networks/network_test_support.h"
#include "networks/social/media_image_fetch.h"

#include <gtest/gtest.h>

namespace {

// Covers the address rule first as a pure function over a table, then runs fetchBytes() against a
// loopback server that records what reached it. Results have two layers: the outcome says whether
// the call completed, and the optional inside it whether there is an image, so a refused address
// or an unwanted answer is an ok outcome holding nullopt. The loopback addresses are plain http,
// so they pass the rule only because the same server is also handed in as the back end.
TEST(MediaImageFetch, OnlyHttpsOrTheBackEndsOwnOrigin) {
    const QUrl backend(QStringLiteral("http://127.0.0.1:8787/"));
    const struct {
        const char* address;
        bool fetchable;
    } cases[] = {
        {"https://cdn.example/logo.png", true},
        {"http://127.0.0.1:8787/demo-media/edited/1.png", true},
        {"HTTP://127.0.0.1:8787/x.png", true},
        {"http://127.0.0.1:8788/x.png", false},        // another port
        {"http://localhost:8787/x.png", false},        // another host spelling is another origin
        {"http://cdn.example/logo.png", false},        // plain http elsewhere
        {"file:///etc/passwd", false},
        {"ftp://cdn.example/logo.png", false},
        {"https:///no-host.png", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(media_image_fetch::isFetchable(QUrl(QString::fromLatin1(c.address)), backend), c.fetchable) << c.address;
    }
    // An https back end's origin counts with its default port.
    EXPECT_FALSE(media_image_fetch::isFetchable(QUrl(QStringLiteral("http://api.example/x.png")),
                                                QUrl(QStringLiteral("https://api.example/"))));
}

class MediaImageFetchWire : public network_tests::NetworkFixture {
protected:
    MediaImageFetchWire() { backend.start(); }
    ~MediaImageFetchWire() override { backend.stop(); }
    // Folds the two layers into one optional. The EXPECT_TRUE matters because a failed outcome
    // also comes back as nullopt: without it, a broken call would pass for the refusals expected
    // below.
    std::optional<QByteArray> fetch(const QString& path) {
        const auto outcome =
            run(media_image_fetch::fetchBytes(backend.url(path).toString(), QUrl(backend.baseUrl())));
        EXPECT_TRUE(outcome.ok());
        return outcome.ok() ? *outcome.value : std::nullopt;
    }
    LoopbackServer backend;
};

TEST_F(MediaImageFetchWire, TheBodyOfA200WithoutCredentialsAndNothingElse) {
    // The length is given because the data is raw bytes: \x89 is one byte and "PNG-body" eight,
    // nine in all.
    backend.respond("GET", QStringLiteral("/img/ok.png"), 200, QByteArray("\x89PNG-body", 9));
    backend.respond("GET", QStringLiteral("/img/missing.png"), 404, QByteArray("gone"));
    // 204 is a success status too, so this row tells "exactly 200" from "any 2xx".
    backend.respond("GET", QStringLiteral("/img/moved.png"), 204, QByteArray());
    // One byte past the limit, the smallest body that must be refused.
    backend.respond("GET", QStringLiteral("/img/huge.png"), 200,
                    QByteArray(static_cast<qsizetype>(media_image_fetch::kMaxImageBytes + 1), 'x'));
    EXPECT_EQ(fetch(QStringLiteral("/img/ok.png")), QByteArray("\x89PNG-body", 9));
    EXPECT_EQ(fetch(QStringLiteral("/img/missing.png")), std::nullopt);
    EXPECT_EQ(fetch(QStringLiteral("/img/moved.png")), std::nullopt);
    EXPECT_EQ(fetch(QStringLiteral("/img/huge.png")), std::nullopt);
    const QList<RecordedRequest> sent = backend.requestsTo("GET", QStringLiteral("/img/ok.png"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.front().header("Authorization").isEmpty());
    EXPECT_TRUE(sent.front().header("Cookie").isEmpty());
}

TEST_F(MediaImageFetchWire, AnAddressOffTheOriginIsNeverAsked) {
    backend.respond("GET", QStringLiteral("/img/ok.png"), 200, QByteArray("png"));
    const QString elsewhere =
        backend.url(QStringLiteral("/img/ok.png")).toString().replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
    const auto outcome = run(media_image_fetch::fetchBytes(elsewhere, QUrl(backend.baseUrl())));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(*outcome.value, std::nullopt);
    // The nullopt alone could also mean a rejected answer; the empty request record proves nothing
    // was sent.
    EXPECT_TRUE(backend.requestsTo("GET", QStringLiteral("/img/ok.png")).isEmpty());
}

}  // namespace
