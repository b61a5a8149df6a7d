#include "ui/MessageBoxes.h"

#include <QMessageBox>

namespace glimdora {

namespace {
void show(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}
} // namespace

void QtMessageBoxes::information(QWidget* parent, const QString& title, const QString& text) {
    show(QMessageBox::Information, parent, title, text);
}

void QtMessageBoxes::critical(QWidget* parent, const QString& title, const QString& text) {
    show(QMessageBox::Critical, parent, title, text);
}

} // namespace glimdora
