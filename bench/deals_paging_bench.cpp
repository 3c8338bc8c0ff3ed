// The deals list scrolled while its pages arrive, offscreen at 1200 × 800 (release figures count):
//   zelto_bench --benchmark_filter=DealsPagingWhileScrolling
// The real deals page (BookingFragment) signed in against a loopback back end that serves 600 deal cases,
// 25 a page (ZELTO_BENCH_DEALS for another count). Each frame is one wheel step (120°) on the list, the
// event loop's turn (where an arrived page is taken in) and a paint of the whole page; the list scrolls
// until the last page has come and its end is shown (bench_paging::scrollWhilePaging, paging_scroll.h).
// Counters: the slowest frame while each page was the last one shown (first, middle and last page, and
// the slowest over all pages; the goal is no frame over 16 ms, and a late page no slower than an early
// one), the frames over 16 ms, and the cards made per page (the page makes only the new page's cards).
#include "bench_deal_cases.h"
#include "paging_scroll.h"

#include "networks/rest_apis_deals.h"
#include "screens/deals_list/booking_fragment.h"
#include "screens/deals_list/booking_fragment_state.h"
#include "ui/presentation/design_context.h"

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <cstdlib>

namespace {

constexpr int kPageSize = 25;

int dealCount() {
    const char* given = std::getenv("ZELTO_BENCH_DEALS");
    const int count = given != nullptr ? std::atoi(given) : 0;
    return count > 0 ? count : 600;
}

void DealsPagingWhileScrolling(benchmark::State& bench) {
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    const int total = dealCount();
    StubServer server;
    server.on("GET", QStringLiteral("/api/booking-list"), [total](const RecordedRequest& request) {
        return ScriptedResponse::jsonValue(
            200, boost::json::object{{"data", bench_paging::askedPage(request, total, &bench_deals::dealCase)}});
    });
    server.start();
    bench_paging::SignedIn session(server.baseUrl());
    for (auto _ : bench) {
        rest_apis::resetCachedBookingList();
        BookingFragment page(nullptr, true);
        bench_paging::Subject subject;
        subject.page = &page;
        subject.scroller = page.scroller();
        subject.total = total;
        subject.pageSize = kPageSize;
        subject.rows = [&page] { return static_cast<int>(page.state().loadedRows().size()); };
        subject.complete = [&page] { return page.state().isLastPage() && !page.state().requestInFlight(); };
        subject.made = [&page] { return page.cardsMade(); };
        bench_paging::scrollWhilePaging(bench, subject);
    }
}
BENCHMARK(DealsPagingWhileScrolling)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
