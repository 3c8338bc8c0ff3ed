// The real zelto_app against the stand-in back end: from the AI Studio's website tool the agent opens a
// seeded site in the website editor, adds a Hero section and writes its Arabic title, applies the
// "Editorial Estate" theme and saves the design, saves an SEO title, and publishes the site again ("Website
// is live"). In English in the light theme and in Arabic in the dark one.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using demo_backend_tests::DemoBackendProcess;

TEST(SitesEditorRoad, ASeededSiteGetsAHeroAThemeAnSeoTitleAndIsPublished) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        DemoBackendProcess backend;
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        const auto says = [english](const char* text) { return e2e::inLanguage(english, text); };
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        const QString closeGuide =
            english ? QStringLiteral("Close guide") : QString::fromUtf8("إغلاق الدليل");
        const QString section = says("Zelto AI Studio");
        // The studio's website tool is named by its title and "Open".
        const QString websites = says("KOLVARIS") + QStringLiteral(", ") + says("Open");
        QStringList road = QStringList{QStringLiteral("window 1440x900")} + e2e::agentSignInSteps(english);
        road << QStringLiteral("gone ") + says("Your Account signed in successfully.")
             << QStringLiteral("reveal ") + section << QStringLiteral("click ") + section
             << QStringLiteral("wait ") + says("AI Studio tools") << QStringLiteral("wait ") + closeGuide
             << QStringLiteral("click ") + closeGuide << QStringLiteral("gone ") + closeGuide
             << QStringLiteral("click ") + websites
             // The website studio's own first-visit guide.
             << QStringLiteral("wait ") + closeGuide << QStringLiteral("click ") + closeGuide
             << QStringLiteral("gone ") + closeGuide
             // The sites list (the home's "See all" of its latest sites), where the seeded site opens.
             << QStringLiteral("click ") + says("See all")
             << QStringLiteral("type ") + says("Search by name or slug") + QStringLiteral(" = Marina Residences")
             << QStringLiteral("click ") + says("Edit")
             << QStringLiteral("wait Website editor") << QStringLiteral("wait Hero")
             << shot("site-editor")
             << QStringLiteral("contrast")
             // A Hero on the home page: it opens in the content sheet, where its Arabic title is written.
             << QStringLiteral("click Add section") << QStringLiteral("wait Add a section")
             << shot("site-editor-types") << QStringLiteral("click Hero")
             << QStringLiteral("wait Edit Hero") << QString::fromUtf8("click المحتوى العربي")
             << QString::fromUtf8("type Title = مرحبا بكم في مارينا")
             << shot("site-editor-section") << QStringLiteral("click Save section")
             << QStringLiteral("gone Save section")
             // The Pages tab: the page rows with their handles.
             << QStringLiteral("click Pages") << QStringLiteral("wait ") + says("Add page")
             << shot("site-editor-pages")
             // The Design tab: a preset, then "Save design".
             << QStringLiteral("click Design") << QStringLiteral("wait Editorial Estate")
             << QStringLiteral("reveal Editorial Estate") << QStringLiteral("click Editorial Estate")
             << QStringLiteral("click ") + says("Save design")
             << QStringLiteral("wait Design saved")
             << shot("site-editor-design")
             << QStringLiteral("contrast")
             // The SEO tab: a title, then "Save SEO".
             << QStringLiteral("click SEO")
             << QStringLiteral("type SEO title (English) = Marina Residences | Dubai Marina")
             << QStringLiteral("click ") + says("Save SEO") << QStringLiteral("wait SEO saved")
             << shot("site-editor-seo")
             // The seeded site is live: taken down, then published again.
             << QStringLiteral("click Unpublish")
             << QStringLiteral("wait Website unpublished")
             << QStringLiteral("click Publish")
             << QStringLiteral("wait Website is live")
             << shot("site-editor-live") << QStringLiteral("quit");
        const e2e::ScriptRun run = e2e::runScript(dir.path(), road, 180000, e2e::Display::xvfbWhereInstalled,
                                                  {e2e::requestLogEnvironment()});
        EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
        for (const char* name : {"site-editor", "site-editor-types", "site-editor-section",
                                 "site-editor-pages", "site-editor-design", "site-editor-seo", "site-editor-live"}) {
            const QString picture = pictures.filePath(QString::fromLatin1(name) + suffix);
            EXPECT_TRUE(QFile::exists(picture)) << picture.toStdString();
            e2e::keepPicture(picture);
        }
    }
}

}  // namespace
