// The deals list scrolled while its pages arrive, offscreen at 1200 × 800 (release figures count):
//   zelto_bench --benchmark_filter=DealsPagingWhileScrolling
// The real deals page (BookingFragment) signed in against a loopback back end that serves 600 deal cases,
// 25 a page (ZELTO_BENCH_DEALS for another count). Each frame is one wheel step (120°) on the list, the
// event loop's turn (where an arrived page is taken in) and a paint of the whole page; the list scrolls
// until the last page has come and its end is shown. Counters: the slowest frame while each page was the
// last one shown (first, middle and last page, and the slowest over all pages; the goal is no frame over
// 16 ms, and a late page no slower than an early one), the frames over 16 ms, and the cards made per page
// (the page makes only the new page's cards).
#include "bench_deal_cases.h"
#include "transport_rig.h"

#include "http_stub/stub_server.h"
#include "networks/network_utils.h"
#include "networks/rest_apis_deals.h"
#include "platform/platform_services.h"
#include "screens/deals_list/booking_fragment.h"
#include "screens/deals_list/booking_fragment_state.h"
#include "ui/presentation/design_context.h"

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kPageSize = 25;

int dealCount() {
    const char* given = std::getenv("ZELTO_BENCH_DEALS");
    const int count = given != nullptr ? std::atoi(given) : 0;
    return count > 0 ? count : 600;
}

// The session, the preferences the stores read and the transport routed to the loopback back end.
struct DealsRig {
    explicit DealsRig(const QString& baseUrl) : rig(baseUrl), transportOverride(*rig.transport) {
        registry.set<platform::PreferenceStore>(std::make_shared<bench_rig::BenchPreferences>());
        platform_services::setRegistry(&registry);
    }
    ~DealsRig() { platform_services::setRegistry(nullptr); }
    DealsRig(const DealsRig&) = delete;
    DealsRig& operator=(const DealsRig&) = delete;

    bench_rig::TransportRig rig;
    network_utils::ScopedTransportOverride transportOverride;
    platform::Registry registry;
};

double msSince(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

void DealsPagingWhileScrolling(benchmark::State& bench) {
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    const int total = dealCount();
    StubServer server;
    server.on("GET", QStringLiteral("/api/booking-list"), [total](const RecordedRequest& request) {
        const int page = std::max(1, request.queryItem(u"page").toInt());
        const int perPage = std::max(1, request.queryItem(u"per_page").toInt());
        boost::json::array rows;
        for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) {
            rows.push_back(bench_deals::dealCase(i));
        }
        return ScriptedResponse::jsonValue(200, boost::json::object{{"data", rows}});
    });
    server.start();
    DealsRig rig(server.baseUrl());
    for (auto _ : bench) {
        rest_apis::resetCachedBookingList();
        BookingFragment page(nullptr, true);
        page.resize(1200, 800);
        page.show();
        QElapsedTimer wait;
        wait.start();
        while (page.state().phase() != BookingFragmentState::Phase::ready && wait.elapsed() < 10'000) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        QAbstractScrollArea* scroller = page.scroller();
        QScrollBar* bar = scroller->verticalScrollBar();
        // The slowest frame and the cards made while each count of pages was shown.
        std::vector<double> slowest;
        std::vector<double> cardsMade;
        std::uint64_t madeBefore = page.cardsMade();
        std::size_t pages = 0;
        int framesOver16 = 0;
        int frames = 0;
        QElapsedTimer frame;
        wait.restart();
        while (wait.elapsed() < 60'000) {
            const std::size_t shown = (page.state().loadedRows().size() + kPageSize - 1) / kPageSize;
            if (shown != pages) {
                pages = shown;
                slowest.resize(pages, 0.0);
                cardsMade.resize(pages, 0.0);
                cardsMade[pages - 1] = double(page.cardsMade() - madeBefore);
                madeBefore = page.cardsMade();
            }
            if (page.state().isLastPage() && !page.state().requestInFlight() && bar->value() >= bar->maximum()) {
                break;
            }
            frame.restart();
            const QPointF at(scroller->viewport()->width() / 2.0, scroller->viewport()->height() / 2.0);
            QWheelEvent wheel(at, scroller->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(scroller->viewport(), &wheel);
            QApplication::processEvents();
            page.repaint();
            const double ms = msSince(frame);
            ++frames;
            framesOver16 += ms > 16.0 ? 1 : 0;
            if (pages > 0) {
                slowest[pages - 1] = std::max(slowest[pages - 1], ms);
            }
        }
        if (pages == 0) {
            bench.SkipWithError("the deals page showed no page");
            return;
        }
        bench.counters["pages"] = double(pages);
        bench.counters["rows"] = double(page.state().loadedRows().size());
        bench.counters["frames"] = frames;
        bench.counters["frames_over_16ms"] = framesOver16;
        bench.counters["slowest_frame_page1_ms"] = slowest.front();
        bench.counters["slowest_frame_middle_page_ms"] = slowest[pages / 2];
        bench.counters["slowest_frame_last_page_ms"] = slowest.back();
        bench.counters["slowest_frame_ms"] = *std::max_element(slowest.begin(), slowest.end());
        // Pages after the first: the first page's cards are made with the page.
        const double later = pages > 1 ? double(pages - 1) : 1.0;
        double madeLater = 0;
        double mostMade = 0;
        for (std::size_t i = 1; i < cardsMade.size(); ++i) {
            madeLater += cardsMade[i];
            mostMade = std::max(mostMade, cardsMade[i]);
        }
        bench.counters["cards_made_per_page"] = madeLater / later;
        bench.counters["cards_made_most_in_a_page"] = mostMade;
    }
}
BENCHMARK(DealsPagingWhileScrolling)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
