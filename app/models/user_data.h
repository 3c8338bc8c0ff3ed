// The account as the back end describes it (UserData), its pitch, and the small answer envelopes of the
// session and account functions.
#pragma once

#include "models/team_permissions.h"
#include "utils/json_read.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <boost/json/object.hpp>

#include <cstdint>
#include <optional>

// The agent's public pitch. Never fails to read.
struct WhyChooseMe {
    QString title;
    QStringList reason;
    QString aboutDescription;

    // Reasons from "reason" (else "why_choose_me_reason"), title from "title" (else
    // "why_choose_me_title"), description from "about_description"; every value by its text form.
    [[nodiscard]] static WhyChooseMe fromJson(const boost::json::object& json);
    // "why_choose_me_title", "why_choose_me_reason", "about_description".
    [[nodiscard]] boost::json::object toJson() const;
    [[nodiscard]] bool isEmpty() const { return title.isEmpty() && reason.isEmpty() && aboutDescription.isEmpty(); }
};

// Typed fields are strict (a present value of another JSON type throws json_read::JsonReadError, which
// fails the whole answer); the few tolerant keys convert and never fail. Absent means the key was
// missing or null.
struct UserData {
    // Defined in the .cpp: the copies and destructor of this many fields are generated there once, not in
    // every file that copies a record.
    UserData();
    UserData(const UserData&);
    UserData(UserData&&) noexcept;
    UserData& operator=(const UserData&);
    UserData& operator=(UserData&&) noexcept;
    ~UserData();

    std::int64_t id = 0;
    std::optional<QString> username;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    json_read::JsonNumber slotsForAllServices = std::int64_t{0};
    std::optional<QString> email;
    std::optional<QString> emailVerifiedAt;
    std::optional<json_read::JsonNumber> providersServiceRating;
    std::optional<std::int64_t> isOnline;
    // "provider" for an agent or agency owner, "handyman" for an employee.
    std::optional<QString> userType;
    std::optional<QString> contactNumber;
    std::optional<std::int64_t> countryId;
    std::optional<std::int64_t> stateId;
    std::optional<std::int64_t> cityId;
    std::optional<QString> address;
    // For an employee: the agency owner's account id.
    std::optional<std::int64_t> providerId;
    std::optional<QString> playerId;
    // 1 is an active account; the session stores no other.
    std::optional<std::int64_t> status;
    std::optional<std::int64_t> serviceAddressId;
    std::optional<json_read::JsonNumber> handymanRating;
    std::optional<std::int64_t> isFeatured;
    std::optional<QString> displayName;
    std::optional<QString> timeZone;
    std::optional<QString> lastNotificationSeen;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> deletedAt;
    std::optional<QString> apiToken;
    std::optional<QString> profileImage;
    std::optional<QString> description;
    std::optional<QString> knownLanguages;
    std::optional<QString> whyChooseMe;
    std::optional<QString> skills;
    std::optional<QString> uid;
    std::optional<QString> designation;
    std::optional<QString> teamRole;
    // Always present: the role's defaults overridden by the answer's recognised keys.
    TeamPermissions teamPermissions = TeamPermissionKeys::defaultsForRole(u"member");
    bool teamAccessCustomized = false;
    std::optional<std::int64_t> assignedDealsCount;
    std::optional<std::int64_t> assignedLeadsCount;
    std::optional<QString> lastLoginAt;
    bool isRemoved = false;
    std::optional<QString> cityName;
    std::optional<QString> providertype;
    std::optional<std::int64_t> handymantypeId;
    std::optional<QString> handymanType;
    std::optional<QString> handymanCommission;
    std::optional<json_read::JsonNumber> employeeSplitPercent;
    std::optional<json_read::JsonNumber> providerRetainedPercent;
    std::optional<QString> splitStatus;
    std::optional<std::int64_t> splitRequiresApproval;
    bool isHandymanAvailable = false;
    std::optional<QString> loginType;
    std::optional<std::int64_t> isEmailVerified;
    std::int64_t isVerifyProvider = 0;
    std::optional<std::int64_t> totalServicesBooked;
    std::optional<QString> handymanImage;
    std::optional<std::int64_t> isVerified;
    std::int64_t handymanZoneId = -1;

    [[nodiscard]] static UserData fromJson(const boost::json::object& json);
    // Every present field under its own key; absent ones are left out.
    [[nodiscard]] boost::json::object toJson() const;
    // The pitch decoded from "why_choose_me"; empty when it is missing, "null" or unreadable.
    [[nodiscard]] WhyChooseMe buildWhyChooseMe() const;
    // The hosted "users" document: id, uid, names, e-mail, photo, isOnline, updated_at, created_at,
    // each only when the record holds a value.
    [[nodiscard]] QVariantMap toFirebaseJson() const;
};

// ---- Answer envelopes ----------------------------------------------------------------------------

struct LoginResponse {
    std::optional<UserData> data;
    [[nodiscard]] static LoginResponse fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

// "data" is required: an answer without an object there throws json_read::JsonReadError.
struct UserInfoResponse {
    UserData data;
    [[nodiscard]] static UserInfoResponse fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct CommonResponseModel {
    std::optional<UserData> data;
    std::optional<QString> message;
    [[nodiscard]] static CommonResponseModel fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};
using UserUpdateResponse = CommonResponseModel;

struct BaseResponseModel {
    std::optional<QString> message;
    std::optional<bool> status;
    [[nodiscard]] static BaseResponseModel fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct VerificationModel {
    std::optional<bool> status;
    std::optional<QString> message;
    std::optional<std::int64_t> isEmailVerified;
    [[nodiscard]] static VerificationModel fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct RegisterResponse {
    // False only when the answer says exactly false.
    bool status = true;
    std::optional<UserData> data;
    std::optional<QString> message;
    [[nodiscard]] static RegisterResponse fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct AuthOtpStartResponse {
    bool status = false;
    QString message;
    std::optional<QString> challengeId;
    std::optional<QString> maskedTarget;
    bool accountExists = false;
    [[nodiscard]] static AuthOtpStartResponse fromJson(const boost::json::object& json);
};

struct AuthOtpVerifyResponse {
    QString message;
    std::optional<UserData> data;
    bool requiresProfile = false;
    std::optional<QString> signupChallengeId;
    std::optional<QString> targetType;
    std::optional<QString> target;
    [[nodiscard]] static AuthOtpVerifyResponse fromJson(const boost::json::object& json);
};
