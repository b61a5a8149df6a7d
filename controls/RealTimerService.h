#pragma once

#include "controls/DueTimers.h"
#include "controls/MonotonicAlarm.h"
#include "controls/TimerService.h"

#include <memory>

namespace ctl {

// Real time on the monotonic clock. One alarm is set to the absolute due
// time of the earliest tick; when it goes off, every timer due by then fires
// in order, timers due together in the order they were started (separate
// Qt timers would not keep that order). Each tick is aimed at start + n
// intervals, so the error of one tick does not carry over to the next.
class RealTimerService final : public TimerService {
public:
    RealTimerService();
    ~RealTimerService() override;

    qint64 nowMs() const override;
    qint64 nowUs() const override;

protected:
    void arm(Timer* timer, qint64 dueMs) override;
    void disarm(Timer* timer) override;

private:
    void fireDue();
    void aim();

    std::unique_ptr<MonotonicAlarm> alarm_;
    const qint64 startNs_;
    DueTimers due_;
};

} // namespace ctl
