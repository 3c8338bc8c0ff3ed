// The deal case page: cached first paint, skeleton, error panel and Reload, superseded loads, the
// one- and two-column layouts, the congratulations once per closing status, the name switch, and the
// cache emptied at sign-out.
#include "screens/deal_case/booking_detail_screen.h"
#include "kivo/content/cached_image.h"
#include "components/price_widget.h"
#include "kivo/pages/clamped_text.h"
#include "networks/account_test_support.h"
#include "networks/rest_apis.h"
#include "networks/rest_apis_deals.h"
#include "screens/deal_case/deal_case_cards.h"
#include "screens/deal_case/show_name_switch.h"
#include "screens/deal_wizard/deal_wizard_controls.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/presentation/design_context.h"
#include "utils/json_read.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QFuture>
#include <QLabel>
#include <QPromise>
#include <QTest>

#include <QCoro/QCoroFuture>

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Builds a response from an id and further JSON members, written without braces or a leading
// comma. For id 5001 and "status":"x" the text becomes {"id":5001,"status":"x"}, which is then
// wrapped under "booking_detail". Records beside that key, such as "kyc" or "service", cannot be
// given this way.
BookingDetailResponse detail(std::int64_t id, std::string_view extra = {}) {
    const std::string json = "{\"id\":" + std::to_string(id) + (extra.empty() ? "" : ",") + std::string(extra) + "}";
    const boost::json::object record = json_read::asObject(json_read::parse(json));
    return BookingDetailResponse::fromJson(boost::json::object{{"booking_detail", record}});
}

// A load the test answers when it likes.
struct PendingLoad {
    // Finishing this promise lets the waiting load go on, so the answer or the failure text has to
    // be set first.
    QPromise<void> gate;
    // Left empty for a failing load: awaitLoad then throws the failure text.
    std::optional<BookingDetailResponse> answer;
    QString failure;
};

// Takes the shared pointer by value, so the coroutine keeps the load alive while it is suspended,
// even if nobody else holds it. Once the gate opens, it returns the answer if there is one and
// throws otherwise.
QCoro::Task<BookingDetailResponse> awaitLoad(std::shared_ptr<PendingLoad> load) {
    const QFuture<void> opened = load->gate.future();
    co_await opened;
    if (load->answer) {
        co_return *load->answer;
    }
    throw std::runtime_error(load->failure.toStdString());
}

// Runs the page against loads that the test finishes by hand. Each call of the page's loader adds
// one entry to loads, and answer() and fail() finish an entry by its index, in whatever order the
// test wants.
class DealCasePage : public account_tests::AccountFixture {
protected:
    // The caches, the busy flag and the section builders outlive a single page, so each test
    // starts by setting them itself. The stubs stand in for the real sections, which lets a test
    // see which flow was built and how often the KYC card was.
    DealCasePage() {
        rest_apis::clearSessionCaches();
        store().setLoading(false);
        deal_case_sections::setBuilder(deal_case_sections::Section::offPlanFlow,
                                       [this](DealCaseContext&, QWidget* parent) { return flow(QStringLiteral("Off-plan flow"), parent); });
        deal_case_sections::setBuilder(deal_case_sections::Section::secondaryFlow,
                                       [this](DealCaseContext&, QWidget* parent) { return flow(QStringLiteral("Secondary flow"), parent); });
        deal_case_sections::setBuilder(deal_case_sections::Section::kycCard, [this](DealCaseContext&, QWidget* parent) {
            ++kycBuilds;
            return new QLabel(QStringLiteral("KYC card"), parent);
        });
    }
    // The order matters. The page goes first, then the open loads are ended so that their
    // coroutines can finish, and the builders are reset last because the stubs capture this
    // fixture.
    ~DealCasePage() override {
        m_page.reset();
        for (const auto& load : loads) {
            // Loads the test has already answered are left alone; the others end as failures.
            if (!load->gate.future().isFinished()) {
                load->failure = QStringLiteral("closed");
                load->gate.finish();
            }
        }
        // Runs the event loop so that the resumed coroutines finish while the fixture still
        // exists.
        QTest::qWait(20);
        deal_case_sections::setBuilder(deal_case_sections::Section::offPlanFlow, {});
        deal_case_sections::setBuilder(deal_case_sections::Section::secondaryFlow, {});
        deal_case_sections::setBuilder(deal_case_sections::Section::kycCard, {});
        rest_apis::clearSessionCaches();
    }

    QWidget* flow(const QString& name, QWidget* parent) {
        auto* label = new QLabel(name, parent);
        // Both flows share one object name, so a layout test finds the flow whichever kind of deal
        // is shown.
        label->setObjectName(QStringLiteral("test_flow"));
        // The fixed least height gives the column test a known distance: cards placed under the
        // flow start at least 200 pixels below its top.
        label->setMinimumHeight(200);
        return label;
    }

    // Creates and shows the page, then runs pending events once so that its first paint is done on
    // return. The returned reference is valid until m_page is reset or the next open().
    BookingDetailScreen& open(std::int64_t id, int width = 800, bool congrats = false) {
        BookingDetailScreen::Options options;
        // The id is ignored, since a load is told apart by its position in loads.
        options.load = [this](std::int64_t) {
            auto load = std::make_shared<PendingLoad>();
            load->gate.start();
            loads.push_back(load);
            return awaitLoad(load);
        };
        options.showCongrats = congrats;
        options.openFinancing = [this](QWidget*, std::int64_t bookingId) { financingOpened.push_back(bookingId); };
        // The page made before, if there is one, is destroyed by this assignment, but its entries
        // stay in loads. Indices therefore count on across pages.
        m_page = std::make_unique<BookingDetailScreen>(id, std::move(options));
        m_page->resize(width, 900);
        m_page->show();
        QApplication::processEvents();
        return *m_page;
    }

    // Stores the value, opens the gate and then lets the event loop run so that the page can take
    // the result. A failed ASSERT leaves only this helper, and the test goes on after it.
    void answer(std::size_t index, const BookingDetailResponse& value) {
        ASSERT_LT(index, loads.size());
        loads[index]->answer = value;
        loads[index]->gate.finish();
        QTest::qWait(20);
    }
    // The counterpart of answer(): with no answer stored, opening the gate makes the load throw
    // this message.
    void fail(std::size_t index, const QString& message) {
        ASSERT_LT(index, loads.size());
        loads[index]->failure = message;
        loads[index]->gate.finish();
        QTest::qWait(20);
    }

    // Searches the current page and gives null when no child has that name or the child is not a
    // T, so tests use it to prove absence too.
    template <class T = QWidget>
    T* named(const QString& objectName) {
        return m_page->findChild<T*>(objectName);
    }
    // Gives an empty string while there is no header, as during the skeleton, so a comparison
    // fails cleanly and no null is followed.
    QString headerStatus() {
        auto* label = named<ClampedText>(QStringLiteral("deal_header_status"));
        return label != nullptr ? label->text() : QString();
    }
    bool hasText(const QString& text) {
        for (QLabel* label : m_page->findChildren<QLabel*>()) {
            // Visibility is judged relative to the page, so a label inside a hidden section does
            // not count as shown.
            if (label->text() == text && label->isVisibleTo(m_page.get())) {
                return true;
            }
        }
        return false;
    }

    // In the order the page asked: index 0 is the first load, and each reload or retry adds the
    // next.
    std::vector<std::shared_ptr<PendingLoad>> loads;
    std::vector<std::int64_t> financingOpened;
    // Raised by the stub builder, so it counts how often the card was built, not whether it is on
    // screen now.
    int kycBuilds = 0;
    std::unique_ptr<BookingDetailScreen> m_page;
};

TEST_F(DealCasePage, ACachedDealCasePaintsAtOnceThenShowsTheFreshDetail) {
    rest_apis::replaceCachedBookingDetail(detail(5001, R"("status":"offplan_pending_reservation","service_name":"Old")"));
    BookingDetailScreen& page = open(5001);
    // A cached detail does not replace the request: the page shows it and still asks for a fresh
    // one.
    ASSERT_EQ(loads.size(), 1U);
    EXPECT_EQ(page.state().body(), BookingDetailScreenState::Body::content);
    EXPECT_EQ(page.title(), QStringLiteral("Deal details"));
    EXPECT_EQ(headerStatus(), QStringLiteral("Awaiting reservation"));
    // With content at hand the skeleton must not be there at all, since findChild would find a
    // hidden one too.
    EXPECT_EQ(named(QStringLiteral("booking_detail_shimmer")), nullptr);

    answer(0, detail(5001, R"("status":"offplan_pending_zelto_approval_reservation")"));
    EXPECT_EQ(headerStatus(), QStringLiteral("Reservation under review"));
}

TEST_F(DealCasePage, AnUncachedDealCaseShowsTheSkeletonAndNoTitleUntilItsAnswer) {
    // A different deal case is cached, so the skeleton below also proves that the cache is looked
    // up by id.
    rest_apis::replaceCachedBookingDetail(detail(4000, R"("status":"offplan_closed")"));
    BookingDetailScreen& page = open(5002);
    EXPECT_EQ(page.state().body(), BookingDetailScreenState::Body::skeleton);
    EXPECT_NE(named(QStringLiteral("booking_detail_shimmer")), nullptr);
    EXPECT_TRUE(page.title().isEmpty());

    // The kind comes with spaces and a capital letter, and still has to select the secondary flow
    // and give a clean title.
    answer(0, detail(5002, R"("deal_kind":" Secondary ","status":"secondary_contract_b")"));
    EXPECT_EQ(named(QStringLiteral("booking_detail_shimmer")), nullptr);
    EXPECT_EQ(page.title(), QStringLiteral("Secondary"));
    EXPECT_TRUE(hasText(QStringLiteral("Secondary flow")));
    EXPECT_EQ(headerStatus(), QStringLiteral("Contract B"));
    // No client-KYC object, no KYC card.
    EXPECT_EQ(kycBuilds, 0);
}

TEST_F(DealCasePage, AFailedLoadShowsTheErrorPanelWhoseReloadKeepsItUntilTheNextAnswer) {
    BookingDetailScreen& page = open(5003);
    // The message the load throws is the text the panel shows.
    fail(0, QStringLiteral("The deal case could not be loaded."));
    EXPECT_EQ(page.state().body(), BookingDetailScreenState::Body::error);
    EXPECT_TRUE(page.title().isEmpty());
    EXPECT_TRUE(hasText(QStringLiteral("The deal case could not be loaded.")));
    auto* reload = named(QStringLiteral("booking_detail_reload"));
    ASSERT_NE(reload, nullptr);
    EXPECT_EQ(reload->accessibleName(), QStringLiteral("Reload"));

    // Reload: busy flag up, the panel stays while the answer is awaited.
    page.state().retry();
    page.rebuild();
    EXPECT_TRUE(store().isLoading());
    // A retry does not go back to the skeleton; the panel gives way only when content arrives.
    EXPECT_EQ(page.state().body(), BookingDetailScreenState::Body::error);
    ASSERT_EQ(loads.size(), 2U);
    fail(1, QStringLiteral("Still failing."));
    EXPECT_FALSE(store().isLoading()) << "a failed retry clears the busy flag";
    EXPECT_TRUE(hasText(QStringLiteral("Still failing.")));

    page.state().retry();
    // Index 2 is the third request: the first load and one for each of the two retries.
    answer(2, detail(5003, R"("status":"offplan_pending_spa_upload")"));
    EXPECT_EQ(page.state().body(), BookingDetailScreenState::Body::content);
    EXPECT_EQ(headerStatus(), QStringLiteral("Awaiting SPA"));
}

TEST_F(DealCasePage, OnlyTheNewestLoadIsShown) {
    BookingDetailScreen& page = open(5004);
    page.reload();
    ASSERT_EQ(loads.size(), 2U);
    // The newer request is answered first. The older answer that follows must be thrown away, or
    // the header would fall back to "Awaiting reservation".
    answer(1, detail(5004, R"("status":"offplan_spa_rejected")"));
    answer(0, detail(5004, R"("status":"offplan_pending_reservation")"));
    EXPECT_EQ(headerStatus(), QStringLiteral("SPA rejected"));
    // A superseded failure does not replace the content either.
    page.reload();
    // Two reloads in a row make entries 2 and 3, so entry 2 is already out of date when it fails.
    page.reload();
    fail(2, QStringLiteral("late failure"));
    EXPECT_EQ(page.state().body(), BookingDetailScreenState::Body::content);
    answer(3, detail(5004, R"("status":"offplan_closed")"));
    EXPECT_EQ(headerStatus(), QStringLiteral("Closed"));
}

TEST_F(DealCasePage, TwoColumnsFromAThousandPixelsOneBelow) {
    const BookingDetailResponse shown =
        detail(5005, R"("status":"offplan_pending_reservation","property_price":1000000,"commission_pct":2,"buyer_full_name":"Noor")");
    // The cached detail puts the content on the page at once, so the layout can be measured
    // without answering a load.
    rest_apis::replaceCachedBookingDetail(shown);
    // The two widths lie on either side of the limit: 1000 has two columns and 999 has one.
    for (const auto& [width, two] : {std::pair{1000, true}, std::pair{999, false}}) {
        BookingDetailScreen& page = open(5005, width);
        EXPECT_EQ(page.twoColumns(), two) << width;
        QWidget* flowView = named(QStringLiteral("test_flow"));
        QWidget* commission = named(QStringLiteral("deal_commission_card"));
        QWidget* info = named(QStringLiteral("deal_info_card"));
        ASSERT_NE(flowView, nullptr);
        ASSERT_NE(commission, nullptr);
        ASSERT_NE(info, nullptr);
        // Both positions are mapped to the page, because the cards may sit in different containers
        // whose own coordinates cannot be compared.
        const int flowTop = flowView->mapTo(&page, QPoint(0, 0)).y();
        const int commissionTop = commission->mapTo(&page, QPoint(0, 0)).y();
        if (two) {
            // In two columns the tops need only be near each other; the 16 pixels leave room for
            // differing margins.
            EXPECT_LT(std::abs(flowTop - commissionTop), 16) << "the flow stands beside the cards";
        } else {
            // The flow stub is at least 200 pixels high, so in one column the cards lie well over
            // 150 pixels below its top.
            EXPECT_GT(commissionTop, flowTop + 150) << "the cards stand under the flow";
        }
        EXPECT_GT(info->mapTo(&page, QPoint(0, 0)).y(), commissionTop);
        // Ends this page before the next width is opened. Its load stays pending and is closed by
        // the fixture's destructor.
        m_page.reset();
    }
}

TEST_F(DealCasePage, CongratulatesOncePerClosingStatusAndOffersFinancingByTier) {
    // The closing status is already in the cache, so the pop-up is due from the first paint,
    // before any load is answered.
    rest_apis::replaceCachedBookingDetail(detail(5006, R"("status":"offplan_closed","developer_tier":"Green list")"));
    BookingDetailScreen& page = open(5006, 800, true);
    ASSERT_TRUE(network_tests::pumpUntil([&] { return page.congratsSheet() != nullptr; }, 2s));
    // The pop-up holds the page's sheet lock while it is open, which keeps a second sheet from
    // opening over it.
    EXPECT_TRUE(page.sheetLockHeld());
    auto* message = page.congratsSheet()->findChild<QLabel*>(QStringLiteral("deal_congrats_message"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("Congrats you closed booking #5006."));
    EXPECT_NE(page.congratsSheet()->findChild<QWidget*>(QStringLiteral("deal_congrats_financing")), nullptr);
    auto* sheet = page.window()->findChild<ZeltoBottomSheet*>();
    ASSERT_NE(sheet, nullptr);
    sheet->close();
    // The lock is given back only after the sheet has closed, so this is waited for. Otherwise the
    // check for a second pop-up would see the first one's lock.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !page.sheetLockHeld(); }, 2s));

    // The same status again: no second pop-up.
    answer(0, detail(5006, R"("status":"offplan_closed","developer_tier":"black_list")"));
    // Gives a wrongly scheduled pop-up time to appear before its absence is checked.
    QTest::qWait(50);
    EXPECT_FALSE(page.sheetLockHeld());
    EXPECT_EQ(page.state().congratsStatus(), QStringLiteral("offplan_closed"));

    // A new closing status: once more, without financing for a black-listed developer.
    page.reload();
    // Another closing status counts as new, so the pop-up comes back, and its financing part is
    // decided by the tier of this newer detail.
    answer(1, detail(5006, R"("status":"offplan_financing_done","developer_tier":"black_list")"));
    ASSERT_TRUE(network_tests::pumpUntil([&] { return page.sheetLockHeld(); }, 2s));
    ASSERT_TRUE(network_tests::pumpUntil([&] { return page.congratsSheet() != nullptr; }, 2s));
    EXPECT_EQ(page.congratsSheet()->findChild<QWidget*>(QStringLiteral("deal_congrats_financing")), nullptr);
}

TEST_F(DealCasePage, APopUpWhoseTurnComesWhileASheetIsOpenIsDropped) {
    rest_apis::replaceCachedBookingDetail(detail(5007, R"("status":"offplan_closed")"));
    // The page is built here without open(), because open() runs pending events and the pop-up
    // could then appear before the test has taken the lock.
    BookingDetailScreen::Options options;
    options.load = [this](std::int64_t) {
        auto load = std::make_shared<PendingLoad>();
        load->gate.start();
        loads.push_back(load);
        return awaitLoad(load);
    };
    m_page = std::make_unique<BookingDetailScreen>(5007, std::move(options));
    // A stage sheet takes the lock before the pop-up's frame comes.
    ASSERT_TRUE(m_page->takeSheetLock());
    QTest::qWait(50);
    EXPECT_EQ(m_page->congratsSheet(), nullptr);
    // The status counts as handled although no pop-up was shown, which is why the later rebuild
    // brings none.
    EXPECT_TRUE(m_page->state().congratsScheduled());
    // Not tried again for that status.
    m_page->releaseSheetLock();
    // Now the lock is free and the status is unchanged, so only the remembered attempt can hold
    // the pop-up back.
    m_page->rebuild();
    QTest::qWait(50);
    EXPECT_EQ(m_page->congratsSheet(), nullptr);
}

TEST_F(DealCasePage, AKycChangeIsShownAndKeptInTheCache) {
    // Written out in full because "kyc" stands beside "booking_detail", where detail() cannot put
    // it.
    rest_apis::replaceCachedBookingDetail(BookingDetailResponse::fromJson(boost::json::object{
        {"booking_detail", {{"id", 5008}, {"status", "offplan_pending_reservation"}}}, {"kyc", {{"gate", "spa"}}}}));
    BookingDetailScreen& page = open(5008);
    // The cached detail has a KYC object, so its card is built on the first paint, before the load
    // is answered.
    EXPECT_EQ(kycBuilds, 1);
    // The new object must reach the cache as well as the page. If it did not, the next visit would
    // first paint the old gate.
    page.state().replaceKyc(boost::json::object{{"gate", "payout"}});
    page.rebuild();
    const auto cached = rest_apis::cachedBookingDetail(5008);
    ASSERT_TRUE(cached && cached->kyc);
    EXPECT_EQ(cached->kyc->at("gate"), boost::json::value("payout"));
}

TEST_F(DealCasePage, SignOutEmptiesTheDealCaseCache) {
    // An id alone is enough to be cached, so the second check tells an emptied cache from one that
    // refused the record.
    rest_apis::replaceCachedBookingDetail(detail(5009));
    ASSERT_TRUE(rest_apis::cachedBookingDetail(5009).has_value());
    // Calls the clearing step itself; no sign-out is run here.
    rest_apis::clearSessionCaches();
    EXPECT_FALSE(rest_apis::cachedBookingDetail(5009).has_value());
    EXPECT_TRUE(main::cachedBookingDetailList().empty());
}

// The cards fade in as the detail first shows (650 ms after 50 ms); a rebuild of the same content does not
// fade them again, and nothing fades while motion is reduced.
TEST_F(DealCasePage, TheCardsFadeInOnceAsTheDetailFirstShows) {
    // A fade is recognised by the graphics effect on a widget inside the body. Without a body, as
    // in the skeleton, the list is empty and the result is false.
    const auto fading = [this] {
        auto* body = named(QStringLiteral("booking_detail_body"));
        for (QWidget* widget : body != nullptr ? body->findChildren<QWidget*>() : QList<QWidget*>{}) {
            if (widget->graphicsEffect() != nullptr) {
                return true;
            }
        }
        return false;
    };
    // Changes a copy of the current environment, so the settings other than motion stay as they
    // were.
    ViewEnvironment moving = DesignContext::instance().environment();
    moving.disableAnimations = false;
    DesignContext::instance().setEnvironment(moving);
    BookingDetailScreen& page = open(5010);
    EXPECT_FALSE(fading()) << "not the skeleton";
    answer(0, detail(5010, R"("status":"offplan_pending_spa_upload")"));
    EXPECT_TRUE(fading());
    // The delay and the fade take 50 + 650 = 700 ms, so three seconds leave ample room on a slow
    // machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fading(); }, 3000)) << "the effect goes when the fade ends";
    page.reload();
    answer(1, detail(5010, R"("status":"offplan_spa_rejected")"));
    // Checked right after the answer, while a second fade would still be running.
    EXPECT_FALSE(fading()) << "a reload shows the new detail without fading again";

    ViewEnvironment still = moving;
    still.disableAnimations = true;
    DesignContext::instance().setEnvironment(still);
    // A new page is needed, because the first one has already shown its fade and would stay still
    // whatever the setting.
    m_page.reset();
    open(5011);
    // Entries 0 and 1 belong to the page before; this page's first load is therefore index 2.
    answer(2, detail(5011, R"("status":"offplan_pending_spa_upload")"));
    EXPECT_FALSE(fading());
    // The environment is shared by the whole process, so the default one is put back for the tests
    // that follow.
    DesignContext::instance().setEnvironment({});
}

// A secondary deal shows the deal's own picture in the logo's place: the package's first picture, else the
// deal record's first attachment; with neither, the placeholder alone.
TEST(DealCaseHeader, ASecondaryDealShowsTheDealsPicture) {
    const auto pictureOf = [](const BookingDetailResponse& shown) {
        QWidget holder;
        QWidget* header = deal_case_cards::dealHeader(shown, &holder);
        auto* picture = header != nullptr
                            ? header->findChild<CachedImageWidget*>(QStringLiteral("deal_header_image"))
                            : nullptr;
        return picture != nullptr ? picture->address() : QStringLiteral("<none>");
    };
    // The package has two pictures, and the first one in its list wins.
    EXPECT_EQ(
        pictureOf(detail(7001, R"("deal_kind":"secondary","booking_package":{"name":"Villa","attchments":)"
                               R"(["https://img.example/a.jpg","https://img.example/b.jpg"]})")),
        QStringLiteral("https://img.example/a.jpg"));
    // This deal has no package, so the picture has to come from the "service" record. That record
    // stands beside "booking_detail", so the response is put together by hand.
    const boost::json::object record =
        json_read::asObject(json_read::parse(R"({"id":7002,"deal_kind":"secondary"})"));
    const boost::json::object service = json_read::asObject(
        json_read::parse(R"({"attchments_array":[{"url":"https://img.example/s.jpg"}]})"));
    EXPECT_EQ(pictureOf(BookingDetailResponse::fromJson(
                  boost::json::object{{"booking_detail", record}, {"service", service}})),
              QStringLiteral("https://img.example/s.jpg"));
    EXPECT_EQ(pictureOf(detail(7003, R"("deal_kind":"secondary")")), QStringLiteral("<none>"));
}

// In a narrow card the kind and number pills wrap onto two lines, the status keeps to one line cut with an
// ellipsis, and the price shrinks inside the card rather than run past it.
TEST(DealCaseHeader, ANarrowHeaderWrapsItsPillsAndFitsItsTexts) {
    QWidget holder;
    // Far too narrow for both pills in one row, and the long id and price below add to the
    // pressure.
    holder.resize(150, 900);
    QWidget* header = deal_case_cards::dealHeader(
        detail(987654321, R"("status":"offplan_pending_spa_upload","property_price":98765432109)"), &holder);
    ASSERT_NE(header, nullptr);
    auto* column = new QVBoxLayout(&holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(header);
    column->addStretch(1);
    // Positions and sizes are real only after the window is shown and the layout has run.
    holder.show();
    QApplication::processEvents();
    QWidget* pills = header->findChild<QWidget*>(QStringLiteral("deal_header_pills"));
    ASSERT_NE(pills, nullptr);
    // Direct children only, so the labels inside a pill are not counted as pills.
    const QList<QWidget*> both = pills->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(both.size(), 2);
    EXPECT_GT(both[1]->y(), both[0]->y()) << "the number pill wraps under the kind pill";
    auto* status = header->findChild<ClampedText*>(QStringLiteral("deal_header_status"));
    ASSERT_NE(status, nullptr);
    EXPECT_LE(status->visibleLines().size(), 1);
    for (PriceWidget* price : header->findChildren<PriceWidget*>()) {
        // The price is mapped into the header's coordinates, because it may be nested in other
        // widgets.
        const QRect inCard(price->mapTo(header, QPoint(0, 0)), price->size());
        EXPECT_LE(inCard.right(), header->width()) << price->text().toStdString();
        const QLabel* amount = price->findChild<QLabel*>();
        ASSERT_NE(amount, nullptr);
        // Measures the amount in the font it ended up with, so a text that was clipped and not
        // shrunk would fail. The extra pixel allows for rounding.
        EXPECT_LE(QFontMetrics(amount->font()).horizontalAdvance(amount->text()), price->width() + 1);
    }
}

// The header's description: at most 80 characters whole without a link; longer, its first 80 followed
// by " ...read more", which shows all of it.
TEST(DealCaseHeader, TheDescriptionIsCutAtEightyCharactersWithItsLinkAtTheEnd) {
    // The two lengths lie on either side of the cut: 80 is shown whole and 81 is the first to be
    // shortened.
    for (const int length : {80, 81}) {
        QWidget holder;
        const std::string description(static_cast<std::size_t>(length), 'd');
        QWidget* header = deal_case_cards::dealHeader(
            detail(4900, "\"description\":\"" + description + "\""), &holder);
        ASSERT_NE(header, nullptr);
        auto* text = header->findChild<ExpandableText*>(QStringLiteral("deal_header_description"));
        ASSERT_NE(text, nullptr);
        // Both lengths show 80 characters, the first because that is all there is and the second
        // because it is cut; only the link tells them apart.
        EXPECT_EQ(text->current().text.size(), 80) << length;
        EXPECT_EQ(text->current().link, length > 80 ? QStringLiteral(" ...read more") : QString()) << length;
        if (length > 80) {
            // Opens the text as a click on its link would. All 81 characters then show, and the
            // link changes to the one that folds it again.
            text->activate();
            EXPECT_EQ(text->current().text.size(), 81);
            EXPECT_EQ(text->current().link, QStringLiteral(" read less"));
        }
    }
}

TEST(DealCaseHeader, StandsSideBySideUpToExactlyThreeHundredTenAndOnePointThree) {
    // Both limits are inclusive, and both must hold: 309 fails on width alone, and 800 fails on
    // the second value alone.
    EXPECT_TRUE(deal_case_cards::headerSideBySide(310, 1.3));
    EXPECT_FALSE(deal_case_cards::headerSideBySide(309, 1.0));
    EXPECT_FALSE(deal_case_cards::headerSideBySide(800, 1.31));
}

// Pictures of the skeleton and of the three cards at 1280 × 720 in both languages and themes when
// ZELTO_TEST_PICTURES names a folder.
TEST(DealCaseHeader, WritesItsPicturesWhenAsked) {
    // Without a folder the test is skipped and not passed, so a normal run shows that no pictures
    // were written.
    const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES");
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "ZELTO_TEST_PICTURES names no folder";
    }
    const BookingDetailResponse shown = detail(
        4821, R"("status":"offplan_pending_spa_upload","deal_kind":"off_plan","service_name":"Marina Vista 1203",)"
              R"("developer_name":"Blue Harbour Estates","developer_tier":"Green list","property_price":2450000,)"
              R"("commission_pct":2,"agent_commission_percent":70,"commission_amount":49000,"booking_amount":245000,)"
              R"("description":"Two-bedroom unit on the 12th floor with a sea view, handover in the last quarter of next year.",)"
              R"("buyer_full_name":"Noor Al Hashimi","buyer_mobile":"+971500000000","buyer_residency_status":"uae_resident",)"
              R"("emirate":"Dubai","property_type":"apartment","bedrooms":"2","furnished_status":"semi_furnished")");
    // Two languages by two themes give four pictures, each with the language and theme in its file
    // name.
    for (const bool arabic : {false, true}) {
        for (const bool dark : {false, true}) {
            // The language and the writing direction are separate settings, so both are switched
            // before the widgets are built.
            DesignContext::instance().setLanguageCode(arabic ? QStringLiteral("ar") : QStringLiteral("en"));
            QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
            DesignContext::instance().setDarkMode(dark);
            // A new window for each picture, so no widget keeps colours or texts from the
            // combination before.
            QWidget window;
            window.setAutoFillBackground(true);
            QPalette colours = window.palette();
            // The palette is read after the theme was set, so the background matches the cards
            // drawn on it.
            colours.setColor(QPalette::Window, design::palette().background);
            window.setPalette(colours);
            window.resize(1280, 720);
            auto* row = new QHBoxLayout(&window);
            auto* skeleton = new BookingDetailShimmer(&window);
            row->addWidget(skeleton, 1);
            auto* cards = new QVBoxLayout();
            cards->addWidget(deal_case_cards::dealHeader(shown, &window));
            cards->addWidget(deal_case_cards::commissionOverviewCard(shown, &window));
            cards->addWidget(deal_case_cards::dealInfoCard(shown, &window));
            cards->addStretch(1);
            row->addLayout(cards, 1);
            window.show();
            // Gives the layout and the first paint time to finish before the window is grabbed.
            QTest::qWait(50);
            const QString name = QStringLiteral("deal-case-cards-%1-%2.png")
                                     .arg(arabic ? QStringLiteral("ar") : QStringLiteral("en"),
                                          dark ? QStringLiteral("dark") : QStringLiteral("light"));
            // save() returns false when the file cannot be written, so a folder that does not
            // exist fails the test.
            EXPECT_TRUE(window.grab().save(QDir(pictures).filePath(name))) << name.toStdString();
        }
    }
    // These settings belong to the whole process, so they are put back for the tests that follow.
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    QApplication::setLayoutDirection(Qt::LeftToRight);
    DesignContext::instance().setDarkMode(false);
}

// ---- Name switch ----

TEST(DealPageNameSwitch, ReadsTheFlagAsOnlyOneMeaningShown) {
    // A missing flag counts as shown, both in an empty response and in a detail that lacks the
    // field.
    EXPECT_TRUE(deal_case_name::readShowNameFlag(BookingDetailResponse{}));
    EXPECT_TRUE(deal_case_name::readShowNameFlag(detail(1)));
    EXPECT_FALSE(deal_case_name::readShowNameFlag(detail(1, R"("show_name_on_deal_page":0)")));
    EXPECT_TRUE(deal_case_name::readShowNameFlag(detail(1, R"("show_name_on_deal_page":1)")));
    // A value other than 1 hides the name, so 2 is not taken as a general yes.
    EXPECT_FALSE(deal_case_name::readShowNameFlag(detail(1, R"("show_name_on_deal_page":2)")));
}

// A save held open until the test finishes its gate; fails must be set before that, as it is read
// afterwards.
struct SaveGate {
    QPromise<void> gate;
    bool fails = false;
    // One entry for each call that reached the save, so its size tells whether a tap was ignored.
    std::vector<bool> sent;
};

// Notes the value before it waits. A QCoro task starts running when it is called, so the call is
// counted while the gate is still closed.
QCoro::Task<void> gatedSave(std::shared_ptr<SaveGate> save, bool value) {
    save->sent.push_back(value);
    const QFuture<void> opened = save->gate.future();
    co_await opened;
    if (save->fails) {
        throw std::runtime_error("422");
    }
}

TEST(DealPageNameSwitch, MovesAtOnceIgnoresTapsWhileSavingAndReturnsOnFailure) {
    // The same steps run twice, once with a save that succeeds and once with one that throws.
    for (const bool fails : {false, true}) {
        auto save = std::make_shared<SaveGate>();
        save->gate.start();
        save->fails = fails;
        ShowNameOnDealSwitch view(detail(9), [save](const BookingDetailResponse&, bool value) { return gatedSave(save, value); });
        // The detail has no flag, so the switch starts in the shown position; the toggle to false
        // is then a real change.
        ASSERT_TRUE(view.value());
        view.toggle(false);
        EXPECT_FALSE(view.value());
        EXPECT_TRUE(view.saving());
        EXPECT_EQ(view.stateLine(), QStringLiteral("Your name will NOT be shown on the deal page"));
        view.toggle(true);
        // The second tap asks for the opposite value, so a tap that was let through would have
        // added an entry here.
        EXPECT_EQ(save->sent.size(), 1U) << "a tap during the save does nothing";
        save->gate.finish();
        ASSERT_TRUE(network_tests::pumpUntil([&] { return !view.saving(); }, 2s));
        // The switch started at true and was moved to false. A failed save brings back true and a
        // successful one leaves false, so the expected value equals fails.
        EXPECT_EQ(view.value(), fails) << (fails ? "back to the previous position" : "kept");
    }
}

TEST(DealPageNameSwitch, KeepsItsPositionForTheSameDealCaseAndRereadsForAnother) {
    ShowNameOnDealSwitch view(detail(9, R"("show_name_on_deal_page":1)"),
                              [](const BookingDetailResponse&, bool) -> QCoro::Task<void> { co_return; });
    // The same id comes back with the opposite flag. The switch keeps its own position, so a
    // refreshed detail cannot move it.
    view.setResponse(detail(9, R"("show_name_on_deal_page":0)"));
    EXPECT_TRUE(view.value());
    // Id 10 is another deal case, so the flag is read again and its 0 now takes effect.
    view.setResponse(detail(10, R"("show_name_on_deal_page":0)"));
    EXPECT_FALSE(view.value());
}

}  // namespace
