#include "engine/FormatClock.h"

#include <QTest>

using glimdora::FormatClock;

class TestFormatClock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void format_data();
    void format();
};

void TestFormatClock::format_data() {
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0:00";
    QTest::newRow("one second") << qint64(1) << "0:01";
    QTest::newRow("two-digit seconds") << qint64(59) << "0:59";
    QTest::newRow("whole minute") << qint64(60) << "1:00";
    QTest::newRow("leading zero") << qint64(65) << "1:05";
    QTest::newRow("period") << qint64(1200) << "20:00";
    QTest::newRow("minutes past 59") << qint64(4800) << "80:00";
    QTest::newRow("three-digit minutes") << qint64(14400) << "240:00";
    QTest::newRow("large") << qint64(42949672920) << "715827882:00";
    // A negative number keeps its sign in both parts.
    QTest::newRow("negative minutes") << qint64(-300) << "-5:00";
    QTest::newRow("negative both") << qint64(-65) << "-1:-5";
    QTest::newRow("negative seconds only") << qint64(-5) << "0:-5";
    QTest::newRow("negative two-digit seconds") << qint64(-75) << "-1:-15";
    QTest::newRow("negative period") << qint64(-1200) << "-20:00";
}

void TestFormatClock::format() {
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(FormatClock(seconds), text);
}

QTEST_APPLESS_MAIN(TestFormatClock)
#include "tst_formatclock.moc"
