// The browser checkout without a window: which links are accepted, prepare and status check, the
// launcher's outcomes.
#include "services/lead_store/lead_checkout_state.h"

#include "networks/zelto_network_exception.h"

#include <QCoro/QCoroTask>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

struct LinkCase {
    const char* link;
    const char* host;
    bool accepted;
};

TEST(LeadCheckoutLink, OnlyHttpsToTheConfiguredHostExceptPlainHttpOnAConfiguredLoopbackHost) {
    const LinkCase cases[] = {
        {"https://checkout.stripe.com/c/pay/cs_1", "checkout.stripe.com", true},
        {"HTTPS://Checkout.Stripe.com/c/pay/cs_1", "checkout.stripe.com", true},
        {"http://checkout.stripe.com/c/pay/cs_1", "checkout.stripe.com", false},
        {"https://evil.example/c/pay", "checkout.stripe.com", false},
        {"https://checkout.stripe.com.evil.example/", "checkout.stripe.com", false},
        {"", "checkout.stripe.com", false},
        {"checkout.stripe.com/c/pay", "checkout.stripe.com", false},
        {"javascript:alert(1)", "checkout.stripe.com", false},
        // The stand-in back end: loopback host configured, same loopback host, http or https.
        {"http://127.0.0.1:8787/lead-store/checkout/1", "127.0.0.1", true},
        {"https://127.0.0.1:8787/lead-store/checkout/1", "127.0.0.1", true},
        {"http://localhost:8787/x", "localhost", true},
        {"http://[::1]:8787/x", "::1", true},
        // Never another host, and never http to loopback when a real host is configured.
        {"http://localhost:8787/x", "127.0.0.1", false},
        {"http://127.0.0.1:8787/x", "checkout.stripe.com", false},
        {"file:///etc/passwd", "127.0.0.1", false},
    };
    for (const LinkCase& c : cases) {
        // Only the presence of a value is compared, so a changed or normalised form of an accepted
        // link would not show up here.
        EXPECT_EQ(lead_checkout::acceptedCheckoutLink(QString::fromUtf8(c.link), QString::fromUtf8(c.host)).has_value(),
                  c.accepted)
            << c.link << " for " << c.host;
    }
}

// Scripted replies for the request hook: answers is a queue taken from the front, verifyFlags
// records the flag of each call in order, and fail turns calls into exceptions.
struct FakeBackend {
    std::vector<boost::json::object> answers;
    std::vector<bool> verifyFlags;
    bool fail = false;
};

// The request hook is a plain function with no fixture to capture, so its script lives in one
// static object. It outlasts a single test, which is why SetUp has to reset it.
FakeBackend& backend() {
    static FakeBackend instance;
    return instance;
}

// The body has no co_await and QCoro tasks start eagerly, so the whole call runs before it
// returns. An exception is held in the task and reaches the caller when the task is awaited.
QCoro::Task<boost::json::object> fakeRequest(std::int64_t, bool verify) {
    // Recorded before the failure check, so a call that throws is counted too.
    backend().verifyFlags.push_back(verify);
    if (backend().fail) {
        throw ZeltoNetworkException(QStringLiteral("offline"), QStringLiteral("You appear to be offline."));
    }
    // An empty queue answers with an empty object, which carries neither "paid" nor "url", instead
    // of failing the test.
    boost::json::object answer = backend().answers.empty() ? boost::json::object{} : backend().answers.front();
    if (!backend().answers.empty()) {
        backend().answers.erase(backend().answers.begin());
    }
    co_return answer;
}

class LeadCheckoutStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend() = FakeBackend{};
        LeadCheckoutState::Hooks hooks;
        hooks.request = &fakeRequest;
        // The outcome is read when a launch happens, not when the hook is built, so a test can
        // change it after SetUp and between two launches.
        hooks.launch = [this](const QUrl& url) {
            launched.push_back(url);
            return outcome;
        };
        hooks.checkoutHost = QStringLiteral("checkout.stripe.com");
        hooks.onPaid = [this] { ++paid; };
        state = std::make_unique<LeadCheckoutState>(LeadCheckoutConfig{12, {}, {}, {}}, std::move(hooks));
    }
    std::unique_ptr<LeadCheckoutState> state;
    std::vector<QUrl> launched;
    lead_checkout::LaunchOutcome outcome = lead_checkout::LaunchOutcome::opened;
    int paid = 0;
};

TEST_F(LeadCheckoutStateTest, PrepareKeepsTheLinkAndOpenHandsItToTheBrowser) {
    backend().answers = {{{"paid", false}, {"url", "https://checkout.stripe.com/c/pay/cs_1"}}};
    EXPECT_EQ(state->primaryLabel(), QStringLiteral("Prepare secure checkout"));
    // This press returns no task to wait for. The fake never suspends, so busy() is already false
    // on the next line.
    state->primaryPressed();
    EXPECT_FALSE(state->busy());
    ASSERT_TRUE(state->checkoutLink().has_value());
    EXPECT_EQ(state->primaryLabel(), QStringLiteral("Open secure checkout"));
    state->primaryPressed();
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].host(), QStringLiteral("checkout.stripe.com"));
    // One entry after two presses: the first asked the back end without verifying, the second used
    // the kept link and sent no request.
    EXPECT_EQ(backend().verifyFlags, std::vector<bool>{false});
}

TEST_F(LeadCheckoutStateTest, AnAlreadyPaidPrepareClosesAtOnce) {
    backend().answers = {{{"paid", true}}};
    QCoro::waitFor(state->request(false));
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(state->checkoutLink().has_value());
}

TEST_F(LeadCheckoutStateTest, UnacceptableLinksAreRefused) {
    // A plain http link, a foreign host and a missing link all end in the same message. The same
    // state object serves the three rounds, so the label check also shows that no round leaves a
    // link behind.
    for (const boost::json::object& answer :
         {boost::json::object{{"url", "http://checkout.stripe.com/x"}}, boost::json::object{{"url", "https://other.example/x"}},
          boost::json::object{}}) {
        backend().answers = {answer};
        QCoro::waitFor(state->request(false));
        EXPECT_EQ(state->errorText(), QStringLiteral("A secure checkout link was not returned."));
        EXPECT_EQ(state->primaryLabel(), QStringLiteral("Prepare secure checkout"));
    }
}

TEST_F(LeadCheckoutStateTest, OnlyTheJsonTrueCountsAsPaid) {
    // The replies are consumed one per request: the string "true", then the number 1, then the
    // boolean. The counter must still be 0 after two of them and reach 1 with the third.
    backend().answers = {{{"paid", "true"}}, {{"paid", 1}}, {{"paid", true}}};
    QCoro::waitFor(state->request(true));
    EXPECT_EQ(state->statusText(), QStringLiteral("Payment is not confirmed yet. Complete checkout, then check again."));
    QCoro::waitFor(state->request(true));
    EXPECT_EQ(paid, 0);
    QCoro::waitFor(state->request(true));
    EXPECT_EQ(paid, 1);
}

TEST_F(LeadCheckoutStateTest, AFailureShowsItsMessageAndKeepsTheLink) {
    backend().answers = {{{"url", "https://checkout.stripe.com/c/1"}}};
    QCoro::waitFor(state->request(false));
    // Switched on only after a link has been stored, since the point is what a later failure
    // leaves untouched.
    backend().fail = true;
    QCoro::waitFor(state->request(true));
    // The text shown is the second argument of the exception, not the first one, "offline".
    EXPECT_EQ(state->errorText(), QStringLiteral("You appear to be offline."));
    EXPECT_TRUE(state->checkoutLink().has_value());
    EXPECT_FALSE(state->busy());
}

TEST_F(LeadCheckoutStateTest, LauncherOutcomesKeepTheLink) {
    backend().answers = {{{"url", "https://checkout.stripe.com/c/1"}}};
    QCoro::waitFor(state->request(false));
    // The link is prepared once and then opened twice with different outcomes. Each failure sets
    // its own text, and the second replaces the first.
    outcome = lead_checkout::LaunchOutcome::notOpened;
    state->openCheckout();
    EXPECT_EQ(state->errorText(), QStringLiteral("Allow pop-ups for ZELTO, then open checkout again."));
    outcome = lead_checkout::LaunchOutcome::failed;
    state->openCheckout();
    EXPECT_EQ(state->errorText(), QStringLiteral("Checkout could not be opened. Please try again."));
    EXPECT_TRUE(state->checkoutLink().has_value());
}

}  // namespace
