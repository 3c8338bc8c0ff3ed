// The real zelto_app against the stand-in back end (300 seeded leads): the agent opens the CRM's leads
// board, creates a lead with the editor, reloads the CRM and finds the new lead on the board; then
// the same board in Arabic, mirrored. Pictures of the board in both languages are left in the build tree.
#include "app_copy.h"
#include "locale/ui_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

TEST(CrmLeadsRoad, CreatesALeadFindsItOnTheBoardAfterAReloadAndShowsTheBoardInArabic) {
    const e2e::BackendRecord record;
    DemoBackendProcess backend(record.backendArguments());
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    // The light theme (the pictures of the dark one come from the CRM's own road).
    ASSERT_TRUE(e2e::storePreferences(dir.path(), "\"selected_language_code\":\"en\",\"theme_mode_index\":0"));
    const QString pictures = e2e::picturesDir();
    QDir().mkpath(pictures);
    const QString english = pictures + QStringLiteral("/crm-leads-en.png");
    const QString arabic = pictures + QStringLiteral("/crm-leads-ar.png");
    QFile::remove(english);
    QFile::remove(arabic);
    const QStringList steps = e2e::agentSignInSteps() + QStringList{
        QStringLiteral("wait Find a page or tool"),
        QStringLiteral("direction ltr"),
        QStringLiteral("click CRM"),
        QStringLiteral("wait Total Leads"),
        QStringLiteral("click Leads"),
        QStringLiteral("wait Visible Leads: 300. After filters"),
        // A new lead through the editor.
        QStringLiteral("click Add Lead"),
        QStringLiteral("wait New Lead"),
        QStringLiteral("type Name = Road Test Lead"),
        QStringLiteral("type Phone = 050 777 8899"),
        QStringLiteral("type Preferred area = Dubai Hills"),
        QStringLiteral("click Save"),
        QStringLiteral("wait Lead saved."),
        QStringLiteral("wait Visible Leads: 301. After filters"),
        // The store reads everything again from the back end a moment after the save (its leads answered here,
        // not the save's, which came before "Lead saved."); then the page is left and opened again, and the lead
        // looked for on the board.
        QStringLiteral("backend next GET /api/crm/leads -> 200"),
        QStringLiteral("click Zelto CRM"),
        QStringLiteral("wait Total Leads"),
        QStringLiteral("click Leads"),
        QStringLiteral("wait Visible Leads: 301. After filters"),
        QStringLiteral("type Search leads = Road Test Lead"),
        QStringLiteral("wait Visible Leads: 1. After filters"),
        QStringLiteral("names Kanban board"),
        QStringLiteral("type Search leads = "),
        QStringLiteral("wait Visible Leads: 301. After filters"),
        QStringLiteral("reveal Kanban board"),
        QStringLiteral("shot ") + english,
        // Arabic: the same board, mirrored.
        QStringLiteral("click Profile"),
        QStringLiteral("click App Language"),
        QStringLiteral("click العربية — Arabic"),
        QStringLiteral("direction rtl"),
        QStringLiteral("click CRM"),
        QStringLiteral("wait إجمالي العملاء المحتملين"),
        QStringLiteral("click العملاء المحتملون"),
        QStringLiteral("wait العملاء المحتملون الظاهرون: 301. بعد التصفية"),
        QStringLiteral("reveal ") + ui_copy::zeltoUiCopy(QStringLiteral("ar"), QStringLiteral("Kanban board")),
        QStringLiteral("shot ") + arabic,
        QStringLiteral("quit"),
    };
    const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 180000, e2e::Display::xvfbWhereInstalled,
                                              {record.scriptEnvironment()});
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString() << record.text();
    // The board lists the new lead's card after the sync.
    EXPECT_TRUE(run.log.contains(QStringLiteral("control: Road Test Lead"))) << run.log.toStdString();
    for (const QString& picture : {english, arabic}) {
        const QImage image(picture);
        EXPECT_GE(image.width(), 900) << picture.toStdString();
    }
}

}  // namespace
