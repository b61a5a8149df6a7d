#include "controls/platform/QtAlarm.h"

#include <algorithm>
#include <climits>

namespace ctl {

QtAlarm::QtAlarm(std::function<void()> onAlarm) {
    clock_.start();
    shot_.setSingleShot(true);
    shot_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&shot_, &QTimer::timeout, std::move(onAlarm));
}

void QtAlarm::setAt(qint64 ns) {
    const qint64 waitNs = std::max<qint64>(0, ns - nowNs());
    shot_.start(static_cast<int>(std::min<qint64>((waitNs + 999999) / 1000000, INT_MAX)));
}

} // namespace ctl
