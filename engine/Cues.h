#pragma once

#include <QString>

namespace glimdora {

// Where the clock commands hand their sound cue: the caption of the button
// that issued the command ("Start", "Pause", "Weiter", "Stopp").
class Cues {
public:
    virtual ~Cues() = default;
    virtual void PlayCue(const QString& name) = 0;
};

} // namespace glimdora
