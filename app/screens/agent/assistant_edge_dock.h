// The assistant edge dock: one small tab on the trailing edge of the window (the left edge in Arabic),
// above every screen. It tucks to a narrow strip after 3 s without pointer, focus or drag, can be
// dragged up and down along the edge, and a tap (or Enter/Space) calls the open action with the tab's
// rectangle in window coordinates. Its rules live in ZeltoAssistantEdgeDockState.
#pragma once

#include "services/agent/assistant_edge_dock_state.h"

#include <QRect>
#include <QWidget>

#include <functional>

class QVariantAnimation;

class ZeltoAssistantEdgeDock final : public QWidget {
    Q_OBJECT
public:
    using OpenAction = std::function<void(const QRect& windowRect)>;

    // A child of `parent` (the access host, covering the window); it places itself on its edge.
    ZeltoAssistantEdgeDock(OpenAction onOpen, const QString& icon, QWidget* parent,
                           std::function<bool()> accessibleNavigation = {});
    ~ZeltoAssistantEdgeDock() override;

    [[nodiscard]] ZeltoAssistantEdgeDockState& state() { return m_state; }
    [[nodiscard]] QString icon() const { return m_icon; }
    void setIcon(const QString& icon);
    // Moves the tab to its place on the parent's trailing edge.
    void place();
    // The face's width as drawn now (animates between 48 and 26).
    [[nodiscard]] double faceWidth() const { return m_faceWidth; }
    // What a tap, Enter or Space does; also the tab's press to assistive technology.
    Q_INVOKABLE void activate();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void animateFace();
    [[nodiscard]] int travel() const;

    ZeltoAssistantEdgeDockState m_state;
    OpenAction m_onOpen;
    QString m_icon;
    double m_faceWidth;
    QVariantAnimation* m_animation;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_tapCancelled = false;
    QPoint m_pressPoint;
    double m_lastY = 0;
};
