#include "sound/windows/PlaySoundOutput.h"

#include <QDir>

#include <windows.h>

#include <mmsystem.h>

namespace glimdora {

bool PlaySoundOutput::play(const QString& path) {
    // A file Windows cannot open or play must not bring its own default
    // sound on top of ours: when it answers false the caller beeps
    // (MessageBeep) instead.
    const QString native = QDir::toNativeSeparators(path);
    return PlaySoundW(reinterpret_cast<LPCWSTR>(native.utf16()), GetModuleHandleW(nullptr),
                      SND_FILENAME | SND_ASYNC | SND_NODEFAULT) != FALSE;
}

} // namespace glimdora
