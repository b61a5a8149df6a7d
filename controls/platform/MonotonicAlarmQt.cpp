// Elsewhere: one precise Qt timer, aimed at the next whole millisecond at or
// after the time, so that it never goes off early.
#include "controls/MonotonicAlarm.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace ctl {

class MonotonicAlarm::Impl {
public:
    explicit Impl(std::function<void()> onAlarm) {
        clock_.start();
        shot_.setSingleShot(true);
        shot_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&shot_, &QTimer::timeout, std::move(onAlarm));
    }

    qint64 nowNs() const { return clock_.nsecsElapsed(); }

    void setAt(qint64 ns) {
        const qint64 waitNs = std::max<qint64>(0, ns - nowNs());
        shot_.start(static_cast<int>(std::min<qint64>((waitNs + 999999) / 1000000, INT_MAX)));
    }

    void cancel() { shot_.stop(); }

private:
    QElapsedTimer clock_;
    QTimer shot_;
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
