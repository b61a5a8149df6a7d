#include "engine/FormatClock.h"

namespace glimdora {

QString FormatClock(qint64 seconds) {
    const qint64 minutes = seconds / 60;
    QString rest = QString::number(seconds % 60);
    if (rest.size() == 1)
        rest.prepend(u'0');
    return QString::number(minutes) + u':' + rest;
}

} // namespace glimdora
