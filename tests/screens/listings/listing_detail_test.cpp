// The listing command center's rules: which actions it offers in which order, the price line and the
// payment summary of standard and pocket listings, and the screen loading a listing over a fake client.
#include "kivo/pages/status_pill.h"
#include "networks/listings/zelto_listing_api.h"
#include "screens/listings/listing_detail_screen.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

ZeltoListingItem detailListing(std::string_view json) {
    return ZeltoListingItem::fromJson(boost::json::parse(json).as_object());
}

std::string detailMedia(int images) {
    std::string media = "[";
    for (int index = 0; index < images; ++index) {
        media += std::string(index ? "," : "") + R"({"type":"image","url":"https://x/)" + std::to_string(index) + R"(.jpg"})";
    }
    return media + "]";
}

QStringList actionLabels(const ZeltoListingItem& item, bool busy = false) {
    QStringList labels;
    for (const auto& action : listing_detail::actions(item, busy)) {
        labels.push_back(action.label + (action.enabled ? QString() : QStringLiteral(" (off)")));
    }
    return labels;
}

class DetailFakeApi final : public ZeltoListingApi {
public:
    DetailFakeApi() : ZeltoListingApi(QStringLiteral("http://127.0.0.1:1"), QString()) {}
    QCoro::Task<ZeltoListingItem> listing(qint64 id) override {
        co_return detailListing(R"({"id":)" + std::to_string(id) +
                                R"(,"title":"Marina loft","status":"draft","price":1500000,"listing_type":"standard",)"
                                R"("selected_channels":["property_finder","bayut"],)"
                                R"("portal_publications":[{"portal_name":"property_finder","status":"live"}]})");
    }
};

}  // namespace

TEST(ListingDetail, ActionsInTheirOrder) {
    struct Case {
        std::string json;
        QStringList labels;
    };
    for (const Case& c : std::initializer_list<Case>{
             {R"({"status":"changes_requested","media":)" + detailMedia(3) + "}",
              {QStringLiteral("Edit and Resubmit"), QStringLiteral("Upload images")}},
             {R"({"status":"draft","media":)" + detailMedia(5) + "}", {QStringLiteral("Edit Listing"), QStringLiteral("Submit Application")}},
             {R"({"status":"pending_payment","payment_status":"paid","total_amount":1500,"media":)" + detailMedia(6) + "}",
              {QStringLiteral("Upload images")}},
             {R"({"status":"pending_payment","total_amount":1500,"media":)" + detailMedia(2) + "}",
              {QStringLiteral("Pay quoted cost"), QStringLiteral("Upload images")}},
         }) {
        EXPECT_EQ(actionLabels(detailListing(c.json)), c.labels) << c.json;
    }
    EXPECT_EQ(actionLabels(detailListing(R"({"status":"draft"})"), true),
              (QStringList{QStringLiteral("Edit Listing (off)"), QStringLiteral("Upload images (off)")}));
}

TEST(ListingDetail, PriceAndPaymentTexts) {
    const auto quoted = detailListing(R"({"status":"pending_payment","total_amount":1500,"currency":"USD"})");
    EXPECT_EQ(listing_detail::amountDue(quoted, false), QStringLiteral("USD 1500.00"));
    EXPECT_EQ(listing_detail::paymentAction(quoted, false), QStringLiteral("Payment is required before publication can continue."));
    EXPECT_EQ(listing_detail::priceLine(quoted, false), QStringLiteral("USD 1500"));
    const auto pocket = detailListing(R"({"status":"draft","listing_type":"pocket"})");
    EXPECT_EQ(listing_detail::priceLine(pocket, true), QString::fromLatin1(listing_detail::kPocketPriceText));
    EXPECT_EQ(listing_detail::amountDue(pocket, true), QString::fromLatin1(listing_detail::kPocketPriceText));
    EXPECT_EQ(listing_detail::paymentAction(pocket, true), QStringLiteral("Waiting for ZELTO to review and send the price."));
    EXPECT_EQ(listing_detail::paymentAction(detailListing(R"({"status":"published"})"), false),
              QStringLiteral("No payment action required right now."));
    EXPECT_EQ(listing_detail::countOrDash(0), QStringLiteral("-"));
    EXPECT_EQ(listing_detail::sizeOrDash(1200.4), QStringLiteral("1200 sqft"));
}

TEST(ListingDetail, TheScreenShowsTheLoadedListingAndItsActions) {
    ZeltoListingDetailScreen screen(std::make_shared<DetailFakeApi>(), 12);
    screen.resize(1200, 900);
    screen.show();
    for (int turn = 0; turn < 200 && screen.state().loading(); ++turn) {
        QTest::qWait(5);
    }
    ASSERT_TRUE(screen.state().item().has_value());
    auto* title = screen.findChild<QLabel*>(QStringLiteral("listing_detail_title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Marina loft"));
    auto* price = screen.findChild<QLabel*>(QStringLiteral("listing_detail_price"));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->text(), QStringLiteral("AED 1500000"));
    // Portal chips and publication rows by the portals' display names.
    QStringList pills;
    for (const StatusPill* pill : screen.findChildren<StatusPill*>()) {
        pills.push_back(pill->text());
    }
    EXPECT_TRUE(pills.contains(QStringLiteral("Property Finder"))) << pills.join(u'|').toStdString();
    EXPECT_TRUE(pills.contains(QStringLiteral("Bayut")));
    QStringList texts;
    for (const QLabel* label : screen.findChildren<QLabel*>()) {
        texts.push_back(label->text());
    }
    EXPECT_FALSE(texts.contains(QStringLiteral("Property finder"))) << "the key's cleaned-up form is not shown";
}
