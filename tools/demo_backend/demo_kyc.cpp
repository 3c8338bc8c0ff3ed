// The demo back end's client KYC of deal cases: a state per deal case (by its id, so the demo shows
// every kind of state), its refresh, the reminders of deal cases that wait for their client, and
// client links on the demo portal host.
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUuid>

#include <boost/json.hpp>

#include <map>

namespace {

// Answers three KYC routes for signed-in accounts without storing any KYC record. kycOf() works
// the state out from the deal id's remainder by 5, so the refresh and reminder routes agree on a
// deal. The refresh route raises a per-deal count that shows up as the revision, while the
// reminder route filters the seeded deals by the same remainders and pages them. The invitation
// route builds its link from the caller's request id. The handlers check the sign-in before they
// look at anything else in the request.
ScriptedResponse reply(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// An empty body, malformed JSON and JSON that is not an object all come back as an empty object.
// Handlers then see missing fields and need no separate parse error path; parse() reports through
// the error code instead of throwing.
boost::json::object bodyOf(const RecordedRequest& request) {
    if (request.body.trimmed().isEmpty()) {
        return {};
    }
    boost::system::error_code error;
    boost::json::value value = boost::json::parse(
        std::string_view(request.body.constData(), static_cast<std::size_t>(request.body.size())), error);
    return !error && value.is_object() ? value.get_object() : boost::json::object{};
}

std::string portalHost() {
    const QString configured = qEnvironmentVariable("ZELTO_KYC_PORTAL_HOST").trimmed();
    return configured.isEmpty() ? std::string("kyc.zelto.ae") : configured.toLower().toStdString();
}

// How many refreshes each deal case has had: a deal waiting for its client moves on after a few.
std::map<std::int64_t, int>& refreshCounts() {
    // Lives as long as the process and not with a DemoBackend, so the counts carry over when a
    // back end is created again. Looking up an unknown id with [] adds it at 0.
    static std::map<std::int64_t, int> counts;
    return counts;
}

// Fills in a complete object first, then lets the switch change only what differs for the state.
// The reference is the id plus 100000, so deal 7 becomes ZK-100007. Reading the revision is not a
// refresh: it stays 0 until the refresh route raises it.
boost::json::object kycOf(std::int64_t bookingId) {
    const std::string reference = "ZK-" + std::to_string(100000 + bookingId);
    boost::json::object kyc{{"required", true},
                            {"gate", "spa"},
                            {"external_deal_id", reference},
                            {"ready", false},
                            {"customer_received", false},
                            {"available", true},
                            {"registered", true},
                            {"cases", boost::json::array{}},
                            {"missing", boost::json::array{}},
                            {"missing_requirements", boost::json::array{}},
                            {"sync_state", "synced"},
                            {"sync_error_code", nullptr},
                            {"broker_url", "https://" + portalHost() + "/kyc/?externalDealId=" + reference},
                            {"checked_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()},
                            {"last_update_source", "refresh"},
                            {"remote_revision", refreshCounts()[bookingId]},
                            {"in_app_invitations_available", true},
                            {"invitation_roles", boost::json::array{"buyer"}}};
    // The state hangs on the id alone, so a refresh changes the revision and the check time but
    // not the state. The reminders route tests the same remainders, 0, 3 and 4, and must follow if
    // the cases move. The key customer_action_required is absent, not false, for remainders 0 and
    // 4.
    switch (bookingId % 5) {
    case 0:  // waiting for the client's submission
        kyc["cases"] = boost::json::array{boost::json::object{{"role", "buyer"}, {"status", "not_invited"}, {"statusCode", "NOT_INVITED"}}};
        kyc["missing_requirements"] =
            boost::json::array{boost::json::object{{"code", "DOCUMENTS_REQUIRED"}, {"role", "buyer"}}};
        break;
    case 1:  // submitted, in compliance review
        kyc["customer_received"] = true;
        kyc["customer_action_required"] = false;
        // The statusCode is empty here, so only "status" tells a reader where this case stands.
        kyc["cases"] = boost::json::array{boost::json::object{{"role", "buyer"}, {"status", "compliance_review"}, {"statusCode", ""}}};
        kyc["missing_requirements"] =
            boost::json::array{boost::json::object{{"code", "COMPLIANCE_APPROVAL_REQUIRED"}, {"role", "buyer"}}};
        break;
    case 2:  // approved
        // The only state with "ready" true; its list of missing requirements stays empty from the
        // defaults.
        kyc["ready"] = true;
        kyc["customer_received"] = true;
        kyc["customer_action_required"] = false;
        kyc["cases"] = boost::json::array{boost::json::object{{"role", "buyer"}, {"status", "approved"}, {"statusCode", "APPROVED"}}};
        break;
    case 3:  // the client must change something
        kyc["customer_received"] = true;
        kyc["customer_action_required"] = true;
        // The one state with two parties. The seller is approved, yet the deal stays not ready
        // because the buyer has corrections to make; the seller also joins the roles that can be
        // invited.
        kyc["cases"] = boost::json::array{
            boost::json::object{{"role", "buyer"}, {"status", "in_progress"}, {"statusCode", "CHANGES_REQUESTED"}},
            boost::json::object{{"role", "seller"}, {"status", "approved"}, {"statusCode", "APPROVED"}}};
        kyc["missing_requirements"] =
            boost::json::array{boost::json::object{{"code", "CORRECTIONS_REQUIRED"}, {"role", "buyer"}}};
        kyc["invitation_roles"] = boost::json::array{"buyer", "seller"};
        break;
    default:  // still connecting to the KYC service
        kyc["registered"] = false;
        kyc["available"] = false;
        kyc["sync_state"] = "registration_pending";
        kyc["in_app_invitations_available"] = false;
        break;
    }
    return kyc;
}

// The route patterns only choose the handler, so the id is taken out of the path again here. The
// slash after the digits is part of the match. Digits beyond the 64-bit range read as 0, because
// toLongLong() returns 0 when it fails.
std::optional<std::int64_t> idInPath(const RecordedRequest& request) {
    static const QRegularExpression kId(QStringLiteral("^/api/booking-kyc/(\\d+)/"));
    const auto match = kId.match(request.path);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1).toLongLong();
}

}  // namespace

void DemoBackend::installKyc(StubServer& server) {
    server.onRegex("POST", QStringLiteral("/api/booking-kyc/\\d+/refresh"), [this](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(reply(401, boost::json::object{{"status", false}, {"message", "Unauthenticated."}}));
        }
        const auto id = idInPath(request);
        if (!id) {
            return finish(reply(404, boost::json::object{{"status", false}, {"message", "Deal not found."}}));
        }
        // Must come before kycOf(), which reads the count: the first refresh of a deal then
        // answers with revision 1.
        ++refreshCounts()[*id];
        return finish(reply(200, boost::json::object{{"status", true}, {"kyc", kycOf(*id)}}));
    });
    server.onRegex("POST", QStringLiteral("/api/booking-kyc/\\d+/invitations"), [this](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(reply(401, boost::json::object{{"status", false}, {"message", "Unauthenticated."}}));
        }
        const boost::json::object body = bodyOf(request);
        // These pointers refer into the local body, which therefore has to stay alive until the
        // reply is built from them. The null tests come first in the condition below, as a missing
        // key gives a null pointer.
        const auto* email = body.if_contains("customer_email");
        const auto* role = body.if_contains("role");
        const auto* requestId = body.if_contains("request_id");
        if (email == nullptr || !email->is_string() || email->get_string().find('@') == boost::json::string::npos ||
            role == nullptr || !role->is_string() || requestId == nullptr || !requestId->is_string()) {
            return finish(reply(422, boost::json::object{{"status", false}, {"message", "The invitation is not valid."}}));
        }
        // The same request id gives the same link.
        const std::string token =
            QUuid::createUuidV5(QUuid(), QString::fromUtf8(requestId->get_string().c_str())).toString(QUuid::Id128).toStdString();
        // Counted from the current request, so repeating a request id keeps the link but moves its
        // expiry to seven days from now.
        const std::string expires =
            QDateTime::currentDateTimeUtc().addDays(7).toString(Qt::ISODate).toStdString();
        return finish(reply(200, boost::json::object{
                                     {"status", true},
                                     {"invitation", boost::json::object{{"url", "https://" + portalHost() + "/kyc/" + token},
                                                                        {"expires_at", expires},
                                                                        {"customer_email", email->get_string()},
                                                                        {"role", role->get_string()}}}}));
    });
    server.on("GET", QStringLiteral("/api/booking-kyc/reminders"), [this](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(reply(401, boost::json::object{{"status", false}, {"message", "Unauthenticated."}}));
        }
        // toInt() gives 0 for a missing or unreadable page, and max() turns that and negative
        // numbers into page 1.
        const int page = std::max(1, request.queryItem(u"page").toInt());
        constexpr std::size_t kPerPage = 5;
        boost::json::array waiting;
        // The list is built again for each request in the order of the seed, so the pages fit
        // together as long as the seed stays the same. Each row has to be an object; one without
        // an integer id is left out.
        for (const boost::json::value& row : m_seed.dealCases) {
            const auto& deal = row.get_object();
            const auto* id = deal.if_contains("id");
            if (id == nullptr || !id->is_int64()) {
                continue;
            }
            const std::int64_t bookingId = id->get_int64();
            // Deals waiting for their client, and those still connecting.
            if (bookingId % 5 == 0 || bookingId % 5 == 3 || bookingId % 5 == 4) {
                const auto* name = deal.if_contains("service_name");
                waiting.push_back(boost::json::object{{"booking_id", bookingId},
                                                      {"project_name", name != nullptr ? *name : boost::json::value("")},
                                                      {"kyc", kycOf(bookingId)}});
            }
            // Stops at 12 matches, which makes three pages of 5, 5 and 2 when the seed has enough
            // deals.
            if (waiting.size() >= 12) {
                break;
            }
        }
        boost::json::array rows;
        const std::size_t from = static_cast<std::size_t>(page - 1) * kPerPage;
        // A page past the end starts beyond the list, so the loop adds nothing and the answer is
        // an empty page with has_more false. With 12 deals page 2 reports more (10 < 12) and page
        // 3 does not (15 < 12 fails).
        for (std::size_t i = from; i < std::min(waiting.size(), from + kPerPage); ++i) {
            rows.push_back(waiting[i]);
        }
        return finish(reply(200, boost::json::object{{"status", true},
                                                     {"data", rows},
                                                     {"has_more", from + kPerPage < waiting.size()}}));
    });
}
