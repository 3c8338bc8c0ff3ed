// The toast host: a toast caused inside a sheet shows above that sheet, not under it.
#include "main/toast_overlay.h"

#include "utils/toast_rules.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

TEST(ToastOverlay, AToastShowsAboveASheetOpenedOverTheWindowAfterTheOverlay) {
    QWidget window;
    window.resize(800, 600);
    auto* layout = new QVBoxLayout(&window);
    auto* view = new QWidget(&window);  // the root view: the overlay's maker, one level under the window
    layout->addWidget(view);
    auto* overlay = new ToastOverlay(view);
    window.show();
    // A sheet is a child of the window's top widget, covering it, raised when it opens.
    auto* sheet = new QWidget(&window);
    sheet->setGeometry(window.rect());
    sheet->show();
    sheet->raise();
    ASSERT_TRUE(toasts::showAppToast(QStringLiteral("Enter client name"), AppToastType::error));
    QApplication::processEvents();

    EXPECT_EQ(overlay->parentWidget(), &window);
    EXPECT_GT(window.children().indexOf(overlay), window.children().indexOf(sheet)) << "stacked above the sheet";
    EXPECT_EQ(overlay->geometry(), window.rect());
    EXPECT_EQ(overlay->appToastText(), QStringLiteral("Enter client name"));
    auto* label = overlay->findChild<QLabel*>(QStringLiteral("app_toast"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    delete overlay;
}
