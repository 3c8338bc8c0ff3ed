// The listing command center's rules: which actions it offers in which order, the price line and the
// payment summary of standard and pocket listings, and the screen loading a listing over a fake client.
#include "kivo/pages/status_pill.h"
#include "locale/app_language.h"
#include "networks/listings/zelto_listing_api.h"
#include "screens/listings/listing_detail_screen.h"
#include "screens/listings/listing_hero_pictures.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

// Each test writes its listing as JSON and sends it through the item's own fromJson, so the rules
// are checked on parsed data. Malformed text and a top-level value that is not an object both
// throw here. The parsed value is a temporary that ends with this statement.
ZeltoListingItem detailListing(std::string_view json) {
    return ZeltoListingItem::fromJson(boost::json::parse(json).as_object());
}

// The comma goes in front of every entry but the first, which keeps the array valid for any count:
// 0 gives "[]", and 2 gives entries ending in 0.jpg and 1.jpg with one comma between them.
std::string detailMedia(int images) {
    std::string media = "[";
    for (int index = 0; index < images; ++index) {
        media += std::string(index ? "," : "") + R"({"type":"image","url":"https://x/)" + std::to_string(index) + R"(.jpg"})";
    }
    return media + "]";
}

// Folds label and enabled flag into one string, so a single list comparison checks wording, order
// and state together. A disabled edit action reads "Edit Listing (off)".
QStringList actionLabels(const ZeltoListingItem& item, bool busy = false) {
    QStringList labels;
    for (const auto& action : listing_detail::actions(item, busy)) {
        labels.push_back(action.label + (action.enabled ? QString() : QStringLiteral(" (off)")));
    }
    return labels;
}

// Answers one fixed draft for whatever id is asked and echoes that id back. The JSON leaves out
// currency, media, permit and payment fields on purpose for the screen tests below, which expect
// the texts shown when these are absent.
class DetailFakeApi final : public ZeltoListingApi {
public:
    DetailFakeApi() : ZeltoListingApi(QStringLiteral("http://127.0.0.1:1"), QString()) {}
    QCoro::Task<ZeltoListingItem> listing(qint64 id) override {
        // Both portals are selected but just property_finder has a publication, so "Bayut" can
        // reach the screen through the selected channels alone, while "live" comes from the
        // publication row.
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
    // With no payment step involved, the picture count picks the second action: 3 pictures still
    // ask for more, 5 allow the submit. A paid listing loses its pay action, and an unpaid one
    // puts paying first. The list type is spelled out because nested braces give the loop nothing
    // to deduce Case from.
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
    // Busy keeps the actions in the list and switches them off. This draft has no media, so its
    // second action is the upload and not the submit.
    EXPECT_EQ(actionLabels(detailListing(R"({"status":"draft"})"), true),
              (QStringList{QStringLiteral("Edit Listing (off)"), QStringLiteral("Upload images (off)")}));
}

TEST(ListingDetail, PriceAndPaymentTexts) {
    // The listing has a total but no price, so both texts below draw on the total of 1500. They
    // format it differently: the amount due has two decimals, the price line has none.
    const auto quoted = detailListing(R"({"status":"pending_payment","total_amount":1500,"currency":"USD"})");
    EXPECT_EQ(listing_detail::amountDue(quoted, false), QStringLiteral("USD 1500.00"));
    EXPECT_EQ(listing_detail::paymentAction(quoted, false), QStringLiteral("Payment is required before publication can continue."));
    EXPECT_EQ(listing_detail::priceLine(quoted, false), QStringLiteral("USD 1500"));
    const auto pocket = detailListing(R"({"status":"draft","listing_type":"pocket"})");
    // Compared with the constant and not with a copy of its words, so rewording the text needs no
    // change here. A pocket listing without a quote shows it as price and as amount due.
    EXPECT_EQ(listing_detail::priceLine(pocket, true), QString::fromLatin1(listing_detail::kPocketPriceText));
    EXPECT_EQ(listing_detail::amountDue(pocket, true), QString::fromLatin1(listing_detail::kPocketPriceText));
    EXPECT_EQ(listing_detail::paymentAction(pocket, true), QStringLiteral("Waiting for ZELTO to review and send the price."));
    EXPECT_EQ(listing_detail::paymentAction(detailListing(R"({"status":"published"})"), false),
              QStringLiteral("No payment action required right now."));
    // Zero counts as not given and becomes a dash. The size loses its fraction, 1200.4 becoming
    // 1200.
    EXPECT_EQ(listing_detail::countOrDash(0), QStringLiteral("-"));
    EXPECT_EQ(listing_detail::sizeOrDash(1200.4), QStringLiteral("1200 sqft"));
}

TEST(ListingDetail, TheScreenShowsTheLoadedListingAndItsActions) {
    ZeltoListingDetailScreen screen(std::make_shared<DetailFakeApi>(), 12);
    screen.resize(1200, 900);
    screen.show();
    // Loading finishes through the event loop, so the test has to keep it running. It gives up
    // after 200 turns of 5 ms, about one second, and leaves earlier once loading ends.
    for (int turn = 0; turn < 200 && screen.state().loading(); ++turn) {
        QTest::qWait(5);
    }
    ASSERT_TRUE(screen.state().item().has_value());
    auto* title = screen.findChild<QLabel*>(QStringLiteral("listing_detail_title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Marina loft"));
    auto* price = screen.findChild<QLabel*>(QStringLiteral("listing_detail_price"));
    ASSERT_NE(price, nullptr);
    // The fake names no currency, so AED is the fallback, and the amount is written without
    // grouping separators.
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
    // The list compares whole strings and minds the case, so the correct "Property Finder" with a
    // capital F does not trip this check.
    EXPECT_FALSE(texts.contains(QStringLiteral("Property finder"))) << "the key's cleaned-up form is not shown";
}

// Each action button carries its own mark: a card to pay, a pencil to edit, a camera to add pictures and
// a paper plane to submit.
TEST(ListingDetail, EachActionHasItsIcon) {
    QStringList icons;
    // Neither listing has pictures, so each contributes its own first action followed by the
    // upload. That is why add_a_photo appears twice in the expected list.
    for (const auto* json : {R"({"status":"pending_payment","total_amount":1500})", R"({"status":"draft"})"}) {
        for (const auto& action : listing_detail::actions(detailListing(json), false)) {
            icons.push_back(action.icon);
        }
    }
    EXPECT_EQ(icons, (QStringList{QStringLiteral("credit_card"), QStringLiteral("add_a_photo"), QStringLiteral("edit"),
                                  QStringLiteral("add_a_photo")}));
    const auto ready = detailListing(R"({"status":"draft","media":)" + detailMedia(5) + "}");
    // Five pictures turn the draft's last action from upload into submit, so back() is the submit
    // button.
    EXPECT_EQ(listing_detail::actions(ready, false).back().icon, QStringLiteral("send"));
}

// The picture area holds one page per picture; a drag of at least the swipe distance towards the start
// edge brings the next page (the other way in Arabic), a shorter one nothing, and the arrow keys follow
// the reading direction within the pages.
TEST(ListingDetail, TheHeroPicturesTurnByDragAndKeys) {
    const QStringList addresses{QStringLiteral("http://127.0.0.1:1/a.jpg"), QStringLiteral("http://127.0.0.1:1/b.jpg"),
                                QStringLiteral("http://127.0.0.1:1/c.jpg")};
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        ZeltoListingHeroPictures pictures(addresses, 210);
        pictures.setLayoutDirection(direction);
        pictures.resize(400, 210);
        pictures.show();
        ASSERT_EQ(pictures.count(), 3);
        // Lets the resize and the first layout take effect before the page widths are read.
        QApplication::processEvents();
        // Direct children are taken to be the pages, so another direct child widget in the picture
        // area would have to be 400 wide as well or this loop fails.
        for (const auto* page : pictures.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            EXPECT_EQ(page->width(), 400) << "each picture covers the whole area, not a square of its height";
        }
        // The sign of a drag that leads to the next page: leftwards (-1) when reading left to
        // right, rightwards (+1) in Arabic. Multiplying by it lets the same steps run for both
        // directions.
        const int toNext = direction == Qt::LeftToRight ? -1 : 1;
        // No move event is sent, so the turn has to follow from the distance between press and
        // release. Starting at 200 in a 400 wide area keeps a drag of 120 inside it, between 80
        // and 320.
        const auto drag = [&](int dx) {
            QTest::mousePress(&pictures, Qt::LeftButton, {}, QPoint(200, 100));
            QTest::mouseRelease(&pictures, Qt::LeftButton, {}, QPoint(200 + dx, 100));
        };
        // One pixel below the limit, so this fails if the limit is lowered by even one.
        drag(toNext * (ZeltoListingHeroPictures::kSwipeDistance - 1));
        EXPECT_EQ(pictures.current(), 0) << "a short drag turns nothing";
        drag(toNext * 120);
        EXPECT_EQ(pictures.current(), 1);
        drag(-toNext * 120);
        EXPECT_EQ(pictures.current(), 0);
        drag(-toNext * 120);
        EXPECT_EQ(pictures.current(), 0) << "no page before the first";
        // The arrow that points to the next page swaps with the direction. End goes to the last
        // index, 2, which the description counts from one as "3/3".
        QTest::keyClick(&pictures, direction == Qt::LeftToRight ? Qt::Key_Right : Qt::Key_Left);
        EXPECT_EQ(pictures.current(), 1);
        QTest::keyClick(&pictures, Qt::Key_End);
        EXPECT_EQ(pictures.current(), 2);
        EXPECT_EQ(pictures.accessibleDescription(), QStringLiteral("3/3"));
    }
    // Without pictures there is no page to turn, so the area must not take the keyboard focus
    // either.
    ZeltoListingHeroPictures none({}, 210);
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(none.focusPolicy(), Qt::NoFocus);
}

// In Arabic the rows' titles are Arabic while their values stay as the listing and the system write them.
TEST(ListingDetail, RowValuesReadTheSameInBothLanguages) {
    // The language lives in two process-wide places, and both are set before the screen is built.
    app_language::set(u"ar");
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    {
        ZeltoListingDetailScreen screen(std::make_shared<DetailFakeApi>(), 12);
        screen.resize(1200, 900);
        screen.show();
        for (int turn = 0; turn < 200 && screen.state().loading(); ++turn) {
            QTest::qWait(5);
        }
        ASSERT_TRUE(screen.state().item().has_value());
        QStringList texts;
        for (const QLabel* label : screen.findChildren<QLabel*>()) {
            texts.push_back(label->text());
        }
        // These texts follow from the fake's listing: no media, no permit, status draft without a
        // payment status, and one live publication. They are read as UTF-8 because the bullet is
        // not an ASCII character.
        for (const char* written : {"No listing images yet.", "No permit record returned yet.", "draft • Not paid", "live",
                                    "No payment action required right now."}) {
            EXPECT_TRUE(texts.contains(QString::fromUtf8(written))) << written << "\n" << texts.join(u'|').toStdString();
        }
        EXPECT_TRUE(texts.contains(QString::fromUtf8("المرجع"))) << "titles follow the language";
    }
    // The block above has already destroyed the screen, so going back to English for the following
    // tests rebuilds nothing.
    app_language::set(u"en");
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}
