// Drives a one-second timer of the program's real-time timer service and
// prints the largest distance between the n-th tick and start + n seconds,
// on the monotonic clock. Usage: bench-clock-error [TICKS] [INTERVAL_MS]
#include "controls/RealTimerService.h"
#include "controls/Timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 600;
    const int interval = argc > 2 ? std::atoi(argv[2]) : 1000;
    ctl::RealTimerService time;
    ctl::TimerService::install(&time);

    ctl::Timer timer(interval, nullptr);
    QElapsedTimer clock;
    int n = 0;
    qint64 worstNs = 0;
    QObject::connect(&timer, &ctl::Timer::timeout, [&] {
        ++n;
        const qint64 expected = qint64(n) * interval * 1000000;
        worstNs = std::max(worstNs, std::abs(clock.nsecsElapsed() - expected));
        if (n == ticks)
            app.quit();
    });
    clock.start();
    timer.setEnabled(true);
    app.exec();
    std::printf("ticks: %d\nclock_error_ms: %.2f\nlast_tick_ms: %.2f\n", n, worstNs / 1e6,
                clock.nsecsElapsed() / 1e6);
    ctl::TimerService::install(nullptr);
    return 0;
}
