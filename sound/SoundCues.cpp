/*
 * Turns a cue name into a sound: the name is looked up as a file, the file's header is checked,
 * and the path goes to the output. Names given to preload wait in a list until PlayCue has dealt
 * with a first cue, and from then on are prepared at once.
 */
#include "sound/SoundCues.h"

#include "controls/Beep.h"
#include "sound/WavFile.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace glimdora {

SoundCues::SoundCues(QStringList searchDirs, std::unique_ptr<CueOutput> output)
    : dirs_(std::move(searchDirs)), output_(std::move(output)) {}

SoundCues::~SoundCues() = default;

QString SoundCues::find(const QString& name) const {
    const QString fileName = name + QStringLiteral(".wav");
    for (const QString& dir : dirs_) {
        const QFileInfo file(QDir(dir), fileName);
        if (file.isFile() && file.isReadable())
            return file.absoluteFilePath();
    }
    return {};
}

bool SoundCues::playable(const QString& path) {
    // The header is read again only when the file has changed.
    const QDateTime modified = QFileInfo(path).lastModified();
    auto it = checked_.find(path);
    if (it == checked_.end() || it->second.modified != modified)
        it = checked_.insert_or_assign(path, Checked{modified, WavFile::isPlayable(path)}).first;
    return it->second.playable;
}

void SoundCues::PlayCue(const QString& name) {
    if (observer_)
        observer_(name);
    if (!soundOn_ || name.isEmpty())
        return;
    const QString path = find(name);
    if (path.isEmpty() || !playable(path) || !output_->play(path))
        ctl::beep();
    // Set even when the beep had to stand in, so a failing first cue does not hold up the waiting
    // names.
    firstCueDone_ = true;
    prepareWaiting();
}

void SoundCues::preload(const QStringList& names) {
    if (!soundOn_)
        return;
    waiting_ << names;
    if (firstCueDone_)
        prepareWaiting();
}

void SoundCues::prepareWaiting() {
    // The list is emptied before the loop, so a name is not prepared again after the next cue.
    // Files missing or unplayable are passed over silently; the beep is left to PlayCue.
    const QStringList names = std::exchange(waiting_, {});
    for (const QString& name : names) {
        const QString path = find(name);
        if (!path.isEmpty() && playable(path))
            output_->prepare(path);
    }
}

} // namespace glimdora
