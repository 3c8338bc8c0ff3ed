// The voice screens: the orb's drawing values and pulse rule, the workspace's texts and bands, the bar's
// texts, and the stage, workspace and bar on screen (offscreen) over a controller on the fake transport.
#include "screens/ai_chat/voice/voice_views.h"

#include "../../../services/voice/voice_test_support.h"
#include "kivo/controls/icon_button.h"
#include "screens/screen_pictures.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using voice_test::VoiceSessionTest;
using namespace std::chrono_literals;

// Checks the voice screens in two layers. The pure functions for the orb, texts, bands and bar
// status are called with plain values and compared with numbers and strings worked out by hand.
// The stage, workspace and bar are then built over a session controller whose remote side the test
// plays, so a message from the peer passes through the controller to the widgets. Texts are looked
// up through a function that returns its input, so the expected strings are the source texts.
// Tests that change the shared design context put its former state back for the next test.
QString english(const QString& text) {
    return text;
}

// ---- The orb ----

struct OrbCase {
    // Position within one pulse, where 1 is a full cycle; the formulas use it as 2πt.
    double t;
    AgentVoicePhase phase;
    bool muted;
    // Differs from muted in one case: while speaking, a muted orb keeps its normal look.
    bool mutedLook;
    double innerRing;  // radius of ring 0 at size 200
    double middleBar;  // half-length of bar 3 at size 200
};

TEST(VoiceOrb, DrawingValuesForAMomentOfThePulse) {
    // s = 200, b = 64. Ring 0: 0.055·200 + 64 + (0.5·sin 2πt + 0.5)·(5 speaking, else 2).
    // Bar 3: ((1 − 0)·f·(0.9 speaking, else 0.64) + 0.12)·b/2, f = 0.35 + 0.65·|sin(2.4 + k·2πt)|.
    const std::vector<OrbCase> cases{
        {0.25, AgentVoicePhase::listening, false, false, 11 + 64 + 2,
         ((0.35 + 0.65 * std::abs(std::sin(2.4 + M_PI / 2))) * 0.64 + 0.12) * 32},
        {0.25, AgentVoicePhase::speaking, false, false, 11 + 64 + 5,
         ((0.35 + 0.65 * std::abs(std::sin(2.4 + 3 * M_PI / 2))) * 0.9 + 0.12) * 32},
        {0.0, AgentVoicePhase::listening, true, true, 11 + 64 + 1, (0.15 * 0.64 + 0.12) * 32},
        {0.25, AgentVoicePhase::speaking, true, false, 11 + 64 + 5,
         ((0.35 + 0.65 * std::abs(std::sin(2.4 + 3 * M_PI / 2))) * 0.9 + 0.12) * 32},
        {0.25, AgentVoicePhase::thinking, false, false, 11 + 64 + 2,
         ((0.3 + 0.12 * std::sin(3 + M_PI / 2)) * 0.64 + 0.12) * 32},
    };
    for (const OrbCase& c : cases) {
        SCOPED_TRACE(QString(agent_voice::phaseName(c.phase) + (c.muted ? " muted" : "")).toStdString());
        const voice_view::OrbPaint orb = voice_view::orbPaint(200, c.t, c.phase, c.muted, false);
        EXPECT_EQ(orb.mutedLook, c.mutedLook);
        EXPECT_EQ(orb.base, c.mutedLook ? QColor(0x85, 0x86, 0x95) : QColor(255, 90, 31));
        // The core keeps its size in every case; the pulse moves the rings and bars around it.
        EXPECT_NEAR(orb.coreRadius, 64, 1e-9);
        EXPECT_NEAR(orb.rings[0].radius, c.innerRing, 1e-9);
        // Ring 2 is 0.11 fainter than the starting opacity: 0.27 gives 0.16, and with the muted
        // look 0.16 gives 0.05.
        EXPECT_NEAR(orb.rings[2].opacity, (c.mutedLook ? 0.16 : 0.27) - 0.11, 1e-9);
        EXPECT_NEAR(orb.bars[3].half, c.middleBar, 1e-9);
        // Bar 0 lies left of the centre, at -32.64 for this size.
        EXPECT_NEAR(orb.bars[0].x, -0.51 * 64, 1e-9);
        // The sweep makes one turn in each pulse, from -π/2 at t = 0 to 0 at t = 0.25.
        EXPECT_NEAR(orb.sweepStartRadians, 2 * M_PI * c.t - M_PI / 2, 1e-9);
    }
    // The two calls differ only in the last argument, which alone lifts the halo from 0.2 to 0.32.
    EXPECT_DOUBLE_EQ(voice_view::orbPaint(200, 0, AgentVoicePhase::idle, false, true).haloOpacity, 0.32);
    EXPECT_DOUBLE_EQ(voice_view::orbPaint(200, 0, AgentVoicePhase::idle, false, false).haloOpacity, 0.2);
}

TEST(VoiceOrb, PulsesUnlessMotionIsReducedOrItIsMutedOutsideSpeaking) {
    EXPECT_TRUE(voice_view::orbPulses(false, AgentVoicePhase::listening, false));
    EXPECT_FALSE(voice_view::orbPulses(false, AgentVoicePhase::listening, true));
    // The answer is still being spoken, so muting the microphone does not stop the pulse.
    EXPECT_TRUE(voice_view::orbPulses(false, AgentVoicePhase::speaking, true));
    // Reduced motion comes before the phase: even a speaking orb stays still.
    EXPECT_FALSE(voice_view::orbPulses(true, AgentVoicePhase::speaking, false));
}

TEST(VoiceOrb, StopsAndStartsAgainAsThePlatformAsksForNoAnimations) {
    DesignContext& design = DesignContext::instance();
    // The environment is shared by the whole process, so each way out of this test puts this copy
    // back.
    const ViewEnvironment before = design.environment();
    ViewEnvironment moving = before;
    moving.disableAnimations = false;
    design.setEnvironment(moving);
    // Allowing animations in the environment is not enough if another setting still asks for
    // reduced motion; the orb could then never pulse.
    if (kivo_motion::reduceMotion(nullptr)) {
        // Must come before the skip, which returns from the test at once.
        design.setEnvironment(before);
        GTEST_SKIP() << "the appearance asks for no animations here";
    }
    ZeltoVoiceOrb orb;
    orb.setState(200, AgentVoicePhase::listening, false);
    EXPECT_TRUE(orb.pulsing());
    ViewEnvironment still = moving;
    still.disableAnimations = true;
    // Only the environment changes here and setState is not called again, so the orb has to notice
    // the change itself.
    design.setEnvironment(still);
    EXPECT_FALSE(orb.pulsing()) << "the orb's inputs did not change";
    design.setEnvironment(moving);
    EXPECT_TRUE(orb.pulsing());
    design.setEnvironment(before);
}

// ---- Texts and bands ----

TEST(VoiceWorkspaceTexts, StatusHintAndCaptionByTheMoment) {
    // One snapshot is altered step by step, so a field keeps its value until a later step changes
    // it; the microphone, for example, is still muted when speaking begins.
    voice_view::VoiceSnapshot voice;
    voice.phase = AgentVoicePhase::listening;
    voice.muted = true;
    auto texts = voice_view::workspaceTexts(voice, true, std::nullopt, false, english);
    EXPECT_EQ(texts.status, QStringLiteral("Microphone muted"));
    EXPECT_EQ(texts.hint, QStringLiteral("Unmute whenever you’re ready."));
    EXPECT_EQ(texts.disclosure, QStringLiteral("AI voice • Changes need approval on screen"));

    voice.phase = AgentVoicePhase::speaking;
    texts = voice_view::workspaceTexts(voice, false, QStringLiteral("Noor"), false, english);
    // Speaking takes the status line although the snapshot is still muted.
    EXPECT_EQ(texts.status, QStringLiteral("Noor is speaking"));
    EXPECT_EQ(texts.disclosure, QStringLiteral("AI voice • Review important details"));
    // The lookup returns its input, so the Arabic sentence around the name comes from the flag
    // before it, not from a translation.
    EXPECT_EQ(voice_view::workspaceTexts(voice, true, QStringLiteral("نور"), true, english).status,
              QStringLiteral("نور يتحدث"));

    voice.muted = false;
    // While progress is read back the hint is the progress text itself. Clearing the flag brings
    // back the interrupt hint, although the text is still set.
    voice.progressReadback = true;
    voice.progressText = QStringLiteral("I’ll review your request and check the available details.");
    EXPECT_EQ(voice_view::workspaceTexts(voice, true, std::nullopt, false, english).hint, voice.progressText);
    voice.progressReadback = false;
    EXPECT_EQ(voice_view::workspaceTexts(voice, true, std::nullopt, false, english).hint,
              QStringLiteral("You can speak to interrupt."));

    voice.phase = AgentVoicePhase::thinking;
    voice.progressText.clear();
    voice.heardText = QStringLiteral("What is new?");
    texts = voice_view::workspaceTexts(voice, true, std::nullopt, false, english);
    EXPECT_EQ(texts.status, QStringLiteral("Thinking it through…"));
    EXPECT_EQ(texts.hint, QStringLiteral("Finding the details that matter."));
    EXPECT_EQ(texts.captionKind, QStringLiteral("question"));
    // The heard question stays in the snapshot, yet the answer takes over the caption and its
    // kind.
    voice.answerText = QStringLiteral("Three new leads.");
    texts = voice_view::workspaceTexts(voice, true, std::nullopt, false, english);
    EXPECT_EQ(texts.caption, voice.answerText);
    EXPECT_EQ(texts.captionKind, QStringLiteral("reply"));
}

TEST(VoiceWorkspaceTexts, LayoutBands) {
    // Height 500 is dense but not yet compact, while 460 is compact. The orb follows the height,
    // with 168 at 460, 224 at 500 and 272 at 700, until the third argument or a narrow width makes
    // it smaller.
    const auto at500 = voice_view::workspaceBands(800, 500, false);
    EXPECT_FALSE(at500.compact);
    EXPECT_TRUE(at500.dense);
    EXPECT_DOUBLE_EQ(at500.orbSize, 224);
    EXPECT_TRUE(voice_view::workspaceBands(800, 460, false).compact);
    EXPECT_DOUBLE_EQ(voice_view::workspaceBands(800, 460, false).orbSize, 168);
    EXPECT_DOUBLE_EQ(voice_view::workspaceBands(800, 700, false).orbSize, 272);
    EXPECT_DOUBLE_EQ(voice_view::workspaceBands(800, 700, true).orbSize, 104);
    // At the height that gave 272, a width of 180 brings the orb down to 132 and a width of 120 to
    // 100.
    EXPECT_DOUBLE_EQ(voice_view::workspaceBands(180, 700, false).orbSize, 132);
    EXPECT_DOUBLE_EQ(voice_view::workspaceBands(120, 700, false).orbSize, 100);
    EXPECT_TRUE(voice_view::workspaceBands(800, 900, false, 1.6).dense);
}

// Builds up the order of precedence: the phase gives the text, muting replaces it, and a notice
// replaces both.
TEST(VoiceBarTexts, TheNoticeOverridesEveryOtherStatus) {
    voice_view::VoiceSnapshot voice;
    voice.phase = AgentVoicePhase::listening;
    EXPECT_EQ(voice_view::barStatus(voice, english), QStringLiteral("Listening…"));
    voice.muted = true;
    EXPECT_EQ(voice_view::barStatus(voice, english), QStringLiteral("Microphone muted"));
    voice.notice = QStringLiteral("Daily voice session limit reached.");
    EXPECT_EQ(voice_view::barStatus(voice, english), QStringLiteral("Daily voice session limit reached."));
    // Clears the mute and the notice, either of which would hide the phase texts checked from here
    // on.
    voice = {};
    voice.phase = AgentVoicePhase::error;
    EXPECT_EQ(voice_view::barStatus(voice, english), QStringLiteral("Voice ended"));
    for (auto [phase, text] : {std::pair{AgentVoicePhase::connecting, "Connecting voice…"},
                               std::pair{AgentVoicePhase::thinking, "Working on your question…"},
                               std::pair{AgentVoicePhase::speaking, "Zelto is speaking…"}}) {
        voice.phase = phase;
        EXPECT_EQ(voice_view::barStatus(voice, english), QString::fromUtf8(text));
    }
}

// ---- On screen ----

template <class T>
T* visibleNamed(QWidget& root, const QString& objectName) {
    // Several widgets can carry the same name, some of them hidden, so the first one on show is
    // taken. Visibility is judged relative to root. The result is null if none is on show, which
    // tests use to prove that a control is gone.
    for (T* widget : root.findChildren<T*>(objectName)) {
        if (widget->isVisibleTo(&root)) {
            return widget;
        }
    }
    return nullptr;
}

class VoiceViewsTest : public VoiceSessionTest {
protected:
    // Keeps the current theme and changes only the motion setting, so widgets reach their end
    // state without an animation to wait for.
    KivoGlassTheme stillTheme() {
        KivoGlassTheme theme = KivoGlassScope::of(nullptr);
        theme.reduceMotion = true;
        return theme;
    }
};

TEST_F(VoiceViewsTest, TheStageCoversTheChatWhileLiveAndUncoversItOnFailureAtOnceUnderReducedMotion) {
    // A local of the test, so the scope and its child widgets are destroyed before the fixture's
    // controller, which the stage refers to.
    KivoGlassScope scope(stillTheme());
    auto* layout = new QVBoxLayout(&scope);
    auto* content = new QLabel(QStringLiteral("chat"), &scope);
    auto* stage = new ZeltoVoiceStage(*voice, content, true, QStringLiteral("Noor"), &scope);
    layout->addWidget(stage);
    scope.resize(900, 720);
    scope.show();
    EXPECT_FALSE(stage->covered());
    EXPECT_TRUE(content->isVisible());

    start(*voice);
    // Checked right after the start without running events: under reduced motion the cover does
    // not wait for an animation.
    ASSERT_TRUE(stage->covered());
    EXPECT_FALSE(content->isVisible());
    ZeltoVoiceWorkspace* workspace = stage->workspace();
    EXPECT_TRUE(workspace->followCaptions());
    // Connecting: mute disabled, end works.
    auto* mute = visibleNamed<VoiceControl>(scope, QStringLiteral("agent_voice_mute"));
    auto* end = visibleNamed<VoiceControl>(scope, QStringLiteral("agent_voice_stop"));
    ASSERT_NE(mute, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(mute->isEnabled());
    EXPECT_TRUE(end->destructive());
    EXPECT_EQ(end->accessibleName(), QStringLiteral("End voice conversation"));
    EXPECT_EQ(visibleNamed<QLabel>(scope, QStringLiteral("voice_status"))->text(),
              QStringLiteral("Connecting voice…"));

    peer().openChannel();
    // The same pointer is used before and after the channel opens, so the workspace has to update
    // its control in place, not replace it.
    EXPECT_TRUE(mute->isEnabled());
    mute->activate();
    EXPECT_TRUE(voice->muted());
    EXPECT_TRUE(mute->selected());
    EXPECT_EQ(mute->accessibleName(), QStringLiteral("Unmute microphone"));
    // The orb's object name spells out its phase and mute state, so finding it by this name
    // already proves both.
    EXPECT_NE(visibleNamed<ZeltoVoiceOrb>(scope, QStringLiteral("voice_orb_listening_true")), nullptr);
    EXPECT_FALSE(visibleNamed<ZeltoVoiceOrb>(scope, QStringLiteral("voice_orb_listening_true"))->pulsing());
    EXPECT_EQ(visibleNamed<QLabel>(scope, QStringLiteral("voice_status"))->text(),
              QStringLiteral("Microphone muted"));

    peer().closeChannel();
    // The stage reacts to the closed channel through work put on the clock and then the event
    // queue, so both must run before the checks.
    clock.runDue();
    QApplication::processEvents();
    EXPECT_FALSE(stage->covered());
    EXPECT_TRUE(content->isVisible());
}

TEST_F(VoiceViewsTest, TheWorkspaceGrowsInFromA096ScaleAndLeavesFadingOverTheUncoveredChat) {
    KivoGlassTheme moving = KivoGlassScope::of(nullptr);
    moving.reduceMotion = false;
    KivoGlassScope scope(moving);
    auto* layout = new QVBoxLayout(&scope);
    auto* content = new QLabel(QStringLiteral("chat"), &scope);
    auto* stage = new ZeltoVoiceStage(*voice, content, false, std::nullopt, &scope);
    layout->addWidget(stage);
    scope.resize(900, 720);
    scope.show();
    // The theme allows motion, but the platform can still forbid it, and then there would be no
    // entrance to observe.
    if (kivo_motion::reduceMotion(stage)) {
        GTEST_SKIP() << "the platform asks for no animations here";
    }
    start(*voice);
    // The workspace is deleted once it has faded out, so a guarded pointer is needed to see it go
    // without touching freed memory.
    const QPointer<QWidget> canvas = scope.findChild<QWidget*>(QStringLiteral("zelto_voice_canvas"));
    ASSERT_TRUE(canvas);
    auto* coming = dynamic_cast<VoiceLayerEffect*>(canvas->graphicsEffect());
    ASSERT_NE(coming, nullptr);
    // Read at the very start of the entrance, when the scale is still near 0.96 and the opacity
    // near 0.
    EXPECT_LT(coming->scale(), 0.97);
    EXPECT_LT(coming->opacity(), 0.2);
    EXPECT_TRUE(content->testAttribute(Qt::WA_TransparentForMouseEvents)) << "out of reach while it fades";
    // The animation runs on real time, not on the manual clock, so the test waits up to two
    // seconds. Removing the effect also deletes it, so coming must not be used after this.
    ASSERT_TRUE(QTest::qWaitFor([&canvas] { return canvas->graphicsEffect() == nullptr; }, 2000))
        << "a finished entrance draws the workspace plainly";
    // The chat is hidden only once the entrance has ended; until then it shows beneath the growing
    // workspace.
    EXPECT_FALSE(content->isVisible());

    peer().closeChannel();
    clock.runDue();
    QApplication::processEvents();
    EXPECT_FALSE(stage->covered());
    EXPECT_TRUE(content->isVisible()) << "the chat takes pointers and focus at once";
    EXPECT_FALSE(content->testAttribute(Qt::WA_TransparentForMouseEvents));
    ASSERT_TRUE(canvas) << "the workspace is still leaving";
    // The fading layer lies over the chat, so it has to let the pointer through or the chat could
    // not be clicked yet.
    EXPECT_TRUE(canvas->testAttribute(Qt::WA_TransparentForMouseEvents));
    auto* leaving = dynamic_cast<VoiceLayerEffect*>(canvas->graphicsEffect());
    ASSERT_NE(leaving, nullptr);
    // The fade has only begun, so the opacity is still close to 1.
    EXPECT_GT(leaving->opacity(), 0.8);
    // Null means that the workspace was deleted after its fade, not merely hidden.
    EXPECT_TRUE(QTest::qWaitFor([&canvas] { return canvas.isNull(); }, 2000));
}

TEST_F(VoiceViewsTest, CaptionsFollowTheNewestCardAndTheUsersScrollStopsFollowing) {
    KivoGlassScope scope(stillTheme());
    auto* layout = new QVBoxLayout(&scope);
    auto* stage =
        new ZeltoVoiceStage(*voice, new QLabel(QStringLiteral("chat")), false, std::nullopt, &scope);
    layout->addWidget(stage);
    scope.resize(700, 500);
    scope.show();
    startListening();
    ZeltoVoiceWorkspace* workspace = stage->workspace();
    receive(R"({"type":"conversation.item.input_audio_transcription.delta","delta":"Show me "})");
    EXPECT_EQ(visibleNamed<QLabel>(scope, QStringLiteral("voice_caption"))->text(),
              QStringLiteral("Show me "));
    auto* scroll = scope.findChild<QScrollArea*>(QStringLiteral("voice_caption_scroll"));
    ASSERT_NE(scroll, nullptr);
    // A triggered action is reported as the user's own, unlike setValue, so the workspace can tell
    // it from its own scrolling.
    scroll->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_FALSE(workspace->followCaptions());
    receive(R"({"type":"conversation.item.input_audio_transcription.delta","delta":"my deals"})");
    // More text in the same card does not bring following back, so the reader keeps their place.
    EXPECT_FALSE(workspace->followCaptions());
    ASSERT_TRUE(voice->submitPrompt(QStringLiteral("Show me my deals")));
    // The answer arrived: the kind changed, following resumes.
    EXPECT_TRUE(workspace->followCaptions());
    EXPECT_NE(visibleNamed<QLabel>(scope, QStringLiteral("voice_question_caption")), nullptr);
    // Height 500: dense, so the controls show no labels and the disclosure sits in the captions.
    EXPECT_NE(visibleNamed<KivoIconButton>(scope, QStringLiteral("voice_latest_transcript")), nullptr);
    // Scrolls away once more to test the other way back, the button that jumps to the latest text.
    scroll->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    visibleNamed<KivoIconButton>(scope, QStringLiteral("voice_latest_transcript"))->activate();
    EXPECT_TRUE(workspace->followCaptions());
}

TEST_F(VoiceViewsTest, TheBarShowsTheNoticeAloneAfterAFailureAndItsControlsWhileLive) {
    QWidget root;
    auto* layout = new QVBoxLayout(&root);
    auto* bar = new ZeltoAgentVoiceBar(*voice, true, &root);
    layout->addWidget(bar);
    root.show();
    startListening();
    receive(R"({"type":"conversation.item.input_audio_transcription.delta","delta":"Hello there"})");
    EXPECT_EQ(visibleNamed<QLabel>(root, QStringLiteral("agent_voice_status"))->text(),
              QStringLiteral("Listening…"));
    // The subtitle in the on-surface colour at 65 %, taken again when the theme changes.
    DesignContext& design = DesignContext::instance();
    const bool wasDark = design.darkMode();
    // Goes through both modes so that at least one step is a real change, which a colour taken
    // only once would fail.
    for (const bool dark : {false, true}) {
        design.setDarkMode(dark);
        // Read after the switch, so it belongs to the mode being checked.
        QColor expected = design.palette().textPrimary;
        expected.setAlphaF(0.65F);
        const QLabel* subtitle = visibleNamed<QLabel>(root, QStringLiteral("agent_voice_subtitle"));
        ASSERT_NE(subtitle, nullptr);
        EXPECT_EQ(subtitle->text(), QStringLiteral("AI voice • Changes need approval on screen"));
        EXPECT_EQ(subtitle->palette().color(QPalette::WindowText), expected) << (dark ? "dark" : "light");
    }
    design.setDarkMode(wasDark);
    auto* mute = visibleNamed<KivoIconButton>(root, QStringLiteral("agent_voice_mute"));
    ASSERT_NE(mute, nullptr);
    EXPECT_EQ(mute->accessibleName(), QStringLiteral("Mute microphone"));
    mute->activate();
    EXPECT_EQ(visibleNamed<QLabel>(root, QStringLiteral("agent_voice_status"))->text(),
              QStringLiteral("Microphone muted"));
    peer().setPeerState(platform::VoicePeerState::failed);
    clock.runDue();
    EXPECT_EQ(voice->phase(), AgentVoicePhase::error);
    // The microphone was muted a moment ago, yet the notice of the failure takes the status line.
    EXPECT_EQ(visibleNamed<QLabel>(root, QStringLiteral("agent_voice_status"))->text(),
              QStringLiteral("Voice connection lost. You can continue with text."));
    // Null here means not on show; a control that is merely hidden would pass as well.
    EXPECT_EQ(visibleNamed<KivoIconButton>(root, QStringLiteral("agent_voice_mute")), nullptr);
    EXPECT_EQ(visibleNamed<KivoIconButton>(root, QStringLiteral("agent_voice_stop")), nullptr);
}

TEST_F(VoiceViewsTest, WritesPicturesWhenAsked) {
    if (screen_pictures::requestedFolder().isEmpty()) {
        GTEST_SKIP() << "ZELTO_TEST_PICTURES names no folder";
    }
    // The stage as it stands once its entrance has ended.
    DesignContext& design = DesignContext::instance();
    const ViewEnvironment before = design.environment();
    ViewEnvironment still = before;
    // With animations off the stage is drawn in its final state, so no picture catches it halfway
    // through.
    still.disableAnimations = true;
    design.setEnvironment(still);
    screen_pictures::inEachLanguageAndTheme([this](const char* language, bool dark) {
        const QString variant =
            screen_pictures::variant(QLatin1String(language) == QLatin1String("ar"), dark);
        // Starts a session for every language and theme, because the previous round ended with a
        // failed peer.
        startListening();
        receive(
            R"({"type":"conversation.item.input_audio_transcription.delta","delta":"Show me my deals in Dubai Marina"})");
        screen_pictures::save(
            new ZeltoVoiceStage(*voice, new QLabel(QStringLiteral("chat")), true, std::nullopt),
            QSize(1280, 720), QStringLiteral("voice-stage-") + variant);
        screen_pictures::save(new ZeltoAgentVoiceBar(*voice, true), QSize(1280, 120),
                              QStringLiteral("voice-bar-live-") + variant);
        // Comes after the live pictures, since the failure ends the session they show.
        peer().setPeerState(platform::VoicePeerState::failed);
        clock.runDue();
        screen_pictures::save(new ZeltoAgentVoiceBar(*voice, true), QSize(1280, 120),
                              QStringLiteral("voice-bar-error-") + variant);
    });
    design.setEnvironment(before);
}

}  // namespace
