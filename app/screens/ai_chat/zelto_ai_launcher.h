// Opens the general AI chat in a panel over whatever screen shows, optionally with a prompt typed in,
// and keeps one pending draft per signed-in account, so closing and reopening brings back the same
// conversation, composer text and settings. At most one assistant dialog is opening or open at a time.
//
//   workspace_openers::setAiLauncher([](QWidget* context) { return ZeltoAiLauncher::open(context); });
#pragma once

#include "platform/subscription.h"
#include "screens/ai_chat/zelto_ai_draft.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace ZeltoAiLauncher {

// Whether the user may use the assistant (default: ZeltoAgentLauncher::permitted: an agent, or an
// employee with the team permission "ai").
using Permission = std::function<bool()>;
// Shows the chat dialog over `context` with the pending draft and completes when it has closed.
using DialogShower = std::function<QCoro::Task<void>(QPointer<QWidget> context, ZeltoAiDraft* draft)>;
// The module gate before the dialog (default: the module controls' "workspace.aiChat").
using Gate = std::function<QCoro::Task<bool>(QPointer<QWidget> context)>;

// The signed-in account (default: the session's user id, none when signed out).
using AccountSource = std::function<std::optional<qint64>()>;

// Opens the dialog (see above); completes when it has closed, or at once when nothing opens.
QCoro::Task<void> open(QPointer<QWidget> context, std::optional<QString> prompt = std::nullopt);
// Makes the pending draft belong to the signed-in account (a new, empty one when the account changed).
void syncAccount();
void syncAccount(std::optional<qint64> account);

[[nodiscard]] ZeltoAiDraft& pendingDraft();
// True exactly while a dialog opened here is on screen.
[[nodiscard]] bool showing();
[[nodiscard]] platform::Subscription onShowingChanged(std::function<void()> listener);
// The flag shared with the agent's launcher: an assistant dialog is opening or open.
[[nodiscard]] bool& assistantDialogOpen();

void setPermission(Permission permission);
void setDialogShower(DialogShower shower);
void setGate(Gate gate);
void setAccountSource(AccountSource source);
// Forgets the draft, the account and every installed hook.
void resetForTests();

}  // namespace ZeltoAiLauncher
