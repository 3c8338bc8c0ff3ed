// The real zelto_app with the generated tone as its microphone against the stand-in back end, whose
// speech peer plays the real-time speech service: on the ZELTO AI page the user starts voice, the
// scripted question is transcribed and answered in the chat, the answer is read aloud, the session
// listens again; mute (the stand-in hears silence) and end. After a 429 the bar shows the daily-limit
// text. In English in the light theme and in Arabic in the dark one.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using demo_backend_tests::DemoBackendProcess;

// The sign-in and the ZELTO AI page, ready for voice.
QStringList openChat(bool english) {
    return e2e::agentSignInSteps(english) +
           QStringList{
               QStringLiteral("window 1440x900"),
               QStringLiteral("reveal ZELTO AI"),
               QStringLiteral("click ZELTO AI"),
               QStringLiteral("wait ") + e2e::inLanguage(english, "How can I help today?"),
               QStringLiteral("gone ") + e2e::inLanguage(english, "Your Account signed in successfully."),
           };
}

TEST(VoiceRoad, SpeakAHeardQuestionAnswerItAloudMuteEndAndMeetTheDailyLimit) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Arabic");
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
        const QString question =
            english ? QStringLiteral("Which off-plan launches in JVC suit a budget of two million dirhams?")
                    : QStringLiteral("ما هي مشاريع الإطلاق على الخارطة في قرية جميرا الدائرية؟");
        const QStringList steps =
            openChat(english) +
            QStringList{
                QStringLiteral("click ") + e2e::inLanguage(english, "Talk to Zelto AI"),
                QStringLiteral("wait ") + e2e::inLanguage(english, "End voice conversation"),
                // The stand-in's user asks once the channel is open; the caption follows the words.
                QStringLiteral("wait ") + question,
                QStringLiteral("wait ") + e2e::inLanguage(english, "Zelto is speaking"),
                shot("voice-speaking"),
                QStringLiteral("contrast"),
                QStringLiteral("wait ") + e2e::inLanguage(english, "I’m listening"),
                shot("voice-listening"),
                QStringLiteral("click ") + e2e::inLanguage(english, "Mute microphone"),
                QStringLiteral("wait ") + e2e::inLanguage(english, "Microphone muted"),
                // The stand-in meters a second at a time: two whole seconds of silence (it is heard below).
                QStringLiteral("pause 2600"),
                shot("voice-muted"),
                QStringLiteral("click ") + e2e::inLanguage(english, "End voice conversation"),
                QStringLiteral("wait ") + e2e::inLanguage(english, "Talk to Zelto AI"),
                // The spoken turn went through the chat: the question and its answer are in the conversation.
                QStringLiteral("wait ") + question,
                QStringLiteral("gone ") + e2e::inLanguage(english, "ZELTO AI is preparing your answer..."),
                shot("voice-chat"),
                QStringLiteral("quit"),
            };
        const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 150000, e2e::Display::xvfbWhereInstalled,
                                                  {QStringLiteral("QT_LOGGING_RULES=zelto.voice*=true")});
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString() << backend.latestOutput().toStdString();
        // The stand-in heard the program's 440 Hz tone, and silence once it was muted.
        const QString heard = backend.latestOutput();
        EXPECT_TRUE(
            heard.contains(QRegularExpression(QStringLiteral("heard -?\\d+\\.\\d dBFS at 4[34]\\d Hz"))))
            << heard.toStdString();
        EXPECT_TRUE(heard.contains(QStringLiteral("heard silence"))) << heard.toStdString();

        // The service refuses a new session for today.
        const auto refused =
            backend.call("POST", QStringLiteral("/demo/voice/scenario"), R"({"scenario":"daily-limit"})");
        ASSERT_EQ(refused.status, 200) << refused.body.toStdString();
        const QStringList limited =
            openChat(english) +
            QStringList{
                QStringLiteral("click ") + e2e::inLanguage(english, "Talk to Zelto AI"),
                QStringLiteral("wait ") +
                    e2e::inLanguage(english, "Your daily voice session limit has been reached. Try again tomorrow."),
                shot("voice-daily-limit"),
                QStringLiteral("contrast"),
                QStringLiteral("quit"),
            };
        QTemporaryDir limitDir;
        ASSERT_TRUE(limitDir.isValid());
        ASSERT_TRUE(e2e::installCopy(limitDir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(limitDir.path(), e2e::languageAndTheme(english, !english)));
        const e2e::ScriptRun limitRun =
            e2e::runScript(limitDir.path(), limited, 90000, e2e::Display::xvfbWhereInstalled);
        ASSERT_TRUE(limitRun.finished) << limitRun.log.toStdString();
        ASSERT_EQ(limitRun.exitCode, 0) << limitRun.log.toStdString();
    }
}

}  // namespace
