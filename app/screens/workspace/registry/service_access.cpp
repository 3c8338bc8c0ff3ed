// The module access decision and a tile's access state.
#include "screens/workspace/registry/service_access.h"

#include "services/module_controls/module_gate_service.h"
#include "shell/module_gates/module_gate_tap.h"
#include "ui/presentation/design_context.h"

ServiceAccessUI serviceAccessFor(ServiceKey key, bool comingSoon) {
    const DesignContext& context = design::context();
    const std::optional<ZeltoModuleControl> control =
        ZeltoModuleGateService::instance().getControl(workspace_module_control::workspaceModuleKey(key));
    // The control is tested before comingSoon, so a coming-soon module in maintenance reads
    // "Temporarily unavailable". A module without a control counts as enabled.
    if (control && !control->isEnabled()) {
        return {true, context.copy(control->isMaintenance() ? QStringLiteral("Temporarily unavailable")
                                                            : QStringLiteral("Unavailable"))};
    }
    if (comingSoon) {
        return {true, context.pick(QStringLiteral("Coming Soon"), QStringLiteral("قريبًا"))};
    }
    return {false, context.copy(QStringLiteral("Available"))};
}

QCoro::Task<bool> requireServiceAccessOrShowSheet(QPointer<QWidget> context, ServiceKey key) {
    QCoro::Task<bool> gate = ZeltoModuleGateTap::canOpen(context, workspace_module_control::workspaceModuleKey(key));
    const bool allowed = co_await std::move(gate);
    // The widget may have been destroyed during the gate check, so an allowed result is still
    // refused when the pointer is null.
    if (!allowed || !context) {
        co_return false;
    }
    // The AI Studio stays closed, without a word, while its tile reads locked.
    if (key == ServiceKey::zeltoAiStudio && serviceAccessFor(key).locked) {
        co_return false;
    }
    co_return true;
}
