// Appearance settings: the resolve policy, stored-value read rules, clamps, write order and reset.
#include "platform/platform_services.h"
#include "support/fakes/fake_platform.h"
#include "ui/appearance/appearance_controller.h"

#include <QCoreApplication>
#include <QFuture>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace keys = appearance_keys;
using Pref = ZeltoAppearancePreference;
using Target = ZeltoRuntimeTarget;

namespace {

// gtest builds a new fixture object for each test, so every test starts with its own fake
// platform. The controllers take no arguments and find their preference store through the global
// registry, which is why SetUp installs the fake's. TearDown runs before the platform member is
// destroyed and clears the global, so it is not left pointing at a dead object.
class AppearanceControllerTest : public ::testing::Test {
protected:
    void SetUp() override { platform_services::setRegistry(&platform.registry()); }
    void TearDown() override { platform_services::setRegistry(nullptr); }

    // Runs the event loop while waiting instead of blocking, so work queued to this thread can
    // finish the future. There is no time limit: pass only futures that do complete.
    static void settle(const QFuture<void>& future) {
        while (!future.isFinished()) {
            QCoreApplication::processEvents();
        }
    }
    // Per-target settings carry the target's name in their key, as in
    // zelto_reduce_transparency.android. These tests expect the controller to read and write the
    // windows ones.
    QString key(const char* base) { return keys::settingKey(base, Target::windows); }
    fakes::MemoryPreferenceStore& store() { return platform.preferences(); }

    fakes::FakePlatform platform;
};

}  // namespace

TEST(AppearancePolicy, ResolvesByFirstMatchingRule) {
    struct Case {
        Pref preference;
        bool reduceEffects;
        bool reduceTransparency;
        Target target;
        ZeltoResolvedAppearance expected;
    };
    const auto glass = ZeltoResolvedAppearance::glass;
    const auto solid = ZeltoResolvedAppearance::solid;
    // The first four rows leave the choice to the target, the next three choose explicitly, and
    // the last two show that either reduce switch beats a chosen glass. On the target "other" even
    // an explicit glass gives solid.
    const Case cases[] = {
        {Pref::platformDefault, false, false, Target::windows, solid},
        {Pref::platformDefault, false, false, Target::android, glass},
        {Pref::platformDefault, false, false, Target::iOS, glass},
        {Pref::platformDefault, false, false, Target::other, solid},
        {Pref::glass, false, false, Target::windows, glass},
        {Pref::glass, false, false, Target::other, solid},
        {Pref::solid, false, false, Target::android, solid},
        {Pref::glass, true, false, Target::windows, solid},
        {Pref::glass, false, true, Target::iOS, solid},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZeltoAppearancePolicy::resolve(c.preference, c.reduceEffects, c.reduceTransparency, c.target),
                  c.expected)
            << int(c.preference) << c.reduceEffects << c.reduceTransparency << int(c.target);
    }
}

TEST(AppearanceData, UsesGlassOnlyForChromeOverviewAndOverlayWhileGlassIsInEffect) {
    ZeltoAppearanceData data;
    data.appearance = ZeltoResolvedAppearance::glass;
    EXPECT_TRUE(data.usesGlassFor(ZeltoSurfaceRole::overlay));
    EXPECT_TRUE(data.usesGlassFor(ZeltoSurfaceRole::chrome));
    EXPECT_FALSE(data.usesGlassFor(ZeltoSurfaceRole::input));
    EXPECT_FALSE(data.usesGlassFor(ZeltoSurfaceRole::mapMedia));
    // The appearance field still says glass here and only the flag changes, so usesGlassFor has to
    // check the flag itself and not rely on a resolved appearance.
    data.reduceTransparency = true;
    EXPECT_FALSE(data.usesGlassFor(ZeltoSurfaceRole::overlay));
    EXPECT_FALSE(ZeltoAppearanceData::fallback().usesGlassFor(ZeltoSurfaceRole::overview));
}

// Missing keys are not an error. The platform default comes out solid because the target is
// windows; on android or iOS the policy table gives glass for the same preference.
TEST_F(AppearanceControllerTest, NoStoredKeysGiveTheDefaultsAndASolidLook) {
    ZeltoAppearanceController controller;
    settle(controller.initialize());
    const ZeltoAppearanceData data = controller.data();
    EXPECT_EQ(data.preference, Pref::platformDefault);
    EXPECT_FALSE(data.reduceEffects);
    EXPECT_FALSE(data.reduceTransparency);
    EXPECT_TRUE(data.ambientBackground);
    EXPECT_EQ(data.glassIntensity, 0.0);
    EXPECT_EQ(data.blur, 0.0);
    EXPECT_DOUBLE_EQ(data.textScale, 0.9);
    EXPECT_EQ(data.appearance, ZeltoResolvedAppearance::solid);
    EXPECT_TRUE(controller.isInitialized());
    EXPECT_FALSE(controller.lastError());
}

TEST_F(AppearanceControllerTest, StoredValuesAreClampedAndUnusableOnesFallBack) {
    // Out-of-range numbers are pulled to the nearest limit: a blur of 100 becomes 32 and a text
    // scale of 0.5 becomes 0.9, which is also the default scale.
    ASSERT_TRUE(store().setDouble(key(keys::kGlassBlur), 100.0));
    ASSERT_TRUE(store().setDouble(key(keys::kTextScale), 0.5));
    // Values of the wrong type are not converted: the text "0.5" leaves the intensity at 0.0 and
    // the text "true" leaves the switch off. The capitalised "Glass" is not accepted as a
    // preference either.
    ASSERT_TRUE(store().setText(key(keys::kGlassIntensity), QStringLiteral("0.5")));
    ASSERT_TRUE(store().setText(key(keys::kPreference), QStringLiteral("Glass")));
    ASSERT_TRUE(store().setText(key(keys::kReduceEffects), QStringLiteral("true")));
    ASSERT_TRUE(store().setBool(QStringLiteral("zelto_reduce_transparency.android"), true));
    ZeltoAppearanceController controller;
    settle(controller.initialize());
    const ZeltoAppearanceData data = controller.data();
    EXPECT_EQ(data.blur, 32.0);
    EXPECT_DOUBLE_EQ(data.textScale, 0.9);
    EXPECT_EQ(data.glassIntensity, 0.0);
    EXPECT_EQ(data.preference, Pref::platformDefault);
    EXPECT_FALSE(data.reduceEffects);
    EXPECT_FALSE(data.reduceTransparency) << "keys of another target are never read";
}

TEST_F(AppearanceControllerTest, AStoredWholeNumberReadsAsAReal) {
    // Unlike text, an integer is accepted for a real setting. If it were refused, the intensity
    // would fall back to 0.0 instead of 1.0.
    ASSERT_TRUE(store().setInt(key(keys::kGlassIntensity), 1));
    ZeltoAppearanceController controller;
    settle(controller.initialize());
    EXPECT_EQ(controller.data().glassIntensity, 1.0);
}

TEST_F(AppearanceControllerTest, SettingsSurviveARestart) {
    {
        // The first controller is destroyed at the end of this block, so whatever the second one
        // reports can have come only through the store.
        ZeltoAppearanceController first;
        settle(first.initialize());
        first.setPreference(Pref::glass);
        first.setAmbientBackground(false);
        first.setIntensity(0.4);
        // Waiting for the last write is enough, because writes finish in call order and the three
        // futures dropped above are done by then. The scale of 2.0 is clamped to 1.3.
        settle(first.setTextScale(2.0));
        EXPECT_FALSE(first.lastError());
    }
    ZeltoAppearanceController second;
    settle(second.initialize());
    const ZeltoAppearanceData data = second.data();
    EXPECT_EQ(data.preference, Pref::glass);
    EXPECT_EQ(data.appearance, ZeltoResolvedAppearance::glass);
    EXPECT_FALSE(data.ambientBackground);
    EXPECT_DOUBLE_EQ(data.glassIntensity, 0.4);
    EXPECT_DOUBLE_EQ(data.textScale, 1.3);
    // The schema number has no target in its key. Nothing here runs the migration, so it is
    // written along with the settings.
    EXPECT_EQ(store().getInt(QString::fromLatin1(keys::kSchema)), 2);
}

TEST_F(AppearanceControllerTest, EachChangeNotifiesAtOnceAndAgainAfterItsWrite) {
    ZeltoAppearanceController controller;
    settle(controller.initialize());
    int notifications = 0;
    auto subscription = controller.subscribe([&] { ++notifications; });
    QFuture<void> write = controller.setBlur(10);
    // The setter updates the data and notifies before it returns, while the write waits for the
    // event loop. No events run between the call and settle, so the store cannot hold the key yet.
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(controller.data().blur, 10.0) << "visible before it is stored";
    EXPECT_FALSE(store().contains(key(keys::kGlassBlur)));
    settle(write);
    EXPECT_EQ(notifications, 2);
    EXPECT_EQ(store().getDouble(key(keys::kGlassBlur)), 10.0);
}

TEST_F(AppearanceControllerTest, NonFiniteNumbersChangeNothingAndNotifyNobody) {
    ZeltoAppearanceController controller;
    settle(controller.initialize());
    int notifications = 0;
    auto subscription = controller.subscribe([&] { ++notifications; });
    // The returned future is already finished, so no settle is needed. The check for finite
    // numbers must come before the clamp: clamping infinity would give a blur of 32 instead of
    // leaving 0.0.
    EXPECT_TRUE(controller.setBlur(std::numeric_limits<double>::quiet_NaN()).isFinished());
    EXPECT_TRUE(controller.setBlur(std::numeric_limits<double>::infinity()).isFinished());
    EXPECT_TRUE(controller.setTextScale(-std::numeric_limits<double>::infinity()).isFinished());
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(controller.data().blur, 0.0);
    EXPECT_EQ(store().writeCount(), 0);
}

TEST_F(AppearanceControllerTest, QuickChangesAreWrittenInCallOrder) {
    ZeltoAppearanceController controller;
    settle(controller.initialize());
    // This future is dropped on purpose. If the two writes could overtake each other, the store
    // might end with 10 although 20 was set last.
    controller.setBlur(10);
    settle(controller.setBlur(20));
    EXPECT_EQ(store().getDouble(key(keys::kGlassBlur)), 20.0);
}

TEST_F(AppearanceControllerTest, ReduceTransparencyTurnsChosenGlassSolidUntilItIsOff) {
    ZeltoAppearanceController controller;
    settle(controller.initialize());
    controller.setPreference(Pref::glass);
    controller.setReduceTransparency(true);
    // The appearance is resolved again inside the setter, so nothing has to settle first. The
    // glass preference itself is kept, which is why turning the switch off brings glass back
    // without choosing it again.
    EXPECT_EQ(controller.data().appearance, ZeltoResolvedAppearance::solid);
    controller.setReduceTransparency(false);
    EXPECT_EQ(controller.data().appearance, ZeltoResolvedAppearance::glass);
}

TEST_F(AppearanceControllerTest, AFailedWriteKeepsTheValueReportsTheErrorAndTheNextSuccessClearsIt) {
    ZeltoAppearanceController controller;
    settle(controller.initialize());
    store().failWrites();
    settle(controller.setReduceEffects(true));
    EXPECT_TRUE(controller.data().reduceEffects);
    ASSERT_TRUE(controller.lastError());
    EXPECT_EQ(*controller.lastError(), QStringLiteral("Appearance preferences were not saved."));
    store().allowWrites();
    // The same value is set again, and it must still be written: a setter that skipped unchanged
    // values would leave the store without the setting and the old error in place.
    settle(controller.setReduceEffects(true));
    EXPECT_FALSE(controller.lastError());
}

TEST_F(AppearanceControllerTest, ResetRemovesTheSettingsButKeepsSchemaAndLegacyKeys) {
    // The migration is what creates the two legacy keys, so it has to run before the checks below
    // that reset leaves them alone.
    settle(migrateZeltoAppearance());
    ZeltoAppearanceController controller;
    settle(controller.initialize());
    controller.setPreference(Pref::solid);
    settle(controller.setBlur(12));
    // Counting starts after the earlier writes have settled, so their notifications are not mixed
    // in with the two that come from reset.
    int notifications = 0;
    auto subscription = controller.subscribe([&] { ++notifications; });
    settle(controller.reset());
    EXPECT_EQ(notifications, 2);
    // A controller that was never initialized holds the plain defaults, which makes it the
    // reference for the state after reset.
    EXPECT_EQ(controller.data(), ZeltoAppearanceController().data());
    EXPECT_FALSE(store().contains(key(keys::kPreference)));
    EXPECT_FALSE(store().contains(key(keys::kGlassBlur)));
    EXPECT_TRUE(store().contains(QString::fromLatin1(keys::kSchema)));
    EXPECT_EQ(store().getInt(QString::fromLatin1(keys::kLegacyThemeStyle)), 3);
    EXPECT_EQ(store().getBool(QString::fromLatin1(keys::kLegacyUseGlassEffect)), false);
}

// The migration runs on every start, before the first frame: once the legacy keys hold their values, it
// leaves the preference file alone.
TEST_F(AppearanceControllerTest, TheLegacyKeysAreWrittenOnlyWhenTheyDiffer) {
    settle(migrateZeltoAppearance());
    const int afterFirst = store().writeCount();
    EXPECT_GT(afterFirst, 0);
    settle(migrateZeltoAppearance());
    EXPECT_EQ(store().writeCount(), afterFirst);
    // Puts a differing value behind the migration's back. The next run must restore false, while
    // the theme style keeps its 3.
    ASSERT_TRUE(store().setBool(QString::fromLatin1(keys::kLegacyUseGlassEffect), true));
    settle(migrateZeltoAppearance());
    EXPECT_EQ(store().getBool(QString::fromLatin1(keys::kLegacyUseGlassEffect)), false);
    EXPECT_EQ(store().getInt(QString::fromLatin1(keys::kLegacyThemeStyle)), 3);
}

TEST_F(AppearanceControllerTest, AFailedRemovalDuringResetSaysSo) {
    ZeltoAppearanceController controller;
    settle(controller.initialize());
    // The blur is stored before writes start failing, so reset has a real key to remove. The data
    // still returns to the defaults when the removal fails, and the message differs from the one
    // for a failed save.
    settle(controller.setBlur(12));
    store().failWrites();
    settle(controller.reset());
    ASSERT_TRUE(controller.lastError());
    EXPECT_EQ(*controller.lastError(), QStringLiteral("Could not reset appearance."));
    EXPECT_EQ(controller.data().blur, 0.0);
}

TEST_F(AppearanceControllerTest, ASecondInitializeDoesNotReadTheStoreAgain) {
    ZeltoAppearanceController controller;
    settle(controller.initialize());
    // Written straight to the store, past the controller. A second read would turn the blur into
    // 8.0; keeping 0.0 shows that later calls to initialize leave the data in memory alone.
    ASSERT_TRUE(store().setDouble(key(keys::kGlassBlur), 8.0));
    settle(controller.initialize());
    EXPECT_EQ(controller.data().blur, 0.0);
}

TEST_F(AppearanceControllerTest, WithoutAPreferenceStoreStartUpKeepsDefaultsAndRecordsTheError) {
    // Undoes SetUp before the controller exists, so no store can be found. Start-up must still
    // complete and count as initialized, with the problem visible through lastError.
    platform_services::setRegistry(nullptr);
    ZeltoAppearanceController controller;
    settle(controller.initialize());
    EXPECT_TRUE(controller.isInitialized());
    EXPECT_TRUE(controller.lastError());
    EXPECT_DOUBLE_EQ(controller.data().textScale, 0.9);
}

TEST_F(AppearanceControllerTest, ADisposedControllerNoLongerNotifies) {
    ZeltoAppearanceController controller;
    settle(controller.initialize());
    int notifications = 0;
    auto subscription = controller.subscribe([&] { ++notifications; });
    // Disposing silences both notifications of a change, the immediate one and the one after the
    // write. The setter still updates the data and its future still finishes, otherwise settle
    // would not return.
    controller.dispose();
    settle(controller.setBlur(3));
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(controller.data().blur, 3.0);
}
