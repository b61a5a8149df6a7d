// The match snapshot follows the controls that hold the match and tells
// its observers once per pass of the event loop, only when it changed.

#include "controls/Image.h"
#include "controls/Label.h"
#include "controls/TimerService.h"
#include "controls/VirtualTimerService.h"
#include "engine/Match.h"
#include "engine/SnapshotSource.h"
#include "sim/ProgramHarness.h"
#include "ui/FMain.h"
#include "ui/FrameStraf.h"
#include "ui/Program.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace glimdora;

class TestSnapshot : public QObject {
    Q_OBJECT

    QTemporaryDir config_;
    ctl::VirtualTimerService time_;
    std::unique_ptr<sim::ProgramHarness> program_;

    TFormMain& main() { return program_->program().mainWindow(); }
    SnapshotSource& source() { return main().match().snapshot(); }

private Q_SLOTS:
    void initTestCase() {
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        ctl::TimerService::install(&time_);
    }
    void init() {
        // A store of its own (on Windows a registry key no other test
        // writes): every test here starts from the stored defaults.
        program_ = std::make_unique<sim::ProgramHarness>(
            config_.filePath(QStringLiteral("glimdora-snapshot-test")),
            sim::ProgramHarness::Options::forTest());
        QVERIFY(QTest::qWaitForWindowExposed(&main()));
        QCoreApplication::processEvents();
    }
    void cleanup() { program_.reset(); }
    void cleanupTestCase() { ctl::TimerService::install(nullptr); }

    // A command that touches many controls is told once, after it is done,
    // with every value the displays need.
    void oneChangePerCommand() {
        QSignalSpy spy(&source(), &SnapshotSource::changed);
        QTest::mouseClick(main().frames[0]->Image1, Qt::LeftButton);
        QTest::keyClick(&main(), Qt::Key_F5);
        QCOMPARE(spy.count(), 0); // nothing before the event loop runs
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 1);
        const MatchSnapshot s = spy.last().first().value<MatchSnapshot>();
        QCOMPARE(s, source().current());
        QCOMPARE(s.clock, MatchSnapshot::Clock::Running);
        QCOMPARE(s.periodLeft, 1200);
        QCOMPARE(s.periodColor, QColor(Qt::white));
        QVERIFY(s.slots[0].active);
        QCOMPARE(s.slots[0].secondsLeft, 120);

        time_.advance(1000);
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 2);
        QCOMPARE(source().last().periodText, QStringLiteral("19:59"));
        QCOMPARE(source().last().gameText, QStringLiteral("0:01"));
        QCOMPARE(source().last().slots[0].secondsLeft, 119);

        QTest::keyClick(&main(), Qt::Key_1, Qt::AltModifier);
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 3);
        QCOMPARE(source().last().clock, MatchSnapshot::Clock::Paused);
        QCOMPARE(source().last().score1, 1);
        QCOMPARE(source().last().periodColor, QColor(0xC0, 0xC0, 0xC0));
    }

    // The wall clock and the mouse change nothing of the match: no call.
    void quietWhenNothingChanged() {
        QSignalSpy spy(&source(), &SnapshotSource::changed);
        time_.advance(60000);
        QTest::mouseMove(main().LabelTimePeriod, QPoint(5, 5));
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 0);
        main().TeamName2->setText(QStringLiteral("Adler"));
        source().flush();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(source().last().team2, QStringLiteral("Adler"));
    }

    // A name longer than the snapshot carries is cut at its limit, never in
    // the middle of a character; the edit keeps what was typed.
    void teamNamesCut_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("carried");
        const QString clef = QStringLiteral("\U0001D11E"); // two UTF-16 units
        QTest::newRow("the longest") << QString(kTeamNameMax, u'x') << QString(kTeamNameMax, u'x');
        QTest::newRow("one more") << QString(kTeamNameMax + 1, u'x') << QString(kTeamNameMax, u'x');
        QTest::newRow("far more") << QString(30000, u'x') << QString(kTeamNameMax, u'x');
        QTest::newRow("a pair across the limit")
            << QString(kTeamNameMax - 1, u'x') + clef << QString(kTeamNameMax - 1, u'x');
        QTest::newRow("a pair at the limit") << QString(kTeamNameMax - 2, u'x') + clef + u'y'
                                             << QString(kTeamNameMax - 2, u'x') + clef;
    }
    void teamNamesCut() {
        QFETCH(QString, typed);
        QFETCH(QString, carried);
        main().TeamName1->setText(typed);
        source().flush();
        QCOMPARE(source().last().team1, carried);
        QCOMPARE(main().TeamName1->text(), typed);
    }

    void json() {
        MatchSnapshot s;
        s.team1 = QStringLiteral("<b>Eis</b>");
        s.slots[4] = {true, 75, 5};
        s.clock = MatchSnapshot::Clock::Paused;
        const QJsonObject j = s.toJson();
        QCOMPARE(j.value(QStringLiteral("team1")).toString(), s.team1);
        QCOMPARE(j.value(QStringLiteral("clock")).toString(), QStringLiteral("paused"));
        QCOMPARE(j.value(QStringLiteral("periodColor")).toString(), QStringLiteral("#808080"));
        const QJsonArray slots = j.value(QStringLiteral("slots")).toArray();
        QCOMPARE(slots.size(), 6);
        QCOMPARE(slots[4].toObject().value(QStringLiteral("secondsLeft")).toInt(), 75);
        QCOMPARE(slots[4].toObject().value(QStringLiteral("durationMinutes")).toInt(), 5);
    }
};

QTEST_MAIN(TestSnapshot)
#include "tst_snapshot.moc"
