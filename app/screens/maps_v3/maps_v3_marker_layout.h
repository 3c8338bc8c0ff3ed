// Where the third-generation map's markers may be drawn at one camera rest: which markers show, which
// are counted in a marker drawn over them, and which show their price pill.
#pragma once

#include "screens/maps_v3/maps_v3_map_rules.h"

#include <QPointF>
#include <QRectF>

#include <cstddef>
#include <optional>
#include <vector>

// One cluster's marker before the layout: where its point falls on the view and what it holds.
struct MapsV3MarkerPlacement {
    QPointF centre;
    int members = 1;
    int promoted = 0;  // promoted members
};

// Markers are drawn above the map and below its overlays (the round controls, the "Promoted" shortcuts,
// the header): a marker whose room reaches under an overlay is hidden by it. Among the markers, those
// drawn on top claim their room first (promoted ones, then single projects, then groups, each kind in
// cluster order); a marker whose room meets a marker that claimed before it is not drawn, and its members
// are counted in that marker instead, as grid cells are merged, so every project on the map is still
// counted by the marker that stands for it. Price pills then take the room left (maps_v3_map::priceTagsShown).
// At the deepest zoom (`foldOverlaps` false) a group's tap can go no deeper, so no marker is counted in
// another there: each stays tappable, drawn in the same order. Computed once for each new set of
// clusters (a camera rest, a zoom), never per frame.
class MapsV3MarkerLayout {
public:
    MapsV3MarkerLayout(const std::vector<MapsV3MarkerPlacement>& placements, const std::vector<QRectF>& covers,
                       bool foldOverlaps = true);

    // The placement whose marker stands for placement `index`: itself when it is drawn, the marker it
    // is counted in, or none when an overlay hides it.
    [[nodiscard]] std::optional<std::size_t> host(std::size_t index) const { return m_host[index]; }
    [[nodiscard]] bool drawn(std::size_t index) const { return m_host[index] == index; }
    // The placements a drawn marker stands for: itself first, then those counted in it in cluster order.
    [[nodiscard]] const std::vector<std::size_t>& members(std::size_t index) const { return m_folded[index]; }
    // Members and promoted members of a drawn marker, its own and those counted in it.
    [[nodiscard]] int memberCount(std::size_t index) const { return m_members[index]; }
    [[nodiscard]] int promotedCount(std::size_t index) const { return m_promoted[index]; }
    // Whether a drawn marker of a single project shows its price pill.
    [[nodiscard]] bool priceTag(std::size_t index) const { return m_priceTag[index]; }

    // The room a marker claims around its centre: a group's bubble; a single project's badge together
    // with the bubble it becomes when other markers are counted in it.
    [[nodiscard]] static QRectF room(const MapsV3MarkerPlacement& placement);

private:
    std::vector<std::optional<std::size_t>> m_host;
    std::vector<int> m_members;
    std::vector<int> m_promoted;
    std::vector<bool> m_priceTag;
    std::vector<std::vector<std::size_t>> m_folded;  // by drawn marker; empty for the others
};
