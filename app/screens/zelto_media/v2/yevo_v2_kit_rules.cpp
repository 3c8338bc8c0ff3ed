/*
 * Turns a publish target's key into its look and works out what a chip tap means, leaving its
 * inputs untouched: the caller gets a value back and applies it.
 */
#include "screens/zelto_media/v2/yevo_v2_kit_rules.h"

#include "models/social/yevo_v2_models.h"

namespace yevo_v2_kit {

PlatformLook platformLook(const QString& key) {
    const QString label = yevo_v2_models::platformLabel(key);
    if (key == QLatin1String("facebook")) {
        return {label, QStringLiteral("facebook"), QColor::fromRgba(0xFF1877F2)};
    }
    if (key == QLatin1String("instagram")) {
        return {label, QStringLiteral("photo_camera"), QColor::fromRgba(0xFFE1306C)};
    }
    if (key == QLatin1String("linkedin")) {
        return {label, QStringLiteral("work"), QColor::fromRgba(0xFF0A66C2)};
    }
    return {label, QStringLiteral("public"), QColor::fromRgba(kAccent)};
}

TargetTap tapTarget(const QStringList& selected, const QStringList& connected, const QString& key) {
    if (!connected.contains(key)) {
        return {std::nullopt, QStringLiteral("Connect ") + platformLook(key).label + QStringLiteral(" first")};
    }
    // An empty list is a real choice, unlike nullopt, which means no change. With both connected
    // and [facebook, linkedin] chosen, a tap on facebook gives [linkedin], and another gives
    // [linkedin, facebook].
    QStringList next = selected;
    if (next.contains(key)) {
        next.removeAll(key);
    } else {
        next.append(key);
    }
    return {next, {}};
}

}  // namespace yevo_v2_kit
