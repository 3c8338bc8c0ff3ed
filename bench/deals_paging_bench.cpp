// The deals list scrolled while its pages arrive, offscreen at 1440 × 900 (release figures count):
//   zelto_bench --benchmark_filter=DealsPagingWhileScrolling
// The real deals page (BookingFragment) signed in against a loopback back end that serves 600 deal cases,
// 25 a page (ZELTO_BENCH_DEALS for another count), as the deals section of the desktop workspace with
// the home section behind it (module_poll.h); the module-control poll is made as the middle page comes in
// (slowest_frame_after_poll_ms: the 30 frames from it; revisions_during_scroll: how often the listeners
// were told, the same controls coming back). The yardstick in the same run: a bare list of as many rows
// scrolled by the same wheel frames (bare_frame_median_ms, bare_frame_max_ms). Each frame is one wheel step
// (120°) on the list, the event loop's turn (where an arrived page is taken in) and a paint of the whole
// page; the list scrolls until the last page has come and its end is shown (bench_paging::scrollWhilePaging,
// paging_scroll.h). Counters: the slowest frame while each page was the last one shown (first, middle and
// last page, and the slowest over all pages; the goal is no frame over 16 ms, and a late page no slower than
// an early one), the frames over 16 ms, and the cards made per page (the page makes only the new page's
// cards).
#include "bench_deal_cases.h"
#include "module_poll.h"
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
            200,
            boost::json::object{{"data", bench_paging::askedPage(request, total, &bench_deals::dealCase)}});
    });
    bench_poll::serveControls(server);
    server.start();
    bench_paging::SignedIn session(server.baseUrl());
    for (auto _ : bench) {
        rest_apis::resetCachedBookingList();
        bench_poll::Workspace workspace(ProviderSectionId::deals,
                                        [](QWidget* parent) { return new BookingFragment(parent, true); });
        auto* shown = qobject_cast<BookingFragment*>(workspace.front());
        if (shown == nullptr || !workspace.homeBehind()) {
            bench.SkipWithError("the deals section did not open in front of the home section");
            break;
        }
        BookingFragment& page = *shown;
        bench_paging::Subject subject;
        subject.page = &page;
        subject.scroller = page.scroller();
        subject.total = total;
        subject.pageSize = kPageSize;
        subject.rows = [&page] { return static_cast<int>(page.state().loadedRows().size()); };
        subject.complete = [&page] { return page.state().isLastPage() && !page.state().requestInFlight(); };
        subject.made = [&page] { return page.cardsMade(); };
        subject.show = [] {};
        subject.poll = &bench_poll::Workspace::poll;
        bench_paging::scrollWhilePaging(bench, subject);
        bench.counters["revisions_during_scroll"] = double(workspace.revisionsSinceShown());
    }
    const std::vector<double> bare = bench_paging::bareListFrames({1440, 900}, total);
    bench.counters["bare_frame_median_ms"] = bench_stats::median(bare);
    bench.counters["bare_frame_max_ms"] = bench_stats::percentile(bare, 1.0);
}
BENCHMARK(DealsPagingWhileScrolling)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
