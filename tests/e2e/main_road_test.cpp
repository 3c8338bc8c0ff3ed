// The main road of the real zelto_app against the stand-in back end, as a user walks it: start, splash,
// sign-in, the desktop workspace with its sidebar, the CRM with its seeded leads, the home dashboard
// filled in, Arabic with the layout mirrored (home and CRM again), and a clean exit. Pictures of the workspace in English and Arabic are left in the build tree
// (e2e-pictures/) for a person to look at.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

TEST(MainRoad, SignsInOpensThreeSectionsTurnsArabicMirroredAndQuits) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    const QString pictures = e2e::picturesDir();
    QDir().mkpath(pictures);
    const QString english = pictures + QStringLiteral("/workspace-en.png");
    const QString arabic = pictures + QStringLiteral("/workspace-ar.png");
    const QString crmEnglish = pictures + QStringLiteral("/crm-en.png");
    const QString crmArabic = pictures + QStringLiteral("/crm-ar.png");
    // Only this road's own pictures: the other roads write theirs into the same folder at the same time.
    for (const QString& picture : {english, arabic, crmEnglish, crmArabic}) {
        QFile::remove(picture);
    }
    const QStringList steps{
        QStringLiteral("wait Already using ZELTO? Sign in"),
        QStringLiteral("click Already using ZELTO? Sign in"),
        QStringLiteral("route Sign in"),
        QStringLiteral("click Password"),
        QStringLiteral("type Email Address = layla@alwaha.example"),
        QStringLiteral("type Password = Zelto@2025"),
        QStringLiteral("key Password Return"),
        QStringLiteral("route Provider dashboard"),
        QStringLiteral("wait Find a page or tool"),
        QStringLiteral("direction ltr"),
        QStringLiteral("click Deals"),
        QStringLiteral("click CRM"),
        QStringLiteral("wait 211 buyers • 89 sellers"),
        QStringLiteral("wait Total Leads"),
        QStringLiteral("gone Your Account signed in successfully."),
        QStringLiteral("shot ") + crmEnglish,
        QStringLiteral("click Buy Leads"),
        QStringLiteral("click Home"),
        QStringLiteral("wait Track your deals, leads and account activity."),
        QStringLiteral("wait 48,250.50"),
        QStringLiteral("shot ") + english,
        QStringLiteral("click Profile"),
        QStringLiteral("click App Language"),
        QStringLiteral("click العربية — Arabic"),
        QStringLiteral("direction rtl"),
        QStringLiteral("click الرئيسية"),
        QStringLiteral("wait ابحث عن صفحة أو أداة"),
        QStringLiteral("wait المبلغ المتبقي للدفع: AED12,000.00"),
        QStringLiteral("wait 48,250.50"),
        QStringLiteral("shot ") + arabic,
        QStringLiteral("click CRM"),
        QStringLiteral("wait إجمالي العملاء المحتملين"),
        QStringLiteral("shot ") + crmArabic,
        QStringLiteral("quit"),
    };
    const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 120000, e2e::Display::xvfbWhereInstalled);
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
    for (const char* route : {"route: Splash", "route: Access", "route: Sign in", "route: Provider dashboard"}) {
        EXPECT_TRUE(run.log.contains(QLatin1String(route))) << route << "\n" << run.log.toStdString();
    }
    for (const char* section : {"section: deals", "section: zeltoLeads", "section: buyLeads"}) {
        EXPECT_TRUE(run.log.contains(QLatin1String(section))) << section << "\n" << run.log.toStdString();
    }
    for (const QString& picture : {english, arabic, crmEnglish, crmArabic}) {
        const QImage image(picture);
        EXPECT_GE(image.width(), 900) << picture.toStdString();
    }
}

}  // namespace
