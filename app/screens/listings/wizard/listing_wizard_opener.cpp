// Opening the listing wizard as a pushed page.
#include "screens/listings/wizard/listing_wizard_opener.h"

#include "models/listings/listing_records.h"
#include "networks/listings/zelto_listing_api.h"
#include "screens/listings/wizard/listing_wizard_page.h"
#include "screens/navigation/pushed_pages.h"

#include <QVariant>

namespace listing_wizard {

QCoro::Task<void> open(QWidget* context, std::shared_ptr<ZeltoListingApi> api, std::optional<ZeltoListingItem> listing,
                       QString listingType) {
    // Waited for through pushForResult: it settles when the page is destroyed (the wizard closes itself
    // through the navigator and hands back no value).
    auto build = [api, listing, listingType](QWidget* parent, std::function<void(QVariant)>) -> QWidget* {
        return new ListingWizardPage(api, listing, listingType, {}, parent);
    };
    QCoro::Task<QVariant> pushing = desktop_navigation::pushForResult(context, build, QString::fromLatin1(kRouteName));
    [[maybe_unused]] const QVariant closed = co_await std::move(pushing);
}

}  // namespace listing_wizard
