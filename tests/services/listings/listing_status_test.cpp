// The listing status rules (keys, payment, images, changes, published), the primary action's order, the
// filters and sorts of filterListings with its search across neighbouring texts, and the pocket
// registry's stored text.
#include "services/listings/listing_formatting.h"
#include "services/listings/listing_status.h"
#include "services/listings/listing_validation.h"
#include "services/listings/pocket_registry.h"

#include "support/fakes/memory_preference_store.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

// Builds an item through the same JSON reader that real data uses, so a test names only the keys
// it needs. Malformed JSON makes parse throw, which fails the test at once.
ZeltoListingItem statusListing(std::string_view json) {
    return ZeltoListingItem::fromJson(boost::json::parse(json).as_object());
}

// Returns a JSON array with the images first and the videos after them; mediaOf(2, 1) gives two
// images and one video. The callers splice it into an object literal and add the closing brace
// themselves.
std::string mediaOf(int images, int videos = 0) {
    std::string media = "[";
    for (int index = 0; index < images + videos; ++index) {
        // A comma goes before every entry but the first, so an empty list stays valid as "[]". The
        // image type is in upper case, so these tests also rely on the type being matched without
        // regard to case.
        media += std::string(index ? "," : "") + (index < images ? R"({"type":"IMAGE","url":"u"})" : R"({"type":"video"})");
    }
    return media + "]";
}

// Keeps the order of the items, so one comparison checks both which listings passed and how they
// were sorted.
std::vector<qint64> idsOf(const std::vector<ZeltoListingItem>& items) {
    std::vector<qint64> ids;
    for (const auto& item : items) {
        ids.push_back(item.id);
    }
    return ids;
}

}  // namespace

TEST(ListingStatus, KeysPaymentImagesAndGroups) {
    using namespace listing_status;
    // The status has blanks and a capital, the payment status is in upper case: both must be
    // normalised before comparison. The listing is a draft and still falls under the paid filter,
    // which looks at the payment alone.
    const auto draft = statusListing(R"({"status":" Draft ","payment_status":"PAID"})");
    EXPECT_EQ(statusKey(draft), QStringLiteral("draft"));
    EXPECT_TRUE(isPaymentPaid(draft));
    EXPECT_TRUE(matchesFilter(draft, ZeltoListingFilter::paid));

    const auto quotedPaid = statusListing(R"({"status":"pending_payment","payment_status":"paid","total_amount":500})");
    // The status still says pending_payment and an amount is set, but the paid mark wins and
    // nothing is due.
    EXPECT_FALSE(requiresPayment(quotedPaid));
    EXPECT_TRUE(matchesFilter(quotedPaid, ZeltoListingFilter::paid));
    // Unpaid, yet with a total of 0 there is nothing to collect, so no payment is required.
    EXPECT_FALSE(requiresPayment(statusListing(R"({"status":"pending_payment","payment_status":"unpaid","total_amount":0})")));

    // Six images rule out a lack of images as the reason for needing action. The request for
    // changes comes from the review log, so the listing matches two filters at once.
    const auto reviewAsked = statusListing(
        R"({"status":"pending_review","review_logs":[{"action":"Changes_Requested"}],"media":)" + mediaOf(6) + "}");
    EXPECT_TRUE(matchesFilter(reviewAsked, ZeltoListingFilter::pendingReview));
    EXPECT_TRUE(matchesFilter(reviewAsked, ZeltoListingFilter::changesRequested));
    EXPECT_TRUE(needsAction(reviewAsked));

    EXPECT_TRUE(isPublishedOrReady(statusListing(R"({"status":"draft","portal_publications":[{"status":"Live"}]})")));
    // A portal's status ignores case but is not trimmed, unlike the listing's own status: "Live"
    // counts, " live" does not.
    EXPECT_FALSE(isPublishedOrReady(statusListing(R"({"status":"draft","portal_publications":[{"status":" live"}]})")));
    EXPECT_EQ(imageCount(statusListing(R"({"media":[{"type":"image"},{"type":"IMAGE"},{"type":"video"}]})")), 2);
    // Five images are enough; the need for images ends at 5, not above it.
    EXPECT_FALSE(needsImages(statusListing(R"({"media":)" + mediaOf(5) + "}")));
    EXPECT_TRUE(isPocket(statusListing(R"({"listing_type":" POCKET "})")));
}

TEST(ListingStatus, PrimaryActionFollowsItsOrder) {
    struct Case {
        std::string json;
        const char* label;
    };
    // A draft with 3 images is told to add images before it may submit, but pending payment comes
    // first: with only 2 images it still says "Pay now". A pending review with a logged request
    // for changes keeps "View details", because the edit label follows the status and not the log.
    for (const Case& c : std::initializer_list<Case>{
             {R"({"status":"draft","media":)" + mediaOf(3) + "}", "Add images"},
             {R"({"status":"draft","media":)" + mediaOf(5) + "}", "Submit"},
             {R"({"status":"pending_payment","total_amount":1500,"media":)" + mediaOf(2) + "}", "Pay now"},
             {R"({"status":"changes_requested","media":)" + mediaOf(5) + "}", "Edit & resubmit"},
             {R"({"status":"pending_review","review_logs":[{"action":"changes_requested"}],"media":)" + mediaOf(5) + "}",
              "View details"},
             {R"({"status":"published","media":)" + mediaOf(7, 1) + "}", "View details"},
         }) {
        EXPECT_EQ(listing_status::primaryActionLabel(statusListing(c.json)), QLatin1String(c.label)) << c.json;
    }
}

TEST(ListingStatus, DisplayTexts) {
    using namespace listing_status;
    // Without title and reference the fallback is a fixed text; the id is not used here, though
    // displayReference turns it into #42.
    EXPECT_EQ(displayTitle(statusListing(R"({"id":42})")), QStringLiteral("Untitled listing"));
    // A title of blanks counts as missing, and the reference that replaces it is trimmed.
    EXPECT_EQ(displayTitle(statusListing(R"({"title":"  ","reference":" ZL-1 "})")), QStringLiteral("ZL-1"));
    EXPECT_EQ(displayReference(statusListing(R"({"id":42})")), QStringLiteral("#42"));
    EXPECT_EQ(displayLocation(statusListing(R"({"id":3,"emirate":"Dubai","community":"  "})")), QStringLiteral("Dubai /")) << "the line keeps the blank community untrimmed";
    // With no other part to show, a blank community does not count as a location and the line
    // falls back to the id.
    EXPECT_EQ(displayLocation(statusListing(R"({"id":3,"community":"  "})")), QStringLiteral("#3"));
    EXPECT_EQ(normalizedPaymentLabel(statusListing(R"({"payment_status":"partially_paid"})")), QStringLiteral("partially paid"));
    EXPECT_EQ(normalizedPaymentLabel(statusListing("{}")), QStringLiteral("Not paid"));
    EXPECT_TRUE(canSubmitForReview(statusListing(R"({"status":"Changes_Requested"})")));
    EXPECT_FALSE(canSubmitForReview(statusListing(R"({"status":"pending_review"})")));
}

TEST(ListingFilters, FilterSearchAndSort) {
    // The ids are out of order on purpose, so a sort that does nothing cannot pass. Listings 12
    // and 7 have no media, 9 has six images and 4 has five.
    const std::vector<ZeltoListingItem> items{
        statusListing(R"({"id":9,"title":"Sea view","community":"Dubai Marina","price":900,"quality_score":70,"status":"draft","media":)" +
                      mediaOf(6) + "}"),
        statusListing(R"({"id":12,"title":"Villa","community":"Arabian Ranches","price":5000,"quality_score":40,"status":"draft"})"),
        statusListing(R"({"id":4,"title":"Loft","building_name":"Marina Gate","price":2000,"quality_score":90,"status":"published","media":)" +
                      mediaOf(5) + "}"),
        statusListing(R"({"id":7,"title":"Studio","developer":"Emaar","purpose":"rent","price":100,"status":"pending_review"})"),
    };
    // Newest means the highest id first; the items carry no date.
    EXPECT_EQ(idsOf(filterListings(items, ZeltoListingFilter::all, {}, ZeltoListingSort::newest)), (std::vector<qint64>{12, 9, 7, 4}));
    // The query is trimmed and case is ignored. Listing 9 matches by its community, listing 4 by
    // its building name.
    EXPECT_EQ(idsOf(filterListings(items, ZeltoListingFilter::all, QStringLiteral("  MARINA "), ZeltoListingSort::newest)),
              (std::vector<qint64>{9, 4}));
    EXPECT_EQ(idsOf(filterListings(items, ZeltoListingFilter::all, QStringLiteral("emaar studio"), ZeltoListingSort::newest)),
              std::vector<qint64>{}) << "texts join in their order: developer comes after the title";
    EXPECT_EQ(idsOf(filterListings(items, ZeltoListingFilter::all, QStringLiteral("studio  emaar"), ZeltoListingSort::newest)),
              std::vector<qint64>{}) << "a single space joins the texts";
    EXPECT_EQ(idsOf(filterListings(items, ZeltoListingFilter::all, QStringLiteral("rent"), ZeltoListingSort::newest)),
              std::vector<qint64>{7});
    // The listings without media, 12 and 7, stay; 4 is left out because its five images just meet
    // the minimum.
    EXPECT_EQ(idsOf(filterListings(items, ZeltoListingFilter::needImages, {}, ZeltoListingSort::newest)), (std::vector<qint64>{12, 7}));
    // A query of one blank filters nothing out, so both drafts remain, at 900 and 5000.
    EXPECT_EQ(idsOf(filterListings(items, ZeltoListingFilter::draft, QStringLiteral(" "), ZeltoListingSort::lowestPrice)),
              (std::vector<qint64>{9, 12}));
    EXPECT_EQ(idsOf(filterListings(items, ZeltoListingFilter::all, {}, ZeltoListingSort::highestPrice)), (std::vector<qint64>{12, 4, 9, 7}));
    // Only the first place is compared, because listing 7 has no quality score; 4 leads with 90.
    EXPECT_EQ(idsOf(filterListings(items, ZeltoListingFilter::all, {}, ZeltoListingSort::highestQuality)).front(), 4);
    // The two listings without images come first, so 7 moves ahead of 9. Within each group the
    // higher id still leads: 12 before 7, then 9 before 4.
    EXPECT_EQ(idsOf(filterListings(items, ZeltoListingFilter::all, {}, ZeltoListingSort::needsActionFirst)),
              (std::vector<qint64>{12, 7, 9, 4}));
    EXPECT_EQ(idsOf(filterListings(items, ZeltoListingFilter::publishedReady, {}, ZeltoListingSort::newest)), std::vector<qint64>{4});
    EXPECT_EQ(items.front().id, 9) << "the given list is not changed";
}

// One value for the computer: garbage parts are dropped on the next write, an id of 0 writes nothing, and
// whoever is signed in reads the same ids.
TEST(PocketRegistry, ReadsAndAddsOneValueForTheComputer) {
    fakes::MemoryPreferenceStore store;
    const QString key = QStringLiteral("zelto_pocket_listing_ids");
    // One text with each kind of damage: a blank before 7, a word, an empty part, a negative
    // number and a repeated 12. What remains is 12 and 7, in order of first appearance.
    ASSERT_TRUE(store.setText(key, QStringLiteral("12, 7,word,,-3,12")));
    EXPECT_EQ(ZeltoPocketRegistry::ids(store), (QList<qint64>{12, 7}));
    // 7 is already listed, yet the call still writes, and that write replaces the damaged text
    // with "12,7".
    EXPECT_TRUE(ZeltoPocketRegistry::add(store, 7));
    EXPECT_EQ(store.getText(key), QStringLiteral("12,7"));
    // A new id goes to the end, so the stored order is the order of adding.
    EXPECT_TRUE(ZeltoPocketRegistry::add(store, 9));
    EXPECT_EQ(store.getText(key), QStringLiteral("12,7,9"));
    // True is returned although nothing is stored, so the result does not tell a caller that the
    // id was added.
    EXPECT_TRUE(ZeltoPocketRegistry::add(store, 0));
    EXPECT_EQ(store.getText(key), QStringLiteral("12,7,9")) << "an id of 0 writes nothing";
    EXPECT_TRUE(ZeltoPocketRegistry::isPocket(store, 9));
    ASSERT_TRUE(store.setText(key, QStringLiteral("0,x")));
    EXPECT_FALSE(ZeltoPocketRegistry::isPocket(store, 0)) << "an id below 1 is never a pocket listing";
    // A value of blanks only reads as no ids, not as one broken id.
    ASSERT_TRUE(store.setText(key, QStringLiteral("   ")));
    EXPECT_TRUE(ZeltoPocketRegistry::ids(store).isEmpty());
}

// The ids an earlier version kept for the signed-in account stand in until the computer's value is first
// written, and the first addition carries them into it: none is lost on the way.
TEST(PocketRegistry, TheAccountsEarlierIdsCarryIntoTheComputersValue) {
    fakes::MemoryPreferenceStore store;
    // The account's key is the computer's key followed by a colon and the account id. The
    // computer's own key is left unset here, because that is the condition for falling back to
    // this one.
    ASSERT_TRUE(store.setText(QStringLiteral("zelto_pocket_listing_ids:42"), QStringLiteral("5,8")));
    EXPECT_EQ(ZeltoPocketRegistry::ids(store, 42), (QList<qint64>{5, 8}));
    EXPECT_TRUE(ZeltoPocketRegistry::isPocket(store, 8, 42));
    EXPECT_TRUE(ZeltoPocketRegistry::ids(store, 7).isEmpty()) << "another account's ids are not this one's";
    // The addition starts from the ids that account 42 sees, 5 and 8, and appends 11. Starting
    // from the empty computer value would have stored 11 alone.
    EXPECT_TRUE(ZeltoPocketRegistry::add(store, 11, 42));
    EXPECT_EQ(store.getText(QStringLiteral("zelto_pocket_listing_ids")), QStringLiteral("5,8,11"));
    // Account 7 saw nothing a few lines above and now sees all three ids: once the computer's
    // value exists, the account argument no longer changes the result.
    EXPECT_EQ(ZeltoPocketRegistry::ids(store, 7), (QList<qint64>{5, 8, 11})) << "from then on one value for the computer";
}

TEST(ListingFormatting, MoneyLabelsAndWidths) {
    // The defaults are AED and no decimals. Zero is printed as an amount, not as a dash.
    EXPECT_EQ(ZeltoListingFormatting::money(0), QStringLiteral("AED 0"));
    EXPECT_EQ(ZeltoListingFormatting::money(0, QStringLiteral("USD")), QStringLiteral("USD 0"));
    EXPECT_EQ(ZeltoListingFormatting::money(7), QStringLiteral("AED 7"));
    EXPECT_EQ(ZeltoListingFormatting::money(12.5, QStringLiteral("AED"), 2), QStringLiteral("AED 12.50"));
    // No thousands separators are inserted, however long the number.
    EXPECT_EQ(ZeltoListingFormatting::money(18500000), QStringLiteral("AED 18500000"));
    EXPECT_EQ(ZeltoListingFormatting::label(QStringLiteral("  ")), QStringLiteral("-"));
    EXPECT_EQ(ZeltoListingFormatting::label(QStringLiteral(" partly_furnished ")), QStringLiteral("partly furnished"));
    struct Case {
        int window;
        bool desktop;
        std::optional<int> cap;
    };
    // The rows sit on both sides of each breakpoint. Below 700 there is no cap, from 700 it is
    // 900, and from 1100 it is the window less 48: 1100 gives 1052, 1279 gives 1231. At 1280 it
    // jumps to 1440, wider than the window itself.
    for (const Case& c : std::initializer_list<Case>{
             {699, false, std::nullopt}, {700, false, 900}, {1099, false, 900}, {1100, true, 1052},
             {1279, true, 1231}, {1280, true, 1440}, {1600, true, 1680}}) {
        EXPECT_EQ(listing_layout::isDesktop(c.window), c.desktop) << c.window;
        EXPECT_EQ(listing_layout::maxContentWidth(c.window), c.cap) << c.window;
    }
    // Half of the excess plus the base padding: (1100 - 900) / 2 + 16 = 116. At 800 the window is
    // narrower than the cap, so the excess counts as 0 and not as -50.
    EXPECT_EQ(listing_layout::sidePadding(1100, 900), 116);
    EXPECT_EQ(listing_layout::sidePadding(800, 900), 16);
    // The 16 follows the UI scale; the half excess does not.
    EXPECT_EQ(listing_layout::sidePadding(1100, 900, 1.25), 120);
    // Without a cap there is no excess to share out, only the scaled base: 16 * 1.25 = 20.
    EXPECT_EQ(listing_layout::sidePadding(800, std::nullopt, 1.25), 20);
    // The upper ends belong to the smaller count: 650 is still one column and 1040 still two.
    for (const auto& [width, columns] : std::initializer_list<std::pair<int, int>>{{650, 1}, {651, 2}, {1040, 2}, {1041, 3}}) {
        EXPECT_EQ(listing_layout::listColumns(width), columns) << width;
    }
}

TEST(ListingValidation, StoredListingRows) {
    // Exactly 250 characters, the minimum, as are the five images below, so this item passes with
    // nothing to spare.
    const std::string description(250, 'x');
    const auto complete = statusListing(R"({"title":"Two bedroom with a marina view","description":")" + description +
                                        R"(","price":1500000,"size_sqft":1200,"community":"Dubai Marina","selected_channels":["bayut"],"media":)" +
                                        mediaOf(5) + "}");
    EXPECT_TRUE(ZeltoListingValidation::canSubmitItem(complete, false));
    // Most keys are left out, so the rows show how missing data reads. The title is trimmed before
    // counting, giving 5/20.
    const auto rows = ZeltoListingValidation::forItem(statusListing(R"({"title":" Short ","selected_portal_fee_ids":[3],"media":)" + mediaOf(2) + "}"), false);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], (ZeltoListingValidation::Row{QStringLiteral("Title minimum 20 characters"), false, QStringLiteral("5/20")}));
    EXPECT_EQ(rows[2].detail, QStringLiteral("2/5"));
    // A missing price reads as 0 and is still shown as an amount.
    EXPECT_EQ(rows[3], (ZeltoListingValidation::Row{QStringLiteral("Price greater than 0"), false, QStringLiteral("AED 0")}));
    EXPECT_EQ(rows[5].detail, QStringLiteral("-"));
    EXPECT_TRUE(rows[6].ok) << "a portal fee counts as a channel";
    // The fee id is enough to meet the row, but it brings no channel name, so the detail stays a
    // dash.
    EXPECT_EQ(rows[6].detail, QStringLiteral("-"));
    // A pocket listing is sent without a price: its price row counts as met.
    auto pocket = complete;
    pocket.price = 0;
    // The same item gives both results: the flag passed in decides whether a missing price is
    // accepted, since the item itself names no listing type.
    EXPECT_FALSE(ZeltoListingValidation::canSubmitItem(pocket, false));
    EXPECT_TRUE(ZeltoListingValidation::canSubmitItem(pocket, true));
}
