// The launches list's cards.
#include "screens/maps/launches/launch_cards.h"

#include "kivo/pages/status_pill.h"
#include "services/maps/map_shared_format.h"
#include "ui/presentation/design_context.h"

#include <QUrl>

namespace maps::launch_cards {
namespace {

PillTone toneOf(map_shared::MapStatusTone tone) {
    switch (tone) {
        case map_shared::MapStatusTone::green: return PillTone::success;
        case map_shared::MapStatusTone::red: return PillTone::danger;
        case map_shared::MapStatusTone::blue: return PillTone::info;
        case map_shared::MapStatusTone::grey: break;
    }
    return PillTone::neutral;
}

}  // namespace

QString pictureAddress(const projects::Project& project) {
    if (!project.images || project.images->isEmpty()) {
        return {};
    }
    const QUrl address(project.images->constFirst().trimmed());
    return address.isValid() && address.scheme() == QLatin1String("https") && !address.host().isEmpty()
               ? address.toString()
               : QString();
}

VirtualCard card(const projects::Project& project, bool bookmarked) {
    const DesignContext& context = design::context();
    VirtualCard card;
    card.key = project.stableId();
    card.title = project.name;
    card.titleLines = 2;
    const QString bookmarkName = context.copy(QStringLiteral("Bookmark")) + QLatin1Char(' ') + project.name;
    card.corner = VirtualCardAction{kBookmarkAction, bookmarked ? QStringLiteral("star") : QStringLiteral("star_border"),
                                    {}, bookmarkName, bookmarked, true};
    QStringList place;
    for (const std::optional<QString>& text : {project.developerName, project.districtName}) {
        if (text && !text->trimmed().isEmpty()) {
            place.append(text->trimmed());
        }
    }
    if (!place.isEmpty()) {
        card.subtitle.push_back({place.join(QStringLiteral(" · ")), QStringLiteral("business")});
    }
    const QString status = map_shared::statusLabel(project.status);
    if (!status.trimmed().isEmpty()) {
        card.pills.push_back({context.copy(status), QStringLiteral("circle"),
                              status_pill::toneColor(toneOf(map_shared::getStatusColor(project.status)))});
    }
    if (project.handover && !project.handover->trimmed().isEmpty()) {
        card.pills.push_back({map_shared::formatDate(project.handover), QStringLiteral("calendar_today"), {}});
    }
    if (project.minArea || project.maxArea) {
        card.pills.push_back(
            {map_shared::shortRange(project.minArea, project.maxArea, QStringLiteral(" sqft")), QStringLiteral("open_in_full"), {}});
    }
    const QString price = map_shared::formatMoneyRange(project.minPrice, project.maxPrice);
    card.lines.push_back({price, QStringLiteral("payments"), 1, true, true});
    card.picture = VirtualCardPicture{pictureAddress(project), QSize(64, 64), QStringLiteral("apartment"), {}};
    card.accessibleName = project.name;
    card.accessibleDescription = (QStringList{place.join(QStringLiteral(" · ")), context.copy(status), price}).join(
        QStringLiteral(", "));
    return card;
}

std::vector<VirtualCard> cards(const QList<projects::Project>& projects, const QSet<QString>& bookmarks) {
    std::vector<VirtualCard> rows;
    rows.reserve(static_cast<std::size_t>(projects.size()));
    QSet<QString> seen;
    for (const projects::Project& project : projects) {
        const QString key = project.stableId();
        // The model is keyed: a repeated id is shown once.
        if (seen.contains(key)) {
            continue;
        }
        seen.insert(key);
        rows.push_back(card(project, bookmarks.contains(key)));
    }
    return rows;
}

}  // namespace maps::launch_cards
