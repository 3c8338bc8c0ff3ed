// The workflow facts of a listing (status and payment keys, what it needs next, its primary action and
// display texts), the list filters and sorts, and filterListings with the search index the list keeps.
#pragma once

#include "models/listings/listing_records.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

enum class ZeltoListingFilter { all, draft, pendingReview, changesRequested, pendingPayment, paid, publishedReady, needImages };
enum class ZeltoListingSort { newest, highestPrice, lowestPrice, highestQuality, needsActionFirst };

// The getters over one listing (the records stay plain values).
namespace listing_status {

[[nodiscard]] QString statusKey(const ZeltoListingItem& item);
[[nodiscard]] QString paymentStatusKey(const ZeltoListingItem& item);
[[nodiscard]] bool isPaymentPaid(const ZeltoListingItem& item);
// Media whose type, lower-cased, is "image".
[[nodiscard]] int imageCount(const ZeltoListingItem& item);
// Fewer than five images.
[[nodiscard]] bool needsImages(const ZeltoListingItem& item);
// "pending_payment", not paid, and a total amount above 0.
[[nodiscard]] bool requiresPayment(const ZeltoListingItem& item);
// "changes_requested", or a review-log entry whose action asks for changes.
[[nodiscard]] bool hasChangesRequested(const ZeltoListingItem& item);
[[nodiscard]] bool needsAction(const ZeltoListingItem& item);
// "published", "ready", "published_ready", or a publication that is published, ready or live.
[[nodiscard]] bool isPublishedOrReady(const ZeltoListingItem& item);
// The listing's own type says "pocket" (screens also ask the pocket registry).
[[nodiscard]] bool isPocket(const ZeltoListingItem& item);
[[nodiscard]] QString displayTitle(const ZeltoListingItem& item);
[[nodiscard]] QString displayReference(const ZeltoListingItem& item);
[[nodiscard]] QString displayLocation(const ZeltoListingItem& item);
// "Pay now", "Add images", "Edit & resubmit", "Submit" or "View details" (English in both languages).
[[nodiscard]] QString primaryActionLabel(const ZeltoListingItem& item);
[[nodiscard]] bool canSubmitForReview(const ZeltoListingItem& item);
// The payment key with "_" as spaces; "Not paid" when empty.
[[nodiscard]] QString normalizedPaymentLabel(const ZeltoListingItem& item);

// The next step, in the order of primaryActionLabel.
enum class PrimaryAction { pay, addImages, editAndResubmit, submit, viewDetails };
[[nodiscard]] PrimaryAction primaryAction(const ZeltoListingItem& item);

[[nodiscard]] bool matchesFilter(const ZeltoListingItem& item, ZeltoListingFilter filter);

inline constexpr std::array<ZeltoListingFilter, 8> kFilters{
    ZeltoListingFilter::all,         ZeltoListingFilter::draft,        ZeltoListingFilter::pendingReview,
    ZeltoListingFilter::changesRequested, ZeltoListingFilter::pendingPayment, ZeltoListingFilter::paid,
    ZeltoListingFilter::publishedReady, ZeltoListingFilter::needImages};
inline constexpr std::array<ZeltoListingSort, 5> kSorts{ZeltoListingSort::newest, ZeltoListingSort::highestPrice,
                                                        ZeltoListingSort::lowestPrice, ZeltoListingSort::highestQuality,
                                                        ZeltoListingSort::needsActionFirst};
// The English labels (the copy table translates them).
[[nodiscard]] QString filterLabel(ZeltoListingFilter filter);
[[nodiscard]] QString sortLabel(ZeltoListingSort sort);

// The ten searched texts joined by single spaces and lower-cased.
[[nodiscard]] QString searchText(const ZeltoListingItem& item);

}  // namespace listing_status

// What filterListings needs of each listing, worked out once when the listings change: the lower-cased
// search text, the filters it is in, and its sort keys. A keystroke then compares precomputed texts.
class ZeltoListingFilterIndex {
public:
    ZeltoListingFilterIndex() = default;
    explicit ZeltoListingFilterIndex(const std::vector<ZeltoListingItem>& items);

    // The positions in the indexed list of the listings that match, in the sort's order.
    [[nodiscard]] std::vector<int> rows(ZeltoListingFilter filter, const QString& search, ZeltoListingSort sort) const;
    [[nodiscard]] int size() const { return static_cast<int>(m_rows.size()); }

private:
    struct Row {
        QString haystack;
        std::uint32_t filters = 0;
        bool needsAction = false;
        qint64 id = 0;
        double price = 0;
        qint64 quality = 0;
    };
    std::vector<Row> m_rows;
};

// The listings that match the filter and the search (trimmed, lower-cased, a substring of the ten
// texts joined), in the given order, then sorted; the given list is not changed.
[[nodiscard]] std::vector<ZeltoListingItem> filterListings(const std::vector<ZeltoListingItem>& items,
                                                           ZeltoListingFilter filter, const QString& search,
                                                           ZeltoListingSort sort);
