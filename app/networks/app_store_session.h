// The REST layer's view of the process-wide session store (main::appStore()).
#pragma once

#include "networks/session_access.h"

// The session of the process-wide store (main::appStore()). Reading it before the store can be
// built (no preference store registered) throws what the store throws.
class AppStoreSessionAccess final : public SessionAccess {
public:
    [[nodiscard]] bool isLoggedIn() const override;
    [[nodiscard]] QString token() const override;
    [[nodiscard]] QString languageCode() const override;
    void clearBusyFlag() override;
};
