// The payout road end to end, on the real pages and navigation against a loopback back end that keeps
// its state: add a payout account through the security-code sheet, then withdraw 1,000 AED and see the
// balance and the history change. The back end either answers a verified code with a proof the change
// must carry, or keeps the check on its side and answers none.
#include "screens/wallet/add_bank_screen.h"
#include "screens/wallet/bank_security_otp_sheet.h"
#include "screens/wallet/wallet_screen.h"
#include "screens/wallet_test_support.h"
#include "screens/wallet/wallet_widgets.h"
#include "screens/wallet/withdraw_request.h"
#include "services/guide/guide_launch_rules.h"
#include "shell/app_navigator.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"

#include <QComboBox>
#include <QLineEdit>

#include <mutex>
#include <set>

namespace {

using namespace wallet_tests;

// What the loopback back end keeps between requests (its handlers run one at a time).
struct PayoutBackend {
    // Taken by each stateful handler for its whole run, so a balance and its history row change
    // together. It also makes the struct impossible to copy or move, which the handlers rely on.
    std::mutex mutex;
    // The wallet's total is available plus locked: 5000 + 1200 = 6200 at the start, and 4000 +
    // 1200 = 5200 after the withdrawal.
    double available = 5000;
    double locked = 1200;
    std::vector<std::string> banks;
    std::vector<std::string> history{historyRow(1, "Commission released", "credit", 5000)};
    std::set<std::string> proofs;
    int nextProof = 1;
    // Without proofs: how many verified codes no change has used yet.
    int unspentApprovals = 0;
    bool givesProof = true;

    // A missing part reads as an empty string, the same as an empty one. Where the difference
    // matters, the handler looks at the part itself.
    static std::string field(const RecordedRequest& request, const char* name) {
        const RecordedPart* part = request.part(QString::fromLatin1(name));
        return part == nullptr ? std::string() : part->body.toStdString();
    }

    // The handlers hold a pointer to this object and read givesProof on each request, so the
    // object has to stay where it is for as long as the server may call them.
    void install(LoopbackServer& server) {
        server.respondJson("POST", QStringLiteral("/api/auth/otp/start"), 200,
                           R"({"status":true,"message":"Code sent","challenge_id":"ch-1","masked_target":"sa***@zelto.test"})");
        server.on("POST", QStringLiteral("/api/auth/otp/verify"), [this](const RecordedRequest& request) {
            std::lock_guard lock(mutex);
            const boost::json::object body = json_read::asObject(json_read::parse(request.body));
            // Only these three fields are accepted; a client that sends anything more is refused,
            // and the flow stops at the sheet.
            for (const auto& member : body) {
                if (member.key() != "challenge_id" && member.key() != "code" && member.key() != "to") {
                    return ScriptedResponse::json(422, R"({"status":false,"message":"Unexpected field."})");
                }
            }
            if (json_read::text(body, "code") != QLatin1String("246810")) {
                return ScriptedResponse::json(422, R"({"status":false,"message":"The code you entered is incorrect."})");
            }
            if (!givesProof) {
                ++unspentApprovals;
                return ScriptedResponse::json(200, R"({"status":true,"message":"Verified.","target_type":"email"})");
            }
            // Numbered, so each verified code gives a proof of its own that the save can spend.
            const std::string proof = "proof-" + std::to_string(nextProof++);
            proofs.insert(proof);
            return ScriptedResponse::json(200, R"({"status":true,"verification_token":")" + proof + "\"}");
        });
        server.on("POST", QStringLiteral("/api/save-bank"), [this](const RecordedRequest& request) {
            std::lock_guard lock(mutex);
            const bool sentProof = request.part(u"verification_token") != nullptr;
            // erase returns how many entries it removed: 1 for a known proof, which is then used
            // up, and 0 for an unknown, repeated or missing one. Without proofs the request must
            // not carry a token at all, and one verified code pays for one save: a count of 1
            // passes and drops to 0.
            const bool approved = givesProof ? proofs.erase(field(request, "verification_token")) == 1
                                             : !sentProof && unspentApprovals-- > 0;
            if (!approved) {
                return ScriptedResponse::json(403, R"({"status":false,"message":"Confirm this change with the one-time code first."})");
            }
            // Ids count up from 60, so the first account is 60, the id the withdrawal must name
            // later. Only the first account gets the 1.
            banks.push_back(bankJson(60 + static_cast<int>(banks.size()), field(request, "bank_name"), banks.empty() ? 1 : 0,
                                     field(request, "account_no"), field(request, "branch_name"), field(request, "ifsc_no")));
            return ScriptedResponse::json(200, R"({"status":true,"message":"Bank account saved."})");
        });
        server.on("GET", QStringLiteral("/api/user-bank-detail"), [this](const RecordedRequest&) {
            std::lock_guard lock(mutex);
            return ScriptedResponse::json(200, bankList(banks));
        });
        server.on("GET", QStringLiteral("/api/wallet-history"), [this](const RecordedRequest&) {
            std::lock_guard lock(mutex);
            std::string rows;
            for (const std::string& row : history) {
                rows += (rows.empty() ? "" : ",") + row;
            }
            return ScriptedResponse::json(200, R"({"status":true,"data":[)" + rows + R"(],"available_balance":)" +
                                                   std::to_string(available) + R"(,"non_withdrawable_amount":)" +
                                                   std::to_string(locked) + "}");
        });
        server.on("POST", QStringLiteral("/api/withdraw-money"), [this](const RecordedRequest& request) {
            std::lock_guard lock(mutex);
            const boost::json::object body = json_read::asObject(json_read::parse(request.body));
            const double amount = body.at("amount").to_number<double>();
            // Refused when the body carries a _token field or asks for more than is available; the
            // full balance itself may be withdrawn.
            if (body.contains("_token") || amount > available) {
                return ScriptedResponse::json(422, R"({"status":false,"message":"Refused."})");
            }
            available -= amount;
            // Put in front, because the wallet's first row is read as the newest.
            history.insert(history.begin(), historyRow(99, "Withdrawal requested", "withdraw", -amount));
            return ScriptedResponse::json(200, R"({"status":true,"message":"Your withdrawal request has been sent."})");
        });
    }
};

class WalletFlowTest : public WalletFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter picks which kind of back end answers, so each test runs once with proofs and
    // once without. All of this is set before a page exists, since pages find their navigator
    // through the static root.
    WalletFlowTest() {
        payout.givesProof = GetParam();
        payout.install(backend);
        // The wallet's first-visit guide seen before: its sheet would cover the pages the flow walks.
        guide_launch_rules::markSeen(QStringLiteral("account_wallet"));
        navigator.resize(1100, 800);
        AppNavigator::setRoot(&navigator);
        navigator.show();
    }
    // The root is a plain pointer to a member of this fixture, so it is cleared before the
    // navigator is destroyed.
    ~WalletFlowTest() override { AppNavigator::setRoot(nullptr); }

    // Runs the event loop until a widget of class W exists and is visible, searching from the top
    // window so that sheets and dialogs count as well as pages. On a time-out it records a failure
    // but still returns, possibly null, so callers check the pointer with a fatal assertion.
    template <class W>
    W* waitFor() {
        W* found = nullptr;
        const bool ok = network_tests::pumpUntil([&] {
            found = navigator.window()->findChild<W*>();
            return found != nullptr && found->isVisible();
        });
        EXPECT_TRUE(ok) << "nothing shown of " << W::staticMetaObject.className();
        return found;
    }

    PayoutBackend payout;
    AppNavigator navigator;
};

TEST_P(WalletFlowTest, AddAPayoutAccountThroughTheCodeSheetThenWithdrawAThousand) {
    auto* wallet = new WalletScreen();
    navigator.replaceAll(wallet, QStringLiteral("Wallet"));
    // Both conditions are needed: not waiting alone could be true before the first load has begun.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !wallet->state().waiting() && !wallet->state().rows().empty(); }));
    EXPECT_EQ(wallet->card()->totalText(), wallet_ui::price(6200));

    // The card's Withdraw opens the withdrawal page; there is no payout account yet.
    wallet->card()->withdrawButton()->activate();
    WithdrawRequest* withdraw = waitFor<WithdrawRequest>();
    ASSERT_NE(withdraw, nullptr);
    // An empty picker says nothing while the accounts are loading, so the count is read only after
    // that.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !store().isLoading(); }));
    EXPECT_EQ(withdraw->accountPicker()->count(), 0);

    // "Add bank" opens the editor; Save asks for the code first.
    find<TapControl>(withdraw, "withdraw_add_bank")->activate();
    AddBankScreen* editor = waitFor<AddBankScreen>();
    ASSERT_NE(editor, nullptr);
    // Typed with spaces around the name and a lower-case account number on purpose: the picker
    // must later show "Mashreq", and the request must carry the number in capitals.
    QTest::keyClicks(editor->field(BankField::bankName)->lineEdit(), QStringLiteral(" Mashreq "));
    QTest::keyClicks(editor->field(BankField::branchName)->lineEdit(), QStringLiteral("Sara Haddad"));
    QTest::keyClicks(editor->field(BankField::accountNo)->lineEdit(), QStringLiteral("ae330330000012345678901"));
    editor->saveButton()->activate();
    BankSecurityOtpSheet* sheet = waitFor<BankSecurityOtpSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->state().subtitle(), QStringLiteral("Confirm it's you to add a new bank account."));
    // One button does both steps: the first press sends the code, and the second, after typing,
    // verifies it. Waiting for codeSent between them keeps the second press from landing too
    // early.
    sheet->mainButton()->activate();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return sheet->state().codeSent(); }));
    EXPECT_EQ(json_read::text(lastJson("POST", QStringLiteral("/api/auth/otp/start")), "to"), QStringLiteral("sara@zelto.test"));
    QTest::keyClicks(sheet->codeField()->lineEdit(), QStringLiteral("246810"));
    sheet->mainButton()->activate();

    // Saved (with the proof, when the back end gave one): the editor closes and the withdrawal page
    // selects the new account.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return withdraw->accountPicker()->currentText() == QLatin1String("Mashreq"); }));
    // The very same withdrawal page is in front again, not a new one, so nothing entered there
    // would have been lost.
    EXPECT_EQ(navigator.currentPage()->findChild<WithdrawRequest*>(), withdraw);
    EXPECT_EQ(backend.requestsTo("POST", u"/api/save-bank").back().part(u"account_no")->body,
              QByteArray("AE330330000012345678901"));

    // Withdraw 1,000 AED.
    QTest::keyClicks(withdraw->amountField()->lineEdit(), QStringLiteral("1000"));
    withdraw->withdrawButton()->activate();
    SuccessDialog* done = waitFor<SuccessDialog>();
    ASSERT_NE(done, nullptr);
    find<ZeltoLiquidButton>(done, "success_done")->activate();

    // Back on the wallet: the balance and the history have changed.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return wallet->card()->totalText() == wallet_ui::price(5200); }));
    ASSERT_TRUE(network_tests::pumpUntil([&] {
        return !wallet->state().rows().empty() &&
               wallet->state().rows().front().activityMessage == QStringLiteral("Withdrawal requested");
    }));
    // The withdrawal page has left the stack as well; only the wallet remains.
    EXPECT_EQ(navigator.depth(), 1);
    const WalletHistory& top = wallet->state().rows().front();
    EXPECT_EQ(WalletTransactionPresentation::from(top).kind, WalletTransactionKind::requested);
    // The available part, 5000 - 1000, is shown apart from the total.
    EXPECT_TRUE(visibleNames(wallet).contains(wallet_ui::price(4000)));
    const boost::json::object body = lastJson("POST", QStringLiteral("/api/withdraw-money"));
    EXPECT_EQ(body.at("bank").as_int64(), 60);
    EXPECT_EQ(body.if_contains("_token"), nullptr);
}

// Bool() supplies false and true. The name generator returns letters only, as GoogleTest accepts
// just alphanumerics and underscores in a test name.
INSTANTIATE_TEST_SUITE_P(ProofOrNone, WalletFlowTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "BackEndGivesAProof" : "BackEndGivesNoProof");
                         });

}  // namespace
