// The maps shell and the map host offscreen: the layouts at 1099 and 1100 px, lazy kept pages, the
// guide button, the generation chosen by the module controls (off: the launches list alone and the
// unavailable notice), and a change of generation replacing the page.
#include "screens/maps/launches/launches_list_page.h"
#include "screens/maps/map_experience_host.h"
#include "screens/maps/maps_pages.h"
#include "screens/maps/maps_shell.h"
#include "screens/maps/project_map/project_map_page.h"
#include "services/module_controls_test_support.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

using module_controls_test::ModuleControlsFixture;

// The mode is pasted into the JSON without escaping, so it must hold no quotes or backslashes.
// rollout("off") gives one maps.rollout row whose meta.modes.windows is "off".
std::string rollout(std::string_view mode) {
    return R"([{"module_key":"maps.rollout","status":"enabled","platform":"all","meta":{"modes":{"windows":")" +
           std::string(mode) + R"("}}}])";
}

// isVisibleTo asks whether the widget would show if the given ancestor did, so tests can check a
// shell that is never put on screen. A null widget counts as not shown, which lets a findChild
// result be passed in directly.
bool shown(const QWidget* widget, const QWidget* in) {
    return widget != nullptr && widget->isVisibleTo(in);
}

class MapsShellWidgetTest : public ModuleControlsFixture {
protected:
    // Runs after each test body, even one that a failed ASSERT cut short. The v3 builder installed
    // in the last test captures a local by reference, so it must not outlive that test.
    ~MapsShellWidgetTest() override { maps_pages::resetForTests(); }

    // The answer has to be in place before the refresh that fetches it.
    void useMode(std::string_view mode) {
        serve(rollout(mode));
        refreshNow();
    }
    // Qt holds back the resize event of a hidden widget until it is shown, so tests call rebuild()
    // themselves after this to have the layout follow the new width.
    static void sized(QWidget& widget, int width) {
        widget.resize(width, 800);
        QApplication::processEvents();
    }
};

TEST_F(MapsShellWidgetTest, NarrowBelow1100WithTheTabBarAndDesktopFrom1100WithTheRail) {
    MapsShell shell;
    sized(shell, 1099);
    shell.rebuild();
    EXPECT_EQ(shell.layoutMode(), MapsShellLayout::narrow);
    EXPECT_TRUE(shown(shell.findChild<QWidget*>(u"MapsTabBar"_qs), &shell));
    EXPECT_FALSE(shown(shell.findChild<QWidget*>(u"MapsRail"_qs), &shell));
    sized(shell, 1100);
    shell.rebuild();
    EXPECT_EQ(shell.layoutMode(), MapsShellLayout::desktop);
    EXPECT_FALSE(shown(shell.findChild<QWidget*>(u"MapsTabBar"_qs), &shell));
    EXPECT_TRUE(shown(shell.findChild<QWidget*>(u"MapsRail"_qs), &shell));
    // The map page sits beside the rail, not under it.
    ASSERT_NE(shell.page(0), nullptr);
    EXPECT_EQ(shell.page(0)->geometry().left(), MapsShellState::kRailWidth);
}

TEST_F(MapsShellWidgetTest, LaunchesIsBuiltOnFirstSelectionAndKeptWithTheGuideOnlyOffTheMapTab) {
    MapsShell shell;
    sized(shell, 1200);
    shell.rebuild();
    // page() gives null for a tab that has not been selected yet, while the map tab below already
    // has its host.
    EXPECT_EQ(shell.page(MapsShellState::kLaunchesTab), nullptr);
    EXPECT_FALSE(shown(shell.guideButton(), &shell));
    auto* host = qobject_cast<MapExperienceHost*>(shell.page(MapsShellState::kMapTab));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->mode(), MapExperienceMode::classic);
    EXPECT_EQ(host->page()->objectName(), u"maps-classic"_qs);

    shell.select(MapsShellState::kLaunchesTab);
    QWidget* launches = shell.page(MapsShellState::kLaunchesTab);
    ASSERT_NE(launches, nullptr);
    EXPECT_NE(dynamic_cast<MapsTabRefreshable*>(launches), nullptr);
    EXPECT_TRUE(shown(launches, &shell));
    EXPECT_FALSE(shown(host, &shell));
    EXPECT_TRUE(shown(shell.guideButton(), &shell));
    shell.select(MapsShellState::kMapTab);
    // Comparing pointers proves that the same page objects survived the switch and were not built
    // again.
    EXPECT_EQ(shell.page(MapsShellState::kLaunchesTab), launches);
    EXPECT_EQ(shell.page(MapsShellState::kMapTab), host);
    EXPECT_FALSE(shown(shell.guideButton(), &shell));
}

TEST_F(MapsShellWidgetTest, TheGuideButtonCoversNoControlOfTheLaunchesPageInEitherDirection) {
    for (const bool arabic : {false, true}) {
        // Language and layout direction are separate global settings, and both are needed for a
        // real right-to-left pass.
        DesignContext::instance().setLanguageCode(arabic ? u"ar"_qs : u"en"_qs);
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        // 1099: tab bar, app bar with the filter button; 1100: rail; 1300: the page's own wide layout.
        for (const int width : {1099, 1100, 1300}) {
            MapsShell shell;
            sized(shell, width);
            // Unlike the other tests, this one compares real geometry between nested widgets, so
            // the shell is shown to have its layouts applied.
            shell.show();
            shell.rebuild();
            shell.select(MapsShellState::kLaunchesTab);
            QApplication::processEvents();
            QWidget* launches = shell.page(MapsShellState::kLaunchesTab);
            ASSERT_NE(launches, nullptr);
            ASSERT_TRUE(shown(shell.guideButton(), &shell));
            // Both rectangles are mapped into the shell's coordinates, since positions relative to
            // different parents could not be compared.
            const QRect guide(shell.guideButton()->mapTo(&shell, QPoint(0, 0)), shell.guideButton()->size());
            int controls = 0;
            for (QWidget* child : launches->findChildren<QWidget*>()) {
                const bool control = qobject_cast<TapControl*>(child) != nullptr || qobject_cast<QLineEdit*>(child);
                // Controls hidden in the current layout are skipped because their geometry takes
                // up no space the user can see.
                if (!control || !child->isVisibleTo(&shell)) {
                    continue;
                }
                ++controls;
                const QRect at(child->mapTo(&shell, QPoint(0, 0)), child->size());
                // Rectangles that merely touch do not intersect: a control covering x 0 to 99
                // passes beside a button starting at 100.
                EXPECT_FALSE(at.intersects(guide)) << (arabic ? "ar " : "en ") << width << " "
                                                   << child->accessibleName().toStdString();
            }
            // Without this count the loop would pass on a page where it found no controls at all.
            EXPECT_GT(controls, 2);
        }
    }
    // The last pass is Arabic, and these process-wide settings would carry over into later tests.
    DesignContext::instance().setLanguageCode(u"en"_qs);
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(MapsShellWidgetTest, ModeOffShowsTheLaunchesListAloneAndTheHostItsNotice) {
    useMode("off");
    MapsShell shell;
    // At 1300 px the width alone would give the desktop layout, so launchesOnly can only come from
    // the mode.
    sized(shell, 1300);
    shell.rebuild();
    EXPECT_EQ(shell.layoutMode(), MapsShellLayout::launchesOnly);
    // No select() call is needed here: rebuild() alone has to bring up the launches page.
    EXPECT_TRUE(shown(shell.page(MapsShellState::kLaunchesTab), &shell));
    EXPECT_FALSE(shown(shell.findChild<QWidget*>(u"MapsRail"_qs), &shell));
    EXPECT_FALSE(shown(shell.findChild<QWidget*>(u"MapsTabBar"_qs), &shell));
    EXPECT_FALSE(shown(shell.guideButton(), &shell));

    // The host is built directly, because the shell shows only the launches list in this mode.
    MapExperienceHost quiet(MapPageOptions{});
    ASSERT_NE(qobject_cast<MapsUnavailable*>(quiet.page()), nullptr);
    QStringList texts;
    for (const QLabel* label : quiet.findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(u"Maps are currently unavailable."_qs));
    EXPECT_TRUE(texts.contains(u"Launches and Intelligence remain available."_qs));
    // Finds the control by its accessible name, so the match depends on the English text.
    const auto backOf = [](const QWidget& host) {
        for (const QWidget* child : host.findChildren<QWidget*>()) {
            if (child->accessibleName() == u"Back"_qs) {
                return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(backOf(quiet));
    bool backed = false;
    MapPageOptions options;
    // Having a callback set is what should make the Back control appear; the test looks for its
    // presence and does not press it.
    options.onBack = [&backed] { backed = true; };
    MapExperienceHost withBack(options);
    EXPECT_TRUE(backOf(withBack));
}

TEST_F(MapsShellWidgetTest, AChangeOfGenerationReplacesThePageAndV3StandsAloneWithoutTabs) {
    MapExperienceHost host(MapPageOptions{});
    // QPointer turns null when its widget is destroyed, so the wait below can watch for the
    // deletion without touching a dead object.
    QPointer<QWidget> classic = host.page();
    ASSERT_TRUE(qobject_cast<ProjectMapPage*>(classic.data()));
    // The host loads the controls it has not read yet; a refresh while that read is out would share its
    // answer, the one from before the change.
    settleRefresh();
    useMode("v2");
    // The old page is deleted later, on a turn of the loop that a loaded machine may not give at once.
    EXPECT_TRUE(QTest::qWaitFor([&classic] { return classic.isNull(); }, 5000));
    EXPECT_EQ(host.mode(), MapExperienceMode::v2);
    EXPECT_EQ(host.page()->objectName(), u"maps-v2"_qs);

    int built = 0;
    maps_pages::setV3Builder([&built](const MapPageOptions& options, QWidget* parent) {
        ++built;
        auto* page = new QWidget(parent);
        page->setProperty("padding", options.bottomPadding);
        return page;
    });
    useMode("v3");
    QApplication::processEvents();
    EXPECT_EQ(host.page()->objectName(), u"maps-v3"_qs);
    MapsShell shell;
    // At 900 px the classic generation would give the narrow layout with its tab bar; v3 must
    // override that.
    sized(shell, 900);
    shell.rebuild();
    EXPECT_EQ(shell.layoutMode(), MapsShellLayout::mapOnly);
    EXPECT_FALSE(shown(shell.findChild<QWidget*>(u"MapsTabBar"_qs), &shell));
    auto* shellHost = qobject_cast<MapExperienceHost*>(shell.page(MapsShellState::kMapTab));
    ASSERT_NE(shellHost, nullptr);
    EXPECT_EQ(shellHost->page()->property("padding").toDouble(), 0.0);
    // One build is for the standalone host when the mode changed, the other for the shell's own
    // host. A needless rebuild in either would raise the count to 3.
    EXPECT_EQ(built, 2);
}

}  // namespace
