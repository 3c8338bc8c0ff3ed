// The real zelto_app against the stand-in back end: the agent opens the ZELTO AI section, asks about
// off-plan launches, takes the Maps suggestion and sees the live matches, the map and the market
// snapshot; saves the conversation, opens the saved items and removes it again, starts a new chat and
// reopens the conversation from the history; in English in the light theme and in Arabic in the dark one.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"
#include "locale/ui_copy.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

QString said(bool english, const char* text) {
    return e2e::inLanguage(english, text);
}

TEST(AiChatRoad, AskTakeTheMapsSuggestionSaveAndReopenFromHistory) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        DemoBackendProcess backend;
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        const QString question = QStringLiteral("Which off-plan projects in Dubai Marina pay above 6% yield?");
        const QString maps = said(english, "Maps");
        // The suggestion's button, built around the mode's title.
        const QString switchToMaps =
            english ? QStringLiteral("Switch to Maps")
                    : ui_copy::zeltoArabicDynamicCopy(QStringLiteral("Switch to ") + maps);
        const QStringList steps =
            e2e::agentSignInSteps(english) +
            QStringList{
                QStringLiteral("window 1440x900"),
                // The section keeps its English name in Arabic.
                QStringLiteral("reveal ZELTO AI"),
                QStringLiteral("click ZELTO AI"),
                QStringLiteral("wait ") + said(english, "How can I help today?"),
                // The sign-in notice leaves the bar before the pictures.
                QStringLiteral("gone ") + said(english, "Your Account signed in successfully."),
                shot("ai-chat-start"),
                QStringLiteral("contrast"),
                QStringLiteral("type ") + said(english, "Message") + QStringLiteral(" = ") + question,
                QStringLiteral("key ") + said(english, "Message") + QStringLiteral(" Return"),
                QStringLiteral("wait ") + said(english, "These launches fit what you asked:"),
                // The launches themselves, not only their heading.
                QStringLiteral("wait Marina Vista Tower"),
                QStringLiteral("wait ") + switchToMaps,
                shot("ai-chat-suggestion"),
                QStringLiteral("click ") + switchToMaps,
                QStringLiteral("reveal ") + said(english, "Live matches"),
                QStringLiteral("wait ") + said(english, "Live matches"),
                shot("ai-chat-maps"),
                QStringLiteral("scroll ") + said(english, "Conversation") + QStringLiteral(" end"),
                QStringLiteral("wait ") + said(english, "Market snapshot"),
                shot("ai-chat-market"),
                QStringLiteral("contrast"),
                QStringLiteral("click ") + said(english, "More"),
                QStringLiteral("click ") + said(english, "Save conversation"),
                QStringLiteral("wait ") + said(english, "Conversation saved"),
                QStringLiteral("click ") + said(english, "Saved"),
                QStringLiteral("wait ") + said(english, "Remove") + QLatin1Char(' ') + question,
                shot("ai-chat-saved"),
                QStringLiteral("click ") + said(english, "Remove") + QLatin1Char(' ') + question,
                QStringLiteral("gone ") + said(english, "Remove") + QLatin1Char(' ') + question,
                QStringLiteral("click ") + said(english, "Back"),
                QStringLiteral("click ") + said(english, "New chat"),
                QStringLiteral("wait ") + said(english, "How can I help today?"),
                // The history cuts a long title: the row is found by its start.
                QStringLiteral("row first in ") + said(english, "Recents") +
                    QStringLiteral(" containing Which off-plan projects"),
                // The stored conversation: both answers as the service kept them.
                QStringLiteral("reveal ") + said(english, "Cheapest first"),
                QStringLiteral("wait ") + said(english, "Cheapest first"),
                shot("ai-chat-history"),
                QStringLiteral("quit"),
            };
        const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 120000, e2e::Display::xvfbWhereInstalled, {e2e::requestLogEnvironment()});
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    }
}

}  // namespace
