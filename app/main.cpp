#include "controls/RealTimerService.h"
#include "ui/Desktop.h"
#include "ui/FMain.h"
#include "ui/Program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ctl::RealTimerService time;
    ctl::TimerService::install(&time);
    glimdora::SystemDesktop desktop;
    glimdora::Program program(QApplication::applicationFilePath(), &desktop);
    program.mainWindow().show();
    return app.exec();
}
