// The profile sheet: its fields from the profile, the comma lists and the body; a failed save keeps the
// input, a saved one reports it.
#include "pemqa_test_support.h"

#include "kivo/forms/glass_form_kit.h"
#include "screens/pemqa_marketplace/pemqa_views.h"
#include "screens/pemqa_marketplace/profile_editor.h"
#include "ui/controls/kivo_controls.h"

using namespace pemqa_tests;

using PemqaProfileRules = PemqaFixture;

TEST_F(PemqaProfileRules, FieldsFromTheProfileAndTheBody) {
    // One flag comes as text and the other as a boolean, so a single record shows both readings.
    const PemqaProfileEditorState state(
        boost::json::parse(R"({"languages":["English","Arabic"],"allow_calls":"true","allow_whatsapp":true})").as_object());
    EXPECT_EQ(state.languages, QStringLiteral("English, Arabic"));
    EXPECT_FALSE(state.allowCalls) << "only the boolean true";
    EXPECT_TRUE(state.allowWhatsapp);
    PemqaProfileEditorState cleared(boost::json::object{});
    // Splitting this at its commas gives four pieces, two of them blank; the blank ones must
    // vanish, so two languages are sent.
    cleared.languages = QStringLiteral("English, , Arabic,");
    // Comparing the serialized text pins the key order too, and shows that empty fields go out as
    // "" or [] and are not left out.
    EXPECT_EQ(boost::json::serialize(cleared.body()),
              R"({"professional_title":"","biography":"","agency_name":"","license_number":"","contact_phone":"",)"
              R"("whatsapp_number":"","languages":["English","Arabic"],"areas_served":[],"allow_calls":false,"allow_whatsapp":false})");
}

using PemqaProfilePageTest = PemqaFixture;

TEST_F(PemqaProfilePageTest, AFailedSaveKeepsTheInputAndASavedOneReportsIt) {
    int saved = 0;
    PemqaProfileEditor editor(boost::json::parse(R"({"biography":"Ten years"})").as_object(), [&] { ++saved; });
    editor.show();
    EXPECT_EQ(editor.field(QStringLiteral("bio"))->text(), QStringLiteral("Ten years"));
    editor.state().agency = QStringLiteral("Al Waha");
    backend.respondJson("PUT", QStringLiteral("/api/pemqa-marketplace/profile"), 503, R"({})");
    EXPECT_EQ(editor.saveButton()->icon(), QStringLiteral("save"));
    editor.save();
    // save() returns before the answer arrives, so the busy state has to be read here, before any
    // events are pumped.
    EXPECT_FALSE(editor.saveButton()->isEnabled());
    EXPECT_TRUE(editor.saveButton()->icon().isEmpty()) << "\"Saving…\" has no icon";
    ASSERT_TRUE(pumpUntil([&] { return editor.saveButton()->isEnabled(); }));
    EXPECT_EQ(editor.saveButton()->icon(), QStringLiteral("save"));
    // The callback belongs to success alone; a 503 must not run it.
    EXPECT_EQ(saved, 0);
    EXPECT_FALSE(toastText().isEmpty());
    EXPECT_EQ(editor.state().agency, QStringLiteral("Al Waha"));

    // The same editor saves again without the agency being set anew, so the second body shows that
    // the input survived the failure.
    backend.respondJson("PUT", QStringLiteral("/api/pemqa-marketplace/profile"), 200, R"({"data":{}})");
    // The signal is raised without a mouse press; the editor's handler has to carry the value into
    // the state for the body to hold true.
    Q_EMIT editor.callsSwitch()->toggled(true);
    editor.save();
    ASSERT_TRUE(pumpUntil([&] { return saved == 1; }));
    const auto sent = boost::json::parse(backend.lastRequest().body.toStdString()).as_object();
    EXPECT_EQ(sent.at("agency_name"), boost::json::value("Al Waha"));
    EXPECT_EQ(sent.at("allow_calls"), boost::json::value(true));
}
