#pragma once

#include <QDialog>

namespace ctl {

// A dialog shown modally that ends with OK or Cancel. Closing it in any
// other way (close box, Alt+F4) is Cancel; Escape has no binding. Timers
// keep firing while it is open.
class ModalForm : public QDialog {
    Q_OBJECT
public:
    explicit ModalForm(QWidget* parent);

    // True for OK.
    bool showModal();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace ctl
