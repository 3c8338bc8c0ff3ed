// The card of one ticket in the help desk's list: the number and status pills, the opening date, the
// subject and description, the closing date of a closed-like ticket and "View Detail"; a tap opens it.
// The list draws it from this description (only the cards in view are painted).
#pragma once

#include "kivo/pages/virtual_list.h"
#include "models/help_desk/help_desk_records.h"

class HelpDeskItemComponent final {
public:
    // The card of `ticket` under `key`, in the current language and theme.
    [[nodiscard]] static VirtualCard card(const HelpDeskListData& ticket, const QString& key);
};
