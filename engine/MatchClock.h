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

Q_SIGNALS:
    // New game was pressed; the game it ends is still on the controls.
    void newGameStarting();

private:
    void playCue(QObject* sender);
    void setRunningColors();
    void setStoppedColors();

    const MatchControls& c_; // the match's one set
};

} // namespace glimdora
