// The rules of the application-wide access host: whether the edge dock shows (the user may use the
// agent, no agent or AI chat dialog is showing, no agent or AI chat page is on screen, no on-screen
// keyboard, and the route observer does not hide it), its glyph, and what a tap opens by dock mode:
// the agent, the AI chat, or the chooser (the agent's name or "Zelto Agent", "Zelto AI", a divider,
// "Zelto assistant shortcut"). Creating it starts the dock mode's load; every change of the session
// (sign-in, sign-out, user type, team permissions) syncs the launchers' account and recomputes.
//
// The widget layer hands in what this layer cannot read (the AI chat launcher lives with the screens):
//   ZeltoAgentAccessHostState host({.aiShowing = [] { return ZeltoAiLauncher::showing(); }});
//   subscription = ZeltoAiLauncher::onShowingChanged([&host] { host.recompute(); });
//   connect(&host, &ZeltoAgentAccessHostState::dockVisibleChanged, dock, &QWidget::setVisible);
#pragma once

#include "services/agent/assistant_dock_copy.h"
#include "services/agent/assistant_dock_preferences.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// What a tap on the dock opens.
enum class AgentDockOpen { nothing, agent, ai, chooser };

struct AgentChooserItem {
    QString value;  // "agent", "ai", "" for the divider, "settings"
    QString label;
    [[nodiscard]] bool divider() const { return value.isEmpty(); }
};

class ZeltoAgentAccessHostState : public QObject {
    Q_OBJECT

public:
    struct Inputs {
        std::function<bool()> permitted;                      // absent: ZeltoAgentLauncher::permitted
        std::function<bool()> aiShowing;                      // the AI chat dialog is on screen; absent: never
        std::function<int()> keyboardInset;                   // absent: 0 (no on-screen keyboard)
        std::function<std::optional<qint64>()> signedInUser;  // absent: the session's
        // Called with ZeltoAgentLauncher::syncAccount at every change of the session (the AI chat
        // launcher's syncAccount); absent: nothing more.
        std::function<void()> syncAiAccount;
    };

    explicit ZeltoAgentAccessHostState(Inputs inputs = {}, QObject* parent = nullptr);

    [[nodiscard]] bool dockVisible() const { return m_visible; }
    // "auto_awesome" (sparkles) in mode ai, "hub" otherwise.
    [[nodiscard]] QString dockIcon() const;
    // What a tap opens now (nothing when the user may not use the agent).
    [[nodiscard]] AgentDockOpen openAction() const;
    // The chooser's items in `copy`'s language.
    [[nodiscard]] QList<AgentChooserItem> chooserItems(const ZeltoAssistantDockCopy& copy) const;
    // The host may act on a chosen item only while the user is still permitted.
    [[nodiscard]] bool mayAct() const;

    // Reads every input again (the wiring calls it when an input without a signal changes) and emits
    // dockVisibleChanged when the answer changed.
    void recompute();

Q_SIGNALS:
    void dockVisibleChanged(bool visible);
    // The glyph or the chooser's agent label may have changed.
    void dockChanged();

private:
    [[nodiscard]] bool permitted() const;

    Inputs m_inputs;
    bool m_visible = false;
};
