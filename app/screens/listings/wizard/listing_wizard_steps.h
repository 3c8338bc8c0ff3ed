// The listing wizard's steps as widgets: the five field steps (basics, location, pricing and specs,
// marketing and compliance, media), the review step and the quality checklist they share. Each is built
// from the state when its step is shown; `refresh` brings what follows the typing up to date (the
// checklist, the image count and grid) without rebuilding the fields.
#pragma once

#include <QString>

#include <functional>
#include <vector>

class ListingWizardField;
class ListingWizardState;
class QWidget;

struct ListingStepView {
    QWidget* widget = nullptr;
    std::vector<ListingWizardField*> fields;
    std::function<void()> refresh;
};

namespace listing_wizard_steps {

// "basics", "location", "pricing", "marketing", "media"; anything else the review step. `pickImages` runs
// the media step's add tile.
[[nodiscard]] ListingStepView build(ListingWizardState& state, const QString& key, std::function<void()> pickImages,
                                    QWidget* parent);
// The section "Quality checklist" with the state's seven rows.
[[nodiscard]] ListingStepView checklist(ListingWizardState& state, QWidget* parent);
// "After you send your listing and ZELTO checks it, …" in the current language.
[[nodiscard]] QString pocketPriceText();

}  // namespace listing_wizard_steps
