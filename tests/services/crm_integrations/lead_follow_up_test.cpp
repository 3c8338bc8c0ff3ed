// The AI follow-up questions: the prompt, the parsing chain over free-text and JSON answers, the
// WhatsApp address, the notes block and task, and the section's state over a scripted chat.
#include "services/crm_integrations/lead_follow_up.h"

#include "services/crm_test_support.h"
#include "utils/json_read.h"
#include "utils/toast_rules.h"

#include <boost/json.hpp>

#include <QTest>

#include <QCoro/QCoroTimer>

#include <chrono>

#include <gtest/gtest.h>

namespace {

using Questions = QList<LeadFollowUpQuestion>;

// Each answer goes through parseQuestions as a whole, so a row fixes both which form is recognised
// and what is left of it: numbers, dashes, bullets and bold marks go, and the text after "||"
// becomes the reason. An answer that yields nothing gives an empty list rather than an error.
TEST(FollowUpParsing, AnswersInTheirFormsGiveTheseQuestions) {
    struct Case {
        const char* name;
        const char* answer;
        Questions expected;
    };
    // Some rows pin down what is dropped. "1. Yes?" has a number and a question mark but is too
    // short, while "Budget confirmed? || Sets the plan" is kept without any bullet. In JSON the
    // question may stand under "q", "question" or "text" and the reason under "why" or "reason";
    // an entry with only a reason is left out, as are the blank text and the number 7 in the bare
    // list.
    const Case cases[] = {
        {"numbered with reason", "1. What is your ideal move-in timeline? || Reveals urgency.",
         {{QStringLiteral("What is your ideal move-in timeline?"), QStringLiteral("Reveals urgency.")}}},
        {"dash and bold", "- **Which areas are on your shortlist?**",
         {{QStringLiteral("Which areas are on your shortlist?"), {}}}},
        {"bullet dot and paren", "• Could you share the budget range?\n2) When can you view? || Books a date",
         {{QStringLiteral("Could you share the budget range?"), {}},
          {QStringLiteral("When can you view?"), QStringLiteral("Books a date")}}},
        {"short and unbulleted lines skipped", "Here you go:\n1. Yes?\nPlain sentence without a bullet\n3. Is cash an option?",
         {{QStringLiteral("Is cash an option?"), {}}}},
        {"a reason line without bullet", "Budget confirmed? || Sets the plan",
         {{QStringLiteral("Budget confirmed?"), QStringLiteral("Sets the plan")}}},
        {"fenced JSON object", "```json\n{\"questions\":[{\"q\":\"What is your timeline?\",\"why\":\"Urgency\"},{\"question\":\"Cash or mortgage?\"},{\"why\":\"no question\"}]}\n```",
         {{QStringLiteral("What is your timeline?"), QStringLiteral("Urgency")},
          {QStringLiteral("Cash or mortgage?"), {}}}},
        {"bare JSON list of texts", "Sure! [\"Which community do you prefer?\", \"  \", 7, \"Any deal-breakers?\"] Thanks",
         {{QStringLiteral("Which community do you prefer?"), {}}, {QStringLiteral("Any deal-breakers?"), {}}}},
        {"JSON with text and reason keys", "{\"questions\":[{\"text\":\"Who decides?\",\"reason\":\"Stakeholders\"}]}",
         {{QStringLiteral("Who decides?"), QStringLiteral("Stakeholders")}}},
        {"prose only", "I think you should call them soon and ask about their budget.", {}},
        {"broken JSON", "{\"questions\": [\"unterminated", {}},
        {"empty", "   ", {}},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the row's name tells which one
    // failed. The answers are decoded as UTF-8 because one of them starts with a bullet character
    // outside ASCII.
    for (const Case& c : cases) {
        EXPECT_EQ(lead_follow_up::parseQuestions(QString::fromUtf8(c.answer)), c.expected) << c.name;
    }
}

// Two separate limits apply to the same ten lines: parseLines stops at 8, and generate then hands
// on 5 of them.
TEST(FollowUpParsing, LinesStopAtEightAndTheGeneratorKeepsFive) {
    QString answer;
    for (int i = 1; i <= 10; ++i) {
        // arg() replaces every %1 at once, so i = 3 gives "3. Question number 3 here? || why 3".
        answer += QStringLiteral("%1. Question number %1 here? || why %1\n").arg(i);
    }
    EXPECT_EQ(lead_follow_up::parseLines(answer).size(), 8);
    // The reply has the shape generate reads: a "blocks" list in which the answer is the text of a
    // block of type "text".
    boost::json::value reply = boost::json::object{
        {"blocks", boost::json::array{boost::json::object{{"type", "text"}, {"text", answer.toStdString()}},
                                      boost::json::object{{"type", "image"}, {"text", "11. Not a text block here?"}}}}};
    // The inner lambda is the coroutine and captures nothing; it gets the reply as a by-value
    // parameter, which is kept in the coroutine's own frame. Captures would live in the lambda
    // object instead, and that temporary is gone once the outer call returns.
    CrmAiFollowupService service([reply](boost::json::object) -> QCoro::Task<boost::json::value> {
        return [](boost::json::value value) -> QCoro::Task<boost::json::value> { co_return value; }(reply);
    });
    // waitFor runs the event loop until the task is done, so the test can stay an ordinary
    // function.
    const Questions questions = QCoro::waitFor(service.generate(FollowUpGoal::automatic, Lead{}));
    // This has to be an ASSERT: with fewer than five questions, the index 4 below would be out of
    // range.
    ASSERT_EQ(questions.size(), 5);
    EXPECT_EQ(questions[4].question, QStringLiteral("Question number 5 here?"));
}

// Whichever bracket opens first decides the kind of slice. In the first text the list lies inside
// the object and in the second the object lies inside the list; both times the outer one comes
// back whole, without the words around it.
TEST(FollowUpParsing, FirstJsonSliceTakesTheOuterObjectOrList) {
    EXPECT_EQ(lead_follow_up::firstJsonSlice(QStringLiteral("a {\"x\":[1]} b")), QStringLiteral("{\"x\":[1]}"));
    EXPECT_EQ(lead_follow_up::firstJsonSlice(QStringLiteral("[1, {\"a\":2}] z")), QStringLiteral("[1, {\"a\":2}]"));
    // Both braces are present here, but the closing one comes first, so there is no slice to take.
    EXPECT_FALSE(lead_follow_up::firstJsonSlice(QStringLiteral("} oops {")).has_value());
    EXPECT_FALSE(lead_follow_up::firstJsonSlice(QStringLiteral("no json")).has_value());
}

// One lead is used for two prompts. The first has a Latin name and no budget, the second an Arabic
// name, an upper budget and bedrooms, so each difference in the text comes from these fields or
// from the goal passed in.
TEST(FollowUpPrompt, GoalLanguageAndBudgetFollowTheLead) {
    Lead lead;
    lead.status = LeadStatus::won;
    lead.name = QStringLiteral("Sara");
    lead.source = QStringLiteral("مصدر");  // Arabic only in the source does not switch the language
    // With the automatic goal the text is chosen by the lead's status, here won. A goal picked by
    // hand has its own text, which the negotiate check below shows with a new lead.
    const QString won = lead_follow_up::buildPrompt(lead_follow_up::goalText(FollowUpGoal::automatic, lead.status), lead);
    EXPECT_TRUE(won.contains(QStringLiteral("GOAL FOR THIS FOLLOW-UP:\nThe deal is won.")));
    EXPECT_TRUE(won.contains(QStringLiteral("toward the goal above. Write the questions in clear, professional English.\n")));
    // A lead without budget figures gets no budget line at all, not one with zeros.
    EXPECT_FALSE(won.contains(QStringLiteral("Budget")));
    EXPECT_TRUE(won.startsWith(QStringLiteral("You are a senior UAE real estate sales coach")));
    EXPECT_TRUE(won.endsWith(QStringLiteral("prioritise.\n")));
    EXPECT_TRUE(lead_follow_up::goalText(FollowUpGoal::negotiate, LeadStatus::newLead).startsWith(QStringLiteral("Advance the negotiation")));

    lead.name = QStringLiteral("سارة");
    // Only the upper limit is set, so the lower one is written as 0. The expected text also fixes
    // the number form: 2000000, with neither separators nor an exponent.
    lead.budgetMax = 2'000'000;
    lead.bedrooms = 3;
    const QString arabic = lead_follow_up::buildPrompt(QStringLiteral("goal"), lead);
    EXPECT_TRUE(arabic.contains(QStringLiteral("Write the questions in Arabic.")));
    EXPECT_TRUE(arabic.contains(QStringLiteral("- Budget (AED): 0 - 2000000\n")));
    EXPECT_TRUE(arabic.contains(QStringLiteral("- Bedrooms: 3\n")));
}

// The number is reduced to digits with the country code in front. "+971 50-123 4567" only loses
// its signs, while in "050 123 4567" the leading 0 gives way to 971; both end as 971501234567.
TEST(FollowUpActions, WhatsAppAddressGoesOverHttpsToTheChatHostOnly) {
    EXPECT_EQ(lead_follow_up::whatsAppNumber(QStringLiteral("+971 50-123 4567")), QStringLiteral("971501234567"));
    EXPECT_EQ(lead_follow_up::whatsAppNumber(QStringLiteral("050 123 4567")), QStringLiteral("971501234567"));
    // A text without digits gives an empty number, which is what makes whatsAppUrl refuse further
    // down.
    EXPECT_EQ(lead_follow_up::whatsAppNumber(QStringLiteral("n/a")), QString());
    // The question holds "&", "?" and "%", each with a meaning of its own in an address. Left
    // unencoded, the "&" would end the text parameter after "Cash ".
    const auto url = lead_follow_up::whatsAppUrl(QStringLiteral("0501234567"), QStringLiteral("Cash & mortgage? 100%"),
                                                 QStringLiteral("wa.me"));
    ASSERT_TRUE(url.has_value());
    // FullyEncoded is needed for the comparison, since the default form of toString() shows some
    // escapes decoded, such as %20 as a space.
    EXPECT_EQ(url->toString(QUrl::FullyEncoded),
              QStringLiteral("https://wa.me/971501234567?text=Cash%20%26%20mortgage%3F%20100%25"));
    // The host argument must be a bare host name. One that brings its own path and query is
    // refused altogether, not cut down to its host part.
    EXPECT_FALSE(lead_follow_up::whatsAppUrl(QStringLiteral("0501234567"), QStringLiteral("x"),
                                             QStringLiteral("evil.example/path?x=")).has_value());
    EXPECT_FALSE(lead_follow_up::whatsAppUrl(QString(), QStringLiteral("x"), QStringLiteral("wa.me")).has_value());
}

// The time is passed in rather than read from the clock, so the stamp and the due time can be
// compared exactly. Hour 9 and minute 5 also show the padding to "09:05".
TEST(FollowUpActions, NotesBlockAndTask) {
    const QDateTime at(QDate(2025, 3, 7), QTime(9, 5));
    EXPECT_EQ(lead_follow_up::shortStamp(at), QStringLiteral("2025-03-07 09:05"));
    const Questions questions{{QStringLiteral("Q one?"), QStringLiteral("r")}, {QStringLiteral("Q two?"), {}}};
    // The first question has a reason, "r", but the block lists only the questions.
    const QString block = QStringLiteral("— AI follow-up questions (2025-03-07 09:05 • Negotiate) —\n• Q one?\n• Q two?");
    // Notes of blanks alone count as empty, so the block stands without leading lines. Existing
    // notes are trimmed first, then parted from the block by one empty line: " old \n" becomes
    // "old", an empty line and the block.
    EXPECT_EQ(lead_follow_up::notesWithQuestions(QStringLiteral("  "), questions, FollowUpGoal::negotiate, at), block);
    EXPECT_EQ(lead_follow_up::notesWithQuestions(QStringLiteral(" old \n"), questions, FollowUpGoal::negotiate, at),
              QStringLiteral("old\n\n") + block);

    Lead lead;
    lead.name = QStringLiteral("Sara");
    lead.priority = Priority::urgent;
    // UTC is named on both sides of the due time check, which keeps it independent of the
    // machine's zone.
    const auto now = crm_home::DateTime::fromQDateTime(QDateTime(QDate(2025, 3, 7), QTime(9, 5), QTimeZone::utc()));
    // The question has no reason, so the task's notes fall back to a sentence with the lead's
    // name. The priority is taken over from the lead, and the due time is one day after now: 7
    // March 09:05 becomes 8 March 09:05.
    const FollowUpTask task = lead_follow_up::taskFor({QStringLiteral("Q two?"), {}}, lead, now);
    EXPECT_EQ(task.title, QStringLiteral("Q two?"));
    EXPECT_EQ(task.relatedType, QStringLiteral("lead"));
    EXPECT_EQ(task.relatedId, lead.id);
    EXPECT_EQ(task.priority, Priority::urgent);
    EXPECT_EQ(task.notes, QStringLiteral("AI follow-up for Sara."));
    EXPECT_EQ(task.dueAt.toQDateTime(), QDateTime(QDate(2025, 3, 8), QTime(9, 5), QTimeZone::utc()));
}

// ---- The section's state over the CRM store ----------------------------------------------------------

class FollowUpStateTest : public crm_tests::CrmStoreFixture {
protected:
    // The lead's answer must be in place before a test calls load(). The toast centre lives
    // outside the fixture, so it is cleared here; otherwise a toast left by an earlier test could
    // satisfy a check in this one.
    FollowUpStateTest() {
        backend.respondJson("GET", "/api/crm/leads", 200,
                            R"([{"id":7,"name":"Sara","phone":"050 1234567","status":"viewing","notes":"Met at expo"}])");
        toasts::center().clear();
        toasts::center().setToastContext(qApp);
    }

    // Like the real chat, the answer arrives later: the section is busy in between.
    static QCoro::Task<boost::json::value> answerWith(QString text) {
        // The text is a by-value parameter, so the coroutine frame owns it across the pause. A
        // reference could dangle by the time the timer resumes it.
        auto pause = QCoro::sleepFor(std::chrono::milliseconds(5));
        co_await std::move(pause);
        co_return boost::json::object{
            {"blocks", boost::json::array{boost::json::object{{"type", "text"}, {"text", text.toStdString()}}}}};
    }
    // The exception is thrown only after the pause, so it reaches the section through the awaited
    // task while it is busy, not from the call that starts the chat.
    static QCoro::Task<boost::json::value> failing() {
        auto pause = QCoro::sleepFor(std::chrono::milliseconds(5));
        co_await std::move(pause);
        throw std::runtime_error("Zelto Chat HTTP 500");
        co_return boost::json::value();
    }
};

TEST_F(FollowUpStateTest, GenerationShowsQuestionsThenKeepsThemWhenARetryFails) {
    load();
    int calls = 0;
    QString reply = QStringLiteral("1. When can you view again? || Keeps momentum\n2. What did you think of the layout?");
    // The lambda holds calls and reply by reference. Both are declared before followUp and so
    // outlive it, which matters because a run goes on after generate() has returned.
    LeadFollowUpState followUp(*state, state->leads()[0], [&](boost::json::object body) {
        ++calls;
        // The first run asks with the status's goal text, the retry with the chosen goal's.
        const QString message = json_read::textForm(body.at("message"));
        // Comparing the two truth values checks both runs with one line: the stage text must be
        // there in the first call and absent in the second.
        EXPECT_EQ(message.contains(QStringLiteral("The lead is at the viewing stage.")), calls == 1);
        return calls == 1 ? answerWith(reply) : failing();
    });
    // generate() returns at once with the section already busy. The call right after it finds that
    // state and starts nothing, which the count of 1 confirms once the run has ended.
    followUp.generate();
    EXPECT_TRUE(followUp.busy());
    followUp.generate();  // refused while one runs
    // qWaitFor keeps the event loop turning; without it the 5 ms timer in the answer could not
    // fire and the section would stay busy.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !followUp.busy(); }));
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(followUp.questions().size(), 2);
    EXPECT_TRUE(followUp.error().isEmpty());
    EXPECT_TRUE(followUp.generatedOnce());

    // Choosing a goal starts a new run by itself, so no generate() follows. This second call gets
    // the failing chat: the new goal stays, the error is the section's fixed text rather than the
    // thrown one, and the two questions from the first run survive.
    followUp.chooseGoal(FollowUpGoal::negotiate);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !followUp.busy(); }));
    EXPECT_EQ(followUp.goal(), FollowUpGoal::negotiate);
    EXPECT_EQ(followUp.error(), LeadFollowUpState::kUnreachableText);
    EXPECT_EQ(followUp.questions().size(), 2);  // still there for "Save all to notes"
}

TEST_F(FollowUpStateTest, NotesAndTasksAreSavedThroughTheStore) {
    load();
    // The back end echoes the sent lead under "data", so the store gets back the same notes it
    // sent.
    backend.on("POST", "/api/crm/leads", [](const RecordedRequest& request) {
        boost::json::object body = json_read::parse(request.body).as_object();
        return ScriptedResponse::jsonValue(200, boost::json::object{{"data", body}});
    });
    backend.respondJson("POST", "/api/crm/tasks", 200, R"({"data":{"id":90,"title":"t"}})");
    // The chat function is only there to fill the constructor; saving works on the questions
    // passed in, not on generated ones.
    LeadFollowUpState followUp(*state, state->leads()[0], [](boost::json::object) { return answerWith({}); });
    const Questions questions{{QStringLiteral("When can you view again?"), QStringLiteral("Keeps momentum")}};
    ASSERT_TRUE(run(followUp.saveToNotes(questions)).ok());
    const QList<RecordedRequest> saves = backend.requestsTo("POST", u"/api/crm/leads");
    ASSERT_EQ(saves.size(), 1);
    const QString notes = json_read::textForm(json_read::parse(saves[0].body).as_object().at("notes"));
    // The stamp is the current time, so only the text before and after it is compared. No goal was
    // chosen, hence the label "Auto (by status)".
    EXPECT_TRUE(notes.startsWith(QStringLiteral("Met at expo\n\n— AI follow-up questions (")));
    EXPECT_TRUE(notes.endsWith(QStringLiteral("• Auto (by status)) —\n• When can you view again?")));
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/crm/activities").isEmpty());  // no activity entry for notes

    ASSERT_TRUE(run(followUp.createTask(questions[0])).ok());
    const QList<RecordedRequest> tasks = backend.requestsTo("POST", u"/api/crm/tasks");
    ASSERT_EQ(tasks.size(), 1);
    const boost::json::object task = json_read::parse(tasks[0].body).as_object();
    // This question has a reason, so the reason becomes the task's notes in place of the sentence
    // with the lead's name.
    EXPECT_EQ(json_read::textForm(task.at("notes")), QStringLiteral("Keeps momentum"));
    EXPECT_EQ(json_read::textForm(task.at("related_type")), QStringLiteral("lead"));
}

TEST_F(FollowUpStateTest, NoWhatsAppNumberIsToldAndNothingOpens) {
    // This replaces the fixture's answer for the same path, so it must come before load(); lead 8
    // is then the first in the list.
    backend.respondJson("GET", "/api/crm/leads", 200, R"([{"id":8,"name":"No phone","phone":""}])");
    load();
    LeadFollowUpState followUp(*state, state->leads()[0], [](boost::json::object) { return answerWith({}); });
    // With an empty phone there is no address to open, and the section reports that through the
    // app toast.
    followUp.whatsapp({QStringLiteral("Hello there?"), {}});
    ASSERT_TRUE(toasts::center().appToast().has_value());
    EXPECT_EQ(toasts::center().appToast()->message, QStringLiteral("No WhatsApp number saved."));
}

}  // namespace
