#include "engine/PenaltySlot.h"

#include "controls/ComboBox.h"
#include "controls/Image.h"
#include "controls/Label.h"
#include "controls/Props.h"
#include "controls/Timer.h"
#include "engine/MatchRules.h"

#include <limits>

namespace glimdora {

PenaltySlot::PenaltySlot(const SlotControls& controls, QObject* parent)
    : QObject(parent), c_(controls) {
    connect(c_.Image1, &ctl::Image::clicked, this, &PenaltySlot::Image1Click);
    connect(c_.seTimeStraf, &ctl::ComboBox::changed, this, &PenaltySlot::seTimeStrafChange);
    connect(c_.Timer1, &ctl::Timer::timeout, this, &PenaltySlot::Timer1Timer);
}

int PenaltySlot::durationMinutes() const {
    return rules::kPenaltyMinutes.min + c_.seTimeStraf->itemIndex();
}

int PenaltySlot::fullSeconds() const {
    return durationMinutes() * 60;
}

bool PenaltySlot::clockRunning() const {
    return c_.TimerGame->isEnabled();
}

bool PenaltySlot::active() const {
    return ctl::tag(c_.Image1) == 1;
}

int PenaltySlot::secondsLeft() const {
    return ctl::tag(c_.LabTimeStraf);
}

void PenaltySlot::ResetSlot() {
    ctl::setTag(c_.LabTimeStraf, fullSeconds());
    c_.LabTimeStraf->setCaption(FormatClock(secondsLeft()));
    c_.Timer1->setEnabled(false);
    c_.Image1->clear();
    c_.Image1->draw(c_.ImageList2, 0);
    ctl::setTag(c_.Image1, 0);
    c_.seTimeStraf->setEnabled(true);
}

void PenaltySlot::Image1Click(QObject*) {
    if (clockRunning())
        return;
    const int slotActive = ctl::tag(c_.Image1) ^ 1;
    ctl::setTag(c_.Image1, slotActive);
    c_.Image1->clear();
    c_.Image1->draw(c_.ImageList2, slotActive);
    if (slotActive == 0) {
        ResetSlot();
        return;
    }
    c_.seTimeStraf->setEnabled(false);
    ctl::setTag(c_.LabTimeStraf, fullSeconds());
    c_.Timer1->setEnabled(true);
    Q_EMIT started();
}

void PenaltySlot::correct(int secondsLeft) {
    ctl::setTag(c_.LabTimeStraf, secondsLeft);
    c_.LabTimeStraf->setCaption(FormatClock(secondsLeft));
}

void PenaltySlot::resume(int secondsLeft) {
    ctl::setTag(c_.Image1, 1);
    c_.Image1->clear();
    c_.Image1->draw(c_.ImageList2, 1);
    c_.seTimeStraf->setEnabled(false);
    correct(secondsLeft);
    followPauseResume();
}

void PenaltySlot::seTimeStrafChange(QObject*) {
    ResetSlot();
}

void PenaltySlot::Timer1Timer(QObject*) {
    if (!clockRunning())
        return;
    const int left = secondsLeft() - 1;
    ctl::setTag(c_.LabTimeStraf, left);
    c_.LabTimeStraf->setCaption(FormatClock(left));
    if (left < 1) {
        c_.Timer1->setEnabled(false);
        c_.Image1->draw(c_.ImageList2, 0);
        ctl::setTag(c_.Image1, 0);
        ResetSlot();
        c_.seTimeStraf->setEnabled(true);
    }
}

void PenaltySlot::followStart() {
    c_.Timer1->setEnabled(ctl::tag(c_.Image1) > 0);
}

void PenaltySlot::followPauseResume() {
    c_.Timer1->setEnabled(clockRunning() && ctl::tag(c_.Image1) > 0);
}

void PenaltySlot::followStop() {
    c_.Timer1->setEnabled(clockRunning() && secondsLeft() > 0);
}

void PenaltySlot::releaseOne(PenaltySlot& slot1, PenaltySlot& slot2) {
    PenaltySlot* candidate = nullptr;
    int least = std::numeric_limits<int>::max();
    if (slot1.active() && slot1.secondsLeft() < least) {
        candidate = &slot1;
        least = slot1.secondsLeft();
    }
    if (slot2.active() && slot2.secondsLeft() < least)
        candidate = &slot2;
    if (!candidate)
        return;
    const int left = candidate->secondsLeft();
    candidate->ResetSlot();
    Q_EMIT candidate->releasedByGoal(left);
}

} // namespace glimdora
