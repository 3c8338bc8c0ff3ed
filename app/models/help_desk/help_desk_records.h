// The help desk's records: a page of tickets, a page of one ticket's activity thread, and the ticket
// statuses the screens filter and label by. Readers are strict: a value of the wrong type fails the read.
#pragma once

#include "models/deals/service_data.h"
#include "models/help_desk_pagination.h"

#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>
#include <vector>

struct HelpDeskListData {
    std::optional<std::int64_t> id;
    std::optional<QString> subject;
    std::optional<std::int64_t> employeeId;
    std::optional<QString> description;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> employeeName;
    std::optional<QString> status;
    std::optional<QStringList> attachments;
    std::optional<std::vector<Attachments>> attachmentsArray;

    [[nodiscard]] static HelpDeskListData fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct HelpDeskResponse {
    std::optional<std::vector<HelpDeskListData>> data;
    std::optional<HelpDeskPagination> pagination;

    [[nodiscard]] static HelpDeskResponse fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct HelpDeskActivityData {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> helpdeskId;
    std::optional<std::int64_t> senderId;
    std::optional<QString> senderName;
    std::optional<QString> senderImage;
    std::optional<std::int64_t> receiverId;
    // The back end spells these keys "recevier_name" and "recevier_image".
    std::optional<QString> receiverName;
    std::optional<QString> receiverImage;
    std::optional<QString> messages;
    std::optional<QString> activityType;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QStringList> attachments;
    std::optional<std::vector<Attachments>> attachmentsArray;
    std::optional<QStringList> helpdeskAttachments;
    std::optional<std::vector<Attachments>> helpdeskAttachmentsArray;

    // The addresses an expanded activity shows: the ticket's own files on the creating activity when it
    // has none of its own, else the activity's.
    [[nodiscard]] QStringList shownAttachments() const;

    [[nodiscard]] static HelpDeskActivityData fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct HelpDeskDetailResponse {
    std::optional<std::vector<HelpDeskActivityData>> activity;
    std::optional<HelpDeskPagination> pagination;
    std::optional<QString> status;

    [[nodiscard]] static HelpDeskDetailResponse fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

// The list's status filter; the name is the request's "status" value.
enum class HelpDeskStatus { all, open, closed };

namespace help_desk_status {

[[nodiscard]] QString name(HelpDeskStatus status);
// "closed" or "resolved", in any case; an absent status is not.
[[nodiscard]] bool isClosedLike(const QString& status);

// How a ticket status is drawn.
enum class Tone { open, pending, resolved, closed, other };
// Exact comparison (the list's card) or lower-cased first (the detail header).
[[nodiscard]] Tone tone(const QString& status, bool ignoreCase);
// The status pill's fill, 0xAARRGGBB: open teal, pending light teal, closed red, resolved and any other
// green.
[[nodiscard]] std::uint32_t pillArgb(Tone tone);

}  // namespace help_desk_status
