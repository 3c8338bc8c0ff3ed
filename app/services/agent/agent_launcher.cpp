// The agent launcher: flags, the general and insight drafts, account sync and the opening road.
#include "services/agent/agent_launcher.h"

#include "services/agent/agent_identity.h"
#include "services/intelligence/intelligence_access.h"
#include "services/module_controls/module_gate_service.h"
#include "store/app_store.h"
#include "locale/main.h"

#include <utility>
#include <vector>

// Opens the agent dialog at most once at a time and owns the drafts it edits, all in one
// process-wide state whose hooks fall back to the real services when empty. open() reserves the
// launcher, waits for the module gate, checks permission again, syncs the account, picks the
// general or an insight draft and then waits for the dialog shower. A guard releases the
// reservation on the way out. syncAccount() discards drafts when the account changes, and
// showingChanged tells listeners when the dialog appears or goes.
AgentAccessFacts AgentAccessFacts::live() {
    const AppStore& store = main::appStore();
    AgentAccessFacts facts;
    facts.signedIn = store.isLoggedIn();
    facts.userType = store.userType();
    // Asked of the store at the time of the call, whereas the login flag and user type are copied
    // now.
    facts.canAccessTeamFeature = [](QStringView feature) { return main::appStore().canAccessTeamFeature(feature); };
    return facts;
}

namespace ZeltoAgentLauncher {
namespace {

struct AgentLauncherState {
    std::shared_ptr<ZeltoAgentDraft> draft = std::make_shared<ZeltoAgentDraft>();
    // Ordered from least to most recently opened; insightDraftFor() relies on this when it drops
    // the front entry.
    std::vector<std::pair<QString, std::shared_ptr<ZeltoAgentDraft>>> insightDrafts;
    std::optional<qint64> lastAccount;
    // Tells "never synced" from "synced while signed out", since lastAccount is empty in both
    // cases.
    bool synced = false;
    bool showing = false;
    bool opening = false;
    // Also writable from outside through assistantDialogOpen(), so another dialog can keep open()
    // from starting.
    bool assistantDialog = false;
    DialogShower shower;
    Gate gate;
    Permission permission;
    AccountSource account;
    std::function<bool()> intelligence;
    std::function<void(std::optional<qint64>)> identitySync;
};

AgentLauncherState& agentLauncher() {
    static AgentLauncherState state;
    return state;
}

void setAgentShowing(bool showing) {
    AgentLauncherState& state = agentLauncher();
    if (state.showing == showing) {
        return;
    }
    // Stored before the signal, because listeners such as the access host read showing() again
    // while handling it.
    state.showing = showing;
    Q_EMIT events().showingChanged(showing);
}

// Releases both flags and `showing` on every way out of open().
struct AgentOpenGuard {
    AgentOpenGuard() = default;
    // A copy would release the flags at its own destruction, while the opening still runs.
    AgentOpenGuard(const AgentOpenGuard&) = delete;
    AgentOpenGuard& operator=(const AgentOpenGuard&) = delete;
    ~AgentOpenGuard() {
        // Emitted while opening is still true, so a listener that calls open() directly from the
        // signal is turned away.
        setAgentShowing(false);
        agentLauncher().opening = false;
        agentLauncher().assistantDialog = false;
    }
};

bool isPermitted() {
    const AgentLauncherState& state = agentLauncher();
    return state.permission ? state.permission() : permitted();
}

bool intelligenceAllowed() {
    const AgentLauncherState& state = agentLauncher();
    return state.intelligence ? state.intelligence() : IntelligenceV2Access::permitted();
}

std::optional<qint64> signedInAccount() {
    const AgentLauncherState& state = agentLauncher();
    if (state.account) {
        return state.account();
    }
    const AppStore& store = main::appStore();
    return store.isLoggedIn() ? std::optional<qint64>(store.userId()) : std::nullopt;
}

void clearInsightDrafts() {
    AgentLauncherState& state = agentLauncher();
    for (auto& entry : state.insightDrafts) {
        entry.second->clear();
    }
    state.insightDrafts.clear();
}

QCoro::Task<bool> defaultGate(QPointer<QObject> context) {
    auto loading = ZeltoModuleGateService::instance().ensureLoaded();
    co_await std::move(loading);
    // The context may have been destroyed while the controls loaded; that counts as a refusal.
    co_return context && ZeltoModuleGateService::instance().isEnabled(QString(kModuleKey));
}

// The draft for an insight opening: taken out of the map (or new), cleared when it belonged to another
// insight, labelled, put back as the most recent; the oldest of more than 8 goes, emptied.
std::shared_ptr<ZeltoAgentDraft> insightDraftFor(const QString& insightId, const std::optional<QString>& label,
                                                 const std::optional<QString>& revision) {
    AgentLauncherState& state = agentLauncher();
    // Insight "7" with revision "3" gives "7:3", and without a revision "7:", so a new revision
    // gets a draft of its own.
    const QString key = insightId + u':' + revision.value_or(QString());
    std::shared_ptr<ZeltoAgentDraft> chosen;
    for (auto it = state.insightDrafts.begin(); it != state.insightDrafts.end(); ++it) {
        if (it->first == key) {
            chosen = it->second;
            // Taken out here and appended again below, which moves a reused draft to the most
            // recent end.
            state.insightDrafts.erase(it);
            break;
        }
    }
    if (!chosen) {
        chosen = std::make_shared<ZeltoAgentDraft>();
    }
    // Besides new drafts, this catches two insights that share a key: "a" with revision "b:" and
    // "a:b" without a revision both give "a:b:".
    if (chosen->insightId != insightId) {
        chosen->clear();
    }
    chosen->insightId = insightId;
    chosen->insightLabel = label;
    state.insightDrafts.emplace_back(key, chosen);
    // The check follows the append, so the draft just opened sits at the back and cannot be the
    // one dropped. Clearing the front one first also empties it for anyone who still holds its
    // pointer.
    if (state.insightDrafts.size() > static_cast<std::size_t>(kInsightDraftLimit)) {
        state.insightDrafts.front().second->clear();
        state.insightDrafts.erase(state.insightDrafts.begin());
    }
    return chosen;
}

}  // namespace

bool permitted(const AgentAccessFacts& facts) {
    if (!facts.signedIn) {
        return false;
    }
    if (facts.userType == QLatin1String("provider")) {
        return true;
    }
    // A handyman needs the "ai" team feature, and a missing callback counts as no access. Other
    // user types are refused.
    return facts.userType == QLatin1String("handyman") && facts.canAccessTeamFeature && facts.canAccessTeamFeature(u"ai");
}

bool permitted() {
    return permitted(AgentAccessFacts::live());
}

ZeltoAgentLauncherEvents& events() {
    static auto* notifier = new ZeltoAgentLauncherEvents();
    return *notifier;
}

bool showing() {
    return agentLauncher().showing;
}

std::shared_ptr<ZeltoAgentDraft> draft() {
    // An account change replaces this object, so fetch it again instead of keeping the pointer.
    return agentLauncher().draft;
}

QStringList insightDraftKeys() {
    QStringList keys;
    for (const auto& entry : agentLauncher().insightDrafts) {
        keys.append(entry.first);
    }
    return keys;
}

std::shared_ptr<ZeltoAgentDraft> insightDraft(const QString& key) {
    for (const auto& entry : agentLauncher().insightDrafts) {
        if (entry.first == key) {
            return entry.second;
        }
    }
    return nullptr;
}

bool opening() {
    return agentLauncher().opening;
}

bool& assistantDialogOpen() {
    return agentLauncher().assistantDialog;
}

void syncAccount() {
    AgentLauncherState& state = agentLauncher();
    const std::optional<qint64> account = signedInAccount();
    // The identity sees no account when the agent is not permitted, while the drafts below follow
    // the real account; losing permission alone therefore keeps the general draft.
    const std::optional<qint64> identityAccount = isPermitted() ? account : std::nullopt;
    if (state.identitySync) {
        state.identitySync(identityAccount);
    } else {
        ZeltoAgentIdentity::instance().syncAccount(identityAccount);
    }
    // Placed before the early return, because intelligence access can be lost while the account
    // stays the same.
    if (!intelligenceAllowed()) {
        clearInsightDrafts();
    }
    if (state.synced && state.lastAccount == account) {
        return;
    }
    // Emptied before it is replaced, so a dialog that still holds the old draft loses the former
    // account's content too.
    state.draft->clear();
    state.draft = std::make_shared<ZeltoAgentDraft>();
    clearInsightDrafts();
    state.lastAccount = account;
    state.synced = true;
}

QCoro::Task<void> open(QPointer<QObject> context, OpenOptions options) {
    AgentLauncherState& state = agentLauncher();
    if (options.contextStillAllowed && !options.contextStillAllowed()) {
        co_return;
    }
    // Refused calls return before the guard exists, so they cannot release the flags of the
    // opening that is running.
    if (state.opening || !isPermitted() || state.assistantDialog) {
        co_return;
    }
    // Both flags are set before the first wait; otherwise a second tap during the gate check would
    // open a second dialog.
    state.opening = true;
    state.assistantDialog = true;
    AgentOpenGuard guard;
    QCoro::Task<bool> asking = state.gate ? state.gate(context) : defaultGate(context);
    const bool allowed = co_await std::move(asking);
    // Repeats the earlier checks, since the user may have signed out or the context may have gone
    // while the gate was awaited.
    if (!allowed || !context || !isPermitted() || (options.contextStillAllowed && !options.contextStillAllowed())) {
        co_return;
    }
    // Must come before a draft is chosen, because it may replace state.draft and empty the insight
    // drafts.
    syncAccount();
    Dialog dialog;
    if (options.insightId) {
        if (!intelligenceAllowed()) {
            co_return;
        }
        dialog.draft = insightDraftFor(*options.insightId, options.insightLabel, options.insightRevision);
        dialog.insightLaunch = true;
    } else {
        dialog.draft = state.draft;
    }
    if (options.prompt) {
        dialog.draft->queueLaunchPrompt(*options.prompt);
    }
    if (!state.shower) {
        co_return;
    }
    // Set only now, so waiting for the gate or being refused by it does not hide the dock.
    setAgentShowing(true);
    QCoro::Task<void> shown = state.shower(context, std::move(dialog));
    // The guard lives until this task completes, so the launcher stays reserved for as long as the
    // shower runs.
    co_await std::move(shown);
}

void setDialogShower(DialogShower shower) {
    agentLauncher().shower = std::move(shower);
}

void setGate(Gate gate) {
    agentLauncher().gate = std::move(gate);
}

void setPermission(Permission permission) {
    agentLauncher().permission = std::move(permission);
}

void setAccountSource(AccountSource source) {
    agentLauncher().account = std::move(source);
}

void setIntelligenceAccess(std::function<bool()> access) {
    agentLauncher().intelligence = std::move(access);
}

void setIdentitySync(std::function<void(std::optional<qint64>)> sync) {
    agentLauncher().identitySync = std::move(sync);
}

void resetForTests() {
    AgentLauncherState& state = agentLauncher();
    state.draft = std::make_shared<ZeltoAgentDraft>();
    state.insightDrafts.clear();
    state.lastAccount.reset();
    state.synced = false;
    // Written directly, so a reset emits no showingChanged, and connections to events() stay in
    // place.
    state.showing = false;
    state.opening = false;
    state.assistantDialog = false;
    state.shower = {};
    state.gate = {};
    state.permission = {};
    state.account = {};
    state.intelligence = {};
    state.identitySync = {};
}

}  // namespace ZeltoAgentLauncher
