// The activity page's rules: the timeline's order, each entry's related chip and shown message, and the
// add-note form's related record and note checks.
#include "screens/crm/activity/activity_state.h"

#include "locale/app_language.h"
#include "screens/crm/dashboard/dashboard_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace crm_dashboard_tests;

// These tests call the timeline rules and the note form directly on an AppState built in memory,
// with no page or window. withRecords() fills the state with a few records that have fixed ids,
// and entry() builds activities that point at those ids or at missing ones. The rules are
// functions of their arguments, while AddNoteState keeps a chosen type, record id and text between
// calls, so the order of calls matters in its tests.
class ActivityRules : public DashboardFixture {
protected:
    // Lead 1, clients 2 and 3 and project 4 exist, and no deals. Client 2 comes before 3, which
    // the form's first-record test relies on.
    AppState& withRecords() {
        Lead lead = saved(Lead{}, "1");
        lead.name = QStringLiteral("Sara Khan");
        Client client = saved(Client{}, "2");
        client.name = QStringLiteral("Omar Client");
        Client second = saved(Client{}, "3");
        second.name = QStringLiteral("Huda");
        Project project = saved(Project{}, "4");
        project.name = QStringLiteral("Marina Vista");
        return fill({.leads = {lead}, .clients = {client, second}, .projects = {project}});
    }
};

// The type stays at Activity's default, so a test that depends on it sets it afterwards. Leaving
// out the last two arguments gives an entry linked to nothing.
Activity entry(const char* id, const char* at, QString relatedType = {}, QString relatedId = {}) {
    Activity activity = saved(Activity{}, id);
    activity.at = utc(at);
    activity.relatedType = std::move(relatedType);
    activity.relatedId = std::move(relatedId);
    return activity;
}

TEST_F(ActivityRules, TimelineIsNewestFirstWhateverTheStoreOrder) {
    // The days 1, 5 and 3 March must come out as b, c, a, which is neither the given order nor its
    // reverse.
    const std::vector<Activity> sorted = crm_activity::newestFirst(
        {entry("a", "2026-03-01T10:00:00Z"), entry("b", "2026-03-05T09:00:00Z"), entry("c", "2026-03-03T08:00:00Z")});
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0].id, "b");
    EXPECT_EQ(sorted[1].id, "c");
    EXPECT_EQ(sorted[2].id, "a");
}

TEST_F(ActivityRules, RelatedChipNamesTheRecordOrNothing) {
    AppState& state = withRecords();
    // A lead id that matches nothing still gets a chip, "Lead: Unknown". A deal shows its bare
    // type even though deal 7 does not exist, and the other types give an empty label, which means
    // no chip.
    const std::vector<std::pair<Activity, QString>> cases{
        {entry("1", "2026-03-01T10:00:00Z", "lead", "1"), "Lead: Sara Khan"},
        {entry("2", "2026-03-01T10:00:00Z", "lead", "99"), "Lead: Unknown"},
        {entry("3", "2026-03-01T10:00:00Z", "client", "2"), "Client: Omar Client"},
        {entry("4", "2026-03-01T10:00:00Z", "project", "4"), "Project: Marina Vista"},
        {entry("5", "2026-03-01T10:00:00Z", "deal", "7"), "Deal"},
        {entry("6", "2026-03-01T10:00:00Z", "task", "1"), ""},
        {entry("7", "2026-03-01T10:00:00Z", "developer", "1"), ""},
        {entry("8", "2026-03-01T10:00:00Z", "app", ""), ""},
        {entry("9", "2026-03-01T10:00:00Z"), ""},
    };
    for (const auto& [activity, label] : cases) {
        EXPECT_EQ(crm_activity::relatedLabel(state, activity), label) << activity.relatedType.toStdString();
    }
}

TEST_F(ActivityRules, OnlySystemEntriesAreTranslatedInArabic) {
    Activity system = entry("1", "2026-03-01T10:00:00Z");
    system.type = ActivityType::system;
    system.message = QStringLiteral("Lead saved.");
    // The copy differs from the system entry in its type alone, so the message text cannot be what
    // decides.
    Activity note = system;
    note.type = ActivityType::note;
    EXPECT_EQ(crm_activity::shownMessage(system, false), "Lead saved.");
    const QString arabic = crm_activity::shownMessage(system, true);
    // Only a change of text is required, so the Arabic wording can be edited without touching this
    // test.
    EXPECT_NE(arabic, "Lead saved.");
    EXPECT_FALSE(arabic.isEmpty());
    EXPECT_EQ(crm_activity::shownMessage(note, true), "Lead saved.");
}

TEST_F(ActivityRules, EveryTypeHasABadgeIcon) {
    for (const ActivityType type : {ActivityType::note, ActivityType::call, ActivityType::email, ActivityType::meeting,
                                    ActivityType::whatsapp, ActivityType::system}) {
        EXPECT_FALSE(crm_activity::typeIcon(type).isEmpty());
    }
    EXPECT_NE(crm_activity::typeIcon(ActivityType::note), crm_activity::typeIcon(ActivityType::system));
}

TEST_F(ActivityRules, NoteFormPicksTheFirstRecordOfTheChosenType) {
    AppState& state = withRecords();
    AddNoteState form(state);
    EXPECT_EQ(form.relatedType(), "lead");
    // The constructor already picks the first lead, before items() is called.
    EXPECT_EQ(form.relatedId(), "1");
    form.chooseType(QStringLiteral("client"));
    EXPECT_TRUE(form.relatedId().isEmpty());
    // items() does more than list: with no id chosen it also selects the first record. Here the id
    // goes from "1" to empty on chooseType(), then to "2" on this call.
    const auto clients = form.items();
    ASSERT_EQ(clients.size(), 2u);
    EXPECT_EQ(form.relatedId(), "2");  // the first client, at once
    form.chooseItem(QStringLiteral("3"));
    (void)form.items();
    EXPECT_EQ(form.relatedId(), "3");  // a chosen record stays
    // Changing type drops client 3, and with nothing to list items() leaves the id empty.
    form.chooseType(QStringLiteral("deal"));  // no deals
    EXPECT_TRUE(form.items().empty());
    EXPECT_TRUE(form.relatedId().isEmpty());
}

TEST_F(ActivityRules, NoteFormWithoutLeadsAndBlankNotes) {
    AppState& state = fill({});
    AddNoteState form(state);
    EXPECT_EQ(form.relatedType(), "lead");
    EXPECT_TRUE(form.items().empty());
    EXPECT_TRUE(form.relatedId().isEmpty());
    form.setText(QStringLiteral("  \n\t "));
    EXPECT_FALSE(form.note().has_value());
    form.setText(QStringLiteral("  Called back \n"));
    // The optional is compared with a plain string, so a refused note would fail here too.
    EXPECT_EQ(form.note(), QStringLiteral("Called back"));
}

}  // namespace
