// The real zelto_app started offscreen: its window, its data folder and its exit codes, and what it
// leaves to the scripted program beside it.
#include "app_copy.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString stderrText;
};

// When the program closes its window by itself.
enum class ExitAt { firstFrame, started };

// `environment` holds further "NAME=value" entries.
ProgramRun runProgram(const QString& program, const QString& home, const QString& loggingRules = {},
                      ExitAt exitAt = ExitAt::firstFrame, const QStringList& environment = {}) {
    QProcess process;
    auto env = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : environment) {
        env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    }
    if (!loggingRules.isEmpty()) {
        env.insert(QStringLiteral("QT_LOGGING_RULES"), loggingRules);
    }
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(exitAt == ExitAt::firstFrame ? QStringLiteral("ZELTO_HOST_EXIT_AFTER_FIRST_FRAME")
                                            : QStringLiteral("ZELTO_HOST_EXIT_AFTER_START"),
               QStringLiteral("1"));
    // Keep the program's preferences away from the user's own folders.
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    process.setProcessEnvironment(env);
    process.start(program, {QStringLiteral("--e2e"), QStringLiteral("مرحبا")});
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.stderrText = QStringLiteral("timed out");
        return run;
    }
    run.exitCode = process.exitCode();
    run.status = process.exitStatus();
    run.stderrText = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST(HostProgram, OpensTitledWindowAtItsPlaceAndExitsZeroWhenClosed) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const ProgramRun run = runProgram(test_paths::appBinary(), home.path(), {}, ExitAt::started);
    ASSERT_EQ(run.status, QProcess::NormalExit) << run.stderrText.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.stderrText.toStdString();
    EXPECT_TRUE(run.stderrText.contains(QStringLiteral("first frame after"))) << run.stderrText.toStdString();
    EXPECT_TRUE(run.stderrText.contains(
        QStringLiteral("window \"ZELTO Workspace\" at 10,10 size 1280x720 minimum 900x650\n")))
        << run.stderrText.toStdString();
    // The application library follows the first screen and gets every platform service.
    const qsizetype frame = run.stderrText.indexOf(QStringLiteral("first frame after"));
    const qsizetype started =
        run.stderrText.indexOf(QStringLiteral("zelto_app: application started with plugins 21\n"));
    EXPECT_GT(started, frame) << run.stderrText.toStdString();
    // The app read its public configuration from data/, not from the working directory.
    EXPECT_FALSE(run.stderrText.contains(QStringLiteral("public configuration could not be loaded")))
        << run.stderrText.toStdString();
}

TEST(HostProgram, PaintsItsFirstFrameOnceWithTheSplashInItAndStartsNothingElseBeforeIt) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const ProgramRun run = runProgram(test_paths::appBinary(), home.path(),
                                      QStringLiteral("qt.widgets.painting=true"));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText.toStdString();
    const qsizetype frame = run.stderrText.indexOf(QStringLiteral("zelto_app: first frame after"));
    ASSERT_GE(frame, 0) << run.stderrText.toStdString();
    const QString beforeFrame = run.stderrText.left(frame);
    // One pass of the window's own paint, nothing rendered off screen first, and the splash's loader is
    // in it, drawn before the application library was loaded.
    EXPECT_EQ(beforeFrame.count(QStringLiteral("Painting and flushing dirty top level")), 1);
    EXPECT_EQ(
        beforeFrame.count(QRegularExpression(QStringLiteral("Drawing QRegion\\([^\n]* of ZeltoSignalLoader\\("))),
        1);
    EXPECT_FALSE(run.stderrText.contains(QStringLiteral("application started")))
        << run.stderrText.toStdString();
    EXPECT_TRUE(run.stderrText.contains(QStringLiteral("process started"))) << run.stderrText.toStdString();
    // The window closes at its first frame, before the credential store was asked for the session.
    EXPECT_FALSE(run.stderrText.contains(QStringLiteral("credential store"))) << run.stderrText.toStdString();
}

TEST(HostProgram, TheAppLibraryExportsOnlyItsEntryAndLoadsNoPdfLibrary) {
    const QString library =
        QFileInfo(test_paths::appBinary()).absoluteDir().filePath(QStringLiteral("data/libapp.so"));
    QLibrary app(library);
    ASSERT_TRUE(app.load()) << app.errorString().toStdString();
    EXPECT_NE(app.resolve("zelto_app_start"), nullptr);
    EXPECT_NE(app.resolve("zelto_app_stop"), nullptr);
    // app_main::stop() and the like stay inside the library.
    EXPECT_EQ(app.resolve("_ZN8app_main4stopEv"), nullptr);
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("libQt6Pdf")) << "the PDF viewer's module loads on the first PDF page";
}

// Every function of the program's libraries keeps its own unwind entry: an entry of no length (an empty
// function) at the address where another function starts would hide that function's entry from the
// unwinder (the linker keeps one entry per address in its search table), and an exception thrown through
// that function would end the program.
TEST(HostProgram, NoFunctionsUnwindEntryIsHiddenByAnEmptyOne) {
    const QString readelf = QStandardPaths::findExecutable(QStringLiteral("readelf"));
    if (readelf.isEmpty()) {
        GTEST_SKIP() << "readelf is not installed";
    }
    const QDir data(QFileInfo(test_paths::appBinary()).absoluteDir().filePath(QStringLiteral("data")));
    const QStringList libraries = data.entryList({QStringLiteral("*.so")}, QDir::Files);
    ASSERT_TRUE(libraries.contains(QStringLiteral("libapp.so")));
    // "... FDE cie=... pc=<start>..<end>"
    const QRegularExpression fde(QStringLiteral(" FDE .* pc=([0-9a-f]+)\\.\\.([0-9a-f]+)$"));
    for (const QString& library : libraries) {
        QProcess dump;
        dump.start(readelf, {QStringLiteral("--debug-dump=frames"), data.filePath(library)});
        ASSERT_TRUE(dump.waitForFinished(120000)) << library.toStdString();
        QHash<QString, int> firstEmptyAt;  // start address -> index of the first empty entry there
        QHash<QString, int> lastRealAt;
        int index = 0;
        for (const QByteArray& line : dump.readAllStandardOutput().split('\n')) {
            const QRegularExpressionMatch match = fde.match(QString::fromLatin1(line));
            if (!match.hasMatch()) {
                continue;
            }
            ++index;
            if (match.captured(1) == match.captured(2)) {
                firstEmptyAt.insert(match.captured(1), firstEmptyAt.value(match.captured(1), index));
            } else {
                lastRealAt.insert(match.captured(1), index);
            }
        }
        EXPECT_GT(index, 0) << library.toStdString() << " has no unwind entries";
        QStringList hidden;
        for (auto it = firstEmptyAt.cbegin(); it != firstEmptyAt.cend(); ++it) {
            if (lastRealAt.value(it.key(), 0) > it.value()) {
                hidden.append(it.key());
            }
        }
        EXPECT_TRUE(hidden.isEmpty()) << library.toStdString() << ": " << hidden.join(u' ').toStdString();
    }
}

// A copy of the program in a folder of its own, with a data folder made by the test.
QString copyProgramInto(const QString& dir) {
    const QString target = QDir(dir).absoluteFilePath(QStringLiteral("zelto_app"));
    if (!QFile::copy(test_paths::appBinary(), target)) {
        return {};
    }
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return target;
}

TEST(HostProgram, ExitsOneWithAClearMessageWhenTheAppLibraryIsMissing) {
    QTemporaryDir dir;
    const QString program = copyProgramInto(dir.path());
    ASSERT_FALSE(program.isEmpty());
    const ProgramRun run = runProgram(program, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.stderrText.contains(QStringLiteral("zelto_app: cannot start: the application library is missing")))
        << run.stderrText.toStdString();
}

TEST(HostProgram, ExitsOneWithAClearMessageWhenTheAppLibraryIsBroken) {
    QTemporaryDir dir;
    const QString program = copyProgramInto(dir.path());
    ASSERT_FALSE(program.isEmpty());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data")));
    QFile broken(QDir(dir.path()).absoluteFilePath(QStringLiteral("data/libapp.so")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    const ProgramRun run = runProgram(program, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.stderrText.contains(QStringLiteral("zelto_app: cannot start: the application library cannot be loaded")))
        << run.stderrText.toStdString();
}

// The first screen is drawn by the design system's library alone; the application library it could
// not load afterwards ends the program as before, with its reason.
TEST(HostProgram, ExitsOneWithAClearMessageWhenTheAppLibraryBehindTheFirstScreenIsBroken) {
    QTemporaryDir dir;
    const QString program = copyProgramInto(dir.path());
    ASSERT_FALSE(program.isEmpty());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data")));
    const QDir data(QFileInfo(test_paths::appBinary()).absoluteDir().filePath(QStringLiteral("data")));
    ASSERT_TRUE(e2e::placeInstalledFile(data.filePath(QStringLiteral("libzelto_design.so")),
                                        QDir(dir.path()).absoluteFilePath(QStringLiteral("data/libzelto_design.so"))));
    QFile broken(QDir(dir.path()).absoluteFilePath(QStringLiteral("data/libapp.so")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    const ProgramRun run = runProgram(program, dir.path(), {}, ExitAt::started);
    EXPECT_EQ(run.exitCode, 1) << run.stderrText.toStdString();
    const qsizetype frame = run.stderrText.indexOf(QStringLiteral("first frame after"));
    const qsizetype failed = run.stderrText.indexOf(
        QStringLiteral("zelto_app: cannot start: the application library cannot be loaded"));
    EXPECT_GE(frame, 0) << run.stderrText.toStdString();
    EXPECT_GT(failed, frame) << run.stderrText.toStdString();
}

// A script that saves a picture of the window, then fails: the scripted program saves it and ends with
// the failure's exit code 3; the program itself does neither. Started with this script as ZELTO_UI_SCRIPT.
QString writeFailingScript(const QTemporaryDir& dir) {
    QFile script(dir.filePath(QStringLiteral("script.txt")));
    if (!script.open(QIODevice::WriteOnly)) {
        return {};
    }
    script.write("shot shown.png\nno-such-step\n");
    return script.fileName();
}

TEST(HostProgram, IgnoresAUiScriptWhichTheScriptedProgramFollows) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString script = writeFailingScript(home);
    ASSERT_FALSE(script.isEmpty());
    const QStringList environment = {QStringLiteral("ZELTO_UI_SCRIPT=") + script};
    const QString rules = QStringLiteral("zelto.ui.script.info=true");

    // Closed as soon as the application started: the scripted program has read its script by then.
    const ProgramRun plain =
        runProgram(test_paths::appBinary(), home.path(), rules, ExitAt::started, environment);
    EXPECT_EQ(plain.exitCode, 0) << plain.stderrText.toStdString();
    EXPECT_TRUE(plain.stderrText.contains(QStringLiteral("application started")))
        << plain.stderrText.toStdString();
    EXPECT_FALSE(plain.stderrText.contains(QStringLiteral("zelto.ui.script")))
        << plain.stderrText.toStdString();
    const ProgramRun scripted =
        runProgram(test_paths::scriptedAppBinary(), home.path(), rules, ExitAt::started, environment);
    EXPECT_TRUE(scripted.stderrText.contains(QStringLiteral("script of 2 steps")))
        << scripted.stderrText.toStdString();

    // Left running: the scripted program saves the picture and fails the second step; the program itself
    // is still running when that is long over, and has saved nothing.
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("ZELTO_UI_SCRIPT"), script);
    QProcess follows;
    follows.setProcessEnvironment(env);
    follows.setProcessChannelMode(QProcess::MergedChannels);
    follows.start(test_paths::scriptedAppBinary(), {});
    ASSERT_TRUE(follows.waitForFinished(60000));
    EXPECT_EQ(follows.exitCode(), 3) << follows.readAll().toStdString();
    ASSERT_TRUE(QFile::remove(home.filePath(QStringLiteral("shown.png"))));

    QProcess ignores;
    ignores.setProcessEnvironment(env);
    ignores.setProcessChannelMode(QProcess::MergedChannels);
    ignores.start(test_paths::appBinary(), {});
    QString log;
    while (!log.contains(QStringLiteral("application started")) && ignores.waitForReadyRead(30000)) {
        log += QString::fromUtf8(ignores.readAll());
    }
    ASSERT_TRUE(log.contains(QStringLiteral("application started"))) << log.toStdString();
    // The scripted program's picture waits at most 3 s for the window to hold still.
    EXPECT_FALSE(ignores.waitForFinished(5000)) << "exit code " << ignores.exitCode();
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("shown.png"))));
    ignores.kill();
    ignores.waitForFinished();
}

// The runner and the probes are the scripted program's alone: no symbol of theirs is in the program or in
// the application library it loads, while the scripted program holds them.
TEST(HostProgram, HoldsNoSymbolOfTheUiScriptRunnerOrTheProbes) {
    const QString nm = QStandardPaths::findExecutable(QStringLiteral("nm"));
    if (nm.isEmpty()) {
        GTEST_SKIP() << "nm is not installed";
    }
    const auto symbols = [&nm](const QString& file) {
        QProcess process;
        process.start(nm, {QStringLiteral("-C"), file});
        process.waitForFinished(120000);
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    static const QRegularExpression driver(QStringLiteral(
        R"((\bui_script(_world|_rows)?|\bcontrast_probe|\btext_fit_probe|\btext_recorder)::|lcUiScript)"));
    const QDir bin = QFileInfo(test_paths::appBinary()).absoluteDir();
    for (const QString& file : {test_paths::appBinary(), bin.filePath(QStringLiteral("data/libapp.so"))}) {
        const QString listed = symbols(file);
        ASSERT_GT(listed.size(), 1000) << file.toStdString() << " lists no symbols";
        const QRegularExpressionMatch found = driver.match(listed);
        EXPECT_FALSE(found.hasMatch())
            << file.toStdString() << " holds "
            << listed.mid(listed.lastIndexOf(u'\n', found.capturedStart()) + 1, 160).toStdString();
    }
    EXPECT_TRUE(driver.match(symbols(test_paths::scriptedAppBinary())).hasMatch());
}

}  // namespace
