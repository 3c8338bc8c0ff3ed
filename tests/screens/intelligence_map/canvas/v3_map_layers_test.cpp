// The intelligence map's layers as the map view draws them: pins from the workspace's markers (badges
// only on single pins, a project's logo when loaded), the insight overlay's circles and badges in the
// overlay's colours and radii, and the transport lines and stations.
#include "screens/intelligence_map/canvas/v3_map_layers.h"

#include <QLocale>

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

// Builds a building record with the name "Tower" plus its id. The id returns in the marker ids
// below, so b1 is looked up as v3-market-badge:b1.
IntelligenceV3EntityPtr building(const char* id, double lat = 25.1, double lng = 55.2) {
    return makeV3Entity(boost::json::object{{"canonicalBuildingId", id}, {"name", std::string("Tower ") + id},
                                            {"latitude", lat}, {"longitude", lng}},
                        IntelligenceV3Layer::buildings);
}

// The face of the marker `id` draws.
const V3MarkerFace& faceOf(const V3MapDrawing& drawing, const QString& id) {
    // The function returns a reference, so the fallback has to outlive the call. An unknown id, or
    // a marker without a face, gives this default face, and the caller's expectation then fails
    // instead of reading through a null pointer.
    static const V3MarkerFace none;
    for (const MapMarker& marker : drawing.markers) {
        if (marker.id == id) {
            // The id only finds the marker; the face comes from the drawing that made it. Treat
            // the result as valid no longer than that drawing.
            const V3MarkerFace* face = drawing.faceOf(marker);
            return face != nullptr ? *face : none;
        }
    }
    return none;
}

}  // namespace

TEST(V3MapLayers, PinsCarryTheMarkersFacesAndOnlySinglePinsTheirBadges) {
    V3MarkerSpec single;
    single.id = QStringLiteral("v3-map-marker:projects:p1");
    single.position = {25.1, 55.2};
    single.keys = {QStringLiteral("projects:p1")};
    // The single flag is set by hand on this marker. The group below leaves it at its default and
    // carries two keys instead.
    single.single = true;
    single.label = QStringLiteral("Creek Edge · Published project location");
    single.selected = true;
    single.saved = true;
    single.compared = true;
    single.projectGlyph = true;
    single.glyphUri = QStringLiteral("https://maps.example/media/logo.png");
    V3MarkerSpec group;
    group.id = QStringLiteral("v3-map-marker:buildings:a");
    group.position = {25.2, 55.3};
    group.keys = {QStringLiteral("buildings:a"), QStringLiteral("buildings:b")};
    group.label = QStringLiteral("2 buildings · tap to explore");
    group.kindBadge = QStringLiteral("BUILDINGS");
    group.saved = true;  // never shown on a group
    QImage logo(8, 8, QImage::Format_ARGB32);
    logo.fill(Qt::red);
    // Records each address the layer asks for, in order, so the test can check both what was asked
    // and how often.
    QStringList asked;
    const V3MapDrawing drawing = v3_map_layers::pins({single, group}, [&](const QString& uri) {
        asked.append(uri);
        return logo;
    });
    // Stops the test here on a wrong count, because the markers are indexed below.
    ASSERT_EQ(drawing.markers.size(), 2U);
    // Exactly one request: the project's address is asked for once, and the group, which has no
    // glyph address, asks for nothing.
    EXPECT_EQ(asked, QStringList{"https://maps.example/media/logo.png"});
    const V3MapPinFace& pin = faceOf(drawing, single.id).pin;
    EXPECT_TRUE(pin.single() && pin.selected && pin.saved && pin.compared && pin.projectGlyph);
    EXPECT_EQ(pin.logo, logo);
    EXPECT_EQ(drawing.markers[0].accessibleName, single.label);
    // The marker was marked as selected, and that alone has to lift it to the selected level.
    EXPECT_EQ(drawing.markers[0].zIndex, v3_map_layers::kSelectedZ);
    const V3MapPinFace& face = faceOf(drawing, group.id).pin;
    // The count follows the two keys of the group; the test sets no separate number.
    EXPECT_EQ(face.count, 2);
    EXPECT_FALSE(face.saved);
    EXPECT_EQ(face.kindBadge, QStringLiteral("BUILDINGS"));
}

TEST(V3MapLayers, ValueBadgesAndCirclesFollowTheSignOfTheFigure) {
    const QLocale english(QLocale::English);
    v3_map_layers::InsightInput input;
    input.mode = IntelligenceV3Insight::rentalYield;
    input.allowed = true;
    // Three figures for three cases: 6.47 is positive and rounds up, -0.04 is negative but rounds
    // to zero, and the last belongs to a record without coordinates.
    input.values = {{building("b1"), nullptr, boost::json::object{{"key", "1br"}}, 6.47},
                    {building("b2", 25.15, 55.25), nullptr, boost::json::object{{"key", "1br"}}, -0.04},
                    {makeV3Entity(boost::json::object{{"id", "x"}}, IntelligenceV3Layer::buildings), nullptr, {}, 3}};
    const V3MapDrawing drawing = v3_map_layers::insights(input, english);
    ASSERT_EQ(drawing.markers.size(), 2U);  // the record without a location is not drawn
    ASSERT_EQ(drawing.shapes.circles.size(), 2U);
    const V3MarkerFace& up = faceOf(drawing, QStringLiteral("v3-market-badge:b1"));
    const V3MarkerFace& down = faceOf(drawing, QStringLiteral("v3-market-badge:b2"));
    EXPECT_EQ(up.kind, V3MarkerFace::Kind::badge);
    EXPECT_EQ(up.text, QStringLiteral("6.5%"));
    EXPECT_EQ(up.word, QStringLiteral("YIELD"));
    EXPECT_EQ(up.colour.rgba(), 0xFF209C76U);
    EXPECT_EQ(up.fill.rgba(), 0xFF103F35U);
    // Text and colour part ways here: -0.04 at one decimal is shown as 0% with no minus sign,
    // while the colours still follow the sign of the unrounded figure and stay those of a decline.
    EXPECT_EQ(down.text, QStringLiteral("0%"));
    EXPECT_EQ(down.colour.rgba(), 0xFFD95665U);
    EXPECT_EQ(down.fill.rgba(), 0xFF782F3BU);
    const MapCircle& circle = drawing.shapes.circles.front();
    EXPECT_EQ(circle.radiusPixels, 32);
    // 0.18 × 255 is 45.9, rounded to 46; the stroke's 0.80 × 255 is exactly 204.
    EXPECT_EQ(circle.fill.alpha(), 46);     // 18 %
    EXPECT_EQ(circle.stroke.alpha(), 204);  // 80 %
    EXPECT_EQ(circle.strokeWidth, 1.5);
    // Only the start of the tooltip is fixed here; the text after the last separator is left open.
    EXPECT_TRUE(drawing.markers.front().tooltip.startsWith(QStringLiteral("Tower b1 · Rental yield · 6.5% · ")));
    EXPECT_EQ(drawing.entities.value(QStringLiteral("v3-market-badge:b1"))->title(), QStringLiteral("Tower b1"));

    input.mode = IntelligenceV3Insight::growth;
    // The drawing is a temporary that lives until the end of this statement, so the word must be
    // read within it and the face's reference must not be kept.
    EXPECT_EQ(faceOf(v3_map_layers::insights(input, QLocale(QLocale::Arabic)), QStringLiteral("v3-market-badge:b1")).word,
              QStringLiteral("نمو"));
    // The growth mode and the figures stay as they were, so the missing permission alone has to
    // empty the drawing.
    input.allowed = false;
    EXPECT_TRUE(v3_map_layers::insights(input, english).markers.empty());
    // Permission is given back first, so that the empty result below can only come from the mode
    // being off.
    input.allowed = true;
    input.mode = IntelligenceV3Insight::off;
    EXPECT_TRUE(v3_map_layers::insights(input, english).shapes.circles.empty());
}

TEST(V3MapLayers, ActivityCirclesTakeTheirBandsColourAndRadiusWithAreaLabels) {
    // Makes one area feature. The count is a JSON value and not a number, so that null can be
    // passed. GeoJSON puts longitude before latitude, the reverse of the positions elsewhere in
    // these tests.
    const auto feature = [](const char* id, const char* band, boost::json::value count) {
        return boost::json::object{
            {"type", "Feature"},
            {"geometry", {{"type", "Point"}, {"coordinates", {55.27, 25.2}}}},
            {"properties", {{"canonicalAreaId", id}, {"nameEn", std::string("Area ") + id}, {"dailySalesCount", count},
                            {"dailySalesDate", "2026-12-17"}, {"activityBand", band}}}};
    };
    v3_map_layers::InsightInput input;
    input.mode = IntelligenceV3Insight::activity;
    input.allowed = true;
    input.features = {feature("a1", "top10", 42), feature("a2", "average", 7), feature("a3", "low", nullptr)};
    const V3MapDrawing drawing = v3_map_layers::insights(input, QLocale(QLocale::English));
    ASSERT_EQ(drawing.shapes.circles.size(), 3U);
    // Stroke colour and radius per band, in the order of the features above: the top band is
    // larger at 45, while average and low share 34 and differ only in colour.
    const std::vector<std::pair<QRgb, double>> expected = {{0xFFD95665, 45}, {0xFF24A77D, 34}, {0xFF7C8295, 34}};
    // Circles are matched to bands by position, so the layer has to keep the order of its
    // features. The index is printed to tell which band failed.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const MapCircle& circle = drawing.shapes.circles[i];
        EXPECT_EQ(circle.stroke.rgba(), expected[i].first) << i;
        EXPECT_EQ(circle.radiusPixels, expected[i].second) << i;
        // 0.24 × 255 is 61.2, rounded to 61.
        EXPECT_EQ(circle.fill.alpha(), 61) << i;  // 24 %
        EXPECT_EQ(circle.strokeWidth, 1.5) << i;
    }
    const V3MarkerFace& label = faceOf(drawing, QStringLiteral("v3-area-activity:a1"));
    EXPECT_EQ(label.kind, V3MarkerFace::Kind::area);
    EXPECT_EQ(label.text, QStringLiteral("42"));
    EXPECT_EQ(label.word, QStringLiteral("Area a1"));
    // A null count must read as unavailable and not as zero sales.
    EXPECT_EQ(faceOf(drawing, QStringLiteral("v3-area-activity:a3")).text, QStringLiteral("Unavailable"));
    EXPECT_EQ(drawing.markers.front().tooltip, QStringLiteral("Area a1 · 2026-12-17 · approximate area anchor"));
    const IntelligenceV3EntityPtr area = drawing.entities.value(QStringLiteral("v3-area-activity:a1"));
    // The pointer is used on the next lines, so a missing entry has to end the test here.
    ASSERT_TRUE(area);
    EXPECT_EQ(area->layer(), IntelligenceV3Layer::areas);
    EXPECT_EQ(area->title(), QStringLiteral("Area a1"));
}

TEST(V3MapLayers, TransportLinesAreThreeWideWithPlannedOnesDashedAndStationsUnderThePins) {
    // The last field marks a line as planned: the first is in service and drawn solid, the second
    // is planned and dashed.
    const std::vector<v3_transit::Line> lines = {
        {{{25.2, 55.27}, {25.25, 55.3}}, 0xFFD71920, false},
        {{{25.1, 55.1}, {25.12, 55.15}}, 0xFF1E6BD6, true},
    };
    const std::vector<v3_transit::Station> stations = {
        {{25.266, 55.314}, QStringLiteral("metro"), QStringLiteral("Union"), QStringLiteral("الاتحاد")},
        {{25.08, 55.14}, QStringLiteral("marine"), QStringLiteral("Marina"), QStringLiteral("Marina")},
    };
    const V3MapDrawing drawing = v3_map_layers::transit(lines, stations);
    ASSERT_EQ(drawing.shapes.polylines.size(), 2U);
    EXPECT_TRUE(drawing.shapes.polylines[0].dashes.empty());
    EXPECT_FALSE(drawing.shapes.polylines[1].dashes.empty());
    // Dash lengths are counted in line widths: 6 / 3 is 2 and 5 / 3 stays a fraction, so another
    // width would need other numbers for the same dashes.
    EXPECT_EQ(drawing.shapes.polylines[1].dashes, (std::vector<double>{2.0, 5.0 / 3.0}));  // 6 on 5 at width 3
    EXPECT_EQ(drawing.shapes.polylines[0].width, 3.0);
    EXPECT_EQ(drawing.shapes.polylines[0].color, QColor(0xD7, 0x19, 0x20));
    ASSERT_EQ(drawing.markers.size(), 2U);
    // The two names of the station differ on purpose: the tooltip takes the first and the
    // accessible name the second. Equal names would hide a swap.
    EXPECT_EQ(drawing.markers[0].tooltip, QStringLiteral("Union"));
    EXPECT_EQ(drawing.markers[0].accessibleName, QStringLiteral("الاتحاد"));
    EXPECT_TRUE(drawing.markers[0].passThrough);
    // A station has to stay below every pin level, so that a pin at the same place is drawn over
    // it.
    EXPECT_LT(drawing.markers[0].zIndex, v3_map_layers::kPinZ);
    EXPECT_EQ(faceOf(drawing, drawing.markers[0].id).icon, QStringLiteral("train"));
    EXPECT_EQ(faceOf(drawing, drawing.markers[1].id).icon, QStringLiteral("directions_boat"));
    EXPECT_EQ(v3_map_layers::stationIcon(QStringLiteral("tram")), QStringLiteral("tram"));
    EXPECT_EQ(v3_map_layers::stationIcon(QStringLiteral("bus")), QStringLiteral("directions_bus"));
}
