#pragma once

#include "sim/ProgramHarness.h"
#include "sim/RecordingMessageBoxes.h"

#include <memory>

// The whole program for the journal's tests: its journal in the folder
// given, its wall clock standing at one moment, its message boxes recorded
// (each question answered "Nein"), its window shown.
inline std::unique_ptr<glimdora::sim::ProgramHarness>
startJournalProgram(const QString& settingsKey, const QString& folder,
                    glimdora::sim::RecordingMessageBoxes& messages) {
    messages.shown.clear();
    auto options = glimdora::sim::ProgramHarness::Options::forTest();
    options.program.wallClock = [] { return qint64(1797365708000); };
    options.program.journalFolder = folder;
    options.program.messages = &messages;
    return std::make_unique<glimdora::sim::ProgramHarness>(settingsKey, std::move(options));
}
