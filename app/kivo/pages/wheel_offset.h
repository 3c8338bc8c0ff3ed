// How the wheel moves a line of text that otherwise scrolls along by itself (a title or a name too long for
// its room): either wheel moves it along, 40 a notch, and it stops at its ends.
#pragma once

#include <QPoint>

#include <algorithm>

namespace wheel_offset {

// The line's offset after a turn of `angleDelta`, from `offset`, within 0 … `extent`.
[[nodiscard]] inline double along(double offset, double extent, QPoint angleDelta) {
    const double step = (angleDelta.x() != 0 ? -angleDelta.x() : -angleDelta.y()) / 120.0 * 40;
    return std::clamp(offset + step, 0.0, extent);
}

}  // namespace wheel_offset
