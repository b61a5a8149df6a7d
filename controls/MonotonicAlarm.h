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
    // The best alarm the system offers; written once per system.
    static std::unique_ptr<MonotonicAlarm> create(std::function<void()> onAlarm);

    MonotonicAlarm() = default;
    virtual ~MonotonicAlarm() = default;
    MonotonicAlarm(const MonotonicAlarm&) = delete;
    MonotonicAlarm& operator=(const MonotonicAlarm&) = delete;

    // Now on the clock the alarm is set on.
    virtual qint64 nowNs() const = 0;
    // Replaces any earlier setting; a time already past goes off at once.
    virtual void setAt(qint64 ns) = 0;
    virtual void cancel() = 0;
};

} // namespace ctl
