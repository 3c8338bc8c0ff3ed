// The third-generation map page's rules.
#include "screens/maps_v3/maps_v3_map_rules.h"
#include "ui/presentation/design_context.h"

#include "locale/app_language.h"
#include "locale/ui_copy.h"

#include <algorithm>
#include <cmath>

namespace maps_v3_map {

// Near a limit the step is cut short: 18.5 + 1 gives 19, and 2.5 - 1 gives 2.
double zoomStep(double current, double delta) {
    return std::clamp(current + delta, kMinZoom, kMaxZoom);
}

// Only the upper limit is checked because the zoom can only grow here: 10.5 moves to 12.5, and 18
// stops at 19.
double groupTapZoom(double current) {
    return std::min(current + 2.0, kMaxZoom);
}

QString styleName(MapsV3Style style) {
    switch (style) {
    case MapsV3Style::Dark:
        return QStringLiteral("dark");
    case MapsV3Style::Satellite:
        return QStringLiteral("satellite");
    case MapsV3Style::Street:
        break;
    }
    return QStringLiteral("street");
}

// Compares against styleName() so that reading and writing share one set of names. An empty or
// unknown name gives none, and the caller picks the fallback.
std::optional<MapsV3Style> styleFromName(const QString& name) {
    for (MapsV3Style style : {MapsV3Style::Street, MapsV3Style::Dark, MapsV3Style::Satellite}) {
        if (styleName(style) == name) {
            return style;
        }
    }
    return std::nullopt;
}

QString styleLabel(MapsV3Style style) {
    switch (style) {
    case MapsV3Style::Dark:
        return QStringLiteral("Dark");
    case MapsV3Style::Satellite:
        return QStringLiteral("Satellite");
    case MapsV3Style::Street:
        break;
    }
    return QStringLiteral("Street");
}

std::optional<int> nextRadius(std::optional<int> radiusKm) {
    if (!radiusKm) {
        return 2;
    }
    if (*radiusKm == 2) {
        return 5;
    }
    if (*radiusKm == 5) {
        return 10;
    }
    // Reached from 10, which closes the cycle, and from a radius outside it, such as 7.
    return std::nullopt;
}

QString radiusTooltip(std::optional<int> radiusKm) {
    if (!radiusKm) {
        return DesignContext::instance().copy(QStringLiteral("Radius off"));
    }
    return ui_copy::formatZeltoUiCopy(DesignContext::instance().copy(QStringLiteral("Radius {distance} km")),
                                      {{QStringLiteral("distance"), QString::number(*radiusKm)}});
}

int controlButtonSize(double mapWidth) {
    return mapWidth >= 380 ? 52 : 46;
}

double shortcutStripWidth(double mapWidth) {
    return std::min(mapWidth * 0.43, 156.0);
}

// The unit is chosen first, then the number is rounded: 1,340,000 gives "1.3M", 849,600 gives
// "850K" and 950.4 gives "950".
QString priceNumber(double aed) {
    if (aed >= 1'000'000) {
        return QString::number(aed / 1'000'000, 'f', 1) + QLatin1Char('M');
    }
    if (aed >= 1'000) {
        return QString::number(std::round(aed / 1'000), 'f', 0) + QLatin1Char('K');
    }
    return QString::number(std::round(aed), 'f', 0);
}

QString markerPrice(double aed) {
    return QStringLiteral("AED ") + priceNumber(aed);
}

MarkerSpec markerSpec(int memberCount, const std::optional<QString>& projectName, int promotedCount, bool arabic) {
    MarkerSpec spec;
    spec.promoted = promotedCount > 0;
    // Anything but exactly one member counts as a group, zero included.
    spec.group = memberCount != 1;
    if (spec.group) {
        // The same sides as in bodyBox(), which tests overlaps; change both together, or pills are
        // placed against the wrong bubble size.
        spec.width = spec.height = spec.promoted ? 54 : 48;
        spec.accessibleName = QString::number(memberCount) + QLatin1Char(' ') + DesignContext::instance().copy(QStringLiteral("projects"));
    } else {
        spec.width = 112;
        // Must agree with singleHeight(), from which the badge and pill boxes are measured.
        spec.height = spec.promoted ? 92 : 82;
        spec.accessibleName = projectName ? *projectName : DesignContext::instance().copy(QStringLiteral("Project"));
    }
    // The count is added for groups and single projects alike: 12 members with 3 promoted read "12
    // projects · 3 promoted".
    if (spec.promoted) {
        spec.accessibleName += QStringLiteral(" · ") + QString::number(promotedCount) +
                               (arabic ? QStringLiteral(" مروّج") : QStringLiteral(" promoted"));
    }
    return spec;
}

namespace {

double singleHeight(bool promoted) {
    return promoted ? 92 : 82;
}

double badgeSide(bool promoted) {
    return promoted ? 52 : 44;
}

}  // namespace

// The badge hangs from the top of the full marker, not around its centre. For a plain project at
// (100, 100) the marker starts at y 59, so the badge covers x 78 to 122 and y 60.5 to 104.5.
QRectF badgeBox(const MarkerPlace& place) {
    const double side = badgeSide(place.promoted);
    const double top = place.centre.y() - singleHeight(place.promoted) / 2 + 1.5;
    return {place.centre.x() - side / 2, top, side, side};
}

QRectF priceTagBox(const MarkerPlace& place) {
    // Placed from the badge's bottom edge, so it moves with the badge size: with a plain project
    // at (100, 100) the pill covers x 45 to 155 and y 109 to 131.
    return {place.centre.x() - 55, badgeBox(place).bottom() + 4.5, 110, 22};
}

QRectF bodyBox(const MarkerPlace& place) {
    if (!place.group) {
        return badgeBox(place);
    }
    const double side = place.promoted ? 54 : 48;
    return {place.centre.x() - side / 2, place.centre.y() - side / 2, side, side};
}

// A greedy pass: each pill is tested once and, when accepted, blocks the later ones. The result
// has one entry per place, in the same order as the input.
std::vector<bool> priceTagsShown(const std::vector<MarkerPlace>& places, const std::vector<QRectF>& covers) {
    std::vector<bool> shown(places.size(), false);
    std::vector<QRectF> taken;
    const auto place = [&](std::size_t index) {
        const QRectF tag = priceTagBox(places[index]);
        for (const QRectF& cover : covers) {
            if (tag.intersects(cover)) {
                return;
            }
        }
        for (const QRectF& other : taken) {
            if (tag.intersects(other)) {
                return;
            }
        }
        // All other markers block with their badge or bubble, even those whose own pill is not
        // shown, since their bodies are still drawn.
        for (std::size_t other = 0; other < places.size(); ++other) {
            if (other != index && tag.intersects(bodyBox(places[other]))) {
                return;
            }
        }
        shown[index] = true;
        taken.push_back(tag);
    };
    // Two passes over the list let a promoted project at the end win against a plain one at the
    // start, while list order holds within each pass.
    for (const bool promotedFirst : {true, false}) {
        for (std::size_t index = 0; index < places.size(); ++index) {
            if (!places[index].group && places[index].promoted == promotedFirst) {
                place(index);
            }
        }
    }
    return shown;
}

double taglessHeight(bool promoted) {
    // The ring's top margin, the badge, the stem and a margin under it.
    return 1.5 + badgeSide(promoted) + 1.5 + 3 + 1.5;
}

double taglessAnchor(bool promoted) {
    // Half the full height over the shorter one: a plain marker gives 41 / 51.5, about 0.80, so
    // its top stays 41 px above the map point.
    return singleHeight(promoted) / 2 / taglessHeight(promoted);
}

SheetSizes sheetSizes(double layoutHeight, double bottomInset, bool compact) {
    // At least 1, so that the division below never meets zero or a negative height when the inset
    // takes up the whole layout.
    const double available = std::max(1.0, layoutHeight - bottomInset);
    SheetSizes sizes;
    sizes.maximum = compact ? 0.85 : 0.78;
    // The pixel height is turned into a fraction and capped at the maximum. Not compact, 800 px
    // give 0.14, 400 px give 0.28, and 100 px would give 1.12 but stop at 0.78.
    sizes.minimum = std::max(compact ? 0.22 : 0.13, std::min(sizes.maximum, (compact ? 132.0 : 112.0) / available));
    sizes.initial = std::max(compact ? 0.24 : 0.15, sizes.minimum);
    for (double snap : {sizes.initial, std::max(sizes.initial, compact ? 0.6 : 0.5), sizes.maximum}) {
        // Exact comparison is enough, because equal snaps are copies of the same value. When the
        // minimum reaches 0.78, all three collapse into one.
        if (std::find(sizes.snaps.begin(), sizes.snaps.end(), snap) == sizes.snaps.end()) {
            sizes.snaps.push_back(snap);
        }
    }
    std::sort(sizes.snaps.begin(), sizes.snaps.end());
    return sizes;
}

bool compactPhone(double width, double textScale) {
    return width < 360 || textScale >= 1.5;
}

bool compactHeader(double width, double textScale) {
    return width < 440 && textScale >= 1.7;
}

int headerControlSize(double width, double textScale) {
    return width < 380 || compactHeader(width, textScale) ? 44 : 50;
}

bool compactCatalogueShortcut(double width, double textScale) {
    return width < 600 || textScale >= 1.5;
}

double panelShownWidth(double panelWidth, double rowWidth) {
    // The outer max keeps the upper bound from falling below the lower one, which std::clamp
    // requires: a 500 px row allows only 275, so the bound becomes 300.
    const double upper = std::max(kPanelMin, std::min(0.55 * rowWidth, kPanelMax));
    return std::clamp(panelWidth, kPanelMin, upper);
}

double panelDragged(double panelWidth, double dx) {
    // The row's width plays no part here; panelShownWidth() applies that limit. A drag of -40
    // turns 390 into 430.
    return std::clamp(panelWidth - dx, kPanelMin, kPanelMax);
}

bool hasMapLocation(std::optional<double> latitude, std::optional<double> longitude) {
    // The limits themselves are valid. A NaN fails the comparisons and so counts as no location.
    return latitude && longitude && *latitude >= -90 && *latitude <= 90 && *longitude >= -180 && *longitude <= 180;
}

QString coverageLabel(int located, int total, bool arabic) {
    // Also taken for an empty catalogue, where both counts are zero.
    if (located >= total) {
        return DesignContext::instance().copy(QStringLiteral("Explore projects on map"));
    }
    return QString::number(located) + QLatin1Char(' ') + DesignContext::instance().copy(QStringLiteral("on map")) + QStringLiteral(" · ") +
           QString::number(total - located) + QLatin1Char(' ') +
           (arabic ? QStringLiteral("دون موقع") : QStringLiteral("without location"));
}

}  // namespace maps_v3_map
