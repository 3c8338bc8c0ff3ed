// The toast host: a toast caused inside a sheet shows above that sheet, not under it, and a top toast
// stands below the page's header, also one that comes in while it shows.
#include "main/toast_overlay.h"

#include "ui/controls/toast_clearance.h"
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

TEST(ToastOverlay, ATopToastStandsBelowThePageHeaderEvenOneThatComesInUnderIt) {
    QWidget window;
    window.resize(1280, 720);
    auto* layout = new QVBoxLayout(&window);
    auto* view = new QWidget(&window);
    layout->addWidget(view);
    auto* overlay = new ToastOverlay(view);
    window.show();
    ASSERT_TRUE(
        toasts::showAppToast(QStringLiteral("Your Account signed in successfully."), AppToastType::success));
    QApplication::processEvents();
    auto* label = overlay->findChild<QLabel*>(QStringLiteral("app_toast"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->y(), 18) << "no header yet";

    // The page arrives under the toast: its header, with an action, across the toast's column.
    auto* header = new QWidget(view);
    toast_clearance::keepClearOf(header);
    header->setGeometry(300, 20, 960, 96);
    auto* action = new QWidget(header);
    action->setGeometry(540, 24, 110, 48);
    header->show();
    QApplication::processEvents();
    EXPECT_GE(label->y(), 20 + 96) << "below the header";
    EXPECT_FALSE(label->geometry().intersects(QRect(action->mapTo(&window, QPoint()), action->size())));

    header->hide();
    QApplication::processEvents();
    EXPECT_EQ(label->y(), 18) << "back at the top once the header has gone";
    delete overlay;
}
