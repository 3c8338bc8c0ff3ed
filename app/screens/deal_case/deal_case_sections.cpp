/*
 * Keeps one process-wide builder per section and one off-plan hook; build and offPlanDetailShown
 * pass them the page's context, giving null or doing nothing when none is installed.
 */
#include "screens/deal_case/deal_case_sections.h"

#include <array>

namespace deal_case_sections {
namespace {

std::array<Builder, 3>& builders() {
    // The numeric value of Section is the index here, so a fourth section needs a larger array.
    static std::array<Builder, 3> all;
    return all;
}

DetailShown& detailShownHook() {
    static DetailShown hook;
    return hook;
}

}  // namespace

void setBuilder(Section section, Builder builder) {
    builders()[static_cast<std::size_t>(section)] = std::move(builder);
}

QWidget* build(Section section, DealCaseContext& context, QWidget* parent) {
    const Builder& builder = builders()[static_cast<std::size_t>(section)];
    return builder ? builder(context, parent) : nullptr;
}

void setOffPlanDetailShown(DetailShown hook) {
    detailShownHook() = std::move(hook);
}

void offPlanDetailShown(DealCaseContext& context) {
    if (const DetailShown& hook = detailShownHook()) {
        hook(context);
    }
}

}  // namespace deal_case_sections
