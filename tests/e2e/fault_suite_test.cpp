// The real zelto_app against faults: broken, endless and slow configuration answers, a preference
// folder that is full or read-only, and kills while a configuration is being applied. Each run must
// not crash, must end on a screen that says what happened (the splash's recovery state, the first
// screen, or the storage-failure screen), must stay under a memory ceiling and leave the user's files
// whole.
#include "support/loopback/loopback_server.h"
#include "support/loopback/streaming_server.h"

#include "app_copy.h"
#include "support/test_paths.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <ostream>

namespace {

using namespace std::chrono_literals;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
// The check is nested because a compiler without `__has_feature` could not parse the call even
// behind a false `defined()`; such a compiler gets the plain limits below.
constexpr bool kSanitized = false;
#endif

// The peak resident size a debug build may reach on any of these roads (a sanitised one needs more).
constexpr qint64 kMemoryCeilingKb = kSanitized ? 900 * 1024 : 300 * 1024;
// How long a run may take to reach its screen; sanitised builds are several times slower.
constexpr int kScreenWaitMs = kSanitized ? 90000 : 30000;

// Compared byte for byte after a run, so a truncated, extended or rewritten document counts as
// damage.
const QByteArray kUserDocument = "Offer: villa 12, Palm Jumeirah, AED 9,500,000\n";

// A scratch home with a copy of the program whose public configuration points at `backendUrl`, a
// document of the user's and (optionally) stored preferences.
class Scratch {
public:
    // The steps run in order and stop at the first failure, so `ok()` must be asserted before
    // anything else is done with the scratch. The temporary folder, with all that a run wrote
    // there, goes when this object does.
    explicit Scratch(const QString& backendUrl) {
        m_ok = m_dir.isValid() && install(backendUrl) && writeFile(documentPath(), kUserDocument);
    }

    [[nodiscard]] bool ok() const { return m_ok; }
    [[nodiscard]] QString path() const { return m_dir.path(); }
    // Has to agree with `XDG_DATA_HOME` in `environmentFor`: the program is given
    // `<scratch>/home-data` and the tests look for its file in `ZELTO/zelto_app` below that. If
    // the two drift apart, the stored preferences are no longer the ones the run reads.
    [[nodiscard]] QString preferenceFolder() const { return path() + QStringLiteral("/home-data/ZELTO/zelto_app"); }
    [[nodiscard]] QString preferenceFile() const { return preferenceFolder() + QStringLiteral("/preferences.json"); }
    [[nodiscard]] QString documentPath() const { return path() + QStringLiteral("/Documents/offer.txt"); }

    // `json` with the preferences of a user who has met this release (no welcome over the start-up).
    bool storePreferences(const QByteArray& json) const {
        QDir().mkpath(preferenceFolder());
        QByteArray merged = json;
        // The extra members go in right after the opening brace: `{"a":1}` becomes `{` + seen +
        // `,"a":1}`. An empty `{}` (size 2) is left as it is, because the added comma would then
        // stand before the closing brace and the file would not parse.
        if (merged.startsWith('{') && merged.size() > 2) {
            merged.insert(1, e2e::releaseNotesSeen() + ",");
        }
        return writeFile(preferenceFile(), merged);
    }

    [[nodiscard]] bool documentIntact() const {
        QFile file(documentPath());
        return file.open(QIODevice::ReadOnly) && file.readAll() == kUserDocument;
    }

    // The stored preferences as an object; none when the file is missing or does not parse.
    [[nodiscard]] std::optional<QJsonObject> preferences() const {
        // Read from disk on each call, so a test sees what the run left. A half-written file gives
        // no object, which is how the tests notice a torn write.
        QFile file(preferenceFile());
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            return std::nullopt;
        }
        return document.object();
    }

    static bool writeFile(const QString& target, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile file(target);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

private:
    bool install(const QString& backendUrl) {
        const QFileInfo program(test_paths::appBinary());
        const QDir source = program.absoluteDir();
        // Hidden files are listed too, since names with a leading dot, such as `.env.public`, are
        // skipped by default.
        QDirIterator it(source.absoluteFilePath(QStringLiteral("data")), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // The path relative to the program's folder is kept: `<build>/data/x/y` lands at
            // `<scratch>/data/x/y`, so the copy finds its data beside itself just as the built
            // program does.
            const QString copy = QDir(path()).absoluteFilePath(source.relativeFilePath(file));
            QDir().mkpath(QFileInfo(copy).absolutePath());
            if (!e2e::placeInstalledFile(file, copy)) {
                return false;
            }
        }
        const QString copiedProgram = QDir(path()).absoluteFilePath(program.fileName());
        if (!e2e::placeInstalledFile(program.absoluteFilePath(), copiedProgram)) {
            return false;
        }
        // `runUntil` starts this copy directly, so its owner needs the execute bit.
        QFile::setPermissions(copiedProgram, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Written after the data folder is in place, so that the test's own server address is the
        // one that stands, whatever the folder brought along.
        return writeFile(QDir(path()).absoluteFilePath(QStringLiteral("data/.env.public")),
                         "ZELTO_DEFAULT_DOMAIN_MODE=auto\nZELTO_PRIMARY_DOMAIN_URL=" + backendUrl.toUtf8() + "\n");
    }

    QTemporaryDir m_dir;
    bool m_ok = false;
};

// A small file system mounted over a folder for the test's lifetime (root only; a test skips without).
class SmallMount {
public:
    explicit SmallMount(QString folder) : m_folder(std::move(folder)) {
        QDir().mkpath(m_folder);
        // `execute` gives a negative number when the command cannot be started or crashes and the
        // exit code otherwise, so comparing with 0 covers a missing `mount` as well as a refused
        // one.
        m_mounted = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                                QStringLiteral("-o"), QStringLiteral("size=64k"),
                                                                QStringLiteral("tmpfs"), m_folder}) == 0;
    }
    ~SmallMount() {
        // Only a mount that succeeded is undone. The lazy `-l` detaches the folder even when
        // something still holds a file open there, so that the scratch folder beneath can be
        // removed afterwards.
        if (m_mounted) {
            (void)QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder});
        }
    }
    // A copy would unmount the same folder a second time.
    SmallMount(const SmallMount&) = delete;
    SmallMount& operator=(const SmallMount&) = delete;

    [[nodiscard]] bool mounted() const { return m_mounted; }
    // A remount keeps the files already there, so preferences stored before this call stay
    // readable while every write fails. Permission bits would not do the same here: mounting needs
    // root, and root is not held back by them.
    bool makeReadOnly() const {
        return QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"),
                                                           m_folder}) == 0;
    }
    // Fills what is left of it with a file of the user's.
    void fill() const {
        QFile filler(m_folder + QStringLiteral("/filler.bin"));
        if (!filler.open(QIODevice::WriteOnly)) {
            return;
        }
        const QByteArray block(1024, 'f');
        // The flush after each block is what finds the end of the space: `QFile` buffers, so
        // `write` alone can report success for bytes that never reached the file system. With 64k
        // mounted, at most 64 blocks of 1 KiB fit before the loop ends.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

private:
    QString m_folder;
    bool m_mounted = false;
};

// The result of one `runUntil`. The defaults mean "not observed": an empty `seen` says that no
// marker came before the wait or the program ended, and `peakKb` stays -1 when the program was no
// longer running to be measured.
struct AppRun {
    QString log;
    QString seen;            // the first of the awaited markers that appeared
    bool aliveAfter = false;  // still running a moment after the marker
    qint64 peakKb = -1;       // VmHWM just before it was ended
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::NormalExit;
};

// Works only while the process is alive, as the kernel drops the memory lines of an ended one;
// hence the call before the kill in `runUntil`.
qint64 peakResidentKb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            // For `VmHWM:   123456 kB` the six characters of the label are cut, trimming leaves
            // `123456 kB`, and the first word gives 123456, already in the unit of the ceiling.
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

QProcessEnvironment environmentFor(const Scratch& scratch) {
    auto env = QProcessEnvironment::systemEnvironment();
    // Renders without a display, so these runs need no X server.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The home, data and configuration folders all point into the scratch, which keeps the run
    // away from the real user's files and keeps runs apart from each other.
    env.insert(QStringLiteral("HOME"), scratch.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), scratch.path() + QStringLiteral("/home-data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.path() + QStringLiteral("/home-config"));
    // The markers that `runUntil` waits for are read from the program's log. With these categories
    // silent a run could show the right screen and still time out.
    env.insert(QStringLiteral("QT_LOGGING_RULES"),
               QStringLiteral("zelto.startup.info=true\nzelto.navigation.info=true\nzelto.screen.texts.info=true\n"
                              "zelto.config.info=true"));
    return env;
}

// Runs the copy until its log holds one of `markers` (or the wait ends), keeps it `stayMs` more,
// notes its peak memory, then kills it. `onMarker` (when given) runs instead of the stay.
AppRun runUntil(const Scratch& scratch, const QStringList& markers, int stayMs = 1000,
                const std::function<void(QProcess&)>& onMarker = {}) {
    QProcess process;
    process.setProcessEnvironment(environmentFor(scratch));
    process.start(QDir(scratch.path()).absoluteFilePath(QFileInfo(test_paths::appBinary()).fileName()), {});
    AppRun run;
    QElapsedTimer elapsed;
    elapsed.start();
    // Searches the whole log gathered so far, so a marker split between two reads is still found.
    // The order is that of `markers`, not of the log: if two of them arrive in one read, the one
    // listed first wins.
    const auto firstSeen = [&]() -> QString {
        for (const QString& marker : markers) {
            if (run.log.contains(marker)) {
                return marker;
            }
        }
        return {};
    };
    // Three ways out: a marker appeared, the wait ran over, or the program ended. The last one
    // spares a crashed run the full 30 or 90 seconds.
    while (firstSeen().isEmpty() && elapsed.elapsed() < kScreenWaitMs && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(50);
        run.log += QString::fromUtf8(process.readAllStandardError());
    }
    run.seen = firstSeen();
    if (!run.seen.isEmpty() && onMarker) {
        onMarker(process);
    } else if (!run.seen.isEmpty()) {
        // The stay catches a program that shows its screen and then dies: `aliveAfter` turns out
        // false. The log is read meanwhile, so a late message is kept for the checks.
        QElapsedTimer stay;
        stay.start();
        while (stay.elapsed() < stayMs && process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(50);
            run.log += QString::fromUtf8(process.readAllStandardError());
        }
    }
    run.aliveAfter = process.state() == QProcess::Running;
    if (run.aliveAfter) {
        run.peakKb = peakResidentKb(process.processId());
    }
    process.kill();
    // The wait comes before the last read and the exit values, so that output still in the pipe is
    // collected and the exit code and status are final.
    process.waitForFinished();
    run.log += QString::fromUtf8(process.readAllStandardError());
    run.exitCode = process.exitCode();
    run.exitStatus = process.exitStatus();
    return run;
}

// The texts the program logged for a screen.
QString screenTexts(const QString& log, const QString& screen) {
    // Takes the first time the screen was logged, from behind the colon to the end of that line. A
    // log with `texts on Access : Sign in` gives ` Sign in` for `Access`; a screen that was never
    // logged gives an empty text.
    const QString marker = QStringLiteral("texts on ") + screen + QStringLiteral(" :");
    const qsizetype at = log.indexOf(marker);
    return at < 0 ? QString() : log.mid(at + marker.size()).section(u'\n', 0, 0);
}

bool hasArabicLetters(const QString& text) {
    // One character of the basic Arabic block is enough, so a text that mixes Arabic with a Latin
    // file path still counts as Arabic.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
}

const QString kRecovery = QStringLiteral("texts on Splash recovery :");
const QString kAccess = QStringLiteral("texts on Access :");
const QString kStorageFailure = QStringLiteral("texts on Storage failure :");

void expectHealthy(const AppRun& run, const Scratch& scratch) {
    EXPECT_TRUE(run.aliveAfter) << "the program ended by itself:\n" << run.log.toStdString();
    // An unread peak is -1 and would slip under the ceiling checked next; this line turns it into
    // a failure.
    EXPECT_GT(run.peakKb, 0);
    EXPECT_LT(run.peakKb, kMemoryCeilingKb) << "peak resident size in kB";
    EXPECT_TRUE(scratch.documentIntact());
    EXPECT_FALSE(run.log.contains(QStringLiteral("AddressSanitizer"))) << run.log.toStdString();
    // The undefined-behaviour sanitiser by default prints its report and lets the program go on,
    // so a run that stays alive proves nothing about it and the log has to be searched.
    EXPECT_FALSE(run.log.contains(QStringLiteral("runtime error:"))) << run.log.toStdString();
}

// ---- Configuration answers ------------------------------------------------------------------------

struct AnswerCase {
    const char* name;
    // A function rather than a ready response, so that a large body is built when its own test
    // runs and not while the cases are being listed.
    std::function<ScriptedResponse()> answer;
    QString expectedScreen;
};

// GoogleTest finds this by argument type and prints the case's name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.name;
}

// Valid JSON that is nothing but nesting: a depth of 3 gives `[[[]]]`. It strains a parser's
// recursion rather than its size limits.
QByteArray deepArray(int depth) {
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

class ConfigurationAnswerFault : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ConfigurationAnswerFault, EndsOnAScreenThatSaysWhatHappened) {
    const AnswerCase& c = GetParam();
    LoopbackServer backend;
    // The answer is registered before the server starts, and the scratch is built after that
    // because it needs the server's address.
    backend.respond("POST", QStringLiteral("/api/configurations"), c.answer());
    backend.start();
    Scratch scratch(backend.baseUrl());
    ASSERT_TRUE(scratch.ok());
    ASSERT_TRUE(scratch.storePreferences(R"({"selected_language_code":"en"})"));

    const AppRun run = runUntil(scratch, {kRecovery, kAccess, kStorageFailure});
    EXPECT_EQ(run.seen, c.expectedScreen) << run.log.toStdString();
    expectHealthy(run, scratch);
    const auto stored = scratch.preferences();
    ASSERT_TRUE(stored.has_value()) << "the preference file still parses";
    EXPECT_EQ(stored->value(QStringLiteral("selected_language_code")).toString(), QStringLiteral("en"));
    // Matters most for the oversized case: its description alone is 1 << 20 = 1,048,576 bytes, so
    // a file under 65,536 bytes shows that it was not stored whole, even though that run reaches
    // the first screen.
    EXPECT_LT(QFileInfo(scratch.preferenceFile()).size(), 64 * 1024) << "nothing oversized was stored";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConfigurationAnswerFault,
    ::testing::Values(
        AnswerCase{"InvalidJson", [] { return ScriptedResponse::json(200, R"({"is_user_authorized":tru)"); }, kRecovery},
        AnswerCase{"Html200",
                   [] { return ScriptedResponse::text(200, "<html><body>Welcome</body></html>", "text/html"); },
                   kRecovery},
        AnswerCase{"ArrayNotObject", [] { return ScriptedResponse::json(200, "[1,2,3]"); }, kRecovery},
        AnswerCase{"WrongKinds",
                   [] {
                       // Well-formed JSON with known keys, but texts where the accepted answers
                       // elsewhere in these tests carry booleans.
                       return ScriptedResponse::json(
                           200, R"({"is_user_authorized":"yes","maintenance_mode":"1","promotional_banner":"no"})");
                   },
                   kRecovery},
        AnswerCase{"DeepArray",
                   [] {
                       return ScriptedResponse::text(200, deepArray(100000), "application/json");
                   },
                   kRecovery},
        AnswerCase{"OversizedText",
                   [] {
                       const std::string text(1 << 20, 'x');
                       return ScriptedResponse::json(
                           200, R"({"is_user_authorized":true,"currency_position":"left","promotional_banner":true,"site_description":")" +
                                    text + R"("})");
                   },
                   kAccess}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST(ConfigurationStreamFault, AnEndlessAnswerIsCutOffAndEndsInRecovery) {
    // The opening bytes begin an object and an array that are never closed, so no prefix of the
    // answer is complete JSON.
    StreamingServer endless({StreamingServer::Kind::Endless, QByteArray("{\"a\":[1,"), {}, 0});
    endless.start();
    Scratch scratch(endless.baseUrl());
    ASSERT_TRUE(scratch.ok());
    ASSERT_TRUE(scratch.storePreferences(R"({"selected_language_code":"en"})"));
    const AppRun run = runUntil(scratch, {kRecovery, kAccess, kStorageFailure});
    EXPECT_EQ(run.seen, kRecovery) << run.log.toStdString();
    expectHealthy(run, scratch);
    ASSERT_TRUE(scratch.preferences().has_value());
}

TEST(ConfigurationStreamFault, ATrickledAnswerStillOpensTheFirstScreen) {
    const QByteArray answer = R"({"is_user_authorized":true,"currency_position":"left","promotional_banner":true,"site_copyright":"ZELTO"})";
    StreamingServer trickle({StreamingServer::Kind::Trickle, answer, 15ms, 0});
    trickle.start();
    Scratch scratch(trickle.baseUrl());
    ASSERT_TRUE(scratch.ok());
    ASSERT_TRUE(scratch.storePreferences(R"({"selected_language_code":"en"})"));
    const AppRun run = runUntil(scratch, {kRecovery, kAccess, kStorageFailure});
    EXPECT_EQ(run.seen, kAccess) << run.log.toStdString();
    expectHealthy(run, scratch);
    const auto stored = scratch.preferences();
    ASSERT_TRUE(stored.has_value());
    // `site_copyright` is the last member of the answer, so finding its value stored shows that
    // the answer was taken up to its end and not merely far enough to open the screen.
    EXPECT_EQ(stored->value(QStringLiteral("SITE_COPYRIGHT")).toString(), QStringLiteral("ZELTO"));
}

// ---- The preference folder ------------------------------------------------------------------------

struct FolderCase {
    const char* name;
    bool full;  // else read-only
    // Stored as the user's language and also compared with `ar` to pick the script and the button
    // text the screen must show.
    const char* language;
};

void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << c.name;
}

class PreferenceFolderFault : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PreferenceFolderFault, ShowsWhereAndWhyInsteadOfABlankWindow) {
    const FolderCase& c = GetParam();
    LoopbackServer backend;
    // A good answer, the same kind that opens the first screen in the other tests, so that the
    // folder is the only fault in play.
    backend.respondJson("POST", QStringLiteral("/api/configurations"), 200,
                        R"({"is_user_authorized":true,"currency_position":"left","promotional_banner":true})");
    backend.start();
    Scratch scratch(backend.baseUrl());
    ASSERT_TRUE(scratch.ok());
    // Declared after the scratch so that it is destroyed first: the folder is unmounted before the
    // temporary folder around it is deleted. The preferences are stored after this line, since a
    // mount hides whatever the folder held before.
    const SmallMount mount(scratch.preferenceFolder());
    if (!mount.mounted()) {
        GTEST_SKIP() << "mounting a small file system is not permitted here";
    }
    const QByteArray stored = R"({"selected_language_code":")" + QByteArray(c.language) + R"("})";
    ASSERT_TRUE(scratch.storePreferences(stored));
    QByteArray written;
    {
        QFile file(scratch.preferenceFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The exact bytes on disk, including the members `storePreferences` added, taken before
        // the fault is set up. The final comparison needs these and not `stored`.
        written = file.readAll();
    }
    if (c.full) {
        mount.fill();
    } else if (!mount.makeReadOnly()) {
        GTEST_SKIP() << "remounting read-only is not permitted here";
    }

    // The storage failure is listed first, so it is the one reported even if another screen's
    // marker arrives in the same read.
    const AppRun run = runUntil(scratch, {kStorageFailure, kRecovery, kAccess});
    ASSERT_EQ(run.seen, kStorageFailure) << run.log.toStdString();
    expectHealthy(run, scratch);
    const QString texts = screenTexts(run.log, QStringLiteral("Storage failure"));
    EXPECT_TRUE(texts.contains(scratch.preferenceFile())) << "where: " << texts.toStdString();
    // Checked both ways: Arabic letters must be there for the Arabic user and must be absent for
    // the English one.
    EXPECT_EQ(hasArabicLetters(texts), QByteArray(c.language) == "ar") << texts.toStdString();
    // The two ways on, in the user's language.
    EXPECT_TRUE(texts.contains(QByteArray(c.language) == "ar" ? QStringLiteral("حاول مرة أخرى") : QStringLiteral("Try again")))
        << texts.toStdString();
    QFile file(scratch.preferenceFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written) << "the user's preferences are untouched";
}

INSTANTIATE_TEST_SUITE_P(Folders, PreferenceFolderFault,
                         ::testing::Values(FolderCase{"FullInArabic", true, "ar"},
                                           FolderCase{"ReadOnlyInEnglish", false, "en"}),
                         [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

// ---- Kills while a configuration is applied -------------------------------------------------------

TEST(KillDuringApplication, ThePreferenceFileHoldsTheOldOrTheNewSetNeverAPart) {
    // A full answer: many keys written in one application.
    LoopbackServer backend;
    backend.respondJson(
        "POST", QStringLiteral("/api/configurations"), 200,
        R"({"is_user_authorized":true,"currency_position":"left","currency_coden":"AED","currency_symbol":"AED",)"
        R"("decimal_point":"2","promotional_banner":true,"site_description":"Brokerage","site_copyright":"ZELTO",)"
        R"("timezone":"Asia/Dubai","distance_type":"km","facebook_url":"https://f.test","provider_app_latest_version":9,)"
        R"("role_and_permission":{"bank_add":1,"bank_list":1,"blog":1}})");
    backend.start();
    // Milliseconds between the log line and the kill, spread so that the kill can land before,
    // during or after the write. Which one it hits varies from run to run, so the checks below
    // accept either whole outcome.
    const QList<int> delaysMs = {0, 3, 10, 30};
    for (const int delayMs : delaysMs) {
        SCOPED_TRACE(delayMs);
        Scratch scratch(backend.baseUrl());
        ASSERT_TRUE(scratch.ok());
        ASSERT_TRUE(scratch.storePreferences(R"({"selected_language_code":"en","SITE_DESCRIPTION":"before"})"));
        // The stay of 0 has no effect, as a given `onMarker` replaces it. The program keeps
        // working while this callback sleeps, and `kill` then ends it without any chance to clean
        // up. That is also why `expectHealthy` is not used here.
        const AppRun run = runUntil(scratch, {QStringLiteral("applying the configuration")}, 0, [delayMs](QProcess& process) {
            QThread::msleep(static_cast<unsigned long>(delayMs));
            process.kill();
        });
        ASSERT_FALSE(run.seen.isEmpty()) << run.log.toStdString();
        EXPECT_TRUE(scratch.documentIntact());
        const auto stored = scratch.preferences();
        ASSERT_TRUE(stored.has_value()) << "the preference file parses after a kill";
        // This key decides which set the rest must match. If it were absent while
        // `SITE_DESCRIPTION` already read `Brokerage`, the file would hold a mixture and the
        // second branch would fail; present without `BANK_ADD`, the first one would.
        const bool synced = stored->contains(QStringLiteral("IS_APP_CONFIGURATION_SYNCED_AT_LEAST_ONCE"));
        if (synced) {
            EXPECT_EQ(stored->value(QStringLiteral("SITE_DESCRIPTION")).toString(), QStringLiteral("Brokerage"));
            EXPECT_TRUE(stored->contains(QStringLiteral("BANK_ADD")));
            EXPECT_TRUE(stored->contains(QStringLiteral("CURRENCY_COUNTRY_CODE")));
        } else {
            EXPECT_EQ(stored->value(QStringLiteral("SITE_DESCRIPTION")).toString(), QStringLiteral("before"))
                << "a partial set: " << QJsonDocument(*stored).toJson().toStdString();
            EXPECT_FALSE(stored->contains(QStringLiteral("CURRENCY_COUNTRY_CODE")));
            EXPECT_FALSE(stored->contains(QStringLiteral("BANK_ADD")));
        }
        // The user's own choice is not part of the answer, so it has to survive in either outcome.
        EXPECT_EQ(stored->value(QStringLiteral("selected_language_code")).toString(), QStringLiteral("en"));
    }
}

}  // namespace
