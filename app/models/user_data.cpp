// Reading and writing the account record and the answer envelopes of the session functions.
#include "models/user_data.h"

#include "models/model_json.h"

#include <QDebug>
#include <QLoggingCategory>

#include <boost/json.hpp>

#include <cmath>

Q_LOGGING_CATEGORY(lcUserData, "zelto.models.user")

using namespace model_json;

namespace {

// The value's text form read as an integer only when it is a non-empty run of ASCII digits.
std::int64_t digitsOnlyId(const boost::json::object& json, std::string_view key) {
    // Accepts both 42 and "42" as 42. Text such as "-5", " 42" or "4.2" gives 0, the same result
    // as a missing key, so 0 stands for no usable id.
    const auto* value = json.if_contains(key);
    if (value == nullptr) {
        return 0;
    }
    const QString text = json_read::textForm(*value);
    if (text.isEmpty()) {
        return 0;
    }
    // The digits are checked by hand because toLongLong alone would also accept a sign and
    // surrounding spaces.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return 0;
        }
    }
    bool ok = false;
    const qlonglong parsed = text.toLongLong(&ok);
    // A run of digits can still be too large: "99999999999999999999" passes the loop but overflows
    // 64 bits, so the conversion fails and the id is 0.
    return ok ? parsed : 0;
}

// An integer as it is, another number cut to its integer part, anything else parsed from its text.
std::optional<std::int64_t> countValue(const boost::json::object& json, std::string_view key) {
    const auto* value = json.if_contains(key);
    // Absent and null give no value, which keeps an unknown count apart from a count of 0.
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    if (value->is_int64()) {
        return value->get_int64();
    }
    if (value->is_uint64()) {
        return static_cast<std::int64_t>(value->get_uint64());
    }
    if (value->is_double()) {
        return json_read::JsonNumber(value->get_double()).toInt64();
    }
    bool ok = false;
    // Text must be a whole decimal integer once trimmed: " 12 " gives 12, while "12.5" gives no
    // value. Failure is never an error, so a badly formed count cannot cost the whole account
    // record.
    const qlonglong parsed = json_read::textForm(*value).trimmed().toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(parsed) : std::nullopt;
}

// Looks at numbers only: 1 and 1.0 match, while true and "1" do not. Callers that also accept a
// JSON true pair this with isJsonTrue.
bool equalsNumberOne(const boost::json::value* value) {
    if (value == nullptr) {
        return false;
    }
    if (value->is_int64()) {
        return value->get_int64() == 1;
    }
    if (value->is_uint64()) {
        return value->get_uint64() == 1;
    }
    if (value->is_double()) {
        return value->get_double() == 1.0;
    }
    return false;
}

// The kind is tested before get_bool because that accessor throws on a value that is not a
// boolean. A null pointer, as if_contains returns for a missing key, gives false.
bool isJsonTrue(const boost::json::value* value) {
    return value != nullptr && value->is_bool() && value->get_bool();
}

// The tolerant way to read an integer: text, a real such as 5.0 or a missing key gives no value
// instead of an error, and the caller picks the fallback.
std::optional<std::int64_t> integerOrNothing(const boost::json::object& json, std::string_view key) {
    const auto* value = json.if_contains(key);
    if (value != nullptr && value->is_int64()) {
        return value->get_int64();
    }
    return std::nullopt;
}

// Numbers, booleans and even nested values come back as text, so the type sent by the back end
// cannot make the read fail. An empty string counts as present and is returned as such.
std::optional<QString> textFormOrAbsent(const boost::json::object& json, std::string_view key) {
    const auto* value = json.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    return json_read::textForm(*value);
}

QString textFormOrEmpty(const boost::json::object& json, std::string_view key) {
    return textFormOrAbsent(json, key).value_or(QString());
}

// Without an object to read there is no user and no error. With one, a wrongly typed strict field
// inside it still throws, and the error passes through the envelope that called this.
std::optional<UserData> optionalUser(const boost::json::object& json, std::string_view key) {
    if (const auto* data = json_read::object(json, key)) {
        return UserData::fromJson(*data);
    }
    return std::nullopt;
}

}  // namespace

// ---- WhyChooseMe ---------------------------------------------------------------------------------

WhyChooseMe WhyChooseMe::fromJson(const boost::json::object& json) {
    WhyChooseMe pitch;
    const boost::json::value* reasons = json.if_contains("reason");
    // The second key is tried only when "reason" is missing or null. An empty array, or a value
    // that is not an array, blocks the fallback and leaves the reasons empty.
    if (reasons == nullptr || reasons->is_null()) {
        reasons = json.if_contains("why_choose_me_reason");
    }
    if (reasons != nullptr && reasons->is_array()) {
        for (const auto& element : reasons->get_array()) {
            pitch.reason.append(json_read::textForm(element));
        }
    }
    // An empty "title" is still a present one, so {"title":"","why_choose_me_title":"Local
    // expert"} gives an empty title.
    pitch.title = textFormOrAbsent(json, "title").value_or(textFormOrEmpty(json, "why_choose_me_title"));
    pitch.aboutDescription = textFormOrEmpty(json, "about_description");
    return pitch;
}

boost::json::object WhyChooseMe::toJson() const {
    boost::json::object json;
    // Writes the longer key names, which fromJson accepts as its fallbacks, so a pitch written
    // here reads back with the same title, reasons and description.
    json["why_choose_me_title"] = toJsonText(title);
    boost::json::array reasons;
    for (const QString& entry : reason) {
        reasons.push_back(toJsonText(entry));
    }
    json["why_choose_me_reason"] = std::move(reasons);
    json["about_description"] = toJsonText(aboutDescription);
    return json;
}

// ---- UserData ------------------------------------------------------------------------------------

UserData::UserData() = default;
UserData::UserData(const UserData&) = default;
UserData::UserData(UserData&&) noexcept = default;
UserData& UserData::operator=(const UserData&) = default;
UserData& UserData::operator=(UserData&&) noexcept = default;
UserData::~UserData() = default;

UserData UserData::fromJson(const boost::json::object& json) {
    using json_read::integer;
    using json_read::number;
    using json_read::text;
    // The record is built locally and returned only at the end, so a strict field that throws
    // midway leaves the caller with no half-filled user. Keys read through this document's own
    // helpers for ids, counts, flags and text forms fall back instead. Moving a key from one kind
    // of reader to the other changes whether a bad value costs one field or the whole answer.
    UserData user;
    user.id = digitsOnlyId(json, "id");
    user.username = text(json, "username");
    user.firstName = text(json, "first_name");
    user.lastName = text(json, "last_name");
    user.slotsForAllServices = number(json, "slots_for_all_services").value_or(std::int64_t{0});
    user.email = text(json, "email");
    user.emailVerifiedAt = text(json, "email_verified_at");
    user.providersServiceRating = number(json, "providers_service_rating");
    user.isOnline = integer(json, "isOnline");
    user.userType = text(json, "user_type");
    user.contactNumber = text(json, "contact_number");
    user.countryId = integer(json, "country_id");
    user.stateId = integer(json, "state_id");
    user.cityId = integer(json, "city_id");
    user.address = text(json, "address");
    user.providerId = integer(json, "provider_id");
    user.playerId = text(json, "player_id");
    user.status = integer(json, "status");
    user.serviceAddressId = integer(json, "service_address_id");
    user.handymanRating = number(json, "handyman_rating");
    user.isFeatured = integer(json, "is_featured");
    user.displayName = text(json, "display_name");
    user.timeZone = text(json, "time_zone");
    user.lastNotificationSeen = text(json, "last_notification_seen");
    user.createdAt = text(json, "created_at");
    user.updatedAt = text(json, "updated_at");
    user.deletedAt = text(json, "deleted_at");
    user.apiToken = text(json, "api_token");
    user.profileImage = text(json, "profile_image");
    user.description = text(json, "description");
    user.knownLanguages = text(json, "known_languages");
    user.whyChooseMe = text(json, "why_choose_me");
    user.skills = text(json, "skills");
    user.uid = text(json, "uid");
    user.designation = text(json, "designation");
    user.teamRole = text(json, "team_role");
    // A default-constructed JSON value is null, which is not an object, so a missing
    // "team_permissions" leaves the role defaults in place, subject to the same forced rules.
    static const boost::json::value kNothing;
    const auto* permissions = json.if_contains("team_permissions");
    // Needs teamRole, so it must stay after the line that reads "team_role". An account without a
    // role is treated as a member, which keeps team management off whatever the answer grants.
    user.teamPermissions = TeamPermissionKeys::fromJson(permissions != nullptr ? *permissions : kNothing,
                                                        user.teamRole.value_or(QStringLiteral("member")));
    // Any one of three signals is enough: a JSON true under either key, or the number 1 under the
    // first. The text "true" counts under neither.
    user.teamAccessCustomized = isJsonTrue(json.if_contains("team_access_customized")) ||
                                isJsonTrue(json.if_contains("is_custom_access")) ||
                                equalsNumberOne(json.if_contains("team_access_customized"));
    user.assignedDealsCount = countValue(json, "assigned_deals_count");
    user.assignedLeadsCount = countValue(json, "assigned_leads_count");
    user.lastLoginAt = textFormOrAbsent(json, "last_login_at");
    // Accepts true and 1 alike; a missing key, null or text reads as not removed.
    user.isRemoved = isJsonTrue(json.if_contains("is_removed")) || equalsNumberOne(json.if_contains("is_removed"));
    user.cityName = text(json, "city_name");
    user.providertype = text(json, "providertype");
    user.handymantypeId = integer(json, "handymantype_id");
    user.handymanType = text(json, "handyman_type");
    user.handymanCommission = text(json, "handyman_commission");
    user.employeeSplitPercent = number(json, "employee_split_percent");
    user.providerRetainedPercent = number(json, "provider_retained_percent");
    user.splitStatus = text(json, "split_status");
    user.splitRequiresApproval = integer(json, "split_requires_approval");
    user.isHandymanAvailable = equalsNumberOne(json.if_contains("isHandymanAvailable"));
    user.loginType = text(json, "login_type");
    user.isEmailVerified = integer(json, "is_email_verified");
    // Read tolerantly, unlike the neighbouring integers: text or a real here gives 0 and does not
    // fail the record.
    user.isVerifyProvider = integerOrNothing(json, "is_verify_provider").value_or(0);
    user.totalServicesBooked = integer(json, "total_services_booked");
    user.handymanImage = text(json, "handyman_image");
    user.isVerified = integer(json, "is_verified");
    // -1 marks that no usable zone id came with the answer, so a real 0 from the back end stays
    // distinguishable from none.
    user.handymanZoneId = integerOrNothing(json, "handyman_zone_id").value_or(-1);
    return user;
}

// The optional fields go through put and are left out when absent. The plain members, such as id,
// the flags and the zone id, are always written, so their defaults appear in the output even when
// the answer never held those keys.
boost::json::object UserData::toJson() const {
    boost::json::object json;
    json["id"] = id;
    put(json, "username", username);
    put(json, "first_name", firstName);
    put(json, "last_name", lastName);
    json["slots_for_all_services"] = toJsonNumber(slotsForAllServices);
    put(json, "email", email);
    put(json, "email_verified_at", emailVerifiedAt);
    put(json, "providers_service_rating", providersServiceRating);
    put(json, "isOnline", isOnline);
    put(json, "user_type", userType);
    put(json, "contact_number", contactNumber);
    put(json, "country_id", countryId);
    put(json, "state_id", stateId);
    put(json, "city_id", cityId);
    put(json, "address", address);
    put(json, "provider_id", providerId);
    put(json, "player_id", playerId);
    put(json, "status", status);
    put(json, "service_address_id", serviceAddressId);
    put(json, "handyman_rating", handymanRating);
    put(json, "is_featured", isFeatured);
    put(json, "display_name", displayName);
    put(json, "time_zone", timeZone);
    put(json, "last_notification_seen", lastNotificationSeen);
    put(json, "created_at", createdAt);
    put(json, "updated_at", updatedAt);
    put(json, "deleted_at", deletedAt);
    put(json, "api_token", apiToken);
    put(json, "profile_image", profileImage);
    put(json, "description", description);
    put(json, "known_languages", knownLanguages);
    put(json, "why_choose_me", whyChooseMe);
    put(json, "skills", skills);
    put(json, "uid", uid);
    put(json, "designation", designation);
    put(json, "team_role", teamRole);
    // Writes the normalised map, not the answer's own object: unknown keys are gone and grants are
    // plain booleans. Reading it back with the same role gives the same map, because the defaults
    // and forced rules change nothing the second time.
    json["team_permissions"] = teamPermissions.toJson();
    // Whichever key the flag came from, it is written under this one; "is_custom_access" is not
    // written.
    json["team_access_customized"] = teamAccessCustomized;
    put(json, "assigned_deals_count", assignedDealsCount);
    put(json, "assigned_leads_count", assignedLeadsCount);
    put(json, "last_login_at", lastLoginAt);
    json["is_removed"] = isRemoved;
    put(json, "city_name", cityName);
    put(json, "providertype", providertype);
    put(json, "handymantype_id", handymantypeId);
    put(json, "handyman_type", handymanType);
    put(json, "handyman_commission", handymanCommission);
    put(json, "employee_split_percent", employeeSplitPercent);
    put(json, "provider_retained_percent", providerRetainedPercent);
    put(json, "split_status", splitStatus);
    put(json, "split_requires_approval", splitRequiresApproval);
    json["isHandymanAvailable"] = isHandymanAvailable;
    put(json, "login_type", loginType);
    put(json, "is_email_verified", isEmailVerified);
    json["is_verify_provider"] = isVerifyProvider;
    put(json, "total_services_booked", totalServicesBooked);
    put(json, "handyman_image", handymanImage);
    put(json, "is_verified", isVerified);
    json["handyman_zone_id"] = handymanZoneId;
    return json;
}

WhyChooseMe UserData::buildWhyChooseMe() const {
    // The field is a string that itself holds JSON. The literal text "null" would parse without
    // error to a value that is not an object, so it is caught here and does not reach the debug
    // message below.
    if (!whyChooseMe || whyChooseMe->isEmpty() || *whyChooseMe == QLatin1String("null")) {
        return {};
    }
    boost::json::value decoded;
    // Covers the parse only. Text that is not valid JSON gives an empty pitch, so a bad pitch does
    // not stop the caller from using the rest of the account.
    try {
        decoded = json_read::parse(whyChooseMe->toUtf8());
    } catch (const std::exception&) {
        return {};
    }
    // Valid JSON of another kind, such as "[1,2]", ends here with a debug message and an empty
    // pitch; the check also guards get_object, which would throw.
    if (!decoded.is_object()) {
        qCDebug(lcUserData).noquote() << "Error parsing WhyChooseMe: expected an object, found"
                                      << json_read::textForm(decoded);
        return {};
    }
    return WhyChooseMe::fromJson(decoded.get_object());
}

QVariantMap UserData::toFirebaseJson() const {
    QVariantMap document;
    // Inserted without a condition, so a record whose id could not be read carries 0. The explicit
    // qint64 fixes the stored type, since std::int64_t is a different integer type on some
    // platforms.
    document.insert(QStringLiteral("id"), QVariant::fromValue<qint64>(id));
    // Leaves absent fields out of the map entirely, while a present but empty string is still
    // inserted.
    const auto putText = [&document](const char* key, const std::optional<QString>& value) {
        if (value) {
            document.insert(QString::fromLatin1(key), *value);
        }
    };
    putText("uid", uid);
    putText("first_name", firstName);
    putText("last_name", lastName);
    putText("email", email);
    putText("profile_image", profileImage);
    // Tests whether a value is present, not what it is, so an isOnline of 0 is written too.
    if (isOnline) {
        document.insert(QStringLiteral("isOnline"), QVariant::fromValue<qint64>(*isOnline));
    }
    putText("updated_at", updatedAt);
    putText("created_at", createdAt);
    return document;
}

// ---- Envelopes -----------------------------------------------------------------------------------

LoginResponse LoginResponse::fromJson(const boost::json::object& json) {
    // An answer without an account is accepted and leaves data empty, so callers must test data
    // before using it. UserInfoResponse treats the same answer as an error.
    return LoginResponse{optionalUser(json, "data")};
}

boost::json::object LoginResponse::toJson() const {
    boost::json::object json;
    if (data) {
        json["data"] = data->toJson();
    }
    return json;
}

UserInfoResponse UserInfoResponse::fromJson(const boost::json::object& json) {
    const auto* data = json_read::object(json, "data");
    // The error tells the two causes apart: {"data":null} is reported as null and {} as nothing.
    if (data == nullptr) {
        throw json_read::JsonReadError("data", "object", json.contains("data") ? "null" : "nothing");
    }
    return UserInfoResponse{UserData::fromJson(*data)};
}

boost::json::object UserInfoResponse::toJson() const {
    boost::json::object json;
    json["data"] = data.toJson();
    return json;
}

CommonResponseModel CommonResponseModel::fromJson(const boost::json::object& json) {
    // The values are matched to the members by position, so their order here must follow the
    // declaration order in the struct. The same holds for the other envelopes built in one
    // expression.
    return CommonResponseModel{optionalUser(json, "data"), json_read::text(json, "message")};
}

boost::json::object CommonResponseModel::toJson() const {
    boost::json::object json;
    if (data) {
        json["data"] = data->toJson();
    }
    put(json, "message", message);
    return json;
}

BaseResponseModel BaseResponseModel::fromJson(const boost::json::object& json) {
    return BaseResponseModel{json_read::text(json, "message"), json_read::boolean(json, "status")};
}

boost::json::object BaseResponseModel::toJson() const {
    boost::json::object json;
    put(json, "message", message);
    // Tests presence, not truth: a status of false is written as false, and only an absent one is
    // left out.
    if (status) {
        json["status"] = *status;
    }
    return json;
}

VerificationModel VerificationModel::fromJson(const boost::json::object& json) {
    return VerificationModel{json_read::boolean(json, "status"), json_read::text(json, "message"),
                             json_read::integer(json, "is_email_verified")};
}

boost::json::object VerificationModel::toJson() const {
    boost::json::object json;
    if (status) {
        json["status"] = *status;
    }
    put(json, "message", message);
    put(json, "is_email_verified", isEmailVerified);
    return json;
}

RegisterResponse RegisterResponse::fromJson(const boost::json::object& json) {
    RegisterResponse response;
    const auto* status = json.if_contains("status");
    // Only a JSON false counts as failure. A missing status, null, 0 or the text "false" all leave
    // it true, so callers should not take true as proof that the answer carried a status.
    response.status = !(status != nullptr && status->is_bool() && !status->get_bool());
    response.data = optionalUser(json, "data");
    response.message = json_read::text(json, "message");
    return response;
}

boost::json::object RegisterResponse::toJson() const {
    boost::json::object json;
    // Written in every case, so an answer that had no status gains "status": true when it is
    // written back.
    json["status"] = status;
    if (data) {
        json["data"] = data->toJson();
    }
    put(json, "message", message);
    return json;
}

AuthOtpStartResponse AuthOtpStartResponse::fromJson(const boost::json::object& json) {
    AuthOtpStartResponse response;
    // The reverse of RegisterResponse: success needs an explicit JSON true, and a missing status
    // or the number 1 reads as false.
    response.status = isJsonTrue(json.if_contains("status"));
    response.message = textFormOrEmpty(json, "message");
    // Taken by text form, so a numeric id such as 123 is kept as "123" and does not fail the read.
    response.challengeId = textFormOrAbsent(json, "challenge_id");
    response.maskedTarget = textFormOrAbsent(json, "masked_target");
    response.accountExists = isJsonTrue(json.if_contains("account_exists"));
    return response;
}

AuthOtpVerifyResponse AuthOtpVerifyResponse::fromJson(const boost::json::object& json) {
    AuthOtpVerifyResponse response;
    response.message = textFormOrEmpty(json, "message");
    // The one field here that can throw, since a user object is read with the strict rules of
    // UserData; the others fall back to empty, absent or false.
    response.data = optionalUser(json, "data");
    response.requiresProfile = isJsonTrue(json.if_contains("requires_profile"));
    response.signupChallengeId = textFormOrAbsent(json, "signup_challenge_id");
    response.targetType = textFormOrAbsent(json, "target_type");
    response.target = textFormOrAbsent(json, "target");
    return response;
}
