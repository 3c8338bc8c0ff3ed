// Names, keys and the apply order of the role-and-permission flags.
#include "models/role_flags.h"

#include <array>

namespace role_flags {

namespace {

enum class Family {
    Roles,
    Permissions,
    Categories,
    Services,
    Providers,
    Handymen,
    Bookings,
    Payments,
    Users,
    ProviderTypes,
    Coupons,
    Sliders,
    ProviderAddresses,
    Documents,
    Payouts,
    ServiceFaqs,
    SubCategories,
    HandymanTypes,
    PostJobs,
    ServicePackages,
    RefundPolicy,
    Blogs,
    ServiceAddOns,
    FrontendSettings,
    Banks,
    Taxes,
    Earnings,
    Wallets,
    Ratings,
    AccountAndSystem,
    HelpDesks,
    PendingAccounts,
    PageLinks,
    ProviderDocuments,
};

struct Row {
    const char* name;
    const char* setter;
    const char* jsonKey;
    Family family;
};

constexpr std::array<Row, kCount> kRows = {{
#define ZELTO_ROLE_FLAG_ROW(flag, Setter, key, family) {#flag, "set" #Setter, key, Family::family},
    ZELTO_ROLE_FLAGS(ZELTO_ROLE_FLAG_ROW)
#undef ZELTO_ROLE_FLAG_ROW
}};

const Row& row(RoleFlag flag) {
    return kRows.at(index(flag));
}

bool isPageLink(RoleFlag flag) {
    return flag == RoleFlag::helpAndSupport || flag == RoleFlag::termCondition ||
           flag == RoleFlag::privacyPolicy;
}

}  // namespace

QString name(RoleFlag flag) {
    return QLatin1String(row(flag).name);
}

QString setterName(RoleFlag flag) {
    return QLatin1String(row(flag).setter);
}

QString jsonKey(RoleFlag flag) {
    return QLatin1String(row(flag).jsonKey);
}

QString preferenceKey(RoleFlag flag) {
    switch (flag) {
        case RoleFlag::helpAndSupport:
            return QStringLiteral("PERMISSION_HELP_AND_SUPPORT");
        case RoleFlag::termCondition:
            return QStringLiteral("PERMISSION_TERM_CONDITION");
        case RoleFlag::privacyPolicy:
            return QStringLiteral("PERMISSION_PRIVACY_POLICY");
        default:
            return jsonKey(flag).toUpper();
    }
}

QString writtenKey(RoleFlag flag) {
    if (isPageLink(flag)) {
        return jsonKey(flag);
    }
    QString source = name(flag);
    source.replace(QLatin1String("FAQ"), QLatin1String("Faq"));
    QString result;
    result.reserve(source.size() + 8);
    for (const QChar c : source) {
        if (c.isUpper()) {
            result += u'_';
            result += c.toLower();
        } else {
            result += c;
        }
    }
    return result;
}

bool readsNullAsZero(RoleFlag flag) {
    return isPageLink(flag);
}

const std::vector<RoleFlag>& all() {
    static const std::vector<RoleFlag> flags = [] {
        std::vector<RoleFlag> result;
        result.reserve(kCount);
        for (std::size_t i = 0; i < kCount; ++i) {
            result.push_back(static_cast<RoleFlag>(i));
        }
        return result;
    }();
    return flags;
}

const std::vector<RoleFlag>& applyOrder() {
    static const std::vector<RoleFlag> order = [] {
        constexpr Family kFamilies[] = {
            Family::Roles,
            Family::Permissions,
            Family::Categories,
            Family::Services,
            Family::Providers,
            Family::Handymen,
            Family::Bookings,
            Family::Payments,
            Family::Users,
            Family::ProviderTypes,
            Family::Coupons,
            Family::Sliders,
            Family::PendingAccounts,
            Family::PageLinks,
            Family::ProviderAddresses,
            Family::Documents,
            Family::ProviderDocuments,
            Family::Payouts,
            Family::ServiceFaqs,
            Family::SubCategories,
            Family::HandymanTypes,
            Family::PostJobs,
            Family::ServicePackages,
            Family::RefundPolicy,
            Family::Blogs,
            Family::ServiceAddOns,
            Family::FrontendSettings,
            Family::Banks,
            Family::Taxes,
            Family::Wallets,
            Family::Earnings,
            Family::Ratings,
            Family::AccountAndSystem,
            Family::HelpDesks,
        };
        std::vector<RoleFlag> result;
        result.reserve(kCount);
        for (const Family family : kFamilies) {
            if (family == Family::PendingAccounts) {
                // Employees before agents here, unlike the declaration.
                result.push_back(RoleFlag::pendingHandyman);
                result.push_back(RoleFlag::pendingProvider);
                continue;
            }
            for (std::size_t i = 0; i < kCount; ++i) {
                if (kRows.at(i).family == family) {
                    result.push_back(static_cast<RoleFlag>(i));
                }
            }
        }
        return result;
    }();
    return order;
}

}  // namespace role_flags
