// The release welcome: once per release tag, during start-up, a dialog with the release chip, the logo,
// "ZELTO V2.0", three community milestones, a thank-you and "Let’s go, ZELTO", over 2.2 s of confetti.
#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace ZeltoReleaseCelebrationLauncher {
// Completes after the welcome closed, or at once when it is not shown (seen for this tag, shown in this
// run, the view gone or covered, the app in the background). Errors are logged, never shown.
QCoro::Task<void> maybeShow(QPointer<QWidget> context);
}  // namespace ZeltoReleaseCelebrationLauncher

// The dialog's content; `onClose` closes the dialog.
class ZeltoReleaseCelebration final : public QWidget {
    Q_OBJECT
public:
    explicit ZeltoReleaseCelebration(std::function<void()> onClose, QWidget* parent = nullptr);
    // The confetti's value now (0 … 1); 1 when motion is off.
    [[nodiscard]] double confettiValue() const;
    [[nodiscard]] QSize sizeHint() const override;
    // Opens the dialog over `context`'s window; finishes when it closes.
    static QCoro::Task<void> show(QPointer<QWidget> context);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Motion is allowed unless animations are reduced or assistive navigation drives the UI.
    [[nodiscard]] static bool motionAllowed();
    // Without motion the confetti stands at its end (nothing drawn); with it, it runs once from 0.
    void evaluateMotion();
    void followLifecycle(bool resumed);
    bool m_started = false;
    QVariantAnimation* m_confetti;
    QWidget* m_layer;
    QWidget* m_body = nullptr;
};
