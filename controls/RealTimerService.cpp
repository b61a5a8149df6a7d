#include "controls/RealTimerService.h"

namespace ctl {

RealTimerService::RealTimerService()
    : alarm_(MonotonicAlarm::create([this] { fireDue(); })), startNs_(alarm_->nowNs()) {}

RealTimerService::~RealTimerService() = default;

qint64 RealTimerService::nowMs() const {
    // Truncated: a timer due at n ms is due once the alarm set to n ms
    // has gone off.
    return (alarm_->nowNs() - startNs_) / 1000000;
}

qint64 RealTimerService::nowUs() const {
    return (alarm_->nowNs() - startNs_) / 1000;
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
    if (const std::optional<qint64> due = due_.earliestDue())
        alarm_->setAt(startNs_ + *due * 1000000);
    else
        alarm_->cancel();
}

} // namespace ctl
