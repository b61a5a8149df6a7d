// Linux: a timerfd set to an absolute CLOCK_MONOTONIC time, watched by the
// event loop. The kernel wakes us within microseconds of the time; Qt's own
// timers round to milliseconds and add the event loop's lateness on top.
#include "controls/MonotonicAlarm.h"
#include "controls/platform/QtAlarm.h"

#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace ctl {

namespace {

class TimerFdAlarm final : public MonotonicAlarm {
public:
    TimerFdAlarm(int fd, std::function<void()> onAlarm) : fd_(fd), onAlarm_(std::move(onAlarm)) {}

    ~TimerFdAlarm() override {
        notifier_.reset();
        ::close(fd_);
    }

    qint64 nowNs() const override {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }

    void setAt(qint64 ns) override {
        // Watched from the first setting on, when the event loop exists.
        if (!notifier_) {
            notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
            QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { expired(); });
        }
        // Zero would disarm the timer: the earliest real time stands in.
        ns = std::max<qint64>(ns, 1);
        itimerspec spec{};
        spec.it_value.tv_sec = static_cast<time_t>(ns / 1000000000);
        spec.it_value.tv_nsec = static_cast<long>(ns % 1000000000);
        timerfd_settime(fd_, TFD_TIMER_ABSTIME, &spec, nullptr);
    }

    void cancel() override {
        const itimerspec off{};
        timerfd_settime(fd_, 0, &off, nullptr);
    }

private:
    void expired() {
        std::uint64_t count = 0;
        // Nothing to read when the alarm was set again after it went off.
        if (::read(fd_, &count, sizeof count) != sizeof count)
            return;
        onAlarm_();
    }

    int fd_;
    std::function<void()> onAlarm_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace

std::unique_ptr<MonotonicAlarm> MonotonicAlarm::create(std::function<void()> onAlarm) {
    const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd >= 0)
        return std::make_unique<TimerFdAlarm>(fd, std::move(onAlarm));
    // A game clock must not stop the program for want of a file descriptor:
    // Qt's timer, a millisecond or two less exact, stands in.
    qWarning("Glimdora: no timerfd (%s); the clock runs on a Qt timer", std::strerror(errno));
    return std::make_unique<QtAlarm>(std::move(onAlarm));
}

} // namespace ctl
