/*
 * Drops one Qt Test warning from the log and hands other messages to the earlier handler.
 */
#include "tests/storm/QuietMessages.h"

#include <QString>
#include <QtGlobal>

namespace glimdora::storm {

namespace {
QtMessageHandler previous = nullptr;

void quiet(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("not accepted by receiving widget")))
        return;
    if (previous)
        previous(type, context, message);
}
} // namespace

void installQuietMessages() {
    QtMessageHandler old = qInstallMessageHandler(quiet);
    // After a second install, quiet would otherwise forward to itself without end.
    if (old != quiet)
        previous = old;
}

} // namespace glimdora::storm
