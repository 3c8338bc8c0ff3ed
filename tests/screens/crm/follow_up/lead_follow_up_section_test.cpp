// The lead details' AI follow-up section offscreen: it asks once when shown, lists the questions and
// saves one into the lead's notes; a failed retry shows the error and keeps "Save all to notes".
#include "screens/crm/follow_up/lead_follow_up_section.h"

#include "screens/crm/crm_screen_support.h"
#include "support/test_paths.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"
#include "utils/json_read.h"

#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using crm_screen_tests::CrmScreenFixture;

// Drives the section through its injected generator rather than a live service, on top of a
// scripted back end that serves one lead and records its saves. Each test loads the store, builds
// the section on that lead, counts generator calls and waits until the section is idle before it
// looks at labels and buttons. The static answer() decides the outcome by call number: the first
// call returns questions and later ones fail. tap() and shows() look at visible widgets only, so
// they find what a user could see.
class FollowUpSection : public CrmScreenFixture {
protected:
    FollowUpSection() {
        // The lead starts with empty notes, which lets the save test check that the added text
        // begins with its heading and not with a blank line.
        backend.respondJson("GET", "/api/crm/leads", 200,
                            R"([{"id":7,"name":"Sara","phone":"0501234567","status":"qualified","notes":""}])");
        // A save is answered with the posted lead itself under "data", so the reply carries the
        // notes just sent.
        backend.on("POST", "/api/crm/leads", [](const RecordedRequest& request) {
            return ScriptedResponse::jsonValue(200, boost::json::object{{"data", json_read::parse(request.body)}});
        });
    }

    // As a coroutine, this hands its exception to the returned task instead of throwing at the
    // caller; the failure surfaces where the task is awaited.
    static QCoro::Task<boost::json::value> answer(int call) {
        if (call > 1) {
            throw std::runtime_error("Zelto Chat HTTP 502");
        }
        // The questions are JSON inside a fenced block inside a text block, so the section has to
        // unwrap all three layers. The second question has no "why", which covers the optional
        // reason.
        co_return json_read::parse(
            R"({"blocks":[{"type":"text","text":"```json\n{\"questions\":[{\"q\":\"Which of the shortlisted homes should we see first?\",\"why\":\"Orders the viewings\"},{\"q\":\"Which evenings suit you this week?\"}]}\n```"}]})");
    }

    // Pending events run first, so buttons rebuilt after a state change are found. The result is
    // null when no visible control has exactly this accessible name.
    TapControl* tap(QWidget* inside, const QString& name) {
        QCoreApplication::processEvents();
        for (TapControl* each : inside->findChildren<TapControl*>()) {
            if (each->accessibleName() == name && each->isVisible()) {
                return each;
            }
        }
        return nullptr;
    }

    // Unlike tap(), this processes no events, so callers do that themselves after a change.
    bool shows(QWidget* inside, const QString& text) {
        for (QLabel* label : inside->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == text) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(FollowUpSection, AsksWhenShownListsQuestionsAndSavesOneToNotes) {
    load();
    int calls = 0;
    // The third argument makes the section ask by itself once shown. The lambda passes the count
    // by value, so the coroutine keeps no reference to it.
    LeadAiFollowupSection section(*state, state->leads()[0], true, nullptr,
                                  [&calls](boost::json::object) { return answer(++calls); });
    section.resize(700, 900);
    section.show();
    // Both conditions are needed: the call is counted as soon as it starts, while the answer is
    // still to be handled.
    ASSERT_TRUE(waitFor([&] { return calls == 1 && !section.followUp().busy(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(shows(&section, QStringLiteral("Which of the shortlisted homes should we see first?")));
    EXPECT_TRUE(shows(&section, QStringLiteral("Orders the viewings")));
    ASSERT_NE(tap(&section, QStringLiteral("Regenerate")), nullptr);

    // The accessible name includes the question, which tells this button from the same button on
    // other rows.
    TapControl* addToNotes = tap(&section, QStringLiteral("Add to notes: Which evenings suit you this week?"));
    ASSERT_NE(addToNotes, nullptr);
    addToNotes->activate();
    ASSERT_TRUE(waitFor([&] { return toasted(QStringLiteral("Saved to lead notes")); }));
    const QList<RecordedRequest> saves = backend.requestsTo("POST", u"/api/crm/leads");
    ASSERT_EQ(saves.size(), 1);
    const QString notes = json_read::textForm(json_read::parse(saves[0].body).as_object().at("notes"));
    EXPECT_TRUE(notes.startsWith(QStringLiteral("— AI follow-up questions (")));  // no leading empty line
    EXPECT_TRUE(notes.endsWith(QStringLiteral("• Which evenings suit you this week?")));

    // A chip starts a new generation at once; this one fails.
    tap(&section, QStringLiteral("Negotiate"))->activate();
    // Waiting for the second call keeps the idle state left by the first generation from ending
    // the wait too early.
    ASSERT_TRUE(waitFor([&] { return calls == 2 && !section.followUp().busy(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(shows(&section, QStringLiteral("Could not reach Zelto AI. Check your connection and retry.")));
    EXPECT_NE(tap(&section, QStringLiteral("Save all to notes")), nullptr);
}

// The section's texts are its own English ones in both languages: an Arabic window shows them as
// written (pictured in both themes).
TEST_F(FollowUpSection, InArabicTheSectionKeepsItsEnglishTexts) {
    load();
    for (const bool dark : {false, true}) {
        DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
        DesignContext::instance().setDarkMode(dark);
        int calls = 0;
        LeadAiFollowupSection section(*state, state->leads()[0], true, nullptr,
                                      [&calls](boost::json::object) { return answer(++calls); });
        section.setLayoutDirection(Qt::RightToLeft);
        section.resize(700, 760);
        section.show();
        ASSERT_TRUE(waitFor([&] { return calls == 1 && !section.followUp().busy(); }));
        QCoreApplication::processEvents();
        EXPECT_TRUE(shows(&section, QStringLiteral("AI Follow-up Questions")));
        // "qualified" is the status of the lead served in the fixture's constructor.
        EXPECT_TRUE(shows(&section, QStringLiteral("Tailored to qualified • pick a goal or let AI choose.")));
        EXPECT_NE(tap(&section, QStringLiteral("Regenerate")), nullptr);
        EXPECT_NE(tap(&section, QStringLiteral("Viewing feedback")), nullptr);
        EXPECT_NE(tap(&section, QStringLiteral("Copy: Which evenings suit you this week?")), nullptr);
        // QPixmap::save does not create missing folders, so the path is made first.
        QDir().mkpath(test_paths::picturesDir());
        section.grab().save(QDir(test_paths::picturesDir())
                                .filePath(dark ? QStringLiteral("crm-follow-up-ar-dark.png")
                                               : QStringLiteral("crm-follow-up-ar-light.png")));
    }
    // DesignContext is shared by the whole process, so later tests need English and the light
    // theme back.
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    DesignContext::instance().setDarkMode(false);
}

TEST_F(FollowUpSection, WithoutAutoStartItWaitsForTheButton) {
    load();
    int calls = 0;
    LeadAiFollowupSection section(*state, state->leads()[0], false, nullptr,
                                  [&calls](boost::json::object) { return answer(++calls); });
    section.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(shows(&section, QStringLiteral("No questions yet — generate a set tailored to this lead.")));
    // Before any generation the button has this name; once questions exist it is "Regenerate".
    tap(&section, QStringLiteral("Generate questions"))->activate();
    ASSERT_TRUE(waitFor([&] { return calls == 1 && !section.followUp().busy(); }));
}

}  // namespace
