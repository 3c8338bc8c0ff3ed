// Brand colours of the social-publishing pages: their hexadecimal texts as the brand profile stores them
// ("#FF5A1F"), the brand palette a profile gives and the colour picker's preset swatches. Colours are
// 32-bit ARGB values.
#pragma once

#include "models/social/yevo_overview.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace yevo_brand {

inline constexpr std::uint32_t kAccent = 0xFFFF5A1F;  // also the colour of any unreadable text
inline constexpr std::uint32_t kNavy = 0xFF02023F;

// The sixteen swatches the colour picker offers, in order.
[[nodiscard]] const std::array<std::uint32_t, 16>& presetSwatches();

}  // namespace yevo_brand

// The colour a brand colour text stands for, never failing: hash signs removed, six digits opaque,
// eight digits ARGB; anything else the accent colour.
[[nodiscard]] std::uint32_t yevoParseHex(const QString& text);
// "#" followed by six upper-case hexadecimal digits of red, green and blue; alpha dropped.
[[nodiscard]] QString yevoColorToHex(std::uint32_t argb);
// The profile's brand colours in order (unreadable ones as the accent), at least two long: none give
// [accent, navy], one colour c gives [c, navy]. No profile counts as a profile without colours.
[[nodiscard]] QList<std::uint32_t> yevoBrandPalette(const YevoBrandProfile* profile);
[[nodiscard]] QList<std::uint32_t> yevoBrandPalette(const std::optional<YevoBrandProfile>& profile);
