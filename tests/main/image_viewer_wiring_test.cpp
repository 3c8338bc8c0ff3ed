// The kit's image blocks reach the program's full-screen image viewer once the workspace is wired.
#include "screens/deals_list_support.h"

#include "kivo/pages/page_navigation.h"
#include "main/workspace_wiring.h"
#include "screens/employee/zoom_image_screen.h"
#include "shell/app_navigator.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Asks page_navigation to open two images from a page held by a navigator, after the workspace
// wiring is installed, and expects the zoom screen with both images and the tapped one current.
class ImageViewerWiring : public deals_tests::ProfileAreaFixture {};

TEST_F(ImageViewerWiring, AnImageTapOpensTheZoomScreenAtTheTappedImage) {
    workspace_wiring::install();
    QWidget window;
    AppNavigator navigator(&window);
    navigator.resize(1280, 720);
    window.show();
    auto* home = new QLabel(QStringLiteral("Home"));
    navigator.push(home, QStringLiteral("home"));
    QCoreApplication::processEvents();
    // The index counts from zero, so 1 stands for assets/b.png.
    page_navigation::openImages(home, {QStringLiteral("assets/a.png"), QStringLiteral("assets/b.png")}, 1);
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.findChild<ZoomImageScreen*>() != nullptr; }, 2000));
    const auto* viewer = window.findChild<ZoomImageScreen*>();
    EXPECT_EQ(viewer->count(), 2);
    EXPECT_EQ(viewer->currentIndex(), 1);
    // The viewer is set through a free function and would outlast this test, so it is emptied
    // here.
    page_navigation::setImageViewer({});
}

}  // namespace
