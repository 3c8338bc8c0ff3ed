// The media services shop page ("Zelto Media"): the intro, the error panel with "Retry" (the last data
// kept), the services with their prices, the summary of the selected one, the created order with
// "Confirm Payment", and "Book & Pay" at the bottom while a service is selected. It draws
// ZeltoMediaShopState and forwards input; texts are shown in English as written, in every language.
#pragma once

#include "screens/media_shop/media_shop_state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class PageFrame;
class QLabel;
class QVBoxLayout;
class SectionCard;
class ZeltoLiquidButton;

class ZeltoMediaPage final : public QWidget {
    Q_OBJECT
public:
    // Opens the booking sheet for a service and waits for the order it hands back.
    using BookingOpener = std::function<QCoro::Task<std::optional<MediaBookedOrder>>(QWidget* context, ZeltoMediaService)>;
    // Shows "Payment Synced" for an order id and answers whether it closed with true.
    using SyncedSheet = std::function<QCoro::Task<bool>(QWidget* context, std::int64_t orderId)>;

    explicit ZeltoMediaPage(QWidget* parent = nullptr);
    ZeltoMediaPage(ZeltoMediaShopState::Operations operations, BookingOpener opener, SyncedSheet synced,
                   QWidget* parent = nullptr);
    ~ZeltoMediaPage() override;

    [[nodiscard]] ZeltoMediaShopState& state() { return m_state; }
    [[nodiscard]] ZeltoLiquidButton* bookButton() const { return m_book; }

private:
    void refresh();
    void rebuildServices();
    QCoro::Task<void> openBookSheet();
    QCoro::Task<void> confirmPayment();

    ZeltoMediaShopState m_state;
    BookingOpener m_opener;
    SyncedSheet m_synced;
    PageFrame* m_frame = nullptr;
    QWidget* m_errorPanel = nullptr;
    QLabel* m_errorText = nullptr;
    SectionCard* m_servicesPanel = nullptr;
    QVBoxLayout* m_serviceRows = nullptr;
    SectionCard* m_summary = nullptr;
    QVBoxLayout* m_summaryRows = nullptr;
    SectionCard* m_orderPanel = nullptr;
    QVBoxLayout* m_orderRows = nullptr;
    QWidget* m_bottomBar = nullptr;
    ZeltoLiquidButton* m_book = nullptr;
    const void* m_shownServices = nullptr;
    qsizetype m_shownCount = -1;
    bool m_shownLoading = false;
};

namespace media_shop {
// The shop as a page another page pushes (the media hub's services card).
[[nodiscard]] QWidget* buildShopPage(QWidget* parent);
// "Payment Synced" for `orderId` over `context`'s window: true when closed by its close button or "Done".
[[nodiscard]] QCoro::Task<bool> showPaymentSynced(QWidget* context, std::int64_t orderId);
}  // namespace media_shop
