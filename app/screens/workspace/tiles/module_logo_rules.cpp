// The rules of module logo tiles and images.
#include "screens/workspace/tiles/module_logo_rules.h"

namespace module_logo {

QStringList moduleAssetCandidates(const QString& name) {
    const QString trimmed = name.trimmed();
    QStringList candidates;
    if (trimmed.isEmpty()) {
        return candidates;
    }
    const qsizetype dot = trimmed.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot >= 0 ? trimmed.left(dot) : trimmed;
    if (dot >= 0) {
        candidates.append(trimmed);
    }
    for (const char* extension : {".png", ".jpg", ".jpeg", ".webp"}) {
        const QString candidate = stem + QLatin1String(extension);
        // The given name may already be one of the four. The comparison is case-sensitive, so
        // "logo.PNG" stays first and "logo.png" still follows it.
        if (!candidates.contains(candidate)) {
            candidates.append(candidate);
        }
    }
    return candidates;
}

std::optional<QString> usableAssetPath(const std::optional<QString>& assetPath) {
    if (!assetPath) {
        return std::nullopt;
    }
    const QString trimmed = assetPath->trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return trimmed;
}

TileLook tileLook(const QColor& color, double size, const std::optional<QString>& assetPath) {
    TileLook look;
    look.size = size;
    look.cornerRadius = 0.3 * size;
    look.iconSize = 0.52 * size;
    look.gradientStart = color;
    // Replaces whatever alpha the caller's colour had, so a translucent colour gives the same tint
    // as an opaque one.
    look.gradientStart.setAlphaF(0.34F);
    look.gradientEnd = color;
    look.gradientEnd.setAlphaF(0.12F);
    // The border and shadow colours are filled in either way; this flag alone tells whether an
    // image path was given.
    look.framed = usableAssetPath(assetPath).has_value();
    look.borderColor = QColor(255, 255, 255);
    look.borderColor.setAlphaF(0.10F);
    look.shadowColor = QColor(0, 0, 0);
    look.shadowColor.setAlphaF(0.28F);
    return look;
}

std::optional<int> firstLoadable(const QStringList& candidates,
                                 const std::function<bool(const QString&)>& loads) {
    for (int i = 0; i < candidates.size(); ++i) {
        // An empty `loads` accepts nothing, and no candidate after the first accepted one is
        // tried.
        if (loads && loads(candidates.at(i))) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace module_logo
