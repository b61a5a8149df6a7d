// A one-minute period as a person runs it: types 1 into the period length,
// presses Start, and waits for the program to stop the clock. Prints how far
// the Stop lies from 60,000 ms after the press, on the monotonic clock.
// Usage: bench-period-end
#include "bench/ProgramUnderTest.h"
#include "controls/Button.h"
#include "controls/RealTimerService.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using glimdora::bench::monotonicNs;

int main(int argc, char* argv[]) {
    glimdora::bench::Environment environment;
    QApplication app(argc, argv);
    ctl::RealTimerService time;
    ctl::TimerService::install(&time);
    {
        glimdora::bench::ProgramUnderTest p;
        p.type(QStringLiteral("sePeriodTime"), QStringLiteral("1"));
        auto* stop = qobject_cast<ctl::Button*>(p.object(QStringLiteral("bStop")));

        qint64 start = 0;
        qint64 stopped = 0;
        QObject::connect(stop, &ctl::Button::activated, [&] {
            stopped = monotonicNs();
            // Ends here, before the intermission question would open.
            QTimer::singleShot(0, &app, &QApplication::quit);
        });
        start = monotonicNs();
        p.press(QStringLiteral("bStart"));
        app.exec();
        const qint64 error = stopped - start - qint64(60000) * 1000000;
        std::printf("period_end_error_ms: %.2f\nstop_after_ms: %.2f\n", std::abs(error) / 1e6,
                    (stopped - start) / 1e6);
    }
    ctl::TimerService::install(nullptr);
    return 0;
}
