// A change of colour mode: the old look fades out over 200 ms; the theme's scroll bars.
#include "ui/controls/theme_crossfade.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/presentation_host.h"
#include "support/manual_clock.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

QWidget* crossfadeCoverOf(QWidget& window) {
    return window.findChild<QWidget*>(QString::fromLatin1(theme_crossfade::kObjectName),
                                      Qt::FindDirectChildrenOnly);
}

void settleThemeChange() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
}

class ThemeChange : public ::testing::Test {
protected:
    void TearDown() override { DesignContext::instance().setEnvironment({}); }
};

}  // namespace

TEST_F(ThemeChange, TheOldLookFadesOutOverTwoHundredMillisecondsAndTakesNoInput) {
    ManualClock clock;
    ScopedClockOverride overrideClock(clock);
    QWidget window;
    window.resize(320, 200);
    window.show();
    settleThemeChange();

    theme_crossfade::start(&window);
    QWidget* cover = crossfadeCoverOf(window);
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->isVisible());
    EXPECT_EQ(cover->geometry(), window.rect());
    EXPECT_TRUE(cover->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(cover->focusPolicy(), Qt::NoFocus);

    clock.advance(std::chrono::milliseconds(150));
    settleThemeChange();
    EXPECT_NE(crossfadeCoverOf(window), nullptr) << "still fading at 150 ms";
    clock.advance(std::chrono::milliseconds(80));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(crossfadeCoverOf(window), nullptr) << "gone once the 200 ms are over";

    // A second change during a fade leaves one cover, never a stack of them.
    theme_crossfade::start(&window);
    theme_crossfade::start(&window);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.findChildren<QWidget*>(QString::fromLatin1(theme_crossfade::kObjectName)).size(), 1);
}

TEST_F(ThemeChange, NoFadeWithoutMotionOrForAWindowNotOnScreen) {
    QWidget hidden;
    hidden.resize(320, 200);
    theme_crossfade::start(&hidden);
    EXPECT_EQ(crossfadeCoverOf(hidden), nullptr);

    QWidget window;
    window.resize(320, 200);
    window.show();
    settleThemeChange();
    ViewEnvironment environment;
    environment.disableAnimations = true;
    DesignContext::instance().setEnvironment(environment);
    theme_crossfade::start(&window);
    EXPECT_EQ(crossfadeCoverOf(window), nullptr);
}

TEST_F(ThemeChange, ScrollBarThumbIsFiveThickInABarOfEight) {
    QWidget root;
    auto* layout = new QVBoxLayout(&root);
    auto* area = new QScrollArea;
    auto* content = new QLabel(QStringLiteral("x"));
    content->setMinimumSize(100, 2000);
    area->setWidget(content);
    layout->addWidget(area);
    presentation::applyTheme(&root);
    root.resize(240, 320);
    root.show();
    settleThemeChange();

    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->width(), 8) << "the bar takes no more room than before";
    const QImage picture = bar->grab().toImage();
    int thumb = 0;
    for (int x = 0; x < picture.width(); ++x) {
        thumb += qAlpha(picture.pixel(x, 20)) > 0 ? 1 : 0;
    }
    EXPECT_EQ(thumb, 5);
}
