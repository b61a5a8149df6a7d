#include "controls/RealTimerService.h"
#include "ui/Desktop.h"
#include "ui/EndRequests.h"
#include "ui/Pictures.h"
#include "ui/Program.h"
#include "ui/platform/FontConfigPreload.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char* argv[]) {
    glimdora::platform::FontConfigPreload fonts;
    QApplication app(argc, argv);
    fonts.wait();
    // The installed desktop entry's id, so that docks and task bars match our
    // windows to the menu entry; the icon is the one the entry shows.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.eistakt.Glimdora"));
    QApplication::setWindowIcon(glimdora::pictures::windowIcon());
    ctl::RealTimerService time;
    ctl::TimerService::install(&time);
    glimdora::SystemDesktop desktop;
    glimdora::Program::Options options;
    options.desktop = &desktop;
    auto program = std::make_unique<glimdora::Program>(QApplication::applicationFilePath(),
                                                       std::move(options));
    program->start();
    // A shutdown, a logout or a signal ends the program as its close box
    // does, whatever is open: the settings are stored all the same.
    auto ends = std::make_unique<glimdora::EndRequests>(
        [&] { program->shutdown(glimdora::EndReason::SystemRequest); });
    const int status = app.exec();
    ends.reset(); // from here a signal ends the process at once
    // The window was closed (or the system's request has ended it already).
    program->shutdown(glimdora::EndReason::WindowClosed);
    program.reset();
    // Qt Multimedia's shared sound cache can deadlock in its static
    // destructor while a cue is still being decoded; with the settings
    // stored there is nothing left to do, so leave without running it.
    std::fflush(nullptr);
    std::_Exit(status);
}
