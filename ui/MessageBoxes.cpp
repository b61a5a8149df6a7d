#include "ui/MessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>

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

void QtMessageBoxes::warning(QWidget* parent, const QString& title, const QString& text) {
    show(QMessageBox::Warning, parent, title, text);
}

void QtMessageBoxes::critical(QWidget* parent, const QString& title, const QString& text) {
    show(QMessageBox::Critical, parent, title, text);
}

bool QtMessageBoxes::question(QWidget* parent, const QString& title, const QString& text,
                              const QString& yes, const QString& no) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton* yesButton = box.addButton(yes, QMessageBox::YesRole);
    box.addButton(no, QMessageBox::NoRole);
    box.setDefaultButton(yesButton);
    box.exec();
    return box.clickedButton() == yesButton;
}

void QtMessageBoxes::notice(QWidget* parent, const QString& name, const QString& title,
                            const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

} // namespace glimdora
