// Stand-ins for the device services this desktop build does not have.
#pragma once

#include "platform/biometrics.h"
#include "platform/card_payment_sheet.h"
#include "platform/deep_links.h"
#include "platform/pdf_viewer.h"
#include "platform/video_playback.h"

namespace platform::desktop {

// No local-authentication service is used on the desktop: every request answers unavailable.
class UnavailableBiometrics final : public Biometrics {
public:
    [[nodiscard]] bool canAuthenticate() const override { return false; }
    QCoro::Task<BiometricResult> authenticate(QString reason) override;
};

// Until a media library is part of the build, videos open in the desktop's own player.
class UnavailableVideoPlayback final : public VideoPlayback {
public:
    [[nodiscard]] bool isAvailable() const override { return false; }
    [[nodiscard]] QString unavailableReason() const override;
};

// Until a PDF library is part of the build, documents open in the desktop's own viewer.
class UnavailablePdfViewer final : public PdfViewer {
public:
    [[nodiscard]] bool isAvailable() const override { return false; }
    [[nodiscard]] QString unavailableReason() const override;
};

// No URL scheme is registered for this program: there is no initial link and none arrives.
class UnregisteredDeepLinks final : public DeepLinks {
public:
    [[nodiscard]] std::optional<QUrl> initialLink() const override { return std::nullopt; }
    Subscription onLink(std::function<void(const QUrl&)> listener) override;
};

// No card-payment provider offers a payment sheet on this computer: every step fails with
// cardPaymentUnavailableText().
class UnavailableCardPaymentSheet final : public CardPaymentSheet {
public:
    QCoro::Task<void> applySettings(CardPaymentSettings settings) override;
    QCoro::Task<void> initialise(CardPaymentSheetSetup setup) override;
    QCoro::Task<void> present() override;
};

}  // namespace platform::desktop
