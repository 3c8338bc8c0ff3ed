// The stage state of one open deal case page: which stage panel is open, the primary action of each
// panel, the once-only pop-up keys, the sheet lock and the QR generation flag. Held by the page through
// DealCaseContext::state<DealStageState>() and released with it.
#pragma once

#include <QFuture>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

class DealCaseContext;

class DealStageState {
public:
    DealStageState();

    // The open stage panel: none = the current step's panel; 0 = none open; 1 to 4 = that panel.
    std::optional<int> expandedStage;
    // The primary action of each panel as last laid out (an empty function for a disabled button).
    std::map<int, std::function<void()>> stageActions;
    // A QR generation runs.
    bool generatingQr = false;
    // Once-only keys of the stage pop-ups already shown by this page.
    std::set<QString> shownStageSheets;
    // The sheet lock: true while a sheet opened under it is open.
    bool stageSheetOpen = false;
    // Counts the sheets opened under the lock: a late close of a replaced sheet leaves a newer lock alone.
    int sheetLockSerial = 0;
    // Skip the next automatic stage sheet check.
    bool suppressNextStageSheet = false;
    QString lastStageSheetKey;
    bool scrollingToStage = false;
    bool closingSheetToScroll = false;
    // A stage status change that failed after its upload: shown with a retry until it goes through.
    struct FailedStatusUpdate {
        QString status;
        QString stageKey;
        QString message;
    };
    std::optional<FailedStatusUpdate> failedStatusUpdate;
    // The stage panels 1 to 4 as last laid out (the jump anchors).
    std::array<QPointer<QWidget>, 4> stagePanels;

    // Stores the action under the stage number (replacing the previous one, also by none) and returns it.
    std::function<void()> registerStageAction(int stage, std::function<void()> action);

    // Alive as long as this state: continuations hold a weak reference and stop once it is gone.
    [[nodiscard]] std::weak_ptr<void> lifetime() const { return m_lifetime; }

private:
    std::shared_ptr<int> m_lifetime;
};

namespace deal_stage_sheets {

// Opens a sheet of the page under its sheet lock: when the page is open and no sheet is, sets the lock,
// calls `open` (which returns the opened sheet's result) and clears the lock when that result finishes
// (or at once when `open` throws, passing the failure on). Returns the result, or none when the lock was
// held and `open` did not run.
std::optional<QFuture<QVariant>> withSheetLock(DealCaseContext& context,
                                               const std::function<QFuture<QVariant>()>& open);

}  // namespace deal_stage_sheets
