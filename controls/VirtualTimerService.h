#pragma once

#include "controls/DueTimers.h"
#include "controls/TimerService.h"

#include <functional>

namespace ctl {

// Virtual time: nothing moves until advance() is called, which fires every
// timer that falls due, in time order, timers due together in the order
// they were started. advance() may be called again from inside a timer's
// handler (a modal dialog shown from a tick); the outer call then goes on
// from wherever the inner one left the clock.
class VirtualTimerService final : public TimerService {
public:
    qint64 nowMs() const override { return now_; }
    void advance(qint64 ms);
    int armedCount() const { return due_.count(); }
    // Called after each timer fired: where the real program would return to
    // its event loop between two ticks (a harness tells the changes there).
    void setAfterFire(std::function<void()> afterFire) { afterFire_ = std::move(afterFire); }

protected:
    void arm(Timer* timer, qint64 dueMs) override;
    void disarm(Timer* timer) override;

private:
    qint64 now_ = 0;
    DueTimers due_;
    std::function<void()> afterFire_;
};

} // namespace ctl
