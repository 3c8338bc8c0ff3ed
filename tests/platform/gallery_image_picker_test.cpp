// The desktop's image picker: the file picker in force, limited to images, and no camera.
#include "platform/desktop/gallery_image_picker.h"
#include "platform_test_support.h"
#include "support/fakes/fake_platform.h"
#include "support/fakes/scripted_services.h"

#include <gtest/gtest.h>

using namespace platform;
using platform_test::waitForErrorCode;

namespace {

// Checks that picking images is passed on to the file picker found in the registry, with a filter
// for image files, and that a camera request fails before that picker is asked. The fake picker
// gives out its queued answers one per request and keeps the options of each request, so the tests
// can compare both the answers and the way they were asked for.
TEST(GalleryImagePicker, AsksTheFilePickerInForceForImageFilesOnly) {
    fakes::FakePlatform platform;
    desktop::GalleryImagePicker picker(platform.registry());
    // Two answers are queued for four requests; the last two find the queue empty, which stands
    // for a user who cancels.
    platform.filePicker().queueFiles({"/tmp/a.png"});
    platform.filePicker().queueFiles({"/tmp/b.jpg", "/tmp/c.webp"});

    EXPECT_EQ(QCoro::waitFor(picker.pickImage(ImageSource::gallery)), std::optional<QString>("/tmp/a.png"));
    EXPECT_EQ(QCoro::waitFor(picker.pickImages()), QStringList({"/tmp/b.jpg", "/tmp/c.webp"}));
    // Cancelled: nothing.
    EXPECT_EQ(QCoro::waitFor(picker.pickImage(ImageSource::gallery)), std::nullopt);
    EXPECT_TRUE(QCoro::waitFor(picker.pickImages()).isEmpty());

    const auto& requests = platform.filePicker().requests();
    // Cancelled requests count too. The size is asserted before the list is indexed.
    ASSERT_EQ(requests.size(), 4);
    EXPECT_FALSE(requests[0].options.allowMultiple);
    EXPECT_TRUE(requests[1].options.allowMultiple);
    ASSERT_EQ(requests[0].options.nameFilters.size(), 1);
    const QString filter = requests[0].options.nameFilters.constFirst();
    for (const char* pattern : {"*.jpg", "*.jpeg", "*.png", "*.bmp", "*.webp", "*.gif", "*.tif", "*.tiff", "*.apng"}) {
        EXPECT_TRUE(filter.contains(QLatin1String(pattern))) << pattern;
    }
    // A catch-all pattern would let any file through beside the image patterns.
    EXPECT_FALSE(filter.contains(QLatin1String("*.*")));
}

TEST(GalleryImagePicker, HasNoCameraAndRefusesACameraRequestWithoutAskingTheUser) {
    fakes::FakePlatform platform;
    desktop::GalleryImagePicker picker(platform.registry());
    // This file would be handed out if the picker were asked, so the camera request cannot fail
    // merely for want of an answer.
    platform.filePicker().queueFiles({"/tmp/a.png"});

    EXPECT_FALSE(picker.hasCamera());
    EXPECT_EQ(waitForErrorCode(picker.pickImage(ImageSource::camera)), QString(kErrorUnavailable));
    EXPECT_TRUE(platform.filePicker().requests().isEmpty());
}

TEST(GalleryImagePicker, AnswersCancelledWhenNoFilePickerIsRegistered) {
    // Without a picker the result looks like a cancelled choice and not like an error.
    Registry empty;
    desktop::GalleryImagePicker picker(empty);
    EXPECT_EQ(QCoro::waitFor(picker.pickImage(ImageSource::gallery)), std::nullopt);
    EXPECT_TRUE(QCoro::waitFor(picker.pickImages()).isEmpty());
}

// The fake behaves as the desktop does, so screens' tests see the same camera failure.
TEST(FakeImagePicker, MirrorsTheDesktopUntilGivenACamera) {
    fakes::FakePlatform platform;
    auto& picker = platform.imagePicker();
    EXPECT_EQ(waitForErrorCode(picker.pickImage(ImageSource::camera)), QString(kErrorUnavailable));
    picker.setHasCamera(true);
    picker.queueImages({"/tmp/photo.jpg"});
    EXPECT_EQ(QCoro::waitFor(picker.pickImage(ImageSource::camera)), std::optional<QString>("/tmp/photo.jpg"));
    // The refused camera request is recorded as well as the one that succeeded.
    EXPECT_EQ(picker.requests().size(), 2);
}

}  // namespace
