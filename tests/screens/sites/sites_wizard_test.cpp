// The site creation wizard: the AI-first template mapping, the composed brief and settings, the slug
// check's timing on the app clock (older answers dropped, an empty slug form refused), what "Next"
// needs, finishing with and without generation, and the page's steps.
#include "sites_screens_support.h"
#include "support/manual_clock.h"

#include "screens/sites/sites_wizard_screen.h"
#include "screens/sites/sites_wizard_state.h"

#include "screens/sites/sites_wizard_controls.h"

#include "ui/controls/liquid_button.h"

#include <QLabel>

#include <array>

#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

using namespace sites_screens_tests;
using Field = SitesWizardState::Field;
using namespace std::chrono_literals;

namespace {

// Drives the site creation wizard from its static rules through SitesWizardState to the screen and
// its controls. State tests load templates and styles, then walk the steps with setText(), next()
// and finish() while they settle the fake calls by hand. Time is a ManualClock: a slug check is
// sent 450 ms after the last change, so a test advances the clock before it reaches for the
// slugAvailable outcome. The clock override is declared ahead of the fake, state, screen or card,
// so it is still in force when they are destroyed. The builders here reuse the key as the shown
// name.
ZeltoSiteTemplate templateOf(const QString& key, const QString& category) {
    ZeltoSiteTemplate entry;
    entry.key = key;
    entry.name = key;
    entry.category = category;
    return entry;
}

ZeltoSiteAiDesignPrompt styleOf(const QString& key, const QString& prompt) {
    ZeltoSiteAiDesignPrompt style;
    style.key = key;
    style.title = key;
    style.prompt = prompt;
    return style;
}

// A loaded wizard on the basics step of the AI-first route.
void loaded(FakeSites& fake, SitesWizardState& state) {
    // Both answers are queued before load(), so it completes inside the call and the caller can go
    // on without running the event loop. The template with an empty category is there for the
    // category test.
    fake.templates.queue({templateOf(QStringLiteral("agent_profile_pro"), QStringLiteral("agent")),
                          templateOf(QStringLiteral("blank"), QString()), templateOf(QStringLiteral("launch"), QStringLiteral("developer"))});
    // Order matters: the first style in the list becomes the preselected design key.
    fake.designPrompts.queue({styleOf(QStringLiteral("luxury_real_estate_agent"), QStringLiteral("Refined luxury")),
                              styleOf(QStringLiteral("brokerage_corporate"), QStringLiteral("Institutional"))});
    state.load();
}

}  // namespace

TEST(SitesWizardRules, AiFirstSitesStartFromTheTemplateOfTheirStyle) {
    // The last three rows end at the same template: a named style, the custom marker and an empty
    // key all give agent_profile_pro.
    const std::pair<const char*, const char*> cases[] = {
        {"developer_project_launch", "project_showcase_pro"},   {"investor_focused_property", "project_showcase_pro"},
        {"high_converting_lead_capture", "lead_capture_landing_pro"}, {"brokerage_corporate", "agency_corporate"},
        {"luxury_real_estate_agent", "agent_profile_pro"},      {"__custom__", "agent_profile_pro"},
        {"", "agent_profile_pro"},
    };
    for (const auto& [style, key] : cases) {
        EXPECT_EQ(SitesWizardState::aiFirstTemplateKey(QString::fromLatin1(style)), QString::fromLatin1(key)) << style;
    }
    // Each width limit belongs to the larger count: 370 gives two columns and 369 gives one.
    EXPECT_EQ(SitesWizardState::templateColumns(1000), 4);
    EXPECT_EQ(SitesWizardState::templateColumns(650), 3);
    EXPECT_EQ(SitesWizardState::templateColumns(370), 2);
    EXPECT_EQ(SitesWizardState::templateColumns(369), 1);
}

TEST(SitesWizardState, ComposesTheBriefAndTheSettingsFromNonBlankFields) {
    FakeSites fake;
    SitesWizardState state;
    state.setText(Field::business, QStringLiteral("  Aman Properties "));
    state.setText(Field::tone, QStringLiteral("Warm"));
    state.setText(Field::keywords, QStringLiteral("   "));
    state.setText(Field::featured, QStringLiteral("Palm villas"));
    state.setText(Field::phone, QStringLiteral(" +971 50 "));
    state.setText(Field::location, QStringLiteral("Dubai Marina"));
    // The lines follow a fixed order, not the order of the setText() calls: the location was set
    // last but comes second. Keywords hold just spaces and drop out, and the phone number goes to
    // the settings alone, while the location appears in both.
    EXPECT_EQ(state.composedBrief(), QStringLiteral("Business: Aman Properties\nLocation / market: Dubai Marina\nTone of voice: Warm\n"
                                                    "Featured areas / properties: Palm villas"));
    // Compared as serialized text, so the order of the keys counts as well as their values.
    EXPECT_EQ(boost::json::serialize(state.settings()), R"({"phone":"+971 50","location":"Dubai Marina"})");
    state.applyPreset(0);
    EXPECT_EQ(state.text(Field::services), QStringLiteral("Luxury sales, exclusive listings, private viewings"));
    // The preset replaces the "Warm" typed earlier; it does not just fill empty fields.
    EXPECT_EQ(state.text(Field::tone), QStringLiteral("Premium, discreet, authoritative"));
    EXPECT_EQ(lastToast(), QStringLiteral("Preset applied — adjust anything you like"));
}

TEST(SitesWizardState, CategoriesAndTemplatesAndTheAiFirstRoute) {
    FakeSites fake;
    SitesWizardState state;
    loaded(fake, state);
    // "all" comes first, followed by the categories found in the loaded templates. Three templates
    // give two categories because one has none.
    EXPECT_EQ(state.categories(), (QStringList{QStringLiteral("all"), QStringLiteral("agent"), QStringLiteral("developer")}))
        << "an empty category is not offered";
    state.setCategory(QStringLiteral("agent"));
    ASSERT_EQ(state.visibleTemplates().size(), 1);
    EXPECT_EQ(state.designKey(), QStringLiteral("luxury_real_estate_agent")) << "the first style is preselected";
    // The preselected style is not enough to move on: neither a template nor the AI-first route
    // has been chosen yet.
    EXPECT_FALSE(state.canGoNext());
    // Choosing this route also moves the wizard from step 0 to step 1, without a call to next().
    state.chooseAiFirst();
    EXPECT_EQ(state.step(), 1);
    // back() returns true when it has moved to an earlier step, and false on step 0, where the
    // caller is left to close the wizard.
    EXPECT_TRUE(state.back());
    EXPECT_EQ(state.title(), QStringLiteral("How to start")) << "the AI-first route stays until a template is tapped";
    EXPECT_TRUE(state.canGoNext());
    state.selectTemplate(QStringLiteral("launch"));
    EXPECT_FALSE(state.aiFirst());
    EXPECT_EQ(state.title(), QStringLiteral("Choose a template"));
    EXPECT_FALSE(state.back()) << "back on step 0 closes the wizard";
}

TEST(SitesWizardState, TheSlugCheckWaitsForTheThirdCharacterAndDropsOlderAnswers) {
    ManualClock clock;
    ScopedClockOverride overridden(clock);
    FakeSites fake;
    SitesWizardState state;
    loaded(fake, state);
    state.chooseAiFirst();
    state.setText(Field::slug, QStringLiteral("al"));
    clock.advance(1s);
    EXPECT_TRUE(fake.slugs.isEmpty()) << "two characters never start a check";
    // The new text starts the wait afresh. Nothing is sent after 449 ms, and the one further
    // millisecond completes the 450 and sends the check.
    state.setText(Field::slug, QStringLiteral("Al Waha"));
    clock.advance(449ms);
    EXPECT_TRUE(fake.slugs.isEmpty());
    clock.advance(1ms);
    ASSERT_EQ(fake.slugs, QStringList{QStringLiteral("al-waha")}) << "the slug form the site would get is checked";
    EXPECT_TRUE(state.checkingSlug());

    // A newer text while the first answer is on its way: the old answer is dropped.
    state.setText(Field::slug, QStringLiteral("al-waha-villas"));
    // This late "false" belongs to "al-waha". Were it accepted, the newer slug would be shown as
    // taken before its own check had been sent.
    fake.slugAvailable.asked[0]->resolve(false);
    EXPECT_FALSE(state.slugAvailable().has_value());
    // The changed text has its own full wait, after which its check is the second outcome,
    // asked[1].
    clock.advance(450ms);
    fake.slugAvailable.asked[1]->resolve(true);
    EXPECT_EQ(state.slugAvailable(), std::optional<bool>(true));
    EXPECT_FALSE(state.canGoNext()) << "the website name is still empty";
    // The slug derived from this name equals the text already there, yet a new check follows, so
    // last() below is a third outcome and the earlier "true" does not stand.
    state.setText(Field::websiteName, QStringLiteral("Al Waha Villas"));
    EXPECT_EQ(state.text(Field::slug), QStringLiteral("al-waha-villas")) << "the name rewrites the slug";
    clock.advance(450ms);
    fake.slugAvailable.last()->fail(refusal(QStringLiteral("Down")));
    EXPECT_EQ(state.slugAvailable(), std::optional<bool>(false)) << "a failed check counts as unavailable";
    // The user reads the ordinary unavailable text; the error's own message, "Down", is not shown.
    EXPECT_EQ(state.slugMessage(), QStringLiteral("This slug is unavailable"));
}

TEST(SitesWizardState, ASlugWithoutLatinLettersIsRefusedWithoutAsking) {
    ManualClock clock;
    ScopedClockOverride overridden(clock);
    FakeSites fake;
    SitesWizardState state;
    loaded(fake, state);
    state.chooseAiFirst();
    state.setText(Field::websiteName, QStringLiteral("الواحة"));
    state.setText(Field::slug, QStringLiteral("الواحة"));
    // One second is well past the 450 ms wait, so the missing call is a refusal and not just the
    // delay.
    clock.advance(1s);
    EXPECT_TRUE(fake.slugs.isEmpty());
    EXPECT_EQ(state.slugMessage(), QStringLiteral("Use Latin letters or digits for the link."));
    EXPECT_FALSE(state.canGoNext());
    // With no usable slug the link preview falls back to a sample name.
    EXPECT_EQ(state.shownSlug(), QStringLiteral("your-name"));
}

TEST(SitesWizardState, FinishingRefusesMissingAnswersThenCreatesAndHandsTheGenerationOn) {
    ManualClock clock;
    ScopedClockOverride overridden(clock);
    FakeSites fake;
    SitesWizardState state;
    std::optional<sites_openers::GeneratorRequest> handed;
    bool finished = false;
    // The hand-over lambda has no capture and writes through this static pointer, which is aimed
    // at the local of the current run.
    static std::optional<sites_openers::GeneratorRequest>* into = nullptr;
    into = &handed;
    state.setHandOver([](ZeltoSiteDetail, std::optional<sites_openers::GeneratorRequest> generation) -> QCoro::Task<void> {
        *into = std::move(generation);
        // The result is stored at the time of the call, and a finished task is returned so that
        // finish() can go on to the finished callback. The inner coroutine captures nothing,
        // because captures would live in a closure object that is gone once this statement ends.
        return []() -> QCoro::Task<void> { co_return; }();
    });
    state.setOnFinished([&finished] { finished = true; });
    loaded(fake, state);
    state.chooseAiFirst();
    state.setText(Field::websiteName, QStringLiteral("Al Waha Villas"));
    clock.advance(450ms);
    // The name alone does not open the next step: next() needs the slug confirmed as free.
    fake.slugAvailable.last()->resolve(true);
    state.next();
    ASSERT_EQ(state.step(), 2);

    // finish(true) reports one missing answer at a time: first the business name, then the design
    // direction. Neither attempt may send a creation request.
    state.finish(true);
    EXPECT_EQ(lastToast(), QStringLiteral("Add your business or brand name first."));
    state.setText(Field::business, QStringLiteral("Al Waha"));
    // The custom direction replaces the preselected style and is incomplete until design notes are
    // given.
    state.setDesignKey(QString::fromLatin1(SitesWizardState::kCustomDesign));
    state.finish(true);
    EXPECT_EQ(lastToast(), QStringLiteral("Pick a design style or describe your own."));
    EXPECT_TRUE(fake.created.empty());

    state.setText(Field::designNotes, QStringLiteral(" Dark and gold "));
    state.setLanguage(QStringLiteral("both"));
    state.finish(true);
    // No answer is queued for createSite, so the first request is still open when this second call
    // arrives.
    state.finish(true);
    ASSERT_EQ(fake.created.size(), 1U) << "finish is ignored while submitting";
    EXPECT_EQ(fake.created[0].templateKey, QStringLiteral("agent_profile_pro"));
    EXPECT_EQ(fake.created[0].slug, QStringLiteral("al-waha-villas"));
    EXPECT_EQ(fake.created[0].language, QStringLiteral("both"));
    // Settling the creation runs the rest of finish() at once, so the hand-over can be checked on
    // the next lines. The id 31 from the created site, not one from the wizard, must reach the
    // generator.
    fake.createSite.last()->resolve(detail(31, QStringLiteral("Al Waha Villas")));
    ASSERT_TRUE(handed.has_value());
    EXPECT_EQ(handed->siteId, 31);
    EXPECT_TRUE(handed->aiDesign);
    EXPECT_FALSE(handed->designPromptKey.has_value()) << "the custom direction hands over no style key";
    EXPECT_TRUE(handed->designPrompt.isEmpty());
    EXPECT_EQ(handed->customDesignPrompt, QStringLiteral("Dark and gold"));
    // The brief holds the business line alone; design notes and language travel separately and do
    // not add lines to it.
    EXPECT_EQ(handed->initialBrief, QStringLiteral("Business: Al Waha"));
    EXPECT_TRUE(finished);
}

TEST(SitesWizardState, TemplateOnlyNeedsNoBriefAndAFailedCreationKeepsTheStep) {
    ManualClock clock;
    ScopedClockOverride overridden(clock);
    FakeSites fake;
    SitesWizardState state;
    bool toEditor = false;
    // Same arrangement as in the test above: a static pointer lets the lambda without captures
    // reach a local. It becomes true when the hand-over carries no generation request.
    static bool* editor = nullptr;
    editor = &toEditor;
    state.setHandOver([](ZeltoSiteDetail, std::optional<sites_openers::GeneratorRequest> generation) -> QCoro::Task<void> {
        *editor = !generation.has_value();
        return []() -> QCoro::Task<void> { co_return; }();
    });
    loaded(fake, state);
    state.selectTemplate(QStringLiteral("launch"));
    // Unlike chooseAiFirst(), tapping a template leaves the wizard on step 0, so this route needs
    // two next() calls to reach step 2.
    state.next();
    state.setText(Field::websiteName, QStringLiteral("Launch Site"));
    clock.advance(450ms);
    fake.slugAvailable.last()->resolve(true);
    state.next();
    state.setText(Field::email, QStringLiteral("a@b.ae"));
    // Queued ahead of the call, so the creation fails inside finish() and its effects can be read
    // straight after it.
    fake.createSite.queueFailure(QStringLiteral("The slug has already been taken."));
    // No business name was entered. Without generation that is allowed, and the toast below is the
    // server's refusal, not the wizard's own demand for a name.
    state.finish(false);
    EXPECT_EQ(lastToast(), QStringLiteral("The slug has already been taken."));
    EXPECT_EQ(state.step(), 2);
    EXPECT_FALSE(state.submitting());
    // The typed answers survive the failure, so the user can finish again from the same step
    // without filling them in anew.
    EXPECT_EQ(state.text(Field::email), QStringLiteral("a@b.ae"));
    fake.createSite.queue(detail(8, QStringLiteral("Launch Site")));
    state.finish(false);
    // Two requests are recorded by now, the refused one and this one. The template is the one
    // tapped, not the one mapped from the preselected style.
    EXPECT_EQ(fake.created.back().templateKey, QStringLiteral("launch"));
    EXPECT_EQ(boost::json::serialize(fake.created.back().settings), R"({"email":"a@b.ae"})");
    EXPECT_TRUE(toEditor);
}

TEST(SitesWizardPage, WalksTheStepsWithTheBottomBar) {
    ManualClock clock;
    ScopedClockOverride overridden(clock);
    FakeSites fake;
    // The answers must be queued before the screen is built, because the screen loads in its
    // constructor: the grid has its card without show() or pump().
    fake.templates.queue({templateOf(QStringLiteral("agent_profile_pro"), QStringLiteral("agent"))});
    fake.designPrompts.queue({styleOf(QStringLiteral("luxury_real_estate_agent"), QStringLiteral("Refined"))});
    SitesWizardScreen screen({});
    screen.resize(1100, 800);
    EXPECT_EQ(screen.templateGrid()->cards().size(), 1U);
    screen.state().chooseAiFirst();
    screen.state().setText(Field::websiteName, QStringLiteral("Al Waha"));
    // The label is looked up before the answer arrives, and the same widget must then show the new
    // text.
    auto* slug = screen.findChild<QLabel*>(QStringLiteral("sites_wizard_slug_message"));
    ASSERT_NE(slug, nullptr);
    clock.advance(450ms);
    fake.slugAvailable.last()->resolve(false);
    EXPECT_EQ(slug->text(), QStringLiteral("This slug is unavailable"));
    // Step 1 has an earlier step to return to, so going back here changes the step.
    screen.goBack();
    EXPECT_EQ(screen.state().step(), 0);
}

TEST(SitesWizardControls, StepCirclesAndBarsFollowTheCurrentStep) {
    using sites_wizard_controls::StepLook;
    struct Case {
        int current;
        std::array<StepLook, 3> looks;
        std::array<bool, 2> bars;  // before the second and the third step
    };
    const Case cases[] = {
        {0, {StepLook::current, StepLook::ahead, StepLook::ahead}, {false, false}},
        {1, {StepLook::done, StepLook::current, StepLook::ahead}, {true, false}},
        {2, {StepLook::done, StepLook::done, StepLook::current}, {true, true}},
    };
    for (const Case& c : cases) {
        for (int step = 0; step < 3; ++step) {
            // Steps below the current one are done, the equal one is current and later ones are
            // ahead. With step 1 current, the three circles read done, current, ahead.
            EXPECT_EQ(sites_wizard_controls::stepLook(step, c.current), c.looks[static_cast<std::size_t>(step)])
                << "step " << step << " on " << c.current;
        }
        // A bar is named by the step it leads to and is filled once that step is reached: on step
        // 1 the bar for 1 is filled and the bar for 2 is not.
        EXPECT_EQ(sites_wizard_controls::barReached(1, c.current), c.bars[0]) << c.current;
        EXPECT_EQ(sites_wizard_controls::barReached(2, c.current), c.bars[1]) << c.current;
    }
}

TEST(SitesWizardControls, TheTemplateGridsMeasuresByItsWidth) {
    struct Case {
        int width;
        int columns;
        bool compact;
        int tile;
        int rows;
        int columnsApart;
    };
    // The widths sit on both sides of each limit. The compact look changes at 650 alone: going
    // from 650 to 649 drops a column and also shrinks the tile from 382 to 354, the row gap from
    // 16 to 12 and the column gap from 16 to 10. At 1000 and 370 just the column count changes.
    const Case cases[] = {
        {1200, 4, false, 382, 16, 16}, {1000, 4, false, 382, 16, 16}, {999, 3, false, 382, 16, 16},
        {650, 3, false, 382, 16, 16},  {649, 2, true, 354, 12, 10},   {370, 2, true, 354, 12, 10},
        {369, 1, true, 354, 12, 10},
    };
    for (const Case& c : cases) {
        const sites_wizard_controls::GridMeasures m = sites_wizard_controls::gridMeasures(c.width);
        EXPECT_EQ(m.columns, c.columns) << c.width;
        EXPECT_EQ(m.compact, c.compact) << c.width;
        EXPECT_EQ(m.tileHeight, c.tile) << c.width;
        EXPECT_EQ(m.rowSpacing, c.rows) << c.width;
        EXPECT_EQ(m.columnSpacing, c.columnsApart) << c.width;
    }
}

TEST(SitesWizardControls, ATemplateCardGrowsToFullSizeWhenSelectedOver220Ms) {
    ManualClock clock;
    ScopedClockOverride overridden(clock);
    ZeltoSiteTemplate entry = templateOf(QStringLiteral("agent_profile_pro"), QStringLiteral("agent"));
    // Three tags, one more than the card's line shows, so the check of tagsLine() below proves
    // that the third is left out.
    entry.tags = {QStringLiteral("Luxury"), QStringLiteral("Agent"), QStringLiteral("Bilingual")};
    LuxuryTemplateCard card(entry, false, false, {});
    card.resize(300, 382);
    card.show();
    EXPECT_DOUBLE_EQ(card.drawnSize(), LuxuryTemplateCard::kRestingScale) << "an unselected card rests a little smaller";
    EXPECT_TRUE(card.showsFallback()) << "no picture: the gradient stands in";
    EXPECT_EQ(card.bandHeight(), 150);
    // The compact form lowers the picture band from 150 to 126.
    card.setCompact(true);
    EXPECT_EQ(card.bandHeight(), 126);
    card.setSelected(true);
    // 100 ms is partway through the 220 ms growth. The checks ask for a size strictly between
    // resting and full, so they do not depend on the easing curve.
    clock.advance(100ms);
    EXPECT_GT(card.drawnSize(), LuxuryTemplateCard::kRestingScale);
    EXPECT_LT(card.drawnSize(), 1.0);
    // Brings the total to 230 ms, just past the end, where the size must be exactly 1.0 and not
    // overshoot.
    clock.advance(130ms);
    EXPECT_DOUBLE_EQ(card.drawnSize(), 1.0);
    EXPECT_EQ(LuxuryTemplateCard::tagsLine(entry.tags), QStringLiteral("Luxury  •  Agent")) << "the first two tags";
    EXPECT_TRUE(card.accessibleDescription().contains(QStringLiteral("agent")));
}

TEST(SitesWizardPage, TheGridSelectsByTapAndTheFinishButtonCarriesTheSparkleThenASpinner) {
    ManualClock clock;
    ScopedClockOverride overridden(clock);
    FakeSites fake;
    fake.templates.queue({templateOf(QStringLiteral("agent_profile_pro"), QStringLiteral("agent")),
                          templateOf(QStringLiteral("launch"), QStringLiteral("developer"))});
    fake.designPrompts.queue({styleOf(QStringLiteral("luxury_real_estate_agent"), QStringLiteral("Refined"))});
    SitesWizardScreen screen({});
    screen.resize(1100, 800);
    ASSERT_EQ(screen.templateGrid()->cards().size(), 2U);
    // One button serves all the steps, so the pointer taken here stays in use while its label,
    // icon and usable state change.
    ZeltoLiquidButton* right = screen.finishButton();
    ASSERT_NE(right, nullptr);
    EXPECT_FALSE(right->isUsable()) << "Next waits for a template";
    // Activating the card must reach the state as well as the grid: the state takes the key
    // "launch" and the selection mark goes to this card alone.
    screen.templateGrid()->cards()[1]->activate();
    EXPECT_EQ(screen.state().selectedTemplate(), std::optional<QString>(QStringLiteral("launch")));
    EXPECT_TRUE(screen.templateGrid()->cards()[1]->isSelected());
    EXPECT_FALSE(screen.templateGrid()->cards()[0]->isSelected());
    EXPECT_EQ(right->icon(), QStringLiteral("arrow_forward"));
    EXPECT_EQ(screen.stepIndicator()->labels().front(), QStringLiteral("Template"));

    screen.state().next();
    screen.state().setText(Field::websiteName, QStringLiteral("Launch Site"));
    auto* mark = screen.findChild<SlugMark*>(QStringLiteral("sites_wizard_slug_mark"));
    ASSERT_NE(mark, nullptr);
    // The check has been sent but not answered, which is the moment when the mark shows that it is
    // checking.
    clock.advance(450ms);
    EXPECT_TRUE(mark->checking());
    fake.slugAvailable.last()->resolve(true);
    EXPECT_EQ(mark->available(), std::optional<bool>(true));
    EXPECT_EQ(mark->accessibleName(), QStringLiteral("Slug available"));
    screen.state().next();
    ASSERT_EQ(screen.state().step(), 2);
    EXPECT_EQ(screen.stepIndicator()->current(), 2);
    EXPECT_EQ(right->accessibleName(), QStringLiteral("Generate with AI"));
    EXPECT_EQ(right->icon(), QStringLiteral("auto_awesome"));
    EXPECT_FALSE(right->isBusy());
    // Generation needs a business name; without it finish(true) would stop at a toast and the
    // button would never turn busy.
    screen.state().setText(Field::business, QStringLiteral("Launch Co"));
    screen.state().finish(true);
    EXPECT_TRUE(right->isBusy()) << "a spinner in the sparkle's place while the site is created";
    // The outcome was left open so that the busy state could be seen. Failing it must release the
    // button, or the user could not try again.
    fake.createSite.last()->fail(refusal(QStringLiteral("Slug taken")));
    EXPECT_FALSE(right->isBusy());
    EXPECT_EQ(screen.state().step(), 2) << "a failed creation keeps the step";
}
