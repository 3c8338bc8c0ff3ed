// One listing as its command center: the load (only the latest applies), the listing last loaded, the
// one guarded action at a time, and the rules of what the screen offers and says (no widgets).
#pragma once

#include "models/listings/listing_records.h"
#include "screens/listings/listing_async.h"
#include "screens/listings/listings_list_state.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ZeltoListingApi;

namespace listing_detail {

enum class ActionId { pay, edit, upload, submit };
struct DetailAction {
    ActionId id;
    QString label;  // English; the screen passes it through the copy
    QString icon;
    bool filled = false;
    bool enabled = true;
    bool operator==(const DetailAction&) const = default;
};

// The buttons in their order: "Pay quoted cost" when payment is required; "Edit and Resubmit" or "Edit
// Listing" when it may be submitted; "Upload images" when it needs images; "Submit Application" when it
// may be submitted and has its images; else the one "Upload images". All disabled while busy.
[[nodiscard]] std::vector<DetailAction> actions(const ZeltoListingItem& item, bool busy);
// The hero's price: the price (else the total) as money without decimals; for a pocket listing with
// neither, the sentence that the price comes after the review.
[[nodiscard]] QString priceLine(const ZeltoListingItem& item, bool pocket);
// The payment summary's "Amount Due" and "Payment action" values.
[[nodiscard]] QString amountDue(const ZeltoListingItem& item, bool pocket);
[[nodiscard]] QString paymentAction(const ZeltoListingItem& item, bool pocket);
// "-" for 0, else the number (whole numbers) or the size with " sqft".
[[nodiscard]] QString countOrDash(qint64 value);
[[nodiscard]] QString sizeOrDash(double sqft);
// The numbers in their plain text form ("25.08, 55.14").
[[nodiscard]] QString coordinates(const ZeltoListingItem& item);

inline constexpr char kPocketPriceText[] =
    "After you send your listing and ZELTO checks it, you will receive the price. Then you can pay and continue.";

}  // namespace listing_detail

class ZeltoListingDetailState {
public:
    ZeltoListingDetailState(std::shared_ptr<ZeltoListingApi> api, qint64 id, PocketIdCheck registryKnows = registryPocketCheck());
    ~ZeltoListingDetailState();

    [[nodiscard]] const std::shared_ptr<ZeltoListingApi>& api() const { return m_api; }
    [[nodiscard]] qint64 id() const { return m_id; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] const std::optional<ZeltoListingItem>& item() const { return m_item; }
    [[nodiscard]] bool busy() const { return m_guard.busy(); }
    [[nodiscard]] bool isPocket() const { return m_item && isPocketListing(*m_item, m_registryKnows); }

    // Loads the listing (the latest load started decides what shows); its failure is kept as text and
    // also thrown to the caller.
    QCoro::Task<void> load();
    QCoro::Task<void> guard(std::function<QCoro::Task<void>()> action, std::function<void(const QString&)> failed);

    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener) {
        return m_listeners.subscribe(std::move(listener));
    }

private:
    void changed() { m_listeners.notify(); }

    std::shared_ptr<ZeltoListingApi> m_api;
    qint64 m_id;
    PocketIdCheck m_registryKnows;
    std::optional<ZeltoListingItem> m_item;
    std::optional<QString> m_error;
    bool m_loading = true;
    ListingLoads m_loads;
    ListingActionGuard m_guard;
    platform::Listeners<> m_listeners;
};
