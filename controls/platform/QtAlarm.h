#pragma once

#include "controls/MonotonicAlarm.h"

#include <QElapsedTimer>
#include <QTimer>

namespace ctl {

// One precise Qt timer, aimed at the next whole millisecond at or after the
// time, so that it never goes off early. The alarm wherever the system has
// nothing better.
class QtAlarm final : public MonotonicAlarm {
public:
    explicit QtAlarm(std::function<void()> onAlarm);

    qint64 nowNs() const override { return clock_.nsecsElapsed(); }
    void setAt(qint64 ns) override;
    void cancel() override { shot_.stop(); }

private:
    QElapsedTimer clock_;
    QTimer shot_;
};

} // namespace ctl
