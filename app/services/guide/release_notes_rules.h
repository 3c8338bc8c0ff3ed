// What's new and the release welcome, without widgets: their shown-once preferences and in-run flags,
// the welcome's digits and its confetti.
#pragma once

#include <QList>
#include <QPointF>
#include <QString>

namespace whats_new_rules {
// Whether "zelto_whats_new_seen_version_v1" holds the compiled-in version.
[[nodiscard]] bool seenCurrent();
// Stores the compiled-in version; a failed write is logged and otherwise ignored.
void markSeen();
// An automatic check is scheduled or running / a sheet opened by the launcher is on screen.
bool& scheduled();
bool& open();
}  // namespace whats_new_rules

namespace release_welcome_rules {
inline constexpr char kReleaseTag[] = "zelto-v2-26.10";
inline constexpr char kSeenKey[] = "zelto_release_celebration_seen_v1";
inline constexpr int kConfettiMs = 2200;
// Throws when the preference store cannot be read (the launcher logs it).
[[nodiscard]] bool seen();
// Stores the tag; false when it could not be written.
bool markSeen();
bool& busy();
bool& shown();
// A milestone tile's width: the widest word of the labels (in their style) + 20, at least 88.
[[nodiscard]] int milestoneTileWidth(int widestWord);
// The three tiles stand in a row when the width holds three tiles + 20; else they stack.
[[nodiscard]] bool milestonesInRow(int availableWidth, int tileWidth);
// ASCII digits, or Arabic-Indic ones ("٠١٢٣٤٥٦٧٨٩") in Arabic.
[[nodiscard]] QString number(int value, bool arabic);

struct ConfettiPiece {
    QPointF centre;
    double rotation = 0;  // radians
    int colour = 0;       // 0 brand orange, 1 gold, 2 lavender
};
// The 34 pieces at animation value t on a W × H canvas; none when t ≤ 0 or t ≥ 1.
[[nodiscard]] QList<ConfettiPiece> confetti(double t, double width, double height);
// (1 − t) × 0.8.
[[nodiscard]] double confettiOpacity(double t);
}  // namespace release_welcome_rules
