// The business telephony page: its rules, the state on a loopback back end (loads, the dial, purchases
// and order checks) and the page offscreen.
#include "networks/account_test_support.h"

#include "screens/zelto_calling/calling_workspace_state.h"
#include "screens/zelto_calling/zelto_calling_page.h"

#include "kivo/pages/page_frame.h"
#include "kivo/pages/virtual_list.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "utils/shown_text.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <boost/json.hpp>

using namespace account_tests;

namespace {

using namespace std::chrono_literals;

// Also used to compare a snapshot with a case's text. Boost.JSON compares objects by keys and
// values, so spacing and key order do not matter.
boost::json::object overviewRow(std::string_view json) {
    return json_read::asObject(json_read::parse(json));
}

// The figures the tests rely on: 5400 - 600 reserved leaves 4800 seconds, shown as 80 minutes.
// Number 1 is shared and number 2 is owned, so both can place calls; number 3 is dedicated but not
// owned, so it is left out of the caller numbers.
constexpr char kCallingOverview[] =
    R"({"status":"active","balance_seconds":5400,"reserved_seconds":600,"purchases_enabled":true,"voice_ready":true,)"
    R"("numbers":[{"id":1,"phone":"+97140000001","label":"Shared","country":"AE","mode":"pool"},)"
    R"({"id":2,"phone":"+97140000002","label":"Own","country":"AE","mode":"dedicated","owned":true},)"
    R"({"id":3,"phone":"+97140000003","label":"Cheap","country":"AE","mode":"dedicated","price_minor":99,"currency":"aed"}],)"
    R"("packages":[{"id":5,"name_en":"Starter","name_ar":"البداية","minutes":100,"price_minor":1250,"currency":"aed"}],)"
    R"("calls":[{"id":40,"to":"+971501111111","status":"completed","settled":true}],"ledger":[],"orders":[]})";

TEST(CallingPageRules, NumbersPricesAndLinks) {
    // A plus, a first digit other than 0, and 8 to 15 digits in total. The good list holds both
    // ends, 8 and 15, and the bad list their neighbours, 7 and 16. Outer blanks are trimmed, but a
    // blank inside the number refuses it.
    for (const char* good : {"+971501234567", "+12345678", " +123456789012345 "}) {
        EXPECT_TRUE(calling_page::validPhone(QString::fromLatin1(good))) << good;
    }
    for (const char* bad : {"+0971501234567", "971501234567", "+1234567", "+1234567890123456", "+97150 1234567", ""}) {
        EXPECT_FALSE(calling_page::validPhone(QString::fromLatin1(bad))) << bad;
    }
    // Minor units are divided by 100, so 1250 reads 12.50. A price puts the currency in capitals,
    // while an order's amount keeps it as sent and also accepts the amount as a string.
    EXPECT_EQ(calling_page::price(overviewRow(R"({"price_minor":1250,"currency":"aed"})")), QStringLiteral("12.50 AED"));
    EXPECT_EQ(calling_page::orderAmount(overviewRow(R"({"amount_minor":"999","currency":"aed"})")), QStringLiteral("9.99 aed"));
    EXPECT_EQ(calling_page::number(80, false), QStringLiteral("80"));
    EXPECT_EQ(calling_page::number(1234.5, false), QStringLiteral("1,234.5"));

    const QString api = QStringLiteral("https://api.zelto.test/api/");
    struct Case {
        const char* link;
        const char* base;
        const char* opened;  // null: refused
    };
    // The link must agree with the API base in scheme and host, carry no user name, and have
    // exactly the dialer's path. Its own query and fragment are dropped and replaced by the
    // language and theme. Plain http passes here where the base itself is a loopback http address.
    const Case cases[] = {
        {"https://api.zelto.test/zelto-calling/dialer?token=t&lang=xx#f", "https://api.zelto.test/api/",
         "https://api.zelto.test/zelto-calling/dialer?lang=ar&theme=dark"},
        {"https://evil.test/zelto-calling/dialer", "https://api.zelto.test/api/", nullptr},
        {"http://api.zelto.test/zelto-calling/dialer", "https://api.zelto.test/api/", nullptr},
        {"https://user:pw@api.zelto.test/zelto-calling/dialer", "https://api.zelto.test/api/", nullptr},
        {"https://api.zelto.test/zelto-calling/dialer/x", "https://api.zelto.test/api/", nullptr},
        {"not a link", "https://api.zelto.test/api/", nullptr},
        {"http://127.0.0.1:8080/zelto-calling/dialer?x=1", "http://127.0.0.1:8080/api/",
         "http://127.0.0.1:8080/zelto-calling/dialer?lang=ar&theme=dark"},
    };
    for (const Case& c : cases) {
        const auto link = calling_page::dialerLink(QString::fromLatin1(c.link), QString::fromLatin1(c.base), true, true);
        // A refused link and a null expectation both turn into an empty string, so one comparison
        // covers both outcomes. QString treats null and empty as equal.
        EXPECT_EQ(link ? link->toString() : QString(), QString::fromLatin1(c.opened ? c.opened : "")) << c.link;
    }
    (void)api;
    // The host must be the expected one and the scheme https; the path is free. Plain http is
    // accepted for the loopback host, which the fixture's back end depends on.
    EXPECT_TRUE(calling_page::checkoutLink(QStringLiteral("https://checkout.stripe.com/c/1"), QStringLiteral("checkout.stripe.com")));
    EXPECT_FALSE(calling_page::checkoutLink(QStringLiteral("http://checkout.stripe.com/c/1"), QStringLiteral("checkout.stripe.com")));
    EXPECT_FALSE(calling_page::checkoutLink(QStringLiteral("https://stripe.evil/c/1"), QStringLiteral("checkout.stripe.com")));
    EXPECT_TRUE(calling_page::checkoutLink(QStringLiteral("http://127.0.0.1:9/pay"), QStringLiteral("127.0.0.1")));

    const CallingCopy english(QStringLiteral("en"));
    const CallingCopy arabic(QStringLiteral("ar"));
    EXPECT_EQ(english.state(QStringLiteral("in-progress")), QStringLiteral("In progress"));
    EXPECT_EQ(arabic.state(QStringLiteral("pending")), QStringLiteral("بانتظار الدفع"));
    // States are matched by exact case, so the capitalised word is unknown and gets the general
    // text.
    EXPECT_EQ(english.state(QStringLiteral("Completed")), QStringLiteral("Account update"));
    // Writing from right to left is not enough to choose Arabic: iw is an old code for Hebrew.
    EXPECT_FALSE(CallingCopy(QStringLiteral("iw")).arabic());
}

class CallingWorkspaceTest : public AccountFixture {
protected:
    // The sign-in and the overview's answer are in place before a test builds its state or page,
    // because the page starts loading as it is constructed. A test that needs another answer
    // registers the same method and path again, and the newer one is used from then on.
    CallingWorkspaceTest() {
        signIn();
        backend.respondJson("GET", QStringLiteral("/api/zelto-calling/overview"), 200, kCallingOverview);
    }

    // The lambdas read the fixture's members when they are called, not when the hooks are made. A
    // test can therefore change user or confirmAll while a state is alive, and the next call sees
    // the new value. They hold this, so a state must not outlive the fixture; here the states and
    // pages are locals of the test bodies.
    CallingWorkspaceState::Hooks hooks() {
        CallingWorkspaceState::Hooks h;
        h.userId = [this] { return user; };
        h.confirm = [this](QString title, QString, QString) { return answer(title); };
        // The link is recorded instead of opened, and true reports to the state that the browser
        // took it.
        h.launch = [this](const QUrl& url) {
            launched << url.toString();
            return true;
        };
        h.message = [this](const QString& text) { messages << text; };
        // Each call gives a new number, starting at key-1. Seeing the same key in two requests
        // therefore proves that the state kept it and did not ask for another.
        h.newKey = [this] { return QStringLiteral("key-%1").arg(++keys); };
        // The return type is spelled out because string concatenation can yield a QStringBuilder
        // proxy that refers to temporaries. Converting inside the lambda makes a real QString
        // before those temporaries are gone.
        h.apiBase = [this]() -> QString { return backend.baseUrl() + QStringLiteral("/api/"); };
        h.checkoutHost = [] { return QStringLiteral("127.0.0.1"); };
        h.darkTheme = [] { return false; };
        h.foreground = [] { return true; };
        return h;
    }
    // The title is taken by value so that the coroutine's frame owns it. The hook's lambda just
    // forwards to this member and is not a coroutine itself, so nothing here depends on how long
    // the lambda lives.
    QCoro::Task<bool> answer(QString title) {
        asked << title;
        co_return confirmAll;
    }
    template <class Predicate>
    void until(Predicate done) {
        // On a timeout the ASSERT marks the test as failed but leaves until() alone, so the lines
        // after the call still run. They should not dereference something that the awaited
        // condition was meant to provide.
        ASSERT_TRUE(network_tests::pumpUntil(done));
    }
    [[nodiscard]] qsizetype count(QByteArrayView method, const char16_t* path) const {
        return backend.requestsTo(method, path).size();
    }

    QString user = QStringLiteral("7");
    bool confirmAll = true;
    QStringList asked;
    QStringList launched;
    QStringList messages;
    int keys = 0;
};

TEST_F(CallingWorkspaceTest, TheOverviewDecidesWhatThePageShowsAndAllows) {
    CallingWorkspaceState state(hooks());
    state.open();
    until([&] { return !state.loading(); });
    EXPECT_FALSE(state.hiddenPage());
    EXPECT_TRUE(state.timerRunning());
    EXPECT_EQ(state.callerNumbers().size(), 2u);
    EXPECT_TRUE(state.canPrepareCall());
    const auto numbers = state.snapshot()->rows("numbers");
    EXPECT_FALSE(state.reservable(numbers[2]));  // 99 minor units

    struct Case {
        const char* json;
        bool hidden;
        bool prepare;
    };
    // A call needs at least 60 seconds of free credit: 59 is refused, 60 allowed, and 660 - 600
    // reserved is exactly 60 and allowed. With 600 seconds, an unsettled call or a voice service
    // that is not ready still blocks it. A missing status hides the page just as "hidden" does.
    const Case cases[] = {
        {R"({"balance_seconds":5400})", true, false},
        {R"({"status":"hidden","balance_seconds":5400})", true, false},
        {R"({"status":"active","voice_ready":true,"balance_seconds":59,"numbers":[{"id":1,"mode":"pool"}]})", false, false},
        {R"({"status":"active","voice_ready":true,"balance_seconds":60,"numbers":[{"id":1,"mode":"pool"}]})", false, true},
        {R"({"status":"active","voice_ready":true,"balance_seconds":660,"reserved_seconds":600,"numbers":[{"id":1,"mode":"pool"}]})", false, true},
        {R"({"status":"active","voice_ready":true,"balance_seconds":600,"numbers":[{"id":1,"mode":"pool"}],"calls":[{"id":2,"settled":false}]})", false, false},
        {R"({"status":"active","voice_ready":false,"balance_seconds":600,"numbers":[{"id":1,"mode":"pool"}]})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        backend.respondJson("GET", QStringLiteral("/api/zelto-calling/overview"), 200, c.json);
        const qsizetype before = count("GET", u"/api/zelto-calling/overview");
        // QCoro tasks start at once, so load() runs to its first suspension on this line and
        // continues while until() waits. The variable keeps the task for the rest of the pass, and
        // the cast to void marks it as used.
        QCoro::Task<void> loading = state.load();
        (void)loading;
        // Two conditions are needed: the count shows that a new request arrived, and the snapshot
        // shows that its answer was applied. Stopping at the count would let the checks below run
        // against the previous case's overview.
        until([&] { return count("GET", u"/api/zelto-calling/overview") > before && state.snapshot()->json() == overviewRow(c.json); });
        EXPECT_EQ(state.hiddenPage(), c.hidden);
        EXPECT_EQ(state.canPrepareCall(), c.prepare);
    }
    // A failed load keeps the last snapshot and marks the error; nothing can act until a load succeeds.
    backend.respondJson("GET", QStringLiteral("/api/zelto-calling/overview"), 500, "{}");
    QCoro::Task<void> failing = state.load();
    (void)failing;
    // The last case loaded without an error, so the flag can only come from the 500 answer.
    until([&] { return state.loadError(); });
    EXPECT_TRUE(state.snapshot().has_value());
    EXPECT_FALSE(state.canAct());
    // Going to the background stops the refresh; coming back loads at once.
    state.setForeground(false);
    EXPECT_FALSE(state.timerRunning());
}

TEST_F(CallingWorkspaceTest, AnAnswerForAnotherAccountIsDroppedAndAVanishedNumberFallsBackToAutomatic) {
    CallingWorkspaceState state(hooks());
    state.open();
    until([&] { return !state.loading(); });
    // Number 2 is missing from the overview sent next. If that answer were applied, the selection
    // would be cleared, so a selection that survives shows that the answer was dropped.
    state.selectNumber(2);
    ScriptedResponse slow = ScriptedResponse::json(200, R"({"status":"active","numbers":[{"id":1,"mode":"pool"}]})");
    // The delay leaves the request under way while the user id changes two statements later. The
    // load thus starts as account 7 and its answer arrives as account 8.
    slow.delay = 50ms;
    backend.respond("GET", QStringLiteral("/api/zelto-calling/overview"), slow);
    QCoro::Task<void> loading = state.load();
    (void)loading;
    user = QStringLiteral("8");
    // A dropped answer changes nothing that could be waited for, so the test waits a fixed time,
    // well beyond the 50 ms delay.
    QTest::qWait(200);
    EXPECT_EQ(state.selectedNumber(), 2);  // dropped: another account now
    // The same overview now arrives for the account that asked. It is applied, and the empty
    // selection stands for the automatic choice.
    user = QStringLiteral("7");
    backend.respondJson("GET", QStringLiteral("/api/zelto-calling/overview"), 200, R"({"status":"active","numbers":[{"id":1,"mode":"pool"}]})");
    QCoro::Task<void> again = state.load();
    (void)again;
    until([&] { return !state.selectedNumber().has_value(); });
}

TEST_F(CallingWorkspaceTest, TheDialReservesOpensTheDialerAndReleasesTheCallWhenCancelled) {
    const QString dialer = backend.baseUrl() + QStringLiteral("/zelto-calling/dialer?call=9");
    backend.respondJson("POST", QStringLiteral("/api/zelto-calling/calls"), 200,
                        QStringLiteral(R"({"url":"%1","call":{"id":9,"from":"+97140000001","to":"+971501234567"}})")
                            .arg(dialer)
                            .toStdString());
    backend.respondJson("POST", QStringLiteral("/api/zelto-calling/calls/9/stop"), 200, "{}");
    CallingWorkspaceState state(hooks());
    state.open();
    until([&] { return !state.loading(); });

    // A local number without the plus is stopped by the phone check: the error is set and no
    // reservation reaches the back end.
    state.setPhone(QStringLiteral("0501234567"));
    QCoro::Task<void> refused = state.dial();
    (void)refused;
    EXPECT_EQ(state.phoneError(), QStringLiteral("Include + and the country code."));
    EXPECT_EQ(count("POST", u"/api/zelto-calling/calls"), 0);

    // Cancelled: the reserved call is released at once, no message.
    confirmAll = false;
    state.setPhone(QStringLiteral(" +971501234567 "));
    QCoro::Task<void> cancelled = state.dial();
    (void)cancelled;
    // The back end counts the stop request when it arrives, which is before the state has handled
    // the answer. Waiting for busy() to end as well keeps the next dial() from starting inside
    // this one.
    until([&] { return count("POST", u"/api/zelto-calling/calls/9/stop") == 1 && !state.busy(); });
    // One title in the list also shows that the refused local number never got as far as the
    // question.
    EXPECT_EQ(asked, QStringList{"Ready to connect"});
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(launched.isEmpty());
    // The key goes with the released call, so the next dial makes a reservation of its own and
    // does not repeat this one.
    EXPECT_FALSE(state.callRequestKey().has_value());

    // Confirmed: the dialer opens with the page's language and theme.
    confirmAll = true;
    QCoro::Task<void> confirmed = state.dial();
    (void)confirmed;
    until([&] { return !launched.isEmpty() && !state.busy(); });
    // The reserved link's call=9 is gone from the query: the opened link carries just the language
    // and the theme, light because the hook reports no dark theme.
    EXPECT_EQ(launched.first(), backend.baseUrl() + QStringLiteral("/zelto-calling/dialer?lang=en&theme=light"));
    // Still the one stop from the cancelled dial; a confirmed call stays reserved.
    EXPECT_EQ(count("POST", u"/api/zelto-calling/calls/9/stop"), 1);

    // A reservation that makes no new call: its key is kept for the next try, and the user is told.
    backend.respondJson("POST", QStringLiteral("/api/zelto-calling/calls"), 200, R"({"status":"exists"})");
    QCoro::Task<void> twice = state.dial();
    (void)twice;
    until([&] { return !messages.isEmpty() && !state.busy(); });
    EXPECT_EQ(messages.last(), QStringLiteral("This request already exists. Check recent calls before starting another."));
    // Taken after busy() has ended, since the key has to outlast the whole dial. The next attempt
    // must send the same one, so that the repeat can be recognised as the same request.
    const QString kept = *state.callRequestKey();
    QCoro::Task<void> thrice = state.dial();
    (void)thrice;
    until([&] { return messages.size() == 2 && !state.busy(); });
    EXPECT_EQ(*state.callRequestKey(), kept);

    // A dialer on another host is never opened: the call is released with the message.
    backend.respondJson("POST", QStringLiteral("/api/zelto-calling/calls"), 200,
                        R"({"url":"https://evil.test/zelto-calling/dialer","call":{"id":9}})");
    // The list still holds the confirmed dial's link, which would make the isEmpty() check below
    // fail.
    launched.clear();
    QCoro::Task<void> evil = state.dial();
    (void)evil;
    until([&] { return messages.size() == 3 && !state.busy(); });
    EXPECT_EQ(messages.last(), QStringLiteral("The browser window could not open. Please try again."));
    EXPECT_TRUE(launched.isEmpty());
    // Two stops over four reservations: the cancelled call and this one. The opened call and the
    // "exists" answers, which named no call, add none.
    EXPECT_EQ(count("POST", u"/api/zelto-calling/calls/9/stop"), 2);
}

TEST_F(CallingWorkspaceTest, APurchaseKeepsItsKeyUntilPaidAndAFailureShowsOneMessage) {
    backend.respondJson("POST", QStringLiteral("/api/zelto-calling/checkout"), 200,
                        QStringLiteral(R"({"status":"pending","url":"%1/checkout/1"})").arg(backend.baseUrl()).toStdString());
    CallingWorkspaceState state(hooks());
    state.open();
    until([&] { return !state.loading(); });
    // Held by value, so the row stays valid however the state replaces its snapshot during the
    // purchases.
    const boost::json::object package = state.snapshot()->rows("packages").front();
    const auto keyOfLast = [this] {
        return json_read::parse(backend.requestsTo("POST", u"/api/zelto-calling/checkout").last().body.toStdString())
            .as_object()
            .at("request_key");
    };
    // A pending answer opens the checkout but does not finish the purchase, so the second attempt
    // for the same package sends key-1 again and opens the checkout a second time.
    for (int i = 0; i < 2; ++i) {
        QCoro::Task<void> buying = state.buy(QStringLiteral("minutes"), package);
        (void)buying;
        until([&] { return count("POST", u"/api/zelto-calling/checkout") == i + 1 && !state.busy(); });
        EXPECT_EQ(keyOfLast(), boost::json::value("key-1"));
    }
    EXPECT_EQ(launched.size(), 2);
    // The paid answer empties the kept keys. Buying the same package afterwards is a new purchase,
    // so the fourth request carries key-2.
    backend.respondJson("POST", QStringLiteral("/api/zelto-calling/checkout"), 200, R"({"status":"paid"})");
    QCoro::Task<void> paid = state.buy(QStringLiteral("minutes"), package);
    (void)paid;
    until([&] { return count("POST", u"/api/zelto-calling/checkout") == 3 && !state.busy(); });
    EXPECT_TRUE(state.purchaseKeys().isEmpty());
    QCoro::Task<void> fresh = state.buy(QStringLiteral("minutes"), package);
    (void)fresh;
    until([&] { return count("POST", u"/api/zelto-calling/checkout") == 4 && !state.busy(); });
    EXPECT_EQ(keyOfLast(), boost::json::value("key-2"));

    // Valid JSON with status 200, but an array where an object is expected: the purchase counts as
    // failed.
    backend.respondJson("POST", QStringLiteral("/api/zelto-calling/checkout"), 200, "[]");
    QCoro::Task<void> broken = state.buy(QStringLiteral("minutes"), package);
    (void)broken;
    until([&] { return !messages.isEmpty() && !state.busy(); });
    // The whole list is compared, so this also shows that the four earlier purchases produced no
    // message.
    EXPECT_EQ(messages, QStringList{"Unable to complete this request. Refresh your account and try again."});
}

TEST_F(CallingWorkspaceTest, WhileLoadingOnlyTheIndicatorThenThePhoneIconsAndTheSubtitle) {
    CallingWorkspace page(hooks());
    page.resize(1000, 900);
    auto* header = page.findChild<PageHeader*>();
    ASSERT_NE(header, nullptr);
    // The page starts its load in the constructor, and no event has been handled yet, so the
    // indicator can be seen before the answer comes.
    ASSERT_TRUE(page.state().loading());
    EXPECT_NE(page.findChild<QWidget*>(QStringLiteral("calling_loading")), nullptr);
    until([&] { return !page.state().loading(); });
    // A widget passed to deleteLater() remains a child until its deferred delete event is handled.
    // Sending those events now keeps findChild() from returning panels that have already been
    // replaced.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page.findChild<QWidget*>(QStringLiteral("calling_loading")), nullptr);
    EXPECT_EQ(header->icon(), QStringLiteral("phone_in_talk"));
    auto* phone = page.findChild<GlassTextField*>(QStringLiteral("calling_phone"));
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->leadingIcon(), QStringLiteral("dialpad"));
    auto* prepare = page.findChild<ZeltoLiquidButton*>(QStringLiteral("calling_prepare"));
    ASSERT_NE(prepare, nullptr);
    EXPECT_EQ(prepare->icon(), QStringLiteral("call"));
}

TEST_F(CallingWorkspaceTest, ThePageShowsTheCreditAndTheUnavailablePage) {
    CallingWorkspace page(hooks());
    page.resize(1000, 900);
    until([&] { return !page.state().loading(); });
    QLabel* minutes = page.findChild<QLabel*>(QStringLiteral("calling_minutes"));
    ASSERT_NE(minutes, nullptr);
    EXPECT_EQ(minutes->text(), QStringLiteral("80 minutes"));
    page.show();
    // The panels are drawn again once the layout settles (two columns from 900): the lasting ones show.
    const auto lastingShown = [&page] {
        return page.findChild<QWidget*>(QStringLiteral("calling_recent_calls"))->isVisible() &&
               page.findChild<QWidget*>(QStringLiteral("calling_phone"))->isVisible();
    };
    // One width on each side of the 900 limit, so both the two-column and the single-column layout
    // are built.
    for (const int width : {1400, 700}) {
        page.resize(width, 900);
        EXPECT_TRUE(QTest::qWaitFor(lastingShown, 3000)) << width;
        // A reload draws the panels again.
        QCoro::Task<void> reloading = page.state().load();
        (void)reloading;
        // The panels are already visible from the check above, so that condition alone would be
        // met before the reload is answered. The pause gives the answer time to arrive and the
        // panels time to be rebuilt.
        QTest::qWait(100);
        EXPECT_TRUE(QTest::qWaitFor(lastingShown, 3000)) << width;
        // No ledger rows: the balance activity keeps its titled panel with nothing in it.
        EXPECT_TRUE(page.findChild<QWidget*>(QStringLiteral("calling_ledger_panel"))->isVisible()) << width;
        EXPECT_FALSE(page.findChild<QWidget*>(QStringLiteral("calling_ledger"))->isVisible()) << width;
    }
    backend.respondJson("GET", QStringLiteral("/api/zelto-calling/overview"), 200, R"({"status":"hidden"})");
    QCoro::Task<void> loading = page.state().load();
    (void)loading;
    until([&] { return page.state().hiddenPage(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(page.findChild<QLabel*>(QStringLiteral("calling_unavailable")), nullptr);
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("calling_minutes")), nullptr);
}

TEST(CallingScrollMemory, KeepsTheOffsetForTheSessionAndGivesItBackOnceTheContentHoldsIt) {
    const QString key = QStringLiteral("scroll-memory-test");
    calling_page::ScrollMemory first(key);
    // The argument is the scroll bar's new maximum; the result is an offset to scroll to, or
    // nothing.
    EXPECT_EQ(first.rangeChanged(500), std::nullopt);  // nothing kept yet
    first.scrolled(320);
    EXPECT_EQ(calling_page::ScrollMemory::kept(key), 320);

    calling_page::ScrollMemory second(key);
    EXPECT_EQ(second.rangeChanged(100), std::nullopt);  // too short to hold it yet
    // The limit is inclusive: a maximum of exactly 320 can hold the offset 320.
    EXPECT_EQ(second.rangeChanged(320), 320);
    EXPECT_EQ(second.rangeChanged(900), std::nullopt);  // given back once only

    // A scroll before the content holds the kept offset replaces it.
    calling_page::ScrollMemory third(key);
    // The user's own scroll wins: it cancels the pending return to 320, so the later range of 900
    // moves nothing, and 40 becomes the kept value.
    third.scrolled(40);
    EXPECT_EQ(third.rangeChanged(900), std::nullopt);
    EXPECT_EQ(calling_page::ScrollMemory::kept(key), 40);
    EXPECT_EQ(calling_page::ScrollMemory::kept(QStringLiteral("other")), std::nullopt);
}

TEST_F(CallingWorkspaceTest, APageOpenedAgainScrollsBackToWhereTheLastOneWasAndOffersADialableField) {
    const auto frameOf = [](CallingWorkspace& page) { return page.findChild<QScrollArea*>(); };
    {
        CallingWorkspace page(hooks());
        page.resize(700, 600);
        page.show();
        // A scroll bar clamps setValue() to its range. Waiting for a maximum above 400 makes sure
        // that 400 is really reached and kept, not some smaller value.
        until([&] { return !page.state().loading() && frameOf(page)->verticalScrollBar()->maximum() > 400; });
        frameOf(page)->verticalScrollBar()->setValue(400);

        // The phone field: an international UAE example, left to right, dialable characters.
        QLineEdit* phone = page.findChild<QWidget*>(QStringLiteral("calling_phone"))->findChild<QLineEdit*>();
        ASSERT_NE(phone, nullptr);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\+971\\d{9}$")).match(phone->placeholderText()).hasMatch())
            << phone->placeholderText().toStdString();
        EXPECT_TRUE(phone->inputMethodHints().testFlag(Qt::ImhDialableCharactersOnly));
        EXPECT_EQ(phone->layoutDirection(), Qt::LeftToRight);
    }
    // The first page is destroyed by now, so the offset lives in the memory under the page's key
    // and not in a widget.
    EXPECT_EQ(calling_page::ScrollMemory::kept(QString::fromLatin1(calling_page::kStorageKey)), 400);
    CallingWorkspace again(hooks());
    again.resize(700, 600);
    again.show();
    // The offset returns once the second page has loaded enough content to hold it, which takes
    // several passes of the event loop, so the value is polled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frameOf(again)->verticalScrollBar()->value() == 400; }, 5000))
        << frameOf(again)->verticalScrollBar()->value();
}

}  // namespace

// A number of megabytes from the back end (as one was found) reaches no label, accessible name, caller
// choice or list row whole: each holds at most the shown length.
TEST_F(CallingWorkspaceTest, AMegabyteNumberIsShownCutEverywhereThePageShowsIt) {
    // Five characters short of nothing: the prefix adds 5 to 2,097,152 fives, and the same text
    // serves as phone, label and call destination.
    const std::string huge = "+971" + std::string(2 * 1024 * 1024, '5');
    const std::string overview =
        R"({"status":"active","balance_seconds":5400,"reserved_seconds":0,"purchases_enabled":true,"voice_ready":true,)"
        R"("numbers":[{"id":2,"phone":")" + huge + R"(","label":")" + huge + R"(","country":"AE","mode":"dedicated","owned":true}],)"
        R"("packages":[],"calls":[{"id":40,"to":")" + huge + R"(","status":"active","settled":false}],"ledger":[],"orders":[]})";
    backend.respondJson("GET", QStringLiteral("/api/zelto-calling/overview"), 200, overview);
    CallingWorkspace page(hooks());
    page.resize(1000, 900);
    until([&] { return !page.state().loading(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The cut text, an ellipsis, the two direction isolates of a number and a separator.
    constexpr qsizetype bound = 2 * shown_text::kLimit + 8;
    int longest = 0;
    for (QLabel* label : page.findChildren<QLabel*>()) {
        EXPECT_LE(label->text().size(), bound) << label->objectName().toStdString();
        EXPECT_LE(label->accessibleName().size(), bound) << label->objectName().toStdString();
        longest = std::max(longest, static_cast<int>(label->text().size()));
    }
    // The number is shown, cut, not left out.
    EXPECT_GE(longest, shown_text::kLimit);
    for (QComboBox* box : page.findChildren<QComboBox*>()) {
        for (int i = 0; i < box->count(); ++i) {
            EXPECT_LE(box->itemText(i).size(), bound);
        }
    }
    for (VirtualList* list : page.findChildren<VirtualList*>()) {
        // The rows are read from the list's cards, so they are checked whether or not they are
        // scrolled into view.
        for (int row = 0; row < list->cards()->rowCount(); ++row) {
            const VirtualCard& card = list->cards()->card(row);
            EXPECT_LE(card.title.size(), bound);
            for (const VirtualCardLine& line : card.subtitle) {
                EXPECT_LE(line.text.size(), bound);
            }
        }
    }
}
