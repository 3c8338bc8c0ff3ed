// How the listing screens open the create-and-edit wizard: pushed on the nearest navigator; the task
// finishes when the wizard has closed (after a submit, or when the agent left it), so the caller can load
// its data again.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class QWidget;
class ZeltoListingApi;
struct ZeltoListingItem;

namespace listing_wizard {

inline constexpr char kRouteName[] = "listing_wizard";

// `listing`: the listing to edit, none for a new one of `listingType` ("pocket" or "standard").
[[nodiscard]] QCoro::Task<void> open(QWidget* context, std::shared_ptr<ZeltoListingApi> api,
                                     std::optional<ZeltoListingItem> listing, QString listingType);

}  // namespace listing_wizard
