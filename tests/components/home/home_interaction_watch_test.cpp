// What the home views' interaction watch reports: each press once however deep it lands, hover on the
// view itself, focus entering and leaving, and keys only while the handler wants them.
#include "components/home/home_interaction_watch.h"

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

struct Seen {
    QList<bool> pointer;
    QList<bool> hover;
    QList<bool> focus;
    int keys = 0;
};

HomeInteractionWatch::Handlers record(Seen& seen) {
    return {
        .pointer = [&seen](bool down) { seen.pointer.append(down); },
        .hover = [&seen](bool over) { seen.hover.append(over); },
        .focus = [&seen](bool inside) { seen.focus.append(inside); },
        .key =
            [&seen](QKeyEvent* key) {
                ++seen.keys;
                return key->key() == Qt::Key_Right;
            },
    };
}

}  // namespace

TEST(HomeInteractionWatch, APressDeepInsideCountsOnceAndLaterChildrenAreWatched) {
    QWidget root;
    auto* middle = new QWidget(&root);
    auto* deep = new QWidget(middle);
    Seen seen;
    HomeInteractionWatch watch(&root, record(seen));
    root.resize(200, 200);
    middle->setGeometry(0, 0, 200, 200);
    deep->setGeometry(0, 0, 100, 100);
    root.show();

    // The press passes through deep, middle and root; it counts once, and so does the release.
    QTest::mousePress(deep, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(deep, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(seen.pointer, (QList<bool>{true, false}));

    auto* later = new QWidget(deep);
    later->setGeometry(0, 0, 50, 50);
    later->show();
    QTest::mousePress(later, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(seen.pointer.size(), 3);
    EXPECT_TRUE(seen.pointer.last());
}

TEST(HomeInteractionWatch, HoverIsTheViewsOwnAndFocusIsReportedOnEachCrossing) {
    QWidget outside;
    auto* other = new QLineEdit(&outside);
    QWidget root(&outside);
    auto* layout = new QVBoxLayout(&root);
    auto* field = new QLineEdit();
    layout->addWidget(field);
    Seen seen;
    HomeInteractionWatch watch(&root, record(seen));
    outside.show();
    QApplication::setActiveWindow(&outside);

    QEnterEvent enterChild(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(field, &enterChild);
    EXPECT_TRUE(seen.hover.isEmpty());
    QEnterEvent enterRoot(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&root, &enterRoot);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&root, &leave);
    EXPECT_EQ(seen.hover, (QList<bool>{true, false}));

    field->setFocus();
    other->setFocus();
    EXPECT_EQ(seen.focus, (QList<bool>{true, false}));

    // Keys reach the handler in the focused widget; the one it uses goes no further.
    field->setFocus();
    field->setText(QStringLiteral("ab"));
    field->setCursorPosition(0);
    QTest::keyClick(field, Qt::Key_Right);
    EXPECT_EQ(field->cursorPosition(), 0);
    QTest::keyClick(field, Qt::Key_End);
    EXPECT_EQ(field->cursorPosition(), 2);
    EXPECT_EQ(seen.keys, 2);
}

TEST(HomeInteractionWatch, GoneWatchReportsNothing) {
    QWidget root;
    auto* child = new QWidget(&root);
    root.resize(100, 100);
    child->setGeometry(0, 0, 100, 100);
    root.show();
    Seen seen;
    { HomeInteractionWatch watch(&root, record(seen)); }
    QTest::mousePress(child, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(seen.pointer.isEmpty());
}
