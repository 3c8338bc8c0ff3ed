/*
 * Turns a stored listing into seven pass/fail rows with display details and allows submission when
 * all of them pass, so the rows shown and the submit decision rest on the same thresholds.
 */
#include "services/listings/listing_validation.h"

#include "services/listings/listing_formatting.h"
#include "services/listings/listing_status.h"

#include <algorithm>

namespace ZeltoListingValidation {

// Title and description are measured after trimming, so padding does not count: 18 letters between
// spaces give "18/20" and fail. Portal fee ids alone are enough to meet the channel row, whose
// detail lists selected channels.
std::vector<Row> forItem(const ZeltoListingItem& item, bool pocket) {
    const auto title = item.title.trimmed().size();
    const auto description = item.description.trimmed().size();
    const int images = listing_status::imageCount(item);
    return {
        {QStringLiteral("Title minimum 20 characters"), title >= 20, QString::number(title) + QStringLiteral("/20")},
        {QStringLiteral("Description minimum 250 characters"), description >= 250, QString::number(description) + QStringLiteral("/250")},
        {QStringLiteral("At least 5 images"), images >= 5, QString::number(images) + QStringLiteral("/5")},
        {QStringLiteral("Price greater than 0"), pocket || item.price > 0, ZeltoListingFormatting::money(item.price, item.currency)},
        {QStringLiteral("Size greater than 0"), item.sizeSqft > 0, QString::number(item.sizeSqft, 'g', 15) + QStringLiteral(" sqft")},
        {QStringLiteral("Community filled"), !item.community.trimmed().isEmpty(),
         item.community.trimmed().isEmpty() ? QStringLiteral("-") : item.community},
        {QStringLiteral("At least one channel selected"), !item.selectedChannels.isEmpty() || !item.selectedPortalFeeIds.isEmpty(),
         item.selectedChannels.isEmpty() ? QStringLiteral("-") : item.selectedChannels.join(QStringLiteral(", "))},
    };
}

// Rebuilds the rows from the listing passed in, so `pocket` must be the same value the displayed
// rows were built with.
bool canSubmitItem(const ZeltoListingItem& item, bool pocket) {
    const auto rows = forItem(item, pocket);
    return std::all_of(rows.cbegin(), rows.cend(), [](const Row& row) { return row.ok; });
}

}  // namespace ZeltoListingValidation
