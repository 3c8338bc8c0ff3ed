// Opens the personal agent over whatever screen shows (optionally with a prompt to send first, or bound
// to one property insight), keeps the unfinished conversation of each opening in a draft (one general
// draft, one per insight: at most 8, the least recently opened goes first), and forgets all of it when
// the signed-in account changes. At most one assistant dialog (agent or AI chat) is opening or open at
// a time: the flag is shared with the AI chat launcher. Everything is process-wide and on the UI thread.
//
// The widget layer installs the dialog and the module gate:
//   ZeltoAgentLauncher::setDialogShower([](QPointer<QObject> context, ZeltoAgentLauncher::Dialog dialog)
//                                           -> QCoro::Task<void> { … ZeltoAgentPanel over context … });
//   ZeltoAgentLauncher::setGate([](QPointer<QObject> context) { return ZeltoModuleGateTap::canOpen(…); });
//   QObject::connect(&ZeltoAgentLauncher::events(), &ZeltoAgentLauncherEvents::showingChanged, …);
#pragma once

#include "models/agent/zelto_agent_draft.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

// The launcher's notifier: `showing` changes.
class ZeltoAgentLauncherEvents : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void showingChanged(bool showing);
};

// What the agent rule reads of the session.
struct AgentAccessFacts {
    bool signedIn = false;
    QString userType;
    std::function<bool(QStringView feature)> canAccessTeamFeature;

    [[nodiscard]] static AgentAccessFacts live();
};

namespace ZeltoAgentLauncher {

inline constexpr QLatin1String kModuleKey{"workspace.zeltoAgent"};
inline constexpr int kInsightDraftLimit = 8;

// What the dialog shows: the chosen draft, and whether the opening named an insight.
struct Dialog {
    std::shared_ptr<ZeltoAgentDraft> draft;
    bool insightLaunch = false;
};

struct OpenOptions {
    std::optional<QString> prompt;
    std::optional<QString> insightId;
    std::optional<QString> insightLabel;
    std::optional<QString> insightRevision;
    // The caller withdraws the opening by answering false (asked at entry and after the gate).
    std::function<bool()> contextStillAllowed;
};

using DialogShower = std::function<QCoro::Task<void>(QPointer<QObject> context, Dialog dialog)>;
using Gate = std::function<QCoro::Task<bool>(QPointer<QObject> context)>;
using Permission = std::function<bool()>;
using AccountSource = std::function<std::optional<qint64>()>;

// Signed in as an agent ("provider"), or as an employee ("handyman") with the team permission "ai".
[[nodiscard]] bool permitted();
[[nodiscard]] bool permitted(const AgentAccessFacts& facts);

// Opens the agent (see above); completes when the dialog has closed or the opening was refused.
// Refusals are silent (the gate shows its own blocked sheet); an error of the dialog releases the flags
// and reaches the caller.
QCoro::Task<void> open(QPointer<QObject> context, OpenOptions options = {});
// Tells the identity its account, drops insight drafts without intelligence access, and gives a new
// general draft (the old one cleared in place) and no insight drafts when the account changed.
void syncAccount();

[[nodiscard]] bool showing();
[[nodiscard]] ZeltoAgentLauncherEvents& events();
// The general draft (replaced on an account change).
[[nodiscard]] std::shared_ptr<ZeltoAgentDraft> draft();
// The insight drafts' keys ("<insight id>:<revision>"), least recently opened first.
[[nodiscard]] QStringList insightDraftKeys();
[[nodiscard]] std::shared_ptr<ZeltoAgentDraft> insightDraft(const QString& key);
// An agent opening is in progress or its dialog is open.
[[nodiscard]] bool opening();
// The flag shared with the AI chat launcher: an assistant dialog is opening or open.
[[nodiscard]] bool& assistantDialogOpen();

// Hooks (absent: the session store, the module controls, IntelligenceV2Access, the identity).
void setDialogShower(DialogShower shower);
void setGate(Gate gate);
void setPermission(Permission permission);
void setAccountSource(AccountSource source);
void setIntelligenceAccess(std::function<bool()> access);
void setIdentitySync(std::function<void(std::optional<qint64> account)> sync);
// Forgets drafts, flags, the account and every hook.
void resetForTests();

}  // namespace ZeltoAgentLauncher
