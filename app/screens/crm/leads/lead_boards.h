// The narrow pages' stage picker of the leads (the wide board is the page kit's VirtualBoard).
#pragma once

#include "models/crm/crm_records.h"
#include "screens/crm/kit/crm_page_kit.h"

#include <functional>
#include <vector>

// "Lead stages" with "{n} selected" and a chip per stage with its count; a tap on a chip calls back.
class MobileLeadStageBoard final : public PremiumCrmCard {
    Q_OBJECT
public:
    MobileLeadStageBoard(const std::vector<Lead>& leads, LeadStatus selected,
                         std::function<void(LeadStatus)> onSelect, QWidget* parent = nullptr);
};
