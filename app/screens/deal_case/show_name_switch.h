// "Show my name on deal page": whether the agent's name shows on the deal's public page. The off-plan
// flow places it in its QR step: `new ShowNameOnDealSwitch(context, parent)`.
#pragma once

#include "models/deals/booking_detail.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class DealCaseContext;
class KivoSwitchRow;
class ZeltoActivityIndicator;

namespace deal_case_name {

// The record's flag: 1 is true, any other integer false; no field or no record is true.
[[nodiscard]] bool readShowNameFlag(const BookingDetailResponse& detail);

// Saves the flag of the page's deal case (booking-update {"id", "show_name_on_deal_page"}) with the busy
// flag raised; on success reloads the page and announces "LiveStreamUpdateBookings"; on failure toasts
// the failure (page still open) and throws. Sends nothing without a record or while another save runs.
QCoro::Task<void> updateShowNameOnDealPage(DealCaseContext& context, bool show);

}  // namespace deal_case_name

class ShowNameOnDealSwitch final : public QWidget {
    Q_OBJECT
public:
    using Read = std::function<bool(const BookingDetailResponse&)>;
    using Save = std::function<QCoro::Task<void>(const BookingDetailResponse&, bool)>;

    // On the page: reads the page's detail, saves through updateShowNameOnDealPage.
    ShowNameOnDealSwitch(DealCaseContext& context, QWidget* parent = nullptr);
    ShowNameOnDealSwitch(BookingDetailResponse response, Save onChanged, Read readValue = {},
                         QWidget* parent = nullptr);

    // A new detail: for another deal case the position is read again, for the same one it stays.
    void setResponse(const BookingDetailResponse& response);
    // Moves the switch (ignored while a save runs).
    void toggle(bool value);

    [[nodiscard]] bool value() const { return m_memory->value; }
    [[nodiscard]] bool saving() const { return m_memory->saving; }
    [[nodiscard]] QString stateLine() const;
    [[nodiscard]] KivoSwitchRow* row() const { return m_row; }

    // The switch's position, save flag and deal id. On a page they outlive the widget (the page
    // rebuilds its flows), so a rebuilt switch shows the same position and the running save.
    struct Memory {
        bool initialised = false;
        bool value = true;
        bool saving = false;
        std::optional<std::int64_t> dealId;
    };

private:
    static QCoro::Task<void> run(QPointer<ShowNameOnDealSwitch> self, QPointer<QObject> owner, Memory* memory,
                                 Save save, BookingDetailResponse response, std::function<void()> settled, bool value,
                                 bool previous);
    void adopt(const BookingDetailResponse& response);
    void refresh();

    BookingDetailResponse m_response;
    Save m_onChanged;
    Read m_read;
    std::unique_ptr<Memory> m_ownMemory;
    Memory* m_memory = nullptr;
    // What keeps the memory alive (the page, or this switch).
    QPointer<QObject> m_owner;
    // After a save ended while the owner lives (the page rebuilds).
    std::function<void()> m_settled;
    KivoSwitchRow* m_row = nullptr;
    ZeltoActivityIndicator* m_progress = nullptr;
};
