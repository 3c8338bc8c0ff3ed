// The one entry feature screens call with a guide key: `show` opens the built-in guide now (Help
// buttons, menu entries, page headers), `maybeShowFirstTime` once per installation on a screen's first
// visit, when the screen is on top (and `canShow` holds). One guide on screen at a time.
//
//   ZeltoGuideLauncher::maybeShowFirstTime(this, QStringLiteral("agent_crm"), [self] { return self && … ; });
#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class FrameAnimation;

namespace ZeltoGuideLauncher {

// True when the guide was shown and has been closed again; false when nothing was shown (the view is
// gone, another guide is on screen, the key is not registered, or the view's page is not on top).
QCoro::Task<bool> show(QPointer<QWidget> context, QString guideKey);
// One attempt per key at a time: after the next frame, up to 12 tries 500 ms apart until the view is on
// top and `canShow` holds, then shows the guide unless its seen flag is set, and sets the flag once it
// was shown and closed. Errors are logged; the attempt ends quietly.
void maybeShowFirstTime(QWidget* context, const QString& guideKey, std::function<bool()> canShow = {});
// Whether `view` is on top: visible, the current page of every navigator above it, and no sheet over
// its window nor another modal dialog open.
[[nodiscard]] bool onTop(const QWidget* view);

}  // namespace ZeltoGuideLauncher

// Offers a screen's guide on its first visit: made as the screen's child, it calls
// ZeltoGuideLauncher::maybeShowFirstTime with its key (no `canShow`) the first time the screen is shown.
//   new ZeltoGuideAutoOpen(QStringLiteral("agent_crm"), this);
class ZeltoGuideAutoOpen final : public QObject {
    Q_OBJECT
public:
    ZeltoGuideAutoOpen(QString guideKey, QWidget* screen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void offer();

    QString m_key;
    QPointer<QWidget> m_screen;
};

// Draws the eye to the help button it wraps: once it is first shown, a ring in the primary colour swells
// and fades around it three times (1.2 s each), then rests; under reduced motion it never moves. The
// child keeps its size, stays in view and takes every click.
class ZeltoGuideAttentionCue final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPulseMs = 1200;
    static constexpr int kPulses = 3;
    explicit ZeltoGuideAttentionCue(QWidget* child, QWidget* parent = nullptr);
    [[nodiscard]] QWidget* child() const { return m_child; }
    // The ring's strength now, 0 at rest.
    [[nodiscard]] double glow() const;
    [[nodiscard]] bool isPulsing() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_child;
    QWidget* m_ring;
    FrameAnimation* m_pulse;
    int m_pulsesLeft = kPulses;
    bool m_started = false;
};

// A help button for one guide key: a glass square with the help icon, "Help" as tooltip and name.
class ZeltoGuideButton final : public QWidget {
    Q_OBJECT
public:
    ZeltoGuideButton(const QString& guideKey, int size = 48, int iconSize = 20, QWidget* parent = nullptr);
};

// A help icon that explains one field with a one-step guide built on the fly.
class ZeltoContextualHelp final : public QWidget {
    Q_OBJECT
public:
    ZeltoContextualHelp(const QString& title, const QString& body, QWidget* parent = nullptr);
};
