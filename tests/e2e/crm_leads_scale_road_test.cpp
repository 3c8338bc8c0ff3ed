// The real zelto_app against the stand-in back end seeded with 10,000 leads: CRM → Leads shows the
// board, "dubai mari" typed in the search narrows it to the matching cards, a new lead's card dropped on
// "contacted" moves there once saved and opens its details; English in the light theme,
// Arabic (mirrored) in the dark one. The run's log carries the page's time to show and each keystroke's
// time; the test prints them. Pictures go to the build tree's e2e pictures (and ZELTO_E2E_EXTRA_PICTURES
// when set).
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"
#include "locale/ui_copy.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

namespace {

using demo_backend_tests::DemoBackendProcess;

TEST(CrmLeadsScaleRoad, TenThousandLeadsShowAndNarrowAsTheAgentTypes) {
    DemoBackendProcess backend({QStringLiteral("--leads"), QStringLiteral("10000")});
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QDir pictures(e2e::picturesDir());
    QDir().mkpath(pictures.path());
    for (const bool english : {true, false}) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), english ? QByteArray(R"("selected_language_code":"en","theme_mode_index":0)")
                                                              : QByteArray(R"("selected_language_code":"ar","theme_mode_index":1)")));
        const QString picture =
            pictures.filePath(english ? QStringLiteral("crm-leads-10k-en-light.png") : QStringLiteral("crm-leads-10k-ar-dark.png"));
        const QString searched = pictures.filePath(english ? QStringLiteral("crm-leads-10k-search-en-light.png")
                                                           : QStringLiteral("crm-leads-10k-search-ar-dark.png"));
        const QString opened = pictures.filePath(english ? QStringLiteral("crm-leads-10k-moved-en-light.png")
                                                         : QStringLiteral("crm-leads-10k-moved-ar-dark.png"));
        const QString contacted = e2e::inLanguage(english, "contacted");
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("wait ") + e2e::inLanguage(english, "Find a page or tool"),
            english ? QStringLiteral("direction ltr") : QStringLiteral("direction rtl"),
            QStringLiteral("click CRM"),
            QStringLiteral("wait ") + e2e::inLanguage(english, "Total Leads"),
            QStringLiteral("click ") + e2e::inLanguage(english, "Leads"),
            // The English run waits for the page's own timing line; the Arabic one for the board.
            english ? QStringLiteral("logged leads page shown: 10000 leads")
                    : QStringLiteral("reveal ") + e2e::inLanguage(english, "Kanban board"),
            QStringLiteral("reveal ") + e2e::inLanguage(english, "Kanban board"),
            QStringLiteral("shot ") + picture,
            QStringLiteral("type ") + e2e::inLanguage(english, "Search leads") + QStringLiteral(" = dubai mari"),
            QStringLiteral("logged leads search \"dubai mari\""),
            QStringLiteral("names ") + e2e::inLanguage(english, "Kanban board"),
            QStringLiteral("shot ") + searched,
            // A matching new lead dragged to "contacted": it arrives there once the stand-in saved it.
            QStringLiteral("drop first of ") + e2e::inLanguage(english, "newLead") + QStringLiteral(" on ") + contacted,
            QStringLiteral("open dropped in ") + contacted,
            QStringLiteral("wait ") + e2e::inLanguage(english, "Requirements"),
            QStringLiteral("shot ") + opened,
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 240000, e2e::Display::xvfbWhereInstalled);
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
        // The timings, as the run logged them.
        static const QRegularExpression timing(QStringLiteral("leads (page shown|search)[^\\n]*"));
        for (auto match = timing.globalMatch(run.log); match.hasNext();) {
            std::cout << (english ? "[en] " : "[ar] ") << match.next().captured(0).toStdString() << "\n";
        }
        static const QRegularExpression narrowed(QStringLiteral("leads search \"dubai mari\": (\\d+) leads"));
        const QRegularExpressionMatch found = narrowed.match(run.log);
        ASSERT_TRUE(found.hasMatch()) << run.log.toStdString();
        EXPECT_GT(found.captured(1).toInt(), 0);
        EXPECT_LT(found.captured(1).toInt(), 10000);
        EXPECT_TRUE(run.log.contains(QStringLiteral("\" on \"") + contacted + u'"')) << run.log.toStdString();
        for (const QString& shot : {picture, searched, opened}) {
            EXPECT_GE(QImage(shot).width(), 900) << shot.toStdString();
            const QString extra = qEnvironmentVariable("ZELTO_E2E_EXTRA_PICTURES");
            if (!extra.isEmpty()) {
                QFile::remove(QDir(extra).filePath(QFileInfo(shot).fileName()));
                QFile::copy(shot, QDir(extra).filePath(QFileInfo(shot).fileName()));
            }
        }
    }
}

}  // namespace
