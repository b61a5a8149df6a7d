#pragma once

#include "sound/CueOutput.h"

#include <QString>

#include <functional>
#include <memory>

namespace ctl {
class VirtualTimerService;
}

namespace glimdora {
class Desktop;
class MessageBoxes;
class Program;
} // namespace glimdora

namespace glimdora::sim {

class ControlNames;

// The whole program put together for a harness to drive, the one way the
// scenario runner, the storm tests and the benchmarks all set it up: the
// timer service in place before the first timer is made, beeps and cues
// handed to the harness, the main window shown and active, the controls
// found by name.
class ProgramHarness {
public:
    struct Options {
        // Virtual time, installed for the harness's life. Without it the
        // timers run on whatever service is installed.
        bool virtualTime = true;
        Desktop* desktop = nullptr;                // null: nothing is opened
        std::unique_ptr<CueOutput> cueOutput;      // null: the sound module
        MessageBoxes* messages = nullptr;          // null: Qt's message boxes
        std::function<void()> onBeep;              // null: beeps sound
        std::function<void(const QString&)> onCue; // each cue by its name
        // The journal's wall clock, in milliseconds since 1970 (UTC), and
        // its folder; empty: the system's clock, the per-user data folder.
        std::function<qint64()> wallClock;
        QString journalFolder;
    };

    ProgramHarness(const QString& executablePath, Options options);
    ~ProgramHarness();
    ProgramHarness(const ProgramHarness&) = delete;
    ProgramHarness& operator=(const ProgramHarness&) = delete;

    bool running() const { return program_ != nullptr; }
    // Ends the program as the end of the process does: the main window is
    // closed, which stores the settings, and goes with the dialog.
    void end();

    // Only with virtual time.
    ctl::VirtualTimerService& time() const { return *time_; }
    Program& program() const { return *program_; }
    const ControlNames& names() const { return *names_; }

private:
    std::unique_ptr<ctl::VirtualTimerService> time_;
    bool beeps_ = false;
    std::unique_ptr<Program> program_;
    std::unique_ptr<ControlNames> names_;
};

} // namespace glimdora::sim
