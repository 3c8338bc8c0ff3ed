// The application's start inside a content slot: a preference store that cannot write ends start-up on
// the storage-failure screen (never a blank content area), and "Try again" goes on once it can.
// Its own suite: the start builds process-wide objects (routing, stores) that no other test may share.
#include "locale/app_language.h"
#include "locale/main.h"
#include "locale/ui_defaults.h"
#include "main/app_main.h"
#include "networks/network_task_driver.h"
#include "screens/storage_failure/storage_failure_screen.h"
#include "support/fakes/fake_platform.h"
#include "ui/controls/liquid_button.h"
#include "store/app_store.h"
#include "support/test_paths.h"
#include "utils/toast_rules.h"

#include <QPointer>
#include <QVBoxLayout>

using network_tests::pumpUntil;
using namespace std::chrono_literals;

// A preference store that cannot write used to stop start-up with a blank content area.
TEST(AppStart, UnwritablePreferencesEndStartUpOnTheStorageFailureScreenAndTryAgainGoesOn) {
    fakes::FakePlatform platform;
    platform.preferences().failWrites(QStringLiteral("No space left on device"));
    // The host's first write of the run (the device id) has failed already.
    ASSERT_FALSE(platform.preferences().setText(QStringLiteral("device_id"), QStringLiteral("d-1")));
    QWidget window;
    window.resize(1280, 720);
    auto* slot = new QWidget(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(slot);
    window.show();

    app_main::StartOptions options;
    options.dataDir = test_paths::source(QStringLiteral("assets"));
    options.platform = &platform.registry();
    options.contentSlot = slot;
    QString error;
    ASSERT_TRUE(app_main::start(options, &error)) << error.toStdString();
    ASSERT_TRUE(pumpUntil([&] { return slot->findChild<StorageFailureScreen*>() != nullptr; }, 10s));
    auto* screen = slot->findChild<StorageFailureScreen*>();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(screen->state().failure().filePath.endsWith(QStringLiteral("preferences.json")));
    EXPECT_EQ(screen->state().failure().reason, QStringLiteral("No space left on device"));
    EXPECT_EQ(app_main::rootBoundary(), nullptr);

    // Trying again while the disk is still full shows the screen again.
    const QPointer<StorageFailureScreen> first(screen);
    screen->retryButton()->activate();
    ASSERT_TRUE(pumpUntil([&] {
        auto* again = slot->findChild<StorageFailureScreen*>();
        return first.isNull() && again != nullptr && again->isVisible();
    }, 10s));
    screen = slot->findChild<StorageFailureScreen*>();
    EXPECT_EQ(app_main::rootBoundary(), nullptr);

    // The utility layer's settings as a run might leave them; the start puts its own in place.
    common::UiUtilityDefaults changed;
    changed.secondaryTextSize = 30;
    common::setUiUtilityDefaults(changed);
    platform.preferences().allowWrites();
    screen->retryButton()->activate();
    EXPECT_TRUE(pumpUntil([&] { return app_main::rootBoundary() != nullptr; }, 10s)) << "start-up ran again";
    EXPECT_EQ(common::uiUtilityDefaults(), common::UiUtilityDefaults{});
    EXPECT_EQ(common::uiUtilityDefaults().secondaryTextSize, 12);
    EXPECT_EQ(common::selectableLanguages(), common::languageList());
    EXPECT_EQ(toasts::center().theme().background,
              toast_rules::themeFor(main::appStore().isDarkMode()).background);
    EXPECT_TRUE(pumpUntil([&] { return slot->findChild<StorageFailureScreen*>() == nullptr; }));
    // The rest of the start follows the first frame; it ends before the test does.
    app_main::firstFrameDrawn();
    QTest::qWait(200);
    app_main::stop();
}
