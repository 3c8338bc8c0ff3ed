// The website builder's records and rules: loose typing read without failing, the "site" wrapper,
// limits, built-in presets, slugs, colours, bilingual values, relative times, links and contacts.
#include "models/sites/zelto_sites_list_index.h"
#include "models/sites/zelto_sites_models.h"
#include "models/sites/zelto_sites_utils.h"
#include "locale/qstring_printer.h"
#include "utils/json_read.h"


#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

namespace read = zelto_sites_read;
namespace su = zelto_sites_utils;

// Exercises the website builder in three layers: the loose value readers, the records built on
// JSON, and the helper functions and list index that screens work with. The record tests pass
// whole JSON values, not objects, because these fromJson functions also accept null or a number
// and then fall back to defaults. Time-dependent helpers get their current instant as an argument,
// and list results are row positions that must be looked up in the index that produced them.
boost::json::value json(std::string_view text) {
    return json_read::parse(text);
}

}  // namespace

TEST(ZeltoSitesRecords, IntegersAndBooleansReadTheBackEndsLooseTyping) {
    struct IntCase {
        const char* json;
        std::int64_t expected;
    };
    // Only the first element names IntCase; the list takes its element type from it and converts
    // the braces that follow. 12.0 gives 0, not 12, because a real is never cut down to an integer
    // here, while the signed text "-3" is accepted.
    for (const IntCase& c : {IntCase{"12", 12}, {"\"12\"", 12}, {"\" 7 \"", 7}, {"\"-3\"", -3}, {"12.0", 0},
                             {"\"2.5\"", 0}, {"true", 0}, {"null", 0}, {"\"abc\"", 0}, {"[1]", 0}}) {
        // toInt takes a pointer, so the parsed value needs a name that lives through the call.
        const boost::json::value value = json(c.json);
        EXPECT_EQ(read::toInt(&value), c.expected) << c.json;
    }
    // A null pointer reads as 0, so the result of if_contains can be passed on without a check for
    // a missing key.
    EXPECT_EQ(read::toInt(nullptr), 0);

    struct BoolCase {
        const char* json;
        bool fallback;
        bool expected;
    };
    // For recognised values the fallback is the opposite of the expected result, so returning the
    // fallback by mistake would fail the row. "yes" is not recognised and is tried with both
    // fallbacks. Unlike in toInt, the real 0.0 counts as a number.
    for (const BoolCase& c : {BoolCase{"true", false, true}, {"false", true, false}, {"0", true, false},
                              {"2", false, true}, {"0.0", true, false}, {"\"0\"", true, false},
                              {"\"FALSE\"", true, false}, {"\"True\"", false, true}, {"\"1\"", false, true},
                              {"\"yes\"", true, true}, {"\"yes\"", false, false}, {"\"\"", true, true},
                              {"null", true, true}}) {
        const boost::json::value value = json(c.json);
        EXPECT_EQ(read::toBool(&value, c.fallback), c.expected) << c.json << " fallback " << c.fallback;
    }
    EXPECT_TRUE(read::toBool(nullptr, true));
}

TEST(ZeltoSitesRecords, SummariesLeadsAndLimitsKeepTheirDefaultsApartFromEmptyValues) {
    const ZeltoSiteSummary unnamed = ZeltoSiteSummary::fromJson(json(R"({"slug":"villa","leads_count":"12"})"));
    EXPECT_EQ(unnamed.name, QStringLiteral("Untitled site"));
    EXPECT_EQ(unnamed.leadsCount, 12);
    EXPECT_EQ(unnamed.status, QStringLiteral("draft"));
    // Without a public address the slug supplies a relative one; once public_url is present, as in
    // the next record, it is used unchanged.
    EXPECT_EQ(unnamed.displayUrl(), QStringLiteral("/sites/villa"));
    EXPECT_FALSE(unnamed.updatedTime());

    const ZeltoSiteSummary empty = ZeltoSiteSummary::fromJson(
        json(R"({"name":"","leads_count":12.0,"public_url":"https://a.example","updated_at":"2026-12-01T10:00:00Z","status":"published"})"));
    EXPECT_EQ(empty.name, QString()) << "an empty name stays empty";
    EXPECT_EQ(empty.leadsCount, 0) << "a real is not an integer";
    EXPECT_EQ(empty.displayUrl(), QStringLiteral("https://a.example"));
    ASSERT_TRUE(empty.updatedTime());
    EXPECT_TRUE(empty.isPublished());

    const ZeltoSiteLead lead = ZeltoSiteLead::fromJson(json(R"({"id":"4","name":null,"status":"read"})"));
    EXPECT_EQ(lead.id, 4);
    // A null name gets the default just as a missing one would, whereas an empty site name above
    // is kept.
    EXPECT_EQ(lead.name, QStringLiteral("Website enquiry"));
    EXPECT_FALSE(lead.isNew());
    // A bare number instead of an object still gives a lead with defaults, and the default status
    // counts as new.
    EXPECT_TRUE(ZeltoSiteLead::fromJson(json("7")).isNew());

    const ZeltoSitesLimits limits = ZeltoSitesLimits::fromJson(json(
        R"({"limits":{"max_sites":null,"max_ai_generations_monthly":0},"usage":{"sites":"3"},"config":{"custom_domains":"1"}})"));
    EXPECT_FALSE(limits.maxSites) << "null: no limit";
    // Ends the test before the dereference below if the maximum is absent.
    ASSERT_TRUE(limits.maxAiGenerationsMonthly);
    EXPECT_EQ(*limits.maxAiGenerationsMonthly, 0) << "0 is a maximum of 0";
    EXPECT_EQ(limits.usedSites, 3);
    EXPECT_TRUE(limits.customDomainsEnabled);
    EXPECT_FALSE(ZeltoSitesLimits::fromJson(json(R"({"limits":{}})")).maxSites) << "missing: no limit";

    const ZeltoSitesDashboard dashboard = ZeltoSitesDashboard::fromJson(json(
        R"({"stats":{"draft_sites":2},"domains":{"pending":1},"latest_leads":[{"name":"Omar"},null],"limits":{"max_sites":15}})"));
    EXPECT_EQ(dashboard.draftSites, 2);
    EXPECT_EQ(dashboard.pendingDomains, 1);
    // The null entry is kept as a lead with default values, not dropped, so the list still has two
    // leads.
    ASSERT_EQ(dashboard.latestLeads.size(), 2);
    EXPECT_EQ(dashboard.latestLeads[1].name, QStringLiteral("Website enquiry"));
    // max_sites sits under a limits key here just as in the standalone case above, so both give
    // the same field.
    EXPECT_EQ(dashboard.limits.maxSites, 15);
}

TEST(ZeltoSitesRecords, ADomainWithoutSslReadsAsNone) {
    const ZeltoSiteDomain domain = ZeltoSiteDomain::fromJson(json(R"({"domain":"a.ae","instructions":[]})"));
    // sslStatus is a text with its own word for absence, so code comparing it must expect "none"
    // and not an empty string.
    EXPECT_EQ(domain.sslStatus, QStringLiteral("none"));
    EXPECT_TRUE(domain.instructions.empty());
}

TEST(ZeltoSitesRecords, TheBuiltInPresetsAndStylesAreSharedAndComplete) {
    const QList<ZeltoSiteThemePreset>& presets = ZeltoSiteThemePreset::fallbacks();
    ASSERT_EQ(presets.size(), 3);
    // Comparing addresses shows that each call returns the same list, not a fresh copy.
    EXPECT_EQ(&presets, &ZeltoSiteThemePreset::fallbacks());
    EXPECT_EQ(presets[0].key, QStringLiteral("dubai_luxury_noir"));
    EXPECT_EQ(presets[2].name, QStringLiteral("Editorial Estate"));
    EXPECT_EQ(presets[1].bestFor, (QStringList{"Professional brokers", "Agency teams", "Lead capture"}));
    // as_int64 throws unless the value is stored as a signed integer, so the preset must hold 28
    // and not 28.0.
    EXPECT_EQ(presets[0].theme.at("radius").as_int64(), 28);
    EXPECT_EQ(presets[2].theme.at("button_style").as_string(), "outline");
    EXPECT_EQ(presets[1].settings.at("density").as_string(), "comfortable");
    for (const ZeltoSiteThemePreset& preset : presets) {
        for (const char* colour : {"primary", "background", "surface", "text"}) {
            // The preview repeats four of the theme's colours, so a colour changed in one must be
            // changed in the other.
            EXPECT_EQ(preset.preview.at(colour), preset.theme.at(colour)) << preset.key.toStdString() << colour;
        }
    }
    const QList<ZeltoSiteAiDesignPrompt>& styles = ZeltoSiteAiDesignPrompt::fallbacks();
    ASSERT_EQ(styles.size(), 8);
    EXPECT_EQ(styles[0].key, QStringLiteral("luxury_real_estate_agent"));
    EXPECT_EQ(styles[7].key, QStringLiteral("investor_focused_property"));
    for (const ZeltoSiteAiDesignPrompt& style : styles) {
        // Fails when either of the two is empty, not only when both are.
        EXPECT_FALSE(style.title.isEmpty() || style.prompt.isEmpty()) << style.key.toStdString();
    }
}

TEST(ZeltoSitesUtils, SlugsColoursAndLabels) {
    struct SlugCase {
        const char* text;
        const char* slug;
    };
    // Letters outside ASCII are not transliterated: each run of other characters becomes one
    // hyphen, so "Café Déco 2" gives "caf-d-co-2". Hyphens at the ends are dropped, and a name
    // purely in Arabic leaves an empty slug, which callers must expect.
    for (const SlugCase& c : {SlugCase{"  Dubai Marina Villas!!  ", "dubai-marina-villas"}, {"--Al  Waha--", "al-waha"},
                              {"Café Déco 2", "caf-d-co-2"}, {"فيلا الواحة", ""}, {"", ""}}) {
        EXPECT_EQ(su::zeltoSiteSlugify(QString::fromUtf8(c.text)), QString::fromUtf8(c.slug)) << c.text;
    }
    struct HexCase {
        const char* text;
        std::uint32_t colour;
    };
    // Exactly six hex digits are needed after any leading "#" signs; everything else gives the
    // default colour, including the short form "#abc". The rows "+12345", "0x1234" and those with
    // a space are six characters long and would pass a mere length check, and a lenient number
    // parser could accept them.
    for (const HexCase& c : {HexCase{"#abc", 0xFF2563EB}, {"1e3a8a", 0xFF1E3A8A}, {"#1E3A8A", 0xFF1E3A8A},
                             {"##1e3a8a", 0xFF1E3A8A}, {"#zzzzzz", 0xFF2563EB}, {"+12345", 0xFF2563EB}, {"", 0xFF2563EB},
                             {"0x1234", 0xFF2563EB}, {" 1e3a8", 0xFF2563EB}, {"1e3a8 ", 0xFF2563EB}}) {
        EXPECT_EQ(su::zeltoSiteHexColor(QString::fromLatin1(c.text)), c.colour) << c.text;
    }
    // Adding or removing a section type means changing this count too.
    EXPECT_EQ(su::zeltoSiteSectionTypes().size(), 23);
    EXPECT_EQ(su::zeltoSiteSectionLabel(QStringLiteral("property_cards")), QStringLiteral("Properties"));
    EXPECT_EQ(su::zeltoSiteSectionLabel(QStringLiteral("logos")), QStringLiteral("Logos / trust bar"));
    // An unknown type is shown with spaces for underscores and gets no capital letter.
    EXPECT_EQ(su::zeltoSiteSectionLabel(QStringLiteral("video_tour_block")), QStringLiteral("video tour block"));
}

TEST(ZeltoSitesUtils, BilingualValuesReadTheLanguageThenEnglishThenArabic) {
    struct ReadCase {
        const char* json;
        const char* language;
        const char* expected;
    };
    // A null entry is passed over like a missing one. A language other than the requested one,
    // English or Arabic is not used, so "fr" alone gives an empty text. A plain text or number has
    // no languages and is returned for whichever is asked.
    for (const ReadCase& c : {ReadCase{R"({"en":"Hi","ar":"مرحبا"})", "ar", "مرحبا"},
                              {R"({"ar":"مرحبا"})", "en", "مرحبا"},
                              {R"({"en":null,"ar":"مرحبا"})", "en", "مرحبا"},
                              {R"({"fr":"Salut"})", "en", ""},
                              {R"("Plain")", "ar", "Plain"},
                              {"12", "en", "12"},
                              {"null", "en", ""}}) {
        EXPECT_EQ(su::localizedSiteValue(json(c.json), QString::fromLatin1(c.language)), QString::fromUtf8(c.expected))
            << c.json;
    }
    const boost::json::value both = json(R"({"en":"Hi","ar":"old"})");
    // Only the named language changes and the other entry stays. Boost.JSON compares objects
    // without regard to key order, so the order of writing does not matter.
    EXPECT_EQ(su::writeLocalizedSiteValue(both, QStringLiteral("New"), true, QStringLiteral("ar")),
              json(R"({"en":"Hi","ar":"New"})"));
    // When the old value is a plain text, the new object holds only the language written: "Hi" is
    // not carried over under "en".
    EXPECT_EQ(su::writeLocalizedSiteValue(json(R"("Hi")"), QStringLiteral("مرحبا"), true, QStringLiteral("ar")),
              json(R"({"ar":"مرحبا"})"));
    EXPECT_EQ(su::writeLocalizedSiteValue(both, QStringLiteral("Only"), false, QStringLiteral("en")), json(R"("Only")"))
        << "a single-language site replaces the object by the text";
}

TEST(ZeltoSitesUtils, TimeAgoSteps) {
    const QDateTime now(QDate(2026, 12, 16), QTime(12, 0), Qt::UTC);
    // The offset is subtracted, so ago(-3600) lies an hour in the future.
    const auto ago = [&now](qint64 seconds) { return now.addSecs(-seconds).toString(Qt::ISODate); };
    EXPECT_EQ(su::zsTimeAgo(ago(59), now), QStringLiteral("just now"));
    EXPECT_EQ(su::zsTimeAgo(ago(-3600), now), QStringLiteral("just now")) << "the future";
    EXPECT_EQ(su::zsTimeAgo(ago(5 * 60), now), QStringLiteral("5m ago"));
    // Steps are cut, not rounded: 90 minutes are one hour, and 13 days are one week.
    EXPECT_EQ(su::zsTimeAgo(ago(90 * 60), now), QStringLiteral("1h ago"));
    EXPECT_EQ(su::zsTimeAgo(ago(3 * 86400), now), QStringLiteral("3d ago"));
    EXPECT_EQ(su::zsTimeAgo(ago(13 * 86400), now), QStringLiteral("1w ago"));
    // Older entries show a calendar date in local time. The expected date is converted the same
    // way, so the test passes in any time zone. Day and month have no leading zeros.
    const QDate local = now.addSecs(-45 * 86400).toLocalTime().date();
    EXPECT_EQ(su::zsTimeAgo(ago(45 * 86400), now),
              QStringLiteral("%1/%2/%3").arg(local.day()).arg(local.month()).arg(local.year()));
    EXPECT_EQ(su::zsTimeAgo(QStringLiteral("not a time"), now), QString());
    EXPECT_EQ(su::zsTimeAgo(QString(), now), QString());
}

TEST(ZeltoSitesUtils, SiteContentAcceptsOnlySafeLinks) {
    struct LinkCase {
        const char* link;
        bool allowed;
    };
    // An empty link is allowed, but a scheme or "#" with nothing behind it is not. "/about" is a
    // path on the site, whereas browsers take "//" and also a slash followed by a backslash as the
    // start of another host. Schemes are matched without regard to case. "tel:" takes hyphens but
    // no space, and a bare domain is refused because it has no scheme.
    for (const LinkCase& c : {LinkCase{"", true}, {"https://alwaha.ae/villas?x=1", true}, {"HTTP://alwaha.ae", true},
                              {"mailto:layla@alwaha.example", true}, {"tel:+971 50", false}, {"tel:+971-50-123", true},
                              {"#contact", true}, {"/about", true}, {"  /about  ", true},
                              {"javascript:alert(1)", false}, {"JavaScript:alert(1)", false},
                              {"data:text/html,hi", false}, {"file:///etc/passwd", false}, {"//evil.example", false},
                              {"/\\evil.example", false}, {"https://", false}, {"https:///path", false},
                              {"#", false}, {"mailto:", false}, {"tel:", false}, {"ftp://a.example", false},
                              {"alwaha.ae", false}, {"https://a.example/a b", false}, {"whatsapp://send", false}}) {
        EXPECT_EQ(su::isAllowedSiteLink(QString::fromLatin1(c.link)), c.allowed) << c.link;
    }
}

TEST(ZeltoSitesUtils, WhatsAppMailAndCallLinks) {
    struct PhoneCase {
        const char* phone;
        const char* digits;
    };
    // A UAE number written locally takes the country code and a leading "00" goes: wa.me opens a chat only
    // for a number in international form.
    for (const PhoneCase& c : {PhoneCase{"050 123 4567", "971501234567"}, {"+971 55 765 4321", "971557654321"},
                               {"00971501234567", "971501234567"}, {"(04) 123-4567", "97141234567"},
                               {"+44 20 7946 0000", "442079460000"}, {"no digits", ""}, {"0", "0"}}) {
        EXPECT_EQ(su::whatsAppNumber(QString::fromLatin1(c.phone)), QString::fromLatin1(c.digits)) << c.phone;
    }
    EXPECT_EQ(su::whatsAppUrl(QStringLiteral("050 123 4567")).toString(), QStringLiteral("https://wa.me/971501234567"));
    // FullyEncoded shows the link as it is sent. The "&" has to be "%26", or the rest of the
    // message would become a separate parameter.
    EXPECT_EQ(su::whatsAppUrl(QStringLiteral("050 123 4567"), QStringLiteral("Hi there & co")).toString(QUrl::FullyEncoded),
              QStringLiteral("https://wa.me/971501234567?text=Hi+there+%26+co"));
    // A phone without digits gives an empty URL rather than a wa.me link with no number, so
    // callers can test isEmpty.
    EXPECT_TRUE(su::whatsAppUrl(QStringLiteral("---")).isEmpty());
    // A mail program reads "+" in a subject as a plus sign: the space is "%20".
    EXPECT_EQ(su::mailUrl(QStringLiteral(" a@b.ae "), QStringLiteral("Your villa + pool & garden"))
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:a@b.ae?subject=Your%20villa%20%2B%20pool%20%26%20garden"));
    // A "?" in the address stays in the path: the subject is the link's only parameter.
    const QUrl crafted = su::mailUrl(QStringLiteral("a?cc=boss@x.com&bcc=spy@y.com"), QStringLiteral("Hi"));
    // path() decodes percent escapes by default, so the "?" appears here as typed although the
    // link carries it encoded.
    EXPECT_EQ(crafted.path(), QStringLiteral("a?cc=boss@x.com&bcc=spy@y.com"));
    EXPECT_EQ(crafted.query(), QStringLiteral("subject=Hi"));
    EXPECT_TRUE(su::mailUrl(QStringLiteral("  ")).isEmpty());
    // Only the outer spaces are removed; the one inside the number stays, although
    // isAllowedSiteLink refuses a "tel:" link with a space.
    EXPECT_EQ(su::callUrl(QStringLiteral(" +971 50 ")).toString(), QStringLiteral("tel:+971 50"));
    EXPECT_FALSE(su::zsCall(QString())) << "nothing happens for an empty number";
}

TEST(ZeltoSitesListIndex, SearchFilterAndSortFollowTheListsRules) {
    // Every site gets a public address containing "villa", so a search that looked at the address
    // would return all four rows and fail the first check.
    const auto site = [](int id, const char* name, const char* slug, const char* status, int leads, const char* updated) {
        ZeltoSiteSummary summary;
        summary.id = id;
        summary.name = QString::fromLatin1(name);
        summary.slug = QString::fromLatin1(slug);
        summary.status = QString::fromLatin1(status);
        summary.leadsCount = leads;
        summary.updatedAt = QString::fromLatin1(updated);
        summary.publicUrl = QStringLiteral("https://villa.example");
        return summary;
    };
    const ZeltoSitesListIndex index({site(1, "Marina Villas", "marina", "draft", 3, "2026-12-17T10:00:00Z"),
                                     site(2, "Downtown", "villa-downtown", "published", 12, "2025-12-01T10:00:00Z"),
                                     site(3, "Creek", "creek", "unpublished", 5, ""),
                                     site(4, "JVC", "jvc", "published", 1, "2026-06-01T10:00:00Z")});
    // visible returns positions in sites(), not ids, so they are translated before comparing;
    // position 0 holds id 1.
    const auto ids = [&index](const std::vector<int>& rows) {
        std::vector<std::int64_t> out;
        for (const int row : rows) {
            out.push_back(index.sites()[row].id);
        }
        return out;
    };
    using Sort = ZeltoSitesListIndex::Sort;
    // The query is trimmed and its case ignored. Site 1 matches by its name and site 2 only by its
    // slug, and the newer one comes first.
    EXPECT_EQ(ids(index.visible(QStringLiteral("  VILLA "), QStringLiteral("all"), Sort::updated)),
              (std::vector<std::int64_t>{1, 2}))
        << "name or slug, not the public address";
    // An empty query matches everything, so only the status filter acts here.
    EXPECT_EQ(ids(index.visible({}, QStringLiteral("draft"), Sort::updated)), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(ids(index.visible({}, QStringLiteral("all"), Sort::updated)), (std::vector<std::int64_t>{1, 4, 2, 3}))
        << "a site without a time last";
    // Most leads first: 12, 5, 3, 1.
    EXPECT_EQ(ids(index.visible({}, QStringLiteral("all"), Sort::leads)), (std::vector<std::int64_t>{2, 3, 1, 4}));
    // Published sites come first, then the rest, and each group runs from newest to oldest: 4
    // before 2, then 1 before 3, which has no time.
    EXPECT_EQ(ids(index.visible({}, QStringLiteral("all"), Sort::published)), (std::vector<std::int64_t>{4, 2, 1, 3}));
    EXPECT_TRUE(index.visible(QStringLiteral("nothing"), QStringLiteral("all"), Sort::updated).empty());
    EXPECT_EQ(ZeltoSitesListIndex::sortFromKey(QStringLiteral("leads")), Sort::leads);
    // An unknown key falls back to sorting by update time instead of failing.
    EXPECT_EQ(ZeltoSitesListIndex::sortFromKey(QStringLiteral("other")), Sort::updated);
}
