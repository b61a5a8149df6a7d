// What the first cue costs, now that the sound module is loaded only then:
// the time a press of Start takes with the first cue (loading the module and
// bringing up the audio system) and with a later one.
// Usage: bench-first-cue
#include "bench/ProgramUnderTest.h"
#include "controls/RealTimerService.h"

#include <QApplication>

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
        const auto timed = [&p](const char* button) {
            const qint64 start = monotonicNs();
            p.press(QString::fromLatin1(button));
            return (monotonicNs() - start) / 1e6;
        };
        // Each press plays the cue named by its caption: Start, Pause, Weiter.
        const double first = timed("bStart");
        const double pause = timed("bMatchPause");
        const double again = timed("bMatchPause");
        std::printf("first_cue_press_ms: %.2f\n"
                    "later_cue_press_ms: %.2f %.2f\n",
                    first, pause, again);
    }
    ctl::TimerService::install(nullptr);
    // Past Qt Multimedia's sample cache, whose static destructor can hang
    // while a cue is still being decoded.
    std::fflush(stdout);
    std::_Exit(0);
}
