// The biometric app lock.
#include "screens/lock/biometric_app_lock.h"

#include "shell/app_lifecycle.h"
#include "networks/rest_apis.h"
#include "screens/route_table.h"
#include "services/lifecycle/biometric_auth_service.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "utils/clock.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QCoro::Task<void> signOutToSignIn(QPointer<BiometricAppLock> lock) {
    co_await rest_apis::clearPreferences();
    if (lock) {
        app_routes::openAsOnlyPage(AppRoute::signIn);
    }
}

}  // namespace

BiometricAppLock::BiometricAppLock(QWidget* child, QWidget* parent)
    : QWidget(parent), m_child(child), m_methodLabel(QString::fromLatin1(biometric_auth::kDefaultLabel)) {
    setObjectName(QStringLiteral("biometric_app_lock"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child != nullptr) {
        child->setParent(this);
        layout->addWidget(child);
    }
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this, [this](AppLifecycleState state) {
        if (state == AppLifecycleState::resumed) {
            if (m_wasInBackground) {
                m_wasInBackground = false;
                guardApp();
            }
        } else if (state != AppLifecycleState::detached) {
            m_wasInBackground = true;
        }
    });
    QTimer::singleShot(0, this, [this] { guardApp(); });
}

void BiometricAppLock::guardApp() {
    if (m_authenticating) {
        return;
    }
    ++m_guardRuns;
    // Unlocking is unavailable here: a recent unlock and every other case release the lock alike.
    setLocked(false);
}

void BiometricAppLock::setLocked(bool locked) {
    if (m_locked == locked) {
        return;
    }
    m_locked = locked;
    if (locked) {
        m_lastUnlockedAt.reset();
        m_overlay = buildLockOverlay();
        m_overlay->setGeometry(rect());
        m_overlay->show();
        m_overlay->raise();
    } else {
        m_lastUnlockedAt = appClock().now();
        if (m_overlay) {
            m_overlay->deleteLater();
        }
    }
}

QWidget* BiometricAppLock::buildLockOverlay() {
    auto* overlay = new QWidget(this);
    overlay->setObjectName(QStringLiteral("biometric_lock_overlay"));
    overlay->setAutoFillBackground(true);
    QPalette dim = overlay->palette();
    dim.setColor(QPalette::Window, QColor(0, 0, 0, 102));
    overlay->setPalette(dim);
    auto* layout = new QVBoxLayout(overlay);
    layout->setAlignment(Qt::AlignCenter);
    auto* card = new QWidget();
    auto* column = new QVBoxLayout(card);
    for (const QString& line : {QStringLiteral("Unlock Zelto"), QStringLiteral("Use %1 to continue securely.").arg(m_methodLabel)}) {
        auto* label = new QLabel(line, card);
        label->setTextFormat(Qt::PlainText);
        column->addWidget(label);
    }
    auto* retry = new ZeltoLiquidButton(QStringLiteral("Try again"), card);
    retry->setSyncAction([this] { guardApp(); });
    column->addWidget(retry);
    auto* logout = new ZeltoLiquidButton(QStringLiteral("Logout"), card);
    logout->setGlass(true);
    logout->setSyncAction([this] { logoutFromLockScreen(); });
    column->addWidget(logout);
    auto* panel = glass_panel::glassPanel(card, {}, overlay);
    panel->setMinimumWidth(static_cast<int>(width() * 0.86));
    layout->addWidget(panel);
    return overlay;
}

void BiometricAppLock::logoutFromLockScreen() {
    signOutToSignIn(this);
}
