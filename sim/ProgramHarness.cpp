#include "sim/ProgramHarness.h"

#include "controls/Beep.h"
#include "controls/TimerService.h"
#include "controls/VirtualTimerService.h"
#include "sim/ControlNames.h"
#include "sim/ScreenPlug.h"
#include "sound/SoundCues.h"
#include "ui/FMain.h"
#include "ui/Program.h"

#include <QApplication>

namespace glimdora::sim {

ProgramHarness::ProgramHarness(const QString& executablePath, Options options) {
    if (options.virtualTime) {
        time_ = std::make_unique<ctl::VirtualTimerService>();
        ctl::TimerService::install(time_.get());
    }
    if (options.onBeep) {
        ctl::setBeepHandler(std::move(options.onBeep));
        beeps_ = true;
    }
    program_ = std::make_unique<Program>(executablePath, options.desktop,
                                         std::move(options.cueOutput), std::move(options.wallClock),
                                         options.journalFolder, options.messages);
    if (options.onCue)
        program_->sound().setObserver(std::move(options.onCue));
    names_ = std::make_unique<ControlNames>(*program_);
    TFormMain& main = program_->mainWindow();
    main.show();
    QApplication::setActiveWindow(&main);
}

ProgramHarness::~ProgramHarness() {
    end();
    // The next program starts with the platform's own screens only.
    unplugAllScreens();
    if (beeps_)
        ctl::setBeepHandler({});
    if (time_)
        ctl::TimerService::install(nullptr);
}

void ProgramHarness::end() {
    names_.reset();
    program_.reset();
}

} // namespace glimdora::sim
