// The release notes compiled into the application: one release of seven items.
#pragma once

#include <QList>
#include <QString>

enum class ZeltoWhatsNewBadge { newFeature, updated, improved, comingSoon };

struct ZeltoWhatsNewItem {
    QString title;
    QString description;
    QString icon;
    ZeltoWhatsNewBadge badge = ZeltoWhatsNewBadge::newFeature;
    QString animatedMedia;  // an image, or a vector animation when it ends in ".json"
    QString stillImage;
};

struct ZeltoWhatsNewRelease {
    QString version;
    QString title;
    QString subtitle;
    QList<ZeltoWhatsNewItem> items;
};

namespace zelto_whats_new {
inline constexpr char kSeenKey[] = "zelto_whats_new_seen_version_v1";
// "NEW", "UPDATED", "IMPROVED", "SOON" (English source texts).
[[nodiscard]] QString badgeLabel(ZeltoWhatsNewBadge badge);
// Version "2.6.22", "What's New in ZELTO", seven items.
[[nodiscard]] const ZeltoWhatsNewRelease& currentRelease();
// The media a page shows: the still image when animations are off, else the animated media.
[[nodiscard]] QString mediaPath(const ZeltoWhatsNewItem& item, bool animationsDisabled);
}  // namespace zelto_whats_new
