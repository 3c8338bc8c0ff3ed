// Tests for the configuration store and the role-and-permission store: start values, read-back, the
// text rule, memory-only fields and the flag keys.
#include "store/app_configuration_store.h"
#include "store/roles_and_permission_store.h"
#include "store/store_support.h"
#include "store_test_support.h"
#include "support/fakes/memory_preference_store.h"

#include <gtest/gtest.h>

#include <set>

using json_read::JsonNumber;
using store_test::finish;

// Builds the stores over in-memory preferences and checks what they start with, what their setters
// save and what a new store reads back. A restart is played by letting one store go and building
// another over the same preferences, so whatever was held only in memory is lost. The role flags
// are checked separately as plain tables of names and as an order of application, because the
// store takes its keys from those rules. A changed key name would leave flags that are already
// saved unread.
TEST(AppConfigurationStore, AFirstRunWithNothingStored) {
    fakes::MemoryPreferenceStore preferences;
    AppConfigurationStore store(preferences);
    EXPECT_EQ(store.priceDecimalPoint(), 2);
    EXPECT_EQ(store.currencyPosition(), QStringLiteral("left"));
    EXPECT_TRUE(store.isCurrencyPositionLeft());
    EXPECT_TRUE(store.currencySymbol().isEmpty());
    EXPECT_TRUE(store.inquiryEmail().isEmpty());
    EXPECT_FALSE(store.maintenanceModeStatus());
    EXPECT_FALSE(store.onlinePaymentStatus());
    // The start value is the real number 0.0. It is not the whole 0 that an answer without an
    // amount brings, so the first such application counts as a change.
    EXPECT_EQ(store.bannerPerDayAmount(), JsonNumber(0.0));
    EXPECT_EQ(store.cancellationChargeAmount(), 0.0);
    // The dump has one "name: value," line per field in a fixed order, and this fixes how it
    // begins.
    EXPECT_TRUE(
        store.toString().startsWith(QStringLiteral("priceDecimalPoint: 2,\njobRequestStatus: false,\n")));
}

TEST(AppConfigurationStore, CurrencySideIsAnExactComparison) {
    fakes::MemoryPreferenceStore preferences;
    AppConfigurationStore store(preferences);
    // "Left" with a capital and an empty text match neither side. Code that asks for one side can
    // therefore not take a false as proof of the other.
    const std::vector<std::tuple<QString, bool, bool>> cases = {
        {QStringLiteral("left"), true, false},
        {QStringLiteral("right"), false, true},
        {QStringLiteral("Left"), false, false},
        {QString(), false, false},
    };
    for (const auto& [position, left, right] : cases) {
        finish(store.setCurrencyPosition(position));
        EXPECT_EQ(store.isCurrencyPositionLeft(), left) << position.toStdString();
        EXPECT_EQ(store.isCurrencyPositionRight(), right) << position.toStdString();
    }
}

TEST(AppConfigurationStore, PersistedFieldsComeBackMemoryOnlyFieldsDoNot) {
    fakes::MemoryPreferenceStore preferences;
    {
        // This store is gone at the end of the block, so the one built later can take its values
        // only from the preferences.
        AppConfigurationStore store(preferences);
        finish(store.setPriceDecimalPoint(3));
        finish(store.setCurrencySymbol(QStringLiteral("AED")));
        finish(store.setMaintenanceModeStatus(true));
        finish(store.setPromotionalBannerStatus(true));
        // This text is treated differently in memory and when saved: the field keeps "null", while
        // the preferences receive an empty text. The next store therefore starts with an empty
        // address.
        finish(store.setInquiryEmail(QStringLiteral("null")));
        finish(store.setBannerPerDayAmount(JsonNumber(12.5)));
        store.setGoogleMapKey(QStringLiteral("maps-key"));
        EXPECT_EQ(store.inquiryEmail(), QStringLiteral("null")) << "the field keeps what was passed";
        // The map key is kept out of the dump, so printing the store does not reveal it.
        EXPECT_FALSE(store.toString().contains(QStringLiteral("maps-key")));
    }
    EXPECT_EQ(preferences.getText(QStringLiteral("INQUIRY_EMAIL")), QString());
    // This key is in lower case, unlike the other preference keys in this test.
    EXPECT_EQ(preferences.getBool(QStringLiteral("promotional_banner")), true);

    AppConfigurationStore next(preferences);
    EXPECT_EQ(next.priceDecimalPoint(), 3);
    EXPECT_EQ(next.currencySymbol(), QStringLiteral("AED"));
    EXPECT_TRUE(next.maintenanceModeStatus());
    EXPECT_TRUE(next.isPromotionalBanner());
    EXPECT_TRUE(next.inquiryEmail().isEmpty());
    EXPECT_TRUE(next.googleMapKey().isEmpty());
    // The amount was set to 12.5 but lives in memory only, so a new store is back at its start
    // value.
    EXPECT_EQ(next.bannerPerDayAmount(), JsonNumber(0.0));
}

TEST(AppConfigurationStore, TheSameValueNotifiesNobodyButIsWrittenAgain) {
    fakes::MemoryPreferenceStore preferences;
    AppConfigurationStore store(preferences);
    // The reaction reads one field, so it runs at creation and again when that symbol changes.
    reactive::Reaction view([&] { (void)store.currencySymbol(); });
    finish(store.setCurrencySymbol(QStringLiteral("AED")));
    const int writes = preferences.writeCount();
    finish(store.setCurrencySymbol(QStringLiteral("AED")));
    // One run at creation and one for the change from empty to "AED". The second call with the
    // same text adds none.
    EXPECT_EQ(view.runCount(), 2);
    // The setter saves without comparing first, so an equal value still costs a write.
    EXPECT_EQ(preferences.writeCount(), writes + 1);
}

TEST(AppConfigurationStore, FieldsWithoutASetterAreReadBackAsStored) {
    fakes::MemoryPreferenceStore preferences;
    // The values are put into the preferences directly, before the store is built, because this
    // store offers no setters for them.
    ASSERT_TRUE(preferences.setBool(QStringLiteral("CANCELLATION_CHARGE"), true));
    ASSERT_TRUE(preferences.setDouble(QStringLiteral("CANCELLATION_CHARGE_AMOUNT"), 12.5));
    ASSERT_TRUE(preferences.setInt(QStringLiteral("CANCELLATION_CHARGE_HOURS"), 24));
    // Stored with another kind: the typed read gives the start value.
    ASSERT_TRUE(preferences.setText(QStringLiteral("PRICE_DECIMAL_POINTS"), QStringLiteral("3")));
    AppConfigurationStore store(preferences);
    EXPECT_TRUE(store.cancellationCharge());
    EXPECT_EQ(store.cancellationChargeAmount(), 12.5);
    EXPECT_EQ(store.cancellationChargeHours(), 24);
    EXPECT_EQ(store.priceDecimalPoint(), 2);
}

TEST(RoleFlags, KeysFollowTheNamingRules) {
    // One row for each flag checked: its name in code, the key it is read from, the key it is
    // saved under and the key it is written back with.
    struct Case {
        RoleFlag flag;
        const char* name;
        const char* json;
        const char* preference;
        const char* written;
    };
    // The rows cover the plain rule and its exceptions. The key for reading and the key for
    // writing can differ, as with "providertype_list" and "provider_type_list". The saved key is
    // mostly the reading key in capitals, but the page links carry the prefix PERMISSION_, and
    // termCondition is saved without the "s" of "terms_condition".
    const std::vector<Case> cases = {
        {RoleFlag::bankAdd, "bankAdd", "bank_add", "BANK_ADD", "bank_add"},
        {RoleFlag::providerTypeList, "providerTypeList", "providertype_list", "PROVIDERTYPE_LIST",
         "provider_type_list"},
        {RoleFlag::serviceFAQAdd, "serviceFAQAdd", "servicefaq_add", "SERVICEFAQ_ADD", "service_faq_add"},
        {RoleFlag::helpDeskList, "helpDeskList", "helpdesk_list", "HELPDESK_LIST", "help_desk_list"},
        {RoleFlag::helpAndSupport, "helpAndSupport", "Help_and_support", "PERMISSION_HELP_AND_SUPPORT",
         "Help_and_support"},
        {RoleFlag::termCondition, "termCondition", "terms_condition", "PERMISSION_TERM_CONDITION",
         "terms_condition"},
        {RoleFlag::privacyPolicy, "privacyPolicy", "privacy_policy", "PERMISSION_PRIVACY_POLICY",
         "privacy_policy"},
        {RoleFlag::blog, "blog", "blog", "BLOG", "blog"},
        {RoleFlag::serviceAddOnList, "serviceAddOnList", "service_add_on_list", "SERVICE_ADD_ON_LIST",
         "service_add_on_list"},
    };
    for (const Case& c : cases) {
        // No row label is needed here, since a failure already prints the name itself.
        EXPECT_EQ(role_flags::name(c.flag), QLatin1String(c.name));
        EXPECT_EQ(role_flags::jsonKey(c.flag), QLatin1String(c.json)) << c.name;
        EXPECT_EQ(role_flags::preferenceKey(c.flag), QLatin1String(c.preference)) << c.name;
        EXPECT_EQ(role_flags::writtenKey(c.flag), QLatin1String(c.written)) << c.name;
    }
    EXPECT_EQ(role_flags::setterName(RoleFlag::bankAdd), QStringLiteral("setBankAdd"));
    EXPECT_EQ(role_flags::setterName(RoleFlag::subCategoryList), QStringLiteral("setSubcategoryList"))
        << "the sub-category setters spell Subcategory with a lower-case c";
}

TEST(RoleFlags, ApplyOrderCoversEveryFlagOnceFamilyByFamily) {
    const std::vector<RoleFlag>& order = role_flags::applyOrder();
    // A fixed number, so adding or removing a flag fails here first and draws attention to the
    // order below.
    ASSERT_EQ(role_flags::kCount, 141U);
    ASSERT_EQ(order.size(), role_flags::kCount);
    // A set drops duplicates. As the list also has exactly as many entries as there are flags,
    // equal sizes mean that none is repeated and none is left out.
    EXPECT_EQ(std::set<RoleFlag>(order.begin(), order.end()).size(), role_flags::kCount);
    EXPECT_EQ(order.front(), RoleFlag::role);
    EXPECT_EQ(order.back(), RoleFlag::helpDeskList);
    // Gives the index of a flag in the order. A flag that was not found would give the size of the
    // list, which the checks above rule out.
    const auto position = [&](RoleFlag flag) {
        return std::find(order.begin(), order.end(), flag) - order.begin();
    };
    EXPECT_LT(position(RoleFlag::userEdit), position(RoleFlag::providerType))
        << "users, continued, go with users";
    // The + 1 asks for direct neighbours, which is stricter than the plain "comes before" used for
    // the other pairs.
    EXPECT_EQ(position(RoleFlag::pendingProvider), position(RoleFlag::pendingHandyman) + 1);
    EXPECT_EQ(position(RoleFlag::pages), position(RoleFlag::pendingProvider) + 1);
    EXPECT_EQ(position(RoleFlag::providerPayout), position(RoleFlag::handymanPayout) + 1);
    EXPECT_LT(position(RoleFlag::walletList), position(RoleFlag::earning));
}

TEST(RolesAndPermissionStore, FlagsStartFalseAndComeBackAfterARestart) {
    fakes::MemoryPreferenceStore preferences;
    {
        RolesAndPermissionStore store(preferences);
        EXPECT_FALSE(store.bankAdd());
        finish(store.setBankAdd(true));
        // The setter spells Subcategory with a small c while the getter is subCategoryList(). Both
        // work on the same flag, as the read-back below shows.
        finish(store.setSubcategoryList(true));
        finish(store.setHelpAndSupport(true));
    }
    EXPECT_EQ(preferences.getBool(QStringLiteral("BANK_ADD")), true);
    EXPECT_EQ(preferences.getBool(QStringLiteral("PERMISSION_HELP_AND_SUPPORT")), true);

    RolesAndPermissionStore next(preferences);
    EXPECT_TRUE(next.bankAdd());
    EXPECT_TRUE(next.subCategoryList());
    EXPECT_TRUE(next.helpAndSupport());
    // A flag that was never set reads false after the restart, just as in the first store.
    EXPECT_FALSE(next.bankEdit());
    const QString dump = next.toString();
    // The dump starts with the role family, the same family that opens the order of application.
    EXPECT_TRUE(dump.startsWith(QStringLiteral("role: false,\nroleAdd: false,\n")));
    EXPECT_TRUE(dump.contains(QStringLiteral("\nbankAdd: true,\n")));
    // One line per flag, so the number of line breaks equals the number of flags.
    EXPECT_EQ(dump.count(QLatin1Char('\n')), 141);
}
