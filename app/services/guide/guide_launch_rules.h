// The rules of showing built-in guides, without widgets: the shown-once flag of a guide key, the keys
// with a first-visit attempt pending, the one-guide-on-screen flag, and the wait for the moment a screen
// may show its guide (up to 12 tries, 500 ms apart on the app clock).
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace guide_launch_rules {

inline constexpr int kTries = 12;
inline constexpr char kSeenPrefix[] = "zelto_guide_seen_v1_";

// "zelto_guide_seen_v1_" followed by the key.
[[nodiscard]] QString seenKey(const QString& guideKey);
// The stored flag; false without a preference store. A failed read throws (the attempt logs it).
[[nodiscard]] bool seen(const QString& guideKey);
// Writes true; a failed write is logged.
void markSeen(const QString& guideKey);

// Whether a guide opened by the launcher is on screen.
[[nodiscard]] bool onScreen();
void setOnScreen(bool shown);

// Claims a first-visit attempt for `guideKey`: false when one is already pending.
[[nodiscard]] bool schedule(const QString& guideKey);
void release(const QString& guideKey);
[[nodiscard]] bool scheduled(const QString& guideKey);

// Tries `ready` at once and then up to `tries - 1` more times 500 ms apart; true as soon as it holds,
// false after the last try or when `alive` turns false (the screen went away).
[[nodiscard]] QCoro::Task<bool> waitUntil(std::function<bool()> alive, std::function<bool()> ready,
                                          int tries = kTries);

}  // namespace guide_launch_rules
