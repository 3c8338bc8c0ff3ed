// The entrance of a list's items: each slides up into place and fades in as it first appears, one a
// little after the other. Nothing moves while motion is reduced; layout and hit areas never move.
#pragma once

class QWidget;

namespace slide_in {

inline constexpr int kDurationMs = 320;
inline constexpr int kStaggerMs = 45;
inline constexpr int kMaxStaggered = 8;  // items further down start with the eighth
inline constexpr double kOffset = 24.0;  // pixels below its place where an item starts

// Plays the entrance of `item`, the `index`th of its list, once (a later call for it does nothing).
void play(QWidget* item, int index);

}  // namespace slide_in
