// The listing wizard's request body (the same 28 keys for create and update) and its filling from a
// stored listing.
#pragma once

#include <QStringList>

#include <boost/json/fwd.hpp>

struct ListingWizardForm;
struct ZeltoListingItem;

namespace listing_payload {

// A standard listing's channels: the selected portals, then the portals of the selected portal fees,
// then those of the selected add-ons (configuration order), each once, never "" or "zelto".
[[nodiscard]] QStringList standardChannels(const ListingWizardForm& form);

// The request body: "listing_type" … "portal_fee_ids" in the fixed order. A pocket listing carries no
// price, package or paid options.
[[nodiscard]] boost::json::object build(const ListingWizardForm& form);

// Fills the texts, choices and selections from a stored listing; the package and add-ons are not
// restored (a stored listing carries neither). `form.listingType` must already be fixed.
void hydrate(ListingWizardForm& form, const ZeltoListingItem& item);

}  // namespace listing_payload
