// The RFP widgets offscreen on a scripted service: the workspace lists the briefs, opens one with its
// proposals (the phone only on a shortlisted one, "View project" only for a well-formed project id) and
// hands the reply actions to the service; the composer publishes what was typed.
#include "networks/network_task_driver.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/confirm_dialog.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/scaffolds.h"
#include "kivo/pages/status_pill.h"
#include "ui/controls/app_bars.h"
#include "kivo/pages/virtual_list.h"
#include "screens/rfp/rfp_pages.h"
#include "shell/app_navigator.h"
#include "services/rfp/rfp_controller.h"
#include "support/rfp_fake_repository.h"
#include "support/rfp_memory_store.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"

#include <QApplication>
#include <QHoverEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <boost/json.hpp>

using rfp_tests::rfpObject;

namespace {

// Delivers a left press and release at the control's centre directly to it, so the whole click has
// been handled when tap returns and no real pointer is needed. The release passes NoButton as the
// buttons still held, because in Qt that argument describes the state after the event.
void tap(QWidget* control) {
    const QPointF local = QRectF(control->rect()).center();
    QMouseEvent down(QEvent::MouseButtonPress, local, control->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, local, control->mapToGlobal(local), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &up);
}

// Reads the rows through the model's accessible text, so the result follows the model's current
// rows and their order and does not depend on what is painted or scrolled into view.
QStringList rowNames(const VirtualList* list) {
    QStringList names;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        names << list->model()->index(row, 0).data(Qt::AccessibleTextRole).toString();
    }
    return names;
}

// A reply longer than a few lines of its card.
QString longMessage() {
    // The text comes out the same on every call, which lets a test compare a label with a fresh
    // longMessage(). It holds no quotes or backslashes, so the fixture can put it into a JSON
    // string without escaping.
    QString message;
    for (int i = 1; i <= 24; ++i) {
        message += QStringLiteral("Marina Vista tower %1 has two-bedroom units on a 60/40 plan with handover next year. ").arg(i);
    }
    // The sentences end in a blank that parts them from the next one; the last blank is dropped so
    // that the expected text has no trailing space.
    return message.trimmed();
}

// Keeps one fake service and one memory store for the controllers and hooks a test creates. A test
// scripts the answers through api and then reads back from it what was called or published.
class RfpPagesTest : public ::testing::Test {
protected:
    RfpPagesTest() {
        // This fixture runs on the system clock, so the deadline is set a day ahead of the real
        // time. A fixed date would pass one day and turn the open brief into an expired one.
        const QString ahead = QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate);
        api->session = RfpSession{QStringLiteral("agent@alwaha.example"), QString(64, u'e'), QDateTime::currentDateTimeUtc().addSecs(3600)};
        // Both deadlines lie ahead, so b2 is closed by its status alone. The responseCount of b1
        // is what its card later shows as "2 proposals".
        api->briefs = {RfpBrief(rfpObject(QStringLiteral(R"({"id":"b1","status":"open","area":"Dubai Marina","budgetMax":2500000,)"
                                                         R"("responseCount":2,"paymentPlan":"60/40 post-handover","expiresAt":"%1"})")
                                              .arg(ahead)
                                              .toStdString())),
                       RfpBrief(rfpObject(QStringLiteral(R"({"id":"b2","status":"closed","area":"JVC","expiresAt":"%1"})").arg(ahead).toStdString()))};
        // Both replies carry a phone number but r1 alone is shortlisted, so a phone missing from
        // r2 has been withheld by the page and is not just absent from the data. The project ids
        // form a second pair: "marina-vista" is well formed, "bad/id" contains a slash.
        api->replies.insert(QStringLiteral("b1"),
                            {RfpReply(rfpObject(QStringLiteral(R"({"id":"r1","shortlisted":true,"callNotice":true,"projectId":"marina-vista","message":"%1",)"
                                                               R"("qova":{"name":"Omar Khalil","phone":"+971 50 1234567"}})")
                                                    .arg(longMessage())
                                                    .toStdString())),
                             RfpReply(rfpObject(R"({"id":"r2","projectId":"bad/id","qova":{"name":"Maya Haddad","phone":"+971 50 7654321"}})"))});
    }

    // The callbacks capture the fixture, so a page made with these hooks must not outlive the
    // test. The account they report is "17", the same one the tests pass to the workspace.
    RfpWorkspaceState::Hooks hooks() {
        RfpWorkspaceState::Hooks hooks;
        hooks.api = api;
        hooks.store = store;
        hooks.currentAccount = [] { return QStringLiteral("17"); };
        // The id is recorded during the call itself, before any task is awaited. The task returned
        // comes from an inner lambda without captures, so its coroutine frame does not depend on
        // the hook's captures.
        hooks.openProject = [this](QString, QString projectId) -> QCoro::Task<void> {
            opened << projectId;
            return []() -> QCoro::Task<void> { co_return; }();
        };
        return hooks;
    }

    // These initialisers run before the constructor's body, which already fills api.
    std::shared_ptr<rfp_tests::FakeRfpRepository> api = std::make_shared<rfp_tests::FakeRfpRepository>();
    std::shared_ptr<rfp_tests::MemoryRfpStore> store = std::make_shared<rfp_tests::MemoryRfpStore>();
    QStringList opened;
};

}  // namespace

// Drives the page from the list to an open brief and back. The list actions are raised by emitting
// actionTriggered with a row id and an action id, so the test does not depend on where a button is
// drawn.
TEST_F(RfpPagesTest, TheWorkspaceListsOpensAndActsOnProposals) {
    RfpWorkspace page(QStringLiteral("17"), QStringLiteral("agent@alwaha.example"), hooks());
    page.resize(1280, 900);
    page.show();
    // Loading is asynchronous; until it ends the list has no rows to compare.
    ASSERT_TRUE(network_tests::pumpUntil([&page] { return page.state().controller().loaded(); }));
    auto* briefs = page.findChild<VirtualList*>(QStringLiteral("rfp-list"));
    ASSERT_NE(briefs, nullptr);
    EXPECT_EQ(rowNames(briefs), (QStringList{QStringLiteral("Dubai Marina"), QStringLiteral("JVC")}));
    EXPECT_EQ(page.objectName(), QStringLiteral("rfp-account-17"));
    // A brief's last row: its deadline and proposals beside the outlined "Compare proposals".
    const VirtualCard& marina = briefs->cards()->card(0);
    // The text before the proposals tells the time left by the real clock, so just the end of the
    // footer can be compared.
    EXPECT_TRUE(marina.footer.endsWith(QStringLiteral(" · 2 proposals"))) << marina.footer.toStdString();
    ASSERT_EQ(marina.actions.size(), 1U);
    EXPECT_EQ(marina.actions[0].label, QStringLiteral("Compare proposals"));
    EXPECT_TRUE(marina.actions[0].outlined);
    EXPECT_TRUE(marina.pillsFirst && marina.pillsFirstTogether) << "the status and intent chips before the area";
    // The shared glass page frame: the title with the page's icon; no back control where nothing is
    // beneath the page.
    auto* frame = page.findChild<GlobalGlassScaffold*>(QStringLiteral("rfp_frame"));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->header(), nullptr);
    EXPECT_EQ(frame->header()->config().title, QStringLiteral("ZELTO RFP"));
    EXPECT_EQ(frame->header()->config().icon, QStringLiteral("playlist_add_check_circle")) << "the section's icon before the title";
    EXPECT_FALSE(frame->header()->hasBackButton());
    // The counts are compact chips: the text as the page wrote it, its icon 16 px before it.
    const StatusPill* proposals = nullptr;
    // The pills have no object name to search for, so the one with the chat glyph is picked out;
    // if several had it, the last would be kept, and with none the pointer stays null.
    for (const StatusPill* pill : page.findChildren<StatusPill*>()) {
        proposals = pill->glyph() == QLatin1String("chat_bubble") ? pill : proposals;
    }
    ASSERT_NE(proposals, nullptr);
    EXPECT_TRUE(proposals->asWritten());
    EXPECT_EQ(proposals->glyphSize(), 16.0);
    EXPECT_EQ(proposals->accessibleName(), proposals->text());

    Q_EMIT briefs->actionTriggered(QStringLiteral("b1"), QStringLiteral("compare"), QRect());
    // Waits for the detail and for the controller to be idle, so that the replies are settled
    // before they are read and the actions further down do not meet a request still running.
    ASSERT_TRUE(network_tests::pumpUntil([&page] { return page.state().controller().detail().has_value() && !page.state().controller().busy(); }));
    auto* replies = page.findChild<VirtualList*>(QStringLiteral("rfp-replies"));
    ASSERT_NE(replies, nullptr);
    ASSERT_TRUE(replies->isVisible());
    EXPECT_EQ(rowNames(replies), (QStringList{QStringLiteral("Omar Khalil, +971 50 1234567"), QStringLiteral("Maya Haddad")}))
        << "the phone only on the shortlisted reply";
    const VirtualCard& first = replies->cards()->card(0);
    // The brief's and the reply's values keep their own direction after a label (an Arabic one too).
    const QString isolated = QChar(0x2068) + QStringLiteral("60/40 post-handover") + QChar(0x2069);
    bool planShown = false;
    // The label is found by its full text, which proves the prefix, the isolates and the value
    // together.
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        planShown = planShown || label->text() == QStringLiteral("Payment preference: ") + isolated;
    }
    EXPECT_TRUE(planShown);
    // Guards the index below: a failed ASSERT ends the test here, where reading lines[1] of a
    // shorter vector would be undefined.
    ASSERT_GE(first.lines.size(), 2U);
    EXPECT_EQ(first.lines[1].text, QStringLiteral("Project: ") + QChar(0x2068) + QStringLiteral("marina-vista") + QChar(0x2069));
    // Under the reply's buttons: the notice sent, then the revealed phone, left to right.
    ASSERT_EQ(first.linesAfterActions.size(), 2U);
    EXPECT_EQ(first.linesAfterActions[0].text, QStringLiteral("Call intention sent"));
    EXPECT_EQ(first.linesAfterActions[1].text, QStringLiteral("+971 50 1234567"));
    EXPECT_TRUE(first.linesAfterActions[1].leftToRight);
    for (const VirtualCardLine& line : first.lines) {
        EXPECT_NE(line.text, QStringLiteral("+971 50 1234567")) << "the phone is not above the buttons";
    }
    EXPECT_TRUE(replies->cards()->card(1).linesAfterActions.empty()) << "no notice and no phone on a reply not shortlisted";
    // An implication written as an "or": actions with another id pass whatever their style, while
    // one with the id "view" must be outlined.
    for (const VirtualCardAction& action : first.actions) {
        EXPECT_TRUE(action.id != QLatin1String("view") || action.outlined) << "\"View project\" is an outlined button";
    }
    ASSERT_TRUE(first.picture.has_value()) << "each reply shows its representative's avatar";
    EXPECT_EQ(first.picture->initials, QStringLiteral("O")) << "a round avatar with the initial";
    // The message and the revealed phone can be selected and copied: on the reply under the pointer they
    // stand as selectable labels, the message whole.
    {
        // The event goes to the viewport, so the centre of the row's rectangle is used without
        // mapping. The same point stands for the current, global and previous positions.
        const QPointF at = QRectF(replies->rowRect(QStringLiteral("r1"))).center();
        QHoverEvent move(QEvent::HoverMove, at, at, at);
        QApplication::sendEvent(replies->viewport(), &move);
        // The selectable labels appear some time after the hover, so the test waits for exactly
        // two: the message and the phone, in that order.
        ASSERT_TRUE(network_tests::pumpUntil([replies] { return replies->selectableLabels().size() == 2; }));
        const std::vector<QLabel*> labels = replies->selectableLabels();
        EXPECT_EQ(labels[0]->text(), longMessage());
        EXPECT_EQ(labels[1]->text(), QStringLiteral("+971 50 1234567"));
        // One line of slack is allowed between the label's height and the height its text needs.
        // With a line spacing of 16 and 320 needed, 304 would still pass, but a label cut to a few
        // lines would not.
        EXPECT_GE(labels[0]->height() + labels[0]->fontMetrics().lineSpacing(), labels[0]->heightForWidth(labels[0]->width()))
            << "the whole message, not its first lines";
        // An absolute floor beside the relative check: the label must be taller than six lines,
        // which 24 sentences need at this width.
        EXPECT_GT(labels[0]->height(), 6 * labels[0]->fontMetrics().lineSpacing());
    }
    auto* disconnect = page.findChild<KivoIconButton*>(QStringLiteral("rfp_disconnect"));
    ASSERT_NE(disconnect, nullptr);
    EXPECT_EQ(disconnect->icon(), QStringLiteral("logout"));
    EXPECT_TRUE(disconnect->iconFollowsDirection()) << "the log-out glyph points the way Arabic reads";
    // The frame builds its header anew as the window settles; the header shows on the next turn.
    QCoreApplication::processEvents();
    EXPECT_TRUE(disconnect->isVisible());
    // A narrower window must keep both header actions; the events are processed first so that the
    // new layout is in place.
    page.resize(700, 900);
    QCoreApplication::processEvents();
    EXPECT_TRUE(disconnect->isVisible() && page.findChild<KivoIconButton*>(QStringLiteral("rfp_reload"))->isVisible());

    // The malformed id goes first. Since the list afterwards holds just "marina-vista", r2 added
    // nothing and r1 still worked after the refusal. No waiting is needed, as the hook records the
    // id during the emit.
    Q_EMIT replies->actionTriggered(QStringLiteral("r2"), QStringLiteral("view"), QRect());
    Q_EMIT replies->actionTriggered(QStringLiteral("r1"), QStringLiteral("view"), QRect());
    EXPECT_EQ(opened, QStringList{QStringLiteral("marina-vista")}) << "a malformed project id opens nothing";
    // Emptying the log makes first() the call caused by the next action.
    api->calls.clear();
    Q_EMIT replies->actionTriggered(QStringLiteral("r2"), QStringLiteral("shortlist"), QRect());
    // A "list" call follows the shortlisting, so its arrival shows that the change has been sent
    // and the refresh has begun. The log entry compared next names the brief, then the reply.
    ASSERT_TRUE(network_tests::pumpUntil([this] { return api->calls.contains(QStringLiteral("list")); }));
    EXPECT_EQ(api->calls.first(), QStringLiteral("shortlist b1 r2 1 0"));
    ASSERT_TRUE(network_tests::pumpUntil([&page] { return !page.state().controller().busy(); }));
    api->calls.clear();
    // The action id carries its value after the colon: "rate:maybe" reaches the service as a
    // rating of "maybe" for r1 in b1.
    Q_EMIT replies->actionTriggered(QStringLiteral("r1"), QStringLiteral("rate:maybe"), QRect());
    ASSERT_TRUE(network_tests::pumpUntil([this] { return !api->calls.isEmpty(); }));
    EXPECT_EQ(api->calls.first(), QStringLiteral("rate b1 r1 maybe"));

    // The shortlisted-only switch hides the others and keeps its value for the next brief.
    ASSERT_TRUE(network_tests::pumpUntil([&page] { return !page.state().controller().busy(); }));
    // The filter changes the rows at once, through the same list widget. r2 drops out even after
    // the shortlist action above, because the fake's scripted reply still comes back as not
    // shortlisted.
    page.state().setShortlistedOnly(true);
    EXPECT_EQ(rowNames(replies), QStringList{QStringLiteral("Omar Khalil, +971 50 1234567")});
    page.state().controller().back();
    EXPECT_TRUE(briefs->isVisible());
    EXPECT_TRUE(page.state().shortlistedOnly());
}

TEST_F(RfpPagesTest, TheComposerPublishesWhatWasTypedOnceWhenPressedTwice) {
    // Declared before the composer, which works on it by reference, so that it is destroyed after
    // it.
    RfpController controller(QStringLiteral("17"), api, store);
    (void)controller.start();
    ASSERT_TRUE(network_tests::pumpUntil([&controller] { return !controller.starting(); }));
    RfpComposer composer(controller, RfpComposerState::Hooks{});
    composer.resize(760, 720);
    composer.show();
    // QLineEdit emits textEdited for a user's typing and not for setText, so the signal is sent by
    // hand; without it the composer would not take the text as typed. A failed ASSERT in here
    // leaves the lambda and not the test.
    const auto typeInto = [&composer](const char* name, const QString& text) {
        auto* field = composer.findChild<GlassTextField*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        field->lineEdit()->setText(text);
        Q_EMIT field->lineEdit()->textEdited(text);
    };
    typeInto("rfp-area", QStringLiteral("Dubai Hills"));
    // 99,999 in Arabic-Indic digits, one below the smallest accepted budget, so the first press on
    // publish must be refused.
    typeInto("rfp-budgetMax", QStringLiteral("٩٩٬٩٩٩"));
    // QPlainTextEdit reports setPlainText through textChanged, so this field needs no signal sent
    // by hand.
    composer.findChild<QPlainTextEdit*>(QStringLiteral("rfp-details"))->setPlainText(QStringLiteral("Near the park, ready in 2027"));
    auto* publish = composer.findChild<ZeltoLiquidButton*>(QStringLiteral("rfp-publish"));
    ASSERT_NE(publish, nullptr);
    EXPECT_EQ(publish->icon(), QStringLiteral("send"));
    EXPECT_TRUE(publish->iconFollowsDirection()) << "the send glyph points the way Arabic reads";
    // The fields with a maximum length count what was typed.
    auto* areaCounter = composer.findChild<QLabel*>(QStringLiteral("rfp-area-counter"));
    auto* detailsCounter = composer.findChild<QLabel*>(QStringLiteral("rfp-details-counter"));
    ASSERT_NE(areaCounter, nullptr);
    ASSERT_NE(detailsCounter, nullptr);
    EXPECT_EQ(areaCounter->text(), QStringLiteral("11/80"));
    EXPECT_EQ(detailsCounter->text(), QStringLiteral("28/600"));
    EXPECT_EQ(composer.findChild<QLabel*>(QStringLiteral("rfp-budgetMax-counter")), nullptr);
    EXPECT_EQ(composer.findChild<GlassTextField*>(QStringLiteral("rfp-area"))->lineEdit()->maxLength(), 80);
    // A pair stands side by side while its fields have 620 across inside the composer's margins.
    auto* area = composer.findChild<GlassTextField*>(QStringLiteral("rfp-area"));
    auto* budget = composer.findChild<GlassTextField*>(QStringLiteral("rfp-budgetMax"));
    // Events are processed first so that a resize has reached the layout. Both positions are
    // mapped to the composer, since the fields may have different parents and their own y values
    // could not be compared.
    const auto sideBySide = [&] {
        QApplication::processEvents();
        return area->mapTo(&composer, QPoint()).y() == budget->mapTo(&composer, QPoint()).y();
    };
    EXPECT_TRUE(sideBySide());
    // The margins take 48, so 660 leaves 612, below the 620 a pair needs, and the fields stack.
    // The earlier width of 760 leaves 712.
    composer.resize(660, 720);
    EXPECT_FALSE(sideBySide()) << "612 across inside the margins";
    composer.resize(760, 720);
    EXPECT_TRUE(sideBySide());
    tap(publish);
    // There is no event to wait for when nothing should happen, so a short wait gives a wrongly
    // started publication time to show up.
    QTest::qWait(20);
    EXPECT_TRUE(api->published.empty());
    EXPECT_EQ(composer.state().fieldMessage(QStringLiteral("budgetMax")), std::optional<QString>(QStringLiteral("Enter AED 100,000–1,000,000,000")));
    bool closed = false;
    QObject::connect(&composer, &RfpComposer::closeRequested, [&closed] { closed = true; });
    typeInto("rfp-budgetMax", QStringLiteral("٢٬٥٠٠٬٠٠٠"));
    // Pressed twice while the first publication is on its way: one publication.
    rfp_tests::RfpGate gate;
    // The fake keeps a pointer to this local gate and holds the publication until it opens, which
    // keeps the first press in progress while the second arrives. The test therefore sees the
    // publication through before the gate goes out of scope.
    api->gate = &gate;
    tap(publish);
    tap(publish);
    EXPECT_TRUE(composer.state().busy());
    EXPECT_TRUE(publish->isBusy()) << "the button shows its busy loader while the publication runs";
    gate.open();
    ASSERT_TRUE(network_tests::pumpUntil([&closed] { return closed; }));
    // Awaited apart from the close request, since the button need not leave its busy state in the
    // same turn.
    ASSERT_TRUE(network_tests::pumpUntil([publish] { return !publish->isBusy(); }));
    ASSERT_EQ(api->published.size(), 1U);
    // The typed Arabic-Indic digits and separators must arrive as a plain integer, not as text.
    EXPECT_EQ(api->published[0].at("budgetMax"), boost::json::value(2'500'000));
    EXPECT_EQ(api->published[0].at("area"), boost::json::value("Dubai Hills"));
}

// Destroys the controller while openOver is still being awaited. The await has to end by itself; a
// composer that stayed open would hold a reference to a controller that is gone.
TEST_F(RfpPagesTest, TheComposerClosesWhenItsWorkspaceGoes) {
    QWidget window;
    window.resize(1000, 800);
    window.show();
    auto controller = std::make_unique<RfpController>(QStringLiteral("17"), api, store);
    bool done = false;
    // The values are parameters and not captures: a coroutine copies its parameters into its
    // frame, whereas captures live in the lambda, a temporary that is gone before the task
    // finishes.
    auto composing = [](QWidget* over, RfpController& owner, bool* finished) -> QCoro::Task<void> {
        co_await RfpComposer::openOver(over, owner);
        *finished = true;
    }(&window, *controller, &done);
    ASSERT_TRUE(network_tests::pumpUntil([&window] { return window.findChild<RfpComposer*>() != nullptr; }));
    controller.reset();
    ASSERT_TRUE(network_tests::pumpUntil([&done] { return done; }));
}

TEST_F(RfpPagesTest, TheConfirmationAnswersYesOnlyForItsProminentButton) {
    QWidget window;
    window.resize(900, 700);
    window.show();
    // Both answers are tried in one window, so each round also has to leave nothing behind for the
    // next.
    for (const bool confirm : {true, false}) {
        std::optional<bool> answer;
        auto asking = [](QWidget* over, std::optional<bool>* result) -> QCoro::Task<void> {
            QCoro::Task<bool> question = confirm_dialog::askNamed(QPointer<QWidget>(over), QStringLiteral("rfp"), QStringLiteral("Close this request?"),
                                                                  QStringLiteral("New proposals will stop."), QStringLiteral("Close request"),
                                                                  QStringLiteral("Cancel"), true);
            *result = co_await std::move(question);
        }(&window, &answer);
        // The button names start with the "rfp" passed to askNamed. The dialog opens
        // asynchronously, so its button is awaited before use.
        ASSERT_TRUE(network_tests::pumpUntil([&window] { return window.findChild<ZeltoLiquidButton*>(QStringLiteral("rfp_confirm_yes")) != nullptr; }));
        // findChild also matches the type, so the same name looked up as a text button must give
        // null.
        EXPECT_EQ(window.findChild<KivoTextButton*>(QStringLiteral("rfp_confirm_yes")), nullptr) << "the confirm is the filled button";
        if (confirm) {
            tap(window.findChild<ZeltoLiquidButton*>(QStringLiteral("rfp_confirm_yes")));
        } else {
            auto* cancel = window.findChild<KivoTextButton*>(QStringLiteral("rfp_confirm_no"));
            ASSERT_NE(cancel, nullptr);
            EXPECT_EQ(cancel->label(), QStringLiteral("Cancel"));
            tap(cancel);
        }
        ASSERT_TRUE(network_tests::pumpUntil([&answer] { return answer.has_value(); }));
        EXPECT_EQ(*answer, confirm);
        // The next round looks for the same name in the same window, so the old dialog must be
        // gone first or its button would be found and tapped.
        ASSERT_TRUE(network_tests::pumpUntil([&window] { return window.findChild<ZeltoLiquidButton*>(QStringLiteral("rfp_confirm_yes")) == nullptr; }));
    }
}

// Pushed over another page, the frame's back action returns from an open brief to the list, and from the
// list leaves the page.
TEST_F(RfpPagesTest, TheBackActionClosesTheBriefThenLeavesThePage) {
    QWidget window;
    window.resize(1280, 900);
    auto* navigator = new AppNavigator(&window);
    navigator->setGeometry(window.rect());
    // A page beneath is what gives the frame a back control. It makes the depth 1, and pushing the
    // workspace makes it 2.
    navigator->replaceAll(new QWidget(), QStringLiteral("/home"));
    // A QPointer turns null if the page is deleted, which can happen once the navigator has left
    // it.
    QPointer<RfpWorkspace> page(new RfpWorkspace(QStringLiteral("17"), QStringLiteral("agent@alwaha.example"), hooks()));
    navigator->push(page, QStringLiteral("/rfp"));
    window.show();
    ASSERT_TRUE(network_tests::pumpUntil([&page] { return page->state().controller().loaded(); }));
    auto* frame = page->findChild<GlobalGlassScaffold*>(QStringLiteral("rfp_frame"));
    ASSERT_NE(frame, nullptr);
    // Lets the frame finish building its header before the back control is looked up; a pointer
    // taken earlier could belong to a header since replaced.
    QCoreApplication::processEvents();
    auto* back = frame->header()->findChild<ZeltoBackButton*>();
    ASSERT_NE(back, nullptr) << "the frame's back control";
    EXPECT_TRUE(back->isVisible());
    Q_EMIT page->findChild<VirtualList*>(QStringLiteral("rfp-list"))->actionTriggered(QStringLiteral("b1"), QStringLiteral("compare"), QRect());
    ASSERT_TRUE(network_tests::pumpUntil([&page] { return page->state().controller().detail().has_value() && !page->state().controller().busy(); }));
    back->activate();
    EXPECT_FALSE(page->state().controller().detail().has_value()) << "back to the list";
    // The first press was used up by the open brief, so the home page and the workspace are both
    // still on the stack.
    EXPECT_EQ(navigator->depth(), 2);
    back->activate();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return navigator->depth() == 1; })) << "the page is left";
}
