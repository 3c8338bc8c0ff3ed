// The media services shop without a window: the catalogue (strict, sorted by price), the selection, the
// order the booking sheet handed back (or a charged order of an earlier run that is still unconfirmed),
// and "Confirm Payment", which sends the confirmation while it is still due and reports the back end's yes.
#pragma once

#include "models/social/base_response_v2.h"
#include "models/social/zelto_media_records.h"
#include "screens/media_shop/media_booking_flow.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class ZeltoMediaShopState {
public:
    struct Operations {
        std::function<QCoro::Task<BaseResponseModelV2>()> services;
        std::function<QCoro::Task<BaseResponseModelV2>(std::int64_t, QString)> confirm;
        // The card payments whose confirmation is due; none: nothing is settled on loading.
        card_payments::CardPaymentJournal* journal = nullptr;
    };

    ZeltoMediaShopState();
    explicit ZeltoMediaShopState(Operations operations);
    ZeltoMediaShopState(const ZeltoMediaShopState&) = delete;
    ZeltoMediaShopState& operator=(const ZeltoMediaShopState&) = delete;

    // Resets the page (services, selection, order, error) and loads; only the newest load applies. Then
    // confirms the shop's card payments that are still due in the journal; one still unconfirmed after
    // that becomes the page's order, offered with "Confirm Payment" (never paid again).
    QCoro::Task<void> loadServices();
    // A card tap: selects the service and clears the order.
    void select(std::int64_t serviceId);
    // The booking sheet closed with an order.
    void setBookedOrder(MediaBookedOrder order);
    // Confirms the shop's card payments still due in `journal` through `confirm`; the ones still charged
    // and unconfirmed afterwards.
    [[nodiscard]] static QCoro::Task<std::vector<card_payments::JournalEntry>> settleDue(
        card_payments::CardPaymentJournal& journal, std::function<QCoro::Task<BaseResponseModelV2>(std::int64_t, QString)> confirm);
    // The same against the back end with the application's journal (at a session's start).
    [[nodiscard]] static QCoro::Task<void> settleDueAtStart();
    // "Confirm Payment": true when the back end has said yes (now, or in the booking sheet); a refused or
    // failed confirmation keeps the order due and sets the toast text.
    QCoro::Task<bool> confirmPayment();

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] const QList<ZeltoMediaService>& services() const { return m_services; }
    [[nodiscard]] const ZeltoMediaService* selected() const;
    [[nodiscard]] bool isSelected(const ZeltoMediaService& service) const;
    [[nodiscard]] const std::optional<MediaBookedOrder>& order() const { return m_order; }
    [[nodiscard]] bool confirming() const { return m_confirming; }

    std::function<void()> onChanged;
    // A failure of "Confirm Payment", to show in a toast.
    std::function<void(const QString&)> onToast;

private:
    void changed() const;

    Operations m_operations;
    bool m_loading = true;
    std::optional<QString> m_error;
    QList<ZeltoMediaService> m_services;
    std::optional<std::int64_t> m_selectedId;
    std::optional<MediaBookedOrder> m_order;
    bool m_confirming = false;
    int m_generation = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
