// The listing configuration reader, the activity rule, the pricing total and the portal-key helpers.
#include "models/listings/listing_config.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

// Parsing, taking the top-level object and reading the record happen in one expression. Nothing is
// caught here, so an exception from any of these steps reaches the calling test;
// MalformedListsFailTheRead depends on that.
ZeltoListingConfigData readConfig(std::string_view json) {
    return ZeltoListingConfigData::fromJson(json_read::asObject(json_read::parse(json)));
}

// Sets just the three fields that portal inference is tested with. The rest keep the struct's
// defaults, which is why the grouping test fills in the name and the active flag itself.
ZeltoListingPaidOption option(const QString& code, const QString& type = {}, const QString& portalName = {}) {
    ZeltoListingPaidOption paid;
    paid.code = code;
    paid.type = type;
    paid.portalName = portalName;
    return paid;
}

// Reduces options to their codes in the order given, so one comparison checks both membership and
// order. An option without a code adds an empty string instead of being skipped.
QStringList keys(const std::vector<ZeltoListingPaidOption>& options) {
    QStringList out;
    for (const auto& paid : options) {
        out.append(paid.code);
    }
    return out;
}

}  // namespace

using listing_config::extractPricingTotal;
using listing_portals::inferPortalFromOption;
using listing_portals::normalizePortalKey;
using listing_portals::portalDisplayName;

TEST(ListingConfig, ReadsPackagesFromDataWithTolerantValues) {
    // The packages sit under "data" here, while the other tests put their lists at the top level;
    // both forms must be read.
    const auto config = readConfig(R"({"data":{"packages":[{"id":"7","label":"Gold","price":"1500"},)"
                                   R"({"id":12.0,"name":null,"label":"Silver","price":"x","duration_days":"60"}]}})");
    ASSERT_EQ(config.packages.size(), 2U);
    EXPECT_EQ(config.packages[0].id, 7);
    EXPECT_EQ(config.packages[0].name, QStringLiteral("Gold"));
    EXPECT_EQ(config.packages[0].price, 1500);
    // The first package has no "duration_days", so 30 is the default. The second sends "60" as
    // text and that replaces it.
    EXPECT_EQ(config.packages[0].durationDays, 30);
    EXPECT_EQ(config.packages[1].id, 0) << "12.0 is not a whole number";
    EXPECT_EQ(config.packages[1].name, QStringLiteral("Silver")) << "a null name falls to the label";
    // A price that is not a number, here "x", reads as 0 and does not fail the package.
    EXPECT_EQ(config.packages[1].price, 0);
    EXPECT_EQ(config.packages[1].durationDays, 60);
    // With no "channels" in the answer the list still holds "zelto", so callers do not get an
    // empty list.
    EXPECT_EQ(config.channels, QStringList{QStringLiteral("zelto")});
    EXPECT_TRUE(config.addons.empty());
}

// An option stays unless a value speaks against it: a missing, null or blank one does not. Texts
// are trimmed and compared without case, so " Disabled " drops the option, while
// "pending_approval" and "yes" keep it. Among the numbers, 1.0 keeps it, and 0 and 2 drop it. A
// null "active" hands the decision to "is_active".
TEST(ListingConfig, ActivityRuleDropsInactiveOptions) {
    const struct {
        const char* activity;
        bool kept;
    } rows[] = {
        {R"("active":"inactive")", false}, {R"("status":"pending_approval")", true}, {R"("active":0)", false},
        {R"("active":1.0)", true},         {R"("active":2)", false},                 {"", true},
        {R"("active":null,"is_active":false)", false}, {R"("is_active":" Disabled ")", false},
        {R"("status":"")", true},          {R"("active":"yes")", true},               {R"("active":true)", true},
    };
    for (const auto& row : rows) {
        // The comma is added only when the row has text. For the empty row, activity[0] is the
        // string's terminator and counts as false; a comma there would leave `"code":"x",}`, which
        // is not valid JSON.
        const std::string json = std::string(R"({"addons":[{"id":1,"code":"x")") +
                                 (row.activity[0] ? "," : "") + row.activity + "}]}";
        EXPECT_EQ(readConfig(json).addons.size(), row.kept ? 1U : 0U) << row.activity;
    }
}

TEST(ListingConfig, MalformedListsFailTheRead) {
    // Single values are read leniently, but a list of the wrong shape is an error: an object or a
    // text in its place, or an entry that is not an object, throws.
    for (const char* json : {R"({"packages":{"id":1}})", R"({"addons":[1]})", R"({"portal_fees":"x"})",
                             R"({"channels":"bayut"})"}) {
        EXPECT_THROW(readConfig(json), json_read::JsonReadError) << json;
    }
    // Null counts as a list that was not sent, so it must not throw like the wrong shapes above.
    EXPECT_NO_THROW(readConfig(R"({"packages":null,"addons":null})"));
}

TEST(ListingConfig, ChannelsAndSelectorList) {
    const auto config = readConfig(R"({"channels":["Bayut",""," property finder "],)"
                                   R"("portal_fees":[{"id":4,"code":"dubizzle_top_spot"}]})");
    // "zelto" comes first although it was not sent, the blank entry is dropped, and " property
    // finder " becomes "property_finder". "dubizzle" is not among the channels sent; it is
    // inferred from the fee code "dubizzle_top_spot".
    EXPECT_EQ(config.channels, (QStringList{"zelto", "bayut", "property_finder", "dubizzle"}));
    // The selector leaves out "zelto" and has its own order: "dubizzle" now stands before
    // "property_finder", the reverse of their order in config.channels.
    EXPECT_EQ(listing_portals::portalListForSelector(config), (QStringList{"bayut", "dubizzle", "property_finder"}));
}

TEST(ListingPortals, NormalizesKeysAndNamesPortals) {
    // Spaces, hyphens and underscores all count as separators. A run of them shrinks to one
    // underscore and those at the ends go, so the " - " inside the last text becomes a single "_".
    for (const char* text : {"Property Finder", "property-finder", "  PROPERTY__FINDER  ", "_property - finder_"}) {
        EXPECT_EQ(normalizePortalKey(QString::fromUtf8(text)), QStringLiteral("property_finder")) << text;
    }
    // Blank text gives an empty key, and the display name below turns an empty key into "Portal".
    EXPECT_EQ(normalizePortalKey(QStringLiteral("   ")), QString());
    EXPECT_EQ(portalDisplayName(QStringLiteral("top_listings")), QStringLiteral("Top Listings"));
    EXPECT_EQ(portalDisplayName(QString()), QStringLiteral("Portal"));
    // Known portals have a fixed name, found whatever the case of the key; an unknown key such as
    // "top_listings" is turned into words instead.
    EXPECT_EQ(portalDisplayName(QStringLiteral("Zelto")), QStringLiteral("ZELTO Pocket Listing"));
    EXPECT_EQ(listing_portals::portalDescription(QStringLiteral("bayut")), QStringLiteral("Prepare listing for Bayut."));
    EXPECT_EQ(listing_portals::portalDescription(QStringLiteral("acme")),
              QStringLiteral("Prepare listing for this portal."));
    // Each portal's own mark; any other portal, and none, the globe.
    const std::pair<const char*, const char*> icons[] = {{"zelto", "home_work"},     {"Property Finder", "travel_explore"},
                                                         {"bayut", "apartment"},     {"dubizzle", "storefront"},
                                                         {"", "public"},             {"acme", "public"}};
    // "Property Finder" is passed as a display text, not as a key, so the icon lookup has to
    // normalize what it gets.
    for (const auto& [key, icon] : icons) {
        EXPECT_EQ(listing_portals::portalIconName(QString::fromUtf8(key)), QString::fromUtf8(icon)) << key;
    }
}

// A portal name wins over the code: "property_finder" with the name "Dubizzle" gives "dubizzle".
// Otherwise the code decides. "acme_premium" and, with type "30", "acme_hot_30" come down to
// "acme", but "acme_gold" stays whole, while the hyphen in "acme-gold" does separate the portal.
// With neither a name nor a code the result is empty.
TEST(ListingPortals, InfersThePortalOfAnOption) {
    const struct {
        const char* code;
        const char* type;
        const char* portalName;
        const char* portal;
    } rows[] = {
        {"bayut_featured", "", "", "bayut"},   {"Bayut-Premium", "", "", "bayut"}, {"acme-gold", "", "", "acme"},
        {"acme_gold", "", "", "acme_gold"},    {"acme_premium", "", "", "acme"}, {"acme_hot_30", "30", "", "acme"},
        {"property_finder", "", "Dubizzle", "dubizzle"}, {"", "", "", ""},       {"photos", "", "", "photos"},
        {"zelto_boost", "", "", "zelto"},      {"dubizzle_top_spot", "", "", "dubizzle"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(inferPortalFromOption(option(row.code, row.type, row.portalName)), QString::fromUtf8(row.portal))
            << row.code;
    }
}

TEST(ListingPortals, GroupsAndFiltersOptions) {
    // Active unless told otherwise, so the one inactive option stands out in the list below.
    auto fee = [](const char* code, const char* name, bool active = true) {
        auto paid = option(QString::fromUtf8(code));
        paid.name = QString::fromUtf8(name);
        paid.active = active;
        return paid;
    };
    // The options are in neither portal nor name order, so the orders checked below come from the
    // functions and not from the input.
    const std::vector<ZeltoListingPaidOption> options{
        fee("dubizzle_hot", "b"), fee("zelto_prep", "z"), fee("bayut_featured", "b2"), fee("", "global"),
        fee("bayut_premium", "a1"), fee("bayut_hot", "inactive", false)};
    const auto groups = listing_portals::groupPaidOptionsByPortal(options);
    // Six options make three groups: the one without a code belongs to no portal, the inactive
    // "bayut_hot" is dropped, and the two remaining Bayut options share a group. The assertion
    // stops the test before the indexing below could run past the end.
    ASSERT_EQ(groups.size(), 3U);
    // "zelto" leads although a Dubizzle option comes first in the input.
    EXPECT_EQ(groups[0].first, QStringLiteral("zelto"));
    EXPECT_EQ(groups[1].first, QStringLiteral("bayut"));
    EXPECT_EQ(keys(groups[1].second), (QStringList{"bayut_premium", "bayut_featured"})) << "sorted by name";
    EXPECT_EQ(groups[2].first, QStringLiteral("dubizzle"));
    // Unlike the grouping, this filter keeps the input order, so "bayut_featured" comes first
    // again. The portal is matched after normalizing, and the inactive option is left out here
    // too.
    EXPECT_EQ(keys(listing_portals::optionsForPortal(options, QStringLiteral("Bayut"))),
              (QStringList{"bayut_featured", "bayut_premium"}));
    // An option is global when no portal can be inferred for it. The expected value is a list with
    // one empty code, not an empty list.
    EXPECT_EQ(keys(listing_portals::globalPaidOptions(options)), QStringList{QString()});

    ZeltoListingConfigData config;
    // The fees are set directly, without the JSON reader, so the selector's portals can come only
    // from the fee codes or the struct's defaults.
    config.portalFees = options;
    EXPECT_FALSE(listing_portals::portalListForSelector(config).contains(QStringLiteral("zelto")));
    EXPECT_EQ(listing_portals::portalListForSelector(config), (QStringList{"bayut", "dubizzle"}));
}

TEST(ListingConfig, ExtractsThePricingTotal) {
    // Null and empty text pass the search on to the next key, so "total":"" yields the amount 980.
    // A number ends it, even 0, which is why the 5000 is ignored. Text with a currency in it, such
    // as "AED 900", is not read as a number. When "data" is not an object, the outer object is
    // searched, which gives 7.
    const struct {
        const char* json;
        double total;
    } rows[] = {
        {R"({"data":{"total":"","amount":980}})", 980},  {R"({"total":"1250.50"})", 1250.5},
        {R"({"total":0,"amount":5000})", 0},              {R"({"total":"AED 900","amount":"AED 900"})", 0},
        {R"({})", 0},                                     {R"({"grand_total":-12})", -12},
        {R"({"total":null,"payable_amount":" 42 "})", 42}, {R"({"data":[1],"total":7})", 7},
    };
    for (const auto& row : rows) {
        // Comparing doubles exactly works because each expected total, including 1250.5, has an
        // exact binary form.
        EXPECT_EQ(extractPricingTotal(json_read::asObject(json_read::parse(row.json))), row.total) << row.json;
    }
}
