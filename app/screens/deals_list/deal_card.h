// One deal case as a card of the deals list: the developer's logo (or the kind's tile) with the deal
// number, kind and stage pills and the title beside it, the price, the four-step progress, the status line and the date-and-name lines, with the stage's colour
// along its start edge. A tap opens the deal case.
#pragma once

#include "kivo/pages/virtual_list.h"
#include "models/deals/booking_data.h"

#include <QString>

namespace deal_cards {

// The card keyed by the deal's id, every text in the current language.
// `scale`: the page's size factor (the logo is 80 times it).
[[nodiscard]] VirtualCard card(const BookingData& deal, double scale = 1.0);
// The picture at the card's start: an off-plan deal's developer logo (its initials until the logo
// arrives); a secondary deal's kind tile (a house-and-office icon on green, its label, a faint "S").
[[nodiscard]] VirtualCardPicture developerLogo(const BookingData& deal, double scale);
// The key of a deal's card (its id).
[[nodiscard]] QString keyOf(const BookingData& deal);
// The date-and-time value of the date line ("" when the deal has no date).
[[nodiscard]] QString dateAndTimeText(const BookingData& deal);
// A text of the card in the current language: the card's own Arabic ("Off-plan" reads "على المخطط",
// "SPA" stays "SPA"); "Generate QR", "Downpayment" and any text the card does not hold through the UI
// copy.
[[nodiscard]] QString text(const QString& english);
// The price line: the price of `total_amount`, and without a package the hourly rate and discount.
[[nodiscard]] QString priceText(const BookingData& deal);
// The same line in its runs: the price in the card's orange, the hourly rate muted, the discount bold
// in green.
[[nodiscard]] std::vector<VirtualCardSpan> priceSpans(const BookingData& deal);
// The rows of the framed date-and-name panel (label and value, a row with a blank value left out):
// none when `shown` is false or the deal has neither a date nor a name.
[[nodiscard]] std::vector<VirtualCardLine> panelLines(const BookingData& deal, bool shown = true);

}  // namespace deal_cards
