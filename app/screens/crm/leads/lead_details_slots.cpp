/*
 * Holds the one builder of the follow-up section in a function-local static, ready before its
 * first use; an empty builder yields null.
 */
#include "screens/crm/leads/lead_details_slots.h"

namespace lead_details_slots {
namespace {

FollowUpSection& followUp() {
    static FollowUpSection builder;
    return builder;
}

}  // namespace

void setFollowUpSection(FollowUpSection builder) {
    followUp() = std::move(builder);
}

QWidget* followUpSection(AppState& state, const Lead& lead, QWidget* parent) {
    return followUp() ? followUp()(state, lead, parent) : nullptr;
}

}  // namespace lead_details_slots
