// Placement, title-bar and argument rules of the host program.
#include "entry_arguments.h"
#include "startup_warmup.h"
#include "window_geometry.h"

#include <gtest/gtest.h>

namespace {

struct DpiCase {
    int dpi;
    QRect expected;
};

class WindowPlacement : public ::testing::TestWithParam<DpiCase> {};

TEST_P(WindowPlacement, ScalesOriginAndSizeByDpiTruncating) {
    const auto& c = GetParam();
    EXPECT_EQ(host::scaledWindowRect(host::kWindowOrigin, host::kWindowSize, c.dpi), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Dpi, WindowPlacement,
                         ::testing::Values(DpiCase{96, {10, 10, 1280, 720}}, DpiCase{120, {12, 12, 1600, 900}},
                                           DpiCase{144, {15, 15, 1920, 1080}},
                                           // 1.0625: 10.625 → 10, 1360, 765
                                           DpiCase{102, {10, 10, 1360, 765}}),
                         [](const ::testing::TestParamInfo<DpiCase>& info) {
                             return "At" + std::to_string(info.param.dpi) + "Dpi";
                         });

TEST(WindowPlacement, MinimumStaysPhysicalAtEveryRatio) {
    EXPECT_EQ(host::physicalToLogicalCeil(host::kMinimumWindowSize, 1.0), QSize(900, 650));
    EXPECT_EQ(host::physicalToLogicalCeil(host::kMinimumWindowSize, 1.5), QSize(600, 434));  // 433.3 → 434
    EXPECT_EQ(host::physicalToLogicalCeil(host::kMinimumWindowSize, 2.0), QSize(450, 325));
    // Rounded up: the physical result is never below 900 × 650.
    const QSize atOneAndQuarter = host::physicalToLogicalCeil(host::kMinimumWindowSize, 1.25);
    EXPECT_GE(atOneAndQuarter.width() * 1.25, 900);
    EXPECT_GE(atOneAndQuarter.height() * 1.25, 650);
}

TEST(TitleBarTheme, DarkExactlyWhenAppsUseLightThemeIsZero) {
    EXPECT_EQ(host::titleBarDarkMode(0u), std::optional<bool>(true));
    EXPECT_EQ(host::titleBarDarkMode(1u), std::optional<bool>(false));
    EXPECT_EQ(host::titleBarDarkMode(7u), std::optional<bool>(false));
    EXPECT_EQ(host::titleBarDarkMode(std::nullopt), std::nullopt);
}

TEST(EntryArguments, WideToUtf8ConvertsAndRejectsUnpairedSurrogates) {
    EXPECT_EQ(host::wideToUtf8(nullptr), "");
    EXPECT_EQ(host::wideToUtf8(u""), "");
    EXPECT_EQ(host::wideToUtf8(u"--flag=1"), "--flag=1");
    EXPECT_EQ(host::wideToUtf8(u"مرحبا"), "مرحبا");
    EXPECT_EQ(host::wideToUtf8(u"café"), "café");
    EXPECT_EQ(host::wideToUtf8(u"\U0001F3E0"), "\U0001F3E0");  // a pair: the house emoji
    const char16_t loneHigh[] = {u'a', 0xD83C, u'b', 0};
    const char16_t loneLow[] = {0xDFE0, 0};
    const char16_t trailingHigh[] = {u'x', 0xD83C, 0};
    EXPECT_EQ(host::wideToUtf8(loneHigh), "");
    EXPECT_EQ(host::wideToUtf8(loneLow), "");
    EXPECT_EQ(host::wideToUtf8(trailingHigh), "");
}

TEST(EntryArguments, SkipsProgramNameAndBlanksInvalidUtf8) {
    char program[] = "zelto_app";
    char arabic[] = "\xd8\xb2\xd9\x8a\xd9\x84\xd8\xaa\xd9\x88";  // زيلتو
    char invalid[] = "\xff\xfe";
    char plain[] = "--open";
    char* argv[] = {program, arabic, invalid, plain, nullptr};
    const auto args = host::collectEntryArguments(4, argv);
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0], "زيلتو");
    EXPECT_EQ(args[1], "");
    EXPECT_EQ(args[2], "--open");

    char* onlyProgram[] = {program, nullptr};
    EXPECT_TRUE(host::collectEntryArguments(1, onlyProgram).empty());
}

}  // namespace

// The start-up warm-up runs beside the UI thread where a display server keeps the UI thread waiting or
// where its threads find idle cores.
TEST(StartupWarmUp, RunsBesideTheUiThreadWhereThatGains) {
    struct Case {
        bool displayServer;
        double load;
        int cpus;
        bool parallel;
    };
    const Case cases[] = {
        {false, 0.5, 8, true}, {false, 6.0, 8, true}, {false, 6.1, 8, false}, {false, 16.0, 8, false},
        {true, 16.0, 8, true}, {false, 0.0, 2, true}, {false, 0.5, 2, false}, {false, 0.0, 1, false},
        {false, -1.0, 8, true}, {false, 3.0, 0, true},  // unknown load or CPUs: as on an idle machine
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::warmUpInParallel(c.displayServer, c.load, c.cpus, 2), c.parallel)
            << c.displayServer << " " << c.load << " on " << c.cpus;
    }
    EXPECT_GT(host::usableCpus(), 0);
    EXPECT_GE(host::onlineCpus(), host::usableCpus());
}

// The load is judged on the CPUs the process may use: held to 5 of 15, a machine-wide load of 6 leaves
// it 3 idle cores, enough for the warm-up's two threads.
TEST(StartupWarmUp, JudgesTheLoadOnTheCpusItMayUse) {
    const struct {
        double load;
        int usable;
        int online;
        double share;
    } cases[] = {
        {6.0, 5, 15, 2.0}, {6.0, 8, 8, 6.0}, {4.5, 2, 4, 2.25},
        {-1.0, 5, 15, -1.0}, {3.0, 0, 15, 3.0}, {3.0, 5, -1, 3.0},  // unknown: the load as it is
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(host::loadOnUsableCpus(c.load, c.usable, c.online), c.share)
            << c.load << " on " << c.usable << " of " << c.online;
    }
    EXPECT_TRUE(host::warmUpInParallel(false, host::loadOnUsableCpus(6.0, 5, 15), 5, 2));
}

TEST(StartupWarmUp, KnowsTheOffscreenPlatformFromTheEnvironmentOrTheArguments) {
    const bool wasSet = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    const QByteArray saved = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", "offscreen:fontconfig");
    EXPECT_TRUE(host::offscreenPlatform({}));
    EXPECT_FALSE(host::offscreenPlatform({"-platform", "xcb"}));
    qputenv("QT_QPA_PLATFORM", "xcb");
    EXPECT_FALSE(host::offscreenPlatform({}));
    EXPECT_TRUE(host::offscreenPlatform({"-platform", "offscreen"}));
    EXPECT_FALSE(host::offscreenPlatform({"-platform"}));
    qputenv("QT_QPA_PLATFORM", "offscreenish");
    EXPECT_FALSE(host::offscreenPlatform({}));
    if (wasSet) {
        qputenv("QT_QPA_PLATFORM", saved);
    } else {
        qunsetenv("QT_QPA_PLATFORM");
    }
}
