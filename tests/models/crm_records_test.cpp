// CRM records: defaults, tolerant reading, JSON round trips, temporary ids and the date texts.
#include "models/crm/crm_records.h"

#include "support/manual_clock.h"
#include "utils/json_read.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

using crm_home::DateTime;

boost::json::object parse(std::string_view text) {
    return json_read::asObject(json_read::parse(text));
}

// GoogleTest builds a fresh fixture for each test, so every test starts with the clock at the same
// moment.
class CrmRecords : public ::testing::Test {
protected:
    // Holding the time at 09:07 UTC lets the tests compare default timestamps for equality down to
    // the microsecond.
    ManualClock clock{QDateTime(QDate(2026, 3, 5), QTime(9, 7), QTimeZone::utc())};
    // This must stay below the clock. Members are built in declaration order and destroyed in
    // reverse, so the override is gone before the clock it was built from.
    ScopedClockOverride clockOverride{clock};
};

TEST_F(CrmRecords, EmptyLeadTakesEveryDefaultAndALocalId) {
    // An empty object is a valid lead: no key is required, and a record without an id gets a local
    // one marked by localId. The dash is the separator of the temporary id format.
    const Lead lead = Lead::fromJson({});
    EXPECT_TRUE(lead.localId);
    EXPECT_TRUE(lead.id.contains(u'-'));
    EXPECT_EQ(lead.type, LeadType::buyer);
    EXPECT_EQ(lead.status, LeadStatus::newLead);
    EXPECT_EQ(lead.priority, Priority::medium);
    EXPECT_EQ(lead.assignedTo, QStringLiteral("Unassigned"));
    EXPECT_FALSE(lead.assignedToUserId.has_value());
    EXPECT_EQ(lead.budgetMax, 0.0);
    EXPECT_FALSE(lead.starred || lead.purchased);
    EXPECT_FALSE(lead.nextFollowUp.has_value());
    // The creation time falls back to the present. The equality holds because the clock does not
    // advance between the read and this call.
    EXPECT_EQ(lead.createdAt, DateTime::now());
    const Project project = Project::fromJson({});
    EXPECT_EQ(project.propertyType, QStringLiteral("apartment"));
    EXPECT_EQ(project.handoverYear, 2026);
    EXPECT_TRUE(project.active);
}

TEST_F(CrmRecords, EnumerationsMatchTheirNamesExactly) {
    // A name that differs in case and a value that is not text both fall back to buyer. Neither
    // throws, unlike a wrong type in the name field.
    const std::pair<const char*, LeadType> cases[] = {{R"({"type":"seller"})", LeadType::seller},
                                                      {R"({"type":"Seller"})", LeadType::buyer},
                                                      {R"({"type":"SELLER"})", LeadType::buyer},
                                                      {R"({"type":1})", LeadType::buyer}};
    for (const auto& [json, expected] : cases) {
        EXPECT_EQ(Lead::fromJson(parse(json)).type, expected) << json;
    }
    EXPECT_EQ(Deal::fromJson(parse(R"({"stage":"canceled"})")).stage, DealStage::canceled);
    // The label is the enumerator's own spelling, so renaming an enumerator would change this text
    // as well.
    EXPECT_EQ(crm_home::enumLabel(LeadStatus::newLead), QStringLiteral("newLead"));
}

TEST_F(CrmRecords, AssigneeIdIsReadFromNumbersAndDecimalTexts) {
    // Text must be a whole decimal number to count: "17" gives 17, while "17.5" gives none instead
    // of being cut to 17. Empty, unreadable and null values mean nobody is assigned, and the
    // record still loads.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {R"({"assignedToUserId":17})", 17},
        {R"({"assignedToUserId":"17"})", 17},
        {R"({"assignedToUserId":""})", std::nullopt},
        {R"({"assignedToUserId":"abc"})", std::nullopt},
        {R"({"assignedToUserId":"17.5"})", std::nullopt},
        {R"({"assignedToUserId":null})", std::nullopt}};
    for (const auto& [json, expected] : cases) {
        EXPECT_EQ(Lead::fromJson(parse(json)).assignedToUserId, expected) << json;
    }
}

TEST_F(CrmRecords, AWrongJsonTypeFailsTheRecord) {
    // Plain text and number fields do not convert between types: a number as name, a text as
    // budget or a numeric client id rejects the record. The assignee id above is the tolerant
    // exception.
    EXPECT_THROW((void)Lead::fromJson(parse(R"({"name":5})")), json_read::JsonReadError);
    EXPECT_THROW((void)Lead::fromJson(parse(R"({"budgetMax":"5"})")), json_read::JsonReadError);
    EXPECT_THROW((void)Client::fromJson(parse(R"({"id":42})")), json_read::JsonReadError);
}

TEST_F(CrmRecords, UnparsableDatesGiveNowOrNone) {
    // A task needs a due time, so an unreadable one becomes the present. The lead's next follow-up
    // is optional, so the same text leaves it unset.
    EXPECT_EQ(FollowUpTask::fromJson(parse(R"({"dueAt":"soon"})")).dueAt, DateTime::now());
    EXPECT_FALSE(Lead::fromJson(parse(R"({"nextFollowUp":"soon"})")).nextFollowUp.has_value());
    const Lead utc = Lead::fromJson(parse(R"({"createdAt":"2026-01-05T08:00:00Z"})"));
    EXPECT_TRUE(utc.createdAt.isUtc());
    EXPECT_EQ(crm_home::fmtDateTime(utc.createdAt), QStringLiteral("2026-01-05 08:00"));
    // Without the trailing Z the time is local. Both variants print 08:00 because the text uses
    // the stored fields with no zone conversion, so the result is the same on a machine in any
    // time zone.
    const Lead local = Lead::fromJson(parse(R"({"createdAt":"2026-01-05T08:00:00"})"));
    EXPECT_FALSE(local.createdAt.isUtc());
    EXPECT_EQ(crm_home::fmtDateTime(local.createdAt), QStringLiteral("2026-01-05 08:00"));
}

TEST_F(CrmRecords, EverySevenRecordsRoundTripThroughTheirJsonWithMicroseconds) {
    // The two samples cover both kinds of time. The second has 789 microseconds and zero
    // milliseconds, so storage with millisecond precision would lose it entirely.
    const DateTime utc = DateTime::parse(QStringLiteral("2026-02-03T04:05:06.123456Z"));
    const DateTime local = DateTime::parse(QStringLiteral("2026-02-03T04:05:06.000789"));
    Lead lead;
    lead.setServerId(QStringLiteral("42"));
    lead.type = LeadType::seller;
    lead.name = QStringLiteral("Layla");
    lead.assignedToUserId = 7;
    lead.budgetMax = 250000;
    lead.createdAt = utc;
    lead.updatedAt = local;
    lead.nextFollowUp = utc;
    lead.tags = QStringLiteral("vip website");
    EXPECT_EQ(Lead::fromJson(lead.toJson()), lead);
    // The written text keeps all six fraction digits and the Z. The Z carries the UTC mark through
    // the round trip; without it the time would be read back as local.
    EXPECT_EQ(QString::fromStdString(std::string(lead.toJson().at("createdAt").as_string())),
              QStringLiteral("2026-02-03T04:05:06.123456Z"));
    Lead unsaved;  // a copy of an unsaved record stays unsaved
    EXPECT_EQ(Lead::fromJson(unsaved.toJson()), unsaved);
    EXPECT_TRUE(Lead::fromJson(unsaved.toJson()).localId);
    // An unset follow-up is written as an explicit null and its key stays present; at() would
    // throw if the key were missing.
    EXPECT_TRUE(unsaved.toJson().at("nextFollowUp").is_null());

    Client client;
    client.createdAt = utc;
    client.starred = true;
    EXPECT_EQ(Client::fromJson(client.toJson()), client);
    Developer developer;
    developer.featured = true;
    EXPECT_EQ(Developer::fromJson(developer.toJson()), developer);
    Project project;
    project.priceFrom = 1.5e6;
    // False is the opposite of the default, so if the key were not written or not read, the
    // project would come back active and the comparison would fail.
    project.active = false;
    EXPECT_EQ(Project::fromJson(project.toJson()), project);
    Deal deal;
    deal.stage = DealStage::offer;
    deal.createdAt = local;
    EXPECT_EQ(Deal::fromJson(deal.toJson()), deal);
    FollowUpTask task;
    task.dueAt = utc;
    task.done = true;
    EXPECT_EQ(FollowUpTask::fromJson(task.toJson()), task);
    Activity activity;
    activity.type = ActivityType::whatsapp;
    activity.at = local;
    EXPECT_EQ(Activity::fromJson(activity.toJson()), activity);
}

TEST_F(CrmRecords, TemporaryIdIsMicrosecondsDashRandom) {
    const QString id = crm_home::id();
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^(\\d+)-(\\d+)$")).match(id);
    // ASSERT stops the test here, since the captures below mean nothing without a match.
    ASSERT_TRUE(match.hasMatch()) << id.toStdString();
    // The first part is the present moment in microseconds: with the fixture's clock it is
    // 1772701620000000.
    EXPECT_EQ(match.captured(1).toLongLong(), DateTime::now().microsecondsSinceEpoch());
    // The random part stays below 2 to the power of 20, that is 1048576. The next check rules out
    // zero padding: "0" is allowed, "07" is not.
    EXPECT_LT(match.captured(2).toLongLong(), 1 << 20);
    EXPECT_FALSE(match.captured(2).startsWith(u'0') && match.captured(2).size() > 1);
}

TEST_F(CrmRecords, DateTextsUseTheStoredFields) {
    const DateTime day = DateTime::parse(QStringLiteral("2026-03-05T09:07:00"));
    EXPECT_EQ(crm_home::fmtDate(day), QStringLiteral("2026-03-05"));
    // Midnight prints as 00:00 and is not treated as a missing time.
    EXPECT_EQ(crm_home::fmtTime(DateTime::parse(QStringLiteral("2026-03-05T00:00:00"))),
              QStringLiteral("00:00"));
    EXPECT_EQ(crm_home::fmtDateTime(day), QStringLiteral("2026-03-05 09:07"));
    // Month and day are padded to two digits, but the year is not padded to four, so year 999
    // gives a shorter text. Sorting such texts would misplace years below 1000.
    EXPECT_EQ(crm_home::fmtDate(DateTime::parse(QStringLiteral("0999-01-02"))), QStringLiteral("999-01-02"));
    // The two moments are one minute apart, yet the calendar date decides, not the distance in
    // time.
    EXPECT_FALSE(crm_home::isSameDay(DateTime::parse(QStringLiteral("2026-03-05T23:59:00")),
                                     DateTime::parse(QStringLiteral("2026-03-06T00:00:00"))));
}

TEST_F(CrmRecords, WebsiteLeadsByTagOrSource) {
    // Each row holds source, tags and the expected answer. Tags are matched whole, without case,
    // between commas or semicolons: "Facebook; Website" matches, "websites" does not. The
    // spellings depend on the field: "zelto-sites" as source is refused, while "zelto_sites" as a
    // tag counts.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"", "Facebook; Website", true}, {"", "websites", false},    {"  Website ", "", true},
        {"ZELTO Sites form", "", true},  {"zelto-sites", "", false}, {"", "a,zelto_sites", true}};
    for (const auto& [source, tags, expected] : cases) {
        // A new lead for each row keeps the source or tags of the previous row from leaking into
        // the next.
        Lead lead;
        lead.source = QString::fromUtf8(source);
        lead.tags = QString::fromUtf8(tags);
        EXPECT_EQ(lead.isWebsiteLead(), expected) << source << " / " << tags;
    }
}

TEST_F(CrmRecords, TeamEmployeeNamesAndIds) {
    // With no name at all the employee gets a placeholder name, so lists have something to show.
    // The id is accepted as text.
    const CrmTeamEmployee none = CrmTeamEmployee::fromJson(parse(R"({"id":"17"})"));
    EXPECT_EQ(none.name, QStringLiteral("Employee"));
    EXPECT_EQ(none.id, 17);
    // An id that cannot be read becomes 0 instead of failing the record, so 0 must not be taken
    // for a real employee.
    EXPECT_EQ(CrmTeamEmployee::fromJson(parse(R"({"id":"x","email":"a@b"})")).id, 0);
    // Each part is trimmed before the two are joined with a single space, so " Omar " and "Kaabi"
    // give no doubled blank.
    EXPECT_EQ(CrmTeamEmployee::fromJson(parse(R"({"id":3,"first_name":" Omar ","last_name":"Kaabi"})")).name,
              QStringLiteral("Omar Kaabi"));
}

}  // namespace
