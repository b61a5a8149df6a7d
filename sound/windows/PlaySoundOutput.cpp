#include "sound/windows/PlaySoundOutput.h"

#include <QDir>

#include <windows.h>

#include <mmsystem.h>

namespace glimdora {

bool PlaySoundOutput::play(const QString& path) {
    // Without SND_NODEFAULT Windows may play its own default sound for a file
    // it cannot open; when it answers false the caller beeps (MessageBeep).
    const QString native = QDir::toNativeSeparators(path);
    return PlaySoundW(reinterpret_cast<LPCWSTR>(native.utf16()), GetModuleHandleW(nullptr),
                      SND_FILENAME | SND_ASYNC) != FALSE;
}

} // namespace glimdora
