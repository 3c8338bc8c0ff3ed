// Tile address templates: {z} {x} {y} {s} {r} {language} filled for one tile.
#pragma once

#include <QString>
#include <QStringList>

namespace tile_urls {

struct TileAddress {
    int z = 0;
    int x = 0;
    int y = 0;
};

// "ar" when the tag's first part (before "-" or "_"), trimmed and lower-cased, is "ar"; else "en".
[[nodiscard]] QString languageFor(const QString& tag);

// The template with {z} {x} {y} filled, {s} the subdomain (x + y) modulo their count picks (left
// empty without subdomains), {r} "@2x" for high-resolution tiles and empty otherwise, and {language}
// the language of the tag.
[[nodiscard]] QString fill(const QString& urlTemplate, const TileAddress& tile, const QStringList& subdomains = {},
                           bool highResolution = false, const QString& languageTag = {});

// The address with any "key=" query value replaced by "***", for logs.
[[nodiscard]] QString masked(const QString& url);

}  // namespace tile_urls
