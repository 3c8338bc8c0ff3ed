/*
 * Turns the back end's raw KYC object into a BookingKyc value, decides from it which deal stages
 * stay locked, and checks the web addresses a user may be sent to. Reading is lenient: a wrong or
 * missing field falls back to a default that does not unlock anything, while a client link is read
 * strictly and throws on the first mismatch. Both address checks compare against the one portal
 * host, which comes from an override, then the configuration, then a fixed default. Stage checks
 * parse the raw object and ask the resulting value, and writing it back keeps the same keys so
 * that it can be read again.
 */
#include "models/deals/booking_kyc.h"

#include "utils/dotenv.h"
#include "utils/json_read.h"

#include <boost/json/array.hpp>
#include <boost/json/string.hpp>
#include <boost/json/value.hpp>

#include <QRegularExpression>
#include <QSet>
#include <QUrlQuery>

namespace {

// Process-wide override shared by host() and setHost(); empty means that no override is set.
QString g_hostOverride;

// The byte array is a named local because the string view points into it until the JSON string has
// copied the bytes. Passing the size keeps embedded null characters.
boost::json::string jsonText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// The number 1, the text "true", null and an absent key all give false, so a flag that grants
// something needs a real JSON true.
bool strictTrue(const boost::json::object& json, std::string_view key) {
    const auto* value = json.if_contains(key);
    return value != nullptr && value->is_bool() && value->get_bool();
}

// Text form, none when absent or null.
std::optional<QString> optionalText(const boost::json::object& json, std::string_view key) {
    const auto* value = json.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    if (value->is_string()) {
        const auto& s = value->get_string();
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    }
    // Numbers, booleans and containers also yield text here, so a caller that needs a genuine
    // string must check is_string() itself, as the gate and role checks do.
    return json_read::textForm(*value);
}

// Drops the difference between absent, null and empty; fields where that difference matters use
// optionalText directly.
QString textOrEmpty(const boost::json::object& json, std::string_view key) {
    return optionalText(json, key).value_or(QString());
}

// The result points into `json` and is valid only while that object lives unchanged. Null covers
// both a missing key and a value of another type, so callers simply leave their list empty.
const boost::json::array* arrayOf(const boost::json::object& json, std::string_view key) {
    const auto* value = json.if_contains(key);
    return value != nullptr && value->is_array() ? &value->get_array() : nullptr;
}

// Absent text is written as JSON null, which optionalText reads back as absent, so optional fields
// survive a round trip.
boost::json::value optionalJson(const std::optional<QString>& text) {
    if (!text) {
        return nullptr;
    }
    return jsonText(*text);
}

}  // namespace

namespace kyc_portal {

// Resolved on each call, so a new override takes effect at once. A configured value of only spaces
// counts as not configured.
QString host() {
    if (!g_hostOverride.isEmpty()) {
        return g_hostOverride;
    }
    const QString configured = appEnv().valueOr(QStringLiteral("ZELTO_KYC_PORTAL_HOST"), QString()).trimmed();
    return configured.isEmpty() ? QStringLiteral("kyc.zelto.ae") : configured.toLower();
}

// Normalised because the invitation check compares the host case-sensitively with a parsed QUrl
// host, which is lower case. Passing an empty or blank text removes the override.
void setHost(const QString& host) { g_hostOverride = host.trimmed().toLower(); }

}  // namespace kyc_portal

// Fills a default-constructed record field by field; anything unusable is skipped, so the member
// defaults are the fallback values.
BookingKyc BookingKyc::fromJson(const boost::json::object& json) {
    BookingKyc kyc;
    const QString gate = optionalText(json, "gate").value_or(QString());
    const auto* gateValue = json.if_contains("gate");
    // An unknown or non-string gate keeps the default "spa", so a value this code does not know
    // still locks the SPA stages rather than none.
    if (gateValue != nullptr && gateValue->is_string() &&
        (gate == QLatin1String("spa") || gate == QLatin1String("next_request") || gate == QLatin1String("payout"))) {
        kyc.gate = gate;
    }
    kyc.externalDealId = textOrEmpty(json, "external_deal_id");
    kyc.customerReceived = strictTrue(json, "customer_received");
    kyc.available = strictTrue(json, "available");
    kyc.registered = strictTrue(json, "registered");
    // Stays unset unless a real boolean was sent, because "not told" and "told false" are
    // different states for actionRequired() and toJson().
    if (const auto* value = json.if_contains("customer_action_required"); value != nullptr && value->is_bool()) {
        kyc.customerActionRequired = value->get_bool();
    }
    // The sent "ready" is only a claim and must agree with the flags read above, so this has to
    // come after them. With ready, available and customer_received all true and no
    // customer_action_required, the unset optional differs from true and the record is ready; with
    // customer_action_required true it is not.
    kyc.ready = strictTrue(json, "ready") && kyc.available && kyc.customerReceived &&
                kyc.customerActionRequired != std::optional<bool>(true);
    if (const auto* cases = arrayOf(json, "cases")) {
        for (const auto& element : *cases) {
            // A malformed element is dropped by itself and the rest of the list is kept.
            if (element.is_object()) {
                const auto& o = element.get_object();
                kyc.cases.push_back({textOrEmpty(o, "role"), textOrEmpty(o, "status"), textOrEmpty(o, "statusCode")});
            }
        }
    }
    if (const auto* missing = arrayOf(json, "missing")) {
        for (const auto& element : *missing) {
            if (element.is_string()) {
                const auto& s = element.get_string();
                kyc.missing.push_back(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
            }
        }
    }
    if (const auto* requirements = arrayOf(json, "missing_requirements")) {
        for (const auto& element : *requirements) {
            if (element.is_object()) {
                const auto& o = element.get_object();
                kyc.missingRequirements.push_back({textOrEmpty(o, "code"), textOrEmpty(o, "role")});
            }
        }
    }
    kyc.syncState = textOrEmpty(json, "sync_state");
    kyc.syncErrorCode = optionalText(json, "sync_error_code");
    kyc.brokerUrl = optionalText(json, "broker_url");
    kyc.checkedAt = optionalText(json, "checked_at");
    kyc.lastUpdateSource = optionalText(json, "last_update_source");
    // Only integers that fit the signed field are taken. An unsigned value above INT64_MAX, a
    // fraction or a text leaves the revision at 0 instead of wrapping to a negative number.
    if (const auto* value = json.if_contains("remote_revision"); value != nullptr) {
        if (value->is_int64()) {
            kyc.remoteRevision = value->get_int64();
        } else if (value->is_uint64() && value->get_uint64() <= static_cast<std::uint64_t>(INT64_MAX)) {
            kyc.remoteRevision = static_cast<std::int64_t>(value->get_uint64());
        }
    }
    kyc.inAppInvitationsAvailable = strictTrue(json, "in_app_invitations_available");
    if (const auto* roles = arrayOf(json, "invitation_roles")) {
        for (const auto& element : *roles) {
            if (!element.is_string()) {
                continue;
            }
            const QString role = QString::fromUtf8(element.get_string().data(),
                                                   static_cast<qsizetype>(element.get_string().size()));
            // Keeps the rule of the invitationRoles field: ["buyer", "agent", "buyer"] becomes
            // just "buyer", in first-seen order.
            if ((role == QLatin1String("buyer") || role == QLatin1String("seller")) && !kyc.invitationRoles.contains(role)) {
                kyc.invitationRoles.push_back(role);
            }
        }
    }
    return kyc;
}

// Writes the keys fromJson reads, so a key renamed here must be renamed there too, including the
// camel-case "statusCode". The "required" key is a constant and is not read back.
boost::json::object BookingKyc::toJson() const {
    boost::json::object json;
    json["required"] = true;
    json["gate"] = jsonText(gate);
    json["external_deal_id"] = jsonText(externalDealId);
    json["ready"] = ready;
    json["customer_received"] = customerReceived;
    json["available"] = available;
    json["registered"] = registered;
    boost::json::array casesJson;
    for (const auto& entry : cases) {
        casesJson.push_back(boost::json::object{
            {"role", jsonText(entry.role)}, {"status", jsonText(entry.status)}, {"statusCode", jsonText(entry.statusCode)}});
    }
    json["cases"] = std::move(casesJson);
    boost::json::array missingJson;
    for (const auto& item : missing) {
        missingJson.push_back(jsonText(item));
    }
    json["missing"] = std::move(missingJson);
    boost::json::array requirementsJson;
    for (const auto& entry : missingRequirements) {
        requirementsJson.push_back(boost::json::object{{"code", jsonText(entry.code)}, {"role", jsonText(entry.role)}});
    }
    json["missing_requirements"] = std::move(requirementsJson);
    // Writes the effective flag, not the stored optional, so an unset value becomes a definite
    // boolean on the next read. A ready record has customerReceived true and no action required,
    // so false is written and it stays ready when read back.
    json["customer_action_required"] = actionRequired();
    json["sync_state"] = jsonText(syncState);
    json["sync_error_code"] = optionalJson(syncErrorCode);
    json["broker_url"] = optionalJson(brokerUrl);
    json["checked_at"] = optionalJson(checkedAt);
    json["last_update_source"] = optionalJson(lastUpdateSource);
    json["remote_revision"] = remoteRevision;
    json["in_app_invitations_available"] = inAppInvitationsAvailable;
    boost::json::array rolesJson;
    for (const auto& role : invitationRoles) {
        rolesJson.push_back(jsonText(role));
    }
    json["invitation_roles"] = std::move(rolesJson);
    return json;
}

// The tests run from strongest to weakest: a ready record locks nothing, the money stages are
// locked under every gate, and only then does the gate decide about the remaining keys.
bool BookingKyc::blocks(const QString& stageKey) const {
    if (ready) {
        return false;
    }
    static const QSet<QString> kAlways{QStringLiteral("release"), QStringLiteral("finance_request"),
                                       QStringLiteral("withdrawal"), QStringLiteral("offplan_financing_done")};
    if (kAlways.contains(stageKey)) {
        return true;
    }
    // This must follow the kAlways test, otherwise the payout gate would open "release" and
    // "withdrawal" as well.
    if (gate == QLatin1String("payout")) {
        return false;
    }
    // Here every key is locked, unknown and empty ones included.
    if (gate == QLatin1String("next_request")) {
        return true;
    }
    // Reached for the "spa" gate: "contract_f" is locked, while a key such as "reservation" stays
    // open.
    return stageKey == QLatin1String("spa") || stageKey == QLatin1String("contract_f") ||
           stageKey == QLatin1String("trustee");
}

bool BookingKyc::connecting() const {
    return !registered && syncState == QLatin1String("registration_pending");
}

// A client who has not been received yet always has something to do, even if the back end sent
// false.
bool BookingKyc::actionRequired() const {
    return !customerReceived || customerActionRequired == std::optional<bool>(true);
}

// Clearing `ready` keeps the gate closed when the state cannot be read. The other fields, gate and
// deal id included, keep their last known values.
BookingKyc BookingKyc::unavailable() const {
    BookingKyc copy = *this;
    copy.ready = false;
    copy.available = false;
    // Both derived values are asked of the original record, so a registration in progress is still
    // shown as such instead of as unavailable.
    copy.customerActionRequired = actionRequired();
    copy.syncState = connecting() ? QStringLiteral("registration_pending") : QStringLiteral("unavailable");
    return copy;
}

QUrl BookingKyc::defaultPortalUri() {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(kyc_portal::host());
    url.setPath(QStringLiteral("/kyc/"));
    return url;
}

// Returns the broker's address only if it matches the expected form exactly; any deviation yields
// the plain portal address, so callers get a usable URL and no error.
QUrl BookingKyc::portalUri() const {
    if (!brokerUrl) {
        return defaultPortalUri();
    }
    const QUrl url(*brokerUrl, QUrl::StrictMode);
    // port() is -1 only when the address names no port, so even an explicit ":443" is refused. The
    // path is compared in encoded form so that a percent-encoded variant cannot pass as "/kyc/".
    const bool shapeOk = url.isValid() && url.scheme() == QLatin1String("https") &&
                         url.host().compare(kyc_portal::host(), Qt::CaseInsensitive) == 0 && url.port() == -1 &&
                         url.userInfo().isEmpty() && url.path(QUrl::FullyEncoded) == QLatin1String("/kyc/") &&
                         !url.hasFragment();
    if (!shapeOk) {
        return defaultPortalUri();
    }
    if (!url.hasQuery() || url.query().isEmpty()) {
        return url;
    }
    const QUrlQuery query(url);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    // The one query allowed is a single externalDealId equal to this record's own id. With id
    // "D7", "?externalDealId=D7" is kept, while "D8" or an additional parameter leads to the
    // default address.
    if (items.size() == 1 && items.first().first == QLatin1String("externalDealId") &&
        items.first().second == externalDealId) {
        return url;
    }
    return defaultPortalUri();
}

std::optional<BookingKyc> bookingKycOf(const std::optional<boost::json::object>& rawKyc) {
    if (!rawKyc) {
        return std::nullopt;
    }
    return BookingKyc::fromJson(*rawKyc);
}

// No raw object locks nothing, but an empty object does: it parses to gate "spa" and not ready, so
// "spa" is locked and "reservation" is not.
bool kycBlocks(const std::optional<boost::json::object>& rawKyc, const QString& stageKey) {
    return rawKyc && BookingKyc::fromJson(*rawKyc).blocks(stageKey);
}

QString kycGateMessage() {
    return QStringLiteral("Complete KYC and compliance approval before this step.");
}

// Any failed check throws the same exception, and the invitation is built only after all of them
// have passed, so no partly filled value escapes.
BookingKycInvitation BookingKycInvitation::fromJson(const boost::json::object& json, std::optional<QDateTime> now) {
    const QString urlText = optionalText(json, "url").value_or(QString());
    const QString expiryText = optionalText(json, "expires_at").value_or(QString());
    const QString host = kyc_portal::host();
    static const QRegularExpression kToken(QStringLiteral("^[A-Za-z0-9_-]{20,512}$"));
    const QString prefix = QStringLiteral("https://") + host + QStringLiteral("/kyc/");
    // Tests the raw text before any URL parsing can normalise it: exact prefix, then a token of 20
    // to 512 characters. A slash, "?", "#" or "%" after the prefix fails the token pattern.
    if (!urlText.startsWith(prefix) || !kToken.match(urlText.mid(prefix.size())).hasMatch()) {
        throw BookingKycFormatError();
    }
    const QUrl url(urlText, QUrl::StrictMode);
    const QString path = url.path(QUrl::FullyEncoded);
    // Repeats the test on the parsed URL, because that is the value handed out. mid(5) skips the
    // five characters of "/kyc/" to reach the token.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host() != host || url.port() != -1 ||
        !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment() || !path.startsWith(QLatin1String("/kyc/")) ||
        !kToken.match(path.mid(5)).hasMatch()) {
        throw BookingKycFormatError();
    }
    const QDateTime expires = QDateTime::fromString(expiryText, Qt::ISODateWithMs);
    const QDateTime reference = now.value_or(QDateTime::currentDateTimeUtc());
    // Expiry is exclusive: a link that expires at 12:00:00 is already refused when the reference
    // time is 12:00:00. Missing or unreadable text gives an invalid date and is refused too.
    if (!expires.isValid() || expires <= reference) {
        throw BookingKycFormatError();
    }
    const QString role = optionalText(json, "role").value_or(QString());
    const auto* roleValue = json.if_contains("role");
    if (roleValue == nullptr || !roleValue->is_string() ||
        (role != QLatin1String("buyer") && role != QLatin1String("seller"))) {
        throw BookingKycFormatError();
    }
    BookingKycInvitation invitation;
    invitation.url = url;
    invitation.expiresAt = expires;
    // The email is the one optional field; without it the invitation is still accepted, with an
    // empty text.
    invitation.customerEmail = optionalText(json, "customer_email").value_or(QString());
    invitation.role = role;
    return invitation;
}
