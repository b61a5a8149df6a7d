#include "controls/ModalForm.h"

#include <QKeyEvent>

namespace ctl {

ModalForm::ModalForm(QWidget* parent) : QDialog(parent) {
    setModal(true);
}

bool ModalForm::showModal() {
    return exec() == QDialog::Accepted;
}

void ModalForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace ctl
