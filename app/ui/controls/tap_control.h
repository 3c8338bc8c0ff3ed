// The press, hover, focus and keyboard behaviour every tappable design-system control shares.
#pragma once

#include <QWidget>

#include <functional>

// A control with a tap action: scales to `pressScale` while pressed (not under reduced motion), draws a
// 2-pixel primary focus ring while the keyboard focus is on it and a faint hover tint, activates on
// click, Enter and Space, and is a button to assistive technology. Without an action it is inert. The
// scale eases in over 120 ms and back over 200 ms, the hover tint and the ring over 120 ms (cubic 0.2,
// 0.9, 0.25, 1.0); all of it at once while motion is reduced.
// Subclasses paint their content in paintContent(); the press scale and the highlights are applied
// around it.
class TapControl : public QWidget {
    Q_OBJECT
public:
    explicit TapControl(QWidget* parent = nullptr, double pressScale = 0.96);

    void setInteractive(bool interactive);
    [[nodiscard]] bool isInteractive() const { return m_interactive; }
    [[nodiscard]] bool isPressed() const { return m_pressed; }
    [[nodiscard]] bool isHovered() const { return m_hovered; }
    [[nodiscard]] bool showsFocusRing() const { return m_focusRing; }
    // The press scale drawn now (1 at rest), and how far the hover tint and the focus ring are shown (0 … 1).
    [[nodiscard]] double drawnScale() const { return m_drawnScale; }
    [[nodiscard]] double hoverShown() const { return m_hoverShown; }
    [[nodiscard]] double ringShown() const { return m_ringShown; }
    void setFocusRingRadius(double radius) { m_ringRadius = radius; }
    // The ink splash on a tap, off unless set: from where the press landed (from the centre for Enter and
    // Space) it spreads over kSplashMs as it eases out, the on-surface colour at 5 % fading in its second
    // half, clipped to the control's shape (the focus ring's radius). None while motion is reduced.
    void setInkSplash(bool on) { m_inkSplash = on; }
    // Whether a splash is spreading now, and how far (0 … 1).
    [[nodiscard]] bool isSplashing() const;
    [[nodiscard]] double splashProgress() const;
    static constexpr int kSplashMs = 200;

    // Runs the tap action (what a click, Enter or Space does), after a selection click when the glass
    // settings in effect ask for haptics.
    Q_INVOKABLE void activate();

    // The platform's selection click (none on machines without haptics; tests count the calls).
    static void setSelectionClickHandler(std::function<void()> handler);

Q_SIGNALS:
    void tapped();

protected:
    virtual void paintContent(QPainter& painter) = 0;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setPressed(bool pressed);
    void setHovered(bool hovered);
    void setFocusRing(bool shown);
    void splashFrom(QPointF centre);
    // Eases `value` to `target` over `ms` (at once while motion is reduced or the control is hidden).
    void ease(double& value, class FrameAnimation*& animation, double target, int ms);
    double m_pressScale;
    double m_ringRadius = 999.0;
    bool m_interactive = true;
    bool m_pressed = false;
    bool m_hovered = false;
    bool m_focusRing = false;
    double m_drawnScale = 1.0;
    double m_hoverShown = 0.0;
    double m_ringShown = 0.0;
    class FrameAnimation* m_scaleAnimation = nullptr;
    class FrameAnimation* m_hoverAnimation = nullptr;
    class FrameAnimation* m_ringAnimation = nullptr;
    bool m_inkSplash = false;
    // A press has started this tap's splash: its tap starts none of its own.
    bool m_splashByPress = false;
    QPointF m_splashCentre;
    class FrameAnimation* m_splash = nullptr;
};
