// What the deal case page hands each of its sections (the stage workflows and the client-KYC card),
// and where those sections are installed. The page owns the shown detail and the per-page state of
// its sections; a section never outlives the page that built it.
//
// Install once (app/main/wiring):
//   deal_case_sections::setBuilder(deal_case_sections::Section::offPlanFlow,
//                                  [](DealCaseContext& context, QWidget* parent) { return new …; });
// A section without a builder leaves its place empty.
//
// What the page offers its sections besides this context (added): the section card, the status chip
// and the row builders in screens/deal_case/deal_case_cards.h; the name switch of the QR step,
// `new ShowNameOnDealSwitch(context, parent)`, in screens/deal_case/show_name_switch.h; the kinds,
// status keys and labels in models/deals/deal_case_status.h; the amounts and the developer tier in
// models/deals/deal_case_commission.h.
#pragma once

#include "models/deals/booking_detail.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

// One open deal case page, as its sections see it. Lives as long as the page.
class DealCaseContext {
public:
    virtual ~DealCaseContext() = default;

    // The deal case id the page was opened with.
    [[nodiscard]] virtual std::int64_t bookingId() const = 0;
    // The detail shown now (the same object the process-wide cache holds), or null while none is shown.
    [[nodiscard]] virtual BookingDetailResponse* detail() = 0;
    // The page itself, null once it has closed: check it after every wait.
    [[nodiscard]] virtual QWidget* page() const = 0;
    // Starts a new load of the deal case and rebuilds the page (the status update, the stage uploads and
    // the name switch reload this way).
    virtual void reload() = 0;
    // Rebuilds the page from the detail it shows.
    virtual void rebuild() = 0;

    // The page's sheet lock (added for the stage sheets and the deal-closed congratulations): at most one
    // bottom sheet of the page is open at a time. Take it before opening a sheet, release it when the
    // sheet closes, however it closes.
    [[nodiscard]] bool sheetLockHeld() const { return m_sheetLock; }
    // False, and nothing changes, when the lock is already held.
    bool takeSheetLock() {
        if (m_sheetLock) {
            return false;
        }
        m_sheetLock = true;
        return true;
    }
    void releaseSheetLock() { m_sheetLock = false; }

    // Per-page state of a section, created on first use and kept until the page closes.
    template <class State>
    State& state() {
        auto& slot = m_states[&typeTag<State>];
        if (!slot) {
            slot = std::make_shared<State>();
        }
        return *static_cast<State*>(slot.get());
    }

private:
    template <class State>
    static inline const char typeTag = 0;
    std::map<const void*, std::shared_ptr<void>> m_states;
    bool m_sheetLock = false;
};

namespace deal_case_sections {

enum class Section {
    offPlanFlow,    // the off-plan stage workflow
    secondaryFlow,  // the secondary workflow with its status update
    kycCard,        // the client-KYC card (placed only when the detail has a "kyc" object)
};

using Builder = std::function<QWidget*(DealCaseContext& context, QWidget* parent)>;
// Runs once per build that shows an off-plan detail (the stage sheet on open).
using DetailShown = std::function<void(DealCaseContext& context)>;

void setBuilder(Section section, Builder builder);
// The installed section's widget, or null when none is installed.
[[nodiscard]] QWidget* build(Section section, DealCaseContext& context, QWidget* parent);

void setOffPlanDetailShown(DetailShown hook);
void offPlanDetailShown(DealCaseContext& context);

}  // namespace deal_case_sections
