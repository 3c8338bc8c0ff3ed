// The media services shop's state.
#include "screens/media_shop/media_shop_state.h"

#include "networks/social/yevo_api.h"
#include "services/card_payments/card_payment_settling.h"

namespace {

QCoro::Task<BaseResponseModelV2> shopServices() { return rest_apis::zeltoMediaServices(); }

// The coroutine owns its copy of `intentId`, so the caller's string may go away while the request
// runs; the copy is then moved into the request.
QCoro::Task<BaseResponseModelV2> shopConfirm(std::int64_t orderId, QString intentId) {
    return rest_apis::zeltoMediaConfirmPayment(orderId, std::move(intentId));
}

// A journal's confirmation of a shop order: the back end's "status" says whether it was confirmed; an
// answer that could not be had keeps the payment due.
QCoro::Task<card_payments::ConfirmAnswer> shopConfirmAnswer(
    std::function<QCoro::Task<BaseResponseModelV2>(std::int64_t, QString)> confirm, card_payments::JournalEntry entry) {
    // The catch block only translates the exception in flight into an answer. It can co_return but
    // not wait for anything more, because C++ does not allow co_await inside a handler.
    try {
        // The journal keeps the order id as text. `recordConfirmed` writes 57 as "57" and this
        // turns it back into the number 57 for the back end.
        QCoro::Task<BaseResponseModelV2> confirming = confirm(entry.order.toLongLong(), entry.intent);
        const BaseResponseModelV2 answer = co_await std::move(confirming);
        co_return answer.succeeded() ? card_payments::ConfirmAnswer::confirmed : card_payments::ConfirmAnswer::refused;
    } catch (...) {
        co_return card_payments::confirmAnswerOf(std::current_exception());
    }
}

// Without a journal this does nothing, matching `loadServices`, which then settles nothing. The
// order id fills both text fields between the road and the intent.
void recordConfirmed(card_payments::CardPaymentJournal* journal, const MediaBookedOrder& order) {
    if (journal != nullptr) {
        const QString id = QString::number(order.order.orderId);
        (void)journal->record({QString::fromLatin1(MediaBookingFlow::kJournalRoad), id, id, order.paymentIntentId,
                               card_payments::PaymentStep::confirmed});
    }
}

}  // namespace

// Ready-made operations: the back end and the application's shared journal. The other constructor
// accepts any set, including one with no journal.
ZeltoMediaShopState::ZeltoMediaShopState()
    : ZeltoMediaShopState(Operations{&shopServices, &shopConfirm, &card_payments::CardPaymentJournal::shared()}) {}

ZeltoMediaShopState::ZeltoMediaShopState(Operations operations) : m_operations(std::move(operations)) {}

QCoro::Task<std::vector<card_payments::JournalEntry>> ZeltoMediaShopState::settleDue(
    card_payments::CardPaymentJournal& journal, std::function<QCoro::Task<BaseResponseModelV2>(std::int64_t, QString)> confirm) {
    // Only entries under the shop's booking road are settled. The lambda holds its own copy of
    // `confirm` and hands each task a further copy, so a waiting confirmation depends on neither
    // the caller's function nor the lambda.
    return journal.settle(QString::fromLatin1(MediaBookingFlow::kJournalRoad),
                          [confirm](card_payments::JournalEntry entry) { return shopConfirmAnswer(confirm, std::move(entry)); });
}

QCoro::Task<void> ZeltoMediaShopState::settleDueAtStart() {
    // The entries that are still due are dropped here, as there is no page to offer them on. They
    // come up again when `loadServices` settles the journal.
    QCoro::Task<std::vector<card_payments::JournalEntry>> settling =
        settleDue(card_payments::CardPaymentJournal::shared(), &shopConfirm);
    (void)co_await std::move(settling);
}

void ZeltoMediaShopState::changed() const {
    if (onChanged) {
        onChanged();
    }
}

QCoro::Task<void> ZeltoMediaShopState::loadServices() {
    // The weak pointer expires with this state and the number identifies this load. If load 1
    // still waits when load 2 raises `m_generation` to 2, the answer to load 1 finds 1 != 2 and is
    // discarded.
    const std::weak_ptr<int> alive = m_alive;
    const int generation = ++m_generation;
    m_loading = true;
    m_error.reset();
    m_services.clear();
    m_selectedId.reset();
    m_order.reset();
    changed();
    QList<ZeltoMediaService> services;
    std::optional<QString> failure;
    try {
        QCoro::Task<BaseResponseModelV2> asking = m_operations.services();
        const BaseResponseModelV2 answer = co_await std::move(asking);
        services = zelto_media::catalogueOf(answer);
    } catch (...) {
        failure = media_shop::failureText(std::current_exception());
    }
    // Tested before any member is written: `alive` is a local and must come first, since reading
    // `m_generation` of a destroyed state would be invalid.
    if (alive.expired() || generation != m_generation) {
        co_return;
    }
    m_loading = false;
    m_error = std::move(failure);
    m_services = std::move(services);
    // The services are announced before the journal is settled, so the list does not wait for old
    // payments to be confirmed.
    changed();
    if (m_operations.journal == nullptr) {
        co_return;
    }
    QCoro::Task<std::vector<card_payments::JournalEntry>> settling = settleDue(*m_operations.journal, m_operations.confirm);
    const std::vector<card_payments::JournalEntry> still = co_await std::move(settling);
    // The wait may have outlived the page or this load. An order booked meanwhile also wins over
    // an older due one.
    if (alive.expired() || generation != m_generation || still.empty() || m_order) {
        co_return;
    }
    // Only the first remaining entry is offered. It carries just the order id and the payment
    // intent, which is all `confirmPayment` sends.
    MediaBookedOrder due;
    due.order.orderId = still.front().order.toLongLong();
    due.paymentIntentId = still.front().intent;
    m_order = std::move(due);
    changed();
}

const ZeltoMediaService* ZeltoMediaShopState::selected() const {
    if (!m_selectedId) {
        return nullptr;
    }
    for (const ZeltoMediaService& service : m_services) {
        if (service.id == *m_selectedId) {
            // Points into `m_services`, so it must not be kept across `loadServices`, which clears
            // and replaces the list.
            return &service;
        }
    }
    return nullptr;
}

bool ZeltoMediaShopState::isSelected(const ZeltoMediaService& service) const {
    return m_selectedId && service.id == *m_selectedId;
}

// The id is not looked up here; for one that is not in the list `selected()` gives null. Tapping
// the selected service again also clears the order.
void ZeltoMediaShopState::select(std::int64_t serviceId) {
    m_selectedId = serviceId;
    m_order.reset();
    changed();
}

void ZeltoMediaShopState::setBookedOrder(MediaBookedOrder order) {
    m_order = std::move(order);
    changed();
}

QCoro::Task<bool> ZeltoMediaShopState::confirmPayment() {
    // `m_confirming` keeps a second press from sending the same confirmation while the first one
    // waits.
    if (!m_order || m_confirming) {
        co_return false;
    }
    if (m_order->confirmed) {
        co_return true;
    }
    const std::weak_ptr<int> alive = m_alive;
    m_confirming = true;
    changed();
    // A copy, because `select`, `setBookedOrder` or `loadServices` can replace or clear `m_order`
    // during the wait.
    const MediaBookedOrder due = *m_order;
    QString failure;
    try {
        QCoro::Task<BaseResponseModelV2> confirming = m_operations.confirm(due.order.orderId, due.paymentIntentId);
        const BaseResponseModelV2 answer = co_await std::move(confirming);
        if (!answer.succeeded()) {
            failure = answer.messageOr(QString::fromLatin1(MediaBookingFlow::kConfirmFailed));
        }
    } catch (...) {
        failure = media_shop::failureText(std::current_exception());
    }
    if (alive.expired()) {
        co_return false;
    }
    m_confirming = false;
    const bool confirmed = failure.isEmpty();
    if (confirmed) {
        // Recorded from the copy, whatever the page shows by now. If order 41 was sent and the
        // page has moved on to 42, the journal gets 41, order 42 stays unmarked and the call still
        // answers true.
        recordConfirmed(m_operations.journal, due);
    }
    if (confirmed && m_order && m_order->order.orderId == due.order.orderId) {
        m_order->confirmed = true;
    }
    changed();
    if (!confirmed && onToast) {
        onToast(failure);
    }
    co_return confirmed;
}
