// Small statistics shared by the benchmarks.
#pragma once

#include <QString>
#include <QtGlobal>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace bench_stats {

// The positive whole number the environment variable `name` holds, else `fallback` (a bench's number of
// pairs, rounds or items).
inline int positiveSetting(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// The median of the values (0 for none).
inline double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Two ways to the same result timed in alternating pairs, so that a busy machine slows both sides of a
// pair alike, `untimed` run after each pair (freeing what the pair made): the medians of each (in µs) and
// the median of the pairs' ratios.
struct PairedMedians {
    double measured = 0;
    double yardstick = 0;
    double ratio = 0;
};
template <typename Measured, typename Yardstick, typename Untimed>
PairedMedians pairedMedians(int pairs, Measured&& measured, Yardstick&& yardstick, Untimed&& untimed) {
    using Clock = std::chrono::steady_clock;
    auto us = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
    std::vector<double> first;
    std::vector<double> second;
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        const Clock::time_point start = Clock::now();
        measured();
        const Clock::time_point middle = Clock::now();
        yardstick();
        const Clock::time_point end = Clock::now();
        first.push_back(us(middle - start));
        second.push_back(us(end - middle));
        ratios.push_back(first.back() / second.back());
        untimed();
    }
    return {median(first), median(second), median(ratios)};
}

// The medians as a bench's counters: `<measured>_us`, `<yardstick>_us` and `ratio`.
inline void setCounters(benchmark::State& state, const PairedMedians& medians, const std::string& measured,
                        const std::string& yardstick) {
    state.counters[measured + "_us"] = medians.measured;
    state.counters[yardstick + "_us"] = medians.yardstick;
    state.counters["ratio"] = medians.ratio;
}

// The value at `at` (0 … 1) of the sorted values (0 for none).
inline double percentile(std::vector<double> values, double at) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto last = static_cast<double>(values.size() - 1);
    return values[static_cast<std::size_t>(std::clamp(at * last, 0.0, last))];
}

// CPU time of the calling thread, in milliseconds: a frame's own work, apart from the time the
// machine's other processes took the core away (benchmarks run beside other builds).
inline double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The process's resident memory now, in MB (0 where /proc is missing).
inline double residentMb() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    if (!(statm >> pages >> resident)) {
        return 0;
    }
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The texts of a search field while `word` is typed letter by letter and erased again.
inline QStringList typedAndErased(const QString& word) {
    QStringList typed;
    for (qsizetype length = 1; length <= word.size(); ++length) {
        typed.push_back(word.left(length));
    }
    for (qsizetype length = word.size() - 1; length >= 0; --length) {
        typed.push_back(word.left(length));
    }
    return typed;
}

}  // namespace bench_stats
