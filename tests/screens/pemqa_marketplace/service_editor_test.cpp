// The service editor: package defaults and reading a record's packages, the checks (minimum lengths,
// numbers), the body, the AI draft replacing the fields but not the identity, and the pages offscreen.
#include "pemqa_test_support.h"

#include "kivo/forms/glass_form_kit.h"
#include "screens/pemqa_marketplace/pemqa_views.h"
#include "screens/pemqa_marketplace/service_editor_page.h"

using namespace pemqa_tests;

namespace {

// The text must be a JSON object; malformed text throws in parse, which fails the test that passed
// it.
boost::json::object pemqaRecord(const char* json) {
    return boost::json::parse(json).as_object();
}

// A state whose texts pass every check.
void completeTexts(PemqaServiceEditorState& state) {
    // Nineteen characters, well past the nine that the check refuses. The packages stay at their
    // defaults, which pass the checks as well.
    state.title = QStringLiteral("Marina tower report");
    state.summary = QStringLiteral("Prices, rents and risks of one tower");
    state.description = QString(60, QLatin1Char('d'));
}

}  // namespace

using PemqaEditorRules = PemqaFixture;

TEST_F(PemqaEditorRules, PackagesFromDefaultsAndFromARecord) {
    // A state built without a record stands for a new service: it has no id, and its three
    // packages hold their defaults.
    PemqaServiceEditorState fresh;
    EXPECT_TRUE(fresh.isNew());
    EXPECT_FALSE(fresh.serviceId());
    // The columns are name, price, days and revisions. They are texts because the state holds what
    // the fields show; numbers are made only for the body.
    const std::array<std::array<const char*, 4>, 3> defaults{{{"Essential", "250", "5", "1"},
                                                              {"Professional", "450", "3", "2"},
                                                              {"Comprehensive", "750", "2", "3"}}};
    for (std::size_t index = 0; index < 3; ++index) {
        const auto& package = fresh.packages[index];
        EXPECT_EQ(package.name, QString::fromLatin1(defaults[index][0]));
        EXPECT_EQ(package.price, QString::fromLatin1(defaults[index][1]));
        EXPECT_EQ(package.days, QString::fromLatin1(defaults[index][2]));
        EXPECT_EQ(package.revisions, QString::fromLatin1(defaults[index][3]));
        EXPECT_TRUE(package.description.isEmpty() && package.features.isEmpty());
    }
    // One record covers several shapes: a numeric public_id, a basic tier given twice, a price as
    // an object and as a bare number, an FAQ entry that is no object, and a third tier left out.
    PemqaServiceEditorState edited(pemqaRecord(
        R"({"public_id":42,"category":{"public_id":"cat-1"},"faqs":[{"question":"Q","answer":"A"},"x"],)"
        R"("packages":[{"tier":"basic","price":{"amount":45000},"name":"First"},{"tier":"basic","name":"Second"},)"
        R"({"tier":"standard","price":450,"delivery_days":4,"features":["a","b"]}]})"));
    EXPECT_EQ(edited.serviceId(), std::optional<QString>(QStringLiteral("42")));
    EXPECT_EQ(edited.packages[0].name, QStringLiteral("First")) << "the first object of a tier";
    // An amount inside an object counts in hundredths, so 45000 reads 450.00; the bare number of
    // the next package is already in whole units and stays 450.
    EXPECT_EQ(edited.packages[0].price, QStringLiteral("450.00"));
    EXPECT_EQ(edited.packages[1].price, QStringLiteral("450"));
    EXPECT_EQ(edited.packages[1].days, QStringLiteral("4"));
    // List items are joined one per line, the form in which the body later splits such texts
    // again.
    EXPECT_EQ(edited.packages[1].features, QStringLiteral("a\nb"));
    EXPECT_EQ(edited.packages[2].name, QStringLiteral("Comprehensive")) << "a missing tier takes its defaults";
    // An FAQ becomes the line "question | answer"; the entry "x" is not an object and is skipped.
    EXPECT_EQ(edited.faqs, QStringLiteral("Q | A"));
}

TEST_F(PemqaEditorRules, ChecksRefuseShortTextsAndAnythingButNumbers) {
    PemqaServiceEditorState state;
    // Thirteen characters as typed but nine once trimmed; the refusal shows that the length is
    // taken after trimming.
    state.title = QStringLiteral("  123456789  ");
    EXPECT_TRUE(state.check().contains(QStringLiteral("title")));
    completeTexts(state);
    // An empty result means that every check passed, the default packages included.
    EXPECT_TRUE(state.check().isEmpty());
    // The field is a package index, a dot and a key, just as check() names it. The index must stay
    // 0 here, because the code below writes to the first package whatever the index says.
    struct Case {
        const char* field;
        const char* typed;
        bool refused;
    };
    // A price must be above zero and may have grouping commas, decimals or Arabic digits. Days
    // must be whole and at least 1. Revisions may be 0 but not blank, and a name of one letter is
    // too short.
    for (const Case& c : std::initializer_list<Case>{{"0.price", "abc", true},   {"0.price", "0", true},
                                                     {"0.price", "1,250.50", false}, {"0.price", "٢٥٠", false},
                                                     {"0.days", "0", true},      {"0.days", "2.5", true},
                                                     {"0.days", "١", false},     {"0.revisions", "", true},
                                                     {"0.revisions", "0", false}, {"0.name", "E", true}}) {
        // A new state for each case keeps one case's bad value out of the next.
        PemqaServiceEditorState probe;
        completeTexts(probe);
        const QString field = QString::fromLatin1(c.field);
        const QString key = field.section(QLatin1Char('.'), 1);
        // This has to be a reference, so that the assignment below changes the package itself. Any
        // key other than the three named falls through to the name, so a case for another field
        // needs its own branch.
        QString& value = key == u"price" ? probe.packages[0].price
                         : key == u"days" ? probe.packages[0].days
                         : key == u"revisions" ? probe.packages[0].revisions
                                               : probe.packages[0].name;
        // Read as UTF-8, since some cases hold Arabic digits, which fromLatin1 would garble.
        value = QString::fromUtf8(c.typed);
        EXPECT_EQ(probe.check().contains(field), c.refused) << c.field << " = " << c.typed;
    }
}

TEST_F(PemqaEditorRules, TheBodyKeepsItsOrderListsAndFaqSplit) {
    PemqaServiceEditorState state(pemqaRecord(R"({"public_id":"s9","category":{"public_id":"cat-1"}})"));
    completeTexts(state);
    // Three lines, of which the middle one is blank: the lines are trimmed and the blank one
    // dropped, leaving two items.
    state.included = QStringLiteral("  PDF report \n\n  Call ");
    state.excluded = QStringLiteral("   ");
    state.requirements = QStringLiteral("Tower name\n");
    // Only the first bar parts question from answer, so "In 3 days | or less" stays whole. The
    // second line has no bar and yields no FAQ.
    state.faqs = QStringLiteral("When? | In 3 days | or less\nno bar here");
    // Both texts must go out as plain numbers: the comma is dropped to give 1250.5, and the Arabic
    // digit below becomes 4.
    state.packages[0].price = QStringLiteral("1,250.5");
    state.packages[0].days = QStringLiteral("٤");
    const boost::json::object body = state.payload();
    // A boost::json::object iterates in insertion order, so its keys can be compared as a
    // sequence. Adding or moving a field in payload() means changing this list too.
    QStringList keys;
    for (const auto& entry : body) {
        keys.append(QString::fromStdString(std::string(entry.key())));
    }
    EXPECT_EQ(keys, (QStringList{"title", "type", "category", "summary", "description", "currency", "included_items", "excluded_items",
                                 "cancellation_policy", "refund_policy", "packages", "requirements", "faqs"}));
    EXPECT_EQ(body.at("category"), boost::json::value("cat-1"));
    EXPECT_EQ(body.at("included_items"), boost::json::parse(R"(["PDF report","Call"])"));
    EXPECT_EQ(body.at("excluded_items"), boost::json::parse("[]"));
    // The one line of text becomes one object with the line as its label; the trailing newline
    // adds no second, empty requirement.
    EXPECT_EQ(body.at("requirements"),
              boost::json::parse(R"([{"label":"Tower name","help_text":"","field_type":"textarea","options":[],"is_required":true}])"));
    EXPECT_EQ(body.at("faqs"), boost::json::parse(R"([{"question":"When?","answer":"In 3 days | or less"}])"));
    const auto& basic = body.at("packages").as_array().at(0).as_object();
    // to_number accepts a number stored as an integer or as a double, so the check does not depend
    // on which one the body uses.
    EXPECT_EQ(basic.at("price").to_number<double>(), 1250.5);
    EXPECT_EQ(basic.at("delivery_days"), boost::json::value(4));
    // Without a category the key is still sent, as null.
    EXPECT_EQ(PemqaServiceEditorState().payload().at("category"), boost::json::value(nullptr));
}

TEST_F(PemqaEditorRules, ADraftReplacesTheFieldsButKeepsTheServiceAndAGeneratorBodyHasItsDefaults) {
    PemqaServiceEditorState state(pemqaRecord(R"({"public_id":"s9","category":{"public_id":"cat-1"},"faqs":[{"question":"Q","answer":"A"}]})"));
    // An answer without a draft is refused before any field is touched, which the FAQs from the
    // record then show.
    EXPECT_FALSE(state.applyDraft(pemqaRecord(R"({"model":"x"})")));
    EXPECT_EQ(state.faqs, QStringLiteral("Q | A")) << "no draft, nothing changes";
    // The draft holds just a title and a basic tier. What it leaves out is not kept from the
    // record: the FAQs are emptied, and the standard tier shows its default name.
    ASSERT_TRUE(state.applyDraft(pemqaRecord(R"({"draft":{"title":"Drafted title here","packages":[{"tier":"basic","name":"Only"}]}})")));
    EXPECT_EQ(state.title, QStringLiteral("Drafted title here"));
    EXPECT_TRUE(state.faqs.isEmpty()) << "a draft without FAQs empties them";
    EXPECT_EQ(state.packages[0].name, QStringLiteral("Only"));
    EXPECT_EQ(state.packages[1].name, QStringLiteral("Professional"));
    // The id must survive a draft, because it decides how the service is saved: with an id the
    // editor puts to that service's path, without one it posts a new service.
    EXPECT_EQ(state.serviceId(), std::optional<QString>(QStringLiteral("s9")));
    EXPECT_EQ(state.payload().at("category"), boost::json::value("cat-1"));

    PemqaGeneratorState generator;
    // 2.5E2 is how Boost.JSON writes the double 250, whereas delivery_days is an integer; the
    // exact text pins both number types and the key order.
    EXPECT_EQ(boost::json::serialize(generator.body()),
              R"({"service_kind":"building_report","property_or_area":"","buyer_outcome":"","notes":"","base_price":2.5E2,"delivery_days":3,"language":"en"})");
    generator.price = QStringLiteral("abc");
    generator.days = QStringLiteral("2.5");
    EXPECT_EQ(generator.check().keys(), (QList<QString>{"days", "price"})) << "never sent as 250 or 3 in their place";
    EXPECT_EQ(generator.check().value(QStringLiteral("price")), QStringLiteral("Enter a number."));
    // A blank field and a text that is no number get different messages, so the days are emptied
    // here to see the other one.
    generator.days = QString();
    EXPECT_EQ(generator.check().value(QStringLiteral("days")), QStringLiteral("Please complete this field."));
    // Any number is the seller's to send: the generator takes it as typed.
    generator.price = QStringLiteral("0");
    generator.days = QStringLiteral("0");
    // The package checks in the editor refuse a price or days of 0; the generator's checks let
    // both pass.
    EXPECT_TRUE(generator.check().isEmpty());
    EXPECT_EQ(generator.body().at("base_price").to_number<double>(), 0.0);
    EXPECT_EQ(generator.body().at("delivery_days"), boost::json::value(0));
}

using PemqaEditorPageTest = PemqaFixture;


TEST_F(PemqaEditorPageTest, AGeneratedDraftFillsTheEditorAndSavingSendsItForReview) {
    bool saved = false;
    // Without a record the editor is for a new service, so its save is a POST to the services
    // path. The callback only notes the value it is given.
    PemqaServiceEditorScreen editor(std::nullopt, false, [&](bool done) { saved = done; });
    editor.resize(1000, 900);
    editor.show();
    editor.saveButton()->setFocus();
    QTest::mouseClick(editor.saveButton(), Qt::LeftButton);
    // The empty title stops the save on the client: the message lands on the field and no request
    // goes out.
    EXPECT_EQ(editor.field(QStringLiteral("title"))->error(), QStringLiteral("Please complete this field."));
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/pemqa-marketplace/services").isEmpty());

    backend.respondJson("POST", QStringLiteral("/api/pemqa-marketplace/services/generate"), 200,
                        R"({"data":{"draft":{"title":"Buyer building report","summary":"Everything a buyer needs before deciding",)"
                        R"("description":"I gather the latest sale and rent prices and write a clear report for you.",)"
                        R"("faqs":[{"question":"Visit?","answer":"Yes"}]}}})");
    editor.generate();
    PemqaGeneratorSheet* sheet = nullptr;
    // The sheet need not exist yet when generate() returns, so events are pumped until it is found
    // under the editor's window. The condition also stores the pointer that the lines below use.
    ASSERT_TRUE(pumpUntil([&] { return (sheet = editor.window()->findChild<PemqaGeneratorSheet*>()) != nullptr; }));
    auto* button = sheet->findChild<GlassButton*>(QStringLiteral("pemqa_generator_run"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->icon(), QStringLiteral("auto_awesome"));
    // The button is read straight after run(), before events are pumped again. Once the answer has
    // been handled, the pointers to the sheet and its button are no longer used.
    sheet->run();
    // Busy: "Generating…", without the icon, taking no press.
    EXPECT_EQ(button->label(), QStringLiteral("Generating…"));
    EXPECT_TRUE(button->icon().isEmpty());
    EXPECT_FALSE(button->isEnabled());
    // The title comes from the draft, so seeing it means that the draft has been applied; the FAQ
    // field is then read from the widget, not from the state.
    ASSERT_TRUE(pumpUntil([&] { return editor.state().title == QStringLiteral("Buyer building report"); }));
    EXPECT_EQ(editor.field(QStringLiteral("faqs"))->text(), QStringLiteral("Visit? | Yes"));
    // The last request is still the one for the draft, as nothing has been saved yet.
    EXPECT_EQ(boost::json::parse(backend.lastRequest().body.toStdString()).at("language"), boost::json::value("en"));

    backend.respondJson("POST", QStringLiteral("/api/pemqa-marketplace/services"), 200, R"({"data":{"public_id":"s1"}})");
    // The draft brings no packages, so it is the default ones that let this save pass the checks.
    QTest::mouseClick(editor.saveButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return saved; }));
    EXPECT_EQ(toastText(), QStringLiteral("Service saved and sent for review."));
}

TEST_F(PemqaEditorPageTest, AFailedSaveKeepsTheTextsAndTheButtonUsable) {
    // The record's texts have to pass the checks, or the save would stop before the PUT. It has no
    // packages, so the defaults stand in for them.
    PemqaServiceEditorScreen editor(pemqaRecord(R"({"public_id":"s2","title":"Marina tower report","summary":"Prices, rents and risks of one tower",)"
                                                R"("description":"A long description of what the buyer receives, over fifty characters."})"),
                                    false, {});
    editor.show();
    backend.respondJson("PUT", QStringLiteral("/api/pemqa-marketplace/services/s2"), 422, R"({"status":false,"message":"Title taken."})");
    EXPECT_EQ(editor.saveButton()->icon(), QStringLiteral("upload"));
    QTest::mouseClick(editor.saveButton(), Qt::LeftButton);
    EXPECT_FALSE(editor.saveButton()->isEnabled()) << "one save at a time";
    EXPECT_TRUE(editor.saveButton()->icon().isEmpty()) << "\"Saving…\" has no icon";
    // saving() turns false once the 422 has been handled; the icon, the toast and the button are
    // settled only after that.
    ASSERT_TRUE(pumpUntil([&] { return !editor.state().saving(); }));
    EXPECT_EQ(editor.saveButton()->icon(), QStringLiteral("upload"));
    // The toast carries the back end's own message.
    EXPECT_EQ(toastText(), QStringLiteral("Title taken."));
    EXPECT_TRUE(editor.saveButton()->isEnabled());
    EXPECT_EQ(editor.field(QStringLiteral("title"))->text(), QStringLiteral("Marina tower report"));
}
