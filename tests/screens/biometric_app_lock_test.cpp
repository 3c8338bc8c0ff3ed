// The biometric app lock: here unlocking is never available, so the app is never covered, at start or
// after a return; the lock's badge follows the method's name.
#include "screens/lock/biometric_app_lock.h"

#include "shell/app_lifecycle.h"

#include <QApplication>

#include <gtest/gtest.h>

TEST(BiometricAppLock, NeverCoversTheAppAtStartOrAfterAReturn) {
    AppLifecycle::instance().resetForTests();
    auto* child = new QWidget;
    child->setObjectName(QStringLiteral("navigator"));
    BiometricAppLock lock(child);
    lock.resize(1280, 720);
    lock.show();
    QApplication::processEvents();
    EXPECT_EQ(lock.guardRuns(), 1) << "guarded after the first frame";
    EXPECT_FALSE(lock.isLocked());

    // A resume without a stay in the background runs no guard; every kind of leaving counts.
    AppLifecycle::instance().report(AppLifecycleState::resumed);
    EXPECT_EQ(lock.guardRuns(), 1);
    for (const AppLifecycleState away :
         {AppLifecycleState::paused, AppLifecycleState::inactive, AppLifecycleState::hidden}) {
        const int before = lock.guardRuns();
        AppLifecycle::instance().report(away);
        EXPECT_TRUE(lock.wasInBackground());
        AppLifecycle::instance().report(AppLifecycleState::resumed);
        EXPECT_FALSE(lock.wasInBackground());
        EXPECT_EQ(lock.guardRuns(), before + 1);
        EXPECT_FALSE(lock.isLocked());
    }
    QApplication::processEvents();
    EXPECT_EQ(lock.findChild<QWidget*>(QStringLiteral("biometric_lock_overlay")), nullptr);
    EXPECT_TRUE(child->isVisible());
    EXPECT_EQ(lock.methodLabel(), QStringLiteral("Biometric unlock"));
    AppLifecycle::instance().resetForTests();
}

TEST(BiometricAppLock, TheBadgeShowsAFaceOnlyForAFaceMethod) {
    const struct {
        const char* label;
        const char* icon;
    } cases[] = {
        {"Face ID", "face"},         {"Unlock with your FACE", "face"},
        {"Touch ID", "fingerprint"}, {"Biometric unlock", "fingerprint"},
        {"", "fingerprint"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(biometric_lock::badgeIcon(QString::fromUtf8(c.label)), QString::fromLatin1(c.icon))
            << c.label;
    }
}
