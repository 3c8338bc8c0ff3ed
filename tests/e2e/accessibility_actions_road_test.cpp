// The real zelto_app opened by a screen reader and by the keyboard alone: a deal case from the deals list,
// a lead from the CRM's board and a notification from the panel, each once by the card's accessible press
// (the reader's default action, over the accessibility bus) and once by Enter or Space on the focused card.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"
#include "screen_reader.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using demo_backend_tests::DemoBackendProcess;

namespace {

const QString kNotification = QStringLiteral("Deal case approved, SPA stage approved for deal case 5060.");

}  // namespace

TEST(AccessibilityActionsRoad, ADealCaseALeadAndANotificationOpenByTheirPressAndByTheKeyboard) {
    const e2e_a11y::AccessibilityBus bus;
    if (!bus.ready()) {
        GTEST_SKIP() << "no accessibility road: " << bus.why().toStdString();
    }
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    // The reader presses each card once it is shown; the road waits for what each press opens.
    e2e_a11y::ScreenReader reader(bus.a11yAddress());
    reader.actOnceShown(QStringLiteral("list item"), {}, QStringLiteral("Press"), QStringLiteral("Deals"));
    reader.actOnceShown(QStringLiteral("list item"), {}, QStringLiteral("Press"), QStringLiteral("newLead"));
    reader.actOnceShown(QStringLiteral("list item"), kNotification, QStringLiteral("Press"));
    const QStringList steps = e2e::agentSignInSteps() + QStringList{
        // The leads board: the reader's press opens the first new lead's dialog, then Enter on the
        // focused card.
        QStringLiteral("click CRM"),
        QStringLiteral("wait Total Leads"),
        QStringLiteral("click Leads"),
        QStringLiteral("wait Visible Leads"),
        QStringLiteral("wait Lead \u2022 "),
        QStringLiteral("click Close"),
        QStringLiteral("gone Lead \u2022 "),
        QStringLiteral("rowkey Return first in newLead"),
        QStringLiteral("wait Lead \u2022 "),
        QStringLiteral("click Close"),
        QStringLiteral("gone Lead \u2022 "),
        // The deals list: the reader's press opens the first deal case, then Enter on the focused card.
        QStringLiteral("click Deals"),
        QStringLiteral("next section: deals"),
        QStringLiteral("wait Commission Overview"),
        QStringLiteral("click Back"),
        QStringLiteral("gone Commission Overview"),
        QStringLiteral("rowkey Return first in Deals"),
        QStringLiteral("wait Commission Overview"),
        QStringLiteral("click Back"),
        // The notifications: the reader's press opens the deal case, then Enter on the focused card.
        QStringLiteral("click Notifications"),
        QStringLiteral("wait Deal details"),
        QStringLiteral("gone ") + kNotification,
        QStringLiteral("click Back"),
        QStringLiteral("gone Deal details"),
        QStringLiteral("click Notifications"),
        QStringLiteral("rowkey Return ") + kNotification,
        QStringLiteral("wait Deal details"),
        QStringLiteral("gone ") + kNotification,
        QStringLiteral("click Back"),
        QStringLiteral("gone Deal details"),
        QStringLiteral("quit"),
    };
    // The reader reads the whole tree in each pass, as a screen reader does, and between its reads looks
    // over what is shown for the cards it is to press; a loaded machine answers it slowly.
    const e2e::ScriptRun run =
        e2e::runScript(dir.path(), steps, 280000, e2e::Display::xvfbWhereInstalled,
                       QStringList{QStringLiteral("ZELTO_UI_SCRIPT_TIMEOUT_MS=90000")} + bus.environment());
    reader.stop();
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
    EXPECT_TRUE(reader.notActed().isEmpty()) << reader.notActed().join(u'\n').toStdString();
}
