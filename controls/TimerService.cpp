#include "controls/TimerService.h"

#include "controls/RealTimerService.h"
#include "controls/Timer.h"

namespace ctl {

namespace {
TimerService* installed = nullptr;
} // namespace

TimerService::~TimerService() {
    if (installed == this)
        installed = nullptr;
    // Each would go on to reach this service through a dangling pointer.
    if (timers_ != 0)
        qFatal("timer service ended while %d timer%s still use%s it", timers_,
               timers_ == 1 ? "" : "s", timers_ == 1 ? "s" : "");
}

TimerService& TimerService::current() {
    if (!installed) {
        static RealTimerService fallback;
        return fallback;
    }
    return *installed;
}

void TimerService::install(TimerService* service) {
    installed = service;
}

void TimerService::fire(Timer* timer) {
    timer->fire();
}

} // namespace ctl
