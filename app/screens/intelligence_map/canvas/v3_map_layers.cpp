// The intelligence map's layers as drawings.
#include "screens/intelligence_map/canvas/v3_map_layers.h"

#include "models/intelligence/intelligence_v3_copy.h"
#include "models/intelligence/intelligence_v3_metric_display.h"
#include "models/intelligence/intelligence_v3_publication.h"
#include "services/intelligence/intelligence_v3_map_insights.h"
#include "services/intelligence/intelligence_v3_transit.h"
#include "ui/app_theme/kivo_palette.h"

#include <boost/json/value.hpp>

namespace v3_map_layers {
namespace {

// The whole world: the view itself leaves out what is not in view.
constexpr LatLngBounds kWorld{-90, -180, 90, 180};

// The anchor (0.5, 0.5) puts the middle of the picture on the coordinate, so a face of another
// size, 60 wide instead of 48 for instance, stays over the same point.
MapMarker centred(QString id, const LatLng& position, int z) {
    MapMarker marker;
    marker.id = std::move(id);
    marker.position = position;
    marker.anchor = QPointF(0.5, 0.5);
    marker.zIndex = z;
    return marker;
}

// Each feature gives one circle and one label marker on the same point. The circle is only a
// shape; the label marker is what carries the tooltip and the entity.
void addActivity(V3MapDrawing& drawing, const InsightInput& input, const QLocale& locale) {
    for (const boost::json::object& feature : input.features) {
        const std::optional<LatLng> point = v3Location(feature);
        // A feature without a finite point is left out before anything is added, so no circle
        // appears without its label.
        if (!point || !point->isFinite()) {
            continue;
        }
        const boost::json::value* propertiesValue = feature.if_contains("properties");
        // Properties that are missing or not an object become an empty object, so the reads below
        // need no further check and the feature is still drawn.
        const boost::json::object properties =
            propertiesValue != nullptr && propertiesValue->is_object() ? propertiesValue->get_object() : boost::json::object{};
        const V3ActivityBand band = v3ActivityBand(v3Text(properties, {"activityBand"}));
        // The values go in by position: centre, radius, fill, outline colour, outline width. The
        // band gives both the radius and the colour, with the fill a fainter version of the
        // outline.
        drawing.shapes.circles.push_back(
            {*point, band.radius, colors::withAlpha8(band.color, 0.24), band.color, 1.5});
        // The label stands for the area: an entity of the areas layer with only its id and official name.
        const IntelligenceV3EntityPtr area = makeV3Entity(
            boost::json::object{{"id", v3Text(properties, {"canonicalAreaId"}).toStdString()},
                                {"officialName", v3Text(properties, {"nameEn"}).toStdString()}},
            IntelligenceV3Layer::areas);
        MapMarker marker = centred(QLatin1String(kAreaPrefix) + area->serverId(), *point, kInsightZ);
        // Every language other than Arabic gets the English words.
        const QString anchor = locale.language() == QLocale::Arabic ? QStringLiteral("نقطة منطقة تقريبية")
                                                                    : QStringLiteral("approximate area anchor");
        marker.tooltip = area->title() + QStringLiteral(" · ") + v3Text(properties, {"dailySalesDate"}) +
                         QStringLiteral(" · ") + anchor;
        marker.accessibleName = marker.tooltip;
        V3MarkerFace face;
        face.kind = V3MarkerFace::Kind::area;
        face.text = v3Value(locale, v3Number(properties, std::string("dailySalesCount")));
        face.word = area->title();
        // The entity must be stored before the next line: add() takes the marker by move, and
        // marker.id may no longer be read after that.
        drawing.entities.insert(marker.id, area);
        drawing.add(std::move(marker), std::move(face));
    }
}

// One input holds one mode, so the badge word and the mode's label are worked out once and shared
// by all the badges.
void addValues(V3MapDrawing& drawing, const InsightInput& input, const QLocale& locale) {
    const QString word = v3InsightBadgeWord(locale, input.mode);
    const QString mode = v3InsightLabel(locale, input.mode);
    for (const IntelligenceV3MapValue& value : input.values) {
        // A value may come without an entity. It then counts as having no point and is skipped,
        // which is what makes the dereferences of value.entity further down valid.
        const std::optional<LatLng> point = value.entity ? value.entity->location() : std::nullopt;
        if (!point || !point->isFinite()) {
            continue;
        }
        // The tone is taken from the figure and colours the circle, the badge's ring and its disc,
        // so the three agree.
        const V3InsightTone tone = v3InsightTone(value.figure);
        drawing.shapes.circles.push_back({*point, kValueCircle, colors::withAlpha8(tone.color, 0.18),
                                          colors::withAlpha8(tone.color, 0.8), 1.5});
        MapMarker marker = centred(QLatin1String(kBadgePrefix) + v3CanonicalId(*value.entity), *point, kInsightZ);
        const QString figure = v3InsightValueText(locale, value.figure);
        std::optional<dart::DartDateTime> asOf;
        // Without a publication the date stays unset and is passed on that way; the tooltip still
        // gets its sixth part from v3DateLabel.
        if (value.publication) {
            asOf = v3Date(value.publication->metrics().if_contains("asOfDate"));
        }
        // join() keeps empty parts, so a helper that returns an empty string here would leave two
        // separators side by side.
        marker.tooltip = QStringList{value.entity->title(), mode, figure, v3LayoutTitle(locale, value.row),
                                     v3LayoutSize(locale, value.row), v3DateLabel(locale, asOf)}
                             .join(QStringLiteral(" · "));
        marker.accessibleName = marker.tooltip;
        V3MarkerFace face;
        face.kind = V3MarkerFace::Kind::badge;
        face.text = figure;
        face.word = word;
        face.colour = tone.color;
        face.fill = tone.badgeFill;
        drawing.entities.insert(marker.id, value.entity);
        drawing.add(std::move(marker), std::move(face));
    }
}

}  // namespace

// Pins add nothing to drawing.entities. Their marker id is the spec's own id, and that is the link
// back to the workspace's marker.
V3MapDrawing pins(const std::vector<V3MarkerSpec>& markers, const std::function<QImage(const QString& uri)>& logo) {
    V3MapDrawing drawing;
    drawing.markers.reserve(markers.size());
    for (const V3MarkerSpec& spec : markers) {
        MapMarker marker = centred(spec.id, spec.position, spec.selected ? kSelectedZ : kPinZ);
        marker.accessibleName = spec.label;
        marker.tooltip = spec.label;
        V3MarkerFace face;
        // The painter chooses between disc and group face by this count, not by spec.single: 0 or
        // 1 key paints a disc, 3 keys a group with "3".
        face.pin.count = static_cast<int>(spec.keys.size());
        face.pin.label = spec.label;
        face.pin.selected = spec.selected;
        if (spec.single) {
            face.pin.saved = spec.saved;
            face.pin.compared = spec.compared;
            face.pin.projectGlyph = spec.projectGlyph;
            // The callback may be empty, which is its default, so it is tested before the call. If
            // it is empty or returns a null image, face.pin.logo stays null and the painter falls
            // back to the building icon.
            if (spec.projectGlyph && spec.glyphUri && logo) {
                face.pin.logo = logo(*spec.glyphUri);
            }
        } else {
            face.pin.kindBadge = spec.kindBadge;
        }
        drawing.add(std::move(marker), std::move(face));
    }
    return drawing;
}

// The match is exact and case-sensitive, so an empty or unknown mode ends at the train icon.
QString stationIcon(const QString& mode) {
    if (mode == QLatin1String("tram")) {
        return QStringLiteral("tram");
    }
    if (mode == QLatin1String("bus")) {
        return QStringLiteral("directions_bus");
    }
    if (mode == QLatin1String("marine")) {
        return QStringLiteral("directions_boat");
    }
    return QStringLiteral("train");
}

V3MapDrawing transit(const IntelligenceV3Transit& transit, const QLocale& locale) {
    if (!transit.drawsAnything()) {
        return {};
    }
    // The parameter named transit hides the function inside this body, so the other overload has
    // to be called by its qualified name.
    return v3_map_layers::transit(transit.drawnLines(), transit.drawnStations(kWorld, locale));
}

// Lines become shapes and stations become markers. Nothing is filtered here: what is passed in is
// drawn.
V3MapDrawing transit(const std::vector<v3_transit::Line>& lines, const std::vector<v3_transit::Station>& stations) {
    V3MapDrawing drawing;
    for (const v3_transit::Line& line : lines) {
        MapPolyline polyline;
        polyline.points = line.points;
        polyline.color = QColor::fromRgba(line.color);
        // The dash lengths below are divided by this width, so a change here must be made there
        // too: at 3 px, 6 px becomes 2 pen widths and 5 px about 1.67.
        polyline.width = 3.0;
        if (line.planned) {
            // 6 px dashes and 5 px gaps, in pen widths.
            polyline.dashes = {6.0 / 3.0, 5.0 / 3.0};
        }
        drawing.shapes.polylines.push_back(std::move(polyline));
    }
    // Station ids are positions in this list, counted from 0 on each call, so the same station can
    // have another id once the list changes. Don't keep them as lasting keys.
    int index = 0;
    for (const v3_transit::Station& station : stations) {
        MapMarker marker = centred(QLatin1String(kStationPrefix) + QString::number(index++), station.point, kStationZ);
        marker.passThrough = true;
        marker.tooltip = station.tooltip;
        marker.accessibleName = station.label;
        V3MarkerFace face;
        face.kind = V3MarkerFace::Kind::station;
        face.icon = stationIcon(station.mode);
        drawing.add(std::move(marker), std::move(face));
    }
    return drawing;
}

// Fills at most one of the two lists, the one that belongs to the mode. When the overlay is off or
// not allowed both stay empty, while mode and allowed still tell why.
InsightInput insightInput(const IntelligenceV3MapInsights& insights) {
    InsightInput input;
    input.mode = insights.mode();
    input.allowed = insights.allowed();
    if (!input.allowed || input.mode == IntelligenceV3Insight::off) {
        return input;
    }
    if (input.mode == IntelligenceV3Insight::activity) {
        // The activity may not be there yet; the features then stay empty and insights() returns
        // an empty drawing.
        if (insights.activity()) {
            input.features = insights.activity()->features();
        }
    } else {
        input.values = insights.values();
    }
    return input;
}

V3MapDrawing insights(const InsightInput& input, const QLocale& locale) {
    V3MapDrawing drawing;
    // The same test as in insightInput(), made again because InsightInput is a plain struct that a
    // caller can fill by hand, with values present while allowed is false.
    if (!input.allowed || input.mode == IntelligenceV3Insight::off) {
        return drawing;
    }
    if (input.mode == IntelligenceV3Insight::activity) {
        addActivity(drawing, input, locale);
    } else {
        addValues(drawing, input, locale);
    }
    return drawing;
}

}  // namespace v3_map_layers
