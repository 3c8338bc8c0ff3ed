// The agent page and the agent panel.
#include "screens/agent/zelto_agent_page.h"

#include "screens/ai_chat/chat_page.h"
#include "screens/ai_chat/zelto_chat_panel.h"
#include "services/agent/agent_identity.h"
#include "services/intelligence/intelligence_access.h"
#include "shell/module_gates/module_gate_views.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>

#include <QCoro/QCoroSignal>

// Hosts the chat page in its agent setup and shows it in a panel over any window. Access, title
// and signed-in account are passed to the panel as callables or recomputed when they change, so
// they follow the store and the agent identity while the panel is open. A launch goes through
// show(), which builds the panel; the panel's builder makes a module boundary, and that boundary
// makes a ZeltoAgentPage around the shared draft.
ZeltoAgentPage::ZeltoAgentPage(bool pageBar, std::shared_ptr<ZeltoAgentDraft> draft, std::function<void(bool)> onBusyChanged,
                               QWidget* parent)
    : QWidget(parent) {
    (void)pageBar;  // the chat page draws no page bar of its own on this desktop
    setObjectName(QStringLiteral("zelto_agent_page"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ChatPage::Options options;
    options.state.experience = ZeltoChatExperience::agent;
    options.state.agentDraft = std::move(draft);
    // The name is looked up on each call rather than captured once, so a sign-in or sign-out after
    // construction is taken into account. An empty optional goes in for a signed-out user.
    options.state.agentName = [] {
        const AppStore& store = main::appStore();
        return ZeltoAgentIdentity::instance().displayNameFor(store.isLoggedIn() ? std::optional<qint64>(store.userId()) : std::nullopt);
    };
    options.state.onBusyChanged = std::move(onBusyChanged);
    options.offerGuide = false;
    options.useGlobalAppBar = false;
    m_chat = new ChatPage(std::move(options), this);
    layout->addWidget(m_chat);
    // The title follows the agent's name as it loads or is renamed.
    QPointer<ChatPage> chat(m_chat);
    // The page is the context object, so the connection ends with it; the QPointer covers the chat
    // being destroyed earlier.
    connect(&ZeltoAgentIdentity::instance(), &ZeltoAgentIdentity::changed, this, [chat] {
        if (chat) {
            chat->state().agentNameChanged();
        }
    });
}

namespace ZeltoAgentPanel {
namespace {

std::optional<qint64> signedInUser() {
    const AppStore& store = main::appStore();
    return store.isLoggedIn() ? std::optional<qint64>(store.userId()) : std::nullopt;
}

}  // namespace

QString title(std::optional<qint64> user) {
    return ZeltoAgentIdentity::instance().displayNameFor(user).value_or(
        DesignContext::instance().pick(QStringLiteral("Zelto Agent"), QStringLiteral("وكيل زيلتو")));
}

// Intelligence access is asked only for an insight launch: allowed(false) depends on the agent's
// permission alone.
bool allowed(bool insight) {
    return ZeltoAgentLauncher::permitted() && (!insight || IntelligenceV2Access::permitted());
}

// Both arguments are taken by value because the coroutine stays suspended until the panel closes,
// long after the caller's own objects may be gone.
QCoro::Task<void> show(QPointer<QObject> context, ZeltoAgentLauncher::Dialog dialog) {
    auto* widget = qobject_cast<QWidget*>(context.data());
    // A context that is gone, or is not a widget, completes the task at once without showing a
    // panel.
    if (widget == nullptr || widget->window() == nullptr) {
        co_return;
    }
    const bool insight = dialog.insightLaunch;
    ZeltoChatPanel::Options options;
    options.title = title(signedInUser());
    options.icon = QStringLiteral("hub");
    options.idPrefix = QStringLiteral("agent");
    // The builder holds its own share of the draft, so a page built again by the boundary gets the
    // same draft object.
    options.builder = [draft = dialog.draft](std::function<void(bool)> onBusyChanged, QWidget* parent) -> QWidget* {
        // The module boundary gives way to the gate's locked view if the module is switched off meanwhile.
        return new WorkspaceModuleBoundary(
            QString(ZeltoAgentLauncher::kModuleKey),
            [draft, onBusyChanged](QWidget* boundaryParent) { return new ZeltoAgentPage(false, draft, onBusyChanged, boundaryParent); },
            parent);
    };
    options.isAllowed = [insight] { return allowed(insight); };
    // Signed out is reported as -1, since the account here is a plain number.
    options.account = [] { return signedInUser().value_or(-1); };
    QPointer<ZeltoChatPanel> panel = new ZeltoChatPanel(std::move(options), widget->window());
    // The title follows a rename of the agent at once.
    QObject::connect(&ZeltoAgentIdentity::instance(), &ZeltoAgentIdentity::changed, panel, [panel] {
        // The label is found by object name, which has to stay idPrefix "agent" plus
        // "_panel_title"; if it is not found, the rename is skipped.
        if (QLabel* label = panel ? panel->findChild<QLabel*>(QStringLiteral("agent_panel_title")) : nullptr) {
            label->setText(title(signedInUser()));
        }
    });
    reactive::observe(panel, [panel] {
        (void)signedInUser();
        if (panel) {
            panel->recheckAccess();
        }
    });
    co_await qCoro(panel.data(), &ZeltoChatPanel::closed);
}

}  // namespace ZeltoAgentPanel
