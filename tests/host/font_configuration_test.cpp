// The host reads the system's font configuration itself, as fontconfig's own first use would, without
// the configuration templates fontconfig would parse only to describe them.
#include "startup_warmup.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef ZELTO_HOST_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>

namespace {

// A configuration of its own in a temporary folder, named by FONTCONFIG_FILE for the test's length.
class FontConfiguration : public ::testing::Test {
protected:
    void TearDown() override {
        FcFini();
        qunsetenv("FONTCONFIG_FILE");
    }

    // One rule that renames the family "house-sans"; with or without a cache folder.
    void writeConfiguration(bool withCacheFolder) {
        ASSERT_TRUE(m_dir.isValid());
        const QByteArray folder = m_dir.path().toUtf8();
        QByteArray text = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                          "<fontconfig>\n<dir>" + folder + "/fonts</dir>\n";
        if (withCacheFolder) {
            text += "<cachedir>" + folder + "/cache</cachedir>\n";
        }
        text += "<match target=\"pattern\"><test name=\"family\"><string>house-sans</string></test>"
                "<edit name=\"family\" mode=\"assign\" binding=\"strong\"><string>Fixture Family</string></edit>"
                "</match>\n</fontconfig>\n";
        QFile file(m_dir.filePath(QStringLiteral("fonts.conf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(text), text.size());
        file.close();
        qputenv("FONTCONFIG_FILE", QFile::encodeName(file.fileName()));
    }

    // The family "house-sans" becomes under the current configuration.
    static QByteArray substitutedFamily() {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("house-sans"));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcChar8* family = nullptr;
        QByteArray result;
        if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch) {
            result = reinterpret_cast<const char*>(family);
        }
        FcPatternDestroy(pattern);
        return result;
    }

    // The configuration files the current configuration knows of, read or only described.
    static int knownConfigurationFiles() {
        FcConfigFileInfoIter files;
        FcConfig* config = FcConfigGetCurrent();
        FcConfigFileInfoIterInit(config, &files);
        int count = 0;
        do {
            FcChar8* name = nullptr;
            FcChar8* description = nullptr;
            FcBool enabled = FcFalse;
            if (FcConfigFileInfoIterGet(config, &files, &name, &description, &enabled)) {
                ++count;
                FcStrFree(name);
                FcStrFree(description);
            }
        } while (FcConfigFileInfoIterNext(config, &files));
        return count;
    }

    QTemporaryDir m_dir;
};

TEST_F(FontConfiguration, IsReadFromTheNamedFileAndAppliedWithoutTheTemplates) {
    writeConfiguration(true);
    EXPECT_TRUE(host::readFontConfiguration());
    EXPECT_EQ(substitutedFamily(), QByteArray("Fixture Family"));
    // Only the named file: no template folder read besides it.
    EXPECT_EQ(knownConfigurationFiles(), 1);
    // Later first uses of fontconfig (Qt's) keep this configuration.
    EXPECT_TRUE(FcInit());
    EXPECT_EQ(substitutedFamily(), QByteArray("Fixture Family"));
}

TEST_F(FontConfiguration, OneWithoutACacheFolderIsLeftToFontconfigsOwnReading) {
    writeConfiguration(false);
    EXPECT_FALSE(host::readFontConfiguration());
    // Fontconfig read it itself (adding its default cache folders), so the rule still applies.
    ASSERT_NE(FcConfigGetCurrent(), nullptr);
    EXPECT_EQ(substitutedFamily(), QByteArray("Fixture Family"));
}

}  // namespace
#endif
