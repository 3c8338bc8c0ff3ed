// The rules of module logo tiles and images: asset candidates, the tile's look, which image shows.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace module_logo {

// The candidate asset paths of a module image, in the order they are tried. The trimmed name comes
// first when it has a "." (cut at its last one, even inside a folder name); then its stem with ".png",
// ".jpg", ".jpeg" and ".webp", each only once. A blank name gives no candidates.
[[nodiscard]] QStringList moduleAssetCandidates(const QString& name);

// The asset path a tile shows over its gradient, or none for an absent or blank one (then the plain
// gradient tile, without border or shadow).
[[nodiscard]] std::optional<QString> usableAssetPath(const std::optional<QString>& assetPath);

// How a logo tile of `size` logical pixels is drawn.
struct TileLook {
    double size = 0;
    double cornerRadius = 0;  // 0.3 × size
    double iconSize = 0;      // 0.52 × size, in white, centred
    QColor gradientStart;     // top-left: the colour at 34 %
    QColor gradientEnd;       // bottom-right: the colour at 12 %
    // With an image: clipped square, 1-pixel white border at 10 % and one shadow.
    bool framed = false;
    QColor borderColor;
    QColor shadowColor;  // black at 28 %
    double shadowOffsetY = 8;
    double shadowBlur = 14;
};
[[nodiscard]] TileLook tileLook(const QColor& color, double size, const std::optional<QString>& assetPath);

// The index of the first candidate `loads` accepts, tried in order; none when every one fails (the
// fallback then shows).
[[nodiscard]] std::optional<int> firstLoadable(const QStringList& candidates,
                                               const std::function<bool(const QString&)>& loads);

// The colour a caller without a module colour hands the module manager's tiles.
inline constexpr QRgb kManagerTileColor = 0xFF44BBA4;

}  // namespace module_logo
