// The deals pipeline's rules: stage order and grouping, board or list by width, chip and value texts,
// and the deal editor's presets and save checks.
#include "screens/crm/deals/deals_state.h"

#include "locale/amount_input.h"
#include "screens/crm/dashboard/dashboard_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace crm_dashboard_tests;

// Checks the deal rules without widgets: the pipeline's grouping and texts as free functions, and
// the editor's form as a plain state object. An editor test fills a store, builds a
// DealEditorState on it, changes fields and calls build(). The outcome holds either a deal or the
// reason for refusing one: a toast for a missing lead, a field error for a bad value. The helper
// below supplies saved deals whose stage and update time decide their group and their place in it.
Deal deal(const char* id, DealStage stage, const char* updated) {
    Deal record = saved(Deal{}, id);
    record.stage = stage;
    record.updatedAt = utc(updated);
    return record;
}

class DealEditorRules : public DashboardFixture {
protected:
    // The order matters: a new form preselects the first lead, client and project, and the second
    // lead exists to show that a preset overrides this.
    AppState& withRecords() {
        Lead first = saved(Lead{}, "1");
        first.name = QStringLiteral("Sara");
        Lead second = saved(Lead{}, "2");
        second.name = QStringLiteral("Ali");
        Client client = saved(Client{}, "c1");
        client.name = QStringLiteral("Omar");
        Project project = saved(Project{}, "p1");
        project.name = QStringLiteral("Vista");
        return fill({.leads = {first, second}, .clients = {client}, .projects = {project}});
    }
};

TEST(DealPipeline, StagesGroupNewestUpdateFirst) {
    // Offer a is passed ahead of offer c although c was updated later, so c in front shows the
    // sorting by update time.
    const auto groups = deal_pipeline::group({deal("a", DealStage::offer, "2026-03-01T10:00:00Z"),
                                              deal("b", DealStage::intake, "2026-03-02T10:00:00Z"),
                                              deal("c", DealStage::offer, "2026-03-04T10:00:00Z")});
    // Each stage has a group even when it is empty, so a group's index matches the stage's index
    // in kStages.
    ASSERT_EQ(groups.size(), 7u);
    EXPECT_EQ(groups[0].size(), 1u);
    ASSERT_EQ(groups[3].size(), 2u);
    EXPECT_EQ(groups[3][0].id, "c");
    EXPECT_EQ(groups[3][1].id, "a");
    for (std::size_t i : {1u, 2u, 4u, 5u, 6u}) {
        EXPECT_TRUE(groups[i].empty());
    }
    EXPECT_EQ(deal_pipeline::stageTitle(deal_pipeline::kStages[6]), "Canceled");
}

TEST(DealPipeline, TextsAndWidths) {
    // The limit is inclusive: 600 is the smallest width that gets the board.
    EXPECT_TRUE(deal_pipeline::showsBoard(600));
    EXPECT_FALSE(deal_pipeline::showsBoard(599));
    EXPECT_EQ(deal_pipeline::chipLabel(DealStage::offer, 3), "Offer (3)");
    EXPECT_EQ(deal_pipeline::movedText(DealStage::offer), "Moved to Offer");
    Deal value = deal("a", DealStage::intake, "2026-03-01T10:00:00Z");
    value.value = 1500000.75;
    // The text rounds to a whole amount and has no thousands separators.
    EXPECT_EQ(deal_pipeline::valueText(value), "AED 1500001");
    value.value = 0;
    value.currency = QStringLiteral("USD");
    // A zero value is written out as 0 here, unlike on the dashboard, where it becomes a dash.
    EXPECT_EQ(deal_pipeline::valueText(value), "USD 0");
}

TEST_F(DealEditorRules, NewDealStartsWithTheFirstRecordsOrThePresetLead) {
    AppState& state = withRecords();
    DealEditorState fresh(state, std::nullopt);
    EXPECT_FALSE(fresh.editing());
    EXPECT_EQ(fresh.title(), "New Deal");
    EXPECT_EQ(fresh.leadId, "1");
    EXPECT_EQ(fresh.clientId, "c1");
    EXPECT_EQ(fresh.projectId, "p1");
    EXPECT_EQ(fresh.stage, DealStage::intake);
    EXPECT_EQ(fresh.currency, "AED");
    EXPECT_TRUE(fresh.valueText.isEmpty());
    // "Create Deal" from the second lead's details, by name or as an unsaved preset.
    EXPECT_EQ(DealEditorState(state, std::nullopt, QStringLiteral("2")).leadId, "2");
    // This deal has no id, so the form takes over its lead but still treats it as new. The saved
    // deal 42 further down is treated as an edit.
    Deal preset;
    preset.leadId = QStringLiteral("2");
    DealEditorState fromPreset(state, preset);
    EXPECT_FALSE(fromPreset.editing());
    EXPECT_EQ(fromPreset.leadId, "2");
}

TEST_F(DealEditorRules, WithoutLeadsSaveAsksForALead) {
    AppState& state = fill({});
    DealEditorState form(state, std::nullopt);
    EXPECT_TRUE(form.leadId.isEmpty());
    // There is no lead to preselect, so build() returns no deal and gives its reason as a toast,
    // not as a value error.
    const auto outcome = form.build(now());
    EXPECT_FALSE(outcome.deal.has_value());
    EXPECT_EQ(outcome.toast, "Lead is required.");
}

TEST_F(DealEditorRules, ValuesAreReadWithSeparatorsAndRefusedWhenNotANumber) {
    AppState& state = withRecords();
    DealEditorState form(state, std::nullopt);
    // Separators must split the number into proper groups, so 1,500,000 is read and 1,50,000 is
    // refused. Arabic digits and separators work as well, outer spaces are dropped, an empty field
    // means 0, and a negative number is refused.
    const std::vector<std::pair<QString, std::optional<double>>> cases{
        {"1,500,000", 1500000},   {"1500000.75", 1500000.75}, {"١٬٥٠٠٬٠٠٠", 1500000},
        {"", 0},                  {"  250000 ", 250000},      {"abc", std::nullopt},
        {"1,50,000", std::nullopt}, {"-5", std::nullopt}};
    for (const auto& [typed, expected] : cases) {
        form.valueText = typed;
        const auto outcome = form.build(now());
        if (expected) {
            // ASSERT and not EXPECT, because the next line dereferences the optional.
            ASSERT_TRUE(outcome.deal.has_value()) << typed.toStdString();
            EXPECT_DOUBLE_EQ(outcome.deal->value, *expected) << typed.toStdString();
        } else {
            EXPECT_FALSE(outcome.deal.has_value()) << typed.toStdString();
            EXPECT_EQ(outcome.valueError, amount_input::invalidMessage()) << typed.toStdString();
        }
    }
}

TEST_F(DealEditorRules, CurrencyIsTrimmedAndDefaultsToAed) {
    AppState& state = withRecords();
    DealEditorState form(state, std::nullopt);
    form.currency = QStringLiteral("   ");
    // The deal is read unchecked. It is present because the first lead is preselected and the
    // empty value counts as 0.
    EXPECT_EQ(form.build(now()).deal->currency, "AED");
    form.currency = QStringLiteral(" usd ");
    // Only the outer spaces go; the letter case stays as typed.
    EXPECT_EQ(form.build(now()).deal->currency, "usd");
    form.clientId.clear();  // "— No client (optional)"
    // Unlike a missing lead, an empty client does not stop build().
    EXPECT_TRUE(form.build(now()).deal->clientId.isEmpty());
}

TEST_F(DealEditorRules, EditingKeepsTheDealAndItsDecimals) {
    AppState& state = withRecords();
    Deal existing = deal("42", DealStage::offer, "2026-03-01T10:00:00Z");
    existing.leadId = QStringLiteral("2");
    existing.clientId = QStringLiteral("gone");  // a deleted client stays linked unless changed
    existing.value = 1500000.75;
    existing.createdAt = utc("2026-02-01T10:00:00Z");
    DealEditorState form(state, existing);
    EXPECT_TRUE(form.editing());
    EXPECT_EQ(form.title(), "Edit Deal");
    // The form starts from the full amount, not the rounded card text, so saving without touching
    // the field keeps the 0.75.
    EXPECT_EQ(form.valueText, "1500000.75");
    form.stage = DealStage::contract;
    const auto outcome = form.build(now());
    ASSERT_TRUE(outcome.deal.has_value());
    EXPECT_EQ(outcome.deal->id, "42");
    EXPECT_FALSE(outcome.deal->localId);
    EXPECT_EQ(outcome.deal->clientId, "gone");
    EXPECT_EQ(outcome.deal->createdAt, existing.createdAt);
    // build() is given now(), yet an edited deal keeps both of its stored times.
    EXPECT_EQ(outcome.deal->updatedAt, existing.updatedAt);
    EXPECT_DOUBLE_EQ(outcome.deal->value, 1500000.75);
    EXPECT_EQ(outcome.deal->stage, DealStage::contract);
    // A whole amount gets neither a decimal part nor an exponent, which keeps it readable as
    // input.
    EXPECT_EQ(DealEditorState::valueInput(1500000), "1500000");
    EXPECT_EQ(DealEditorState::valueInput(12.5), "12.5");
}

}  // namespace
