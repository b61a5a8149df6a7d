#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace glimdora::storm {

class StormProgram;

// A broken promise: which rule (the same rule broken again has the same
// key), what was seen, and scenario lines that check what should have been.
struct Violation {
    QString key;
    QString text;
    QStringList expects;
};

// The promises the program keeps in every state: the clock is in exactly
// one state of its table, each penalty slot in one of its states, scores
// are whole numbers of at least 0, the intermission layout is on exactly
// while the intermission runs, a time-out runs only with the clock stopped
// and its team's one used, a player's number only on a running penalty,
// and every enabled timer is armed once.
class Invariants {
public:
    static std::optional<Violation> check(const StormProgram& program);
    // Right after a tick of the period clock: both time displays agree with
    // the period's seconds left and the game time.
    static std::optional<Violation> checkTick(const StormProgram& program);
};

} // namespace glimdora::storm
