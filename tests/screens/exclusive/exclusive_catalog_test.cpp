// The exclusive catalogue's pages: the search pause and generations, "Load more", the price and link
// rules, the item page's failure, and the hub's catalogue locks.
#include "locale/qstring_printer.h"
#include "networks/network_task_driver.h"
#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "screens/exclusive/exclusive_catalog_screen.h"
#include "screens/exclusive/exclusive_catalog_state.h"
#include "screens/qova/developers_exclusive_screen.h"
#include "support/manual_clock.h"

#include <boost/json/parse.hpp>

#include <QDateTime>
#include <QMap>
#include <QLocale>

#include <gtest/gtest.h>

namespace exclusive_catalog_tests {

using namespace std::chrono_literals;
using network_tests::pumpUntil;

// Pages by request; each answer held until released when `hold` is on.
struct FakeCatalog {
    // One recorded call to the list source. The tests count these records and read back the page
    // and the search text that the state really sent.
    struct Asked {
        int page;
        QString search;
    };
    std::vector<Asked> asked;
    // Read at the start of each call, so switching it affects later requests only. While it is
    // off, an answer completes without a turn of the event loop, and the tests can check the state
    // right after load().
    bool hold = false;
    bool fail = false;
    int lastPage = 3;
    // One gate per held request, in request order. Requests made while `hold` is off add none, so
    // an index here need not match the same index in `asked`.
    std::vector<std::shared_ptr<SharedOutcome<void>>> gates;

    // A static coroutine that takes its object and the text as parameters: both are copied into
    // the coroutine frame and stay valid across the wait below.
    static QCoro::Task<ExclusiveCatalogPage> list(FakeCatalog* self, int page, QString search) {
        // Recorded before the wait, so a held request already counts as sent.
        self->asked.push_back({page, search});
        // Copied before the wait: a held request keeps the outcome it was asked with, even when
        // the test flips `fail` before opening the gate.
        const bool fail = self->fail;
        if (self->hold) {
            auto gate = std::make_shared<SharedOutcome<void>>();
            self->gates.push_back(gate);
            co_await SharedOutcome<void>::wait(gate);
        }
        if (fail) {
            throw std::runtime_error("offline");
        }
        ExclusiveCatalogPage answer;
        answer.enabled = true;
        answer.currentPage = page;
        answer.lastPage = self->lastPage;
        for (int index = 0; index < 2; ++index) {
            // The ids differ by page, 10 and 11 for page 1, 20 and 21 for page 2. The title
            // repeats the search text, which lets a test tell which request an item came from.
            answer.items.emplace_back(boost::json::object{{"id", page * 10 + index}, {"title", search.toStdString()}});
        }
        co_return answer;
    }

    exclusive_catalog::Source source() {
        exclusive_catalog::Source out;
        // Captures the catalogue by pointer, so the FakeCatalog must outlive every state or screen
        // that uses this source.
        out.list = [this](ExclusiveCatalogCategory, int page, QString search) { return list(this, page, std::move(search)); };
        out.detail = [](ExclusiveCatalogCategory, qint64) -> QCoro::Task<ExclusiveCatalogItem> {
            return []() -> QCoro::Task<ExclusiveCatalogItem> {
                throw std::runtime_error("gone");
                // Not reached, but the co_return makes the lambda a coroutine. Without it the
                // exception would leave the call itself instead of being stored in the task and
                // thrown where the task is awaited.
                co_return ExclusiveCatalogItem();
            }();
        };
        return out;
    }
};

class ExclusiveCatalogTest : public ::testing::Test {
protected:
    ExclusiveCatalogTest() : m_clock(clock) {}
    ManualClock clock;
    FakeCatalog catalog;

private:
    // Declared after `clock`, which it is built from: members are destroyed in reverse order, so
    // the override ends while the clock still exists.
    ScopedClockOverride m_clock;
};

TEST_F(ExclusiveCatalogTest, TypingSendsOneRequestAfterThePauseAndDropsOlderAnswers) {
    ExclusiveCatalogListState state(ExclusiveCatalogCategory::offer, catalog.source());
    catalog.hold = true;
    state.load();
    // The first load goes out at once, with no step of the clock; the pause applies to typing
    // only.
    ASSERT_EQ(catalog.asked.size(), 1U);
    // The letters arrive at 0, 100 and 200 ms, each before the pause of the one before it has run
    // out, so each restarts the wait. The clock stands at 300 ms after the loop.
    for (const char* text : {"m", "ma", "mar "}) {
        state.setSearch(QString::fromLatin1(text));
        clock.advance(100ms);
    }
    // The first page's answer arrives after the typing began: not shown.
    catalog.gates.front()->resolve({});
    EXPECT_TRUE(state.items().empty());
    EXPECT_EQ(catalog.asked.size(), 1U);
    // From 300 to 550 ms, which is 350 ms after the last letter at 200 ms.
    clock.advance(250ms);
    ASSERT_EQ(catalog.asked.size(), 2U) << "one request, 350 ms after the last letter";
    // The text typed was "mar " with a trailing space; the request carries it trimmed.
    EXPECT_EQ(catalog.asked.back().search, QStringLiteral("mar"));
    catalog.gates.back()->resolve({});
    ASSERT_EQ(state.items().size(), 2U);
    EXPECT_EQ(state.items().front().text("title"), QStringLiteral("mar"));
    EXPECT_FALSE(state.loading());
}

TEST_F(ExclusiveCatalogTest, LoadMoreAppendsAndAFailedPageKeepsTheItems) {
    ExclusiveCatalogListState state(ExclusiveCatalogCategory::exclusive, catalog.source());
    catalog.lastPage = 2;
    state.load();
    EXPECT_TRUE(state.offersMore());
    catalog.fail = true;
    state.load(true);
    EXPECT_EQ(state.items().size(), 2U) << "the loaded items stay";
    EXPECT_FALSE(state.error().isEmpty());
    // Page 2 is still to come, yet it is not offered while the error stands. The retry below calls
    // load(true) directly.
    EXPECT_FALSE(state.offersMore());
    catalog.fail = false;
    state.load(true);  // the retry asks for the same next page
    // The failure did not move the page forward; otherwise the retry would ask for page 3 and
    // leave a gap.
    EXPECT_EQ(catalog.asked.back().page, 2);
    EXPECT_EQ(state.items().size(), 4U);
    EXPECT_FALSE(state.offersMore()) << "page 2 of 2";

    // A next page never starts while another load runs.
    catalog.hold = true;
    // This reload is held at its gate and stays unfinished, so the load(true) below meets a
    // running load. The count is taken after it because the reload adds a request of its own.
    state.load();
    const auto before = catalog.asked.size();
    state.load(true);
    EXPECT_EQ(catalog.asked.size(), before);
}

TEST_F(ExclusiveCatalogTest, PriceAndLinkRules) {
    const auto priced = [](boost::json::value price) {
        return exclusive_catalog::price(ExclusiveCatalogItem(boost::json::object{{"price_from", price}, {"currency", "AED"}}));
    };
    const auto pricedIn = [](boost::json::value price, const char* language) {
        return exclusive_catalog::price(ExclusiveCatalogItem(boost::json::object{{"price_from", price}, {"currency", "AED"}}),
                                        QString::fromLatin1(language));
    };
    // The language's digits and grouping, the currency's text as its symbol, decimals only when not whole.
    for (const char* language : {"en", "ar"}) {
        // The expected digits come from QLocale, and the checks use contains() because the place
        // of the currency text and the spacing differ by language.
        const QLocale locale{QString::fromLatin1(language)};
        const QString whole = pricedIn(1200000, language);
        const QString half = pricedIn(1200000.5, language);
        EXPECT_TRUE(whole.contains(QStringLiteral("AED"))) << language;
        EXPECT_TRUE(whole.contains(locale.toString(1200000.0, 'f', 0))) << whole.toStdString();
        EXPECT_TRUE(half.contains(locale.toString(1200000.5, 'f', 2))) << half.toStdString();
        EXPECT_EQ(pricedIn("On request", language), QStringLiteral("On request"));
    }
    // Written-out digits for both languages, so the result is not checked against QLocale alone.
    EXPECT_TRUE(pricedIn(1200000, "en").contains(QStringLiteral("1,200,000")));
    EXPECT_TRUE(pricedIn(1200000, "ar").contains(QString::fromUtf8("١٬٢٠٠٬٠٠٠")));
    EXPECT_EQ(priced("On request"), QStringLiteral("On request"));

    // The validity date: the language's medium date of the local day; any other text unchanged.
    const QString endsAt = QDateTime(QDate(2027, 3, 5), QTime(12, 0)).toUTC().toString(Qt::ISODate);
    EXPECT_EQ(exclusive_catalog::validUntil(endsAt, QStringLiteral("en")), QStringLiteral("Mar 5, 2027"));
    const QString arabicDate = exclusive_catalog::validUntil(endsAt, QStringLiteral("ar"));
    // Only the year in Arabic digits is checked, which leaves the month's wording and the order
    // free.
    EXPECT_TRUE(arabicDate.contains(QString::fromUtf8("٢٠٢٧"))) << arabicDate.toStdString();
    EXPECT_EQ(exclusive_catalog::validUntil(QStringLiteral("end of March"), QStringLiteral("en")), QStringLiteral("end of March"));
    const struct {
        const char* text;
        const char* opened;  // none: refused
    } links[] = {{"https://emaar.example.ae/x", "https://emaar.example.ae/x"},
                 {"www.emaar.example.ae", nullptr},
                 {"http://emaar.example.ae", nullptr},
                 {"javascript:alert(1)", nullptr},
                 {"  ", nullptr}};
    for (const auto& entry : links) {
        const auto url = exclusive_catalog::webUri(QString::fromUtf8(entry.text));
        // Acceptance must match the table both ways: a refused link gives an empty optional, not
        // an empty address.
        EXPECT_EQ(url.has_value(), entry.opened != nullptr) << entry.text;
        if (url && entry.opened) {
            EXPECT_EQ(url->toString(), QString::fromUtf8(entry.opened));
        }
    }
    // Plain http is accepted for images only from the origin's own host and port: 8080 passes and
    // 9090 does not. The path is not compared, so /media/ passes although the origin ends in
    // /api/. An https image may come from another host.
    const QUrl origin(QStringLiteral("http://127.0.0.1:8080/api/"));
    EXPECT_FALSE(exclusive_catalog::imageUri(QStringLiteral("http://cdn.example.com/a.png"), origin));
    EXPECT_FALSE(exclusive_catalog::imageUri(QStringLiteral("http://127.0.0.1:9090/a.png"), origin));
    EXPECT_TRUE(exclusive_catalog::imageUri(QStringLiteral("http://127.0.0.1:8080/media/a.png"), origin));
    EXPECT_TRUE(exclusive_catalog::imageUri(QStringLiteral("https://cdn.example.com/a.png"), origin));
}

// The card: the cover across the top and the logo before the title. The item page: its actions only
// for what the item holds, "Website" only for a web address it opens, each with its own icon; a failed
// item shows its message with the "Retry" text button.
TEST_F(ExclusiveCatalogTest, TheCardCarriesItsCoverAndLogoAndTheItemPageOnlyItsActions) {
    const ExclusiveCatalogItem item(boost::json::object{{"id", 4},
                                                        {"title", "Creek offer"},
                                                        {"image_url", "https://cdn.example.com/cover.jpg"},
                                                        {"logo_url", "https://cdn.example.com/logo.png"},
                                                        {"contact_phone", "+971 4 000 0000"},
                                                        {"website_url", "www.example.ae"},
                                                        {"brochure_url", "https://cdn.example.com/b.pdf"}});
    const VirtualCard card = exclusiveCatalogCard(item, true);
    ASSERT_TRUE(card.cover.has_value());
    EXPECT_FALSE(card.cover->alongStart) << "across the top";
    EXPECT_EQ(card.cover->picture.size.height(), 190);
    ASSERT_TRUE(card.picture.has_value());
    EXPECT_EQ(card.picture->size, QSize(48, 48));
    // Without a project or a developer name their lines stay, empty, under the title.
    ASSERT_EQ(card.subtitle.size(), 2U);
    EXPECT_TRUE(card.subtitle[0].text.isEmpty());
    EXPECT_TRUE(card.subtitle[1].text.isEmpty());
    const VirtualCard offer = exclusiveCatalogCard(
        ExclusiveCatalogItem(boost::json::object{{"id", 5}, {"title", "T"}, {"offer_text", "5% off"}, {"location", "Creek"}, {"price_from", "9"}}), true);
    // The offer text, the location and the price give one line each.
    ASSERT_EQ(offer.lines.size(), 3U);
    for (const VirtualCardLine& line : offer.lines) {
        EXPECT_TRUE(line.icon.isEmpty()) << line.text.toStdString();
    }

    exclusive_catalog::Source source = catalog.source();
    source.detail = [item](ExclusiveCatalogCategory, qint64) -> QCoro::Task<ExclusiveCatalogItem> {
        // The item is passed as a parameter, which copies it into the coroutine frame. A capture
        // would live in the temporary lambda, which is gone once this statement ends.
        return [](ExclusiveCatalogItem answer) -> QCoro::Task<ExclusiveCatalogItem> { co_return answer; }(item);
    };
    ExclusiveCatalogDetailScreen page(ExclusiveCatalogCategory::offer, 4, source);
    // The page loads its item by itself; the event loop runs until the fields appear, since the
    // buttons are looked up only after that.
    ASSERT_TRUE(pumpUntil([&] { return page.findChild<QWidget*>(QStringLiteral("exclusive_item_fields")) != nullptr; }));
    QMap<QString, QString> icons;
    for (const GlassButton* button : page.findChildren<GlassButton*>()) {
        icons.insert(button->label(), button->icon());
    }
    // The whole map is compared, so an extra action with another label fails as well as a missing
    // one.
    EXPECT_EQ(icons, (QMap<QString, QString>{{QStringLiteral("Call"), QStringLiteral("phone")},
                                             {QStringLiteral("Brochure"), QStringLiteral("open_in_new")}}))
        << "no \"Website\" for an address without its scheme";

    ExclusiveCatalogDetailScreen failed(ExclusiveCatalogCategory::offer, 0, catalog.source());
    ASSERT_TRUE(pumpUntil([&] { return failed.findChild<QWidget*>(QStringLiteral("exclusive_item_error")) != nullptr; }));
    auto* retry = failed.findChild<KivoTextButton*>(QStringLiteral("exclusive_retry"));
    // findChild also matches the type, so this fails if the retry is another kind of button, and
    // it guards the use of the pointer below.
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->label(), QStringLiteral("Retry"));
}

TEST_F(ExclusiveCatalogTest, ItemPageFailureAndHubLocks) {
    ExclusiveCatalogDetailState detail(ExclusiveCatalogCategory::offer, 0, catalog.source());
    detail.load();
    ASSERT_TRUE(pumpUntil([&] { return !detail.loading(); }));
    EXPECT_FALSE(detail.item());
    // The source throws "gone"; the reader gets this fixed sentence instead of the exception's
    // text.
    EXPECT_EQ(detail.error(), QStringLiteral("This item is unavailable or could not be loaded."));

    std::map<ExclusiveCatalogCategory, ExclusiveCatalogSection> sections{{ExclusiveCatalogCategory::exclusive, {true}},
                                                                         {ExclusiveCatalogCategory::offer, {false}}};
    // An empty result means the catalogue is open; otherwise the result is the text shown on the
    // lock.
    EXPECT_FALSE(DevelopersExclusiveScreen::catalogueLock(sections, ExclusiveCatalogCategory::exclusive, false));
    EXPECT_EQ(DevelopersExclusiveScreen::catalogueLock(sections, ExclusiveCatalogCategory::offer, false), QStringLiteral("Unavailable"));
    // With no sections known yet and the last argument true, the lock says "Loading" and not
    // "Unavailable".
    EXPECT_EQ(DevelopersExclusiveScreen::catalogueLock({}, ExclusiveCatalogCategory::offer, true), QStringLiteral("Loading"));
}

}  // namespace exclusive_catalog_tests
