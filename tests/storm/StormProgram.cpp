/*
 * Builds the program inside a harness whose desktop and beep and cue callbacks lead back to this
 * object, hands out references into that harness, and ends the program at the latest on
 * destruction.
 */
#include "tests/storm/StormProgram.h"

#include "sim/ProgramHarness.h"
#include "sim/RecordingDesktop.h"
#include "ui/Program.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace glimdora::storm {

StormProgram::StormProgram(const QString& executablePath, MessageBoxes* messages,
                           std::function<qint64()> wallClock)
    : desktop_(std::make_unique<sim::RecordingDesktop>()) {
    sim::ProgramHarness::Options options;
    // A plain pointer: desktop_ is declared before harness_, so it outlives it.
    options.program.desktop = desktop_.get();
    options.program.messages = messages;
    options.program.wallClock = std::move(wallClock);
    options.onBeep = [this] { ++beeps_; };
    options.onCue = [this](const QString&) { ++cues_; };
    harness_ = std::make_unique<sim::ProgramHarness>(executablePath, std::move(options));
}

StormProgram::~StormProgram() {
    end();
    // Reset by hand because the counters the callbacks write are declared after harness_ and would
    // otherwise go first.
    harness_.reset();
}

bool StormProgram::running() const {
    return harness_->running();
}

void StormProgram::end() {
    if (!harness_->running())
        return;
    QObject watch;
    // Queued before the end begins, so it can fire inside a message box's own event loop; if no
    // loop runs, watch's destruction cancels it.
    QTimer::singleShot(0, &watch, [this] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            messageAtEnd_ = box->text();
            box->reject();
        }
    });
    harness_->end();
}

ctl::VirtualTimerService& StormProgram::time() const {
    return harness_->time();
}

Program& StormProgram::program() const {
    return harness_->program();
}

TFormMain& StormProgram::main() const {
    return harness_->program().mainWindow();
}

TFormPereryv& StormProgram::dialog() const {
    return harness_->program().dialog();
}

const sim::ControlNames& StormProgram::names() const {
    return harness_->names();
}

} // namespace glimdora::storm
