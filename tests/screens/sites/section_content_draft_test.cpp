// The section content sheet's state: fields and items per type, bilingual writing, item moves, uploaded
// addresses and the checks before saving.
#include "screens/sites/editor/section_content_draft.h"

#include "utils/json_write.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

namespace {

// Parses a literal into the object a draft starts from. Malformed JSON, or a top level that is not
// an object, throws, so a typing slip in a test fails that test instead of giving an empty draft.
boost::json::object draftObj(const char* json) {
    return boost::json::parse(json).as_object();
}

// The tests compare whole serialized texts, so key order counts too: an expected string also fixes
// where a newly written key lands among those that were already there.
std::string draftText(const boost::json::value& value) {
    return json_write::serialize(value);
}

}  // namespace

TEST(SectionContentDraft, FieldsAndItemsByType) {
    struct Case {
        const char* type;
        const char* fields;
        const char* items;  // empty: no items
    };
    const Case cases[] = {
        {"hero", "eyebrow,title,subtitle,body,image,primary_cta,primary_url,secondary_cta,secondary_url", ""},
        {"image", "title,caption,url,alt", ""},
        {"gallery", "eyebrow,title,subtitle", "image,title"},
        {"property_cards", "eyebrow,title,subtitle", "image,title,location,price,beds,baths,area,url"},
        {"stats", "eyebrow,title", "value,label"},
        {"map_embed", "eyebrow,title,subtitle,lat,lng,zoom", ""},
        {"footer", "brand,description,phone,email,whatsapp,address,copyright", ""},
        {"banner", "eyebrow,title,subtitle,button,url,image", ""},
        {"mystery", "title,body", ""},
    };
    // "mystery" stands for a type the section code does not know: it still gets "title" and
    // "body", so an unknown section stays editable.
    for (const Case& c : cases) {
        EXPECT_EQ(section_content::fieldKeys(QString::fromLatin1(c.type)).join(u','),
                  QString::fromLatin1(c.fields))
            << c.type;
        // A type without items yields no template at all. That becomes a null QString, which Qt
        // treats as equal to the empty text in the table.
        const auto items = section_content::itemTemplate(QString::fromLatin1(c.type));
        EXPECT_EQ(items ? items->join(u',') : QString(), QString::fromLatin1(c.items)) << c.type;
    }
    // "zoom" has a label of its own, while "cta_text" shows the fallback: the key itself with its
    // underscore turned into a space.
    EXPECT_EQ(section_content::fieldLabel(QStringLiteral("zoom")), QStringLiteral("Map zoom (1–18)"));
    EXPECT_EQ(section_content::fieldLabel(QStringLiteral("cta_text")), QStringLiteral("cta text"));
}

TEST(SectionContentDraft, BilingualSyncKeepsTheOtherLanguage) {
    // Editing the English title of a plain "Welcome" stores a map with only "en".
    SectionContentDraft plain(QStringLiteral("text"), draftObj(R"({"title":"Welcome","custom":7})"),
                              QStringLiteral("both"));
    EXPECT_TRUE(plain.bilingual());
    EXPECT_EQ(plain.fieldText(QStringLiteral("title")), QStringLiteral("Welcome"));
    plain.setFieldText(QStringLiteral("title"), QStringLiteral("Hello "));
    // Field texts reach the content through sync(). "title" keeps its place and its trailing
    // space, the unknown "custom" stays the number 7, and the missing "eyebrow" and "body" are
    // appended with an empty English text.
    plain.sync();
    EXPECT_EQ(draftText(plain.content()),
              R"({"title":{"en":"Hello "},"custom":7,"eyebrow":{"en":""},"body":{"en":""}})");

    // A field without Arabic shows the English text in Arabic; switching back stores it as Arabic.
    SectionContentDraft map(QStringLiteral("text"), draftObj(R"({"title":{"en":"Villas"}})"),
                            QStringLiteral("both"));
    // Each switch first stores the texts of the language being left. Going to Arabic therefore
    // writes an empty English "body", and going back writes the Arabic one, which gives
    // {"en":"","ar":"نص"}.
    map.switchLanguage(QStringLiteral("ar"));
    EXPECT_EQ(map.editingLanguage(), QStringLiteral("ar"));
    EXPECT_EQ(map.fieldText(QStringLiteral("title")), QStringLiteral("Villas"));
    map.setFieldText(QStringLiteral("body"), QStringLiteral("نص"));
    map.switchLanguage(QStringLiteral("en"));
    EXPECT_EQ(draftText(map.content().at("title")), R"({"en":"Villas","ar":"Villas"})");
    EXPECT_EQ(draftText(map.content().at("body")), R"({"en":"","ar":"نص"})");
}

TEST(SectionContentDraft, SingleLanguageSitesWritePlainTextsAndTrimOnlyLinks) {
    SectionContentDraft arabic(QStringLiteral("map_embed"),
                               draftObj(R"({"title":{"en":"Map","ar":"خريطة"},"lat":25.2})"),
                               QStringLiteral("ar"));
    EXPECT_FALSE(arabic.bilingual());
    EXPECT_EQ(arabic.editingLanguage(), QStringLiteral("ar"));
    EXPECT_EQ(arabic.fieldText(QStringLiteral("title")), QStringLiteral("خريطة"));
    EXPECT_EQ(arabic.fieldText(QStringLiteral("lat")), QStringLiteral("25.2"));
    arabic.setFieldText(QStringLiteral("subtitle"), QStringLiteral("  قريب  "));
    arabic.setFieldText(QStringLiteral("zoom"), QStringLiteral(" 40 "));
    arabic.sync();
    // On a one-language site the title's map collapses to its Arabic text and the English "Map" is
    // gone. The number 25.2 becomes the text "25.2". " 40 " is trimmed but not held to the label's
    // 1–18, while the subtitle keeps its spaces.
    EXPECT_EQ(draftText(arabic.content()),
              R"({"title":"خريطة","lat":"25.2","eyebrow":"","subtitle":"  قريب  ","lng":"","zoom":"40"})");
}

TEST(SectionContentDraft, ItemsDropNonMapsAndMoveWithinBounds) {
    SectionContentDraft faq(QStringLiteral("faq"),
                            draftObj(R"({"items":[{"question":"A","extra":1},"junk",{"question":"B"}]})"),
                            QStringLiteral("en"));
    // The bare string "junk" is dropped on construction, so indexes count maps only: "B" is item
    // 1, although it was third in the input.
    EXPECT_EQ(faq.items().size(), 2U);
    // The targets would be -1 and 2, just outside the valid 0 to 1.
    faq.moveItem(0, -1);
    faq.moveItem(1, 1);
    EXPECT_EQ(faq.itemText(0, QStringLiteral("question")), QStringLiteral("A"))
        << "moves outside the list do nothing";
    // The whole item moves, so the unknown "extra" travels along with "A".
    faq.moveItem(0, 1);
    EXPECT_EQ(draftText(faq.content().at("items")), R"([{"question":"B"},{"question":"A","extra":1}])");
    faq.setItemText(1, QStringLiteral("answer"), QStringLiteral(" Yes "));
    faq.addItem();
    // Item edits show in content() without a sync(). Only the touched key is written, so "B" gains
    // no "answer", while an added item starts with every key of its template empty.
    EXPECT_EQ(
        draftText(faq.content().at("items")),
        R"([{"question":"B"},{"question":"A","extra":1,"answer":" Yes "},{"question":"","answer":""}])");
    // The rest moves up after each removal, so index 0 three times empties the list; "items" then
    // stays as an empty array.
    faq.removeItem(0);
    faq.removeItem(0);
    faq.removeItem(0);
    EXPECT_EQ(draftText(faq.content().at("items")), "[]");

    SectionContentDraft hero(QStringLiteral("hero"), draftObj("{}"), QStringLiteral("en"));
    hero.addItem();
    EXPECT_FALSE(hero.content().contains("items")) << "a type without items gets none";
}

TEST(SectionContentDraft, UploadedAddressesGoToTheFieldOrTheItem) {
    SectionContentDraft gallery(QStringLiteral("gallery"),
                                draftObj(R"({"items":[{"image":"","title":"Pool"}]})"),
                                QStringLiteral("both"));
    // The last argument is the item's index. Without it, as for the banner below, the address goes
    // to the section's own field.
    gallery.setUploadedUrl(QStringLiteral("image"), QStringLiteral("https://cdn.ae/a.jpg"), 0);
    EXPECT_EQ(gallery.itemText(0, QStringLiteral("image")), QStringLiteral("https://cdn.ae/a.jpg"));
    gallery.setUploadedUrl(QStringLiteral("image"), QString(), 0);
    EXPECT_EQ(gallery.itemText(0, QStringLiteral("image")), QStringLiteral("https://cdn.ae/a.jpg"))
        << "an empty address changes nothing";

    SectionContentDraft banner(QStringLiteral("banner"), draftObj(R"({"image":"/old.jpg"})"),
                               QStringLiteral("en"));
    banner.setUploadedUrl(QStringLiteral("image"), QStringLiteral("https://cdn.ae/b.jpg"));
    EXPECT_EQ(banner.fieldText(QStringLiteral("image")), QStringLiteral("https://cdn.ae/b.jpg"));
}

TEST(SectionContentDraft, SaveChecks) {
    SectionContentDraft hero(QStringLiteral("hero"), draftObj(R"({"title":{"en":"Villas","ar":""}})"),
                             QStringLiteral("both"));
    hero.switchLanguage(QStringLiteral("ar"));
    // The check looks at the language being edited. A stored but empty "ar" counts as an empty
    // title, so Arabic is refused and English passes; with no "ar" key at all, the English text
    // stands in and passes.
    EXPECT_EQ(hero.checkForSave(), std::optional<QString>(QStringLiteral("A hero section needs a title.")));
    hero.switchLanguage(QStringLiteral("en"));
    EXPECT_EQ(hero.checkForSave(), std::nullopt);

    SectionContentDraft heroNoArabic(QStringLiteral("hero"), draftObj(R"({"title":{"en":"Villas"}})"),
                                     QStringLiteral("both"));
    heroNoArabic.switchLanguage(QStringLiteral("ar"));
    EXPECT_EQ(heroNoArabic.checkForSave(), std::nullopt) << "the English title shows in the Arabic field";

    SectionContentDraft whatsapp(QStringLiteral("whatsapp_cta"), draftObj("{}"), QStringLiteral("en"));
    EXPECT_EQ(whatsapp.checkForSave(),
              std::optional<QString>(QStringLiteral("Add the WhatsApp number first.")));

    // The raw string needs the delimiter j because the JSON itself contains )" after alert(1),
    // which would end a plain R"( literal early.
    SectionContentDraft links(QStringLiteral("logos"),
                              draftObj(R"j({"items":[{"url":"javascript:alert(1)"},{"url":"/about"}]})j"),
                              QStringLiteral("en"));
    links.setFieldText(QStringLiteral("title"), QStringLiteral("Partners"));
    ASSERT_TRUE(links.checkForSave());
    // A bad link inside an item is reported as items.index.key. The relative "/about" at index 1
    // is accepted and not listed.
    EXPECT_EQ(links.invalidLinks(), QStringList{QStringLiteral("items.0.url")});

    SectionContentDraft cta(QStringLiteral("custom_cta"), draftObj("{}"), QStringLiteral("en"));
    // The empty text belongs to the accepted values: a link may be left out.
    for (const char* link : {"https://a.ae", "tel:+971501234567", "#contact", "/p", ""}) {
        cta.setFieldText(QStringLiteral("url"), QString::fromLatin1(link));
        EXPECT_EQ(cta.checkForSave(), std::nullopt) << link;
    }
    cta.setFieldText(QStringLiteral("url"), QStringLiteral("ftp://x"));
    EXPECT_TRUE(cta.checkForSave());
    EXPECT_EQ(cta.invalidLinks(), QStringList{QStringLiteral("url")});
}

TEST(SectionContentDraft, SaveBodyCarriesTheWholeContent) {
    SectionContentDraft text_(QStringLiteral("text"), draftObj(R"({"title":"T","kept":true})"),
                              QStringLiteral("en"));
    ASSERT_EQ(text_.checkForSave(), std::nullopt);
    // No sync() is called here, yet "eyebrow" and "body" are present: checking and building the
    // body bring the content up to date. The unknown "kept" is sent too, and the settings go out
    // as given.
    EXPECT_EQ(
        draftText(text_.saveBody(draftObj(R"({"pad":1})"), false)),
        R"({"type":"text","content":{"title":"T","kept":true,"eyebrow":"","body":""},"settings":{"pad":1},"is_visible":false})");
}
