// The start-up signal loader: an animated route network behind the logo, the status line, a meter, retry.
#pragma once

#include "screens/splash/signal_loader/signal_loader_rules.h"
#include "platform/subscription.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class FrameAnimation;
class QLabel;
class QVBoxLayout;
class SignalMeter;
class SignalNetworkView;
class SignalRetryButton;
class SignalStatusLine;

class ZeltoSignalLoader final : public QWidget {
    Q_OBJECT
public:
    // Shows `state` (the start-up flow's loader state); the state must outlive the loader or be
    // replaced with setState(nullptr) first.
    ZeltoSignalLoader(const ZeltoSignalController* state, ZeltoSignalTheme theme, ZeltoSignalLanguage language,
                      std::function<void()> onRetry, QWidget* secondaryAction = nullptr,
                      const QString& logoAsset = QStringLiteral("assets/logos/logo.png"), QWidget* parent = nullptr);

    // Lays itself out for `size` before it is first shown and starts drawing that frame's network on
    // the pool, so that the picture is ready when the frame is painted.
    void prepareFirstFrame(QSize size);
    void setState(const ZeltoSignalController* state);
    // What "Try again" calls.
    void setRetry(std::function<void()> onRetry);
    // The action shown below "Try again" in the error state (the loader takes it); replaces any before.
    void setSecondaryAction(QWidget* action);
    // Follows a change of the light or dark look.
    void setTheme(ZeltoSignalTheme theme);
    [[nodiscard]] ZeltoSignalTheme theme() const { return m_theme; }
    [[nodiscard]] ZeltoSignalLanguage language() const { return m_language; }
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] bool isTicking() const;
    [[nodiscard]] double phase() const;
    [[nodiscard]] bool showsRetry() const;
    // Whether the status line is cross-fading from its last text.
    [[nodiscard]] bool statusFading() const;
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
    void ensureGround();
    [[nodiscard]] bool reduceMotion() const;

    const ZeltoSignalController* m_state = nullptr;
    platform::Subscription m_stateSubscription;
    ZeltoSignalTheme m_theme;
    ZeltoSignalLanguage m_language;
    std::function<void()> m_onRetry;
    QWidget* m_secondary;
    FrameAnimation* m_ticker;
    SignalNetworkView* m_network;
    SignalStatusLine* m_status;
    SignalMeter* m_meter;
    SignalRetryButton* m_retry;
    QVBoxLayout* m_column;
    QVBoxLayout* m_actions;
    // The backdrop's ground and glows at an eighth of the size, for the size and look they were drawn for.
    QImage m_ground;
    QSize m_groundSize;
    bool m_groundDark = true;
};
