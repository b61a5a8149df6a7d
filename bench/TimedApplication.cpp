#include "bench/TimedApplication.h"

#include "bench/ProgramUnderTest.h"

#include <cstdio>

namespace glimdora::bench {

bool TimedApplication::notify(QObject* receiver, QEvent* event) {
    if (!verbose && !afterEvent)
        return QApplication::notify(receiver, event);
    const qint64 start = monotonicNs();
    const QEvent::Type type = event->type();
    const bool done = QApplication::notify(receiver, event);
    const qint64 took = monotonicNs() - start;
    if (verbose && took > 500000) {
        // A socket notifier is known by whom it serves.
        const QObject* owner = receiver->parent();
        std::fprintf(stderr, "%.3f s: event %d to %s %s%s%s took %.2f ms\n", start / 1e9, int(type),
                     receiver->metaObject()->className(), qPrintable(receiver->objectName()),
                     owner ? " of " : "", owner ? owner->metaObject()->className() : "",
                     took / 1e6);
    }
    if (afterEvent)
        afterEvent(receiver, type);
    return done;
}

} // namespace glimdora::bench
