// The guard every action that opens a module asks first, and the blocked sheet it explains a refusal with.
#pragma once

#include "services/module_controls/module_gate_rules.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class ZeltoBottomSheet;

// Static operations only. A hidden module is refused without a word; a locked one, one in maintenance
// and (for an employee) one the team permissions do not grant are refused with the blocked sheet, and
// the answer comes once it closes; any other opens.
class ZeltoModuleGateTap {
public:
    using Action = std::function<QCoro::Task<void>()>;

    // Whether the action that opens `moduleKey` may go on.
    [[nodiscard]] static QCoro::Task<bool> canOpen(QPointer<QWidget> context, QString moduleKey);
    // Runs `action` (and waits for it) when canOpen allows; true when it ran. `action` must not be a
    // capturing lambda coroutine: use a plain lambda that returns a coroutine function's task.
    [[nodiscard]] static QCoro::Task<bool> run(QPointer<QWidget> context, QString moduleKey, Action action);
    // Shows the blocked sheet over `context`'s window; completes when it is closed in any way.
    static QCoro::Task<void> showBlockedSheet(QPointer<QWidget> context, GateDecision decision);
    // Performs the control's call to action; `dismiss` closes the caller's sheet (may be empty).
    static QCoro::Task<void> runCta(QPointer<QWidget> context, std::optional<ZeltoModuleControl> control,
                                    std::function<void()> dismiss);
    // Opens an https address in its external application when the platform can; otherwise nothing.
    static void launchExternal(const QUrl& address);

    // The sheet's content (exposed for the tests of its texts and buttons).
    [[nodiscard]] static QWidget* buildBlockedSheetContent(ZeltoBottomSheet* sheet, QPointer<QWidget> context,
                                                           const GateDecision& decision);
};

namespace module_gate_style {
// The maintenance accent of the status tile, badge and icons.
[[nodiscard]] QColor maintenanceAmber();
// The status tile's icon colour: amber in maintenance, white otherwise.
[[nodiscard]] QColor statusIconColor(bool maintenance);
// A square status tile: the amber tool in maintenance, the white lock otherwise.
[[nodiscard]] QWidget* statusTile(bool maintenance, QWidget* parent);
}  // namespace module_gate_style
