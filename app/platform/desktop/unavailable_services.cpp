// Stand-ins for the device services this desktop build does not have.
#include "platform/desktop/unavailable_services.h"

#include "platform/errors.h"

namespace platform::desktop {

QCoro::Task<BiometricResult> UnavailableBiometrics::authenticate(QString /*reason*/) {
    co_return BiometricResult::unavailable;
}

QString UnavailableVideoPlayback::unavailableReason() const {
    return QStringLiteral("videos play in the system's player (no media library in this build)");
}

QString UnavailablePdfViewer::unavailableReason() const {
    return QStringLiteral("documents open in the system's PDF viewer (no PDF library in this build)");
}

Subscription UnregisteredDeepLinks::onLink(std::function<void(const QUrl&)> /*listener*/) {
    return {};
}

QCoro::Task<void> UnavailableCardPaymentSheet::applySettings(CardPaymentSettings /*settings*/) {
    throw UnavailableError(QString(kErrorUnavailable), cardPaymentUnavailableText());
    co_return;
}

QCoro::Task<void> UnavailableCardPaymentSheet::initialise(CardPaymentSheetSetup /*setup*/) {
    throw UnavailableError(QString(kErrorUnavailable), cardPaymentUnavailableText());
    co_return;
}

QCoro::Task<void> UnavailableCardPaymentSheet::present() {
    throw UnavailableError(QString(kErrorUnavailable), cardPaymentUnavailableText());
    co_return;
}

}  // namespace platform::desktop
