#pragma once

#include "engine/MatchControls.h"

#include <QObject>

namespace glimdora {

// The period clock: Start, Pause/Resume, Stop, New game and the tick, and
// the two period fields. Every command is a button's click handler and
// receives the button as sender, whether a person, a shortcut or the
// program clicked it.
class MatchClock : public QObject {
    Q_OBJECT
public:
    MatchClock(const MatchControls& controls, QObject* parent);

    void bStartClick(QObject* Sender);
    void bMatchPauseClick(QObject* Sender);
    void bStopClick(QObject* Sender);
    void bNewClick(QObject* Sender);
    void TimerGameTimer(QObject* Sender);
    void sePeriodTimeChange(QObject* Sender);
    void sePeriodChange(QObject* Sender);

    int PeriodLeft() const;
    // Computed, never stored: all earlier periods plus the part of this one played.
    qint64 gameTime() const;

    // No period under way: the clock neither runs nor is paused.
    bool ready() const;
    // Exact time: switched only while the clock is ready; false when
    // refused.
    bool exactTime() const;
    bool setExactTime(bool on);
    // The time left in the period, in microseconds: PeriodLeft's whole
    // seconds unless exact time is on.
    qint64 leftUs() const;
    // The tenths the countdown stands at, rounded up.
    qint64 periodTenths() const;
    // With exact time, puts the time left where the operator or a journal
    // says, and shows it.
    void setLeft(qint64 leftUs);

Q_SIGNALS:
    // New game was pressed; the game it ends is still on the controls.
    void newGameStarting();

private:
    void playCue(QObject* sender);
    void playCue(const QString& caption);
    void setRunningColors();
    void setStoppedColors();
    // PeriodLeft from the exact time, and the two time displays.
    void showLeft();
    // With exact time, the next tick at the countdown's next change.
    void aimTick();

    const MatchControls& c_; // the match's one set
    ExactTime& exact_;
    qint64 endUs_ = 0; // where in the play the period ends, with exact time
};

} // namespace glimdora
