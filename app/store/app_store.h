// The signed-in session: login state, token, identity and profile, language, look, busy flag,
// counters, and the employee's team role and permissions.
#pragma once

#include "locale/app_language.h"
#include "store/reactive.h"
#include "models/team_permissions.h"
#include "utils/json_read.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace platform {
class PreferenceStore;
class SecureStore;
}  // namespace platform
class StoreServices;

// A new English entry, as the head of the language list gives it.
[[nodiscard]] std::shared_ptr<const LanguageOption> englishLanguageOption();

// Every observable field notifies its readers (reactive::observe) when it changes. Persisting setters
// change the field first (observers run at the end of that step), then write their one preference
// key; the task fails with PreferenceWriteError when the write is refused, the new value staying in
// memory. The session token lives in the secure store, never in the preference file.
//
// Start-up contract: open the preference store, construct the store (main::appStore()), then
// await restoreSession() before anything reads token() or isLoggedIn() for a request.
class AppStore {
public:
    // `secureStore` may be null: the token is then kept for this run only.
    AppStore(platform::PreferenceStore& preferences, platform::SecureStore* secureStore,
             std::shared_ptr<StoreServices> services);
    ~AppStore();
    AppStore(const AppStore&) = delete;
    AppStore& operator=(const AppStore&) = delete;

    // Reads the token back from the secure store. A stored "signed in" without a token counts as
    // signed out (written back as false). A token set meanwhile through setToken() wins.
    QCoro::Task<void> restoreSession();

    // ---- Observable fields, in dump order ----
    [[nodiscard]] bool isLoggedIn() const { return m_isLoggedIn.get(); }
    [[nodiscard]] bool isDarkMode() const { return m_isDarkMode.get(); }
    [[nodiscard]] bool isLoading() const { return m_isLoading.get(); }
    [[nodiscard]] bool isTester() const { return m_isTester.get(); }
    [[nodiscard]] qint64 userId() const { return m_userId.get(); }
    [[nodiscard]] QString userFirstName() const { return m_userFirstName.get(); }
    [[nodiscard]] QString userLastName() const { return m_userLastName.get(); }
    [[nodiscard]] QString userEmail() const { return m_userEmail.get(); }
    [[nodiscard]] QString userName() const { return m_userName.get(); }
    [[nodiscard]] QString userContactNumber() const { return m_userContactNumber.get(); }
    [[nodiscard]] QString userProfileImage() const { return m_userProfileImage.get(); }
    [[nodiscard]] QString selectedLanguageCode() const { return m_selectedLanguageCode.get(); }
    [[nodiscard]] QString uid() const { return m_uid.get(); }
    // A whole number or a real; -1 until a dashboard answer sets it.
    [[nodiscard]] json_read::JsonNumber notificationCount() const { return m_notificationCount.get(); }
    [[nodiscard]] QString token() const { return m_token.get(); }
    [[nodiscard]] qint64 countryId() const { return m_countryId.get(); }
    [[nodiscard]] qint64 stateId() const { return m_stateId.get(); }
    [[nodiscard]] qint64 cityId() const { return m_cityId.get(); }
    [[nodiscard]] QString address() const { return m_address.get(); }
    [[nodiscard]] QString designation() const { return m_designation.get(); }
    [[nodiscard]] qint64 providerId() const { return m_providerId.get(); }
    [[nodiscard]] qint64 serviceAddressId() const { return m_serviceAddressId.get(); }
    [[nodiscard]] QString userType() const { return m_userType.get(); }
    [[nodiscard]] qint64 totalBooking() const { return m_totalBooking.get(); }
    [[nodiscard]] qint64 completedBooking() const { return m_completedBooking.get(); }
    [[nodiscard]] QString createdAt() const { return m_createdAt.get(); }
    [[nodiscard]] QString earningType() const { return m_earningType.get(); }
    [[nodiscard]] qint64 handymanAvailability() const { return m_handymanAvailability.get(); }
    [[nodiscard]] qint64 totalHandyman() const { return m_totalHandyman.get(); }
    // A whole number or a real; 0.0 at start.
    [[nodiscard]] json_read::JsonNumber userWalletAmount() const { return m_userWalletAmount.get(); }
    [[nodiscard]] std::shared_ptr<const LanguageOption> selectedLanguage() const {
        return m_selectedLanguage.get();
    }
    [[nodiscard]] bool isHelpDeskFirstTime() const { return m_isHelpDeskFirstTime.get(); }
    [[nodiscard]] bool isSubscribedForPushNotification() const {
        return m_isSubscribedForPushNotification.get();
    }

    // ---- Computed values ----
    // First and last name joined by a blank, trimmed.
    [[nodiscard]] QString userFullName() const { return m_userFullName.get(); }
    [[nodiscard]] bool earningTypeCommission() const { return m_earningTypeCommission.get(); }

    // ---- Team role and permissions (plain: reading them is not observed) ----
    [[nodiscard]] QString teamRole() const { return m_teamRole; }
    [[nodiscard]] TeamPermissions teamPermissions() const { return m_teamPermissions; }
    // Everyone but an employee ("handyman") may open every feature; an employee what the map (or,
    // for a key it lacks, the role's defaults) grants. Observes userType.
    [[nodiscard]] bool canAccessTeamFeature(QStringView key) const;
    // An agent ("provider"), or an employee with the manager role who holds "team_management".
    [[nodiscard]] bool isTeamManager() const;
    // Sets the role, then writes "TEAM_ROLE". Not observed.
    QCoro::Task<void> setTeamRole(QString role);
    // Normalises `permissions` against the current role, then writes "TEAM_PERMISSIONS" as JSON.
    QCoro::Task<void> setTeamPermissions(boost::json::value permissions);

    // ---- Persisting setters ----
    QCoro::Task<void> setLoggedIn(bool value);
    // The secure store's "TOKEN"; an empty token removes it.
    QCoro::Task<void> setToken(QString value);
    QCoro::Task<void> setUId(QString value);
    QCoro::Task<void> setUserId(qint64 value);
    QCoro::Task<void> setCityId(qint64 value);
    QCoro::Task<void> setStateId(qint64 value);
    QCoro::Task<void> setCountryId(qint64 value);
    QCoro::Task<void> setContactNumber(QString value);
    QCoro::Task<void> setUserName(QString value);
    QCoro::Task<void> setUserEmail(QString value);
    QCoro::Task<void> setLastName(QString value);
    QCoro::Task<void> setFirstName(QString value);
    QCoro::Task<void> setUserProfile(QString value);
    QCoro::Task<void> setEarningType(QString value);
    QCoro::Task<void> setCreatedAt(QString value);
    QCoro::Task<void> setServiceAddressId(qint64 value);
    QCoro::Task<void> setProviderId(qint64 value);
    QCoro::Task<void> setAddress(QString value);
    QCoro::Task<void> setDesignation(QString value);
    QCoro::Task<void> setUserType(QString value);
    QCoro::Task<void> setHandymanAvailability(qint64 value);
    // Writes "total_booking", which both booking counters read at the next start.
    QCoro::Task<void> setCompletedBooking(qint64 value);
    QCoro::Task<void> setPushNotificationSubscriptionStatus(bool value);
    // Written to "IS_TESTER" but never read back: every run starts as no demo account.
    QCoro::Task<void> setTester(bool value);
    // Sets the help-desk first-time flag to false.
    QCoro::Task<void> setIsHelpDeskFirstTime();

    // ---- In memory only ----
    void setLoading(bool value);
    void setTotalHandyman(qint64 value);
    void setSelectedLanguage(std::shared_ptr<const LanguageOption> language);
    QCoro::Task<void> setNotificationCount(json_read::JsonNumber value);
    // Signed in: the back end's balance (kept as it was when the request fails); else 0.0.
    QCoro::Task<void> setUserWalletAmount();
    // Sets the flag and the shared colours; stores nothing.
    QCoro::Task<void> setDarkMode(bool value);
    // Normalises the code ("ar-AE" → "ar", anything but en/ar → "en"), sets and writes it, makes it
    // the current language (app_language::set), then lets the services switch fonts and default texts.
    QCoro::Task<void> setLanguage(QString code);
    // Applies the language read from the preferences at construction, without writing it back:
    // start-up calls this; only a choice of the user's (setLanguage) is written.
    QCoro::Task<void> applySelectedLanguage();

    // Every observable field and computed value in order, the session token left out.
    [[nodiscard]] QString toString() const;

private:
    template <class T>
    using Field = reactive::Observable<T>;

    platform::PreferenceStore& m_preferences;
    platform::SecureStore* m_secureStore;
    std::shared_ptr<StoreServices> m_services;
    // Bumped by every setToken(); a slower restoreSession() must not overwrite a newer token.
    quint64 m_tokenGeneration = 0;

    Field<bool> m_isLoggedIn;
    Field<bool> m_isDarkMode;
    Field<bool> m_isLoading;
    Field<bool> m_isTester;
    Field<qint64> m_userId;
    Field<QString> m_userFirstName;
    Field<QString> m_userLastName;
    Field<QString> m_userEmail;
    Field<QString> m_userName;
    Field<QString> m_userContactNumber;
    Field<QString> m_userProfileImage;
    Field<QString> m_selectedLanguageCode;
    Field<QString> m_uid;
    Field<json_read::JsonNumber> m_notificationCount;
    Field<QString> m_token;
    Field<qint64> m_countryId;
    Field<qint64> m_stateId;
    Field<qint64> m_cityId;
    Field<QString> m_address;
    Field<QString> m_designation;
    Field<qint64> m_providerId;
    Field<qint64> m_serviceAddressId;
    Field<QString> m_userType;
    Field<qint64> m_totalBooking;
    Field<qint64> m_completedBooking;
    Field<QString> m_createdAt;
    Field<QString> m_earningType;
    Field<qint64> m_handymanAvailability;
    Field<qint64> m_totalHandyman;
    Field<json_read::JsonNumber> m_userWalletAmount;
    Field<std::shared_ptr<const LanguageOption>> m_selectedLanguage;
    Field<bool> m_isHelpDeskFirstTime;
    Field<bool> m_isSubscribedForPushNotification;

    mutable reactive::Computed<QString> m_userFullName;
    mutable reactive::Computed<bool> m_earningTypeCommission;

    QString m_teamRole;
    TeamPermissions m_teamPermissions;
};
