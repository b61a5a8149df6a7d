#pragma once

#include <QComboBox>

namespace ctl {

// A drop-down list with an item index. The change signal comes only when
// the user picks an item, not when the index is set from code.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent);

    int itemIndex() const { return currentIndex(); }
    void setItemIndex(int index);

Q_SIGNALS:
    void changed(QObject* sender);
    // Whenever the index changes, by the user or from code.
    void itemIndexChanged();
};

} // namespace ctl
