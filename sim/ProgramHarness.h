#pragma once

#include "ui/Program.h"

#include <QString>

#include <functional>
#include <memory>

namespace ctl {
class VirtualTimerService;
}

namespace glimdora::sim {

class ControlNames;

// The whole program put together for a harness to drive, the one way the
// scenario runner, the tests, the storm and the benchmarks all set it up:
// the timer service in place before the first timer is made, beeps and cues
// handed to the harness, the program started with its main window shown
// and active, the controls found by name.
class ProgramHarness {
public:
    struct Options {
        // Virtual time, installed for the harness's life. Without it the
        // timers run on whatever service is installed.
        bool virtualTime = true;
        // The program's own seams: desktop, cue output, message boxes, the
        // journal's clock and folder, the web server's address. Whether the
        // platform activates every window it shows is the harness's to say.
        Program::Options program;
        std::function<void()> onBeep;              // null: beeps sound
        std::function<void(const QString&)> onCue; // each cue by its name

        // A unit test's: on the timer service the test has installed, the
        // cues played nowhere (no sound module is loaded).
        static Options forTest();
    };

    ProgramHarness(const QString& executablePath, Options options);
    ~ProgramHarness();
    ProgramHarness(const ProgramHarness&) = delete;
    ProgramHarness& operator=(const ProgramHarness&) = delete;

    bool running() const { return program_ != nullptr; }
    // Ends the program as the end of the process does (Program::shutdown):
    // the main window is closed, which stores the settings, and goes with
    // the dialogs.
    void end(EndReason reason = EndReason::WindowClosed);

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
