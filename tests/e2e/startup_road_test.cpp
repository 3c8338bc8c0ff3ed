// The real zelto_app on its start-up road: splash, then recovery without a back end, or the first
// screen with the loopback back end serving a configuration.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"
#include "support/loopback/loopback_server.h"
#include "support/test_paths.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace {

using e2e::installCopy;

// Starts the copy in `language` ("ar" or "en") by its stored choice, as a returning user would.
bool storeLanguage(const QString& dir, const QString& language) {
    return e2e::storePreferences(dir, "\"selected_language_code\":\"" + language.toUtf8() + "\"");
}

struct AppRun {
    QString log;
    bool runningAfterwards = false;  // still alive `stay` after everything expected was seen
};

// Runs the copy until its error output holds every one of `expected` (or 45 s pass), keeps it running
// for `stay` more, then ends it.
AppRun runAndWatch(const QString& dir, const QStringList& expected, int stayMs) {
    QProcess process;
    auto env = QProcessEnvironment::systemEnvironment();
    // The program's settings give way to the environment: a developer's own ZELTO_* settings must not
    // reach the copy.
    for (const QString& name : env.keys()) {
        if (name.startsWith(QLatin1String("ZELTO_"))) {
            env.remove(name);
        }
    }
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), dir);
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir + QStringLiteral("/home-data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/home-config"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"),
               QStringLiteral("zelto.startup.info=true\nzelto.navigation.info=true\nzelto.screen.texts.info=true"));
    process.setProcessEnvironment(env);
    process.start(QDir(dir).absoluteFilePath(QFileInfo(test_paths::appBinary()).fileName()), {});
    QString text;
    QElapsedTimer elapsed;
    elapsed.start();
    const auto allSeen = [&] {
        return std::all_of(expected.begin(), expected.end(), [&](const QString& line) { return text.contains(line); });
    };
    while (!allSeen() && elapsed.elapsed() < 45000 && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(200);
        text += QString::fromUtf8(process.readAllStandardError());
    }
    AppRun run;
    if (allSeen()) {
        QElapsedTimer stay;
        stay.start();
        while (stay.elapsed() < stayMs && process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(100);
            text += QString::fromUtf8(process.readAllStandardError());
        }
        run.runningAfterwards = process.state() == QProcess::Running;
    }
    process.kill();
    process.waitForFinished();
    text += QString::fromUtf8(process.readAllStandardError());
    run.log = text;
    return run;
}

QString runUntil(const QString& dir, const QStringList& expected) {
    return runAndWatch(dir, expected, 0).log;
}

// The texts the program logged for a screen (see "zelto.screen.texts").
QString screenTexts(const QString& log, const QString& screen) {
    const QString marker = QStringLiteral("texts on ") + screen + QStringLiteral(" :");
    const qsizetype at = log.indexOf(marker);
    return at < 0 ? QString() : log.mid(at + marker.size()).section(u'\n', 0, 0);
}

bool hasArabicLetters(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
}

TEST(StartupRoad, WithoutABackEndTheSplashEndsInTheRecoveryState) {
    LoopbackServer closed;
    closed.start();
    const QString unreachable = closed.baseUrl();
    closed.stop();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(installCopy(dir.path(), unreachable));
    const QString log = runUntil(dir.path(), {QStringLiteral("route: Splash"), QStringLiteral("recovery state")});
    EXPECT_TRUE(log.contains(QStringLiteral("route: Splash"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("recovery state: the workspace could not be loaded"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("first screen:"))) << log.toStdString();
}

TEST(StartupRoad, WithTheDemoBackEndAFirstStartOpensTheAccessScreen) {
    demo_backend_tests::DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(installCopy(dir.path(), backend.baseUrl()));
    const QString log = runUntil(dir.path(), {QStringLiteral("route: Access")});
    EXPECT_TRUE(log.contains(QStringLiteral("first screen: access"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("route: Access"))) << log.toStdString();
}

// A returning user whose stored language is Arabic (and, as a control, English) reaches each screen of
// the start-up road, stays there with the program running, and reads that screen in the language.
struct LanguageCase {
    const char* language;
    const char* screen;  // the first screen: Access, Maintenance, or the splash's recovery state
};

void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.language << ' ' << c.screen;
}

class StartupRoadInLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(StartupRoadInLanguage, ReachesTheScreenKeepsRunningAndShowsItsLanguage) {
    const LanguageCase c = GetParam();
    const QString screen = QString::fromLatin1(c.screen);
    const bool arabic = QLatin1String(c.language) == QLatin1String("ar");
    const bool recovery = screen == QLatin1String("Splash recovery");
    QString url;
    std::unique_ptr<demo_backend_tests::DemoBackendProcess> demo;
    if (recovery) {
        LoopbackServer closed;  // nothing listens there once it has stopped
        closed.start();
        url = closed.baseUrl();
        closed.stop();
    } else {
        QStringList arguments;
        if (screen == QLatin1String("Maintenance")) {
            arguments = {QStringLiteral("--scenario"), QStringLiteral("maintenance")};
        }
        demo = std::make_unique<demo_backend_tests::DemoBackendProcess>(arguments);
        ASSERT_TRUE(demo->started()) << demo->output().toStdString();
        url = demo->baseUrl();
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(installCopy(dir.path(), url));
    ASSERT_TRUE(storeLanguage(dir.path(), QString::fromLatin1(c.language)));
    const QString marker = QStringLiteral("texts on ") + screen + QStringLiteral(" :");
    // The crash this guards against came about 3 s after start, as the first screen opened.
    const AppRun run = runAndWatch(dir.path(), {marker}, 4000);
    ASSERT_TRUE(run.log.contains(marker)) << run.log.toStdString();
    EXPECT_TRUE(run.runningAfterwards) << run.log.toStdString();
    const QString texts = screenTexts(run.log, screen);
    EXPECT_EQ(hasArabicLetters(texts), arabic) << texts.toStdString();
}

INSTANTIATE_TEST_SUITE_P(ArabicAndEnglish, StartupRoadInLanguage,
                         ::testing::Values(LanguageCase{"ar", "Access"}, LanguageCase{"ar", "Maintenance"},
                                           LanguageCase{"ar", "Splash recovery"}, LanguageCase{"en", "Access"},
                                           LanguageCase{"en", "Maintenance"}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) {
                             QString name = QString::fromLatin1(info.param.language) + u'_' +
                                            QString::fromLatin1(info.param.screen);
                             name.remove(u' ');
                             return name.toStdString();
                         });

}  // namespace
