// Tests for the in-memory selection stores (filters, time slots, add-ons) and the process-wide accessors.
#include "platform/preference_store.h"
#include "platform/platform_services.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/filter_store.h"
#include "store/roles_and_permission_store.h"
#include "store/store_support.h"
#include "store/time_slot_store.h"
#include "store_test_support.h"
#include "support/fakes/fake_platform.h"
#include "support/fakes/memory_preference_store.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using store_records::SlotData;
using store_test::finish;

TEST(FilterStore, ANewStoreIsEmpty) {
    FilterStore store;
    EXPECT_EQ(store.getActiveFilterCount(), 0);
    EXPECT_FALSE(store.isAnyFilterApplied());
    EXPECT_EQ(store.toString(),
              QStringLiteral(
                  "serviceId: [],\ncustomerId: [],\nproviderId: [],\nhandymanId: [],\nbookingStatus: [],\n"
                  "paymentStatus: [],\npaymentType: [],\nstartDate: ,\nendDate: ,\n"
                  "isAnyFilterApplied: false,\nshopIds: []\n    "));
}

TEST(FilterStore, DatesCountAtOnceButTheFlagWaitsForUpdate) {
    FilterStore store;
    store.setStartDate(QStringLiteral("2024-03-01"));
    EXPECT_EQ(store.getActiveFilterCount(), 1);
    EXPECT_FALSE(store.isAnyFilterApplied());
    store.updateFilterFlag();
    EXPECT_TRUE(store.isAnyFilterApplied());

    store.setEndDate(QStringLiteral("2024-03-31"));
    store.serviceId().append(1);
    store.serviceId().append(2);
    store.serviceId().append(3);
    EXPECT_EQ(store.getActiveFilterCount(), 5) << "each list member counts";
    store.bookingStatus().append(QStringLiteral("pending"));
    store.setShopIds({7, 8});
    EXPECT_EQ(store.getActiveFilterCount(), 8);
}

TEST(FilterStore, ClearingEmptiesEverythingInOneChange) {
    FilterStore store;
    store.serviceId().append(1);
    store.customerId().append(2);
    store.providerId().append(3);
    store.handymanId().append(4);
    store.bookingStatus().append(QStringLiteral("accepted"));
    store.paymentStatus().append(QStringLiteral("paid"));
    store.paymentType().append(QStringLiteral("cash"));
    store.setShopIds({9});
    store.setStartDate(QStringLiteral("2024-03-01"));
    store.setEndDate(QStringLiteral("2024-03-31"));
    store.updateFilterFlag();

    int badgeRuns = 0;
    int badge = -1;
    reactive::Reaction header([&] {
        ++badgeRuns;
        badge = store.getActiveFilterCount();
    });
    ASSERT_EQ(badge, 10);
    finish(store.clearFilters());
    EXPECT_EQ(badge, 0);
    EXPECT_EQ(badgeRuns, 2);
    EXPECT_FALSE(store.isAnyFilterApplied());
    EXPECT_TRUE(store.startDate().isEmpty());
    EXPECT_TRUE(store.shopIds()->isEmpty());
}

namespace {

class TimeSlotTest : public ::testing::Test {
protected:
    TimeSlotTest() { finish(appStore.setUserId(77)); }

    static SlotData day(const char* name, std::optional<QStringList> slots) {
        return SlotData{QString::fromLatin1(name), std::move(slots)};
    }

    fakes::MemoryPreferenceStore preferences;
    std::shared_ptr<store_test::RecordingServices> services =
        std::make_shared<store_test::RecordingServices>();
    AppStore appStore{preferences, nullptr, services};
    TimeSlotStore store{appStore, services};
};

}  // namespace

TEST_F(TimeSlotTest, ANewStoreDump) {
    EXPECT_EQ(store.toString(), QStringLiteral("isLoading: false,\nslotsForAllServices: false,\n"
                                               "isTimeSlotAvailable: false,\nserviceSlotData: []\n    "));
}

TEST_F(TimeSlotTest, AvailabilityNeedsOneSlotOnSomeDay) {
    struct Case {
        const char* name;
        QList<SlotData> answer;
        bool available;
    };
    const std::vector<Case> cases = {
        {"empty answer", {}, false},
        {"no slots anywhere", {day("monday", QStringList{}), day("tuesday", std::nullopt)}, false},
        {"one slot",
         {day("monday", QStringList{}), day("friday", QStringList{QStringLiteral("10:00")})},
         true},
    };
    for (const Case& c : cases) {
        services->slots = c.answer;
        finish(store.timeSlotForProvider());
        EXPECT_EQ(store.isTimeSlotAvailable(), c.available) << c.name;
    }
    EXPECT_EQ(services->slotRequests, (std::vector<qint64>{77, 77, 77}));
    EXPECT_TRUE(services->toasts.empty());
    EXPECT_FALSE(appStore.isLoading());
}

TEST_F(TimeSlotTest, AFailedLoadShowsOneToastAndClearsTheBusyFlag) {
    services->slots = {day("friday", QStringList{QStringLiteral("10:00")})};
    finish(store.timeSlotForProvider());
    ASSERT_TRUE(store.isTimeSlotAvailable());

    std::vector<bool> busy;
    reactive::Reaction loader([&] { busy.push_back(appStore.isLoading()); });
    store_test::Gate network;
    services->slotGate = &network;
    services->slotFailure = QStringLiteral("No internet");
    QCoro::Task<void> loading = store.timeSlotForProvider();
    EXPECT_EQ(busy, (std::vector<bool>{false, true})) << "busy while the request is out";
    EXPECT_TRUE(store.isTimeSlotAvailable()) << "changes only once the answer is handled";
    network.open();
    ASSERT_TRUE(loading.isReady());
    EXPECT_FALSE(store.isTimeSlotAvailable());
    EXPECT_EQ(services->toasts, std::vector<QString>{QStringLiteral("No internet")});
    EXPECT_EQ(busy, (std::vector<bool>{false, true, false}));
    services->slotGate = nullptr;

    services->slotFailure = QString();
    finish(store.timeSlotForProvider());
    EXPECT_EQ(services->toasts.size(), 1U) << "an empty error text shows nothing";
}

TEST_F(TimeSlotTest, InitializeSlotsKeepsTheGivenList) {
    const auto slots = std::make_shared<const QList<SlotData>>(QList<SlotData>{day("monday", QStringList{})});
    finish(store.initializeSlots(slots));
    EXPECT_EQ(store.serviceSlotData(), slots);

    int runs = 0;
    reactive::Reaction wizard([&] {
        ++runs;
        (void)store.serviceSlotData();
    });
    finish(store.initializeSlots(std::make_shared<const QList<SlotData>>(*slots)));
    EXPECT_EQ(runs, 2) << "a copy is another list";
}

TEST(SlotData, ReadAndWrittenBack) {
    const SlotData read = SlotData::fromJson(
        json_read::parse(R"({"day":"monday","slot":["09:00","10:00","09:00"]})").as_object());
    EXPECT_EQ(read.day, QStringLiteral("monday"));
    EXPECT_EQ(read.slot->size(), 3);
    EXPECT_EQ(boost::json::value(read.toJson()),
              json_read::parse(R"({"day":"monday","slot":["09:00","10:00"]})"));
    EXPECT_FALSE(SlotData::fromJson(json_read::parse(R"({"slot":null})").as_object()).slot.has_value());
}

TEST(ServiceAddonStore, SendsTheIdsInListOrder) {
    ServiceAddonStore store;
    EXPECT_EQ(store.toString(), QStringLiteral("selectedServiceAddon: []\n    "));
    store.selectedServiceAddon().append({5, QStringLiteral("Photos")});
    store.selectedServiceAddon().append({3, QStringLiteral("Video")});
    EXPECT_EQ(store.selectedIds(), (QList<qint64>{5, 3}));
}

namespace {

class AppStoresTest : public ::testing::Test {
protected:
    AppStoresTest() {
        platform_services::setRegistry(&platform.registry());
        main::resetForTests();
    }
    ~AppStoresTest() override {
        main::resetForTests();
        platform_services::setRegistry(nullptr);
    }

    fakes::FakePlatform platform;
};

}  // namespace

TEST_F(AppStoresTest, StoresAreBuiltOnFirstUseFromTheRegisteredPreferences) {
    ASSERT_TRUE(platform.preferences().setInt(QStringLiteral("USER_ID"), 5));
    ASSERT_TRUE(platform.preferences().setInt(QStringLiteral("PRICE_DECIMAL_POINTS"), 3));
    ASSERT_TRUE(platform.preferences().setBool(QStringLiteral("BANK_ADD"), true));
    platform.secureStore().secrets().insert(QStringLiteral("TOKEN"), QStringLiteral("stored"));

    AppStore& session = main::appStore();
    EXPECT_EQ(&session, &main::appStore());
    EXPECT_EQ(session.userId(), 5);
    finish(session.restoreSession());
    EXPECT_EQ(session.token(), QStringLiteral("stored"));
    EXPECT_EQ(main::appConfigurationStore().priceDecimalPoint(), 3);
    EXPECT_TRUE(main::rolesAndPermissionStore().bankAdd());
    EXPECT_FALSE(main::timeSlotStore().isTimeSlotAvailable());
    EXPECT_TRUE(main::serviceAddonStore().selectedServiceAddon().isEmpty());
}

TEST_F(AppStoresTest, TheDealsListGetsAFreshFilterStoreEachTime) {
    main::filterStore().setStartDate(QStringLiteral("2024-03-01"));
    FilterStore& fresh = main::installFreshFilterStore();
    EXPECT_EQ(&fresh, &main::filterStore());
    EXPECT_TRUE(main::filterStore().startDate().isEmpty());
}

TEST_F(AppStoresTest, ResetBuildsFreshStoresAndAMissingPreferenceStoreFails) {
    finish(main::appStore().setFirstName(QStringLiteral("Sara")));
    main::appStore().setLoading(true);
    main::resetForTests();
    EXPECT_EQ(main::appStore().userFirstName(), QStringLiteral("Sara"));
    EXPECT_FALSE(main::appStore().isLoading());

    main::resetForTests();
    platform_services::setRegistry(nullptr);
    EXPECT_THROW((void)main::appStore(), PreferenceStoreMissing);
    EXPECT_THROW((void)main::rolesAndPermissionStore(), PreferenceStoreMissing);
}
