#include "controls/VirtualTimerService.h"

#include <algorithm>

namespace ctl {

void VirtualTimerService::advance(qint64 ms) {
    const qint64 target = now_ + std::max<qint64>(0, ms);
    while (const auto next = due_.takeDue(target)) {
        now_ = std::max(now_, next->dueMs);
        TimerService::fire(next->timer);
        if (afterFire_)
            afterFire_();
    }
    now_ = std::max(now_, target);
}

void VirtualTimerService::arm(Timer* timer, qint64 dueMs) {
    due_.arm(timer, dueMs);
}

void VirtualTimerService::disarm(Timer* timer) {
    due_.disarm(timer);
}

} // namespace ctl
