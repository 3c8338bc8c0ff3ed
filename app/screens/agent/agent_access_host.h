// The application-wide access host: wraps the root navigator once (inside the biometric lock) and, only
// while the user may use the agent, places the assistant edge dock over it. It shows the dock while no
// agent or AI chat dialog and no agent or AI chat page is on screen and the route observer does not
// hide it (a popup on top, the splash screen's start-up hold); a hidden dock keeps its place. A tap
// opens the agent, the AI chat, or the chooser, by dock mode (ZeltoAgentAccessHostState).
//
// It also tells the route observer what lies on top: the splash route holds the dock back, and a
// dialog, menu or sheet over the window counts as a popup route.
#pragma once

#include "platform/subscription.h"
#include "services/agent/agent_access_host_state.h"
#include "ui/controls/modal_layer.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class AppNavigator;
class ListRow;
class ZeltoAssistantEdgeDock;

// The chooser: a small menu anchored at the dock, over a transparent barrier covering the window; a
// modal layer (ui/controls/modal_layer.h) until it is dismissed or an item is chosen.
class AgentDockChooser final : public modal_layer::Layer<QWidget> {
    Q_OBJECT
public:
    AgentDockChooser(const QList<AgentChooserItem>& items, const QRect& anchor, QWidget* window);
    ~AgentDockChooser() override;
    // Closed with no item chosen (Escape, a click beside the menu).
    void dismiss() override;

Q_SIGNALS:
    // The chosen item's value, or empty when dismissed.
    void finished(const QString& value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void finish(const QString& value);
    QWidget* m_panel;
    QList<ListRow*> m_rows;
    bool m_done = false;
};

class ZeltoAgentAccessHost final : public QWidget {
    Q_OBJECT
public:
    // What the host opens; each defaults to the real launcher.
    struct Openers {
        std::function<QCoro::Task<void>(QPointer<QWidget> context)> agent;
        std::function<QCoro::Task<void>(QPointer<QWidget> context)> ai;
        std::function<void(QWidget* context)> settings;
    };

    explicit ZeltoAgentAccessHost(QWidget* child, QWidget* parent = nullptr, Openers openers = {},
                                  ZeltoAgentAccessHostState::Inputs inputs = {});
    ~ZeltoAgentAccessHost() override;

    [[nodiscard]] ZeltoAgentAccessHostState& state() { return *m_state; }
    [[nodiscard]] ZeltoAssistantEdgeDock* dock() const { return m_dock; }
    [[nodiscard]] QWidget* child() const { return m_child; }
    // The chooser while it is open.
    [[nodiscard]] AgentDockChooser* chooser() const { return m_chooser; }

    // What a tap on the dock does, given its rectangle in window coordinates.
    QCoro::Task<void> open(QRect anchor);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void syncDock();
    void followRoute(const QString& routeName);
    void checkPopups();
    [[nodiscard]] QWidget* openingContext() const;

    QWidget* m_child;
    Openers m_openers;
    std::unique_ptr<ZeltoAgentAccessHostState> m_state;
    ZeltoAssistantEdgeDock* m_dock = nullptr;
    QPointer<AgentDockChooser> m_chooser;
    std::function<void()> m_splashRelease;
    bool m_popupOnTop = false;
    bool m_popupCheckQueued = false;
    platform::Subscription m_aiShowing;
};
