// From a tick's change of the period countdown to the end of the audience
// window's repaint that shows it (its backing store flushed to the window
// system), on the real-time timer service with the audience window
// full-screen. Prints the largest, the 99th percentile and the mean over
// TICKS ticks.
// Usage: bench-audience-lag [TICKS] [-v] [tenths]   (on an X server: QT_QPA_PLATFORM=xcb)
//   -v: every tick's lag, and every event that took over half a millisecond.
//   tenths: exact time on and a one-minute period, whose countdown changes
//   ten times a second (600 changes, 59.9 to 0.0).
#include "bench/Percentile.h"
#include "bench/ProgramUnderTest.h"
#include "bench/TimedApplication.h"
#include "controls/Label.h"
#include "controls/RealTimerService.h"
#include "ui/AudienceText.h"
#include "ui/FAudience.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using glimdora::bench::monotonicNs;

int main(int argc, char* argv[]) {
    glimdora::bench::Environment environment;
    glimdora::bench::TimedApplication app(argc, argv);
    const int ticks = std::clamp(argc > 1 ? std::atoi(argv[1]) : 600, 1, 3599);
    bool verbose = false;
    bool tenths = false;
    for (int i = 2; i < argc; ++i) {
        verbose = verbose || std::strcmp(argv[i], "-v") == 0;
        tenths = tenths || std::strcmp(argv[i], "tenths") == 0;
    }
    app.verbose = verbose;
    ctl::RealTimerService time;
    ctl::TimerService::install(&time);
    {
        glimdora::bench::ProgramUnderTest p;
        if (tenths)
            p.exactTimeOn();
        p.type(QStringLiteral("sePeriodTime"), tenths ? QStringLiteral("1") : QStringLiteral("60"));
        glimdora::TFormAudience& audience = p.openAudienceFullScreen();
        auto* countdown = qobject_cast<ctl::Label*>(p.object(QStringLiteral("LabelTimePeriod")));

        qint64 changed = 0; // when the main window's countdown changed
        QString waitingFor;
        std::vector<qint64> lags;
        int n = 0;
        QObject::connect(countdown, &ctl::Label::captionChanged, [&] {
            changed = monotonicNs();
            waitingFor = countdown->caption();
        });
        // A window's update request is where Qt paints its dirty widgets
        // and flushes them.
        QWidget* window = audience.window();
        app.afterEvent = [&](QObject* receiver, QEvent::Type type) {
            if (receiver != window || type != QEvent::UpdateRequest)
                return;
            if (waitingFor.isEmpty() || audience.Time->text() != waitingFor)
                return;
            const qint64 lag = monotonicNs() - changed;
            waitingFor.clear();
            if (++n == 1)
                return; // the press of Start, not a tick
            if (verbose)
                std::fprintf(stderr, "%.3f s: tick %d: lag %.3f ms\n", monotonicNs() / 1e9, n - 1,
                             lag / 1e6);
            lags.push_back(lag);
            // The period's end: the delay before the question follows.
            if (n > ticks || audience.Time->text() == QLatin1String("0.0"))
                app.quit();
        };
        p.press(QStringLiteral("bStart"));
        app.exec();
        app.afterEvent = nullptr;
        double sum = 0;
        for (const qint64 lag : lags)
            sum += double(lag);
        using glimdora::bench::percentile;
        const char* figure = tenths ? "audience_lag_tenths" : "audience_lag";
        std::printf("ticks: %zu\n%s_ms: %.2f\n%s_p99_ms: %.2f\nmean_lag_ms: %.3f\nwindow: "
                    "%dx%d%s\n",
                    lags.size(), figure,
                    lags.empty() ? 0.0 : *std::max_element(lags.begin(), lags.end()) / 1e6, figure,
                    percentile(lags, 0.99) / 1e6, lags.empty() ? 0.0 : sum / lags.size() / 1e6,
                    audience.width(), audience.height(),
                    audience.coversScreen() ? " full-screen" : "");
    }
    ctl::TimerService::install(nullptr);
    return 0;
}
