#pragma once

#include <QtGlobal>

namespace ctl {

class Timer;

// Every timer of the program is scheduled by one timer service. The program
// runs on real monotonic time; tests and the scenario runner install a
// virtual clock that moves only when told to. A timer keeps the service
// installed when it was made, so a service must outlive its timers: one
// that ends while a timer still uses it stops the program (qFatal).
class TimerService {
public:
    TimerService() = default;
    virtual ~TimerService();
    TimerService(const TimerService&) = delete;
    TimerService& operator=(const TimerService&) = delete;

    // Milliseconds since the service was created.
    virtual qint64 nowMs() const = 0;
    // Microseconds since the service was created, as finely as its clock
    // reads: the exact time of the match is summed from such readings, so
    // that a thousand pauses do not lose a millisecond each. A timer due at
    // n ms finds at least n × 1000 here when it fires.
    virtual qint64 nowUs() const { return nowMs() * 1000; }

    // The service timers use. Without an installed one, real time.
    static TimerService& current();
    static void install(TimerService* service);

protected:
    friend class Timer;
    virtual void arm(Timer* timer, qint64 dueMs) = 0;
    virtual void disarm(Timer* timer) = 0;
    // The timer is going away.
    virtual void release(Timer* timer) { disarm(timer); }
    static void fire(Timer* timer);

private:
    int timers_ = 0; // made with this service and not yet destroyed
};

} // namespace ctl
