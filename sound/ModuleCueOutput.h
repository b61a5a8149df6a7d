#pragma once

#include "sound/CueOutput.h"

#include <QStringList>

#include <memory>

class QLibrary;

namespace glimdora {

// Plays the cues through the sound module, which brings Qt Multimedia and
// the system's audio libraries with it. The module is loaded when the first
// cue is played or prepared, not at start-up: the window comes up sooner
// and a program with sound switched off never loads it. Without the module
// nothing can be played, and the cues fall back to the beep.
class ModuleCueOutput : public CueOutput {
public:
    // The folders the module is looked for in, in order.
    explicit ModuleCueOutput(QStringList folders);
    ~ModuleCueOutput() override;

    // The folder of the program at executablePath, then the folder the
    // module is installed to.
    static QStringList foldersFor(const QString& executablePath);

    bool play(const QString& path) override;
    void prepare(const QString& path) override;

    // Loads the module if that has not been tried yet; true once loaded.
    bool load();

private:
    QStringList folders_;
    bool tried_ = false;
    std::unique_ptr<QLibrary> library_;
    std::unique_ptr<CueOutput> output_;
};

} // namespace glimdora
