#include "ui/HiddenMenu.h"

#include "controls/Button.h"
#include "controls/SpinEdit.h"
#include "ui/FMain.h"

#include <QAction>
#include <QApplication>

namespace glimdora {

HiddenMenu::HiddenMenu(TFormMain* form) : QObject(form), form_(form) {
    connect(addItem("mStart", QStringLiteral("Start"), QKeyCombination(Qt::Key_F5)), &QAction::triggered, this,
            &HiddenMenu::mStartClick);
    connect(addItem("mPause", QStringLiteral("Pause"), QKeyCombination(Qt::Key_F7)), &QAction::triggered, this,
            &HiddenMenu::mPauseClick);
    connect(addItem("mTor1", QStringLiteral("Tor1"), Qt::ALT | Qt::Key_1), &QAction::triggered,
            this, &HiddenMenu::mTor1Click);
    connect(addItem("mTor2", QStringLiteral("Tor2"), Qt::ALT | Qt::Key_2), &QAction::triggered,
            this, &HiddenMenu::mTor2Click);
    connect(addItem("Hilfe1", QStringLiteral("Hilfe"), QKeyCombination(Qt::Key_F1)), &QAction::triggered, form_,
            &TFormMain::Hilfe1Click);
}

QAction* HiddenMenu::addItem(const char* name, const QString& caption, QKeyCombination key) {
    auto* action = new QAction(caption, form_);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(QKeySequence(key));
    action->setShortcutContext(Qt::WindowShortcut);
    form_->addAction(action);
    return action;
}

void HiddenMenu::clickIfReachable(ctl::Button* button) {
    if (auto* field = qobject_cast<ctl::SpinEdit*>(QApplication::focusWidget()
                                                        ? QApplication::focusWidget()->parentWidget()
                                                        : nullptr))
        field->commit();
    if (QApplication::activeModalWidget() || !button->isVisible() || !button->isEnabled())
        return;
    button->clickInCode();
}

void HiddenMenu::mStartClick() {
    clickIfReachable(form_->bStart);
}

void HiddenMenu::mPauseClick() {
    clickIfReachable(form_->bMatchPause);
}

void HiddenMenu::mTor1Click() {
    clickIfReachable(form_->bGoal1);
}

void HiddenMenu::mTor2Click() {
    clickIfReachable(form_->bGoal2);
}

} // namespace glimdora
