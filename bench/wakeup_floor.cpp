// The best any program can do on this machine: the kernel alarm the clock
// uses, in a process that does nothing else. It sleeps in a blocking read
// until start + n × interval and prints how late it woke. A worst figure
// here above clock_error_ms's goal is the machine's, not the program's.
// Usage: bench-wakeup-floor [TICKS] [INTERVAL_MS] [-v] [--spin LEAD_US]
//   -v: every wake-up later than half a millisecond, with its time and how
//   long of it the process was ready but had no processor.
//   --spin: wake LEAD_US early and spin to the due time.
#include "bench/Percentile.h"
#include "bench/ProcessorWait.h"

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::int64_t nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

} // namespace

int main(int argc, char* argv[]) {
    const int ticks = std::max(1, argc > 1 ? std::atoi(argv[1]) : 600);
    const std::int64_t intervalNs = std::max(1, argc > 2 ? std::atoi(argv[2]) : 1000) * 1000000LL;
    bool verbose = false;
    std::int64_t leadNs = 0;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "-v") == 0)
            verbose = true;
        else if (std::strcmp(argv[i], "--spin") == 0 && i + 1 < argc)
            leadNs = std::atoll(argv[++i]) * 1000;
    }

    const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    if (fd < 0) {
        std::perror("bench-wakeup-floor: timerfd_create");
        return 2;
    }
    std::vector<std::int64_t> late;
    late.reserve(std::size_t(ticks));
    const std::int64_t start = nowNs();
    std::int64_t waited = verbose ? glimdora::bench::processorWaitNs() : 0;
    for (int n = 1; n <= ticks; ++n) {
        const std::int64_t due = start + n * intervalNs;
        const std::int64_t wake = due - leadNs;
        itimerspec spec{};
        spec.it_value.tv_sec = time_t(wake / 1000000000);
        spec.it_value.tv_nsec = long(wake % 1000000000);
        timerfd_settime(fd, TFD_TIMER_ABSTIME, &spec, nullptr);
        std::uint64_t count = 0;
        if (read(fd, &count, sizeof count) != sizeof count)
            return 2;
        std::int64_t woke = nowNs();
        while (woke < due)
            woke = nowNs();
        late.push_back(woke - due);
        if (verbose) {
            const std::int64_t w = glimdora::bench::processorWaitNs();
            if (woke - due > 500000)
                std::fprintf(stderr,
                             "%.3f s: wake-up %d: +%.3f ms (waited for a processor %.3f ms)\n",
                             woke / 1e9, n, (woke - due) / 1e6, (w - waited) / 1e6);
            waited = w;
        }
    }
    close(fd);

    using glimdora::bench::percentile;
    std::printf("wake-ups: %d every %lld ms\n"
                "wakeup_floor_ms: %.2f\n"
                "wakeup_floor_median_ms: %.3f\n"
                "wakeup_floor_p99_ms: %.3f\n"
                "over_1_ms: %lld\n"
                "over_3_ms: %lld\n",
                ticks, static_cast<long long>(intervalNs / 1000000),
                *std::max_element(late.begin(), late.end()) / 1e6, percentile(late, 0.5) / 1e6,
                percentile(late, 0.99) / 1e6,
                static_cast<long long>(std::count_if(late.begin(), late.end(),
                                                     [](std::int64_t l) { return l > 1000000; })),
                static_cast<long long>(std::count_if(late.begin(), late.end(),
                                                     [](std::int64_t l) { return l > 3000000; })));
    return 0;
}
