// The classic project map screen's rules: chips, stats, overlays, the rail's order, the focus area,
// the layout sizes, the maps shell's layouts, and the markers' look and announcement.
#include "kivo/map/marker_draw_plan.h"
#include "kivo/map/marker_images.h"
#include "kivo/map/map_overlays.h"
#include "screens/maps/maps_shell_state.h"
#include "screens/maps/project_map/project_map_state.h"
#include "screens/maps/project_map/project_marker_look.h"
#include "ui/controls/app_icons.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using projects::Project;
using projects::ProjectFilters;

// Makes a project from the few fields the rules look at. All of them stand on the same point, as
// position plays no part in these tests, and a missing price or district stays unset rather than
// zero or empty.
maps::ProjectRef project(const QString& id, std::optional<double> minPrice, const QString& status = u"available"_qs,
                         std::optional<QString> district = std::nullopt) {
    Project p;
    p.idText = id;
    p.name = u"Project "_qs + id;
    p.status = status;
    p.minPrice = minPrice;
    p.districtName = std::move(district);
    p.location = projects::LatLng{25.1, 55.2};
    return std::make_shared<const Project>(std::move(p));
}

// Looks up a chip's label by key. An unknown key gives an empty text, which is how the tests tell
// that a chip is not offered.
QString chipLabel(const QList<project_map::MapChip>& chips, const QString& key) {
    for (const project_map::MapChip& chip : chips) {
        if (chip.key == key) {
            return chip.label;
        }
    }
    return {};
}

TEST(ProjectMapChips, LabelTheFiltersAndOfferResetOnlyWhileSomethingIsSet) {
    ProjectFilters filters;
    // A search of blanks counts as no search, so nothing is set and no reset chip appears. The
    // developer chip then closes the row.
    QList<project_map::MapChip> chips = project_map::chips(filters, u"  "_qs, false);
    EXPECT_EQ(chipLabel(chips, u"stock"_qs), u"Available stock"_qs);
    EXPECT_EQ(chipLabel(chips, u"status"_qs), u"Status"_qs);
    EXPECT_EQ(chipLabel(chips, u"price"_qs), u"Price"_qs);
    EXPECT_TRUE(chipLabel(chips, u"reset"_qs).isEmpty());
    EXPECT_EQ(chips.last().key, u"developer"_qs);
    EXPECT_EQ(chips.last().tab, 5);

    // A blank-free search alone offers "Reset All".
    chips = project_map::chips(filters, u"marina"_qs, true);
    EXPECT_EQ(chipLabel(chips, u"reset"_qs), QString::fromUtf8("إعادة تعيين الكل"));
    EXPECT_EQ(chipLabel(chips, u"status"_qs), QString::fromUtf8("الحالة"));
    // The chip now at the end carries no tab, unlike the developer chip, which stood there with
    // tab 5.
    EXPECT_FALSE(chips.last().tab.has_value());

    // Choosing the sold-out status is enough to turn the stock chip to "Sold-out visible", though
    // `includeSoldOut` is left untouched.
    filters.statuses = {u"sold_out"_qs};
    filters.minPrice = 1'000'000;
    filters.maxPrice = 2'000'000;
    // With an upper bound alone the label reads "Up to", while the price above has both ends and
    // shows a range.
    filters.maxArea = 500;
    filters.unitTypes = {u"Studio"_qs, u"1 BR"_qs};
    // The units chip counts finishes along with unit types: two types and one finish make the 3
    // checked below.
    filters.finishes = {u"Furnished"_qs};
    chips = project_map::chips(filters, {}, false);
    EXPECT_EQ(chipLabel(chips, u"status"_qs), u"Status: Sold out"_qs);
    EXPECT_EQ(chipLabel(chips, u"stock"_qs), u"Sold-out visible"_qs);
    EXPECT_EQ(chipLabel(chips, u"price"_qs), u"Price: 1000000 - 2000000"_qs);
    EXPECT_EQ(chipLabel(chips, u"area"_qs), u"Area: Up to 500 sqft"_qs);
    EXPECT_EQ(chipLabel(chips, u"units"_qs), u"Units (3)"_qs);
    EXPECT_EQ(chipLabel(chips, u"reset"_qs), u"Reset All"_qs);
    // One status is written out by name. From the second on the label falls back to a count.
    filters.statuses.append(u"launch"_qs);
    EXPECT_EQ(chipLabel(project_map::chips(filters, {}, false), u"status"_qs), u"Status (2)"_qs);
}

TEST(ProjectMapChips, EveryChipAndFigureDrawsAnIconOfTheSetAndTheStockChipShowsTheEyeWhileSoldOutShows) {
    ProjectFilters filters;
    // A chosen amenity, a search text and a launch among the projects make the lists longer, so
    // that more icons are put to the check.
    filters.amenities = {u"Pool"_qs};
    const maps::ProjectList list{project(u"a"_qs, 1, u"launch"_qs)};
    QStringList icons;
    for (const project_map::MapChip& chip : project_map::chips(filters, u"x"_qs, false)) {
        icons.append(chip.icon);
    }
    for (const project_map::MapStat& stat : project_map::stats(list, filters)) {
        icons.append(stat.icon);
    }
    for (const QString& icon : icons) {
        EXPECT_TRUE(app_icons::has(icon)) << icon.toStdString();
    }
    // The stock chip stands first in the row, so `front()` reads its icon before and after
    // sold-out projects are included.
    EXPECT_EQ(project_map::chips(filters, {}, false).front().icon, u"inventory_2"_qs);
    EXPECT_TRUE(icons.contains(u"visibility_off"_qs));
    filters.includeSoldOut = true;
    EXPECT_EQ(project_map::chips(filters, {}, false).front().icon, u"visibility"_qs);
}

TEST(ProjectMapStats, CountActiveAndLaunchesAndSayWhenSoldOutIsHidden) {
    // A launch counts as active as well as under launches, and a sold-out project does not. So a
    // and b make two active, and b alone the one launch.
    const maps::ProjectList list{project(u"a"_qs, 1), project(u"b"_qs, 2, u"launch"_qs),
                                 project(u"c"_qs, 3, u"sold_out"_qs)};
    ProjectFilters filters;
    QStringList texts;
    for (const project_map::MapStat& stat : project_map::stats(list, filters)) {
        texts.append(stat.text);
    }
    EXPECT_EQ(texts, (QStringList{u"3 projects"_qs, u"2 active"_qs, u"1 launch"_qs, u"sold-out hidden"_qs}));
    filters.includeSoldOut = true;
    // Without launches and with sold-out shown, those two figures drop out and just the projects
    // and the active ones remain.
    EXPECT_EQ(project_map::stats({project(u"a"_qs, 1)}, filters).size(), 2);
}

TEST(ProjectMapOverlays, OneNoticeAtATimeAndTheSidebarReplacesTheRailWhenWide) {
    // Fields not named keep their defaults, so each view below differs from an idle, empty one in
    // what it names and nothing else.
    const project_map::ViewportView loaded{.hasProjects = true};
    EXPECT_TRUE(project_map::overlays(loaded, false).rail);
    EXPECT_FALSE(project_map::overlays(loaded, false).sidebar);
    EXPECT_TRUE(project_map::overlays(loaded, true).sidebar);
    EXPECT_FALSE(project_map::overlays(loaded, true).rail);
    // The button that brings the rail back has no place on a wide window, where the sidebar stands
    // instead.
    EXPECT_FALSE(project_map::overlays(loaded, true).railHiddenButton);
    project_map::ViewportView hidden = loaded;
    hidden.previewRailHidden = true;
    EXPECT_TRUE(project_map::overlays(hidden, false).railHiddenButton);
    // While a load runs neither the empty nor the error panel stands.
    const project_map::ViewportView loading{.loading = true, .hasError = true};
    EXPECT_FALSE(project_map::overlays(loading, false).error);
    EXPECT_FALSE(project_map::overlays(loading, false).empty);
    EXPECT_TRUE(project_map::overlays({.hasError = true}, false).error);
    // A view with nothing set is a finished load without results, and that is what the empty panel
    // stands for.
    EXPECT_TRUE(project_map::overlays({}, false).empty);
    const auto zoomedOut = project_map::overlays({.needsZoomIn = true}, false);
    EXPECT_TRUE(zoomedOut.zoomHint);
    // Too far out, the missing projects are explained by the zoom hint, so the empty panel must
    // not claim there are none.
    EXPECT_FALSE(zoomedOut.empty);
    // The panel clears the rail by 158 (84 + 158 = 242) and the bare offset by 4 (84 + 4 = 88).
    EXPECT_DOUBLE_EQ(project_map::marketPanelBottom(84, true), 242);
    EXPECT_DOUBLE_EQ(project_map::marketPanelBottom(84, false), 88);
    EXPECT_DOUBLE_EQ(project_map::bottomOffset(0, 10), 22);
    EXPECT_EQ(project_map::topOverlayEndPadding(false, false), 12);
}

TEST(ProjectMapRail, TwentyCardsSelectedFirstThenByRisingPriceWithUnpricedLast) {
    maps::ProjectList list;
    for (int i = 0; i < 25; ++i) {
        // 0, 5, 10, 15 and 20 have no price. The other twenty get cheaper as the number rises,
        // from 29,000 down to 6,000, so the list arrives in the opposite of the wanted order.
        list.append(project(QString::number(i), i % 5 == 0 ? std::nullopt : std::optional<double>(1000.0 * (30 - i))));
    }
    const maps::ProjectList rail = project_map::railOrder(list, u"7"_qs);
    ASSERT_EQ(rail.size(), 20);
    EXPECT_EQ(rail.front()->stableId(), u"7"_qs);
    // Starts at 2 because the chosen card stands outside the price order: 7 costs 23,000, and the
    // next card, 24, costs 6,000. Unpriced cards are read as 1e18 and so must come last.
    for (qsizetype i = 2; i < rail.size(); ++i) {
        EXPECT_LE(rail[i - 1]->minPrice.value_or(1e18), rail[i]->minPrice.value_or(1e18)) << i;
    }
    // Twenty priced projects fill the usual rail, so the limit is raised to 25 to let the unpriced
    // ones in and show them at the end.
    EXPECT_FALSE(project_map::railOrder(list, std::nullopt, 25).back()->minPrice.has_value());
}

// A tapped cluster first takes the camera to its members' middle one zoom step closer, within 0 … 18,
// keeping the rotation; a middle that is no finite place leaves the camera alone.
TEST(ProjectMapClusterTap, ToTheMembersMiddleOneStepCloserWithinZeroToEighteen) {
    // The middle of these bounds is 25.1, 55.2. The camera below starts at 24, 54, so the centre
    // has to move.
    const LatLngBounds members{25.0, 55.0, 25.2, 55.4};
    struct Case {
        double zoom;
        double expected;
    };
    // 17.5 would become 18.5 and is held at 18. -3 would become -2 and is raised to 0.
    for (const Case& c : {Case{11, 12}, Case{17.5, 18}, Case{18, 18}, Case{-3, 0}}) {
        const auto first = project_map::clusterTapCamera(members, CameraPosition{{24.0, 54.0}, c.zoom, 15.0});
        ASSERT_TRUE(first.has_value()) << c.zoom;
        EXPECT_DOUBLE_EQ(first->zoom, c.expected) << c.zoom;
        EXPECT_DOUBLE_EQ(first->center.lat, 25.1);
        EXPECT_DOUBLE_EQ(first->center.lng, 55.2);
        EXPECT_DOUBLE_EQ(first->rotation, 15.0);
    }
    // One coordinate that is no number makes the middle no number either, and the answer is then
    // no camera at all.
    const LatLngBounds broken{std::nan(""), 55.0, 25.2, 55.4};
    EXPECT_FALSE(project_map::clusterTapCamera(broken, CameraPosition{{24.0, 54.0}, 11, 0}).has_value());
}

TEST(ProjectMapFocus, TheMostFrequentTrimmedDistrictFirstMetWinningATie) {
    // A project without a district adds nothing to the count, so a list of such projects has no
    // focus area.
    EXPECT_FALSE(project_map::focusArea({project(u"a"_qs, 1)}).has_value());
    // " JVC " and "JVC" count as one name after trimming, which ties it with Marina at two each.
    // JVC was met first and wins. The blank district is left out.
    const maps::ProjectList list{project(u"a"_qs, 1, u"available"_qs, u" JVC "_qs),
                                 project(u"b"_qs, 1, u"available"_qs, u"Marina"_qs),
                                 project(u"c"_qs, 1, u"available"_qs, u"Marina"_qs),
                                 project(u"d"_qs, 1, u"available"_qs, u"JVC"_qs),
                                 project(u"e"_qs, 1, u"available"_qs, u"  "_qs)};
    EXPECT_EQ(project_map::focusArea(list), u"JVC"_qs);
}

TEST(MapsShellLayouts, TheGenerationAndTheWidthChooseTheLayout) {
    // The classic map turns to the desktop layout at 1100, the same width at which its page brings
    // up the sidebar.
    EXPECT_EQ(MapsShellState::layoutFor(MapExperienceMode::classic, 1099), MapsShellLayout::narrow);
    EXPECT_EQ(MapsShellState::layoutFor(MapExperienceMode::classic, 1100), MapsShellLayout::desktop);
    EXPECT_EQ(MapsShellState::layoutFor(MapExperienceMode::v2, 1400), MapsShellLayout::desktop);
    EXPECT_EQ(MapsShellState::layoutFor(MapExperienceMode::v3, 800), MapsShellLayout::mapOnly);
    EXPECT_EQ(MapsShellState::layoutFor(MapExperienceMode::off, 1400), MapsShellLayout::launchesOnly);
    MapsShellState state;
    EXPECT_FALSE(state.isBuilt(MapsShellState::kLaunchesTab));
    EXPECT_FALSE(state.guideButtonVisible(MapsShellLayout::desktop));
    // There are two tabs, 0 and 1, so 2 is refused.
    EXPECT_FALSE(state.select(2));
    EXPECT_TRUE(state.select(MapsShellState::kLaunchesTab));
    // A tab counts as built from its first selection on, as the check before it was selected
    // shows.
    EXPECT_TRUE(state.isBuilt(MapsShellState::kLaunchesTab));
    EXPECT_TRUE(state.guideButtonVisible(MapsShellLayout::narrow));
    // The Launches tab is selected here just as in the check above, so it is the layout that keeps
    // the button away.
    EXPECT_FALSE(state.guideButtonVisible(MapsShellLayout::launchesOnly));
    EXPECT_EQ(state.navItems().at(0).label, u"Map"_qs);
    EXPECT_EQ(state.navItems().at(1).label, u"Launches"_qs);
}

TEST(ProjectMarkers, LocatedProjectsOnlyWithTheirLogoPriceAndAnnouncedClusters) {
    // Without a location there is nowhere to put a marker, so this project is left out rather than
    // placed at 0, 0.
    Project unlocated;
    unlocated.idText = u"x"_qs;
    Project emaar;
    emaar.idText = u"e"_qs;
    emaar.name = u"Marina Vista"_qs;
    emaar.developerName = u"EMAAR Properties"_qs;
    emaar.minPrice = 2'500'000;
    emaar.location = projects::LatLng{25.08, 55.14};
    const std::vector<MapMarker> markers = project_markers::markersFor(
        {std::make_shared<const Project>(unlocated), std::make_shared<const Project>(emaar)});
    ASSERT_EQ(markers.size(), 1U);
    EXPECT_EQ(markers[0].id, u"e"_qs);
    // The label is the compact price, 2,500,000 as "2.50M". The logo is found from the developer's
    // name although that has a further word in it.
    EXPECT_EQ(markers[0].label, u"2.50M"_qs);
    EXPECT_EQ(markers[0].image, u"assets/developers/emaar.png"_qs);
    EXPECT_EQ(markers[0].spokenName(), u"Marina Vista"_qs);
    const ProjectMarkerLook look;
    EXPECT_EQ(look.markerSize(markers[0]), QSizeF(82, 70));
    // A cluster of 120 has the same side of 64 as the one of 30 measured below.
    EXPECT_DOUBLE_EQ(look.clusterSide(120), 64);
    EXPECT_EQ(look.clusterName(12), u"12 projects"_qs);
}

// The cluster's picture reaches past its 64 box for its shadow, 9 down: shaded under the circle's bottom
// edge, clear above its top; taps meet the 64 box alone.
TEST(ProjectMarkers, AClustersShadowFallsBelowItsBox) {
    MarkerImages images;
    images.setLook(std::make_shared<const ProjectMarkerLook>());
    const std::shared_ptr<const MarkerSprite>& sprite = images.cluster(30, MarkerState::Normal, 1.0);
    // The margin around the box for the shadow, on all sides: 64 + 2 × 20 makes the picture 104
    // wide and high.
    const int bleed = 20;
    ASSERT_EQ(sprite->logicalSize, QSize(64 + 2 * bleed, 64 + 2 * bleed));
    const QImage& picture = sprite->image;
    const int middle = picture.width() / 2;
    // Row 90 lies 6 below the box, whose lower edge is at 84, and so within the shadow's drop of
    // 9. Row 2 is 18 above the box's top edge at 20, out of the shadow's reach.
    EXPECT_GT(picture.pixelColor(middle, bleed + 64 + 6).alpha(), 0) << "shaded below the box";
    EXPECT_EQ(picture.pixelColor(middle, 2).alpha(), 0) << "clear well above it";
    EXPECT_DOUBLE_EQ(images.clusterSide(30), 64);
}

}  // namespace
