#include "controls/RealTimerService.h"

#include "controls/Timer.h"

#include <QTimer>

#include <algorithm>

namespace ctl {

RealTimerService::RealTimerService() {
    clock_.start();
}

RealTimerService::~RealTimerService() {
    for (QTimer* shot : std::as_const(shots_))
        delete shot;
}

qint64 RealTimerService::nowMs() const {
    return clock_.elapsed();
}

void RealTimerService::arm(Timer* timer, qint64 dueMs) {
    QTimer*& shot = shots_[timer];
    if (!shot) {
        shot = new QTimer;
        shot->setSingleShot(true);
        shot->setTimerType(Qt::PreciseTimer);
        QObject::connect(shot, &QTimer::timeout, [timer] { TimerService::fire(timer); });
    }
    shot->start(static_cast<int>(std::max<qint64>(0, dueMs - nowMs())));
}

void RealTimerService::disarm(Timer* timer) {
    // Only stopped: a timer is often disabled from inside its own tick.
    if (QTimer* shot = shots_.value(timer))
        shot->stop();
}

void RealTimerService::release(Timer* timer) {
    if (QTimer* shot = shots_.take(timer))
        shot->deleteLater();
}

} // namespace ctl
