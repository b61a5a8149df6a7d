#pragma once

#include "sound/CueOutput.h"

namespace glimdora {

// Plays cue files through Windows' own sound call, by file name and
// asynchronously: the call returns at once, and a new cue cuts off one still
// playing. Windows needs nothing more for WAV files, so the program carries
// no media library there.
class PlaySoundOutput : public CueOutput {
public:
    bool play(const QString& path) override;
};

} // namespace glimdora
