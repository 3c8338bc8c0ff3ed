// The quality checks of a stored listing (the list and detail screens submit by them): title, description,
// images, price, size, community and channels, each with its detail.
#pragma once

#include "models/listings/listing_records.h"

#include <QString>

#include <vector>

namespace ZeltoListingValidation {

struct Row {
    QString label;
    bool ok = false;
    QString detail;
    bool operator==(const Row&) const = default;
};

// The seven rows in order. A pocket listing's price comes after the review: its price row counts as met.
[[nodiscard]] std::vector<Row> forItem(const ZeltoListingItem& item, bool pocket);
[[nodiscard]] bool canSubmitItem(const ZeltoListingItem& item, bool pocket);

}  // namespace ZeltoListingValidation
