// The screenshot picker: single and multiple selection, the camera's photo first, Remove Image, removal
// with and without confirmation, and files refused before they are read.
#include "help_desk_test_support.h"

#include "screens/help_desk/image_picker_state.h"
#include "support/fakes/scripted_services.h"

using namespace help_desk_tests;
using Choice = ImagePickerState::Choice;

namespace {

// Pickers built here report through their hooks into the fields of this fixture, which the tests
// compare with state->files(). A test first queues the platform's images and fills `choices`, then
// runs openPicker() once for each choice.
class ImagePickerTest : public HelpDeskFixture {
protected:
    // A picker whose dialog answers `choices` in turn.
    std::unique_ptr<ImagePickerState> picker(bool multiple) {
        // The hooks hold `this`, so a picker must not outlive the fixture; the tests keep it in a
        // local variable.
        ImagePickerState::Hooks hooks;
        hooks.chooseSource = [this](bool hasImage) -> QCoro::Task<std::optional<Choice>> {
            removeOffered = hasImage;
            std::optional<Choice> next;
            // Once the choices run out the answer is an empty optional, the same as a dismissed
            // dialog.
            if (!choices.empty()) {
                next = choices.front();
                choices.erase(choices.begin());
            }
            co_return next;
        };
        hooks.refused = [this](const QString& message) { refusals << message; };
        hooks.imagesChanged = [this](const QStringList& files) { reported.push_back(files); };
        hooks.imageRemoved = [this](const QString& path) { removed << path; };
        // The function is copied at this point, so a test has to set `confirm` before it calls
        // picker(). Left empty, images are removed without a question.
        hooks.confirmRemove = confirm;
        return std::make_unique<ImagePickerState>(multiple, std::move(hooks));
    }

    std::vector<std::optional<Choice>> choices;
    // Holds what the latest dialog was told; earlier values are overwritten.
    bool removeOffered = false;
    QStringList refusals;
    std::vector<QStringList> reported;
    QStringList removed;
    std::function<QCoro::Task<bool>(const QString&)> confirm;
};

}  // namespace

TEST_F(ImagePickerTest, SingleModeKeepsTheLastGalleryImageAndADesktopCameraChangesNothing) {
    auto state = picker(false);
    const QString a = file("a.png");
    const QString b = file("b.jpg");
    // Each queueImages() call serves one visit to the gallery: a.png for the first, b.jpg for the
    // second, which replaces it in single mode.
    platform.imagePicker().queueImages({a});
    platform.imagePicker().queueImages({b});
    choices = {Choice::gallery, Choice::gallery};
    ASSERT_TRUE(run(state->openPicker()).ok());
    ASSERT_TRUE(run(state->openPicker()).ok());
    EXPECT_EQ(state->files(), QStringList({b}));
    EXPECT_EQ(state->badge(), QStringLiteral("1"));
    // The second dialog opened with a.png already picked, so it was told that there is an image to
    // remove.
    EXPECT_TRUE(removeOffered) << "Remove Image once an image is picked";

    // A camera asked for anyway changes nothing and says why.
    choices = {Choice::camera};
    // Cancelled or refused choices must not reach imagesChanged, so the number of reports is
    // compared, not only the files.
    const auto before = reported.size();
    ASSERT_TRUE(run(state->openPicker()).ok());
    EXPECT_EQ(state->files(), QStringList({b}));
    EXPECT_EQ(reported.size(), before);
    EXPECT_EQ(refusals.size(), 1);

    // Dismissed: no callback.
    choices = {std::nullopt};
    ASSERT_TRUE(run(state->openPicker()).ok());
    EXPECT_EQ(reported.size(), before);
}

TEST_F(ImagePickerTest, MultipleModePutsTheCameraPhotoFirstAndRemoveImageClearsAll) {
    platform.imagePicker().setHasCamera(true);
    auto state = picker(true);
    const QStringList three = {file("1.png"), file("2.png"), file("3.png")};
    const QString photo = file("photo.jpg");
    const QStringList more = {file("4.png"), file("5.png")};
    platform.imagePicker().queueImages(three);
    platform.imagePicker().queueImages({photo});
    platform.imagePicker().queueImages(more);
    choices = {Choice::gallery, Choice::camera, Choice::gallery};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(run(state->openPicker()).ok());
    }
    // The photo goes before the three images picked earlier, while the later gallery batch is
    // appended: 1 + 3 + 2 makes the badge 6.
    EXPECT_EQ(state->files(), QStringList({photo}) + three + more);
    EXPECT_EQ(state->badge(), QStringLiteral("6"));

    // Removing the second reports its path, then the rest in order.
    ASSERT_TRUE(run(state->removeAt(1)).ok());
    EXPECT_EQ(removed, QStringList({three[0]}));
    EXPECT_EQ(reported.back(), QStringList({photo, three[1], three[2]}) + more);

    choices = {Choice::remove};
    ASSERT_TRUE(run(state->openPicker()).ok());
    EXPECT_TRUE(state->files().isEmpty());
    EXPECT_TRUE(reported.back().isEmpty());
}

TEST_F(ImagePickerTest, CancelInTheRemovalQuestionKeepsTheImage) {
    // The hook reads `answer` by reference each time it is asked, so the same picker can be told
    // no first and yes afterwards.
    bool answer = false;
    confirm = [&answer](const QString&) -> QCoro::Task<bool> { co_return answer; };
    auto state = picker(false);
    const QString a = file("a.png");
    platform.imagePicker().queueImages({a});
    choices = {Choice::gallery};
    ASSERT_TRUE(run(state->openPicker()).ok());
    ASSERT_TRUE(run(state->removeAt(0)).ok());
    EXPECT_EQ(state->files(), QStringList({a})) << "Cancel keeps it";
    EXPECT_TRUE(removed.isEmpty());
    answer = true;
    ASSERT_TRUE(run(state->removeAt(0)).ok());
    EXPECT_TRUE(state->files().isEmpty());
}

TEST_F(ImagePickerTest, FilesThatAreNotImagesOrOverTenMegabytesAreRefusedBeforeTheyAreRead) {
    auto state = picker(true);
    const QString good = file("ok.png");
    const QString pdf = file("contract.pdf");
    // One byte over the limit, the smallest size that has to be refused.
    const QString huge = file("huge.png", ImagePickerState::kMaxBytes + 1);
    const QString missing = folder.filePath("gone.png");
    // The good file stands between bad ones: a refusal skips only its own file and the rest of the
    // batch goes on. Refusals come in the order of the files, so [0] is the PDF and [1] the file
    // that is too large.
    platform.imagePicker().queueImages({pdf, good, huge, missing});
    choices = {Choice::gallery};
    ASSERT_TRUE(run(state->openPicker()).ok());
    EXPECT_EQ(state->files(), QStringList({good}));
    ASSERT_EQ(refusals.size(), 3);
    EXPECT_TRUE(refusals[0].contains(QLatin1String("contract.pdf")));
    EXPECT_TRUE(refusals[1].contains(QLatin1String("10 MB")));
}
