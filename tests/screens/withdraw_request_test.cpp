// The withdrawal request: the amount's messages, the account chosen after a load, the request's body
// and the page.
#include "components/price_widget.h"
#include "screens/wallet/withdraw_request.h"
#include "screens/wallet_test_support.h"
#include "ui/controls/app_bars.h"
#include "ui/presentation/design_context.h"
#include "ui/controls/liquid_button.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using namespace wallet_tests;

// The limit in the "less than or equal to" message is formatted with these settings, which is why
// 5000 appears there as "AED5,000.00".
const NumExtension::PriceSettings kPrice{QStringLiteral("AED"), QStringLiteral("left"), 2};

// The first failing check gives the message: empty text, then a value that is not a number above
// 0, then a zero balance, then an amount over the balance. An empty field with a balance of 0
// therefore says "This field is required", and "100" with a balance of 0 gets the balance message
// instead of a limit of AED0.00.
TEST(WithdrawAmount, MessagesInOrder) {
    struct Case {
        const char* text;
        double available;
        bool arabic;
        const char* error;
    };
    // Text that does not read as a plain number is treated like 0, and that includes a grouping
    // comma and Arabic-Indic digits. The whole balance may be withdrawn: 5000 of 5000 passes and
    // 5000.01 does not. A third decimal as in 0.125 is accepted even though prices show two. The
    // Arabic message keeps the price in the same form as the English one.
    const Case cases[] = {
        {"", 5000, false, "This field is required"},
        {"", 0, false, "This field is required"},
        {"0", 5000, false, "Please enter an amount greater than 0."},
        {"-5", 5000, false, "Please enter an amount greater than 0."},
        {"abc", 5000, false, "Please enter an amount greater than 0."},
        {"١٠٠", 5000, false, "Please enter an amount greater than 0."},
        {"1,000", 5000, false, "Please enter an amount greater than 0."},
        {"100", 0, false, "Withdrawal is not allowed as your wallet balance is 0."},
        {"5000", 5000, false, ""},
        {"0.125", 5000, false, ""},
        {"5000.01", 5000, false, "Please add less than or equal to AED5,000.00"},
        {"", 5000, true, "هذا الحقل مطلوب"},
        {"0", 5000, true, "يُرجى إدخال مبلغ أكبر من 0."},
        {"6000", 5000, true, "يرجى إدخال قيمة أقل من أو تساوي AED5,000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // An empty result means that the amount is accepted, so the passing cases expect "".
        EXPECT_EQ(WithdrawState::amountError(QString::fromUtf8(c.text), c.available, c.arabic, kPrice),
                  QString::fromUtf8(c.error));
    }
}

// Below 600 the scale is side / 390 held within 0.9 and 1.12: 300 / 390 is about 0.77 and becomes
// 0.9, 420 / 390 is about 1.08 and stays, 599 / 390 is about 1.54 and becomes 1.12. From 600 on it
// is a fixed 1.25, so it jumps there instead of growing smoothly.
TEST(WithdrawPage, ScaleFollowsTheShortestSide) {
    const std::pair<double, double> cases[] = {{300, 0.9}, {390, 1.0}, {420, 420 / 390.0}, {599, 1.12}, {600, 1.25}, {1080, 1.25}};
    for (const auto& [side, scale] : cases) {
        SCOPED_TRACE(side);
        EXPECT_DOUBLE_EQ(WithdrawRequest::scaleFor(side), scale);
    }
}

class WithdrawTest : public WalletFixture {
protected:
    // The callbacks stand in for the dialogs and hold a pointer to the fixture, so a state or page
    // built with them must not outlive the test.
    WithdrawState::Collaborators collaborators() {
        WithdrawState::Collaborators c;
        // The editor finishes at once with whatever `saved` holds when it is called, not when the
        // callbacks are built. A test can therefore set `saved` after it has made its state.
        c.openEditor = [this](std::optional<BankHistory>) -> QCoro::Task<std::optional<SavedBank>> { co_return saved; };
        c.showSuccess = [this] { ++successes; };
        return c;
    }
    std::optional<SavedBank> saved;
    int successes = 0;
};

// The whole list is walked and a later match replaces an earlier one, where a match is either the
// default flag or the name of the bank just saved. The order of accounts in the answers is
// therefore part of the test.
TEST_F(WithdrawTest, TheDefaultOrTheSavedAccountWhicheverComesLastIsChosen) {
    // The answers are used up in order, one per load. In the second, HSBC matches by name and then
    // Emirates NBD matches as default, so 51 stays. In the third the two change places and 53
    // stays.
    backend.respondSequence(
        "GET", QStringLiteral("/api/user-bank-detail"),
        {ScriptedResponse::json(200, bankList({bankJson(51, "Emirates NBD", 0), bankJson(52, "ADCB", 0)})),
         ScriptedResponse::json(200, bankList({bankJson(53, "HSBC", 0), bankJson(51, "Emirates NBD", 1)})),
         ScriptedResponse::json(200, bankList({bankJson(51, "Emirates NBD", 1), bankJson(53, "HSBC", 0)}))});
    WithdrawState state(5000, collaborators());
    run(state.loadAccounts());
    // Without a default and without a saved name nothing is chosen, not even the first account,
    // and the form reports the account as missing.
    EXPECT_FALSE(state.selected());
    EXPECT_EQ(state.accountError(false), QStringLiteral("This field is required"));
    // This has to be set before addBank(), which gets the name from the editor and then loads the
    // list again with it.
    saved = SavedBank{QStringLiteral("HSBC")};
    run(state.addBank());
    ASSERT_TRUE(state.selected());
    EXPECT_EQ(state.selected()->id, 51);
    run(state.loadAccounts(QStringLiteral("HSBC")));
    EXPECT_EQ(state.selected()->id, 53);
    EXPECT_FALSE(store().isLoading());
}

TEST_F(WithdrawTest, TheBodyNamesTheBankAndCarriesNoSessionToken) {
    backend.respondJson("GET", QStringLiteral("/api/user-bank-detail"), 200, bankList({bankJson(51, "Emirates NBD", 1)}));
    backend.respondJson("POST", QStringLiteral("/api/withdraw-money"), 200, R"({"status":true,"message":"Sent."})");
    WithdrawState state(5000, collaborators());
    run(state.loadAccounts());
    state.setAmountText(QStringLiteral("1000"));
    const auto outcome = run(state.submit(false, kPrice));
    // The outcome has two layers: ok() says that a value came back, and the value itself says
    // whether the withdrawal was accepted.
    ASSERT_TRUE(outcome.ok());
    EXPECT_TRUE(*outcome.value);
    EXPECT_EQ(successes, 1);
    const boost::json::object body = lastJson("POST", QStringLiteral("/api/withdraw-money"));
    // The session is proven by the bearer header alone, so the body must not have the key at all,
    // not even with a null value.
    EXPECT_EQ(body.if_contains("_token"), nullptr);
    EXPECT_EQ(body.at("user_id").as_int64(), 7);
    EXPECT_EQ(body.at("payment_method").as_string(), "bank");
    EXPECT_EQ(body.at("payment_gateway").as_string(), "bank");
    // "bank" carries the id of the chosen account as an integer, not its name.
    EXPECT_EQ(body.at("bank").as_int64(), 51);
    // The amount was typed as text but has to be sent as a JSON number. to_number reads both 1000
    // and 1000.0, so the test does not depend on which of the two is written.
    EXPECT_DOUBLE_EQ(body.at("amount").to_number<double>(), 1000.0);
    EXPECT_EQ(backend.requestsTo("POST", u"/api/withdraw-money").back().header("authorization"), QByteArray("Bearer tok-7"));
}

// The refusal comes with HTTP 200, so only "status" in the body tells it from a success. The
// backend's message becomes the toast, and the amount and account stay so that the user can
// correct them and send again.
TEST_F(WithdrawTest, ARefusalKeepsTheInputsAndShowsNoSuccess) {
    backend.respondJson("GET", QStringLiteral("/api/user-bank-detail"), 200, bankList({bankJson(51, "Emirates NBD", 1)}));
    backend.respondJson("POST", QStringLiteral("/api/withdraw-money"), 200,
                        R"({"status":false,"message":"The amount is more than your available balance."})");
    WithdrawState state(5000, collaborators());
    run(state.loadAccounts());
    state.setAmountText(QStringLiteral("1000"));
    const auto outcome = run(state.submit(false, kPrice));
    EXPECT_FALSE(*outcome.value);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(lastToast(), QStringLiteral("The amount is more than your available balance."));
    EXPECT_EQ(state.amountText(), QStringLiteral("1000"));
    EXPECT_EQ(state.selected()->id, 51);
    EXPECT_FALSE(store().isLoading());
}

TEST_F(WithdrawTest, PageShowsMessagesAndClosesWithTrueAfterDone) {
    backend.respondJson("GET", QStringLiteral("/api/user-bank-detail"), 200, bankList({}));
    std::vector<bool> closed;
    WithdrawRequest page(1500, [&closed](bool submitted) { closed.push_back(submitted); });
    page.resize(600, 800);
    page.show();
    // Not loading is also true before the first load begins, so the request itself has to be seen
    // as well.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !backend.requestsTo("GET", u"/api/user-bank-detail").isEmpty() && !store().isLoading(); }));
    // Both messages appear after one press: a missing amount does not stop the account from being
    // checked.
    page.withdrawButton()->activate();
    QTest::qWait(10);
    EXPECT_EQ(page.amountField()->error(), QStringLiteral("This field is required"));
    EXPECT_TRUE(page.accountErrorLabel()->isVisibleTo(&page));
    EXPECT_EQ(page.accountErrorLabel()->text(), QStringLiteral("This field is required"));
    EXPECT_EQ(page.accountPicker()->count(), 0);

    backend.respondJson("GET", QStringLiteral("/api/user-bank-detail"), 200, bankList({bankJson(51, "Emirates NBD", 1)}));
    backend.respondJson("POST", QStringLiteral("/api/withdraw-money"), 200, R"({"status":true})");
    // The page has already loaded the empty list, so the new answer is only picked up by another
    // load.
    run(page.state().loadAccounts());
    EXPECT_EQ(page.accountPicker()->currentText(), QStringLiteral("Emirates NBD"));
    // 1500 is exactly the balance given to the page, the largest amount that passes. Typing into
    // the line edit takes the same way as a user's input.
    QTest::keyClicks(page.amountField()->lineEdit(), QStringLiteral("1500"));
    page.withdrawButton()->activate();
    SuccessDialog* dialog = nullptr;
    ASSERT_TRUE(network_tests::pumpUntil([&] {
        // The dialog is looked up from the window because it need not be a child of the page, and
        // again on each try because it appears only after the answer has arrived.
        dialog = page.window()->findChild<SuccessDialog*>();
        return dialog != nullptr && dialog->isVisible();
    }));
    // The answer above has no message, so this sentence is the app's own.
    EXPECT_TRUE(visibleNames(dialog).contains(QStringLiteral("Your withdrawal request has been successfully submitted.")));
    // Escape must leave the dialog open, so that the page is closed through Done and the caller
    // hears of the submission.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    find<ZeltoLiquidButton>(dialog, "success_done")->activate();
    // Comparing the whole list also proves that the callback ran once and was not called with
    // false before.
    ASSERT_EQ(closed, std::vector<bool>{true});
}

// The floating header pads the content by its measured height (72 × scale before that); its Reload
// fetches nothing; the busy overlay covers the page in the scrim at 45 % and is read as "Loading"; the
// amount field's edge follows focus and error.
TEST_F(WithdrawTest, HeaderOverlayAndAmountEdge) {
    backend.respondJson("GET", QStringLiteral("/api/user-bank-detail"), 200, bankList({bankJson(51, "Emirates NBD", 1)}));
    WithdrawRequest page(1500, [](bool) {});
    // The same s serves both padding checks, so the page must keep its scale through the resize
    // below.
    const double s = page.scale();
    // lround rounds halves away from zero: at a scale of 1.25, 90 gives 112.5 and then 113.
    EXPECT_EQ(page.contentTop(), static_cast<int>(std::lround(90 * s))) << "72 + 18 before the header is measured";
    page.resize(700, 800);
    page.show();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return page.headerHeight() > 0 && !store().isLoading(); }));
    EXPECT_EQ(page.contentTop(), static_cast<int>(std::lround(page.headerHeight() + 18 * s)));

    // Opening the page has already fetched the accounts, so Reload is judged by the count not
    // growing and not by a count of zero.
    const qsizetype fetched = backend.requestsTo("GET", u"/api/user-bank-detail").size();
    TapControl* reload = nullptr;
    for (TapControl* control : page.header()->findChildren<TapControl*>()) {
        if (control->accessibleName() == QLatin1String("Reload")) {
            reload = control;
        }
    }
    ASSERT_NE(reload, nullptr);
    page.amountField()->lineEdit()->setFocus();
    reload->activate();
    // A request sent by Reload could start only when events run, so the test gives it time before
    // it counts.
    QTest::qWait(30);
    EXPECT_EQ(backend.requestsTo("GET", u"/api/user-bank-detail").size(), fetched);

    EXPECT_FALSE(page.loadingOverlay()->isVisible());
    store().setLoading(true);
    // No events are run between setting the flag and this check, so the overlay has to follow the
    // store directly.
    EXPECT_TRUE(page.loadingOverlay()->isVisible());
    EXPECT_EQ(page.loadingOverlay()->geometry(), page.rect());
    EXPECT_EQ(page.loadingOverlay()->accessibleName(), QStringLiteral("Loading"));
    // One step of an 8-bit alpha is about 0.004, so 0.01 allows for rounding only.
    EXPECT_NEAR(WithdrawLoadingOverlay::barrier().alphaF(), 0.45, 0.01);
    store().setLoading(false);
    EXPECT_FALSE(page.loadingOverlay()->isVisible());

    const auto idle = page.amountField()->edge();
    page.amountField()->setError(QStringLiteral("This field is required"));
    const auto error = page.amountField()->edge();
    EXPECT_NE(idle.first, error.first);
    EXPECT_NEAR(error.first.alphaF(), 0.65, 0.01);
    // The fill depends on the active theme, so the expected value is picked from the theme in use
    // when the test runs.
    EXPECT_NEAR(WithdrawAmountField::fill().alphaF(), design::theme().dark ? 0.28 : 0.82, 0.01);
}

// The summary's available amount shrinks to fit a narrow page instead of pushing the "Withdraw" pill out.
TEST_F(WithdrawTest, TheAvailableAmountScalesDownToFit) {
    backend.respondJson("GET", QStringLiteral("/api/user-bank-detail"), 200, bankList({}));
    WithdrawRequest page(123456789012.5, [](bool) {});
    page.resize(700, 800);
    page.show();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !store().isLoading(); }));
    auto* available = page.findChild<PriceWidget*>(QStringLiteral("withdraw_available"));
    ASSERT_NE(available, nullptr);
    // The size at 700 wide is the reference, so the test needs no fixed pixel number that would
    // change with the scale.
    const int asked = available->shownPixelSize();
    page.resize(260, 800);
    // The new width reaches the price through layout events, so the smaller size is waited for.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return available->shownPixelSize() < asked; }));
}

}  // namespace

