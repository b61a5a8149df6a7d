#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

namespace ctl {

// One alarm on the system's monotonic clock, set to an absolute time in
// nanoseconds and going off through the event loop. Where the system can,
// it wakes the program at that very time rather than at the next whole
// millisecond of the event loop's own timers.
class MonotonicAlarm {
public:
    explicit MonotonicAlarm(std::function<void()> onAlarm);
    ~MonotonicAlarm();
    MonotonicAlarm(const MonotonicAlarm&) = delete;
    MonotonicAlarm& operator=(const MonotonicAlarm&) = delete;

    // Now on the clock the alarm is set on.
    qint64 nowNs() const;
    // Replaces any earlier setting; a time already past goes off at once.
    void setAt(qint64 ns);
    void cancel();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace ctl
