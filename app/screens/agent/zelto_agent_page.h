// The agent in the workspace and over any screen: ZeltoAgentPage is the chat page in the agent
// experience (the workspace's agent section and module, and the panel's content); ZeltoAgentPanel shows
// it in the embedded chat panel, titled with the agent's own name when the identity belongs to the
// signed-in user, else "Zelto Agent", and closes itself when the user may no longer use the agent (for a
// panel opened for a property insight, also when intelligence access ends).
#pragma once

#include "models/agent/zelto_agent_draft.h"
#include "services/agent/agent_launcher.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ChatPage;

class ZeltoAgentPage final : public QWidget {
    Q_OBJECT
public:
    // `pageBar` is handed to the chat page unchanged (both creators pass false).
    ZeltoAgentPage(bool pageBar, std::shared_ptr<ZeltoAgentDraft> draft, std::function<void(bool busy)> onBusyChanged,
                   QWidget* parent = nullptr);

    [[nodiscard]] ChatPage* chat() const { return m_chat; }

private:
    ChatPage* m_chat;
};

namespace ZeltoAgentPanel {

// The panel's title: the agent's name for `signedInUser` when it has one, else "Zelto Agent" (Arabic
// "وكيل زيلتو").
[[nodiscard]] QString title(std::optional<qint64> signedInUser);
// The panel's access check: the agent permitted, and for an insight panel intelligence access too.
[[nodiscard]] bool allowed(bool insight);

// Shows the panel over the window of `context` (inside the "workspace.zeltoAgent" module boundary) and
// completes when it has closed: the agent launcher's dialog.
QCoro::Task<void> show(QPointer<QObject> context, ZeltoAgentLauncher::Dialog dialog);

}  // namespace ZeltoAgentPanel
