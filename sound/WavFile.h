#pragma once

#include <QString>

namespace glimdora {

// What the player can make of a file, known before it is handed over.
class WavFile {
public:
    // A WAV file whose header the player reads (RIFF/WAVE with a sample
    // format it supports). Reads only the header.
    static bool isPlayable(const QString& path);
};

} // namespace glimdora
