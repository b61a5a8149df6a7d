#pragma once

#include <QString>

namespace glimdora {

// Where a found cue file goes. The program plays it; the scenario runner
// only notes what would have been played.
class CueOutput {
public:
    virtual ~CueOutput() = default;

    // Starts the file playing and returns at once, replacing a cue still
    // playing. False when it cannot be played at all.
    virtual bool play(const QString& path) = 0;

    // Gets the file ready, so that a later play() starts without delay.
    virtual void prepare(const QString& path) { (void)path; }
};

} // namespace glimdora
