// A test program's last step before its application object goes: a network manager that a test handed
// to deleteLater() inside an event loop (as a REST transport does when it ends) is deleted, with its
// thread, instead of outliving the application into the process's teardown.
#include "support/test_exit.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(TestExit, ANetworkManagerLeftToDeleteLaterGoesBeforeTheApplication) {
    QPointer<QNetworkAccessManager> manager = new QNetworkAccessManager;
    QEventLoop loop;
    // A request that fails at once (nothing listens on port 1) starts the manager's thread.
    QNetworkReply* reply = manager->get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:1/"))));
    QObject::connect(reply, &QNetworkReply::finished, &loop, [&loop, manager, reply] {
        reply->deleteLater();
        manager->deleteLater();  // as the last test's transport does, inside the event loop
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_FALSE(manager.isNull()) << "nothing ran the deferred deletion yet";

    test_exit::runDeferredDeletions();
    EXPECT_TRUE(manager.isNull());
}

}  // namespace
