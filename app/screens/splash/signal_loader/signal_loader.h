// The start-up signal loader: an animated route network behind the logo, the status line, a meter, retry.
#pragma once

#include "screens/splash/signal_loader/signal_loader_rules.h"
#include "platform/subscription.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class FrameAnimation;
class QLabel;
class QVBoxLayout;
class SignalMeter;
class SignalNetworkView;
class TapControl;

class ZeltoSignalLoader final : public QWidget {
    Q_OBJECT
public:
    // Shows `state` (the start-up flow's loader state); the state must outlive the loader or be
    // replaced with setState(nullptr) first.
    ZeltoSignalLoader(const StartupLoaderState* state, ZeltoSignalTheme theme, ZeltoSignalLanguage language,
                      std::function<void()> onRetry, QWidget* secondaryAction = nullptr,
                      const QString& logoAsset = QStringLiteral("assets/logos/logo.png"), QWidget* parent = nullptr);

    void setState(const StartupLoaderState* state);
    // Follows a change of the light or dark look.
    void setTheme(ZeltoSignalTheme theme);
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] bool isTicking() const;
    [[nodiscard]] double phase() const;
    [[nodiscard]] bool showsRetry() const;
    [[nodiscard]] signal_loader::Layout currentLayout() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void onStateChanged();
    [[nodiscard]] bool hasFailed() const;
    void syncTicker();
    void relayout();
    void sizeActions();
    [[nodiscard]] bool reduceMotion() const;

    const StartupLoaderState* m_state = nullptr;
    platform::Subscription m_stateSubscription;
    ZeltoSignalTheme m_theme;
    ZeltoSignalLanguage m_language;
    std::function<void()> m_onRetry;
    QWidget* m_secondary;
    FrameAnimation* m_ticker;
    SignalNetworkView* m_network;
    QLabel* m_status;
    SignalMeter* m_meter;
    TapControl* m_retry;
    QVBoxLayout* m_column;
    bool m_actionsSized = false;
};
