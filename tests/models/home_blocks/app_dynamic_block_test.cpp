// Tests for the server-driven block record: reading, texts by language, kinds, colours and the answer.
#include "models/home_blocks/app_dynamic_block.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

// Parse errors and record errors both surface from this one call, so the EXPECT_THROW lines below
// can wrap it directly.
AppDynamicBlock read(std::string_view json) {
    return AppDynamicBlock::fromJson(json_read::asObject(json_read::parse(json)));
}

// The expected sentence for several spellings of the same English text, with the counts 3 and 10
// carried over from it.
const QString kLeadsArabic = QStringLiteral("لقد استلمت 3 من أصل 10 عملاء محتملين في CRM. اضغط لفتح CRM.");

}  // namespace

TEST(AppDynamicBlockRecord, DefaultsAndTextForms) {
    // An empty object is a valid block. Plain texts get a usable default, while optional ones stay
    // unset, so a caller can tell "not sent" from "sent empty".
    const AppDynamicBlock empty = read("{}");
    EXPECT_EQ(empty.id, 0);
    EXPECT_FALSE(empty.key.has_value());
    EXPECT_EQ(empty.title, QString());
    EXPECT_EQ(empty.blockType, QStringLiteral("card"));
    EXPECT_EQ(empty.displayStyle, QStringLiteral("glass_card"));
    EXPECT_EQ(empty.actionType, QStringLiteral("none"));
    EXPECT_TRUE(empty.actionPayload.empty());
    EXPECT_FALSE(empty.isDismissible);

    const AppDynamicBlock block = read(
        R"({"id":12.9,"key":"","title":5,"subtitle":null,"action_value":true,"sort_order":3,)"
        R"("colors":{"background_color":"#112233","text_color":null},"action_payload":{"modal_title":"T"}})");
    EXPECT_EQ(block.id, 12) << "a fractional id is cut toward zero";
    EXPECT_EQ(block.key, std::optional<QString>(QString())) << "an empty key is a key";
    // Scalars are turned into text: the number 5 becomes "5" and the boolean true becomes "true".
    // Only null leaves an optional text unset.
    EXPECT_EQ(block.title, QStringLiteral("5"));
    EXPECT_FALSE(block.subtitle.has_value());
    EXPECT_EQ(block.actionValue, std::optional<QString>(QStringLiteral("true")));
    EXPECT_EQ(block.backgroundColor, std::optional<QString>(QStringLiteral("#112233")));
    EXPECT_FALSE(block.textColor.has_value());
    EXPECT_EQ(block.actionPayload.size(), 1U);
}

TEST(AppDynamicBlockRecord, WronglyTypedPartsCountAsEmptyButBadNumbersFail) {
    // Parts of the wrong type are dropped one by one and the block survives: a text for colors, a
    // list for the payload and a text for translations each read as empty.
    const AppDynamicBlock block =
        read(R"({"colors":"#fff","action_payload":[1],"translations":"ar","is_dismissible":"true"})");
    EXPECT_FALSE(block.backgroundColor.has_value());
    EXPECT_TRUE(block.actionPayload.empty());
    EXPECT_TRUE(block.translations.empty());
    EXPECT_FALSE(block.isDismissible) << "only the JSON boolean true";
    EXPECT_FALSE(read(R"({"is_dismissible":1})").isDismissible);
    EXPECT_TRUE(read(R"({"is_dismissible":true})").isDismissible);
    // Numbers are stricter than the other parts. Even "7", which looks like a number, is refused
    // as a text, and the error ends the read of the whole block. Null is accepted and counts as
    // absent.
    EXPECT_THROW((void)read(R"({"id":"7"})"), json_read::JsonReadError);
    EXPECT_THROW((void)read(R"({"sort_order":"first"})"), json_read::JsonReadError);
    EXPECT_NO_THROW((void)read(R"({"id":null,"sort_order":null})"));
}

TEST(AppDynamicBlockRecord, TranslationsAndFlatArabicKeys) {
    struct Case {
        const char* json;
        const char* language;
        QString expectedTitle;
    };
    const QString flat = QStringLiteral("العنوان المسطح");
    const QString nested = QStringLiteral("عنوان مترجم");
    // Each row holds the JSON, the language asked for and the title expected. The rows fix an
    // order of precedence: flat key, then translation, then the block's own title.
    const Case cases[] = {
        // The flat key wins over the same field under an upper-case language key.
        {R"({"title":"Hello","title_ar":"العنوان المسطح","translations":{"AR":{"title":"عنوان مترجم"}}})",
         "ar", flat},
        {R"({"title":"Hello","translations":{"AR":{"title":"  عنوان مترجم  "}}})", "ar-AE", nested},
        {R"({"title":"Hello","translations":{"ar":{"title":"عنوان مترجم"}}})", "AR_ae", nested},
        // "ar_title" is read only when "title_ar" is missing or null.
        {R"({"title":"Hello","title_ar":null,"ar_title":"العنوان المسطح"})", "ar", flat},
        {R"({"title":"Hello","title_ar":"   ","ar_title":"العنوان المسطح"})", "ar", QStringLiteral("Hello")},
        // Blank texts add no language; English keeps its own title.
        {R"({"title":"Hello","translations":{"fr":{"title":"  ","subtitle":null}}})", "fr",
         QStringLiteral("Hello")},
        {R"({"title":"Hello","title_ar":"العنوان المسطح"})", "en", QStringLiteral("Hello")},
        {R"({"title":"Hello","translations":{"fr":{"title":"Bonjour"}}})", "fr-CA",
         QStringLiteral("Bonjour")},
    };
    // The language codes are matched by their first part, without regard to case: "ar-AE" and
    // "AR_ae" both find "ar", and "fr-CA" finds "fr". Translated texts come back trimmed.
    for (const Case& c : cases) {
        EXPECT_EQ(read(c.json).localizedTitle(QString::fromLatin1(c.language)), c.expectedTitle)
            << c.json << " in " << c.language;
    }
    // A language whose texts are blank isn't stored at all, so a lookup for it reaches the
    // fallback instead of showing an empty title.
    EXPECT_TRUE(read(R"({"translations":{"fr":{"title":"  "}}})").translations.empty());
    // The flat keys overlay the whole previous Arabic entry, keeping its other fields.
    const AppDynamicBlock block =
        read(R"({"subtitle_ar":"وصف","translations":{"ar":{"title":"عنوان","cta_text":"افتح"}}})");
    // The title and the button text come from the nested entry and the subtitle from the flat key;
    // replacing the entry instead of merging would lose the first two.
    EXPECT_EQ(block.localizedTitle(QStringLiteral("ar")), QStringLiteral("عنوان"));
    EXPECT_EQ(block.localizedSubtitle(QStringLiteral("ar")), std::optional<QString>(QStringLiteral("وصف")));
    EXPECT_EQ(block.localizedCtaText(QStringLiteral("ar")), std::optional<QString>(QStringLiteral("افتح")));
    // Neither the Arabic entry nor the block itself has a badge text, so nothing is left to fall
    // back to.
    EXPECT_FALSE(block.localizedBadgeText(QStringLiteral("ar")).has_value());
}

TEST(AppDynamicBlockRecord, KnownArabicWordingOfTheBackEndsEnglishTexts) {
    struct Case {
        const char* title;
        const char* language;
        QString expected;
    };
    // Two mechanisms are covered. Fixed phrases are looked up trimmed but case-sensitively. The
    // sentence about received leads is matched as a pattern that ignores case, accepts repeated
    // spaces, and needs neither the final full stop nor the "Tap to open CRM" part. Its counts
    // must be digits, so "three of 10" stays in English. A text that matches neither is returned
    // exactly as it came, spaces included.
    const Case cases[] = {
        {"Open CRM", "ar", QStringLiteral("فتح CRM")},
        {"Open CRM", "en", QStringLiteral("Open CRM")},
        {"open crm", "ar", QStringLiteral("open crm")},  // the table is case-sensitive
        {"  Sell  ", "ar", QStringLiteral("بيع")},
        {"  Unmatched  ", "ar", QStringLiteral("  Unmatched  ")},  // returned untrimmed
        {"Your leads are arriving", "ar-AE", QStringLiteral("عملاؤك المحتملون يصلون الآن")},
        {"You have received 3 of 10 leads in your CRM. Tap to open CRM.", "ar", kLeadsArabic},
        {"you have received 3 of 10 leads in your crm", "ar", kLeadsArabic},
        {"YOU HAVE RECEIVED  3  OF  10 LEADS IN YOUR CRM.  TAP TO OPEN CRM", "ar_AE", kLeadsArabic},
        {"You have received 3 of 10 leads in your CRM. Tap to open CRM.", "en",
         QStringLiteral("You have received 3 of 10 leads in your CRM. Tap to open CRM.")},
        {"You have received three of 10 leads in your CRM.", "ar",
         QStringLiteral("You have received three of 10 leads in your CRM.")},
    };
    for (const Case& c : cases) {
        // The same text goes into both fields, so the title and the subtitle are held to the same
        // wording rules.
        boost::json::object json{{"title", c.title}, {"subtitle", c.title}};
        const AppDynamicBlock block = AppDynamicBlock::fromJson(json);
        const QString language = QString::fromLatin1(c.language);
        EXPECT_EQ(block.localizedTitle(language), c.expected) << c.title << " in " << c.language;
        EXPECT_EQ(block.localizedSubtitle(language), std::optional<QString>(c.expected)) << c.title;
    }
    // An absent subtitle stays unset; it doesn't turn into an empty text on its way through the
    // wording lookup.
    EXPECT_FALSE(read("{}").localizedSubtitle(QStringLiteral("ar")).has_value());
}

TEST(AppDynamicBlockRecord, KindPredicatesInTheRenderersOrder) {
    EXPECT_TRUE(read(R"({"block_type":"image_card"})").isImageLike()) << "image-like without a picture";
    // The kinds are not exclusive. This block answers yes to two predicates, so the order in which
    // a renderer asks them decides how it is drawn.
    const AppDynamicBlock bannerWithPicture =
        read(R"({"display_style":"banner","image_url":"https://x.example/a.png"})");
    EXPECT_TRUE(bannerWithPicture.isBannerLike());
    EXPECT_TRUE(bannerWithPicture.isImageLike());
    // A kind can come from either field: here from display_style, in the alert below from
    // block_type.
    EXPECT_TRUE(read(R"({"display_style":"icon_tile"})").isTileLike());
    EXPECT_TRUE(read(R"({"block_type":"alert"})").isAlertLike());
    EXPECT_FALSE(read(R"({"block_type":"Banner"})").isBannerLike()) << "compared case-sensitively";
    const AppDynamicBlock plain = read("{}");
    // The default "card" and "glass_card" belong to none of the four kinds, so a renderer needs a
    // final branch for a plain card.
    EXPECT_FALSE(plain.isBannerLike() || plain.isAlertLike() || plain.isTileLike() || plain.isImageLike());
}

TEST(AppDynamicBlockAnswer, PlacementsAndMalformedAnswers) {
    // Returns the placements of a whole answer, and lets read errors through to the caller.
    const auto answer = [](std::string_view json) {
        return app_dynamic_blocks::placementsFromAnswer(json_read::asObject(json_read::parse(json)));
    };
    const AppDynamicBlocksByPlacement read =
        answer(R"({"status":true,"data":{"placements":{"home_top_banner":null,)"
               R"("profile_quick_actions":[{"id":2,"title":"B"},{"id":1,"title":"A"}]}}})");
    // The list is checked for its size first, as at() throws on a missing key.
    ASSERT_EQ(read.size(), 2U);
    // A null placement keeps its key with an empty list, which is why the size above is 2 and not
    // 1.
    EXPECT_TRUE(read.at(QStringLiteral("home_top_banner")).empty());
    const auto& tiles = read.at(QStringLiteral("profile_quick_actions"));
    ASSERT_EQ(tiles.size(), 2U);
    EXPECT_EQ(tiles[0].id, 2) << "the server's order is kept";
    // Null or missing data means that there are no blocks, at either level. That is an ordinary
    // answer and not an error.
    EXPECT_TRUE(answer(R"({"data":null})").empty());
    EXPECT_TRUE(answer(R"({"data":{"placements":null}})").empty());
    EXPECT_TRUE(answer("{}").empty());
    // A wrong type is an error, unlike a null. The rows go one level deeper at a time: data,
    // placements, one placement, one block, one field. A single bad block therefore fails the
    // whole answer and isn't skipped.
    for (const char* malformed :
         {R"({"data":[]})", R"({"data":{"placements":[]}})", R"({"data":{"placements":{"a":{}}}})",
          R"({"data":{"placements":{"a":[1]}}})", R"({"data":{"placements":{"a":[{"id":"x"}]}}})"}) {
        EXPECT_THROW((void)answer(malformed), json_read::JsonReadError) << malformed;
    }
}

TEST(AppDynamicBlockColors, HexTextsAsArgb) {
    using app_dynamic_blocks::parseArgb;
    const auto text = [](const char* value) { return std::optional<QString>(QString::fromLatin1(value)); };
    // Six digits get a full alpha in front, so D4AF37 becomes FFD4AF37. Eight digits already begin
    // with their alpha, as in 80D4AF37 below. Outer spaces and the case of the digits don't
    // matter.
    EXPECT_EQ(parseArgb(text("#D4AF37")), std::optional<std::uint32_t>(0xFFD4AF37));
    EXPECT_EQ(parseArgb(text("D4AF37")), parseArgb(text("#D4AF37")));
    EXPECT_EQ(parseArgb(text(" #80d4af37 ")), std::optional<std::uint32_t>(0x80D4AF37));
    EXPECT_EQ(parseArgb(text("AA#101826")), std::optional<std::uint32_t>(0xAA101826))
        << "the first # anywhere";
    // Without the # there must be exactly six or eight hex digits. Length alone is not enough:
    // "+1234567" has eight characters and "12 456" has six, and a lenient number parser could take
    // the sign. The three-digit short form is refused as well.
    for (const char* bad :
         {"#FFF", "gold", "", "   ", "#12345", "#1234567890", "#GG1122", "+1234567", "#12 456"}) {
        EXPECT_FALSE(parseArgb(text(bad)).has_value()) << bad;
    }
    // An unset colour gives an unset result, so an optional field can be passed on without a
    // check.
    EXPECT_FALSE(parseArgb(std::nullopt).has_value());
}
