// The real zelto_app against the stand-in back end: an agent adds a deal through the wizard's three
// steps, reviews and confirms it, pressing confirm twice, and the back end holds one new deal case.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

std::int64_t dealCaseCount(DemoBackendProcess& backend, const QString& token) {
    const demo_backend_tests::Answer answer =
        backend.call("GET", QStringLiteral("booking-list?per_page=1"), {}, token);
    const boost::json::object body = answer.object();
    const boost::json::object* pagination = json_read::object(body, "pagination");
    return pagination != nullptr ? json_read::integer(*pagination, "total_items").value_or(-1) : -1;
}

TEST(DealRoad, AddsADealThroughTheThreeStepsAndConfirmingTwiceMakesOneCase) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString token = backend.signIn(demo_backend_tests::kAgentEmail);
    ASSERT_FALSE(token.isEmpty());
    const std::int64_t before = dealCaseCount(backend, token);
    ASSERT_GT(before, 0);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    const QStringList steps = e2e::agentSignInSteps() + QStringList{
        QStringLiteral("click Add Deal"),
        // Step 1: the buyer, once the wizard's first-visit guide is closed.
        QStringLiteral("wait Step 1 / 3"),
        QStringLiteral("wait Close guide"),
        QStringLiteral("click Close guide"),
        QStringLiteral("type Buyer Full Name = Omar Saleh"),
        // The nationality is picked from the countries by name.
        QStringLiteral("click Nationality"),
        QStringLiteral("type Search country = Jordan"),
        QStringLiteral("click Jordan"),
        QStringLiteral("gone Search country"),
        QStringLiteral("type Mobile Number = 50 123-4567"),
        QStringLiteral("type Email = omar@example.com"),
        QStringLiteral("click next"),
        // Step 2: property and developer.
        QStringLiteral("click Select Developer"),
        QStringLiteral("click Emaar Properties"),
        QStringLiteral("type Project Name = Creek Vista"),
        QStringLiteral("type Building Name/number = B2"),
        QStringLiteral("click next"),
        // Step 3: finances; the documents are skipped.
        QStringLiteral("type Price (AED) = 1500000"),
        QStringLiteral("type Booking / Deposit Amount = 150000"),
        QStringLiteral("type Commission % = 2"),
        QStringLiteral("wait 30000.00"),
        QStringLiteral("click Booking Date"),
        QStringLiteral("click OK"),
        QStringLiteral("click Skip (optional)"),
        QStringLiteral("click Review Details"),
        // Review, the confirmation page and the final dialog, each confirm pressed twice.
        QStringLiteral("wait +971501234567"),
        QStringLiteral("click Confirm"),
        QStringLiteral("click Confirm"),
        QStringLiteral("click By confirming you agree to our Terms of Service and Privacy Policy"),
        QStringLiteral("click Confirm"),
        QStringLiteral("click Confirm"),
        QStringLiteral("wait Go to Home"),
        QStringLiteral("quit"),
    };
    const e2e::ScriptRun run = e2e::runScript(dir.path(), steps);
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
    EXPECT_EQ(dealCaseCount(backend, token), before + 1);
}

}  // namespace
