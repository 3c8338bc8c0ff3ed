// One-time UI-utility defaults, fonts by language, the demo-account guard and the update check.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>

class ToastCenter;

namespace common {

// The shared UI-utility layer's settings, which the design system reads. Start-up puts these values in
// place once (common::defaultSettings, main/store_bindings.h).
struct UiUtilityDefaults {
    int minimumPasswordLength = 6;
    int dialogCornerRadius = 20;   // dialogs and decorated boxes
    int buttonCornerRadius = 999;  // fully rounded
    std::uint32_t buttonTextColor = 0xFFFFFFFF;
    int buttonElevation = 0;
    int dialogElevation = 0;
    int shadowBlur = 0;
    int shadowSpread = 0;
    int boldTextSize = 14;
    int primaryTextSize = 14;
    int secondaryTextSize = 12;
    friend bool operator==(const UiUtilityDefaults&, const UiUtilityDefaults&) = default;
};
[[nodiscard]] const UiUtilityDefaults& uiUtilityDefaults();
void setUiUtilityDefaults(const UiUtilityDefaults& defaults);

struct FontFamilies {
    QString bold;
    QString primary;
    QString secondary;
};
// Almarai throughout for Arabic; Sora for bold and Inter otherwise.
[[nodiscard]] FontFamilies fontFamiliesFor(QStringView languageCode);

// Runs `action` unless the signed-in account is the demo account, which gets a toast instead.
// The action's exceptions reach the caller. Returns whether the action ran.
bool ifNotTester(bool isTester, const std::function<void()>& action, ToastCenter& toasts);
bool ifNotTester(bool isTester, const std::function<void()>& action);

// The provider app's update check. No update channel exists on this platform: never an update.
struct ProviderAppUpdateInfo {
    bool updateAvailable = false;
    QString latestVersion;
    QString minimumVersion;
    QString updateUrl;
};
[[nodiscard]] QCoro::Task<ProviderAppUpdateInfo> getProviderAppUpdateInfo();

// Preference that lets the user silence update prompts (default on).
inline constexpr QLatin1String kUpdateNotifyKey{"UPDATE_NOTIFY"};
// Asks the update check when prompts are on; no dialog results, since no update is ever offered.
QCoro::Task<void> showForceUpdateDialog();

}  // namespace common
