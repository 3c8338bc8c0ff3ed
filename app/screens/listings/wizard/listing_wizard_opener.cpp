// Opening the listing wizard as a pushed page.
#include "screens/listings/wizard/listing_wizard_opener.h"

#include "models/listings/listing_records.h"
#include "networks/listings/zelto_listing_api.h"
#include "screens/listings/wizard/listing_wizard_page.h"
#include "screens/navigation/pushed_pages.h"

namespace listing_wizard {

QCoro::Task<void> open(QWidget* context, std::shared_ptr<ZeltoListingApi> api, std::optional<ZeltoListingItem> listing,
                       QString listingType) {
    auto build = [api, listing, listingType](QWidget* parent) -> QWidget* {
        return new ListingWizardPage(api, listing, listingType, {}, parent);
    };
    QCoro::Task<void> pushing = desktop_navigation::pushAndWait(context, build, QString::fromLatin1(kRouteName));
    co_await std::move(pushing);
}

}  // namespace listing_wizard
