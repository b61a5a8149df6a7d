// Closing the main window in every state of the match stores the settings
// and ends the program cleanly; where they cannot be stored, nothing of the
// match moves while the message says so.

#include "controls/Label.h"
#include "controls/VirtualTimerService.h"
#include "tests/storm/Invariants.h"
#include "tests/storm/MatchStates.h"
#include "tests/storm/QuietMessages.h"
#include "tests/storm/ScenarioPlayer.h"
#include "tests/storm/StormProgram.h"
#include "ui/FMain.h"
#include "ui/FPereryv.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <functional>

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

// Qt's message boxes, but the error of a failed save only noted; while it
// would be open, whileOpen runs.
class FailedSaveWatch final : public MessageBoxes {
public:
    void information(QWidget* parent, const QString& title, const QString& text) override {
        real_.information(parent, title, text);
    }
    void warning(QWidget* parent, const QString& title, const QString& text) override {
        real_.warning(parent, title, text);
    }
    bool question(QWidget* parent, const QString& title, const QString& text, const QString& yes,
                  const QString& no) override {
        return real_.question(parent, title, text, yes, no);
    }
    void notice(QWidget* parent, const QString& name, const QString& title,
                const QString& text) override {
        real_.notice(parent, name, title, text);
    }
    void critical(QWidget*, const QString&, const QString& text) override {
        shown.append(text);
        if (whileOpen)
            whileOpen();
    }
    QStringList shown;
    std::function<void()> whileOpen;

private:
    QtMessageBoxes real_;
};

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
    QTest::addColumn<bool>("storeFails");

    const int w = int(Ending::Window);
    const int s = int(Ending::Session);
    for (const MatchState& state : closingStates())
        QTest::newRow(state.name) << state.lines << w << state.configFolder << state.period
                                  << state.pereryv << false;
    // The window system refuses a close request for a window a modal
    // dialog blocks; the program can still be told to close it, or the
    // session can end. Either way the question is left unanswered.
    QTest::newRow("question open, session ends") << askingLines() << s << true << 2 << 900 << false;
    const QStringList correcting =
        startLines() + QStringList{QStringLiteral("advance 30000"), QStringLiteral("key F7"),
                                   QStringLiteral("key F6"),
                                   QStringLiteral("type FormKorrektur.edDrittel 5")};
    QTest::newRow("time correction open, window closed")
        << correcting << w << true << 1 << 900 << false;
    QTest::newRow("time correction open, session ends")
        << correcting << s << true << 1 << 900 << false;
    QTest::newRow("intermission, session ends")
        << intermissionLines() + QStringList{QStringLiteral("advance 299000")} << s << true << 2
        << 1 << false;
    // The store cannot be written: its error shows while the period runs.
    QTest::newRow("running, settings cannot be stored")
        << startLines() + QStringList{QStringLiteral("advance 5000")} << w << true << 1 << 900
        << true;
}

void Closing::closesCleanly() {
    QFETCH(QStringList, lines);
    QFETCH(int, ending);
    QFETCH(bool, configFolder);
    QFETCH(int, period);
    QFETCH(int, pereryv);
    QFETCH(bool, storeFails);

    QDir(config_).removeRecursively();
    if (configFolder)
        QVERIFY(QDir().mkpath(config_));
    const QString name = QStringLiteral("glimdora-closing-%1").arg(++caseNumber);
    const QString file = QDir(config_).filePath(name + QStringLiteral(".conf"));
    // A folder where the file should be.
    if (storeFails)
        QVERIFY(QDir().mkpath(file));

    // The same choices in every case, each away from its start value.
    const QStringList choices = {
        QStringLiteral("type TeamName1 Adler"), QStringLiteral("type TeamName2 Bären Nord"),
        QStringLiteral("press sbSound"),        QStringLiteral("type sePeriodTime 2"),
        QStringLiteral("resize 900 600"),       QStringLiteral("focus bStart"),
    };
    const QStringList script = choices + lines;

    FailedSaveWatch messages;
    StormProgram program(QDir(QCoreApplication::applicationDirPath()).filePath(name), &messages);
    // A person may leave the error open for twenty minutes.
    QString movedWhileOpen;
    messages.whileOpen = [&] {
        const QString period = program.main().LabelTimePeriod->text();
        const int cues = program.cues();
        program.time().advance(20 * 60 * 1000);
        if (program.main().LabelTimePeriod->text() != period)
            movedWhileOpen = QStringLiteral("the period clock");
        else if (program.cues() != cues)
            movedWhileOpen = QStringLiteral("a cue");
        else if (program.dialog().isVisible())
            movedWhileOpen = QStringLiteral("the intermission question");
    };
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
    QVERIFY2(movedWhileOpen.isEmpty(),
             qPrintable(movedWhileOpen + QStringLiteral(" moved while the error was open")));
    if (storeFails) {
        QCOMPARE(messages.shown, QStringList{QStringLiteral("Failed to set data for 'Left'")});
        return;
    }
    QCOMPARE(messages.shown, QStringList());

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
