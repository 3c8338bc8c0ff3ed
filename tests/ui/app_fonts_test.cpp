// Bundled fonts: the first screen's faces load at start, the others after the first frame, and a
// family without a file in the folder is reported without asking the system for its font list.
#include "ui/app_theme/app_fonts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(AppFonts, FirstScreenFacesAreTheBodyWeightsOfInterAndAlmarai) {
    struct Case {
        const char* file;
        bool firstScreen;
    };
    for (const Case& c : std::initializer_list<Case>{{"Inter-Regular.otf", true},
                                                     {"inter-semibold.OTF", true},
                                                     {"almarai-arabic-400-normal.woff", true},
                                                     {"almarai-arabic-700-normal.woff", true},
                                                     {"Inter-Bold.otf", false},
                                                     {"Inter-ExtraBold.otf", false},
                                                     {"almarai-latin-400-normal.woff", false},
                                                     {"almarai-arabic-800-normal.woff", false},
                                                     {"sora-latin-600-normal.woff", false},
                                                     {"Inter-Regular-copy.otf", false}}) {
        EXPECT_EQ(app_fonts::isFirstScreenFace(QString::fromLatin1(c.file)), c.firstScreen) << c.file;
    }
}

TEST(AppFonts, StartLoadsTheFirstScreenFacesAndTheRestFollowLater) {
    const QDir system(QStringLiteral("/usr/share/fonts/opentype/inter"));
    const QStringList faces = {QStringLiteral("Inter-Regular.otf"), QStringLiteral("Inter-SemiBold.otf"),
                               QStringLiteral("Inter-Bold.otf")};
    for (const QString& face : faces) {
        if (!system.exists(face)) {
            GTEST_SKIP() << "Inter is not installed here";
        }
    }
    QTemporaryDir data;
    ASSERT_TRUE(QDir(data.path()).mkpath(QStringLiteral("fonts")));
    for (const QString& face : faces) {
        ASSERT_TRUE(QFile::copy(system.filePath(face), data.filePath(QStringLiteral("fonts/") + face)));
    }
    QFile broken(data.filePath(QStringLiteral("fonts/Broken.ttf")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a font");
    broken.close();

    const app_fonts::LoadReport first = app_fonts::loadFirstScreenFonts(data.path());
    EXPECT_EQ(first.loadedFiles, (QStringList{QStringLiteral("Inter-Regular.otf"), QStringLiteral("Inter-SemiBold.otf")}));
    EXPECT_TRUE(first.families.contains(QStringLiteral("Inter"))) << first.families.join(u',').toStdString();
    EXPECT_EQ(first.missingFamilies, (QStringList{QStringLiteral("Sora"), QStringLiteral("Almarai")}));

    const app_fonts::LoadReport rest = app_fonts::loadRemainingFonts(data.path());
    EXPECT_EQ(rest.loadedFiles, QStringList{QStringLiteral("Inter-Bold.otf")}) << "the broken file is skipped";

    const app_fonts::LoadReport none = app_fonts::loadBundledFonts(QDir(data.path()).filePath(QStringLiteral("absent")));
    EXPECT_TRUE(none.loadedFiles.isEmpty());
    EXPECT_EQ(none.missingFamilies.size(), 3);
}

}  // namespace
