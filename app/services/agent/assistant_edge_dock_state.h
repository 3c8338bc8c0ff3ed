// The edge dock's own state, which its widget follows: tucked after 3 s without pointer, focus or drag
// (never while focused or with accessible navigation on), its place along the edge as a fraction of the
// free travel (0.62 at first, clamped to 0…1, kept in memory only), and the box's geometry.
//
//   ZeltoAssistantEdgeDockState state;            // schedules the first tuck
//   state.pointerEntered();                       // reveals, schedules again
//   state.dragBy(dy, travel);                     // moves and clamps
//   const int top = state.boxTop(height, topInset, bottomInset);
#pragma once

#include "utils/clock.h"

#include <QObject>

#include <chrono>
#include <functional>

class ZeltoAssistantEdgeDockState : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kTuckDelay{3000};
    static constexpr double kInitialPosition = 0.62;
    static constexpr int kBoxWidth = 48;
    static constexpr int kBoxHeight = 56;
    static constexpr int kFaceHeight = 52;
    static constexpr int kFaceWidth = 48;
    static constexpr int kTuckedFaceWidth = 26;
    static constexpr int kGlyphSize = 25;
    static constexpr int kTuckedGlyphSize = 17;
    static constexpr std::chrono::milliseconds kWidthAnimation{220};

    // `accessibleNavigation`: the platform asks for accessible navigation (the dock then never tucks);
    // absent: off. Schedules the first tuck.
    explicit ZeltoAssistantEdgeDockState(std::function<bool()> accessibleNavigation = {}, QObject* parent = nullptr);

    [[nodiscard]] bool tucked() const { return m_tucked; }
    [[nodiscard]] bool focused() const { return m_focused; }
    [[nodiscard]] double position() const { return m_position; }
    [[nodiscard]] bool tuckPending() const { return m_hideTimer.isPending(); }

    // Free travel for an available height and the safe-area insets: max(0, height − insets − 56).
    [[nodiscard]] static int travel(int availableHeight, int topInset, int bottomInset);
    // The box's top: top inset + travel × position.
    [[nodiscard]] int boxTop(int availableHeight, int topInset, int bottomInset) const;
    [[nodiscard]] int faceWidth() const { return m_tucked ? kTuckedFaceWidth : kFaceWidth; }
    [[nodiscard]] int glyphSize() const { return m_tucked ? kTuckedGlyphSize : kGlyphSize; }

    // Cancels the pending tuck and starts a new 3 s one.
    void schedule();
    // Shows the dock when tucked, then schedules.
    void reveal();
    void pointerEntered() { reveal(); }
    void pointerLeft() { schedule(); }
    void focusChanged(bool focused);
    // A vertical drag: the start cancels the tuck and shows the dock; each update moves `position` by
    // dy ÷ travel (nothing when the travel is 0), clamped to 0…1; the end schedules.
    void dragStarted();
    void dragBy(double dy, int travel);
    void dragEnded() { schedule(); }
    // A tap or keyboard activation: reveals (the widget then measures its box and calls the open action).
    void activated() { reveal(); }
    // The view is going: no tuck after this.
    void stop() { m_hideTimer.cancel(); }

Q_SIGNALS:
    void tuckedChanged(bool tucked);
    void positionChanged(double position);

private:
    void setTucked(bool tucked);

    std::function<bool()> m_accessibleNavigation;
    bool m_tucked = false;
    bool m_focused = false;
    double m_position = kInitialPosition;
    TimerHandle m_hideTimer;
};
