// Closing the main window in every state of the match stores the settings
// and ends the program cleanly.

#include "controls/VirtualTimerService.h"
#include "tests/storm/Invariants.h"
#include "tests/storm/QuietMessages.h"
#include "tests/storm/ScenarioPlayer.h"
#include "tests/storm/StormProgram.h"
#include "ui/FMain.h"
#include "ui/FPereryv.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest/QTest>

using namespace glimdora;
using namespace glimdora::storm;

namespace {

// What ends the program at the chosen moment.
enum class Ending {
    Window,  // the main window is closed (its close box, Alt+F4)
    Session, // the application is told to quit (the session ends)
};

// Each case stores under its own name, so no case reads another's file.
int caseNumber = 0;

} // namespace

class Closing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void closesCleanly_data();
    void closesCleanly();

private:
    QTemporaryDir home_;
    QString config_;
};

void Closing::initTestCase() {
    installQuietMessages();
    QVERIFY(home_.isValid());
    // Read once by Qt at the first settings access, so set before any.
    config_ = home_.filePath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home_.filePath(QStringLiteral("data"))));
}

void Closing::closesCleanly_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("ending");
    QTest::addColumn<bool>("configFolder");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("pereryv");

    // A two-minute period: it ends 120 s after Start, the question comes
    // 3 s later.
    const QStringList start = {QStringLiteral("press bStart")};
    const QStringList asking = start + QStringList{QStringLiteral("advance 123000")};
    const QStringList intermission =
        asking + QStringList{QStringLiteral("type FormPereryv.sePereryv 5"),
                             QStringLiteral("press FormPereryv.bOK")};
    const int w = int(Ending::Window);
    const int s = int(Ending::Session);

    QTest::newRow("ready") << QStringList() << w << true << 1 << 900;
    QTest::newRow("ready, first run without a configuration folder")
        << QStringList() << w << false << 1 << 900;
    QTest::newRow("running") << start + QStringList{QStringLiteral("advance 30500")} << w << true
                             << 1 << 900;
    QTest::newRow("paused") << start + QStringList{QStringLiteral("advance 30000"),
                                                   QStringLiteral("key F7")}
                            << w << true << 1 << 900;
    QTest::newRow("penalties running")
        << QStringList{QStringLiteral("press Frame11.Image1"),
                       QStringLiteral("press Frame23.Image1"), QStringLiteral("press bStart"),
                       QStringLiteral("advance 45000")}
        << w << true << 1 << 900;
    QTest::newRow("in the delay") << start + QStringList{QStringLiteral("advance 121000")} << w
                                  << true << 1 << 900;
    // The window system refuses a close request for a window a modal
    // dialog blocks; the program can still be told to close it, or the
    // session can end. Either way the question is left unanswered.
    QTest::newRow("question open, window closed") << asking << w << true << 2 << 900;
    QTest::newRow("question open, session ends") << asking << s << true << 2 << 900;
    const QStringList correcting =
        start + QStringList{QStringLiteral("advance 30000"), QStringLiteral("key F7"),
                            QStringLiteral("key F6"),
                            QStringLiteral("type FormKorrektur.edDrittel 5")};
    QTest::newRow("time correction open, window closed") << correcting << w << true << 1 << 900;
    QTest::newRow("time correction open, session ends") << correcting << s << true << 1 << 900;
    QTest::newRow("minutes typed, question open")
        << asking + QStringList{QStringLiteral("type FormPereryv.sePereryv 7")} << w << true << 2
        << 900;
    // The seconds left are stored.
    QTest::newRow("intermission") << intermission + QStringList{QStringLiteral("advance 90000")}
                                  << w << true << 2 << 210;
    QTest::newRow("intermission, session ends")
        << intermission + QStringList{QStringLiteral("advance 299000")} << s << true << 2 << 1;
    QTest::newRow("intermission ran out")
        << intermission + QStringList{QStringLiteral("advance 300000")} << w << true << 2 << 0;
    QTest::newRow("intermission cut short")
        << intermission +
               QStringList{QStringLiteral("advance 150000"), QStringLiteral("press bPereryvBreak")}
        << w << true << 2 << 150;
    QTest::newRow("information open")
        << QStringList{QStringLiteral("press bInfo")} << w << true << 1 << 900;
    QTest::newRow("information open during an intermission")
        << intermission + QStringList{QStringLiteral("advance 60000"), QStringLiteral("press bNew"),
                                      QStringLiteral("press bInfo")}
        << w << true << 1 << 240;
}

void Closing::closesCleanly() {
    QFETCH(QStringList, lines);
    QFETCH(int, ending);
    QFETCH(bool, configFolder);
    QFETCH(int, period);
    QFETCH(int, pereryv);

    QDir(config_).removeRecursively();
    if (configFolder)
        QVERIFY(QDir().mkpath(config_));
    const QString name = QStringLiteral("glimdora-closing-%1").arg(++caseNumber);
    const QString file = QDir(config_).filePath(name + QStringLiteral(".conf"));

    // The same choices in every case, each away from its start value.
    const QStringList choices = {
        QStringLiteral("type TeamName1 Adler"), QStringLiteral("type TeamName2 Bären Nord"),
        QStringLiteral("press sbSound"),        QStringLiteral("type sePeriodTime 2"),
        QStringLiteral("resize 900 600"),       QStringLiteral("focus bStart"),
    };
    const QStringList script = choices + lines;

    StormProgram program(QDir(QCoreApplication::applicationDirPath()).filePath(name));
    QString broken;
    bool closed = false;
    int afterClose = 0;
    bool misunderstood = false;
    {
        ScenarioPlayer player(program);
        int next = 0;
        player.setCheck([&] {
            if (closed)
                return true;
            if (auto v = Invariants::check(program))
                broken = v->text;
            return broken.isEmpty();
        });
        player.setSource([&]() -> std::optional<QString> {
            if (next < script.size())
                return script[next++];
            if (!closed) {
                closed = true;
                if (Ending(ending) == Ending::Window)
                    program.main().close();
                else
                    QCoreApplication::quit();
                return QStringLiteral("# closed");
            }
            // The program should have ended by now; no more lines come.
            if (++afterClose > 3)
                return std::nullopt;
            return QStringLiteral("# still running");
        });
        player.run();
        misunderstood = player.misunderstood();
    }
    // The end of the process: the main window goes and stores the settings.
    program.end();
    // What the window system still has to say about the closed windows,
    // and a quit that asks for, belong to this case alone.
    QCoreApplication::processEvents();
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);

    QVERIFY2(broken.isEmpty(), qPrintable(broken));
    QVERIFY2(closed, "the lines ran out before the close");
    QVERIFY2(afterClose <= 1, "the program went on after it was closed");
    QVERIFY(!misunderstood);
    QVERIFY2(program.messageAtEnd().isEmpty(),
             qPrintable(QStringLiteral("shown at the end: ") + program.messageAtEnd()));
    QCOMPARE(program.time().armedCount(), 0);
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);

    QVERIFY2(QFileInfo::exists(file), qPrintable(file + QStringLiteral(" was not written")));
    QSettings stored(file, QSettings::IniFormat);
    for (const char* key : {"Left", "Top", "Width", "Height"})
        QVERIFY2(stored.contains(QLatin1String(key)), key);
    QCOMPARE(stored.value(QStringLiteral("Width")).toInt() >= 900, true);
    QCOMPARE(stored.value(QStringLiteral("Height")).toInt() >= 600, true);
    QCOMPARE(stored.value(QStringLiteral("Sound")).toInt(), 0);
    QCOMPARE(stored.value(QStringLiteral("PTime")).toInt(), 2);
    QCOMPARE(stored.value(QStringLiteral("Period")).toInt(), period);
    QCOMPARE(stored.value(QStringLiteral("T1")).toString(), QStringLiteral("Adler"));
    QCOMPARE(stored.value(QStringLiteral("T2")).toString(), QStringLiteral("Bären Nord"));
    QCOMPARE(stored.value(QStringLiteral("Pereryv")).toInt(), pereryv);
}

QTEST_MAIN(Closing)
#include "tst_closing.moc"
