// Which logo image belongs to a developer name: a fixed table of known developers and the
// application's own logo for every other name.
//
//   DeveloperAssets::logoForDeveloper(u"EMAAR Properties")   // "assets/developers/emaar.png"
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace DeveloperAssets {

inline constexpr QLatin1String kDefaultLogo{"assets/logos/ic_foreground.png"};

// Trimmed, lower case, "&" as "and", each run of characters other than a–z and 0–9 as one space,
// trimmed again ("Emaar & Co." → "emaar and co").
[[nodiscard]] QString key(QStringView name);
// The table's asset for a key equal to the normalised name, else for the first table key found inside
// it, else kDefaultLogo.
[[nodiscard]] QString logoForDeveloper(QStringView name);
// Every logo the table names, then kDefaultLogo: what a map loads ahead of its first markers.
[[nodiscard]] QStringList allLogos();

}  // namespace DeveloperAssets
