// The chat screen.
#include "screens/ai_chat/chat_page.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/page_navigation.h"
#include "platform/file_picker.h"
#include "platform/platform_services.h"
#include "platform/url_launcher.h"
#include "screens/ai_chat/chat_composer_rules.h"
#include "screens/ai_chat/chat_history_panel.h"
#include "screens/ai_chat/chat_page_service_backend.h"
#include "screens/ai_chat/chat_page_sheets.h"
#include "screens/ai_chat/content/chat_controls_area.h"
#include "screens/ai_chat/content/chat_message_list.h"
#include "screens/ai_chat/voice/voice_views.h"
#include "screens/ai_chat/zelto_ai_workspace.h"
#include "screens/ai_chat/zelto_chat_panel.h"
#include "services/agent/assistant_presence.h"
#include "services/ai/zelto_ai_config.h"
#include "services/ai/zelto_chat_repository.h"
#include "shell/app_lifecycle.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/toast_clearance.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include <algorithm>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>

namespace {

// Puts the chat screen together for both experiences and keeps its widgets in step with a
// ChatPageState and a ZeltoAgentVoice. The constructor makes the hooks, the state that takes them,
// the voice controller that points at the state, then the widgets, the subscriptions and last the
// state's start. Taps and typing go to the state; its change notice runs refresh(), which reads
// the state back into the widgets, while voice changes run the smaller refreshVoice(). Parts that
// are rebuilt rather than updated are guarded by signature strings. The destructor cuts the
// subscriptions before it ends voice and state.
constexpr int kDesktopFrom = 1100;
constexpr int kHistoryWidth = 290;
constexpr int kPaneMaxWidth = 980;

QString pageCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

// One opener shared by all pages. As a static inside a function it is built on first use, so it
// can be set before any page exists, whatever the order in which other statics start.
ChatPage::ProjectOpener& projectOpener() {
    static ChatPage::ProjectOpener opener;
    return opener;
}

// Shared by all pages like the project opener. The reference lets setAgentHooks() and agentHooks()
// work on the same object.
ChatPage::AgentHooks& agentHooksStore() {
    static ChatPage::AgentHooks hooks;
    return hooks;
}

ZeltoAssistantPresence& presenceOf(ZeltoChatExperience experience) {
    return experience == ZeltoChatExperience::agent ? ZeltoAgentPresence::instance() : ZeltoAiPresence::instance();
}

// Drops the task object without waiting. With QCoro the coroutine has already started and runs on
// to its end by itself, so nobody sees its result, and what it needs must be held by the
// coroutine.
void detach(QCoro::Task<void> task) {
    (void)task;
}

// A task that is finished at once: the stopVoice hook has to return something that can be awaited
// even when there is no page or voice controller.
QCoro::Task<void> stopped() {
    co_return;
}

// The file dialog for the agent's attachments, then the uploads (the state applies the limits).
QCoro::Task<void> pickAttachments(QPointer<ChatPage> page) {
    auto* picker = platform_services::get<platform::FilePicker>();
    // Attachments are not picked while an answer or an upload is under way. The page is tested
    // here and again after the dialog, because it can be closed while the dialog is open.
    if (!page || picker == nullptr || page->state().busy() || page->state().uploading()) {
        co_return;
    }
    platform::FilePickOptions options;
    options.title = pageCopy(QStringLiteral("Attach image or document"));
    options.nameFilters = {chat_composer::dialogFilter()};
    options.allowMultiple = true;
    QCoro::Task<QStringList> picking = picker->pickFiles(std::move(options));
    const QStringList paths = co_await std::move(picking);
    if (!page || paths.isEmpty()) {
        co_return;
    }
    std::vector<chat_composer::PickedFile> files;
    // Only the files there is room for are read: the others are ignored.
    const qsizetype room = std::max<qsizetype>(0, chat_composer::kMaxAttachments - page->state().attachments().size());
    for (const QString& path : paths.mid(0, room)) {
        QFile file(path);
        // The bytes start out absent. A file that cannot be opened therefore reaches the state
        // with no bytes at all, which differs from an empty file, whose bytes are present with
        // length zero.
        chat_composer::PickedFile picked{QFileInfo(path).fileName(), std::nullopt, false};
        // A file over the limit is refused by its size, never read whole.
        if (file.size() > chat_composer::kMaxFileBytes) {
            picked.oversize = true;
        } else if (file.open(QIODevice::ReadOnly)) {
            picked.bytes = file.readAll();
        }
        files.push_back(std::move(picked));
    }
    QCoro::Task<void> adding = page->state().addAttachments(std::move(files));
    co_await std::move(adding);
}

// The scrim behind the narrow frame's history drawer, its shade read when painting.
class DrawerScrim final : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> onTap;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QColor shade = design::palette().scrim;
        // A shade that is opaque, or nearly so, would hide the chat completely, so it is thinned
        // to 0.4. A theme shade of 0.5 is used as it is.
        if (shade.alphaF() >= 0.99) {
            shade.setAlphaF(0.4);
        }
        painter.fillRect(rect(), shade);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Accepting the press keeps it from travelling on to the page beneath the scrim.
        event->accept();
        if (onTap) {
            onTap();
        }
    }
};

}  // namespace

// Set this before pages are built. A page built without an opener clears its openProject hook for
// good, while a page built with one looks the opener up at each use and so follows a later
// replacement.
void ChatPage::setProjectOpener(ProjectOpener opener) {
    projectOpener() = std::move(opener);
}

// Some hooks are consulted while a page is being built (openModule, extras, workspaceCard), so
// setting those later does not add them to a page that already stands. offerSetup and
// openCapabilities are looked up when they are needed.
void ChatPage::setAgentHooks(AgentHooks hooks) {
    agentHooksStore() = std::move(hooks);
}

const ChatPage::AgentHooks& ChatPage::agentHooks() {
    return agentHooksStore();
}

// The experience is copied out in the initialiser list because options.state is moved into the
// state further down; after that move the page has to ask m_experience or the state, not the
// options.
ChatPage::ChatPage(Options options, QWidget* parent) : QWidget(parent), m_experience(options.state.experience) {
    setObjectName(QStringLiteral("chat_page"));
    setAccessibleName(pageCopy(m_experience == ZeltoChatExperience::agent ? QStringLiteral("Zelto Agent") : QStringLiteral("Zelto AI")));
    // The lambdas below hold the page through this guarded pointer, and those that reach into it
    // test it first, since timers, dialogs and coroutines can come back after the page has gone.
    QPointer<ChatPage> self(this);
    ChatPageState::Hooks hooks;
    hooks.toast = [](const QString& text) { page_toast::show(text, AppToastType::info); };
    hooks.confirmDelete = [self](QString title) {
        return chat_page_sheets::askToDeleteConversation(QPointer<QWidget>(self.data()), std::move(title));
    };
    hooks.openProject = [self](const QString& key, const QString& name) {
        if (self && projectOpener()) {
            projectOpener()(self, key, name);
        }
    };
    hooks.openUrl = [](const QUrl& url) {
        auto* launcher = platform_services::get<platform::UrlLauncher>();
        return launcher != nullptr && launcher->launch(url);
    };
    hooks.focusComposer = [self] {
        if (self && self->m_input) {
            self->m_input->setFocus();
            self->m_input->moveCursor(QTextCursor::End);
        }
    };
    // The hook is filled in only when a module opener is registered; otherwise it stays an empty
    // function, which can be told apart from one that was called and failed.
    if (agentHooks().openModule) {
        hooks.openAgentModule = [self](boost::json::object payload) {
            return agentHooks().openModule(QPointer<QWidget>(self.data()), std::move(payload));
        };
    }
    // Backend and answer rules go together: an injected backend brings the rules from the options,
    // and without one both come from the service. The pointer is copied here, not moved, because
    // the next line tests it again.
    std::shared_ptr<ChatPageBackend> backend = options.backend ? options.backend : chat_page_service::makeBackend();
    ChatPageState::AnswerRules rules = options.backend ? options.rules : chat_page_service::answerRules();
    // With no opener registered the hook goes back to empty instead of staying a function that
    // silently does nothing.
    if (!hooks.openProject || !projectOpener()) {
        hooks.openProject = {};
    }
    // The voice hooks are handed to the state before the voice controller is created, so each of
    // them tests m_voice and answers false, or with a finished task, until it exists.
    hooks.voiceLive = [self] { return self && self->m_voice && self->m_voice->isLive(); };
    hooks.voiceConnecting = [self] { return self && self->m_voice && self->m_voice->phase() == AgentVoicePhase::connecting; };
    hooks.submitVoicePrompt = [self](const QString& text) { return self && self->m_voice && self->m_voice->submitPrompt(text); };
    hooks.stopVoice = [self] { return self && self->m_voice ? self->m_voice->stop() : stopped(); };
    // The question just sent, and its answer when it arrives, come into view (unless the user moved the
    // list meanwhile); an opened conversation shows its end. Nothing else moves the list.
    hooks.scrollAnchorToTop = [self] {
        if (!self) {
            return;
        }
        // Scrolling waits for the next turn of the event loop, so that the change which adds the
        // message can reach the list first. Whether the user has scrolled is asked inside the
        // timer, so a move made in between still counts. m_messages is tested because the state
        // exists before the list does.
        QTimer::singleShot(0, self.data(), [self] {
            if (self && self->m_messages && !self->m_state->userScrolled()) {
                self->m_messages->scrollToMessage(self->m_state->lastUserIndex());
            }
        });
    };
    hooks.scrollToEnd = [self] {
        if (!self) {
            return;
        }
        QTimer::singleShot(0, self.data(), [self] {
            if (self && self->m_messages) {
                // The move to the end is spread over 280 milliseconds. Unlike the anchor hook
                // above, it does not ask whether the user has scrolled.
                self->m_messages->scrollToBottom(std::chrono::milliseconds(280));
            }
        });
    };
    m_state = std::make_unique<ChatPageState>(std::move(options.state), std::move(backend), std::move(hooks), std::move(rules));
    // Spoken turns are answered through the page's send path; the controller goes before the state.
    m_voice = std::make_unique<ZeltoAgentVoice>(
        [state = m_state.get()](QString question) { return state->answerVoice(std::move(question)); }, m_state->isAgent(),
        options.voiceRepository ? options.voiceRepository : std::make_shared<ZeltoChatRepository>(), options.voiceTransports);

    // The page's own option wins over the configuration. It is settled before the widgets are
    // built, because buildTopBar() picks its layout by it, and the model picker and the reduced
    // bar depend on it later.
    m_appBar = options.useGlobalAppBar.value_or(ZeltoAiConfig::instance().useGlobalAppBar());
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    root->addLayout(row, 1);
    ChatHistoryPanel::Callbacks history;
    // In the desktop frame nothing happens here: placeHistory() clears m_drawerOpen at that width,
    // so the panel beside the chat stays open when a conversation is chosen.
    history.done = [self] {
        if (self && self->m_drawerOpen) {
            self->m_drawerOpen = false;
            self->placeHistory();
        }
    };
    history.more = [self] {
        if (self) {
            if (self->m_drawerOpen) {
                self->m_drawerOpen = false;
                self->placeHistory();
            }
            chat_page_sheets::showMoreSheet(self);
        }
    };
    history.capabilities = [self] {
        if (self) {
            if (self->m_drawerOpen) {
                self->m_drawerOpen = false;
                self->placeHistory();
            }
            self->openCapabilities();
        }
    };
    m_history = new ChatHistoryPanel(*m_state, std::move(history), this);
    m_history->setFixedWidth(kHistoryWidth);
    row->addWidget(m_history);
    // Kept for placeHistory(), which takes the history panel out of this row in the narrow frame
    // and puts it back at index 0 in the desktop one.
    m_row = row;
    // The narrow frame's drawer lies over the chat behind a scrim; a tap on the scrim closes it.
    auto* scrim = new DrawerScrim(this);
    m_drawerScrim = scrim;
    m_drawerScrim->setObjectName(QStringLiteral("chat_history_scrim"));
    m_drawerScrim->hide();
    scrim->onTap = [self] {
        if (self && self->m_drawerOpen) {
            self->m_drawerOpen = false;
            self->placeHistory();
        }
    };

    auto* paneHolder = new QWidget(this);
    auto* holderRow = new QHBoxLayout(paneHolder);
    holderRow->setContentsMargins(12, 8, 12, 8);
    auto* pane = new QWidget(paneHolder);
    pane->setObjectName(QStringLiteral("chat_pane"));
    // At most 980 wide, at the top centre of the room beside the history.
    pane->setMaximumWidth(kPaneMaxWidth);
    // The room past 980 is shared by the two sides (a widget aligned in its cell would take only its
    // size hint).
    pane->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // With factors of 1, 1000 and 1 the pane takes nearly all the room until it meets its maximum:
    // of 800 it gets about 798. Of 1200 it stops at 980, and the remaining 220 is shared as 110 on
    // each side.
    holderRow->addStretch(1);
    holderRow->addWidget(pane, 1000);
    holderRow->addStretch(1);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Both layouts are passed on, because the page app bar goes into the root above everything
    // while the other form goes into the pane's own column.
    buildTopBar(column, root);
    if (m_state->isAgent()) {
        // The insight the conversation discusses, when it came from one.
        m_insightLine = new QWidget(pane);
        m_insightLine->setObjectName(QStringLiteral("agent-insight-context"));
        auto* insightRow = new QHBoxLayout(m_insightLine);
        insightRow->setContentsMargins(4, 0, 4, 0);
        insightRow->setSpacing(6);
        insightRow->addWidget(
            KivoIconButton::decoration(QStringLiteral("location_on"), 18, 16, m_insightLine), 0,
            Qt::AlignTop);
        // The line starts empty and hidden. refresh() fills it, and tests m_insightLine for null
        // first because the AI experience does not build it.
        m_insightText = page_text::clamped(QString(), page_text::Role::secondary, 2, m_insightLine);
        m_insightText->setObjectName(QStringLiteral("agent_insight_text"));
        insightRow->addWidget(m_insightText, 1);
        m_insightLine->hide();
        column->addWidget(m_insightLine);
    }
    QPointer<QWidget> extras;
    if (m_state->isAgent() && agentHooks().extras) {
        // The widget made by the hook is remembered twice: in the guarded local for the workspace
        // card factory below, and in m_extras for openCapabilities().
        extras = agentHooks().extras(this, pane);
        m_extras = extras;
        column->addWidget(extras);
    }

    m_messages = new ChatMessageList(pane);
    m_messages->setObjectName(QStringLiteral("chat_messages"));
    m_messages->setAccessibleName(pageCopy(QStringLiteral("Conversation")));
    m_messages->setExperience(m_experience);
    m_messages->setModeTitle([self](const QString& key) { return self ? self->m_state->modeTitle(key) : QString(); });
    if (extras && agentHooks().workspaceCard) {
        // The factory may be called long after this point. If the extras widget has gone by then
        // it hands back an empty widget instead of a null pointer.
        m_messages->setWorkspaceCardFactory([extras](QWidget* parent) -> QWidget* {
            return extras ? agentHooks().workspaceCard(extras, parent) : new QWidget(parent);
        });
    }
    // The list's signals are passed straight to the state, which decides what they mean; the page
    // itself changes nothing here and is redrawn through the state's change notice.
    connect(m_messages, &ChatMessageList::chipTapped, this, [self](const QString& value) {
        if (self) {
            self->m_state->onChip(value);
        }
    });
    connect(m_messages, &ChatMessageList::actionTriggered, this, [self](const ActionButton& button) {
        if (self) {
            self->m_state->onAction(button);
        }
    });
    // The state is told of the user's scrolling, and the scrollAnchorToTop hook asks that same
    // state before it moves the list.
    connect(m_messages, &ChatMessageList::userScrolled, this, [self] {
        if (self) {
            self->m_state->userScrolledWhileBusy();
        }
    });
    connect(m_messages, &ChatMessageList::projectOpened, this, [self](const QString& key) {
        if (self) {
            self->m_state->openProject(key);
        }
    });
    // The chat content, which the voice stage covers with the voice workspace while a session is live.
    auto* chatContent = new QWidget(pane);
    auto* contentColumn = new QVBoxLayout(chatContent);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(8);
    contentColumn->addWidget(m_messages, 1);
    buildControls(contentColumn);
    // The stage takes the chat content as the thing it covers, so the list and the controls are
    // put into chatContent rather than into the pane. The title is handed over for the agent only;
    // the AI experience passes none.
    column->addWidget(new ZeltoVoiceStage(*m_voice, chatContent, m_state->isAgent(),
                                          m_state->isAgent() ? std::optional<QString>(m_state->modeTitle(QString())) : std::nullopt,
                                          pane),
                      1);
    row->addWidget(paneHolder, 1);

    // Subscribed only now, because refresh() touches nearly every widget built above, and before
    // start(), so that changes made by start() are not missed.
    m_subscription = m_state->onChanged([self] {
        if (self) {
            self->refresh();
        }
    });
    // The composer gives up the keyboard focus as soon as a session is live. The buttons are then
    // updated through refreshVoice(), without the full refresh(), and the state is told last so
    // that it can react to the new phase.
    m_voiceSubscription = m_voice->onChanged([self] {
        if (self) {
            if (self->m_voice->isLive() && self->m_input->hasFocus()) {
                self->m_input->clearFocus();
            }
            self->refreshVoice();
            self->m_state->voiceChanged();
        }
    });
    // Going to the background ends a voice session; coming back does not restart it.
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this, [self](AppLifecycleState state) {
        if (self && (state == AppLifecycleState::paused || state == AppLifecycleState::hidden ||
                     state == AppLifecycleState::detached)) {
            detach(self->m_voice->stop());
        }
    });
    m_state->start();
    // One explicit refresh gives the widgets their first values even if start() announced no
    // change. placeHistory() then settles whether the panel stands in the row or waits as a
    // drawer.
    refresh();
    placeHistory();
    if (!m_state->isAgent() && options.offerGuide) {
        ZeltoGuideLauncher::maybeShowFirstTime(this, QStringLiteral("agent_ai"));
    }
    // After the first frame the agent offers its set-up; a queued launch prompt starts a voice session
    // instead, which takes the prompt once live (or the prompt goes as text when the session fails).
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->m_state->isAgent()) {
            return;
        }
        if (!self->m_state->pendingVoiceTexts().isEmpty()) {
            detach(self->m_voice->start(DesignContext::instance().isArabic() ? QStringLiteral("ar") : QStringLiteral("en")));
        } else if (agentHooks().offerSetup) {
            agentHooks().offerSetup(self);
        }
    });
}

void ChatPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Asked again at each showing, because the page's place on a page stack can have changed since
    // it was built or last shown.
    refreshBack();
    // After the frame that shows it, the page counts as on screen (the edge dock stands aside).
    QPointer<ChatPage> self(this);
    // Visibility is tested once more inside the timer. A page shown and hidden within one turn has
    // already had its hideEvent(), and counting it afterwards would leave it counted while off
    // screen.
    QTimer::singleShot(0, this, [self] {
        if (self && self->isVisible()) {
            self->setPresenceCounted(true);
        }
    });
}

void ChatPage::hideEvent(QHideEvent* event) {
    // A section page the workspace keeps behind another is no longer on screen: the dock comes back.
    setPresenceCounted(false);
    QWidget::hideEvent(event);
}

// The guard pairs each add with one remove. Showing twice adds once, and a page that is hidden and
// then destroyed calls this with false two times, of which only the first removes anything.
void ChatPage::setPresenceCounted(bool counted) {
    if (counted == m_presenceCounted) {
        return;
    }
    m_presenceCounted = counted;
    counted ? presenceOf(m_experience).add() : presenceOf(m_experience).remove();
}

// The presence is given back here for a page destroyed while still on screen. Each subscription is
// cut before its source is ended, so that a last change notice does not refresh a page being taken
// down. Voice is disposed before the state is reset, because its answer function holds a bare
// pointer to that state.
ChatPage::~ChatPage() {
    setPresenceCounted(false);
    // The voice session ends with the page.
    m_voiceSubscription = {};
    m_voice->dispose();
    // The state writes the draft back with the composer's text.
    m_subscription = {};
    m_state.reset();
}

// The limit itself belongs to the desktop frame: 1100 counts, 1099 does not. The width is the
// page's own, not the window's, so a page embedded in a narrow panel gets the drawer even on a
// wide screen.
bool ChatPage::desktopFrame() const {
    return width() >= kDesktopFrom;
}

namespace {

// The credit balance's faint accent box, its colour read when painting.
class CreditBox final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = design::palette().primary;
        fill.setAlphaF(0.10);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        // Drawn half a pixel inside the widget so that the smoothed edge is not clipped. A radius
        // of half the height makes the ends full half-circles at any height.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
};

// The page app bar's background: the surface at 92 % in the AI experience; a glass panel without
// corners in the agent's.
class ChatAppBar final : public QWidget {
public:
    ChatAppBar(bool agent, QWidget* parent) : QWidget(parent), m_agent(agent) {
        if (m_agent) {
            glass_panel::Options glass;
            glass.borderRadius = 0;
            // The glass lies outside the bar's layout, as a child lowered beneath the controls. It
            // lets mouse events through to what is around it, and it has no size of its own here:
            // resizeEvent() stretches it over the bar.
            auto* panel = glass_panel::glassPanelV2(new QWidget(), glass, this);
            panel->setObjectName(QStringLiteral("chat_app_bar_glass"));
            panel->setAttribute(Qt::WA_TransparentForMouseEvents);
            panel->lower();
            m_glass = panel;
        }
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (m_glass != nullptr) {
            m_glass->setGeometry(rect());
        }
    }
    void paintEvent(QPaintEvent*) override {
        // The agent's bar paints nothing itself, because the glass child draws the background. A
        // fill here would show through the glass.
        if (m_agent) {
            return;
        }
        QPainter painter(this);
        QColor fill = design::palette().surface;
        fill.setAlphaF(0.92);
        painter.fillRect(rect(), fill);
    }

private:
    bool m_agent;
    QWidget* m_glass = nullptr;
};

}  // namespace

// The controls are created first and placed last, in one of two forms: the app bar across the
// page, which returns early, or a row at the top of the pane. They start as children of the page,
// and adding them to a layout moves them to the bar widget.
void ChatPage::buildTopBar(QVBoxLayout* pane, QVBoxLayout* root) {
    QPointer<ChatPage> self(this);
    QWidget* barWidget = nullptr;
    if (m_appBar) {
        // The page app bar across the frame, 54 high.
        barWidget = new ChatAppBar(m_state->isAgent(), this);
        barWidget->setObjectName(QStringLiteral("chat_app_bar"));
        barWidget->setFixedHeight(54);
    } else {
        barWidget = new QWidget(this);
        barWidget->setObjectName(QStringLiteral("chat_top_bar"));
    }
    toast_clearance::keepClearOf(barWidget);
    auto* bar = new QHBoxLayout(barWidget);
    bar->setContentsMargins(0, 0, m_appBar ? 4 : 0, 0);
    bar->setSpacing(8);
    // Back, when the page stands on a page stack it can go back from (never at a section's root).
    m_backButton = new ZeltoBackButton(44, this);
    m_backButton->setObjectName(QStringLiteral("chat_back"));
    m_backButton->setToolTip(pageCopy(QStringLiteral("Back")));
    m_backButton->setAccessibleName(pageCopy(QStringLiteral("Back")));
    m_backButton->hide();
    // Shown or hidden by refreshBack(); it starts hidden because the page is not yet on any stack
    // while it is being built.
    connect(m_backButton, &TapControl::tapped, this, [self] {
        if (self) {
            page_navigation::safePop(self);
        }
    });
    m_historyButton = new ChatCircleButton(QStringLiteral("menu"), pageCopy(QStringLiteral("History")), this);
    m_historyButton->setObjectName(QStringLiteral("chat_history_button"));
    connect(m_historyButton, &TapControl::tapped, this, [self] {
        if (self) {
            // The tap flips the flag and leaves the rest to placeHistory(), which moves, raises or
            // hides panel and scrim to match it.
            self->m_drawerOpen = !self->m_drawerOpen;
            self->placeHistory();
        }
    });
    m_modeButton = new ChatPickerFace(this);
    m_modeButton->setObjectName(QStringLiteral("chat_mode_picker"));
    connect(m_modeButton, &TapControl::tapped, this, [self] {
        if (self) {
            self->openModeMenu();
        }
    });
    // The credit balance: a coin and the whole number, no action.
    m_credits = new CreditBox(this);
    m_credits->setObjectName(QStringLiteral("chat_credits"));
    auto* creditRow = new QHBoxLayout(m_credits);
    creditRow->setContentsMargins(8, 2, 10, 2);
    creditRow->setSpacing(4);
    // A picture of what the number counts, not a button: named so that the balance reads as credits.
    auto* coin = KivoIconButton::decoration(QStringLiteral("paid"), 22, 16, m_credits,
                                            pageCopy(QStringLiteral("AI credits")));
    coin->setObjectName(QStringLiteral("chat_credits_coin"));
    // In the accent colour of the theme in force.
    coin->setColor(design::palette().primaryText);
    // The icon holds a fixed colour, so it is set again when the design changes. With the coin as
    // the connection's context, the link ends when the coin is deleted.
    connect(&DesignContext::instance(), &DesignContext::changed, coin, [coin] { coin->setColor(design::palette().primaryText); });
    creditRow->addWidget(coin);
    m_creditText = page_text::label(QString(), page_text::Role::strong, m_credits);
    // A function rather than a stored font, so that each call reads the theme in force at that
    // moment, both now and after a design change.
    const auto creditFont = [] { return design::font(design::theme().text.labelMedium.withSize(12).withWeight(700)); };
    m_creditText->setFont(creditFont());
    connect(&DesignContext::instance(), &DesignContext::changed, m_creditText, [label = m_creditText, creditFont] {
        label->setFont(creditFont());
    });
    creditRow->addWidget(m_creditText);
    // The experiences have different controls: the model picker, and in the app bar the help
    // button, belong to the AI; the capabilities button belongs to the agent. Those not built are
    // null, which is why the placing code below and refreshVoice() test for null.
    if (!m_state->isAgent()) {
        m_modelButton = new ChatPickerFace(this);
        m_modelButton->setObjectName(QStringLiteral("chat_model_picker"));
        connect(m_modelButton, &TapControl::tapped, this, [self] {
            if (self) {
                self->openModelMenu();
            }
        });
        if (m_appBar) {
            // The contextual guide, in the page app bar only.
            m_helpButton = new ChatCircleButton(QStringLiteral("help_outline"), pageCopy(QStringLiteral("Help")), this);
            m_helpButton->setObjectName(QStringLiteral("chat_help"));
            connect(m_helpButton, &TapControl::tapped, this, [self] {
                if (self) {
                    self->showHelp();
                }
            });
        }
    } else {
        m_capabilitiesButton = new ChatCircleButton(QStringLiteral("apps"), pageCopy(QStringLiteral("All capabilities")), this);
        m_capabilitiesButton->setObjectName(QStringLiteral("chat_all_capabilities"));
        connect(m_capabilitiesButton, &TapControl::tapped, this, [self] {
            if (self) {
                self->openCapabilities();
            }
        });
    }
    m_moreButton = new ChatCircleButton(QStringLiteral("more_vert"), pageCopy(QStringLiteral("More")), this);
    m_moreButton->setObjectName(QStringLiteral("chat_more"));
    connect(m_moreButton, &TapControl::tapped, this, [self] {
        if (self) {
            self->openMoreMenu();
        }
    });
    const auto add = [bar](QWidget* control) {
        if (control != nullptr) {
            bar->addWidget(control, 0, Qt::AlignVCenter);
        }
    };
    if (m_appBar) {
        // The leading area (Back, then History in the narrow frame), 4 before the title, the title,
        // then the actions: the capabilities or the guide, the credits, the model, "More"; 4 at the end.
        bar->setSpacing(0);
        m_leading = new QWidget(barWidget);
        m_leading->setObjectName(QStringLiteral("chat_app_bar_leading"));
        auto* leading = new QHBoxLayout(m_leading);
        leading->setContentsMargins(4, 0, 4, 0);
        leading->setSpacing(4);
        leading->addWidget(m_backButton, 0, Qt::AlignVCenter);
        leading->addWidget(m_historyButton, 0, Qt::AlignVCenter);
        leading->addStretch(1);
        // The back button of 44 with a margin of 4 on either side makes 52. refreshLeading()
        // widens the area when the history button stands there too.
        m_leading->setFixedWidth(52);
        add(m_leading);
        bar->addSpacing(4);
        add(m_modeButton);
        bar->addStretch(1);
        bar->addSpacing(8);
        auto* actions = new QHBoxLayout();
        actions->setContentsMargins(0, 0, 0, 0);
        actions->setSpacing(8);
        for (QWidget* control : {static_cast<QWidget*>(m_capabilitiesButton), static_cast<QWidget*>(m_helpButton), m_credits,
                                 static_cast<QWidget*>(m_modelButton), static_cast<QWidget*>(m_moreButton)}) {
            if (control != nullptr) {
                actions->addWidget(control, 0, Qt::AlignVCenter);
            }
        }
        bar->addLayout(actions);
        // Index 0 puts the bar above the row that holds history and chat, so it spans both. In the
        // other form below, the bar belongs to the pane and stands beside the history.
        root->insertWidget(0, barWidget);
        return;
    }
    add(m_backButton);
    add(m_historyButton);
    add(m_modeButton);
    bar->addStretch(1);
    {
        add(m_credits);
        add(m_modelButton);
        add(m_capabilitiesButton);
        add(m_moreButton);
        pane->addWidget(barWidget);
    }
}

// Reached from the bar's button and from the history panel's row. It does nothing unless the page
// has an extras widget and a hook is registered, so the callers need no test of their own.
void ChatPage::openCapabilities() {
    if (m_extras != nullptr && agentHooks().openCapabilities) {
        agentHooks().openCapabilities(m_extras);
    }
}

void ChatPage::buildControls(QVBoxLayout* content) {
    QPointer<ChatPage> self(this);
    // Voice notice, image bars, suggestion and composer, together at most 80 % of the content's height;
    // the voice notice at most 20 % of it.
    auto* area = new ChatControlsArea(content->parentWidget(), [self](int contentHeight) {
        if (self && self->m_voiceNotice) {
            self->m_voiceNotice->setMaximumHeight(contentHeight / 5);
        }
    });
    auto* controls = new QWidget(area);
    auto* pane = new QVBoxLayout(controls);
    pane->setContentsMargins(0, 0, 0, 0);
    pane->setSpacing(content->spacing());
    // The failure notice of a voice session that ended.
    auto* voiceScroll = new QScrollArea(this);
    voiceScroll->setObjectName(QStringLiteral("voice_error_scroll"));
    voiceScroll->setWidgetResizable(true);
    voiceScroll->setFrameShape(QFrame::NoFrame);
    voiceScroll->setFocusPolicy(Qt::NoFocus);
    voiceScroll->viewport()->setAutoFillBackground(false);
    // The bar is built on the voice controller, which the constructor therefore creates before it
    // builds the controls.
    voiceScroll->setWidget(new ZeltoAgentVoiceBar(*m_voice, m_state->isAgent(), voiceScroll));
    glass_panel::Options voicePanel;
    voicePanel.borderRadius = 20;
    voicePanel.padding = QMargins(12, 8, 12, 8);
    m_voiceNotice = glass_panel::glassPanelV2(voiceScroll, voicePanel, this);
    pane->addWidget(m_voiceNotice);
    // The image bars and the suggestion below get empty holders with a fixed place above the
    // composer. refreshControls() deletes and rebuilds what is inside them, so the order of the
    // controls is not disturbed.
    m_imageBars = new QWidget(this);
    m_imageBars->setLayout(new QVBoxLayout());
    m_imageBars->layout()->setContentsMargins(0, 0, 0, 0);
    pane->addWidget(m_imageBars);
    m_suggestion = new QWidget(this);
    m_suggestion->setLayout(new QVBoxLayout());
    m_suggestion->layout()->setContentsMargins(0, 0, 0, 0);
    pane->addWidget(m_suggestion);

    auto* composer = SectionCard::panel(this, 6, 20);
    composer->setObjectName(QStringLiteral("chat_composer"));
    if (m_state->isAgent()) {
        // The attachments waiting for the next message.
        m_attachmentStrip = new QWidget(composer);
        m_attachmentStrip->setObjectName(QStringLiteral("chat_attachment_strip"));
        m_attachmentStrip->setFixedHeight(38);
        m_attachmentStrip->setLayout(new QHBoxLayout());
        m_attachmentStrip->layout()->setContentsMargins(0, 0, 0, 0);
        composer->addWidget(m_attachmentStrip);
    }
    auto* line = new QHBoxLayout();
    line->setSpacing(8);
    if (m_state->isAgent()) {
        m_attach = new KivoIconButton(QStringLiteral("attach_file"), pageCopy(QStringLiteral("Attach image or document")), 40, 20, composer);
        m_attach->setObjectName(QStringLiteral("chat_attach"));
        connect(m_attach, &TapControl::tapped, this, [self] {
            if (self) {
                detach(pickAttachments(self));
            }
        });
        line->addWidget(m_attach, 0, Qt::AlignBottom);
    }
    m_input = new QPlainTextEdit(composer);
    m_input->setObjectName(QStringLiteral("chat_input"));
    m_input->setAccessibleName(pageCopy(QStringLiteral("Message")));
    m_input->setFrameShape(QFrame::NoFrame);
    m_input->setFixedHeight(44);
    m_input->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of typing a tab character, so the keyboard can
    // leave the composer.
    m_input->setTabChangesFocus(true);
    m_input->viewport()->setAutoFillBackground(false);
    m_input->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    // The state's draft goes in before textChanged is connected, so it is not reported back to the
    // state as if the user had typed it.
    m_input->setPlainText(m_state->input());
    m_input->installEventFilter(this);
    // If the state answers setInput() with a change notice, refresh() finds the same text in both
    // places and leaves the field and its cursor alone, so the two do not chase each other.
    connect(m_input, &QPlainTextEdit::textChanged, this, [self] {
        if (self) {
            self->fitComposer();
            self->m_state->setInput(self->m_input->toPlainText());
        }
    });
    line->addWidget(m_input, 1);
    m_send = new ChatSendButton(QStringLiteral("arrow_upward"), pageCopy(QStringLiteral("Send message")), composer);
    m_send->setObjectName(QStringLiteral("chat_send"));
    connect(m_send, &TapControl::tapped, this, [self] {
        if (self) {
            self->m_state->sendComposer();
        }
    });
    // Created without a label: refreshVoice() supplies tooltip and accessible name, which depend
    // on the experience and the mode.
    m_voiceButton = new KivoIconButton(QStringLiteral("mic"), QString(), 42, 22, composer);
    m_voiceButton->setObjectName(m_state->isAgent() ? QStringLiteral("agent_voice_start") : QStringLiteral("ai_voice_start"));
    connect(m_voiceButton, &TapControl::tapped, this, [self] {
        if (self) {
            detach(self->m_voice->start(DesignContext::instance().isArabic() ? QStringLiteral("ar") : QStringLiteral("en")));
        }
    });
    // Voice and send are aligned to the bottom, so they stay beside the last line as the field
    // grows upwards.
    line->addWidget(m_voiceButton, 0, Qt::AlignBottom);
    line->addWidget(m_send, 0, Qt::AlignBottom);
    composer->body()->addLayout(line);
    if (m_state->isAgent()) {
        // A small lock and the privacy line, on one line cut with an ellipsis.
        auto* footer = new QWidget(composer);
        footer->setObjectName(QStringLiteral("chat_composer_footer"));
        auto* footerRow = new QHBoxLayout(footer);
        footerRow->setContentsMargins(4, 0, 4, 0);
        footerRow->setSpacing(6);
        footerRow->addWidget(KivoIconButton::decoration(QStringLiteral("lock_outline"), 14, 12, footer), 0, Qt::AlignVCenter);
        auto* privacy = page_text::clamped(pageCopy(QStringLiteral("Private ZELTO workspace • changes always need your approval")),
                                           page_text::Role::small, 1, footer);
        privacy->setObjectName(QStringLiteral("chat_composer_footer_text"));
        footerRow->addWidget(privacy, 1);
        composer->addWidget(footer);
    } else {
        // Centred, at most two lines.
        auto* footer = new QWidget(composer);
        footer->setObjectName(QStringLiteral("chat_composer_footer"));
        auto* centred = new QHBoxLayout(footer);
        centred->setContentsMargins(4, 0, 4, 0);
        auto* notice = page_text::clamped(pageCopy(QStringLiteral("AI can make mistakes. Review important details.")),
                                          page_text::Role::small, 2, footer);
        notice->setObjectName(QStringLiteral("chat_composer_footer_text"));
        centred->addStretch(1);
        centred->addWidget(notice);
        centred->addStretch(1);
        composer->addWidget(footer);
    }
    pane->addWidget(composer);
    area->setControls(controls);
    content->addWidget(area);
}

// Watches the composer for two things: whether an input method is in the middle of a word, and
// whether Enter should send. Events not consumed here go on to the text field as usual.
bool ChatPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_input && event->type() == QEvent::InputMethod) {
        // Preedit text is what an input method shows before it is committed. While there is some,
        // Enter belongs to the input method; the event that commits or cancels the word arrives
        // with an empty preedit and clears the flag.
        m_composing = !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty();
    }
    if (watched == m_input && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        chat_composer::KeyPress press;
        press.agent = m_state->isAgent();
        // The main Return key and the keypad's Enter have separate codes and are treated alike.
        press.enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        press.autoRepeat = key->isAutoRepeat();
        press.shift = key->modifiers().testFlag(Qt::ShiftModifier);
        press.composing = m_composing;
        if (chat_composer::enterSends(press)) {
            m_state->sendComposer();
            // Returning true swallows the key press; otherwise the field would also insert a line
            // break after the message was sent.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ChatPage::fitComposer() {
    // One to six lines, at most 140 high; it scrolls beyond that.
    const int lines = std::clamp(static_cast<int>(m_input->document()->size().height()), 1, 6);
    // At a line spacing of 18, one line gives 38 and is raised to 44, three lines give 74 and six
    // give 128. At a spacing of 24, six lines would need 164 and are held at 140.
    const int height = std::clamp(lines * m_input->fontMetrics().lineSpacing() + 20, 44, 140);
    if (m_input->height() != height) {
        m_input->setFixedHeight(height);
    }
    // The unclamped line count is read again here, because lines stops at 6 and could not tell six
    // lines from seven.
    const bool scrolls = static_cast<int>(m_input->document()->size().height()) > 6;
    m_input->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Crossing the desktop limit changes the history's place and the model picker's form, so both are
// worked out again at each new size.
void ChatPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeHistory();
    refreshModelFace();
}

void ChatPage::refreshModelFace() {
    if (m_modelButton == nullptr) {
        return;
    }
    const bool busy = m_state->busy();
    const bool automatic = m_state->modelKey() == QLatin1String("auto");
    // The face names the model untranslated ("Auto" in Arabic too); its description is in the language.
    const QString label = m_state->modelLabel(m_state->modelKey());
    // An automatic choice shows the fixed word on the face, while the accessible description below
    // uses the state's label and falls back to the translated word when that label is empty.
    const QString faceLabel = automatic ? QStringLiteral("Auto") : label;
    // A labelled pill in the page form of the top bar in the desktop frame; a circle in the narrow frame,
    // in the embedded panel's bar and in the app bar.
    if (!m_appBar && desktopFrame() && !ZeltoChatPanel::contains(this)) {
        m_modelButton->setPill(QStringLiteral("memory"), faceLabel, 160);
    } else {
        m_modelButton->setCircle(automatic ? QStringLiteral("auto_awesome") : QStringLiteral("memory"));
    }
    m_modelButton->setToolTip(chat_page_sheets::modelTooltip(*m_state));
    m_modelButton->setAccessibleName(pageCopy(QStringLiteral("AI model")));
    m_modelButton->setAccessibleDescription(label.isEmpty() ? pageCopy(QStringLiteral("Auto")) : label);
    m_modelButton->setInteractive(!busy);
    m_modelButton->setEnabled(!busy);
}

// Brings panel, scrim and history button into line with the page's width and m_drawerOpen. It can
// be called at any time, since it checks where the panel is before moving it. Callers change the
// flag first and then call it.
void ChatPage::placeHistory() {
    const bool desktop = desktopFrame();
    if (desktop) {
        // Widening the page forgets an open drawer, so narrowing it again starts with the drawer
        // closed.
        m_drawerOpen = false;
    }
    // Beside the chat in the desktop frame; the narrow frame's drawer over it, on the surface colour.
    const bool inRow = m_row->indexOf(m_history) >= 0;
    if (desktop && !inRow) {
        m_row->insertWidget(0, m_history);
    } else if (!desktop && inRow) {
        // Leaving the layout does not change the panel's parent: it stays a child of the page,
        // which allows it to be positioned by hand below.
        m_row->removeWidget(m_history);
    }
    m_history->setDrawer(!desktop);
    if (!desktop && m_drawerOpen) {
        m_drawerScrim->setGeometry(rect());
        m_drawerScrim->show();
        // The scrim is raised first and the panel after it, which leaves the panel on top, the
        // scrim under it and the chat beneath both.
        m_drawerScrim->raise();
        // The drawer stands at the start edge. On a page 800 wide that is x = 0 from left to
        // right, and 800 - 290 = 510 from right to left.
        const int x = layoutDirection() == Qt::RightToLeft ? width() - kHistoryWidth : 0;
        m_history->setGeometry(x, 0, kHistoryWidth, height());
        m_history->raise();
    } else {
        m_drawerScrim->hide();
    }
    m_history->setVisible(desktop || m_drawerOpen);
    m_historyButton->setVisible(!desktop && !reducedBar());
    // Comes last, because the width of the leading area is worked out from which buttons have just
    // been shown or hidden.
    refreshLeading();
}

void ChatPage::refreshBack() {
    m_backButton->setVisible(!reducedBar() && !page_navigation::hidesBackButton(this) && page_navigation::canGoBack(this));
    refreshLeading();
}

void ChatPage::refreshLeading() {
    if (m_leading != nullptr) {
        // isHidden() reports the button's own setting. isVisible() would be false for both buttons
        // until the page itself is on screen, and the area would be too narrow at first. With both
        // buttons it is 92 wide, otherwise 52.
        m_leading->setFixedWidth(!m_backButton->isHidden() && !m_historyButton->isHidden() ? 92 : 52);
    }
}

// Three things have to hold together: no page app bar, a live voice session and a page inside the
// embedded chat panel. The methods that show bar controls ask here, so they agree on when to hide
// them.
bool ChatPage::reducedBar() const {
    return !m_appBar && m_voice->isLive() && ZeltoChatPanel::contains(this);
}

// Runs on each change notice of the state, so it has to bear being repeated: values are simply set
// again, while the parts that are expensive or hold a cursor are first compared with what is
// shown.
void ChatPage::refresh() {
    const bool busy = m_state->busy();
    const ChatModeOption mode = m_state->currentMode();
    // The agent's picker is a static pill with the experience title; the AI's shows the current mode and
    // opens the list of modes.
    if (m_state->isAgent()) {
        m_modeButton->setPill(QStringLiteral("hub"), m_state->modeTitle(mode.key), 100, false);
    } else {
        m_modeButton->setPill(chat_page_sheets::modeIcon(m_state->modeIconKeyword(mode.key)), m_state->modeTitle(mode.key), 64);
        m_modeButton->setToolTip(pageCopy(QStringLiteral("Mode")));
    }
    m_modeButton->setAccessibleName(pageCopy(QStringLiteral("Mode")));
    m_modeButton->setAccessibleDescription(m_state->modeTitle(mode.key));
    m_modeButton->setInteractive(!busy && !m_state->isAgent());
    // For the agent the picker takes no taps but stays enabled even while busy, as it is a title
    // rather than a control. For the AI both settings follow the busy flag.
    m_modeButton->setEnabled(!busy || m_state->isAgent());
    const CreditInfo& credits = m_state->credits();
    m_credits->setVisible(credits.enabled);
    page_text::setText(m_creditText, QString::number(credits.balance));
    refreshModelFace();
    m_moreButton->setInteractive(!busy);
    // The text is replaced only when the state's differs, as after a send or a prepared prompt;
    // setting it at each refresh would throw the user's cursor about while typing.
    if (m_input->toPlainText() != m_state->input()) {
        // With signals blocked, the new text is not sent back to the state as an edit. That also
        // silences the textChanged handler, so fitComposer() has to be called by hand.
        const QSignalBlocker blocker(m_input);
        m_input->setPlainText(m_state->input());
        m_input->moveCursor(QTextCursor::End);
        fitComposer();
    }
    m_input->setPlaceholderText(m_state->composerHint());
    m_send->setInteractive(m_state->canSend());
    refreshAttachments();
    m_send->setIcon(busy ? QStringLiteral("more_horiz") : QStringLiteral("arrow_upward"));
    if (m_insightLine != nullptr) {
        const std::optional<QString> line = m_state->insightLine(DesignContext::instance().isArabic());
        // The text is touched only when it has changed. Without an insight the line is hidden and
        // the list is told so.
        if (line && m_insightText->text() != *line) {
            m_insightText->setText(*line);
        }
        m_insightLine->setVisible(line.has_value());
        m_messages->setHasInsight(line.has_value());
    }
    refreshContent();
    refreshControls();
    // Comes after the other steps because it has the last word on visibility: the credits shown
    // above are hidden again here when the bar is reduced.
    refreshVoice();
}

// Needs no preceding refresh(): the voice subscription calls it directly, so it reads everything
// afresh from the voice controller and the state.
void ChatPage::refreshVoice() {
    // The voice button while no session is live (dimmed in image mode, where voice cannot answer); the
    // failure notice once a session has ended with one.
    const bool live = m_voice->isLive();
    const bool imageMode = !m_state->isAgent() && m_state->modeKey() == QLatin1String("image");
    QString tip = QStringLiteral("Talk to Zelto AI");
    if (m_state->isAgent()) {
        tip = QStringLiteral("Talk to Zelto Agent");
    } else if (imageMode) {
        tip = QStringLiteral("Voice is available in text modes");
    }
    m_voiceButton->setToolTip(pageCopy(tip));
    m_voiceButton->setAccessibleName(pageCopy(tip));
    m_voiceButton->setVisible(!live);
    const bool reduced = reducedBar();
    refreshBack();
    m_historyButton->setVisible(!reduced && !desktopFrame());
    refreshLeading();
    // In the embedded panel's bar the agent shows an empty space where the picker stands.
    const bool panelBar = !m_appBar && ZeltoChatPanel::contains(this);
    if (panelBar) {
        m_modeButton->parentWidget()->setObjectName(QStringLiteral("assistant_panel_toolbar"));
    }
    m_modeButton->setVisible(!reduced && !(panelBar && m_state->isAgent()));
    m_credits->setVisible(!reduced && m_state->credits().enabled);
    for (QWidget* control : {static_cast<QWidget*>(m_modelButton), static_cast<QWidget*>(m_helpButton)}) {
        if (control != nullptr) {
            control->setVisible(!reduced);
        }
    }
    // Being busy only stops the taps, whereas image mode disables the button altogether.
    m_voiceButton->setInteractive(!m_state->busy() && !imageMode);
    m_voiceButton->setEnabled(!imageMode);
    m_voiceNotice->setVisible(!live && m_voice->notice().has_value());
}

void ChatPage::refreshContent() {
    QPointer<ChatPage> self(this);
    // The start panel of an empty AI conversation follows the mode and the model.
    const QString signature = m_state->modeKey() + QChar(0x1f) + m_state->modelKey() + QChar(0x1f) +
                              QString::number(m_state->effectiveModes().size());
    if (signature != m_startSignature) {
        m_startSignature = signature;
        // The factory is replaced only when the signature changes, so ordinary change notices,
        // such as those for a streaming answer, leave the start panel alone. Mode, modes and model
        // are read from the state when the factory runs, not when it is set.
        m_messages->setStartPanelFactory([self](QWidget* parent) -> QWidget* {
            if (!self) {
                return new QWidget(parent);
            }
            ZeltoAiWorkspace::Callbacks callbacks;
            callbacks.onMode = [self](const QString& key) {
                if (self) {
                    self->m_state->chooseMode(key);
                }
            };
            callbacks.onPrompt = [self](const QString& prompt) {
                if (self) {
                    self->m_state->preparePrompt(prompt);
                }
            };
            ChatPageState& state = *self->m_state;
            return new ZeltoAiWorkspace(state.modeKey(), state.effectiveModes(), state.modelLabel(state.modelKey()), std::move(callbacks),
                                        parent);
        });
    }
    m_messages->setModels(m_state->models());
    m_messages->setBusy(m_state->busy());
    m_messages->setMessages(m_state->messages());
}

void ChatPage::refreshAttachments() {
    if (m_attach == nullptr) {
        return;
    }
    // The icon is updated ahead of the signature test, since it costs little and needs no
    // rebuilding of chips.
    m_attach->setIcon(m_state->uploading() ? QStringLiteral("hourglass_empty") : QStringLiteral("attach_file"));
    // The signature is the upload mark followed by the attachment ids: ids 7 and 9 during an
    // upload give "up", "7" and "9". Adding, removing or reordering attachments, or the start or
    // end of an upload, leads to new chips; anything else returns early.
    QStringList signature{m_state->uploading() ? QStringLiteral("up") : QString()};
    for (const AgentAttachmentInfo& attachment : m_state->attachments()) {
        signature << attachment.id;
    }
    const QString now = signature.join(QChar(0x1f));
    if (now == m_attachmentSignature) {
        return;
    }
    m_attachmentSignature = now;
    // The old row is deleted at once, so the strip does not hold two rows under the same name. On
    // the first run nothing is found, and deleting a null pointer does nothing.
    delete m_attachmentStrip->findChild<QWidget*>(QStringLiteral("chat_attachments"), Qt::FindDirectChildrenOnly);
    auto* chips = new QWidget(m_attachmentStrip);
    chips->setObjectName(QStringLiteral("chat_attachments"));
    auto* row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    if (m_state->uploading()) {
        auto* indicator = new ZeltoActivityIndicator(std::nullopt, chips);
        indicator->setObjectName(QStringLiteral("chat_attachments_uploading"));
        indicator->setAccessibleName(pageCopy(QStringLiteral("Uploading…")));
        indicator->setFixedSize(18, 18);
        indicator->setStrokeWidth(2);
        row->addWidget(indicator, 0, Qt::AlignVCenter);
    }
    QPointer<ChatPage> self(this);
    for (const AgentAttachmentInfo& attachment : m_state->attachments()) {
        // A chip: the paper clip, the name (at most 150 wide, cut with an ellipsis), the remove button.
        auto* chip = new ZeltoSurface(ZeltoSurfaceRole::input, ZeltoSurfaceLevel::inset, chips);
        chip->setObjectName(QStringLiteral("chat_attachment"));
        chip->setRadius(15);
        chip->setFixedHeight(32);
        auto* inside = new QHBoxLayout(chip);
        inside->setContentsMargins(10, 0, 2, 0);
        inside->setSpacing(4);
        inside->addWidget(KivoIconButton::decoration(QStringLiteral("attach_file"), 16, 14, chip), 0, Qt::AlignVCenter);
        auto* name = page_text::clamped(attachment.name, page_text::Role::label, 1, chip);
        name->setMaximumWidth(150);
        inside->addWidget(name, 0, Qt::AlignVCenter);
        auto* remove = new KivoIconButton(QStringLiteral("close"), pageCopy(QStringLiteral("Remove")) + QLatin1Char(' ') + attachment.name,
                                          28, 16, chip);
        // The handler keeps its own copy of the attachment. The loop's reference points into the
        // state's list, which may have changed by the time the button is tapped.
        connect(remove, &TapControl::tapped, this, [self, attachment] {
            if (self) {
                detach(self->m_state->removeAttachment(attachment));
            }
        });
        inside->addWidget(remove, 0, Qt::AlignVCenter);
        row->addWidget(chip, 0, Qt::AlignVCenter);
    }
    // The stretch takes up the spare width, so the chips keep their size and gather at the start
    // edge.
    row->addStretch();
    m_attachmentStrip->layout()->addWidget(chips);
    m_attachmentStrip->setVisible(m_state->uploading() || !m_state->attachments().isEmpty());
}

void ChatPage::refreshControls() {
    QPointer<ChatPage> self(this);
    // Image bars, in image mode.
    const bool image = !m_state->isAgent() && m_state->modeKey() == QLatin1String("image");
    // Holds what the bars depend on. With enhancement on, four types and no answer under way, it
    // is the type and the level followed by "14-". The busy mark makes the bars rebuild when an
    // answer starts or ends. Outside image mode the signature is empty, so leaving the mode
    // removes them.
    const QString imageSignature = image ? m_state->imageType() + m_state->imageLevel() + (m_state->imageEnhance() ? u'1' : u'0') +
                                               QString::number(m_state->imageTypes().size()) + (m_state->busy() ? u'b' : u'-')
                                         : QString();
    if (imageSignature != m_imageSignature) {
        m_imageSignature = imageSignature;
        delete m_imageBars->findChild<QWidget*>(QStringLiteral("chat_image_bars"), Qt::FindDirectChildrenOnly);
        if (image) {
            m_imageBars->layout()->addWidget(chat_page_sheets::imageBars(self, m_imageBars));
        }
    }
    m_imageBars->setVisible(image);

    // The suggestion banner.
    const std::optional<QString> suggestion = m_state->pendingSuggestion();
    // A missing suggestion counts as an empty key. When one is withdrawn the key changes, the old
    // banner is deleted and no new one is made.
    const QString key = suggestion.value_or(QString());
    if (key != m_suggestionKey) {
        m_suggestionKey = key;
        delete m_suggestion->findChild<QWidget*>(QStringLiteral("chat_suggestion"), Qt::FindDirectChildrenOnly);
        if (suggestion) {
            m_suggestion->layout()->addWidget(chat_page_sheets::suggestionBanner(self, key, m_suggestion));
        }
    }
    m_suggestion->setVisible(suggestion.has_value());
}

// The menu is placed at the mode button. In the agent experience refresh() makes that button
// ignore taps, so it does not lead here.
void ChatPage::openModeMenu() {
    chat_page_sheets::showModeMenu(this, m_modeButton);
}

void ChatPage::openModelMenu() {
    chat_page_sheets::showModelMenu(this, m_modelButton);
}

void ChatPage::openMoreMenu() {
    // Tested here as well as through the button's interactive flag, so a call that does not come
    // from a tap is refused too.
    if (m_state->busy()) {
        return;
    }
    chat_page_sheets::showMoreMenu(this, m_moreButton);
}

void ChatPage::showGuide() {
    showHelp();
}

void ChatPage::showHelp() {
    // The page is passed as a parameter because a coroutine keeps its parameters in its own frame.
    // The lambda object is gone at the end of this statement, and a captured variable would go
    // with it while the guide is still showing.
    detach([](QPointer<QWidget> context) -> QCoro::Task<void> {
        QCoro::Task<bool> showing = ZeltoGuideLauncher::show(context, QStringLiteral("agent_ai"));
        (void)co_await std::move(showing);
    }(this));
}
