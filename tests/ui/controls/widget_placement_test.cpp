// A kept panel over repainting content (the chrome over a map) through layout passes: placed and stacked
// again where it already is, it is laid over the content from its picture, not drawn again; moved, or
// given its geometry again by Qt's own setGeometry(), it is drawn again.
#include "ui/controls/widget_placement.h"
#include "ui/glass/liquid_surface.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

// Counts the paint events its widget gets.
class PaintCount final : public QObject {
public:
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

}  // namespace

TEST(WidgetPlacement, APanelPlacedAndStackedWhereItIsKeepsItsPicture) {
    QWidget window;
    window.resize(320, 200);
    auto* content = new QWidget(&window);
    content->setGeometry(0, 0, 320, 200);
    content->setAutoFillBackground(true);
    auto* panel = new QLabel(QStringLiteral("Chrome"), &window);
    panel->setGeometry(10, 10, 120, 40);
    new KivoContentCache(panel);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PaintCount painted(panel);
    // A frame of the content under the panel, after a layout pass that places and stacks the panel at `at`.
    const auto frame = [&](const QRect& at) {
        widget_placement::place(panel, at);
        widget_placement::keepOnTop({content, panel});
        content->update();
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    };
    const QRect where(10, 10, 120, 40);
    frame(where);
    frame(where);  // kept from here on
    painted.count = 0;
    for (int i = 0; i < 3; ++i) {
        frame(where);
    }
    EXPECT_EQ(painted.count, 0);
    frame(where.translated(20, 0));
    EXPECT_GT(painted.count, 0) << "a panel moved is drawn again";
    frame(where.translated(20, 0));
    painted.count = 0;
    panel->setGeometry(panel->geometry());
    frame(panel->geometry());
    EXPECT_GT(painted.count, 0) << "Qt's own setGeometry() to the same place drops the picture";
}
