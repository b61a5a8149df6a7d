#include "tests/storm/StormProgram.h"

#include "controls/Beep.h"
#include "controls/TimerService.h"
#include "controls/VirtualTimerService.h"
#include "sim/ControlNames.h"
#include "sim/RecordingDesktop.h"
#include "sim/ScreenPlug.h"
#include "sound/SoundCues.h"
#include "ui/FMain.h"
#include "ui/FPereryv.h"
#include "ui/Program.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace glimdora::storm {

StormProgram::StormProgram(const QString& executablePath, std::function<qint64()> wallClock)
    : time_(std::make_unique<ctl::VirtualTimerService>()),
      desktop_(std::make_unique<sim::RecordingDesktop>()) {
    ctl::TimerService::install(time_.get());
    ctl::setBeepHandler([this] { ++beeps_; });
    program_ =
        std::make_unique<Program>(executablePath, desktop_.get(), nullptr, std::move(wallClock));
    program_->sound().setObserver([this](const QString&) { ++cues_; });
    names_ = std::make_unique<sim::ControlNames>(*program_);
    TFormMain& window = program_->mainWindow();
    window.show();
    QApplication::setActiveWindow(&window);
}

StormProgram::~StormProgram() {
    end();
    // The next program starts with the platform's own screens only.
    sim::unplugAllScreens();
    ctl::setBeepHandler({});
    ctl::TimerService::install(nullptr);
}

void StormProgram::end() {
    if (!program_)
        return;
    QObject watch;
    QTimer::singleShot(0, &watch, [this] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            messageAtEnd_ = box->text();
            box->reject();
        }
    });
    names_.reset();
    program_.reset();
}

TFormMain& StormProgram::main() const {
    return program_->mainWindow();
}

TFormPereryv& StormProgram::dialog() const {
    return program_->dialog();
}

} // namespace glimdora::storm
