// A listing as a card of the list, on a face tinted with the listing's accent and outlined in it:
// title, reference and location, the status and payment pills and the quality ring, the three fact
// tiles and the facts line, the first three portal channels, and the "Listing Details" and primary
// buttons (side by side from 360 wide).
#pragma once

#include "kivo/pages/status_pill.h"
#include "kivo/pages/virtual_list.h"
#include "models/listings/listing_records.h"

namespace listing_cards {

inline constexpr char kDetailsAction[] = "details";
inline constexpr char kPrimaryAction[] = "primary";

// The accent, first rule that holds: pocket violet, needs images orange-red, requires payment amber,
// changes requested orange, "published_ready" or "paid" green, else blue.
[[nodiscard]] QColor accentColor(const ZeltoListingItem& item, bool pocket);
// The status badge's colour by the status trimmed and lower-cased: draft light blue-grey, pending review
// amber, changes requested orange, pending payment light blue, paid green, published or ready teal;
// none (the theme's text colour) otherwise.
[[nodiscard]] QColor statusColor(const QString& status);
// The payment badge's colour: green when paid, else amber.
[[nodiscard]] QColor paymentColor(bool paid);
// The card's buttons stand side by side from this width, else one above the other.
inline constexpr int kActionsBesideWidth = 360;

// The three fact tiles, framed in `accent`: "total", "Images" and "Payments" (through the copy) over
// their values.
[[nodiscard]] std::vector<VirtualCardTile> factTiles(const ZeltoListingItem& item, const QColor& accent);
// The quality badge: a ring filled to the score clamped to 0..100 in green, the score as given in it,
// "Quality" beside it.
[[nodiscard]] VirtualCardPill qualityPill(int score);
// The primary button: filled with the accent and dark text on the payment amber, else orange-red with
// the theme's text colour.
[[nodiscard]] VirtualCardAction primaryButton(const QString& icon, const QString& label, const QColor& accent);
// Purpose, type, "{count} bed", "{count} bath", "{size} sqft", "{count}/5 images", joined with " • ".
[[nodiscard]] QString factsLine(const ZeltoListingItem& item);
// The first three channels and "+n" for the others.
[[nodiscard]] QStringList channelChips(const ZeltoListingItem& item);
// Pictures load only over https or from the back end's own origin (`backEnd`, its base address).
[[nodiscard]] bool photoAllowed(const QString& url, const QString& backEnd);
// The thumbnail: the first media address that is not blank (whatever its type), empty when there is
// none or it may not be loaded (the card then shows its building icon).
[[nodiscard]] QString thumbnailAddress(const ZeltoListingItem& item, const QString& backEnd);
// The card; its thumbnail (72 × 72, the accent's tint behind the building icon) loads from
// thumbnailAddress(item, backEnd).
[[nodiscard]] VirtualCard card(const ZeltoListingItem& item, bool pocket, const QString& backEnd = {});

}  // namespace listing_cards
