// Applying a configuration answer to the stores and preferences, and the fetch's 300-second spacing.
#pragma once

#include "store/app_configuration/app_configuration_model.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <memory>

class AppStore;
class AppConfigurationStore;
class Clock;
class RolesAndPermissionStore;
class StoreServices;
namespace platform {
class PreferenceStore;
}

namespace app_configuration {

inline constexpr char kLastSyncedTimeKey[] = "LAST_APP_CONFIGURATION_SYNCED_TIME";
inline constexpr char kSyncedAtLeastOnceKey[] = "IS_APP_CONFIGURATION_SYNCED_AT_LEAST_ONCE";
// A configuration fetch does nothing within this long of the last complete application.
inline constexpr std::chrono::seconds kFetchSpacing{300};

// The maker's own contact addresses and policy pages, used when the answer leaves them out. They
// are settings of data/.env.public (an operator fills them in); a key that is absent gives "".
[[nodiscard]] QString defaultInquiryEmail();      // "ZELTO_DEFAULT_INQUIRY_EMAIL"
[[nodiscard]] QString defaultHelplineNumber();    // "ZELTO_DEFAULT_HELPLINE_NUMBER"
[[nodiscard]] QString defaultPrivacyPolicyUrl();  // "ZELTO_DEFAULT_PRIVACY_POLICY_URL"
[[nodiscard]] QString defaultTermsUrl();          // "ZELTO_DEFAULT_TERMS_URL"
[[nodiscard]] QString defaultRefundPolicyUrl();   // "ZELTO_DEFAULT_REFUND_POLICY_URL"

// Where an application goes. The process-wide overload fills it from app_stores, the platform
// registry and appClock(); everything referred to outlives the application.
struct ApplyTargets {
    AppStore& appStore;
    AppConfigurationStore& configuration;
    RolesAndPermissionStore& roles;
    platform::PreferenceStore& preferences;
    std::shared_ptr<StoreServices> services;
    Clock& clock;
};

// Pushes one answer into the stores and preferences in the fixed order: map-tile key, earning type,
// inquiry e-mail and helpline (not waited for), map key, currency, decimals, switches, authorisation,
// policy links, banner, routing hint, the preference keys, the role flags, then the synchronised time
// and "synchronised at least once". Applications take turns: a second one starts when the first has
// finished. Every preference write of one application is one batch, saved at once: when that save fails
// (PreferenceWriteError) or a step is refused, nothing of it is saved (the previous keys stay whole,
// the synchronised keys included); the stores keep in memory what ran.
QCoro::Task<void> setAppConfigurations(AppConfigurationModel model);
QCoro::Task<void> setAppConfigurations(AppConfigurationModel model, ApplyTargets targets);

// The longest text a configuration value may have; a longer one is dropped (as if not sent) with a warning.
inline constexpr qsizetype kMaxConfigurationTextBytes = 64 * 1024;

// The configuration fetch's answer body: must be an object (else json_read::JsonReadError), is read
// whole before anything is applied, then applied. A rejected answer changes nothing. Texts longer than
// kMaxConfigurationTextBytes are dropped before reading.
QCoro::Task<void> applyConfigurationAnswer(boost::json::value body);

// Sets every flag from the model (exactly 1 is on; a missing key is off), one persisted write at a
// time, family by family; stops at the first refused write.
QCoro::Task<void> applyRoleFlags(RolesAndPermissionStore& roles, RolesAndPermissionModel model);

// True when "LAST_APP_CONFIGURATION_SYNCED_TIME" (ms since the epoch, 0 when missing) plus 300 s is
// not later than now on `clock`.
[[nodiscard]] bool isFetchDue(const platform::PreferenceStore& preferences, const Clock& clock);
[[nodiscard]] bool isFetchDue();
// Sets the synchronised time to 0 so that the next fetch runs at once (sign-in, sign-out, retry).
void resetSyncTime(platform::PreferenceStore& preferences);
void resetSyncTime();

// "decimal_point" as a count: its text when made only of the digits 0–9, else 0.
[[nodiscard]] qint64 decimalCount(const std::optional<QString>& decimalPoint);

// Whether prices put the currency symbol on the left / right. Observes the currency position.
[[nodiscard]] bool isCurrencyPositionLeft();
[[nodiscard]] bool isCurrencyPositionRight();

}  // namespace app_configuration
