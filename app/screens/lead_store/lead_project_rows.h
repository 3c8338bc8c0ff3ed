// The lead store's projects as painted cards of the page kit's virtual list: the ranked projects with
// their "Move up" / "Move down" buttons, and the projects that cannot be bought now.
#pragma once

#include "kivo/pages/virtual_list.h"
#include "models/lead_store/lead_store_models.h"

#include <QHash>

#include <memory>
#include <vector>

namespace lead_project_rows {

// The ids of the buttons on a ranked card.
inline constexpr char kMoveUp[] = "move_up";
inline constexpr char kMoveDown[] = "move_down";
// The drag handle at the card's end (drag to reorder).
inline constexpr char kDragHandle[] = "drag_handle";

// The project at `position` (from 0) of `total` ranked ones: "{n}. {name}", developer · city, "Top
// priority" on the first, its limit line, whether its monthly limit is reached; the buttons that would
// move it past either end are disabled. Keyed by the project's id.
[[nodiscard]] VirtualCard rankedCard(const LeadStoreProject& project, int position, int total);
// A project that cannot be bought now: its name, "Currently unavailable" and its notice.
[[nodiscard]] VirtualCard unavailableCard(const LeadStoreProject& project);
// "{used}/{limit} buyers this month", "No monthly buyer limit" or the project's own notice.
[[nodiscard]] QString limitLine(const LeadStoreProject& project);

}  // namespace lead_project_rows

// Hands out the cards a list shows, shared: a card equal to the one last handed out under its key comes
// back as that same object, so the list's model sees it unchanged without comparing it.
class LeadCardShelf {
public:
    [[nodiscard]] std::vector<std::shared_ptr<const VirtualCard>> share(std::vector<VirtualCard> cards);

private:
    QHash<QString, std::shared_ptr<const VirtualCard>> m_cards;
};
