// The leads page's rules without a window: each filter, the search, the hot and due rules, the focus
// shortcuts and their precedence, reset, the score order, the assignee options, the strip's counts,
// the pills, and the boards' grouping and stage-move rule.
#include "screens/crm/leads/leads_page_state.h"

#include "screens/crm/leads/leads_fixture.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace crm_leads_tests;

// Checks the page's rules at one fixed instant, with follow-ups given as offsets from it. The
// leads_rules functions judge a single lead or a list, while LeadsPageState keeps the filters in
// public fields that the tests set directly. filteredLeads() applies those fields to the store's
// leads and returns the matches by score. The store does not exist until fill() or sample() has
// run, so that call has to come before a state is built on it.
const DateTime kNow = DateTime::fromQDateTime(QDateTime(QDate(2026, 3, 5), QTime(10, 0), QTimeZone::utc()));

// The factor turns seconds into the microseconds that addMicroseconds() takes. Negative values
// give past times: -7 * 24 * 3600 is a week before kNow.
DateTime inSeconds(std::int64_t seconds) {
    return kNow.addMicroseconds(seconds * 1'000'000);
}

// Keeps the order of the leads, so comparing the result checks both which leads are present and
// how they are sorted.
QStringList names(const std::vector<Lead>& leads) {
    QStringList out;
    for (const Lead& one : leads) {
        out.append(one.name);
    }
    return out;
}

class LeadsPageStateTest : public LeadsStoreFixture {
protected:
    // Four leads, each made to stand out in some filters. Fields not set here keep the Lead
    // defaults, and the expected lists rely on that: three of the four count as new leads.
    // Changing one lead can alter the filter, option and count tests together.
    AppState& sample() {
        Lead omar = lead("1", "Omar Said");
        omar.priority = Priority::low;
        omar.starred = true;
        omar.phone = QStringLiteral("+971 50 111 2222");
        omar.assignedTo = QStringLiteral("Layla");
        Lead sara = lead("2", "Sara Haddad");
        sara.priority = Priority::urgent;
        sara.type = LeadType::seller;
        sara.status = LeadStatus::viewing;
        sara.purchased = true;
        sara.email = QStringLiteral("sara@example.com");
        // The trailing blank is deliberate: the assignee tests check that this text is listed and
        // compared as stored.
        sara.assignedTo = QStringLiteral("Omar ");
        Lead web = lead("3", "Web Visitor");
        web.source = QStringLiteral("Website");
        web.preferredArea = QStringLiteral("Dubai Marina");
        // One hour inside the due window, while the next lead sits exactly on its edge and is not
        // due.
        web.nextFollowUp = inSeconds(23 * 3600);
        // An assignee made only of blanks must not appear among the options.
        web.assignedTo = QStringLiteral("  ");
        Lead cold = lead("4", "Cold Caller");
        cold.tags = QStringLiteral("villa, golf");
        cold.nextFollowUp = inSeconds(24 * 3600);
        cold.assignedTo = QStringLiteral("Layla");
        return fill({omar, sara, web, cold});
    }
};

TEST(LeadsRules, HotIsHighUrgentOrStarredAndDueIsStrictlyWithinADay) {
    Lead plain = lead("1", "A");
    EXPECT_FALSE(leads_rules::isHot(plain));
    plain.starred = true;
    EXPECT_TRUE(leads_rules::isHot(plain)) << "a starred low lead is hot";
    Lead urgent = lead("2", "B");
    urgent.priority = Priority::urgent;
    EXPECT_TRUE(leads_rules::isHot(urgent));
    urgent.priority = Priority::high;
    EXPECT_TRUE(leads_rules::isHot(urgent));

    // There is an upper limit but no lower one: a follow-up a week overdue still counts. Exactly
    // 24 hours is not due, one second less is, and a lead without a follow-up never is.
    const struct {
        std::optional<std::int64_t> seconds;
        bool due;
    } cases[] = {{std::nullopt, false}, {23 * 3600, true}, {-7 * 24 * 3600, true}, {24 * 3600, false},
                 {24 * 3600 - 1, true}};
    for (const auto& c : cases) {
        Lead one = lead("3", "C");
        if (c.seconds) {
            one.nextFollowUp = inSeconds(*c.seconds);
        }
        // In a failure message -1 stands for the case without a follow-up.
        EXPECT_EQ(leads_rules::isDueFollowUp(one, kNow), c.due) << (c.seconds ? *c.seconds : -1);
    }
}

// The fields are name, phone, email, source, tags and preferred area. Notes are left out, which is
// why "penthouse" finds nothing. A blank query matches the lead, and "50111" shows that a match
// may start inside the phone number.
TEST(LeadsRules, SearchTrimsIgnoresCaseAndLooksInSixFields) {
    Lead one = lead("1", "Omar Said");
    one.phone = QStringLiteral("+971501112222");
    one.email = QStringLiteral("omar@example.com");
    one.source = QStringLiteral("Bayut");
    one.tags = QStringLiteral("villa,golf");
    one.preferredArea = QStringLiteral("Dubai Marina");
    one.notes = QStringLiteral("penthouse");
    const struct {
        const char* query;
        bool found;
    } cases[] = {{"   ", true},     {"  OMAR  ", true}, {"50111", true}, {"EXAMPLE.COM", true}, {"bayut", true},
                 {"GOLF", true},    {"marina", true},   {"penthouse", false}, {"zzz", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(leads_rules::matchesQuery(one, QString::fromUtf8(c.query)), c.found) << c.query;
    }
}

TEST_F(LeadsPageStateTest, EachFilterKeepsOnlyItsLeads) {
    sample();
    // Each case changes one fresh state and lists the expected names in score order, so Sara
    // precedes Omar wherever both remain.
    const struct {
        const char* name;
        std::function<void(LeadsPageState&)> set;
        QStringList expected;
    } cases[] = {
        {"none", [](LeadsPageState&) {}, {"Sara Haddad", "Web Visitor", "Cold Caller", "Omar Said"}},
        {"starred", [](LeadsPageState& s) { s.starredOnly = true; }, {"Omar Said"}},
        {"purchased", [](LeadsPageState& s) { s.purchasedOnly = true; }, {"Sara Haddad"}},
        {"website", [](LeadsPageState& s) { s.websiteOnly = true; }, {"Web Visitor"}},
        {"hot", [](LeadsPageState& s) { s.hotOnly = true; }, {"Sara Haddad", "Omar Said"}},
        {"due", [](LeadsPageState& s) { s.dueFollowUpOnly = true; }, {"Web Visitor"}},
        {"type", [](LeadsPageState& s) { s.typeFilter = LeadType::seller; }, {"Sara Haddad"}},
        {"status", [](LeadsPageState& s) { s.statusFilter = LeadStatus::newLead; },
         {"Web Visitor", "Cold Caller", "Omar Said"}},
        {"priority", [](LeadsPageState& s) { s.priorityFilter = Priority::low; }, {"Omar Said"}},
        {"assignee exact", [](LeadsPageState& s) { s.assigneeFilter = QStringLiteral("Layla"); },
         {"Cold Caller", "Omar Said"}},
        {"assignee untrimmed", [](LeadsPageState& s) { s.assigneeFilter = QStringLiteral("Omar"); }, {}},
        {"search", [](LeadsPageState& s) { s.query = QStringLiteral(" MARINA "); }, {"Web Visitor"}},
        {"two filters", [](LeadsPageState& s) {
             // Filters combine by "and": hot alone leaves Sara and Omar, and purchased then
             // removes Omar.
             s.hotOnly = true;
             s.purchasedOnly = true;
         },
         {"Sara Haddad"}},
    };
    for (const auto& c : cases) {
        // A new state for each case, so no filter from the case before stays set.
        LeadsPageState state(*store);
        c.set(state);
        EXPECT_EQ(names(state.filteredLeads(kNow)), c.expected) << c.name;
    }
}

TEST_F(LeadsPageStateTest, FocusSetsOneFlagSwitchesToTheListAndTheFirstFlagWins) {
    sample();
    LeadsPageState state(*store);
    // The board is the initial view, so the switch to the list below is a real change.
    EXPECT_TRUE(state.kanbanView);
    EXPECT_EQ(state.activeFocus(), std::nullopt);

    state.applyFocus(LeadsFocus::purchased);
    EXPECT_TRUE(state.purchasedOnly);
    EXPECT_FALSE(state.kanbanView);
    // Back to the board, so that the next applyFocus() has a view to switch again.
    state.kanbanView = true;
    state.applyFocus(LeadsFocus::hot);  // replaces purchased
    EXPECT_FALSE(state.purchasedOnly);
    EXPECT_TRUE(state.hotOnly);
    EXPECT_FALSE(state.kanbanView);
    EXPECT_EQ(state.activeFocus(), LeadsFocus::hot);

    // The sheet's "Purchased" chip is the same flag: with Hot on, both are set and Purchased wins.
    state.purchasedOnly = true;
    EXPECT_EQ(state.activeFocus(), LeadsFocus::purchased);

    // Each row drops the flag that won in the row above, which brings out the order purchased,
    // website, hot, due.
    const struct {
        bool purchased, website, hot, due;
        std::optional<LeadsFocus> active;
    } precedence[] = {{true, true, true, true, LeadsFocus::purchased},
                      {false, true, true, true, LeadsFocus::website},
                      {false, false, true, true, LeadsFocus::hot},
                      {false, false, false, true, LeadsFocus::dueFollowUp},
                      {false, false, false, false, std::nullopt}};
    for (const auto& p : precedence) {
        // The flags are written directly because applyFocus() would leave just one of them set.
        state.purchasedOnly = p.purchased;
        state.websiteOnly = p.website;
        state.hotOnly = p.hot;
        state.dueFollowUpOnly = p.due;
        EXPECT_EQ(state.activeFocus(), p.active);
    }

    // "all" clears the focus flags, keeps the view and never touches the other filters.
    state.starredOnly = true;
    state.hotOnly = true;
    state.kanbanView = true;
    state.applyFocus(LeadsFocus::all);
    EXPECT_FALSE(state.hotOnly);
    EXPECT_TRUE(state.starredOnly);
    EXPECT_TRUE(state.kanbanView);
}

TEST_F(LeadsPageStateTest, ThePendingFocusIsTakenOnceWhenTheStateIsCreated) {
    sample();
    // The request waits in the store until a page state is constructed, which lets it be made
    // before the page exists.
    store->pendingLeadsFocus = LeadsFocus::website;
    LeadsPageState state(*store);
    EXPECT_TRUE(state.websiteOnly);
    EXPECT_FALSE(state.kanbanView);
    // The constructor clears the request, so a second state built on the same store starts without
    // a focus.
    EXPECT_EQ(store->pendingLeadsFocus, std::nullopt);
    LeadsPageState again(*store);
    EXPECT_FALSE(again.websiteOnly);
}

TEST_F(LeadsPageStateTest, ResetClearsFiltersButKeepsTheSearchTheViewAndTheStage) {
    sample();
    LeadsPageState state(*store);
    EXPECT_FALSE(state.hasActiveFilters());
    state.query = QStringLiteral("omar");
    EXPECT_FALSE(state.hasActiveFilters()) << "the search is not a filter";
    state.kanbanView = false;
    state.mobileStage = LeadStatus::won;
    state.typeFilter = LeadType::buyer;
    state.statusFilter = LeadStatus::lost;
    state.priorityFilter = Priority::high;
    state.assigneeFilter = QStringLiteral("Layla");
    // All five flags are set, so a reset that forgot one would still report active filters.
    state.starredOnly = state.purchasedOnly = state.websiteOnly = state.hotOnly = state.dueFollowUpOnly = true;
    EXPECT_TRUE(state.hasActiveFilters());
    state.resetFilters();
    EXPECT_FALSE(state.hasActiveFilters());
    // The neutral value of the assignee filter is the text "All", not an empty string.
    EXPECT_EQ(state.assigneeFilter, QStringLiteral("All"));
    EXPECT_EQ(state.query, QStringLiteral("omar"));
    EXPECT_FALSE(state.kanbanView);
    EXPECT_EQ(state.mobileStage, LeadStatus::won);
}

// Layla is listed once though two leads name her, and the blank assignee is skipped. "Omar " keeps
// its trailing blank because the filter compares exact texts: a trimmed option would match no
// lead.
TEST_F(LeadsPageStateTest, AssigneeOptionsAreDistinctNonBlankTextsInStoreOrderUntrimmed) {
    sample();
    LeadsPageState state(*store);
    EXPECT_EQ(state.assigneeOptions(), (QStringList{"All", "Layla", "Omar "}));
}

TEST_F(LeadsPageStateTest, TheStripCountsTheWholeStoreExceptTheVisibleCard) {
    sample();
    LeadsPageState state(*store);
    // A search that matches nothing brings the visible count to 0, while the other counts must
    // stay as they are.
    state.query = QStringLiteral("nobody");
    // The visible count is passed in; the others come from the store. Hot is 2 for urgent Sara and
    // starred Omar, and due is 1 for the web visitor.
    const LeadStats stats = state.stats(static_cast<int>(state.filteredLeads(kNow).size()), kNow);
    EXPECT_EQ(stats.visible, 0);
    EXPECT_EQ(stats.hot, 2);
    EXPECT_EQ(stats.dueFollowUp, 1);
    EXPECT_EQ(stats.purchased, 1);
    EXPECT_EQ(stats.website, 1);
}

TEST_F(LeadsPageStateTest, PillsFollowTheSetFiltersInOrderAndEndWithClear) {
    sample();
    LeadsPageState state(*store);
    // Without a filter the list is empty, so the clearing pill does not appear by itself.
    EXPECT_TRUE(state.filterPills().isEmpty());
    // The assignee is set before the status, yet its pill comes second: the order is fixed and
    // does not follow the order of setting.
    state.assigneeFilter = QStringLiteral("Gone Person");
    state.statusFilter = LeadStatus::won;
    state.hotOnly = true;
    QStringList texts;
    for (const LeadFilterPill& pill : state.filterPills()) {
        texts.append(pill.text);
    }
    EXPECT_EQ(texts, (QStringList{"Status: won", "Assignee: Gone Person", "Hot", "Clear filters"}));
    EXPECT_TRUE(state.filterPills().last().clears);
    // An assignee no lead carries any more stays in force: nothing is shown.
    EXPECT_TRUE(state.filteredLeads(kNow).empty());
}

// B leads by its urgent priority and D follows by its viewing stage. A and C have equal scores, so
// they must stay in store order; an unstable sort could swap them.
TEST_F(LeadsPageStateTest, LeadsAreOrderedByScoreKeepingTheStoreOrderOnTies) {
    Lead a = lead("1", "A");
    Lead b = lead("2", "B");
    b.priority = Priority::urgent;
    Lead c = lead("3", "C");
    Lead d = lead("4", "D");
    d.status = LeadStatus::viewing;
    fill({a, b, c, d});
    LeadsPageState state(*store);
    EXPECT_EQ(names(state.filteredLeads(kNow)), (QStringList{"B", "D", "A", "C"}));
    // sortByScore() sorts in place, so it gets its own copy, and its result must agree with the
    // page's order.
    std::vector<Lead> copy = {a, b, c, d};
    leads_rules::sortByScore(copy, kNow);
    EXPECT_EQ(names(copy), (QStringList{"B", "D", "A", "C"}));
}

TEST(LeadBoards, StagesGroupByExactStatusAndAMoveToTheOwnStageIsRefused) {
    Lead a = lead("1", "A");
    Lead b = lead("2", "B");
    b.status = LeadStatus::won;
    Lead c = lead("3", "C");
    const std::vector<Lead> leads = {a, b, c};
    // The sum over all stages checks the stage list itself: if newLead or won were missing from it
    // the total would fall below 3, and if either were listed twice it would exceed 3.
    int total = 0;
    for (const LeadStatus stage : leads_rules::kStages) {
        total += leads_rules::countInStage(leads, stage);
    }
    EXPECT_EQ(total, 3) << "each lead belongs to exactly one stage";
    EXPECT_EQ(leads_rules::countInStage(leads, LeadStatus::newLead), 2);
    EXPECT_EQ(names(leads_rules::inStage(leads, LeadStatus::won)), QStringList{"B"});
    EXPECT_TRUE(leads_rules::inStage(leads, LeadStatus::lost).empty());

    // The rule refuses only a move to the stage the lead is already in. A closed stage is no
    // obstacle, as the move from won to lost shows.
    const struct {
        LeadStatus from, to;
        bool moves;
    } moves[] = {{LeadStatus::newLead, LeadStatus::newLead, false},
                 {LeadStatus::newLead, LeadStatus::contacted, true},
                 {LeadStatus::won, LeadStatus::lost, true},
                 {LeadStatus::lost, LeadStatus::lost, false}};
    for (const auto& m : moves) {
        Lead one = lead("9", "M");
        one.status = m.from;
        EXPECT_EQ(leads_rules::movesTo(one, m.to), m.moves);
    }
    // The order of the stages matters as well: the list starts with new leads and ends with lost
    // ones.
    EXPECT_EQ(leads_rules::kStages.front(), LeadStatus::newLead);
    EXPECT_EQ(leads_rules::kStages.back(), LeadStatus::lost);
}

}  // namespace
