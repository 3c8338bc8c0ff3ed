// The AI generation: the stage thresholds of both modes on the test clock, the start by itself, the
// empty brief, a failure's form with "Retry generation", "Stop waiting", and the way on to the editor.
#include "sites_screens_support.h"
#include "support/manual_clock.h"

#include "screens/sites/sites_generator_screen.h"
#include "screens/sites/sites_generator_state.h"
#include "screens/sites/sites_wizard_controls.h"

#include <QStackedWidget>

#include <gtest/gtest.h>

using namespace sites_screens_tests;
using namespace std::chrono_literals;

namespace {

// Site 31 is the id that the answers made with `detail(31, ...)` carry. The design prompt key is
// set in both modes, so `aiDesign` alone tells the requests apart.
sites_openers::GeneratorRequest requestFor(bool aiDesign, const QString& brief) {
    sites_openers::GeneratorRequest request;
    request.siteId = 31;
    request.siteName = QStringLiteral("Al Waha Villas");
    request.initialBrief = brief;
    request.aiDesign = aiDesign;
    request.designPromptKey = QStringLiteral("luxury_real_estate_agent");
    return request;
}

}  // namespace

TEST(SitesGeneratorRules, StagesMoveOnTheirThresholdsAndStopAtTheLast) {
    // The pairs sit on both sides of a threshold: with AI design 9 s is still stage 0 and 10 s is
    // stage 1, 27 s is stage 1 and 28 s is stage 2. Past the last threshold the index stays put: 4
    // at 75 s and at 100 s with AI design, 3 at 70 s and at 130 s without.
    const struct {
        bool aiDesign;
        int elapsed;
        int stage;
    } cases[] = {{true, 0, 0},  {true, 9, 0},  {true, 10, 1},  {true, 27, 1}, {true, 28, 2},  {true, 45, 3},
                 {true, 75, 4}, {true, 100, 4}, {false, 11, 0}, {false, 12, 1}, {false, 35, 2}, {false, 70, 3}, {false, 130, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(SitesGeneratorState::stageIndex(c.aiDesign, c.elapsed), c.stage) << c.aiDesign << " at " << c.elapsed;
    }
    EXPECT_EQ(SitesGeneratorState::stages(true)[1].label, QStringLiteral("Designing your brand, colors and fonts"));
    EXPECT_EQ(SitesGeneratorState::stages(false)[1].label, QStringLiteral("Planning pages and mobile flow"));
}

TEST(SitesGeneratorState, TheClockCountsUntilAFailureThenRetryStartsAgain) {
    ManualClock clock;
    // Put in place before the state exists, so the state never sees the real time, and removed
    // only after the state is gone.
    ScopedClockOverride overridden(clock);
    FakeSites fake;
    SitesGeneratorState state(requestFor(true, QStringLiteral("Business: Al Waha")));
    EXPECT_TRUE(state.startsByItself());
    state.generate();
    ASSERT_EQ(fake.generations.size(), 1U);
    EXPECT_TRUE(fake.generations[0].aiDesign);
    EXPECT_EQ(fake.generations[0].designPromptKey, std::optional<QString>(QStringLiteral("luxury_real_estate_agent")));
    clock.advance(27s);
    EXPECT_EQ(state.elapsed(), 27);
    EXPECT_EQ(state.stage(), 1);
    clock.advance(1s);
    EXPECT_EQ(state.stage(), 2);
    fake.generate.last()->fail(refusal(QStringLiteral("The request took too long.")));
    EXPECT_FALSE(state.generating());
    EXPECT_EQ(state.error(), std::optional<QString>(QStringLiteral("The request took too long.")));
    EXPECT_EQ(state.primaryLabel(), QStringLiteral("Retry generation"));
    // The call failed at 28 s, so the count must stay at 28 and not reach 33.
    clock.advance(5s);
    EXPECT_EQ(state.elapsed(), 28) << "the clock stopped with the call";

    // A retry counts from zero and drops the old error at once, before its answer arrives.
    state.generate();
    EXPECT_EQ(state.elapsed(), 0);
    EXPECT_FALSE(state.error().has_value());
    std::int64_t opened = 0;
    // Set after `generate()` but before the answer, which is enough, because the callback is
    // needed only when the generation succeeds.
    state.setOnGenerated([&opened](std::int64_t id) { opened = id; });
    fake.generate.last()->resolve(detail(31, QStringLiteral("Al Waha Villas")));
    EXPECT_EQ(opened, 31);
    EXPECT_EQ(lastToast(), QStringLiteral("Your website is ready"));
}

TEST(SitesGeneratorState, AnEmptyBriefSendsNothingAndStopWaitingWithdrawsTheRequest) {
    ManualClock clock;
    ScopedClockOverride overridden(clock);
    FakeSites fake;
    SitesGeneratorState state(requestFor(false, QString()));
    EXPECT_FALSE(state.startsByItself()) << "neither a brief nor the site's stored one";
    state.setBrief(QStringLiteral("   "));
    state.generate();
    // The brief of spaces is refused before the call, so the request made below is the first one
    // and has index 0.
    EXPECT_TRUE(fake.generations.empty());
    EXPECT_EQ(lastToast(), QStringLiteral("Describe your business first."));

    state.setBrief(QStringLiteral("Off-plan in JVC"));
    state.generate();
    // Each generation leaves its cancel signal with the fake; the refused brief left none.
    ASSERT_EQ(fake.cancels.size(), 1U);
    EXPECT_FALSE(fake.generations[0].aiDesign);
    bool withdrawn = false;
    auto subscription = fake.cancels[0]->subscribe([&withdrawn] { withdrawn = true; });
    clock.advance(3s);
    state.stopWaiting();
    EXPECT_TRUE(withdrawn);
    EXPECT_FALSE(state.generating());
    EXPECT_TRUE(state.stopped());
    std::int64_t opened = 0;
    state.setOnGenerated([&opened](std::int64_t id) { opened = id; });
    // A good answer arrives after the stop. It must not open the editor, since the user has
    // already withdrawn the request.
    fake.generate.last()->resolve(detail(31, QStringLiteral("Late")));
    EXPECT_EQ(opened, 0) << "the withdrawn call's end changes nothing";
    clock.advance(3s);
    // Three seconds passed before the stop and three after it; only the first three count.
    EXPECT_EQ(state.elapsed(), 3);
}

TEST(SitesGeneratorPage, StartsAfterItsFirstFrameAndShowsTheFailureForm) {
    ManualClock clock;
    ScopedClockOverride overridden(clock);
    FakeSites fake;
    SitesGeneratorScreen screen(requestFor(true, QStringLiteral("Business: Al Waha")), {});
    screen.resize(900, 800);
    screen.show();
    // The screen starts the generation after its first frame, so the event loop has to run before
    // the request can be seen.
    pump();
    ASSERT_EQ(fake.generations.size(), 1U) << "a brief to start from starts by itself";
    auto* faces = screen.findChild<QStackedWidget*>();
    ASSERT_NE(faces, nullptr);
    // Searching below the current page shows that the progress face is the one in front; a search
    // from the screen would also find it on a page behind.
    EXPECT_EQ(faces->currentWidget()->findChild<QWidget*>(QStringLiteral("sites_generator_progress")) != nullptr, true);
    // The stage markers follow the clock: done, current (with its spinner), still to come.
    using sites_wizard_controls::StepLook;
    // Reads the markers afresh at each call, so one lambda serves before and after the clock
    // moves.
    const auto looks = [&screen] {
        std::vector<StepLook> shown;
        for (const StageMarker* marker : screen.stageMarkers()) {
            shown.push_back(marker->look());
        }
        return shown;
    };
    EXPECT_EQ(looks(), (std::vector<StepLook>{StepLook::current, StepLook::ahead, StepLook::ahead, StepLook::ahead, StepLook::ahead}));
    // At 27 s the stage index is 1: marker 0 is done, marker 1 is current and the other three are
    // still ahead.
    clock.advance(27s);
    EXPECT_EQ(looks(), (std::vector<StepLook>{StepLook::done, StepLook::current, StepLook::ahead, StepLook::ahead, StepLook::ahead}));
    EXPECT_TRUE(screen.stageMarkers()[1]->spins());
    EXPECT_FALSE(screen.stageMarkers()[0]->spins());
    clock.advance(1s);
    EXPECT_EQ(screen.stageMarkers()[2]->look(), StepLook::current) << "28 s: planning the pages";
    fake.generate.last()->fail(refusal(QStringLiteral("Generation failed")));
    QWidget* failure = screen.findChild<QWidget*>(QStringLiteral("sites_generator_failure"));
    ASSERT_NE(failure, nullptr);
    // `findChild` finds hidden widgets too, so finding the form does not yet prove that it is
    // shown.
    EXPECT_TRUE(failure->isVisibleTo(&screen));
}
