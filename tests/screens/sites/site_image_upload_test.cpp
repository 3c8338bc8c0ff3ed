// A website image is checked before anything is sent (an image file of at most 10 MB), and its preview
// draws only web addresses.
#include "screens/sites/editor/site_image_upload.h"

#include "kivo/content/cached_image.h"
#include "screens/sites/site_editor_test_support.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

TEST(SiteImageUpload, RefusesFilesThatAreNoImageOrOverTenMegabytes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = site_editor_tests::writePicture(dir.path(), QStringLiteral("villa.png"));
    // The name ends in .png but the content is text, so a check of the name alone would let it
    // through.
    const QString text = site_editor_tests::writeNotPicture(dir.path(), QStringLiteral("notes.png"));
    // The helpers return an empty path when writing fails; without this stop, the refusals below
    // would be tested on nothing.
    ASSERT_FALSE(picture.isEmpty() || text.isEmpty());
    // A real picture is grown to one byte past the limit. Its start is still a PNG, so the size is
    // what gets it refused.
    const QString big = dir.filePath(QStringLiteral("big.png"));
    ASSERT_TRUE(QFile::copy(picture, big));
    QFile grown(big);
    ASSERT_TRUE(grown.open(QIODevice::ReadWrite));
    ASSERT_TRUE(grown.resize(site_image_upload::kMaxUploadBytes + 1));
    grown.close();

    EXPECT_EQ(site_image_upload::refusal(picture), std::nullopt);
    EXPECT_EQ(site_image_upload::refusal(text),
              std::optional<QString>(QStringLiteral("This file is not an image.")));
    EXPECT_EQ(site_image_upload::refusal(big),
              std::optional<QString>(QStringLiteral("This image is over 10 MB.")));
    // A path with no file behind it gets the same message as a file that is no image.
    EXPECT_EQ(site_image_upload::refusal(dir.filePath(QStringLiteral("gone.png"))),
              std::optional<QString>(QStringLiteral("This file is not an image.")));
}

TEST(SiteImageUpload, ThePreviewDrawsOnlyWebAddresses) {
    QWidget holder;
    auto* column = new QVBoxLayout(&holder);
    site_image_upload::ImagePreview preview(column, 110);
    // Counts pictures that are not hidden. `isVisible()` would not do, because `holder` is never
    // shown and its children would all read as invisible.
    const auto shown = [&holder] {
        int count = 0;
        for (const CachedImageWidget* picture : holder.findChildren<CachedImageWidget*>()) {
            count += picture->isHidden() ? 0 : 1;
        }
        return count;
    };
    preview.show(QStringLiteral("/etc/hosts"));
    EXPECT_EQ(shown(), 0) << "a local path is never read";
    preview.show(QStringLiteral(" https://127.0.0.1:9/villa.jpg "));
    EXPECT_EQ(shown(), 1);
    // Without the surrounding spaces this is the address already shown, so no second picture may
    // be made.
    preview.show(QStringLiteral("https://127.0.0.1:9/villa.jpg"));
    EXPECT_EQ(holder.findChildren<CachedImageWidget*>().size(), 1) << "the same address keeps its picture";
    preview.show(QString());
    EXPECT_EQ(shown(), 0);
}
