// The launches list's cards.
#include "screens/maps/launches/launch_cards.h"

#include "screens/maps/map_controls.h"
#include "services/maps/map_shared_format.h"
#include "ui/presentation/design_context.h"

#include <QUrl>

namespace maps::launch_cards {

// Turns project records into the cards of the launches list. cards() walks the projects in their
// given order, skips repeated ids and has card() make a row from each of the others; card() takes
// its cover address from pictureAddress(). Nothing is kept between calls, so a new bookmark,
// language or column layout shows only once the rows are built again.
QString pictureAddress(const projects::Project& project) {
    if (!project.images || project.images->isEmpty()) {
        return {};
    }
    const QUrl address(project.images->constFirst().trimmed());
    return address.isValid() && address.scheme() == QLatin1String("https") && !address.host().isEmpty()
               ? address.toString()
               : QString();
}

VirtualCard card(const projects::Project& project, bool bookmarked, bool grid) {
    const DesignContext& context = design::context();
    VirtualCard card;
    card.key = project.stableId();
    card.title = project.name;
    card.titleLines = 2;
    const QString bookmarkName = context.copy(QStringLiteral("Bookmark")) + QLatin1Char(' ') + project.name;
    card.corner = VirtualCardAction{kBookmarkAction, bookmarked ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"),
                                    {}, bookmarkName, bookmarked, true};
    card.corner->checkable = true;
    QStringList place;
    // Blank names are left out, so the dot stands only between two real names: a developer "A"
    // with no district gives "A", with nothing after it.
    for (const std::optional<QString>& text : {project.developerName, project.districtName}) {
        if (text && !text->trimmed().isEmpty()) {
            place.append(text->trimmed());
        }
    }
    if (!place.isEmpty()) {
        card.subtitle.push_back({place.join(QStringLiteral(" · ")), {}});
    }
    const QString status = map_shared::statusLabel(project.status);
    const QString price = map_shared::formatMoneyRange(project.minPrice, project.maxPrice);
    VirtualCardLine priceLine{price, {}, 1, true, true};
    priceLine.tone = design::palette().primary;
    card.lines.push_back(priceLine);
    if (project.handover && !project.handover->trimmed().isEmpty()) {
        // Beside the price.
        card.chips.push_back({project.handover->trimmed(), QStringLiteral("calendar_today"), {}});
        card.chipsBesideLastLine = 1;
    }
    // One known bound is enough for the area pill. It is added after the handover, which keeps the
    // handover first among the chips.
    if (project.minArea || project.maxArea) {
        card.chips.push_back(
            {map_shared::shortRange(project.minArea, project.maxArea, QStringLiteral(" sqft")), QStringLiteral("square_foot"), {}});
    }
    VirtualCardCover cover;
    // The picture size follows the layout: 400 by 160 in the grid, 640 by 220 in the one-column
    // list.
    cover.picture = VirtualCardPicture{pictureAddress(project), QSize(grid ? 400 : 640, grid ? 160 : kListPictureHeight),
                                       QStringLiteral("apartment"), {}};
    // A spinner while the picture is on its way; the apartment once it cannot be had.
    cover.picture.spinnerWhileLoading = true;
    cover.alongStart = false;
    cover.shade = true;
    cover.holdsCorner = true;
    cover.fills = grid;
    if (!status.trimmed().isEmpty()) {
        cover.pill = VirtualCardPill{context.copy(status), {}, map_controls::statusColor(project.status)};
    }
    card.cover = cover;
    if (grid) {
        card.minHeight = kGridCardHeight;
    }
    card.accessibleName = project.name;
    card.accessibleDescription = (QStringList{place.join(QStringLiteral(" · ")), context.copy(status), price}).join(
        QStringLiteral(", "));
    return card;
}

std::vector<VirtualCard> cards(const QList<projects::Project>& projects, const QSet<QString>& bookmarks, bool grid) {
    std::vector<VirtualCard> rows;
    rows.reserve(static_cast<std::size_t>(projects.size()));
    // The first project with an id wins and later ones are dropped, so the order of the input is
    // kept.
    QSet<QString> seen;
    for (const projects::Project& project : projects) {
        const QString key = project.stableId();
        // The model is keyed: a repeated id is shown once.
        if (seen.contains(key)) {
            continue;
        }
        seen.insert(key);
        rows.push_back(card(project, bookmarks.contains(key), grid));
    }
    return rows;
}

}  // namespace maps::launch_cards
