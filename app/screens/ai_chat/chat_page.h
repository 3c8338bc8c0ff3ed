// The chat screen of the AI experiences: the history panel beside the chat on a wide page (a drawer on a
// narrow one), the bar with the mode picker, the credit pill, the model picker, help and "More", the
// conversation (or the start panel of an empty one), the image bars in image mode, the mode suggestion
// and the composer. Its state is ChatPageState; this page draws it and forwards input.
#pragma once

#include "platform/subscription.h"
#include "screens/ai_chat/chat_page_backend.h"
#include "screens/ai_chat/chat_page_state.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ChatHistoryPanel;
class ClampedText;
class ChatMessageList;
class ZeltoAgentVoice;
class ZeltoChatRepository;
namespace platform {
class VoiceTransportHost;
}
class ChatPickerFace;
class ChatCircleButton;
class ChatSendButton;
class ZeltoBackButton;
class KivoIconButton;
class QLabel;
class QPlainTextEdit;
class QHBoxLayout;
class QVBoxLayout;

class ChatPage final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // The experience, the conversation to open, the draft and the busy callback.
        ChatPageState::Options state;
        // Tests hand in their own; the service's otherwise.
        std::shared_ptr<ChatPageBackend> backend;
        ChatPageState::AnswerRules rules;
        // On: the page app bar across the frame (with "Help" in the AI experience); off: the chat pane's
        // own top bar; unset: the AI configuration's default (on).
        std::optional<bool> useGlobalAppBar;
        // Offer the first-time guide "agent_ai" (AI experience).
        bool offerGuide = true;
        // The voice session's client and transports (tests); the service's and the platform's otherwise.
        std::shared_ptr<ZeltoChatRepository> voiceRepository;
        platform::VoiceTransportHost* voiceTransports = nullptr;
    };
    // Opens a project a maps-mode answer listed; installed by the wiring. Without one the page says to
    // open Zelto Maps.
    using ProjectOpener = std::function<void(QWidget* from, const QString& projectKey, const QString& name)>;
    static void setProjectOpener(ProjectOpener opener);
    // What the agent experience adds, installed by the agent's wiring: the controls above the
    // conversation, the one-time set-up offer after the first frame (without a launch prompt), the
    // module workflow of "open_agent_module", and the "More" menu's set-up dialog and responsible-AI
    // notice (the notice in either experience).
    struct AgentHooks {
        std::function<QWidget*(ChatPage* page, QWidget* parent)> extras;
        // The first item of an empty agent conversation without an insight, built by the extras.
        std::function<QWidget*(QWidget* extras, QWidget* parent)> workspaceCard;
        std::function<void(ChatPage* page)> offerSetup;
        std::function<QCoro::Task<bool>(QPointer<QWidget> page, boost::json::object payload)> openModule;
        std::function<void(QWidget* page)> openSetup;
        // The capability deck of the agent's extras (the "All capabilities" button and row).
        std::function<void(QWidget* extras)> openCapabilities;
        std::function<void(QWidget* from, QString workflow, std::optional<QString> sessionId, std::optional<QString> model)> openNotice;
    };
    static void setAgentHooks(AgentHooks hooks);
    [[nodiscard]] static const AgentHooks& agentHooks();

    explicit ChatPage(Options options, QWidget* parent = nullptr);
    ~ChatPage() override;

    [[nodiscard]] ChatPageState& state() { return *m_state; }
    // The page's one voice controller.
    [[nodiscard]] ZeltoAgentVoice& voice() { return *m_voice; }
    [[nodiscard]] QPlainTextEdit* composer() const { return m_input; }
    // The contextual guide "agent_ai" ("Help").
    void showGuide();
    // The page is wide enough for the history beside the chat.
    [[nodiscard]] bool desktopFrame() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildTopBar(QVBoxLayout* pane, QVBoxLayout* root);
    void openCapabilities();
    // Back shows while the page can go back on its page stack.
    void refreshBack();
    // The app bar's leading area: 92 wide with Back and History, else 52.
    void refreshLeading();
    void buildControls(QVBoxLayout* content);
    void refresh();
    void refreshContent();
    void refreshControls();
    void refreshAttachments();
    void refreshVoice();
    // Inside the embedded chat panel a live voice session leaves only "More" in the bar.
    [[nodiscard]] bool reducedBar() const;
    void placeHistory();
    // The model picker: a labelled pill in the desktop frame, a circle in the narrow one.
    void refreshModelFace();
    // Counts the page in its experience's presence while it is on screen.
    void setPresenceCounted(bool counted);
    void fitComposer();
    void openModeMenu();
    void openModelMenu();
    void openMoreMenu();
    void showHelp();

    std::unique_ptr<ChatPageState> m_state;
    ZeltoChatExperience m_experience;
    ChatHistoryPanel* m_history = nullptr;
    QHBoxLayout* m_row = nullptr;
    QWidget* m_drawerScrim = nullptr;
    bool m_drawerOpen = false;
    bool m_appBar = true;
    QPointer<QWidget> m_extras;
    ZeltoBackButton* m_backButton = nullptr;
    QWidget* m_leading = nullptr;
    ChatCircleButton* m_historyButton = nullptr;
    ChatCircleButton* m_capabilitiesButton = nullptr;
    ChatPickerFace* m_modeButton = nullptr;
    QWidget* m_credits = nullptr;
    QLabel* m_creditText = nullptr;
    ChatPickerFace* m_modelButton = nullptr;
    ChatCircleButton* m_moreButton = nullptr;
    ChatCircleButton* m_helpButton = nullptr;
    QWidget* m_insightLine = nullptr;
    ClampedText* m_insightText = nullptr;
    QString m_startSignature;
    ChatMessageList* m_messages = nullptr;
    QWidget* m_imageBars = nullptr;
    QString m_imageSignature;
    QWidget* m_suggestion = nullptr;
    QString m_suggestionKey;
    QPlainTextEdit* m_input = nullptr;
    ChatSendButton* m_send = nullptr;
    KivoIconButton* m_attach = nullptr;
    QWidget* m_attachmentStrip = nullptr;
    QString m_attachmentSignature;
    bool m_presenceCounted = false;
    bool m_composing = false;
    platform::Subscription m_subscription;
    std::unique_ptr<ZeltoAgentVoice> m_voice;
    KivoIconButton* m_voiceButton = nullptr;
    QWidget* m_voiceNotice = nullptr;
    platform::Subscription m_voiceSubscription;
};
