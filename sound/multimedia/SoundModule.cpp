// The entry point of the sound module, looked up by name when the program
// loads the module.
#include "sound/multimedia/SoundEffectOutput.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT glimdora::CueOutput* glimdora_make_cue_output(void (*lateFailure)()) {
    return new glimdora::SoundEffectOutput(lateFailure);
}
