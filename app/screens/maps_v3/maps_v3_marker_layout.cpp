// Where the third-generation map's markers may be drawn at one camera rest.
#include "screens/maps_v3/maps_v3_marker_layout.h"

#include <algorithm>

namespace {

// The order in which markers claim their room: the order they are drawn in, topmost first.
int claimRank(const MapsV3MarkerPlacement& placement) {
    // Promotion is tested before the member count, so a promoted group claims its room ahead of a
    // plain single project.
    if (placement.promoted > 0) {
        return 0;
    }
    return placement.members == 1 ? 1 : 2;
}

}  // namespace

QRectF MapsV3MarkerLayout::room(const MapsV3MarkerPlacement& placement) {
    const bool promoted = placement.promoted > 0;
    const QRectF bubble = maps_v3_map::bodyBox({placement.centre, true, promoted});
    if (placement.members != 1) {
        return bubble;
    }
    return bubble.united(maps_v3_map::badgeBox({placement.centre, false, promoted}));
}

MapsV3MarkerLayout::MapsV3MarkerLayout(const std::vector<MapsV3MarkerPlacement>& placements,
                                       const std::vector<QRectF>& covers, bool foldOverlaps)
    : m_host(placements.size()), m_members(placements.size(), 0), m_promoted(placements.size(), 0),
      m_priceTag(placements.size(), false), m_folded(placements.size()) {
    std::vector<std::size_t> order(placements.size());
    for (std::size_t index = 0; index < order.size(); ++index) {
        order[index] = index;
    }
    // Stable, so markers of equal rank keep the order of the input and the same placements always
    // give the same hosts.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return claimRank(placements[a]) < claimRank(placements[b]);
    });
    // The drawn markers in the order they claimed their room, with that room.
    std::vector<std::pair<std::size_t, QRectF>> claimed;
    for (const std::size_t index : order) {
        const QRectF mine = room(placements[index]);
        // A covered marker is skipped before it can claim room: it gets no host, and its members
        // are added to no other marker.
        if (std::any_of(covers.begin(), covers.end(), [&](const QRectF& cover) { return mine.intersects(cover); })) {
            continue;
        }
        // Only markers that claimed room are searched, so a host is never itself folded into
        // another. With folding off, each uncovered marker becomes its own host.
        const auto taken = !foldOverlaps ? claimed.end()
                                         : std::find_if(claimed.begin(), claimed.end(),
                                                        [&](const auto& other) { return mine.intersects(other.second); });
        const std::size_t host = taken != claimed.end() ? taken->first : index;
        if (taken == claimed.end()) {
            claimed.emplace_back(index, mine);
        }
        m_host[index] = host;
        // The host's own count is added the same way, so a single project that takes in a group of
        // 5 ends with 6.
        m_members[host] += placements[index].members;
        m_promoted[host] += placements[index].promoted;
    }
    for (std::size_t index = 0; index < placements.size(); ++index) {
        if (drawn(index)) {
            // The host goes to the front, since members with a lower index may be in its list
            // already: host 3 with 1 and 5 folded in gives 3, 1, 5.
            m_folded[index].insert(m_folded[index].begin(), index);
        } else if (m_host[index]) {
            m_folded[*m_host[index]].push_back(index);
        }
    }
    // The pills of the drawn single projects, in cluster order.
    std::vector<std::size_t> drawnMarkers;
    std::vector<maps_v3_map::MarkerPlace> places;
    for (std::size_t index = 0; index < placements.size(); ++index) {
        if (drawn(index)) {
            drawnMarkers.push_back(index);
            // The summed counts decide the kind here, so a single project that took in others is
            // treated as a group and gets no pill.
            places.push_back({placements[index].centre, m_members[index] != 1, m_promoted[index] > 0});
        }
    }
    const std::vector<bool> shown = maps_v3_map::priceTagsShown(places, covers);
    for (std::size_t at = 0; at < drawnMarkers.size(); ++at) {
        // The answers are numbered by drawn marker, so they are mapped back to the input's
        // indexes; markers not drawn keep false.
        m_priceTag[drawnMarkers[at]] = shown[at];
    }
}
