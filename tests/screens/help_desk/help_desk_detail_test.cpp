// A ticket's page: a reply that fails keeps its text and image, a confirmed one clears the form and
// reloads the thread, a blank reply is refused, closing tells the list to reload "open".
#include "help_desk_test_support.h"

#include "screens/help_desk/help_desk_detail_page.h"
#include "screens/help_desk/help_desk_kit.h"
#include "screens/help_desk/image_picker_view.h"
#include "support/fakes/scripted_services.h"
#include "support/shown_dialogs.h"
#include "store/app_configuration_store.h"
#include "locale/main.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "utils/event_bus.h"

#include <QLabel>
#include <QLineEdit>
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

// The reply's AI writing help: shown only with the AI-writing switch; what it writes replaces the reply's
// text and the prompt stays; a failure says so and leaves the text.
TEST_F(HelpDeskDetailTest, TheReplyWriterFollowsTheSwitchAndReplacesTheText) {
    auto& configuration = main::appConfigurationStore();
    ASSERT_TRUE(run(configuration.setChatGptStatus(false)).ok());
    HelpDeskDetailScreen screen(row);
    screen.show();
    auto* writer = screen.findChild<QWidget*>(QStringLiteral("help_desk_reply_writer"));
    ASSERT_NE(writer, nullptr);
    screen.state().openReply();
    auto* form = screen.replyText();
    ASSERT_TRUE(pumpUntil([&] { return form->isVisibleTo(&screen); })) << "the reply form opens";
    EXPECT_FALSE(writer->isVisibleTo(&screen));
    ASSERT_TRUE(run(configuration.setChatGptStatus(true)).ok());
    EXPECT_TRUE(pumpUntil([&] { return writer->isVisibleTo(&screen); }));

    backend.respondJson("POST", QStringLiteral("/api/zelto-chat/chat"), 200,
                        R"({"session_id":"s1","mode":"chat","blocks":[{"type":"text","text":" Thank you, the screen is attached. "}]})");
    screen.replyText()->setPlainText(QStringLiteral("Draft"));
    auto* prompt = screen.findChild<GlassTextField*>(QStringLiteral("help_desk_writer_prompt"));
    auto* generate = screen.findChild<ZeltoLiquidButton*>(QStringLiteral("help_desk_writer_generate"));
    ASSERT_TRUE(prompt && generate);
    prompt->lineEdit()->setText(QStringLiteral("thank them"));
    Q_EMIT prompt->lineEdit()->textEdited(prompt->lineEdit()->text());
    generate->activate();
    ASSERT_TRUE(pumpUntil([&] { return screen.replyText()->toPlainText() != QLatin1String("Draft"); }));
    EXPECT_EQ(screen.replyText()->toPlainText(), QStringLiteral("Thank you, the screen is attached."));
    const auto asked = backend.requestsTo("POST", u"/api/zelto-chat/chat");
    ASSERT_EQ(asked.size(), 1);
    const QString message = QString::fromUtf8(asked[0].body);
    EXPECT_TRUE(message.contains(QStringLiteral("Request: thank them")));
    EXPECT_TRUE(message.contains(QStringLiteral("Draft"))) << "the reply so far goes along";
    EXPECT_EQ(screen.writer().phase(), AiWritingState::Phase::idle);
    EXPECT_EQ(screen.writer().prompt(), QStringLiteral("thank them"));

    backend.respondJson("POST", QStringLiteral("/api/zelto-chat/chat"), 503, R"({"message":"Busy"})");
    generate->activate();
    ASSERT_TRUE(pumpUntil([&] { return screen.writer().phase() == AiWritingState::Phase::failed; }));
    auto* error = screen.findChild<QLabel*>(QStringLiteral("help_desk_writer_error"));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisibleTo(&screen));
    EXPECT_FALSE(error->text().isEmpty());
    EXPECT_EQ(screen.replyText()->toPlainText(), QStringLiteral("Thank you, the screen is attached."))
        << "a failure leaves the text";
    ASSERT_TRUE(run(configuration.setChatGptStatus(false)).ok());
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
