#pragma once

#include "sound/CueOutput.h"

#include <QDateTime>

#include <map>
#include <memory>

class QSoundEffect;

namespace glimdora {

// Plays cue files through Qt Multimedia. Each file stays loaded once used,
// and is loaded again only when it changes on disk, so a cue starts as soon
// as it is asked for.
class SoundEffectOutput : public CueOutput {
public:
    SoundEffectOutput();
    ~SoundEffectOutput() override;

    bool play(const QString& path) override;
    void prepare(const QString& path) override;

private:
    struct Loaded {
        QDateTime modified;
        std::unique_ptr<QSoundEffect> sample; // holds the decoded sound; never played
    };

    Loaded& load(const QString& path);

    std::map<QString, Loaded> loaded_;
    std::unique_ptr<QSoundEffect> playing_;
    QString playingPath_;
};

} // namespace glimdora
