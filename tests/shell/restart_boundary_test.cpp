// The restart boundary rebuilds its view tree and leaves everything outside it alone.
#include "shell/restart_boundary.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(RestartBoundary, RebuildsTheTreeWhileOutsideStateStays) {
    int builds = 0;
    int storeCounter = 41;  // stands for a process-wide store outside the boundary
    RestartBoundary boundary([&](QWidget* parent) {
        ++builds;
        return new QLabel(QString::number(storeCounter), parent);
    });
    QPointer<QWidget> first = boundary.child();
    ASSERT_TRUE(first);
    EXPECT_EQ(builds, 1);

    storeCounter = 42;
    boundary.restart();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(boundary.generation(), 2);
    auto* label = qobject_cast<QLabel*>(boundary.child());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("42"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "the old tree is released";
}

TEST(RestartBoundary, CanBeRestartedFromInsideItsOwnTree) {
    RestartBoundary boundary([](QWidget* parent) {
        auto* button = new QPushButton(QStringLiteral("Restart"), parent);
        QObject::connect(button, &QPushButton::clicked, button, [button] { RestartBoundary::restartFrom(button); });
        return button;
    });
    auto* button = qobject_cast<QPushButton*>(boundary.child());
    ASSERT_NE(button, nullptr);
    button->click();  // deletes its own tree: must not crash
    EXPECT_EQ(boundary.generation(), 2);
    EXPECT_NE(boundary.child(), button);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(RestartBoundary::restartFrom(&boundary)) << "no boundary above the root";
}

}  // namespace
