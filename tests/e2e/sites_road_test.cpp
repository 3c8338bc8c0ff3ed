// The real zelto_app against the stand-in back end: from the AI Studio the agent opens the website
// studio, creates an AI-first website (a checked slug, English + Arabic, a design style, the "Luxury
// brokerage" preset, a business name), watches the generation's stages move with the test clock until
// the editor opens; from the studio home opens a latest site's preview in the browser; sorts the sites
// list by "Most leads", connects alwaha-villas.ae and verifies its DNS twice until "Domain verified!";
// filters the leads to "New", opens one and writes on WhatsApp to the local number with the country
// code (the links the browser got are recorded). In English in the light theme and in Arabic in the
// dark one.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

TEST(SitesRoad, AnAiFirstWebsiteIsGeneratedIntoTheEditorThenDomainsAndLeads) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        DemoBackendProcess backend;
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        const QString record = QDir(dir.path()).absoluteFilePath(QStringLiteral("launched-links.txt"));
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        // Texts through the UI copy, and the fixed English ones of the wizard, generation and domains.
        const auto said = [english](const char* text) { return e2e::inLanguage(english, text); };
        const QString closeGuide = english ? QStringLiteral("Close guide") : QStringLiteral("إغلاق الدليل");
        // Signed in, the AI Studio open (on a manual clock).
        QStringList toStudio{QStringLiteral("clock manual"), QStringLiteral("window 1440x900")};
        toStudio << e2e::agentSignInSteps(english)
                 << QStringList{QStringLiteral("reveal ") + said("Zelto AI Studio"), QStringLiteral("click ") + said("Zelto AI Studio"),
                                QStringLiteral("wait ") + said("AI Studio tools")};
        QStringList steps = toStudio;
        steps << QStringList{
            QStringLiteral("clock +2"),
            QStringLiteral("wait ") + closeGuide,
            QStringLiteral("click ") + closeGuide,
            QStringLiteral("gone ") + closeGuide,
            QStringLiteral("click KOLVARIS, ") + said("Open"),
            // The studio home, its first-visit guide closed.
            QStringLiteral("wait ") + said("Performance snapshot"),
            QStringLiteral("clock +2"),
            QStringLiteral("wait ") + closeGuide,
            QStringLiteral("click ") + closeGuide,
            QStringLiteral("gone ") + closeGuide,
            QStringLiteral("clock +5"),
            shot("sites-home"),
            QStringLiteral("contrast"),
            // The wizard, AI-first.
            QStringLiteral("click ") + said("Create website"),
            QStringLiteral("wait Generate Full Website with AI"),
            QStringLiteral("clock +5"),
            shot("sites-wizard-start"),
            QStringLiteral("contrast"),
            QStringLiteral("click Generate Full Website with AI"),
            QStringLiteral("wait Website name"),
            QStringLiteral("type Website name = Al Waha Villas"),
            QStringLiteral("clock +1"),
            QStringLiteral("wait Slug available"),
            QStringLiteral("clock +1"),
            shot("sites-wizard-basics"),
            QStringLiteral("click English + Arabic"),
            QStringLiteral("click Next"),
            QStringLiteral("wait Business / brand name *"),
            QStringLiteral("click Luxury brokerage"),
            QStringLiteral("type Business / brand name * = Al Waha Villas Real Estate"),
            QStringLiteral("clock +5"),
            shot("sites-wizard"),
            QStringLiteral("contrast"),
            QStringLiteral("click Generate Full Website with AI"),
            // The generation's stages move with the test clock.
            QStringLiteral("wait Keep this screen open — this usually takes 30–90 seconds."),
            QStringLiteral("clock +12"),
            QStringLiteral("wait Elapsed 12s"),
            shot("sites-generation"),
            QStringLiteral("contrast"),
            QStringLiteral("wait Your website is ready"),
            // The editor opens on the generated site.
            QStringLiteral("wait Website editor"),
            QStringLiteral("quit"),
        };
        QStringList second = toStudio;
        second << QStringList{
            QStringLiteral("click KOLVARIS, ") + said("Open"),
            QStringLiteral("wait ") + said("Performance snapshot"),
            // A latest site's preview goes to the browser; back on the home.
            QStringLiteral("click ") + said("Preview"),
            QStringLiteral("wait Preview opened in your browser"),
            QStringLiteral("clock +5"),
            shot("sites-preview"),
            QStringLiteral("contrast"),
            QStringLiteral("click ") + said("Back"),
            QStringLiteral("wait ") + said("Performance snapshot"),
            // The sites list by "Most leads", then Al Waha Villas' custom domains.
            QStringLiteral("click ") + said("View all sites"),
            QStringLiteral("wait My websites"),
            QStringLiteral("click Sort"),
            QStringLiteral("click Most leads"),
            QStringLiteral("clock +5"),
            shot("sites-list"),
            QStringLiteral("contrast"),
            // Al Waha Villas found by its name, then Domains from its card's menu.
            QStringLiteral("type ") + said("Search by name or slug") + QStringLiteral(" = Al Waha Villas"),
            QStringLiteral("clock +1"),
            QStringLiteral("click More"),
            QStringLiteral("click ") + said("Domains"),
            QStringLiteral("wait Domain settings"),
            QStringLiteral("type Your domain = alwaha-villas.ae"),
            QStringLiteral("click Add domain"),
            QStringLiteral("wait ") + said("Waiting for DNS"),
            QStringLiteral("click Verify DNS, alwaha-villas.ae"),
            QStringLiteral("wait Not verified yet — DNS can take up to a few hours to spread."),
            QStringLiteral("click Verify DNS, alwaha-villas.ae"),
            QStringLiteral("wait Domain verified!"),
            QStringLiteral("reveal Re-check DNS & SSL, alwaha-villas.ae"),
            QStringLiteral("clock +5"),
            shot("sites-domains"),
            QStringLiteral("contrast"),
            QStringLiteral("click ") + said("Back"),
            QStringLiteral("wait My websites"),
            QStringLiteral("click ") + said("Back"),
            QStringLiteral("wait ") + said("Performance snapshot"),
            // The leads of every site: "New", one opened, WhatsApp.
            QStringLiteral("click ") + said("View leads"),
            QStringLiteral("wait All website leads"),
            QStringLiteral("click New"),
            QStringLiteral("row first in All website leads"),
            QStringLiteral("wait Omar Al Mansoori"),
            QStringLiteral("clock +5"),
            shot("sites-lead"),
            QStringLiteral("click WhatsApp"),
            QStringLiteral("quit"),
        };
        for (const QStringList& road : {steps, second}) {
            const e2e::ScriptRun run = e2e::runScript(dir.path(), road, 180000, e2e::Display::xvfbWhereInstalled,
                                                      {e2e::requestLogEnvironment(), QStringLiteral("ZELTO_URL_LAUNCHER_RECORD=") + record});
            EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
        }
        QFile launched(record);
        ASSERT_TRUE(launched.open(QIODevice::ReadOnly)) << "no link went to the browser";
        const QString links = QString::fromUtf8(launched.readAll());
        EXPECT_TRUE(links.contains(QStringLiteral("/sites-preview/"))) << links.toStdString();
        EXPECT_TRUE(links.contains(QStringLiteral("https://wa.me/971"))) << links.toStdString();
        for (const char* name : {"sites-home", "sites-wizard-start", "sites-wizard-basics", "sites-wizard", "sites-generation", "sites-preview", "sites-list", "sites-domains",
                                 "sites-lead"}) {
            const QString picture = pictures.filePath(QString::fromLatin1(name) + suffix);
            EXPECT_TRUE(QFile::exists(picture)) << picture.toStdString();
            e2e::keepPicture(picture);
        }
    }
}

// A back end that takes longer than 130 s: the form comes back with "Generation did not finish" and
// "Retry generation"; the retry's "Stop waiting" withdraws it on this device.
TEST(SitesRoad, AGenerationPastItsBoundOffersARetryAndStopWaitingWithdrawsIt) {
    qputenv("ZELTO_DEMO_SITES", "slow-generation");
    DemoBackendProcess backend;
    qunsetenv("ZELTO_DEMO_SITES");
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    // The website studio's first-visit guide seen already: its offer could come over the wizard's first
    // field on a loaded machine (the other road closes it).
    ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(true, false) +
                                                      R"(,"zelto_guide_seen_v1_agent_sites":true)"));
    const QString picture = QDir(e2e::picturesDir()).filePath(QStringLiteral("sites-generation-timeout-en-light.png"));
    QStringList steps{QStringLiteral("clock manual"), QStringLiteral("window 1440x900")};
    steps << e2e::agentSignInSteps(true)
          << QStringList{
                 QStringLiteral("reveal Zelto AI Studio"), QStringLiteral("click Zelto AI Studio"), QStringLiteral("wait AI Studio tools"),
                 QStringLiteral("clock +2"), QStringLiteral("wait Close guide"), QStringLiteral("click Close guide"),
                 QStringLiteral("gone Close guide"),
                 // The template route: a template, the basics, then the brief.
                 QStringLiteral("click KOLVARIS, Open"), QStringLiteral("wait Create website"), QStringLiteral("click Create website"),
                 QStringLiteral("wait Templates"), QStringLiteral("click Luxury Noir"), QStringLiteral("click Next"),
                 QStringLiteral("wait Website name"), QStringLiteral("type Website name = Noir Residences"), QStringLiteral("clock +1"),
                 QStringLiteral("wait Slug available"), QStringLiteral("click Next"), QStringLiteral("wait Business / brand name *"),
                 QStringLiteral("type Business / brand name * = Noir Residences"), QStringLiteral("click Generate with AI"),
                 QStringLiteral("wait Keep this screen open — this usually takes 30–90 seconds."),
                 // Past the 130 s bound of the request.
                 QStringLiteral("clock +131"), QStringLiteral("wait Generation did not finish"), QStringLiteral("wait Retry generation"),
                 QStringLiteral("shot ") + picture, QStringLiteral("contrast"),
                 QStringLiteral("click Retry generation"), QStringLiteral("wait Stop waiting"), QStringLiteral("clock +3"),
                 QStringLiteral("click Stop waiting"),
                 QStringLiteral("wait Generation was stopped on this device. The back end may still finish it; open the editor to check."),
                 QStringLiteral("wait Continue without AI"), QStringLiteral("quit")};
    const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 180000, e2e::Display::xvfbWhereInstalled, {e2e::requestLogEnvironment()});
    EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
    EXPECT_TRUE(QFile::exists(picture)) << picture.toStdString();
    e2e::keepPicture(picture);
}

}  // namespace
