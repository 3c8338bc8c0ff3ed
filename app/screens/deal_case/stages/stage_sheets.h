// The deal case page's sheets: the glass bottom sheet with its grab bar, the stage pop-up shown at most
// once per key, the automatic stage sheet on open, the QR sheet, and the jumps to a stage panel (also
// after closing the open sheet). Every sheet opens under the page's sheet lock.
#pragma once

#include "screens/deal_case/stages/offplan_workflow.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class DealCaseContext;
class QWidget;
class ZeltoBottomSheet;

namespace deal_stage_sheets {

// A button of a stage pop-up: its label (English, through the copy table) and what it does; an empty
// action closes the pop-up.
struct PopupButton {
    QString label;
    std::function<void()> action;
    bool primary = true;
};

// Opens the glass bottom sheet over the window of `context` (at most 640 wide, 84 % of the height).
QFuture<QVariant> showGlassSheet(QWidget* context, const std::function<QWidget*(ZeltoBottomSheet*)>& content);

// The pop-up: nothing when the page is closed, the key was shown already or a sheet is open (then the
// key is not recorded). Otherwise the key is recorded and the pop-up opens under the sheet lock.
// Returns whether it opened.
bool showStagePopup(DealCaseContext& context, const StagePopupContent& content, const QString& onceKey,
                    PopupButton primary, std::optional<PopupButton> secondary = std::nullopt);

// The automatic stage sheet of a shown off-plan deal case (scheduled after the current frame).
void maybeShowStageSheetOnOpen(DealCaseContext& context);

// The QR sheet of `link` (normalised first): nothing when the page is closed or a sheet is open.
void showQrSheet(DealCaseContext& context, const QString& link);

// The jump: opens panel `stage` (1 to 4), scrolls it into view and runs its registered action.
QCoro::Task<void> scrollToStage(DealCaseContext& context, int stage);
// Closes the open sheet, waits for the lock (at most 6 × 80 ms), then jumps.
QCoro::Task<void> closeSheetAndScrollTo(DealCaseContext& context, int stage);
// Closes the open sheet, waits for the lock (at most 6 × 80 ms), clears it and opens the QR sheet.
QCoro::Task<void> closeActiveSheetAndShowQr(DealCaseContext& context, QString link);

// Closes the topmost sheet over the page's window (the "top route" of a sheet); false when none.
bool closeTopSheet(DealCaseContext& context);

}  // namespace deal_stage_sheets
