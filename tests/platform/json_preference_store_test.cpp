// The preference file: typed values, failed writes, atomic replacement, damaged files.
#include "platform/desktop/json_preference_store.h"
#include "platform_test_support.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#include <stdexcept>

using platform::desktop::JsonPreferenceStore;

namespace {

// Caps the size of any file this process writes (RLIMIT_FSIZE), which stops a write midway as a full
// disk does: write() returns a short count, then fails. SIGXFSZ is ignored meanwhile.
class FileSizeLimit {
public:
    // Keeps the old limit and signal handler for the destructor. The limit holds for the whole
    // process, so an object of this class should live only around the write under test.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit lowered = m_previous;
        // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again without special rights.
        lowered.rlim_cur = bytes;
        m_applied = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
        // The default action of SIGXFSZ ends the process; ignored, it lets write() fail with an
        // error that the store can report.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    // A copy would restore the limit and the handler a second time, perhaps while another limit is
    // in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Tests assert this first; if the limit were not in force, the write would succeed and prove
    // nothing.
    [[nodiscard]] bool applied() const { return m_applied; }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
    bool m_applied = false;
};

// Gives each test its own temporary folder, with the store's folder one level below it. That
// folder is not created here, so a store can be tried on a first run, and files beside it do not
// show up in its listing.
class JsonPreferenceStoreTest : public ::testing::Test {
protected:
    QString folder() const { return m_dir.filePath(QStringLiteral("support")); }
    QString file() const { return QDir(folder()).filePath(QStringLiteral("preferences.json")); }
    QString corruptCopy() const { return file() + QStringLiteral(".corrupt"); }

    void writeFile(const QByteArray& bytes) const {
        QDir().mkpath(folder());
        QFile out(file());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // A file that cannot be opened reads as empty, so a comparison with an empty expected text
    // does not prove that the file exists.
    QByteArray readFile(const QString& path) const {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // Hidden files are listed too, so a leftover temporary file with a leading dot is also seen.
    QStringList filesInFolder() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_dir;
};

TEST_F(JsonPreferenceStoreTest, TypedValuesSurviveARestartWithTheirKinds) {
    // A double cannot hold this number and would round it to 9007199254740992, so it comes back
    // whole only if integers are not passed through a double.
    const qint64 beyondDoublePrecision = 9007199254740993;  // 2^53 + 1
    {
        JsonPreferenceStore store(folder());  // the folder does not exist yet
        EXPECT_FALSE(store.foundFile()) << "a first run";
        ASSERT_TRUE(store.setBool(QStringLiteral("flag"), true));
        ASSERT_TRUE(store.setInt(QStringLiteral("count"), beyondDoublePrecision));
        ASSERT_TRUE(store.setInt(QStringLiteral("min"), std::numeric_limits<qint64>::min()));
        // Has to be written so that it still reads as a real number; written as a bare 2 it would
        // come back as an integer.
        ASSERT_TRUE(store.setDouble(QStringLiteral("whole"), 2.0));
        ASSERT_TRUE(store.setDouble(QStringLiteral("ratio"), 0.1));
        // Quotes, a line break and Arabic letters test the escaping and the encoding together.
        ASSERT_TRUE(store.setText(QStringLiteral("name"), QStringLiteral("مرحبا \"quoted\"\n")));
        ASSERT_TRUE(
            store.setTextList(QStringLiteral("tags"), {QStringLiteral("a"), QString(), QStringLiteral("ب")}));
        // An empty list is a value of its own and has to differ from a missing key.
        ASSERT_TRUE(store.setTextList(QStringLiteral("none"), {}));
    }
    // A new store on the same folder has nothing in memory, so what it answers comes from the
    // file.
    JsonPreferenceStore reopened(folder());
    EXPECT_EQ(reopened.getBool(QStringLiteral("flag")), true);
    EXPECT_EQ(reopened.getInt(QStringLiteral("count")), beyondDoublePrecision);
    EXPECT_EQ(reopened.getInt(QStringLiteral("min")), std::numeric_limits<qint64>::min());
    EXPECT_EQ(reopened.getDouble(QStringLiteral("whole")), 2.0);
    EXPECT_EQ(reopened.getDouble(QStringLiteral("ratio")), 0.1);
    EXPECT_EQ(reopened.getText(QStringLiteral("name")), QStringLiteral("مرحبا \"quoted\"\n"));
    EXPECT_EQ(reopened.getTextList(QStringLiteral("tags")),
              QStringList({QStringLiteral("a"), QString(), QStringLiteral("ب")}));
    EXPECT_EQ(reopened.getTextList(QStringLiteral("none")), QStringList());
    EXPECT_EQ(reopened.keys().size(), 8);

    // A value answers only to its own kind: a whole double is no int, an int is no double.
    EXPECT_FALSE(reopened.getInt(QStringLiteral("whole")).has_value());
    EXPECT_FALSE(reopened.getDouble(QStringLiteral("count")).has_value());
    EXPECT_FALSE(reopened.getBool(QStringLiteral("count")).has_value());
    EXPECT_FALSE(reopened.getText(QStringLiteral("tags")).has_value());
    EXPECT_FALSE(reopened.getTextList(QStringLiteral("name")).has_value());
    EXPECT_TRUE(reopened.contains(QStringLiteral("whole")));
    EXPECT_FALSE(reopened.contains(QStringLiteral("missing")));
}

TEST_F(JsonPreferenceStoreTest, ReadsKindsFromTheFileAndSkipsUnknownOnes) {
    // The spelling decides the kind: 1 is an integer, while 1.0 and 1e3 are reals. Null, an object
    // and a list with a number in it have no kind here, and 18446744073709551615 is too large for
    // a signed 64-bit integer; these four are left out of keys().
    writeFile(R"({"i": 1, "d": 1.0, "e": 1e3, "b": false, "s": "x", "l": ["a", "b"],
                  "null": null, "object": {"a": 1}, "mixed": ["a", 1], "huge": 18446744073709551615})");
    JsonPreferenceStore store(folder());
    EXPECT_EQ(store.keys(), QStringList({QStringLiteral("b"), QStringLiteral("d"), QStringLiteral("e"),
                                         QStringLiteral("i"), QStringLiteral("l"), QStringLiteral("s")}));
    EXPECT_EQ(store.getInt(QStringLiteral("i")), 1);
    EXPECT_EQ(store.getDouble(QStringLiteral("d")), 1.0);
    EXPECT_FALSE(store.getInt(QStringLiteral("d")).has_value());
    EXPECT_EQ(store.getDouble(QStringLiteral("e")), 1000.0);
    EXPECT_EQ(store.getBool(QStringLiteral("b")), false);
    EXPECT_FALSE(QFile::exists(corruptCopy())) << "skipped entries do not make the file corrupt";
}

TEST_F(JsonPreferenceStoreTest, ChangingAKindReplacesTheValue) {
    JsonPreferenceStore store(folder());
    ASSERT_TRUE(store.setInt(QStringLiteral("k"), 3));
    ASSERT_TRUE(store.setDouble(QStringLiteral("k"), 3.5));
    EXPECT_FALSE(store.getInt(QStringLiteral("k")).has_value());
    // Read through a second store to show that the file, too, holds the new kind.
    EXPECT_EQ(JsonPreferenceStore(folder()).getDouble(QStringLiteral("k")), 3.5);
}

// Tests run as root, where permission bits do not stop a write: the refusals below hold for root too.
TEST_F(JsonPreferenceStoreTest, AWriteTheDiskRefusesFailsAndLeavesMemoryAsItWas) {
    JsonPreferenceStore store(folder());
    ASSERT_TRUE(store.setInt(QStringLiteral("kept"), 1));
    ASSERT_TRUE(store.setText(QStringLiteral("other"), QStringLiteral("x")));
    EXPECT_TRUE(store.lastError().isEmpty());

    // The file's place is taken by a folder: nothing can be renamed over it.
    ASSERT_TRUE(QFile::remove(file()));
    ASSERT_TRUE(QDir().mkdir(file()));

    EXPECT_FALSE(store.setInt(QStringLiteral("kept"), 2));
    EXPECT_FALSE(store.lastError().isEmpty());
    // Memory goes back to the old value, so it does not claim something the disk does not have.
    EXPECT_EQ(store.getInt(QStringLiteral("kept")), 1);

    EXPECT_FALSE(store.setBool(QStringLiteral("new"), true));
    EXPECT_FALSE(store.contains(QStringLiteral("new")));
    // Removing and clearing are writes as well, and a failure brings the removed entries back.
    EXPECT_FALSE(store.remove(QStringLiteral("other")));
    EXPECT_EQ(store.getText(QStringLiteral("other")), QStringLiteral("x"));
    EXPECT_FALSE(store.clear());
    EXPECT_EQ(store.keys().size(), 2);
}

TEST_F(JsonPreferenceStoreTest, AFolderThatCannotBeCreatedFailsTheWrite) {
    QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // No folder can be made below a plain file. The constructor takes the path all the same, and
    // the failure shows at the first write.
    JsonPreferenceStore store(blocker.fileName() + QStringLiteral("/support"));  // below a plain file

    EXPECT_FALSE(store.setText(QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_TRUE(store.lastError().contains(QStringLiteral("folder")));
    EXPECT_FALSE(store.contains(QStringLiteral("k")));
}

TEST_F(JsonPreferenceStoreTest, NonFiniteNumbersAreRefused) {
    JsonPreferenceStore store(folder());
    // JSON has no way to write these numbers, so they are refused before memory or the file is
    // touched.
    EXPECT_FALSE(store.setDouble(QStringLiteral("nan"), std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(store.setDouble(QStringLiteral("inf"), std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(store.lastError().isEmpty());
    EXPECT_TRUE(store.keys().isEmpty());
}

TEST_F(JsonPreferenceStoreTest, WritesReplaceTheFileInsteadOfRewritingIt) {
    JsonPreferenceStore store(folder());
    ASSERT_TRUE(store.setText(QStringLiteral("k"), QStringLiteral("old")));
    const QByteArray before = readFile(file());

    // A second name for the same file: an in-place rewrite would change what it shows.
    const QString witness = m_dir.filePath(QStringLiteral("witness"));
    // A hard link names the old file itself, not its path. After a replacement the path leads to a
    // new file and the link still shows the old bytes. The link lies outside the store's folder,
    // so the listing below does not include it.
    ASSERT_EQ(::link(QFile::encodeName(file()).constData(), QFile::encodeName(witness).constData()), 0);

    ASSERT_TRUE(store.setText(QStringLiteral("k"), QStringLiteral("new")));
    EXPECT_EQ(readFile(witness), before);
    EXPECT_EQ(JsonPreferenceStore(folder()).getText(QStringLiteral("k")), QStringLiteral("new"));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("preferences.json")}))
        << "no temporary file is left behind";
}

TEST_F(JsonPreferenceStoreTest, RemoveAndClearArePersisted) {
    JsonPreferenceStore store(folder());
    ASSERT_TRUE(store.setInt(QStringLiteral("a"), 1));
    ASSERT_TRUE(store.setInt(QStringLiteral("b"), 2));
    EXPECT_TRUE(store.remove(QStringLiteral("a")));
    // Removing a key that was not there counts as success.
    EXPECT_TRUE(store.remove(QStringLiteral("never-set")));
    EXPECT_EQ(JsonPreferenceStore(folder()).keys(), QStringList({QStringLiteral("b")}));
    EXPECT_TRUE(store.clear());
    EXPECT_TRUE(JsonPreferenceStore(folder()).keys().isEmpty());
}

TEST_F(JsonPreferenceStoreTest, DamagedFileCountsAsEmptyAndIsKeptAside) {
    // Besides broken text and an empty file there are a list and a string: both are valid JSON,
    // but the top level has to be an object.
    const QByteArray damaged[] = {"{\"k\": 1,", "[1, 2]", "\"text\"", "", "\xff\xfe{}"};
    for (const QByteArray& bytes : damaged) {
        SCOPED_TRACE(bytes.toStdString());
        // The copy from the round before is removed, so the one found below was made in this
        // round.
        QFile::remove(corruptCopy());
        writeFile(bytes);

        // Capturing starts before the store is built, because the damaged file is read and
        // reported in the constructor.
        platform_test::LogCapture log;
        JsonPreferenceStore store(folder());
        EXPECT_TRUE(store.keys().isEmpty());
        EXPECT_TRUE(store.foundFile()) << "not a first run: what was stored before is unknown";
        // The copy holds the same bytes as the damaged file, so nothing that was in it is lost.
        EXPECT_EQ(readFile(corruptCopy()), bytes);
        EXPECT_TRUE(log.contains(QStringLiteral("zelto.platform.preferences")));

        // The store carries on, and the next write does not touch the kept copy.
        ASSERT_TRUE(store.setInt(QStringLiteral("k"), 7));
        EXPECT_EQ(JsonPreferenceStore(folder()).getInt(QStringLiteral("k")), 7);
        EXPECT_EQ(readFile(corruptCopy()), bytes);
    }
}

TEST_F(JsonPreferenceStoreTest, ReloadReadsWhatIsOnDiskNow) {
    JsonPreferenceStore first(folder());
    JsonPreferenceStore second(folder());
    ASSERT_TRUE(first.setText(QStringLiteral("k"), QStringLiteral("v")));
    // Each store answers from its own memory and does not notice another store's write until it
    // reloads.
    EXPECT_FALSE(second.contains(QStringLiteral("k")));
    second.reload();
    EXPECT_EQ(second.getText(QStringLiteral("k")), QStringLiteral("v"));

    ASSERT_TRUE(QFile::remove(file()));
    // With the file gone, a reload empties the store and does not keep the old values.
    second.reload();
    EXPECT_TRUE(second.keys().isEmpty());
}

TEST_F(JsonPreferenceStoreTest, AWriteCutShortFailsAndLeavesTheOldFile) {
    JsonPreferenceStore store(folder());
    ASSERT_TRUE(store.setText(QStringLiteral("name"), QStringLiteral("before")));
    const QByteArray before = readFile(file());

    platform_test::LogCapture log;
    {
        // Room for a few bytes of the new file only, as on a disk that fills up while it is written.
        FileSizeLimit limit(static_cast<rlim_t>(before.size()));
        ASSERT_TRUE(limit.applied());
        EXPECT_FALSE(store.setText(QStringLiteral("notes"), QString(4000, u'x')));
    }
    // The old file is intact because the new text goes to a separate file and only a finished one
    // takes its place.
    EXPECT_EQ(readFile(file()), before);
    EXPECT_FALSE(store.contains(QStringLiteral("notes")));
    EXPECT_FALSE(store.lastError().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("zelto.platform.preferences: preferences not saved")));
    EXPECT_EQ(filesInFolder(), QStringList({QStringLiteral("preferences.json")}))
        << "the partial file is removed";

    // With the limit lifted the same value is saved, so the failure did not leave the store
    // unusable.
    ASSERT_TRUE(store.setText(QStringLiteral("notes"), QString(4000, u'x')));
    EXPECT_EQ(JsonPreferenceStore(folder()).getText(QStringLiteral("notes"))->size(), 4000);
}

// Mounts a 64 KiB tmpfs and fills it. Opt-in (ZELTO_TEST_MOUNT_TMPFS=1): it needs the right to mount.
TEST_F(JsonPreferenceStoreTest, OnAFullFileSystemTheOldFileSurvives) {
    if (qEnvironmentVariable("ZELTO_TEST_MOUNT_TMPFS") != QLatin1String("1")) {
        GTEST_SKIP() << "set ZELTO_TEST_MOUNT_TMPFS=1 to run against a full tmpfs (needs the right to mount)";
    }
    const QByteArray mountPoint = QFile::encodeName(m_dir.filePath(QStringLiteral("small")));
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(mountPoint)));
    // Without the right to mount the test is skipped and not failed, as this says nothing about
    // the store.
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    }
    // Unmounts on every way out, including a failed assertion. As a local it is destroyed before
    // the fixture's m_dir, so the temporary folder can then be removed. MNT_DETACH lets go of the
    // mount even if a file on it is still open.
    struct Unmount {
        QByteArray path;
        ~Unmount() { ::umount2(path.constData(), MNT_DETACH); }
    } unmount{mountPoint};

    const QString supportFolder = QString::fromLocal8Bit(mountPoint) + QStringLiteral("/support");
    const QString prefs = supportFolder + QStringLiteral("/preferences.json");
    JsonPreferenceStore store(supportFolder);
    ASSERT_TRUE(store.setText(QStringLiteral("name"), QStringLiteral("before")));
    // Saved while there is still room; this is the content that has to survive.
    const QByteArray before = readFile(prefs);

    QFile filler(QString::fromLocal8Bit(mountPoint) + QStringLiteral("/filler"));
    // Unbuffered, so that each write reports what the file system took and not what fitted into a
    // buffer.
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'f');
    // Writes blocks until one is cut short or fails, which means that no room is left for another
    // block.
    while (filler.write(block) == block.size()) {
    }
    filler.close();

    EXPECT_FALSE(store.setText(QStringLiteral("notes"), QString(1000, u'x')));
    EXPECT_EQ(readFile(prefs), before) << "the file is not replaced by an empty one";
    EXPECT_EQ(QDir(supportFolder).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("preferences.json")}));
    EXPECT_FALSE(store.lastError().isEmpty());

    // Deleting the filler frees the space again, and the same write now succeeds.
    ASSERT_TRUE(filler.remove());
    EXPECT_TRUE(store.setText(QStringLiteral("notes"), QString(1000, u'x')));
    EXPECT_EQ(JsonPreferenceStore(supportFolder).keys().size(), 2);
}

TEST_F(JsonPreferenceStoreTest, EntriesOfOtherKindsAreWrittenBackAsTheyWere) {
    // Values the store has no kind for, with spellings that parsing and writing anew would change:
    // the space in a list, 2.50 with its last zero, an escaped letter and numbers beyond the range
    // or precision of the store's kinds.
    const QByteArray kept[] = {
        R"("big":123456789012345678901234567890)",
        R"("huge":18446744073709551615)",
        R"("mixed":["a", 1])",
        R"("null":null)",
        R"("object":{"z": [1, 2.50, "\u00e9"], "a": {}})",
        R"("far":1.5e400)",
    };
    writeFile("{\n  " + QByteArrayList(std::begin(kept), std::end(kept)).join(",\n  ") + R"(, "s": "x"})");
    JsonPreferenceStore store(folder());
    // Only "s" has a known kind; the kept entries are not listed as keys.
    EXPECT_EQ(store.keys(), QStringList({QStringLiteral("s")}));
    EXPECT_FALSE(store.getDouble(QStringLiteral("big")).has_value()) << "not rounded into a real";
    EXPECT_FALSE(store.getDouble(QStringLiteral("far")).has_value()) << "not read as infinite";

    // Any change writes the whole file anew, so this is the step at which the kept entries could
    // be lost or altered.
    ASSERT_TRUE(store.setInt(QStringLiteral("new"), 1));
    for (const QByteArray& entry : kept) {
        // Compared as text and not as parsed values, so a change of spacing or digits is noticed.
        EXPECT_TRUE(readFile(file()).contains(entry))
            << entry.toStdString() << " in " << readFile(file()).toStdString();
    }
    // They survive a restart and later writes, and give way to a value of a kind the store holds.
    JsonPreferenceStore reopened(folder());
    ASSERT_TRUE(reopened.setText(QStringLiteral("null"), QStringLiteral("now text")));
    // A kept entry can be removed by name even though keys() does not list it.
    ASSERT_TRUE(reopened.remove(QStringLiteral("mixed")));
    const QByteArray after = readFile(file());
    // Index 4 is the object and index 0 the long number: neither was touched, so both are still
    // there after a second load and two more writes.
    EXPECT_TRUE(after.contains(kept[4]));
    EXPECT_TRUE(after.contains(kept[0]));
    EXPECT_TRUE(after.contains(R"("null":"now text")"));
    EXPECT_FALSE(after.contains("mixed"));
    EXPECT_EQ(JsonPreferenceStore(folder()).keys(),
              QStringList({QStringLiteral("new"), QStringLiteral("null"), QStringLiteral("s")}));

    // Clearing takes the kept entries along with the known values.
    ASSERT_TRUE(reopened.clear());
    EXPECT_EQ(readFile(file()), "{}");
}

TEST_F(JsonPreferenceStoreTest, FileTextReadsBackAsWritten) {
    // The contents have two parts: values of the known kinds, and raw JSON text for everything
    // else. Writing and reading back has to restore both, bit for bit in the case of the reals.
    JsonPreferenceStore::FileContents contents;
    contents.values.emplace(QStringLiteral("ratio"), 0.1);
    contents.values.emplace(QStringLiteral("price"), 12345678.012570358);  // Boost.JSON reads it 1 ulp off
    contents.values.emplace(QStringLiteral("count"), qint64(-3));
    contents.values.emplace(QStringLiteral("مفتاح \"q\""), QStringList({QStringLiteral("a"), QString()}));
    // The space before the colon shows whether the raw text goes through unchanged.
    contents.kept.emplace(QStringLiteral("raw"), R"({"x" : [null]})");
    const QByteArray text = JsonPreferenceStore::fileText(contents);
    EXPECT_EQ(JsonPreferenceStore::parseFile(text), contents) << text.toStdString();

    // A key written twice counts once, with its last value, whatever its kinds.
    const auto twice = JsonPreferenceStore::parseFile(R"({"k": 1, "j": null, "k": [1, "a"], "j": 2})");
    ASSERT_TRUE(twice.has_value());
    EXPECT_EQ(twice->kept, (std::map<QString, QByteArray>{{QStringLiteral("k"), R"([1, "a"])"}}));
    EXPECT_EQ(twice->values.size(), 1U);
    EXPECT_EQ(std::get<qint64>(twice->values.at(QStringLiteral("j"))), 2);

    QString why;
    // The reason comes back through the second argument, and the result is empty.
    EXPECT_FALSE(JsonPreferenceStore::parseFile("[1]", &why).has_value());
    EXPECT_EQ(why, QStringLiteral("not an object"));
}

TEST_F(JsonPreferenceStoreTest, ABatchWritesOnceWhenItEnds) {
    JsonPreferenceStore store(folder());
    ASSERT_TRUE(store.setText(QStringLiteral("gone"), QStringLiteral("x")));
    const QByteArray before = readFile(file());

    // Changes inside the batch go to memory only. The single write follows when the outer function
    // returns, and its success is what batch() returns.
    const bool saved = store.batch([&] {
        EXPECT_TRUE(store.setText(QStringLiteral("host"), QStringLiteral("api.example.com")));
        EXPECT_TRUE(store.setInt(QStringLiteral("port"), 443));
        EXPECT_TRUE(store.remove(QStringLiteral("gone")));
        // A refused value does not spoil the batch: the other changes are still saved, and "bad"
        // is missing from the keys read back below.
        EXPECT_FALSE(store.setDouble(QStringLiteral("bad"), std::numeric_limits<double>::infinity()))
            << "a value the store cannot hold is still refused at once";
        // Inside a batch a batch joins it.
        EXPECT_TRUE(store.batch([&] { EXPECT_TRUE(store.setBool(QStringLiteral("inner"), true)); }));
        EXPECT_EQ(store.getInt(QStringLiteral("port")), 443) << "memory answers at once";
        EXPECT_EQ(readFile(file()), before) << "nothing is written before the batch ends";
    });
    EXPECT_TRUE(saved);
    JsonPreferenceStore reopened(folder());
    // "gone" was removed in the same batch, so the one write covers additions and removals alike.
    EXPECT_EQ(reopened.keys(),
              QStringList({QStringLiteral("host"), QStringLiteral("inner"), QStringLiteral("port")}));

    // A batch that changes nothing writes nothing: it succeeds even where nothing could be written.
    ASSERT_TRUE(QFile::remove(file()));
    ASSERT_TRUE(QDir().mkdir(file()));
    // The port is already 443, so there is nothing to save. An attempted write would fail here,
    // because a folder stands in the file's place.
    EXPECT_TRUE(store.batch([&] { EXPECT_TRUE(store.setInt(QStringLiteral("port"), 443)); }));
}

TEST_F(JsonPreferenceStoreTest, AFailedBatchIsUndoneWhole) {
    JsonPreferenceStore store(folder());
    ASSERT_TRUE(store.setInt(QStringLiteral("kept"), 1));
    ASSERT_TRUE(store.setText(QStringLiteral("other"), QStringLiteral("x")));
    // Changes a value, adds one and removes one, so that undoing has to handle all three. The
    // calls report success because within a batch they reach memory only.
    const auto changeEverything = [&] {
        EXPECT_TRUE(store.setInt(QStringLiteral("kept"), 2));
        EXPECT_TRUE(store.setBool(QStringLiteral("new"), true));
        EXPECT_TRUE(store.remove(QStringLiteral("other")));
    };
    const auto unchanged = [&] {
        EXPECT_EQ(store.getInt(QStringLiteral("kept")), 1);
        EXPECT_FALSE(store.contains(QStringLiteral("new")));
        EXPECT_EQ(store.getText(QStringLiteral("other")), QStringLiteral("x"));
    };

    // The exception passes through batch() to the caller, and the changes made before it are taken
    // back first.
    EXPECT_THROW((void)store.batch([&] {
        changeEverything();
        throw std::runtime_error("interrupted");
    }),
                 std::runtime_error);
    // Run after both failures: the same state has to return whether the function threw or the
    // write failed.
    unchanged();

    ASSERT_TRUE(QFile::remove(file()));
    ASSERT_TRUE(QDir().mkdir(file()));
    platform_test::LogCapture log;
    // This time the function finishes and the write at the end fails, which is reported as false
    // and not as an exception.
    EXPECT_FALSE(store.batch(changeEverything));
    unchanged();
    EXPECT_FALSE(store.lastError().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("preferences not saved")));
}

}  // namespace
