#include "bench/TimedApplication.h"

#include "bench/ProgramUnderTest.h"

#include <cstdio>

namespace glimdora::bench {

bool TimedApplication::notify(QObject* receiver, QEvent* event) {
    if (!verbose && !afterEvent)
        return QApplication::notify(receiver, event);
    // Named before it is handled: a receiver may be deleted by its own event
    // (a socket notifier whose socket is dropped by what it reports).
    const char* kind = nullptr;
    const char* owner = nullptr;
    QString name;
    if (verbose) {
        kind = receiver->metaObject()->className();
        // A socket notifier is known by whom it serves.
        if (const QObject* parent = receiver->parent())
            owner = parent->metaObject()->className();
        name = receiver->objectName();
    }
    const qint64 start = monotonicNs();
    const QEvent::Type type = event->type();
    const bool done = QApplication::notify(receiver, event);
    const qint64 took = monotonicNs() - start;
    if (verbose && took > 500000)
        std::fprintf(stderr, "%.3f s: event %d to %s %s%s%s took %.2f ms\n", start / 1e9, int(type),
                     kind, qPrintable(name), owner ? " of " : "", owner ? owner : "", took / 1e6);
    // The receiver is only compared here, never used: it may be gone.
    if (afterEvent)
        afterEvent(receiver, type);
    return done;
}

} // namespace glimdora::bench
