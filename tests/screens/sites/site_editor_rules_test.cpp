// The site editor's rules: drafts read from a site, the SEO and design bodies, the active preset,
// revision labels, reorder ids, preview lines and the page and rename bodies.
#include "screens/sites/editor/site_editor_rules.h"

#include "models/sites/zelto_sites_models.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

namespace {

// Returns the object by value, so it outlives the temporary that parse() makes. Malformed JSON, or
// a top level that is not a map, throws and fails the test instead of passing as an empty object.
boost::json::object rulesObj(const char* json) {
    return boost::json::parse(json).as_object();
}

// Comparing serialized text makes key order, key presence and value type part of each expectation:
// "radius":18 and "radius":"18" would not match.
std::string rulesText(const boost::json::value& value) {
    return json_write::serialize(value);
}

// The arguments follow readDrafts: theme, settings, SEO. An omitted map is an empty one, so the
// drafts it feeds show their defaults.
SiteEditorDrafts drafts(const char* theme, const char* settings = "{}", const char* seo = "{}") {
    return site_editor_rules::readDrafts(rulesObj(theme), rulesObj(settings), rulesObj(seo));
}

}  // namespace

TEST(SiteEditorRules, RadiusReadsOnlyWholeNumbers) {
    // 18 is the default radius. JSON 24.0 parses as a double, so it gives 18 even though its value
    // is whole, while the text "24" is accepted. Text with a unit, null and a missing key also
    // fall back.
    const std::pair<const char*, int> cases[] = {
        {R"({"radius":24})", 24},   {R"({"radius":"24"})", 24},   {R"({"radius":24.0})", 18},
        {R"({"radius":18.5})", 18}, {R"({"radius":"24px"})", 18}, {R"({})", 18},
        {R"({"radius":null})", 18},
    };
    for (const auto& [theme, radius] : cases) {
        EXPECT_EQ(drafts(theme).radius, radius) << theme;
    }
}

TEST(SiteEditorRules, NavigationFlagsStyleAndAlignment) {
    // Each value is a raw JSON fragment, so the quoted rows are strings and the bare ones are
    // numbers, a bool or an array. Text counts as true for "1" and for "true" in any case, but not
    // for "yes"; the number 2 is true and an array is not.
    const std::pair<const char*, bool> flags[] = {
        {R"("TRUE")", true}, {R"("yes")", false}, {"2", true},      {"0", false},
        {"[1]", false},      {"true", true},      {R"("1")", true},
    };
    for (const auto& [value, expected] : flags) {
        // The fragment is spliced in unquoted: 2 becomes {"navigation":{"show_cta":2}}.
        const std::string settings = std::string(R"({"navigation":{"show_cta":)") + value + "}}";
        EXPECT_EQ(drafts("{}", settings.c_str()).showCta, expected) << value;
    }
    // An unknown alignment falls back to right. show_header defaults to true, so reading false
    // here proves that the text "false" was understood rather than ignored.
    const SiteEditorDrafts odd =
        drafts("{}", R"({"navigation":{"style":"Glass","alignment":"middle","show_header":"false"}})");
    EXPECT_EQ(odd.style, QStringLiteral("glass"));
    EXPECT_EQ(odd.alignment, QStringLiteral("right"));
    EXPECT_FALSE(odd.showHeader);
    // Both values differ from the defaults, glass and right, so they can only come from the
    // settings.
    const SiteEditorDrafts known = drafts("{}", R"({"navigation":{"style":"minimal","alignment":"left"}})");
    EXPECT_EQ(known.style, QStringLiteral("minimal"));
    EXPECT_EQ(known.alignment, QStringLiteral("left"));
    // A navigation that is not a map leaves every navigation draft at its default.
    const SiteEditorDrafts notMap = drafts("{}", R"({"navigation":[1,2],"density":"compact"})");
    EXPECT_TRUE(notMap.showHeader);
    EXPECT_FALSE(notMap.showCta);
    // Density sits beside navigation in the settings, so a malformed navigation does not stop it
    // from being read.
    EXPECT_EQ(notMap.density, QStringLiteral("compact"));
}

TEST(SiteEditorRules, SeoDraftsFillBothLanguagesWithFallbacks) {
    // A plain string title fills both languages. Keywords are joined with a comma and a space, and
    // the number 2 becomes text.
    const SiteEditorDrafts plain =
        drafts("{}", "{}", R"({"title":"Villas","keywords":["a",2,"c"],"og_image":"https://x.ae/i.jpg"})");
    EXPECT_EQ(plain.seoTitleEn, QStringLiteral("Villas"));
    EXPECT_EQ(plain.seoTitleAr, QStringLiteral("Villas"));
    EXPECT_EQ(plain.keywords, QStringLiteral("a, 2, c"));
    EXPECT_EQ(plain.ogImage, QStringLiteral("https://x.ae/i.jpg"));
    // When a map holds one language, its text also fills the other, in either direction: the
    // English title goes to Arabic and the Arabic description to English.
    const SiteEditorDrafts english =
        drafts("{}", "{}", R"({"title":{"en":"Villas"},"description":{"ar":"فلل"}})");
    EXPECT_EQ(english.seoTitleAr, QStringLiteral("Villas"));
    EXPECT_EQ(english.seoDescriptionEn, QStringLiteral("فلل"));
    // Keywords are read from an array only; a comma-separated string leaves the draft empty.
    EXPECT_TRUE(drafts("{}", "{}", R"({"keywords":"a, b"})").keywords.isEmpty());
}

TEST(SiteEditorRules, SeoBodyFollowsTheSiteLanguage) {
    SiteEditorDrafts d;
    // The padding here and below checks that the texts are trimmed when the body is built.
    d.seoTitleEn = QStringLiteral("  Villas ");
    d.seoTitleAr = QStringLiteral(" فلل ");
    d.seoDescriptionEn = QStringLiteral("Best");
    // Splitting at the commas gives four pieces; the second is blank once trimmed and is dropped,
    // leaving three keywords.
    d.keywords = QStringLiteral(" dubai ,  , villas,marina ");
    d.ogImage = QStringLiteral(" https://x.ae/i.jpg ");
    // For "both", title and description are maps with an entry per language. The unset Arabic
    // description goes out as an empty string, neither left out nor filled from English.
    EXPECT_EQ(
        rulesText(site_editor_rules::seoBody(QStringLiteral("both"), d)),
        R"({"seo":{"title":{"en":"Villas","ar":"فلل"},"description":{"en":"Best","ar":""},"og_image":"https://x.ae/i.jpg","keywords":["dubai","villas","marina"]}})");
    // A single-language site gets plain strings taken from the En drafts, for "ar" as well, so the
    // text in seoTitleAr is not sent.
    for (const char* language : {"en", "ar"}) {
        EXPECT_EQ(
            rulesText(site_editor_rules::seoBody(QString::fromLatin1(language), d)),
            R"({"seo":{"title":"Villas","description":"Best","og_image":"https://x.ae/i.jpg","keywords":["dubai","villas","marina"]}})")
            << language;
    }
    // With no keywords the key stays and holds an empty array.
    d.keywords.clear();
    EXPECT_EQ(rulesText(site_editor_rules::seoBody(QStringLiteral("en"), d).at("seo").at("keywords")), "[]");
}

TEST(SiteEditorRules, DesignBodyKeepsStoredSettingsAndSendsANewNavigation) {
    // The theme has one known key and one unknown, and the settings turn off a flag that defaults
    // to true, so the body shows which draft values came from input.
    SiteEditorDrafts d =
        drafts(R"({"font_heading":"Lora","extra":"x"})", R"({"navigation":{"show_header":false}})");
    d.ctaLabel = QStringLiteral(" Book ");
    d.ctaUrl = QStringLiteral(" #contact ");
    // The first argument is the settings already stored on the site; the drafts are laid over
    // them.
    const boost::json::object body = site_editor_rules::designBody(
        rulesObj(R"({"languages":["en"],"density":"spacious","navigation":{"old":1}})"), d);
    // The theme is built from the drafts alone: "extra" is gone, and the keys the input lacked
    // carry their defaults.
    EXPECT_EQ(
        rulesText(body.at("theme")),
        R"({"mode":"light","primary":"#C79A3B","background":"#FFFFFF","surface":"#F4F4F5","text":"#111827","font_heading":"Lora","font_body":"Inter","radius":18,"button_style":"solid"})");
    // Stored languages survive because no draft covers them. Density changes from spacious to the
    // draft's comfortable, and navigation is replaced whole rather than merged, so "old"
    // disappears.
    EXPECT_EQ(
        rulesText(body.at("settings")),
        R"({"languages":["en"],"density":"comfortable","navigation":{"show_header":false,"show_menu":true,"sticky":true,"style":"glass","alignment":"right","show_logo":true,"show_language_switcher":true,"show_cta":false,"cta_label":"Book","cta_url":"#contact"}})");
}

TEST(SiteEditorRules, ActivePresetMatchesIgnoringColourCaseAndReadsRadiusText) {
    QList<ZeltoSiteThemePreset> presets;
    // Both presets get the same theme, so the match below also shows that the earlier one in the
    // list wins.
    for (const char* key : {"first", "twin"}) {
        ZeltoSiteThemePreset preset;
        preset.key = QString::fromLatin1(key);
        preset.theme = rulesObj(
            R"({"mode":"dark","primary":"#d9b66f","background":"#07080B","surface":"#12141A","text":"#F7F1E3",
                              "font_heading":"Cormorant Garamond","font_body":"Manrope","radius":"28","button_style":"pill"})");
        presets.append(preset);
    }
    // Against the presets, primary and background differ only in letter case, and radius is the
    // number 28 where they hold the text "28". None of this prevents a match.
    SiteEditorDrafts d = drafts(
        R"({"mode":"dark","primary":"#D9B66F","background":"#07080b","surface":"#12141A","text":"#F7F1E3",
                                   "font_heading":"Cormorant Garamond","font_body":"Manrope","radius":28,"button_style":"pill"})");
    EXPECT_EQ(site_editor_rules::activePresetKey(presets, d),
              std::optional<QString>(QStringLiteral("first")));
    // Only the case of one letter changes, which is enough to leave no preset active.
    d.fontBody = QStringLiteral("manrope");
    EXPECT_EQ(site_editor_rules::activePresetKey(presets, d), std::nullopt) << "fonts compare exactly";
    EXPECT_EQ(site_editor_rules::activePresetKey({}, d), std::nullopt);
}

TEST(SiteEditorRules, ApplyingAPresetKeepsWhatItLacks) {
    SiteEditorDrafts d;
    d.showCta = true;
    d.density = QStringLiteral("compact");
    // The theme has no mode, "big" is not a whole number and "airy" is not a known density, so all
    // three drafts keep their current values. Density stays compact, not the default comfortable,
    // and showCta is left alone.
    site_editor_rules::applyPreset(d, rulesObj(R"({"primary":"#795548","radius":"big"})"),
                                   rulesObj(R"({"density":"airy"})"));
    EXPECT_EQ(d.primary, QStringLiteral("#795548"));
    EXPECT_EQ(d.mode, QStringLiteral("light"));
    EXPECT_EQ(d.radius, 18);
    EXPECT_EQ(d.density, QStringLiteral("compact"));
    EXPECT_TRUE(d.showCta);
    // Usable values do replace the current ones, on the same drafts as before.
    site_editor_rules::applyPreset(d, rulesObj(R"({"radius":24})"), rulesObj(R"({"density":"spacious"})"));
    EXPECT_EQ(d.radius, 24);
    EXPECT_EQ(d.density, QStringLiteral("spacious"));
}

TEST(SiteEditorRules, RevisionKindLabels) {
    // A missing or null kind reads as a manual snapshot, while an unknown kind such as "import" is
    // shown as it stands.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"kind":"pre_ai"})", "Before AI generation"}, {R"({"kind":"publish"})", "At publish"},
        {R"({"kind":"manual"})", "Manual snapshot"},      {R"({})", "Manual snapshot"},
        {R"({"kind":null})", "Manual snapshot"},          {R"({"kind":"import"})", "import"},
    };
    for (const auto& [revision, label] : cases) {
        EXPECT_EQ(site_editor_rules::revisionKindLabel(rulesObj(revision)), QString::fromUtf8(label))
            << revision;
    }
}

TEST(SiteEditorRules, ReorderTakesTheRowOutThenPutsItIn) {
    using Ids = QList<std::int64_t>;
    // The target index counts positions after removal: taking 1 out leaves {2, 3}, and inserting
    // at 2 puts it at the end.
    EXPECT_EQ(site_editor_rules::reorderedIds({1, 2, 3}, 0, 2), (Ids{2, 3, 1}));
    EXPECT_EQ(site_editor_rules::reorderedIds({1, 2, 3}, 2, 0), (Ids{3, 1, 2}));
    EXPECT_EQ(site_editor_rules::reorderedIds({1, 2, 3}, 1, 1), (Ids{1, 2, 3}));
    // A source index past the end returns the list unchanged.
    EXPECT_EQ(site_editor_rules::reorderedIds({1, 2, 3}, 5, 0), (Ids{1, 2, 3}));
}

TEST(SiteEditorRules, ADraggedRowLandsAfterEveryRowWhoseMiddleIsAboveThePointer) {
    // The other rows' middles at 40, 120 and 200.
    const QList<int> middles{40, 120, 200};
    const struct {
        int pointer;
        int position;
    } cases[] = {{-30, 0}, {40, 0}, {41, 1}, {119, 1}, {150, 2}, {201, 3}, {900, 3}};
    // The comparison is strict: a pointer at 40 is level with the first middle and gives 0, while
    // 41 gives 1. At 150 it has passed 40 and 120, giving 2. The result runs from 0 to the number
    // of middles, and like the target of reorderedIds it counts positions without the moved row.
    for (const auto& c : cases) {
        EXPECT_EQ(site_editor_rules::dropPosition(middles, c.pointer), c.position) << c.pointer;
    }
    // With no other rows the only position is 0.
    EXPECT_EQ(site_editor_rules::dropPosition({}, 50), 0);
}

TEST(SiteEditorRules, SectionPreviewReadsTheFirstPresentTextInTheSiteLanguage) {
    // Subtitle is tried before body.
    EXPECT_EQ(
        site_editor_rules::sectionPreview(rulesObj(R"({"subtitle":"Sub","body":"B"})"), QStringLiteral("en")),
        QStringLiteral("Sub"));
    // A null title counts as absent, so the search moves on to the body.
    EXPECT_EQ(
        site_editor_rules::sectionPreview(rulesObj(R"({"title":null,"body":"B"})"), QStringLiteral("en")),
        QStringLiteral("B"));
    EXPECT_EQ(site_editor_rules::sectionPreview(rulesObj(R"({"title":{"en":"Hi","ar":"مرحبا"}})"),
                                                QStringLiteral("ar")),
              QStringLiteral("مرحبا"));
    // A site in both languages previews the English text.
    EXPECT_EQ(site_editor_rules::sectionPreview(rulesObj(R"({"title":{"en":"Hi","ar":"مرحبا"}})"),
                                                QStringLiteral("both")),
              QStringLiteral("Hi"));
    // A section with none of the text keys gives an empty preview.
    EXPECT_TRUE(
        site_editor_rules::sectionPreview(rulesObj(R"({"items":[]})"), QStringLiteral("en")).isEmpty());
}

TEST(SiteEditorRules, PageAndRenameBodiesRefuseBlankTitlesAndEmptySlugForms) {
    const auto page = site_editor_rules::pageBody(QStringLiteral(" About Us "), QStringLiteral("About Us"),
                                                  {}, QStringLiteral("  "));
    // ASSERT stops the test here, because the next line dereferences the result and a refused body
    // has nothing to read.
    ASSERT_TRUE(page);
    EXPECT_EQ(rulesText(*page), R"({"title":"About Us","slug":"about-us"})")
        << "empty SEO texts send no seo key";
    // Only the SEO text that is filled in is sent: seo holds a trimmed title and no description
    // key.
    const auto withSeo =
        site_editor_rules::pageBody(QStringLiteral("A"), QStringLiteral("a"), QStringLiteral(" T "), {});
    EXPECT_EQ(rulesText(*withSeo), R"({"title":"A","slug":"a","seo":{"title":"T"}})");
    // A blank title is refused even though the slug is usable.
    EXPECT_FALSE(site_editor_rules::pageBody(QStringLiteral("   "), QStringLiteral("a"), {}, {}));
    // The title is not blank, but the Arabic slug text leaves nothing once turned into slug form,
    // so the whole body is refused.
    EXPECT_FALSE(site_editor_rules::pageBody(QStringLiteral("من نحن"), QStringLiteral("من نحن"), {}, {}));
    // The name keeps its capitals and loses its padding; the slug is lowercased, hyphenated and
    // stripped of the exclamation mark.
    EXPECT_EQ(
        rulesText(*site_editor_rules::renameBody(QStringLiteral(" Al Waha "), QStringLiteral("Al Waha!"))),
        R"({"name":"Al Waha","slug":"al-waha"})");
    EXPECT_FALSE(site_editor_rules::renameBody(QStringLiteral(""), QStringLiteral("x")));
    // Hyphens alone reduce to an empty slug, so a valid name does not help.
    EXPECT_FALSE(site_editor_rules::renameBody(QStringLiteral("X"), QStringLiteral("---")));
}

TEST(SiteEditorRules, PresetCardsFormAGridFrom620PixelsElseOneClampedRow) {
    struct Case {
        int width;
        // True for the single row, where columns is 0.
        bool row;
        int columns;
        int cardWidth;
    };
    // The pairs 960/959 and 620/619 pin both breakpoints: three columns from 960, two from 620,
    // one row below that. Gaps of 12 pixels come off before dividing, so 620 gives (620 − 12) ÷ 2
    // = 304. In the row, 350 gives 0.88 × 350 = 308, inside the 250 to 340 limits.
    for (const Case& c : {
             Case{1200, false, 3, 392},                           // (1200 − 24) ÷ 3
             Case{960, false, 3, 312}, Case{959, false, 2, 473},  // (959 − 12) ÷ 2, rounded down
             Case{620, false, 2, 304}, Case{619, true, 0, 340},   // 0.88 × 619 = 544, clamped to 340
             Case{350, true, 0, 308}, Case{200, true, 0, 250},    // 176, clamped up to 250: the row scrolls
         }) {
        const site_editor_rules::PresetShelfLayout layout = site_editor_rules::presetShelfLayout(c.width);
        EXPECT_EQ(layout.row, c.row) << c.width;
        EXPECT_EQ(layout.columns, c.columns) << c.width;
        EXPECT_EQ(layout.cardWidth, c.cardWidth) << c.width;
    }
}
