#include "engine/MatchClock.h"

#include "controls/Button.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "controls/Props.h"
#include "controls/SpinEdit.h"
#include "controls/Timer.h"
#include "engine/Cues.h"
#include "engine/MatchRules.h"
#include "engine/PenaltySlot.h"

namespace glimdora {

MatchClock::MatchClock(const MatchControls& controls, QObject* parent)
    : QObject(parent), c_(controls) {}

int MatchClock::PeriodLeft() const {
    return ctl::tag(c_.PanelTime);
}

qint64 MatchClock::gameTime() const {
    const qint64 length = qint64(c_.sePeriodTime->value()) * 60;
    return length * (qint64(c_.sePeriod->value()) - 1) + (length - PeriodLeft());
}

void MatchClock::playCue(QObject* sender) {
    if (auto* button = qobject_cast<ctl::Button*>(sender); button && c_.cues)
        c_.cues->PlayCue(button->text());
}

void MatchClock::setRunningColors() {
    ctl::setFontColor(c_.LabelTimePeriod, ctl::colors::white);
    ctl::setFontColor(c_.LabelTimeFull, ctl::colors::yellow);
}

void MatchClock::setStoppedColors() {
    ctl::setFontColor(c_.LabelTimePeriod, ctl::colors::silver);
    ctl::setFontColor(c_.LabelTimeFull, ctl::colors::silver);
}

void MatchClock::bStartClick(QObject* Sender) {
    // Between the end of a period and the intermission question the clock
    // stays stopped: the question expects it so.
    if (c_.Timer5sek->isEnabled())
        return;
    ctl::setTag(c_.PanelTime, c_.sePeriodTime->value() * 60);
    c_.bStart->setEnabled(false);
    c_.bMatchPause->setEnabled(true);
    c_.bStop->setEnabled(c_.bMatchPause->isEnabled());
    c_.sePeriodTime->setEnabled(false);
    c_.sePeriod->setEnabled(false);
    setRunningColors();
    c_.TimerGame->setEnabled(true);
    for (PenaltySlot* slot : c_.slots)
        slot->followStart();
    // The cue after the clock: the first cue opens the audio device, which
    // takes milliseconds the period must not lose.
    playCue(Sender);
    focusControl(c_.bMatchPause);
}

void MatchClock::bMatchPauseClick(QObject* Sender) {
    playCue(Sender);
    const int paused = ctl::tag(Sender) ^ 1;
    ctl::setTag(Sender, paused);
    auto* button = qobject_cast<ctl::Button*>(Sender);
    if (paused == 1) {
        if (button)
            button->setText(QStringLiteral("Weiter"));
        c_.TimerGame->setEnabled(false);
        setStoppedColors();
    } else {
        if (button)
            button->setText(QStringLiteral("Pause"));
        c_.TimerGame->setEnabled(true);
        setRunningColors();
    }
    for (PenaltySlot* slot : c_.slots)
        slot->followPauseResume();
}

void MatchClock::bStopClick(QObject* Sender) {
    playCue(Sender);
    c_.TimerGame->setEnabled(false);
    setStoppedColors();
    ctl::setTag(c_.PanelTime, 0);
    c_.bMatchPause->setText(QStringLiteral("Pause"));
    ctl::setTag(c_.bMatchPause, 0);
    c_.bMatchPause->setEnabled(false);
    c_.sePeriodTime->setEnabled(true);
    c_.bStop->setEnabled(c_.bMatchPause->isEnabled());
    c_.sePeriod->setEnabled(true);
    c_.bStart->setEnabled(true);
    for (PenaltySlot* slot : c_.slots)
        slot->followStop();
}

void MatchClock::bNewClick(QObject*) {
    Q_EMIT newGameStarting();
    c_.bStop->clickInCode();
    c_.Goal1->setCaption(QStringLiteral("0"));
    c_.Goal2->setCaption(QStringLiteral("0"));
    c_.LabelTimeFull->setCaption(QStringLiteral("0:00"));
    c_.LabelTimePeriod->setCaption(FormatClock(c_.sePeriodTime->value() * 60));
    for (PenaltySlot* slot : c_.slots)
        slot->ResetSlot();
    setStoppedColors();
    c_.sePeriod->setValue(1);
}

void MatchClock::TimerGameTimer(QObject*) {
    ctl::setTag(c_.PanelTime, PeriodLeft() - 1);
    c_.LabelTimeFull->setCaption(FormatClock(gameTime()));
    c_.LabelTimePeriod->setCaption(FormatClock(PeriodLeft()));
    if (PeriodLeft() <= 0) {
        c_.bStop->clickInCode();
        c_.Timer5sek->setEnabled(true);
    }
}

void MatchClock::sePeriodTimeChange(QObject* Sender) {
    if (auto* field = qobject_cast<ctl::SpinEdit*>(Sender))
        c_.LabelTimePeriod->setCaption(FormatClock(field->value() * 60));
}

void MatchClock::sePeriodChange(QObject*) {
    c_.LabelTimeFull->setCaption(
        FormatClock(qint64(c_.sePeriodTime->value()) * (qint64(c_.sePeriod->value()) - 1) * 60));
    ctl::setHint(c_.sePeriod,
                 rules::isOvertime(c_.sePeriod->value()) ? QStringLiteral("Verläengerung")
                                                         : QString(),
                 true);
}

} // namespace glimdora
