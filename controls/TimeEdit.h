#pragma once

#include <QLineEdit>

#include <optional>

class QToolButton;

namespace ctl {

// A field for a time in whole seconds, shown as m:ss. It takes "m:ss",
// "m:" (whole minutes) or a plain number of seconds. In tenths its unit is
// a tenth of a second, shown as m:ss.t, and it also takes a tenth after the
// seconds ("0:45.3", "45,3"). Up and Down step one
// second, Page Up and Page Down ten, clamped into the range; so do the
// arrow buttons at its right edge and the mouse wheel (one second a notch),
// for an operator who only has the mouse. A typed time
// outside the range is brought to the nearest limit when the field is
// left; a text that is no time is refused there with a beep and the field
// shows its last valid value again. Keys that cannot be part of a time are
// refused with a beep as they are typed. Enter is left to the window (its
// default button).
class TimeEdit : public QLineEdit {
    Q_OBJECT
public:
    TimeEdit(int minSeconds, int maxSeconds, QWidget* parent);

    // Whether the unit of the range and the value is a tenth of a second
    // rather than a second; the range and the value are converted.
    void setTenths(bool tenths);
    bool tenths() const { return tenths_; }

    // The range, and the value clamped into it; the text is rewritten.
    void setRange(int minValue, int maxValue);
    void setValue(qint64 value);
    int minValue() const { return min_; }
    int maxValue() const { return max_; }

    // The time typed, brought into the range, or the last valid value
    // while the text is no time.
    int value() const;

    // What leaving the field does: the text becomes the value as m:ss.
    void commit();

    // "m:ss" (seconds 00..59), "m:" or plain seconds; nothing for any
    // other text.
    static std::optional<qint64> parse(const QString& text);
    // The same in tenths, and with one digit of tenths after the seconds
    // and a point or a comma: "m:ss.t", "s.t".
    static std::optional<qint64> parseTenths(const QString& text);
    // A value as the field shows it: m:ss, or m:ss.t in tenths.
    static QString format(qint64 value, bool tenths);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void step(int seconds);

    bool tenths_ = false;
    int min_;
    int max_;
    int last_;
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace ctl
