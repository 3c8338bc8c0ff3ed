// Tests for the back-end address functions, the default country and the small shared lookups.
#include "networks/account_test_support.h"

#include "locale/app_language.h"
#include "store/roles_and_permission_store.h"
#include "store/common_lookups.h"
#include "networks/configs.h"

#include <utility>

using namespace account_tests;

namespace {

class LookupsTest : public AccountFixture {};

}  // namespace

TEST_F(LookupsTest, AddressesFollowTheRoutingDecision) {
    fakes::FakePlatform other;
    DotEnv env;
    env.loadFromString(QStringLiteral("ZELTO_PRIMARY_DOMAIN_URL=https://main.zelto.test\n"
                                      "ZELTO_BACKUP_1_DOMAIN_URL=https://backup.zelto.test"));
    ZeltoRoutingService routing(other.preferences(), env, nullptr);
    EXPECT_EQ(configs::DOMAIN_URL(routing), QStringLiteral("https://main.zelto.test"));
    EXPECT_EQ(configs::buildZeltoUrl(routing, QStringLiteral("terms")), QStringLiteral("https://main.zelto.test/terms"));
    EXPECT_EQ(configs::buildZeltoUrl(routing, QStringLiteral("/terms")), QStringLiteral("https://main.zelto.test/terms"));
    EXPECT_EQ(configs::buildZeltoUrl(routing, QStringLiteral("https://x.test/a")), QStringLiteral("https://x.test/a"));
    EXPECT_EQ(configs::buildZeltoApiUrl(routing, QStringLiteral("deals")),
              QStringLiteral("https://main.zelto.test/api/deals"));

    const configs::PhoneCountry country = configs::defaultCountry();
    EXPECT_EQ(country.phoneCode, QStringLiteral("971"));
    EXPECT_EQ(country.displayName, QStringLiteral("UAE (AE) [+971]"));
    EXPECT_EQ(country.e164Key, QStringLiteral("971-AE-0"));
}

TEST_F(LookupsTest, SessionTestsCompareExactly) {
    EXPECT_FALSE(common::isUserTypeProvider());
    ASSERT_TRUE(run(store().setUserType(QStringLiteral("Provider"))).ok());
    EXPECT_FALSE(common::isUserTypeProvider());
    ASSERT_TRUE(run(store().setUserType(QStringLiteral("provider"))).ok());
    EXPECT_TRUE(common::isUserTypeProvider());
    EXPECT_FALSE(common::isUserTypeHandyman());
    EXPECT_TRUE(common::isCommissionTypePercent(QStringLiteral("percent")));
    EXPECT_FALSE(common::isCommissionTypePercent(QStringLiteral("Percent")));
    EXPECT_FALSE(common::isCommissionTypePercent(std::nullopt));
}

TEST_F(LookupsTest, DisplayTextsReturnUnknownKeysUnchanged) {
    EXPECT_EQ(intExt::toPaymentMethodText(QStringLiteral("PIX")), QStringLiteral("Pix"));
    EXPECT_EQ(intExt::toPaymentMethodText(QStringLiteral("pix")), QStringLiteral("pix"));
    EXPECT_EQ(intExt::toHelpDeskStatus(QStringLiteral("OPEN")), QStringLiteral("OPEN"));
    EXPECT_EQ(intExt::toHelpDeskStatus(QStringLiteral("pending")), QStringLiteral("Pending"));
    EXPECT_EQ(intExt::toHelpDeskStatus(QStringLiteral("Escalated")), QStringLiteral("Escalated"));
    EXPECT_EQ(intExt::toHelpDeskActivityType(QStringLiteral("replied_helpdesk")), QStringLiteral("Replied by"));

    ASSERT_TRUE(run(store().setLanguage(QStringLiteral("ar"))).ok());
    for (const auto& [activity, arabic] : {std::pair{"add_helpdesk", "تم الإنشاء بواسطة"}, std::pair{"replied_helpdesk", "تم الرد بواسطة"},
                                           std::pair{"closed_helpdesk", "تم الإغلاق بواسطة"}}) {
        EXPECT_EQ(intExt::toHelpDeskActivityType(QString::fromUtf8(activity)), QString::fromUtf8(arabic));
    }
    EXPECT_EQ(intExt::toHelpDeskStatus(QStringLiteral("resolved")), QStringLiteral("Resolved"));
    EXPECT_NE(intExt::toHelpDeskStatus(QStringLiteral("open")), QStringLiteral("OPEN"));
    EXPECT_EQ(intExt::toPaymentMethodText(QStringLiteral("stripe")), QStringLiteral("Stripe"));
    ASSERT_TRUE(run(store().setLanguage(QStringLiteral("en"))).ok());
}

TEST_F(LookupsTest, TheAboutPageListsOnlyPermittedPolicyEntries) {
    const auto titles = [] {
        QStringList result;
        for (const AboutModel& entry : data_provider::getAboutDataModel()) {
            result.append(entry.title);
        }
        return result;
    };
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Helpline Number"), QStringLiteral("Rate us")}));
    ASSERT_TRUE(run(main::rolesAndPermissionStore().setPrivacyPolicy(true)).ok());
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Privacy Policy"), QStringLiteral("Helpline Number"),
                                     QStringLiteral("Rate us")}));
}
