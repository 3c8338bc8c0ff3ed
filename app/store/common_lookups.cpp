// The shared session tests and display lookups.
#include "store/common_lookups.h"

#include "locale/app_language.h"
#include "locale/languages.h"
#include "platform/app_info.h"
#include "platform/platform_services.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/roles_and_permission_store.h"
#include "utils/dotenv.h"

#include <QHash>

namespace {

// English text, or its Arabic twin while the current language is not English.
QString localized(const QString& english, const QString& arabic) {
    return main::languages().isEnglish() ? english : arabic;
}

}  // namespace

namespace common {

bool isUserTypeProvider() {
    return main::appStore().userType() == QLatin1String("provider");
}

bool isUserTypeHandyman() {
    return main::appStore().userType() == QLatin1String("handyman");
}

ThemeMode appThemeMode() {
    return main::appStore().isDarkMode() ? ThemeMode::dark : ThemeMode::light;
}

QString ownApplicationId() {
    return appEnv().valueOr(QStringLiteral("ZELTO_OWN_APPLICATION_ID"), QString()).trimmed();
}

QCoro::Task<bool> isOwnReleaseBuild() {
    const QString own = ownApplicationId();
    const auto* info = platform_services::get<platform::AppInfo>();
    co_return info != nullptr && !own.isEmpty() && info->describe().packageName == own;
}

bool isCommissionTypePercent(const std::optional<QString>& commissionType) {
    return commissionType.value_or(QString()) == QLatin1String("percent");
}

}  // namespace common

namespace intExt {

QString toPaymentMethodText(const QString& method) {
    struct Entry {
        const char* english;
        const char16_t* arabic;
    };
    static const QHash<QString, Entry> kTexts = {
        {QStringLiteral("cash"), {"Cash", u"نقداً"}},
        {QStringLiteral("stripe"), {"Stripe", nullptr}},
        {QStringLiteral("razorPay"), {"RazorPay", nullptr}},
        {QStringLiteral("flutterwave"), {"FlutterWave", nullptr}},
        {QStringLiteral("cinet"), {"Cinet", nullptr}},
        {QStringLiteral("sadad"), {"Sadad", nullptr}},
        {QStringLiteral("wallet"), {"Wallet", u"المحفظة"}},
        {QStringLiteral("paypal"), {"PayPal", nullptr}},
        {QStringLiteral("paystack"), {"PayStack", nullptr}},
        {QStringLiteral("airtel"), {"Airtel Money", nullptr}},
        {QStringLiteral("phonepe"), {"PhonePe", nullptr}},
        {QStringLiteral("PIX"), {"Pix", nullptr}},
        {QStringLiteral("midtrans"), {"Midtrans", nullptr}},
        {QStringLiteral("bank"), {"Bank", u"البنك"}},
    };
    const auto it = kTexts.constFind(method);
    if (it == kTexts.cend()) {
        return method;
    }
    const QString english = QString::fromLatin1(it->english);
    return it->arabic != nullptr ? localized(english, QString::fromUtf16(it->arabic)) : english;
}

QString toHelpDeskStatus(const QString& status) {
    const QString key = status.toLower();
    if (key == QLatin1String("open")) {
        return localized(QStringLiteral("OPEN"), QStringLiteral("مفتوح"));
    }
    if (key == QLatin1String("pending")) {
        return localized(QStringLiteral("Pending"), QStringLiteral("قيد الانتظار"));
    }
    if (key == QLatin1String("resolved")) {
        return QStringLiteral("Resolved");
    }
    if (key == QLatin1String("closed")) {
        return localized(QStringLiteral("CLOSED"), QStringLiteral("مغلق"));
    }
    return status;
}

QString toHelpDeskActivityType(const QString& activity) {
    if (activity == QLatin1String("add_helpdesk")) {
        return localized(QStringLiteral("Create by"), QStringLiteral("تم الإنشاء بواسطة"));
    }
    if (activity == QLatin1String("replied_helpdesk")) {
        return localized(QStringLiteral("Replied by"), QStringLiteral("تم الرد بواسطة"));
    }
    if (activity == QLatin1String("closed_helpdesk")) {
        return localized(QStringLiteral("Closed by"), QStringLiteral("تم الإغلاق بواسطة"));
    }
    return activity;
}

}  // namespace intExt

namespace data_provider {

QList<AboutModel> getAboutDataModel() {
    const RolesAndPermissionStore& roles = main::rolesAndPermissionStore();
    QList<AboutModel> entries;
    if (roles.termCondition()) {
        entries.append({localized(QStringLiteral("Terms & Conditions"), QStringLiteral("الشروط والأحكام")),
                        QStringLiteral("assets/icons/ic_term_condition.png")});
    }
    if (roles.privacyPolicy()) {
        entries.append({localized(QStringLiteral("Privacy Policy"), QStringLiteral("سياسة الخصوصية")),
                        QStringLiteral("assets/icons/ic_privacy_policy.png")});
    }
    if (roles.helpAndSupport()) {
        entries.append({localized(QStringLiteral("Help & Support"), QStringLiteral("المساعدة والدعم")),
                        QStringLiteral("assets/icons/ic_term_condition.png")});
    }
    entries.append({localized(QStringLiteral("Helpline Number"), QStringLiteral("رقم خط المساعدة")),
                    QStringLiteral("assets/icons/ic_calling.png")});
    entries.append({localized(QStringLiteral("Rate us"), QStringLiteral("قيّمنا")),
                    QStringLiteral("assets/icons/ic_rateUs.png")});
    return entries;
}

}  // namespace data_provider
