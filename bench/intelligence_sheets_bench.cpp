// The intelligence sheets, offscreen at 1280 × 720 (release figures count):
//   zelto_bench --benchmark_filter=IntelligenceSheets
// CategoryPanelScroll: a sales publication of 2,000 loaded records in the publication view (cards of
// a virtual list that grows with its rows, inside the panel's scroll area) scrolled end to end, one
// wheel step (120 px) a frame, beside the plain approach (a widget per record built at once in the same
// scroll area). Counters: the frames' times (median, 99th percentile, longest; target: no frame over
// 16 ms), the frames over 16 ms and the time to build the view (build_ms).
// PresentationHtml: the HTML document of 10 slides with 12 layouts each (target under 20 ms).
#include "screens/intelligence_map/sheets/v3_detail_sheet.h"
#include "screens/intelligence_map/sheets/v3_publication_rules.h"
#include "screens/intelligence_map/sheets/v3_tool_results.h"
#include "ui/presentation/design_context.h"

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Deferred deletes are sent explicitly because processEvents alone may leave them pending when no
// outer event loop is running. Several rounds are needed since handling one event, such as a
// layout request, can post another.
void sheetsSettle() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

// Takes its own copy because it sorts. The rank is cut down to a whole index with no
// interpolation: for 100 values, 0.99 gives 0.99 * 99 = 98.01, so index 98, the second largest,
// and 1.0 gives the largest. An even count yields the lower of the two middle values.
double sheetsPercentile(std::vector<double> values, double at) {
    // Without this return, size() - 1 would wrap around for an empty list.
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::clamp(at * double(values.size() - 1), 0.0, double(values.size() - 1)));
    return values[index];
}

// Records run from newest to oldest, one per day: record 0 is dated 2026-11-28 at 850,000, and
// record 1999 is dated 2021-06-08 at 869,990. The two layout keys alternate.
IntelligenceV3Publication salesOf(int count) {
    boost::json::array records;
    for (int r = 0; r < count; ++r) {
        records.push_back({{"id", "r" + std::to_string(r)},
                           {"date", QDate(2026, 11, 28).addDays(-r).toString(Qt::ISODate).toStdString()},
                           {"amountAED", 850'000 + r * 10},
                           {"layoutKey", r % 2 ? "apartment|1br" : "apartment|2br"}});
    }
    // The scope in the metrics names the same building as the constructor's arguments below;
    // change both together.
    boost::json::object metrics{{"contract", "zelto-saved-building-records-v1"},
                                {"status", "validated"},
                                {"snapshotVersion", "s1"},
                                {"asOfDate", "2026-11-30"},
                                {"scope", {{"type", "building"}, {"id", "b1"}}},
                                {"generation", "g1"},
                                {"records", std::move(records)}};
    return IntelligenceV3Publication(std::move(metrics), QStringLiteral("building"), QStringLiteral("b1"), 200);
}

struct SheetsScroll {
    double buildMs = 0;
    std::vector<double> frameMs;
};

// Times the build and then the scrolling of whatever widget the callback returns, so both
// approaches go through identical steps. The scroll area takes ownership of that widget and it
// dies with the window on return, so data the callback captures by reference must outlive this
// call.
SheetsScroll scrollArea(const std::function<QWidget*()>& build) {
    SheetsScroll run;
    QWidget window;
    window.resize(1280, 720);
    auto* layout = new QVBoxLayout(&window);
    auto* scroll = new QScrollArea(&window);
    scroll->setWidgetResizable(true);
    // A bar that is always shown keeps the viewport's width constant, so content growing past the
    // viewport's height cannot cause a second layout at a narrower width.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(scroll);
    window.show();
    // Showing the empty window is finished before the clock starts, which keeps it out of the
    // build time.
    sheetsSettle();
    QElapsedTimer timer;
    timer.start();
    scroll->setWidget(build());
    sheetsSettle();
    // repaint() paints at once where update() would only schedule it, so the build time includes
    // the first painted frame.
    scroll->viewport()->repaint();
    run.buildMs = double(timer.nsecsElapsed()) / 1e6;
    QScrollBar* bar = scroll->verticalScrollBar();
    // The maximum is read again on each pass because a virtual list can lengthen while it is
    // scrolled. setValue clamps to the range, so the last step may be shorter: a maximum of 1000
    // takes nine frames, the ninth moving from 960 to 1000. Content that fits the viewport gives
    // no frames, and the frame figures are then 0.
    while (bar->value() < bar->maximum()) {
        timer.restart();
        bar->setValue(bar->value() + 120);
        scroll->viewport()->repaint();
        run.frameMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return run;
}

// Counters are assigned, not summed, so with more than one iteration the last run would replace
// the earlier ones.
void sheetsReport(benchmark::State& bench, const SheetsScroll& run) {
    bench.counters["build_ms"] = run.buildMs;
    bench.counters["frames"] = double(run.frameMs.size());
    bench.counters["frame_median_ms"] = sheetsPercentile(run.frameMs, 0.5);
    bench.counters["frame_p99_ms"] = sheetsPercentile(run.frameMs, 0.99);
    bench.counters["frame_max_ms"] = sheetsPercentile(run.frameMs, 1.0);
    bench.counters["frames_over_16ms"] =
        double(std::count_if(run.frameMs.begin(), run.frameMs.end(), [](double ms) { return ms > 16.0; }));
}

void IntelligenceSheetsCategoryPanelScroll2000(benchmark::State& bench) {
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    // Built outside the loop, so making the records is not part of build_ms, and declared here so
    // that it outlives the view that scrollArea destroys.
    const IntelligenceV3Publication publication = salesOf(2000);
    for (auto _ : bench) {
        sheetsReport(bench, scrollArea([&publication] {
                         return new IntelligenceV3PublicationView(publication, publication.records(),
                                                                  IntelligenceV3Category::sales);
                     }));
    }
}
// The reported benchmark time spans window set-up, build and the whole scroll; the counters hold
// the separate figures.
BENCHMARK(IntelligenceSheetsCategoryPanelScroll2000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The plain approach: one widget per record, all built at once.
void IntelligenceSheetsPlainWidgetsScroll2000(benchmark::State& bench) {
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    const IntelligenceV3Publication publication = salesOf(2000);
    const QLocale locale(QLocale::English);
    for (auto _ : bench) {
        sheetsReport(bench, scrollArea([&publication, &locale] {
                         auto* body = new QWidget;
                         auto* column = new QVBoxLayout(body);
                         int index = 0;
                         for (const boost::json::object& record : publication.records()) {
                             // The card's text is made inside the callback, so its formatting
                             // counts towards build_ms.
                             const VirtualCard card =
                                 v3_publication::recordCard(locale, IntelligenceV3Category::sales, record, index++);
                             auto* box = new QWidget(body);
                             auto* lines = new QVBoxLayout(box);
                             lines->addWidget(new QLabel(card.title, box));
                             for (const VirtualCardLine& line : card.lines) {
                                 lines->addWidget(new QLabel(line.text, box));
                             }
                             column->addWidget(box);
                         }
                         // The body has no parent until the scroll area adopts it; the boxes and
                         // labels are its descendants and are deleted with it.
                         return body;
                     }));
    }
}
BENCHMARK(IntelligenceSheetsPlainWidgetsScroll2000)->Iterations(1)->Unit(benchmark::kMillisecond);

void IntelligenceSheetsPresentationHtml10x12(benchmark::State& bench) {
    boost::json::array layouts;
    for (int l = 0; l < 12; ++l) {
        // Bedrooms repeat every four layouts, but the size band keeps the keys distinct: l = 5
        // gives "apartment|1br|1000-1100-sqft".
        layouts.push_back({{"key", "apartment|" + std::to_string(l % 4) + "br|" + std::to_string(500 + l * 100) + "-" +
                                       std::to_string(600 + l * 100) + "-sqft"},
                           {"sales", {{"count", 12}, {"medianPriceAED", 1'000'000 + l}, {"pricePerSqftCount", 9},
                                      {"averagePricePerSqftAED", 1'500.5}}},
                           {"rentals", {{"all", {{"count", 8}, {"medianAnnualRentAED", 90'000}}},
                                        {"new", {{"count", 6}, {"medianAnnualRentAED", 92'000}}}}},
                           {"returns", {{"grossYieldPct", 7.2}, {"appreciationPct", {{"1y", 4.1}}},
                                        {"appreciationCounts", {{"1y", 9}}}}}});
    }
    boost::json::array slides;
    for (int s = 0; s < 10; ++s) {
        const std::string id = "b" + std::to_string(s);
        // The layouts are copied into each slide, giving 120 in the document, and the scope's id
        // follows the slide's own. The title carries characters that HTML reserves.
        slides.push_back({{"id", id},
                          {"title", "Tower " + std::to_string(s) + " & <Co>"},
                          {"content", {{"metrics", {{"status", "validated"}, {"snapshotVersion", "s1"}, {"asOfDate", "2026-11-30"},
                                                    {"scope", {{"type", "building"}, {"id", id}}}, {"layouts", layouts}}}}}});
    }
    const boost::json::object answer{{"scope", "building"}, {"format", "presentation-data"}, {"slides", std::move(slides)}};
    const QLocale locale(QLocale::English);
    std::size_t size = 0;
    for (auto _ : bench) {
        const QString html = v3_presentation::html(locale, false, answer);
        // The length, in UTF-16 units and not bytes, is handed to DoNotOptimize so that the result
        // counts as used.
        size = static_cast<std::size_t>(html.size());
        benchmark::DoNotOptimize(size);
    }
    bench.counters["chars"] = double(size);
}
// No iteration count is fixed here, so the library repeats the conversion until its timing is
// steady enough; the input is built once, outside the timed loop.
BENCHMARK(IntelligenceSheetsPresentationHtml10x12)->Unit(benchmark::kMillisecond);

}  // namespace
