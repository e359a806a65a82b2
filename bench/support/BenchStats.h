#pragma once
// What the benchmark programs share: a percentile of a run's timings, and pinning the process to
// two cores (the machine the targets are set for).
#include <sched.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace sl::benchtools {

// The value at share `p` of the sorted values (0.5 the median, 0.99 the 99th percentile).
template <typename T>
T percentile(std::vector<T> v, double p) {
    if (v.empty()) return T{};
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

inline bool pinToTwoCores(int first, int second) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(first, &set);
    CPU_SET(second, &set);
    return sched_setaffinity(0, sizeof set, &set) == 0;
}

}  // namespace sl::benchtools
