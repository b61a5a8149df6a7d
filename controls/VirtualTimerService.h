#pragma once

#include "controls/TimerService.h"

#include <vector>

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
    int armedCount() const { return static_cast<int>(armed_.size()); }

protected:
    void arm(Timer* timer, qint64 dueMs) override;
    void disarm(Timer* timer) override;

private:
    struct Entry {
        Timer* timer;
        qint64 due;
    };
    qint64 now_ = 0;
    std::vector<Entry> armed_;
};

} // namespace ctl
