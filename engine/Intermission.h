#pragma once

#include "engine/MatchControls.h"

#include <QObject>

namespace glimdora {

// What follows a period: three seconds' pause, the question for the
// intermission's length, and its countdown in the middle of the window.
class Intermission : public QObject {
    Q_OBJECT
public:
    Intermission(const MatchControls& controls, QObject* parent);

    void Timer5sekTimer(QObject* Sender);
    void TimerPereryvTimer(QObject* Sender);
    void bPereryvBreakClick(QObject* Sender);

    int IntermissionLeft() const;

    // The question for the intermission's length, and the countdown after
    // OK: what follows the delay once the period has advanced.
    void askLength();
    // The countdown of IntermissionLeft in the middle of the window, the
    // team areas locked.
    void showCountdown();

private:
    const MatchControls& c_; // the match's one set
};

} // namespace glimdora
