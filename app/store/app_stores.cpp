// The process-wide store instances, built lazily from the registered platform services.
#include "locale/main.h"

#include "platform/preference_store.h"
#include "platform/secure_store.h"
#include "platform/platform_services.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "store/filter_store.h"
#include "store/roles_and_permission_store.h"
#include "store/store_services.h"
#include "store/store_support.h"
#include "store/time_slot_store.h"

namespace {

struct Instances {
    Instances() {
        // Built before the stores so that it outlives them at exit: their cells unhook from it.
        (void)reactive::isInBatch();
    }

    std::shared_ptr<StoreServices> services;
    std::unique_ptr<AppStore> appStore;
    std::unique_ptr<AppConfigurationStore> configuration;
    std::unique_ptr<RolesAndPermissionStore> roles;
    std::unique_ptr<FilterStore> filters;
    std::unique_ptr<TimeSlotStore> timeSlots;
    std::unique_ptr<ServiceAddonStore> serviceAddons;
};

Instances& instances() {
    static Instances holder;
    return holder;
}

platform::PreferenceStore& preferences() {
    auto* store = platform_services::get<platform::PreferenceStore>();
    if (!store) {
        throw PreferenceStoreMissing();
    }
    return *store;
}

}  // namespace

std::shared_ptr<StoreServices> main::services() {
    Instances& all = instances();
    if (!all.services) {
        all.services = std::make_shared<StoreServices>();
    }
    return all.services;
}

void main::setServices(std::shared_ptr<StoreServices> services) {
    instances().services = std::move(services);
}

AppStore& main::appStore() {
    Instances& all = instances();
    if (!all.appStore) {
        all.appStore = std::make_unique<AppStore>(
            preferences(), platform_services::get<platform::SecureStore>(), services());
    }
    return *all.appStore;
}

AppConfigurationStore& main::appConfigurationStore() {
    Instances& all = instances();
    if (!all.configuration) {
        all.configuration = std::make_unique<AppConfigurationStore>(preferences());
    }
    return *all.configuration;
}

RolesAndPermissionStore& main::rolesAndPermissionStore() {
    Instances& all = instances();
    if (!all.roles) {
        all.roles = std::make_unique<RolesAndPermissionStore>(preferences());
    }
    return *all.roles;
}

FilterStore& main::filterStore() {
    Instances& all = instances();
    if (!all.filters) {
        all.filters = std::make_unique<FilterStore>();
    }
    return *all.filters;
}

FilterStore& main::installFreshFilterStore() {
    instances().filters = std::make_unique<FilterStore>();
    return *instances().filters;
}

TimeSlotStore& main::timeSlotStore() {
    Instances& all = instances();
    if (!all.timeSlots) {
        AppStore& session = appStore();
        all.timeSlots = std::make_unique<TimeSlotStore>(session, services());
    }
    return *all.timeSlots;
}

ServiceAddonStore& main::serviceAddonStore() {
    Instances& all = instances();
    if (!all.serviceAddons) {
        all.serviceAddons = std::make_unique<ServiceAddonStore>();
    }
    return *all.serviceAddons;
}

void main::resetForTests() {
    Instances& all = instances();
    // The time-slot store refers to the session store: it goes first.
    all.timeSlots.reset();
    all.serviceAddons.reset();
    all.filters.reset();
    all.roles.reset();
    all.configuration.reset();
    all.appStore.reset();
    all.services.reset();
}

