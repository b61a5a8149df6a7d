#include "FieldWindow.h"
#include "controls/Beep.h"
#include "controls/SpinEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <limits>
#include <memory>

using ctl::SpinEdit;

namespace {

// A window with the period length field (1..60, two characters).
struct Window : FieldWindow<SpinEdit> {
    Window()
        : FieldWindow(
              [](QWidget* parent) {
                  auto* f = new SpinEdit(1, 60, 20, parent);
                  f->setMaxLength(2);
                  return f;
              },
              [](SpinEdit* f) { return f->editor(); }, 60) {}
};

} // namespace

class TestSpinEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedValueCountsAsTypedUntilLeft_data();
    void typedValueCountsAsTypedUntilLeft();
    void setFromCodeIsClamped();
    void changeSignalFollowsTheText();
    void refusedKeysBeep();
    void arrowKeysStepAndClamp();
    void extremeTypedNumbersDoNotOverflow();
    void enteringWithTheKeyboardSelectsTheText();
};

void TestSpinEdit::typedValueCountsAsTypedUntilLeft_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("readBefore");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<int>("readAfter");
    QTest::newRow("in range") << "15" << 15 << "15" << 15;
    QTest::newRow("above") << "99" << 99 << "60" << 60;
    QTest::newRow("zero") << "0" << 0 << "1" << 1;
    QTest::newRow("negative") << "-5" << -5 << "1" << 1;
    QTest::newRow("plus sign") << "+7" << 7 << "+7" << 7;
    QTest::newRow("leading zero") << "05" << 5 << "05" << 5;
    QTest::newRow("three digits cut to two") << "123" << 12 << "12" << 12;
    // Not whole numbers: read as the minimum, left as they are.
    QTest::newRow("empty") << "" << 1 << "" << 1;
    QTest::newRow("lone minus") << "-" << 1 << "-" << 1;
    QTest::newRow("decimal") << "5." << 1 << "5." << 1;
    QTest::newRow("two signs") << "--" << 1 << "--" << 1;
}

void TestSpinEdit::typedValueCountsAsTypedUntilLeft() {
    QFETCH(QString, typed);
    QFETCH(int, readBefore);
    QFETCH(QString, textAfter);
    QFETCH(int, readAfter);
    Window w;
    w.type(typed);
    QCOMPARE(w.field->value(), readBefore);
    w.leave();
    QCOMPARE(w.field->text(), textAfter);
    QCOMPARE(w.field->value(), readAfter);
    QCOMPARE(w.beeps, 0);
}

void TestSpinEdit::setFromCodeIsClamped() {
    Window w;
    w.field->setValue(75);
    QCOMPARE(w.field->text(), QStringLiteral("60"));
    w.field->setValue(-3);
    QCOMPARE(w.field->text(), QStringLiteral("1"));
    // Also while the field holds a typed value outside the range.
    w.type("99");
    w.field->setValue(30);
    QCOMPARE(w.field->value(), 30);
}

void TestSpinEdit::changeSignalFollowsTheText() {
    Window w;
    QSignalSpy changed(w.field, &SpinEdit::changed);
    w.field->setValue(25);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).value<QObject*>(), w.field);
    // The same value again: the text does not change, no signal.
    w.field->setValue(25);
    QCOMPARE(changed.size(), 1);
    // Clamped onto the value it has: no signal either.
    w.field->setValue(60);
    w.field->setValue(99);
    QCOMPARE(changed.size(), 2);
    // Typed: one signal per change of the text (the selection replaced by
    // "9", then "99").
    changed.clear();
    w.type("99");
    QCOMPARE(changed.size(), 2);
    // Leaving clamps it: one more.
    w.leave();
    QCOMPARE(changed.size(), 3);
    // Leaving with a value in range changes nothing.
    w.type("12");
    changed.clear();
    w.leave();
    QCOMPARE(changed.size(), 0);
}

void TestSpinEdit::refusedKeysBeep() {
    Window w;
    w.type("12");
    QSignalSpy changed(w.field, &SpinEdit::changed);
    for (const char* refused : {"a", "x", " ", "*", "#"}) {
        QTest::keyClick(w.field->editor(), refused[0]);
    }
    QTest::keyClick(w.field->editor(), Qt::Key_Return);
    QTest::keyClick(w.field->editor(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(w.beeps, 7);
    QCOMPARE(w.field->text(), QStringLiteral("12"));
    QCOMPARE(changed.size(), 0);
    // Control keys and signs are taken without a beep.
    QTest::keyClick(w.field->editor(), Qt::Key_Backspace);
    QTest::keyClick(w.field->editor(), Qt::Key_Home);
    QTest::keyClick(w.field->editor(), '-');
    QCOMPARE(w.field->text(), QStringLiteral("-1"));
    QCOMPARE(w.beeps, 7);
}

void TestSpinEdit::arrowKeysStepAndClamp() {
    Window w;
    w.field->setValue(59);
    w.field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.field->editor(), Qt::Key_Up);
    QCOMPARE(w.field->text(), QStringLiteral("60"));
    QSignalSpy changed(w.field, &SpinEdit::changed);
    QTest::keyClick(w.field->editor(), Qt::Key_Up);
    QCOMPARE(w.field->text(), QStringLiteral("60"));
    QCOMPARE(changed.size(), 0);
    // From a typed value outside the range the step is clamped at once.
    w.type("99");
    QTest::keyClick(w.field->editor(), Qt::Key_Down);
    QCOMPARE(w.field->text(), QStringLiteral("60"));
    w.type("");
    QTest::keyClick(w.field->editor(), Qt::Key_Down);
    QCOMPARE(w.field->text(), QStringLiteral("1"));
    QTest::keyClick(w.field->editor(), Qt::Key_Up);
    QCOMPARE(w.field->text(), QStringLiteral("2"));
    // A disabled field does not step.
    w.field->setEnabled(false);
    QTest::keyClick(w.field->editor(), Qt::Key_Up);
    QCOMPARE(w.field->text(), QStringLiteral("2"));
    QCOMPARE(w.beeps, 0);
}

void TestSpinEdit::extremeTypedNumbersDoNotOverflow() {
    // The period number field takes any number of characters.
    QWidget window;
    auto* field = new SpinEdit(1, 4, 1, &window);
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus(Qt::TabFocusReason);
    field->editor()->setText(QString::number(std::numeric_limits<int>::max()));
    QCOMPARE(field->value(), std::numeric_limits<int>::max());
    QTest::keyClick(field->editor(), Qt::Key_Up);
    QCOMPARE(field->text(), QStringLiteral("4"));
    field->editor()->setText(QString::number(std::numeric_limits<int>::min()));
    QTest::keyClick(field->editor(), Qt::Key_Down);
    QCOMPARE(field->text(), QStringLiteral("1"));
    // Beyond int: not a whole number the field can hold, so the minimum.
    field->editor()->setText(QStringLiteral("99999999999"));
    QCOMPARE(field->value(), 1);
}

void TestSpinEdit::enteringWithTheKeyboardSelectsTheText() {
    Window w;
    w.other->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.other, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w.field->editor());
    QTest::keyClick(w.field->editor(), '7');
    QCOMPARE(w.field->text(), QStringLiteral("7"));
}

QTEST_MAIN(TestSpinEdit)
#include "tst_spinedit.moc"
