#pragma once

#include "controls/ModalForm.h"

namespace ctl {
class Button;
class Label;
class SpinEdit;
} // namespace ctl

namespace glimdora {

// The small dialog that asks for the intermission's length in minutes.
class TFormPereryv : public ctl::ModalForm {
    Q_OBJECT
public:
    explicit TFormPereryv(QWidget* mainWindow);

    void bOKClick(QObject* Sender);
    void bCancelClick(QObject* Sender);

    ctl::Label* Label1;
    ctl::SpinEdit* sePereryv;
    ctl::Button* bOK;
    ctl::Button* bCancel;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QWidget* mainWindow_;
    bool placed_ = false;
    QWidget* lastFocus_ = nullptr;
};

} // namespace glimdora
