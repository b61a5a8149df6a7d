// Widgets repainted per period tick: a running period with one penalty on
// virtual time; after each second the posted repaints are let through and
// the distinct widgets that got a paint event are counted. Prints the
// average and, for finding needless repaints, each widget's count.
// Usage: bench-repaints [TICKS]
#include "bench/ProgramUnderTest.h"
#include "controls/VirtualTimerService.h"
#include "sim/ControlNames.h"
#include "ui/Program.h"

#include <QApplication>
#include <QEvent>
#include <QMap>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

class PaintCounter : public QObject {
public:
    QSet<QObject*> painted;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Paint && receiver->isWidgetType())
            painted.insert(receiver);
        return false;
    }
};

// Lets every posted repaint reach the widgets and the backing store.
void settle() {
    QTest::qWait(30);
}

} // namespace

int main(int argc, char* argv[]) {
    glimdora::bench::Environment environment;
    QApplication app(argc, argv);
    const int ticks = std::max(1, argc > 1 ? std::atoi(argv[1]) : 60);
    ctl::VirtualTimerService time;
    ctl::TimerService::install(&time);
    {
        glimdora::bench::ProgramUnderTest p;
        p.press(QStringLiteral("Frame11.Image1"));
        p.press(QStringLiteral("bStart"));
        settle();

        PaintCounter counter;
        app.installEventFilter(&counter);
        const glimdora::sim::ControlNames names(p.program());
        QMap<QString, int> perWidget;
        qint64 total = 0;
        for (int i = 0; i < ticks; ++i) {
            counter.painted.clear();
            time.advance(1000);
            settle();
            total += counter.painted.size();
            for (QObject* w : std::as_const(counter.painted))
                ++perWidget[names.nameOf(w) + u' ' +
                            QString::fromLatin1(w->metaObject()->className())];
        }
        app.removeEventFilter(&counter);
        std::printf("repaints_per_tick: %.2f\nticks: %d\n", double(total) / ticks, ticks);
        for (auto it = perWidget.cbegin(); it != perWidget.cend(); ++it)
            std::printf("painted: %s %d\n", qPrintable(it.key()), it.value());
    }
    ctl::TimerService::install(nullptr);
    return 0;
}
