#pragma once

#include "controls/TimerService.h"

#include <QElapsedTimer>
#include <QHash>

class QTimer;

namespace ctl {

// Real time on the monotonic clock. Each timer is a precise single-shot
// Qt timer aimed at the absolute due time of its next tick, so the error
// of one tick does not carry over to the next.
class RealTimerService final : public TimerService {
public:
    RealTimerService();
    ~RealTimerService() override;

    qint64 nowMs() const override;

protected:
    void arm(Timer* timer, qint64 dueMs) override;
    void disarm(Timer* timer) override;
    void release(Timer* timer) override;

private:
    QElapsedTimer clock_;
    QHash<Timer*, QTimer*> shots_;
};

} // namespace ctl
