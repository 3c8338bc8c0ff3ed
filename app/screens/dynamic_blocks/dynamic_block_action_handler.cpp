// Running the tap of a dynamic block.
#include "screens/dynamic_blocks/dynamic_block_action_handler.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "locale/launchers.h"
#include "services/dynamic_blocks/app_dynamic_blocks_provider.h"
#include "services/dynamic_blocks/dynamic_block_actions.h"
#include "services/module_controls/module_gate_rules.h"
#include "services/module_controls/module_gate_service.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QLoggingCategory>

// A tap on a block runs here as one coroutine: the click is recorded, the block's action is
// resolved, and an action that belongs to a module must first pass a gate. The resulting plan then
// ends in a launcher, a message dialog, a pushed page or the unavailable notice. The gate, the
// page builders and the pusher come from one process-wide set of hooks, read at the time of the
// tap, so they have to be installed before a page action can open anything.
Q_LOGGING_CATEGORY(lcDynamicBlockActions, "zelto.dynamic_blocks.actions")

namespace {

// The set is a function-local static, built on first use, so setHooks works however early it is
// called.
AppDynamicBlockActionHandler::Hooks& installed() {
    static AppDynamicBlockActionHandler::Hooks hooks;
    return hooks;
}

void showUnavailable() {
    // The same text in both languages.
    toasts::showPlainToast(QString(dynamic_block_actions::kUnavailableMessage));
}

// Without the workspace's gate: the controls' current decision, without a sheet.
QCoro::Task<bool> silentGate(QString moduleKey) {
    // The controls must be loaded before forTap reads them; asking earlier would decide on a state
    // that has not arrived yet.
    auto loading = ZeltoModuleGateService::instance().ensureLoaded();
    co_await std::move(loading);
    co_return module_gate_rules::forTap(moduleKey).outcome == GateOutcome::open;
}

// Launchers show "Invalid URL: …" themselves for an address they refuse.
template <class Launch>
void launchSafely(Launch launch, const QString& target) {
    // Only LaunchError stops here, with a debug log entry; another exception type would pass on to
    // the tap's coroutine.
    try {
        (void)launch(target);
    } catch (const common::LaunchError& error) {
        qCDebug(lcDynamicBlockActions) << "block link not opened:" << error.what();
    }
}

}  // namespace

// Replaces the whole set at once: a field left empty in the new hooks clears the earlier one.
void AppDynamicBlockActionHandler::setHooks(Hooks hooks) {
    installed() = std::move(hooks);
}

const AppDynamicBlockActionHandler::Hooks& AppDynamicBlockActionHandler::hooks() {
    return installed();
}

// The parameters are taken by value because the coroutine can suspend at the gate, after the
// caller's own objects are gone.
QCoro::Task<void> AppDynamicBlockActionHandler::handleTap(QPointer<QWidget> context, AppDynamicBlock block,
                                                          QString placement) {
    // Recorded before the gate, so a tap the gate refuses still counts as a click.
    AppDynamicBlocksProvider::instance().trackClick(block, placement);
    const QString action = dynamic_block_actions::resolveAction(block);
    const std::optional<QString> moduleKey = dynamic_block_actions::moduleKeyFor(action);
    if (moduleKey) {
        bool allowed = false;
        if (installed().canOpen) {
            auto asking = installed().canOpen(context, *moduleKey);
            allowed = co_await std::move(asking);
        } else {
            auto asking = silentGate(*moduleKey);
            allowed = co_await std::move(asking);
        }
        if (!allowed) {
            co_return;
        }
    }
    // The widget may have been destroyed while the gate was pending. This check covers every step
    // below, links and calls included.
    if (!context) {
        co_return;
    }
    const dynamic_block_actions::Plan plan = dynamic_block_actions::planFor(block);
    switch (plan.step) {
        case dynamic_block_actions::Step::nothing:
            break;
        case dynamic_block_actions::Step::openLink:
            launchSafely(&common::commonLaunchUrl, plan.target);
            break;
        case dynamic_block_actions::Step::call:
            launchSafely(&common::launchCall, plan.target);
            break;
        case dynamic_block_actions::Step::mail:
            launchSafely(&common::launchMail, plan.target);
            break;
        case dynamic_block_actions::Step::showMessage:
            showModalMessage(context, block);
            break;
        case dynamic_block_actions::Step::openPage: {
            const Hooks& hooks = installed();
            const auto page = hooks.pages.find(plan.target);
            // An entry may exist with an empty builder. Calling an empty std::function throws, so
            // the builder and the pusher are both tested before use.
            if (page == hooks.pages.end() || !page->second || !hooks.push) {
                showUnavailable();
                break;
            }
            // A target of "open_wallet" is pushed under the route name "/block/open_wallet".
            hooks.push(context.data(), moduleKey, page->second, QStringLiteral("/block/") + plan.target);
            break;
        }
        case dynamic_block_actions::Step::unavailable:
            showUnavailable();
            break;
    }
}

QPointer<ZeltoLiquidAlertDialog> AppDynamicBlockActionHandler::showModalMessage(
    QWidget* context, const AppDynamicBlock& block) {
    if (context == nullptr) {
        return {};
    }
    const dynamic_block_actions::ModalTexts texts = dynamic_block_actions::modalTexts(block);
    const DesignContext& design = design::context();
    // "Close" is the same in both languages.
    auto* close = new KivoTextButton(QString(dynamic_block_actions::kModalCloseLabel));
    close->setObjectName(QStringLiteral("dynamic_block_modal_close"));
    close->setColor(design.palette().primaryText);
    ZeltoLiquidAlertDialog::Content content;
    content.title = texts.title;
    // Only the fallback message goes through the copy table; any other text is shown exactly as
    // the block gives it.
    content.message = texts.message == dynamic_block_actions::kModalFallbackMessage
                          ? design.copy(texts.message)
                          : texts.message;
    content.actions = {close};
    content.background = &KivoPalette::surface;
    // The parent is the window, not the tapped widget, so the dialog survives the card being
    // removed beneath it.
    QPointer<ZeltoLiquidAlertDialog> dialog = new ZeltoLiquidAlertDialog(content, context->window());
    dialog->setObjectName(QStringLiteral("dynamic_block_modal"));
    // Closing deletes the dialog, which turns the returned QPointer null; callers must test it
    // before later use.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(close, &TapControl::tapped, dialog, &QDialog::accept);
    dialog->open();
    return dialog;
}
