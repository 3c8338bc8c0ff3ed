/*
 * Works out which action buttons and payment texts a listing gets, and holds the loading state of
 * one listing. The functions in the namespace only read the listing and the flags passed to them,
 * so they can be called in any order. load() passes the request through m_loads and guard() passes
 * actions through m_guard, and both report to the listeners through changed().
 */
#include "screens/listings/listing_detail_state.h"

#include "networks/listings/zelto_listing_api.h"
#include "services/listings/listing_formatting.h"
#include "services/listings/listing_status.h"

namespace listing_detail {

// Each condition is tested on its own, so buttons add up: a submittable listing that requires
// payment and has its images gets pay, edit and submit. A busy screen keeps the same buttons, only
// disabled.
std::vector<DetailAction> actions(const ZeltoListingItem& item, bool busy) {
    std::vector<DetailAction> list;
    const bool submittable = listing_status::canSubmitForReview(item);
    const bool needsImages = listing_status::needsImages(item);
    if (listing_status::requiresPayment(item)) {
        list.push_back({ActionId::pay, QStringLiteral("Pay quoted cost"), QStringLiteral("credit_card"), true, !busy});
    }
    if (submittable) {
        list.push_back({ActionId::edit,
                        listing_status::statusKey(item) == u"changes_requested" ? QStringLiteral("Edit and Resubmit")
                                                                               : QStringLiteral("Edit Listing"),
                        QStringLiteral("edit"), false, !busy});
    }
    if (needsImages) {
        list.push_back({ActionId::upload, QStringLiteral("Upload images"), QStringLiteral("add_a_photo"), false, !busy});
    }
    if (submittable && !needsImages) {
        list.push_back({ActionId::submit, QStringLiteral("Submit Application"), QStringLiteral("send"), true, !busy});
    }
    // Keeps the list from ever being empty, so callers can count on at least one button.
    if (list.empty()) {
        list.push_back({ActionId::upload, QStringLiteral("Upload images"), QStringLiteral("add_a_photo"), false, !busy});
    }
    return list;
}

// With price 0 and total 1500 the line shows 1500; with both at 0 a pocket listing gets the
// sentence and any other listing a formatted 0.
QString priceLine(const ZeltoListingItem& item, bool pocket) {
    if (pocket && item.price <= 0 && item.totalAmount <= 0) {
        return QString::fromLatin1(kPocketPriceText);
    }
    return ZeltoListingFormatting::money(item.price > 0 ? item.price : item.totalAmount, item.currency);
}

// Only the total counts here: a pocket listing with price 900 and total 0 shows the sentence,
// although priceLine() shows 900.
QString amountDue(const ZeltoListingItem& item, bool pocket) {
    if (pocket && item.totalAmount <= 0) {
        return QString::fromLatin1(kPocketPriceText);
    }
    return ZeltoListingFormatting::money(item.totalAmount, item.currency, 2);
}

// The payment test comes first, so a required payment wins over the waiting text of a pocket
// listing.
QString paymentAction(const ZeltoListingItem& item, bool pocket) {
    if (listing_status::requiresPayment(item)) {
        return QStringLiteral("Payment is required before publication can continue.");
    }
    if (pocket && item.totalAmount <= 0) {
        return QStringLiteral("Waiting for ZELTO to review and send the price.");
    }
    return QStringLiteral("No payment action required right now.");
}

QString countOrDash(qint64 value) { return value == 0 ? QStringLiteral("-") : QString::number(value); }

// Only an exact 0 gives the dash; 1250.6 is rounded to "1251 sqft".
QString sizeOrDash(double sqft) {
    return sqft == 0 ? QStringLiteral("-") : QString::number(sqft, 'f', 0) + QStringLiteral(" sqft");
}

QString coordinates(const ZeltoListingItem& item) {
    return QString::number(item.latitude, 'g', 15) + QStringLiteral(", ") + QString::number(item.longitude, 'g', 15);
}

}  // namespace listing_detail

ZeltoListingDetailState::ZeltoListingDetailState(std::shared_ptr<ZeltoListingApi> api, qint64 id, PocketIdCheck registryKnows)
    : m_api(std::move(api)), m_id(id), m_registryKnows(std::move(registryKnows)) {}

ZeltoListingDetailState::~ZeltoListingDetailState() = default;

QCoro::Task<void> ZeltoListingDetailState::load() {
    m_loading = true;
    changed();
    const std::shared_ptr<ZeltoListingApi> api = m_api;
    QCoro::Task<ListingLoads::Outcome<ZeltoListingItem>> loading = m_loads.await(api->listing(m_id));
    const auto outcome = co_await std::move(loading);
    // A load that does not settle leaves m_item alone and notifies nobody.
    if (!ListingLoads::settle(outcome, m_loading, m_error)) {
        co_return;
    }
    // Without a value the listing loaded earlier stays in place.
    if (outcome.value) {
        m_item = *outcome.value;
    }
    changed();
    // Thrown only after changed(), so the listeners have seen the new state before the caller
    // handles the failure.
    if (outcome.failure) {
        std::rethrow_exception(outcome.failure);
    }
}

QCoro::Task<void> ZeltoListingDetailState::guard(std::function<QCoro::Task<void>()> action,
                                                 std::function<void(const QString&)> failed) {
    return m_guard.run(std::move(action), std::move(failed), [this] { changed(); });
}
