#include "sim/ProgramHarness.h"

#include "controls/Beep.h"
#include "controls/TimerService.h"
#include "controls/VirtualTimerService.h"
#include "engine/Match.h"
#include "engine/SnapshotSource.h"
#include "sim/ControlNames.h"
#include "sim/RecordingCueOutput.h"
#include "sim/ScreenPlug.h"
#include "sound/SoundCues.h"
#include "ui/FMain.h"

#include <QApplication>
#include <qpa/qwindowsysteminterface.h>

namespace glimdora::sim {

ProgramHarness::Options ProgramHarness::Options::forTest() {
    Options options;
    options.virtualTime = false;
    options.program.cueOutput = std::make_unique<RecordingCueOutput>([](const QString&) {});
    return options;
}

ProgramHarness::ProgramHarness(const QString& executablePath, Options options) {
    if (options.virtualTime) {
        time_ = std::make_unique<ctl::VirtualTimerService>();
        ctl::TimerService::install(time_.get());
    }
    if (options.onBeep) {
        ctl::setBeepHandler(std::move(options.onBeep));
        beeps_ = true;
    }
    // Qt's offscreen platform makes every window it shows the active one, a
    // moment later; a window system does not.
    options.program.showingActivates =
        QGuiApplication::platformName() == QLatin1String("offscreen");
    options.program.moduleFolders.prepend(QStringLiteral(GLIMDORA_BUILD_MODULE_DIR));
    program_ = std::make_unique<Program>(executablePath, std::move(options.program));
    if (options.onCue)
        program_->sound().setObserver(std::move(options.onCue));
    names_ = std::make_unique<ControlNames>(*program_);
    // Between two ticks the real program is back in its event loop, which
    // tells what the tick changed: the record sees each tick as it would.
    if (time_)
        time_->setAfterFire([this] {
            if (program_)
                program_->mainWindow().match().snapshot().flush();
        });
    program_->start();
    // The window system exposes the window before anyone can click into it:
    // drawn, and its journal started, before the first line.
    QWindowSystemInterface::flushWindowSystemEvents();
    QApplication::setActiveWindow(&program_->mainWindow());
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

void ProgramHarness::end(EndReason reason) {
    if (time_)
        time_->setAfterFire({});
    if (program_)
        program_->shutdown(reason);
    names_.reset();
    program_.reset();
}

} // namespace glimdora::sim
