#include "controls/ComboBox.h"

namespace ctl {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::activated, this, [this] { Q_EMIT changed(this); });
    connect(this, &QComboBox::currentIndexChanged, this, &ComboBox::itemIndexChanged);
}

void ComboBox::setItemIndex(int index) {
    if (index == currentIndex())
        return;
    {
        const QSignalBlocker block(this);
        setCurrentIndex(index);
    }
    Q_EMIT itemIndexChanged();
}

} // namespace ctl
