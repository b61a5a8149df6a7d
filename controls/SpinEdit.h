#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace ctl {

// A numeric field with up and down buttons. A value set from code, by the
// buttons or by the arrow keys is clamped into the range; a typed one only
// when the field is left. Until then the value read is the typed whole
// number, also outside the range, and a text that is not a whole number
// (an empty field, a lone "-") reads as the minimum and is left as it is.
// Only digits, signs, the decimal separator and control keys can be typed;
// anything else, Enter included, is refused with a beep. The change signal
// comes on every change of the text and never when the text stays the same.
class SpinEdit : public QWidget {
    Q_OBJECT
public:
    SpinEdit(int minValue, int maxValue, int value, QWidget* parent);

    int value() const;
    // Wide, so that a step from a typed extreme value cannot overflow.
    void setValue(qint64 value);
    int minValue() const { return min_; }
    int maxValue() const { return max_; }

    QString text() const;
    void setMaxLength(int characters);

    // What leaving the field does: a number read outside the range is
    // brought into it. Called on focus-out, and before a shortcut acts.
    void commit();

    QLineEdit* editor() const { return edit_; }

Q_SIGNALS:
    void changed(QObject* sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool acceptsKey(const QKeyEvent* event) const;
    void step(int delta);
    void setText(const QString& text);

    int min_;
    int max_;
    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace ctl
