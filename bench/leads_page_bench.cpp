// The CRM's leads page at real size, offscreen (release figures count):
//   zelto_bench --benchmark_filter=LeadsPage
// LeadsPageAt10k: the real LeadsPage over 10,000 leads: time from being asked for to its first painted
// board, each keystroke of "dubai mari" typed and then erased (settled: rows updated and painted; wall
// time and the UI thread's own time; ZELTO_BENCH_LEADS_ROUNDS=N types and erases it N times), the cards
// painted after one lead changes in the store, and the resident memory with the page open.
// LeadsPageAgainstWidgetBoardAt1k: the same page and the widget-per-card board it replaced
// (widget_lead_board.h) at 1,000 leads: time to show and per keystroke, and the ratios.
#include "bench_stats.h"
#include "crm_bench_data.h"
#include "widget_lead_board.h"

#include "kivo/pages/virtual_board.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/leads/leads_content.h"
#include "screens/crm/leads/leads_page.h"
#include "screens/crm/leads/leads_page_state.h"
#include "services/crm/crm_state.h"
#include "ui/presentation/design_context.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>

#include <unistd.h>

#include <algorithm>
#include <memory>

namespace {

const QString kTyped = QStringLiteral("dubai mari");

// Lets the page take its posted work: zero timers, layouts, paints and deferred deletions.
void settle() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

double residentMb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

double percentile(std::vector<double> values, double at) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::clamp(at * double(values.size() - 1), 0.0, double(values.size() - 1)));
    return values.empty() ? 0 : values[index];
}

// Every prefix of the typed text, then the text erased one character at a time.
std::vector<QString> keystrokes() {
    std::vector<QString> texts;
    for (qsizetype i = 1; i <= kTyped.size(); ++i) {
        texts.push_back(kTyped.left(i));
    }
    for (qsizetype i = kTyped.size() - 1; i >= 0; --i) {
        texts.push_back(kTyped.left(i));
    }
    return texts;
}

struct Window {
    Window() {
        window.resize(1280, 900);
        layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    QWidget window;
    QVBoxLayout* layout;
};

struct PageRun {
    double showMs = 0;
    std::vector<double> keyMs;
    // The UI thread's own time per keystroke (without the time other processes took the core).
    std::vector<double> keyCpuMs;
};

PageRun runPage(AppState& state, LeadsPage** kept = nullptr, Window* host = nullptr) {
    PageRun run;
    auto own = host == nullptr ? std::make_unique<Window>() : nullptr;
    Window& window = host != nullptr ? *host : *own;
    QElapsedTimer timer;
    timer.start();
    auto* page = new LeadsPage(state, &window.window);
    window.layout->addWidget(page);
    window.window.show();
    settle();
    run.showMs = double(timer.nsecsElapsed()) / 1e6;
    for (int round = 0; round < bench_stats::positiveSetting("ZELTO_BENCH_LEADS_ROUNDS", 1); ++round) {
        for (const QString& text : keystrokes()) {
            timer.restart();
            const double cpuBefore = bench_stats::threadCpuMs();
            page->searchField()->edit()->setText(text);
            settle();
            run.keyMs.push_back(double(timer.nsecsElapsed()) / 1e6);
            run.keyCpuMs.push_back(bench_stats::threadCpuMs() - cpuBefore);
        }
    }
    if (kept != nullptr) {
        *kept = page;
    }
    return run;
}

// Today's page before the virtual board: every keystroke filtered the leads and built a new board of
// widgets, the old one deleted after it.
PageRun runWidgetBoard(AppState& state) {
    PageRun run;
    Window window;
    LeadsPageState filters(state);
    const auto build = [&](const QString& query) {
        filters.query = query;
        auto* board = new yardstick::LeadsKanbanBoard(state, filters.filteredLeads());
        board->setFixedHeight(612);
        window.layout->addWidget(board);
        return board;
    };
    QElapsedTimer timer;
    timer.start();
    QWidget* board = build(QString());
    window.window.show();
    settle();
    run.showMs = double(timer.nsecsElapsed()) / 1e6;
    for (const QString& text : keystrokes()) {
        timer.restart();
        QWidget* next = build(text);
        board->hide();
        board->deleteLater();
        board = next;
        settle();
        run.keyMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return run;
}

void LeadsPageAt10k(benchmark::State& bench) {
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    const std::unique_ptr<AppState> state = makeCrmState(10'000);
    for (auto _ : bench) {
        Window window;
        LeadsPage* page = nullptr;
        const PageRun run = runPage(*state, &page, &window);
        bench.counters["show_ms"] = run.showMs;
        bench.counters["key_median_ms"] = percentile(run.keyMs, 0.5);
        bench.counters["key_p95_ms"] = percentile(run.keyMs, 0.95);
        bench.counters["key_max_ms"] = percentile(run.keyMs, 1.0);
        bench.counters["key_cpu_median_ms"] = percentile(run.keyCpuMs, 0.5);
        bench.counters["key_cpu_p95_ms"] = percentile(run.keyCpuMs, 0.95);
        bench.counters["key_cpu_max_ms"] = percentile(run.keyCpuMs, 1.0);
        bench.counters["keystrokes"] = static_cast<double>(run.keyMs.size());
        bench.counters["resident_mb"] = residentMb();

        // One lead changes in the store (as its save does): only its card is painted again.
        VirtualList* column = page->board()->list(0);
        const QString key = column->cards()->card(0).key;
        for (int i = 0; i < page->board()->columnCount(); ++i) {
            page->board()->list(i)->cardDelegate()->resetPaintCount();
        }
        std::vector<Lead> leads = state->leads();
        Lead& changed = leads[static_cast<std::size_t>(*state->leadIndex(key))];
        changed.phone = QStringLiteral("+971500000000");
        state->repository().replaceHeldLists(std::move(leads), state->clients(), state->developers(),
                                             state->projects(), state->deals(), state->tasks(),
                                             state->activities());
        [[maybe_unused]] auto refreshing = state->refreshAll();
        settle();
        int paints = 0;
        for (int i = 0; i < page->board()->columnCount(); ++i) {
            paints += page->board()->list(i)->cardDelegate()->paintCount();
        }
        const int ofLead = column->cardDelegate()->paintsOf(key);
        bench.counters["save_paints_of_card"] = ofLead;
        bench.counters["save_paints_of_others"] = paints - ofLead;
    }
}
BENCHMARK(LeadsPageAt10k)->Iterations(1)->Unit(benchmark::kMillisecond);

void LeadsPageAgainstWidgetBoardAt1k(benchmark::State& bench) {
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    const std::unique_ptr<AppState> state = makeCrmState(1'000);
    for (auto _ : bench) {
        const PageRun virtualRun = runPage(*state);
        const PageRun widgetRun = runWidgetBoard(*state);
        const double virtualKey = percentile(virtualRun.keyMs, 0.5);
        const double widgetKey = percentile(widgetRun.keyMs, 0.5);
        bench.counters["show_ms"] = virtualRun.showMs;
        bench.counters["widget_show_ms"] = widgetRun.showMs;
        bench.counters["show_ratio"] = widgetRun.showMs / std::max(0.001, virtualRun.showMs);
        bench.counters["key_median_ms"] = virtualKey;
        bench.counters["widget_key_median_ms"] = widgetKey;
        bench.counters["key_ratio"] = widgetKey / std::max(0.001, virtualKey);
    }
}
BENCHMARK(LeadsPageAgainstWidgetBoardAt1k)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
