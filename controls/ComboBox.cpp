#include "controls/ComboBox.h"

namespace ctl {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::activated, this, [this] { Q_EMIT changed(this); });
}

void ComboBox::setItemIndex(int index) {
    const QSignalBlocker block(this);
    setCurrentIndex(index);
}

} // namespace ctl
