#pragma once

#include <cstdio>

namespace glimdora::bench {

// How long the calling thread has been ready to run but had no processor,
// in nanoseconds (Linux: /proc/thread-self/schedstat); 0 where unknown.
inline long long processorWaitNs() {
    long long ran = 0;
    long long waited = 0;
    if (std::FILE* f = std::fopen("/proc/thread-self/schedstat", "r")) {
        if (std::fscanf(f, "%lld %lld", &ran, &waited) != 2)
            waited = 0;
        std::fclose(f);
    }
    return waited;
}

} // namespace glimdora::bench
