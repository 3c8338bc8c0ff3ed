/*
 * Works out the list a brand input should hold after an addition or a removal, and which
 * suggestions remain on offer. An addition answers with an optional list: when it is empty there
 * is nothing to hand on, and the field beside it says what to do instead. Additions look for
 * duplicates without regard to letter case, whereas removals need the held text exactly. Nothing
 * is remembered between calls.
 */
#include "components/media/yevo_brand_input_rules.h"

#include "models/social/yevo_brand_colors.h"
#include "ui/app_theme/kivo_palette.h"

#include <QColor>

#include <cmath>

namespace {

// Every text of `list` not exactly equal to `text` (case-sensitive): both controls remove this way.
QStringList brandWithout(const QStringList& list, const QString& text) {
    QStringList next;
    for (const QString& held : list) {
        if (held != text) {
            next.append(held);
        }
    }
    return next;
}

}  // namespace

namespace yevo_color_picker_rules {

Added add(const QStringList& current, std::uint32_t argb, int maximum) {
    const QString text = yevoColorToHex(argb);
    for (const QString& held : current) {
        // Only the held text is upper-cased, so the match relies on yevoColorToHex returning upper
        // case. Testing this before the limit means that a colour already held gives no toast,
        // even when the list is full.
        if (held.toUpper() == text) {
            return {};
        }
    }
    if (current.size() < maximum) {
        QStringList next = current;
        next.append(text);
        return {std::move(next), {}};
    }
    return {std::nullopt, QStringLiteral("Up to %1 brand colors").arg(maximum)};
}

QStringList remove(const QStringList& current, const QString& text) { return brandWithout(current, text); }

std::uint32_t customColor(double hueDegrees) {
    // The first fmod keeps the sign, so 360 is added and the result wrapped again: -30 becomes
    // 330, and 360 becomes 0. fromHsvF needs a hue between 0 and 1.
    const double hue = std::fmod(std::fmod(hueDegrees, 360.0) + 360.0, 360.0);
    return QColor::fromHsvF(static_cast<float>(hue / 360.0), 0.85F, 0.95F).rgba();
}

bool wantsBlackLabel(std::uint32_t argb) { return colors::relativeLuminance(QColor::fromRgba(argb)) > 0.6; }

}  // namespace yevo_color_picker_rules

namespace yevo_chip_rules {

Added add(const QStringList& current, const QString& typed) {
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty()) {
        return {};
    }
    const QString lower = trimmed.toLower();
    for (const QString& value : current) {
        if (value.toLower() == lower) {
            // A duplicate still clears the field: with "Red" held, typing " red " adds nothing but
            // empties it.
            return {std::nullopt, true};
        }
    }
    QStringList next = current;
    next.append(trimmed);
    return {std::move(next), true};
}

QStringList remove(const QStringList& current, const QString& value) { return brandWithout(current, value); }

QStringList visibleSuggestions(const QStringList& suggestions, const QStringList& values) {
    QStringList chosen;
    for (const QString& value : values) {
        chosen.append(value.toLower());
    }
    QStringList visible;
    for (const QString& suggestion : suggestions) {
        // Counts the suggestions kept, not those looked at, so later ones move up: of eight with
        // two chosen, the other six are shown.
        if (visible.size() >= kMaxSuggestions) {
            break;
        }
        if (!chosen.contains(suggestion.toLower())) {
            visible.append(suggestion);
        }
    }
    return visible;
}

}  // namespace yevo_chip_rules
