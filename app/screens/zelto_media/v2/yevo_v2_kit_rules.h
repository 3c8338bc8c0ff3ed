// The second-generation studio's kit without widgets: how each publish target is presented (label,
// glyph, colour) and what a tap on a target chip does (a new choice, or the "Connect … first" notice).
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

namespace yevo_v2_kit {

inline constexpr QRgb kAccent = 0xFFFF5A1F;
inline constexpr QRgb kGreen = 0xFF22C55E;
inline constexpr QRgb kAmber = 0xFFF59E0B;
inline constexpr QRgb kRed = 0xFFF87171;

struct PlatformLook {
    QString label;  // "Facebook", "Instagram", "LinkedIn", else the key
    QString glyph;  // a glyph name of the design system's icon font
    QColor color;
};
[[nodiscard]] PlatformLook platformLook(const QString& key);

struct TargetTap {
    std::optional<QStringList> changed;  // the new choice, for a connected platform
    QString toast;                       // "Connect LinkedIn first" (English), for one not connected
};
// A tap on `key`'s chip: a connected platform is removed when chosen, else added at the end; a platform
// not connected changes nothing and says so.
[[nodiscard]] TargetTap tapTarget(const QStringList& selected, const QStringList& connected, const QString& key);

}  // namespace yevo_v2_kit
