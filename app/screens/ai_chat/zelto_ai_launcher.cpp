// The AI chat launcher: flags, the per-account draft and the opening road.
#include "screens/ai_chat/zelto_ai_launcher.h"

#include "screens/ai_chat/chat_page.h"
#include "screens/ai_chat/zelto_chat_panel.h"
#include "services/agent/agent_launcher.h"
#include "shell/module_gates/module_gate_tap.h"
#include "store/reactive.h"
#include "ui/presentation/design_context.h"

#include <QCoro/QCoroSignal>
#include "store/app_store.h"
#include "locale/main.h"

namespace ZeltoAiLauncher {
namespace {

// Takes an assistant dialog from request to close: open() checks permission, raises the shared
// dialog flag, awaits the gate, fits the draft to the current account and then awaits the
// installed shower or the built-in panel. All state sits in one function-local static, so the
// draft pointer handed to the page stays valid while the program runs. Installed hooks are looked
// up at the moment of use and replace the defaults.
struct LauncherState {
    ZeltoAiDraft draft;
    std::optional<qint64> draftAccount;
    bool showing = false;
    Permission permission;
    DialogShower shower;
    Gate gate;
    AccountSource account;
    platform::Listeners<> listeners;
};

LauncherState& launcher() {
    static LauncherState state;
    return state;
}

void setShowing(bool showing) {
    LauncherState& state = launcher();
    // Listeners hear only real changes, and the flag is already updated when notify() is called,
    // so showing() reads the new value there.
    if (state.showing == showing) {
        return;
    }
    state.showing = showing;
    state.listeners.notify();
}

// Resets the flags on every way out of open().
struct OpenGuard {
    OpenGuard() = default;
    OpenGuard(const OpenGuard&) = delete;
    OpenGuard& operator=(const OpenGuard&) = delete;
    // Lives in open()'s coroutine frame, so it also runs on an early co_return or an exception. If
    // the gate refused, showing was never raised and nobody is notified.
    ~OpenGuard() {
        setShowing(false);
        ZeltoAgentLauncher::assistantDialogOpen() = false;
    }
};

qint64 sessionAccount() {
    const AppStore& store = main::appStore();
    // -1 stands for signed out, so that signing out changes the number the panel compares.
    return store.isLoggedIn() ? store.userId() : -1;
}

// The launcher's dialog: the chat page in the embedded panel over the context's window, until it closes.
QCoro::Task<void> showPanel(QPointer<QWidget> context, ZeltoAiDraft* draft) {
    if (!context || context->window() == nullptr) {
        co_return;
    }
    ZeltoChatPanel::Options options;
    options.title = DesignContext::instance().copy(QStringLiteral("Zelto AI"));
    options.icon = QStringLiteral("auto_awesome");
    options.idPrefix = QStringLiteral("ai");
    options.builder = [draft](std::function<void(bool)> onBusyChanged, QWidget* parent) -> QWidget* {
        ChatPage::Options page;
        page.state.experience = ZeltoChatExperience::ai;
        page.state.aiDraft = draft;
        page.state.onBusyChanged = std::move(onBusyChanged);
        page.offerGuide = false;
        page.useGlobalAppBar = false;
        return new ChatPage(std::move(page), parent);
    };
    // The hook is read afresh on each call, so one replaced while the panel is open counts at the
    // next recheck.
    options.isAllowed = [] { return launcher().permission ? launcher().permission() : ZeltoAgentLauncher::permitted(); };
    options.account = [] { return sessionAccount(); };
    QPointer<ZeltoChatPanel> panel = new ZeltoChatPanel(std::move(options), context->window());
    reactive::observe(panel, [panel] {
        (void)sessionAccount();
        if (panel) {
            panel->recheckAccess();
        }
    });
    // finish() emits closed before it schedules the deletion; open() stays suspended until then,
    // which keeps both flags up.
    co_await qCoro(panel.data(), &ZeltoChatPanel::closed);
}

}  // namespace

ZeltoAiDraft& pendingDraft() {
    return launcher().draft;
}

bool showing() {
    return launcher().showing;
}

platform::Subscription onShowingChanged(std::function<void()> listener) {
    return launcher().listeners.subscribe(std::move(listener));
}

bool& assistantDialogOpen() {
    return ZeltoAgentLauncher::assistantDialogOpen();
}

void syncAccount(std::optional<qint64> account) {
    LauncherState& state = launcher();
    // Signed out is an account value too: nullopt to nullopt keeps the draft, 7 to 7 keeps it, 7
    // to nullopt or to 8 clears it.
    if (state.draftAccount == account) {
        return;
    }
    state.draft.clear();
    state.draftAccount = account;
}

void syncAccount() {
    if (launcher().account) {
        syncAccount(launcher().account());
        return;
    }
    const AppStore& store = main::appStore();
    syncAccount(store.isLoggedIn() ? std::optional<qint64>(store.userId()) : std::nullopt);
}

QCoro::Task<void> open(QPointer<QWidget> context, std::optional<QString> prompt) {
    LauncherState& state = launcher();
    const bool permitted = state.permission ? state.permission() : ZeltoAgentLauncher::permitted();
    // No co_await lies between this check and raising the flag, so a second call made while the
    // gate is still asking returns here.
    if (!permitted || ZeltoAgentLauncher::assistantDialogOpen()) {
        co_return;
    }
    ZeltoAgentLauncher::assistantDialogOpen() = true;
    OpenGuard guard;
    bool allowed = false;
    if (state.gate) {
        QCoro::Task<bool> asking = state.gate(context);
        allowed = co_await std::move(asking);
    } else {
        QCoro::Task<bool> asking = ZeltoModuleGateTap::canOpen(context, QStringLiteral("workspace.aiChat"));
        allowed = co_await std::move(asking);
    }
    // The context may have been destroyed while the gate was awaited; the QPointer then reads as
    // null.
    if (!allowed || !context) {
        co_return;
    }
    // Runs after the gate, as the account may have changed during the wait, and before the prompt
    // is stored, as clearing the draft would wipe it.
    syncAccount();
    if (prompt) {
        // Replaces only the composer text; the kept messages and settings stay.
        state.draft.prompt = *prompt;
    }
    setShowing(true);
    QCoro::Task<void> shown = state.shower ? state.shower(context, &state.draft) : showPanel(context, &state.draft);
    co_await std::move(shown);
}

void setPermission(Permission permission) {
    launcher().permission = std::move(permission);
}

void setDialogShower(DialogShower shower) {
    launcher().shower = std::move(shower);
}

void setGate(Gate gate) {
    launcher().gate = std::move(gate);
}

void setAccountSource(AccountSource source) {
    launcher().account = std::move(source);
}

void resetForTests() {
    LauncherState& state = launcher();
    state.draft.clear();
    state.draftAccount.reset();
    state.account = {};
    // Set directly and not through setShowing(), so listeners are not notified; their
    // subscriptions stay in place.
    state.showing = false;
    ZeltoAgentLauncher::assistantDialogOpen() = false;
    state.permission = {};
    state.shower = {};
    state.gate = {};
}

}  // namespace ZeltoAiLauncher
