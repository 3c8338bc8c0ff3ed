// Tests for the .env reader: quoting, comments, substitution and missing files.
#include "utils/dotenv.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(DotEnv, ReadsEachValueFormAsWritten) {
    DotEnv env;
    // Pairs of similar lines mark the borders of the syntax. A # directly after the equals sign
    // starts the value, while one after a space starts a comment. "export " is a prefix to drop,
    // but the key "exported" stays whole. Lines without an equals sign or without a key are
    // skipped and do not stop the reading.
    env.loadFromString(
        QStringLiteral("# settings\n"
                       "\n"
                       "API_URL = https://api.example.com/v1  \n"
                       "export REGION=me-central\n"
                       "COLOR=#fff\n"
                       "INLINE=value # a comment\n"
                       "EMPTY_COMMENT= # nothing here\n"
                       "HASH_IN_QUOTES=\"a # b\"\n"
                       "SINGLE='literal $API_URL \\n'\n"
                       "DOUBLE=\"line1\\nline2\\t\\\"q\\\" \\\\ \\$API_URL\"\n"
                       "EQUALS=a=b=c\n"
                       "EMPTY=\n"
                       "just some words\n"
                       "=no key\n"
                       "WINDOWS=crlf\r\n"
                       "exported=kept\n"));
    const std::pair<const char*, const char*> expected[] = {
        {"API_URL", "https://api.example.com/v1"},
        {"REGION", "me-central"},
        {"COLOR", "#fff"},
        {"INLINE", "value"},
        {"EMPTY_COMMENT", ""},
        {"HASH_IN_QUOTES", "a # b"},
        {"SINGLE", "literal $API_URL \\n"},
        {"DOUBLE", "line1\nline2\t\"q\" \\ $API_URL"},
        {"EQUALS", "a=b=c"},
        {"EMPTY", ""},
        {"WINDOWS", "crlf"},
        {"exported", "kept"},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(env.value(QString::fromUtf8(key)), QString::fromUtf8(value)) << key;
    }
    // Equal counts prove that the malformed lines added no keys, which the lookups above would not
    // notice.
    EXPECT_EQ(env.keys().size(), static_cast<qsizetype>(std::size(expected)));
    EXPECT_EQ(env.keys().front(), QStringLiteral("API_URL"));
    EXPECT_FALSE(env.contains(QStringLiteral("just some words")));
}

TEST(DotEnv, SubstitutesKeysDefinedEarlierOutsideSingleQuotes) {
    DotEnv env;
    // References are resolved as each line is read, so a key defined further down is still
    // undefined. A bare name ends at the first character that cannot belong to it, which is why
    // $HOST:8080 keeps its port. "$5" and an unclosed "${" are not references and stay as text.
    env.loadFromString(
        QStringLiteral("HOST=example.com\n"
                       "URL=https://${HOST}/api\n"
                       "PLAIN=$HOST:8080\n"
                       "QUOTED=\"$HOST/${HOST}\"\n"
                       "LITERAL='${HOST}'\n"
                       "LATER=$DEFINED_AFTER\n"
                       "DEFINED_AFTER=x\n"
                       "PRICE=$5 and ${unclosed\n"));
    EXPECT_EQ(env.value(QStringLiteral("URL")), QStringLiteral("https://example.com/api"));
    EXPECT_EQ(env.value(QStringLiteral("PLAIN")), QStringLiteral("example.com:8080"));
    EXPECT_EQ(env.value(QStringLiteral("QUOTED")), QStringLiteral("example.com/example.com"));
    EXPECT_EQ(env.value(QStringLiteral("LITERAL")), QStringLiteral("${HOST}"));
    // This also proves that the key exists: a missing key gives an empty optional, which does not
    // equal an empty string.
    EXPECT_EQ(env.value(QStringLiteral("LATER")), QString());
    EXPECT_EQ(env.value(QStringLiteral("PRICE")), QStringLiteral("$5 and ${unclosed"));
}

TEST(DotEnv, LaterDuplicatesWinAndReloadingReplacesEverything) {
    DotEnv env;
    env.loadFromString(QStringLiteral("A=1\nB=2\nA=3\n"));
    EXPECT_EQ(env.value(QStringLiteral("A")), QStringLiteral("3"));
    // A redefined key takes the new value but keeps the place of its first definition.
    EXPECT_EQ(env.keys(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(env.valueOr(QStringLiteral("C"), QStringLiteral("fallback")), QStringLiteral("fallback"));
    EXPECT_FALSE(env.value(QStringLiteral("C")).has_value());

    // Loading starts from nothing instead of merging, so A and B are gone. The last line needs no
    // line break.
    env.loadFromString(QStringLiteral("C=4"));
    EXPECT_FALSE(env.contains(QStringLiteral("A")));
    EXPECT_EQ(env.value(QStringLiteral("C")), QStringLiteral("4"));
}

TEST(DotEnv, LoadsAFileAndReportsAMissingOneWithoutKeys) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral(".env"));
    {
        // The inner scope closes the file, which writes out its buffer before load opens it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The first three bytes are the UTF-8 byte order mark, which must not become part of the
        // key. The value is UTF-8 outside ASCII, so it fails if read as Latin-1.
        file.write("\xEF\xBB\xBFNAME=\"\xD8\xB2\xD9\x8A\xD9\x84\xD8\xAA\xD9\x88\"\n");
    }
    DotEnv env;
    ASSERT_TRUE(env.load(path));
    EXPECT_EQ(env.value(QStringLiteral("NAME")), QStringLiteral("زيلتو"));
    EXPECT_TRUE(env.lastError().isEmpty());

    EXPECT_FALSE(env.load(dir.filePath(QStringLiteral("missing.env"))));
    // A failed load also drops the keys of the earlier successful one, so old settings cannot pass
    // for those of the missing file.
    EXPECT_TRUE(env.keys().isEmpty());
    EXPECT_TRUE(env.lastError().contains(QStringLiteral("missing.env")));

    EXPECT_FALSE(env.load(dir.path()));  // a folder cannot be read as a file
    EXPECT_FALSE(env.lastError().isEmpty());
}

TEST(DotEnv, AppEnvIsOneProcessWideInstance) {
    // Comparing addresses shows that both calls return the same object. Whatever one test loads
    // into it is visible to later ones.
    EXPECT_EQ(&appEnv(), &appEnv());
}

namespace {

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnvironment {
public:
    // The old value is saved in the initialiser list, before the body overwrites it. The name is
    // kept as a pointer, so it must outlive the object; the string literals used here do.
    ScopedEnvironment(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        qputenv(name, value);
    }
    // Puts back the old value, or removes the variable if it was not set. Objects in one scope are
    // destroyed in reverse order, so nested changes to one variable unwind correctly.
    ~ScopedEnvironment() {
        if (m_had) {
            qputenv(m_name, m_old);
        } else {
            qunsetenv(m_name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_name;
    // Needed because a variable that is set but empty would otherwise look the same as an unset
    // one.
    bool m_had;
    QByteArray m_old;
};

// Adds up the values only, not the keys, in UTF-16 units as QString counts them.
qsizetype totalLength(const DotEnv& env) {
    qsizetype total = 0;
    for (const QString& key : env.keys()) {
        // The optional is dereferenced unchecked because the key comes from keys() and so has a
        // value.
        total += env.value(key)->size();
    }
    return total;
}

}  // namespace

TEST(DotEnv, ChainedReferencesCannotGrowValuesWithoutBound) {
    // 215 bytes whose last line would expand to 2^31 characters (4 GB).
    QString text = QStringLiteral("A=xx\n");
    const QString names = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef");
    // Each line is seven characters, such as "B=$A$A", so 5 + 30 * 7 = 215. A holds 2 characters
    // and every step doubles that: the key at index i would hold 2^(i+1), which puts P, at index
    // 15, at 2^16 and the last key at 2^31.
    for (int i = 1; i <= 30; ++i) {
        text += names[i] + QStringLiteral("=$") + names[i - 1] + u'$' + names[i - 1] + u'\n';
    }
    ASSERT_EQ(text.size(), 215);
    DotEnv env;
    // False means that at least one line was refused. The lines accepted before and after it
    // remain available.
    EXPECT_FALSE(env.loadFromString(text));
    // P holds 2^16 characters, the largest value allowed; Q would double it.
    EXPECT_EQ(env.value(QStringLiteral("P"))->size(), DotEnv::kMaxValueLength);
    EXPECT_FALSE(env.contains(QStringLiteral("Q")));
    EXPECT_TRUE(env.lastError().startsWith(QStringLiteral("Q:"))) << env.lastError().toStdString();
    EXPECT_EQ(env.value(QStringLiteral("R")), QString()) << "a refused key reads as undefined";
    // The values from A to P add up to 2 + 4 + ... + 2^16 = 2^17 - 2, just under twice the limit.
    // The keys after Q expand to nothing.
    EXPECT_LE(totalLength(env), 2 * DotEnv::kMaxValueLength);

    // Many lines under the per-value limit stop at the limit for all values together.
    QString wide = QStringLiteral("BIG=") + QString(DotEnv::kMaxValueLength, QLatin1Char('x')) + u'\n';
    // Each copy is exactly as long as one value may be, so only the limit on the sum can refuse
    // it.
    for (int i = 0; i < 100; ++i) {
        wide += QStringLiteral("COPY%1=$BIG\n").arg(i);
    }
    EXPECT_FALSE(env.loadFromString(wide));
    EXPECT_TRUE(env.lastError().contains(QStringLiteral("and so are")));
    EXPECT_LE(totalLength(env), DotEnv::kMaxTotalLength);
    // The values kept come within one value of the total limit, so lines are accepted for as long
    // as they fit.
    EXPECT_GT(totalLength(env), DotEnv::kMaxTotalLength - DotEnv::kMaxValueLength);
    EXPECT_TRUE(env.contains(QStringLiteral("COPY0")));
    EXPECT_FALSE(env.contains(QStringLiteral("COPY99")));

    // A refused line leaves an earlier definition of its key as it was.
    EXPECT_FALSE(env.loadFromString(QStringLiteral("A=ok\nA='") + QString(DotEnv::kMaxValueLength + 1, u'y') +
                                    QStringLiteral("'\nB=$A\n")));
    // The refused value is one character too long and its key is named in the error. B is still
    // read and sees the first definition of A.
    EXPECT_TRUE(env.lastError().startsWith(QStringLiteral("A:")));
    EXPECT_EQ(env.value(QStringLiteral("A")), QStringLiteral("ok"));
    EXPECT_EQ(env.value(QStringLiteral("B")), QStringLiteral("ok"));
}

TEST(DotEnv, UnclosedReferencesAreReadInOnePass) {
    // Each "${" once looked for its '}' through the rest of the line.
    const QString unclosed = QString(QStringLiteral("${")).repeated(DotEnv::kMaxValueLength / 2 - 1);
    QString text;
    for (int i = 0; i < 15; ++i) {
        text += QStringLiteral("K%1=").arg(i) + unclosed + u'\n';
    }
    DotEnv env;
    ASSERT_TRUE(env.loadFromString(text)) << env.lastError().toStdString();
    // Openings that are never closed come back unchanged as plain text.
    EXPECT_EQ(env.value(QStringLiteral("K14")), unclosed);

    // One line nearly as long as the whole text may be. It passes the limit on the text, so the
    // refusal comes from the length of its value.
    const QString oneLine =
        QStringLiteral("K=") + QString(QStringLiteral("${")).repeated(DotEnv::kMaxTextLength / 2 - 2);
    ASSERT_LE(oneLine.size(), DotEnv::kMaxTextLength);
    EXPECT_FALSE(env.loadFromString(oneLine));
    EXPECT_FALSE(env.contains(QStringLiteral("K")));
}

TEST(DotEnv, OversizedInputIsNotRead) {
    DotEnv env;
    // Four characters over the limit. The first line is valid, yet K must not appear, which shows
    // that text too long is refused whole and not cut off at the limit.
    const QString tooLong = QStringLiteral("K=v\n") + QString(DotEnv::kMaxTextLength, u'#');
    EXPECT_FALSE(env.loadFromString(tooLong));
    EXPECT_TRUE(env.keys().isEmpty());
    EXPECT_FALSE(env.lastError().isEmpty());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral(".env"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(tooLong.toUtf8());
    }
    EXPECT_FALSE(env.load(path));
    EXPECT_TRUE(env.keys().isEmpty());
    EXPECT_TRUE(env.lastError().contains(path));
    EXPECT_FALSE(env.load(QStringLiteral("/dev/zero"))) << "an endless file is not read to its end";
}

TEST(DotEnv, TheProcessEnvironmentOverridesTheFileForTheAppSettings) {
    const QString text = QStringLiteral(
        "ZELTO_TEST_DOTENV_HOST=file.example.com\n"
        "ZELTO_TEST_DOTENV_URL=https://${ZELTO_TEST_DOTENV_HOST}/api\n"
        "ZELTO_TEST_DOTENV_KEPT=from-file\n");
    // Set before loading, so that the reference inside the URL line meets the override as well.
    ScopedEnvironment host("ZELTO_TEST_DOTENV_HOST", "env.example.com");
    ScopedEnvironment onlyHere("ZELTO_TEST_DOTENV_ONLY_ENV", "");

    DotEnv& settings = appEnv();
    settings.loadFromString(text);
    EXPECT_EQ(settings.value(QStringLiteral("ZELTO_TEST_DOTENV_HOST")), QStringLiteral("env.example.com"));
    // Substitution prefers the environment too; otherwise the URL would carry the file's host
    // while the HOST key reported another.
    EXPECT_EQ(settings.value(QStringLiteral("ZELTO_TEST_DOTENV_URL")),
              QStringLiteral("https://env.example.com/api"));
    EXPECT_EQ(settings.valueOr(QStringLiteral("ZELTO_TEST_DOTENV_KEPT"), QString()),
              QStringLiteral("from-file"));
    // A key the file does not have: set (even empty) in the environment is enough.
    EXPECT_TRUE(settings.contains(QStringLiteral("ZELTO_TEST_DOTENV_ONLY_ENV")));
    // A variable set to empty text counts as a value, so the fallback is not used.
    EXPECT_EQ(settings.valueOr(QStringLiteral("ZELTO_TEST_DOTENV_ONLY_ENV"), QStringLiteral("fallback")),
              QString());
    EXPECT_EQ(settings.keys().size(), 3) << "only the file's keys are listed";
    {
        // The environment is consulted at each lookup and not copied during loading. A change made
        // afterwards shows at once, and the file's value returns when the scope ends.
        ScopedEnvironment later("ZELTO_TEST_DOTENV_KEPT", "changed-after-loading");
        EXPECT_EQ(settings.value(QStringLiteral("ZELTO_TEST_DOTENV_KEPT")),
                  QStringLiteral("changed-after-loading"));
    }
    EXPECT_EQ(settings.value(QStringLiteral("ZELTO_TEST_DOTENV_KEPT")), QStringLiteral("from-file"));

    // A reader of its own files ignores the environment unless asked.
    DotEnv plain;
    plain.loadFromString(text);
    EXPECT_EQ(plain.value(QStringLiteral("ZELTO_TEST_DOTENV_HOST")), QStringLiteral("file.example.com"));
    EXPECT_EQ(plain.value(QStringLiteral("ZELTO_TEST_DOTENV_URL")),
              QStringLiteral("https://file.example.com/api"));
    EXPECT_FALSE(plain.contains(QStringLiteral("ZELTO_TEST_DOTENV_ONLY_ENV")));
    // The shared instance outlives this test, so its keys are removed to keep them from reaching
    // others.
    settings.clear();
}
