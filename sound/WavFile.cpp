#include "sound/WavFile.h"

#include <QFile>
#include <QtEndian>

namespace glimdora {

namespace {

// Integer samples; the player takes "unknown" (0) for them too.
constexpr quint16 formatUnknown = 0;
constexpr quint16 formatPcm = 1;
// Chunks before the sound data are small; a header larger than this is no
// cue file.
constexpr qint64 headerLimit = 1 << 20;

class Reader {
public:
    Reader(const QByteArray& bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}

    quint16 u16(qsizetype at) const {
        const auto* p = reinterpret_cast<const uchar*>(bytes_.constData() + at);
        return bigEndian_ ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p);
    }
    quint32 u32(qsizetype at) const {
        const auto* p = reinterpret_cast<const uchar*>(bytes_.constData() + at);
        return bigEndian_ ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
    }

private:
    const QByteArray& bytes_;
    bool bigEndian_;
};

// What the player decodes: 8, 16 and 32 bit integer samples. It would
// take 24 bit samples for 16 bit ones and play noise, so those are out.
// Float and extensible headers it refuses.
bool sampleFormatKnown(quint16 tag, quint16 bits) {
    return (tag == formatUnknown || tag == formatPcm) && (bits == 8 || bits == 16 || bits == 32);
}

} // namespace

bool WavFile::isPlayable(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.read(headerLimit);
    return headerPlayable(bytes);
}

bool WavFile::headerPlayable(const QByteArray& bytes) {
    if (bytes.size() < 12 || bytes.mid(8, 4) != "WAVE")
        return false;
    const QByteArray riff = bytes.left(4);
    if (riff != "RIFF" && riff != "RIFX")
        return false;
    const Reader read(bytes, riff == "RIFX");
    bool haveFormat = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = read.u32(at + 4);
        const qsizetype body = at + 8;
        // A header without sound data would play as silence.
        if (id == "data")
            return haveFormat;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > bytes.size())
                return false;
            const quint16 tag = read.u16(body);
            const quint16 channels = read.u16(body + 2);
            const quint32 rate = read.u32(body + 4);
            const quint16 bits = read.u16(body + 14);
            if (!sampleFormatKnown(tag, bits) || channels == 0 || rate == 0)
                return false;
            haveFormat = true;
        }
        // Chunks are padded to an even length.
        at = body + qint64(size) + (size & 1);
    }
    return false;
}

} // namespace glimdora
