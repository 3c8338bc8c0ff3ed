// The agent chat page's own controls: the "Workspace pulse" panel (live figures of the command-centre
// summary, Live or Offline, refresh, "Build my brief", "All capabilities"), the strip of five ready-made
// prompts, and the extras that put both above the agent's conversation with their data
// (ZeltoAgentChatExtrasState: the summary and the capabilities, loaded from the agent service).
#pragma once

#include "models/ai_chat/agent_records.h"
#include "models/ai_chat/chat_records.h"
#include "platform/subscription.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ChatPage;
class KivoIconButton;
class ZeltoActivityIndicator;
class QHBoxLayout;
class QLabel;
class QVariantAnimation;
class ZeltoChatRepository;

class ZeltoAgentCompactWorkspace final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> refresh;
        std::function<void()> brief;
        std::function<void()> capabilities;
    };
    explicit ZeltoAgentCompactWorkspace(Actions actions, QWidget* parent = nullptr);

    // None: the figures are unavailable ("Offline").
    void setSummary(const std::optional<ZeltoAgentWorkspaceSummary>& summary, bool loading);
    [[nodiscard]] KivoIconButton* refreshButton() const { return m_refresh; }
    // The small spinning indicator shown in the refresh button's place while loading.
    [[nodiscard]] ZeltoActivityIndicator* refreshSpinner() const { return m_refreshSpinner; }
    // The metric tiles' value labels, in order (Health, Follow-ups, Pipeline, Support).
    [[nodiscard]] QList<QLabel*> metricValues() const { return m_values; }
    // Folded, only the header line shows (title, Live or Offline, refresh): a short panel keeps its
    // conversation readable.
    void setFolded(bool folded);
    [[nodiscard]] bool folded() const { return m_folded; }
    [[nodiscard]] int foldedHeight() const;
    [[nodiscard]] int fullHeight() const;

private:
    void showParts();
    [[nodiscard]] int foldingHeight() const;
    Actions m_actions;
    int m_bodySpacing = 0;
    bool m_folded = false;
    bool m_hasSummary = false;
    QWidget* m_chips = nullptr;
    QLabel* m_status;
    QWidget* m_dot;
    KivoIconButton* m_refresh;
    ZeltoActivityIndicator* m_refreshSpinner = nullptr;
    QWidget* m_figures;
    QHBoxLayout* m_metrics;
    QLabel* m_sessions;
    QLabel* m_unavailable;
    QList<QLabel*> m_values;
    QList<QLabel*> m_labels;
};

class ZeltoAgentPromptStrip final : public QWidget {
    Q_OBJECT
public:
    // `onSend` receives the prompt in the current language (the copy table's Arabic when it has one).
    explicit ZeltoAgentPromptStrip(std::function<void(const QString&)> onSend, QWidget* parent = nullptr);
};

// The data the extras show: the summary (none after a failed load: Offline) with its loading flag, and
// the capabilities the deck lists (the built-in fifteen until the service's list arrives).
class ZeltoAgentChatExtrasState final : public QObject {
    Q_OBJECT
public:
    explicit ZeltoAgentChatExtrasState(std::shared_ptr<ZeltoChatRepository> repository, QObject* parent = nullptr);

    [[nodiscard]] const std::optional<ZeltoAgentWorkspaceSummary>& summary() const { return m_summary; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const QList<ZeltoAgentCapability>& capabilities() const { return m_capabilities; }

    // Loads the capabilities and the summary together (ignored while a load runs); the loading flag
    // holds until both have ended. A failed summary leaves it unavailable, a failed or empty capability
    // list leaves the current one.
    QCoro::Task<void> refresh();

    // The capabilities offered before the service's list arrives, in their order.
    [[nodiscard]] static QList<ZeltoAgentCapability> builtInCapabilities();

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<ZeltoChatRepository> m_repository;
    std::optional<ZeltoAgentWorkspaceSummary> m_summary;
    bool m_loading = false;
    QList<ZeltoAgentCapability> m_capabilities = builtInCapabilities();
};

// Above the agent's conversation: the prompt strip while the conversation is empty and no property
// insight is attached; the pulse it builds for the conversation's first item then, with its data.
class ZeltoAgentChatExtras final : public QWidget {
    Q_OBJECT
public:
    ZeltoAgentChatExtras(ChatPage* page, std::shared_ptr<ZeltoChatRepository> repository, QWidget* parent = nullptr);

    [[nodiscard]] ZeltoAgentChatExtrasState& state() { return *m_state; }
    // The pulse the conversation shows as its first item (none while it shows none).
    [[nodiscard]] ZeltoAgentCompactWorkspace* pulse() const { return m_pulse; }
    [[nodiscard]] ZeltoAgentCompactWorkspace* makePulse(QWidget* parent);
    [[nodiscard]] ZeltoAgentPromptStrip* strip() const { return m_strip; }
    void openCapabilities();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void send(const QString& text);
    void syncStrip();
    // Hides the strip when the conversation would keep too little room.
    void fit();
    // Shows or hides the strip, its height animated over 180 ms (at once under reduced motion).
    void showStrip(bool shown);
    bool m_stripOffered = false;
    QVariantAnimation* m_stripAnimation = nullptr;
    bool m_stripAnimating = false;

    QPointer<ChatPage> m_page;
    ZeltoAgentChatExtrasState* m_state;
    QPointer<ZeltoAgentCompactWorkspace> m_pulse;
    ZeltoAgentPromptStrip* m_strip;
    platform::Subscription m_pageChanges;
};
