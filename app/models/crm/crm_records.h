// The CRM's seven records, their enumerations and their client-side (camelCase) JSON, the temporary
// local id and the short date texts every CRM list shows.
#pragma once

#include "utils/dart_values.h"

#include <QString>

#include <boost/json/object.hpp>

#include <cstdint>
#include <optional>

enum class LeadType { seller, buyer };
enum class LeadStatus { newLead, contacted, qualified, viewing, negotiating, won, lost };
enum class Priority { low, medium, high, urgent };
enum class DealStage { intake, shortlist, viewing, offer, contract, closed, canceled };
enum class ActivityType { note, call, email, meeting, whatsapp, system };

namespace crm_home {

using DateTime = dart::DartDateTime;

// The value's name: the JSON text of every enumeration field and the label pages show.
[[nodiscard]] QString enumLabel(LeadType value);
[[nodiscard]] QString enumLabel(LeadStatus value);
[[nodiscard]] QString enumLabel(Priority value);
[[nodiscard]] QString enumLabel(DealStage value);
[[nodiscard]] QString enumLabel(ActivityType value);

// A fresh temporary id: microseconds since the epoch, "-", a random number below 2^20. A record with
// such an id also carries `localId`, which is what marks it unsaved (the id's form is not consulted).
[[nodiscard]] QString id();
[[nodiscard]] QString two(std::int64_t value);
[[nodiscard]] QString fmtDate(const DateTime& value);
[[nodiscard]] QString fmtTime(const DateTime& value);
[[nodiscard]] QString fmtDateTime(const DateTime& value);
// Year, month and day of the values as stored (no zone conversion).
[[nodiscard]] bool isSameDay(const DateTime& a, const DateTime& b);
// The same, after both are taken to local time: how day buckets (today, overdue) are formed, so a
// UTC time from the server lands on the agent's calendar day.
[[nodiscard]] bool isSameLocalDay(const DateTime& a, const DateTime& b);
// ISO 8601 of the value's own fields; "Z" for UTC values.
[[nodiscard]] QString isoText(const DateTime& value);

}  // namespace crm_home

// Shared by every record: the id and whether it is a local one the server has not saved yet.
struct CrmRecordId {
    QString id = crm_home::id();
    bool localId = true;

    void setServerId(const QString& serverId) {
        id = serverId;
        localId = false;
    }
    [[nodiscard]] bool operator==(const CrmRecordId&) const = default;
};

struct Lead : CrmRecordId {
    LeadType type = LeadType::buyer;
    QString name;
    QString phone;
    QString email;
    QString source;
    LeadStatus status = LeadStatus::newLead;
    Priority priority = Priority::medium;
    QString assignedTo = QStringLiteral("Unassigned");
    std::optional<std::int64_t> assignedToUserId;
    double budgetMin = 0;
    double budgetMax = 0;
    QString preferredArea;
    std::int64_t bedrooms = 0;
    bool starred = false;
    crm_home::DateTime createdAt = crm_home::DateTime::now();
    crm_home::DateTime updatedAt = crm_home::DateTime::now();
    QString notes;
    QString tags;
    std::optional<crm_home::DateTime> nextFollowUp;
    bool purchased = false;
    double cost = 0;
    QString campaign;

    [[nodiscard]] bool isWebsiteLead() const;
    [[nodiscard]] boost::json::object toJson() const;
    [[nodiscard]] static Lead fromJson(const boost::json::object& json);
    [[nodiscard]] bool operator==(const Lead&) const = default;
};

struct Client : CrmRecordId {
    QString name;
    QString phone;
    QString email;
    QString type = QStringLiteral("end-user");
    QString notes;
    bool starred = false;
    crm_home::DateTime createdAt = crm_home::DateTime::now();

    [[nodiscard]] boost::json::object toJson() const;
    [[nodiscard]] static Client fromJson(const boost::json::object& json);
    [[nodiscard]] bool operator==(const Client&) const = default;
};

struct Developer : CrmRecordId {
    QString name;
    QString phone;
    QString email;
    QString website;
    QString notes;
    bool featured = false;

    [[nodiscard]] boost::json::object toJson() const;
    [[nodiscard]] static Developer fromJson(const boost::json::object& json);
    [[nodiscard]] bool operator==(const Developer&) const = default;
};

struct Project : CrmRecordId {
    QString name;
    QString developerId;
    QString location;
    QString propertyType = QStringLiteral("apartment");
    double priceFrom = 0;
    std::int64_t handoverYear = 2026;
    QString paymentPlan;
    bool active = true;
    QString notes;

    [[nodiscard]] boost::json::object toJson() const;
    [[nodiscard]] static Project fromJson(const boost::json::object& json);
    [[nodiscard]] bool operator==(const Project&) const = default;
};

struct Deal : CrmRecordId {
    QString leadId;
    QString clientId;
    QString projectId;
    DealStage stage = DealStage::intake;
    double value = 0;
    QString currency = QStringLiteral("AED");
    crm_home::DateTime createdAt = crm_home::DateTime::now();
    crm_home::DateTime updatedAt = crm_home::DateTime::now();

    [[nodiscard]] boost::json::object toJson() const;
    [[nodiscard]] static Deal fromJson(const boost::json::object& json);
    [[nodiscard]] bool operator==(const Deal&) const = default;
};

struct FollowUpTask : CrmRecordId {
    QString title;
    QString relatedType;
    QString relatedId;
    crm_home::DateTime dueAt = crm_home::DateTime::now();
    Priority priority = Priority::medium;
    bool done = false;
    QString notes;

    [[nodiscard]] boost::json::object toJson() const;
    [[nodiscard]] static FollowUpTask fromJson(const boost::json::object& json);
    [[nodiscard]] bool operator==(const FollowUpTask&) const = default;
};

struct Activity : CrmRecordId {
    ActivityType type = ActivityType::note;
    QString relatedType;
    QString relatedId;
    QString message;
    crm_home::DateTime at = crm_home::DateTime::now();

    [[nodiscard]] boost::json::object toJson() const;
    [[nodiscard]] static Activity fromJson(const boost::json::object& json);
    [[nodiscard]] bool operator==(const Activity&) const = default;
};

// A team member a lead can be assigned to, read from the team-members answer.
struct CrmTeamEmployee {
    std::int64_t id = 0;
    QString name;
    QString designation;

    [[nodiscard]] static CrmTeamEmployee fromJson(const boost::json::object& json);
};
