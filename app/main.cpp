#include "controls/RealTimerService.h"
#include "ui/Desktop.h"
#include "ui/FMain.h"
#include "ui/Pictures.h"
#include "ui/Program.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The installed desktop entry's id, so that docks and task bars match our
    // windows to the menu entry; the icon is the one the entry shows.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.eistakt.Glimdora"));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(glimdora::pictures::appIcon(size));
    QApplication::setWindowIcon(icon);
    ctl::RealTimerService time;
    ctl::TimerService::install(&time);
    glimdora::SystemDesktop desktop;
    glimdora::Program program(QApplication::applicationFilePath(), &desktop);
    program.mainWindow().show();
    return app.exec();
}
