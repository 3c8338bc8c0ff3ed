// The chat page's state, without a window: the conversation on show, the composer text, the mode, the
// model and the image settings, credits, the history and saved items, and every operation the page's
// controls call (send with its typing notice and Retry, conversations, saved items, chips, actions,
// mode choice and suggestions, attachments, spoken turns). The page draws it and forwards input.
#pragma once

#include "models/agent/zelto_agent_draft.h"
#include "platform/subscription.h"
#include "screens/ai_chat/chat_composer_rules.h"
#include "screens/ai_chat/chat_page_backend.h"
#include "screens/ai_chat/zelto_ai_draft.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class ChatPageState {
public:
    struct Options {
        ZeltoChatExperience experience = ZeltoChatExperience::ai;
        std::optional<QString> initialConversationId;
        // Restored at start, written back when the state ends (the launcher's pending draft).
        ZeltoAiDraft* aiDraft = nullptr;
        // The agent experience's draft (the agent launcher's): restored at start, its queued launch
        // prompt sent once, written back when the state ends.
        std::shared_ptr<ZeltoAgentDraft> agentDraft;
        // The agent's own name for the signed-in user, when it has one (the agent experience's title).
        std::function<std::optional<QString>()> agentName;
        std::function<void(bool busy)> onBusyChanged;
    };
    // The rules the answers pass through; each defaults to leaving the value as it is.
    struct AnswerRules {
        // The readable form of an answer's first text (private fields and raw JSON left out).
        std::function<QString(const QString&)> readable;
        // Text blocks that hold JSON turned into typed blocks, given the question.
        std::function<QList<ChatBlock>(const QList<ChatBlock>&, const QString& question)> expand;
        // The client's own mode suggestion for a question in a mode, or empty.
        std::function<QString(const QString& question, const QString& modeKey)> suggestMode;
        // The speakable form of an answer for a spoken question.
        std::function<QString(const QString& text, const QString& question)> speakable;
    };
    struct Hooks {
        // A short notice, already in the user's language.
        std::function<void(const QString&)> toast;
        // "Delete "<title>"?"; true when the user said yes.
        std::function<QCoro::Task<bool>(QString title)> confirmDelete;
        // A project this page's maps context listed.
        std::function<void(const QString& projectKey, const QString& name)> openProject;
        // An https or http address; false when nothing could open it.
        std::function<bool(const QUrl&)> openUrl;
        // The composer takes the focus (after a prepared prompt).
        std::function<void()> focusComposer;
        // Whether a voice session is live; spoken turns are answered only while one is.
        std::function<bool()> voiceLive;
        // An agent answer's "open_agent_module" action: true when a module opened.
        std::function<QCoro::Task<bool>(boost::json::object payload)> openAgentModule;
        // Whether the live voice session is still connecting.
        std::function<bool()> voiceConnecting;
        // Offers a typed text to the live voice session; false when it refuses it.
        std::function<bool(const QString&)> submitVoicePrompt;
        // Ends the voice session; the task ends when it has stopped.
        std::function<QCoro::Task<void>()> stopVoice;
        // After the next frame, unless the user scrolled meanwhile: the last question's bubble comes to
        // the top of the list (the list's end when there is none).
        std::function<void()> scrollAnchorToTop;
        // After the next frame: the list goes to its end (an opened conversation).
        std::function<void()> scrollToEnd;
    };

    ChatPageState(Options options, std::shared_ptr<ChatPageBackend> backend, Hooks hooks = {}, AnswerRules rules = {});
    // Writes the draft back (composer text, session, messages not pending, mode, model, image settings).
    ~ChatPageState();
    ChatPageState(const ChatPageState&) = delete;
    ChatPageState& operator=(const ChatPageState&) = delete;

    // Starts the background loads: conversations, models, modes, image types, credits, and the initial
    // conversation. None is awaited; each failure keeps the defaults.
    void start();
    // Loads the models, modes, image types and credits again (after the administration console).
    void reloadOptions();

    // ---- What the page reads ----
    [[nodiscard]] bool isAgent() const { return m_options.experience == ZeltoChatExperience::agent; }
    [[nodiscard]] const std::shared_ptr<ZeltoAgentDraft>& agentDraft() const { return m_options.agentDraft; }
    // The agent draft held a launch prompt at start: it waits in the voice texts for the session the
    // first frame starts (the set-up offer waits for another time).
    [[nodiscard]] bool startedWithLaunchPrompt() const { return m_startedWithLaunchPrompt; }
    [[nodiscard]] const QList<ChatMessage>& messages() const { return m_messages; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] const QString& input() const { return m_input; }
    [[nodiscard]] const std::optional<QString>& sessionId() const { return m_sessionId; }
    // The property insight the agent conversation is about (from the draft at start; a new or opened
    // conversation leaves it). Every agent message carries it while set.
    [[nodiscard]] const std::optional<QString>& insightId() const { return m_insightId; }
    // The line that names it above the conversation: "Discussing · " and the draft's insight label
    // ("نناقش · " in Arabic); none without an insight.
    [[nodiscard]] std::optional<QString> insightLine(bool arabic) const;
    [[nodiscard]] const QString& modeKey() const { return m_modeKey; }
    [[nodiscard]] const QString& modelKey() const { return m_modelKey; }
    [[nodiscard]] const QList<AiModelOption>& models() const { return m_models; }
    [[nodiscard]] const CreditInfo& credits() const { return m_credits; }
    [[nodiscard]] const QString& imageLevel() const { return m_imageLevel; }
    [[nodiscard]] const QString& imageType() const { return m_imageType; }
    [[nodiscard]] bool imageEnhance() const { return m_imageEnhance; }
    [[nodiscard]] const QList<ChatModeOption>& imageTypes() const { return m_imageTypes; }
    [[nodiscard]] const QString& lastQuestion() const { return m_lastQuestion; }
    [[nodiscard]] const QList<AgentAttachmentInfo>& attachments() const { return m_attachments; }
    [[nodiscard]] bool uploading() const { return m_uploading; }
    // The modes offered: the service's, else the built-in Smart, Law and Maps (the agent's one mode in
    // the agent experience).
    [[nodiscard]] QList<ChatModeOption> effectiveModes() const;
    // The mode whose key is the active one, else the first offered.
    [[nodiscard]] ChatModeOption currentMode() const;
    [[nodiscard]] QString modeTitle(const QString& key) const;
    // The icon keyword of a mode key (the listed mode's, else the key itself).
    [[nodiscard]] QString modeIconKeyword(const QString& key) const;
    // "Auto" for "auto", a listed model's label, else the key itself; empty for an empty key.
    [[nodiscard]] QString modelLabel(const QString& key) const;
    // Not busy and at most the welcome message.
    [[nodiscard]] bool isEmptyConversation() const;
    // The mode the last answer suggests, while it can be offered.
    [[nodiscard]] std::optional<QString> pendingSuggestion() const;
    [[nodiscard]] int lastUserIndex() const;
    // The question asked before `index` (the last question when none comes before).
    [[nodiscard]] QString questionBefore(int index) const;
    // The composer's hint.
    [[nodiscard]] QString composerHint() const;
    // The send button: not busy, and a typed text (or the agent experience).
    [[nodiscard]] bool canSend() const;
    // The maps mode's projects by their stable keys (`Project::stableId`).
    [[nodiscard]] bool isProjectKnown(const QString& projectKey) const { return m_mapProjects.count(projectKey) > 0; }
    // The record of a project the maps mode listed (none when the context had no record of it).
    [[nodiscard]] const projects::Project* mapRecord(const QString& projectKey) const {
        const auto found = m_mapRecords.find(projectKey);
        return found == m_mapRecords.end() ? nullptr : &found->second;
    }

    // ---- History ----
    [[nodiscard]] const QList<ChatConversation>& conversations() const { return m_conversations; }
    // The conversations whose title holds the search text, ignoring case.
    [[nodiscard]] QList<ChatConversation> shownConversations() const;
    [[nodiscard]] bool historySearchOpen() const { return m_historySearchOpen; }
    [[nodiscard]] const QString& historyQuery() const { return m_historyQuery; }
    [[nodiscard]] bool showingSaved() const { return m_showingSaved; }
    [[nodiscard]] bool savedLoading() const { return m_savedLoading; }
    [[nodiscard]] const QList<SavedItem>& savedItems() const { return m_savedItems; }
    void toggleHistorySearch();
    void setHistoryQuery(const QString& text);
    void closeSaved();

    // ---- Operations ----
    void setInput(const QString& text);
    // The one entry of every send (composer, chips, actions, suggestions, Retry, spoken turns).
    QCoro::Task<void> send(QString text, bool fromVoice = false);
    // The composer's Enter or send button: sends the composer text.
    void sendComposer();
    void onChip(const QString& value);
    void onAction(const ActionButton& button);
    void openProject(const QString& projectKey);
    void chooseMode(const QString& key);
    void setActiveModeKey(const QString& key, bool reload = true);
    void setModel(const QString& key);
    void setImageType(const QString& key);
    void setImageLevel(const QString& key);
    void toggleImageEnhance();
    void preparePrompt(const QString& text);
    void dismissSuggestion();
    void acceptSuggestion(const QString& key);
    void newChat();
    QCoro::Task<void> openConversationById(QString id);
    QCoro::Task<void> confirmDeleteConversation(ChatConversation conversation);
    QCoro::Task<void> deleteConversation(ChatConversation conversation);
    QCoro::Task<void> saveConversation();
    QCoro::Task<void> openSaved();
    void openSavedItem(const SavedItem& item);
    QCoro::Task<void> removeSaved(SavedItem item);
    void openProjectsShortcut();
    // Uploads picked files for the agent (at most 12 a message, 12 MiB a file).
    QCoro::Task<void> addAttachments(std::vector<chat_composer::PickedFile> files);
    QCoro::Task<void> removeAttachment(AgentAttachmentInfo attachment);
    // The text a spoken turn is answered with: waits (up to 90 s) for a running reply, sends the turn,
    // and gives the answer's text cut for speech.
    QCoro::Task<QString> answerVoice(QString question);

    QCoro::Task<void> loadConversations();
    // The voice session changed: texts typed while it connected go to it once live, or are sent as text
    // when it ended or failed.
    void voiceChanged();
    [[nodiscard]] const QStringList& pendingVoiceTexts() const { return m_pendingAgentTexts; }
    // The user moved the list by hand while a reply ran: the page leaves the list where it is until
    // the next send.
    void userScrolledWhileBusy();
    [[nodiscard]] bool userScrolled() const { return m_userScrolled; }

    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener);
    // The agent's name changed: the page draws its title again.
    void agentNameChanged();

    // The welcome message of an experience; the agent's speaks of the insight its draft carries.
    [[nodiscard]] static ChatMessage welcome(ZeltoChatExperience experience, bool withInsight = false);
    [[nodiscard]] bool draftCarriesInsight() const;

private:
    void setBusy(bool busy);
    void changed();
    void toast(const QString& message, const QString& fallback = QStringLiteral("Done")) const;
    void replaceWithWelcome();
    // The conversation leaves its insight: here and in the draft (id and label).
    void leaveInsight();
    void startTypingTimer();
    void removeTyping();
    void scrollAnchorToTop();
    [[nodiscard]] QString copy(const QString& english) const;
    [[nodiscard]] QString firstText(const QList<ChatBlock>& blocks) const;
    [[nodiscard]] std::optional<QString> validSuggestion(const QString& key) const;

    static QCoro::Task<void> runSend(std::weak_ptr<int> alive, ChatPageState* self, QString text, bool fromVoice);
    static QCoro::Task<void> runLoadConversations(std::weak_ptr<int> alive, ChatPageState* self);
    static QCoro::Task<void> runLoadModels(std::weak_ptr<int> alive, ChatPageState* self);
    static QCoro::Task<void> runLoadModes(std::weak_ptr<int> alive, ChatPageState* self);
    static QCoro::Task<void> runLoadImageTypes(std::weak_ptr<int> alive, ChatPageState* self);
    static QCoro::Task<void> runLoadCredits(std::weak_ptr<int> alive, ChatPageState* self);
    static QCoro::Task<void> runOpen(std::weak_ptr<int> alive, ChatPageState* self, QString id);
    static QCoro::Task<void> runConfirmDelete(std::weak_ptr<int> alive, ChatPageState* self, ChatConversation conversation);
    static QCoro::Task<void> runDelete(std::weak_ptr<int> alive, ChatPageState* self, ChatConversation conversation);
    static QCoro::Task<void> runSave(std::weak_ptr<int> alive, ChatPageState* self);
    static QCoro::Task<void> runOpenSaved(std::weak_ptr<int> alive, ChatPageState* self);
    static QCoro::Task<void> runRemoveSaved(std::weak_ptr<int> alive, ChatPageState* self, SavedItem item);
    static QCoro::Task<void> runAction(std::weak_ptr<int> alive, ChatPageState* self, QString actionId, bool approve);
    static QCoro::Task<void> runAddAttachments(std::weak_ptr<int> alive, ChatPageState* self,
                                               std::vector<chat_composer::PickedFile> files);
    static QCoro::Task<void> runRemoveAttachment(std::weak_ptr<int> alive, ChatPageState* self, AgentAttachmentInfo attachment);
    static QCoro::Task<void> runOpenAgentModule(std::weak_ptr<int> alive, ChatPageState* self, boost::json::object payload);
    // Stops the voice session without waiting for it.
    void stopVoice();
    static QCoro::Task<void> runSendPendingTexts(std::weak_ptr<int> alive, ChatPageState* self, QStringList texts);
    static QCoro::Task<QString> runAnswerVoice(std::weak_ptr<int> alive, ChatPageState* self, QString question);
    void loadModels();

    Options m_options;
    std::shared_ptr<ChatPageBackend> m_backend;
    Hooks m_hooks;
    AnswerRules m_rules;
    QList<ChatMessage> m_messages;
    QString m_input;
    TimerHandle m_typingTimer;
    std::map<QString, QString> m_mapProjects;
    std::map<QString, projects::Project> m_mapRecords;
    QList<ChatConversation> m_conversations;
    bool m_historySearchOpen = false;
    QString m_historyQuery;
    QString m_modeKey = QStringLiteral("chat");
    std::optional<QString> m_sessionId;
    std::optional<QString> m_insightId;
    bool m_busy = false;
    QString m_lastQuestion;
    QString m_modelKey = QStringLiteral("auto");
    QList<AiModelOption> m_models;
    CreditInfo m_credits;
    QList<AgentAttachmentInfo> m_attachments;
    bool m_uploading = false;
    QList<ChatModeOption> m_modeOptions;
    QString m_imageLevel = QStringLiteral("high");
    QString m_imageType = QStringLiteral("auto");
    bool m_imageEnhance = false;
    QList<ChatModeOption> m_imageTypes;
    bool m_suggestionDismissed = false;
    bool m_initialConversationOpened = false;
    bool m_startedWithLaunchPrompt = false;
    bool m_showingSaved = false;
    bool m_savedLoading = false;
    QList<SavedItem> m_savedItems;
    QStringList m_pendingAgentTexts;
    bool m_userScrolled = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    platform::Listeners<> m_listeners;
};
