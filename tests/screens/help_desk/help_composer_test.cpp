// The support-ticket composer for a user and a guest: the starting topic, the checks before sending,
// the payload, the answer shown in place, an answer after the composer has gone, and the new-ticket
// page's guide on the first visit only, its header, and the hosts' measures.
#include "help_desk_test_support.h"
#include "screens/screen_pictures.h"

#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "locale/app_language.h"
#include "screens/help_desk/add_help_desk_screen.h"
#include "screens/help_desk/help_composer_pickers.h"
#include "screens/help_desk/help_composer_state.h"
#include "screens/help_desk/help_composer_view.h"
#include "screens/help_desk/help_desk_kit.h"
#include "services/guide/guide_launch_rules.h"
#include "shell/guides/zelto_guide_sheet.h"
#include "support/environment_guard.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QCoro/QCoroTimer>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

#include <QTest>

#include <cstdlib>

using namespace help_desk_tests;

namespace {

// Builds options and senders for the composers under test and keeps what they report. The lambdas
// it hands out point back to the fixture, so they are only good while the test runs.
class HelpComposerTest : public HelpDeskFixture {
protected:
    ZeltoHelpComposerState::Options newTicket(bool signedIn) {
        ZeltoHelpComposerState::Options options;
        options.topicKeys = help_topics::newTicketTopicKeys();
        options.isSignedIn = signedIn;
        // Runs on a ticket that was accepted; tests read the counter to tell a sent ticket from a
        // refused one.
        options.onSent = [this] { ++sent; };
        return options;
    }
    // Records the payload and answers `result`.
    ZeltoHelpComposerState::Sender recorder() {
        // The lambda is no coroutine itself: it records the payload at once and returns the task
        // of answer(). It reads result when called, so a test may change the answer after the
        // composer has been built.
        return [this](ZeltoSupportTicketPayload payload) -> QCoro::Task<ZeltoSupportTicketResult> {
            payloads.push_back(payload);
            return answer(result);
        };
    }
    // The value is taken by copy and so lives in the coroutine's own frame, independent of later
    // changes to the fixture's result.
    static QCoro::Task<ZeltoSupportTicketResult> answer(ZeltoSupportTicketResult value) { co_return value; }

    int sent = 0;
    std::vector<ZeltoSupportTicketPayload> payloads;
    // Success unless a test says otherwise.
    ZeltoSupportTicketResult result{true, QStringLiteral("Support ticket created successfully.")};
};

}  // namespace

TEST_F(HelpComposerTest, ASignedInUserStartsOnTheFirstAiTopicAndSendsItsPrefilledTicket) {
    ZeltoHelpComposerState state(newTicket(true), recorder());
    EXPECT_EQ(state.category(), QStringLiteral("ai"));
    ASSERT_NE(state.topic(), nullptr);
    EXPECT_EQ(state.topic()->key, QStringLiteral("ai_problem"));
    EXPECT_EQ(state.priority(), ZeltoHelpPriority::high);
    EXPECT_EQ(state.title, QStringLiteral("AI problem"));
    EXPECT_FALSE(state.detailsShown());

    // The blanks around the text are there to be trimmed; the ending checked below has none.
    state.details = QStringLiteral("  The answer quoted a wrong fee. ");
    // The result of run() only says that the task finished. What became of the ticket is read from
    // the state and the recorded payloads.
    ASSERT_TRUE(run(state.send()).ok());
    ASSERT_EQ(payloads.size(), 1u);
    const ZeltoSupportTicketPayload& ticket = payloads.front();
    EXPECT_TRUE(ticket.message.endsWith(QLatin1String("\n\nAdditional details:\nThe answer quoted a wrong fee.")));
    EXPECT_EQ(ticket.priority, QStringLiteral("high"));
    EXPECT_EQ(ticket.source, QStringLiteral("help_desk"));
    EXPECT_FALSE(ticket.isGuest);
    EXPECT_EQ(json_read::textForm(ticket.metadata.at("selected_topic")), QStringLiteral("ai_problem"));
    EXPECT_TRUE(ticket.metadata.contains("user_id"));
    EXPECT_TRUE(state.submitted());
    EXPECT_EQ(sent, 1);
    // Sending again after success finishes normally but does nothing, so a double press cannot
    // file the ticket twice.
    ASSERT_TRUE(run(state.send()).ok());
    EXPECT_EQ(payloads.size(), 1u) << "a sent composer sends nothing more";
}

TEST_F(HelpComposerTest, AGuestStartsOnLoginAndNeedsAnEmailOrAPhone) {
    ZeltoHelpComposerState state(newTicket(false), recorder());
    // The AI category is withheld from guests although the same topic keys are offered, so a guest
    // starts on another topic than a user does.
    EXPECT_FALSE(state.categories().contains(QStringLiteral("ai")));
    EXPECT_EQ(state.topic()->key, QStringLiteral("cannot_login"));
    state.guestEmail.clear();
    // Blanks alone count as no phone number.
    state.guestPhone = QStringLiteral("  ");
    // A failed check is no failure of the task: send() completes, leaves its reason in error() and
    // never calls the sender.
    ASSERT_TRUE(run(state.send()).ok());
    EXPECT_EQ(state.error(), QStringLiteral("Email or phone is required so ZELTO can reach you."));
    EXPECT_TRUE(payloads.empty());
    // One of the two is enough; the email is still empty when this ticket goes out.
    state.guestPhone = QStringLiteral("+971 50 000 0000");
    ASSERT_TRUE(run(state.send()).ok());
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_TRUE(payloads.front().isGuest);
    EXPECT_EQ(payloads.front().phone, std::optional<QString>("+971 50 000 0000"));
}

TEST_F(HelpComposerTest, TheChecksStopInOrderAndARefusalKeepsEverything) {
    ZeltoHelpComposerState::Options options = newTicket(true);
    // This topic demands a screenshot, so the attachment check comes into play before the message
    // is looked at.
    options.initialTopicKey = QStringLiteral("lead_replacement");
    ZeltoHelpComposerState state(options, recorder());
    EXPECT_TRUE(state.requiresAttachment());
    ASSERT_TRUE(state.guidance().has_value());
    ASSERT_TRUE(run(state.send()).ok());
    EXPECT_EQ(state.error(), QStringLiteral("Please attach at least one screenshot of the lead(s) you want replaced."));

    state.attachments = {file(QStringLiteral("lead.png"))};
    // Opens the fields so that the message can be edited by hand; the blank one set next has to be
    // caught by the message check.
    state.showDetails();
    state.message = QStringLiteral(" ");
    ASSERT_TRUE(run(state.send()).ok());
    // The message has an error of its own, apart from the general error(), so it can be shown at
    // its field.
    EXPECT_EQ(state.messageError(), QStringLiteral("Message is required."));
    EXPECT_TRUE(payloads.empty());

    state.message = QStringLiteral("Two fake leads");
    // The next send gets past every check and is refused by the sender instead. Text and
    // attachment have to survive so that the user can try again.
    result = {false, QStringLiteral("Something went wrong")};
    ASSERT_TRUE(run(state.send()).ok());
    EXPECT_EQ(state.error(), QStringLiteral("Something went wrong"));
    EXPECT_FALSE(state.submitted());
    EXPECT_EQ(state.message, QStringLiteral("Two fake leads"));
    EXPECT_EQ(state.attachments.size(), 1);
    EXPECT_EQ(sent, 0);

    // A category without offered topics keeps the texts and cannot send.
    ZeltoHelpComposerState::Options few = newTicket(true);
    // With a single topic on offer, the starting category has to follow from that topic and not
    // from the usual first one.
    few.topicKeys = {QStringLiteral("other_issue")};
    ZeltoHelpComposerState other(few, recorder());
    EXPECT_TRUE(other.detailsShown()) << "other_issue opens with the details";
    EXPECT_EQ(other.category(), QStringLiteral("other"));
}

TEST_F(HelpComposerTest, ThePickersOfferTheCategoriesAndTopicsUnderTheirTitlesWithTheCurrentOneSelected) {
    ZeltoHelpComposerState state(newTicket(true), recorder());
    const std::optional<ZeltoHelpComposerState::Picker> categories = state.categoryPicker();
    ASSERT_TRUE(categories.has_value());
    EXPECT_EQ(categories->title, QStringLiteral("Select category"));
    // The picker and the state must offer the same number of categories, as the rows of the sheet
    // are built from these options.
    ASSERT_EQ(categories->options.size(), state.categories().size());
    EXPECT_EQ(categories->options.front().value, QStringLiteral("ai"));
    EXPECT_TRUE(categories->options.front().selected);
    EXPECT_FALSE(categories->options.at(1).selected);
    const std::optional<ZeltoHelpComposerState::Picker> topics = state.topicPicker();
    ASSERT_TRUE(topics.has_value());
    EXPECT_EQ(topics->title, QStringLiteral("Select support topic"));
    EXPECT_EQ(topics->options.front().value, QStringLiteral("ai_problem"));
    EXPECT_TRUE(topics->options.front().selected);
    EXPECT_EQ(state.categoryHint(), QStringLiteral("Choose a category"));
    EXPECT_EQ(state.topicHint(), QStringLiteral("Choose a topic"));

    app_language::set(u"ar");
    // Puts the language back when the test leaves, also when an ASSERT returns early, so that
    // later tests still read English.
    struct Restore {
        ~Restore() { app_language::set(u"en"); }
    } restore;
    // The texts are made anew at each call, so the same state answers in Arabic as soon as the
    // language has changed.
    EXPECT_EQ(state.categoryPicker()->title, QStringLiteral("اختر الفئة"));
    EXPECT_EQ(state.topicPicker()->title, QStringLiteral("اختر موضوع الدعم"));
    EXPECT_EQ(state.categoryHint(), QStringLiteral("اختر فئة"));
    EXPECT_EQ(state.topicHint(), QStringLiteral("اختر موضوعاً"));

    // A guest offered no category gets no picker at all.
    ZeltoHelpComposerState::Options none = newTicket(false);
    // A key that matches no topic leaves no category and no topic, and the pickers are then absent
    // instead of empty.
    none.topicKeys = {QStringLiteral("no_such_topic")};
    ZeltoHelpComposerState empty(none, recorder());
    EXPECT_FALSE(empty.categoryPicker().has_value());
    EXPECT_FALSE(empty.topicPicker().has_value());
}

TEST_F(HelpComposerTest, TappingAFieldOpensItsPickerAndTheTappedOptionIsApplied) {
    ZeltoHelpComposer composer(
        newTicket(true), false, [] {}, nullptr, recorder());
    composer.resize(600, 1200);
    composer.show();
    // Looked up by name at each use, so no pointer is kept across changes that may rebuild the
    // form.
    const auto field = [&](const char* name) {
        return composer.findChild<GlassSelectField*>(QString::fromLatin1(name));
    };
    // Waits for the sheet to appear and returns null when it does not. ASSERT cannot be used in a
    // lambda that returns a value, so each caller checks the pointer itself.
    const auto openSheet = [&]() -> ZeltoBottomSheet* {
        ZeltoBottomSheet* sheet = nullptr;
        EXPECT_TRUE(pumpUntil(
            [&] { return (sheet = composer.window()->findChild<ZeltoBottomSheet*>()) != nullptr; }));
        return sheet;
    };
    ASSERT_NE(field("help_composer_category"), nullptr);
    EXPECT_EQ(field("help_composer_category")->accessibleName(), QStringLiteral("1. Category"));
    EXPECT_EQ(field("help_composer_category")->toolTip(), QStringLiteral("Choose a category"));
    // Taken before the tap, to know which category the second row stands for.
    const QString second = composer.state().categoryPicker()->options.at(1).value;

    field("help_composer_category")->activate();
    ZeltoBottomSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("glass_picker_title"))->text(),
              QStringLiteral("Select category"));
    QList<KivoListRow*> rows = sheet->findChildren<KivoListRow*>(QStringLiteral("glass_picker_option"));
    ASSERT_EQ(rows.size(), composer.state().categories().size());
    EXPECT_TRUE(rows.front()->isSelectedChoice());
    rows.at(1)->activate();
    ASSERT_TRUE(pumpUntil([&] { return composer.state().category() == second; }));
    ASSERT_NE(composer.state().topic(), nullptr);
    // Changing the category also replaces the topic, so a topic of the old category cannot be sent
    // under the new one. The pointers can be compared because both come from the state's own topic
    // list.
    EXPECT_EQ(composer.state().topic(), composer.state().topics().front()) << "its first topic applied";
    // The old sheet has to be gone before the next field is tapped, or openSheet would find it
    // again at once.
    ASSERT_TRUE(pumpUntil([&] { return composer.window()->findChild<ZeltoBottomSheet*>() == nullptr; }));

    // Dismissing the topic picker changes nothing; picking its last topic applies it.
    const ZeltoHelpTopicDefinition* applied = composer.state().topic();
    ASSERT_TRUE(pumpUntil([&] { return field("help_composer_topic") != nullptr; }));
    field("help_composer_topic")->activate();
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("glass_picker_title"))->text(),
              QStringLiteral("Select support topic"));
    sheet->dismiss();
    ASSERT_TRUE(pumpUntil([&] { return composer.window()->findChild<ZeltoBottomSheet*>() == nullptr; }));
    EXPECT_EQ(composer.state().topic(), applied);
    // With only one topic the last row would be the one already applied, and the tap would prove
    // nothing.
    if (composer.state().topics().size() > 1) {
        field("help_composer_topic")->activate();
        sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        rows = sheet->findChildren<KivoListRow*>(QStringLiteral("glass_picker_option"));
        ASSERT_EQ(rows.size(), composer.state().topics().size());
        rows.back()->activate();
        ASSERT_TRUE(pumpUntil([&] { return composer.state().topic() == composer.state().topics().back(); }));
        // The prefilled title follows the topic that was picked.
        EXPECT_EQ(composer.state().title,
                  help_topics::topicTitle(*composer.state().topic(), composer.state().context(), false));
    }
}

TEST_F(HelpComposerTest, TheNewTicketPageSendsThroughTheBackEndAndShowsTheConfirmation) {
    backend.respondJson("POST", QStringLiteral("/api/support-tickets"), 200, R"({"status":true,"message":"Created"})");
    int ticketSent = 0;
    // Counts successes only, so a callback with false would leave the count at 0.
    AddHelpDeskScreen page([&ticketSent](bool ok) { ticketSent += ok ? 1 : 0; });
    page.resize(900, 1200);
    page.show();
    // The task starts running at the call and goes on in the event loop, which pumpUntil turns
    // below until the reply has been handled.
    QCoro::Task<void> sending = page.composer()->state().send();
    (void)sending;
    ASSERT_TRUE(pumpUntil([&] { return page.composer()->state().submitted(); }));
    EXPECT_EQ(ticketSent, 1);
    const RecordedRequest request = backend.lastRequest();
    // The ticket travels as a multipart form, so each field is read as a part of its own.
    EXPECT_EQ(request.part(u"topic_key")->body, "ai_problem");
    EXPECT_EQ(request.part(u"platform")->body, "windows");
    EXPECT_EQ(request.part(u"device_info")->body, "") << "an AI topic sends no device facts";
    EXPECT_NE(page.findChild<QWidget*>(QStringLiteral("help_composer_sent")), nullptr);
    // Being present is not enough: the confirmation must also be the part on view after the
    // answer.
    EXPECT_TRUE(page.findChild<QWidget*>(QStringLiteral("help_composer_sent"))->isVisible());
}

TEST_F(HelpComposerTest, AnAnswerAfterTheComposerClosedIsDropped) {
    ScriptedResponse slow = ScriptedResponse::json(200, R"({"status":true})");
    // The answer is held back for 300 ms, long enough to destroy the composer in between.
    slow.delay = std::chrono::milliseconds(300);
    backend.respond("POST", QStringLiteral("/api/support-tickets"), slow);
    {
        auto composer = std::make_unique<ZeltoHelpComposer>(newTicket(true), false, [] {});
        QCoro::Task<void> sending = composer->state().send();
        (void)sending;
        // The request must really have left before the block ends; otherwise the composer would
        // close with nothing under way.
        ASSERT_TRUE(pumpUntil([&] { return !backend.requestsTo("POST", u"/api/support-tickets").isEmpty(); }));
    }
    // Waiting 450 ms outlasts the 300 ms delay, so the answer has come in by the time the counter
    // is read.
    QTest::qWait(450);
    EXPECT_EQ(sent, 0);
}

TEST_F(HelpComposerTest, TheNewTicketPageOffersItsGuideOnTheFirstVisitOnly) {
    const QString key = QStringLiteral("account_support");
    // Counts visible guides only, since a guide widget may exist in the page without being shown.
    const auto shownGuides = [](const QWidget& page) {
        QList<ZeltoGuideContent*> shown;
        for (ZeltoGuideContent* guide : page.findChildren<ZeltoGuideContent*>()) {
            if (guide->isVisible()) {
                shown.append(guide);
            }
        }
        return shown;
    };
    {
        AddHelpDeskScreen first;
        first.resize(900, 1200);
        first.show();
        ASSERT_TRUE(pumpUntil([&] { return !shownGuides(first).isEmpty(); }));
        ASSERT_EQ(shownGuides(first).size(), 1);
        EXPECT_EQ(shownGuides(first).front()->accessibleName(), QStringLiteral("Account Support"));
        // value_or(false) treats a flag never written like one that is false.
        EXPECT_FALSE(platform.preferences().getBool(guide_launch_rules::seenKey(key)).value_or(false))
            << "the flag is written once the guide was closed";
        TapControl* close = nullptr;
        // Goes through all tap targets of the guide and keeps the one whose accessible name is the
        // close action.
        for (TapControl* control : shownGuides(first).front()->findChildren<TapControl*>()) {
            close = control->accessibleName() == u"Close guide" ? control : close;
        }
        ASSERT_NE(close, nullptr);
        close->activate();
        // Closing finishes later in the event loop; the guide is no longer scheduled once that is
        // done, and only then is the stored flag checked.
        ASSERT_TRUE(pumpUntil([&] { return !guide_launch_rules::scheduled(key); }));
        EXPECT_TRUE(shownGuides(first).isEmpty());
        EXPECT_TRUE(platform.preferences().getBool(guide_launch_rules::seenKey(key)).value_or(false));
    }
    // The first page was destroyed with its block, so what keeps the guide away here is the stored
    // flag.
    AddHelpDeskScreen second;
    second.resize(900, 1200);
    second.show();
    ASSERT_TRUE(pumpUntil([&] { return !guide_launch_rules::scheduled(key); }));
    // Gives anything still queued the chance to open a guide before the page is checked for none.
    QCoreApplication::processEvents();
    EXPECT_TRUE(shownGuides(second).isEmpty()) << "a later visit offers nothing by itself";
}

// The composer's layout scale follows the window's shorter side over 390 (0.92…1.14); the sheet opens
// at 86 % of the height there is.
TEST(HelpComposerHosts, LayoutScaleAndSheetHeight) {
    struct Case {
        QSize window;
        double scale;
    };
    // 320 / 390 is about 0.82 and is raised to 0.92; 720 / 390 is about 1.85 and is lowered to
    // 1.14; 414 / 390 is about 1.06 and is used as it is. A window without a size gives 1.0 and
    // not the lower bound.
    for (const Case& c : {Case{{390, 844}, 1.0}, Case{{320, 568}, 0.92}, Case{{1280, 720}, 1.14}, Case{{414, 896}, 414.0 / 390}, Case{{0, 0}, 1.0}}) {
        EXPECT_DOUBLE_EQ(help_desk_kit::layoutScale(c.window), c.scale) << c.window.width() << "x" << c.window.height();
    }
    EXPECT_DOUBLE_EQ(help_composer_sheet::openHeight(1000), 860.0);
    EXPECT_DOUBLE_EQ(help_composer_sheet::openHeight(0), 0.0);
}

// The composer's sheet opens at 86 % of the window's height; its handle drags it up to 94 %, and let go
// below 55 % it closes.
TEST_F(HelpComposerTest, TheSheetFollowsItsHandleAndClosesWhenLetGoBelowItsLeast) {
    // Without motion the sheet opens in place.
    EnvironmentGuard environment;
    environment.stillMotion();
    QWidget window;
    window.resize(900, 1000);
    window.show();
    help_desk_openers::ComposerRequest request;
    request.topicKeys = {QStringLiteral("ai_problem"), QStringLiteral("ai_human_review")};
    request.isSignedIn = true;
    const QFuture<QVariant> closed = help_composer_sheet::show(&window, request);
    QWidget* sheet = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (sheet = window.findChild<QWidget*>(QStringLiteral("help_composer_sheet"))) != nullptr; }));
    // 86 % of the window's height of 1000.
    EXPECT_EQ(sheet->height(), 860);
    // The handle goes away with the sheet, and a QPointer turns null then instead of dangling.
    QPointer<QWidget> handle = window.findChild<QWidget*>(QStringLiteral("help_composer_handle"));
    ASSERT_NE(handle, nullptr);
    // Presses at the handle's centre, moves by dy and lets go there. The move is built by hand so
    // that it carries the left button as held; a negative dy drags upwards and makes the sheet
    // taller.
    const auto drag = [&](int dy) {
        const QPoint from = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(0, dy)), handle->mapToGlobal(QPointF(from + QPoint(0, dy))),
                         Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, from + QPoint(0, dy));
    };
    // 860 + 200 would be 1060, so the limit of 940 takes over.
    drag(-200);
    EXPECT_EQ(sheet->height(), 940) << "no higher than 94 %";
    // 940 - 300 = 640, which is above the closing limit of 550.
    drag(300);
    EXPECT_EQ(sheet->height(), 640) << "let go above 55 %, it stays";
    // The lower edge of the sheet in the window's coordinates. A sheet that was moved down instead
    // of made shorter would pass the height check but stick out below the window.
    const auto bottom = [&] { return sheet->mapTo(&window, QPoint(0, sheet->height())).y(); };
    EXPECT_TRUE(pumpUntil([&] { return bottom() > window.height() - 80 && bottom() <= window.height(); }))
        << "still standing on the window's bottom edge: " << bottom();
    // Closing may delete the sheet, so it is watched through a QPointer and either outcome,
    // deleted or hidden, counts as closed.
    QPointer<QWidget> shown(sheet);
    // 640 - 200 = 440 is under 550.
    drag(200);
    EXPECT_TRUE(pumpUntil([&] { return !shown || !shown->isVisible(); })) << "let go below 55 %, it closes";
    // Whoever opened the sheet waits on this future, so closing it by hand must complete it too.
    EXPECT_TRUE(pumpUntil([&] { return closed.isFinished(); }))
        << "the sheet's future completes when it closes";
}

// The new-ticket page's header is the standard glass app bar: a back button and the title, with the
// Help action of its guide; the page keeps no header of its own besides.
TEST_F(HelpComposerTest, TheNewTicketPageHasTheStandardHeaderWithBackAndItsGuidesHelp) {
    AddHelpDeskScreen page;
    page.resize(900, 1200);
    page.show();
    auto* header = page.findChild<GlobalGlassAppBar*>(QStringLiteral("add_help_desk_header"));
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->hasBackButton());
    QStringList actions;
    for (const GlassAppBarActionTile* tile : header->findChildren<GlassAppBarActionTile*>()) {
        actions.append(tile->icon());
    }
    // Comparing the whole list also rules out any further action in the header.
    EXPECT_EQ(actions, QStringList{QStringLiteral("help_outline")});
    EXPECT_EQ(page.findChildren<GlobalGlassAppBar*>().size(), 1);
}

// The view of a required attachment and of sending: the "Required" badge only for a topic that needs a
// screenshot; while a ticket is in flight the button reads "Sending..." at 45 % opacity and takes no
// press; a refusal shows its text in the error panel and the button comes back.
TEST_F(HelpComposerTest, TheRequiredBadgeTheSendingButtonAndTheErrorPanel) {
    ZeltoHelpComposerState::Options options = newTicket(true);
    options.initialTopicKey = QStringLiteral("lead_replacement");
    ZeltoHelpComposer composer(options, true, [] {}, nullptr,
                               [](ZeltoSupportTicketPayload) -> QCoro::Task<ZeltoSupportTicketResult> {
                                   // The wait of 60 ms keeps the ticket in flight long enough to
                                   // look at the button. The lambda is itself a coroutine here and
                                   // captures nothing, so nothing it needs can vanish while it is
                                   // suspended.
                                   co_await QCoro::sleepFor(std::chrono::milliseconds(60));
                                   co_return ZeltoSupportTicketResult{false, QStringLiteral("Something went wrong")};
                               });
    composer.resize(420, 1400);
    composer.show();
    QWidget* badge = composer.findChild<QWidget*>(QStringLiteral("help_composer_required"));
    ASSERT_NE(badge, nullptr);
    // isVisibleTo asks whether the badge would show whenever the composer does, independent of
    // whether the window itself is on screen.
    EXPECT_TRUE(badge->isVisibleTo(&composer));
    // The missing required screenshot is said in amber, the optional note in the muted text colour.
    const auto* status = composer.findChild<QLabel*>(QStringLiteral("help_composer_attachment_status"));
    ASSERT_NE(status, nullptr);
    const QColor amber = status->palette().color(QPalette::WindowText);
    // Amber has far more red than blue, while a grey has about the same of both; the test
    // therefore holds without naming an exact colour.
    EXPECT_GT(amber.redF(), amber.blueF() + 0.2) << "amber, not a grey";
    EXPECT_NE(amber, page_text::color(page_text::Role::secondary));
    // The selected priority (the topic's High) is filled with the accent, the others are not.
    auto* high = composer.findChild<SelectChip*>(QStringLiteral("help_priority_high"));
    ASSERT_NE(high, nullptr);
    EXPECT_TRUE(high->isSelected());
    EXPECT_TRUE(high->solidSelection());
    // Without a screenshot send() would stop at its first check and the sending state would never
    // be reached.
    composer.state().attachments = {file(QStringLiteral("lead.png"))};
    QCoro::Task<void> sending = composer.state().send();
    auto* button = composer.findChild<TapControl*>(QStringLiteral("help_composer_send"));
    ASSERT_NE(button, nullptr);
    // Already true right after the call, because the task runs up to its first wait before it
    // returns.
    ASSERT_TRUE(composer.state().sending());
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(button->graphicsEffect());
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->isEnabled());
    EXPECT_DOUBLE_EQ(fade->opacity(), 0.45);
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Sending..."));
    ASSERT_TRUE(pumpUntil([&] { return !composer.state().sending(); }));
    (void)sending;
    // The effect is switched off, not removed; the same object is checked before and after
    // sending.
    EXPECT_FALSE(fade->isEnabled());
    const auto* error = composer.findChild<QLabel*>(QStringLiteral("help_composer_error"));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisibleTo(&composer));
    EXPECT_EQ(error->text(), QStringLiteral("Something went wrong"));

    ZeltoHelpComposer plain(newTicket(true), false, [] {});
    plain.show();
    // The badge exists for this topic as well and is merely hidden, so it is found first and then
    // tested for visibility.
    EXPECT_FALSE(plain.findChild<QWidget*>(QStringLiteral("help_composer_required"))->isVisibleTo(&plain));
}

// The preview's "Add details / write your own" row opens the detail fields and the send button says so.
TEST_F(HelpComposerTest, AddDetailsOpensTheDetailFields) {
    ZeltoHelpComposer composer(
        newTicket(true), false, [] {}, nullptr, recorder());
    composer.resize(420, 1400);
    composer.show();
    auto* add = composer.findChild<TapControl*>(QStringLiteral("help_composer_add_details"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->accessibleName(), QStringLiteral("Add details / write your own"));
    EXPECT_FALSE(
        composer.findChild<QWidget*>(QStringLiteral("help_composer_message"))->isVisibleTo(&composer));
    // A real click at the row's centre, so the test also covers that the row takes mouse input.
    QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
    EXPECT_TRUE(composer.state().detailsShown());
    EXPECT_TRUE(
        composer.findChild<QWidget*>(QStringLiteral("help_composer_message"))->isVisibleTo(&composer));
    // The row has done its work once the fields are open, and it gives way to them.
    EXPECT_FALSE(add->isVisibleTo(&composer));
    EXPECT_EQ(composer.findChild<TapControl*>(QStringLiteral("help_composer_send"))->accessibleName(),
              QStringLiteral("Submit support request"));
}

// A guest offered only the AI topics has no category: the send button still answers, with the first check.
TEST_F(HelpComposerTest, AComposerWithoutCategoriesSendsNothingAndSaysToChooseATopic) {
    ZeltoHelpComposerState::Options options = newTicket(false);
    // All three belong to the AI category, which guests do not get, so nothing is left to choose;
    // the initial topic below does not bring it back.
    options.topicKeys = {QStringLiteral("ai_problem"), QStringLiteral("ai_human_review"),
                         QStringLiteral("ai_privacy_safety")};
    options.initialTopicKey = QStringLiteral("ai_human_review");
    ZeltoHelpComposer composer(
        options, true, [] {}, nullptr, recorder());
    composer.resize(420, 1400);
    composer.show();
    auto* category = composer.findChild<TapControl*>(QStringLiteral("help_composer_category"));
    ASSERT_NE(category, nullptr);
    // There is nothing to pick, so the field is disabled, while the send button stays live to
    // explain why.
    EXPECT_FALSE(category->isEnabled());
    auto* button = composer.findChild<TapControl*>(QStringLiteral("help_composer_send"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    ASSERT_TRUE(pumpUntil([&] { return !composer.state().error().isEmpty(); }));
    EXPECT_EQ(composer.state().error(), QStringLiteral("Choose a support topic first."));
    EXPECT_TRUE(payloads.empty());
}

// Disabled, the select field is its enabled self at half opacity (tile, icon, text and arrow in their
// own colours, not the muted disabled ones), in both themes.
TEST_F(HelpComposerTest, ADisabledSelectFieldIsTheEnabledOneAtHalfOpacity) {
    for (const bool dark : {false, true}) {
        // The theme is global to the process, so it is set back to light after the loop.
        DesignContext::instance().setDarkMode(dark);
        GlassSelectField field(QStringLiteral("Category"), QStringLiteral("bug_report"), QStringLiteral("Technical"),
                               QStringLiteral("Select category"));
        field.resize(360, 64);
        // A backdrop close to the theme's own, against which the field's strength is measured.
        const QColor behind = dark ? QColor(20, 20, 24) : QColor(250, 250, 250);
        const auto picture = [&] {
            QImage image(field.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(behind);
            // DrawChildren without the window background keeps the backdrop filled above as the
            // base for both pictures.
            field.render(&image, {}, {}, QWidget::DrawChildren);
            return image;
        };
        const QImage enabled = picture();
        field.setEnabled(false);
        const QImage disabled = picture();
        // The accent of the icon and its tile stays, half as strong (the disabled colours are grey); and
        // the field stands half as far from what is behind it (a glyph's edges blend with the text's gamma,
        // a little off the half).
        const auto accent = [](const QImage& image) {
            int most = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    most = std::max(most, pixel.red() - pixel.blue());
                }
            }
            return most;
        };
        // The total distance of all pixels from the backdrop, over the three colour channels: how
        // much the field stands out as a whole.
        const auto ink = [&behind](const QImage& image) {
            double sum = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    sum += std::abs(pixel.red() - behind.red()) + std::abs(pixel.green() - behind.green()) +
                           std::abs(pixel.blue() - behind.blue());
                }
            }
            return sum;
        };
        // The backdrop has a red-blue difference of its own, 20 - 24 = -4 in the dark, and it has
        // to be taken off first. A pixel at 96 counts as 100; blended half and half with the
        // backdrop it is at 46 and counts as 50, which is exactly half.
        const int fullAccent = accent(enabled) - (behind.red() - behind.blue());
        const int halfAccent = accent(disabled) - (behind.red() - behind.blue());
        // The value is the divisor below, and a faint accent would turn the ratio into rounding
        // noise.
        ASSERT_GT(fullAccent, 60) << "dark " << dark;
        EXPECT_NEAR(double(halfAccent) / fullAccent, 0.5, 0.08) << "dark " << dark;
        EXPECT_NEAR(ink(disabled) / ink(enabled), 0.5, 0.06) << "dark " << dark;
    }
    DesignContext::instance().setDarkMode(false);
}

// Pictures of the new-ticket page and the composer with a required screenshot and an error, in both
// languages and themes, for a person to look at, where ZELTO_TEST_PICTURES names a folder.
TEST_F(HelpComposerTest, WritesTheComposerWhenAsked) {
    // Without a folder the test is skipped and not passed, so a run shows that no pictures were
    // made.
    const QString pictures = screen_pictures::requestedFolder();
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "ZELTO_TEST_PICTURES names no folder";
    }
    // Restores both language settings and the theme however the test ends, an early return from an
    // ASSERT included.
    struct Restore {
        ~Restore() {
            app_language::set(u"en");
            design::context().setLanguageCode(QStringLiteral("en"));
            DesignContext::instance().setDarkMode(false);
        }
    } restore;
    for (const bool arabic : {false, true}) {
        app_language::set(arabic ? u"ar" : u"en");
        // The language is held in two places, and both have to change together for texts and
        // layout to agree.
        design::context().setLanguageCode(arabic ? QStringLiteral("ar") : QStringLiteral("en"));
        for (const bool dark : {false, true}) {
            DesignContext::instance().setDarkMode(dark);
            // Part of each file name, so the four rounds of two languages and two themes do not
            // overwrite one another.
            const QString name = screen_pictures::variant(arabic, dark);
            screen_pictures::save(new AddHelpDeskScreen, {1280, 1500},
                                  QStringLiteral("help-composer-page-") + name);
            // A required screenshot missing, and a guest writing their own (the details and contact fields).
            ZeltoHelpComposerState::Options required = newTicket(true);
            required.initialTopicKey = QStringLiteral("lead_replacement");
            auto* composer = new ZeltoHelpComposer(
                required, true, [] {}, nullptr, recorder());
            // The topic needs a screenshot and none is attached, so send() stops at once and
            // leaves its error on the composer for the picture.
            QCoro::Task<void> sending = composer->state().send();
            (void)sending;
            screen_pictures::save(composer, {520, 1500}, QStringLiteral("help-composer-required-") + name);
            ZeltoHelpComposerState::Options own = newTicket(false);
            // This topic opens with the detail fields, and a guest gets the contact fields as
            // well.
            own.initialTopicKey = QStringLiteral("other_issue");
            screen_pictures::save(new ZeltoHelpComposer(
                                      own, false, [] {}, nullptr, recorder()),
                                  {520, 1500}, QStringLiteral("help-composer-guest-") + name);
            // No category to choose: the category field disabled, at half opacity.
            ZeltoHelpComposerState::Options ai = newTicket(false);
            // Guests are not offered AI topics, so these two leave the form without a category.
            ai.topicKeys = {QStringLiteral("ai_problem"), QStringLiteral("ai_human_review")};
            screen_pictures::save(new ZeltoHelpComposer(
                                      ai, false, [] {}, nullptr, recorder()),
                                  {520, 900}, QStringLiteral("help-composer-no-category-") + name);
            // The category picker over the composer (opened without motion).
            EnvironmentGuard still;
            still.stillMotion();
            ZeltoAppCanvas window;
            presentation::applyTheme(&window);
            // This window is built by the test, so it gets its reading direction by hand; Arabic
            // runs from right to left.
            window.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
            // The composer is a child of the window and is deleted with it at the end of the
            // round.
            auto* picking = new ZeltoHelpComposer(
                newTicket(true), false, [] {}, &window, recorder());
            window.resize(600, 900);
            picking->resize(600, 900);
            window.show();
            picking->findChild<GlassSelectField*>(QStringLiteral("help_composer_category"))->activate();
            ASSERT_TRUE(pumpUntil([&] { return window.findChild<ZeltoBottomSheet*>() != nullptr; }));
            QTest::qWait(400);
            // The whole window is grabbed, not the composer, because the sheet is looked up and
            // shown at window level.
            window.grab().save(pictures + QStringLiteral("/help-composer-picker-") + name +
                               QStringLiteral(".png"));
        }
    }
}
