// Small statistics shared by the benchmarks.
#pragma once

#include <algorithm>
#include <vector>

namespace bench_stats {

// The median of the values (0 for none).
inline double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace bench_stats
