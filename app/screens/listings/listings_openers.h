// Where the listing screens lead: the detail screen, the create-and-edit wizard and the card payment,
// filled by the application's wiring; the stored listing's quality check the list and detail screens
// submit by. An empty opener shows that the part is not available in this version yet.
#pragma once

#include "models/listings/listing_records.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;
class ZeltoListingApi;

// What a card payment ended with: confirmed, or the option picker closed without a choice.
enum class ListingPaymentOutcome { confirmed, dismissed };

struct ZeltoListingsOpeners {
    // Pushes the listing's detail screen; completes when it has closed. Plain functions or non-capturing
    // lambdas that call a coroutine (never capturing lambda coroutines).
    std::function<QCoro::Task<void>(QWidget* from, std::shared_ptr<ZeltoListingApi> api, qint64 id)> openDetail;
    // Pushes the wizard for `initial` (none: a new listing) of the requested type ("pocket" or
    // "standard"); completes when it has closed, whatever its outcome.
    std::function<QCoro::Task<void>(QWidget* from, std::shared_ptr<ZeltoListingApi> api,
                                    std::optional<ZeltoListingItem> initial, QString listingType)>
        openWizard;
    // Runs the card payment over `from`; throws the failure of the step that failed.
    std::function<QCoro::Task<ListingPaymentOutcome>(QWidget* from, std::shared_ptr<ZeltoListingApi> api,
                                                     ZeltoListingItem item)>
        pay;
    // Whether a stored listing passes every quality check (submit only then); empty: the back end's
    // review alone decides.
    std::function<bool(const ZeltoListingItem&)> canSubmitItem;
    // The quality checklist of a stored listing (label, met, detail); empty: the detail screen leaves
    // its checklist out.
    struct QualityRow {
        QString label;
        bool ok = false;
        QString detail;
    };
    std::function<std::vector<QualityRow>(const ZeltoListingItem&)> qualityRows;
};

namespace listings_openers {
void set(ZeltoListingsOpeners openers);
[[nodiscard]] const ZeltoListingsOpeners& get();
}  // namespace listings_openers
