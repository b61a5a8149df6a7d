#pragma once

#include "sound/CueOutput.h"

#include <QDateTime>

#include <functional>

#include <map>
#include <memory>

class QSoundEffect;

namespace glimdora {

// Plays cue files through Qt Multimedia. Each file stays loaded once used,
// and is loaded again only when it changes on disk, so a cue starts as soon
// as it is asked for. Built into the sound module, so that the program
// loads Qt Multimedia only when the first cue is played.
class SoundEffectOutput : public CueOutput {
public:
    // lateFailure is called when a cue already started turns out to be
    // unplayable.
    explicit SoundEffectOutput(std::function<void()> lateFailure);
    ~SoundEffectOutput() override;

    bool play(const QString& path) override;
    void prepare(const QString& path) override;

private:
    struct Loaded {
        QDateTime modified;
        std::unique_ptr<QSoundEffect> sample; // holds the decoded sound; never played
    };

    Loaded& load(const QString& path);

    std::function<void()> lateFailure_;
    std::map<QString, Loaded> loaded_;
    std::unique_ptr<QSoundEffect> playing_;
    QString playingPath_;
};

} // namespace glimdora
