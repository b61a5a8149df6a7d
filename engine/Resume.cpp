#include "engine/Resume.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/Image.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "controls/Props.h"
#include "controls/SpinEdit.h"
#include "controls/Timer.h"
#include "engine/Intermission.h"
#include "engine/MatchRules.h"
#include "engine/PenaltySlot.h"

#include <QLineEdit>

#include <algorithm>

namespace glimdora {

namespace {

void resumeSlot(PenaltySlot& slot, const SlotSnapshot& s) {
    // The duration, and the slot reset to it as the list's handler does
    // when a person picks one (a choice from code tells no handler).
    slot.controls().seTimeStraf->setItemIndex(s.durationMinutes - rules::kPenaltyMinutes.min);
    slot.seTimeStrafChange(slot.controls().seTimeStraf);
    if (!s.active)
        return;
    // Activated as a click on the icon does with the clock stopped, then
    // the seconds that were left.
    slot.Image1Click(slot.controls().Image1);
    ctl::setTag(slot.controls().LabTimeStraf, s.secondsLeft);
    slot.controls().LabTimeStraf->setCaption(FormatClock(s.secondsLeft));
}

} // namespace

void resumeMatch(const MatchControls& c, Intermission& intermission, const MatchSnapshot& s,
                 qint64 secondsDown) {
    c.TeamName1->setText(s.team1);
    c.TeamName2->setText(s.team2);
    c.Goal1->setCaption(QString::number(s.score1));
    c.Goal2->setCaption(QString::number(s.score2));
    c.sePeriodTime->setValue(s.periodLength);
    c.sePeriod->setValue(s.period);
    ctl::setTag(c.TimerPereryv, s.intermissionLeft);
    for (size_t i = 0; i < c.slots.size(); ++i)
        resumeSlot(*c.slots[i], s.slots[i]);

    ctl::setTag(c.PanelTime, s.periodLeft);
    const bool going = s.clock != MatchSnapshot::Clock::Ready;
    if (going) {
        // Paused, as the Pause button leaves a running clock.
        c.bStart->setEnabled(false);
        ctl::setTag(c.bMatchPause, 1);
        c.bMatchPause->setText(QStringLiteral("Weiter"));
        c.bMatchPause->setEnabled(true);
        c.bStop->setEnabled(true);
        c.sePeriodTime->setEnabled(false);
        c.sePeriod->setEnabled(false);
        ctl::setFontColor(c.LabelTimePeriod, ctl::colors::silver);
        ctl::setFontColor(c.LabelTimeFull, ctl::colors::silver);
    } else {
        ctl::setFontColor(c.LabelTimePeriod, s.periodColor);
        ctl::setFontColor(c.LabelTimeFull, s.gameColor);
    }
    // The displays as they were: the period fields' handlers have written
    // them from the fields, which a running period had not done yet.
    c.LabelTimePeriod->setCaption(s.periodText);
    c.LabelTimeFull->setCaption(s.gameText);
    focusControl(going ? static_cast<QWidget*>(c.bMatchPause) : c.bStart);

    if (s.delay)
        c.Timer5sek->setEnabled(true);
    if (s.intermission) {
        const qint64 left = s.intermissionLeft - std::max<qint64>(secondsDown, 0);
        ctl::setTag(c.TimerPereryv, int(std::max<qint64>(left, 0)));
        // Used up while the program was down: over, as its last tick
        // leaves it.
        if (left > 0)
            intermission.showCountdown();
    }
    if (s.question)
        QMetaObject::invokeMethod(
            &intermission, [&intermission] { intermission.askLength(); }, Qt::QueuedConnection);
}

} // namespace glimdora
