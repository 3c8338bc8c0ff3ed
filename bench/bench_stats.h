// Small statistics shared by the benchmarks.
#pragma once

#include <QString>
#include <QtGlobal>
#include <QStringList>

#include <algorithm>
#include <ctime>
#include <fstream>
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
