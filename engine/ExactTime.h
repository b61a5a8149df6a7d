#pragma once

#include <QObject>

namespace ctl {
class Timer;
} // namespace ctl

namespace glimdora {

// Exact time ("Genaue Zeit (Zehntel)"): the period clock and the penalties
// count the play itself instead of ticks, so that a Pause keeps the part of
// a second that had run. Play is the time the period clock (TimerGame) has
// been enabled, summed on its timer service's clock in microseconds. Each
// countdown keeps the moment of play at which it ends, which changes only
// with a command; what is left is that end less the play so far, and the
// ticks only show it. Off, the clock counts ticks as it always did.
class ExactTime : public QObject {
    Q_OBJECT
public:
    ExactTime(const ctl::Timer* TimerGame, QObject* parent);

    bool on() const { return on_; }
    // Whether it may be switched is the clock's to say (MatchClock).
    void setOn(bool on);

    // Microseconds of play so far.
    qint64 playedUs() const;
    bool playing() const;

    // How a countdown's text changes: every whole second, or every tenth
    // once a minute or less is left.
    enum class Steps { Seconds, TenthsInLastMinute };
    // Aims an enabled timer at the moment the countdown that ends at `endUs`
    // next shows another text (rounded up: the whole second or tenth below
    // what is left), and at every such moment after it. While play stands
    // still nothing changes, and nothing is aimed.
    void aim(ctl::Timer* timer, qint64 endUs, Steps steps) const;

Q_SIGNALS:
    void switched(bool on);

private:
    void follow();

    const ctl::Timer* game_;
    bool on_ = false;
    qint64 playedUs_ = 0; // until TimerGame was enabled last
    qint64 sinceUs_ = 0;  // when that was, on the service's clock
};

} // namespace glimdora
