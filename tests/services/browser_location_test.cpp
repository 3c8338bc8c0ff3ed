// Browser-style locations: the grammar, the detail pages and the section navigator's observer.
#include "services/navigation/browser_location.h"

#include <gtest/gtest.h>

namespace {

using Destination = std::optional<ZeltoBrowserDestination>;

TEST(BrowserLocation, ReadsSectionsAndTheRestorableDetailPages) {
    // Each row pairs a location with the destination it must give, nullopt being a refusal. Text
    // before a '#' is dropped, so "index.html#/app/crm" reads as "/app/crm". An id must be a
    // positive number, which rules out 0 and x. A detail kind belongs to its section: "edit" is
    // refused under deals, and under profile it takes no id. Section names with a leading digit or
    // a hyphen are refused, and so is a surplus segment.
    const std::pair<const char*, Destination> cases[] = {
        {"/app/deals", ZeltoBrowserDestination(QStringLiteral("deals"))},
        {"/app/deals/booking/42",
         ZeltoBrowserDestination(QStringLiteral("deals"), QStringLiteral("booking"), 42)},
        {"#/app/deals/booking/42",
         ZeltoBrowserDestination(QStringLiteral("deals"), QStringLiteral("booking"), 42)},
        {"index.html#/app/crm", ZeltoBrowserDestination(QStringLiteral("crm"))},
        {"/app/profile/edit", ZeltoBrowserDestination(QStringLiteral("profile"), QStringLiteral("edit"))},
        {"/app/financeRequests/request/5",
         ZeltoBrowserDestination(QStringLiteral("financeRequests"), QStringLiteral("request"), 5)},
        {"/app/buyLeads/checkout/9",
         ZeltoBrowserDestination(QStringLiteral("buyLeads"), QStringLiteral("checkout"), 9)},
        {"/app/deals/booking/0", std::nullopt},
        {"/app/deals/booking/x", std::nullopt},
        {"/app/deals/edit/42", std::nullopt},
        {"/app/profile/edit/3", std::nullopt},
        {"/app/deals/booking/42/more", std::nullopt},
        {"/app/9deals", std::nullopt},
        {"/app/de-als", std::nullopt},
        {"/other/deals", std::nullopt},
        {"/app", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [location, expected] : cases) {
        EXPECT_EQ(browser_location::destinationFromLocation(QString::fromLatin1(location)), expected)
            << location;
    }
    // The section alone is returned even when the location goes on to a detail page.
    EXPECT_EQ(browser_location::sectionFromLocation(QStringLiteral("/app/deals/booking/42")),
              QStringLiteral("deals"));
    // currentLocation() is empty on this platform, and an empty text names no section.
    EXPECT_EQ(browser_location::sectionFromLocation(browser_location::currentLocation()), std::nullopt)
        << "this desktop has no browser location";
}

TEST(BrowserLocation, WritesPathsAndDetailRoutes) {
    const ZeltoBrowserDestination booking(QStringLiteral("deals"), QStringLiteral("booking"), 42);
    EXPECT_EQ(booking.path(), QStringLiteral("/app/deals/booking/42"));
    // The detail route leaves out the application prefix and the section, because it is a route
    // within that section's own navigator.
    EXPECT_EQ(booking.detailRoute(), QStringLiteral("/booking/42"));
    const ZeltoBrowserDestination section(QStringLiteral("deals"));
    EXPECT_EQ(section.path(), QStringLiteral("/app/deals"));
    // A destination without a detail kind is the section itself, so there is no route to push on
    // top of it.
    EXPECT_EQ(section.detailRoute(), std::nullopt);
}

TEST(BrowserLocation, EachDetailKindOpensItsPage) {
    using Kind = BrowserDetailPageKind;
    // The optional is dereferenced unchecked, so each location used in this test has to be one
    // that the reader accepts.
    EXPECT_EQ(browser_page_routes::browserDetailPage(
                  *browser_location::destinationFromLocation("/app/profile/edit")),
              (BrowserDetailPage{Kind::editProfile, std::nullopt}));
    EXPECT_EQ(browser_page_routes::browserDetailPage(
                  *browser_location::destinationFromLocation("/app/deals/booking/42")),
              (BrowserDetailPage{Kind::bookingDetail, 42}));
    EXPECT_EQ(browser_page_routes::browserDetailPage(
                  *browser_location::destinationFromLocation("/app/financeRequests/request/3")),
              (BrowserDetailPage{Kind::financeRequestDetails, 3}));
    EXPECT_EQ(browser_page_routes::browserDetailPage(
                  *browser_location::destinationFromLocation("/app/buyLeads/checkout/8")),
              (BrowserDetailPage{Kind::leadCheckout, 8}));
    EXPECT_EQ(browser_page_routes::browserDetailPage(ZeltoBrowserDestination(QStringLiteral("deals"))),
              std::nullopt);
    // Built by hand with a kind but no id, to reach the check in the page mapping itself.
    EXPECT_EQ(browser_page_routes::browserDetailPage(
                  ZeltoBrowserDestination(QStringLiteral("deals"), QStringLiteral("booking"))),
              std::nullopt)
        << "a kind that needs an id and has none";
}

TEST(BrowserHistoryObserver, EveryPopRefreshesTheChromeAndOnlyActiveDetailPushesNameALocation) {
    int refreshed = 0;
    bool active = true;
    // The callbacks capture by reference, so the test can flip active between pushes and the
    // observer sees the new value.
    ZeltoBrowserHistoryObserver observer(
        QStringLiteral("deals"), [&active] { return active; }, [&refreshed] { ++refreshed; });
    // A pop refreshes whatever route it names, even an empty one, hence the count of 2.
    observer.didPop(QStringLiteral("/booking/42"));
    observer.didPop(QString());
    EXPECT_EQ(refreshed, 2);
    EXPECT_EQ(observer.pendingLocation(), std::nullopt) << "the empty current location names no destination";

    // The accepted push comes last in this test: the refused ones are recognised by
    // pendingLocation() still being empty, which would prove nothing once a location had been
    // stored.
    observer._pushed(QStringLiteral("/booking/42"), true);
    EXPECT_EQ(observer.pendingLocation(), std::nullopt) << "the navigator's first route";
    active = false;
    observer._pushed(QStringLiteral("/booking/42"), false);
    EXPECT_EQ(observer.pendingLocation(), std::nullopt) << "not the current section";
    active = true;
    observer._pushed(QStringLiteral("/filters"), false);
    EXPECT_EQ(observer.pendingLocation(), std::nullopt) << "no restorable destination";
    observer._pushed(QStringLiteral("/booking/42"), false);
    // The observer puts its own section in front of the route: "deals" and "/booking/42" give
    // "/app/deals/booking/42".
    EXPECT_EQ(observer.pendingLocation(), QStringLiteral("/app/deals/booking/42"));
}

}  // namespace

TEST(BrowserLocation, HereTheLocationIsEmptyAndNeverHeardFrom) {
    EXPECT_TRUE(browser_location::currentLocation().isEmpty());
    EXPECT_FALSE(browser_location::destinationFromLocation(browser_location::currentLocation()));
    int heard = 0;
    const std::function<void()> cancel =
        browser_location_native::listenBrowserLocation([&heard](const QString&) { ++heard; });
    // The listener must hand back a callable even where no location is ever reported, because
    // callers run it unconditionally and an empty std::function throws when called.
    ASSERT_TRUE(cancel);
    cancel();
    EXPECT_EQ(heard, 0);
}
