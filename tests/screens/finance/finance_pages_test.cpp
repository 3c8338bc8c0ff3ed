// The three finance pages offscreen: the financing page on hand-answered requests (preview, slider,
// terms, Apply Now, the existing request, a refusal, a failed load), the list and the details against
// the loopback back end (pages, filter menu, empty and failed footers, bad answers), and the home card.
#include "finance_test_support.h"
#include "networks/account_test_support.h"
#include "probes/text_recorder.h"
#include "screens/screen_pictures.h"

#include "kivo/pages/status_pill.h"
#include "kivo/pages/virtual_list.h"
#include "kivo/surfaces/feature_blocks.h"
#include "screens/finance/finance_request_details_page.h"
#include "screens/finance/finance_requests_page.h"
#include "screens/finance/financing_screen.h"
#include "screens/home/mobile/home_card_views.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <string_view>

using namespace finance_tests;
using network_tests::pumpUntil;

namespace {

// Whether a visible-or-not label of `root` reads `text`.
bool financeShows(const QWidget* root, const QString& text) {
    // The search goes through all descendants and compares the whole text, spaces included. Only
    // QLabel texts count; what other widgets paint themselves is not found.
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->text() == text) {
            return true;
        }
    }
    return false;
}

// Finds a label by its object name, at any depth, and gives null when there is none. The tests
// that read text() from it straight away therefore need the name to exist.
const QLabel* financeLabel(const QWidget* root, const char* name) {
    return root->findChild<QLabel*>(QString::fromLatin1(name));
}

// Builds one page of the list answer, with the rows nested as data.data. Ids run on from firstId,
// while booking ids start at 5000 on each call: financeRows(4, 26) gives ids 26 to 29 with
// bookings 5000 to 5003. A count of 0 gives a valid, empty page.
std::string financeRows(int count, int firstId, const char* status = "pending") {
    std::string json = R"({"status":true,"data":{"data":[)";
    for (int index = 0; index < count; ++index) {
        // A comma goes before each row but the first. The std::string in the middle is needed
        // because two character pointers cannot be added.
        json += (index > 0 ? "," : "") + std::string(R"({"id":)") + std::to_string(firstId + index) +
                R"(,"booking_id":)" + std::to_string(5000 + index) + R"(,"status":")" + status +
                R"(","requested_amount":7000,"interest_percent":2.5,"developer_name":"Emaar","project_name":"Creek"})";
    }
    return json + "]}}";
}

// GoogleTest makes a new fixture for each test, so each one starts signed in before its first page
// is built.
class FinancePagesTest : public account_tests::AccountFixture {
protected:
    FinancePagesTest() { signIn(); }
};

}  // namespace

TEST_F(FinancePagesTest, FinancingPageAppliesAndShowsTheFiledRequest) {
    // Declared before the screen so that it is destroyed after it; the screen works through the
    // fake's collaborators.
    FakeFinancing fake;
    FinancingScreen screen(42, fake.collaborators());
    EXPECT_EQ(screen.applyButton(), nullptr) << "the placeholder while the deal case loads";
    // The commission of 10000 is the base for the sums below: 70% of it is 7000 financed, 2.5% of
    // that is a fee of 175, and 6825 is left as net.
    fake.answer(financeDeal(R"("developer_tier":" Green_List ","agent_commission_amount":10000)"));
    ASSERT_NE(screen.applyButton(), nullptr);
    // The tier is shown just as the answer wrote it, with capitals and outer spaces. The two
    // spaces after the colon are the caption's own and the value's first.
    EXPECT_TRUE(financeShows(&screen, QStringLiteral("Developer tier:  Green_List ")));
    // The fee badge is one pill: the percent, "Fee" over the tier's subtitle, and the lock.
    const auto* badge = screen.findChild<QWidget*>(QStringLiteral("financing_fee_badge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->accessibleName(), QStringLiteral("2.5%, Fee, 2.5% per every 30 days"));
    EXPECT_EQ(financeLabel(&screen, "financing_financed")->text(), QStringLiteral("AED 7000.00"));
    EXPECT_EQ(financeLabel(&screen, "financing_fee")->text(), QStringLiteral("AED 175.00"));
    EXPECT_EQ(financeLabel(&screen, "financing_net")->text(), QStringLiteral("AED 6825.00"));
    EXPECT_EQ(financeLabel(&screen, "financing_percent")->text(), QStringLiteral("70%"));
    // The slider holds a step, not a percent. The steps used here fit 25 + 5 × step: 9 is 70%, 3
    // is 40% and 12 is 85%.
    EXPECT_EQ(screen.slider()->slider()->value(), 9);

    QCheckBox* terms = screen.terms();
    // The preview follows the slider while it is dragged, before it is let go.
    Q_EMIT screen.slider()->dragged(3);
    EXPECT_EQ(screen.state().financePercent(), 40);
    EXPECT_EQ(financeLabel(&screen, "financing_financed")->text(), QStringLiteral("AED 4000.00"));
    // This goes through the state instead of the control, and the label must follow just the same:
    // 85% of 10000 is 8500.
    screen.state().moveSlider(12);
    EXPECT_EQ(financeLabel(&screen, "financing_financed")->text(), QStringLiteral("AED 8500.00"));
    EXPECT_EQ(screen.terms(), terms) << "the card is updated in place, not rebuilt";
    // The terms are not accepted yet, so the press must end in a toast. The first application
    // below is filed only after they are ticked.
    screen.applyButton()->activate();
    ASSERT_TRUE(pumpUntil([&] { return !fake.toasts.isEmpty(); }));
    EXPECT_EQ(fake.toasts.last(), QStringLiteral("Please accept terms"));

    terms->click();
    EXPECT_TRUE(screen.state().acceptedTerms());
    // A theme switch makes the cards anew in the new colours; the choices stay.
    const QPointer<QCheckBox> before(terms);
    // Switching on and off again forces a rebuild and leaves the shared context in light mode for
    // the tests that follow.
    DesignContext::instance().setDarkMode(true);
    DesignContext::instance().setDarkMode(false);
    EXPECT_TRUE(before.isNull());
    // The old checkbox has been destroyed, as the null QPointer shows, so the raw pointer must be
    // fetched again before it is used.
    terms = screen.terms();
    EXPECT_TRUE(terms->isChecked());
    EXPECT_EQ(screen.slider()->slider()->value(), 12);
    screen.applyButton()->activate();
    // The application stays open until the test settles its outcome, which lets the refusal and
    // the success be played one after the other.
    ASSERT_TRUE(pumpUntil([&] { return !fake.applications.empty(); }));
    fake.applications[0].outcome->fail(refusal(QStringLiteral("You already applied.")));
    // The terms toast is already in the list, so the wait compares the text of the last one
    // instead of checking that there is one.
    ASSERT_TRUE(pumpUntil([&] { return fake.toasts.last() == QStringLiteral("You already applied."); }));
    EXPECT_TRUE(screen.terms()->isChecked()) << "a refusal keeps the terms";
    EXPECT_EQ(screen.slider()->slider()->value(), 12) << "and the slider";

    screen.applyButton()->activate();
    ASSERT_TRUE(pumpUntil([&] { return fake.applications.size() == 2; }));
    // The filed request carries its own figures: 2.5% of 8500 is 212.50, which leaves 8287.50. Its
    // notes are the word "null" as a string, and that must count as no notes, so no Notes label
    // may appear.
    fake.applications[1].outcome->resolve(
        request(R"({"id":900,"booking_id":42,"status":"pending","requested_amount":8500,"interest_percent":2.5,)"
                R"("finance_percent":85,"commission_amount":10000,"notes":"null"})"));
    // Once a request exists the form gives way to its summary, and applyButton() turns null as it
    // was during loading.
    ASSERT_TRUE(pumpUntil([&] { return screen.applyButton() == nullptr; }));
    EXPECT_TRUE(financeShows(&screen, QStringLiteral("Your Finance Request")));
    EXPECT_TRUE(financeShows(&screen, QStringLiteral("AED 212.50")));
    EXPECT_TRUE(financeShows(&screen, QStringLiteral("AED 8287.50")));
    EXPECT_FALSE(financeShows(&screen, QStringLiteral("Notes")));
    EXPECT_TRUE(financeShows(&screen, QStringLiteral("You already applied. You cannot apply again for the same booking.")));
    const auto* status = screen.findChild<StatusPill*>(QStringLiteral("financing_request_status"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->shownText(), QStringLiteral("Pending")) << "kept as written";
    EXPECT_TRUE(status->asWritten());
    EXPECT_EQ(status->fillOpacity(), 0.12);
}

TEST_F(FinancePagesTest, FinancingPageShowsTheKycBlockAndAFailedLoadWithReload) {
    FakeFinancing fake;
    FinancingScreen screen(42, fake.collaborators());
    // With this KYC state the deal still loads and the form is built, but neither the terms nor
    // the button can be used.
    fake.answer(financeDeal(R"("developer_tier":"normal_list","agent_commission_amount":10000)", kKycPending));
    ASSERT_NE(screen.applyButton(), nullptr);
    EXPECT_FALSE(screen.terms()->isEnabled());
    EXPECT_FALSE(screen.applyButton()->isUsable());
    EXPECT_NE(financeLabel(&screen, "financing_kyc_block"), nullptr);

    FakeFinancing failing;
    FinancingScreen failed(42, failing.collaborators());
    // The screen has asked for its deal on construction, so the open request is the last one in
    // the list.
    failing.deals.back()->fail(refusal(QStringLiteral("Deal case not found.")));
    // There is no wait before this lookup: the failure has to reach the page and put up the panel
    // within the call to fail().
    auto* panel = failed.findChild<ZeltoFeedback*>(QStringLiteral("financing_failed"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(financeShows(panel, QStringLiteral("Deal case not found.")));
    ASSERT_NE(panel->actionButton(), nullptr);
    panel->actionButton()->activate();
    // The reload must send a second request; the first is already settled and cannot be answered
    // again.
    ASSERT_TRUE(pumpUntil([&] { return failing.deals.size() == 2; }));
    failing.deals.back()->resolve(financeDeal(R"("developer_tier":"green_list","agent_commission_amount":10)"));
    EXPECT_NE(failed.applyButton(), nullptr);
}

TEST_F(FinancePagesTest, ListPagesFilterAndFooters) {
    // The status is looked at before the page number, so a filtered request never gets the
    // unfiltered rows.
    backend.on("GET", QStringLiteral("/api/finance/my-requests"), [](const RecordedRequest& request) {
        if (request.queryItem(u"status") == u"paid") {
            return ScriptedResponse::json(200, R"({"status":true,"data":{"data":[]}})");
        }
        // The HTTP status is 200, so the error footer expected below has to come from reading the
        // body, where one entry is a number instead of an object.
        if (request.queryItem(u"status") == u"rejected") {
            return ScriptedResponse::json(200, R"({"status":true,"data":[{"id":1},7]})");
        }
        return ScriptedResponse::json(200, request.queryItem(u"page") == u"1" ? financeRows(25, 1) : financeRows(4, 26));
    });
    FinanceRequestsPage page;
    page.resize(900, 700);
    ASSERT_TRUE(pumpUntil([&] { return !page.state().isLoading(); }));
    EXPECT_EQ(page.list()->cards()->rowCount(), 25);
    // A full page of 25 leaves more to ask for, while the 4 rows of the second end the list: 25 +
    // 4 = 29.
    EXPECT_FALSE(page.state().isLastPage());
    // The next page is asked for directly here; the scrolling that normally leads to it has its
    // own test below.
    page.state().load();
    ASSERT_TRUE(pumpUntil([&] { return !page.state().isLoading(); }));
    EXPECT_EQ(page.list()->cards()->rowCount(), 29);
    EXPECT_TRUE(page.state().isLastPage());

    FinanceFilterMenu* menu = page.openFilterMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->rows().size(), 9U);
    EXPECT_TRUE(menu->rows()[0]->isSelectedChoice()) << "All is the current filter";
    // Row 6 is "paid". Choosing it starts a new load and drops the 29 rows of the old filter
    // instead of adding to them.
    menu->rows()[6]->activate();
    ASSERT_TRUE(pumpUntil([&] { return !page.state().isLoading(); }));
    EXPECT_EQ(page.state().statusFilter(), QStringLiteral("paid"));
    EXPECT_EQ(page.list()->cards()->rowCount(), 0);
    EXPECT_TRUE(financeShows(&page, QStringLiteral("No finance requests yet.")));

    page.state().setFilter(QStringLiteral("rejected"));
    ASSERT_TRUE(pumpUntil([&] { return !page.state().isLoading(); }));
    // The error footer must be told apart from the empty one just seen, though neither answer
    // brings a row to show.
    EXPECT_EQ(page.state().footer(), FinanceRequestsState::Footer::error);
    EXPECT_TRUE(financeShows(&page, QStringLiteral("Unable to load requests")));
    EXPECT_TRUE(financeShows(&page, QStringLiteral("Check your connection and try again.")));
}

// The filter's row and the menu's choices carry no icon: their labels start at the row's padding from
// its start edge (the left, or the right in Arabic), with no empty icon room before them.
TEST_F(FinancePagesTest, TheFilterAndItsChoicesStartAtTheRowsPadding) {
    // An empty list is enough, as only the filter's row and the menu are measured.
    backend.on("GET", QStringLiteral("/api/finance/my-requests"),
               [](const RecordedRequest&) { return ScriptedResponse::json(200, financeRows(0, 1)); });
    // How far the label `text` drawn in `row` stands from the row's start edge.
    const auto startGap = [](KivoListRow* row, const QString& text) -> std::optional<double> {
        // The recording keeps the texts the row draws together with their boxes, so the gap is
        // measured on what is painted, not on layout margins.
        const text_recorder::Recording recording(row);
        for (const text_recorder::DrawnText& drawn : recording.texts()) {
            if (!drawn.icon && drawn.text == text) {
                // In Arabic the start edge is on the right, so the gap is what remains beyond the
                // label's right side: in a row 300 wide, a label ending at 280 stands 20 from it.
                return row->layoutDirection() == Qt::RightToLeft ? row->width() - drawn.box.right() : drawn.box.left();
            }
        }
        // A label that was not drawn gives no value, so the test stops there instead of comparing
        // a made-up distance.
        return std::nullopt;
    };
    for (const char* language : {"en", "ar"}) {
        const bool arabic = std::string_view(language) == "ar";
        // The language is set before the page is built, so its labels are made in that language
        // from the start.
        DesignContext::instance().setLanguageCode(QString::fromLatin1(language));
        FinanceRequestsPage page;
        // The page has no parent here to take its direction from, so it is given one by hand.
        page.setLayoutDirection(DesignContext::instance().layoutDirection());
        page.resize(900, 700);
        page.show();
        ASSERT_TRUE(pumpUntil([&] { return !page.state().isLoading(); })) << language;
        const QString all = arabic ? QStringLiteral("الكل") : QStringLiteral("All");
        const std::optional<double> filter = startGap(page.filterControl(), all);
        ASSERT_TRUE(filter.has_value()) << language;
        EXPECT_NEAR(*filter, 20, 2) << language;
        FinanceFilterMenu* menu = page.openFilterMenu();
        ASSERT_NE(menu, nullptr) << language;
        // The rows have no width until the menu is laid out, and the Arabic gap is counted from
        // that width.
        ASSERT_TRUE(pumpUntil([&] { return menu->rows().front()->width() > 0; })) << language;
        const std::optional<double> choice = startGap(menu->rows().front(), all);
        ASSERT_TRUE(choice.has_value()) << language;
        EXPECT_NEAR(*choice, 20, 2) << language;
        menu->close();
    }
    // The context is shared by the whole process, and other tests compare English texts.
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

TEST_F(FinancePagesTest, ADeadBackEndShowsTheRetryFooterAndKeepsTheRows) {
    int calls = 0;
    backend.on("GET", QStringLiteral("/api/finance/my-requests"), [&calls](const RecordedRequest&) {
        // Only the first request succeeds. The counter also tells the test that a request has
        // really arrived.
        return ++calls == 1 ? ScriptedResponse::json(200, financeRows(25, 1))
                            : ScriptedResponse::json(503, R"({"message":"Service Unavailable"})");
    });
    FinanceRequestsPage page;
    page.resize(900, 700);
    page.show();
    ASSERT_TRUE(pumpUntil([&] { return !page.state().isLoading(); }));
    // Scrolling the cards near their end asks for the next page.
    QScrollBar* bar = page.scroller()->verticalScrollBar();
    // Before the cards are laid out the bar's maximum is 0, and setValue() would be clamped to it
    // without any scrolling.
    ASSERT_TRUE(pumpUntil([&] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
    // Both conditions are needed: just after the scroll isLoading() may still be false, and on its
    // own it could end the wait before the second request went out.
    ASSERT_TRUE(pumpUntil([&] { return calls == 2 && !page.state().isLoading(); }));
    EXPECT_EQ(page.list()->cards()->rowCount(), 25) << "the rows shown stay";
    auto* failed = page.findChild<ZeltoFeedback*>(QStringLiteral("finance_requests_error"));
    ASSERT_NE(failed, nullptr);
    // The footer scrolls with the cards, after the last of them.
    EXPECT_TRUE(page.scroller()->widget()->isAncestorOf(failed));
    // Both positions are mapped into the scrolled column, so they can be compared: the footer's
    // top must lie at or under the list's bottom edge. It is polled because the layout may settle
    // later.
    const auto below = [&] {
        QWidget* column = page.scroller()->widget();
        return failed->mapTo(column, QPoint()).y() >= page.list()->mapTo(column, QPoint(0, page.list()->height())).y();
    };
    EXPECT_TRUE(pumpUntil(below));
    ASSERT_NE(failed->actionButton(), nullptr);
    failed->actionButton()->activate();
    // Retry must reach the back end again, which makes this the third call.
    ASSERT_TRUE(pumpUntil([&] { return calls == 3; }));
}

// Pictures of the list scrolled to its end, the failed page's footer after the cards, in both languages
// and themes, where ZELTO_TEST_PICTURES names a folder.
TEST_F(FinancePagesTest, WritesTheListsFooterWhenAsked) {
    const QString pictures = screen_pictures::requestedFolder();
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "ZELTO_TEST_PICTURES names no folder";
    }
    screen_pictures::inEachLanguageAndTheme([&](const char* language, bool dark) {
        const bool arabic = std::string_view(language) == "ar";
        // Each round has its own counter and registers a handler over it, since the counter of the
        // round before is gone by then.
        int calls = 0;
        backend.on("GET", QStringLiteral("/api/finance/my-requests"), [&calls](const RecordedRequest&) {
            return ++calls == 1 ? ScriptedResponse::json(200, financeRows(25, 1))
                                : ScriptedResponse::json(503, R"({"message":"Service Unavailable"})");
        });
        ZeltoAppCanvas canvas;
        presentation::applyTheme(&canvas);
        canvas.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        auto* column = new QVBoxLayout(&canvas);
        column->setContentsMargins(0, 0, 0, 0);
        auto* page = new FinanceRequestsPage();
        // The layout makes the canvas the page's parent, so the page is deleted with the canvas at
        // the end of the round.
        column->addWidget(page);
        canvas.resize(1280, 720);
        canvas.show();
        // A failed ASSERT returns from this lambda only, not from the test around it.
        ASSERT_TRUE(pumpUntil([&] { return calls == 1 && !page->state().isLoading(); }));
        QScrollBar* bar = page->scroller()->verticalScrollBar();
        ASSERT_TRUE(pumpUntil([&] { return bar->maximum() > 0; }));
        bar->setValue(bar->maximum());
        ASSERT_TRUE(pumpUntil([&] { return calls == 2 && !page->state().isLoading(); }));
        QTest::qWait(150);
        // The footer lengthens the column after the first scroll, so the bar is moved again to the
        // new maximum. The wait before it leaves time for the layout, the one after it for the
        // repaint.
        bar->setValue(bar->maximum());
        QTest::qWait(50);
        canvas.grab().save(pictures + QStringLiteral("/finance-requests-footer-") +
                           screen_pictures::variant(arabic, dark) + QStringLiteral(".png"));
    });
    // The last round may leave the shared context dark, so it is set back to light.
    DesignContext::instance().setDarkMode(false);
}

TEST_F(FinancePagesTest, DetailsShowTheSummaryOrTheFailure) {
    // The names of developer and project are left out, the notes are the string "null" and
    // approved_at is empty, so the page's handling of absent values is tried along with the filled
    // ones.
    backend.respondJson("GET", QStringLiteral("/api/finance/17"), 200,
                        R"({"status":true,"data":{"id":17,"booking_id":42,"status":"cancelled","finance_percent":70,)"
                        R"("interest_percent":2.5,"requested_amount":7000,"commission_amount":10000,"notes":"null",)"
                        R"("submitted_at":"2026-12-01 10:00:00","approved_at":""}})");
    FinanceRequestDetailsPage details(17);
    ASSERT_TRUE(pumpUntil([&] { return details.state().phase() == FinanceRequestDetailsState::Phase::answered; }));
    EXPECT_TRUE(financeShows(&details, QStringLiteral("Deals #42")));
    // Each missing name is replaced by a dash, with the bullet kept between them.
    EXPECT_TRUE(financeShows(&details, QStringLiteral("- \u2022 -")));
    EXPECT_TRUE(financeShows(&details, QStringLiteral("70.00%")));
    // The time is shown as it was sent, with no locale formatting.
    EXPECT_TRUE(financeShows(&details, QStringLiteral("2026-12-01 10:00:00")));
    EXPECT_EQ(details.findChild<QWidget*>(QStringLiteral("finance_request_notes")), nullptr);

    // The answer claims success but has no data, which must count as a failure and not as an empty
    // summary.
    backend.respondJson("GET", QStringLiteral("/api/finance/18"), 200, R"({"status":true})");
    FinanceRequestDetailsPage missing(18);
    ASSERT_TRUE(pumpUntil([&] { return missing.state().phase() == FinanceRequestDetailsState::Phase::failed; }));
    EXPECT_TRUE(financeShows(&missing, QStringLiteral("Invalid response")));
}

TEST_F(FinancePagesTest, HomeCardReadsTheOpenCountAndOnlyItsButtonOpens) {
    int opened = 0;
    HomeFinanceCard card(3, [&opened] { ++opened; });
    EXPECT_TRUE(card.accessibleName().endsWith(QStringLiteral("You have 3 open request(s). Tap to track.")));
    // If this press did open something late, the count would pass 1 and the wait at the end could
    // miss it, so the card is checked before its button is used.
    card.activate();
    EXPECT_EQ(opened, 0) << "the card itself does not react";
    ASSERT_NE(card.openButton(), nullptr);
    card.openButton()->activate();
    ASSERT_TRUE(pumpUntil([&] { return opened == 1; }));
}
