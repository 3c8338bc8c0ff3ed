// Reading the configuration answer key by key with the shared strict readers, and writing it back.
#include "store/app_configuration/app_configuration_model.h"

#include <boost/json.hpp>

namespace {

using json_read::JsonNumber;

// The payload's value under `key`, or nullptr when missing or null.
const boost::json::value* present(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    return value && !value->is_null() ? value : nullptr;
}

std::optional<QString> textForm(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = present(json, key);
    return value ? std::optional<QString>(json_read::textForm(*value)) : std::nullopt;
}

std::optional<qint64> wholeSeconds(const boost::json::object& json, std::string_view key) {
    const std::optional<JsonNumber> number = json_read::number(json, key);
    return number ? std::optional<qint64>(number->toInt64()) : std::nullopt;
}

JsonNumber amount(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = present(json, key);
    if (value && (value->is_int64() || value->is_uint64() || value->is_double())) {
        if (const std::optional<JsonNumber> number = json_read::tolerantNumber(*value)) {
            return *number;
        }
    }
    return JsonNumber(std::int64_t{0});
}

bool requiredBoolean(const boost::json::object& json, std::string_view key) {
    const std::optional<bool> value = json_read::boolean(json, key);
    if (!value) {
        throw json_read::JsonReadError(std::string(key), "a boolean",
                                       json.contains(key) ? "null" : "nothing");
    }
    return *value;
}

boost::json::value text(const std::optional<QString>& value) {
    return value ? boost::json::value(value->toStdString()) : boost::json::value(nullptr);
}

boost::json::value integer(const std::optional<qint64>& value) {
    return value ? boost::json::value(static_cast<std::int64_t>(*value)) : boost::json::value(nullptr);
}

boost::json::value boolean(const std::optional<bool>& value) {
    return value ? boost::json::value(*value) : boost::json::value(nullptr);
}

boost::json::value number(const JsonNumber& value) {
    if (const std::optional<std::int64_t> whole = value.integer()) {
        return boost::json::value(*whole);
    }
    return boost::json::value(value.toDouble());
}

}  // namespace

namespace app_configuration {

QStringList readStringList(const boost::json::value* value) {
    QStringList result;
    if (!value) {
        return result;
    }
    if (const boost::json::array* elements = value->if_array()) {
        for (const boost::json::value& element : *elements) {
            const QString piece = json_read::textForm(element).trimmed();
            if (!piece.isEmpty()) {
                result.append(piece);
            }
        }
    } else if (const boost::json::string* joined = value->if_string()) {
        const QString whole = QString::fromUtf8(joined->data(), static_cast<qsizetype>(joined->size()));
        for (const QString& raw : whole.split(QLatin1Char(','))) {
            const QString piece = raw.trimmed();
            if (!piece.isEmpty()) {
                result.append(piece);
            }
        }
    }
    return result;
}

}  // namespace app_configuration

AppConfigurationModel AppConfigurationModel::fromJsonMap(const boost::json::object& json) {
    using json_read::boolean;
    using json_read::integer;
    using json_read::text;

    AppConfigurationModel model;
    model.siteName = text(json, "site_name");
    model.siteDescription = text(json, "site_description");
    model.inquiryEmail = text(json, "inquiry_email");
    model.helplineNumber = text(json, "helpline_number");
    model.website = text(json, "website");
    model.backendPreferredTarget = textForm(json, "zelto_backend_preferred_target");
    model.backendAllowedTargets =
        app_configuration::readStringList(json.if_contains("zelto_backend_allowed_targets"));
    model.backendPolicyVersion = textForm(json, "zelto_backend_policy_version");
    model.backendHintTtlSeconds = wholeSeconds(json, "zelto_backend_hint_ttl_seconds");
    model.zipcode = text(json, "zipcode");
    model.siteCopyright = text(json, "site_copyright");
    model.dateFormat = text(json, "date_format");
    model.timeFormat = text(json, "time_format");
    model.timeZone = text(json, "time_zone");
    model.distanceType = text(json, "distance_type");
    model.radius = textForm(json, "radius");
    model.isUserAuthorized = boolean(json, "is_user_authorized");
    model.playStoreUrl = text(json, "playstore_url");
    model.appStoreUrl = text(json, "appstore_url");
    model.providerAppStoreUrl = text(json, "provider_appstore_url");
    model.providerPlayStoreUrl = text(json, "provider_playstore_url");
    model.currencyCode = text(json, "currency_coden");
    model.currencyPosition = text(json, "currency_position");
    model.currencySymbol = text(json, "currency_symbol");
    model.decimalPoint = textForm(json, "decimal_point");
    model.googleMapKey = text(json, "google_map_key");
    model.cartoBasemapKey = textForm(json, "carto_basemap_key");
    model.advancePaymentStatus = integer(json, "advance_payment_status");
    model.slotServiceStatus = integer(json, "slot_service_status");
    model.digitalServiceStatus = integer(json, "digital_service_status");
    model.servicePackageStatus = integer(json, "service_package_status");
    model.serviceAddonStatus = integer(json, "service_addon_status");
    model.jobRequestServiceStatus = integer(json, "job_request_service_status");
    model.socialLoginStatus = integer(json, "social_login_status");
    model.googleLoginStatus = integer(json, "google_login_status");
    model.appleLoginStatus = integer(json, "apple_login_status");
    model.otpLoginStatus = integer(json, "otp_login_status");
    model.onlinePaymentStatus = integer(json, "online_payment_status");
    model.blogStatus = integer(json, "blog_status");
    model.maintenanceMode = integer(json, "maintenance_mode");
    model.walletStatus = integer(json, "wallet_status");
    model.chatGptStatus = integer(json, "chat_gpt_status");
    model.testChatGptWithoutKey = integer(json, "test_chat_gpt_without_key");
    // Checked like any text, then dropped: AI suggestions go through the back end.
    (void)text(json, "chat_gpt_key");
    model.forceUpdateProviderApp = integer(json, "force_update_provider_app");
    model.providerAppMinimumVersion = integer(json, "provider_app_minimum_version");
    model.providerAppLatestVersion = integer(json, "provider_app_latest_version");
    model.providerAndroidMinimumVersion = integer(json, "provider_android_minimum_version");
    model.providerAndroidLatestVersion = integer(json, "provider_android_latest_version");
    model.providerIosMinimumVersion = integer(json, "provider_ios_minimum_version");
    model.providerIosLatestVersion = integer(json, "provider_ios_latest_version");
    model.providerAndroidLatestVersionName = textForm(json, "provider_android_latest_version_name");
    model.providerIosLatestVersionName = textForm(json, "provider_ios_latest_version_name");
    model.firebaseNotificationStatus = integer(json, "firebase_notification_status");
    // The push service's server key has no business on a client: checked, then dropped.
    (void)text(json, "firebase_key");
    model.facebookUrl = text(json, "facebook_url");
    model.linkedinUrl = text(json, "linkedin_url");
    model.instagramUrl = text(json, "instagram_url");
    model.youtubeUrl = text(json, "youtube_url");
    model.twitterUrl = text(json, "twitter_url");
    model.termsConditions = text(json, "terms_conditions");
    if (const boost::json::value* terms = present(json, "close_deal_terms")) {
        model.closeDealTerms = std::make_shared<const boost::json::value>(*terms);
    }
    model.privacyPolicy = text(json, "privacy_policy");
    model.earningType = text(json, "earning_type");
    model.helpSupport = text(json, "help_support");
    model.refundPolicy = text(json, "refund_policy");
    model.autoAssignStatus = integer(json, "auto_assign_status");
    model.promotionalBanner = requiredBoolean(json, "promotional_banner");
    model.providerBannerAmount = amount(json, "provider_banner_amount");
    if (const boost::json::object* roles = json_read::object(json, "role_and_permission")) {
        model.roleAndPermission = RolesAndPermissionModel::fromJsonMap(*roles);
    }
    return model;
}

boost::json::object AppConfigurationModel::toJson() const {
    boost::json::object json;
    json["site_name"] = text(siteName);
    json["site_description"] = text(siteDescription);
    json["inquiry_email"] = text(inquiryEmail);
    json["helpline_number"] = text(helplineNumber);
    json["website"] = text(website);
    json["zelto_backend_preferred_target"] = text(backendPreferredTarget);
    boost::json::array targets;
    for (const QString& target : backendAllowedTargets) {
        targets.emplace_back(target.toStdString());
    }
    json["zelto_backend_allowed_targets"] = std::move(targets);
    json["zelto_backend_policy_version"] = text(backendPolicyVersion);
    json["zelto_backend_hint_ttl_seconds"] = integer(backendHintTtlSeconds);
    json["zipcode"] = text(zipcode);
    json["site_copyright"] = text(siteCopyright);
    json["date_format"] = text(dateFormat);
    json["time_format"] = text(timeFormat);
    json["time_zone"] = text(timeZone);
    json["distance_type"] = text(distanceType);
    json["radius"] = text(radius);
    json["is_user_authorized"] = boolean(isUserAuthorized);
    json["playstore_url"] = text(playStoreUrl);
    json["appstore_url"] = text(appStoreUrl);
    json["provider_appstore_url"] = text(providerAppStoreUrl);
    json["provider_playstore_url"] = text(providerPlayStoreUrl);
    json["currency_code"] = text(currencyCode);
    json["currency_position"] = text(currencyPosition);
    json["currency_symbol"] = text(currencySymbol);
    json["decimal_point"] = text(decimalPoint);
    json["google_map_key"] = text(googleMapKey);
    json["carto_basemap_key"] = text(cartoBasemapKey);
    json["advance_payment_status"] = integer(advancePaymentStatus);
    json["slot_service_status"] = integer(slotServiceStatus);
    json["digital_service_status"] = integer(digitalServiceStatus);
    json["service_package_status"] = integer(servicePackageStatus);
    json["service_addon_status"] = integer(serviceAddonStatus);
    json["job_request_service_status"] = integer(jobRequestServiceStatus);
    json["social_login_status"] = integer(socialLoginStatus);
    json["google_login_status"] = integer(googleLoginStatus);
    json["apple_login_status"] = integer(appleLoginStatus);
    json["otp_login_status"] = integer(otpLoginStatus);
    json["online_payment_status"] = integer(onlinePaymentStatus);
    json["blog_status"] = integer(blogStatus);
    json["maintenance_mode"] = integer(maintenanceMode);
    json["wallet_status"] = integer(walletStatus);
    json["chat_gpt_status"] = integer(chatGptStatus);
    json["test_chat_gpt_without_key"] = integer(testChatGptWithoutKey);
    json["force_update_provider_app"] = integer(forceUpdateProviderApp);
    json["provider_app_minimum_version"] = integer(providerAppMinimumVersion);
    json["provider_app_latest_version"] = integer(providerAppLatestVersion);
    json["provider_android_minimum_version"] = integer(providerAndroidMinimumVersion);
    json["provider_android_latest_version"] = integer(providerAndroidLatestVersion);
    json["provider_ios_minimum_version"] = integer(providerIosMinimumVersion);
    json["provider_ios_latest_version"] = integer(providerIosLatestVersion);
    json["provider_android_latest_version_name"] = text(providerAndroidLatestVersionName);
    json["provider_ios_latest_version_name"] = text(providerIosLatestVersionName);
    json["firebase_notification_status"] = integer(firebaseNotificationStatus);
    json["facebook_url"] = text(facebookUrl);
    json["linkedin_url"] = text(linkedinUrl);
    json["instagram_url"] = text(instagramUrl);
    json["youtube_url"] = text(youtubeUrl);
    json["twitter_url"] = text(twitterUrl);
    json["terms_conditions"] = text(termsConditions);
    json["close_deal_terms"] = closeDealTerms ? *closeDealTerms : boost::json::value(nullptr);
    json["privacy_policy"] = text(privacyPolicy);
    json["earning_type"] = text(earningType);
    json["help_support"] = text(helpSupport);
    json["refund_policy"] = text(refundPolicy);
    json["auto_assign_status"] = integer(autoAssignStatus);
    json["provider_banner_amount"] = number(providerBannerAmount);
    json["promotional_banner"] = promotionalBanner;
    if (roleAndPermission) {
        json["role_and_permission"] = roleAndPermission->toJson();
    }
    return json;
}
