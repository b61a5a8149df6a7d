#pragma once

#include "engine/MatchControls.h"

#include <QObject>

namespace glimdora {

class Intermission;
class MatchClock;
class Scores;

// The whole match engine on the window's controls: it connects every
// button, timer and field to its handler.
class Match : public QObject {
    Q_OBJECT
public:
    Match(const MatchControls& controls, QObject* parent);

    MatchClock& clock() const { return *clock_; }
    Scores& scores() const { return *scores_; }
    Intermission& intermission() const { return *intermission_; }
    const MatchControls& controls() const { return c_; }

private:
    MatchControls c_;
    MatchClock* clock_;
    Scores* scores_;
    Intermission* intermission_;
};

} // namespace glimdora
