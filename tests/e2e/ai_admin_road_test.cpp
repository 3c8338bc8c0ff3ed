// The real zelto_app against the stand-in back end: an agent's ZELTO AI offers no "Admin" in its More
// menu, and the stand-in refuses the agent's token on every administration path; in English in the
// light theme and in Arabic in the dark one. (Only agents and employees can sign in, so the console's own
// road runs offscreen with the administrator's session: tests/screens/ai_chat/admin.)
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

TEST(AiAdminRoad, AnAgentSeesNoAdminEntryAndIsRefusedEveryAdminPath) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        DemoBackendProcess backend;
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        const QString agent = backend.signIn(demo_backend_tests::kAgentEmail);
        for (const auto& [method, path] : {std::pair{"GET", "stats"}, {"GET", "models"}, {"POST", "models/toggle"},
                                           {"GET", "modes"}, {"POST", "modes"}, {"DELETE", "modes/1"},
                                           {"GET", "image-presets"}, {"POST", "image-presets"},
                                           {"DELETE", "image-presets/6"}, {"GET", "seeds"}, {"POST", "seeds"},
                                           {"DELETE", "seeds/14"}, {"GET", "limits"}, {"POST", "limits"},
                                           {"GET", "credits"}, {"POST", "credits/grant"}}) {
            const QByteArray body = std::string_view(method) == "POST" ? QByteArray("{}") : QByteArray();
            EXPECT_EQ(backend.call(method, QStringLiteral("zelto-chat/admin/") + QString::fromLatin1(path), body, agent).status,
                      403)
                << path;
        }
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        const QString picture =
            pictures.filePath(english ? QStringLiteral("ai-admin-agent-more-en-light.png") : QStringLiteral("ai-admin-agent-more-ar-dark.png"));
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            QStringLiteral("reveal ZELTO AI"),
            QStringLiteral("click ZELTO AI"),
            QStringLiteral("wait ") + e2e::inLanguage(english, "How can I help today?"),
            QStringLiteral("click ") + e2e::inLanguage(english, "More"),
            QStringLiteral("wait ") + e2e::inLanguage(english, "Save conversation"),
            QStringLiteral("gone Admin"),
            QStringLiteral("shot ") + picture,
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 90000, e2e::Display::xvfbWhereInstalled);
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    }
}

}  // namespace
