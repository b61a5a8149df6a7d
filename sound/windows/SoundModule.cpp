// The entry point of the sound module on Windows, looked up by name when the
// program loads the module. Failures show at once (PlaySoundW answers false),
// so there are no late ones to report.
#include "sound/windows/PlaySoundOutput.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT glimdora::CueOutput* glimdora_make_cue_output(void (*lateFailure)()) {
    (void)lateFailure;
    return new glimdora::PlaySoundOutput;
}
