// The wizard's route step for a standard listing: where the listing is prepared (portals), the package,
// each chosen portal's boosts, the global add-ons and the back end's price estimate.
#pragma once

#include <QString>

class ListingWizardState;
class QWidget;

namespace listing_route_step {

// The step's content, built from the state; every tap goes to the state (which asks for a new estimate).
[[nodiscard]] QWidget* build(ListingWizardState& state, QWidget* parent);
// The estimate's text: money with two decimals in the wizard's currency (AED when blank) when above 0,
// else "Final quote may be confirmed after ZELTO review." (in the current language).
[[nodiscard]] QString estimateText(const ListingWizardState& state);

}  // namespace listing_route_step
