// The brand brief's state: prefill, the 21-key body with its comma lists, steps and their buttons, the
// finished and draft saves and their failure, and the logo upload (cancelled, done, failed).
#include "screens/zelto_media/brief/yevo_brief_state.h"

#include "yevo_test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace yt = yevo_test;
using yevo_brief::Field;

namespace {

// Walks the object in its own order, which in boost::json is insertion order while nothing has
// been erased, so comparing the result with a list checks the order of the keys as well as their
// names.
QStringList keysOf(const boost::json::object& body) {
    QStringList keys;
    for (const auto& entry : body) {
        // The key is a string view, so its length is passed along instead of relying on a
        // terminator; the cast turns the unsigned size into the signed type QString takes.
        keys.append(QString::fromUtf8(entry.key().data(), static_cast<qsizetype>(entry.key().size())));
    }
    return keys;
}

// as_array and as_string throw on a value of another kind, so a list sent as one comma-joined
// string ends the test instead of comparing wrongly.
QStringList texts(const boost::json::value& value) {
    QStringList out;
    for (const boost::json::value& item : value.as_array()) {
        out.append(QString::fromStdString(std::string(item.as_string())));
    }
    return out;
}

}  // namespace

TEST(YevoBriefState, PrefillDefaultsAndJoinsTheCommaLists) {
    YevoBrandProfile profile;
    // Both are emptied by hand so that "agent" and "instagram" below must come from the state,
    // whatever a fresh profile holds.
    profile.accountType.clear();
    profile.defaultPlatform.clear();
    profile.contentPillars = {QStringLiteral("Market tips"), QStringLiteral("Listings")};
    yt::Script script;
    YevoBriefState state(profile, yt::scripted(&script));
    EXPECT_EQ(state.accountType(), QStringLiteral("agent"));
    EXPECT_EQ(state.defaultPlatform(), QStringLiteral("instagram"));
    EXPECT_EQ(state.text(Field::contentPillars), QStringLiteral("Market tips, Listings"));
    EXPECT_EQ(state.logoButtonLabel(), QStringLiteral("Upload logo"));
}

TEST(YevoBriefState, BodyHoldsTheTwentyOneKeysInOrderWithListsSplitAndTextsTrimmed) {
    YevoBrandProfile profile;
    profile.brandColors = {QStringLiteral("#ff5a1f")};
    yt::Script script;
    YevoBriefState state(profile, yt::scripted(&script));
    // The name is typed under "company" and the type switched back, so the body has to carry a
    // field that no longer applies. Only the outer spaces go: "  Al Waha  " becomes "Al Waha".
    state.setAccountType(QStringLiteral("company"));
    state.setText(Field::companyName, QStringLiteral("  Al Waha  "));
    state.setAccountType(QStringLiteral("agent"));  // the company name is kept though hidden
    // Three commas give four pieces: " tips ", "  listings", an empty one and a single space.
    // Trimming leaves the last two empty and they are dropped, so two entries remain.
    state.setText(Field::contentPillars, QStringLiteral(" tips ,  listings,, "));
    // A cleared list field must still send its key, with an empty array and not an array holding
    // one empty text.
    state.setText(Field::topicsToAvoid, QString());
    const boost::json::object body = state.body(false);
    EXPECT_EQ(keysOf(body),
              QStringList({"account_type", "company_name", "logo_url", "brand_name", "bio", "service_areas", "target_audience",
                           "tone_of_voice", "unique_selling_points", "languages", "content_pillars", "posting_goals",
                           "contact_cta", "whatsapp_number", "website_url", "topics_to_avoid", "brand_colors",
                           "signature_style", "default_platform", "timezone", "onboarding_completed"}));
    EXPECT_EQ(body.at("company_name").as_string(), "Al Waha");
    EXPECT_EQ(body.at("account_type").as_string(), "agent");
    EXPECT_EQ(texts(body.at("content_pillars")), QStringList({"tips", "listings"}));
    EXPECT_TRUE(body.at("topics_to_avoid").as_array().empty());
    EXPECT_EQ(texts(body.at("brand_colors")), QStringList({"#ff5a1f"}));
    EXPECT_EQ(body.at("timezone").as_string(), "Asia/Dubai");
    EXPECT_FALSE(body.at("onboarding_completed").as_bool());
    // The flag comes from the argument alone: the same unchanged state gives false above and true
    // here.
    EXPECT_TRUE(state.body(true).at("onboarding_completed").as_bool());
}

TEST(YevoBriefState, StepsMoveWithinOneToFiveAndNameTheirButtons) {
    yt::Script script;
    YevoBriefState state(YevoBrandProfile{}, yt::scripted(&script));
    struct Row {
        int step;
        bool back;
        const char* main;
    };
    // Steps count from 0, so the five rows are 0 to 4, and the button's text changes only on the
    // last.
    for (const Row& row : {Row{0, false, "Next"}, Row{1, true, "Next"}, Row{2, true, "Next"}, Row{3, true, "Next"},
                           Row{4, true, "Finish Brief"}}) {
        SCOPED_TRACE(row.step);
        EXPECT_EQ(state.step(), row.step);
        EXPECT_EQ(state.hasBack(), row.back);
        EXPECT_EQ(state.mainLabel(), QString::fromLatin1(row.main));
        EXPECT_EQ(state.skipLabel(), QStringLiteral("Skip for later"));
        // The current step counts as reached: step 0 gives 0.2 and step 4 gives 1.0. Fifths have
        // no exact binary form, hence the tolerant comparison.
        EXPECT_DOUBLE_EQ(state.progress(), (row.step + 1) / 5.0);
        state.nextStep();
    }
    // The loop called nextStep five times from step 0; the fifth call had to leave the step at 4.
    EXPECT_EQ(state.step(), 4);
    // Six calls from step 4 are two more than needed, so the lower bound is tested too.
    for (int i = 0; i < 6; ++i) {
        state.previousStep();
    }
    EXPECT_EQ(state.step(), 0);
    state.setAccountType(QStringLiteral("company"));
    EXPECT_EQ(state.brandNameLabel(), QStringLiteral("Public brand name"));
}

TEST(YevoBriefState, FinishedSaveToastsAndClosesAFailedOneKeepsThePage) {
    yt::Script script;
    YevoBriefState state(YevoBrandProfile{}, yt::scripted(&script));
    QSignalSpy toasts(&state, &YevoBriefState::toastRequested);
    QSignalSpy closes(&state, &YevoBriefState::closeRequested);
    // The state was given a pointer to the script, so changing the script between saves changes
    // how the next one ends.
    script.saveFailure = QStringLiteral("The server is not reachable.");
    // Leaves step 0 first; otherwise a failed save that threw the user back to the start would
    // look the same as one that kept the page.
    state.nextStep();
    (void)state.save(true);
    yt::settle();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), QStringLiteral("The server is not reachable."));
    EXPECT_EQ(closes.size(), 0);
    EXPECT_EQ(state.step(), 1);
    EXPECT_FALSE(state.saving());
    script.saveFailure.reset();
    (void)state.save(false);
    yt::settle();
    // The spy keeps earlier signals, so each save's toast sits at the next index: 0 failed, 1
    // draft, 2 finished.
    EXPECT_EQ(toasts.at(1).at(0).toString(), QStringLiteral("Brief draft saved for later"));
    EXPECT_EQ(closes.size(), 1);
    (void)state.save(true);
    yt::settle();
    EXPECT_EQ(toasts.at(2).at(0).toString(), QStringLiteral("Agent brief saved"));
    // Three bodies for three saves: the script records the refused attempt as well, which puts the
    // finished save at index 2.
    ASSERT_EQ(script.saved.size(), 3);
    EXPECT_TRUE(script.saved.at(2).at("onboarding_completed").as_bool());
}

TEST(YevoBriefState, LogoUploadCancelledDoneAndFailed) {
    yt::Script script;
    YevoBriefState state(YevoBrandProfile{}, yt::scripted(&script));
    QSignalSpy toasts(&state, &YevoBriefState::toastRequested);
    (void)state.uploadLogo();  // nothing picked
    yt::settle();
    EXPECT_EQ(toasts.size(), 0);
    EXPECT_TRUE(script.uploads.isEmpty());
    // The hex escape ends at "P", which is no hex digit, so this is byte 0x89 followed by plain
    // text. The upload must pass such a non-ASCII byte through unchanged.
    script.picked = QByteArray("\x89PNG-bytes");
    (void)state.uploadLogo();
    yt::settle();
    ASSERT_EQ(script.uploads.size(), 1);
    EXPECT_EQ(script.uploads.at(0), QByteArray("\x89PNG-bytes"));
    EXPECT_EQ(state.logoUrl(), QStringLiteral("https://cdn.example/logo.png"));
    EXPECT_EQ(state.logoButtonLabel(), QStringLiteral("Replace logo"));
    EXPECT_EQ(toasts.last().at(0).toString(), QStringLiteral("Logo updated"));
    script.uploadFailure = QStringLiteral("413");
    // A different address is offered along with the failure, so a state that took it anyway would
    // show other.png below.
    script.uploadedLogo = QStringLiteral("https://cdn.example/other.png");
    (void)state.uploadLogo();
    yt::settle();
    // The toast is a fixed text and not the script's "413", unlike a failed save, which shows the
    // message it was given.
    EXPECT_EQ(toasts.last().at(0).toString(), QStringLiteral("Logo upload failed"));
    EXPECT_EQ(state.logoUrl(), QStringLiteral("https://cdn.example/logo.png"));
    EXPECT_FALSE(state.uploading());
}
