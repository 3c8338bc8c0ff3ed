// The composer's hint and Enter rule, which picked files upload, the embedded panel's geometry, the
// start panel's suggestions and columns, the history's initials, and the launcher's flags and draft.
#include "screens/ai_chat/chat_composer_rules.h"
#include "screens/ai_chat/chat_page_rules.h"
#include "screens/ai_chat/zelto_ai_launcher.h"
#include "ui/controls/app_icons.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QObject>

#include <gtest/gtest.h>

namespace {

// The text function that hint and refusal take as their last argument. It hands its input back, so
// the expected strings below are the rules' own wording.
QString chatSameText(const QString& text) {
    return text;
}

TEST(ChatComposerRules, TheHintFollowsTheExperienceAndTheMode) {
    using chat_composer::HintInput;
    // Rows fill HintInput by position: the experience flag, the mode key, then two optional texts.
    // Law, maps, image and chat have hints of their own without any texts. "valuation" has none,
    // so it gets the general "Ask anything…" until both texts are there, and then they form the
    // hint.
    const struct {
        HintInput input;
        const char* hint;
    } cases[] = {
        {{true, QStringLiteral("chat"), {}, {}}, "Ask me to find, prepare, remind, or take action…"},
        {{false, QStringLiteral("law"), {}, {}}, "Ask about RERA, escrow, tenancy, service charges…"},
        {{false, QStringLiteral("maps"), {}, {}}, "e.g. \"Best value off-plan in JVC under 1.5M\""},
        {{false, QStringLiteral("image"), {}, {}}, "Describe the image to create…"},
        {{false, QStringLiteral("chat"), {}, {}}, "Ask anything — UAE real estate, pricing, ROI, developers…"},
        {{false, QStringLiteral("valuation"), QStringLiteral("Valuation"), std::nullopt}, "Ask anything…"},
        {{false, QStringLiteral("valuation"), QStringLiteral("Valuation"), QStringLiteral("Price checks")},
         "Ask in Valuation mode — Price checks"},
    };
    for (const auto& c : cases) {
        // The hints hold characters outside ASCII (… and —), so they must be read as UTF-8. The
        // streamed hint names the row that failed.
        EXPECT_EQ(chat_composer::hint(c.input, chatSameText), QString::fromUtf8(c.hint)) << c.hint;
    }
}

TEST(ChatComposerRules, EnterSendsOnlyAsAPlainPressInTheAiExperience) {
    using chat_composer::KeyPress;
    // The one accepted press. Each row below flips exactly one of its six flags, so a failing row
    // points at a single condition.
    EXPECT_TRUE(chat_composer::enterSends({false, true, true, false, false, false}));
    EXPECT_FALSE(chat_composer::enterSends({true, true, true, false, false, false}));   // agent: line break
    EXPECT_FALSE(chat_composer::enterSends({false, true, true, false, true, false}));   // Shift
    EXPECT_FALSE(chat_composer::enterSends({false, true, true, false, false, true}));   // composing
    EXPECT_FALSE(chat_composer::enterSends({false, true, true, true, false, false}));   // a repeat
    EXPECT_FALSE(chat_composer::enterSends({false, true, false, false, false, false}));  // a release
    EXPECT_FALSE(chat_composer::enterSends({false, false, true, false, false, false}));  // another key
}

TEST(ChatComposerRules, APickUploadsOnlyWhatFitsUnderTwelveAndTwelveMebibytes) {
    using chat_composer::PickStep;
    // One-byte files, so the count alone can limit the pick: with 10 attached, 12 - 10 = 2 steps
    // remain, and with 12 none. Files beyond the limit get no step at all, not a refusing one.
    std::vector<chat_composer::PickedFile> five(5, {QStringLiteral("a.pdf"), QByteArray(1, 'x')});
    EXPECT_EQ(chat_composer::planPick(five, 10).size(), 2u);
    EXPECT_TRUE(chat_composer::planPick(five, 12).empty());
    // The size limit is inclusive: exactly kMaxFileBytes uploads and one byte more is too large.
    // Missing bytes (nullopt) mean the file could not be read, which is not the same as an empty
    // file.
    const std::vector<chat_composer::PickedFile> sizes{{QStringLiteral("exact"), QByteArray(chat_composer::kMaxFileBytes, 'x')},
                                                       {QStringLiteral("over"), QByteArray(chat_composer::kMaxFileBytes + 1, 'x')},
                                                       {QStringLiteral("gone"), std::nullopt}};
    const auto steps = chat_composer::planPick(sizes, 0);
    // An assertion that ends the test, because the indexing below would read past the end of a
    // shorter plan. Refused files keep their place in the order of the pick.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].kind, PickStep::Kind::upload);
    EXPECT_EQ(steps[1].kind, PickStep::Kind::tooLarge);
    EXPECT_EQ(steps[2].kind, PickStep::Kind::unreadable);
    EXPECT_EQ(chat_composer::refusal(steps[1], QStringLiteral("over"), chatSameText), QStringLiteral("over is larger than 12 MB."));
    EXPECT_EQ(chat_composer::refusal(steps[2], QStringLiteral("gone"), chatSameText), QStringLiteral("Could not read gone."));
}

TEST(ChatPanelGeometry, ThePanelIsCompactAtTheTrailingCornerFrom900AndFollowsDrags) {
    using namespace chat_panel_geometry;
    // One pixel under the breakpoint the panel takes the full width. Its height is 0.72 * 1000 =
    // 720, so its top is at 1000 - 720 = 280.
    EXPECT_EQ(panelRect({899, 1000}, false, false, 0.72, false), QRect(0, 280, 899, 720));
    // From 900 the panel is 480 wide and touches the right edge: 900 - 480 = 420. With the last
    // flag set it touches the left edge instead, at x = 0.
    EXPECT_EQ(panelRect({900, 1000}, false, false, 0.72, false), QRect(420, 280, 480, 720));
    EXPECT_EQ(panelRect({900, 1000}, false, false, 0.72, true), QRect(0, 280, 480, 720));
    // The third argument stretches the compact panel to the full height but keeps its width, while
    // the second fills the whole window. In both cases the fraction 0.72 has no effect.
    EXPECT_EQ(panelRect({900, 1000}, false, true, 0.72, false), QRect(420, 0, 480, 1000));
    EXPECT_EQ(panelRect({900, 1000}, true, false, 0.72, false), QRect(0, 0, 900, 1000));
    EXPECT_EQ(cornerRadius(false), 26);
    EXPECT_EQ(cornerRadius(true), 0);
    // Dragging up is negative and makes the panel taller: 0.72 + 100 / 1000 = 0.82. The sum may be
    // off in its last binary digits, hence the tolerance.
    EXPECT_NEAR(dragged(0.72, -100, 1000, false), 0.82, 1e-9);
    // A huge drag stops at the bounds, 0.94 upwards and 0.45 downwards. With the last flag set a
    // drag leaves the fraction as it was.
    EXPECT_DOUBLE_EQ(dragged(0.72, -5000, 1000, false), 0.94);
    EXPECT_DOUBLE_EQ(dragged(0.72, 5000, 1000, false), 0.45);
    EXPECT_DOUBLE_EQ(dragged(0.72, -100, 1000, true), 0.72);
}

TEST(AiWorkspace, SuggestionsFollowTheModeAndTilesTheWidth) {
    EXPECT_EQ(ai_workspace::suggestions(QStringLiteral("law")).front().label, QStringLiteral("Understand a rule"));
    EXPECT_EQ(ai_workspace::suggestions(QStringLiteral("maps")).front().label, QStringLiteral("Find a project"));
    EXPECT_TRUE(ai_workspace::suggestions(QStringLiteral("image")).front().prompt.contains(QStringLiteral("[property]")));
    // A mode without suggestions of its own falls back to those of chat.
    EXPECT_EQ(ai_workspace::suggestions(QStringLiteral("chat")), ai_workspace::suggestions(QStringLiteral("other")));
    EXPECT_EQ(ai_workspace::suggestions(QStringLiteral("other")).size(), 4);
    // Under 600 a single tile fills the width. At 600 there are two of 295, which leaves 600 - 2 *
    // 295 = 10 for the space between them.
    EXPECT_EQ(ai_workspace::columns(599), 1);
    EXPECT_EQ(ai_workspace::tileWidth(599), 599);
    EXPECT_EQ(ai_workspace::columns(600), 2);
    EXPECT_EQ(ai_workspace::tileWidth(600), 295);
    // Every tile draws an icon of the app's set.
    for (const char* mode : {"law", "maps", "image", "chat"}) {
        for (const ai_workspace::Suggestion& suggestion : ai_workspace::suggestions(QString::fromLatin1(mode))) {
            EXPECT_TRUE(app_icons::has(suggestion.icon)) << mode << " " << suggestion.icon.toStdString();
        }
    }
    EXPECT_EQ(ai_workspace::suggestions(QStringLiteral("law")).front().icon, QStringLiteral("gavel"));
}

TEST(ChatHistory, InitialsComeFromTheNameElseTheEmail) {
    // The first letters of two words, in upper case; a single word gives a single letter.
    EXPECT_EQ(chat_history::initials(QStringLiteral("layla haddad"), {}), QStringLiteral("LH"));
    EXPECT_EQ(chat_history::initials(QStringLiteral("layla"), {}), QStringLiteral("L"));
    // A name of spaces counts as no name, so the email is used, and its dot separates words as a
    // space does. When neither yields a letter, as with "@._", the result is "U".
    EXPECT_EQ(chat_history::initials(QStringLiteral("  "), QStringLiteral("omar.kaabi@x.ae")), QStringLiteral("OK"));
    EXPECT_EQ(chat_history::initials({}, {}), QStringLiteral("U"));
    EXPECT_EQ(chat_history::initials(QStringLiteral("@._"), {}), QStringLiteral("U"));
    EXPECT_EQ(chat_history::savedIcon(QStringLiteral("project")), QStringLiteral("location_city"));
    EXPECT_EQ(chat_history::savedIcon(QStringLiteral("conversation")), QStringLiteral("forum"));
    EXPECT_EQ(chat_history::savedIcon(QStringLiteral("answer")), QStringLiteral("bookmark_border"));
}

// Lets the test decide when the shown dialog ends: waitUntilChatClosed suspends on closed() until
// close() emits it. Q_OBJECT in a source file needs the moc include at the end, or the signal has
// no definition to link.
class ChatDialogCloser final : public QObject {
    Q_OBJECT
public:
    void close() { Q_EMIT closed(); }
Q_SIGNALS:
    void closed();
};

// A signal resumes its awaiter through the event loop, and that step may queue another, so one
// pass can be too few. The fixed number of passes cannot hang.
void pumpLauncherEvents() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

QCoro::Task<bool> allowChatGate() {
    co_return true;
}

// A function rather than a coroutine lambda: the parameter is kept in the coroutine's own frame,
// so it stays valid after the lambda that called it has returned.
QCoro::Task<void> waitUntilChatClosed(ChatDialogCloser* closer) {
    co_await qCoro(closer, &ChatDialogCloser::closed);
}

TEST(ZeltoAiLauncher, OneDialogAtATimeAndTheDraftBelongsToOneAccount) {
    // The launcher's state is static and outlives a test, so it is reset here and again at the
    // end.
    ZeltoAiLauncher::resetForTests();
    ChatDialogCloser closer;
    int shown = 0;
    ZeltoAiLauncher::setPermission([] { return true; });
    ZeltoAiLauncher::setGate([](QPointer<QWidget>) { return allowChatGate(); });
    ZeltoAiLauncher::setDialogShower([&](QPointer<QWidget>, ZeltoAiDraft*) {
        ++shown;
        return waitUntilChatClosed(&closer);
    });
    QWidget context;
    // Captured by reference below, so a later assignment changes the account the launcher sees.
    std::optional<qint64> account = 1001;
    ZeltoAiLauncher::setAccountSource([&account] { return account; });
    // Ties the draft to account 1001 before it is filled, so open finds the same account and keeps
    // it.
    ZeltoAiLauncher::syncAccount(1001);
    ZeltoAiLauncher::pendingDraft().prompt = QStringLiteral("typed");
    ZeltoAiLauncher::pendingDraft().sessionId = QStringLiteral("s-1");
    ZeltoAiLauncher::pendingDraft().model = QStringLiteral("gpt");
    QCoro::Task<void> first = ZeltoAiLauncher::open(&context, QStringLiteral("From the monitor"));
    pumpLauncherEvents();
    // The chatSameText account keeps its conversation and settings; the prompt replaces the typed text.
    EXPECT_TRUE(ZeltoAiLauncher::showing());
    EXPECT_EQ(ZeltoAiLauncher::pendingDraft().prompt, QStringLiteral("From the monitor"));
    EXPECT_EQ(ZeltoAiLauncher::pendingDraft().model, QStringLiteral("gpt"));
    EXPECT_EQ(ZeltoAiLauncher::pendingDraft().sessionId, QStringLiteral("s-1"));
    // The first dialog is still waiting on closer, so this call must end without showing another:
    // shown stays at 1.
    QCoro::Task<void> second = ZeltoAiLauncher::open(&context);
    pumpLauncherEvents();
    EXPECT_EQ(shown, 1);
    closer.close();
    pumpLauncherEvents();
    EXPECT_FALSE(ZeltoAiLauncher::showing());
    EXPECT_FALSE(ZeltoAiLauncher::assistantDialogOpen());

    // Another account starts empty.
    account = 1002;
    // Without an argument the account comes from the source set above, now 1002.
    ZeltoAiLauncher::syncAccount();
    EXPECT_FALSE(ZeltoAiLauncher::pendingDraft().sessionId.has_value());
    EXPECT_EQ(ZeltoAiLauncher::pendingDraft().mode, QStringLiteral("chat"));
    EXPECT_EQ(ZeltoAiLauncher::pendingDraft().level, QStringLiteral("high"));

    // A refused permission opens nothing and leaves no flag behind.
    ZeltoAiLauncher::setPermission([] { return false; });
    QCoro::Task<void> refused = ZeltoAiLauncher::open(&context);
    pumpLauncherEvents();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(ZeltoAiLauncher::assistantDialogOpen());
    ZeltoAiLauncher::resetForTests();
}

}  // namespace

#include "chat_page_rules_test.moc"
