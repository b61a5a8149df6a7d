#include "controls/VirtualTimerService.h"

#include "controls/Timer.h"

#include <algorithm>

namespace ctl {

void VirtualTimerService::advance(qint64 ms) {
    const qint64 target = now_ + std::max<qint64>(0, ms);
    for (;;) {
        auto next = armed_.end();
        for (auto it = armed_.begin(); it != armed_.end(); ++it) {
            if (it->due > target)
                continue;
            if (next == armed_.end() || it->due < next->due ||
                (it->due == next->due && it->timer->startOrder() < next->timer->startOrder()))
                next = it;
        }
        if (next == armed_.end())
            break;
        Timer* timer = next->timer;
        now_ = std::max(now_, next->due);
        armed_.erase(next);
        TimerService::fire(timer);
    }
    now_ = std::max(now_, target);
}

void VirtualTimerService::arm(Timer* timer, qint64 dueMs) {
    disarm(timer);
    armed_.push_back({timer, dueMs});
}

void VirtualTimerService::disarm(Timer* timer) {
    std::erase_if(armed_, [timer](const Entry& e) { return e.timer == timer; });
}

} // namespace ctl
