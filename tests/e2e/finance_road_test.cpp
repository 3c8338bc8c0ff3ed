// The real zelto_app against the stand-in back end: the agent opens a closed deal case, "Open
// Financing", moves the finance percent, accepts the terms and applies; the page then shows the filed
// request. The workspace's "Requests" section lists it, the "Pending" filter keeps it first and its
// details open. English in the light theme, Arabic in the dark one, with pictures of each page and every
// text and icon measured against what is behind it.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"
#include "locale/ui_copy.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

// The newest closed off-plan deal case on the deals list's first page: the stand-in leaves it without
// a finance request, on the green list, with its client KYC complete.
qint64 closedCase(DemoBackendProcess& backend, const QString& token) {
    const boost::json::object page =
        backend.call("GET", QStringLiteral("booking-list?per_page=25&page=1"), {}, token).object();
    const auto* rows = json_read::array(page, "data");
    if (rows == nullptr) {
        return 0;
    }
    for (const boost::json::value& row : *rows) {
        const boost::json::object& deal = row.get_object();
        if (json_read::text(deal, "status").value_or(QString()) == QLatin1String("offplan_closed")) {
            return json_read::integer(deal, "id").value_or(0);
        }
    }
    return 0;
}

TEST(FinanceRoad, AnAgentAppliesForFinancingAndFollowsTheRequest) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        // A back end of its own each time: applying files the request.
        const e2e::BackendRecord record;
        DemoBackendProcess backend(record.backendArguments());
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        const QString token = backend.signIn(demo_backend_tests::kAgentEmail);
        const qint64 id = closedCase(backend, token);
        ASSERT_GT(id, 0) << "the stand-in seeds a closed off-plan case on the first page";

        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        const auto say = [english](const char* text) { return e2e::inLanguage(english, text); };
        const QString suffix = english ? QStringLiteral("en-light") : QStringLiteral("ar-dark");
        const QString number = QStringLiteral("#%1").arg(id);
        const QString list = english ? QStringLiteral("Financing Requests") : QStringLiteral("طلبات التمويل");
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("click ") + (english ? QStringLiteral("Deals") : QStringLiteral("الصفقات العقارية")),
            QStringLiteral("logged deals: page 1 loaded"),
            QStringLiteral("row first in ") + (english ? QStringLiteral("Deals") : QStringLiteral("الصفقات العقارية")) +
                QStringLiteral(" containing ") + number + u' ',
            QStringLiteral("wait ") + say("Go to Financing"),
            QStringLiteral("key ") + say("Congratulations 🎉") + QStringLiteral(" Escape"),
            QStringLiteral("click ") + say("Open SPA"),
            QStringLiteral("click ") + say("Open Financing"),
            QStringLiteral("wait Commission Preview"),
            QStringLiteral("wait 70%"),
            // One step up: towards the end edge, the left in Arabic.
            QStringLiteral("key Finance % (of your commission) ") + (english ? QStringLiteral("Right") : QStringLiteral("Left")),
            QStringLiteral("wait 75%"),
            QStringLiteral("click I accept the financing terms and confirm the provided data is correct."),
            QStringLiteral("shot ") + pictures.filePath(QStringLiteral("financing-apply-") + suffix + QStringLiteral(".png")),
            QStringLiteral("contrast"),
            QStringLiteral("click Apply Now"),
            QStringLiteral("wait Your Finance Request"),
            QStringLiteral("wait Net to agent"),
            QStringLiteral("gone Finance request submitted"),
            QStringLiteral("shot ") + pictures.filePath(QStringLiteral("financing-request-") + suffix + QStringLiteral(".png")),
            QStringLiteral("click ") + (english ? QStringLiteral("Requests") : QStringLiteral("الطلبات")),
            QStringLiteral("wait ") + say("Filter by status"),
            QStringLiteral("shot ") + pictures.filePath(QStringLiteral("finance-requests-") + suffix + QStringLiteral(".png")),
            QStringLiteral("contrast"),
            QStringLiteral("click ") + say("Filter by status"),
            QStringLiteral("click ") + (english ? QStringLiteral("Pending") : QStringLiteral("قيد الانتظار")),
            // The list asks the back end for the pending requests alone.
            QStringLiteral("backend next &status=pending -> 200"),
            QStringLiteral("row first in ") + list,
            QStringLiteral("wait ") + say("Finance Summary"),
            QStringLiteral("wait ") + (english ? QStringLiteral("Deals ") : QStringLiteral("الصفقات العقارية ")) + number,
            QStringLiteral("shot ") + pictures.filePath(QStringLiteral("finance-request-details-") + suffix + QStringLiteral(".png")),
            QStringLiteral("contrast"),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 90000, e2e::Display::xvfbWhereInstalled,
                                                  {record.scriptEnvironment()});
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString() << record.text();

        // The back end holds the request at 75 % with the green list's fee.
        const boost::json::object filed =
            backend.post(QStringLiteral("finance/by-booking"), {{"booking_id", id}}, token).object();
        const auto* data = json_read::object(filed, "data");
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(json_read::number(*data, "finance_percent")->toDouble(), 75.0);
        EXPECT_EQ(json_read::number(*data, "interest_percent")->toDouble(), 2.5);
    }
}

}  // namespace
