/*
 * Checks a field for times that takes typed text, keys, buttons and the wheel. The two parsers are
 * tested alone first, with tables of texts and the number each must give or its refusal. The other
 * tests drive a field in a window: text stays as typed until the field is left or stepped, then it
 * is brought into the range or gives way to the last valid value. The last test switches the field
 * between seconds and tenths, which changes the unit of its value and limits and the characters it
 * accepts.
 */
#include "FieldWindow.h"
#include "controls/Beep.h"
#include "controls/TimeEdit.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWidget>

using ctl::TimeEdit;

namespace {

// A window with a two-minute penalty field (0:01..2:00) holding 1:30.
struct Window : FieldWindow<TimeEdit> {
    // The 90 set here is the last valid value that refused texts fall back to, so the expected
    // 1:30 in the tests depends on it. The second function gives back the field itself, which
    // receives the key clicks directly.
    Window()
        : FieldWindow(
              [](QWidget* parent) {
                  auto* f = new TimeEdit(1, 120, parent);
                  f->setValue(90);
                  return f;
              },
              [](TimeEdit* f) { return f; }, 80) {}
};

} // namespace

// There is no shared state: each test builds its own window and starts again from 1:30 and no
// beeps.
class TestTimeEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void typedTimeIsSettledWhenLeft_data();
    void typedTimeIsSettledWhenLeft();
    void keysThatAreNoTimeBeep();
    void stepsClampAtTheLimits();
    void mouseSteps();
    void parseTenths_data();
    void parseTenths();
    void tenthsField();
};

// The parser knows nothing of a field's limits: 0 and 80:00 are times here, although the
// two-minute field would change both.
void TestTimeEdit::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("seconds"); // -1: no time
    QTest::newRow("m:ss") << "1:05" << qint64(65);
    QTest::newRow("minutes over 59") << "80:00" << qint64(4800);
    QTest::newRow("m: is whole minutes") << "2:" << qint64(120);
    QTest::newRow(":ss is seconds") << ":45" << qint64(45);
    QTest::newRow("plain seconds") << "90" << qint64(90);
    QTest::newRow("zero") << "0" << qint64(0);
    QTest::newRow("spaces around") << " 1:30 " << qint64(90);
    QTest::newRow("empty") << "" << qint64(-1);
    QTest::newRow("lone colon") << ":" << qint64(-1);
    QTest::newRow("one seconds digit") << "1:5" << qint64(-1);
    QTest::newRow("seconds over 59") << "1:60" << qint64(-1);
    QTest::newRow("two colons") << "1:2:3" << qint64(-1);
    QTest::newRow("sign") << "-5" << qint64(-1);
    QTest::newRow("letters") << "1:3a" << qint64(-1);
    QTest::newRow("too long") << "12345678" << qint64(-1);
}

void TestTimeEdit::parse() {
    QFETCH(QString, text);
    QFETCH(qint64, seconds);
    const auto parsed = TimeEdit::parse(text);
    // A valid time is not negative, since a sign is refused, so -1 can stand for "no time" without
    // being mistaken for a result.
    QCOMPARE(parsed.value_or(-1), seconds);
}

// A time outside the range is corrected silently, while a text that is no time costs one beep. So
// 3:00, 180 seconds, becomes 2:00 without a sound, but 1:75 brings back 1:30 with one.
void TestTimeEdit::typedTimeIsSettledWhenLeft_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<int>("beeps");
    QTest::newRow("in range, rewritten as m:ss") << "75"
                                                 << "1:15" << 0;
    QTest::newRow("above the limit") << "3:00"
                                     << "2:00" << 0;
    QTest::newRow("zero") << "0"
                          << "0:01" << 0;
    QTest::newRow("huge") << "9999999"
                          << "2:00" << 0;
    // No time: refused, the last valid value comes back.
    QTest::newRow("empty") << ""
                           << "1:30" << 1;
    QTest::newRow("seconds over 59") << "1:75"
                                     << "1:30" << 1;
    QTest::newRow("two colons") << "1:1:1"
                                << "1:30" << 1;
}

void TestTimeEdit::typedTimeIsSettledWhenLeft() {
    QFETCH(QString, typed);
    QFETCH(QString, textAfter);
    QFETCH(int, beeps);
    Window w;
    w.type(typed);
    // Still the raw text: nothing is rewritten or clamped before the field is left.
    QCOMPARE(w.field->text(), typed.left(7));
    w.leave();
    QCOMPARE(w.field->text(), textAfter);
    QCOMPARE(w.beeps, beeps);
    // Every expected text is itself a valid time, so the parser has a value to give here.
    QCOMPARE(w.field->value(), TimeEdit::parse(textAfter).value());
}

void TestTimeEdit::keysThatAreNoTimeBeep() {
    Window w;
    // Four of the five characters are refused with a beep each, the point among them because the
    // field counts whole seconds. Only the 1 gets in.
    w.type(QStringLiteral("a-.1x"));
    QCOMPARE(w.field->text(), QStringLiteral("1"));
    QCOMPARE(w.beeps, 4);
    // Enter is the window's: no beep, the text stays until the field is left.
    QTest::keyClick(w.field, Qt::Key_Return);
    QCOMPARE(w.beeps, 4);
    QCOMPARE(w.field->text(), QStringLiteral("1"));
}

void TestTimeEdit::stepsClampAtTheLimits() {
    Window w;
    w.field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.field, Qt::Key_Up);
    QCOMPARE(w.field->text(), QStringLiteral("1:31"));
    // From 1:31 the three page steps would pass the limit, and the field stops at 2:00.
    QTest::keyClick(w.field, Qt::Key_PageUp);
    QTest::keyClick(w.field, Qt::Key_PageUp);
    QTest::keyClick(w.field, Qt::Key_PageUp);
    QCOMPARE(w.field->text(), QStringLiteral("2:00"));
    QTest::keyClick(w.field, Qt::Key_Up);
    QCOMPARE(w.field->text(), QStringLiteral("2:00"));
    // A step goes from what is typed, brought into the range.
    w.type(QStringLiteral("7"));
    // The 7 was never settled by leaving the field, yet the step starts from it and ends at the
    // lower limit.
    QTest::keyClick(w.field, Qt::Key_PageDown);
    QCOMPARE(w.field->text(), QStringLiteral("0:01"));
    QTest::keyClick(w.field, Qt::Key_Down);
    QCOMPARE(w.field->text(), QStringLiteral("0:01"));
    // A text that is no time steps from the last valid value.
    w.type(QStringLiteral("::"));
    // The last valid value is the 0:01 of the steps before, so one step up gives 0:02. Leaving the
    // field with this text would have beeped; stepping does not.
    QTest::keyClick(w.field, Qt::Key_Up);
    QCOMPARE(w.field->text(), QStringLiteral("0:02"));
    QCOMPARE(w.beeps, 0);
}

void TestTimeEdit::mouseSteps() {
    Window w;
    QTest::mouseClick(w.field->upButton(), Qt::LeftButton);
    QCOMPARE(w.field->text(), QStringLiteral("1:31"));
    // From 91 two clicks down give 89 seconds.
    QTest::mouseClick(w.field->downButton(), Qt::LeftButton);
    QTest::mouseClick(w.field->downButton(), Qt::LeftButton);
    QCOMPARE(w.field->text(), QStringLiteral("1:29"));
    const QPoint centre = w.field->rect().center();
    // A wheel notch is 120 units, so 240 makes two steps of a second: 1:29 becomes 1:31.
    QWheelEvent notch(centre, w.field->mapToGlobal(centre), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.field, &notch);
    QCOMPARE(w.field->text(), QStringLiteral("1:31"));
}

void TestTimeEdit::parseTenths_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("tenths"); // -1: no time
    QTest::newRow("m:ss.t") << "0:45.3" << qint64(453);
    QTest::newRow("comma") << "0:45,3" << qint64(453);
    QTest::newRow("seconds and a tenth") << "45.3" << qint64(453);
    // Without a tenth the whole seconds count tenfold: 65 seconds are 650 tenths.
    QTest::newRow("no tenth: whole seconds") << "1:05" << qint64(650);
    QTest::newRow("m:") << "2:" << qint64(1200);
    QTest::newRow("period") << "20:00.0" << qint64(12000);
    QTest::newRow("last tenth") << "0.1" << qint64(1);
    QTest::newRow("two tenths digits") << "0:45.31" << qint64(-1);
    QTest::newRow("point without tenth") << "45." << qint64(-1);
    // The tenth needs a digit of seconds before it, with or without minutes in front.
    QTest::newRow("tenth alone") << ".5" << qint64(-1);
    QTest::newRow("tenth after m:") << "1:.5" << qint64(-1);
    QTest::newRow("two points") << "1.2.3" << qint64(-1);
    QTest::newRow("seconds over 59") << "1:60.0" << qint64(-1);
    QTest::newRow("letter as tenth") << "4.x" << qint64(-1);
}

void TestTimeEdit::parseTenths() {
    QFETCH(QString, text);
    QFETCH(qint64, tenths);
    QCOMPARE(TimeEdit::parseTenths(text).value_or(-1), tenths);
}

// A period field with exact time: 0:00.1 to 20:00.0, in tenths.
void TestTimeEdit::tenthsField() {
    Window w;
    // The switch converts the value held: 90 seconds become 900 tenths, the same time in a finer
    // unit.
    w.field->setTenths(true);
    QCOMPARE(w.field->text(), QStringLiteral("1:30.0"));
    QCOMPARE(w.field->value(), 900);
    // Set after the switch, because the limits are read in the unit in force: 12000 tenths are 20
    // minutes.
    w.field->setRange(1, 12000);
    // 19 minutes are 11400 tenths, and the remaining 548 are 54.8 seconds.
    w.field->setValue(11948);
    QCOMPARE(w.field->text(), QStringLiteral("19:54.8"));
    // Steps are whole seconds, from the tenth it stands at.
    w.field->setFocus(Qt::TabFocusReason);
    // One step adds 10 tenths, 11948 to 11958, and the .8 stays.
    QTest::keyClick(w.field, Qt::Key_Up);
    QCOMPARE(w.field->text(), QStringLiteral("19:55.8"));
    QTest::keyClick(w.field, Qt::Key_PageUp);
    QCOMPARE(w.field->text(), QStringLiteral("20:00.0"));
    // A point or a comma is taken as typed; the limits are a tenth and the period.
    w.type(QStringLiteral("0,0"));
    QCOMPARE(w.beeps, 0);
    w.leave();
    QCOMPARE(w.field->text(), QStringLiteral("0:00.1"));
    w.type(QStringLiteral("45.3"));
    w.leave();
    QCOMPARE(w.field->text(), QStringLiteral("0:45.3"));
    QCOMPARE(w.field->value(), 453);
    // Back in seconds, rounded up.
    w.field->setTenths(false);
    // 453 tenths are 45.3 seconds and become 46. The upper limit is converted as well, from 12000
    // to 1200.
    QCOMPARE(w.field->text(), QStringLiteral("0:46"));
    QCOMPARE(w.field->maxValue(), 1200);
    // The point that was accepted in tenths is refused again, which makes the first beep of this
    // test.
    w.type(QStringLiteral("4.5"));
    QCOMPARE(w.beeps, 1);
}

QTEST_MAIN(TestTimeEdit)
#include "tst_timeedit.moc"
