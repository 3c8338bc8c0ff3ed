// The service centre, the request details and the referral wizard offscreen on fake clients: both modes'
// texts, chips, figures and cards; the error panel and its retry; a card opening its request; the details'
// placeholders, content and failures; the wizard's checks, preview, files and submit.
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/status_pill.h"
#include "kivo/pages/virtual_list.h"
#include "screens/service_requests/apply_wizards.h"
#include "screens/service_requests/request_details_page.h"
#include "screens/service_requests/request_frame.h"
#include "screens/service_requests/service_centre_screen.h"
#include "screens/service_requests/wizard_kit.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QStackedWidget>

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace {

using sc_mode = service_centre::Mode;

// Turns the event loop until `done` holds or `ms` milliseconds have passed, since the fakes'
// sleeps end only while the loop runs. `done` is called many times, so it must bear repetition. A
// `done` that holds at once skips the loop but still gets the one turn below, which is how
// `settle([] { return true; })` lets a tap take effect.
bool settle(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Widgets added to a shown page show on the next turn of the event loop.
    QCoreApplication::processEvents();
    // Asked afresh, so a condition met in that last turn counts and one undone by it does not.
    return done();
}

// Builds a request through the same JSON reader as a server answer. The text must be a JSON
// object: malformed text makes the parser throw and fails the test that asked.
ZeltoServiceRequest centreRequest(const char* json) {
    return ZeltoServiceRequest::fromJson(boost::json::parse(json).as_object());
}

// Four requests whose numbers the tests below rely on: three referrals, one each paid, pending and
// rejected, and one concierge request. The rejected referral has neither id nor date, to cover a
// row that cannot be opened. Changing an entry changes the chip counts, the 2800 AED sum or the
// order expected below.
std::vector<ZeltoServiceRequest> centreSeed() {
    return {
        centreRequest(R"({"id":1,"service_key":"refer","status":"paid","commission_aed":1500,"customer_name":"Omar",
                          "created_at":"2025-03-01"})"),
        centreRequest(R"({"id":2,"service_key":"refer","status":"pending","commission_aed":500,"created_at":"2025-04-01"})"),
        centreRequest(R"({"service_key":"refer","status":"rejected","commission_aed":800})"),
        centreRequest(R"({"id":4,"service_key":"concierge","status":"submitted","role":"Photographer"})"),
    };
}

// Takes the list by value because the coroutine outlives the call: its frame must own the list
// across the sleep, where a reference to the caller's temporary would dangle.
QCoro::Task<std::vector<ZeltoServiceRequest>> centreList(std::vector<ZeltoServiceRequest> list) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    co_return list;
}

QCoro::Task<std::vector<ZeltoServiceRequest>> centreFailure() {
    // This await also makes the function a coroutine. Without it the exception would leave the
    // loader call itself instead of arriving through the awaited task.
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    throw std::runtime_error("Server unreachable");
}

// Collects the texts of the labels that would show if `root` were shown. `isVisibleTo` leaves out
// labels on hidden pages, so a text found here belongs to the current tab or state.
QStringList labelTexts(const QWidget* root) {
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisibleTo(root)) {
            texts << label->text();
        }
    }
    return texts;
}

// Finds the first visible `T` under `root` by its exact accessible name, or null when there is
// none. The chips carry their count in the name, so finding "All (3)" checks the chip and its
// number together.
template <typename T>
T* named(const QWidget* root, const QString& name) {
    for (T* widget : root->findChildren<T*>()) {
        if (widget->accessibleName() == name && widget->isVisibleTo(root)) {
            return widget;
        }
    }
    return nullptr;
}

}  // namespace

// Follows the referral mode from its first load to an empty filter. The checks before the first
// `settle` run without turning the event loop, so the loader's 20 ms sleep cannot end and the
// loading state is certain.
TEST(ServiceCentreScreen, ReferralModeListsItsRequestsFiltersAndOpensACard) {
    std::vector<std::int64_t> opened;
    ZeltoServiceCenterLuxScreen::Links links;
    links.loader = [] { return centreList(centreSeed()); };
    // Records instead of opening a page. `opened` is declared before the screen, so the reference
    // stays good for as long as the screen can call this.
    links.openDetails = [&](QWidget*, std::int64_t id) { opened.push_back(id); };
    ZeltoServiceCenterLuxScreen screen(QStringLiteral("Refer"), links);
    screen.resize(1300, 900);
    screen.show();
    EXPECT_TRUE(screen.shell()->isLoading()) << "the first load starts before the first drawing";
    EXPECT_FALSE(screen.shell()->refreshButton()->isUsable());
    EXPECT_TRUE(screen.shell()->refreshButton()->icon().isEmpty()) << "the busy indicator stands in its place";
    EXPECT_TRUE(screen.shell()->refreshButton()->isBusy()) << "the control itself shows the busy indicator";
    // The tab is changed while the load is still running, which is what brings up the placeholders
    // rather than the cards.
    screen.state().setTab(service_centre::Tab::myRequests);
    EXPECT_EQ(screen.state().area(), ServiceCentreState::Area::placeholders);
    const QWidget* placeholders = screen.findChild<QWidget*>(QStringLiteral("requestPlaceholders"));
    ASSERT_NE(placeholders, nullptr);
    // Direct children only, so surfaces nested inside a placeholder card would not add to the
    // count.
    EXPECT_EQ(placeholders->findChildren<ZeltoSurface*>(QString(), Qt::FindDirectChildrenOnly).size(), 4)
        << "four still placeholder cards";
    ASSERT_TRUE(settle([&] { return !screen.state().loading(); }));
    EXPECT_TRUE(screen.shell()->refreshButton()->isUsable());
    EXPECT_EQ(screen.shell()->refreshButton()->icon(), QStringLiteral("refresh"));
    EXPECT_FALSE(screen.shell()->refreshButton()->isBusy());
    EXPECT_EQ(screen.shell()->titleLabel()->text(), QStringLiteral("Zelto Refer"));
    ASSERT_NE(screen.shell()->guideButton(), nullptr);

    ASSERT_NE(named<TapControl>(&screen, QStringLiteral("All (3)")), nullptr) << "the concierge request is not counted";
    ASSERT_NE(named<TapControl>(&screen, QStringLiteral("Rejected (1)")), nullptr);
    // 1500 paid + 500 pending + 800 rejected = 2800.
    EXPECT_TRUE(labelTexts(&screen).contains(QStringLiteral("2800 AED"))) << "the estimate sums every status";
    EXPECT_EQ(screen.grid()->cards()->rowCount(), 3);
    // Request 2 is dated 2025-04-01 and request 1 2025-03-01, so 2 leads although it comes second
    // in the seed.
    EXPECT_EQ(screen.grid()->cards()->keys().front(), QStringLiteral("2")) << "the latest date first";
    // A card leads with its type's icon and, beside it, the type badge and the status pill above the
    // service name; the date and commission follow the subject and detail lines.
    const VirtualCard& card = screen.grid()->cards()->card(0);
    ASSERT_TRUE(card.picture.has_value());
    EXPECT_EQ(card.picture->icon, QStringLiteral("currency_exchange"));
    EXPECT_TRUE(card.picture->address.isEmpty());
    EXPECT_TRUE(card.pillsFirst);
    EXPECT_EQ(card.pillsFirstCount, 2);
    // A fatal check, because the lines below index up to the fourth pill and would read past the
    // end of a shorter list.
    ASSERT_EQ(card.pills.size(), 4u);
    EXPECT_EQ(card.pills[0].text, QStringLiteral("Referral"));
    EXPECT_EQ(card.pills[1].text, QStringLiteral("Pending"));
    EXPECT_EQ(card.pills[2].icon, QStringLiteral("calendar_today"));
    EXPECT_EQ(card.pills[3].icon, QStringLiteral("payments"));
    EXPECT_EQ(card.titleLines, 2);
    ASSERT_EQ(card.subtitle.size(), 2u);
    EXPECT_TRUE(card.subtitle[0].strong);
    EXPECT_TRUE(card.subtitle[1].text.startsWith(QStringLiteral("Commission preview: ")));
    EXPECT_TRUE(card.footerAtEnd);
    // Goes through both modes, not just the one on screen, so an icon name that the icon set does
    // not know is caught here for either.
    for (const sc_mode mode : {service_centre::Mode::refer, service_centre::Mode::concierge}) {
        const service_centre::ModeTexts& texts = service_centre::textsOf(mode);
        for (const QString& icon : {texts.heroIcon, texts.cardIcon, texts.emptyIcon}) {
            EXPECT_TRUE(app_icons::has(icon)) << icon.toStdString();
        }
    }
    for (const RequestType type : {RequestType::refer, RequestType::concierge}) {
        EXPECT_TRUE(app_icons::has(service_centre::cardIcon(type)));
    }

    // The chip is looked up by name at each tap rather than kept in a pointer, so the test does
    // not depend on the chips surviving a change of filter.
    named<TapControl>(&screen, QStringLiteral("Pending (1)"))->activate();
    settle([] { return true; });
    EXPECT_EQ(screen.grid()->cards()->keys(), QStringList{QStringLiteral("2")});
    ASSERT_NE(named<TapControl>(&screen, QStringLiteral("All (3)")), nullptr) << "counts stay";

    // The signal is raised by hand, so what is tested is the way from a card's key to
    // `openDetails`: "2" becomes the id 2, while "row-2" is no id and must add nothing to
    // `opened`.
    Q_EMIT screen.grid()->opened(QStringLiteral("2"));
    Q_EMIT screen.grid()->opened(QStringLiteral("row-2"));
    EXPECT_EQ(opened, std::vector<std::int64_t>{2}) << "a request without an id opens nothing";

    // Goes from a filter with one card to one with none, so the empty state has to replace cards
    // already shown.
    named<TapControl>(&screen, QStringLiteral("Rejected (1)"))->activate();
    settle([] { return true; });
    named<TapControl>(&screen, QStringLiteral("Approved (0)"))->activate();
    settle([] { return true; });
    // The three referrals are still loaded; it is the filter that leaves nothing, and that alone
    // is enough for the empty area and its text.
    EXPECT_EQ(screen.state().area(), ServiceCentreState::Area::empty);
    EXPECT_TRUE(labelTexts(&screen).contains(QStringLiteral("No referrals yet. Start your first referral.")));
}

// Fails the first load, retries from the error panel, then closes a wizard without a result.
// `loads` tells a load that ran from one that was never started.
TEST(ServiceCentreScreen, ConciergeModeShowsTheErrorPanelAndTryAgainLoads) {
    int loads = 0;
    ZeltoServiceCenterLuxScreen::Links links;
    links.loader = [&loads] {
        // Counted before the choice, so the first call gets the failure and later ones the list.
        ++loads;
        return loads == 1 ? centreFailure() : centreList(centreSeed());
    };
    int wizards = 0;
    // Stands for a wizard closed at once: the future is already finished and its value is an
    // invalid QVariant, which holds no request id.
    links.openWizard = [&wizards](QWidget*) {
        ++wizards;
        return QtFuture::makeReadyFuture(QVariant());
    };
    ZeltoServiceCenterLuxScreen screen(QStringLiteral("concierge"), links);
    screen.resize(800, 900);
    screen.show();
    screen.state().setTab(service_centre::Tab::myRequests);
    ASSERT_TRUE(settle([&] { return !screen.state().loading(); }));
    EXPECT_EQ(screen.state().area(), ServiceCentreState::Area::error);
    EXPECT_NE(screen.findChild<QWidget*>(QStringLiteral("PremiumEmptyState")), nullptr);
    const QStringList texts = labelTexts(&screen);
    EXPECT_TRUE(texts.contains(QStringLiteral("We could not load your requests")));
    // The message of the exception thrown in the loader reaches the panel as it is.
    EXPECT_TRUE(texts.contains(QStringLiteral("Server unreachable")));
    auto* retry = named<ZeltoLiquidButton>(&screen, QStringLiteral("Try Again"));
    ASSERT_NE(retry, nullptr);
    retry->activate();
    // Both conditions are needed: `loading()` alone could still be false from the failed load,
    // before the retry has begun, and the wait would end too early.
    ASSERT_TRUE(settle([&] { return loads == 2 && !screen.state().loading(); }));
    // Of the four seeded requests only number 4 is a concierge one.
    EXPECT_EQ(screen.grid()->cards()->rowCount(), 1);
    EXPECT_NE(screen.findChild<QWidget*>(QStringLiteral("ConciergeSnapshotCard")), nullptr);
    EXPECT_TRUE(labelTexts(&screen).contains(QStringLiteral("Open requests")));

    // A wizard closed without an id starts no load.
    screen.startWizard();
    QCoreApplication::processEvents();
    // Shows that the wizard was really asked for, so the unchanged load count below is not due to
    // a call that did nothing.
    EXPECT_EQ(wizards, 1);
    EXPECT_FALSE(screen.state().loading());
    EXPECT_EQ(loads, 2);
}

namespace {

// Answers the first call with a request and fails the second. The counter is shared by value, so
// the coroutine's frame keeps it alive, and it goes up after the sleep: a count of 2 means the
// second answer is being given, not merely asked for.
QCoro::Task<ZeltoServiceRequest> detailsAnswer(std::shared_ptr<int> calls) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(10));
    if (++*calls == 2) {
        throw std::runtime_error("Invalid response");
    }
    co_return centreRequest(R"({"id":7,"service_key":"concierge","status":"rejected","full_name":"Lina",
                                "role":"Event Crew"})");
}

}  // namespace

// Loads once with success and once with failure. The page must go from placeholders to content,
// and then keep that content when the refresh fails.
TEST(RequestDetailsPage, PlaceholdersThenContentAndAFailedRefreshKeepsIt) {
    auto calls = std::make_shared<int>(0);
    RequestDetailsLuxPage page(7, [calls](std::int64_t) { return detailsAnswer(calls); });
    page.resize(1100, 900);
    page.show();
    EXPECT_NE(page.findChild<QWidget*>(QStringLiteral("requestPlaceholders")), nullptr);
    EXPECT_FALSE(page.shell()->refreshButton()->isUsable());
    ASSERT_TRUE(settle([&] { return !page.state().loading(); }));
    // A second wait, because the end of loading and the building of the content widgets need not
    // fall in the same turn of the event loop.
    ASSERT_TRUE(settle([&] { return page.findChild<QWidget*>(QStringLiteral("requestTimeline")) != nullptr; }));
    QStringList texts = labelTexts(&page);
    EXPECT_TRUE(texts.contains(QStringLiteral("Not approved")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Role")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Contact")));
    // The answer carries no `commission_aed`, so no such row may appear.
    EXPECT_FALSE(texts.contains(QStringLiteral("Commission AED")));
    EXPECT_EQ(page.shell()->guideButton(), nullptr) << "no guide on the details page";

    page.load();
    // Waiting for the count as well keeps the test from passing on the first load's finished
    // state.
    ASSERT_TRUE(settle([&] { return *calls == 2 && !page.state().loading(); }));
    ASSERT_TRUE(settle([&] { return page.findChild<QWidget*>(QStringLiteral("requestTimeline")) != nullptr; }));
    // The second call threw, so this role can only come from the first answer.
    EXPECT_TRUE(labelTexts(&page).contains(QStringLiteral("Event Crew"))) << "the request shown before stays";
}

namespace {

// What the fake client was asked to do, with one entry for each call. The test and the client's
// lambdas share it through a `shared_ptr`, so it lasts as long as any of them can still write to
// it.
struct WizardCalls {
    std::vector<ReferApplication> referrals;
    std::vector<QStringList> uploads;
};

// Answers like a server that has just created the request. Only the id is filled in, and it is the
// value the wizard's result is checked against.
QCoro::Task<ZeltoServiceRequest> wizardCreated(std::int64_t id) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    ZeltoServiceRequest request;
    request.id = id;
    co_return request;
}

QCoro::Task<void> wizardUploaded() {
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
}

// `co_return` alone makes this a coroutine. With nothing to wait for, the picked files are ready
// as soon as it is called.
QCoro::Task<QStringList> wizardPicked(QStringList files) {
    co_return files;
}

}  // namespace

// Walks the wizard through its three steps: refused and then accepted client details, the deal
// with its reward preview and files, and the submit. `window` is the wizard's host and is declared
// first, so it outlives everything opened in it.
TEST(ReferWizard, ChecksTheClientPreviewsTheRewardAndSubmitsWithFiles) {
    QWidget window;
    window.resize(1200, 900);
    window.show();
    auto calls = std::make_shared<WizardCalls>();
    ApplyWizardClient client;
    client.applyRefer = [calls](ReferApplication application) {
        calls->referrals.push_back(application);
        return wizardCreated(88);
    };
    client.upload = [calls](std::int64_t, QStringList files, network_utils::UploadOptions) {
        calls->uploads.push_back(files);
        return wizardUploaded();
    };
    // The folder is deleted with this object, so it has to live until the upload is over.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString brief = folder.filePath(QStringLiteral("brief.txt"));
    QFile file(brief);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("brief");
    // Closed here so that the content is on disk before the wizard is given the path.
    file.close();
    // The same path twice, to check that the wizard drops duplicates.
    client.pickFiles = [brief] { return wizardPicked({brief, brief}); };
    QFuture<QVariant> result = ZeltoReferApplyWizard::open(&window, client);
    ZeltoReferApplyWizard* wizard = nullptr;
    // The condition also stores what it finds, so once the wait succeeds `wizard` points to the
    // wizard opened in `window`.
    ASSERT_TRUE(settle([&] { return (wizard = window.findChild<ZeltoReferApplyWizard*>()) != nullptr; }));

    // With both fields empty `primary()` must stay on step 0. The name is then filled in alone, so
    // each missing field is seen to hold the step by itself.
    wizard->primary();
    EXPECT_EQ(wizard->flow().step(), 0) << "no client name";
    // The spaces are deliberate: the application sent at the end must carry "Sara".
    wizard->field(QStringLiteral("Client name"))->setText(QStringLiteral("  Sara "));
    wizard->primary();
    EXPECT_EQ(wizard->flow().step(), 0) << "no phone";
    wizard->field(QStringLiteral("Client phone"))->setText(QStringLiteral("+971500000000"));
    wizard->select(QStringLiteral("propertyResale"));
    ASSERT_NE(wizard->choices(), nullptr);
    EXPECT_TRUE(wizard->choices()->cards()[2]->isSelected()) << "the same grid marks the choice";
    EXPECT_FALSE(wizard->choices()->cards()[0]->isSelected());
    wizard->primary();
    EXPECT_EQ(wizard->flow().step(), 1);
    // The pages move as one strip: the page left goes out from its picture while the next comes in from a
    // full page width away, and both end where a page stands.
    QWidget* second = wizard->scaffold()->pages()->currentWidget();
    // Must be checked before the event loop turns again, while the slide is still at its start.
    // The label holds the picture of the page being left and is gone once the slide has ended.
    ASSERT_NE(wizard->scaffold()->findChild<QLabel*>(QStringLiteral("wizard-page-leaving")), nullptr);
    // The absolute value accepts either side, as the side a page enters from may depend on the
    // direction of the move and of the layout.
    EXPECT_EQ(std::abs(second->x()), second->width()) << "starts a page width away";
    ASSERT_TRUE(settle([&] { return wizard->scaffold()->findChild<QLabel*>(QStringLiteral("wizard-page-leaving")) == nullptr; }));
    EXPECT_EQ(second->x(), 0);
    // Moving back or on drops the keyboard focus first.
    wizard->field(QStringLiteral("Notes"))->multiLine()->setFocus();
    QCoreApplication::processEvents();
    wizard->goTo(0);
    QCoreApplication::processEvents();
    const QWidget* focused = QApplication::focusWidget();
    // Passes when nothing has the focus or when it lies outside the wizard's scaffold.
    EXPECT_FALSE(focused != nullptr && wizard->scaffold()->isAncestorOf(focused));
    EXPECT_EQ(wizard->scaffold()->footer()->backButton(), nullptr);
    wizard->goTo(1);
    // With no deal value yet the preview can give only the rate. Once a value is typed it gives
    // the sum: 0.5 % of 1,200,000 is 6000 AED, with the thousands separators ignored.
    EXPECT_EQ(wizard->preview(), QStringLiteral("0.5% of sale price"));
    wizard->field(QStringLiteral("Deal value to (AED)"))->setText(QStringLiteral("1,200,000"));
    EXPECT_EQ(wizard->preview(), QStringLiteral("6000 AED estimated"));
    wizard->pickFiles();
    ASSERT_TRUE(settle([&] { return wizard->flow().files().size() == 1; })) << "one chip for a file chosen twice";
    wizard->primary();
    EXPECT_EQ(wizard->flow().step(), 2);
    // On the last step the same action submits instead of moving on.
    wizard->primary();
    // The result comes after the request is created and its files are handed to the upload, so
    // both records can be read without another wait.
    ASSERT_TRUE(settle([&] { return result.isFinished(); }));
    EXPECT_EQ(result.result().toLongLong(), 88);
    ASSERT_EQ(calls->referrals.size(), 1u);
    EXPECT_EQ(calls->referrals[0].customerName, QStringLiteral("Sara"));
    EXPECT_EQ(calls->referrals[0].referralService, QStringLiteral("propertyResale"));
    EXPECT_EQ(calls->referrals[0].priceMaxAed, 1200000.0);
    // The lower value was left blank and must be sent as absent, not as zero.
    EXPECT_FALSE(calls->referrals[0].priceMinAed);
    ASSERT_EQ(calls->uploads.size(), 1u);
    // The upload gets the list without the duplicate: one path out of the two picked.
    EXPECT_EQ(calls->uploads[0].size(), 1);
}

// Checks labels, tones and colours on badges made without a parent, which is why each is held in a
// `unique_ptr`. A type that is neither referral nor concierge reads as "Concierge".
TEST(RequestBadges, TypeAndStatusPillsReadTheirLabelsAndTones) {
    std::unique_ptr<StatusPill> other(request_views::typeBadge(RequestType::other, nullptr));
    EXPECT_EQ(other->text(), QStringLiteral("Concierge"));
    // The language belongs to the one shared design context, so it has to go back to English below
    // or the later checks and tests would read Arabic.
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    EXPECT_EQ(std::unique_ptr<StatusPill>(request_views::typeBadge(RequestType::concierge, nullptr))->shownText(), QStringLiteral("الكونسيرج"))
        << "the badge's own word, not the concierge module's name";
    EXPECT_EQ(std::unique_ptr<StatusPill>(request_views::typeBadge(RequestType::refer, nullptr))->shownText(), QStringLiteral("إحالة"));
    EXPECT_EQ(std::unique_ptr<StatusPill>(request_views::statusPill(QStringLiteral("in_review"), nullptr))->shownText(), QStringLiteral("قيد المراجعة"));
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    std::unique_ptr<StatusPill> review(request_views::statusPill(QStringLiteral("waiting_documents"), nullptr));
    // A status without a wording of its own here shows its key with the underscore as a space and
    // each word capitalised.
    EXPECT_EQ(review->text(), QStringLiteral("Waiting Documents"));
    EXPECT_DOUBLE_EQ(review->fillOpacity(), 0.14);
    EXPECT_DOUBLE_EQ(review->outlineOpacity(), 0.25);
    // The status colours by class (the first that holds): red, green and amber accents, else white at 70 %.
    const std::pair<const char*, QRgb> colours[] = {
        {"rejected", 0xFFFF5252},         {"payment_declined", 0xFFFF5252}, {"paid", 0xFF69F0AE},
        {"completed", 0xFF69F0AE},        {"approved", 0xFFFFD740},         {"approved_pending_payment", 0xFFFFD740},
        {"waiting_documents", 0xB3FFFFFF}, {"pending", 0xB3FFFFFF},
    };
    // Compared with `rgba()` so that the opacity counts too: 0xB3 is 179 of 255, about 70 %.
    // "approved_pending_payment" shows why the order of the classes matters: it contains "pending"
    // as well, yet must come out amber.
    for (const auto& [status, colour] : colours) {
        EXPECT_EQ(request_frame::statusColour(QString::fromLatin1(status)).rgba(), colour) << status;
    }
    EXPECT_EQ(request_frame::typeAccent(RequestType::refer), QColor(0xFFFFC107)) << "amber for a referral";
    // The timeline's markers: green accent done, amber accent active, grey to come.
    EXPECT_EQ(TimelineTile::markerColor(TimelineState::complete), QColor(0xFF69F0AE));
    EXPECT_EQ(TimelineTile::markerColor(TimelineState::active), QColor(0xFFFFD740));
    EXPECT_EQ(TimelineTile::markerColor(TimelineState::upcoming), QColor(0xFF9E9E9E));
    // Taken from the current theme rather than a fixed colour, so the expected value is read from
    // the theme as well.
    EXPECT_EQ(request_frame::typeAccent(RequestType::other), design::theme().scheme.secondary);
    // Four placeholder cards when four are asked for; none for none.
    std::unique_ptr<QWidget> none(request_views::loadingPanel(0, nullptr));
    EXPECT_TRUE(none->findChildren<ZeltoSurface*>().isEmpty());
    std::unique_ptr<QWidget> four(request_views::loadingPanel(4, nullptr));
    EXPECT_EQ(four->findChildren<ZeltoSurface*>().size(), 4);
}

// Tries the bar on both sides of its wrap width: 800 must wrap and 700 must not, so
// `kChipsWrapWidth` has to stay above 700 and at most 800 for this test to hold.
TEST(RequestFilterBar, WrapsFromItsWidthElseOneRowThatScrolls) {
    QWidget window;
    window.show();
    auto* bar = new WrappingBar(service_centre::kChipsWrapWidth, 8, &window);
    for (int index = 0; index < 6; ++index) {
        bar->addWidget(new SelectChip(QStringLiteral("Paid / Completed (%1)").arg(index), false));
    }
    bar->show();
    // Only the width matters here. The height of 10 is a mere start, and the bar's own height is
    // read after the event loop has turned.
    bar->resize(800, 10);
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar->wraps());
    const int wrapped = bar->height();
    bar->resize(700, 10);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar->wraps());
    // Being lower than before also proves that the six chips really took more than one row at 800.
    EXPECT_LT(bar->height(), wrapped) << "one row, scrolling sideways";
}
