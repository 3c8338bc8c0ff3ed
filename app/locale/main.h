// The process-wide objects that every part of the program reaches by name: the stores, the current
// language and the in-memory caches of the last deal answers and the revenue chart. Each is built on
// its first use and kept for the whole run; UI thread only.
#pragma once

#include <QtGlobal>

#include <memory>
#include <utility>
#include <vector>

class AppStore;
class AppConfigurationStore;
class RolesAndPermissionStore;
class FilterStore;
class TimeSlotStore;
class ServiceAddonStore;
class StoreServices;
class Languages;
class AuthService;
class UserService;
struct BookingDetailResponse;
struct ServiceDetailResponse;
struct RevenueChartData;
namespace platform {
struct PushMessage;
}  // namespace platform

// A holder of names, never made: `main::appStore()`. A namespace of that name cannot sit beside the
// programs' own `main` function, a class can (a qualified name looks only for classes and namespaces).
struct main {
    main() = delete;

    // Start-up order: set the platform registry (its preference store must be open) and the store
    // services, then touch appStore() and await its restoreSession() before the first request. A store
    // first used without a preference store throws PreferenceStoreMissing.
    [[nodiscard]] static AppStore& appStore();
    [[nodiscard]] static AppConfigurationStore& appConfigurationStore();
    [[nodiscard]] static RolesAndPermissionStore& rolesAndPermissionStore();
    // The deals list's current filter store.
    [[nodiscard]] static FilterStore& filterStore();
    // Replaces the filter store with a fresh, empty one (each time the deals list opens).
    static FilterStore& installFreshFilterStore();
    [[nodiscard]] static TimeSlotStore& timeSlotStore();
    [[nodiscard]] static ServiceAddonStore& serviceAddonStore();

    // The neighbours the stores call (language, colours, REST, toasts, map, routing). Set by the entry
    // before the first store is built; stores built earlier keep the services they were given.
    [[nodiscard]] static std::shared_ptr<StoreServices> services();
    static void setServices(std::shared_ptr<StoreServices> services);

    // Drops every store and the services, so that the next use builds fresh ones from the preference
    // store then registered. For tests; never while a store task is still running.
    static void resetForTests();

    // The sign-in to the hosted authentication service; it holds no state.
    [[nodiscard]] static AuthService& authService();
    // The users collection of the default hosted-services app's document database. Its first use needs
    // initialised hosted services: without them it throws platform::UnavailableError "not-initialised".
    [[nodiscard]] static UserService& userService();

    // The handler of a push message that arrives while the app is in the background, registered by the
    // push set-up: the message's data is written to the debug log (the system shows its notification).
    static void firebaseMessagingBackgroundHandler(const platform::PushMessage& message);

    // The current text set: a LanguageEn until start-up applies the stored choice; replaced, never
    // changed, by each switch of language (app_language::set).
    [[nodiscard]] static const Languages& languages();

    // The deal-case details the deal-case request keeps, the deal-record details the deal-record
    // request keeps (by deal id), and the revenue chart points of the last dashboard answer.
    [[nodiscard]] static const std::vector<BookingDetailResponse>& cachedBookingDetailList();
    // The deal-case details the deal wizard read back after saving a deal case, one pair per deal-case
    // id (the latest read); kept for the run.
    [[nodiscard]] static const std::vector<std::pair<qint64, BookingDetailResponse>>& cachedBookingDetailListSave();
    [[nodiscard]] static const std::vector<std::pair<qint64, ServiceDetailResponse>>& listOfCachedData();
    [[nodiscard]] static const std::vector<RevenueChartData>& chartData();
};
