// The play a period loses to its stoppages. A period on the real-time timer
// service, started and then paused and resumed PAUSES times as a person
// does: each Pause at a random point of the play (so at a random point
// within the second), each stoppage of a random length. The figure is the
// period's real duration, from the click of Start to the program's Stop on
// the monotonic clock, less the time between each Pause and its Weiter,
// against the period's length. A click is the release of the button, as a
// button acts on it; the press before it only paints the button down.
// With exact time it should be a millisecond or so (the wake-up for the
// end); with "whole" exact time is off and each Pause throws away the part
// of a second that had run.
// Usage: bench-pause-loss [MINUTES [PAUSES [SEED]]] [whole]
#include "bench/ProgramUnderTest.h"
#include "controls/Button.h"
#include "controls/RealTimerService.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

using glimdora::bench::monotonicNs;

namespace {
// When the mouse button was last released over a widget.
class ReleaseStamp : public QObject {
public:
    explicit ReleaseStamp(QObject* button) { button->installEventFilter(this); }
    qint64 ns = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease)
            ns = monotonicNs();
        return false;
    }
};
} // namespace

int main(int argc, char* argv[]) {
    glimdora::bench::Environment environment;
    QApplication app(argc, argv);
    std::vector<int> numbers;
    bool whole = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "whole") == 0)
            whole = true;
        else
            numbers.push_back(std::atoi(argv[i]));
    }
    const int minutes = std::clamp(numbers.size() > 0 ? numbers[0] : 20, 1, 60);
    const int pauses = std::clamp(numbers.size() > 1 ? numbers[1] : 100, 0, minutes * 30);
    std::mt19937 random(numbers.size() > 2 ? unsigned(numbers[2]) : 2026u);
    const qint64 periodMs = qint64(minutes) * 60000;

    // Where in the play each Pause comes, at least half a second apart and
    // the last two seconds before the end, and how long each stoppage lasts.
    std::vector<qint64> at;
    std::uniform_int_distribution<qint64> point(500, periodMs - 2000);
    while (int(at.size()) < pauses) {
        const qint64 t = point(random);
        if (std::all_of(at.begin(), at.end(), [t](qint64 u) { return std::abs(t - u) >= 500; }))
            at.push_back(t);
    }
    std::sort(at.begin(), at.end());
    std::uniform_int_distribution<int> stoppage(200, 1500);

    ctl::RealTimerService time;
    ctl::TimerService::install(&time);
    {
        glimdora::bench::ProgramUnderTest p;
        if (!whole)
            p.exactTimeOn();
        p.type(QStringLiteral("sePeriodTime"), QString::number(minutes));
        auto* stop = qobject_cast<ctl::Button*>(p.object(QStringLiteral("bStop")));
        const ReleaseStamp startClick(p.object(QStringLiteral("bStart")));
        const ReleaseStamp pauseClick(p.object(QStringLiteral("bMatchPause")));

        qint64 started = 0;
        qint64 stopped = 0;
        qint64 pausedNs = 0;
        qint64 played = 0; // play planned so far, in milliseconds
        size_t next = 0;
        QObject::connect(stop, &ctl::Button::activated, [&] {
            stopped = monotonicNs();
            // Ends here, before the intermission question would open.
            QTimer::singleShot(0, &app, &QApplication::quit);
        });
        // Each step waits on Qt's own timers, outside the program's service;
        // what counts is when each click happened.
        std::function<void()> runUntilPause = [&] {
            if (next >= at.size())
                return;
            const qint64 wait = at[next] - played;
            played = at[next++];
            QTimer::singleShot(int(wait), Qt::PreciseTimer, &app, [&] {
                if (stopped)
                    return;
                p.press(QStringLiteral("bMatchPause"));
                const qint64 pausedAt = pauseClick.ns;
                QTimer::singleShot(stoppage(random), Qt::PreciseTimer, &app, [&, pausedAt] {
                    p.press(QStringLiteral("bMatchPause"));
                    pausedNs += pauseClick.ns - pausedAt;
                    runUntilPause();
                });
            });
        };
        p.press(QStringLiteral("bStart"));
        started = startClick.ns;
        if (started == 0) {
            std::fprintf(stderr, "bench-pause-loss: the click of Start was not seen\n");
            return 1;
        }
        runUntilPause();
        app.exec();
        const double playedMs = double(stopped - started - pausedNs) / 1e6;
        std::printf("%s: %.2f\nperiod_ms: %lld\nplayed_ms: %.2f\npaused_ms: %.1f\npauses: %zu\n",
                    whole ? "pause_loss_whole_seconds_ms" : "pause_loss_ms",
                    playedMs - double(periodMs), periodMs, playedMs, pausedNs / 1e6, next);
    }
    ctl::TimerService::install(nullptr);
    return 0;
}
