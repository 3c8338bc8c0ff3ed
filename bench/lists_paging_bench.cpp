// The lists that fill page by page, scrolled while their pages arrive, offscreen at 1200 × 800 (release
// figures count):
//   zelto_bench --benchmark_filter=ListsPagingWhileScrolling
// One case per list, each at ten times the stand-in back end's seed, in pages of the seed's size:
//   academy_orders  My orders (AcademyMyOrdersPage), 550 orders (seed 55), 25 a page, the next one asked
//                   for when the list nears its end
//   site_leads      every site's leads (SitesLeadsScreen), 3,000 leads (seed 300), 20 a page, "Load more"
//                   pressed whenever the end of the list is shown
//   wallet_history  the wallet history (WalletHistoryScreen) signed in against a loopback back end, 800
//                   transactions (seed 80), 25 a page, the next one asked for within 240 px of the end (at
//                   most once per 300 ms: a wheel step at the end asks again once that time is over)
// ZELTO_BENCH_LISTS_SCALE=N takes N times the seed instead. The frames and counters are those of
// bench_paging::scrollWhilePaging (paging_scroll.h): the goal is no frame over 16 ms, the last page no
// slower than the first, and only the new page's cards made when a page arrives.
#include "paging_scroll.h"

#include "kivo/pages/virtual_list.h"
#include "screens/academy/my_orders_page.h"
#include "screens/sites/sites_backend.h"
#include "screens/sites/sites_leads_screen.h"
#include "screens/wallet/wallet_screen.h"
#include "ui/presentation/design_context.h"

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <QCoro/QCoroTimer>

#include <QAbstractScrollArea>
#include <QDateTime>
#include <QScrollBar>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace lists_paging {
namespace {

int scale() {
    const char* given = std::getenv("ZELTO_BENCH_LISTS_SCALE");
    const int value = given != nullptr ? std::atoi(given) : 0;
    return value > 0 ? value : 10;
}

// A page answered on a later turn of the event loop, as a reply from the network is.
QCoro::Task<void> nextTurn() {
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}

// ---- The lists' rows, as the stand-in back end seeds them ------------------------------------------

constexpr int kOrdersSeed = 55;
constexpr int kOrdersPage = 25;
constexpr int kLeadsSeed = 300;
constexpr int kLeadsPage = 20;

int ordersTotal = 0;

AcademyOrderRecord order(int i) {
    static const char* statuses[] = {"paid_done", "paid_provider_failed", "pending_payment", "payment_failed", "cancelled"};
    const std::string status = statuses[i % 5];
    const bool paid = status == "paid_done" || status == "paid_provider_failed";
    const QDateTime created = QDateTime::currentDateTimeUtc().addDays(-(i + 1)).addSecs(-i * 311);
    return AcademyOrderRecord::fromJson(boost::json::object{
        {"id", i + 1},
        {"order_uuid", "0b6f1c2e-5d0a-5b8e-9d7c-" + std::to_string(100000000000 + i)},
        {"course_id", 10 + i % 36},
        {"program_id", (10 + i % 36) * 100 + 1},
        {"course_name", "Off-plan advisory, part " + std::to_string(1 + i % 9)},
        {"course_image", ""},
        {"category", "Advisory"},
        {"program_title", "Program #" + std::to_string((10 + i % 36) * 100 + 1)},
        {"amount_to_pay", 1260.0 + i % 7 * 105},
        {"currency", "AED"},
        {"payment_status", paid ? "paid" : status},
        {"status", status},
        {"txn_id", paid ? "pi_seed_" + std::to_string(i) : ""},
        {"provider_order_id", status == "paid_done" ? "HAD-ORD-" + std::to_string(7000 + i) : ""},
        {"provider_error", status == "paid_provider_failed" ? "The academy provider did not confirm the seat yet." : ""},
        {"created_at", created.toString(Qt::ISODateWithMs).toStdString()},
    });
}

// Page `page` of `total` rows, `size` a page, each row made by `row`.
template <class Answer, class Rows, class Row>
Answer pageOf(int page, int size, int total, Rows Answer::*rows, Row (*row)(int)) {
    Answer answer;
    answer.currentPage = page;
    answer.lastPage = (total + size - 1) / size;
    for (int i = (page - 1) * size; i < std::min(total, page * size); ++i) {
        (answer.*rows).push_back(row(i));
    }
    return answer;
}

QCoro::Task<AcademyOrdersPage> ordersPage(int page, QString /*status*/) {
    co_await nextTurn();
    co_return pageOf(page, kOrdersPage, ordersTotal, &AcademyOrdersPage::orders, &order);
}

int leadsTotal = 0;

ZeltoSiteLead lead(int i) {
    static const char* names[] = {"Aisha Al Mansoori", "Rahul Menon", "Olga Petrova", "Omar Haddad"};
    static const char* messages[] = {"Interested in a two-bedroom in the Marina, ready by spring.",
                                     "Please call me about the payment plan.", "Is the villa still available?"};
    const std::string phone = i % 3 == 2 ? std::string() : "050 123 " + std::to_string(4000 + i);
    const std::string email = i % 4 == 3 ? std::string() : "lead" + std::to_string(i + 1) + "@example.com";
    const QDateTime created = QDateTime::currentDateTimeUtc().addSecs(-(qint64(i) * 4 * 3600 + 600));
    return ZeltoSiteLead::fromJson(boost::json::object{{"id", i + 1},
                                                       {"site_id", 1 + i % 3},
                                                       {"site_name", "Marina Residences"},
                                                       {"name", names[i % 4]},
                                                       {"email", email},
                                                       {"phone", phone},
                                                       {"message", messages[i % 3]},
                                                       {"status", i % 5 < 2 ? "new" : "read"},
                                                       {"created_at", created.toString(Qt::ISODate).toStdString()}});
}

QCoro::Task<ZeltoSiteLeadPage> leadsPage(int page, QString /*search*/, std::optional<QString> /*status*/) {
    co_await nextTurn();
    co_return pageOf(page, kLeadsPage, leadsTotal, &ZeltoSiteLeadPage::items, &lead);
}

constexpr int kWalletSeed = 80;

// Transaction `i` (0-based) of the history, newest first: credits, top-ups, withdrawals, fees, locked
// and held commissions, a pending withdrawal and an untitled adjustment in turn, one in two linked to a
// deal case, as the stand-in back end sends them.
boost::json::object walletTransaction(int i) {
    static const char* activities[] = {"commission_credit", "wallet_top_up",     "withdraw",        "payout_debit",
                                       "commission_locked", "withdraw_request", "commission_hold", "adjustment"};
    static const char* titles[] = {"Commission", "Top up", "Withdrawal", "Fee", "Commission", "Withdrawal", "Referral", ""};
    static const char* types[] = {"credit", "credit", "withdraw", "debit", "credit", "debit", "credit", ""};
    static const double amounts[] = {6500.0, 2500.0, -4000.0, -35.0, 9000.0, -1500.0, 750.0, -120.0};
    const int kind = i % 8;
    const bool dealLinked = std::string_view(activities[kind]).starts_with("commission");
    const QDateTime when = QDateTime(QDate(2025, 10, 31), QTime(10, 0), Qt::UTC).addDays(-i).addSecs(-i * 1800);
    boost::json::object data{{"amount", std::abs(amounts[kind])}, {"credit_debit_amount", amounts[kind]},
                             {"user_id", 1001},                   {"provider_name", "Layla Haddad"},
                             {"reference", "TX-" + std::to_string(9100 + i)}, {"note", ""}};
    if (*titles[kind] != '\0') {
        data["title"] = titles[kind];
        data["transaction_type"] = types[kind];
    }
    data["booking_id"] = dealLinked ? boost::json::value(5000 + i) : boost::json::value(nullptr);
    const std::string message = std::string(titles[kind]) + " " + activities[kind] + (dealLinked ? " " + std::to_string(5000 + i) : "");
    return boost::json::object{{"id", 9100 + i},
                               {"datetime", when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()},
                               {"activity_type", activities[kind]},
                               {"activity_message", message},
                               {"user_image", ""},
                               {"activity_data", std::move(data)}};
}

// ---- The lists --------------------------------------------------------------------------------------

using bench_paging::Subject;

void academyOrders(benchmark::State& bench) {
    ordersTotal = kOrdersSeed * scale();
    for (auto _ : bench) {
        AcademyMyOrdersPage page(&ordersPage);
        Subject subject;
        subject.page = &page;
        // The list grows with its rows: the page's frame scrolls it.
        for (QWidget* up = page.list()->parentWidget(); up != nullptr && subject.scroller == nullptr; up = up->parentWidget()) {
            subject.scroller = qobject_cast<QAbstractScrollArea*>(up);
        }
        subject.total = ordersTotal;
        subject.pageSize = kOrdersPage;
        subject.rows = [&page] { return page.list()->cards()->rowCount(); };
        subject.complete = [&page] {
            return !page.state().loadingMore() && page.state().currentPage() >= page.state().lastPage();
        };
        subject.made = [&page] { return page.cardsMade(); };
        bench_paging::scrollWhilePaging(bench, subject);
    }
}

void siteLeads(benchmark::State& bench) {
    leadsTotal = kLeadsSeed * scale();
    SitesBackend backend;
    backend.allLeads = &leadsPage;
    sites_backend::setForTests(std::move(backend));
    for (auto _ : bench) {
        SitesLeadsScreen page(std::nullopt);
        Subject subject;
        subject.page = &page;
        subject.scroller = page.list();
        subject.total = leadsTotal;
        subject.pageSize = kLeadsPage;
        subject.rows = [&page] { return page.list()->cards()->rowCount(); };
        subject.complete = [&page] { return !page.state().loading() && !page.state().hasMore(); };
        subject.atEnd = [&page] {
            if (!page.state().loading() && page.state().hasMore()) {
                page.state().load(true);
            }
        };
        subject.made = [&page] { return page.cardsMade(); };
        bench_paging::scrollWhilePaging(bench, subject);
    }
    sites_backend::reset();
}

void walletHistory(benchmark::State& bench) {
    const int total = kWalletSeed * scale();
    StubServer server;
    // The page asked for ("per_page" and "page"), its pagination and the balances, as the back end answers.
    server.on("GET", QStringLiteral("/api/wallet-history"), [total](const RecordedRequest& request) {
        const int perPage = std::max(1, request.queryItem(u"per_page").toInt());
        const int page = std::max(1, request.queryItem(u"page").toInt());
        return ScriptedResponse::jsonValue(
            200, boost::json::object{{"status", true},
                                     {"data", bench_paging::askedPage(request, total, &walletTransaction)},
                                     {"pagination", {{"totalPages", std::max(1, (total + perPage - 1) / perPage)},
                                                     {"total_items", total},
                                                     {"currentPage", page}}},
                                     {"available_balance", 18250.5},
                                     {"non_withdrawable_amount", 9000},
                                     {"total_balance", 27250.5}});
    });
    server.on("GET", QStringLiteral("/api/user-wallet-balance"), [](const RecordedRequest&) {
        return ScriptedResponse::jsonValue(200, boost::json::object{{"status", true}, {"balance", 18250.5}});
    });
    server.start();
    bench_paging::SignedIn session(server.baseUrl());
    for (auto _ : bench) {
        WalletHistoryScreen page;
        Subject subject;
        subject.page = &page;
        subject.scroller = page.list();
        subject.total = total;
        subject.rows = [&page] { return page.list()->cards()->rowCount(); };
        subject.complete = [&page] { return page.state().endReached() && !page.state().inFlight(); };
        // A wheel step at the end moves nothing: the user waits out the 300 ms and scrolls again.
        subject.atEnd = [&page] {
            if (page.state().loadingMore()) {
                QThread::msleep(5);
                return;
            }
            QScrollBar* bar = page.list()->verticalScrollBar();
            page.state().onScroll(bar->value(), bar->maximum());
        };
        subject.made = [&page] { return page.cardsMade(); };
        bench_paging::scrollWhilePaging(bench, subject);
    }
}

void ListsPagingWhileScrolling(benchmark::State& bench, void (*run)(benchmark::State&)) {
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    run(bench);
}

BENCHMARK_CAPTURE(ListsPagingWhileScrolling, academy_orders, &academyOrders)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ListsPagingWhileScrolling, site_leads, &siteLeads)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ListsPagingWhileScrolling, wallet_history, &walletHistory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lists_paging
