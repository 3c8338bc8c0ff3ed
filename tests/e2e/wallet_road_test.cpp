// The real zelto_app against the stand-in back end: an agent adds a payout account from the withdrawal
// page through the one-time-code sheet, withdraws 1,000 AED to it, sees the balance and the history
// change, and finds the account in Bank Details.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

TEST(WalletRoad, AddsAPayoutAccountBehindTheCodeThenWithdrawsAThousand) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    const QStringList steps = e2e::agentSignInSteps() + QStringList{
        // The withdrawal page from the available balance of 48,250.50.
        QStringLiteral("type Search workspace navigation = wallet"),
        QStringLiteral("click Wallet"),
        QStringLiteral("wait 48,250.50"),
        QStringLiteral("click Withdraw"),
        // The payout account from the withdrawal page's add-bank button (the Bank Details section of the
        // workspace has no add control of its own): the form, then the code sheet before anything is saved.
        QStringLiteral("click Add bank"),
        QStringLiteral("type Bank Name = Mashreq Bank"),
        QStringLiteral("type Branch name = Dubai Marina"),
        QStringLiteral("type IBAN / Account number = AE070331234567890123456"),
        QStringLiteral("click Save"),
        QStringLiteral("click Send code"),
        QStringLiteral("type Security verification = 246810"),
        QStringLiteral("click Verify & continue"),
        QStringLiteral("wait Bank account saved."),
        QStringLiteral("wait Mashreq Bank"),
        // The withdrawal to it.
        QStringLiteral("type Enter Amount = 1000"),
        QStringLiteral("click Withdraw"),
        QStringLiteral("wait Your withdrawal request has been successfully submitted."),
        QStringLiteral("click Done"),
        QStringLiteral("wait 47,250.50"),
        QStringLiteral("wait Withdrawal requested, -AED1,000.00"),
        // The new account in the Bank Details section.
        QStringLiteral("type Search workspace navigation = bank"),
        QStringLiteral("click Bank Details"),
        QStringLiteral("wait Mashreq Bank"),
        QStringLiteral("quit"),
    };
    const e2e::ScriptRun run = e2e::runScript(dir.path(), steps);
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
}

}  // namespace
