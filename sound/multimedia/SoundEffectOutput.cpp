#include "sound/multimedia/SoundEffectOutput.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace glimdora {

SoundEffectOutput::SoundEffectOutput(std::function<void()> lateFailure)
    : lateFailure_(std::move(lateFailure)) {}

SoundEffectOutput::~SoundEffectOutput() = default;

SoundEffectOutput::Loaded& SoundEffectOutput::load(const QString& path) {
    const QDateTime modified = QFileInfo(path).lastModified();
    Loaded& slot = loaded_[path];
    if (slot.sample && slot.modified == modified)
        return slot;
    if (playingPath_ == path)
        playing_.reset(); // it still holds the old sound
    slot.modified = modified;
    slot.sample = std::make_unique<QSoundEffect>();
    slot.sample->setSource(QUrl::fromLocalFile(path)); // decoded in the background
    return slot;
}

void SoundEffectOutput::prepare(const QString& path) {
    // Asking for the device brings up the audio system now rather than at
    // the first cue.
    (void)QMediaDevices::defaultAudioOutput();
    load(path);
}

bool SoundEffectOutput::play(const QString& path) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    const Loaded& loaded = load(path);
    if (loaded.sample->status() == QSoundEffect::Error)
        return false;
    // A sound effect played more than a few times can fall silent on some
    // audio systems, so every cue gets a fresh one. It takes the sound
    // already decoded from the one kept loaded and starts at once; dropping
    // the previous one stops a cue still playing.
    playing_ = std::make_unique<QSoundEffect>();
    playingPath_ = path;
    QSoundEffect* effect = playing_.get();
    // Should the file turn out unreadable only now, the default sound stands
    // in for it, once.
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [this, effect] {
        if (effect->status() == QSoundEffect::Error) {
            QObject::disconnect(effect, &QSoundEffect::statusChanged, nullptr, nullptr);
            if (lateFailure_)
                lateFailure_();
        }
    });
    effect->setAudioDevice(device);
    effect->setSource(loaded.sample->source());
    effect->play();
    return true;
}

} // namespace glimdora
