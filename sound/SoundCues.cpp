#include "sound/SoundCues.h"

#include "controls/Beep.h"

namespace glimdora {

SoundCues::SoundCues(QStringList searchDirs) : dirs_(std::move(searchDirs)) {}

SoundCues::~SoundCues() = default;

void SoundCues::PlayCue(const QString& name) {
    if (observer_)
        observer_(name);
    if (!soundOn_ || name.isEmpty())
        return;
    ctl::beep();
}

} // namespace glimdora
