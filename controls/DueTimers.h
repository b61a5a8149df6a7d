#pragma once

#include <QtGlobal>

#include <optional>
#include <vector>

namespace ctl {

class Timer;

// The timers a service has armed, each with the due time of its next tick.
// They are handed out in the order they fall due; timers due at the same
// moment in the order they were started. Both timer services share it, so
// real time and virtual time agree on that order.
class DueTimers {
public:
    struct Entry {
        Timer* timer;
        qint64 dueMs;
    };

    // Replaces the timer's earlier entry, if any.
    void arm(Timer* timer, qint64 dueMs);
    void disarm(Timer* timer);

    // Removes and returns the first timer due at or before `upToMs`.
    std::optional<Entry> takeDue(qint64 upToMs);
    std::optional<qint64> earliestDue() const;
    int count() const { return static_cast<int>(entries_.size()); }

private:
    std::vector<Entry> entries_;
};

} // namespace ctl
