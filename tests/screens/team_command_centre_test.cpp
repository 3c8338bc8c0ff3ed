// Tests for the team command centre: the overview reader, the team requests, the card and activity
// rules, the access sheet, the employee editor and the page against the loopback back end.
#include "screens/team/handyman_add_update_screen.h"
#include "screens/team/handyman_add_update_state.h"
#include "screens/team/partner_team_dashboard_screen.h"
#include "screens/team/partner_team_dashboard_state.h"
#include "screens/team/partner_team_home_shortcut.h"
#include "screens/team/team_access_sheet.h"
#include "screens/team/team_access_state.h"
#include "screens/team/team_overview.h"
#include "screens/team/team_permission_tile.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/virtual_list.h"

#include "networks/account_test_support.h"

#include "locale/app_language.h"
#include "locale/main.h"
#include "locale/ui_copy.h"
#include "probes/contrast_probe.h"
#include "screens/menu_shots.h"
#include "screens/screen_pictures.h"
#include "store/app_store.h"
#include "support/fakes/scripted_services.h"
#include "support/manual_clock.h"
#include "support/test_paths.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/presentation_host.h"
#include "utils/clock.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <boost/json.hpp>

#include <string_view>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using State = PartnerTeamDashboardState;

// One answer that mixes the regular and the odd: a count as text, a fractional count, a text entry
// among the employees, flags given as 1, a catalogue entry with no fields, a date that cannot be
// read and a number among the activities. Ali (11) is an active manager, Mona (12) is inactive
// with no role, and 13 is archived and has a username but no first or last name. Later tests index
// the employees as 0, 1 and 2 in that order.
constexpr char kOverview[] = R"({"data":{
  "summary":{"active":"3","managers":1.9},
  "employees":[
    {"id":11,"first_name":"Ali","last_name":"Noor","email":"ali@team.test","status":1,"team_role":"MANAGER",
     "team_permissions":{"team_management":true},"last_login_at":"2020-01-01T00:00:00Z"},
    "skip me",
    {"id":12,"first_name":"Mona","last_name":"Saleh","email":"mona@team.test","status":0},
    {"id":13,"username":"old","email":"old@team.test","status":1,"is_removed":1}],
  "permission_catalog":{"crm":{"label":"CRM","description":"Leads","locked":1},"lead_store":{}},
  "recent_activity":[{"action":"employee_restored","employee_user_id":"12","created_at":"not a date"},7],
  "can_manage_permissions":1}})";

// Parses and reads in one step, so a JsonReadError from the reader reaches the caller; the tests
// for odd answers depend on that.
TeamOverview overviewOf(std::string_view json) {
    return TeamOverview::fromJson(json_read::parse(json));
}

// Builds a record from just the fields a test cares about; what is left out takes the reader's
// defaults, such as the member role.
UserData employee(std::string_view json) {
    return UserData::fromJson(json_read::asObject(json_read::parse(json)));
}

boost::json::object bodyOf(const RecordedRequest& request) {
    return json_read::asObject(json_read::parse(request.body));
}

// ---- Overview reader ------------------------------------------------------------------------------

TEST(TeamOverviewReader, ReadsWrappedAndBareAnswersAlike) {
    // The same content is read twice, once inside its "data" envelope and once with the envelope
    // taken off, to show that the reader accepts both shapes.
    const TeamOverview wrapped = overviewOf(kOverview);
    const boost::json::value root = json_read::parse(std::string_view(kOverview));
    const TeamOverview bare = TeamOverview::fromJson(root.at("data"));
    ASSERT_EQ(wrapped.employees.size(), 3U);  // the text entry is skipped
    EXPECT_EQ(bare.employees.size(), wrapped.employees.size());
    EXPECT_EQ(wrapped.employees[1].id, 12);
    // Counts are read leniently: the text "3" becomes 3, 1.9 loses its fraction and becomes 1, and
    // the absent "members" becomes 0.
    EXPECT_EQ(wrapped.summary.active, 3);
    EXPECT_EQ(wrapped.summary.managers, 1);
    EXPECT_EQ(wrapped.summary.members, 0);
    ASSERT_EQ(wrapped.permissionCatalog.size(), 2U);
    EXPECT_EQ(wrapped.permissionCatalog[0].key, u"crm");
    EXPECT_TRUE(wrapped.permissionCatalog[0].locked);
    // The lead_store entry is an empty object, so its label falls back to its key while the
    // description stays empty and the lock stays off.
    EXPECT_EQ(wrapped.permissionCatalog[1].label, u"lead_store");
    EXPECT_TRUE(wrapped.permissionCatalog[1].description.isEmpty());
    EXPECT_FALSE(wrapped.permissionCatalog[1].locked);
    // Activities are treated differently from employees: the bare 7 is kept as a blank entry,
    // where the text among the employees was dropped. That is why two entries are expected here.
    ASSERT_EQ(wrapped.recentActivity.size(), 2U);
    EXPECT_EQ(wrapped.recentActivity[0].employeeUserId, 12);
    // "not a date" leaves the time unset and does not fail the whole answer. The employee id
    // beside it was sent as the text "12" and is still read as a number.
    EXPECT_FALSE(wrapped.recentActivity[0].createdAt.has_value());
    EXPECT_TRUE(wrapped.recentActivity[1].action.isEmpty());
    EXPECT_FALSE(wrapped.recentActivity[1].employeeUserId.has_value());
    EXPECT_TRUE(wrapped.canManagePermissions);
}

// A missing answer and an array at the top level both give an empty overview with zero counts and
// no right to manage, so a caller needs no separate check for them.
TEST(TeamOverviewReader, EmptyAndOddAnswers) {
    for (const std::optional<boost::json::value>& answer :
         {std::optional<boost::json::value>{}, std::optional<boost::json::value>(json_read::parse("[1,2]"))}) {
        const TeamOverview overview = TeamOverview::fromJson(answer);
        EXPECT_EQ(overview.summary.active, 0);
        EXPECT_TRUE(overview.employees.empty());
        EXPECT_TRUE(overview.permissionCatalog.empty());
        EXPECT_FALSE(overview.canManagePermissions);
    }
    // The flag is strict about text: "true" in quotes does not grant the right, while the boolean
    // true does, as does the number 1 in the shared answer.
    EXPECT_FALSE(overviewOf(R"({"can_manage_permissions":"true"})").canManagePermissions);
    EXPECT_TRUE(overviewOf(R"({"can_manage_permissions":true})").canManagePermissions);
    // A list field that holds an object or a text raises JsonReadError, while null is accepted. An
    // odd entry inside a list is tolerated; a list of the wrong type is not.
    EXPECT_THROW((void)overviewOf(R"({"employees":{"id":1}})"), json_read::JsonReadError);
    EXPECT_THROW((void)overviewOf(R"({"recent_activity":"x"})"), json_read::JsonReadError);
    EXPECT_NO_THROW((void)overviewOf(R"({"employees":null,"recent_activity":null})"));
}

// ---- Rules of cards and activity ---------------------------------------------------------------------

TEST(TeamCardRules, FiltersAndSearch) {
    const TeamOverview overview = overviewOf(kOverview);
    const UserData& ali = overview.employees[0];
    const UserData& mona = overview.employees[1];
    const UserData& archived = overview.employees[2];
    struct Case {
        const char* filter;
        bool ali, mona, archived;
    };
    // The archived employee passes the "removed" filter and no other in this table, even though
    // the record's status is 1. An unknown key behaves like "all". Ali passes "manager" with the
    // role sent as "MANAGER", so the role's letter case does not matter.
    for (const Case& c : {Case{"all", true, true, false}, Case{"active", true, false, false},
                          Case{"inactive", false, true, false}, Case{"manager", true, false, false},
                          Case{"removed", false, false, true}, Case{"unknown", true, true, false}}) {
        const QString key = QString::fromLatin1(c.filter);
        EXPECT_EQ(State::passesFilter(ali, key), c.ali) << c.filter;
        EXPECT_EQ(State::passesFilter(mona, key), c.mona) << c.filter;
        EXPECT_EQ(State::passesFilter(archived, key), c.archived) << c.filter;
    }
    // The search text is trimmed and compared without regard to case, so "  ALI " finds Ali.
    EXPECT_TRUE(State::matchesSearch(ali, QStringLiteral("  ALI ")));
    EXPECT_FALSE(State::matchesSearch(mona, QStringLiteral("ali")));
    // This record has no first or last name, so the username "old" is shown in their place.
    EXPECT_EQ(State::displayName(archived), u"old");
    // The manager's map keeps team management; the member defaults count ten with "home".
    EXPECT_EQ(State::grantedCount(ali), 11);
    EXPECT_EQ(State::grantedCount(mona), 10);
}

TEST(TeamCardRules, LastLoginLabels) {
    // A fixed moment keeps the labels independent of the day the test runs. It is turned to local
    // time because the older labels print a local calendar date.
    const dart::DartDateTime now = dart::DartDateTime::parse(QStringLiteral("2026-03-12T12:00:00Z")).toLocal();
    // Gives the moment that many seconds before now as UTC text, the form a server would send. A
    // negative argument gives a time in the future: ago(-30) lies half a minute ahead.
    const auto ago = [&](std::int64_t seconds) {
        return now.addMicroseconds(-seconds * 1000000).toUtc().toIso8601String();
    };
    const QString en = QStringLiteral("en");
    EXPECT_EQ(State::lastLoginLabel(ago(59), now, en), u"just now");
    // A login stamped slightly ahead of this machine's clock reads "just now" and does not produce
    // a negative age.
    EXPECT_EQ(State::lastLoginLabel(ago(-30), now, en), u"just now");
    EXPECT_EQ(State::lastLoginLabel(ago(5 * 60), now, en), u"5m ago");
    // Ages are cut down, not rounded: 90 minutes is 1h, and 6 days with 23 hours is still 6d.
    EXPECT_EQ(State::lastLoginLabel(ago(90 * 60), now, en), u"1h ago");
    EXPECT_EQ(State::lastLoginLabel(ago(6 * 86400 + 23 * 3600), now, en), u"6d ago");
    // From seven days on, the label is a date without leading zeros; in UTC this one would read
    // 5/3/2026. The expected text is built from the local value, so the check holds in whatever
    // time zone the test runs.
    const dart::DartDateTime week = now.addMicroseconds(-7LL * 86400 * 1000000);
    EXPECT_EQ(State::lastLoginLabel(week.toUtc().toIso8601String(), now, en),
              QStringLiteral("%1/%2/%3").arg(week.day()).arg(week.month()).arg(week.year()));
    // Text that cannot be parsed as a date is shown unchanged.
    EXPECT_EQ(State::lastLoginLabel(QStringLiteral("yesterday-ish"), now, en), u"yesterday-ish");
    EXPECT_EQ(State::lastLoginLabel(ago(5 * 60), now, QStringLiteral("ar")),
              QStringLiteral("5 د ") + ui_copy::zeltoUiCopy(QStringLiteral("ar"), QStringLiteral("ago")));
}

TEST(TeamCardRules, ActivityTitlesTimesAndPeople) {
    // This action has a wording of its own: the code says "created" and the title says "added", so
    // it cannot come from the general rule below.
    EXPECT_EQ(State::activityTitle(QStringLiteral("employee_created")), u"Employee added");
    EXPECT_EQ(State::activityTitle(QStringLiteral("employee_restored")), u"Employee restored");
    // An action without its own wording is turned into a title: the underscore becomes a space,
    // the first letter is upper case and the rest lower, so BULK_import gives "Bulk import". An
    // empty action gives an empty title.
    EXPECT_EQ(State::activityTitle(QStringLiteral("BULK_import")), u"Bulk import");
    EXPECT_TRUE(State::activityTitle(QString()).isEmpty());
    const dart::DartDateTime now = dart::DartDateTime::now();
    EXPECT_EQ(State::activityTime(now.addMicroseconds(-30LL * 1000000), now), u"now");
    EXPECT_EQ(State::activityTime(now.addMicroseconds(-3LL * 3600 * 1000000), now), u"3h");
    // Activity times keep counting in days and do not switch to a date after a week as the login
    // labels do, so 40 days reads "40d".
    EXPECT_EQ(State::activityTime(now.addMicroseconds(-40LL * 86400 * 1000000), now), u"40d");
    const TeamOverview overview = overviewOf(kOverview);
    // The name is looked up in three steps. Id 12 is found among the employees and gives "Mona
    // Saleh"; id 99 is not on the team, so the display name kept in the activity's metadata, "Ex",
    // is used; an activity with neither gives the plain word "Employee".
    EXPECT_EQ(State::activityPerson(overview.recentActivity[0], overview.employees), u"Mona Saleh");
    TeamActivity gone = TeamActivity::fromJson(json_read::parse(R"({"employee_user_id":99,"metadata":{"display_name":"Ex"}})"));
    EXPECT_EQ(State::activityPerson(gone, overview.employees), u"Ex");
    EXPECT_EQ(State::activityPerson(TeamActivity::fromJson(json_read::parse("5")), overview.employees), u"Employee");
}

// ---- Access sheet -----------------------------------------------------------------------------------

TEST(TeamAccessState, RoleLocksAndSave) {
    // Four entries, one for each case below: home, which stays on; team management, which depends
    // on the role; custom, a key the app has no icon or default for; and crm, locked by the
    // catalogue itself. The indices 1, 2 and 3 used later follow this order.
    const TeamOverview overview = overviewOf(R"({"permission_catalog":{"home":{},"team_management":{},"custom":{},
        "crm":{"locked":true}}})");
    QList<std::pair<TeamPermissions, QString>> sent;
    TeamAccessState::Collaborators collaborators;
    // Records what would be sent and finishes without waiting. A QCoro task starts running when it
    // is called, so the save further down is complete by the time its results are checked, with no
    // event loop needed.
    collaborators.save = [&sent](std::int64_t, TeamPermissions permissions, QString role) -> QCoro::Task<void> {
        sent.append({permissions, role});
        co_return;
    };
    bool closed = false;
    collaborators.closeSaved = [&closed] { closed = true; };
    // The record has no role, so the state starts as a member. Its stored map says home is off,
    // yet the value read back is true: home cannot be turned off by stored data.
    TeamAccessState state(employee(R"({"id":5,"team_permissions":{"home":false}})"), overview.permissionCatalog, true,
                          collaborators);
    EXPECT_EQ(state.headerTitle(), u"Employee access");
    EXPECT_TRUE(state.value(QStringLiteral("home")));
    const auto& catalog = state.catalog();
    EXPECT_TRUE(state.isLocked(catalog[1]));  // team management for a member
    EXPECT_TRUE(state.isLocked(catalog[3]));  // locked by the catalogue
    // Becoming a manager unlocks team management but does not grant it; the value stays false
    // until it is set by hand.
    state.chooseRole(QStringLiteral("manager"));
    EXPECT_FALSE(state.isLocked(catalog[1]));
    EXPECT_FALSE(state.value(QStringLiteral("team_management")));
    state.setValue(catalog[1], true);
    state.setValue(catalog[2], true);
    // Going back to member withdraws the team management that was just granted, so a locked tile
    // cannot keep a right which the role does not allow.
    state.chooseRole(QStringLiteral("member"));
    EXPECT_FALSE(state.value(QStringLiteral("team_management")));
    [[maybe_unused]] auto saving = state.save();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].second, u"member");
    // The map that is sent covers more than the four catalogue entries: 13 built-in keys, then
    // "custom", which has no built-in place and is added at the end, making 14.
    EXPECT_EQ(sent[0].first.entries().last().first, u"custom");
    EXPECT_EQ(sent[0].first.size(), 14);
    EXPECT_TRUE(closed);
    // A key without its own icon gets check_circle.
    EXPECT_EQ(TeamAccessState::iconFor(QStringLiteral("custom")), u"check_circle");
    // Every tile's icon is one the app's set draws.
    for (const char* key : {"home", "exclusive", "deals", "crm", "ai", "maps", "intelligence_map", "tools", "calls",
                            "support", "lead_store", "finance", "team_management", "custom"}) {
        EXPECT_TRUE(app_icons::has(TeamAccessState::iconFor(QString::fromLatin1(key)))) << key;
    }

    // With the third argument false the sheet is for reading: choosing a role changes nothing, and
    // even "custom", which was open above, is locked. No collaborators are needed because nothing
    // is saved.
    TeamAccessState readOnly(employee(R"({"id":5})"), overview.permissionCatalog, false);
    readOnly.chooseRole(QStringLiteral("manager"));
    EXPECT_EQ(readOnly.role(), u"member");
    EXPECT_TRUE(readOnly.isLocked(catalog[2]));
}

// ---- Employee editor --------------------------------------------------------------------------------

HandymanAddUpdateScreenState::Collaborators editorSession(const QString& userType) {
    // A session made of plain functions, so the editor's rules run without a store or a back end.
    // The user id 7 and the provider id 4 differ on purpose: ownerId() then shows which one was
    // picked for a given user type.
    HandymanAddUpdateScreenState::Collaborators collaborators;
    // The text is captured by value because the collaborators live on after this function's
    // argument has gone.
    collaborators.userType = [userType] { return userType; };
    collaborators.userId = [] { return std::int64_t{7}; };
    collaborators.providerId = [] { return std::int64_t{4}; };
    collaborators.handymanEdit = [] { return false; };
    collaborators.setBusy = [](bool) {};
    collaborators.isBusy = [] { return false; };
    collaborators.toast = [](const QString&) {};
    return collaborators;
}

TEST(EmployeeEditor, AddModeDefaultsAndSplitTable) {
    using Field = HandymanAddUpdateScreenState::Field;
    // No record means add mode. It begins with the member defaults, 10 features, and with a split
    // of zero, so the partner keeps 100%.
    HandymanAddUpdateScreenState state(std::nullopt, editorSession(QStringLiteral("provider")));
    EXPECT_EQ(state.enabledCount(), 10);
    EXPECT_EQ(state.employeeGetsText(), u"0%");
    EXPECT_EQ(state.partnerKeepsText(), u"100%");
    EXPECT_EQ(state.callingCodeLabel(), u"+971");
    EXPECT_EQ(state.ownerId(), 7);
    struct Case {
        const char* split;
        const char* gets;
        const char* keeps;
    };
    // The partner's share is 100 minus the split. A fraction is shown with two decimals, so 12.5
    // gives 12.50% and 87.50%, while whole numbers have none. At 120 the typed share is shown as
    // it is, but the partner's share stops at 0 and does not go negative. Text that is not a
    // number counts as 0, and surrounding spaces are ignored.
    for (const Case& c : {Case{"12.5", "12.50%", "87.50%"}, Case{"30", "30%", "70%"}, Case{"120", "120%", "0%"},
                          Case{"abc", "0%", "100%"}, Case{" 100 ", "100%", "0%"}}) {
        state.setText(Field::split, QString::fromLatin1(c.split));
        EXPECT_EQ(state.employeeGetsText(), QString::fromLatin1(c.gets)) << c.split;
        EXPECT_EQ(state.partnerKeepsText(), QString::fromLatin1(c.keeps)) << c.split;
    }
    state.setText(Field::split, QStringLiteral("-5"));
    EXPECT_EQ(state.error(Field::split, QStringLiteral("en")), u"Split must be between 0 and 100%");
    // The accepted length is 8 to 12 characters, both ends included; the four cases stand on
    // either side of the two limits.
    for (const auto& [password, valid] : {std::pair{"1234567", false}, std::pair{"12345678", true},
                                          std::pair{"123456789012", true}, std::pair{"1234567890123", false}}) {
        state.setText(Field::password, QString::fromLatin1(password));
        EXPECT_EQ(state.error(Field::password, QStringLiteral("en")).isEmpty(), valid) << password;
    }
    state.setText(Field::username, QStringLiteral("a b"));
    EXPECT_EQ(state.error(Field::username, QStringLiteral("en")), u"Username should not contain space");
    state.setText(Field::email, QStringLiteral("nope"));
    EXPECT_EQ(state.error(Field::email, QStringLiteral("en")), u"Email is invalid");
    // Spaces alone do not satisfy a required field. The message follows the language code passed
    // in, here Arabic.
    state.setText(Field::firstName, QStringLiteral("  "));
    EXPECT_EQ(state.error(Field::firstName, QStringLiteral("ar")), u"هذا الحقل مطلوب");
}

TEST(EmployeeEditor, RolesTilesAndOwner) {
    HandymanAddUpdateScreenState owner(std::nullopt, editorSession(QStringLiteral("provider")));
    // For a provider adding a member, home is locked because it stays on and team management
    // because it belongs to managers. The role itself can be changed.
    EXPECT_TRUE(owner.tileLocked(QStringLiteral("home")));
    EXPECT_TRUE(owner.tileLocked(QStringLiteral("team_management")));
    EXPECT_FALSE(owner.roleLocked());
    owner.chooseRole(QStringLiteral("manager"));
    EXPECT_FALSE(owner.tileLocked(QStringLiteral("team_management")));
    owner.setPermission(QStringLiteral("team_management"), true);
    owner.chooseRole(QStringLiteral("member"));
    // The fallback of true makes a missing key fail this check: the entry must be in the map and
    // be false, not merely absent.
    EXPECT_FALSE(owner.permissions().value(u"team_management").value_or(true));

    // An employee manager: every tile and the role choice are locked; the owner is the agency.
    HandymanAddUpdateScreenState manager(std::nullopt, editorSession(QStringLiteral("handyman")));
    EXPECT_TRUE(manager.roleLocked());
    // The call is ignored while the role is locked, so the default role of member remains.
    manager.chooseRole(QStringLiteral("manager"));
    EXPECT_EQ(manager.role(), u"member");
    EXPECT_TRUE(manager.tileLocked(QStringLiteral("crm")));
    EXPECT_EQ(manager.ownerId(), 4);
}

TEST(EmployeeEditor, ContactNumbers) {
    using Field = HandymanAddUpdateScreenState::Field;
    // The stored number is split at its dash: 971 becomes the calling code label and the rest goes
    // to the field. Built again without a change, it gives the stored form back.
    HandymanAddUpdateScreenState edit(employee(R"({"id":3,"contact_number":"971-501234567","handyman_zone_id":-1})"),
                                      editorSession(QStringLiteral("provider")));
    EXPECT_EQ(edit.callingCodeLabel(), u"+971");
    EXPECT_EQ(edit.text(Field::mobile), u"501234567");
    EXPECT_EQ(edit.buildMobileNumber(), u"971-501234567");
    // The same provider session leaves the role open in add mode. With this existing record, and
    // handymanEdit answering false, the inputs are off and the role is locked; setText and
    // buildMobileNumber below still work, since they do not depend on that.
    EXPECT_FALSE(edit.inputsEnabled());
    EXPECT_TRUE(edit.roleLocked());
    struct Case {
        const char* typed;
        const char* sent;
    };
    // A local number with its trunk 0 goes out in the international form.
    for (const Case& c : {Case{"0501234567", "+971501234567"}, Case{"050 123 4567", "+971501234567"},
                          Case{"+971501234567", "+971501234567"}, Case{"00971501234567", "+971501234567"},
                          Case{"501234567", "971-501234567"}}) {
        edit.setText(Field::mobile, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.buildMobileNumber(), QString::fromLatin1(c.sent)) << c.typed;
    }
}

TEST(EmployeeEditor, RequestFields) {
    using Field = HandymanAddUpdateScreenState::Field;
    HandymanAddUpdateScreenState add(std::nullopt, editorSession(QStringLiteral("provider")));
    add.setText(Field::split, QStringLiteral(" 25 "));
    add.setText(Field::password, QStringLiteral("Secret123"));
    const boost::json::object fields = add.requestFields();
    // A new employee has no id yet, and with no type or zone chosen those keys are left out
    // altogether, not sent as empty values.
    EXPECT_FALSE(fields.contains("id"));
    EXPECT_FALSE(fields.contains("handymantype_id"));
    EXPECT_FALSE(fields.contains("handyman_zone_id"));
    // The split goes out as trimmed text, " 25 " as "25", while the provider id is a number. It is
    // 7, the signed-in provider's own id.
    EXPECT_EQ(fields.at("employee_split_percent"), boost::json::value("25"));
    EXPECT_EQ(fields.at("provider_id"), boost::json::value(7));
    // The permissions travel as JSON text inside a string field here, with home first. The team
    // access request sends the same data as a real object, so the two forms must not be mixed up.
    ASSERT_TRUE(fields.at("team_permissions").is_string());
    EXPECT_TRUE(fields.at("team_permissions").get_string().starts_with("{\"home\":true"));
    EXPECT_EQ(fields.at("password"), boost::json::value("Secret123"));

    HandymanAddUpdateScreenState::Collaborators withPlan = editorSession(QStringLiteral("provider"));
    // The plan lowers the ceiling for the split from 100 to 70. A stored split of 80 is still
    // loaded and shown as it is, but it fails validation, and the message names the ceiling in
    // force.
    withPlan.planCommissionPercent = 70;
    HandymanAddUpdateScreenState ceiling(employee(R"({"id":3,"employee_split_percent":80})"), withPlan);
    EXPECT_EQ(ceiling.text(Field::split), u"80");
    EXPECT_EQ(ceiling.error(Field::split, QStringLiteral("en")), u"Split must be between 0 and 70%");
}

// ---- Requests and the page against the loopback back end --------------------------------------------

class TeamPageTest : public account_tests::AccountFixture {
protected:
    // Runs before each test of the fixture. Signing in makes its own requests, so the record is
    // cleared last; a test's request counts then begin at zero. A test may replace the overview
    // answer by scripting the same path again.
    TeamPageTest() {
        signIn();
        backend.respondJson("GET", QStringLiteral("/api/team/overview"), 200, kOverview);
        backend.clearRequests();
    }
};

TEST_F(TeamPageTest, ActionsSendTheirRequestsAndStatusFalseFails) {
    backend.respondJson("PUT", QStringLiteral("/api/team/employees/12/status"), 200, R"({"status":true})");
    ASSERT_TRUE(run(rest_apis::updateEmployeeTeamStatus(12, true)).ok());
    // The request takes a boolean, but the body carries it as the number 1 or 0.
    EXPECT_EQ(bodyOf(backend.lastRequest()), (boost::json::object{{"status", 1}}));
    ASSERT_TRUE(run(rest_apis::updateEmployeeTeamStatus(12, false)).ok());
    EXPECT_EQ(bodyOf(backend.lastRequest()), (boost::json::object{{"status", 0}}));

    backend.respondJson("DELETE", QStringLiteral("/api/team/employees/12"), 200, R"({})");
    // An empty object is a success: a missing "status" does not count as false.
    ASSERT_TRUE(run(rest_apis::removeEmployeeFromTeam(12)).ok());
    EXPECT_EQ(backend.lastRequest().method, "DELETE");

    // A 2xx answer that says "status": false is a failure.
    backend.respondJson("PUT", QStringLiteral("/api/team/employees/13/restore"), 200,
                        R"({"status":false,"message":"Seat limit reached"})");
    // The HTTP code is 200, so the refusal can be seen only in the body. Its message must reach
    // the caller, because it tells why the restore was turned down.
    const auto refused = run(rest_apis::restoreEmployeeToTeam(13));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.networkError().message(), u"Seat limit reached");

    backend.respondJson("PUT", QStringLiteral("/api/team/employees/12/access"), 200, R"({"status":true})");
    ASSERT_TRUE(run(rest_apis::updateEmployeeTeamAccess(12, TeamPermissionKeys::defaultsForRole(u"manager"),
                                                        QStringLiteral("manager")))
                    .ok());
    const boost::json::object access = bodyOf(backend.lastRequest());
    EXPECT_EQ(access.at("team_role"), boost::json::value("manager"));
    // Here the permissions are an object, unlike the text form the employee editor sends.
    EXPECT_TRUE(access.at("team_permissions").is_object());
}

// "Remove employee" is written in red on the menu, in both themes, under the application's style sheet.
TEST_F(TeamPageTest, TheRemoveEntryIsWrittenInRed) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        DesignContext::instance().setDarkMode(dark);
        QWidget host;
        presentation::applyTheme(&host);
        // The page is a child of the host, so it takes the host's style sheet and is destroyed
        // together with it at the end of the turn.
        auto* page = new PartnerTeamDashboardScreen({}, {}, &host);
        host.resize(900, 800);
        page->resize(900, 800);
        host.show();
        // The menu needs the employee's record, so the first load must have ended before the
        // signal below is sent.
        ASSERT_TRUE(network_tests::pumpUntil(
            [&] { return page->state().overview().has_value() && !page->state().isLoading(); }));
        // Sends the list's own signal as if the menu button on card 11 had been pressed, which
        // avoids depending on where that button is drawn.
        Q_EMIT page->employeeList()->actionTriggered(QStringLiteral("11"), QStringLiteral("menu"),
                                                     QRect(10, 10, 1, 1));
        auto* menu = page->findChild<QMenu*>(QStringLiteral("team_card_actions"));
        ASSERT_NE(menu, nullptr);
        // Gives the menu time to appear and be styled before it is grabbed.
        QTest::qWait(20);
        const QImage shot = menu->grab().toImage();
        const QAction* remove = menu->findChild<QAction*>(QStringLiteral("remove"));
        const QAction* edit = menu->findChild<QAction*>(QStringLiteral("edit"));
        ASSERT_NE(remove, nullptr);
        ASSERT_NE(edit, nullptr);
        // The edit row is the control: it must have no red at all, so a red tint over the whole
        // menu could not pass. The cast is needed because actionGeometry takes a non-const action;
        // it does not change it.
        EXPECT_GT(menu_shots::redTextPixels(shot, menu->actionGeometry(const_cast<QAction*>(remove))), 20);
        EXPECT_EQ(menu_shots::redTextPixels(shot, menu->actionGeometry(const_cast<QAction*>(edit))), 0);
        delete menu;
    }
    // The design context is shared by the whole test program, so the theme is put back to dark for
    // the tests that follow.
    DesignContext::instance().setDarkMode(true);
}

TEST_F(TeamPageTest, PageShowsTheTeamAndRemovesAfterConfirmation) {
    QList<State::Confirmation> asked;
    State::Collaborators collaborators;
    // Answers yes at once and notes which question was asked, so the removal can go ahead without
    // a dialog and the test can still prove that it asked first.
    collaborators.confirm = [&asked](State::Confirmation kind) -> QCoro::Task<bool> {
        asked.append(kind);
        co_return true;
    };
    collaborators.toast = [](const QString&) {};
    PartnerTeamDashboardScreen page(collaborators, {});
    page.resize(900, 800);
    page.show();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return page.state().overview().has_value() && !page.state().isLoading(); }));
    EXPECT_EQ(page.accessibleName(), u"Team Command Center");
    const VirtualListModel* cards = page.employeeList()->cards();
    EXPECT_TRUE(cards->rowOf(QStringLiteral("11")).has_value());
    EXPECT_FALSE(cards->rowOf(QStringLiteral("13")).has_value());  // archived
    // Looked up again as an assertion because the next line dereferences the result; an empty
    // optional there would be undefined behaviour.
    ASSERT_TRUE(cards->rowOf(QStringLiteral("11")).has_value());
    EXPECT_EQ(cards->index(*cards->rowOf(QStringLiteral("11"))).data(Qt::AccessibleTextRole).toString(), u"Ali Noor");
    auto* shown = page.findChild<QLabel*>(QStringLiteral("team_shown"));
    ASSERT_NE(shown, nullptr);
    // Of the four entries in the answer, the text is skipped and the archived employee is hidden
    // by the starting filter, which leaves Ali and Mona.
    EXPECT_EQ(shown->text(), u"2 shown");
    // The cards: the photo's place, the role badge (the accent or blue-grey), the status badge in the
    // colours of its status word, the two assignment metrics side by side.
    const VirtualCard& aliCard = cards->card(*cards->rowOf(QStringLiteral("11")));
    ASSERT_TRUE(aliCard.picture.has_value());
    EXPECT_EQ(aliCard.picture->size, QSize(54, 54));
    // The size checks stop the test before an index runs past the end of a vector.
    ASSERT_GE(aliCard.pills.size(), 2U);
    EXPECT_EQ(aliCard.pills[0].tone, QColor(0xFFFF5A1F)) << "Manager";
    EXPECT_EQ(aliCard.pills[1].tone, QColor(0xFF00968A)) << "Active: accepted";
    ASSERT_EQ(aliCard.tiles.size(), 2U);
    EXPECT_EQ(aliCard.tiles[0].label, u"Assigned leads");
    EXPECT_EQ(aliCard.tiles[0].value, u"0");
    EXPECT_EQ(aliCard.tiles[1].label, u"Assigned deals");
    ASSERT_EQ(aliCard.lines.size(), 1U);
    // Just the opening words are compared, because the rest depends on the stored login time and
    // on the local date.
    EXPECT_TRUE(aliCard.lines[0].text.startsWith(u"Last login ")) << aliCard.lines[0].text.toStdString();
    const VirtualCard& mona = cards->card(*cards->rowOf(QStringLiteral("12")));
    EXPECT_EQ(mona.pills[0].tone, QColor(0xFF607D8B)) << "Member";
    EXPECT_EQ(mona.pills[1].tone, QColor(0xFFFF0303)) << "Suspended: cancelled";
    // The status badge as the shared badge draws it: its dot in the status colour, the label in the text
    // colour, no outline.
    EXPECT_TRUE(mona.pills[1].plainInk);
    EXPECT_EQ(mona.pills[1].iconTone, QColor(0xFFFF0303));
    EXPECT_EQ(mona.pills[1].outline, 0.0);

    auto* all = page.findChild<SelectChip*>(QStringLiteral("team_filter_all"));
    auto* archived = page.findChild<SelectChip*>(QStringLiteral("team_filter_removed"));
    ASSERT_NE(archived, nullptr);
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(all->isSelected());
    EXPECT_TRUE(archived->hasCheckMark());
    // Switching the filter rebuilds the shown cards. Rows are therefore looked up by key again
    // afterwards; a row number or card reference taken before the switch must not be reused.
    archived->activate();
    QCoreApplication::processEvents();
    // Both chips move to their new look over 180 ms, unless motion is reduced.
    if (!kivo_motion::reduceMotion(archived)) {
        // Right after the press neither chip may have jumped to its final look: the new one is
        // below 1 and the old one above 0. The wait then runs until both have arrived at exactly 1
        // and 0.
        EXPECT_LT(archived->selectedShown(), 1.0);
        EXPECT_GT(all->selectedShown(), 0.0);
        EXPECT_TRUE(network_tests::pumpUntil([&] { return archived->selectedShown() == 1.0 && all->selectedShown() == 0.0; }, 1s));
    }
    EXPECT_EQ(shown->text(), u"1 shown");
    EXPECT_TRUE(archived->isSelected());
    EXPECT_FALSE(all->isSelected());
    EXPECT_EQ(cards->card(*cards->rowOf(QStringLiteral("13"))).pills[1].tone, QColor(0xFF2CAFAF)) << "Archived: waiting";
    // An archived employee's menu offers only the restore; the others' end in the red remove.
    const auto menuItems = [&page](const QString& key) {
        // Opens the menu for one card and returns its entries in order, with "-" for a separator.
        // The entry that is drawn red is the menu's default action, so it is reported once more at
        // the end with "red:" before its name.
        Q_EMIT page.employeeList()->actionTriggered(key, QStringLiteral("menu"), QRect(10, 10, 1, 1));
        QStringList names;
        auto* menu = page.findChild<QMenu*>(QStringLiteral("team_card_actions"));
        // Without a menu the list comes back empty, so the comparison fails with a readable
        // message and nothing is dereferenced.
        if (menu == nullptr) {
            return names;
        }
        for (const QAction* action : menu->actions()) {
            names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        }
        if (menu->defaultAction() != nullptr) {
            names << QStringLiteral("red:") + menu->defaultAction()->objectName();
        }
        // Deleted at once because menus are found by object name: an older one still attached to
        // the page could be returned by the next call.
        delete menu;
        return names;
    };
    EXPECT_EQ(menuItems(QStringLiteral("13")), QStringList{QStringLiteral("restore")});
    EXPECT_FALSE(cards->card(*cards->rowOf(QStringLiteral("13"))).actions.size() > 0) << "no access button";
    // Ali has no card under the archived filter, so the list goes back to the full team before
    // that menu is opened.
    all->activate();
    QCoreApplication::processEvents();
    EXPECT_EQ(menuItems(QStringLiteral("11")),
              (QStringList{QStringLiteral("edit"), QStringLiteral("access"), QStringLiteral("status"), QStringLiteral("-"),
                           QStringLiteral("remove"), QStringLiteral("red:remove")}));
    archived->activate();
    QCoreApplication::processEvents();

    backend.respondJson("DELETE", QStringLiteral("/api/team/employees/11"), 200, R"({"status":true})");
    // Cleared after the first load, so that the removal's two requests stand at positions 0 and 1.
    backend.clearRequests();
    // A copy, not a reference: the removal ends with a fresh overview, which replaces the list the
    // record came from.
    UserData ali = page.state().overview()->employees[0];
    auto acting = page.state().act(State::Action::remove, ali);
    // The order matters: the delete must be sent before the overview is read again, otherwise the
    // reloaded page would still show the removed employee.
    ASSERT_TRUE(backend.waitForRequests(2));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], State::Confirmation::remove);
    EXPECT_EQ(backend.requests()[0].method, "DELETE");
    EXPECT_EQ(backend.requests()[1].path, u"/api/team/overview");
}

TEST_F(TeamPageTest, FailedLoadShowsTheErrorAndRetries) {
    // Replaces the fixture's fixed answer with two in turn: the first load fails with a 500 and
    // the retry gets the regular team.
    backend.respondSequence("GET", QStringLiteral("/api/team/overview"),
                            {ScriptedResponse::json(500, R"({"message":"Team service down"})"),
                             ScriptedResponse::json(200, kOverview)});
    PartnerTeamDashboardScreen page(State::Collaborators{}, {});
    page.show();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return page.state().hasError() && !page.state().isLoading(); }, 15s));
    auto* panel = page.findChild<QWidget*>(QStringLiteral("team_error"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisibleTo(&page));
    auto* retry = page.findChild<ZeltoLiquidButton*>(QStringLiteral("team_retry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->accessibleName(), u"Try again");
    // The search is typed while the error is showing. After the retry it must still narrow the
    // team to Mona, so a reload may replace the data but not what the user entered.
    page.state().setSearch(QStringLiteral("mona"));
    retry->activate();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return page.state().overview().has_value(); }, 15s));
    EXPECT_EQ(page.state().visibleEmployees().size(), 1U);  // the search survived
}

TEST_F(TeamPageTest, EmployeeCannotOpenTheCentreOrTheShortcut) {
    // The signed-in account starts as a provider, for whom both the entry and the shortcut are
    // offered. Passing true to the shortcut's check hides it even for that account.
    EXPECT_TRUE(team_access::canShowTeamCommandCenterEntry());
    EXPECT_TRUE(partner_team_home_shortcut::canShowPartnerTeamHomeShortcut());
    EXPECT_FALSE(partner_team_home_shortcut::canShowPartnerTeamHomeShortcut(true));
    run(store().setUserType(QStringLiteral("handyman")));
    EXPECT_TRUE(store().isTeamManager());  // the signed-in account is a manager with team management
    // Taking the manager role away is what closes the entry; the user type was already handyman in
    // the line before.
    run(store().setTeamRole(QStringLiteral("member")));
    EXPECT_FALSE(team_access::canShowTeamCommandCenterEntry());
    PartnerTeamDashboardScreen page(State::Collaborators{}, {});
    page.show();
    // The page must not ask for the team at all, so a short wait gives a stray request the time to
    // arrive before the count is taken.
    QTest::qWait(50);
    EXPECT_EQ(backend.requestsTo("GET", u"/api/team/overview").size(), 0);
    auto* notice = page.findChild<QLabel*>(QStringLiteral("team_no_access"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisibleTo(&page));
    PartnerTeamHomeShortcut tile({});
    // A screen reader hears the tile as one control, so the title and the subtitle are joined into
    // a single name.
    EXPECT_EQ(tile.accessibleName(), u"Team Command Center, Manage employees, roles and feature access");
    // One line each up to a text scale of 1.4, two above it.
    EXPECT_EQ(PartnerTeamHomeShortcut::lineLimit(1.0), 1);
    EXPECT_EQ(PartnerTeamHomeShortcut::lineLimit(1.4), 1);
    EXPECT_EQ(PartnerTeamHomeShortcut::lineLimit(1.5), 2);
}

TEST_F(TeamPageTest, ShortcutTapsWithAnInkSplashWhereThePressLandsAndKeepsItsSize) {
    // The splash is timed by the overridden clock, so the test moves time forward itself and does
    // not sleep. The clock and its override are declared before the tile and therefore outlive it.
    ManualClock clock;
    ScopedClockOverride overrideClock(clock);
    int taps = 0;
    PartnerTeamHomeShortcut tile([&taps] { ++taps; });
    tile.resize(360, tile.heightForWidth(360));
    tile.show();
    QApplication::processEvents();
    QTest::mousePress(&tile, Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_TRUE(tile.isSplashing());
    // The tile has to stay at full size during the press; feedback comes from the splash alone.
    EXPECT_EQ(tile.drawnScale(), 1.0) << "a ripple, not a shrinking press";
    QTest::mouseRelease(&tile, Qt::LeftButton, {}, QPoint(40, 20));
    // The tap is counted on release, once for the whole press.
    EXPECT_EQ(taps, 1);
    // The clock goes 20 ms beyond the splash's length, so the end itself is not tested to the
    // millisecond.
    clock.advance(std::chrono::milliseconds(PartnerTeamHomeShortcut::kSplashMs + 20));
    EXPECT_FALSE(tile.isSplashing());
    tile.setFocus();
    // The space key counts as a full tap and starts a splash too, so keyboard users get the same
    // feedback as mouse users.
    QTest::keyClick(&tile, Qt::Key_Space);
    EXPECT_EQ(taps, 2);
    EXPECT_TRUE(tile.isSplashing()) << "a key's tap splashes from the centre";
}

// The home shortcut on the page canvas, glass and solid alike: its title, subtitle and icons read on its
// surface in both languages and themes, and a picture of each is left.
TEST_F(TeamPageTest, ShortcutReadsOnItsSurfaceInBothThemesAndLanguages) {
    screen_pictures::inEachLanguageAndTheme([&](const char* language, bool dark) {
        ZeltoAppCanvas canvas;
        presentation::applyTheme(&canvas);
        // Set by hand because the canvas stands alone here; the tile inside inherits it, so the
        // Arabic turn is laid out from right to left.
        canvas.setLayoutDirection(DesignContext::instance().layoutDirection());
        auto* column = new QVBoxLayout(&canvas);
        column->setContentsMargins(24, 24, 24, 24);
        auto* tile = new PartnerTeamHomeShortcut({}, &canvas);
        column->addWidget(tile);
        column->addStretch(1);
        canvas.resize(1280, 720);
        canvas.show();
        QTest::qWait(50);
        const QImage shot = canvas.grab().toImage();
        const contrast_probe::ContrastReport report = contrast_probe::judgeContrast(&canvas, shot);
        // Contrast checks would pass on an empty picture, so at least three judged items are
        // required first.
        EXPECT_GE(report.judged, 3) << "the title, the subtitle and the logo's icon";
        screen_pictures::expectReadable(&canvas, shot, screen_pictures::caseName(language, dark));
        if (!screen_pictures::requestedFolder().isEmpty()) {
            shot.save(screen_pictures::requestedFolder() + QStringLiteral("/team-shortcut-") +
                      screen_pictures::variant(std::string_view(language) == "ar", dark) +
                      QStringLiteral(".png"));
        }
    });
}

TEST_F(TeamPageTest, EditorAddsThroughRegisterAndEditsThroughUpdateProfile) {
    using Field = HandymanAddUpdateScreenState::Field;
    backend.respondJson("POST", QStringLiteral("/api/register"), 200, R"({"status":true,"message":"Employee added"})");
    backend.respondJson("POST", QStringLiteral("/api/update-profile"), 200, R"({"message":"Saved"})");
    int reloads = 0;
    int closed = 0;
    HandymanAddUpdateScreenState::Collaborators collaborators;
    // The zones and commission types are answered with empty lists on the spot, so this test sends
    // no requests for them and concerns itself with saving.
    collaborators.loadZones = [](std::int64_t) -> QCoro::Task<std::vector<ZoneResponse>> { co_return {}; };
    collaborators.loadCommissionTypes = [](std::int64_t) -> QCoro::Task<std::vector<UserTypeData>> { co_return {}; };
    // Stands for reloading the team after a save; the counter shows that it ran, and the one below
    // that the editor was closed.
    collaborators.saved = [&reloads]() -> QCoro::Task<void> {
        ++reloads;
        co_return;
    };
    collaborators.close = [&closed] { ++closed; };
    collaborators.toast = [](const QString&) {};
    HandymanAddUpdateScreenState add(std::nullopt, collaborators);
    add.setText(Field::firstName, QStringLiteral("Sami"));
    add.setText(Field::lastName, QStringLiteral("Odeh"));
    add.setText(Field::username, QStringLiteral("sami"));
    add.setText(Field::email, QStringLiteral("sami@team.test"));
    // Typed with its trunk 0 and expected in the request as +971501112222, which shows that the
    // number is converted on the way out and not left as typed.
    add.setText(Field::mobile, QStringLiteral("0501112222"));
    add.setText(Field::password, QStringLiteral("Secret123"));
    add.setText(Field::split, QStringLiteral("30"));
    const auto added = run(add.save(QStringLiteral("en")));
    ASSERT_TRUE(added.ok());
    EXPECT_EQ(*added.value, HandymanAddUpdateScreenState::Outcome::saved);
    // value(0) gives an empty request when none was recorded, so a missing call fails the checks
    // below without reading past the end.
    const RecordedRequest registered = backend.requestsTo("POST", u"/api/register").value(0);
    EXPECT_TRUE(registered.body.contains("+971501112222"));
    EXPECT_TRUE(registered.body.contains("Secret123"));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(closed, 1);

    // A record with an id makes the same save go to update-profile in place of register. The
    // stored number is untouched, so it returns in its dashed form.
    HandymanAddUpdateScreenState edit(employee(R"({"id":12,"first_name":"Mona","last_name":"Saleh","username":"mona",
        "email":"mona@team.test","contact_number":"971-509998888","employee_split_percent":40})"),
                                      collaborators);
    ASSERT_TRUE(run(edit.save(QStringLiteral("en"))).ok());
    const boost::json::object sent = bodyOf(backend.requestsTo("POST", u"/api/update-profile").value(0));
    EXPECT_EQ(sent.at("id"), boost::json::value(12));
    EXPECT_EQ(sent.at("contact_number"), boost::json::value("971-509998888"));
    EXPECT_TRUE(sent.at("team_permissions").is_string());
    // No password was typed, so the key is left out; an edit must not send an empty password.
    EXPECT_FALSE(sent.contains("password"));
}

}  // namespace

// Every text and icon button of the team page reads against the pixels behind it (4.5:1 text, 3:1
// icons), in both themes and languages, at the desktop's smallest and usual windows; a picture of each
// goes to ZELTO_TEST_PICTURES when it names a folder.
TEST_F(TeamPageTest, EveryTextAndIconReadsInBothThemesAndLanguages) {
    screen_pictures::inEachLanguageAndTheme([&](const char* language, bool dark) {
        // The narrow and the wide window can lay the page out differently, so contrast is judged
        // in both; the width is added to the case name to tell failures apart.
        for (const QSize size : {QSize(1280, 720), QSize(1440, 900)}) {
            PartnerTeamDashboardScreen page({}, {});
            // As on the app's canvas: the page stands on the theme's window colour.
            page.setPalette(DesignContext::instance().theme().qPalette());
            page.setAutoFillBackground(true);
            page.resize(size);
            page.show();
            ASSERT_TRUE(network_tests::pumpUntil(
                [&] { return page.state().overview().has_value() && !page.state().isLoading(); }));
            QCoreApplication::processEvents();
            // The contrast is judged on this picture, taken as soon as the load has ended. The one
            // written to the folder is grabbed separately after the wait.
            const QImage shot = page.grab().toImage();
            if (const QString pictures = screen_pictures::requestedFolder(); !pictures.isEmpty()) {
                QTest::qWait(300);  // the list settled to its rows' height
                page.grab().save(pictures + QStringLiteral("/team-%1-%2-%3.png")
                                                .arg(QString::fromLatin1(language), dark ? u"dark" : u"light")
                                                .arg(size.width()));
            }
            screen_pictures::expectReadable(&page, shot,
                                            screen_pictures::caseName(language, dark) + " " + std::to_string(size.width()));
        }
    });
}

// The employee editor in both languages and themes: its own texts stay English, the tiles' texts follow
// the language, every text and icon reads against what is behind it, and a picture of each is left.
TEST_F(TeamPageTest, EditorReadsInBothThemesAndLanguages) {
    // The zones come in two nested "data" levels while the types have one, so the two answers are
    // not interchangeable.
    backend.respondJson("GET", QStringLiteral("/api/provider-zones"), 200,
                        R"({"data":{"data":[{"id":3,"name":"Dubai Marina"},{"id":4,"name":"JVC"}]}})");
    backend.respondJson("GET", QStringLiteral("/api/type-list"), 200, R"({"data":[{"id":9,"name":"Standard"}]})");
    const QDir pictures = screen_pictures::folder();
    screen_pictures::inEachLanguageAndTheme([&](const char* language, bool dark) {
        for (const bool edit : {false, true}) {
            // Left empty for adding and filled for editing; that one difference changes the
            // header, the button and the starting values checked below.
            std::optional<UserData> record;
            if (edit) {
                record = employee(R"({"id":12,"first_name":"Mona","last_name":"Saleh","display_name":"Mona Saleh",
                    "contact_number":"971-509998888","handyman_zone_id":4,"employee_split_percent":12.5,
                    "created_at":"2020-01-01T00:00:00Z"})");
            }
            HandymanAddUpdateScreen page(record, {});
            page.setPalette(DesignContext::instance().theme().qPalette());
            page.setAutoFillBackground(true);
            page.resize(1280, 720);
            page.show();
            // The zones are loaded after the page is built, and the store may still report
            // loading; both waits are needed so that no half-filled form or busy overlay is in the
            // picture.
            ASSERT_TRUE(network_tests::pumpUntil([&] { return !page.state().zones().empty(); }));
            ASSERT_TRUE(network_tests::pumpUntil([] { return !main::appStore().isLoading(); }));
            QCoreApplication::processEvents();
            auto* header = page.findChild<QLabel*>(QStringLiteral("editor_header"));
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(header->text(), edit ? u"Employee profile & access" : u"Invite a teammate to ZELTO");
            EXPECT_EQ(page.saveButton()->accessibleName(), edit ? u"Save employee" : u"Add employee");
            EXPECT_EQ(page.saveButton()->icon(), u"check");
            EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("editor_enabled_count"))->text(), u"10 features enabled");
            // The stored 12.5 is shown with two decimals, and a new employee starts at 0%.
            EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("editor_employee_gets"))->text(),
                      edit ? u"12.50%" : u"0%");
            EXPECT_EQ(page.field(HandymanAddUpdateScreenState::Field::split)->suffix(), u"%");
            EXPECT_EQ(page.field(HandymanAddUpdateScreenState::Field::email)->leadingIcon(), u"email");
            EXPECT_EQ(page.callingCodeButton()->accessibleName(), u"Calling code +971");
            if (!edit) {
                // Looked for just when adding, since that is where a first password is typed.
                EXPECT_NE(page.field(HandymanAddUpdateScreenState::Field::password)->revealToggle(), nullptr);
            }
            // The tiles: their texts through the copy table, their switches' thumbs by the lock rule.
            auto* home = page.findChild<TeamPermissionTile*>(QStringLiteral("team-permission-home"));
            auto* crm = page.findChild<TeamPermissionTile*>(QStringLiteral("team-permission-crm"));
            auto* finance = page.findChild<TeamPermissionTile*>(QStringLiteral("team-permission-finance"));
            ASSERT_TRUE(home && crm && finance);
            // The thumb tells three conditions apart: home is locked and shows the lock, crm is on
            // by default and shows the check, finance is off by default and shows "remove".
            EXPECT_EQ(home->switchControl()->thumbIcon(), u"lock");
            EXPECT_EQ(crm->switchControl()->thumbIcon(), u"check");
            EXPECT_EQ(finance->switchControl()->thumbIcon(), u"remove");
            // The switch is named after its tile: the title, a full stop and a space, then the
            // description, both in the current language. The English texts serve as the keys of
            // the copy table.
            EXPECT_EQ(crm->switchControl()->accessibleName(),
                      ui_copy::zeltoUiCopy(QString::fromLatin1(language), QStringLiteral("CRM")) + QStringLiteral(". ") +
                          ui_copy::zeltoUiCopy(QString::fromLatin1(language),
                                               QStringLiteral("Permitted leads, clients and tasks")));
            // The top, the middle and the end of the form.
            auto* scroll = page.findChild<QScrollArea*>();
            ASSERT_NE(scroll, nullptr);
            for (const int part : {0, 1, 2}) {
                QScrollBar* bar = scroll->verticalScrollBar();
                // The three turns stand at 0, half and the full range: with a maximum of 601 these
                // are 0, 300 and 601, as the division drops the fraction. Multiplying first keeps
                // the last turn exactly at the end.
                bar->setValue(bar->maximum() * part / 2);
                QCoreApplication::processEvents();
                const QImage shot = page.grab().toImage();
                shot.save(pictures.filePath(QStringLiteral("employee-editor-%1-%2-%3-%4.png")
                                                .arg(QString::fromLatin1(edit ? "edit" : "add"),
                                                     QString::fromLatin1(language),
                                                     QString::fromLatin1(dark ? "dark" : "light"))
                                                .arg(part)));
                screen_pictures::expectReadable(
                    &page, shot, screen_pictures::caseName(language, dark) + (edit ? " edit " : " add ") + std::to_string(part));
            }
        }
    });
}

TEST(TeamPermissionTileLook, LinesAndLockedSwitch) {
    EXPECT_EQ(TeamPermissionTile::lineLimit(1.0), 2);
    EXPECT_EQ(TeamPermissionTile::lineLimit(1.38), 2);
    // The limit drops to 0 by a text scale of 1.4, while 1.38 still gives two lines.
    EXPECT_EQ(TeamPermissionTile::lineLimit(1.4), 0);
    int changes = 0;
    TeamPermissionTile locked(QStringLiteral("Dashboard"), QStringLiteral("Personal"), QStringLiteral("dashboard"), true,
                              {}, QStringLiteral("team-permission-home"));
    locked.switchControl()->activate();
    EXPECT_TRUE(locked.isLocked());
    TeamPermissionTile open(QStringLiteral("CRM"), QStringLiteral("Leads"), QStringLiteral("people"), false,
                            [&changes](bool granted) { changes += granted ? 1 : 100; }, QStringLiteral("team-permission-crm"));
    open.switchControl()->activate();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(open.switchControl()->accessibleName(), u"CRM. Leads");
}

TEST(TeamAccessSheetLook, ExtentsRolesAndSave) {
    // Dragging is capped at 0.96 of the height, so 1.2 is pulled back, while 0.5 passes through
    // unchanged.
    EXPECT_DOUBLE_EQ(TeamAccessSheet::draggedExtent(1.2), 0.96);
    EXPECT_DOUBLE_EQ(TeamAccessSheet::draggedExtent(0.5), 0.5);
    // On release, an extent below 0.62 gives no resting place, which means the sheet closes. From
    // 0.62 on, the limit included, it stays where it was left.
    EXPECT_EQ(TeamAccessSheet::settledExtent(0.61), std::nullopt);
    EXPECT_EQ(TeamAccessSheet::settledExtent(0.62), std::optional<double>(0.62));
    EXPECT_EQ(TeamAccessSheet::settledExtent(0.9), std::optional<double>(0.9));
    const TeamOverview overview = overviewOf(kOverview);
    int closes = 0;
    TeamAccessSheet sheet(employee(R"({"id":5})"), overview.permissionCatalog, true, [&closes](bool) { ++closes; });
    EXPECT_EQ(sheet.saveButton()->icon(), u"save");
    EXPECT_EQ(sheet.findChild<ZeltoLiquidButton*>(QStringLiteral("team_access_role_manager"))->icon(),
              u"supervisor_account");
    auto* lead = sheet.findChild<TeamPermissionTile*>(QStringLiteral("team-access-lead_store"));
    ASSERT_NE(lead, nullptr);
    // lead_store is not among a member's default features, so its switch starts off.
    EXPECT_EQ(lead->switchControl()->thumbIcon(), u"remove");
    for (const char* language : {"en", "ar"}) {
        // The language is set before the sheet is built, so its texts are created in it; one
        // picture per language is written to the test folder.
        app_language::set(QString::fromLatin1(language));
        TeamAccessSheet shown(employee(R"({"id":5,"first_name":"Mona","last_name":"Saleh"})"), overview.permissionCatalog,
                              true, [](bool) {});
        shown.resize(760, 640);
        shown.show();
        QCoreApplication::processEvents();
        shown.grab().save(QDir(test_paths::picturesDir())
                              .filePath(QStringLiteral("team-access-sheet-%1.png").arg(QString::fromLatin1(language))));
    }
    // The app language is shared by the whole test program, so it is put back to English for what
    // follows.
    app_language::set(u"en");
    // The first sheet, still alive, is now set below the 0.62 limit and settled, which calls its
    // close callback once.
    sheet.setExtent(0.4);
    sheet.settleExtent();
    EXPECT_EQ(closes, 1);
}

TEST(EmployeeEditor, JoinedRelativeTimes) {
    const dart::DartDateTime now = *dart::DartDateTime::tryParse(QStringLiteral("2026-06-30T12:00:00Z"));
    struct Case {
        const char* then;
        const char* text;
    };
    // The largest unit that fits is used and its count cut down: one second is still "Just now",
    // 30 seconds are counted, 14 days become 2 weeks, the 92 days from 30 March become 3 months
    // and 730 days become 2 years. A count of one takes the singular, as in "1 minute ago".
    for (const Case& c : {Case{"2026-06-30T11:59:59Z", "Just now"}, Case{"2026-06-30T11:59:30Z", "30 seconds ago"},
                          Case{"2026-06-30T11:59:00Z", "1 minute ago"}, Case{"2026-06-30T10:00:00Z", "2 hours ago"},
                          Case{"2026-06-27T12:00:00Z", "3 days ago"}, Case{"2026-06-16T12:00:00Z", "2 weeks ago"},
                          Case{"2026-03-30T12:00:00Z", "3 months ago"}, Case{"2024-06-30T12:00:00Z", "2 years ago"}}) {
        const dart::DartDateTime then = *dart::DartDateTime::tryParse(QString::fromLatin1(c.then));
        EXPECT_EQ(HandymanAddUpdateScreenState::relativeTime(then, now), QString::fromLatin1(c.text)) << c.then;
    }
    HandymanAddUpdateScreenState edit(
        employee(R"({"id":3,"display_name":"Mona Saleh","created_at":"2026-06-29T12:00:00Z"})"),
        editorSession(QStringLiteral("provider")));
    // The moment is passed in, so the sentence does not depend on the real date: from noon on the
    // 29th to noon on the 30th is one full day.
    EXPECT_EQ(edit.joinedText(now), u"Mona Saleh joined 1 day ago");
}
