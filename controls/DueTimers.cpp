#include "controls/DueTimers.h"

#include "controls/Timer.h"

#include <algorithm>

namespace ctl {

namespace {
bool before(const DueTimers::Entry& a, const DueTimers::Entry& b) {
    if (a.dueMs != b.dueMs)
        return a.dueMs < b.dueMs;
    return a.timer->startOrder() < b.timer->startOrder();
}
} // namespace

void DueTimers::arm(Timer* timer, qint64 dueMs) {
    disarm(timer);
    entries_.push_back({timer, dueMs});
}

void DueTimers::disarm(Timer* timer) {
    std::erase_if(entries_, [timer](const Entry& e) { return e.timer == timer; });
}

std::optional<DueTimers::Entry> DueTimers::takeDue(qint64 upToMs) {
    const auto next = std::min_element(entries_.begin(), entries_.end(), before);
    if (next == entries_.end() || next->dueMs > upToMs)
        return std::nullopt;
    const Entry entry = *next;
    entries_.erase(next);
    return entry;
}

std::optional<qint64> DueTimers::earliestDue() const {
    const auto next = std::min_element(entries_.begin(), entries_.end(), before);
    if (next == entries_.end())
        return std::nullopt;
    return next->dueMs;
}

} // namespace ctl
