/*
 * Turns brand colour texts into ARGB numbers and back, and builds the palette from a profile. The
 * palette functions send each stored text through yevoParseHex, so a bad entry keeps its place as
 * the accent instead of shortening the list.
 */
#include "models/social/yevo_brand_colors.h"

#include <cctype>

namespace yevo_brand {

const std::array<std::uint32_t, 16>& presetSwatches() {
    static constexpr std::array<std::uint32_t, 16> swatches{
        0xFFFF5A1F, 0xFF0B0B1D, 0xFF35C9B7, 0xFF8174F2, 0xFFFFB547, 0xFF111418, 0xFFE63946, 0xFF2A9D8F,
        0xFF264653, 0xFF1D3557, 0xFF457B9D, 0xFFF4A261, 0xFF6D597A, 0xFFB56576, 0xFF355070, 0xFFFFFFFF};
    return swatches;
}

}  // namespace yevo_brand

std::uint32_t yevoParseHex(const QString& text) {
    QString digits = text.trimmed();
    digits.remove(QLatin1Char('#'));
    if (digits.isEmpty()) {
        return yevo_brand::kAccent;
    }
    // Six digits gain an opaque alpha in front, so "#1D3557" is read as "FF1D3557" and both
    // accepted lengths share the code below.
    if (digits.size() == 6) {
        digits.prepend(QStringLiteral("FF"));
    }
    if (digits.size() != 8) {
        return yevo_brand::kAccent;
    }
    for (const QChar c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())) || c.unicode() > 0x7F) {
            return yevo_brand::kAccent;
        }
    }
    bool ok = false;
    const std::uint32_t value = digits.toUInt(&ok, 16);
    return ok ? value : yevo_brand::kAccent;
}

QString yevoColorToHex(std::uint32_t argb) {
    // The width of 6 with "0" as fill keeps leading zeros: 0xFF0B0B1D gives "#0B0B1D", not
    // "#B0B1D".
    return QStringLiteral("#%1").arg(argb & 0x00FFFFFFU, 6, 16, QLatin1Char('0')).toUpper();
}

QList<std::uint32_t> yevoBrandPalette(const YevoBrandProfile* profile) {
    QList<std::uint32_t> palette;
    if (profile != nullptr) {
        for (const QString& text : profile->brandColors) {
            palette.append(yevoParseHex(text));
        }
    }
    if (palette.isEmpty()) {
        palette.append(yevo_brand::kAccent);
    }
    // This is a separate test, not an else, because an empty palette has just received the accent
    // and still needs its second colour.
    if (palette.size() == 1) {
        palette.append(yevo_brand::kNavy);
    }
    return palette;
}

QList<std::uint32_t> yevoBrandPalette(const std::optional<YevoBrandProfile>& profile) {
    return yevoBrandPalette(profile ? &*profile : nullptr);
}
