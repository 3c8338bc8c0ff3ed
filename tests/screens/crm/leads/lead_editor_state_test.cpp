// The lead editor's rules without a window: what a new lead saves with, the name check, amounts read
// with their group separators (anything else refused next to the field), the purchase fields, the
// assignee rules of managers and others, the follow-up texts and the duplicate check.
#include "screens/crm/leads/lead_editor_state.h"

#include "locale/amount_input.h"
#include "screens/crm/leads/leads_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace crm_leads_tests;
using Field = LeadEditorState::Field;

// Fills LeadEditorState the way the form would, with typed text, and checks what build() makes of
// it. An outcome holds either a lead or the reason for refusal: a toast for the name, an error per
// field for amounts. The flag given to build() and assignmentDue() says whether the user is a
// manager, which decides whose choice of assignee counts. The current time is passed in as the
// fixed kNow, so no result depends on the day the tests run.
const DateTime kNow = DateTime::fromQDateTime(QDateTime(QDate(2026, 3, 5), QTime(10, 0), QTimeZone::utc()));

class LeadEditorStateTest : public LeadsStoreFixture {};

TEST_F(LeadEditorStateTest, ANewLeadWithOnlyANameSavesWithTheDefaults) {
    LeadEditorState state;
    // The outer blanks check that the name is trimmed before it is saved.
    state.name = QStringLiteral("  Omar Said  ");
    const LeadEditorState::Outcome outcome = state.build(true, kNow);
    ASSERT_TRUE(outcome.lead);
    const Lead& lead = *outcome.lead;
    EXPECT_EQ(lead.name, QStringLiteral("Omar Said"));
    EXPECT_EQ(lead.type, LeadType::buyer);
    EXPECT_EQ(lead.status, LeadStatus::newLead);
    EXPECT_EQ(lead.priority, Priority::medium);
    EXPECT_EQ(lead.assignedTo, QStringLiteral("Unassigned"));
    EXPECT_EQ(lead.assignedToUserId, std::nullopt);
    EXPECT_EQ(lead.budgetMin, 0);
    EXPECT_EQ(lead.budgetMax, 0);
    EXPECT_EQ(lead.bedrooms, 0);
    EXPECT_EQ(lead.cost, 0);
    EXPECT_TRUE(lead.phone.isEmpty() && lead.email.isEmpty() && lead.source.isEmpty() && lead.notes.isEmpty() &&
                lead.tags.isEmpty() && lead.campaign.isEmpty() && lead.preferredArea.isEmpty());
    EXPECT_TRUE(lead.localId) << "a new lead keeps its temporary id";
    EXPECT_FALSE(state.assignmentDue(true)) << "no assignee chosen, none remembered";
}

// Blanks alone count as no name, since the check works on the trimmed text.
TEST_F(LeadEditorStateTest, ABlankNameIsRefused) {
    LeadEditorState state;
    state.name = QStringLiteral("   ");
    const LeadEditorState::Outcome outcome = state.build(false, kNow);
    EXPECT_FALSE(outcome.lead);
    EXPECT_EQ(outcome.toast, QStringLiteral("Name is required."));
}

TEST_F(LeadEditorStateTest, AmountsAreReadWithGroupSeparatorsAndAnythingElseIsRefusedNextToTheField) {
    // Empty text is a valid 0, but unreadable text is refused, so the expected value is optional
    // to keep the two apart. Groups must have three digits: "1,500,000" is read and "1,50,000" is
    // not. Arabic digits with their own separator are read like Latin ones.
    const struct {
        const char* typed;
        std::optional<double> value;  // none: refused
    } cases[] = {
        {"1,500,000", 1'500'000},   {"1500000.5", 1'500'000.5}, {"١٬٥٠٠٬٠٠٠", 1'500'000},
        {"", 0},                    {"   ", 0},                 {"abc", std::nullopt},
        {"1,50,000", std::nullopt}, {"-5", std::nullopt},
    };
    for (const auto& c : cases) {
        // A new state for each case keeps an earlier amount or error out of the next one.
        LeadEditorState state;
        state.name = QStringLiteral("A");
        state.budgetMin = QString::fromUtf8(c.typed);
        const LeadEditorState::Outcome outcome = state.build(false, kNow);
        if (c.value) {
            ASSERT_TRUE(outcome.lead) << c.typed;
            EXPECT_DOUBLE_EQ(outcome.lead->budgetMin, *c.value) << c.typed;
        } else {
            EXPECT_FALSE(outcome.lead) << c.typed << " must not be saved as 0";
            EXPECT_EQ(outcome.fieldErrors.value(Field::budgetMin), amount_input::invalidMessage()) << c.typed;
        }
    }
    // Bedrooms stay whole numbers: 2.5 or an empty field give 0.
    for (const char* typed : {"2.5", "", "x"}) {
        // Unlike an amount, unreadable text such as "x" does not refuse the lead here; it still
        // builds, with 0 bedrooms.
        LeadEditorState state;
        state.name = QStringLiteral("A");
        state.bedrooms = QString::fromLatin1(typed);
        EXPECT_EQ(state.build(false, kNow).lead->bedrooms, 0) << typed;
    }
}

// The constructor turns the amounts into text and build() reads that text back, so any rounding on
// the way would change a lead that was merely opened and saved. Whole amounts get no decimals:
// 2'000'000 shows as "2000000".
TEST_F(LeadEditorStateTest, DecimalsOfAnOpenedLeadSurviveASaveUnchanged) {
    Lead existing = lead("7", "Sara");
    existing.budgetMin = 1'250'000.75;
    existing.budgetMax = 2'000'000;
    existing.cost = 1499.6;
    // Needed for the cost check below, because build() saves a cost of 0 for a lead that is not
    // purchased.
    existing.purchased = true;
    LeadEditorState state(existing);
    EXPECT_EQ(state.budgetMin, QStringLiteral("1250000.75"));
    EXPECT_EQ(state.budgetMax, QStringLiteral("2000000"));
    const Lead saved = *state.build(false, kNow).lead;
    EXPECT_DOUBLE_EQ(saved.budgetMin, 1'250'000.75);
    EXPECT_DOUBLE_EQ(saved.cost, 1499.6);
    EXPECT_EQ(saved.id, QStringLiteral("7"));
}

TEST_F(LeadEditorStateTest, SwitchingPurchasedOffClearsCostAndCampaignEvenWhenTheyHoldText) {
    Lead existing = lead("7", "Sara");
    existing.purchased = true;
    existing.cost = 300;
    existing.campaign = QStringLiteral("Spring");
    LeadEditorState state(existing);
    // Only the flag changes. The state keeps its cost and campaign texts, and build() leaves them
    // out of the saved lead.
    state.purchased = false;
    state.cost = QStringLiteral("not a number");  // not read while not purchased
    const Lead saved = *state.build(false, kNow).lead;
    EXPECT_FALSE(saved.purchased);
    EXPECT_EQ(saved.cost, 0);
    EXPECT_TRUE(saved.campaign.isEmpty());

    // The unreadable cost text is still in the state, so with the flag on again build() reads it
    // and refuses.
    state.purchased = true;
    const LeadEditorState::Outcome refused = state.build(false, kNow);
    EXPECT_FALSE(refused.lead);
    EXPECT_TRUE(refused.fieldErrors.contains(Field::cost));
}

TEST_F(LeadEditorStateTest, ManagersAssignByIdAndOthersKeepTheLeadsAssignee) {
    Lead existing = lead("7", "Sara");
    existing.assignedTo = QStringLiteral("Layla");
    existing.assignedToUserId = 5;
    LeadEditorState state(existing);
    // The second employee has no role, so the label is the name alone, without the separator.
    state.teamEmployees = {{5, QStringLiteral("Layla"), QStringLiteral("Agent")}, {9, QStringLiteral("Omar"), {}}};
    const QList<LeadEditorState::AssigneeOption> options = state.assigneeOptions();
    // Unassigned comes first, followed by the two employees in the order given.
    ASSERT_EQ(options.size(), 3);
    EXPECT_EQ(options[0].label, QStringLiteral("Unassigned"));
    EXPECT_EQ(options[1].label, QStringLiteral("Layla · Agent"));
    EXPECT_EQ(options[2].label, QStringLiteral("Omar"));

    // An assignment is due when the choice differs from the assignee the lead was opened with: 5
    // against 5 gives none, no user against 5 gives one.
    EXPECT_FALSE(state.assignmentDue(true)) << "keeping the assignee makes no assignment call";
    state.selectAssignee(std::nullopt);
    EXPECT_EQ(state.assigneeText, QStringLiteral("Unassigned"));
    EXPECT_TRUE(state.assignmentDue(true)) << "choosing Unassigned sends an assignment with no user";
    Lead saved = *state.build(true, kNow).lead;
    EXPECT_EQ(saved.assignedToUserId, std::nullopt);
    EXPECT_EQ(saved.assignedTo, QStringLiteral("Unassigned"));

    // One call sets both the id and the shown text, which keeps the two in step.
    state.selectAssignee(9);
    EXPECT_EQ(state.assigneeText, QStringLiteral("Omar"));
    EXPECT_EQ(state.build(true, kNow).lead->assignedToUserId, 9);

    // Not a manager: the lead's own id stays whatever was selected, and no assignment is due.
    EXPECT_EQ(state.build(false, kNow).lead->assignedToUserId, 5);
    EXPECT_FALSE(state.assignmentDue(false));
}

TEST_F(LeadEditorStateTest, FollowUpTextsAndWhereThePickerOpens) {
    LeadEditorState state;
    EXPECT_EQ(state.followUpButtonText(), QStringLiteral("Set follow-up"));
    EXPECT_FALSE(state.canClearFollowUp());
    // With no follow-up set the picker opens exactly one day ahead: 24 * 3600 seconds are
    // 86'400'000'000 microseconds.
    EXPECT_EQ(state.pickerStart(kNow).microsecondsSinceEpoch() - kNow.microsecondsSinceEpoch(), 86'400'000'000LL);
    // Built in local time because the button shows local time; a UTC value would make the expected
    // text depend on the machine's time zone.
    const DateTime at = DateTime::fromQDateTime(QDateTime(QDate(2026, 4, 1), QTime(9, 30), Qt::LocalTime));
    state.nextFollowUp = at;
    EXPECT_EQ(state.followUpButtonText(), QStringLiteral("Follow-up: 2026-04-01 09:30"));
    EXPECT_TRUE(state.canClearFollowUp());
    // A follow-up already set takes precedence over the one-day default. The comparison is by
    // instant, whatever time zone each side carries.
    EXPECT_TRUE(state.pickerStart(kNow).isAtSameMomentAs(at));
}

TEST_F(LeadEditorStateTest, DuplicatesMatchPhoneExactlyAndEmailInAnyCaseButNeverTheLeadItself) {
    Lead omar = lead("1", "Omar");
    omar.phone = QStringLiteral("0501234567");
    omar.email = QStringLiteral("omar@example.com");
    fill({omar});
    LeadEditorState fresh;
    fresh.phone = QStringLiteral("0501234567");
    ASSERT_TRUE(fresh.duplicate(*store));
    EXPECT_EQ(fresh.duplicate(*store)->name, QStringLiteral("Omar"));
    fresh.phone = QStringLiteral("050 123 4567");
    EXPECT_FALSE(fresh.duplicate(*store)) << "other blanks inside the phone do not match";
    // The phone set above still does not match, so this match comes from the email alone.
    fresh.email = QStringLiteral("OMAR@Example.com");
    EXPECT_TRUE(fresh.duplicate(*store));
    // Opened from the stored lead, this state has the same phone and email but also the same id,
    // and that id excludes it.
    LeadEditorState self(omar);
    EXPECT_FALSE(self.duplicate(*store));
}

}  // namespace
