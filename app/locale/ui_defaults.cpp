// Fonts by language, the demo-account guard and the update check.
#include "locale/ui_defaults.h"

#include "locale/app_language.h"
#include "locale/languages.h"
#include "platform/preference_store.h"
#include "platform/platform_services.h"
#include "utils/toast_rules.h"

namespace common {
namespace {

// Built on the first call, so even a caller that runs before start-up has stored its settings
// reads the defaults of the struct.
UiUtilityDefaults& settings() {
    static UiUtilityDefaults instance;
    return instance;
}

}  // namespace

// The reference is to the one shared instance: a later setUiUtilityDefaults shows through it, so
// copy the struct to keep its present values.
const UiUtilityDefaults& uiUtilityDefaults() {
    return settings();
}

void setUiUtilityDefaults(const UiUtilityDefaults& defaults) {
    settings() = defaults;
}

FontFamilies fontFamiliesFor(QStringView languageCode) {
    // An exact, case-sensitive match: "ar" gets Almarai, while "ar_AE" or "AR" falls through to
    // Sora and Inter.
    if (languageCode == QLatin1String("ar")) {
        const QString almarai = QStringLiteral("Almarai");
        return {almarai, almarai, almarai};
    }
    return {QStringLiteral("Sora"), QStringLiteral("Inter"), QStringLiteral("Inter")};
}

bool ifNotTester(bool isTester, const std::function<void()>& action, ToastCenter& toasts) {
    if (isTester) {
        toasts.showPlainToast(main::languages().demoUserNotAllowed());
        return false;
    }
    // Runs before this function returns; an exception from it leaves here, so true means it ran to
    // its end.
    action();
    return true;
}

bool ifNotTester(bool isTester, const std::function<void()>& action) {
    return ifNotTester(isTester, action, toasts::center());
}

QCoro::Task<ProviderAppUpdateInfo> getProviderAppUpdateInfo() {
    co_return ProviderAppUpdateInfo{};
}

QCoro::Task<void> showForceUpdateDialog() {
    const auto* preferences = platform_services::get<platform::PreferenceStore>();
    // Only a stored false turns the check off; a missing store or a missing value counts as on.
    const bool notify = preferences ? preferences->getBool(kUpdateNotifyKey).value_or(true) : true;
    if (notify) {
        // Nothing to show: the answer never asks for an update.
        [[maybe_unused]] const ProviderAppUpdateInfo info = co_await getProviderAppUpdateInfo();
    }
}

}  // namespace common
