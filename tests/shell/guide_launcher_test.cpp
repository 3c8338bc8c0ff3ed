// The guide launcher: one guide on screen, unknown keys, the first-visit attempt with its seen flag
// and its twelve tries, and the guide walk (steps, progress, Back, Next and Ok).
#include "networks/account_test_support.h"

#include "kivo/controls/icon_button.h"
#include "services/guide/guide_launch_rules.h"
#include "shell/app_navigator.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "shell/guides/zelto_guide_sheet.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QLabel>

using network_tests::pumpUntil;
using namespace std::chrono_literals;

namespace {

// Puts one page on a visible root navigator and finds the guide sheets as its descendants. The
// on-screen flag, the root and the language are process-wide and outlive a test, so the destructor
// restores them.
class GuideLauncherTest : public account_tests::AccountFixture {
protected:
    GuideLauncherTest() {
        DesignContext::instance().setLanguageCode(QStringLiteral("en"));
        navigator.resize(900, 800);
        AppNavigator::setRoot(&navigator);
        page = new QWidget();
        navigator.replaceAll(page, QStringLiteral("Page"));
        navigator.show();
    }
    // Sheets are dismissed first, while the navigator they belong to is still alive and still the
    // root.
    ~GuideLauncherTest() override {
        closeSheets();
        guide_launch_rules::setOnScreen(false);
        AppNavigator::setRoot(nullptr);
        DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    }
    void closeSheets() {
        for (ZeltoBottomSheet* sheet : navigator.findChildren<ZeltoBottomSheet*>()) {
            sheet->dismiss();
        }
        QCoreApplication::processEvents();
    }
    // A dismissed sheet can remain a child for a while, so hidden ones are skipped. Returns null
    // when no sheet is visible or the visible one holds no guide.
    [[nodiscard]] ZeltoGuideContent* shownGuide() const {
        for (ZeltoBottomSheet* sheet : navigator.findChildren<ZeltoBottomSheet*>()) {
            if (sheet->isVisible()) {
                return sheet->findChild<ZeltoGuideContent*>();
            }
        }
        return nullptr;
    }
    // Runs a task without waiting for its end, which a test needs in order to act on a guide that
    // is still open. The outcome is shared with the running task, so either side may finish first.
    template <class T>
    std::shared_ptr<SharedOutcome<T>> start(QCoro::Task<T> task) {
        auto outcome = std::make_shared<SharedOutcome<T>>();
        SharedOutcome<T>::settleFrom(outcome, std::move(task));
        QCoreApplication::processEvents();
        return outcome;
    }
    // A flag that was not written reads as false. For "agent_crm" the key is
    // zelto_guide_seen_v1_agent_crm.
    [[nodiscard]] bool seenFlag(const char* key) {
        return platform.preferences().getBool(QStringLiteral("zelto_guide_seen_v1_") + QLatin1String(key)).value_or(false);
    }
    // Looks buttons up by the name a screen reader would get. A hidden button counts as absent, so
    // a null result proves that the user cannot see it.
    static TapControl* button(QWidget* root, const QString& name) {
        for (TapControl* control : root->findChildren<TapControl*>()) {
            if (control->accessibleName() == name && control->isVisible()) {
                return control;
            }
        }
        return nullptr;
    }

    AppNavigator navigator;
    QWidget* page = nullptr;
};

TEST_F(GuideLauncherTest, ShowsOneGuideAtATimeAndRefusesUnknownKeys) {
    // The fallback of true makes a missing answer fail the check; only a real false passes.
    EXPECT_FALSE(run(ZeltoGuideLauncher::show(page, QStringLiteral("agent_nothing"))).value.value_or(true));
    // This answer arrives when the guide closes, so it has to be started and not waited for.
    auto first = start(ZeltoGuideLauncher::show(page, QStringLiteral("agent_crm")));
    ASSERT_NE(shownGuide(), nullptr);
    EXPECT_FALSE(run(ZeltoGuideLauncher::show(page, QStringLiteral("agent_maps"))).value.value_or(true))
        << "another guide is on screen";
    EXPECT_FALSE(first->isSettled());
    shownGuide()->go(99);  // past the last step: closes
    ASSERT_TRUE(pumpUntil([&first] { return first->isSettled(); }));
    // True reports that the guide was shown, unlike the two refusals above.
    EXPECT_TRUE(first->settledValue().value_or(false));
    EXPECT_FALSE(seenFlag("agent_crm")) << "a guide opened on demand never writes the seen flag";
    // Closing must release the flag, or no further guide could open in this process.
    EXPECT_FALSE(guide_launch_rules::onScreen());
}

TEST_F(GuideLauncherTest, WalksTheStepsWithProgressBackNextAndOk) {
    auto shown = start(ZeltoGuideLauncher::show(page, QStringLiteral("agent_crm")));
    ZeltoGuideContent* guide = shownGuide();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->stepCount(), 5);
    EXPECT_EQ(button(guide, QStringLiteral("Back")), nullptr) << "no Back on the first step";
    ASSERT_NE(button(guide, QStringLiteral("Next")), nullptr);
    button(guide, QStringLiteral("Next"))->activate();
    EXPECT_EQ(guide->currentStep(), 1);
    // The counter is one-based while currentStep is zero-based: step 1 reads "2 / 5".
    EXPECT_EQ(guide->findChild<QLabel*>(QStringLiteral("zelto_guide_counter"))->text(), QStringLiteral("2 / 5"));
    const auto* close = guide->findChild<KivoIconButton*>(QStringLiteral("zelto_guide_close"));
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isTonal()) << "the close button is a tonal filled icon button";
    EXPECT_TRUE(qobject_cast<ZeltoLiquidButton*>(button(guide, QStringLiteral("Back")))->outlineLook())
        << "Back is the outlined button";
    EXPECT_FALSE(qobject_cast<ZeltoLiquidButton*>(button(guide, QStringLiteral("Next")))->outlineLook());
    button(guide, QStringLiteral("Back"))->activate();
    EXPECT_EQ(guide->currentStep(), 0);
    // Four presses lead from step 0 to step 4, the last of five, where Ok takes the place of Next.
    for (int i = 0; i < 4; ++i) {
        button(guide, QStringLiteral("Next"))->activate();
    }
    ASSERT_NE(button(guide, QStringLiteral("Ok")), nullptr);
    button(guide, QStringLiteral("Ok"))->activate();
    ASSERT_TRUE(pumpUntil([&shown] { return shown->isSettled(); }));
}

TEST_F(GuideLauncherTest, OneStepGuideAndArabicTexts) {
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    // A guide made by hand and shown without a sheet, hence the close callback that does nothing.
    const ZeltoGuide help{QStringLiteral("Unit"), QString(), {{QStringLiteral("Unit"), QStringLiteral("Why"), QString()}}};
    ZeltoGuideContent content(help, false, [] {});
    EXPECT_EQ(content.stepCount(), 1);
    EXPECT_EQ(button(&content, QStringLiteral("رجوع")), nullptr);
    EXPECT_EQ(content.findChild<QLabel*>(QStringLiteral("zelto_guide_counter"))->text(), QStringLiteral("1 / 1"));
    // The step's number sits at the start edge: the right in right-to-left.
    content.setLayoutDirection(Qt::RightToLeft);
    // Geometry means something only after a layout pass, so the content gets a size, is shown and
    // has its events processed before the pill's place is read.
    content.resize(700, 600);
    content.show();
    QCoreApplication::processEvents();
    const QWidget* pill = content.findChild<QWidget*>(QStringLiteral("zelto_guide_step_pill"));
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->accessibleName(), QStringLiteral("1 / 1"));
    // The pill's geometry is relative to its parent, so it is compared with half of the parent's
    // width, not the content's.
    EXPECT_GT(pill->geometry().center().x(), pill->parentWidget()->width() / 2);
    EXPECT_EQ(zelto_guide_sheet::zeltoGuideTextDirection(QStringLiteral("مرحبا")), Qt::RightToLeft);
    // The direction comes from the text itself: Latin text stays left to right although the
    // language is still Arabic.
    EXPECT_EQ(zelto_guide_sheet::zeltoGuideTextDirection(QStringLiteral("ZELTO CRM")), Qt::LeftToRight);
    const ZeltoGuide none{QStringLiteral("Title only"), QStringLiteral("Sub"), {}};
    EXPECT_EQ(ZeltoGuideContent(none, false, [] {}).stepCount(), 1) << "a guide without steps shows its title";
}

TEST_F(GuideLauncherTest, FirstVisitShowsOnceWritesTheSeenFlagAndOneAttemptAKey) {
    ZeltoGuideLauncher::maybeShowFirstTime(page, QStringLiteral("agent_crm"));
    // The first call has already scheduled the key, so this one is dropped.
    ZeltoGuideLauncher::maybeShowFirstTime(page, QStringLiteral("agent_crm"));
    ASSERT_TRUE(pumpUntil([this] { return shownGuide() != nullptr; }));
    EXPECT_EQ(navigator.findChildren<ZeltoGuideContent*>().size(), 1) << "one attempt per key";
    shownGuide()->go(99);
    ASSERT_TRUE(pumpUntil([this] { return seenFlag("agent_crm"); }));
    // The next visit has to find the key free. If it were still scheduled, that visit would be
    // dropped for this reason and would prove nothing about the seen flag.
    ASSERT_TRUE(pumpUntil([] { return !guide_launch_rules::scheduled(QStringLiteral("agent_crm")); }));
    closeSheets();

    // Seen: later visits show nothing by themselves.
    ZeltoGuideLauncher::maybeShowFirstTime(page, QStringLiteral("agent_crm"));
    ASSERT_TRUE(pumpUntil([] { return !guide_launch_rules::scheduled(QStringLiteral("agent_crm")); }));
    EXPECT_EQ(shownGuide(), nullptr);
}

TEST_F(GuideLauncherTest, ACoveredPageTriesTwelveTimesAndLeavesTheFlagUnset) {
    // With another page on top, the page asking for its guide is not the current one, and this is
    // what makes each attempt fail.
    auto* cover = new QWidget();
    navigator.push(cover, QStringLiteral("Cover"));
    QCoreApplication::processEvents();
    int asked = 0;
    // The condition would allow the guide, so a count of zero shows that the cover is checked
    // before it.
    ZeltoGuideLauncher::maybeShowFirstTime(page, QStringLiteral("agent_maps"), [&asked] {
        ++asked;
        return true;
    });
    QCoreApplication::processEvents();
    // Up to twelve steps of 500 ms, six seconds on the test clock. Events are processed after each
    // step so that the waiting attempt can run and arm its next delay before time moves again.
    for (int i = 0; i < 12 && guide_launch_rules::scheduled(QStringLiteral("agent_maps")); ++i) {
        clock.advance(500ms);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(pumpUntil([] { return !guide_launch_rules::scheduled(QStringLiteral("agent_maps")); }));
    EXPECT_EQ(shownGuide(), nullptr);
    EXPECT_FALSE(seenFlag("agent_maps"));
    EXPECT_EQ(asked, 0) << "the page is not on top, so the condition is not asked";
}

TEST_F(GuideLauncherTest, AutoOpenOffersTheScreensGuideWhenTheScreenFirstShows) {
    auto* wallet = new QWidget();
    // Attached to the screen as its child. Building it schedules nothing; the screen's first show
    // does.
    new ZeltoGuideAutoOpen(QStringLiteral("account_wallet"), wallet);
    QCoreApplication::processEvents();
    EXPECT_FALSE(guide_launch_rules::scheduled(QStringLiteral("account_wallet"))) << "not before it shows";
    navigator.push(wallet, QStringLiteral("Wallet"));
    ASSERT_TRUE(pumpUntil([this] { return shownGuide() != nullptr; }));
    EXPECT_EQ(shownGuide()->findChild<QLabel*>(QStringLiteral("zelto_guide_counter"))->text(), QStringLiteral("1 / 5"));
    shownGuide()->go(99);
    ASSERT_TRUE(pumpUntil([this] { return seenFlag("account_wallet"); }));
    closeSheets();
    // Shown again (hidden and back, or a new screen of the same kind): nothing more.
    wallet->hide();
    wallet->show();
    auto* again = new QWidget();
    // A new screen has no memory of the first one, so here it is the stored flag that keeps the
    // guide closed.
    new ZeltoGuideAutoOpen(QStringLiteral("account_wallet"), again);
    navigator.push(again, QStringLiteral("Wallet again"));
    ASSERT_TRUE(pumpUntil([] { return !guide_launch_rules::scheduled(QStringLiteral("account_wallet")); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(shownGuide(), nullptr);
}

}  // namespace

// The steps slide to the next over 220 ms, fast at first (an ease-out curve), and at once when the
// platform asks for no animations.
TEST_F(GuideLauncherTest, StepsSlideOver220MsUnlessAnimationsAreOff) {
    auto shown = start(ZeltoGuideLauncher::show(page, QStringLiteral("agent_crm")));
    ZeltoGuideContent* guide = shownGuide();
    ASSERT_NE(guide, nullptr);
    ZeltoGuidePager* pager = guide->pager();
    // Position is measured in steps, so this slide runs from 0.0 to 1.0.
    guide->go(1);
    EXPECT_TRUE(pager->isSliding());
    clock.advance(110ms);
    // Half of the 220 ms has passed. A linear slide would stand at 0.5, so a value above 0.8
    // proves the fast start.
    EXPECT_GT(pager->position(), 0.8) << "half the time, most of the way";
    EXPECT_LT(pager->position(), 1.0);
    // Brings the total to 240 ms, just past the end of the slide.
    clock.advance(130ms);
    EXPECT_FALSE(pager->isSliding());
    EXPECT_DOUBLE_EQ(pager->position(), 1.0);

    // The environment belongs to the shared design context: the test changes a copy and must put
    // the setting back at the end, or later tests would run without animations.
    ViewEnvironment still = DesignContext::instance().environment();
    still.disableAnimations = true;
    DesignContext::instance().setEnvironment(still);
    guide->go(2);
    // With animations off, the position jumps from 1.0 to 2.0 within the call, with no clock step
    // in between.
    EXPECT_FALSE(pager->isSliding());
    EXPECT_DOUBLE_EQ(pager->position(), 2.0);
    still.disableAnimations = false;
    DesignContext::instance().setEnvironment(still);
}

// The help button's cue pulses three times once shown, then rests, the button inside it all along.
TEST_F(GuideLauncherTest, TheHelpButtonsCuePulsesThreeTimesThenRests) {
    ZeltoGuideButton help(QStringLiteral("agent_crm"), 48, 20, page);
    help.show();
    auto* cue = help.findChild<ZeltoGuideAttentionCue*>();
    ASSERT_NE(cue, nullptr);
    EXPECT_NE(cue->child()->findChild<QWidget*>(QStringLiteral("zelto_guide_button")), nullptr) << "the button on its glass panel";
    EXPECT_TRUE(cue->isPulsing());
    // 600 ms into the pulsing the glow is close to its full strength.
    clock.advance(600ms);
    EXPECT_GT(cue->glow(), 0.9);
    // The full length of the pulses is added to the 600 ms already passed, so the clock ends 600
    // ms beyond the last one.
    clock.advance(std::chrono::milliseconds(ZeltoGuideAttentionCue::kPulseMs * ZeltoGuideAttentionCue::kPulses));
    EXPECT_FALSE(cue->isPulsing());
    EXPECT_DOUBLE_EQ(cue->glow(), 0.0);
    EXPECT_EQ(cue->child()->size(), QSize(48, 48)) << "the cue leaves the button its size";
}
