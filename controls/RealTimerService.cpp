#include "controls/RealTimerService.h"

#include <QTimer>

#include <algorithm>

namespace ctl {

RealTimerService::RealTimerService() {
    clock_.start();
}

RealTimerService::~RealTimerService() = default;

qint64 RealTimerService::nowMs() const {
    return clock_.elapsed();
}

void RealTimerService::arm(Timer* timer, qint64 dueMs) {
    due_.arm(timer, dueMs);
    aim();
}

void RealTimerService::disarm(Timer* timer) {
    due_.disarm(timer);
    aim();
}

void RealTimerService::fireDue() {
    while (const auto next = due_.takeDue(nowMs())) {
        // Aimed again before the handler runs: a handler that waits in a
        // modal dialog must not hold up the other timers.
        aim();
        TimerService::fire(next->timer);
    }
    aim();
}

void RealTimerService::aim() {
    const std::optional<qint64> due = due_.earliestDue();
    if (!due) {
        if (shot_)
            shot_->stop();
        return;
    }
    if (!shot_) {
        shot_ = std::make_unique<QTimer>();
        shot_->setSingleShot(true);
        shot_->setTimerType(Qt::PreciseTimer);
        QObject::connect(shot_.get(), &QTimer::timeout, [this] { fireDue(); });
    }
    // The elapsed milliseconds are truncated, so the shot never goes off
    // before the due time.
    shot_->start(static_cast<int>(std::max<qint64>(0, *due - nowMs())));
}

} // namespace ctl
