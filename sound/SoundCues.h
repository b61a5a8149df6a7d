#pragma once

#include "engine/Cues.h"
#include "sound/CueOutput.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

namespace glimdora {

// The sound cues: NAME.wav, looked for in the given folders in order; the
// first readable file of that name is played. A cue that cannot be played
// gives the default beep instead.
class SoundCues : public Cues {
public:
    // The cues found are handed to output: in the program the sound
    // module, in the scenario runner one that records instead of playing.
    SoundCues(QStringList searchDirs, std::unique_ptr<CueOutput> output);
    ~SoundCues() override;

    bool SoundOn() const { return soundOn_; }
    void setSoundOn(bool on) { soundOn_ = on; }

    void PlayCue(const QString& name) override;

    // Loads the named cues ahead of their first use (with sound on only),
    // right after the first cue has been played: the first cue brings up
    // the audio system, and start-up does not wait for it.
    void preload(const QStringList& names);

    // Told every name handed to PlayCue, before anything else happens.
    void setObserver(std::function<void(const QString&)> observer) {
        observer_ = std::move(observer);
    }

    // The file PlayCue would use for the name, or an empty string.
    QString find(const QString& name) const;

private:
    bool playable(const QString& path);
    void prepareWaiting();

    struct Checked {
        QDateTime modified;
        bool playable = false;
    };

    QStringList dirs_;
    bool soundOn_ = true;
    std::function<void(const QString&)> observer_;
    std::unique_ptr<CueOutput> output_;
    std::map<QString, Checked> checked_; // by path
    bool firstCueDone_ = false;
    QStringList waiting_; // to be prepared after the first cue
};

} // namespace glimdora
