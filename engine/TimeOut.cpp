#include "engine/TimeOut.h"

#include "controls/Beep.h"
#include "controls/Button.h"
#include "controls/Label.h"
#include "controls/ModalForm.h"
#include "controls/Panel.h"
#include "controls/Props.h"
#include "controls/Timer.h"
#include "engine/FormatClock.h"
#include "engine/Horn.h"

#include <QLineEdit>

#include <algorithm>

namespace glimdora {

TimeOut::TimeOut(const MatchControls& controls, QObject* parent)
    : QObject(parent), c_(controls), length_(rules::kTimeOutSeconds.start) {}

int TimeOut::left() const {
    return ctl::tag(c_.TimerAuszeit);
}

void TimeOut::setLength(int seconds) {
    length_ = std::clamp(seconds, rules::kTimeOutSeconds.min, rules::kTimeOutSeconds.max);
}

bool TimeOut::start(int team) {
    const bool stopped = !c_.TimerGame->isEnabled() && !c_.Timer5sek->isEnabled() &&
                         !c_.TimerPereryv->isEnabled() && !c_.FormPereryv->isVisible();
    if (team < 1 || team > 2 || !stopped || team_ != 0 || used(team)) {
        ctl::beep();
        return false;
    }
    team_ = team;
    used_[size_t(team - 1)] = true;
    ctl::setTag(c_.TimerAuszeit, length_);
    show();
    c_.TimerAuszeit->setEnabled(true);
    Q_EMIT changed();
    return true;
}

ctl::Button* TimeOut::standIn() const {
    // Ready: Pause cannot be pressed; paused: Start cannot.
    return c_.bStart->isEnabled() ? c_.bMatchPause : c_.bStart;
}

void TimeOut::show() {
    const QString name = team_ == 1 ? c_.TeamName1->text() : c_.TeamName2->text();
    c_.LabelTimePeriod->hide();
    c_.LabelTimeFull->hide();
    c_.Panel2Labels->setCaption(FormatClock(left()));
    ctl::setHint(c_.Panel2Labels, QStringLiteral("Auszeit %1").arg(name), true);
    hidden_ = standIn();
    hidden_->hide();
    place();
    c_.bAuszeitEnde->show();
    focusControl(c_.bAuszeitEnde);
}

void TimeOut::place() {
    if (hidden_)
        c_.bAuszeitEnde->setGeometry(hidden_->geometry());
}

void TimeOut::TimerAuszeitTimer(QObject*) {
    ctl::setTag(c_.TimerAuszeit, left() - 1);
    c_.Panel2Labels->setCaption(FormatClock(left()));
    if (left() <= 0)
        end(true);
}

void TimeOut::bAuszeitEndeClick(QObject*) {
    if (team_ != 0)
        end(false);
}

void TimeOut::endBeforePlay(QObject*) {
    if (team_ != 0)
        end(false);
}

void TimeOut::end(bool horn) {
    c_.TimerAuszeit->setEnabled(false);
    ctl::setTag(c_.TimerAuszeit, 0);
    team_ = 0;
    c_.bAuszeitEnde->hide();
    if (hidden_)
        hidden_->show();
    hidden_ = nullptr;
    c_.Panel2Labels->setCaption(QString());
    ctl::setHint(c_.Panel2Labels, QString(), true);
    c_.LabelTimePeriod->show();
    c_.LabelTimeFull->show();
    focusControl(c_.bStart->isEnabled() ? c_.bStart : c_.bMatchPause);
    Q_EMIT changed();
    if (horn && c_.horn)
        c_.horn->sound();
}

void TimeOut::bNewClick(QObject*) {
    if (team_ != 0)
        end(false);
    used_ = {};
    Q_EMIT changed();
}

void TimeOut::restore(int team, int left, bool used1, bool used2) {
    if (team_ != 0)
        end(false);
    used_ = {used1, used2};
    if (team == 1 || team == 2) {
        team_ = team;
        ctl::setTag(c_.TimerAuszeit, std::clamp(left, 1, rules::kTimeOutSeconds.max));
        show();
        c_.TimerAuszeit->setEnabled(true);
    }
    Q_EMIT changed();
}

} // namespace glimdora
