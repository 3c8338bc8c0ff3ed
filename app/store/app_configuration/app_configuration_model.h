// The back end's configuration answer as read: one optional value per payload key, and its writer.
#pragma once

#include "store/app_configuration/roles_and_permission_model.h"
#include "utils/json_read.h"

#include <boost/json/fwd.hpp>

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Each member is one payload key (named after it) in the read kind that key has: texts must be
// strings; "text form" members take any value's text (2 → "2", 2.0 → "2.0"); integer switches stay
// the numbers sent (only applying them turns exactly 1 into "on"). Server keys are type-checked and
// dropped: the client keeps neither the push server key nor the AI key.
struct AppConfigurationModel {
    std::optional<QString> siteName;
    std::optional<QString> siteDescription;
    std::optional<QString> inquiryEmail;
    std::optional<QString> helplineNumber;
    std::optional<QString> website;
    std::optional<QString> backendPreferredTarget;  // "zelto_backend_preferred_target", text form
    QStringList backendAllowedTargets;              // "zelto_backend_allowed_targets"
    std::optional<QString> backendPolicyVersion;    // "zelto_backend_policy_version", text form
    std::optional<qint64> backendHintTtlSeconds;    // "zelto_backend_hint_ttl_seconds", truncated
    std::optional<QString> zipcode;
    std::optional<QString> siteCopyright;
    std::optional<QString> dateFormat;
    std::optional<QString> timeFormat;
    std::optional<QString> timeZone;
    std::optional<QString> distanceType;
    std::optional<QString> radius;  // text form
    std::optional<bool> isUserAuthorized;
    std::optional<QString> playStoreUrl;
    std::optional<QString> appStoreUrl;
    std::optional<QString> providerAppStoreUrl;
    std::optional<QString> providerPlayStoreUrl;
    std::optional<QString> currencyCode;  // read from "currency_coden", written as "currency_code"
    std::optional<QString> currencyPosition;
    std::optional<QString> currencySymbol;
    std::optional<QString> decimalPoint;  // text form
    std::optional<QString> googleMapKey;
    std::optional<QString> cartoBasemapKey;  // text form
    std::optional<qint64> advancePaymentStatus;
    std::optional<qint64> slotServiceStatus;
    std::optional<qint64> digitalServiceStatus;
    std::optional<qint64> servicePackageStatus;
    std::optional<qint64> serviceAddonStatus;
    std::optional<qint64> jobRequestServiceStatus;
    std::optional<qint64> socialLoginStatus;
    std::optional<qint64> googleLoginStatus;
    std::optional<qint64> appleLoginStatus;
    std::optional<qint64> otpLoginStatus;
    std::optional<qint64> onlinePaymentStatus;
    std::optional<qint64> blogStatus;
    std::optional<qint64> maintenanceMode;
    std::optional<qint64> walletStatus;
    std::optional<qint64> chatGptStatus;
    std::optional<qint64> testChatGptWithoutKey;
    std::optional<qint64> forceUpdateProviderApp;
    std::optional<qint64> providerAppMinimumVersion;
    std::optional<qint64> providerAppLatestVersion;
    std::optional<qint64> providerAndroidMinimumVersion;
    std::optional<qint64> providerAndroidLatestVersion;
    std::optional<qint64> providerIosMinimumVersion;
    std::optional<qint64> providerIosLatestVersion;
    std::optional<QString> providerAndroidLatestVersionName;  // text form
    std::optional<QString> providerIosLatestVersionName;      // text form
    std::optional<qint64> firebaseNotificationStatus;
    std::optional<QString> facebookUrl;
    std::optional<QString> linkedinUrl;
    std::optional<QString> instagramUrl;
    std::optional<QString> youtubeUrl;
    std::optional<QString> twitterUrl;
    std::optional<QString> termsConditions;
    std::shared_ptr<const boost::json::value> closeDealTerms;  // any value; null when absent
    std::optional<QString> privacyPolicy;
    std::optional<QString> earningType;
    std::optional<QString> helpSupport;
    std::optional<QString> refundPolicy;
    std::optional<qint64> autoAssignStatus;
    // Any number as sent; 0 for anything else (a numeric string too) or a missing key.
    json_read::JsonNumber providerBannerAmount{std::int64_t{0}};
    bool promotionalBanner = false;  // required
    std::optional<RolesAndPermissionModel> roleAndPermission;

    // Reads the decoded answer object. A value of the wrong JSON type under a strictly typed key, a
    // missing or null "promotional_banner", or a "role_and_permission" that is not an object throws
    // json_read::JsonReadError: the whole answer is rejected.
    [[nodiscard]] static AppConfigurationModel fromJsonMap(const boost::json::object& json);
    // Every key in payload order, absent values as null; "role_and_permission" only when present.
    [[nodiscard]] boost::json::object toJson() const;
};

namespace app_configuration {

// The reader of "zelto_backend_allowed_targets": a list gives each element's trimmed text form, a
// string its comma-separated trimmed pieces; empty results are dropped; anything else is empty.
[[nodiscard]] QStringList readStringList(const boost::json::value* value);

}  // namespace app_configuration
