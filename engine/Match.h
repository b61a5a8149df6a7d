#pragma once

#include "engine/MatchControls.h"

#include <QObject>

namespace glimdora {

class Correction;
class Intermission;
class MatchClock;
class SnapshotSource;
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
    // What displays and stores read of the match.
    SnapshotSource& snapshot() const { return *snapshot_; }
    Correction& correction() const { return *correction_; }
    const MatchControls& controls() const { return c_; }

private:
    MatchControls c_;
    MatchClock* clock_;
    Scores* scores_;
    Intermission* intermission_;
    SnapshotSource* snapshot_;
    Correction* correction_;
};

} // namespace glimdora
