// The deal record page by the state of its request (skeleton, record, error view with Reload), its
// location chips (zones first, else the provider addresses, else no block), the description cut at 240
// characters, the viewing-type section of an online record, and the agent's menu by permission.
#include "kivo/content/content_blocks.h"
#include "kivo/controls/icon_button.h"
#include "screens/deal_wizard/deal_record_detail_page.h"

#include "screens/deal_wizard/deal_wizard_controls.h"
#include "ui/controls/liquid_button.h"

#include <QApplication>
#include <QCoro/QCoroTimer>
#include <QTest>
#include <QTimer>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace deal_record_detail_test {
namespace {

ServiceDetailResponse parsed(const char* json) {
    return ServiceDetailResponse::fromJson(boost::json::parse(json).as_object());
}

// The answers the page gets, in order: a record, or a failure when empty.
// A test that ends while an answer is on its way takes the queue with it: the answer then fails.
struct Answers {
    // Read by position and not popped, so the nth answer takes entry n - 1. A request past the end
    // fails just as an empty entry does.
    std::vector<std::optional<ServiceDetailResponse>> queue;
    // Counts answers that reached the queue, not calls to load: it goes up after the timer has
    // fired.
    int asked = 0;
    // answer() keeps just a weak pointer to this, so destroying the Answers expires it.
    std::shared_ptr<const bool> alive = std::make_shared<const bool>(true);
};

// Both parameters are taken by value and so live in the coroutine frame across the co_await. The
// raw pointer may dangle by the time the coroutine resumes, and the weak pointer is what tells.
QCoro::Task<ServiceDetailResponse> answer(Answers* answers, std::weak_ptr<const bool> alive) {
    QTimer timer;
    timer.setSingleShot(true);
    // The short wait makes the reply come from the event loop, not inside the call to load, so a
    // test can see the skeleton first.
    timer.start(1);
    co_await timer;
    // Must come before the first use of answers, which may no longer exist here.
    if (alive.expired()) {
        throw std::runtime_error("The test has ended");
    }
    // The place is used up before the outcome is known, so a failure counts too: with {record,
    // empty, record} the second request takes index 1 and throws, and the third reads index 2.
    const std::size_t at = static_cast<std::size_t>(answers->asked++);
    if (at >= answers->queue.size() || !answers->queue[at]) {
        throw std::runtime_error("The record could not be loaded");
    }
    co_return *answers->queue[at];
}

// Checks before each 5 ms wait, so a condition that already holds returns at once; otherwise it
// gives up after 200 rounds, about a second. qWait runs the event loop, without which the timer in
// answer() would not fire. The last check lets a change during the final wait count.
bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) {
        QTest::qWait(5);
    }
    return done();
}

// Exact match on the accessible name among the descendants, root itself left out. Hidden widgets
// are found as well.
QWidget* named(QWidget* root, const QString& name) {
    for (QWidget* child : root->findChildren<QWidget*>()) {
        if (child->accessibleName() == name) {
            return child;
        }
    }
    return nullptr;
}

// The load keeps a reference to answers, so that object must outlive any call to it. The record id
// is ignored, and both permissions start off.
DealRecordDetailPage::Options options(Answers& answers) {
    DealRecordDetailPage::Options o;
    o.load = [&answers](qint64) { return answer(&answers, answers.alive); };
    o.canEdit = false;
    o.canDelete = false;
    return o;
}

// Holds zones and a provider address together, so the chip test can show that the zones win. The
// zones stand beside service_detail, not inside it.
const char* kRecord = R"({"service_detail":{"id":41,"name":"Creek Vista","visit_type":"online",
    "service_address_mapping":[{"provider_address_mapping":{"address":"Office 4"}}]},
    "zones":[{"name":"Dubai Creek"},{"name":"Downtown"}]})";

TEST(DealRecordDetail, SkeletonThenRecordAndAFailureShowsTheErrorViewUntilReload) {
    Answers answers;
    answers.queue = {parsed(kRecord), std::nullopt, parsed(kRecord)};
    DealRecordDetailPage page(41, options(answers));
    page.resize(900, 700);
    page.show();
    // The first answer needs the event loop, and no wait has run it yet.
    EXPECT_EQ(page.shown(), DealRecordDetailPage::Shown::skeleton);
    ASSERT_TRUE(waitFor([&page] { return page.shown() == DealRecordDetailPage::Shown::record; }));
    EXPECT_NE(named(&page, QStringLiteral("Creek Vista")), nullptr);
    page.reload();
    ASSERT_TRUE(waitFor([&page] { return page.shown() == DealRecordDetailPage::Shown::error; }));
    // The text of the exception thrown in answer() is what the error view shows.
    EXPECT_NE(named(&page, QStringLiteral("The record could not be loaded")), nullptr);
    auto* reload = page.findChild<ZeltoLiquidButton*>(QStringLiteral("deal_record_reload"));
    ASSERT_NE(reload, nullptr);
    reload->activate();
    ASSERT_TRUE(waitFor([&page] { return page.shown() == DealRecordDetailPage::Shown::record; }));
    // One answer each for the opening load, reload() and the Reload button.
    EXPECT_EQ(answers.asked, 3);
}

// Packages come under the shared section heading, which has no view-all link; a record without
// packages shows no heading.
TEST(DealRecordDetail, PackagesComeUnderTheSectionHeadingOnlyWhenThereAreSome) {
    Answers answers;
    answers.queue = {parsed(R"({"service_detail":{"id":41,"name":"Creek Vista","servicePackage":[
        {"name":"Gold","price":1200},{"name":"Silver"},{"name":"Bronze"},{"name":"Tin"}]}})"),
                     parsed(kRecord)};
    DealRecordDetailPage page(41, options(answers));
    page.resize(900, 700);
    page.show();
    ASSERT_TRUE(waitFor([&page] { return page.shown() == DealRecordDetailPage::Shown::record; }));
    auto* heading = page.findChild<ViewAllLabel*>(QStringLiteral("deal_record_packages_heading"));
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->link()->label().isEmpty()) << "no view-all action";
    EXPECT_FALSE(heading->link()->isEnabled());
    EXPECT_NE(named(&page, QStringLiteral("Gold")), nullptr);
    page.reload();
    // The state alone could match at once on the first record, so the wait also asks for its
    // package to be gone.
    ASSERT_TRUE(waitFor([&page] {
        return page.shown() == DealRecordDetailPage::Shown::record && named(&page, QStringLiteral("Gold")) == nullptr;
    }));
    EXPECT_EQ(page.findChild<ViewAllLabel*>(QStringLiteral("deal_record_packages_heading")), nullptr);
}

TEST(DealRecordDetail, LocationChipsAreTheZonesElseTheAddressesElseNone) {
    // Zone chips end in a space, address chips do not. The record's "Office 4" stays out because
    // it has zones.
    EXPECT_EQ(DealRecordDetailPage::locationChips(parsed(kRecord)),
              (QStringList{QStringLiteral("Dubai Creek "), QStringLiteral("Downtown ")}));
    // Three mappings give two chips: the entry with no provider_address_mapping is skipped, while
    // the one with an empty mapping yields an empty chip. The empty zones list counts as no zones.
    EXPECT_EQ(DealRecordDetailPage::locationChips(parsed(R"({"service_detail":{"service_address_mapping":[
                  {"provider_address_mapping":{"address":"Office 4"}},{"id":2},{"provider_address_mapping":{}}]},"zones":[]})")),
              (QStringList{QStringLiteral("Office 4"), QString()}));
    EXPECT_TRUE(DealRecordDetailPage::locationChips(parsed(R"({"service_detail":{"id":1}})")).isEmpty());

    Answers answers;
    answers.queue = {parsed(R"({"service_detail":{"id":41,"name":"Plain","visit_type":"on_site"}})")};
    DealRecordDetailPage page(41, options(answers));
    page.show();
    ASSERT_TRUE(waitFor([&page] { return page.shown() == DealRecordDetailPage::Shown::record; }));
    EXPECT_EQ(page.findChild<QWidget*>(QStringLiteral("deal_record_location")), nullptr) << "not even its title";
    EXPECT_EQ(named(&page, QStringLiteral("Deal Request Viewing Type")), nullptr) << "not online";
    EXPECT_NE(named(&page, QStringLiteral("No Description Available")), nullptr);
}

TEST(DealRecordDetail, TheDescriptionIsCutAfter240CharactersAndOnlineRecordsSayHow) {
    // 240 is the longest text shown whole, and 241 the shortest that is cut.
    for (const int length : {240, 241}) {
        Answers answers;
        const std::string json = R"({"service_detail":{"id":41,"visit_type":"online","description":")" +
                                 std::string(static_cast<std::size_t>(length), 'd') + R"("}})";
        answers.queue = {parsed(json.c_str())};
        DealRecordDetailPage page(41, options(answers));
        page.show();
        ASSERT_TRUE(waitFor([&page] { return page.shown() == DealRecordDetailPage::Shown::record; }));
        auto* text = page.findChild<ExpandableText*>(QStringLiteral("deal_record_description"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->current().link.isEmpty(), length == 240) << length;
        // The same size for both: 240 is the whole text, 241 loses one character, and the link is
        // held apart from the text.
        EXPECT_EQ(text->current().text.size(), 240) << length;
        EXPECT_NE(named(&page, QStringLiteral("Deal Request Viewing Type")), nullptr);
        EXPECT_EQ(page.findChild<QWidget*>(QStringLiteral("deal_record_location")), nullptr) << "no zones, no addresses";
    }
}

TEST(DealRecordDetail, TheMenuHoldsWhatTheAgentMayDo) {
    struct Row {
        bool edit;
        bool remove;
        // Going by the rows, 1 stands for edit and 2 for delete, with edit first when both are
        // allowed.
        QList<int> items;
    };
    for (const Row& row : {Row{true, true, {1, 2}}, Row{false, true, {2}}, Row{true, false, {1}}, Row{false, false, {}}}) {
        Answers answers;
        answers.queue = {parsed(kRecord)};
        DealRecordDetailPage::Options o = options(answers);
        o.canEdit = row.edit;
        o.canDelete = row.remove;
        DealRecordDetailPage page(41, o);
        page.show();
        ASSERT_TRUE(waitFor([&page] { return page.shown() == DealRecordDetailPage::Shown::record; }));
        EXPECT_EQ(page.menuItems(), row.items);
        // With neither permission the menu widget is absent altogether, not merely empty.
        EXPECT_EQ(page.findChild<QWidget*>(QStringLiteral("deal_record_menu")) != nullptr, !row.items.isEmpty());
    }
}

}  // namespace
}  // namespace deal_record_detail_test
