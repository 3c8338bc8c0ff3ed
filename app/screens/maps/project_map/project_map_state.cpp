// The classic project map screen's chips, stats, overlays, rail order and focus area.
#include "screens/maps/project_map/project_map_state.h"

#include "services/maps/map_shared_format.h"

#include <QHash>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>

namespace project_map {
namespace {

// Turns loaded projects, filters and a few view flags into plain values the page can draw: chips,
// stats, overlay flags, a sorted rail, padding and a camera. No function keeps anything between
// calls or changes its arguments, so the page asks again whenever its inputs change. The sold-out
// status below is shared by showsSoldOut and stats, and chips and stats both ask showsSoldOut, so
// the stock chip and the "sold-out hidden" stat cannot disagree for the same filters.
const QString kMapSoldOut = QStringLiteral("sold_out");

QString chipText(bool arabic, const char* english, const char* arabicText) {
    return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
}

// One end is enough: a minimum price with no maximum already selects the chip and shows a range.
bool anyMapBound(const std::optional<double>& a, const std::optional<double>& b) {
    return a.has_value() || b.has_value();
}

}  // namespace

bool showsSoldOut(const projects::ProjectFilters& filters) {
    return filters.includeSoldOut || filters.statuses.contains(kMapSoldOut);
}

QList<MapChip> chips(const projects::ProjectFilters& f, const QString& search, bool arabic) {
    QList<MapChip> out;
    const bool soldOut = showsSoldOut(f);
    // Shares tab 0 with the status chip. With statuses holding just "sold_out" and the switch off,
    // both chips are selected, because showsSoldOut also reads the status list.
    out.append({QStringLiteral("stock"), soldOut ? QStringLiteral("Sold-out visible") : QStringLiteral("Available stock"),
                soldOut ? QStringLiteral("visibility") : QStringLiteral("inventory_2"), soldOut, 0});

    QString status = chipText(arabic, "Status", "الحالة");
    // A single status is named and several are counted, so front() is reached only with exactly
    // one entry.
    if (f.statuses.size() == 1) {
        status = QStringLiteral("Status: ") + map_shared::statusLabel(f.statuses.front());
    } else if (f.statuses.size() > 1) {
        status = QStringLiteral("Status (%1)").arg(f.statuses.size());
    }
    out.append({QStringLiteral("status"), status, QStringLiteral("flag"), !f.statuses.isEmpty(), 0});

    const bool price = anyMapBound(f.minPrice, f.maxPrice);
    out.append({QStringLiteral("price"),
                price ? QStringLiteral("Price: ") + map_shared::shortRange(f.minPrice, f.maxPrice, QString())
                      : chipText(arabic, "Price", "السعر"),
                QStringLiteral("payments"), price, 1});

    const bool area = anyMapBound(f.minArea, f.maxArea);
    out.append({QStringLiteral("area"),
                area ? QStringLiteral("Area: ") + map_shared::shortRange(f.minArea, f.maxArea, QStringLiteral(" sqft"))
                     : QStringLiteral("Area"),
                QStringLiteral("square_foot"), area, 2});

    // Counts the choices, not the kinds of filter: two unit types and one finish give "Units (3)".
    const qsizetype units = f.unitTypes.size() + f.unitLayouts.size() + f.finishes.size() + f.saleTypes.size();
    out.append({QStringLiteral("units"), units == 0 ? QStringLiteral("Units") : QStringLiteral("Units (%1)").arg(units),
                QStringLiteral("home_work"), units > 0, 3});

    const bool handover = f.handoverFrom.has_value() || f.handoverTo.has_value();
    out.append({QStringLiteral("handover"),
                handover ? QStringLiteral("Handover: ") + map_shared::formatDateRange(f.handoverFrom, f.handoverTo)
                         : QStringLiteral("Handover"),
                QStringLiteral("event_available"), handover, 4});

    out.append({QStringLiteral("amenities"),
                f.amenities.isEmpty() ? QStringLiteral("Amenities")
                                      : QStringLiteral("Amenities (%1)").arg(f.amenities.size()),
                QStringLiteral("pool"), !f.amenities.isEmpty(), 5});
    out.append({QStringLiteral("developer"), QStringLiteral("Developer"), QStringLiteral("business"), false, 5});
    if (f.activeCount() > 0 || !search.trimmed().isEmpty()) {
        // This chip carries no tab, so whoever handles a tap must test the optional before reading
        // it.
        out.append({QStringLiteral("reset"), chipText(arabic, "Reset All", "إعادة تعيين الكل"),
                    QStringLiteral("refresh"), true, std::nullopt});
    }
    return out;
}

QList<MapStat> stats(const maps::ProjectList& projects, const projects::ProjectFilters& filters) {
    qsizetype active = 0;
    qsizetype launches = 0;
    for (const maps::ProjectRef& project : projects) {
        // Every status but sold-out counts as active, so launches are counted twice: 10 projects
        // with 3 sold out and 2 launches give "7 active" and "2 launch".
        active += project->status != kMapSoldOut ? 1 : 0;
        launches += project->status == QLatin1String("launch") ? 1 : 0;
    }
    QList<MapStat> out{{QStringLiteral("apartment"), QStringLiteral("%1 projects").arg(projects.size())},
                       {QStringLiteral("check_circle"), QStringLiteral("%1 active").arg(active)}};
    if (launches > 0) {
        out.append({QStringLiteral("rocket_launch"), QStringLiteral("%1 launch").arg(launches)});
    }
    if (!showsSoldOut(filters)) {
        out.append({QStringLiteral("visibility_off"), QStringLiteral("sold-out hidden")});
    }
    return out;
}

MapOverlays overlays(const ViewportView& view, bool wide) {
    MapOverlays out;
    // Looks at neither loading nor errors, so on a wide window the sidebar stays up during a
    // reload as long as projects are there.
    out.sidebar = wide && view.hasProjects;
    out.zoomHint = view.needsZoomIn;
    // An error is held back while a load runs; the zoom hint does not suppress it, so both can
    // stand together.
    out.error = !view.loading && view.hasError;
    out.empty = !view.needsZoomIn && !view.loading && !view.hasError && !view.hasProjects;
    // The rail and its "Show projects" button share this condition and differ only in
    // previewRailHidden, so at most one of them stands.
    const bool railCould = !wide && !view.needsZoomIn && !view.loading && !view.hasError && view.hasProjects;
    out.rail = railCould && !view.previewRailHidden;
    out.railHiddenButton = railCould && view.previewRailHidden;
    return out;
}

maps::ProjectList railOrder(const maps::ProjectList& projects, const std::optional<QString>& selected, int limit) {
    maps::ProjectList sorted = projects;
    const auto price = [](const maps::ProjectRef& p) {
        // Infinity puts projects without a price after every finite price and keeps the comparison
        // consistent between two of them.
        return p->minPrice.value_or(std::numeric_limits<double>::infinity());
    };
    // The selection is compared before the price: a selected project at 3M, one at 1M and one
    // unpriced come out in that order. The stable sort leaves equal prices in their incoming
    // order, so cards do not swap places between redraws of the same list.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const maps::ProjectRef& a, const maps::ProjectRef& b) {
        const bool aSelected = selected && a->stableId() == *selected;
        const bool bSelected = selected && b->stableId() == *selected;
        if (aSelected != bSelected) {
            return aSelected;
        }
        return price(a) < price(b);
    });
    // Cut only after sorting, so with a limit of at least 1 the selected project survives even
    // when it is the dearest of fifty.
    if (sorted.size() > limit) {
        sorted.resize(limit);
    }
    return sorted;
}

std::optional<QString> focusArea(const maps::ProjectList& projects) {
    QHash<QString, int> counts;
    // QHash has no dependable iteration order, so the districts are also listed as first met;
    // walking the hash instead could change the winner of a tie.
    QStringList order;
    for (const maps::ProjectRef& project : projects) {
        const QString district = project->districtName.value_or(QString()).trimmed();
        if (district.isEmpty()) {
            continue;
        }
        if (!counts.contains(district)) {
            order.append(district);
        }
        ++counts[district];
    }
    std::optional<QString> best;
    int bestCount = 0;
    for (const QString& district : order) {
        // Strictly greater keeps the earlier district: A, B, B, A counts two each and A stays.
        // With no districts the loop never runs and the result is empty.
        if (counts.value(district) > bestCount) {
            best = district;
            bestCount = counts.value(district);
        }
    }
    return best;
}

QString imageAddress(const projects::Project& project) {
    // Only this one image is judged; if its address is refused below, later images are not tried.
    const std::optional<QString> first = map_shared::firstNonEmpty(project.images);
    if (!first) {
        return {};
    }
    const QUrl url(*first);
    const QString host = url.host();
    // QUrl::host leaves out the port and the brackets of an IPv6 address, so these plain
    // comparisons hold for any port.
    const bool local = host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1") ||
                       host == QLatin1String("::1");
    // Plain http passes for the loopback hosts only; any other scheme, or an address without one,
    // yields an empty string.
    if (url.scheme() == QLatin1String("https") || (url.scheme() == QLatin1String("http") && local)) {
        return *first;
    }
    return {};
}

QString placeLine(const projects::Project& project) {
    QStringList parts;
    for (const std::optional<QString>& part : {project.districtName, project.developerName}) {
        // Blank parts are dropped before joining, so a project with only a developer shows that
        // name without a stray separator.
        if (part && !part->trimmed().isEmpty()) {
            parts.append(part->trimmed());
        }
    }
    return parts.join(QStringLiteral(" · "));
}

double bottomOffset(double bottomPadding, double safeAreaBottom) {
    // A given padding replaces the inset rather than adding to it: 80 with an inset of 34 stays
    // 80, while 0 with the same inset gives 46.
    return bottomPadding > 0 ? bottomPadding : safeAreaBottom + 12;
}

double marketPanelBottom(double offset, bool railShown) {
    return offset + (railShown ? 158 : 4);
}

std::optional<CameraPosition> clusterTapCamera(const LatLngBounds& members, const CameraPosition& now) {
    const double latitude = (members.north + members.south) / 2;
    const double longitude = (members.east + members.west) / 2;
    // Tested before the camera is built, since a NaN or infinite centre would otherwise be handed
    // on to the map.
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) {
        return std::nullopt;
    }
    // Starts from the current camera so that everything except centre and zoom carries over.
    CameraPosition position = now;
    position.center = {latitude, longitude};
    // From zoom 17.5 this gives 18, and at 18 the tap only recentres.
    position.zoom = std::clamp(now.zoom + 1, 0.0, 18.0);
    return position;
}

int topOverlayEndPadding(bool wide, bool sideControlsExpanded) {
    // Width is tested first, so on a wide window the state of the side controls makes no
    // difference.
    return wide ? 260 : sideControlsExpanded ? 88 : 12;
}

}  // namespace project_map
