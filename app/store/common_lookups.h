// Small shared answers many screens use: the kind of account signed in, theme mode, own-release check,
// commission and status keys, and the display texts of payment methods and help-desk states.
#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The deal case status keys this system uses.
namespace BookingStatusKeys {
inline constexpr char waitingAdvancedPayment[] = "waiting";
inline constexpr char complete[] = "completed";
}  // namespace BookingStatusKeys

// One entry of the about page.
struct AboutModel {
    QString title;
    QString image;
    friend bool operator==(const AboutModel&, const AboutModel&) = default;
};

namespace common {

enum class ThemeMode { light, dark };

// All read the session store at the moment of the call; the comparisons are exact.
[[nodiscard]] bool isUserTypeProvider();
[[nodiscard]] bool isUserTypeHandyman();
[[nodiscard]] ThemeMode appThemeMode();
// The maker's own application identifier: the setting "ZELTO_OWN_APPLICATION_ID" (empty when unset).
[[nodiscard]] QString ownApplicationId();
// True when the platform's application identifier equals ownApplicationId() (never for an empty one).
[[nodiscard]] QCoro::Task<bool> isOwnReleaseBuild();
[[nodiscard]] bool isCommissionTypePercent(const std::optional<QString>& commissionType);

}  // namespace common

namespace intExt {

// Each returns its input unchanged when it has no entry; texts follow the current language.
[[nodiscard]] QString toPaymentMethodText(const QString& method);
// Matched lower-cased; an unknown status comes back as given.
[[nodiscard]] QString toHelpDeskStatus(const QString& status);
[[nodiscard]] QString toHelpDeskActivityType(const QString& activity);

}  // namespace intExt

namespace data_provider {

// Terms, privacy and help entries only when their role permission is set; helpline and rate-us always.
[[nodiscard]] QList<AboutModel> getAboutDataModel();

}  // namespace data_provider
