// The steps the list and the command center both run on a listing, each inside the screen's guard and
// each ending, when it succeeded, with its toast and the screen's reload (`reload` checks that the screen
// is still there).
#pragma once

#include "models/listings/listing_records.h"
#include "screens/listings/listing_images.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>
#include <memory>

class QWidget;
class ZeltoListingApi;

namespace listing_actions {

using Reload = std::function<QCoro::Task<void>()>;

// The card payment over `over`; "Payment received. …" and the reload once confirmed.
[[nodiscard]] QCoro::Task<void> pay(QPointer<QWidget> over, std::shared_ptr<ZeltoListingApi> api, ZeltoListingItem item,
                                    Reload reload);
// Submits for review; "Listing sent for admin review." and the reload.
[[nodiscard]] QCoro::Task<void> submit(std::shared_ptr<ZeltoListingApi> api, qint64 id, Reload reload);
// Uploads the prepared photos in one request; "Images uploaded." and the reload.
[[nodiscard]] QCoro::Task<void> upload(std::shared_ptr<ZeltoListingApi> api, qint64 id, PreparedListingImages images, Reload reload);

}  // namespace listing_actions
