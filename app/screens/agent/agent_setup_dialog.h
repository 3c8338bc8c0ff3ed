// The agent's set-up dialog: names the personal agent and explains what it does. The first form ("Name
// your Agent", "Later") is offered once to an account whose agent has no name; the second ("Agent name
// and capabilities", "Close") renames it from the agent's menu. The state (ZeltoAgentSetupDialogState)
// validates and saves through the identity; this view draws it and forwards input.
#pragma once

#include "services/agent/agent_setup.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class GlassButton;
class GlassTextField;
class QLabel;
class SelectChip;

class ZeltoAgentSetupDialog final : public QWidget {
    Q_OBJECT
public:
    // `close`: closes the dialog (after a save, the secondary button, or an account change).
    ZeltoAgentSetupDialog(ZeltoAgentIdentity& identity, std::function<void()> close, QWidget* parent = nullptr);

    [[nodiscard]] ZeltoAgentSetupDialogState& state() { return *m_state; }
    [[nodiscard]] GlassTextField* nameField() const { return m_field; }

    // The main button and the field's Return.
    void save();

private:
    void refresh();

    ZeltoAgentSetupDialogState* m_state;
    std::function<void()> m_close;
    GlassTextField* m_field;
    QList<SelectChip*> m_suggestions;
    QLabel* m_preview;
    QLabel* m_error;
    GlassButton* m_save;
    GlassButton* m_secondary;
    bool m_syncing = false;
};

namespace agent_setup_dialog {
// Shows the dialog over the application's window for `identity`; completes when it has closed. The
// shower ZeltoAgentSetup::show uses (one dialog at a time is its rule).
QCoro::Task<void> show(ZeltoAgentIdentity& identity);
}  // namespace agent_setup_dialog
