// How the employee pages bring rows in: each row fades in over a time of its own, after a delay that
// grows with its place, and may slide up into place from below while it does.
#pragma once

class QWidget;

namespace entrance_motion {

struct Timing {
    int fadeMs = 0;
    int delayMs = 0;
    int slideMs = 0;
    double slideFrom = 0;  // how far below its place the row starts, in pixels
    bool fadeEasesOut = false;  // the fade decelerating instead of linear
};

struct Look {
    double opacity = 1;
    double offset = 0;
    friend bool operator==(const Look&, const Look&) = default;
};

// The row's look `elapsedMs` after it was added: transparent and `slideFrom` below until its delay has
// passed, then fading in (linearly unless it eases out) and sliding up with a decelerating curve, whole at the end.
[[nodiscard]] Look at(const Timing& timing, int elapsedMs);

// The whole time of the entrance (the delay and the longer of the fade and the slide).
[[nodiscard]] int totalMs(const Timing& timing);

// Plays the entrance on `row` (at once while motion is reduced); the row is drawn as usual again
// when it ends.
void play(QWidget* row, const Timing& timing);

// The rows of a list: `place` 0 first, each `staggerMs` after the one before.
[[nodiscard]] inline Timing listRow(int place, int fadeMs, int staggerMs, int slideMs = 0, double slideFrom = 0) {
    return Timing{fadeMs, place * staggerMs, slideMs, slideFrom};
}

}  // namespace entrance_motion
