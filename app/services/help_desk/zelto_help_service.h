// Sends a support ticket from the composer: adds the diagnostics (app version, platform, the computer's
// facts, the time of sending), builds the multipart request for a signed-in user or a guest, and reads
// the back end's answer into a success flag and a message to show.
#pragma once

#include "models/help_desk/zelto_help_models.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/object.hpp>

#include <optional>

// The support-ticket service: stateless, every operation stands alone.
struct ZeltoHelpService {
    // "user_id", "user_name", "user_email", "user_phone", "user_type" of the session, then `extra`.
    [[nodiscard]] static boost::json::object defaultUserMetadata(const boost::json::object& extra);
    // Only "ai_workflow", "ai_session_id" and "ai_model", text values only, each cut to 100 characters.
    [[nodiscard]] static boost::json::object minimizedAiMetadata(const boost::json::object& metadata);
    // "computer_name", "product_name", "build_number" (a number, when the OS gives one), "display_version".
    [[nodiscard]] static boost::json::object collectDeviceInfo();
    // "version+build", or whichever of the two is not blank; none when both are.
    [[nodiscard]] static std::optional<QString> getAppVersionLabel();

    // The payload with app version, platform ("windows"), device facts (none for an AI topic) and the
    // metadata headed by "source" and "submitted_at" (only the AI reference values for an AI topic).
    [[nodiscard]] static ZeltoSupportTicketPayload enrichPayload(ZeltoSupportTicketPayload payload);

    // The answer (or failure text) as a result: a JSON object's boolean "status" and non-blank "message",
    // a text holding such an object, or the defaults.
    [[nodiscard]] static ZeltoSupportTicketResult parseResult(const boost::json::value& value,
                                                              bool defaultStatus);

    // Multipart POST "support-tickets" (or "support-tickets/guest"): the fields, each attachment as
    // "helpdesk_attachment_<i>" and "attachment_count". A refusal or transport failure is a result with
    // status false; only an attachment that cannot be read throws (before anything is sent).
    [[nodiscard]] static QCoro::Task<ZeltoSupportTicketResult> submitSupportTicket(
        ZeltoSupportTicketPayload payload);
};
