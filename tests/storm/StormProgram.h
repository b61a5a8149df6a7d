#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace ctl {
class VirtualTimerService;
}

namespace glimdora {
class MessageBoxes;
class Program;
class TFormMain;
class TFormPereryv;
} // namespace glimdora

namespace glimdora::sim {
class ControlNames;
class ProgramHarness;
class RecordingDesktop;
} // namespace glimdora::sim

namespace glimdora::storm {

// The whole program on virtual time, put together as the scenario runner
// does (sim::ProgramHarness): beeps and cues counted, the desktop replaced
// by a recorder, the main window shown and active. Without messages the
// message boxes are Qt's.
class StormProgram {
public:
    // The journal reads the wall clock given, else the system's.
    explicit StormProgram(const QString& executablePath, MessageBoxes* messages = nullptr,
                          std::function<qint64()> wallClock = {});
    ~StormProgram();
    StormProgram(const StormProgram&) = delete;
    StormProgram& operator=(const StormProgram&) = delete;

    bool running() const;
    // Destroys the program as the end of the process does: the main window
    // is closed, storing the settings, and takes the dialog with it. A
    // message box shown on the way (a failed save) would wait for a person;
    // it is read and taken down.
    void end();
    QString messageAtEnd() const { return messageAtEnd_; }

    ctl::VirtualTimerService& time() const;
    Program& program() const;
    TFormMain& main() const;
    TFormPereryv& dialog() const;
    const sim::ControlNames& names() const;

    int beeps() const { return beeps_; }
    int cues() const { return cues_; }

private:
    std::unique_ptr<sim::RecordingDesktop> desktop_;
    std::unique_ptr<sim::ProgramHarness> harness_;
    QString messageAtEnd_;
    int beeps_ = 0;
    int cues_ = 0;
};

} // namespace glimdora::storm
