#pragma once

#include <QByteArray>
#include <QString>

namespace glimdora {

// What the player can make of a file, known before it is handed over and
// without loading the player.
class WavFile {
public:
    // A WAV file whose header the player reads: RIFF/WAVE with a sample
    // format it plays (8, 16 or 32 bit integers), at least one channel, a
    // sample rate and sound data. Reads only the header.
    static bool isPlayable(const QString& path);
    // The same, for the file's first bytes.
    static bool headerPlayable(const QByteArray& bytes);
};

} // namespace glimdora
