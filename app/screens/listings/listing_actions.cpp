/*
 * Runs a listing's payment, submission and photo upload as coroutines that show a toast and then
 * wait for the screen's reload. Payment goes through the opener registered in listings_openers,
 * while the other two call the API directly. Nothing is caught here: an exception from the request
 * skips both toast and reload and travels to the awaiting caller.
 */
#include "screens/listings/listing_actions.h"

#include "kivo/pages/page_states.h"
#include "networks/listings/zelto_listing_api.h"
#include "screens/listings/listings_openers.h"

namespace {

// The listing screens' toasts are English in both languages.
void actionToast(const char* english) { page_toast::show(QString::fromLatin1(english), AppToastType::success); }

QCoro::Task<void> reloadAfter(const listing_actions::Reload& reload) {
    // An empty reload is allowed and does nothing. The reference stays valid because each caller
    // keeps its own Reload in its frame until this task ends.
    if (reload) {
        QCoro::Task<void> reloading = reload();
        co_await std::move(reloading);
    }
}

}  // namespace

namespace listing_actions {

QCoro::Task<void> pay(QPointer<QWidget> over, std::shared_ptr<ZeltoListingApi> api, ZeltoListingItem item, Reload reload) {
    const auto& open = listings_openers::get().pay;
    if (!open) {
        page_toast::showUnavailable(QStringLiteral("Card payment"));
        co_return;
    }
    QCoro::Task<ListingPaymentOutcome> paying = open(over, std::move(api), std::move(item));
    // A dismissed payment is not a failure: it ends quietly, without toast or reload.
    if (co_await std::move(paying) != ListingPaymentOutcome::confirmed) {
        co_return;
    }
    actionToast("Payment received. ZELTO will continue processing your listing.");
    QCoro::Task<void> reloading = reloadAfter(reload);
    co_await std::move(reloading);
}

QCoro::Task<void> submit(std::shared_ptr<ZeltoListingApi> api, qint64 id, Reload reload) {
    QCoro::Task<boost::json::object> submitting = api->submit(id);
    (void)co_await std::move(submitting);
    actionToast("Listing sent for admin review.");
    QCoro::Task<void> reloading = reloadAfter(reload);
    co_await std::move(reloading);
}

// The images are taken by value, so the files live in this coroutine's frame for as long as the
// upload runs.
QCoro::Task<void> upload(std::shared_ptr<ZeltoListingApi> api, qint64 id, PreparedListingImages images, Reload reload) {
    QCoro::Task<ZeltoListingItem> uploading = api->uploadImages(id, images.files);
    (void)co_await std::move(uploading);
    actionToast("Images uploaded.");
    QCoro::Task<void> reloading = reloadAfter(reload);
    co_await std::move(reloading);
}

}  // namespace listing_actions
