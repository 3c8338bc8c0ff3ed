// The places in a lead's details that other CRM features fill: the AI follow-up questions section.
// Install once (app/main/wiring); an empty place shows nothing.
#pragma once

#include "models/crm/crm_records.h"

#include <functional>

class AppState;
class QWidget;

namespace lead_details_slots {

using FollowUpSection = std::function<QWidget*(AppState& state, const Lead& lead, QWidget* parent)>;

void setFollowUpSection(FollowUpSection builder);
// The installed section for this lead, or null.
[[nodiscard]] QWidget* followUpSection(AppState& state, const Lead& lead, QWidget* parent);

}  // namespace lead_details_slots
