// The role-and-permission flags of the back end's configuration, persisted and read back at start.
#pragma once

#include "store/reactive.h"
#include "models/role_flags.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <deque>

namespace platform {
class PreferenceStore;
}

// 141 observable flags (role_flags.h), each persisted as a boolean under its preference key. Only the
// configuration step sets them; screens read them to show or hide controls.
class RolesAndPermissionStore {
public:
    explicit RolesAndPermissionStore(platform::PreferenceStore& preferences);
    ~RolesAndPermissionStore();
    RolesAndPermissionStore(const RolesAndPermissionStore&) = delete;
    RolesAndPermissionStore& operator=(const RolesAndPermissionStore&) = delete;

    // Observed read of one flag.
    [[nodiscard]] bool value(RoleFlag flag) const;
    // The persisting setter of one flag.
    QCoro::Task<void> setValue(RoleFlag flag, bool value);

    // Named readers and setters: bankAdd() / setBankAdd(bool), …
#define ZELTO_ROLE_FLAG_ACCESSORS(flag, Setter, key, family) \
    [[nodiscard]] bool flag() const {                        \
        return value(RoleFlag::flag);                        \
    }                                                        \
    QCoro::Task<void> set##Setter(bool newValue) {           \
        return setValue(RoleFlag::flag, newValue);           \
    }
    ZELTO_ROLE_FLAGS(ZELTO_ROLE_FLAG_ACCESSORS)
#undef ZELTO_ROLE_FLAG_ACCESSORS

    // Every flag as "name: true|false", in declaration order.
    [[nodiscard]] QString toString() const;

private:
    platform::PreferenceStore& m_preferences;
    std::deque<reactive::Observable<bool>> m_flags;
};
