// The deals list and the notifications list scrolled end to end, offscreen at 1280 × 720 (release
// figures count):
//   zelto_bench --benchmark_filter=Scroll
// DealsListScrollAt1000: 1,000 deal cases as the deals page shows them (cards from deal_cards::card in
// the page's columns, 3 at this width); NotificationsScrollAt2000: 2,000 notifications as the page's
// list shows them (NotificationFragment::cardOf). Each frame moves the list by one wheel step (120 px)
// and paints the viewport at once; the counters are the frames' times (median, 99th percentile, the
// longest; the target is no frame over 16 ms), the number of frames, the time to hand the whole set to
// the list (rows_ms), and the cards painted per frame.
#include "bench_deal_cases.h"
#include "bench_notifications.h"

#include "kivo/pages/virtual_list.h"
#include "models/deals/booking_data.h"
#include "models/notifications/notification_list.h"
#include "screens/deals_list/booking_fragment_state.h"
#include "screens/deals_list/deal_card.h"
#include "screens/notifications/notification_fragment.h"
#include "ui/presentation/design_context.h"

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <QApplication>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QScrollBar>

#include <algorithm>
#include <string>
#include <vector>

namespace {

void settle() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

double percentile(std::vector<double> values, double at) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::clamp(at * double(values.size() - 1), 0.0, double(values.size() - 1)));
    return values[index];
}

// Deal cases of every stage of both flows in turn, as the back end sends them.
std::vector<BookingData> dealCases(int count) {
    std::vector<BookingData> deals;
    for (int i = 0; i < count; ++i) {
        deals.push_back(BookingData::fromJson(bench_deals::dealCase(i)));
    }
    return deals;
}

std::vector<NotificationData> notifications(int count) {
    std::vector<NotificationData> rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back(NotificationData::fromJson(bench_notifications::notification(i)));
    }
    return rows;
}

struct ScrollRun {
    double rowsMs = 0;
    std::vector<double> frameMs;
    double paintsPerFrame = 0;
};

// Hands `cards` to a list filling a 1280 × 720 window, then scrolls it from the top to the end.
ScrollRun scrollThrough(std::vector<VirtualCard> cards, bool columns) {
    ScrollRun run;
    QWidget window;
    window.resize(1280, 720);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(24, 0, 24, 24);
    auto* list = new VirtualList(&window);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (columns) {
        list->setColumns([](int width) { return BookingFragmentState::columnsFor(width); });
    }
    layout->addWidget(list);
    window.show();
    settle();
    QElapsedTimer timer;
    timer.start();
    list->setRows(std::move(cards));
    list->doItemsLayout();
    list->viewport()->repaint();
    run.rowsMs = double(timer.nsecsElapsed()) / 1e6;
    settle();
    QScrollBar* bar = list->verticalScrollBar();
    list->cardDelegate()->resetPaintCount();
    while (bar->value() < bar->maximum()) {
        timer.restart();
        bar->setValue(bar->value() + 120);
        list->viewport()->repaint();
        run.frameMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    run.paintsPerFrame = run.frameMs.empty() ? 0 : double(list->cardDelegate()->paintCount()) / double(run.frameMs.size());
    return run;
}

void report(benchmark::State& bench, const ScrollRun& run) {
    bench.counters["rows_ms"] = run.rowsMs;
    bench.counters["frames"] = double(run.frameMs.size());
    bench.counters["frame_median_ms"] = percentile(run.frameMs, 0.5);
    bench.counters["frame_p99_ms"] = percentile(run.frameMs, 0.99);
    bench.counters["frame_max_ms"] = percentile(run.frameMs, 1.0);
    bench.counters["frames_over_16ms"] =
        double(std::count_if(run.frameMs.begin(), run.frameMs.end(), [](double ms) { return ms > 16.0; }));
    bench.counters["cards_painted_per_frame"] = run.paintsPerFrame;
}

// The cards of `rows`, one each.
template <typename Row, typename MakeCard>
std::vector<VirtualCard> cardsOf(const std::vector<Row>& rows, MakeCard make) {
    std::vector<VirtualCard> cards;
    cards.reserve(rows.size());
    for (const Row& row : rows) {
        cards.push_back(make(row));
    }
    return cards;
}

void DealsListScrollAt1000(benchmark::State& bench) {
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    const std::vector<BookingData> deals = dealCases(1000);
    for (auto _ : bench) {
        report(bench, scrollThrough(cardsOf(deals, [](const BookingData& deal) { return deal_cards::card(deal); }), true));
    }
}
BENCHMARK(DealsListScrollAt1000)->Iterations(1)->Unit(benchmark::kMillisecond);

void NotificationsScrollAt2000(benchmark::State& bench) {
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    const std::vector<NotificationData> rows = notifications(2000);
    for (auto _ : bench) {
        report(bench, scrollThrough(cardsOf(rows, [](const NotificationData& row) {
                                        return NotificationFragment::cardOf(row, row.id.value_or(QString()));
                                    }), false));
    }
}
BENCHMARK(NotificationsScrollAt2000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
