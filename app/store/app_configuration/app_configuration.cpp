// Applying the configuration answer in its fixed order, one application at a time.
#include "store/app_configuration/app_configuration.h"

#include "platform/preference_store.h"
#include "platform/platform_services.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive_async.h"
#include "store/roles_and_permission_store.h"
#include "store/store_services.h"
#include "store/store_support.h"
#include "utils/clock.h"
#include "utils/dotenv.h"

#include <boost/json.hpp>

#include <QDateTime>
#include <QLoggingCategory>

#include <exception>
#include <vector>

// Writes a configuration answer into the stores and preferences as one unit.
// applyConfigurationAnswer strips oversized texts from the JSON, reads the model and passes it to
// setAppConfigurations, which takes the configuration store's lock and runs applyInOrder inside a
// preference batch. ApplyRun sorts the store steps into those whose failure ends the run, those
// started without waiting and those awaited after the batch. The run closes by storing the
// synchronised time, which isFetchDue compares with the clock and resetSyncTime sets to zero.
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
    // The comparison is exact: the lower-case word null counts as missing, but NULL or a single
    // space is kept.
    if (!value || value->isEmpty() || *value == QLatin1String("null")) {
        return fallback;
    }
    return *value;
}

// Integer switches are on exactly when they equal 1.
bool isOn(const std::optional<qint64>& value) {
    // An absent switch compares unequal to 1 and is off, as are 0 and 2.
    return value == 1;
}

// Applied at the point of writing, so that texts which skip validated, such as SITE_DESCRIPTION,
// do not store the word null either.
QString storedText(const QString& value) {
    return value == QLatin1String("null") ? QString() : value;
}

void writeTextIfSent(platform::PreferenceStore& preferences, const char* key,
                     const std::optional<QString>& value) {
    // An absent value leaves the stored one as it is, while an empty one that was sent overwrites
    // it.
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

// Has no check for absence: a missing link arrives here as empty text from validated and clears
// what an earlier answer stored.
void writeText(platform::PreferenceStore& preferences, const char* key, const QString& value) {
    store_persistence::writeText(preferences, QLatin1String(key), storedText(value));
}

platform::PreferenceStore& registeredPreferences() {
    auto* preferences = platform_services::get<platform::PreferenceStore>();
    if (!preferences) {
        throw PreferenceStoreMissing();
    }
    return *preferences;
}

ApplyTargets processWideTargets() {
    return ApplyTargets{main::appStore(),
                        main::appConfigurationStore(),
                        main::rolesAndPermissionStore(),
                        registeredPreferences(),
                        main::services(),
                        appClock()};
}

}  // namespace

// Only plain ASCII digits count: 2 and 02 both give 2, while 2.0, -1 and a 2 with a space beside
// it give 0.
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
    // A run of digits too long for 64 bits, such as twenty nines, passes the loop but fails the
    // conversion and gives 0.
    return ok ? count : 0;
}

QCoro::Task<void> setAppConfigurations(AppConfigurationModel model) {
    // This overload is no coroutine, so a missing preference store throws from the call itself and
    // not when the task is awaited.
    return setAppConfigurations(std::move(model), processWideTargets());
}

namespace {

// Runs a store step to its end now and hands its failure back. The stores' setters finish at once (their
// write is synchronous), which is what lets one application be one batch of preference writes.
QCoro::Task<void> captureFailure(QCoro::Task<void> step, std::exception_ptr* failure) {
    try {
        co_await step;
    } catch (...) {
        *failure = std::current_exception();
    }
}

// The steps of one application that write, all inside one preference batch. A step that has not finished
// by now (a store that waits for something) is kept in `late` and awaited after the batch.
class ApplyRun {
public:
    explicit ApplyRun(std::vector<QCoro::Task<void>>& late) : m_late(late) {}

    // A step whose failure ends the application (the batch is undone).
    void step(QCoro::Task<void> task) {
        // The outcome of an unfinished step cannot be read yet, so the task is handed on. What it
        // writes later falls outside the batch, and its failure surfaces where late is awaited.
        if (!task.isReady()) {
            m_late.push_back(std::move(task));
            return;
        }
        // The task is already finished, so captureFailure runs to its end within the call and the
        // local failure is set before it is read.
        std::exception_ptr failure;
        (void)captureFailure(std::move(task), &failure);
        if (failure) {
            // The exception leaves applyInOrder and the batch callback, so none of the following
            // steps run.
            std::rethrow_exception(failure);
        }
    }
    // A step started without waiting: its failure has been logged by the write itself.
    static void unwaited(QCoro::Task<void> task) { (void)task; }

private:
    std::vector<QCoro::Task<void>>& m_late;
};

void applyInOrder(const AppConfigurationModel& model, ApplyTargets& targets, ApplyRun& run) {
    AppConfigurationStore& configuration = targets.configuration;
    platform::PreferenceStore& preferences = targets.preferences;
    StoreServices& services = *targets.services;

    services.setCartoBasemapKey(model.cartoBasemapKey);

    // The setter has already started by the time unwaited gets its task. A failure in these three
    // tasks does not stop the run, unlike one in the steps below.
    run.unwaited(targets.appStore.setEarningType(validated(model.earningType)));
    run.unwaited(configuration.setInquiryEmail(validated(model.inquiryEmail, defaultInquiryEmail())));
    run.unwaited(configuration.setHelplineNumber(validated(model.helplineNumber, defaultHelplineNumber())));

    configuration.setGoogleMapKey(validated(model.googleMapKey));
    run.step(configuration.setCurrencyCode(validated(model.currencyCode)));
    run.step(configuration.setCurrencyPosition(validated(model.currencyPosition)));
    run.step(configuration.setCurrencySymbol(validated(model.currencySymbol)));
    run.step(configuration.setPriceDecimalPoint(decimalCount(model.decimalPoint)));

    run.step(configuration.setJobRequestStatus(isOn(model.jobRequestServiceStatus)));
    run.step(configuration.setChatGptStatus(isOn(model.chatGptStatus)));
    run.step(configuration.setTestWithoutKey(isOn(model.testChatGptWithoutKey)));
    run.step(configuration.setAdvancePaymentAllowed(isOn(model.advancePaymentStatus)));
    run.step(configuration.setSlotServiceStatus(isOn(model.slotServiceStatus)));
    run.step(configuration.setDigitalServiceStatus(isOn(model.digitalServiceStatus)));
    run.step(configuration.setServicePackageStatus(isOn(model.servicePackageStatus)));
    run.step(configuration.setServiceAddonStatus(isOn(model.serviceAddonStatus)));
    run.step(configuration.setOnlinePaymentStatus(isOn(model.onlinePaymentStatus)));
    run.step(configuration.setMaintenanceModeStatus(isOn(model.maintenanceMode)));
    run.step(configuration.setEnableUserWallet(isOn(model.walletStatus)));
    run.step(configuration.setBlogStatus(isOn(model.blogStatus)));
    run.step(configuration.setAutoAssignStatus(isOn(model.autoAssignStatus)));

    // Authorisation that was not sent counts as refused, so an earlier true does not survive an
    // answer without it.
    run.step(configuration.setISUserAuthorized(model.isUserAuthorized.value_or(false)));

    // An empty link stays empty; only a missing one takes the maker's page.
    run.step(configuration.setPrivacyPolicy(model.privacyPolicy.value_or(defaultPrivacyPolicyUrl())));
    run.step(configuration.setTermConditions(model.termsConditions.value_or(defaultTermsUrl())));
    run.step(configuration.setHelpAndSupport(model.helpSupport.value_or(defaultPrivacyPolicyUrl())));
    run.step(configuration.setRefundPolicy(model.refundPolicy.value_or(defaultRefundPolicyUrl())));

    run.step(configuration.setBannerPerDayAmount(model.providerBannerAmount));
    run.step(configuration.setPromotionalBannerStatus(model.promotionalBanner));

    services.applyBackendAdvisory(BackendAdvisory{model.backendAllowedTargets, model.backendHintTtlSeconds,
                                                  model.backendPolicyVersion, model.backendPreferredTarget});

    // These four keep their stored text when the answer omits them, whereas the store and social
    // links further down are cleared when omitted.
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
    // A missing flag is stored as false, whereas the version numbers below keep their earlier
    // values.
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

    // Without a role block the flags keep their values. With one, each flag in the apply order is
    // written, including those the block does not grant.
    if (model.roleAndPermission) {
        for (const RoleFlag flag : role_flags::applyOrder()) {
            run.step(targets.roles.setValue(flag, model.roleAndPermission->grants(flag)));
        }
    }

    // Inside the batch the synchronised keys are saved with the rest or not at all.
    if (!preferences.setInt(QLatin1String(kLastSyncedTimeKey), targets.clock.now().toMSecsSinceEpoch())) {
        qCWarning(lcConfiguration) << "the configuration's synchronised time was not written:"
                                   << preferences.lastError();
    }
    store_persistence::writeBool(preferences, QLatin1String(kSyncedAtLeastOnceKey), true);
}

}  // namespace

// The model and targets are taken by value because the coroutine may wait for the lock after its
// caller's arguments are gone.
QCoro::Task<void> setAppConfigurations(AppConfigurationModel model, ApplyTargets targets) {
    // The guard lives in the coroutine's frame until the function ends, late steps included, so a
    // second application starts only after this one has finished or thrown.
    const reactive::AsyncMutex::Guard turn = co_await targets.configuration.applyLock().lock();
    platform::PreferenceStore& preferences = targets.preferences;
    qCInfo(lcConfiguration) << "applying the configuration";

    // One application is one write: a failure (or a kill) leaves the previous set of keys whole.
    std::vector<QCoro::Task<void>> late;
    ApplyRun run(late);
    const bool saved = preferences.batch([&] { applyInOrder(model, targets, run); });
    // These steps are awaited even when the batch was not saved, and before that failure is
    // reported.
    for (QCoro::Task<void>& step : late) {
        co_await step;
    }
    if (!saved) {
        qCWarning(lcConfiguration) << "the configuration was not saved:" << preferences.lastError();
        throw PreferenceWriteError(QStringLiteral("configuration"), preferences.lastError());
    }
    qCInfo(lcConfiguration) << "configuration applied";
}

namespace {

// Drops every text over the cap, at any depth: members of objects, elements of arrays. The parser has
// bounded the depth already.
void dropOversizedTexts(boost::json::value& value, std::string_view where) {
    if (auto* object = value.if_object()) {
        for (auto it = object->begin(); it != object->end();) {
            const boost::json::string* text = it->value().if_string();
            // The limit counts UTF-8 bytes, not characters, and a text of exactly that size stays.
            if (text != nullptr && text->size() > static_cast<std::size_t>(kMaxConfigurationTextBytes)) {
                qCWarning(lcConfiguration).noquote()
                    << "the configuration's" << QString::fromUtf8(it->key().data(), qsizetype(it->key().size()))
                    << "was dropped: its text of" << text->size() << "bytes is over the limit";
                // Boost.JSON moves the last member into the freed place, so the iterator is not
                // advanced and that member is checked next.
                it = object->erase(it);
                continue;
            }
            // The member's key is passed down so that a text dropped from an array can be named by
            // the member holding it. Numbers, booleans and short texts match neither branch and
            // end the recursion.
            dropOversizedTexts(it->value(), it->key());
            ++it;
        }
    } else if (auto* array = value.if_array()) {
        for (auto it = array->begin(); it != array->end();) {
            const boost::json::string* text = it->if_string();
            if (text != nullptr && text->size() > static_cast<std::size_t>(kMaxConfigurationTextBytes)) {
                qCWarning(lcConfiguration).noquote()
                    << "a text of" << text->size() << "bytes in the configuration's"
                    << QString::fromUtf8(where.data(), qsizetype(where.size())) << "was dropped";
                it = array->erase(it);
                continue;
            }
            // Elements have no key, so nested arrays keep the name of the nearest enclosing
            // member, or answer at the top.
            dropOversizedTexts(*it, where);
            ++it;
        }
    }
}

}  // namespace

QCoro::Task<void> applyConfigurationAnswer(boost::json::value body) {
    // Done before the model is read, so an oversized member looks just like one that was never
    // sent and falls under the same defaults.
    dropOversizedTexts(body, "answer");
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
    // If the spacing were 1000 ms and the last time 5000, a fetch would be due from 6000 on, the
    // boundary included. A time that was never stored reads as 0.
    return lastSynced + spacing <= clock.now().toMSecsSinceEpoch();
}

bool isFetchDue() {
    return isFetchDue(registeredPreferences(), appClock());
}

// Zero lies so far back that the next isFetchDue finds a fetch due. A failed write is only logged,
// and the old time then still holds.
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
    return main::appConfigurationStore().isCurrencyPositionLeft();
}

bool isCurrencyPositionRight() {
    return main::appConfigurationStore().isCurrencyPositionRight();
}

}  // namespace app_configuration
