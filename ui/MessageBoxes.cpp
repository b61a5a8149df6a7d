#include "ui/MessageBoxes.h"

#include <algorithm>

#include <QEvent>
#include <QMessageBox>
#include <QPushButton>

namespace glimdora {

namespace {

// Keeps a box over the middle of its parent's window while it is open,
// also when the window is placed only after the box showed (a window
// manager places a window just shown a moment later), and never off the
// top or left of the screen.
class CentreOver : public QObject {
public:
    CentreOver(QWidget* box, QWidget* parent) : QObject(box), box_(box), window_(parent->window()) {
        box_->installEventFilter(this);
        window_->installEventFilter(this);
    }
    ~CentreOver() override { window_->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((watched == box_ && type == QEvent::Show) ||
            (watched == window_ && (type == QEvent::Move || type == QEvent::Resize)))
            centre();
        return QObject::eventFilter(watched, event);
    }

private:
    void centre() {
        QRect mine = box_->frameGeometry();
        mine.moveCenter(window_->frameGeometry().center());
        box_->move(std::max(0, mine.left()), std::max(0, mine.top()));
    }

    QWidget* box_;
    QWidget* window_;
};

void centreOverParent(QMessageBox& box, QWidget* parent) {
    if (parent)
        new CentreOver(&box, parent);
}

void show(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    centreOverParent(box, parent);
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
    centreOverParent(box, parent);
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
