// Widgets repainted per period tick: a running period with one penalty on
// virtual time; after each second the posted repaints are let through and
// the distinct widgets that got a paint event are counted. Prints the
// average and, for finding needless repaints, each widget's count. With
// "audience" the audience window is open full-screen: the main window's
// widgets and the audience window's are counted apart.
// Usage: bench-repaints [TICKS] [audience]
#include "bench/ProgramUnderTest.h"
#include "controls/VirtualTimerService.h"
#include "sim/ControlNames.h"
#include "ui/FAudience.h"
#include "ui/Program.h"

#include <QApplication>
#include <QEvent>
#include <QMap>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    const bool withAudience = argc > 2 && std::strcmp(argv[2], "audience") == 0;
    ctl::VirtualTimerService time;
    ctl::TimerService::install(&time);
    {
        glimdora::bench::ProgramUnderTest p;
        QWidget* audience = withAudience ? &p.openAudienceFullScreen() : nullptr;
        p.press(QStringLiteral("Frame11.Image1"));
        p.press(QStringLiteral("bStart"));
        settle();

        PaintCounter counter;
        app.installEventFilter(&counter);
        const glimdora::sim::ControlNames names(p.program());
        QMap<QString, int> perWidget;
        qint64 total = 0;
        qint64 inAudience = 0;
        for (int i = 0; i < ticks; ++i) {
            counter.painted.clear();
            time.advance(1000);
            settle();
            for (QObject* w : std::as_const(counter.painted)) {
                if (audience && static_cast<QWidget*>(w)->window() == audience)
                    ++inAudience;
                else
                    ++total;
            }
            for (QObject* w : std::as_const(counter.painted))
                ++perWidget[names.nameOf(w) + u' ' +
                            QString::fromLatin1(w->metaObject()->className())];
        }
        app.removeEventFilter(&counter);
        std::printf("repaints_per_tick: %.2f\nticks: %d\n", double(total) / ticks, ticks);
        if (audience)
            std::printf("audience_repaints_per_tick: %.2f\n", double(inAudience) / ticks);
        for (auto it = perWidget.cbegin(); it != perWidget.cend(); ++it)
            std::printf("painted: %s %d\n", qPrintable(it.key()), it.value());
    }
    ctl::TimerService::install(nullptr);
    return 0;
}
