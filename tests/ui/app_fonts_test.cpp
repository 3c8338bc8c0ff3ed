// Bundled fonts: the first screen's faces load at start, the others after the first frame, and a
// family without a file in the folder is reported without asking the system for its font list.
#include "ui/app_theme/app_fonts.h"

#include "support/test_paths.h"
#include "ui/app_theme/type_scale.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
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
                                                     {"Almarai_400Regular.ttf", true},
                                                     {"Almarai_700Bold.ttf", true},
                                                     {"Inter-Bold.otf", false},
                                                     {"Inter-ExtraBold.otf", false},
                                                     {"Almarai_800ExtraBold.ttf", false},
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

// Arabic text asked for in a weight is drawn with the bundled face of that weight, not the regular face
// (thin at small sizes) nor a bold made up from it: every Almarai file is a weight of the one family.
TEST(AppFonts, ArabicWeightsAreDrawnWithTheBundledFacesOfThoseWeights) {
    const QString data = QFileInfo(test_paths::appBinary()).absoluteDir().filePath(QStringLiteral("data"));
    if (!QFileInfo::exists(data + QStringLiteral("/fonts/Almarai_700Bold.ttf"))) {
        GTEST_SKIP() << "Almarai is not bundled in this build";
    }
    (void)app_fonts::loadBundledFonts(data);
    struct Case {
        QFont::Weight asked;
        const char* face;
    };
    for (const Case& c : {Case{QFont::Normal, "Regular"}, Case{QFont::DemiBold, "Bold"}, Case{QFont::Bold, "Bold"},
                          Case{QFont::ExtraBold, "ExtraBold"}, Case{QFont::Black, "ExtraBold"}}) {
        QFont font(QString::fromLatin1(AppFonts::kAlmarai));
        font.setWeight(c.asked);
        EXPECT_EQ(QFontInfo(font).styleName().toStdString(), c.face) << c.asked;
    }
}

}  // namespace
