// Reading and writing the help desk's records.
#include "models/help_desk/help_desk_records.h"

#include "models/model_json.h"
#include "models/record_json.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

using json_read::integer;
using json_read::text;
using json_read::textList;
using model_json::putOrNull;

namespace {

void putPagination(boost::json::object& json, const std::optional<HelpDeskPagination>& pagination) {
    if (pagination) {
        json["pagination"] = pagination->toJson();
    }
}

}  // namespace

HelpDeskListData HelpDeskListData::fromJson(const boost::json::object& json) {
    HelpDeskListData row;
    row.id = integer(json, "id");
    row.subject = text(json, "subject");
    row.employeeId = integer(json, "employee_id");
    row.description = text(json, "description");
    row.createdAt = text(json, "created_at");
    row.updatedAt = text(json, "updated_at");
    row.employeeName = text(json, "employee_name");
    row.status = text(json, "status");
    row.attachments = textList(json, "attachments");
    row.attachmentsArray = record_json::list<Attachments>(json, "attachments_array");
    return row;
}

boost::json::object HelpDeskListData::toJson() const {
    boost::json::object json;
    putOrNull(json, "id", id);
    putOrNull(json, "subject", subject);
    putOrNull(json, "employee_id", employeeId);
    putOrNull(json, "description", description);
    putOrNull(json, "created_at", createdAt);
    putOrNull(json, "updated_at", updatedAt);
    putOrNull(json, "employee_name", employeeName);
    putOrNull(json, "status", status);
    record_json::putTextList(json, "attachments", attachments);
    record_json::putList(json, "attachments_array", attachmentsArray);
    return json;
}

HelpDeskResponse HelpDeskResponse::fromJson(const boost::json::object& json) {
    HelpDeskResponse response;
    response.data = record_json::list<HelpDeskListData>(json, "data");
    if (const boost::json::object* paging = json_read::object(json, "pagination")) {
        response.pagination = HelpDeskPagination::fromJson(*paging);
    }
    return response;
}

boost::json::object HelpDeskResponse::toJson() const {
    boost::json::object json;
    record_json::putList(json, "data", data);
    putPagination(json, pagination);
    return json;
}

QStringList HelpDeskActivityData::shownAttachments() const {
    const bool ownEmpty = !attachments || attachments->isEmpty();
    if (activityType.value_or(QString()) == u"add_helpdesk" && ownEmpty && helpdeskAttachments &&
        !helpdeskAttachments->isEmpty()) {
        return *helpdeskAttachments;
    }
    return ownEmpty ? QStringList() : *attachments;
}

HelpDeskActivityData HelpDeskActivityData::fromJson(const boost::json::object& json) {
    HelpDeskActivityData activity;
    activity.id = integer(json, "id");
    activity.helpdeskId = integer(json, "helpdesk_id");
    activity.senderId = integer(json, "sender_id");
    activity.senderName = text(json, "sender_name");
    activity.senderImage = text(json, "sender_image");
    activity.receiverId = integer(json, "receiver_id");
    activity.receiverName = text(json, "recevier_name");
    activity.receiverImage = text(json, "recevier_image");
    activity.messages = text(json, "messages");
    activity.activityType = text(json, "activity_type");
    activity.createdAt = text(json, "created_at");
    activity.updatedAt = text(json, "updated_at");
    activity.attachments = textList(json, "attachments");
    activity.attachmentsArray = record_json::list<Attachments>(json, "attachments_array");
    activity.helpdeskAttachments = textList(json, "helpdesk_attachments");
    activity.helpdeskAttachmentsArray = record_json::list<Attachments>(json, "helpdesk_attachments_array");
    return activity;
}

boost::json::object HelpDeskActivityData::toJson() const {
    boost::json::object json;
    putOrNull(json, "id", id);
    putOrNull(json, "helpdesk_id", helpdeskId);
    putOrNull(json, "sender_id", senderId);
    putOrNull(json, "sender_name", senderName);
    putOrNull(json, "sender_image", senderImage);
    putOrNull(json, "receiver_id", receiverId);
    putOrNull(json, "recevier_name", receiverName);
    putOrNull(json, "recevier_image", receiverImage);
    putOrNull(json, "messages", messages);
    putOrNull(json, "activity_type", activityType);
    putOrNull(json, "created_at", createdAt);
    putOrNull(json, "updated_at", updatedAt);
    record_json::putTextList(json, "attachments", attachments);
    record_json::putList(json, "attachments_array", attachmentsArray);
    record_json::putTextList(json, "helpdesk_attachments", helpdeskAttachments);
    record_json::putList(json, "helpdesk_attachments_array", helpdeskAttachmentsArray);
    return json;
}

HelpDeskDetailResponse HelpDeskDetailResponse::fromJson(const boost::json::object& json) {
    HelpDeskDetailResponse response;
    response.activity = record_json::list<HelpDeskActivityData>(json, "activity");
    if (const boost::json::object* paging = json_read::object(json, "pagination")) {
        response.pagination = HelpDeskPagination::fromJson(*paging);
    }
    response.status = text(json, "status");
    return response;
}

boost::json::object HelpDeskDetailResponse::toJson() const {
    boost::json::object json;
    record_json::putList(json, "activity", activity);
    putPagination(json, pagination);
    putOrNull(json, "status", status);
    return json;
}

namespace help_desk_status {

QString name(HelpDeskStatus status) {
    switch (status) {
    case HelpDeskStatus::open:
        return QStringLiteral("open");
    case HelpDeskStatus::closed:
        return QStringLiteral("closed");
    case HelpDeskStatus::all:
        break;
    }
    return QStringLiteral("all");
}

bool isClosedLike(const QString& status) {
    const QString lower = status.toLower();
    return lower == u"closed" || lower == u"resolved";
}

Tone tone(const QString& status, bool ignoreCase) {
    const QString key = ignoreCase ? status.toLower() : status;
    if (key == u"open") {
        return Tone::open;
    }
    if (key == u"pending") {
        return Tone::pending;
    }
    if (key == u"resolved") {
        return Tone::resolved;
    }
    if (key == u"closed") {
        return Tone::closed;
    }
    return Tone::other;
}

std::uint32_t pillArgb(Tone tone) {
    switch (tone) {
        case Tone::open:
            return 0xFF00968A;
        case Tone::pending:
            return 0xFF2CAFAF;
        case Tone::closed:
            return 0xFFFF0303;
        case Tone::resolved:
        case Tone::other:
            break;
    }
    return 0xFF3CAE5C;
}

}  // namespace help_desk_status
