#include "sound/WavFile.h"

#include <QFile>
#include <QWaveDecoder>

namespace glimdora {

bool WavFile::isPlayable(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The same decoder the sound effect loads with. On a file all data is at
    // hand, so it has parsed the header by the time open() returns; a header
    // it rejects or that ends early leaves the format invalid.
    QWaveDecoder decoder(&file);
    if (!decoder.open(QIODevice::ReadOnly))
        return false;
    return decoder.audioFormat().isValid();
}

} // namespace glimdora
