// The agent's views: the set-up dialog (preview, validation without a request, a failed save that keeps
// the dialog and the name, a save that closes it), the capability deck's search and groups, the
// workspace pulse's highlights and loading, the responsible-AI notice's composer request, and the agent
// experience of the chat page (the launch prompt once, the module workflow's answers as toasts).
#include "screens/agent/agent_capability_deck.h"
#include "screens/agent/agent_setup_dialog.h"
#include "screens/agent/agent_workspace_views.h"
#include "screens/agent/responsible_ai_notice.h"
#include "screens/ai_chat/chat_page_state.h"
#include "screens/ai_chat/fake_chat_backend.h"
#include "services/agent/agent_test_support.h"
#include "services/agent/agent_workspace.h"
#include "shell/help_desk_openers.h"
#include "support/manual_clock.h"

#include "kivo/controls/icon_button.h"
#include "kivo/indicators/loaders.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/glass_text_field.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {


// Builds a capability for the deck tests from plain literals. Access and icon are the same for
// each one, so the entries differ in the four texts a test passes and in the prompt made from the
// label.
ZeltoAgentCapability deckCapability(const char* key, const char* label, const char* description, const char* category) {
    ZeltoAgentCapability c;
    c.key = QString::fromLatin1(key);
    c.label = QString::fromLatin1(label);
    c.description = QString::fromLatin1(description);
    c.category = QString::fromLatin1(category);
    // The label has to be set by now, because the prompt is built from it: "Rank leads" becomes
    // "Run Rank leads".
    c.prompt = QStringLiteral("Run ") + c.label;
    c.access = QStringLiteral("read");
    c.icon = QStringLiteral("people");
    return c;
}

// The member order matters: the override takes the clock by reference, so the clock is declared
// first and, since members are destroyed in reverse, outlives it.
class AgentViewsTest : public ::testing::Test {
protected:
    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
};

// One dialog goes through three saves in a row: an invalid name, a valid name the repository
// refuses, then the same name accepted. Each step builds on what the one before left in the field,
// so they cannot be reordered.
TEST_F(AgentViewsTest, TheSetupDialogValidatesWithoutARequestKeepsTheNameOnAFailedSaveAndClosesOnASavedOne) {
    auto repository = std::make_shared<agent_tests::ScriptedAgentRepository>();
    // The hooks treat any account id as the current one and hand back a null preference store, so
    // the test needs neither a signed-in account nor stored settings.
    ZeltoAgentIdentity identity({.repository = repository, .isCurrentAccount = [](qint64) { return true; }, .store = [] {
                                     return static_cast<platform::PreferenceStore*>(nullptr);
                                 }});
    identity.syncAccount(7);
    // The profile only becomes ready once the hand-driven clock has moved; the assertion that
    // follows stops the test here if 200 ms was not enough.
    agent_tests::advanceClock(clock, std::chrono::milliseconds(200));
    ASSERT_EQ(identity.status(), AgentProfileStatus::ready);
    int closed = 0;
    ZeltoAgentSetupDialog dialog(identity, [&closed] { ++closed; });
    dialog.show();
    auto* preview = dialog.findChild<QLabel*>(QStringLiteral("agent_name_preview"));
    auto* error = dialog.findChild<QLabel*>(QStringLiteral("agent_name_error"));
    ASSERT_TRUE(preview && error);
    EXPECT_EQ(dialog.state().title(), QStringLiteral("Name your Agent"));

    QLineEdit* field = dialog.nameField()->lineEdit();
    field->setText(QStringLiteral("N"));
    // QLineEdit emits textEdited for typing but not for setText, so the signal is raised by hand
    // to make the change count as the user's.
    Q_EMIT field->textEdited(field->text());
    // A single letter is no usable name, so the preview stays on the default; "Noor" below does
    // replace it.
    EXPECT_EQ(preview->text(), QStringLiteral("Zelto Agent"));
    dialog.save();
    // The clock is deliberately not moved here: the field's error has to appear without waiting
    // for any answer.
    agent_tests::settle();
    EXPECT_FALSE(dialog.nameField()->error().isEmpty());
    EXPECT_TRUE(repository->savedNames.isEmpty()) << "an invalid name never reaches the server";

    field->setText(QStringLiteral("Noor"));
    Q_EMIT field->textEdited(field->text());
    EXPECT_EQ(preview->text(), QStringLiteral("Noor"));
    repository->saveFails = true;
    Q_EMIT field->returnPressed();  // the keyboard's done action saves like the button
    agent_tests::settle();
    // Settling runs the pending work but leaves the clock alone, so the save is caught still under
    // way. The 200 ms after this line bring the refusal.
    EXPECT_TRUE(dialog.state().saving());
    agent_tests::advanceClock(clock, std::chrono::milliseconds(200));
    EXPECT_FALSE(error->isHidden());
    EXPECT_EQ(error->text(), QStringLiteral("Could not save the name. Check your connection and try again."));
    // The typed name has to survive the refusal, since the retry below saves again without typing
    // anything.
    EXPECT_EQ(field->text(), QStringLiteral("Noor"));
    EXPECT_EQ(closed, 0);

    repository->saveFails = false;
    dialog.save();
    agent_tests::advanceClock(clock, std::chrono::milliseconds(200));
    EXPECT_EQ(closed, 1);
    ASSERT_TRUE(identity.profile().has_value());
    EXPECT_EQ(identity.profile()->displayName, QStringLiteral("Noor"));
}

// Groups follow the first appearance of their category, not the alphabet. "B" leads because
// "leads" comes first in the list, and "brief" joins it even though "map" from "A" stands between
// them, which gives two groups with two entries in the first.
TEST_F(AgentViewsTest, TheDeckSearchesLabelDescriptionAndCategoryAndKeepsTheOrderOfFirstCategories) {
    const QList<ZeltoAgentCapability> capabilities{
        deckCapability("leads", "Rank leads", "Orders your CRM leads", "B"),
        deckCapability("map", "Find projects", "Searches the map", "A"),
        deckCapability("brief", "Daily brief", "Summarises the day", "B"),
    };
    // Stays empty until a tile is activated, so a match further down can only come from the tap.
    std::optional<QString> chosen;
    int closed = 0;
    ZeltoAgentCapabilityDeck deck(capabilities, [&chosen](const ZeltoAgentCapability& c) { chosen = c.key; }, [&closed] { ++closed; });
    ASSERT_EQ(deck.state().groups().size(), 2);
    EXPECT_EQ(deck.state().groups().at(0).category, QStringLiteral("B"));
    EXPECT_EQ(deck.state().groups().at(0).capabilities.size(), 2);

    // The query is trimmed and compared without regard to case: "  crm " finds "leads" through
    // "Orders your CRM leads", as neither its label nor its category "B" contains those letters.
    deck.state().setQuery(QStringLiteral("  crm "));
    ASSERT_EQ(deck.state().groups().size(), 1);
    EXPECT_EQ(deck.state().groups().at(0).capabilities.at(0).key, QStringLiteral("leads"));
    // Widgets released with deleteLater stay children until their deferred delete is handled,
    // which normally waits for the event loop. Flushing those events here keeps findChild from
    // returning a tile of the previous list.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* tile = deck.findChild<CapabilityTile*>(QStringLiteral("agent_capability_leads"));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->accessibleName(), QStringLiteral("Rank leads"));
    tile->activate();
    EXPECT_EQ(chosen, QStringLiteral("leads"));

    deck.state().setQuery(QStringLiteral("nothing like this"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The empty-result text is looked for among all the deck's labels by its wording, so a change
    // to that sentence has to be made here as well.
    bool noMatch = false;
    for (const QLabel* label : deck.findChildren<QLabel*>()) {
        noMatch = noMatch || label->text() == QStringLiteral("No matching capability");
    }
    EXPECT_TRUE(noMatch);
    // The lookup is case-sensitive: "Radar" gets the same fallback glyph as the "unknown" key in
    // the table below.
    EXPECT_EQ(zeltoAgentCapabilityIcon(QStringLiteral("Radar")), QStringLiteral("auto_awesome")) << "keys match exactly";
    EXPECT_EQ(zeltoAgentCapabilityIcon(QStringLiteral("radar")), QStringLiteral("radar"));
    // Each key draws its own picture of the set: a hierarchy for the pipeline, a person with a cog, a
    // shield with a check, a calculator, a head with a brain.
    const std::pair<const char*, const char*> glyphs[] = {
        {"radar", "radar"}, {"people", "groups"}, {"person_edit", "manage_accounts"}, {"pipeline", "account_tree"},
        {"handshake", "handshake"}, {"listing", "real_estate_agent"}, {"map", "map"}, {"language", "public"},
        {"verified", "verified_user"}, {"wallet", "account_balance_wallet"}, {"support", "support_agent"},
        {"calculate", "calculate"}, {"notifications", "notifications_active"}, {"event", "event_available"},
        {"memory", "psychology"}, {"unknown", "auto_awesome"}};
    for (const auto& [key, glyph] : glyphs) {
        const QString icon = zeltoAgentCapabilityIcon(QString::fromLatin1(key));
        EXPECT_EQ(icon, QString::fromLatin1(glyph)) << key;
        // A correct glyph name is not enough on its own; the icon set must also contain it.
        EXPECT_TRUE(app_icons::has(icon)) << key;
    }
}

// The limit is tested from both sides: 54 is highlighted and 55 is not. Metric 0 is the health, 1
// the overdue follow-ups and 2 the pipeline.
TEST_F(AgentViewsTest, ThePulseHighlightsAHealthBelow55AndCannotRefreshWhileLoading) {
    ZeltoAgentCompactWorkspace pulse({});
    auto* status = pulse.findChild<QLabel*>(QStringLiteral("agent_pulse_status"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), QStringLiteral("Offline"));
    // Both summaries go to the same pulse, the highlighted one first, so the second round also
    // proves that the highlight is taken away again.
    for (const auto& [health, highlighted] : {std::pair{54, true}, std::pair{55, false}}) {
        ZeltoAgentWorkspaceSummary summary;
        summary.healthScore = health;
        pulse.setSummary(summary, false);
        EXPECT_EQ(pulse.metricValues().at(0)->property("highlighted").toBool(), highlighted) << health;
        EXPECT_FALSE(pulse.metricValues().at(1)->property("highlighted").toBool()) << "no overdue follow-ups";
        EXPECT_FALSE(pulse.metricValues().at(2)->property("highlighted").toBool()) << "pipeline never";
    }
    // Before the first summary this label said "Offline"; a delivered summary that is not loading
    // turns it to "Live".
    EXPECT_EQ(status->text(), QStringLiteral("Live"));
    EXPECT_TRUE(pulse.refreshButton()->isInteractive());
    EXPECT_TRUE(pulse.refreshSpinner()->isHidden());
    // The second argument is the loading flag. It alone has to block the refresh button and swap
    // its glyph for the spinner.
    pulse.setSummary(ZeltoAgentWorkspaceSummary{}, true);
    EXPECT_FALSE(pulse.refreshButton()->isInteractive());
    EXPECT_FALSE(pulse.refreshSpinner()->isHidden()) << "a spinning indicator stands in the refresh glyph's place";
    EXPECT_TRUE(pulse.refreshButton()->icon().isEmpty());
}

TEST_F(AgentViewsTest, TheNoticeSendsTheWorkflowAndTheSessionOnlyWhenThereIsOne) {
    const struct {
        std::optional<QString> session;
        int metadata;
    } cases[] = {{std::nullopt, 2}, {QStringLiteral("s-1"), 3}};
    // Without a session the metadata holds the workflow and the model; with one there is a third
    // entry. As the workflow must be first and the model last, the extra entry can only stand
    // between them.
    for (const auto& c : cases) {
        const help_desk_openers::ComposerRequest request = ZeltoResponsibleAiNotice::request(
            QStringLiteral("general_ai"), c.session, QStringLiteral("auto"), QStringLiteral("ai_human_review"));
        EXPECT_EQ(request.topicKeys, ZeltoResponsibleAiNotice::topicKeys());
        EXPECT_EQ(request.initialTopicKey, QStringLiteral("ai_human_review"));
        EXPECT_EQ(request.source, QStringLiteral("help_desk"));
        // A wrong size ends the test here, before at(0) and last() could read from an empty list.
        ASSERT_EQ(request.metadata.size(), c.metadata);
        EXPECT_EQ(request.metadata.at(0), qMakePair(QStringLiteral("ai_workflow"), QStringLiteral("general_ai")));
        EXPECT_EQ(request.metadata.last(), qMakePair(QStringLiteral("ai_model"), QStringLiteral("auto")));
    }
}

// The capability and summary answers of the agent service, each after its own delay.
class WorkspaceRepository final : public ZeltoChatRepository {
public:
    std::optional<QList<ZeltoAgentCapability>> capabilities;  // none: the request fails
    // The two delays differ so that a test can stop between the answers: at 150 ms the
    // capabilities have arrived and the summary has not.
    std::chrono::milliseconds capabilitiesDelay{100};
    std::chrono::milliseconds summaryDelay{300};
    QStringList started;

    QCoro::Task<QList<ZeltoAgentCapability>> agentCapabilities() override {
        // Recorded before the first co_await, so the list shows the order in which requests start,
        // not the order in which they finish.
        started.append(QStringLiteral("capabilities"));
        co_await clock_utils::delay(capabilitiesDelay);
        // The failure is thrown after the delay, so it reaches the caller as late as a real answer
        // would.
        if (!capabilities) {
            throw ZeltoChatStateError(QStringLiteral("Agent capabilities unavailable"));
        }
        co_return *capabilities;
    }
    QCoro::Task<ZeltoAgentWorkspaceSummary> agentWorkspaceSummary() override {
        started.append(QStringLiteral("summary"));
        co_await clock_utils::delay(summaryDelay);
        ZeltoAgentWorkspaceSummary summary;
        summary.healthScore = 80;
        co_return summary;
    }
};

// Runs the load three times, with a filled list, an empty one and a failed request. Only the
// filled list replaces the fifteen built-in capabilities; the other two leave "app_guide" in
// front.
TEST_F(AgentViewsTest, TheBuiltInCapabilitiesStayUntilTheServiceListsSomeAndTheLoadEndsWithItsLastRequest) {
    const QList<ZeltoAgentCapability> builtIn = ZeltoAgentChatExtrasState::builtInCapabilities();
    ASSERT_EQ(builtIn.size(), 15);
    EXPECT_EQ(builtIn.front().key, QStringLiteral("app_guide"));
    EXPECT_EQ(builtIn.front().label, QStringLiteral("Help across ZELTO"));
    EXPECT_EQ(builtIn.at(3).access, QStringLiteral("approval"));
    EXPECT_EQ(builtIn.last().key, QStringLiteral("private_memory"));
    EXPECT_EQ(builtIn.last().icon, QStringLiteral("memory"));
    const struct {
        std::optional<QList<ZeltoAgentCapability>> answer;
        QString firstKey;
    } cases[] = {
        {QList<ZeltoAgentCapability>{deckCapability("crm", "CRM", "Leads", "Leads & CRM")}, QStringLiteral("crm")},
        {QList<ZeltoAgentCapability>{}, QStringLiteral("app_guide")},
        {std::nullopt, QStringLiteral("app_guide")},
    };
    for (const auto& c : cases) {
        auto repository = std::make_shared<WorkspaceRepository>();
        repository->capabilities = c.answer;
        ZeltoAgentChatExtrasState state(repository);
        EXPECT_EQ(state.capabilities().size(), 15) << "before any answer";
        // A QCoro task runs at once up to its first suspension, so both requests are already
        // recorded when refresh() returns.
        QCoro::Task<void> loading = state.refresh();
        EXPECT_EQ(repository->started, (QStringList{QStringLiteral("capabilities"), QStringLiteral("summary")}))
            << "both requests start together";
        // 150 ms is past the capabilities' 100 ms but short of the summary's 300 ms; the next step
        // makes it 350 ms and completes both.
        clock.advance(std::chrono::milliseconds(150));
        QApplication::processEvents();
        EXPECT_TRUE(state.loading()) << "the summary is still on its way";
        clock.advance(std::chrono::milliseconds(200));
        QApplication::processEvents();
        EXPECT_FALSE(state.loading());
        // This holds in the failing case too: losing the capabilities must not cost the summary.
        ASSERT_TRUE(state.summary());
        EXPECT_EQ(state.capabilities().front().key, c.firstKey);
    }
}

class AgentChatStateTest : public AgentViewsTest {
protected:
    // Builds and starts a page on the shared fake backend. The hooks keep a pointer to the
    // fixture, so the returned state must not outlive the test.
    std::unique_ptr<ChatPageState> make(ZeltoChatExperience experience, std::shared_ptr<ZeltoAgentDraft> draft) {
        ChatPageState::Options options;
        options.experience = experience;
        options.agentDraft = std::move(draft);
        ChatPageState::Hooks hooks;
        hooks.toast = [this](const QString& text) { toasts.append(text); };
        // The lambda is not a coroutine itself but calls a static one. A coroutine lambda's
        // captures live in the lambda object, which may be gone when it resumes, while the fixture
        // pointer and payload passed as parameters are kept in the coroutine's frame.
        hooks.openAgentModule = [this](boost::json::object payload) { return answer(this, std::move(payload)); };
        hooks.stopVoice = [this] { return stopVoice(this); };
        auto state = std::make_unique<ChatPageState>(std::move(options), backend, hooks);
        state->start();
        return state;
    }
    static QCoro::Task<void> stopVoice(AgentChatStateTest* self) {
        self->steps.append(QStringLiteral("stop voice"));
        co_return;
    }
    static QCoro::Task<bool> answer(AgentChatStateTest* self, boost::json::object payload) {
        self->steps.append(QStringLiteral("open module"));
        ++self->moduleCalls;
        // The step and the call are counted before the throw, so a failing module still shows up
        // in both.
        if (self->moduleThrows) {
            throw std::runtime_error("screen failed");
        }
        // The payload has to carry "module" even when opening is allowed, which also shows that
        // the button's payload arrived at the hook.
        co_return payload.contains("module") && self->moduleOpens;
    }

    // Shared by every page a test makes, so its list of sent messages adds up across rebuilt
    // pages.
    std::shared_ptr<FakeChatBackend> backend = std::make_shared<FakeChatBackend>();
    QStringList toasts;
    QStringList steps;
    int moduleCalls = 0;
    bool moduleOpens = false;
    bool moduleThrows = false;
};

TEST_F(AgentChatStateTest, TheLaunchPromptWaitsForVoiceGoesAsTextWhenVoiceEndsAndIsTakenOnce) {
    auto draft = std::make_shared<ZeltoAgentDraft>();
    // The surrounding spaces are there on purpose: the page has to hold and send the trimmed text.
    draft->queueLaunchPrompt(QStringLiteral("  Help me assess this opportunity and its risks.  "));
    {
        // The inner scope destroys this page before the next one is built, so only the draft and
        // the backend carry anything over.
        auto state = make(ZeltoChatExperience::agent, draft);
        agent_tests::settle();
        EXPECT_TRUE(state->startedWithLaunchPrompt());
        EXPECT_FALSE(draft->launchPrompt) << "taken from the draft";
        EXPECT_TRUE(backend->sent.empty()) << "it waits for the voice session the first frame starts";
        EXPECT_EQ(state->pendingVoiceTexts(), QStringList{QStringLiteral("Help me assess this opportunity and its risks.")});
        // The session ended without going live (no voice here): the prompt goes as text.
        state->voiceChanged();
        agent_tests::settle();
        ASSERT_EQ(backend->sent.size(), 1u);
        EXPECT_EQ(backend->sent.at(0).text, QStringLiteral("Help me assess this opportunity and its risks."));
        EXPECT_TRUE(state->pendingVoiceTexts().isEmpty());
    }
    EXPECT_FALSE(draft->messages.isEmpty()) << "the conversation is kept in the draft";
    // The second page gets the same draft, whose prompt is already taken but whose messages
    // remain: it restores the conversation and has nothing to send.
    auto again = make(ZeltoChatExperience::agent, draft);
    agent_tests::settle();
    EXPECT_FALSE(again->startedWithLaunchPrompt());
    EXPECT_TRUE(again->pendingVoiceTexts().isEmpty());
    EXPECT_EQ(backend->sent.size(), 1u) << "a rebuilt page does not send it again";
    EXPECT_EQ(again->messages().size(), draft->messages.size());
}

TEST_F(AgentChatStateTest, TheAgentExperienceIsTitledWithTheAgentsNameWhenItHasOne) {
    std::optional<QString> name;
    ChatPageState::Options options;
    options.experience = ZeltoChatExperience::agent;
    // The getter reads the local variable each time it is called, so a later assignment is visible
    // without rebuilding the state.
    options.agentName = [&name] { return name; };
    ChatPageState state(std::move(options), backend);
    EXPECT_EQ(state.modeTitle(state.currentMode().key), QStringLiteral("Zelto Agent"));
    name = QStringLiteral("Noor");
    int changes = 0;
    const platform::Subscription watching = state.onChanged([&changes] { ++changes; });
    // Changing the variable tells the page nothing; this call makes it notify its listeners, here
    // exactly once.
    state.agentNameChanged();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(state.modeTitle(state.currentMode().key), QStringLiteral("Noor"));
}

TEST_F(AgentChatStateTest, AModuleThatDoesNotOpenOrFailsSaysSoAndTheAiExperienceOpensNone) {
    // Built by a lambda called on the spot so that the button can be const and shared by all the
    // rows.
    const ActionButton button = [] {
        ActionButton b;
        b.action = QStringLiteral("open_agent_module");
        b.payload = boost::json::object{{"module", "deals"}, {"booking_id", 12}};
        return b;
    }();
    const struct {
        bool opens;
        bool throws;
        QString toast;  // empty: none
    } cases[] = {
        {true, false, {}},
        {false, false, QStringLiteral("This module is not available for your current account.")},
        {false, true, QStringLiteral("This workflow could not be opened. Please try again.")},
    };
    for (const auto& c : cases) {
        toasts.clear();
        steps.clear();
        moduleOpens = c.opens;
        moduleThrows = c.throws;
        auto state = make(ZeltoChatExperience::agent, nullptr);
        state->onAction(button);
        agent_tests::settle();
        EXPECT_FALSE(state->busy());
        // value(0) yields an empty string when no toast was shown, so the same comparison serves
        // the row that expects none.
        EXPECT_EQ(toasts.value(0), c.toast);
        EXPECT_EQ(steps, (QStringList{QStringLiteral("stop voice"), QStringLiteral("open module")}))
            << "a running voice session ends before the module opens";
    }
    // The counter already includes the calls of the rows above, so the AI page is checked against
    // that count rather than against zero.
    const int calls = moduleCalls;
    auto ai = make(ZeltoChatExperience::ai, nullptr);
    ai->onAction(button);
    agent_tests::settle();
    EXPECT_EQ(moduleCalls, calls);
}

}  // namespace
