// The stand-in's social sign-in pages: "Allow" completes a pending connection, "Cancel" refuses it, and
// an unknown or finished state says so and changes nothing.
#include "demo_backend/demo_oauth.h"
#include "http_stub/stub_server.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Serves the sign-in pages from an in-process stub server and fetches them over real HTTP. begin()
// opens a pending connection and returns its state, get() plays the browser visiting a page with
// that state, and the connection's callback records the decision in outcomes, which the tests
// compare.
class DemoOAuthPages : public ::testing::Test {
protected:
    void SetUp() override {
        // The routes are installed before the server starts, so no request can arrive ahead of
        // them.
        oauth.install(server);
        server.start();
    }
    void TearDown() override { server.stop(); }

    struct Page {
        int status = 0;
        QString html;
    };

    // Waits in a nested event loop for the reply, for at most 10 s. After a timeout the status
    // attribute is unset and toInt() gives 0, which matches none of the expected codes.
    Page get(const std::string& pathAndQuery) {
        QNetworkRequest request(QUrl(server.baseUrl() + QString::fromStdString(pathAndQuery)));
        std::unique_ptr<QNetworkReply> reply(network.get(request));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), QString::fromUtf8(reply->readAll())};
    }

    std::string begin(const std::string& network) {
        return oauth.begin(network, [this](bool allowed) { outcomes.push_back(allowed); });
    }

    StubServer server;
    DemoOAuth oauth;
    QNetworkAccessManager network;
    // One entry for each callback, in the order the decisions came in, so it shows both the answer
    // and whether it was given twice.
    std::vector<bool> outcomes;
};

TEST_F(DemoOAuthPages, AllowAndCancelSettleTheirOwnPendingConnectionOnce) {
    // Both connections are for the same network, so only the state can tell them apart.
    const std::string allowed = begin("facebook");
    const std::string refused = begin("facebook");
    ASSERT_NE(allowed, refused);

    const Page consent = get(DemoOAuth::authorizePath("facebook", allowed));
    EXPECT_EQ(consent.status, 200);
    EXPECT_TRUE(consent.html.contains(QStringLiteral(">Allow</a>")));
    EXPECT_TRUE(consent.html.contains(QStringLiteral(">Cancel</a>")));
    EXPECT_TRUE(consent.html.contains(QString::fromStdString("/oauth/facebook/allow?state=" + allowed)));
    EXPECT_TRUE(outcomes.empty()) << "showing the page decides nothing";

    EXPECT_EQ(get("/oauth/facebook/allow?state=" + allowed).status, 200);
    EXPECT_EQ(get("/oauth/facebook/cancel?state=" + refused).status, 200);
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));

    // Finished: the page says so, and a second answer changes nothing.
    const Page again = get("/oauth/facebook/cancel?state=" + allowed);
    // The late "cancel" meets a connection that was already allowed: the answer is a conflict, and
    // the page reports the first decision.
    EXPECT_EQ(again.status, 409);
    EXPECT_TRUE(again.html.contains(QStringLiteral("was allowed")));
    // Even the consent page is refused once its state is settled, here by a cancel.
    EXPECT_EQ(get(DemoOAuth::authorizePath("facebook", refused)).status, 409);
    EXPECT_EQ(outcomes.size(), 2U);
}

TEST_F(DemoOAuthPages, AnUnknownStateOrAnotherNetworksStateIsRefused) {
    const std::string state = begin("linkedin");
    // Four ways to miss: a state never issued, no state at all, a real state under another
    // network, and markup that decodes to <script>. All get the same 404 page.
    for (const std::string& path : std::vector<std::string>{DemoOAuth::authorizePath("linkedin", "0123"),
                                    std::string("/oauth/linkedin/allow"),
                                    "/oauth/instagram/allow?state=" + state,
                                    "/oauth/linkedin/allow?state=%3Cscript%3E"}) {
        SCOPED_TRACE(path);
        const Page page = get(path);
        EXPECT_EQ(page.status, 404);
        EXPECT_TRUE(page.html.contains(QStringLiteral("This sign-in link is not valid.")));
    }
    EXPECT_TRUE(outcomes.empty());
    // The state was used under the wrong network above, and that must not have spent it: it can
    // still be allowed here, giving one outcome.
    EXPECT_EQ(get("/oauth/linkedin/allow?state=" + state).status, 200);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
}

}  // namespace
