// One slot's details: no read on open, Refresh reads the slot again by the id it was opened with, and a
// failure shows its text over the kept slot until Retry succeeds.
#include "screens/briefings/briefing_slot_pages.h"
#include "screens/briefings/briefing_slots_state.h"
#include "screens/briefings/briefing_slots_skeleton.h"
#include "screens/briefings/briefing_slots_parts.h"
#include "screens/briefings/briefing_slot_text.h"
#include "kivo/foundation/page_transition.h"
#include "support/manual_clock.h"
#include "support/test_gate.h"
#include "components/home/home_cards.h"
#include "kivo/pages/page_states.h"
#include "kivo/surfaces/feature_blocks.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/status_pill.h"
#include "ui/controls/app_bars.h"
#include "ui/presentation/design_context.h"
#include "ui/controls/tap_control.h"
#include "kivo/pages/virtual_list.h"
#include "screens/briefings/briefing_home_card.h"
#include "shell/app_lifecycle.h"
#include "networks/zelto_network_exception.h"
#include "platform/platform_services.h"
#include "support/fakes/fake_platform.h"
#include "support/fakes/recording_services.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <boost/json/object.hpp>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {

// Shared between a test and the reader it hands to the page. ids logs the requests in order,
// failed ones included. fail and title are looked up during a read, so changing them between two
// reads scripts the next answer.
struct SlotDetailReads {
    QStringList ids;
    bool fail = false;
    QString title = QStringLiteral("Read again");
};

// The id is logged before the failure check, which is how a test can count a failed read. The
// parameters are taken by value so that the coroutine frame keeps its own copies, whatever happens
// to the caller's.
QCoro::Task<BriefingSlotModel> slotDetailReadFrom(std::shared_ptr<SlotDetailReads> reads, QString id) {
    reads->ids.append(id);
    if (reads->fail) {
        throw ZeltoNetworkException(QStringLiteral("request_failed"), QStringLiteral("Briefing source changed; refresh the list"), 409);
    }
    BriefingSlotModel slot;
    // Echoes the id that was asked for, so the returned slot matches the request and a wrong id
    // would be visible in the log as well as in the slot.
    slot.id = id;
    slot.title = reads->title;
    slot.startsAt = QDateTime(QDate(2026, 3, 2), QTime(6, 30), Qt::UTC);
    co_return slot;
}

// The returned function is an ordinary lambda that calls the coroutine, not a coroutine itself. A
// coroutine lambda would keep its captures in the closure object, whose lifetime the frame doesn't
// extend; here the shared pointer is copied into the frame as a parameter.
BriefingSlotDetailState::GetById slotDetailReader(const std::shared_ptr<SlotDetailReads>& reads) {
    return [reads](QString id) { return slotDetailReadFrom(reads, std::move(id)); };
}

// Runs a fixed five passes of the event loop so that queued continuations and the follow-up work
// they post can finish. It doesn't wait for time to pass, so it suits the fakes here, which answer
// at once or as soon as their gate opens.
void settleSlotDetail() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

// Returns the view the page shows now, taken from the first stacked widget found below it. There
// is no null check: a page without a stack would crash the test here.
QWidget* slotDetailFace(const BriefingSlotDetailScreen& page) {
    return page.findChild<QStackedWidget*>()->currentWidget();
}

// Answers with a single upcoming slot. The start is counted from the moment of the read, so the
// slot is upcoming whenever the test runs, and a location of nullopt passes through to leave the
// slot without one.
QCoro::Task<std::vector<BriefingSlotModel>> oneSlotRead(std::optional<QString> location) {
    BriefingSlotModel next;
    next.id = QStringLiteral("next");
    next.title = QStringLiteral("Marina launch");
    next.startsAt = QDateTime::currentDateTimeUtc().addDays(3);
    next.location = std::move(location);
    co_return std::vector<BriefingSlotModel>{next};
}

// A schedule of one slot, three days on, without host or developer.
BriefingSlotsState* oneSlotSchedule(const std::optional<QString>& location) {
    // The lambda copies the location for each call, so a reload gets the same answer as the first
    // load. The second callback is empty, so whatever the state reports there about the loaded
    // slots has no effect in these tests.
    return new BriefingSlotsState([location] { return oneSlotRead(location); },
                                  [](const std::vector<BriefingSlotModel>&, std::function<bool()>) {});
}

}  // namespace

// Walks one page through four steps on the same reader: open, a successful refresh, a failed one
// and a retry. The steps build on each other, since the last count of three reads covers the
// refresh, the failure and the retry but not the opening.
TEST(BriefingSlotDetail, RefreshReadsTheOpenedIdAndAFailureKeepsTheSlotBehindItsText) {
    auto reads = std::make_shared<SlotDetailReads>();
    BriefingSlotModel handed;
    handed.id = QStringLiteral("slot-7");
    handed.title = QStringLiteral("Handed over");
    handed.startsAt = QDateTime(QDate(2026, 3, 2), QTime(6, 30), Qt::UTC);
    BriefingSlotDetailScreen page(new BriefingSlotDetailState(QStringLiteral("slot-7"), handed, slotDetailReader(reads)));
    settleSlotDetail();
    EXPECT_TRUE(reads->ids.isEmpty()) << "opening makes no request";
    EXPECT_EQ(page.accessibleName(), QStringLiteral("Handed over"));

    auto* refresh = page.findChild<TapControl*>(QStringLiteral("briefing_slot_refresh"));
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(refresh->accessibleName(), QStringLiteral("Refresh")) << "an action of the glass app bar";
    EXPECT_TRUE(page.findChild<GlassAppBar*>(QStringLiteral("briefing_slot_app_bar"))->hasBackButton());
    refresh->activate();
    settleSlotDetail();
    EXPECT_EQ(reads->ids, QStringList{QStringLiteral("slot-7")});
    ASSERT_TRUE(page.state().slot());
    EXPECT_EQ(page.state().slot()->title, QStringLiteral("Read again"));
    EXPECT_EQ(page.accessibleName(), QStringLiteral("Read again"));

    reads->fail = true;
    // Calls the state's refresh directly instead of pressing the button, because this step is
    // about the outcome of a failed read. QCoro::connect takes the returned task with the page as
    // its context; the callback has nothing to do.
    QCoro::connect(page.state().refresh(), &page, [] {});
    settleSlotDetail();
    EXPECT_EQ(slotDetailFace(page)->objectName(), QStringLiteral("briefing_slot_error_panel"));
    // Looked up inside the current view, so the panel has to be the one on display and not merely
    // present somewhere in the page.
    auto* error = slotDetailFace(page)->findChild<BriefingSlotErrorPanel*>();
    ASSERT_NE(error, nullptr);
    EXPECT_NE(slotDetailFace(page)->findChild<ZeltoFeedbackIcon*>(), nullptr) << "the cloud-off icon";
    EXPECT_EQ(error->retryButton()->icon(), QStringLiteral("refresh"));
    EXPECT_NE(slotDetailFace(page)->findChild<QLabel*>(), nullptr);
    EXPECT_TRUE(error->messageLabel()->text().contains(QStringLiteral("Briefing source changed; refresh the list")));
    ASSERT_TRUE(page.state().slot()) << "the shown slot stays while the error is set";

    // Both fields must change before Retry is activated, because the reader looks at them while
    // the read runs. The new title proves that the third answer is shown and not the slot kept
    // from the second step.
    reads->fail = false;
    reads->title = QStringLiteral("Back again");
    ASSERT_NE(error->retryButton(), nullptr);
    error->retryButton()->activate();
    settleSlotDetail();
    EXPECT_EQ(reads->ids.size(), 3);
    EXPECT_EQ(page.state().slot()->title, QStringLiteral("Back again"));
    EXPECT_NE(slotDetailFace(page)->objectName(), QStringLiteral("briefing_slot_error_panel"));
}

// The badge's text by status and start, in both languages: a past slot's own status stays as it is in
// Arabic too, but for "closed".
TEST(BriefingSlotDetail, BadgeTextsFollowStatusAndStartInBothLanguages) {
    // One instant serves both the slots' starts and the comparison in badgeText. A slot one day on
    // or back is thus exactly a day from now, and the result can't depend on how long the loop
    // takes.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Each row gives a status, the start in days from now and the expected badge in English and
    // Arabic. The status alone doesn't settle the text: "closed" a day ahead reads "Open", but a
    // day back it reads "closed". Likewise "booked" turns from "Upcoming" into "Past".
    const struct {
        const char* status;
        int days;
        const char* english;
        const char* arabic;
    } cases[] = {{"booked", 1, "Upcoming", "القادمة"}, {"booked", -1, "Past", "السابقة"},   {"open", -1, "open", "open"},
                 {"closed", 1, "Open", "فتح"},        {"closed", -1, "closed", "مغلقة"},   {"cancelled", 1, "Cancelled", "ملغى"},
                 {"draft", -1, "draft", "draft"}};
    // The language is shared by the whole test program, so the loop sets it per round, and the
    // line after the loop puts English back for the tests that follow.
    for (const bool arabic : {false, true}) {
        DesignContext::instance().setLanguageCode(arabic ? QStringLiteral("ar") : QStringLiteral("en"));
        for (const auto& c : cases) {
            BriefingSlotModel slot;
            slot.status = QString::fromUtf8(c.status);
            slot.startsAt = now.addDays(c.days);
            EXPECT_EQ(briefing_slot_text::badgeText(slot, now), QString::fromUtf8(arabic ? c.arabic : c.english))
                << c.status << " " << c.days << (arabic ? " ar" : " en");
        }
    }
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

TEST(BriefingSlotDetail, StatusPillColoursFollowTheStatus) {
    using Colour = BriefingSlotDetailState::PillColour;
    // The last two rows cover the fallback: a status without a colour of its own and an empty one
    // both give otherMuted, which differs from the closedMuted kept for "closed".
    const std::vector<std::pair<QString, Colour>> cases{{QStringLiteral("booked"), Colour::green},
                                                         {QStringLiteral("open"), Colour::orange},
                                                         {QStringLiteral("cancelled"), Colour::red},
                                                         {QStringLiteral("closed"), Colour::closedMuted},
                                                         {QStringLiteral("held"), Colour::otherMuted},
                                                         {QString(), Colour::otherMuted}};
    for (const auto& [status, colour] : cases) {
        EXPECT_EQ(BriefingSlotDetailState::pillColour(status), colour) << status.toStdString();
    }
}

TEST(BriefingSlotDetail, BookingInfoMarksMissingValuesAndOffersTheContactIdForCopying) {
    // The locale is passed in explicitly so that month names and the AM marker don't depend on the
    // machine's settings.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    BriefingSlotModel bare;
    // Zero attendees counts as no value and shows as an em dash (U+2014), whereas the unset slot
    // type shows as a plain hyphen. The two marks are different characters, so the comparisons
    // must not be merged.
    bare.maxAttendees = 0;
    bare.timezone = QStringLiteral("Asia/Dubai");
    const auto rows = BriefingSlotDetailState::bookingInfo(bare, english);
    ASSERT_EQ(rows.size(), 3U) << "no booked-at and no contact id";
    EXPECT_EQ(rows[0].label, QStringLiteral("Max Attendees"));
    EXPECT_EQ(rows[0].value, QString(QChar(0x2014)));
    EXPECT_EQ(rows[1].value, QStringLiteral("-"));
    EXPECT_EQ(rows[2].value, QStringLiteral("Asia/Dubai"));
    for (const auto& row : rows) {
        EXPECT_TRUE(row.copyLabel.isEmpty());
    }

    // Starts from the bare slot and fills the gaps. The booking time now comes first and pushes
    // the attendee count from index 0 to 1 and the type from 1 to 2; the contact id comes last, at
    // index 4. Adding a row in the middle would shift these indexes.
    BriefingSlotModel full = bare;
    full.maxAttendees = 12;
    full.slotType = QStringLiteral("group");
    // Built in the system's time zone because the row shows local time. With a UTC value the
    // expected "09:05 AM" would hold only on machines that run in UTC.
    full.bookedAt = QDateTime(QDate(2026, 3, 1), QTime(9, 5), QTimeZone::systemTimeZone());
    full.bookedByQovaContactId = QStringLiteral("C-42");
    const auto filled = BriefingSlotDetailState::bookingInfo(full, english);
    ASSERT_EQ(filled.size(), 5U);
    EXPECT_EQ(filled[0].value, QStringLiteral("1 Mar 2026, 09:05 AM"));
    EXPECT_EQ(filled[1].value, QStringLiteral("12"));
    EXPECT_EQ(filled[2].value, QStringLiteral("group"));
    EXPECT_EQ(filled[4].value, QStringLiteral("C-42"));
    EXPECT_EQ(filled[4].copyLabel, QStringLiteral("QOVA Contact ID"));
}

// Opens the page with an id but no slot. The id alone must not trigger a read, so the current view
// is the bare label and the log stays empty.
TEST(BriefingSlotDetail, WithoutASlotItSaysNoDataAndReadsNothing) {
    auto reads = std::make_shared<SlotDetailReads>();
    BriefingSlotDetailScreen page(new BriefingSlotDetailState(QStringLiteral("slot-9"), std::nullopt, slotDetailReader(reads)));
    settleSlotDetail();
    // The cast checks that the current view is itself the label, not a container with a label in
    // it.
    auto* label = qobject_cast<QLabel*>(slotDetailFace(page));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("No data"));
    EXPECT_TRUE(reads->ids.isEmpty());
}

// Looks up both app bars without running the event loop or showing the screen, so the loading bar
// and the content bar must both exist from construction on, whichever view is current.
TEST(BriefingSlotsScreen, HelpAndRefreshAreActionsOfTheAppBarAndLoadingOffersHelpOnly) {
    auto* state = new BriefingSlotsState([]() -> QCoro::Task<std::vector<BriefingSlotModel>> { co_return std::vector<BriefingSlotModel>{}; },
                                         [](const std::vector<BriefingSlotModel>&, std::function<bool()>) {});
    BriefingSlotsScreen screen(state);
    auto* loadingBar = screen.findChild<GlassAppBar*>(QStringLiteral("briefing_slots_loading_app_bar"));
    auto* bar = screen.findChild<GlassAppBar*>(QStringLiteral("briefing_slots_app_bar"));
    ASSERT_NE(loadingBar, nullptr);
    ASSERT_NE(bar, nullptr);
    // Lists the accessible names of a bar's actions in the order the children are found. Comparing
    // whole lists therefore checks the order and also that no further action is offered.
    const auto names = [](GlassAppBar* appBar) {
        QStringList list;
        for (auto* tile : appBar->findChildren<GlassAppBarActionTile*>()) {
            list << tile->accessibleName();
        }
        return list;
    };
    EXPECT_EQ(names(loadingBar), QStringList{QStringLiteral("Help")});
    EXPECT_EQ(names(bar), (QStringList{QStringLiteral("Help"), QStringLiteral("Refresh")}));
}

// The constructor's flag picks between two forms: true must build the home highlight card, false
// must not. No load has finished when the data is read, so the metric and footer have to be empty
// rather than hold placeholder text.
TEST(BriefingSlotsHomeWidget, TheHighlightFormDrawsThroughTheHomeHighlightCard) {
    BriefingSlotsHomeWidget highlight(true);
    auto* card = highlight.findChild<ZeltoHomeHighlightCard*>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->data().title, QStringLiteral("Weekly Briefings"));
    EXPECT_EQ(card->data().value, QStringLiteral("Loading")) << "no load has finished";
    EXPECT_TRUE(card->data().metric.isEmpty());
    EXPECT_TRUE(card->data().footer.isEmpty());
    EXPECT_EQ(card->data().assetPath, QStringLiteral("assets/modules/briefing.png"));

    BriefingSlotsHomeWidget compact(false);
    EXPECT_EQ(compact.findChild<ZeltoHomeHighlightCard*>(), nullptr);
}

namespace {

// Answers that put the experience service in legacy mode, a reminder callback that does nothing,
// and a slot reader that counts its calls. The counter goes up as soon as a read starts, and the
// answer is an empty schedule.
QCoro::Task<boost::json::object> legacyExperience() { co_return boost::json::object{{"mode", "legacy"}, {"revision", 1}}; }
QCoro::Task<void> keepReminders() { co_return; }
QCoro::Task<std::vector<BriefingSlotModel>> countedSlots(std::shared_ptr<int> reads) {
    ++*reads;
    co_return std::vector<BriefingSlotModel>{};
}

}  // namespace

// The card reads once when first shown; shown again it keeps what it shows, and a return to the
// foreground reads again at once (a pause alone does not).
TEST(BriefingSlotsHomeWidget, ReadsOnItsFirstShowingAndOnEachReturnToTheForeground) {
    BriefingExperienceService service([] { return legacyExperience(); }, [] { return keepReminders(); });
    BriefingExperienceService::setInstance(&service);
    // Blocks until the refresh has finished, running an event loop meanwhile. The mode is then
    // settled before the card is created, so the card's own reads are the only ones being counted
    // afterwards.
    QCoro::waitFor(service.refresh());
    ASSERT_EQ(service.mode(), BriefingExperienceMode::legacy);
    auto reads = std::make_shared<int>(0);
    BriefingSlotsHomeWidget card(false, new BriefingHomeCardState([reads] { return countedSlots(reads); }, {}, [] { return true; }));
    card.resize(400, 300);
    card.show();
    QCoreApplication::processEvents();
    // The first window shown may also bring the application to the foreground: a read of its own.
    const int first = *reads;
    EXPECT_GE(first, 1);
    EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("briefing_home_message"))->text(), QStringLiteral("No upcoming briefings scheduled yet."));
    card.hide();
    card.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(*reads, first) << "shown again, no read";
    AppLifecycle::instance().report(AppLifecycleState::paused);
    QCoreApplication::processEvents();
    EXPECT_EQ(*reads, first);
    AppLifecycle::instance().report(AppLifecycleState::resumed);
    QCoreApplication::processEvents();
    EXPECT_EQ(*reads, first + 1) << "back in the foreground";
    // The lifecycle object is shared across tests, so the reported states are wiped here. The
    // service instance is cleared at the end for the same reason, as it points at a local
    // variable.
    AppLifecycle::instance().resetForTests();
    card.hide();
    BriefingExperienceService::setInstance(nullptr);
}

// The home card names itself in its own words; the schedule's title, read from the copy table, differs.
TEST(BriefingSlotsHomeWidget, KeepsItsOwnArabicTitle) {
    // The language is set before the widget is created, and the inner block destroys the widget
    // before English returns, so it never has to react to the change back.
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    {
        BriefingSlotsHomeWidget highlight(true);
        EXPECT_EQ(highlight.findChild<ZeltoHomeHighlightCard*>()->data().title, QStringLiteral("الإحاطات الأسبوعية"));
        EXPECT_EQ(highlight.findChild<ZeltoHomeHighlightCard*>()->data().value, QStringLiteral("جاري التحميل")) << "before the first load";
        EXPECT_EQ(DesignContext::instance().copy(QStringLiteral("Weekly Briefings")), QStringLiteral("الموجزات الأسبوعية"));
    }
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

namespace {

// isVisibleTo asks whether a label would be visible if root were, so it ignores whether root
// itself is on screen but leaves out labels inside hidden parts. The texts come in child order,
// which lets callers compare complete lists.
QStringList shownTexts(const QWidget* root) {
    QStringList texts;
    for (auto* label : root->findChildren<QLabel*>()) {
        if (label->isVisibleTo(root)) {
            texts << label->text();
        }
    }
    return texts;
}

}  // namespace

TEST(BriefingSlotsScreen, AWideScheduleShowsTheNextBriefingInItsFocusCard) {
    // The location is padded with blanks on purpose: the focus card must show it trimmed, as
    // "Office 4".
    BriefingSlotsScreen screen(oneSlotSchedule(QStringLiteral("  Office 4  ")));
    // At 1200 pixels the wide layout applies, which is the one with the focus card. The size is
    // set before the screen is shown, so the first layout is already the wide one.
    screen.resize(1200, 800);
    screen.show();
    settleSlotDetail();
    auto* focus = screen.findChild<QWidget*>(QStringLiteral("briefing_slots_focus"));
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->isVisibleTo(&screen));
    const QStringList texts = shownTexts(focus);
    for (const char* text : {"Marina launch", "Developer", "ZELTO Team", "Starts", "Location", "Office 4",
                             "You are viewing the live agenda. Switch tabs to review past briefings without leaving the page."}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << " in " << texts.join(QLatin1Char('|')).toStdString();
    }
    auto* starts = focus->findChild<BriefingInsightRow*>(QStringLiteral("briefing_slots_focus_starts"));
    ASSERT_NE(starts, nullptr);
    // The start was set to three days from the time of the read, so slightly less than that is
    // left when the text is made. The test therefore checks the frame, "In " and a closing "d",
    // and leaves the number open.
    EXPECT_TRUE(starts->valueLabel()->text().startsWith(QLatin1String("In ")) && starts->valueLabel()->text().endsWith(u'd'))
        << starts->valueLabel()->text().toStdString();
    EXPECT_EQ(starts->valueColour().rgba(), 0xFF4ADE80U) << "more than a day ahead";
    auto* mode = focus->findChild<BriefingTintChip*>(QStringLiteral("briefing_slots_focus_mode"));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->text(), QStringLiteral("In-person"));
    EXPECT_EQ(mode->tone().rgba(), 0xFFFF5A1FU);
    auto* count = screen.findChild<BriefingTintChip*>(QStringLiteral("briefing_slots_count"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), QStringLiteral("1 session")) << "no plural for one";
    EXPECT_EQ(count->tone().rgba(), 0xFF4ADE80U);
    EXPECT_FALSE(screen.findChild<QWidget*>(QStringLiteral("briefing_slots_empty"))->isVisibleTo(&screen));

    // Past: its own header and pill colour, and the empty state with its message and hint in place of months.
    screen.state().selectPast(true);
    // No event-loop pass runs between selectPast and these checks, so the page has to update its
    // count, header and views within the call.
    EXPECT_EQ(count->text(), QStringLiteral("0 sessions"));
    EXPECT_EQ(count->tone().rgba(), 0xFF60A5FAU);
    auto* header = screen.findChild<QWidget*>(QStringLiteral("briefing_slots_list_header"));
    EXPECT_EQ(header->findChildren<QLabel*>().front()->text(), QStringLiteral("Past briefings"));
    auto* empty = screen.findChild<QWidget*>(QStringLiteral("briefing_slots_empty"));
    EXPECT_TRUE(empty->isVisibleTo(&screen));
    EXPECT_FALSE(screen.findChild<QWidget*>(QStringLiteral("briefing_slots_months"))->isVisibleTo(&screen));
    EXPECT_EQ(shownTexts(empty), (QStringList{QStringLiteral("No past briefings yet"), QStringLiteral("Completed weekly briefings will be archived here.")}));
    EXPECT_EQ(empty->findChild<BriefingTintChip*>()->icon(), QStringLiteral("history_dashed_clock")) << "Past's empty icon";
    EXPECT_TRUE(app_icons::has(empty->findChild<BriefingTintChip*>()->icon()));
    QStringList figures;
    QStringList figureIcons;
    // Collects the figures while Past is selected. They still read 1, 0 and 1, which shows that
    // the overview counts the whole schedule and not just the chosen tab.
    for (auto* figure : screen.findChild<QWidget*>(QStringLiteral("briefing_slots_overview"))->findChildren<BriefingStatCard*>()) {
        figures << figure->valueLabel()->text();
        figureIcons << figure->icon();
        EXPECT_TRUE(app_icons::has(figure->icon())) << figure->icon().toStdString();
    }
    EXPECT_EQ(figures, (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")})) << "upcoming, past, total";
    EXPECT_EQ(figureIcons, (QStringList{QStringLiteral("upcoming_tray"), QStringLiteral("history"), QStringLiteral("space_dashboard")}));
    const auto* note = focus->findChild<QWidget*>(QStringLiteral("briefing_slots_focus_notes"))->findChildren<QLabel*>().last();
    EXPECT_EQ(note->text(), QStringLiteral("You are reviewing archived sessions. Switch back to Upcoming when you need the next meeting queue."));
    // Goes back to Upcoming before the month list is examined, since Past hides the months and has
    // no slots to put in them.
    screen.state().selectPast(false);

    // The month divider above the month's cards; every icon of a card is one the icon set draws.
    auto* months = screen.findChild<QWidget*>(QStringLiteral("briefing_slots_months"));
    auto* divider = months->findChild<BriefingMonthDivider*>();
    ASSERT_NE(divider, nullptr);
    // The expected heading is computed the way the page should do it: the start in local time,
    // formatted in US English. Near the end of a month this gives the following month by itself,
    // with no fixed name to go stale.
    EXPECT_EQ(divider->label()->text(), QLocale(QLocale::English, QLocale::UnitedStates)
                                            .toString(QDateTime::currentDateTimeUtc().addDays(3).toLocalTime(), QStringLiteral("MMMM yyyy")));
    auto* list = months->findChild<VirtualList*>(QStringLiteral("briefing_slots_list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->cards()->rowCount(), 1);
    QStringList icons;
    // Gathers the icon names from the card's detail lines and its chips for the check further
    // down. A line may have no icon, which is why an empty name is accepted there.
    for (const auto& line : list->cards()->card(0).panel) {
        icons << line.icon;
    }
    for (const auto& chip : list->cards()->card(0).pills) {
        icons << chip.icon;
    }
    EXPECT_TRUE(icons.contains(QStringLiteral("push_pin"))) << "the location's pin";
    // The tile: its status badge beside the title, the date, time, duration and mode chips in that order,
    // and the time zone's row ending in a forward arrow.
    const VirtualCard& tile = list->cards()->card(0);
    ASSERT_TRUE(tile.titlePill.has_value());
    // The four chips are date, time, duration and mode, so the mode is at index 3. Either mode
    // icon is accepted here; the tie between mode and icon has its own test with slots of both
    // kinds.
    ASSERT_EQ(tile.pills.size(), 4U);
    EXPECT_EQ(tile.pills[0].icon, QStringLiteral("calendar_today"));
    EXPECT_EQ(tile.pills[2].icon, QStringLiteral("hourglass_empty"));
    EXPECT_TRUE(tile.pills[3].icon == QStringLiteral("video_camera_front") || tile.pills[3].icon == QStringLiteral("location_on"));
    EXPECT_TRUE(tile.footer.startsWith(QStringLiteral("Timezone: ")));
    EXPECT_EQ(tile.footerEnd, QString(QChar(0x2192)));
    for (const auto& icon : icons) {
        EXPECT_TRUE(icon.isEmpty() || app_icons::has(icon)) << icon.toStdString();
    }
    // With the wide flag on, the second column starts at exactly 1180 pixels: 1179 still gives
    // one. With the flag off, the width makes no difference, as 1400 shows.
    EXPECT_EQ(BriefingSlotsState::columnsFor(true, 1179), 1);
    EXPECT_EQ(BriefingSlotsState::columnsFor(true, 1180), 2);
    EXPECT_EQ(BriefingSlotsState::columnsFor(false, 1400), 1) << "the narrow layout stacks the cards";

    EXPECT_DOUBLE_EQ(screen.scale(), 1.0) << "the wide layout's sizes are fixed";
    // Shrinks the same screen instead of building a new one, so the change from wide to narrow is
    // tested on live widgets. The focus card must be hidden by it, not just left out at
    // construction.
    screen.resize(900, 800);
    settleSlotDetail();
    EXPECT_FALSE(focus->isVisibleTo(&screen)) << "a narrow schedule has no focus card";
    // The narrow layout follows the window's UI scale: 800 high gives 1.25, so tabs 55 high.
    EXPECT_DOUBLE_EQ(screen.scale(), 1.25);
    // At a scale of 1.25 a height of 55 corresponds to 44 unscaled pixels. A change to the scale
    // rule or to the tab's base height moves this number.
    EXPECT_EQ(screen.findChild<QWidget*>(QStringLiteral("briefing_slots_upcoming"))->height(), 55);
}

// The mode tag goes through the copy table; the countdown and the section's texts stay English.
TEST(BriefingSlotsScreen, InArabicTheTagIsTranslatedAndTheCountdownIsNot) {
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    {
        // Lives in an inner block so that the screen is gone before the language is switched back,
        // which keeps the reset from reaching a live page.
        BriefingSlotsScreen screen(oneSlotSchedule(std::nullopt));
        screen.resize(1200, 800);
        screen.show();
        settleSlotDetail();
        auto* focus = screen.findChild<QWidget*>(QStringLiteral("briefing_slots_focus"));
        EXPECT_EQ(focus->findChild<BriefingTintChip*>(QStringLiteral("briefing_slots_focus_mode"))->text(), QStringLiteral("حضوري"));
        EXPECT_TRUE(focus->findChild<BriefingInsightRow*>(QStringLiteral("briefing_slots_focus_starts"))->valueLabel()->text().startsWith(QLatin1String("In ")));
        // The slot was made with nullopt as its location, so the row must be absent altogether
        // rather than shown with a blank or a dash. The English word can be looked for because
        // this section isn't translated.
        EXPECT_FALSE(shownTexts(focus).contains(QStringLiteral("Location"))) << "no location, no row";
        EXPECT_EQ(screen.findChild<BriefingTintChip*>(QStringLiteral("briefing_slots_count"))->text(), QStringLiteral("1 جلسات"));
    }
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

namespace {

// Waits at the gate first and looks at fail only afterwards. A test can thus start a load, check
// the loading view, then choose the outcome and open the gate. Both arguments are shared pointers
// held by the coroutine frame, so they stay valid while it is suspended.
QCoro::Task<std::vector<BriefingSlotModel>> gatedSlots(std::shared_ptr<TestGate> gate, std::shared_ptr<bool> fail) {
    co_await gate->opened();
    if (*fail) {
        throw ZeltoNetworkException(QStringLiteral("service_unavailable"), QStringLiteral("Briefings are down"), 503);
    }
    // The start lies two days ahead, so the slot counts as upcoming and belongs to the tab shown
    // first.
    BriefingSlotModel slot;
    slot.id = QStringLiteral("s");
    slot.title = QStringLiteral("Weekly");
    slot.startsAt = QDateTime::currentDateTimeUtc().addDays(2);
    co_return std::vector<BriefingSlotModel>{slot};
}

}  // namespace

// A reload shows the loading view; a failure replaces the whole page (no app bar) with its text and
// Retry, which shows the loading view again and then the new content.
TEST(BriefingSlotsScreen, ReloadsShowLoadingAndTheErrorReplacesThePage) {
    auto gate = std::make_shared<TestGate>();
    auto fail = std::make_shared<bool>(false);
    // Captures by value and passes copies on to gatedSlots, so a read that is still waiting
    // doesn't depend on this lambda or on the test's own variables.
    BriefingSlotsScreen screen(new BriefingSlotsState([gate, fail] { return gatedSlots(gate, fail); },
                                                      [](const std::vector<BriefingSlotModel>&, std::function<bool()>) {}));
    screen.resize(900, 700);
    screen.show();
    auto* faces = screen.findChild<QStackedWidget*>();
    // Names the current view afresh on each call. The loading view is instead remembered as a
    // pointer, taken before the gate opens, so later checks can tell that the same widget is back
    // on display.
    const auto face = [faces] { return faces->currentWidget()->objectName(); };
    auto* loadingFace = faces->currentWidget();
    gate->open();
    settleSlotDetail();
    EXPECT_EQ(face(), QStringLiteral("briefing_slots_content"));

    auto* refresh = screen.findChild<GlassAppBar*>(QStringLiteral("briefing_slots_app_bar"))->findChild<TapControl*>(QStringLiteral("briefing_slots_refresh"));
    ASSERT_NE(refresh, nullptr);
    // The check right after this runs no event-loop pass, so the loading view must appear within
    // the activation. The read itself is held at the gate until the test opens it again.
    refresh->activate();
    EXPECT_EQ(faces->currentWidget(), loadingFace) << "a reload of a loaded page shows the loading view";
    *fail = true;
    // The failure flag is set before this, as the reader looks at it once the gate lets it
    // through. Opening first could let the read succeed.
    gate->open();
    settleSlotDetail();
    EXPECT_EQ(face(), QStringLiteral("briefing_slots_error_view"));
    EXPECT_EQ(faces->currentWidget()->findChild<GlassAppBar*>(), nullptr) << "the error view has no app bar";
    EXPECT_EQ(faces->currentWidget()->findChild<QLabel*>(QStringLiteral("briefing_slots_error_text"))->text(), QStringLiteral("Briefings are down"));
    auto* retry = faces->currentWidget()->findChild<BriefingTintChip*>(QStringLiteral("briefing_slots_retry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->text(), QStringLiteral("Retry"));
    EXPECT_EQ(retry->tone().rgba(), 0xFFFF5A1FU);
    *fail = false;
    // Retry takes the same path as Refresh: the loading view within the call, then the content
    // once the gate has been opened for this third load.
    retry->activate();
    EXPECT_EQ(faces->currentWidget(), loadingFace);
    gate->open();
    settleSlotDetail();
    EXPECT_EQ(face(), QStringLiteral("briefing_slots_content"));
}

// Uses a nearly empty slot and a fuller one to pin down which rows appear. A row exists only when
// its value does, apart from the lead host, which falls back to the team's name.
TEST(BriefingSlotDetail, PeopleAndZoomRowsShowOnlyWhatTheSlotHas) {
    BriefingSlotModel bare;
    bare.zoomMeetingId = 81234567890;  // a meeting id without a join link makes no Zoom card
    const auto barePeople = BriefingSlotDetailState::peopleRows(bare);
    ASSERT_EQ(barePeople.size(), 1U);
    EXPECT_EQ(barePeople[0].label, QStringLiteral("Lead host"));
    EXPECT_EQ(barePeople[0].value, QStringLiteral("ZELTO Team"));
    EXPECT_TRUE(BriefingSlotDetailState::zoomRows(bare).empty());

    BriefingSlotModel full;
    // The blanks around the name must go, and the phone row keeps its readable spacing while its
    // link drops it: "+971 50 123 4567" becomes "tel:+971501234567". A location made of blanks
    // counts as none.
    full.bookedForMemberName = QStringLiteral(" Sara Khan ");
    full.bookedForMemberPhone = QStringLiteral("+971 50 123 4567");
    full.location = QStringLiteral("   ");
    full.notes = QStringLiteral("Bring the floor plans");
    full.zoomJoinUrl = QStringLiteral("https://zoom.example.com/j/81234567890");
    QStringList people;
    for (const auto& row : BriefingSlotDetailState::peopleRows(full)) {
        // Joins label, value and link with "=" so that one list comparison covers them together. A
        // row without a link ends in a bare "=".
        people << row.label + QStringLiteral("=") + row.value + QStringLiteral("=") + row.link.toString();
    }
    EXPECT_EQ(people, (QStringList{QStringLiteral("Lead host=ZELTO Team="), QStringLiteral("Member=Sara Khan="),
                                   QStringLiteral("Phone=+971 50 123 4567=tel:+971501234567"),
                                   QStringLiteral("Notes=Bring the floor plans=")}))
        << "a blank location is left out";
    const auto linkOnly = BriefingSlotDetailState::zoomRows(full);
    ASSERT_EQ(linkOnly.size(), 1U) << "no meeting id and no passcode: the join link alone";
    EXPECT_EQ(linkOnly[0].copyLabel, QStringLiteral("Zoom link"));
    // Adding the id and passcode to the link makes three rows in a fixed order. The id has eleven
    // digits and exceeds 32 bits, so it must be held and printed as a 64-bit number, without group
    // separators.
    full.zoomMeetingId = 81234567890;
    full.zoomMeetingPassword = QStringLiteral("42xy");
    QStringList zoom;
    for (const auto& row : BriefingSlotDetailState::zoomRows(full)) {
        zoom << row.label + QStringLiteral("=") + row.value + QStringLiteral("=") + row.copyLabel;
    }
    EXPECT_EQ(zoom, (QStringList{QStringLiteral("Meeting ID=81234567890=Meeting ID"), QStringLiteral("Passcode=42xy=Passcode"),
                                 QStringLiteral("Join link=https://zoom.example.com/j/81234567890=Zoom link")}));

    // Every icon the details and the booking data name is one the icon set draws.
    auto rows = BriefingSlotDetailState::peopleRows(full);
    // The braces form an initializer list, so both functions have to return the same vector type.
    // The rows are copied into the one list, and a single loop then checks the icons of people,
    // Zoom and booking rows alike.
    for (auto more : {BriefingSlotDetailState::zoomRows(full), BriefingSlotDetailState::bookingInfo(full, QLocale::c())}) {
        rows.insert(rows.end(), more.begin(), more.end());
    }
    for (const auto& row : rows) {
        EXPECT_TRUE(app_icons::has(row.icon)) << row.icon.toStdString();
    }
}

// Both link builders follow the rule of refusing instead of repairing: a value with something
// unexpected in it gives no link at all, not a link made from the part that looks right.
TEST(BriefingSlotDetail, OnlyPhoneNumbersCallAndOnlyHttpsJoinLinksOpen) {
    // Blanks, brackets, hyphens and dots are dropped and a leading plus is kept, so "(04)
    // 555-1234" gives "tel:045551234". The two digits of "12" are too few for a call.
    // "+971;reboot" must not shrink to "tel:+971", nor may the query be cut from "050 123?x=1".
    const std::vector<std::pair<QString, QString>> phones{
        {QStringLiteral("+971 50 123 4567"), QStringLiteral("tel:+971501234567")},
        {QStringLiteral("(04) 555-1234"), QStringLiteral("tel:045551234")},
        {QStringLiteral("04.555.1234"), QStringLiteral("tel:045551234")},
        {QStringLiteral("12"), {}},
        {QStringLiteral("call the office"), {}},
        {QStringLiteral("+971;reboot"), {}},
        {QStringLiteral("javascript:alert(1)"), {}},
        {QStringLiteral("050 123?x=1"), {}}};
    for (const auto& [phone, expected] : phones) {
        const auto link = BriefingSlotDetailState::phoneLink(phone);
        // Maps an absent link to an empty string, so accepted and refused numbers can share one
        // table and one comparison.
        EXPECT_EQ(link ? link->toString() : QString(), expected) << phone.toStdString();
    }
    const std::vector<std::pair<QString, bool>> joins{{QStringLiteral("https://zoom.example.com/j/1?pwd=x"), true},
                                                      {QStringLiteral("http://zoom.example.com/j/1"), false},
                                                      {QStringLiteral("https://user@zoom.example.com/j/1"), false},
                                                      {QStringLiteral("javascript:alert(1)"), false},
                                                      {QStringLiteral("https:///j/1"), false},
                                                      {QString(), false}};
    for (const auto& [address, opens] : joins) {
        BriefingSlotModel slot;
        slot.zoomJoinUrl = address;
        EXPECT_EQ(BriefingSlotDetailState::joinLink(slot).has_value(), opens) << address.toStdString();
    }
}

// Activates the page's controls against a fake platform and then checks what reached its clipboard
// and its URL launcher. The first page has an https link; a second one has the same link over
// http.
TEST(BriefingSlotDetail, ThePageCallsTheMemberCopiesTheMeetingIdAndJoinsOverHttps) {
    fakes::FakePlatform platform;
    // The registry is a global pointer to a local object. The pages live in inner blocks and are
    // destroyed first, and the last line of the test clears the pointer before the platform goes
    // out of scope.
    platform_services::setRegistry(&platform.registry());
    BriefingSlotModel slot;
    slot.id = QStringLiteral("slot-3");
    slot.startsAt = QDateTime(QDate(2026, 3, 2), QTime(6, 30), Qt::UTC);
    slot.bookedForMemberName = QStringLiteral("Sara Khan");
    slot.bookedForMemberPhone = QStringLiteral("+971 50 123 4567");
    slot.notes = QStringLiteral("Bring the floor plans");
    slot.zoomJoinUrl = QStringLiteral("https://zoom.example.com/j/81234567890");
    slot.zoomMeetingId = 81234567890;
    {
        BriefingSlotDetailScreen page(slot);
        // Finds a widget by its accessible name, which for a detail row is "label: value". The
        // first match wins, and null means there is none.
        const auto named = [&page](const QString& name) {
            for (auto* widget : page.findChildren<QWidget*>()) {
                if (widget->accessibleName() == name) {
                    return widget;
                }
            }
            // The cast is needed because the lambda's return type is deduced: both return
            // statements must yield QWidget*, and a bare nullptr would have a type of its own.
            return static_cast<QWidget*>(nullptr);
        };
        auto* phone = qobject_cast<TapControl*>(named(QStringLiteral("Phone: +971 50 123 4567")));
        ASSERT_NE(phone, nullptr);
        EXPECT_TRUE(phone->isInteractive());
        auto* notes = qobject_cast<TapControl*>(named(QStringLiteral("Notes: Bring the floor plans")));
        ASSERT_NE(notes, nullptr);
        // Both rows are tap controls, but notes have nothing to open, so the row must not act as a
        // button. The phone row is interactive because its number yields a link.
        EXPECT_FALSE(notes->isInteractive());
        EXPECT_NE(named(QStringLiteral("Member: Sara Khan")), nullptr);
        // Only started here. The result is checked at the end together with the join link, so the
        // launcher's list also proves the order: the call first, the meeting second.
        phone->activate();

        // The app bar is the first item of the scrolling list, not fixed above it.
        const QWidget* bar = page.findChild<GlassAppBar*>(QStringLiteral("briefing_slot_app_bar"));
        ASSERT_NE(bar, nullptr);
        const QWidget* holder = bar->parentWidget();
        // Climbs from the bar through its parents until it meets a scroll area. Ending at null
        // would mean that the bar sits outside the scrolling content.
        while (holder && !qobject_cast<const QScrollArea*>(holder)) {
            holder = holder->parentWidget();
        }
        EXPECT_NE(holder, nullptr);
        auto* zoom = page.findChild<SectionCard*>(QStringLiteral("briefing_slot_zoom"));
        ASSERT_NE(zoom, nullptr);
        // The heading beside a video icon in a small tile tinted Zoom blue.
        const auto* heading = zoom->findChild<QLabel*>(QStringLiteral("briefing_slot_section_title"));
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->text(), QStringLiteral("Zoom Meeting"));
        const auto* zoomTile = zoom->findChild<BriefingTintChip*>();
        ASSERT_NE(zoomTile, nullptr);
        EXPECT_EQ(zoomTile->icon(), QStringLiteral("video_camera_front"));
        EXPECT_EQ(zoomTile->tone().rgba(), 0xFF2D8CFFu);
        const auto* bookingTile = page.findChild<SectionCard*>(QStringLiteral("briefing_slot_booking_info"))->findChild<BriefingTintChip*>();
        ASSERT_NE(bookingTile, nullptr);
        EXPECT_EQ(bookingTile->icon(), QStringLiteral("assignment"));
        EXPECT_TRUE(app_icons::has(bookingTile->icon()));
        const auto button = [&page](const QString& name) {
            for (auto* widget : page.findChildren<ZeltoLiquidButton*>()) {
                if (widget->accessibleName() == name) {
                    return widget;
                }
            }
            return static_cast<ZeltoLiquidButton*>(nullptr);
        };
        auto* copyId = button(QStringLiteral("Meeting ID"));
        ASSERT_NE(copyId, nullptr);
        // The clipboard holds one text, so it is read right after each copy; the link copied next
        // replaces the meeting id.
        copyId->activate();
        EXPECT_EQ(platform.clipboard().text(), QStringLiteral("81234567890"));
        EXPECT_EQ(button(QStringLiteral("Passcode")), nullptr) << "no passcode, no copy button";
        auto* copyLink = button(QStringLiteral("Zoom link"));
        ASSERT_NE(copyLink, nullptr);
        copyLink->activate();
        EXPECT_EQ(platform.clipboard().text(), QStringLiteral("https://zoom.example.com/j/81234567890"));
        auto* join = page.findChild<ZeltoLiquidButton*>(QStringLiteral("briefing_join_zoom"));
        ASSERT_NE(join, nullptr);
        EXPECT_EQ(join->accessibleName(), QStringLiteral("Join Zoom Meeting"));
        EXPECT_EQ(join->icon(), QStringLiteral("open_in_new"));
        EXPECT_EQ(copyId->icon(), QStringLiteral("content_copy"));
        EXPECT_TRUE(app_icons::has(copyId->icon()));
        // The launcher is read after a few event-loop passes, since opening a link may not
        // complete within the activation itself.
        join->activate();
        settleSlotDetail();
        QStringList launched;
        for (const auto& url : platform.urlLauncher().launched()) {
            launched << url.toString();
        }
        EXPECT_EQ(launched, (QStringList{QStringLiteral("tel:+971501234567"), QStringLiteral("https://zoom.example.com/j/81234567890")}));
    }
    // Only the scheme changes, from https to http. The Zoom card stays because the slot still has
    // a link to show and copy, while the join button goes because joinLink refuses it.
    slot.zoomJoinUrl = QStringLiteral("http://zoom.example.com/j/81234567890");
    {
        BriefingSlotDetailScreen plain(slot);
        EXPECT_NE(plain.findChild<SectionCard*>(QStringLiteral("briefing_slot_zoom")), nullptr) << "the link is still shown to copy";
        EXPECT_EQ(plain.findChild<ZeltoLiquidButton*>(QStringLiteral("briefing_join_zoom")), nullptr) << "but not opened over http";
    }
    platform_services::setRegistry(nullptr);
}

// Uses the skeleton inside the real screen, which is neither shown nor given an event-loop pass.
// This catches it as the current view, and the layouts are then switched by hand.
TEST(BriefingSlotsScreen, LoadsBehindASkeletonShapedLikeTheWideOrNarrowLayout) {
    auto* state = new BriefingSlotsState([]() -> QCoro::Task<std::vector<BriefingSlotModel>> { co_return std::vector<BriefingSlotModel>{}; },
                                         [](const std::vector<BriefingSlotModel>&, std::function<bool()>) {});
    BriefingSlotsScreen screen(state);
    auto* skeleton = screen.findChild<BriefingSlotsSkeleton*>();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(screen.findChild<QStackedWidget*>()->currentWidget()->isAncestorOf(skeleton)) << "before the first load ends";

    // Counts the cards not hidden within the skeleton. The screen isn't on display, so isVisible
    // would be false for each of them; isVisibleTo ignores that and reflects just what setWide has
    // hidden or shown.
    const auto shownCards = [skeleton] {
        int shown = 0;
        for (auto* card : skeleton->findChildren<QWidget*>(QStringLiteral("briefing_slots_skeleton_card"))) {
            shown += card->isVisibleTo(skeleton) ? 1 : 0;
        }
        return shown;
    };
    auto* focus = skeleton->findChild<QWidget*>(QStringLiteral("briefing_slots_skeleton_focus"));
    ASSERT_NE(focus, nullptr);
    // Switches to wide first and then to narrow on the same skeleton: four cards in two columns
    // beside the focus block, then three in one column without it. The second half proves that
    // switching back hides what the first half showed.
    skeleton->setWide(true);
    EXPECT_EQ(shownCards(), 4);
    EXPECT_EQ(skeleton->columnCount(), 2);
    EXPECT_TRUE(focus->isVisibleTo(skeleton));
    EXPECT_EQ(focus->width(), 332);
    skeleton->setWide(false);
    EXPECT_EQ(shownCards(), 3);
    EXPECT_EQ(skeleton->columnCount(), 1);
    EXPECT_FALSE(focus->isVisibleTo(skeleton));
}

// In Arabic the team's name is English on the schedule's focus card and the detail's people rows, and
// "فريق ZELTO" on the slot's tile, which passes its values through the copy table.
TEST(BriefingSlotsScreen, TheTeamsNameIsTranslatedOnlyOnTheSlotTile) {
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    {
        BriefingSlotsScreen screen(oneSlotSchedule(std::nullopt));
        screen.resize(1200, 800);
        screen.show();
        settleSlotDetail();
        // Takes the labels without asking whether they are visible. That is enough for the text
        // that must be present, and the joined list in the failure message shows what was found
        // instead.
        QStringList focusTexts;
        for (auto* label : screen.findChild<QWidget*>(QStringLiteral("briefing_slots_focus"))->findChildren<QLabel*>()) {
            focusTexts << label->text();
        }
        EXPECT_TRUE(focusTexts.contains(QStringLiteral("المطور"))) << focusTexts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(focusTexts.contains(QStringLiteral("ZELTO Team")));
        auto* cards = screen.findChild<VirtualList*>(QStringLiteral("briefing_slots_list"))->cards();
        ASSERT_EQ(cards->rowCount(), 1);
        QStringList tileLines;
        // Rebuilds each line as "label: text" so that the host's label and value are checked as a
        // pair. A translated team name under a different label would not match.
        for (const auto& line : cards->card(0).panel) {
            tileLines << line.label + QStringLiteral(": ") + line.text;
        }
        EXPECT_TRUE(tileLines.contains(QStringLiteral("المضيف الرئيسي: فريق ZELTO"))) << tileLines.join(QLatin1Char('|')).toStdString();
    }
    // Runs while Arabic is still the language, which is the point of the check: an empty slot
    // falls back to the team's name, and the people rows leave it in English.
    EXPECT_EQ(BriefingSlotDetailState::peopleRows(BriefingSlotModel{})[0].value, QStringLiteral("ZELTO Team"));
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

// Pictures of the schedule's loading skeleton, wide and narrow (set ZELTO_TEST_PICTURES to a folder), in
// English and Arabic, light and dark.
TEST(BriefingSlotsScreen, SkeletonPicturesInBothLanguagesAndThemes) {
    // An unset variable and one set to nothing both read as empty, so in either case the test is
    // skipped rather than writing pictures to the root folder.
    const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES");
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "set ZELTO_TEST_PICTURES to write the pictures";
    }
    // Creates the folder with its parents and also succeeds when it exists, so a second run simply
    // writes over the earlier pictures.
    QDir().mkpath(pictures);
    for (const bool arabic : {false, true}) {
        for (const bool dark : {false, true}) {
            DesignContext::instance().setLanguageCode(arabic ? QStringLiteral("ar") : QStringLiteral("en"));
            DesignContext::instance().setDarkMode(dark);
            for (const int width : {1280, 900}) {
                // A new skeleton is made for each picture, after language and theme are set, so
                // nothing carries over from the previous combination.
                BriefingSlotsSkeleton skeleton;
                skeleton.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
                // Of the two widths, 1280 gets the wide form and 900 the narrow one. The flag must
                // be set by hand because the skeleton stands alone here, without the screen around
                // it.
                skeleton.setWide(width >= 1100);
                skeleton.resize(width, 900);
                skeleton.show();
                settleSlotDetail();
                // The first arg fills the width, and the two-string form then fills the remaining
                // places together, giving names such as "briefing-skeleton-1280-ar-dark.png". The
                // name covers the full combination, so no picture overwrites another within a run.
                skeleton.grab().save(pictures + QStringLiteral("/briefing-skeleton-%1-%2-%3.png")
                                                    .arg(width)
                                                    .arg(arabic ? QStringLiteral("ar") : QStringLiteral("en"),
                                                         dark ? QStringLiteral("dark") : QStringLiteral("light")));
            }
        }
    }
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    DesignContext::instance().setDarkMode(false);
}


namespace {

QCoro::Task<std::vector<BriefingSlotModel>> pictureSlots() {
    const auto now = QDateTime::currentDateTimeUtc();
    std::vector<BriefingSlotModel> slots;
    for (int i = 0; i < 4; ++i) {
        BriefingSlotModel slot;
        slot.id = QStringLiteral("s%1").arg(i);
        slot.title = QStringLiteral("Marina launch %1").arg(i);
        slot.status = QStringLiteral("booked");
        // Gives starts 3 and 23 days ahead for the first two slots, and 60 and 85 days back for
        // the others. Both tabs thus have content, and the spacing is wide enough to spread the
        // slots over several months.
        slot.startsAt = now.addDays(i < 2 ? 3 + 20 * i : -10 - 25 * i);
        // Only the first slot has a join link, so the upcoming list shows an online and an
        // in-person card side by side.
        slot.zoomJoinUrl = i == 0 ? QStringLiteral("https://zoom.example.com/j/1") : QString();
        slot.location = QStringLiteral("Office 4");
        slots.push_back(slot);
    }
    co_return slots;
}

}  // namespace

// Pictures of the schedule at 1280 × 720 and 900 × 720 (set ZELTO_TEST_PICTURES to a folder), in English
// and Arabic, light and dark, and of its error view.
TEST(BriefingSlotsScreen, SchedulePicturesInBothLanguagesAndThemes) {
    const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES");
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "set ZELTO_TEST_PICTURES to write the pictures";
    }
    QDir().mkpath(pictures);
    for (const bool arabic : {false, true}) {
        for (const bool dark : {false, true}) {
            DesignContext::instance().setLanguageCode(arabic ? QStringLiteral("ar") : QStringLiteral("en"));
            DesignContext::instance().setDarkMode(dark);
            // The shared end of the file names, for example "ar-dark.png". It is appended after
            // the width has been filled in, giving "briefing-slots-1280-ar-dark.png", and the
            // error picture uses it as well.
            const QString suffix = QStringLiteral("%1-%2.png").arg(arabic ? QStringLiteral("ar") : QStringLiteral("en"),
                                                                  dark ? QStringLiteral("dark") : QStringLiteral("light"));
            for (const int width : {1280, 900}) {
                BriefingSlotsScreen screen(new BriefingSlotsState([] { return pictureSlots(); },
                                                                  [](const std::vector<BriefingSlotModel>&, std::function<bool()>) {}));
                screen.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
                screen.resize(width, 720);
                screen.show();
                settleSlotDetail();
                screen.grab().save(pictures + QStringLiteral("/briefing-slots-%1-").arg(width) + suffix);
            }
            BriefingSlotsScreen failing(new BriefingSlotsState(
                []() -> QCoro::Task<std::vector<BriefingSlotModel>> {
                    // The co_return below can't be reached but makes the lambda a coroutine, so
                    // the exception travels through the task as a failed read would. Without it,
                    // the call itself would throw. Having no captures, the lambda leaves the frame
                    // nothing to outlive.
                    throw ZeltoNetworkException(QStringLiteral("service_unavailable"), QStringLiteral("Weekly Briefings is temporarily unavailable."), 503);
                    co_return std::vector<BriefingSlotModel>{};
                },
                [](const std::vector<BriefingSlotModel>&, std::function<bool()>) {}));
            failing.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
            failing.resize(1280, 720);
            failing.show();
            settleSlotDetail();
            failing.grab().save(pictures + QStringLiteral("/briefing-slots-error-") + suffix);
        }
    }
    // Language and theme are global, so both go back to the defaults the other tests expect.
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    DesignContext::instance().setDarkMode(false);
}

// A placeholder block fades in once, from 0.3 to 0.62 over 1,100 ms, and then stays.
TEST(BriefingSlotsScreen, PlaceholderBlocksFadeInOnceAndStay) {
    // Time moves only when the test advances it, so the opacity can be read at exact moments. The
    // clock and its override are declared before the block and therefore outlive it.
    ManualClock clock;
    ScopedClockOverride over(clock);
    BriefingPlaceholderBlock block(12, 80, std::nullopt);
    block.show();
    EXPECT_DOUBLE_EQ(block.opacity(), 0.3);
    clock.advance(std::chrono::milliseconds(550));
    // Half of 1,100 ms has passed, and an ease-in-out curve is at its midpoint there: (0.3 + 0.62)
    // / 2 = 0.46. The tolerance leaves room for how the curve is evaluated.
    EXPECT_NEAR(block.opacity(), 0.46, 0.02) << "half way on an ease-in-out curve";
    clock.advance(std::chrono::milliseconds(600));
    // 550 and 600 ms make 1,150, past the end of the fade, so the value must stop exactly at 0.62
    // and not run beyond it.
    EXPECT_DOUBLE_EQ(block.opacity(), 0.62);
    clock.advance(std::chrono::milliseconds(5000));
    EXPECT_DOUBLE_EQ(block.opacity(), 0.62) << "it does not pulse";
}

namespace {

// Three upcoming slots that differ in status. Only the first has a join link and only the second a
// type, so each feature can be seen both present and absent on the cards.
QCoro::Task<std::vector<BriefingSlotModel>> threeStatuses() {
    const auto start = QDateTime::currentDateTimeUtc().addDays(2);
    std::vector<BriefingSlotModel> slots(3);
    const char* statuses[] = {"booked", "cancelled", "open"};
    for (int i = 0; i < 3; ++i) {
        slots[i].id = QString::number(i);
        slots[i].title = QStringLiteral("Slot %1").arg(i);
        slots[i].status = QString::fromLatin1(statuses[i]);
        // The starts are a minute apart, so sorting by time keeps the slots in index order and
        // card i belongs to slot i.
        slots[i].startsAt = start.addSecs(60 * i);
    }
    slots[0].zoomJoinUrl = QStringLiteral("https://zoom.example.com/j/1");
    slots[1].slotType = QStringLiteral("group");
    co_return slots;
}

}  // namespace

// A slot's card: the badge beside the title coloured by status, the mode chip after the date, time and
// duration in Zoom blue with a camera or in orange with a pin, the date tile with the start's month over
// its day, and the slot type as a pill after the time zone when there is one.
TEST(BriefingSlotsScreen, SlotCardsColourTheirBadgeAndModeByTheSlot) {
    BriefingSlotsScreen screen(new BriefingSlotsState([] { return threeStatuses(); },
                                                      [](const std::vector<BriefingSlotModel>&, std::function<bool()>) {}));
    screen.resize(1200, 800);
    screen.show();
    settleSlotDetail();
    auto* cards = screen.findChild<VirtualList*>(QStringLiteral("briefing_slots_list"))->cards();
    ASSERT_EQ(cards->rowCount(), 3);
    // One row per card, in the order of the starts, with colours as ARGB values. The badge follows
    // the status, while the mode follows the join link alone: the cancelled and the open slot have
    // none, so both read "In-person".
    const struct {
        const char* badge;
        quint32 badgeTone;
        const char* mode;
        const char* icon;
        quint32 modeTone;
        bool typePill;
    } expected[] = {{"Upcoming", 0xFF4ADE80, "Zoom ready", "video_camera_front", 0xFF2D8CFF, false},
                    {"Cancelled", 0xFFFF3030, "In-person", "location_on", 0xFFFF5A1F, true},
                    {"Open", 0xFFFF5200, "In-person", "location_on", 0xFFFF5A1F, false}};
    // The three start two days on, a minute apart.
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(2).toLocalTime();
    for (int i = 0; i < 3; ++i) {
        const VirtualCard& card = cards->card(i);
        ASSERT_TRUE(card.titlePill.has_value()) << i;
        EXPECT_EQ(card.titlePill->text, QString::fromLatin1(expected[i].badge));
        EXPECT_EQ(card.titlePill->tone.rgba(), expected[i].badgeTone) << i;
        ASSERT_EQ(card.pills.size(), 4U) << i;
        const VirtualCardPill& mode = card.pills[3];
        EXPECT_EQ(mode.text, QString::fromLatin1(expected[i].mode));
        EXPECT_EQ(mode.icon, QString::fromLatin1(expected[i].icon));
        EXPECT_TRUE(app_icons::has(mode.icon));
        EXPECT_EQ(mode.tone.rgba(), expected[i].modeTone) << i;
        // The chips field must stay empty because this card puts its tags in pills and its slot
        // type in footerPill. An entry here would show that something has been placed in the wrong
        // field.
        EXPECT_TRUE(card.chips.empty()) << i;
        EXPECT_EQ(card.footerPill.has_value(), expected[i].typePill) << i;
        ASSERT_TRUE(card.titleTile.has_value()) << i;
        // The tile shows the short month in capitals above the day, both from the local start. The
        // offset of up to two minutes between the slots is ignored, so all three are compared with
        // the same date.
        EXPECT_EQ(card.titleTile->label, QLocale(QLocale::English, QLocale::UnitedStates).toString(start, QStringLiteral("MMM")).toUpper()) << i;
        EXPECT_EQ(card.titleTile->value, QString::number(start.date().day())) << i;
        EXPECT_DOUBLE_EQ(card.opacity, i == 1 ? 0.55 : 1.0) << "a cancelled slot's tile is drawn at 55 %";
    }
    EXPECT_EQ(cards->card(1).footerPill->text, QStringLiteral("group"));
    EXPECT_TRUE(cards->card(1).accessibleName.endsWith(QLatin1String(", In-person"))) << "named by its mode, not its type";
}

// Pushed over another page the schedule's app bars offer Back; as the first page they do not.
TEST(BriefingSlotsScreen, OffersBackOnlyAboveAnotherPage) {
    // Builds a new state per call, since the two screens must not share one. Both schedules are
    // empty, as the test looks at nothing but the app bars.
    const auto empty = [] {
        return new BriefingSlotsState([]() -> QCoro::Task<std::vector<BriefingSlotModel>> { co_return std::vector<BriefingSlotModel>{}; },
                                      [](const std::vector<BriefingSlotModel>&, std::function<bool()>) {});
    };
    KivoPageStack stack;
    stack.resize(1200, 800);
    auto* first = new BriefingSlotsScreen(empty());
    stack.push(first);
    stack.show();
    settleSlotDetail();
    // Checked before the second page is pushed, while this one is the only page of the stack and
    // there is nothing to go back to.
    EXPECT_FALSE(first->findChild<GlassAppBar*>(QStringLiteral("briefing_slots_app_bar"))->hasBackButton());
    auto* pushed = new BriefingSlotsScreen(empty());
    stack.push(pushed);
    settleSlotDetail();
    // Both bars are checked because a user may want to leave while the schedule is still loading,
    // when only the loading bar is on display.
    for (const char* name : {"briefing_slots_app_bar", "briefing_slots_loading_app_bar"}) {
        auto* bar = pushed->findChild<GlassAppBar*>(QString::fromLatin1(name));
        ASSERT_NE(bar, nullptr) << name;
        EXPECT_TRUE(bar->hasBackButton()) << name;
    }
}
