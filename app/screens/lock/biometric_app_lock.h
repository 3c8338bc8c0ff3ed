// The biometric app lock around the navigator: guards the app at start and on every return.
#pragma once

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <optional>

class QStackedLayout;

namespace biometric_lock {
// The overlay's badge: "face" when the method's label names a face (in any case), else "fingerprint".
[[nodiscard]] QString badgeIcon(const QString& methodLabel);
}  // namespace biometric_lock

// On this platform biometric unlocking is never available, so the guard only ever releases the lock
// and the app is never covered. The overlay belongs to the locked state, which nothing enters here.
class BiometricAppLock final : public QWidget {
    Q_OBJECT
public:
    explicit BiometricAppLock(QWidget* child, QWidget* parent = nullptr);

    [[nodiscard]] bool isLocked() const { return m_locked; }
    [[nodiscard]] bool wasInBackground() const { return m_wasInBackground; }
    [[nodiscard]] int guardRuns() const { return m_guardRuns; }
    [[nodiscard]] QString methodLabel() const { return m_methodLabel; }

    void guardApp();

private:
    void setLocked(bool locked);
    [[nodiscard]] QWidget* buildLockOverlay();
    void logoutFromLockScreen();

    QPointer<QWidget> m_child;
    QPointer<QWidget> m_overlay;
    bool m_locked = false;
    bool m_authenticating = false;
    bool m_wasInBackground = false;
    int m_guardRuns = 0;
    QString m_methodLabel;
    std::optional<QDateTime> m_lastUnlockedAt;
};
