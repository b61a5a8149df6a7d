/*
 * Passes cues on to an output made by a shared library, which is looked for at the first play or
 * prepare. The search takes the first folder whose library loads and exports the maker function,
 * and its outcome, good or bad, is kept for later calls. After a failed search play returns false
 * and prepare does nothing.
 */
#include "sound/ModuleCueOutput.h"

#include "controls/Beep.h"
#include "generated/InstallPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace glimdora {

namespace {
using MakeOutput = CueOutput* (*)(void (*lateFailure)());
// The bare name: QLibrary adds the platform's own prefix and suffix.
const char* const moduleName = "glimdora-sound";
} // namespace

ModuleCueOutput::ModuleCueOutput(QStringList folders) : folders_(std::move(folders)) {}

// The module stays loaded to the end: the output made by it goes first.
ModuleCueOutput::~ModuleCueOutput() = default;

QStringList ModuleCueOutput::foldersFor(const QString& executablePath) {
    return {QFileInfo(executablePath).absolutePath(), QStringLiteral(GLIMDORA_MODULEDIR)};
}

bool ModuleCueOutput::load() {
    if (tried_)
        return output_ != nullptr;
    // Set before the search, so a failed one is not repeated and its warning appears once.
    tried_ = true;
    QStringList errors;
    for (const QString& folder : folders_) {
        auto library = std::make_unique<QLibrary>(QDir(folder).filePath(QLatin1String(moduleName)));
        if (!library->load()) {
            errors << library->errorString();
            continue;
        }
        const auto make =
            reinterpret_cast<MakeOutput>(library->resolve("glimdora_make_cue_output"));
        if (!make) {
            errors << library->errorString();
            continue;
        }
        output_.reset(make(&ctl::beep));
        library_ = std::move(library);
        return true;
    }
    qWarning("Glimdora: no sound module (%s), the cues sound as the beep:\n  %s", moduleName,
             qPrintable(errors.join(QStringLiteral("\n  "))));
    return false;
}

bool ModuleCueOutput::play(const QString& path) {
    return load() && output_->play(path);
}

void ModuleCueOutput::prepare(const QString& path) {
    if (load())
        output_->prepare(path);
}

} // namespace glimdora
