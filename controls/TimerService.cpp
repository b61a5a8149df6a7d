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
