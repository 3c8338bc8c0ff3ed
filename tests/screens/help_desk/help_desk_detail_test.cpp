// A ticket's page: a reply that fails keeps its text and image, a confirmed one clears the form and
// reloads the thread, a blank reply is refused, closing tells the list to reload "open".
#include "help_desk_test_support.h"

#include "screens/help_desk/help_desk_detail_page.h"
#include "screens/help_desk/help_desk_kit.h"
#include "screens/help_desk/image_picker_view.h"
#include "support/fakes/scripted_services.h"
#include "support/shown_dialogs.h"
#include "networks/zelto_network_exception.h"
#include "store/app_configuration_store.h"
#include "locale/main.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "utils/event_bus.h"

#include <QPlainTextEdit>

using namespace help_desk_tests;

namespace {

class HelpDeskDetailTest : public HelpDeskFixture {
protected:
    HelpDeskDetailTest() {
        backend.respondJson("GET", QStringLiteral("/api/helpdesk-detail"), 200,
                            R"({"activity":[{"id":1,"activity_type":"add_helpdesk","messages":"Hello"}],"status":"pending"})");
        row.id = 42;
        row.status = QStringLiteral("pending");
        row.subject = QStringLiteral("Login issue");
    }
    HelpDeskListData row;
};

}  // namespace

TEST_F(HelpDeskDetailTest, AFailedReplyKeepsItsTextAndImageAndOnlyAConfirmedOneClearsTheForm) {
    HelpDeskDetailScreen screen(row);
    // On screen: the source dialog is drawn over the window it opens in.
    screen.resize(800, 700);
    screen.show();
    ASSERT_TRUE(pumpUntil([&] { return screen.state().area() == HelpDeskDetailState::Area::activities; }));
    EXPECT_TRUE(screen.state().canAct());
    EXPECT_TRUE(screen.state().showsNote());
    screen.state().openReply();
    const QString image = file(QStringLiteral("lead.png"));
    platform.imagePicker().queueImages({image});
    QCoro::Task<void> picking = screen.replyPicker()->state().openPicker();
    (void)picking;
    // The source dialog is open: choose the gallery.
    ASSERT_TRUE(pumpUntil([&] { return shown_dialogs::onTop() != nullptr; }));
    for (auto* tile : shown_dialogs::onTop()->findChildren<TapControl*>()) {
        if (tile->accessibleName() == QStringLiteral("Gallery")) {
            tile->activate();
        }
    }
    ASSERT_TRUE(pumpUntil([&] { return screen.replyPicker()->state().files().size() == 1; }));

    // Blank: refused under the field, nothing sent.
    screen.replyText()->setPlainText(QStringLiteral("   "));
    const auto saves = [&] { return backend.requestsTo("POST", u"/api/helpdesk-activity-save/42").size(); };
    EXPECT_FALSE(run(screen.state().sendReply(QStringLiteral("   "), {image})).value.value_or(true));
    EXPECT_EQ(screen.state().replyError(), QStringLiteral("This field is required"));
    EXPECT_EQ(saves(), 0);

    screen.replyText()->setPlainText(QStringLiteral("Screens attached"));
    backend.respondJson("POST", QStringLiteral("/api/helpdesk-activity-save/42"), 500, R"({"message":"Try later"})");
    auto* submit = screen.findChild<TapControl*>(QStringLiteral("help_desk_reply_submit"));
    ASSERT_NE(submit, nullptr);
    submit->activate();
    ASSERT_TRUE(pumpUntil([&] { return saves() == 1 && !screen.state().sending(); }));
    EXPECT_EQ(screen.replyText()->toPlainText(), QStringLiteral("Screens attached"));
    EXPECT_EQ(screen.replyPicker()->state().files(), QStringList({image}));
    EXPECT_TRUE(screen.state().composing());
    ASSERT_TRUE(toasts::center().appToast().has_value()) << "the failure says so";
    EXPECT_EQ(toasts::center().appToast()->type, AppToastType::error);

    backend.respondJson("POST", QStringLiteral("/api/helpdesk-activity-save/42"), 200, R"({"status":true,"message":"Replied"})");
    submit->activate();
    ASSERT_TRUE(pumpUntil([&] { return saves() == 2 && !screen.state().composing(); }));
    EXPECT_TRUE(screen.replyText()->toPlainText().isEmpty());
    EXPECT_TRUE(screen.replyPicker()->state().files().isEmpty());
    EXPECT_NE(backend.requestsTo("POST", u"/api/helpdesk-activity-save/42").last().part(u"helpdesk_activity_attachment_0"),
              nullptr);
}

TEST_F(HelpDeskDetailTest, ClosingAsksThenTellsTheListToReloadItsOpenTickets) {
    bool confirmed = false;
    HelpDeskDetailState::Hooks hooks;
    hooks.confirmClose = [&confirmed]() -> QCoro::Task<bool> { co_return confirmed; };
    HelpDeskDetailState state(row, hooks);
    state.start();
    ASSERT_TRUE(pumpUntil([&] { return state.area() == HelpDeskDetailState::Area::activities; }));
    QStringList events;
    EventBus::Subscription listening = appEventBus().subscribe(
        QString::fromLatin1(app_events::kLiveStreamUpdateHelpDeskList), [&](const QVariant& value) { events << value.toString(); });

    ASSERT_TRUE(run(state.closeTicket()).ok());
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/helpdesk-closed/42").isEmpty()) << "declined: nothing sent";

    confirmed = true;
    backend.respondJson("POST", QStringLiteral("/api/helpdesk-closed/42"), 500, R"({"message":"Nope"})");
    ASSERT_TRUE(run(state.closeTicket()).ok());
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(state.canAct());

    backend.respondJson("POST", QStringLiteral("/api/helpdesk-closed/42"), 200, R"({"status":true,"message":"Closed"})");
    backend.respondJson("GET", QStringLiteral("/api/helpdesk-detail"), 200, R"({"activity":[],"status":"closed"})");
    ASSERT_TRUE(run(state.closeTicket()).ok());
    EXPECT_EQ(events, QStringList({"open"}));
    EXPECT_FALSE(state.canAct());
    EXPECT_FALSE(state.showsNote());
    EXPECT_FALSE(store().isLoading());
}

TEST_F(HelpDeskDetailTest, AResolvedAnswerHidesTheActionsWhileTheHeaderKeepsTheRowsStatus) {
    backend.respondJson("GET", QStringLiteral("/api/helpdesk-detail"), 200, R"({"activity":[],"status":"resolved"})");
    HelpDeskDetailState state(row, {});
    EXPECT_TRUE(state.showsNote()) << "until the answer, the status is open";
    state.start();
    ASSERT_TRUE(pumpUntil([&] { return state.area() == HelpDeskDetailState::Area::activities; }));
    EXPECT_FALSE(state.canAct());
    EXPECT_FALSE(state.showsNote());
    EXPECT_EQ(state.ticket().status, std::optional<QString>("pending"));
}

// "Show Message" keeps its words and turns its arrow; the creating activity's thumbnail is the ticket's
// first attachment and opens the viewer over all of them.
TEST_F(HelpDeskDetailTest, TheMessageToggleAndTheAttachmentThumbnailOpenTheirContent) {
    backend.respondJson("GET", QStringLiteral("/api/helpdesk-detail"), 200,
                        R"({"activity":[{"id":1,"activity_type":"add_helpdesk","messages":"Hello",)"
                        R"("helpdesk_attachments":["https://x.test/a.png","https://x.test/b.png"],"attachments":[]}],)"
                        R"("status":"pending"})");
    QStringList opened;
    help_desk_kit::Navigation navigation = help_desk_kit::navigation();
    help_desk_kit::Navigation withViewer = navigation;
    withViewer.openImages = [&opened](QWidget*, const QStringList& addresses) { opened = addresses; };
    help_desk_kit::setNavigation(withViewer);
    HelpDeskDetailScreen screen(row);
    screen.show();
    ASSERT_TRUE(pumpUntil([&] {
        return screen.state().area() == HelpDeskDetailState::Area::activities && !screen.state().activities().empty();
    }));
    // The row shown now (a layout shows its new rows on the next turn of the loop; those of earlier
    // renders are hidden, on their way out).
    QCoreApplication::processEvents();
    const auto shown = [&screen]<typename T>(const char* name, T*) -> T* {
        for (T* child : screen.findChildren<T*>(QString::fromLatin1(name))) {
            if (child->parentWidget()->isVisible()) {
                return child;
            }
        }
        return nullptr;
    };
    auto* toggle = shown("help_desk_show_message", static_cast<TapControl*>(nullptr));
    auto* message = shown("help_desk_activity_message", static_cast<QWidget*>(nullptr));
    ASSERT_NE(toggle, nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->isVisible());
    toggle->activate();
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Show Message")) << "the words stay; the arrow turns";
    auto* thumbnail = shown("help_desk_attachment", static_cast<TapControl*>(nullptr));
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->size(), QSize(60, 60));
    thumbnail->activate();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("https://x.test/a.png"), QStringLiteral("https://x.test/b.png")}));
    toggle->activate();
    EXPECT_FALSE(message->isVisible());
    help_desk_kit::setNavigation(navigation);
}

// While the session is busy the loader lies over the page and "Submit" rests; the close question's
// accept button carries the question's orange, its label dark on it.
TEST_F(HelpDeskDetailTest, BusyRestsSubmitAndTheCloseQuestionCarriesItsAccent) {
    HelpDeskDetailScreen screen(row);
    screen.resize(800, 700);
    screen.show();
    ASSERT_TRUE(pumpUntil([&] { return screen.state().area() == HelpDeskDetailState::Area::activities; }));
    screen.state().openReply();
    auto* submit = screen.findChild<QWidget*>(QStringLiteral("help_desk_reply_submit"));
    auto* overlay = screen.findChild<QWidget*>(QStringLiteral("busy_overlay"));
    ASSERT_NE(submit, nullptr);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(submit->isEnabled());
    EXPECT_FALSE(overlay->isVisible());
    store().setLoading(true);
    EXPECT_FALSE(submit->isEnabled());
    EXPECT_TRUE(overlay->isVisible());
    store().setLoading(false);
    EXPECT_TRUE(submit->isEnabled());

    auto* markClosed = screen.findChild<TapControl*>(QStringLiteral("help_desk_mark_closed"));
    ASSERT_NE(markClosed, nullptr);
    markClosed->activate();
    ASSERT_TRUE(pumpUntil([&] { return shown_dialogs::onTop() != nullptr; }));
    auto* accept = shown_dialogs::onTop()->findChild<ZeltoLiquidButton*>(QStringLiteral("help_desk_confirm_yes"));
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(accept->accessibleName(), QStringLiteral("Closed"));
    EXPECT_EQ(accept->labelColor(), help_desk_kit::statusTextColour(QColor(0xFFFF5A1F)));
    EXPECT_EQ(accept->labelColor(), QColor(0xFF17182A)) << "dark on the bright orange";
    auto* no = shown_dialogs::onTop()->findChild<TapControl*>(QStringLiteral("help_desk_confirm_no"));
    ASSERT_NE(no, nullptr);
    no->activate();
    ASSERT_TRUE(pumpUntil([&] { return shown_dialogs::onTop() == nullptr; }));
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/helpdesk-closed/42").isEmpty());
}

// The activity's line reads the label, the sender, "on" and the date as one sentence.
TEST_F(HelpDeskDetailTest, TheActivityLineReadsAsOneSentence) {
    backend.respondJson("GET", QStringLiteral("/api/helpdesk-detail"), 200,
                        R"({"activity":[{"id":3,"activity_type":"replied_helpdesk","sender_name":"Sara",)"
                        R"("updated_at":"2025-10-30T11:00:00.000000Z","messages":"Done"}],"status":"pending"})");
    HelpDeskDetailScreen screen(row);
    screen.show();
    ASSERT_TRUE(pumpUntil([&] { return !screen.state().activities().empty(); }));
    QCoreApplication::processEvents();
    QStringList lines;
    for (const QWidget* line : screen.findChildren<QWidget*>(QStringLiteral("help_desk_activity_line"))) {
        lines << line->accessibleName();
    }
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Replied by Sara on "))) << lines.last().toStdString();
}

namespace {

// A stand-in for the AI chat: records what is asked, answers `answer` or fails.
struct WriterFake {
    QStringList asked;
    QString answer = QStringLiteral("  Thank you, the screen is attached.  ");
    bool fail = false;
};

QCoro::Task<QString> writerAnswer(WriterFake* fake, QString message) {
    fake->asked << message;
    if (fake->fail) {
        throw ZeltoNetworkException(QStringLiteral("ai"), QStringLiteral("The assistant is busy."));
    }
    co_return fake->answer;
}

}  // namespace

// The reply's AI writing help: shown only with the AI-writing switch; what it writes replaces the reply's
// text; the test mode answers without a request; a failure says so and leaves the text.
TEST_F(HelpDeskDetailTest, TheReplyWriterFollowsTheSwitchAndReplacesTheText) {
    auto& configuration = main::appConfigurationStore();
    ASSERT_TRUE(run(configuration.setChatGptStatus(false)).ok());
    {
        HelpDeskDetailScreen screen(row);
        screen.show();
        auto* writer = screen.findChild<QWidget*>(QStringLiteral("help_desk_reply_writer"));
        ASSERT_NE(writer, nullptr);
        screen.state().openReply();
        QCoreApplication::processEvents();
        EXPECT_FALSE(writer->isVisibleTo(&screen));
        ASSERT_TRUE(run(configuration.setChatGptStatus(true)).ok());
        EXPECT_TRUE(writer->isVisibleTo(&screen));
        ASSERT_TRUE(run(configuration.setChatGptStatus(false)).ok());
    }

    WriterFake fake;
    HelpDeskReplyWriterState state(false, [&fake](QString message) { return writerAnswer(&fake, std::move(message)); });
    QStringList& asked = fake.asked;
    QString& answer = fake.answer;
    bool& fail = fake.fail;
    QString text = QStringLiteral("Draft");
    const auto use = [&text](const QString& written) { text = written; };
    ASSERT_TRUE(run(state.generate(text, use)).ok());
    EXPECT_TRUE(asked.isEmpty()) << "no prompt, no request";

    state.setPrompt(QStringLiteral("thank them"));
    ASSERT_TRUE(run(state.generate(text, use)).ok());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("Request: thank them")));
    EXPECT_TRUE(asked[0].contains(QStringLiteral("Draft"))) << "the reply so far goes along";
    EXPECT_EQ(text, QStringLiteral("Thank you, the screen is attached."));
    EXPECT_EQ(state.phase(), HelpDeskReplyWriterState::Phase::idle);

    fail = true;
    ASSERT_TRUE(run(state.generate(text, use)).ok());
    EXPECT_EQ(state.phase(), HelpDeskReplyWriterState::Phase::failed);
    EXPECT_EQ(state.error(), QStringLiteral("The assistant is busy."));
    EXPECT_EQ(text, QStringLiteral("Thank you, the screen is attached.")) << "a failure leaves the text";

    fail = false;
    answer = QStringLiteral("   ");
    ASSERT_TRUE(run(state.generate(text, use)).ok());
    EXPECT_EQ(state.error(), QStringLiteral("The suggestion could not be made. Please try again."));

    HelpDeskReplyWriterState sample(true, [&fake](QString message) { return writerAnswer(&fake, std::move(message)); });
    sample.setPrompt(QStringLiteral("greet"));
    const auto before = asked.size();
    ASSERT_TRUE(run(sample.generate(QString(), use)).ok());
    EXPECT_EQ(asked.size(), before) << "the test mode asks nothing";
    EXPECT_EQ(text, QStringLiteral("Sample reply (test mode): greet"));
}

// The reply field opens three lines high and grows with its text up to ten lines.
TEST_F(HelpDeskDetailTest, TheReplyFieldGrowsFromThreeLinesToTen) {
    HelpDeskDetailScreen screen(row);
    screen.resize(800, 900);
    screen.show();
    screen.state().openReply();
    QCoreApplication::processEvents();
    QPlainTextEdit* field = screen.replyText();
    const int opened = field->height();
    field->setPlainText(QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix"));
    QCoreApplication::processEvents();
    const int six = field->height();
    EXPECT_GT(six, opened);
    field->setPlainText(QString(QStringLiteral("line\n")).repeated(30));
    QCoreApplication::processEvents();
    const int most = field->height();
    EXPECT_GT(most, six);
    field->setPlainText(QString(QStringLiteral("line\n")).repeated(60));
    QCoreApplication::processEvents();
    EXPECT_EQ(field->height(), most) << "ten lines at most";
}
