// From a tick's change of the period countdown to the end of the audience
// window's repaint that shows it (its backing store flushed to the window
// system), on the real-time timer service with the audience window
// full-screen. Prints the largest and the mean over TICKS ticks.
// Usage: bench-audience-lag [TICKS]   (run it on an X server: QT_QPA_PLATFORM=xcb)
#include "bench/ProgramUnderTest.h"
#include "controls/Label.h"
#include "controls/RealTimerService.h"
#include "ui/AudienceText.h"
#include "ui/FAudience.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

using glimdora::bench::monotonicNs;

namespace {
// Sees an event after its receiver has handled it: a window's update
// request is where Qt paints the dirty widgets and flushes them.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;
    QWidget* window = nullptr;
    std::function<void()> afterRepaint;

    bool notify(QObject* receiver, QEvent* event) override {
        const bool repaint = receiver == window && event->type() == QEvent::UpdateRequest;
        const bool done = QApplication::notify(receiver, event);
        if (repaint && afterRepaint)
            afterRepaint();
        return done;
    }
};
} // namespace

int main(int argc, char* argv[]) {
    glimdora::bench::Environment environment;
    TimedApplication app(argc, argv);
    const int ticks = std::clamp(argc > 1 ? std::atoi(argv[1]) : 600, 1, 3599);
    ctl::RealTimerService time;
    ctl::TimerService::install(&time);
    {
        glimdora::bench::ProgramUnderTest p;
        p.type(QStringLiteral("sePeriodTime"), QStringLiteral("60"));
        glimdora::TFormAudience& audience = p.openAudienceFullScreen();
        app.window = audience.window();
        auto* countdown = qobject_cast<ctl::Label*>(p.object(QStringLiteral("LabelTimePeriod")));

        qint64 changed = 0; // when the main window's countdown changed
        QString waitingFor;
        qint64 worst = 0;
        double sum = 0;
        int n = 0;
        QObject::connect(countdown, &ctl::Label::captionChanged, [&] {
            changed = monotonicNs();
            waitingFor = countdown->caption();
        });
        app.afterRepaint = [&] {
            if (waitingFor.isEmpty() || audience.Time->text() != waitingFor)
                return;
            const qint64 lag = monotonicNs() - changed;
            waitingFor.clear();
            if (++n == 1)
                return; // the press of Start, not a tick
            worst = std::max(worst, lag);
            sum += double(lag);
            if (n > ticks)
                app.quit();
        };
        p.press(QStringLiteral("bStart"));
        app.exec();
        app.afterRepaint = nullptr;
        std::printf("ticks: %d\naudience_lag_ms: %.2f\nmean_lag_ms: %.3f\nwindow: %dx%d%s\n", n - 1,
                    worst / 1e6, sum / (n - 1) / 1e6, audience.width(), audience.height(),
                    audience.coversScreen() ? " full-screen" : "");
    }
    ctl::TimerService::install(nullptr);
    return 0;
}
