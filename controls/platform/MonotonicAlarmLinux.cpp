// Linux: a timerfd set to an absolute CLOCK_MONOTONIC time, watched by the
// event loop. The kernel wakes us within microseconds of the time; Qt's own
// timers round to milliseconds and add the event loop's lateness on top.
#include "controls/MonotonicAlarm.h"

#include <QSocketNotifier>
#include <QTimer>

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

namespace ctl {

namespace {

timespec toTimespec(qint64 ns) {
    timespec t{};
    t.tv_sec = static_cast<time_t>(ns / 1000000000);
    t.tv_nsec = static_cast<long>(ns % 1000000000);
    return t;
}

} // namespace

class MonotonicAlarm::Impl {
public:
    explicit Impl(std::function<void()> onAlarm) : onAlarm_(std::move(onAlarm)) {
        fallback_.setSingleShot(true);
        fallback_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&fallback_, &QTimer::timeout, [this] { onAlarm_(); });
    }

    ~Impl() {
        notifier_.reset();
        if (fd_ >= 0)
            ::close(fd_);
    }

    qint64 nowNs() const {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }

    void setAt(qint64 ns) {
        if (!open()) {
            // Rounded up to the next whole millisecond: never early.
            const qint64 waitNs = std::max<qint64>(0, ns - nowNs());
            fallback_.start(
                static_cast<int>(std::min<qint64>((waitNs + 999999) / 1000000, INT_MAX)));
            return;
        }
        // Zero would disarm the timer: the earliest real time stands in.
        itimerspec spec{};
        spec.it_value = toTimespec(std::max<qint64>(ns, 1));
        timerfd_settime(fd_, TFD_TIMER_ABSTIME, &spec, nullptr);
    }

    void cancel() {
        fallback_.stop();
        if (fd_ < 0)
            return;
        const itimerspec off{};
        timerfd_settime(fd_, 0, &off, nullptr);
    }

private:
    // The timerfd, made when first needed so that the event loop exists by
    // then. Should the system refuse one, the clock runs on a precise Qt
    // timer instead, a millisecond or two less exact.
    bool open() {
        if (fd_ >= 0)
            return true;
        if (failed_)
            return false;
        fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (fd_ < 0) {
            failed_ = true;
            qWarning("Glimdora: no timerfd (%s); the clock runs on a Qt timer",
                     std::strerror(errno));
            return false;
        }
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { expired(); });
        return true;
    }

    void expired() {
        std::uint64_t count = 0;
        // Nothing to read when the alarm was set again after it went off.
        if (::read(fd_, &count, sizeof count) != sizeof count)
            return;
        onAlarm_();
    }

    std::function<void()> onAlarm_;
    int fd_ = -1;
    bool failed_ = false;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer fallback_;
};

MonotonicAlarm::MonotonicAlarm(std::function<void()> onAlarm)
    : impl_(std::make_unique<Impl>(std::move(onAlarm))) {}

MonotonicAlarm::~MonotonicAlarm() = default;

qint64 MonotonicAlarm::nowNs() const {
    return impl_->nowNs();
}

void MonotonicAlarm::setAt(qint64 ns) {
    impl_->setAt(ns);
}

void MonotonicAlarm::cancel() {
    impl_->cancel();
}

} // namespace ctl
