// The real zelto_app against the stand-in back end: the agent opens the workspace's AI Studio, closes its
// first-visit guide, sees the greeting and the six tools, stars Brand Studio, reads the overview's usage,
// KOLVARIS and support cards, and the support card's Help Desk opens the new-ticket screen; after a
// restart the star is still there, the Favorites view shows Brand Studio, and full screen the studio has
// its own header. In English in the light
// theme and in Arabic in the dark one.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include "locale/ui_copy.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

// The English text is also the lookup key for the Arabic one, so a wording changed in the app has
// to be changed in the steps below too.
QString studioSays(bool english, const char* text) {
    return e2e::inLanguage(english, text);
}

// The template is looked up with {tool} still in it and filled afterwards, so the sentence and the
// tool's name are translated separately. In English, "Add {tool} to favorites" with "Brand Studio"
// becomes "Add Brand Studio to favorites".
QString starName(bool english, const char* templateText, const char* tool) {
    return studioSays(english, templateText).replace(QStringLiteral("{tool}"), studioSays(english, tool));
}

TEST(AiStudioRoad, TheStudioShowsItsCardsAStarSurvivesARestartAndSupportOpensANewTicket) {
    const QDir pictures(e2e::picturesDir());
    // Each language gets its own back end and scratch folder, so the star set in the English pass
    // cannot already be there in the Arabic one.
    for (const bool english : {true, false}) {
        DemoBackendProcess backend;
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        // This has to follow installCopy(), which writes the same preference file itself. The
        // later write replaces the earlier one whole and repeats the release-notes members, so
        // none of them is lost.
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        // The step that takes a picture and the check at the end both build the file name with
        // this suffix, which keeps the two in agreement.
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        const QString section = studioSays(english, "Zelto AI Studio");
        const QString closeGuide = english ? QStringLiteral("Close guide") : QString::fromUtf8("إغلاق الدليل");
        // The card's control name is its title and its description joined by ". ", each half
        // translated on its own. The full name is needed because "Help Desk" alone is also the
        // title of a sidebar section.
        const QString helpDesk = studioSays(english, "Help Desk") + QStringLiteral(". ") +
                                 studioSays(english, "Open a ticket with attachments and tracking.");
        // The star's name tells its state: the "Add" name is there while the tool is not a
        // favorite, the "Remove" name once it is. Waiting for one or the other is how the roads
        // read the star.
        const QString addBrand = starName(english, "Add {tool} to favorites", "Brand Studio");
        const QString removeBrand = starName(english, "Remove {tool} from favorites", "Brand Studio");
        // Both runs begin with these steps, so the second one also signs in from the first screen.
        // The sign-in notice has to be gone before the pictures are taken.
        const QStringList openStudio = QStringList{QStringLiteral("window 1440x900")} + e2e::agentSignInSteps(english) +
                                       QStringList{QStringLiteral("gone ") + studioSays(english, "Your Account signed in successfully."),
                                                   QStringLiteral("reveal ") + section, QStringLiteral("click ") + section,
                                                   QStringLiteral("wait ") + studioSays(english, "AI Studio tools")};
        QStringList first = openStudio;
        // The studio's guide opens here because releaseNotesSeen() marks no studio guide as seen.
        // It is closed before the star is clicked; the second run has no such steps and counts on
        // the guide staying away.
        first << QStringLiteral("wait ") + closeGuide << QStringLiteral("click ") + closeGuide
              << QStringLiteral("gone ") + closeGuide << QStringLiteral("wait ") + addBrand
              << shot("ai-studio-tools") << QStringLiteral("contrast") << QStringLiteral("click ") + addBrand
              << QStringLiteral("wait ") + removeBrand
              << QStringLiteral("click ") + studioSays(english, "Overview")
              << QStringLiteral("wait ") + studioSays(english, "Usage command center")
              << QStringLiteral("wait ") + studioSays(english, "AI credits")
              << shot("ai-studio-usage") << QStringLiteral("contrast");
        // The overview selector: down to "Sites" (4), then to "Support" (5).
        const QString selector = studioSays(english, "View overview section");
        // The selector starts on the usage section, counted as 0. Four presses pass chats (1),
        // autopilot (2) and brand (3) and stop on sites (4), so a section added or moved in the
        // app changes this count.
        for (int i = 0; i < 4; ++i) {
            first << QStringLiteral("key ") + selector + QStringLiteral(" Down");
        }
        first << QStringLiteral("wait ") + studioSays(english, "AI websites, domains, site leads and portfolio.")
              << QStringLiteral("wait Marina Residences") << shot("ai-studio-sites")
              << QStringLiteral("contrast") << QStringLiteral("key ") + selector + QStringLiteral(" Down")
              << QStringLiteral("wait ") + studioSays(english, "Reach ZELTO support or manage your account.")
              << shot("ai-studio-support") << QStringLiteral("contrast")
              << QStringLiteral("reveal ") + helpDesk << QStringLiteral("click ") + helpDesk
              << QStringLiteral("wait ") + studioSays(english, "Help & Support")
              // The new-ticket screen offers its own guide on the first visit.
              << QStringLiteral("wait ") + closeGuide << QStringLiteral("click ") + closeGuide
              << QStringLiteral("gone ") + closeGuide
              << shot("ai-studio-ticket") << QStringLiteral("quit");
        // The second run starts a new process in the same scratch folder. Its first wait after
        // opening the studio is for the "Remove" name, before anything is clicked there, so the
        // star must come from the first run.
        QStringList again = openStudio;
        // The "gone" step proves that the view filters: AI Chat was never starred, so its "Add"
        // star would still show if Favorites listed all the tools.
        again << QStringLiteral("wait ") + removeBrand << QStringLiteral("click ") + studioSays(english, "Favorites")
              << QStringLiteral("wait ") + removeBrand << QStringLiteral("gone ") + starName(english, "Add {tool} to favorites", "AI Chat")
              << shot("ai-studio-favorites") << QStringLiteral("contrast")
              // The other overview sections: recent chats, autopilot, brand studio, then the summary.
              << QStringLiteral("click ") + studioSays(english, "Overview")
              << QStringLiteral("wait ") + studioSays(english, "Usage command center");
        // The presses are counted from the row before, not from the top: 1, 1 and 1 reach sections
        // 1, 2 and 3, and 3 more reach the summary at 6. Sections 4 and 5 are passed over, as the
        // first run has pictured them. Reordering the rows means recounting.
        const struct {
            int downs;
            const char* heading;
            const char* picture;
        } sections[] = {{1, "Continue your latest AI work instantly.", "ai-studio-chats"},
                        {1, "Latest generated content and platform performance.", "ai-studio-autopilot"},
                        {1, "Visual identity, logo, colors and branded exports.", "ai-studio-brand"},
                        {3, "Zelto AI Workspace", "ai-studio-summary"}};
        // Inside this loop `section` is a row of the table and hides the sidebar title of the same
        // name declared above.
        for (const auto& section : sections) {
            for (int i = 0; i < section.downs; ++i) {
                again << QStringLiteral("key ") + selector + QStringLiteral(" Down");
            }
            again << QStringLiteral("wait ") + studioSays(english, section.heading)
                  << shot(section.picture) << QStringLiteral("contrast");
        }
        again
              // Full screen: the studio's own header with Help, the bell and the profile.
              << QStringLiteral("click ") + studioSays(english, "Open Full Screen")
              << QStringLiteral("wait ") + studioSays(english, "AI Studio")
              << shot("ai-studio-fullscreen") << QStringLiteral("contrast") << QStringLiteral("quit");
        // The order matters: `first` sets the star that `again` looks for, in the same folder and
        // against the same back end.
        for (const QStringList& road : {first, again}) {
            const e2e::ScriptRun run = e2e::runScript(dir.path(), road, 150000, e2e::Display::xvfbWhereInstalled,
                                                      {e2e::requestLogEnvironment()});
            // EXPECT lets the second road and the picture check go on after a failure, so one test
            // run reports them all. A road killed at its time-out has the exit code -1 and fails
            // here as well.
            EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
        }
        // These are the names of the shots in both roads, five from the first and six from the
        // second. A shot added to a road is checked and kept only if its name is added here too.
        for (const char* name : {"ai-studio-tools", "ai-studio-usage", "ai-studio-sites", "ai-studio-support", "ai-studio-ticket",
                                 "ai-studio-favorites", "ai-studio-chats", "ai-studio-autopilot", "ai-studio-brand", "ai-studio-summary",
                                 "ai-studio-fullscreen"}) {
            const QString picture = pictures.filePath(QString::fromLatin1(name) + suffix);
            EXPECT_TRUE(QFile::exists(picture)) << picture.toStdString();
            e2e::keepPicture(picture);
        }
    }
}

}  // namespace
