// The map's project card and the starting-price text.
#include "screens/maps_v3/maps_v3_project_card.h"
#include "ui/presentation/design_context.h"

#include "kivo/map/maps_v3_public_image.h"
#include "screens/maps_v3/maps_v3_map_rules.h"

#include <QColor>

#include <algorithm>

namespace maps_v3_project_sheet {

// Turns a project record into the card value that the virtual list draws, with no state of its
// own. projectCard takes its price text from price and its sizes from the width and height
// helpers, so the picture and the row agree. The prefix it puts before the project id is cut off
// again by projectIdOf. sameCardFace compares the record fields the card is built from, and a
// field newly shown on the card has to join that comparison.
QString price(const MapsV3Project& project) {
    if (!project.startingPriceAed) {
        return DesignContext::instance().copy(QStringLiteral("Price not recorded"));
    }
    return DesignContext::instance().copy(QStringLiteral("Starting from")) + QStringLiteral(" AED ") +
           maps_v3_map::priceNumber(*project.startingPriceAed);
}

}  // namespace maps_v3_project_sheet

namespace maps_v3_page {

// The comparison is strict: a scale of exactly 1.5 still gets 122, though the price arrow is
// already gone there.
int compactPictureWidth(double textScale) {
    return textScale > 1.5 ? 96 : 122;
}

VirtualCard projectCard(const MapsV3Project& project, bool saved, bool compact, double textScale) {
    VirtualCard card;
    card.key = QString::fromLatin1(kCardKeyPrefix) + project.id;
    card.title = project.name;
    card.titleLines = 2;
    card.hoverScale = 1.01;
    card.corner = VirtualCardAction{QString::fromLatin1(kSaveAction), saved ? QStringLiteral("bookmark")
                                                                            : QStringLiteral("bookmark_border"),
                                    QString(), DesignContext::instance().copy(saved ? QStringLiteral("Remove saved") : QStringLiteral("Save")),
                                    saved, true};
    QStringList place;
    // Missing and empty parts are skipped, so the dot stands just between two real names; with
    // neither, the line is empty text.
    for (const std::optional<QString>& part : {project.developer, project.district}) {
        if (part && !part->isEmpty()) {
            place.append(*part);
        }
    }
    card.subtitle.push_back(VirtualCardLine{place.join(QStringLiteral(" · ")), QString(), 1, false, false});
    const QString priceText = maps_v3_project_sheet::price(project);
    // Extra bold, at most two lines, 6 below the place line.
    VirtualCardLine priceLine{priceText, QString(), 2, true, false};
    priceLine.heavy = true;
    priceLine.gapAbove = 6;
    if (textScale < 1.5) {
        priceLine.trailingIcon = QStringLiteral("north_east");
    }
    card.lines.push_back(priceLine);
    VirtualCardCover cover;
    // Only web addresses are asked for; anything else shows the placeholder.
    const QString photo = project.photo.value_or(QString());
    cover.picture.address = MapsV3PublicImage::isLoadable(photo) ? photo : QString();
    cover.picture.icon = QStringLiteral("apartment");
    cover.alongStart = compact;
    cover.picture.size = compact ? QSize(compactPictureWidth(textScale), qRound(compactCardHeight(textScale)))
                                 : QSize(700, kTilePictureHeight);
    // The status as stored, not reworded.
    cover.badge = project.availabilityStatus.value_or(QString());
    card.cover = cover;
    if (compact) {
        card.minHeight = qRound(compactCardHeight(textScale));
    } else {
        card.minHeight = qRound(gridTileHeight(textScale));
        // Set through the card, since cover was copied into it above and a change to the local
        // would be lost.
        card.cover->fills = true;
    }
    card.accessibleName = project.name + QStringLiteral(", ") + priceText;
    card.accessibleDescription = DesignContext::instance().copy(QStringLiteral("Open project details"));
    return card;
}

bool sameCardFace(const MapsV3Project& a, const MapsV3Project& b) {
    return &a == &b || (a.id == b.id && a.name == b.name && a.developer == b.developer && a.district == b.district &&
                        a.availabilityStatus == b.availabilityStatus && a.startingPriceAed == b.startingPriceAed &&
                        a.photo == b.photo);
}

// sizeof counts the closing null, hence the minus one: 16 characters go, and maps-v3-project-42
// gives 42. The prefix is not checked, so pass a key made by projectCard.
QString projectIdOf(const QString& cardKey) {
    return cardKey.mid(static_cast<qsizetype>(sizeof(kCardKeyPrefix) - 1));
}

// A scale of 1.4 gives 360; unlike the compact row there is no ceiling.
double gridTileHeight(double textScale) {
    return 310 + 125 * std::max(0.0, textScale - 1);
}

// A scale of 1.2 gives 144 + 44 = 188; the ceiling of 440 is reached near 2.35.
double compactCardHeight(double textScale) {
    return std::clamp(144 + 220 * std::max(0.0, textScale - 1), 144.0, 440.0);
}

}  // namespace maps_v3_page
