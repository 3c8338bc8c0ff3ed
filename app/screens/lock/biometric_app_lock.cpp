// The biometric app lock.
#include "screens/lock/biometric_app_lock.h"

#include "kivo/controls/icon_button.h"
#include "networks/rest_apis.h"
#include "screens/route_table.h"
#include "services/lifecycle/biometric_auth_service.h"
#include "shell/app_lifecycle.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace biometric_lock {

// Guards the app's content behind a lock overlay that can be raised over the wrapped child. The
// guard runs once after construction and again when the app resumes after having left the
// foreground, and it always ends by asking for the released state. Entering the locked state
// builds a dimmed overlay with a badge, a retry button that runs the guard again and a logout
// button that clears the stored preferences before opening the sign-in page. The method label
// decides both the badge icon and the wording of the message.
QString badgeIcon(const QString& methodLabel) {
    return methodLabel.contains(QLatin1String("face"), Qt::CaseInsensitive) ? QStringLiteral("face")
                                                                            : QStringLiteral("fingerprint");
}

}  // namespace biometric_lock

namespace {

// The round badge at the top of the lock's card: the method's icon on the brand's soft tint.
class LockBadge final : public QWidget {
public:
    // The icon name doubles as the accessible name, so a screen reader gets the method although
    // the badge shows no text.
    LockBadge(QString icon, QWidget* parent) : QWidget(parent), m_icon(std::move(icon)) {
        setFixedSize(64, 64);
        setAccessibleName(m_icon);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        const KivoPalette& palette = DesignContext::instance().palette();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.primarySoft);
        painter.drawEllipse(QRectF(rect()));
        // The icon is centred by arithmetic: 18 + 28 + 18 fills the fixed 64 pixel side, so a new
        // badge size needs a new rectangle here too.
        app_icons::paint(painter, QRectF(18, 18, 28, 28), m_icon, palette.primaryText);
    }

private:
    QString m_icon;
};

// The lock is held through a QPointer because it may be destroyed while the preferences are being
// cleared. In that case the sign-in page is not opened.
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
    // A resume counts only after the app has left the foreground, so a repeated resumed state does
    // not run the guard twice. Clearing the flag before the guard runs makes each absence count
    // once.
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this, [this](AppLifecycleState state) {
        if (state == AppLifecycleState::resumed) {
            if (m_wasInBackground) {
                m_wasInBackground = false;
                guardApp();
            }
        } else if (state != AppLifecycleState::detached) {
            // Every state other than resumed and detached marks the app as having been away, while
            // detached leaves the flag as it was.
            m_wasInBackground = true;
        }
    });
    // The zero timer puts the first guard run off until the event loop turns, when construction is
    // complete. With this as its context, it does not fire once the widget is gone.
    QTimer::singleShot(0, this, [this] { guardApp(); });
}

void BiometricAppLock::guardApp() {
    if (m_authenticating) {
        return;
    }
    // Counts the runs that got past the check above, not the calls.
    ++m_guardRuns;
    // Unlocking is unavailable here: a recent unlock and every other case release the lock alike.
    setLocked(false);
}

void BiometricAppLock::setLocked(bool locked) {
    // Asking for the present state does nothing, so a second lock cannot stack another overlay and
    // a release while unlocked leaves the unlock time untouched.
    if (m_locked == locked) {
        return;
    }
    m_locked = locked;
    if (locked) {
        m_lastUnlockedAt.reset();
        m_overlay = buildLockOverlay();
        // The overlay is a plain child outside the layout, so it has to be sized by hand, shown
        // explicitly and raised above the wrapped child.
        m_overlay->setGeometry(rect());
        m_overlay->show();
        m_overlay->raise();
    } else {
        m_lastUnlockedAt = appClock().now();
        if (m_overlay) {
            // Deletion is deferred because the release can come from the overlay's own retry
            // button, whose handler is then still running.
            m_overlay->deleteLater();
        }
    }
}

QWidget* BiometricAppLock::buildLockOverlay() {
    const DesignContext& context = DesignContext::instance();
    auto* overlay = new QWidget(this);
    overlay->setObjectName(QStringLiteral("biometric_lock_overlay"));
    // Without this a plain child widget would not paint its Window colour, and the dimming set
    // below would not show.
    overlay->setAutoFillBackground(true);
    QPalette dim = overlay->palette();
    dim.setColor(QPalette::Window, QColor(0, 0, 0, 102));  // black at 40 %
    overlay->setPalette(dim);
    auto* layout = new QVBoxLayout(overlay);
    layout->setAlignment(Qt::AlignCenter);
    auto* card = new QWidget();
    auto* column = new QVBoxLayout(card);
    column->setSpacing(12);
    auto* badge = new LockBadge(biometric_lock::badgeIcon(m_methodLabel), card);
    column->addWidget(badge, 0, Qt::AlignHCenter);
    auto* title = new QLabel(context.copy(QStringLiteral("Unlock Zelto")), card);
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(20);
    title->setFont(titleFont);
    column->addWidget(title);
    auto* message = new QLabel(context.copy(QStringLiteral("Use ")) + context.copy(m_methodLabel) +
                                   context.copy(QStringLiteral(" to continue securely.")),
                               card);
    message->setTextFormat(Qt::PlainText);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    column->addWidget(message);
    auto* retry = new ZeltoLiquidButton(context.copy(QStringLiteral("Try again")), card);
    retry->setSyncAction([this] { guardApp(); });
    column->addWidget(retry);  // full width
    auto* logout = new KivoTextButton(context.copy(QStringLiteral("Logout")), card);
    connect(logout, &TapControl::tapped, this, [this] { logoutFromLockScreen(); });
    column->addWidget(logout, 0, Qt::AlignHCenter);
    auto* panel = glass_panel::glassPanel(card, {}, overlay);
    // The panel takes 86 % of the lock's width, rounded down: 390 pixels give 335.
    panel->setFixedWidth(static_cast<int>(width() * 0.86));
    layout->addWidget(panel, 0, Qt::AlignCenter);
    return overlay;
}

void BiometricAppLock::logoutFromLockScreen() {
    signOutToSignIn(this);
}
