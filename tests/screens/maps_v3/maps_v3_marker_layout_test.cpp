// The third-generation map's marker layout at one camera rest: overlays hide the markers under them,
// markers drawn on top claim their room first and count the members of those they would cover, and the
// price pills take the room left.
#include "screens/maps_v3/maps_v3_marker_layout.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr std::optional<std::size_t> kHidden = std::nullopt;

MapsV3MarkerPlacement group(double x, double y, int members, int promoted = 0) {
    return {QPointF(x, y), members, promoted};
}

MapsV3MarkerPlacement single(double x, double y, bool promoted = false) {
    return {QPointF(x, y), 1, promoted ? 1 : 0};
}

}  // namespace

// Each case: the placements in cluster order, the overlays, then for each placement the marker that
// stands for it, and the members, promoted members and pill of each drawn one.
TEST(MapsV3MarkerLayout, OverlaysAndEarlierMarkersHideLaterOnesWhichTheyCount) {
    struct Drawn {
        int members;
        int promoted;
        bool pill;
    };
    struct Case {
        const char* what;
        std::vector<MapsV3MarkerPlacement> placements;
        std::vector<QRectF> covers;
        std::vector<std::optional<std::size_t>> hosts;
        std::vector<std::optional<Drawn>> drawn;  // by placement, none for those not drawn
    };
    const std::vector<Case> cases{
        {"apart", {group(200, 200, 3), group(300, 200, 5)}, {}, {0, 1}, {Drawn{3, 0, false}, Drawn{5, 0, false}}},
        {"bubbles 49 px apart just clear", {group(200, 200, 3), group(249, 200, 5)}, {}, {0, 1},
         {Drawn{3, 0, false}, Drawn{5, 0, false}}},
        {"overlapping groups: the later is counted in the earlier", {group(200, 200, 3), group(230, 200, 5)}, {},
         {0, 0}, {Drawn{8, 0, false}, std::nullopt}},
        {"a promoted group claims first whatever the order", {group(200, 200, 4), group(230, 200, 2, 1)}, {}, {1, 1},
         {std::nullopt, Drawn{6, 1, false}}},
        {"a single project is drawn above a group and becomes a group of both",
         {group(200, 200, 3), single(200, 230)}, {}, {1, 1}, {std::nullopt, Drawn{4, 0, false}}},
        {"two single projects apart keep their pills", {single(200, 200), single(400, 200)}, {}, {0, 1},
         {Drawn{1, 0, true}, Drawn{1, 0, true}}},
        {"a badge on another's: one group of two", {single(200, 200), single(220, 210)}, {}, {0, 0},
         {Drawn{2, 0, false}, std::nullopt}},
        {"a marker counted in another claims no room of its own",
         {group(200, 200, 2), group(240, 200, 2), group(280, 200, 2)}, {}, {0, 0, 2},
         {Drawn{4, 0, false}, std::nullopt, Drawn{2, 0, false}}},
        {"under the shortcuts: the overlay hides it", {group(120, 300, 6)}, {QRectF(100, 220, 156, 120)}, {kHidden},
         {std::nullopt}},
        {"beside the shortcuts", {group(120, 300, 6)}, {QRectF(0, 220, 90, 120)}, {0}, {Drawn{6, 0, false}}},
        {"a hidden marker is counted nowhere and hides nothing",
         {group(120, 300, 6), group(150, 300, 2)}, {QRectF(0, 220, 100, 120)}, {kHidden, 1},
         {std::nullopt, Drawn{2, 0, false}}},
        {"only the pill under an overlay: drawn without it", {single(200, 200)}, {QRectF(130, 226, 40, 40)}, {0},
         {Drawn{1, 0, false}}},
        {"a promoted pill first", {single(200, 200), single(290, 200, true)}, {}, {0, 1},
         {Drawn{1, 0, false}, Drawn{1, 1, true}}},
        {"nothing", {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MapsV3MarkerLayout layout(c.placements, c.covers);
        for (std::size_t index = 0; index < c.placements.size(); ++index) {
            EXPECT_EQ(layout.host(index), c.hosts[index]) << "placement " << index;
            ASSERT_EQ(layout.drawn(index), c.drawn[index].has_value()) << "placement " << index;
            if (c.drawn[index]) {
                EXPECT_EQ(layout.memberCount(index), c.drawn[index]->members) << "placement " << index;
                EXPECT_EQ(layout.promotedCount(index), c.drawn[index]->promoted) << "placement " << index;
                EXPECT_EQ(layout.priceTag(index), c.drawn[index]->pill) << "placement " << index;
                EXPECT_EQ(layout.members(index).front(), index);
            } else {
                EXPECT_TRUE(layout.members(index).empty());
            }
        }
    }
}

// At the deepest zoom a group's tap goes no deeper: overlapping markers each stay on the map (and
// tappable), while the overlays still hide what lies under them and the pills still keep clear.
TEST(MapsV3MarkerLayout, AtTheDeepestZoomNoMarkerIsCountedInAnother) {
    const std::vector<MapsV3MarkerPlacement> placements{group(200, 200, 3), group(230, 200, 5), single(200, 210),
                                                        single(400, 200), group(120, 300, 6)};
    const MapsV3MarkerLayout layout(placements, {QRectF(100, 280, 40, 40)}, false);
    for (std::size_t index = 0; index < 4; ++index) {
        EXPECT_TRUE(layout.drawn(index)) << index;
        EXPECT_EQ(layout.memberCount(index), placements[index].members) << index;
    }
    EXPECT_FALSE(layout.host(4)) << "under the overlay";
    EXPECT_FALSE(layout.priceTag(2)) << "its pill would lie on the groups";
    EXPECT_TRUE(layout.priceTag(3));
}

// A dense field at one rest (a grid of groups and single projects closer than their bodies, a column
// of overlays at its side): no two drawn markers overlap, none reaches under an overlay, and every
// project not under an overlay is counted by exactly one drawn marker.
TEST(MapsV3MarkerLayout, ADenseFieldDrawsNoMarkerOverAnotherAndCountsEveryProjectOnce) {
    std::vector<MapsV3MarkerPlacement> placements;
    for (int row = 0; row < 15; ++row) {
        for (int column = 0; column < 30; ++column) {
            const int n = row * 30 + column;
            placements.push_back({QPointF(20 + column * 37.0 + (row % 2) * 11, 20 + row * 41.0), 1 + n % 4, n % 7 == 0 ? 1 : 0});
        }
    }
    const std::vector<QRectF> covers{QRectF(0, 150, 160, 220), QRectF(1000, 0, 60, 400)};
    const MapsV3MarkerLayout layout(placements, covers);
    int counted = 0;
    int hiddenMembers = 0;
    std::vector<QRectF> rooms;
    for (std::size_t index = 0; index < placements.size(); ++index) {
        if (!layout.host(index)) {
            hiddenMembers += placements[index].members;
            continue;
        }
        if (!layout.drawn(index)) {
            continue;
        }
        counted += layout.memberCount(index);
        const QRectF room = MapsV3MarkerLayout::room(
            {placements[index].centre, layout.memberCount(index), layout.promotedCount(index)});
        for (const QRectF& cover : covers) {
            EXPECT_FALSE(room.intersects(cover)) << index;
        }
        for (const QRectF& other : rooms) {
            EXPECT_FALSE(room.intersects(other)) << index;
        }
        rooms.push_back(room);
    }
    int total = 0;
    for (const MapsV3MarkerPlacement& placement : placements) {
        total += placement.members;
    }
    EXPECT_GT(hiddenMembers, 0);
    EXPECT_LT(rooms.size(), placements.size() / 2) << "the field is dense: most markers are counted in others";
    EXPECT_EQ(counted + hiddenMembers, total);
}
