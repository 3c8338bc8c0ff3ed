// The mobile home's header row: the wordmark at the start (the text "ZELTO" when the image is
// missing), then the wallet shortcut (when finance is allowed), the notifications button with the
// unread count and the profile-photo button, 9 apart.
#pragma once

#include <QWidget>

#include <functional>

class ZeltoHomeProfileButton;
class ZeltoOverlayCircleButton;
class QHBoxLayout;

class ProviderHomeHeader final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> wallet;
        std::function<void()> notifications;
        std::function<void()> profile;
    };
    ProviderHomeHeader(bool showWallet, Actions actions, QWidget* parent = nullptr);

    [[nodiscard]] ZeltoOverlayCircleButton* walletButton() const { return m_wallet; }
    [[nodiscard]] ZeltoOverlayCircleButton* notificationsButton() const { return m_notifications; }
    [[nodiscard]] ZeltoHomeProfileButton* profileButton() const { return m_profile; }
    // The wordmark image was found (else the "ZELTO" text stands in).
    [[nodiscard]] bool showsWordmarkImage() const { return m_wordmarkImage; }

private:
    void placeProfile(const QString& imageAddress);

    Actions m_actions;
    QHBoxLayout* m_row;
    ZeltoOverlayCircleButton* m_wallet = nullptr;
    ZeltoOverlayCircleButton* m_notifications;
    ZeltoHomeProfileButton* m_profile = nullptr;
    QString m_profileAddress;
    bool m_wordmarkImage = false;
};
