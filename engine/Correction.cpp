#include "engine/Correction.h"

#include "controls/Button.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "controls/Props.h"
#include "controls/SpinEdit.h"
#include "controls/Timer.h"
#include "engine/FormatClock.h"
#include "engine/MatchClock.h"
#include "engine/PenaltySlot.h"

#include <algorithm>

namespace glimdora {

Correction::Correction(const MatchControls& controls, const MatchClock& clock, QObject* parent)
    : QObject(parent), c_(controls), clock_(clock) {
    for (int i = 0; i < 6; ++i) {
        PenaltySlot* slot = c_.slots[i];
        connect(slot, &PenaltySlot::releasedByGoal, this,
                [this, i](int secondsLeft) { released_[i] = secondsLeft; });
        connect(slot, &PenaltySlot::started, this, [this, i] { released_[i].reset(); });
    }
    // A released penalty belongs to its period.
    connect(c_.bStart, &ctl::Button::activated, this, &Correction::forgetAll);
    connect(c_.bStop, &ctl::Button::activated, this, &Correction::forgetAll);
}

void Correction::forgetAll() {
    released_.fill(std::nullopt);
}

bool Correction::allowed() const {
    return ctl::tag(c_.bMatchPause) == 1 && !c_.TimerGame->isEnabled();
}

int Correction::periodMax() const {
    return std::max(1, c_.sePeriodTime->value() * 60);
}

int Correction::slotMax(int slot) const {
    return c_.slots[slot]->fullSeconds();
}

std::optional<int> Correction::released(int slot) const {
    if (c_.slots[slot]->active())
        return std::nullopt;
    return released_[slot];
}

Correction::Values Correction::current() const {
    Values v;
    v.periodLeft = clock_.PeriodLeft();
    for (int i = 0; i < 6; ++i)
        if (c_.slots[i]->active())
            v.slotLeft[i] = c_.slots[i]->secondsLeft();
    return v;
}

void Correction::apply(const Values& values) {
    if (!allowed())
        return;
    ctl::setTag(c_.PanelTime, std::clamp(values.periodLeft, 1, periodMax()));
    c_.LabelTimePeriod->setCaption(FormatClock(clock_.PeriodLeft()));
    c_.LabelTimeFull->setCaption(FormatClock(clock_.gameTime()));
    for (int i = 0; i < 6; ++i) {
        PenaltySlot* slot = c_.slots[i];
        if (slot->active() && values.slotLeft[i]) {
            slot->correct(std::clamp(*values.slotLeft[i], 1, slotMax(i)));
        } else if (values.resume[i] && released(i)) {
            slot->resume(std::clamp(*released(i), 1, slotMax(i)));
            released_[i].reset();
        }
    }
}

} // namespace glimdora
