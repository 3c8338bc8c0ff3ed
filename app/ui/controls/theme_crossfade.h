// The soft change from one colour mode to the other: a picture of the old look fading over the new.
#pragma once

#include <chrono>

class QWidget;

namespace theme_crossfade {

// How long the old look takes to fade out.
inline constexpr std::chrono::milliseconds kDuration{200};
// The cover's object name (tests and pictures find it by it).
inline constexpr char kObjectName[] = "theme_crossfade";

// Covers `window` (its top-level widget) with a picture of how it looks now and fades that picture
// out over kDuration, so the colour change that follows at once reads as one transition. The cover
// takes no input and no focus. Nothing happens for a window that is not on screen or while
// animations are off; a change during a fade starts from what the window shows at that moment.
void start(QWidget* window);

}  // namespace theme_crossfade
