// Applying the configuration answer in its fixed order, one application at a time.
#include "store/app_configuration/app_configuration.h"

#include "platform/preference_store.h"
#include "platform/platform_services.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "store/reactive_async.h"
#include "store/roles_and_permission_store.h"
#include "store/store_services.h"
#include "store/store_support.h"
#include "utils/clock.h"
#include "utils/dotenv.h"

#include <boost/json.hpp>

#include <QDateTime>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcConfiguration, "zelto.config")

namespace app_configuration {

QString defaultInquiryEmail() {
    return appEnv().valueOr(QStringLiteral("ZELTO_DEFAULT_INQUIRY_EMAIL"), QString());
}
QString defaultHelplineNumber() {
    return appEnv().valueOr(QStringLiteral("ZELTO_DEFAULT_HELPLINE_NUMBER"), QString());
}
QString defaultPrivacyPolicyUrl() {
    return appEnv().valueOr(QStringLiteral("ZELTO_DEFAULT_PRIVACY_POLICY_URL"), QString());
}
QString defaultTermsUrl() {
    return appEnv().valueOr(QStringLiteral("ZELTO_DEFAULT_TERMS_URL"), QString());
}
QString defaultRefundPolicyUrl() {
    return appEnv().valueOr(QStringLiteral("ZELTO_DEFAULT_REFUND_POLICY_URL"), QString());
}

namespace {

// Texts that are missing, empty or the word "null" take the step's default.
QString validated(const std::optional<QString>& value, const QString& fallback = {}) {
    if (!value || value->isEmpty() || *value == QLatin1String("null")) {
        return fallback;
    }
    return *value;
}

// Integer switches are on exactly when they equal 1.
bool isOn(const std::optional<qint64>& value) {
    return value == 1;
}

QString storedText(const QString& value) {
    return value == QLatin1String("null") ? QString() : value;
}

void writeTextIfSent(platform::PreferenceStore& preferences, const char* key,
                     const std::optional<QString>& value) {
    if (value) {
        store_persistence::writeText(preferences, QLatin1String(key), storedText(*value));
    }
}

void writeIntIfSent(platform::PreferenceStore& preferences, const char* key,
                    const std::optional<qint64>& value) {
    if (value) {
        store_persistence::writeInt(preferences, QLatin1String(key), *value);
    }
}

void writeText(platform::PreferenceStore& preferences, const char* key, const QString& value) {
    store_persistence::writeText(preferences, QLatin1String(key), storedText(value));
}

// Starts a step without waiting for it; a failure has been logged by the write itself.
void startWithoutWaiting(QCoro::Task<void> step) {
    (void)step;
}

platform::PreferenceStore& registeredPreferences() {
    auto* preferences = platform_services::get<platform::PreferenceStore>();
    if (!preferences) {
        throw PreferenceStoreMissing();
    }
    return *preferences;
}

ApplyTargets processWideTargets() {
    return ApplyTargets{app_stores::appStore(),
                        app_stores::appConfigurationStore(),
                        app_stores::rolesAndPermissionStore(),
                        registeredPreferences(),
                        app_stores::services(),
                        appClock()};
}

}  // namespace

qint64 decimalCount(const std::optional<QString>& decimalPoint) {
    if (!decimalPoint || decimalPoint->isEmpty()) {
        return 0;
    }
    for (const QChar c : *decimalPoint) {
        if (c < u'0' || c > u'9') {
            return 0;
        }
    }
    bool ok = false;
    const qint64 count = decimalPoint->toLongLong(&ok);
    return ok ? count : 0;
}

QCoro::Task<void> setAppConfigurations(AppConfigurationModel model) {
    return setAppConfigurations(std::move(model), processWideTargets());
}

QCoro::Task<void> setAppConfigurations(AppConfigurationModel model, ApplyTargets targets) {
    const reactive::AsyncMutex::Guard turn = co_await targets.configuration.applyLock().lock();
    AppConfigurationStore& configuration = targets.configuration;
    platform::PreferenceStore& preferences = targets.preferences;
    StoreServices& services = *targets.services;
    qCInfo(lcConfiguration) << "applying the configuration";

    services.setCartoBasemapKey(model.cartoBasemapKey);

    startWithoutWaiting(targets.appStore.setEarningType(validated(model.earningType)));
    startWithoutWaiting(
        configuration.setInquiryEmail(validated(model.inquiryEmail, defaultInquiryEmail())));
    startWithoutWaiting(configuration.setHelplineNumber(
        validated(model.helplineNumber, defaultHelplineNumber())));

    configuration.setGoogleMapKey(validated(model.googleMapKey));
    co_await configuration.setCurrencyCode(validated(model.currencyCode));
    co_await configuration.setCurrencyPosition(validated(model.currencyPosition));
    co_await configuration.setCurrencySymbol(validated(model.currencySymbol));
    co_await configuration.setPriceDecimalPoint(decimalCount(model.decimalPoint));

    co_await configuration.setJobRequestStatus(isOn(model.jobRequestServiceStatus));
    co_await configuration.setChatGptStatus(isOn(model.chatGptStatus));
    co_await configuration.setTestWithoutKey(isOn(model.testChatGptWithoutKey));
    co_await configuration.setAdvancePaymentAllowed(isOn(model.advancePaymentStatus));
    co_await configuration.setSlotServiceStatus(isOn(model.slotServiceStatus));
    co_await configuration.setDigitalServiceStatus(isOn(model.digitalServiceStatus));
    co_await configuration.setServicePackageStatus(isOn(model.servicePackageStatus));
    co_await configuration.setServiceAddonStatus(isOn(model.serviceAddonStatus));
    co_await configuration.setOnlinePaymentStatus(isOn(model.onlinePaymentStatus));
    co_await configuration.setMaintenanceModeStatus(isOn(model.maintenanceMode));
    co_await configuration.setEnableUserWallet(isOn(model.walletStatus));
    co_await configuration.setBlogStatus(isOn(model.blogStatus));
    co_await configuration.setAutoAssignStatus(isOn(model.autoAssignStatus));

    co_await configuration.setISUserAuthorized(model.isUserAuthorized.value_or(false));

    // An empty link stays empty; only a missing one takes the maker's page.
    co_await configuration.setPrivacyPolicy(
        model.privacyPolicy.value_or(defaultPrivacyPolicyUrl()));
    co_await configuration.setTermConditions(model.termsConditions.value_or(defaultTermsUrl()));
    co_await configuration.setHelpAndSupport(
        model.helpSupport.value_or(defaultPrivacyPolicyUrl()));
    co_await configuration.setRefundPolicy(
        model.refundPolicy.value_or(defaultRefundPolicyUrl()));

    co_await configuration.setBannerPerDayAmount(model.providerBannerAmount);
    co_await configuration.setPromotionalBannerStatus(model.promotionalBanner);

    services.applyBackendAdvisory(BackendAdvisory{model.backendAllowedTargets, model.backendHintTtlSeconds,
                                                  model.backendPolicyVersion, model.backendPreferredTarget});

    writeTextIfSent(preferences, "SITE_DESCRIPTION", model.siteDescription);
    writeTextIfSent(preferences, "SITE_COPYRIGHT", model.siteCopyright);
    writeTextIfSent(preferences, "TIMEZONE", model.timeZone);
    writeTextIfSent(preferences, "DISTANCE_TYPE", model.distanceType);
    writeText(preferences, "DATE_FORMAT", services.datePattern(validated(model.dateFormat)));
    writeText(preferences, "TIME_FORMAT", services.displayTimePattern(validated(model.timeFormat)));
    writeText(preferences, "APPSTORE_URL", validated(model.appStoreUrl));
    writeText(preferences, "PLAY_STORE_URL", validated(model.playStoreUrl));
    writeText(preferences, "PROVIDER_PLAY_STORE_URL", validated(model.providerPlayStoreUrl));
    writeText(preferences, "PROVIDER_APPSTORE_URL", validated(model.providerAppStoreUrl));
    writeText(preferences, "FACEBOOK_URL", validated(model.facebookUrl));
    writeText(preferences, "INSTAGRAM_URL", validated(model.instagramUrl));
    writeText(preferences, "TWITTER_URL", validated(model.twitterUrl));
    writeText(preferences, "LINKEDIN_URL", validated(model.linkedinUrl));
    writeText(preferences, "YOUTUBE_URL", validated(model.youtubeUrl));
    store_persistence::writeBool(preferences, QStringLiteral("FORCE_UPDATE_PROVIDER_APP"),
                                 isOn(model.forceUpdateProviderApp));
    writeIntIfSent(preferences, "PROVIDER_APP_MINIMUM_VERSION", model.providerAppMinimumVersion);
    writeIntIfSent(preferences, "PROVIDER_APP_LATEST_VERSION", model.providerAppLatestVersion);
    writeIntIfSent(preferences, "PROVIDER_ANDROID_MINIMUM_VERSION", model.providerAndroidMinimumVersion);
    writeIntIfSent(preferences, "PROVIDER_ANDROID_LATEST_VERSION", model.providerAndroidLatestVersion);
    writeIntIfSent(preferences, "PROVIDER_IOS_MINIMUM_VERSION", model.providerIosMinimumVersion);
    writeIntIfSent(preferences, "PROVIDER_IOS_LATEST_VERSION", model.providerIosLatestVersion);
    writeText(preferences, "PROVIDER_ANDROID_LATEST_VERSION_NAME",
              validated(model.providerAndroidLatestVersionName));
    writeText(preferences, "PROVIDER_IOS_LATEST_VERSION_NAME", validated(model.providerIosLatestVersionName));

    if (model.roleAndPermission) {
        co_await applyRoleFlags(targets.roles, *model.roleAndPermission);
    }

    // The synchronised time is started without waiting: a refused write only logs and leaves the
    // window open for the next fetch.
    if (!preferences.setInt(QLatin1String(kLastSyncedTimeKey), targets.clock.now().toMSecsSinceEpoch())) {
        qCWarning(lcConfiguration) << "the configuration's synchronised time was not written:"
                                   << preferences.lastError();
    }
    store_persistence::writeBool(preferences, QLatin1String(kSyncedAtLeastOnceKey), true);
    qCInfo(lcConfiguration) << "configuration applied";
}

QCoro::Task<void> applyConfigurationAnswer(boost::json::value body) {
    const AppConfigurationModel model =
        AppConfigurationModel::fromJsonMap(json_read::asObject(body, "configuration answer"));
    co_await setAppConfigurations(model);
}

QCoro::Task<void> applyRoleFlags(RolesAndPermissionStore& roles, RolesAndPermissionModel model) {
    for (const RoleFlag flag : role_flags::applyOrder()) {
        co_await roles.setValue(flag, model.grants(flag));
    }
}

bool isFetchDue(const platform::PreferenceStore& preferences, const Clock& clock) {
    const qint64 lastSynced = store_persistence::readInt(preferences, QLatin1String(kLastSyncedTimeKey), 0);
    const qint64 spacing = std::chrono::duration_cast<std::chrono::milliseconds>(kFetchSpacing).count();
    return lastSynced + spacing <= clock.now().toMSecsSinceEpoch();
}

bool isFetchDue() {
    return isFetchDue(registeredPreferences(), appClock());
}

void resetSyncTime(platform::PreferenceStore& preferences) {
    if (!preferences.setInt(QLatin1String(kLastSyncedTimeKey), 0)) {
        qCWarning(lcConfiguration) << "the configuration's synchronised time was not reset:"
                                   << preferences.lastError();
    }
}

void resetSyncTime() {
    resetSyncTime(registeredPreferences());
}

bool isCurrencyPositionLeft() {
    return app_stores::appConfigurationStore().isCurrencyPositionLeft();
}

bool isCurrencyPositionRight() {
    return app_stores::appConfigurationStore().isCurrencyPositionRight();
}

}  // namespace app_configuration
