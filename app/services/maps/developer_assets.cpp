// The developer logo table and its lookup.
#include "services/maps/developer_assets.h"

#include <array>
#include <utility>

namespace DeveloperAssets {
namespace {

// In table order: the order decides which key a longer name is matched by.
constexpr std::array<std::pair<QLatin1String, QLatin1String>, 3> kLogos{{
    {QLatin1String("emaar"), QLatin1String("assets/developers/emaar.png")},
    {QLatin1String("sobha"), QLatin1String("assets/developers/sobha.png")},
    {QLatin1String("binghatti"), QLatin1String("assets/developers/binghatti.png")},
}};

}  // namespace

// "&" must become "and" before the loop, which would otherwise drop it as a separator.
// Lower-casing also has to come first, because the loop keeps a–z but not A–Z.
QString key(QStringView name) {
    const QString lowered = name.trimmed().toString().toLower().replace(QLatin1Char('&'), QLatin1String("and"));
    QString normalised;
    normalised.reserve(lowered.size());
    bool gap = false;
    for (const QChar c : lowered) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')) {
            // A gap is written only once another kept character follows, so separators at either
            // end leave no space: the final "." of "emaar and co." sets `gap` and nothing more.
            if (gap && !normalised.isEmpty()) {
                normalised += QLatin1Char(' ');
            }
            gap = false;
            normalised += c;
        } else {
            gap = true;
        }
    }
    return normalised;
}

QString logoForDeveloper(QStringView name) {
    const QString normalised = key(name);
    // The whole table is tried for equality first, so an exact key wins over an earlier key that
    // is merely contained in the name.
    for (const auto& [known, asset] : kLogos) {
        if (normalised == known) {
            return asset;
        }
    }
    if (!normalised.isEmpty()) {
        for (const auto& [known, asset] : kLogos) {
            // Plain substring search, not by word: "sobha emaar" gives the emaar asset, as that
            // key stands first.
            if (normalised.contains(known)) {
                return asset;
            }
        }
    }
    return kDefaultLogo;
}

QStringList allLogos() {
    QStringList logos;
    for (const auto& entry : kLogos) {
        logos.append(entry.second);
    }
    logos.append(kDefaultLogo);
    return logos;
}

}  // namespace DeveloperAssets
