// The chat page's voice entry: the composer's voice button starts the page's session, a spoken turn is
// sent as a chat message and its answer read back, the stage covers the chat while live, the app going
// to the background ends the session, and a failed start leaves the voice bar with its notice.
#include "../../../services/voice/voice_test_support.h"
#include "../fake_chat_backend.h"

#include "kivo/controls/icon_button.h"
#include "networks/account_test_support.h"
#include "screens/ai_chat/chat_page.h"
#include "screens/ai_chat/voice/voice_views.h"
#include "screens/ai_chat/zelto_chat_panel.h"
#include "shell/app_lifecycle.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Drives a real chat page through voice sessions with a scripted repository, a fake transport and
// the fake chat back end, on a clock that moves by hand. A test opens the page, activates the
// start button or queues a launch prompt, and calls settle so that the page's deferred work runs.
// It then plays the remote side through the last peer and checks three places: the page's voice
// phase, the messages the back end recorded and the widgets on show. The pages hold a raw pointer
// to the fixture's transports, so they must be gone before the fixture is.
class ChatPageVoiceTest : public account_tests::AccountFixture {
protected:
    ChatPageVoiceTest() { signIn(); }
    // The lifecycle is one object for the whole process; a paused state reported by one test would
    // otherwise reach the next.
    ~ChatPageVoiceTest() override { AppLifecycle::instance().resetForTests(); }

    std::unique_ptr<ChatPage> open(ZeltoChatExperience experience) {
        auto page = std::make_unique<ChatPage>(pageOptions(experience));
        page->resize(1200, 800);
        page->show();
        settle();
        return page;
    }
    ChatPage::Options pageOptions(ZeltoChatExperience experience) {
        ChatPage::Options options;
        options.backend = backend;
        options.offerGuide = false;
        options.state.experience = experience;
        options.voiceRepository = repository;
        options.voiceTransports = &transports;
        return options;
    }
    // Alternates clock work and Qt events, because a timer callback can post an event and an event
    // can schedule further work. Five rounds carry such a chain through; a longer one needs
    // another call.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            clock.runDue();
            QApplication::processEvents();
        }
    }

    ManualClock clock;
    // Declared after the clock it refers to, so it is destroyed first and never points at a dead
    // clock.
    ScopedClockOverride clockOverride{clock};
    fakes::FakeVoiceTransportHost transports;
    std::shared_ptr<voice_test::ScriptedVoiceRepository> repository =
        std::make_shared<voice_test::ScriptedVoiceRepository>();
    std::shared_ptr<FakeChatBackend> backend = std::make_shared<FakeChatBackend>();
};

TEST_F(ChatPageVoiceTest, ASpokenTurnIsSentAsAChatMessageAndItsAnswerReadBack) {
    auto page = open(ZeltoChatExperience::ai);
    auto* button = page->findChild<KivoIconButton*>(QStringLiteral("ai_voice_start"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Talk to Zelto AI"));
    button->activate();
    settle();
    ASSERT_EQ(page->voice().phase(), AgentVoicePhase::connecting);
    // The first thing asked of the repository is whether voice is available, and the experience is
    // named in the question.
    EXPECT_EQ(repository->calls.first(), QStringLiteral("available ai"));
    auto* stage = page->findChild<ZeltoVoiceStage*>();
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->covered());
    EXPECT_FALSE(button->isVisible());

    // Plays one spoken turn: the channel opens, the audio is committed as item a, then the
    // transcript arrives under the same id.
    fakes::FakeVoicePeer& peer = transports.lastPeer();
    peer.openChannel();
    peer.receive(QStringLiteral(R"({"type":"input_audio_buffer.committed","item_id":"a"})"));
    peer.receive(QStringLiteral(
        R"({"type":"conversation.item.input_audio_transcription.completed","item_id":"a","transcript":"Best ROI areas?"})"));
    settle();
    ASSERT_EQ(backend->sent.size(), 1U);
    EXPECT_EQ(backend->sent.front().text, QStringLiteral("Best ROI areas?"));
    // No reply was queued, so this is the back end's default text.
    EXPECT_EQ(page->voice().answerText(), QStringLiteral("Answer"));
    ASSERT_FALSE(peer.sent.isEmpty());
    // The peer receives JSON text, so the line break appears as a backslash followed by n, which
    // the literal spells with two backslashes.
    EXPECT_TRUE(peer.sent.last().contains(QStringLiteral("ZELTO answer:\\nAnswer")));

    // The app goes to the background: the session ends and the chat shows again.
    AppLifecycle::instance().report(AppLifecycleState::paused);
    settle();
    EXPECT_EQ(page->voice().phase(), AgentVoicePhase::idle);
    EXPECT_FALSE(stage->covered());
    EXPECT_TRUE(transports.allReleased());
    EXPECT_TRUE(button->isVisible());
}

TEST_F(ChatPageVoiceTest, AFailedStartLeavesTheVoiceBarWithItsNoticeInTheAgentExperience) {
    // Set before the page opens, so the start that follows meets the refusal.
    repository->connectRefusal =
        QStringLiteral("Your daily voice session limit has been reached. Try again tomorrow.");
    auto page = open(ZeltoChatExperience::agent);
    auto* button = page->findChild<KivoIconButton*>(QStringLiteral("agent_voice_start"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Talk to Zelto Agent"));
    button->activate();
    settle();
    EXPECT_EQ(page->voice().phase(), AgentVoicePhase::error);
    EXPECT_EQ(repository->calls.first(), QStringLiteral("available agent"));
    auto* notice = page->findChild<QWidget*>(QStringLiteral("voice_error_scroll"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    auto* status = page->findChild<QLabel*>(QStringLiteral("agent_voice_status"));
    ASSERT_NE(status, nullptr);
    // The repository's own wording reaches the label unchanged, not a general failure text.
    EXPECT_EQ(status->text(),
              QStringLiteral("Your daily voice session limit has been reached. Try again tomorrow."));
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(transports.allReleased());
}

TEST_F(ChatPageVoiceTest, AnAgentPageWithALaunchPromptStartsVoiceInsteadOfTheSetUpOfferAndThePromptReachesTheAnswer) {
    // The hooks belong to the class, not to one page, so the present set is kept to be put back.
    const ChatPage::AgentHooks saved = ChatPage::agentHooks();
    int offers = 0;
    ChatPage::AgentHooks hooks;
    hooks.offerSetup = [&offers](ChatPage*) { ++offers; };
    ChatPage::setAgentHooks(hooks);
    // Without a prompt the set-up offer is made once and voice stays idle. With a prompt there is
    // no offer: the prompt goes out when the channel opens or, if the start is refused, as plain
    // text.
    const struct {
        bool prompt;
        bool refused;  // the voice start fails: the prompt goes as text
        int offers;
    } cases[] = {{false, false, 1}, {true, false, 0}, {true, true, 0}};
    for (const auto& c : cases) {
        // The counter and both fakes serve all three cases, so what the last case recorded is
        // cleared first.
        offers = 0;
        backend->sent.clear();
        repository->calls.clear();
        repository->connectRefusal = c.refused ? std::optional<QString>(QStringLiteral("Voice is not available right now."))
                                               : std::nullopt;
        // A new draft for each case, so a prompt queued for one cannot show up in the next.
        auto draft = std::make_shared<ZeltoAgentDraft>();
        if (c.prompt) {
            draft->queueLaunchPrompt(QStringLiteral("Review this ZELTO Monitor evidence"));
        }
        ChatPage::Options options = pageOptions(ZeltoChatExperience::agent);
        options.state.agentDraft = draft;
        auto page = std::make_unique<ChatPage>(std::move(options));
        page->resize(1200, 800);
        page->show();
        // No button is activated here; the offer or the voice start comes from opening the page.
        settle();
        EXPECT_EQ(offers, c.offers) << c.prompt << c.refused;
        if (!c.prompt) {
            EXPECT_EQ(page->voice().phase(), AgentVoicePhase::idle);
            EXPECT_TRUE(repository->calls.isEmpty());
            continue;
        }
        ASSERT_FALSE(repository->calls.isEmpty());
        EXPECT_EQ(repository->calls.first(), QStringLiteral("available agent"));
        if (c.refused) {
            EXPECT_EQ(page->voice().phase(), AgentVoicePhase::error);
        } else {
            EXPECT_EQ(page->voice().phase(), AgentVoicePhase::connecting);
            EXPECT_TRUE(backend->sent.empty()) << "the prompt waits while the session connects";
            transports.lastPeer().openChannel();
            settle();
        }
        // Holds for both ways of sending: the prompt goes out exactly once, whether voice
        // connected or was refused.
        ASSERT_EQ(backend->sent.size(), 1U) << c.refused;
        EXPECT_EQ(backend->sent.front().text, QStringLiteral("Review this ZELTO Monitor evidence"));
        EXPECT_TRUE(page->state().pendingVoiceTexts().isEmpty());
        // The page goes before the next case opens its own, and settle runs what its teardown left
        // queued.
        page.reset();
        settle();
    }
    ChatPage::setAgentHooks(saved);
}

TEST_F(ChatPageVoiceTest, InTheEmbeddedPanelALiveSessionLeavesOnlyMoreInTheBar) {
    QWidget window;
    window.resize(1200, 1000);
    window.show();
    // The widget tree owns the page; this pointer turns null if the page is deleted.
    QPointer<ChatPage> page;
    ZeltoChatPanel::Options panelOptions;
    panelOptions.title = QStringLiteral("Zelto AI");
    panelOptions.icon = QStringLiteral("auto_awesome");
    panelOptions.idPrefix = QStringLiteral("ai");
    panelOptions.builder = [this, &page](std::function<void(bool)>, QWidget* parent) {
        ChatPage::Options options = pageOptions(ZeltoChatExperience::ai);
        // As the launcher makes it: the pane's own bar, not the page app bar.
        options.useGlobalAppBar = false;
        page = new ChatPage(std::move(options), parent);
        return page.data();
    };
    panelOptions.account = [] { return qint64{1}; };
    new ZeltoChatPanel(std::move(panelOptions), &window);
    settle();
    ASSERT_TRUE(page);
    ASSERT_NE(page->findChild<QWidget*>(QStringLiteral("assistant_panel_toolbar")), nullptr);
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("chat_help")), nullptr) << "the pane's bar has no Help";
    const QStringList reduced = {QStringLiteral("chat_history_button"), QStringLiteral("chat_mode_picker"),
                                 QStringLiteral("chat_model_picker")};
    // Looks the control up afresh each time and treats a missing one like a hidden one, so the
    // checks hold whether the bar hides its controls or rebuilds them.
    auto shown = [&page](const QString& name) {
        auto* control = page->findChild<QWidget*>(name);
        return control != nullptr && control->isVisible();
    };
    // Shows that the three controls are there beforehand; without this, the checks during the
    // session would pass even if they never existed.
    for (const QString& name : reduced) {
        EXPECT_TRUE(shown(name)) << name.toStdString();
    }

    page->findChild<KivoIconButton*>(QStringLiteral("ai_voice_start"))->activate();
    settle();
    ASSERT_TRUE(page->voice().isLive());
    for (const QString& name : reduced) {
        EXPECT_FALSE(shown(name)) << name.toStdString();
    }
    EXPECT_TRUE(shown(QStringLiteral("chat_more")));

    // Nothing awaits the task; it is held here while settle runs the work of stopping.
    QCoro::Task<void> stopping = page->voice().stop();
    settle();
    for (const QString& name : reduced) {
        EXPECT_TRUE(shown(name)) << name.toStdString();
    }
}

}  // namespace
