/*
 * Supplies the stage flows with a lifetime token and a map of step actions, and lets one sheet at
 * a time be open on a page through a numbered lock.
 */
#include "screens/deal_case/stages/deal_stage_state.h"

#include "screens/deal_case/deal_case_sections.h"

DealStageState::DealStageState() : m_lifetime(std::make_shared<int>(0)) {}

std::function<void()> DealStageState::registerStageAction(int stage, std::function<void()> action) {
    stageActions[stage] = action;
    return action;
}

namespace deal_stage_sheets {

std::optional<QFuture<QVariant>> withSheetLock(DealCaseContext& context,
                                               const std::function<QFuture<QVariant>()>& open) {
    DealStageState& state = context.state<DealStageState>();
    if (context.page() == nullptr || state.stageSheetOpen) {
        return std::nullopt;
    }
    // Set before `open` runs, so a second request made from inside it already finds the lock held.
    state.stageSheetOpen = true;
    const int serial = ++state.sheetLockSerial;
    QFuture<QVariant> result;
    try {
        result = open();
    } catch (...) {
        state.stageSheetOpen = false;
        throw;
    }
    const std::weak_ptr<void> alive = state.lifetime();
    DealStageState* statePointer = &state;
    // No context object: the page may go before its sheet finishes; the weak lifetime guards the state.
    return result.then([alive, statePointer, serial](QFuture<QVariant> closed) {
        // If sheet 1 finishes after sheet 2 took the lock, 2 == 1 fails and the lock stays.
        if (!alive.expired() && statePointer->sheetLockSerial == serial) {
            statePointer->stageSheetOpen = false;
        }
        // A sheet that finishes without a value yields an invalid QVariant.
        return closed.resultCount() > 0 ? closed.result() : QVariant();
    });
}

}  // namespace deal_stage_sheets
