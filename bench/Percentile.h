#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace glimdora::bench {

// The value below which the share q of the values lies (0.5 the median,
// 0.99 the 99th percentile: of 600 values the sixth largest), taken as one
// of the values; 0 for none. A worst case is one moment of the machine, a
// percentile is what it usually allows.
template <typename T> T percentile(std::vector<T> values, double q) {
    if (values.empty())
        return T{};
    const std::size_t at = std::min(values.size() - 1, std::size_t(q * double(values.size())));
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(at), values.end());
    return values[at];
}

} // namespace glimdora::bench
