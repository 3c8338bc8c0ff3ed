// Support tickets: diagnostics, the multipart request and the answer.
#include "services/help_desk/zelto_help_service.h"

#include "networks/http_types.h"
#include "networks/multipart_request.h"
#include "networks/network_utils.h"
#include "networks/rest_apis_registration.h"
#include "platform/app_info.h"
#include "platform/device_info.h"
#include "platform/platform_services.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/clock.h"
#include "utils/dart_values.h"
#include "utils/json_read.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <boost/json.hpp>

// Builds the diagnostics that go with a support ticket, sends the ticket as a multipart request
// and turns whatever comes back into a status and a message. enrichPayload gathers app version,
// platform, device facts and metadata, and narrows them for topics whose key starts with "ai_".
// submitSupportTicket does not call it, so these diagnostics are added only if the caller enriches
// the payload first. The success and failure callbacks both end in parseResult and differ only in
// the default status they pass.
Q_LOGGING_CATEGORY(lcHelpService, "zelto.help_desk")

namespace {

// Passes the byte length explicitly, so text with an embedded null character is kept whole. The
// view points into utf8, which stays alive until the JSON string has copied it.
boost::json::string helpJsonText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// Fallbacks for an answer without a usable message; parseResult picks between them by the default
// status it was given.
const QString kTicketAcceptedMessage = QStringLiteral("Support ticket created successfully.");
const QString kTicketFailedMessage = QStringLiteral("Something went wrong");

}  // namespace

boost::json::object ZeltoHelpService::defaultUserMetadata(const boost::json::object& extra) {
    const AppStore& store = main::appStore();
    boost::json::object metadata;
    metadata["user_id"] = store.userId();
    metadata["user_name"] = helpJsonText(store.userFullName().trimmed());
    metadata["user_email"] = helpJsonText(store.userEmail().trimmed());
    metadata["user_phone"] = helpJsonText(store.userContactNumber().trimmed());
    metadata["user_type"] = helpJsonText(store.userType().trimmed());
    // Copied last, so an entry in extra replaces the session value of the same name.
    for (const auto& entry : extra) {
        metadata[entry.key()] = entry.value();
    }
    return metadata;
}

boost::json::object ZeltoHelpService::minimizedAiMetadata(const boost::json::object& metadata) {
    boost::json::object kept;
    for (const char* key : {"ai_workflow", "ai_session_id", "ai_model"}) {
        const boost::json::value* value = metadata.if_contains(key);
        // A number, null or nested value is dropped, not converted to text, and a missing key is
        // left out.
        if (value != nullptr && value->is_string()) {
            kept[key] = helpJsonText(json_read::textForm(*value).left(100));
        }
    }
    return kept;
}

boost::json::object ZeltoHelpService::collectDeviceInfo() {
    boost::json::object facts;
    auto* device = platform_services::get<platform::DeviceInfo>();
    // Without a device service the result is an empty object, so enrichPayload still yields a
    // payload, just without these facts.
    if (device == nullptr) {
        qCDebug(lcHelpService) << "Support device info lookup failed: no device information";
        return facts;
    }
    const platform::DeviceDescription description = device->describe();
    facts["computer_name"] = helpJsonText(description.hostName);
    facts["product_name"] = helpJsonText(description.prettyName);
    // Windows gives its build as the kernel version's last part ("10.0.19045").
    const QString build =
        description.kernelVersion.section(QLatin1Char('.'), -1).section(QLatin1Char('-'), 0, 0);
    bool isNumber = false;
    const qint64 buildNumber = build.toLongLong(&isNumber);
    // Only a numeric part becomes "build_number": "10.0.19045" gives 19045 and "6.8.0-45-generic"
    // gives 0, while an empty or lettered part leaves the key out.
    if (isNumber) {
        facts["build_number"] = buildNumber;
    }
    facts["display_version"] = helpJsonText(description.osVersion);
    return facts;
}

std::optional<QString> ZeltoHelpService::getAppVersionLabel() {
    auto* app = platform_services::get<platform::AppInfo>();
    if (app == nullptr) {
        qCDebug(lcHelpService) << "Support app version lookup failed: no application information";
        return std::nullopt;
    }
    const platform::AppDescription description = app->describe();
    const QString version = description.version.trimmed();
    const QString build = description.buildNumber.trimmed();
    // Both values are trimmed first, so whitespace alone counts as missing; "1.4.0" with "27" ends
    // up as "1.4.0+27".
    if (version.isEmpty() && build.isEmpty()) {
        return std::nullopt;
    }
    if (version.isEmpty()) {
        return build;
    }
    return build.isEmpty() ? version : version + QLatin1Char('+') + build;
}

ZeltoSupportTicketPayload ZeltoHelpService::enrichPayload(ZeltoSupportTicketPayload payload) {
    // A version the caller has set is kept; if none can be found the field stays empty and
    // enrichment goes on.
    if (!payload.appVersion) {
        payload.appVersion = getAppVersionLabel();
    }
    const bool aiTopic = payload.topicKey.startsWith(QLatin1String("ai_"));
    boost::json::object metadata;
    metadata["source"] = helpJsonText(payload.source);
    metadata["submitted_at"] =
        helpJsonText(dart::DartDateTime::fromQDateTime(appClock().now()).toUtc().toIso8601String());
    // For ordinary topics the caller's entries are all copied and may replace "source" or
    // "submitted_at"; for an AI topic the filter passes three keys that cannot clash with either.
    // payload.metadata is overwritten only after this loop has read it.
    for (const auto& entry : aiTopic ? minimizedAiMetadata(payload.metadata) : payload.metadata) {
        metadata[entry.key()] = entry.value();
    }
    payload.metadata = std::move(metadata);
    if (!payload.platform) {
        // The back end knows this client by this name.
        payload.platform = QStringLiteral("windows");
    }
    boost::json::object device;
    if (!aiTopic) {
        if (payload.deviceInfo) {
            device = *payload.deviceInfo;
        }
        // Collected facts are written over the caller's, so a supplied "computer_name" gives way
        // to the one read from this machine.
        for (const auto& entry : collectDeviceInfo()) {
            device[entry.key()] = entry.value();
        }
    }
    // An AI topic arrives here with an empty object, which also discards any device facts the
    // caller supplied.
    payload.deviceInfo = std::move(device);
    return payload;
}

ZeltoSupportTicketResult ZeltoHelpService::parseResult(const boost::json::value& value, bool defaultStatus) {
    const QString fallback = defaultStatus ? kTicketAcceptedMessage : kTicketFailedMessage;
    if (value.is_object()) {
        const boost::json::object& object = value.get_object();
        ZeltoSupportTicketResult result{defaultStatus, fallback};
        // A status that is not a boolean is ignored: {"status": "ok"} keeps defaultStatus, while
        // {"status": false} overrides it even after a successful request.
        if (const auto* status = object.if_contains("status"); status != nullptr && status->is_bool()) {
            result.status = status->get_bool();
        }
        if (const auto* message = object.if_contains("message"); message != nullptr && !message->is_null()) {
            const QString text = json_read::textForm(*message).trimmed();
            if (!text.isEmpty()) {
                result.message = text;
            }
        }
        return result;
    }
    if (value.is_string()) {
        const QString text = json_read::textForm(value).trimmed();
        // The brace test keeps ordinary prose away from the parser. Text that does parse is an
        // object, so the recursion goes one level deep: {"status":false,"message":"Closed"} gives
        // false and "Closed" whatever the default.
        if (text.startsWith(QLatin1Char('{')) && text.endsWith(QLatin1Char('}'))) {
            try {
                return parseResult(json_read::parse(text.toUtf8()), defaultStatus);
            } catch (const std::exception&) {
                // Not JSON after all: the text itself is the message.
            }
        }
        return {defaultStatus, text.isEmpty() ? fallback : text};
    }
    return {defaultStatus, fallback};
}

QCoro::Task<ZeltoSupportTicketResult> ZeltoHelpService::submitSupportTicket(
    ZeltoSupportTicketPayload payload) {
    MultipartRequest request = network_utils::getMultiPartRequest(
        payload.isGuest ? QStringLiteral("support-tickets/guest") : QStringLiteral("support-tickets"));
    // Names are lower-cased first so that the removals below match however a header was spelled. A
    // preset content type has to go because a multipart body needs one that names its own
    // boundary.
    HeaderMap headers = network_utils::lowerCaseHeaderNames(network_utils::buildHeaderTokens());
    headers.remove(QStringLiteral("content-type"));
    if (payload.isGuest) {
        // A guest's ticket never carries a session.
        headers.remove(QStringLiteral("authorization"));
    }
    request.addHeaders(headers);
    request.setFields(payload.toRequestBody());
    if (!payload.attachments.isEmpty()) {
        request.files.append(
            rest_apis::getMultipartImages(payload.attachments, QStringLiteral("helpdesk_attachment_")));
        request.setField(QStringLiteral("attachment_count"), QString::number(payload.attachments.size()));
    }
    // Stays the answer if neither callback runs. It lives in the coroutine frame, so the
    // references held by the callbacks remain valid while the upload is suspended.
    ZeltoSupportTicketResult result{false, kTicketFailedMessage};
    std::function<void(const QString&)> onError = [&result](const QString& error) {
        result = parseResult(boost::json::value(helpJsonText(error)), false);
    };
    std::function<void(const QString&)> onSuccess = [&result](const QString& body) {
        // Wrapping the body as a JSON string sends it through parseResult's text branch, which
        // copes with both JSON and plain text.
        result = parseResult(boost::json::value(helpJsonText(body)), true);
    };
    auto sending =
        network_utils::sendMultiPartRequest(std::move(request), std::move(onError), std::move(onSuccess));
    co_await std::move(sending);
    co_return result;
}
