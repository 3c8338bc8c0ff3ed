// Client KYC: the card on the deal case page and the reminder on the home page.
#include "main/wiring/feature_wiring.h"

#include "models/deals/booking_kyc.h"
#include "screens/deal_case/deal_case_sections.h"
#include "screens/deal_case/kyc/booking_kyc_card.h"
#include "screens/deal_case/kyc/booking_kyc_home_reminder.h"
#include "screens/deals_list/booking_fragment.h"
#include "screens/home/mobile/home_openers.h"

#include <QPointer>

namespace feature_wiring {

namespace {

// The page keeps one card for its life: it reads its record once and keeps refreshing across rebuilds.
struct KycCardSlot {
    QPointer<BookingKycCard> card;
};

QWidget* buildKycCard(DealCaseContext& context, QWidget* parent) {
    BookingDetailResponse* detail = context.detail();
    if (detail == nullptr || !detail->kyc) {
        return nullptr;
    }
    KycCardSlot& slot = context.state<KycCardSlot>();
    if (slot.card) {
        // Taken out of the old body before the page drops it.
        slot.card->setParent(parent);
        slot.card->setVisible(true);
        return slot.card;
    }
    DealCaseContext* owner = &context;
    QPointer<QWidget> page(context.page());
    auto onChange = [owner, page](const BookingKyc& kyc) {
        if (!page) {
            return;
        }
        if (BookingDetailResponse* shown = owner->detail()) {
            shown->kyc = kyc.toJson();
        }
        owner->rebuild();
    };
    slot.card = new BookingKycCard(context.bookingId(), BookingKyc::fromJson(*detail->kyc), std::move(onChange), {}, parent);
    return slot.card;
}

}  // namespace

void installClientKyc() {
    deal_case_sections::setBuilder(deal_case_sections::Section::kycCard, &buildKycCard);

    ProviderHomeOpeners home = home_openers::get();
    home.bookingKycReminder = [](QWidget* parent) -> QWidget* {
        return new BookingKycHomeReminder(
            [](QWidget* from, std::int64_t bookingId) {
                if (const auto& open = dealsListOpeners().openDealCase) {
                    open(from, bookingId);
                }
            },
            {}, parent);
    };
    home_openers::set(std::move(home));
}

}  // namespace feature_wiring
