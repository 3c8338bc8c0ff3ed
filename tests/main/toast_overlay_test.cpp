// The toast host: a toast caused inside a sheet shows above that sheet, not under it, and a top toast
// stands below the page's header, also one that comes in while it shows.
#include "main/toast_overlay.h"

#include "main/app_toast_panel.h"
#include "support/manual_clock.h"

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
    ASSERT_TRUE(common::showAppToast(QStringLiteral("Enter client name"), AppToastType::error));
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
        common::showAppToast(QStringLiteral("Your Account signed in successfully."), AppToastType::success));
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

namespace {

struct ToastWindow {
    QWidget window;
    QWidget* view = nullptr;
    ToastOverlay* overlay = nullptr;
    explicit ToastWindow(QSize size) {
        window.resize(size);
        auto* layout = new QVBoxLayout(&window);
        view = new QWidget(&window);
        layout->addWidget(view);
        overlay = new ToastOverlay(view);
        window.show();
    }
    ~ToastWindow() { delete overlay; }
    [[nodiscard]] AppToastPanel* panel() const { return overlay->findChild<AppToastPanel*>(QStringLiteral("app_toast")); }
};

}  // namespace

// The toast fades in over 350 ms, stays its 7 s, then fades out where it stood; a newer one replaces it.
TEST(ToastOverlay, TheAppToastFadesInStaysSevenSecondsAndFadesOutInPlace) {
    ManualClock clock;
    ScopedClockOverride overrideClock(clock);
    ToastWindow shown(QSize(1280, 720));
    ASSERT_TRUE(common::showAppToast(QStringLiteral("Saved"), AppToastType::success));
    QApplication::processEvents();
    AppToastPanel* panel = shown.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_LT(panel->opacity(), 0.1);
    clock.advance(std::chrono::milliseconds(360));
    EXPECT_DOUBLE_EQ(panel->opacity(), 1.0);

    ASSERT_TRUE(common::showAppToast(QStringLiteral("Could not save"), AppToastType::error));
    QApplication::processEvents();
    EXPECT_EQ(shown.overlay->appToastText(), QStringLiteral("Could not save")) << "the newest wins";
    EXPECT_EQ(panel->type(), AppToastType::error);
    const QPoint place = panel->pos();

    clock.advance(std::chrono::milliseconds(7000));
    QApplication::processEvents();
    EXPECT_FALSE(toasts::center().appToast().has_value());
    EXPECT_TRUE(panel->isVisible()) << "still fading out";
    EXPECT_TRUE(panel->isDismissing());
    EXPECT_EQ(panel->pos(), place) << "fades where it stood";
    clock.advance(std::chrono::milliseconds(360));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(shown.overlay->appToastText().isEmpty());
}

// A message longer than four lines is cut at the fourth; a window under 420 wide takes the compact sizes.
TEST(ToastOverlay, TheAppToastHoldsAtMostFourLinesAndIsCompactInANarrowWindow) {
    ManualClock clock;
    ScopedClockOverride overrideClock(clock);
    const QString sentence = QStringLiteral("The deal could not be saved because the server did not answer. ");
    for (const int windowWidth : {400, 1280}) {
        ToastWindow shown(QSize(windowWidth, 720));
        AppToastPanel* panel = shown.panel();
        ASSERT_NE(panel, nullptr);
        const auto heightOf = [&](const QString& message) {
            EXPECT_TRUE(common::showAppToast(message, AppToastType::error));
            QApplication::processEvents();
            return panel->height();
        };
        const int one = heightOf(QStringLiteral("Saved"));
        const int some = heightOf(sentence);
        const int four = heightOf(sentence.repeated(6));
        const int many = heightOf(sentence.repeated(20));
        EXPECT_GT(some, one) << windowWidth;
        EXPECT_GT(four, some) << windowWidth;
        EXPECT_EQ(many, four) << windowWidth << ": cut at four lines";
        EXPECT_EQ(panel->metrics().compact, windowWidth < 420);
        EXPECT_EQ(one, 2 * panel->metrics().verticalPadding + panel->metrics().symbolBox)
            << "one line stands in the symbol's height";
        toasts::center().clear();
    }
}
