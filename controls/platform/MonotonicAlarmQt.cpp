// Elsewhere: Qt's precise timer is the best there is.
#include "controls/MonotonicAlarm.h"
#include "controls/platform/QtAlarm.h"

namespace ctl {

std::unique_ptr<MonotonicAlarm> MonotonicAlarm::create(std::function<void()> onAlarm) {
    return std::make_unique<QtAlarm>(std::move(onAlarm));
}

} // namespace ctl
