#pragma once

#include "sound/CueOutput.h"

#include <QFileInfo>

#include <functional>

namespace glimdora::sim {

// Notes the file a cue would play, by its name, instead of playing it.
class RecordingCueOutput final : public CueOutput {
public:
    explicit RecordingCueOutput(std::function<void(const QString&)> record)
        : record_(std::move(record)) {}

    bool play(const QString& path) override {
        record_(QFileInfo(path).fileName());
        return true;
    }

private:
    std::function<void(const QString&)> record_;
};

} // namespace glimdora::sim
