#pragma once

#include "engine/Cues.h"

#include <QStringList>

#include <functional>

namespace glimdora {

// The sound cues: NAME.wav, looked for in the given folders in order.
class SoundCues : public Cues {
public:
    explicit SoundCues(QStringList searchDirs);
    ~SoundCues() override;

    bool SoundOn() const { return soundOn_; }
    void setSoundOn(bool on) { soundOn_ = on; }

    void PlayCue(const QString& name) override;

    // Told every name handed to PlayCue, before anything else happens.
    void setObserver(std::function<void(const QString&)> observer) {
        observer_ = std::move(observer);
    }

private:
    QStringList dirs_;
    bool soundOn_ = true;
    std::function<void(const QString&)> observer_;
};

} // namespace glimdora
