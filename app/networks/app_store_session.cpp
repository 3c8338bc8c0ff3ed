// Reads the signed-in session from the process-wide session store for the REST transport.
#include "networks/app_store_session.h"

#include "store/app_store.h"
#include "locale/main.h"

bool AppStoreSessionAccess::isLoggedIn() const {
    return main::appStore().isLoggedIn();
}

QString AppStoreSessionAccess::token() const {
    return main::appStore().token();
}

QString AppStoreSessionAccess::languageCode() const {
    return main::appStore().selectedLanguageCode();
}

void AppStoreSessionAccess::clearBusyFlag() {
    main::appStore().setLoading(false);
}
