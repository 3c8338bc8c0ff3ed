// Module logo tiles and images: asset candidates, the tile's look, and which image or fallback shows.
#include "screens/workspace/tiles/module_logo_rules.h"
#include "screens/workspace/tiles/service_logo_tile.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/app_assets.h"

#include <QDir>
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList list(std::initializer_list<const char*> items) {
    QStringList result;
    for (const char* item : items) {
        result.append(QString::fromUtf8(item));
    }
    return result;
}

// A data folder with packaged module images, restored afterwards.
class ModuleImagesTest : public ::testing::Test {
protected:
    // The initializer reads the current data folder before the body replaces it, so the destructor
    // can hand the old one back. That destructor body runs before the members are destroyed, so
    // the app is pointed away from the temporary folder before the folder is deleted.
    ModuleImagesTest() : m_previous(app_assets::dataDir()) {
        QDir(dir.path()).mkpath(QStringLiteral("modules"));
        app_assets::setDataDir(dir.path());
    }
    ~ModuleImagesTest() override { app_assets::setDataDir(m_previous); }

    // The format argument decides the bytes and the name is free, so a file can carry one
    // extension and hold another format. A failed ASSERT here returns from this helper alone; the
    // calling test goes on.
    void addImage(const QString& relative, const char* format) {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(dir.filePath(relative), format));
    }
    void addBroken(const QString& relative) {
        QFile file(dir.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not an image");
    }

    QTemporaryDir dir;

private:
    QString m_previous;
};

}  // namespace

TEST(ModuleLogoRules, AssetCandidatesTryTheNameThenEachExtensionOnce) {
    struct Case {
        const char* name;
        QStringList expected;
    };
    // A name with an extension comes first as written, then its stem with png, jpg, jpeg and webp,
    // leaving out the one already tried. Without a dot the bare name is not a candidate. The last
    // dot counts wherever it stands in the path: in "assets/v1.2/crm" the stem is "assets/v1".
    // Blank names give an empty list.
    const QList<Case> cases{
        {"assets/modules/crm.png", list({"assets/modules/crm.png", "assets/modules/crm.jpg",
                                         "assets/modules/crm.jpeg", "assets/modules/crm.webp"})},
        {"assets/modules/crm", list({"assets/modules/crm.png", "assets/modules/crm.jpg",
                                     "assets/modules/crm.jpeg", "assets/modules/crm.webp"})},
        {"  assets/modules/crm.webp ", list({"assets/modules/crm.webp", "assets/modules/crm.png",
                                             "assets/modules/crm.jpg", "assets/modules/crm.jpeg"})},
        {"assets/v1.2/crm",
         list({"assets/v1.2/crm", "assets/v1.png", "assets/v1.jpg", "assets/v1.jpeg", "assets/v1.webp"})},
        {"   ", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(module_logo::moduleAssetCandidates(QString::fromUtf8(c.name)), c.expected) << c.name;
    }
}

TEST(ModuleLogoRules, TheTileIsFramedOnlyWithAnAssetPath) {
    const QColor teal = QColor::fromRgba(module_logo::kManagerTileColor);
    const module_logo::TileLook plain = module_logo::tileLook(teal, 50, QStringLiteral("  "));
    EXPECT_FALSE(plain.framed);
    // At a side of 50 the radius 15 and the icon 26 are 0.30 and 0.52 of the side.
    EXPECT_DOUBLE_EQ(plain.cornerRadius, 15);
    EXPECT_DOUBLE_EQ(plain.iconSize, 26);
    // The tolerance allows for alpha kept in eight bits: 0.34 × 255 is 86.7, stored as 87, which
    // reads back as about 0.341.
    EXPECT_NEAR(plain.gradientStart.alphaF(), 0.34, 0.005);
    EXPECT_NEAR(plain.gradientEnd.alphaF(), 0.12, 0.005);
    EXPECT_EQ(plain.gradientStart.rgb(), teal.rgb());
    EXPECT_FALSE(module_logo::tileLook(teal, 50, std::nullopt).framed);

    const module_logo::TileLook framed =
        module_logo::tileLook(teal, 50, QStringLiteral("assets/modules/crm"));
    EXPECT_TRUE(framed.framed);
    EXPECT_NEAR(framed.borderColor.alphaF(), 0.10, 0.005);
    EXPECT_NEAR(framed.shadowColor.alphaF(), 0.28, 0.005);
    EXPECT_DOUBLE_EQ(framed.shadowOffsetY, 8);
    EXPECT_DOUBLE_EQ(framed.shadowBlur, 14);
    EXPECT_EQ(module_logo::usableAssetPath(QStringLiteral(" assets/x ")),
              std::optional<QString>(QStringLiteral("assets/x")));
}

TEST_F(ModuleImagesTest, TheFirstCandidateThatLoadsShowsAndABrokenFileCountsAsMissing) {
    // The candidates run png, jpg, jpeg, webp. The png exists but does not decode, the jpg is
    // absent, so the jpeg wins and the later webp is not reached.
    addBroken(QStringLiteral("modules/crm.png"));
    addImage(QStringLiteral("modules/crm.jpeg"), "JPG");
    addImage(QStringLiteral("modules/crm.webp"), "PNG");
    QWidget window;
    QWidget* tile =
        serviceLogoTile(Qt::blue, QStringLiteral("home"), 44, QStringLiteral("assets/modules/crm"), &window);
    // A child of a hidden window is never visible, so without show() the check that the fallback
    // is hidden would pass whatever the tile did.
    window.show();
    EXPECT_EQ(tile->objectName(), QStringLiteral("service_logo_frame"));
    EXPECT_EQ(tile->size(), QSize(44, 44));
    auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(tile->graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->offset(), QPointF(0, 8));
    auto* image = tile->findChild<ModuleImageView*>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->shownAsset(), std::optional<QString>(QStringLiteral("assets/modules/crm.jpeg")));
    EXPECT_FALSE(image->fallback()->isVisible());
}

TEST_F(ModuleImagesTest, WithoutAnImageTheFramedTileShowsTheGradientAndABlankPathGivesThePlainTile) {
    QWidget window;
    QWidget* framed = serviceLogoTile(Qt::blue, QStringLiteral("home"), 40,
                                      QStringLiteral("assets/modules/none.png"), &window);
    QWidget* plain = serviceLogoTile(Qt::blue, QStringLiteral("home"), 40, QStringLiteral(" "), &window);
    window.show();
    auto* image = framed->findChild<ModuleImageView*>();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->showsFallback());
    // The four are none.png itself, then jpg, jpeg and webp; no file exists for them, so the
    // fallback stays.
    EXPECT_EQ(image->candidates().size(), 4);
    auto* inside = qobject_cast<ServiceGradientTile*>(image->fallback());
    ASSERT_NE(inside, nullptr);
    EXPECT_TRUE(inside->isVisible());
    EXPECT_EQ(inside->iconName(), QStringLiteral("home"));

    // The cast is made on the returned widget itself: for a blank path the gradient tile is the
    // result, not a child inside a frame.
    auto* gradient = qobject_cast<ServiceGradientTile*>(plain);
    ASSERT_NE(gradient, nullptr) << "no frame, border or shadow";
    EXPECT_EQ(gradient->graphicsEffect(), nullptr);
    EXPECT_FALSE(gradient->look().framed);

    // A blank name is its fallback; an empty list too.
    auto* fallback = new QLabel(QStringLiteral("fallback"));
    // The same pointer comes back, with no wrapper around it, and is reparented to the window,
    // which then deletes it. The label is made without a parent, so a result left unparented would
    // leak.
    EXPECT_EQ(moduleImage(QStringLiteral("  "), fallback, &window), fallback);
    EXPECT_EQ(fallback->parentWidget(), &window);
    auto* second = new QLabel(QStringLiteral("fallback"));
    EXPECT_EQ(chainedAssetImage({}, second, &window), second);
}

TEST(GlassContainer, WrapsItsChildInAPanelOfRadius22WithoutPadding) {
    auto* child = new QLabel(QStringLiteral("guide"));
    // The panel has no parent, so the test deletes it; the label goes with it as its child.
    ZeltoSurface* panel = glassContainer(child);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(child->parentWidget(), panel);
    EXPECT_DOUBLE_EQ(panel->radii().topLeft, 22);
    ASSERT_NE(panel->layout(), nullptr);
    EXPECT_EQ(panel->layout()->contentsMargins(), QMargins());
    delete panel;
}
