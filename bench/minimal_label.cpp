// The yardstick for start-up time and memory: the least a Qt Widgets
// program does to show one label.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Glimdora"));
    label.show();
    return app.exec();
}
