// A list filled page by page, scrolled by wheel steps while its pages arrive: the frame loop the paging
// benchmarks share, and the signed-in transport their pages come through.
#pragma once

#include "bench_stats.h"
#include "transport_rig.h"

#include "http_stub/stub_server.h"
#include "networks/network_utils.h"
#include "platform/platform_services.h"

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace bench_paging {

// The session, the preferences the stores read and the transport routed to the loopback back end.
struct SignedIn {
    explicit SignedIn(const QString& baseUrl) : rig(baseUrl), transportOverride(*rig.transport) {
        registry.set<platform::PreferenceStore>(std::make_shared<bench_rig::BenchPreferences>());
        platform_services::setRegistry(&registry);
    }
    ~SignedIn() { platform_services::setRegistry(nullptr); }
    SignedIn(const SignedIn&) = delete;
    SignedIn& operator=(const SignedIn&) = delete;

    bench_rig::TransportRig rig;
    network_utils::ScopedTransportOverride transportOverride;
    platform::Registry registry;
};

// The rows of the page a request asks for ("page" and "per_page" of its query) out of `total`, row `i`
// (0-based) made by `row(i)`.
template <class Row>
boost::json::array askedPage(const RecordedRequest& request, int total, Row&& row) {
    const int page = std::max(1, request.queryItem(u"page").toInt());
    const int perPage = std::max(1, request.queryItem(u"per_page").toInt());
    boost::json::array rows;
    for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) {
        rows.push_back(row(i));
    }
    return rows;
}

// One wheel step (120°) on `scroller`, the event loop's turn (posted work, an arrived answer) and a paint
// of `page` at once: the frame's time in ms, which is also how long the UI thread was held by it.
inline double wheelFrame(QAbstractScrollArea* scroller, QWidget* page) {
    QElapsedTimer frame;
    frame.start();
    QWidget* viewport = scroller->viewport();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    QApplication::processEvents();
    page->repaint();
    return double(frame.nsecsElapsed()) / 1e6;
}

// The yardstick: a bare QListWidget of `rows` one-line rows filling a window of `size`, scrolled from its
// top to its end by the same wheel frames; each frame's time.
inline std::vector<double> bareListFrames(QSize size, int rows) {
    QListWidget list;
    list.resize(size);
    for (int i = 0; i < rows; ++i) {
        list.addItem(QStringLiteral("Row %1: a plain line of text as wide as a card's title").arg(i));
    }
    list.show();
    for (int i = 0; i < 4; ++i) {
        QApplication::processEvents();
    }
    std::vector<double> frames;
    QScrollBar* bar = list.verticalScrollBar();
    while (bar->value() < bar->maximum() && frames.size() < 10'000) {
        frames.push_back(wheelFrame(&list, &list));
    }
    return frames;
}

// One list on its page: what scrolls it, how many rows it holds and how many it will, whether every page
// has come, what the user does at the shown end (nothing when the pages follow on their own) and the
// cards made so far. With `poll`, the module-control poll is made once as the middle page comes in.
struct Subject {
    QWidget* page = nullptr;
    QAbstractScrollArea* scroller = nullptr;
    int total = 0;
    int pageSize = 25;
    std::function<int()> rows;
    std::function<bool()> complete;
    std::function<void()> atEnd;
    std::function<std::uint64_t()> made;
    std::function<void()> poll;
    // Shows the page (by default alone, at 1200 × 800).
    std::function<void()> show;
};

// Shows the page (at 1200 × 800 unless the subject shows it) and, once its first page is in, scrolls it one
// wheel step (120°) a frame (the step, the event loop's turn where an arrived page is taken in, a paint of
// the whole page) until every page has come and the end is shown. Counters: the slowest frame while each page
// was the last one shown (first, middle, last page and over all pages), the frames over 16 ms, the frames in
// which a page was taken in (the first and the last of them, their median and the slowest: what a page costs
// early and late), and the cards made per page after the first and the most in one page.
inline void scrollWhilePaging(benchmark::State& bench, Subject& subject) {
    if (subject.show) {
        subject.show();
    } else {
        subject.page->resize(1200, 800);
        subject.page->show();
    }
    QElapsedTimer wait;
    wait.start();
    while (subject.rows() == 0 && wait.elapsed() < 10'000) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QScrollBar* bar = subject.scroller->verticalScrollBar();
    std::vector<double> slowest;
    std::vector<double> cardsMade;
    std::uint64_t madeBefore = subject.made ? subject.made() : 0;
    // The frames in which a page was taken in, in order.
    std::vector<double> arrivals;
    std::size_t pages = 0;
    int framesOver16 = 0;
    int frames = 0;
    // The poll's answer comes back within a few frames; the slowest of those after it is its cost.
    constexpr int kFramesAfterPoll = 30;
    const std::size_t expectedPages =
        static_cast<std::size_t>((subject.total + subject.pageSize - 1) / subject.pageSize);
    int pollFrame = -1;
    double slowestAfterPoll = 0;
    wait.restart();
    while (wait.elapsed() < 120'000) {
        const auto shown =
            static_cast<std::size_t>((subject.rows() + subject.pageSize - 1) / subject.pageSize);
        if (shown != pages) {
            pages = shown;
            slowest.resize(pages, 0.0);
            cardsMade.resize(pages, 0.0);
            if (subject.made) {
                cardsMade[pages - 1] = double(subject.made() - madeBefore);
                madeBefore = subject.made();
            }
        }
        const bool atEnd = bar->value() >= bar->maximum();
        if (subject.complete() && atEnd) {
            break;
        }
        if (atEnd && subject.atEnd) {
            subject.atEnd();
        }
        if (subject.poll && pollFrame < 0 && pages * 2 >= expectedPages) {
            subject.poll();
            pollFrame = frames;
        }
        const int rowsBefore = subject.rows();
        const double ms = wheelFrame(subject.scroller, subject.page);
        if (pollFrame >= 0 && frames - pollFrame < kFramesAfterPoll) {
            slowestAfterPoll = std::max(slowestAfterPoll, ms);
        }
        ++frames;
        framesOver16 += ms > 16.0 ? 1 : 0;
        if (pages > 0) {
            slowest[pages - 1] = std::max(slowest[pages - 1], ms);
        }
        if (subject.rows() > rowsBefore) {
            arrivals.push_back(ms);
        }
    }
    if (pages == 0 || subject.rows() != subject.total) {
        bench.SkipWithError("the list did not show every row");
        return;
    }
    bench.counters["pages"] = double(pages);
    bench.counters["rows"] = subject.rows();
    bench.counters["frames"] = frames;
    bench.counters["frames_over_16ms"] = framesOver16;
    bench.counters["slowest_frame_page1_ms"] = slowest.front();
    bench.counters["slowest_frame_middle_page_ms"] = slowest[pages / 2];
    bench.counters["slowest_frame_last_page_ms"] = slowest.back();
    bench.counters["slowest_frame_ms"] = *std::max_element(slowest.begin(), slowest.end());
    if (subject.poll) {
        bench.counters["slowest_frame_after_poll_ms"] = slowestAfterPoll;
    }
    if (!arrivals.empty()) {
        bench.counters["arrival_frame_first_ms"] = arrivals.front();
        bench.counters["arrival_frame_last_ms"] = arrivals.back();
        bench.counters["arrival_frame_median_ms"] = bench_stats::median(arrivals);
        bench.counters["arrival_frame_slowest_ms"] = *std::max_element(arrivals.begin(), arrivals.end());
    }
    if (subject.made) {
        // Pages after the first: the first page's cards are made with the page.
        double madeLater = 0;
        double mostMade = 0;
        for (std::size_t i = 1; i < cardsMade.size(); ++i) {
            madeLater += cardsMade[i];
            mostMade = std::max(mostMade, cardsMade[i]);
        }
        bench.counters["cards_made_per_page"] = madeLater / (pages > 1 ? double(pages - 1) : 1.0);
        bench.counters["cards_made_most_in_a_page"] = mostMade;
    }
}

}  // namespace bench_paging
