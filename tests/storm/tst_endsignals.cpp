// Told to end by a signal (a shutdown's SIGTERM, Ctrl+C's SIGINT, a closed
// terminal's SIGHUP) in any state of the match, the program closes as by
// its close box: all ten settings are stored and it ends cleanly; unlike
// the close box, it keeps the match's journal for the next start. Run as
// real processes: the scenario runner brings the program into the state
// and waits, then the signal comes from outside.

#include "tests/storm/MatchStates.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <csignal>

namespace {

constexpr int kWaitMs = 30000;

QString signalName(int signal) {
    switch (signal) {
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    case SIGINT:
        return QStringLiteral("SIGINT");
    default:
        return QStringLiteral("SIGHUP");
    }
}

// The signals the process catches (SigCgt: it has installed handlers) or
// ignores (SigIgn), from the kernel's view of it.
quint64 signalsIn(qint64 pid, const QByteArray& field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().toULongLong(nullptr, 16);
    return 0;
}

quint64 caughtSignals(qint64 pid) {
    return signalsIn(pid, "SigCgt");
}

quint64 bit(int signal) {
    return quint64(1) << (signal - 1);
}

// A shell that starts this test in the background ignores SIGINT for it,
// and the program keeps a signal ignored that it inherits so: the child
// starts with the usual handling, as from a terminal (or under nohup, with
// SIGHUP ignored).
void startAsFromTerminal(QProcess& process, const QString& program, const QStringList& args,
                         bool nohup = false) {
    process.setChildProcessModifier([nohup] {
        for (int signal : {SIGTERM, SIGINT, SIGHUP})
            std::signal(signal, SIG_DFL);
        if (nohup)
            std::signal(SIGHUP, SIG_IGN);
    });
    process.start(program, args);
}

QProcessEnvironment environment(const QString& config, const QString& data) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("XDG_DATA_HOME"), data);
    return env;
}

// The match in a journal file (its first line), or an empty object.
QJsonObject journalMatch(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readLine())
        .object()
        .value(QLatin1String("match"))
        .toObject();
}

// The clock, or the pause after a period the match is in.
QString journalState(const QJsonObject& match) {
    for (const char* pause : {"question", "intermission", "delay"})
        if (match.value(QLatin1String(pause)).toBool())
            return QLatin1String(pause);
    return match.value(QLatin1String("clock")).toString();
}

} // namespace

class EndSignals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storesInEveryState_data();
    void storesInEveryState();
    void realProgramStores_data();
    void realProgramStores();
    void hangUpIgnoredUnderNohup();

private:
    QTemporaryDir home_;
    int case_ = 0;
};

void EndSignals::storesInEveryState_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("configFolder");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("pereryv");
    QTest::addColumn<QString>("journal");
    QTest::addColumn<int>("signal");

    // The states the closing test closes the window in.
    for (const glimdora::storm::MatchState& s : glimdora::storm::closingStates())
        for (int signal : {SIGTERM, SIGINT, SIGHUP})
            QTest::addRow("%s, %s", s.name, qPrintable(signalName(signal)))
                << s.lines << s.configFolder << s.period << s.pereryv
                << QString::fromLatin1(s.journal) << signal;
}

void EndSignals::storesInEveryState() {
    QFETCH(QStringList, lines);
    QFETCH(bool, configFolder);
    QFETCH(int, period);
    QFETCH(int, pereryv);
    QFETCH(QString, journal);
    QFETCH(int, signal);

    const QString config = home_.filePath(QStringLiteral("config-%1").arg(++case_));
    const QString data = home_.filePath(QStringLiteral("data-%1").arg(case_));
    if (configFolder)
        QVERIFY(QDir().mkpath(config));
    const QString name = QStringLiteral("glimdora-ends-%1").arg(case_);
    // The same choices in every case, each away from its start value.
    const QStringList choices = {
        QStringLiteral("type TeamName1 Adler"), QStringLiteral("type TeamName2 Bären Nord"),
        QStringLiteral("press sbSound"),        QStringLiteral("type sePeriodTime 2"),
        QStringLiteral("resize 900 600"),       QStringLiteral("focus bStart"),
    };
    const QStringList script = choices + lines + QStringList{QStringLiteral("wait")};

    QProcess sim;
    sim.setProcessEnvironment(environment(config, data));
    startAsFromTerminal(sim, QStringLiteral(GLIMDORA_SIM_PATH),
                        {QStringLiteral("--exe"), home_.filePath(name), QStringLiteral("-")});
    QVERIFY(sim.waitForStarted(kWaitMs));
    sim.write(script.join(u'\n').toUtf8() + '\n');
    sim.closeWriteChannel();
    QByteArray out;
    while (!out.contains("waiting\n") && sim.waitForReadyRead(kWaitMs))
        out += sim.readAllStandardOutput();
    QVERIFY2(out == "waiting\n", out.constData());

    QCOMPARE(::kill(pid_t(sim.processId()), signal), 0);
    QVERIFY2(sim.waitForFinished(kWaitMs), "the program did not end");
    out += sim.readAllStandardOutput();
    QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
    QVERIFY2(sim.exitCode() == 0, (out + sim.readAllStandardError()).constData());

    const QString file = QDir(config).filePath(name + QStringLiteral(".conf"));
    QVERIFY2(QFileInfo::exists(file), qPrintable(file + QStringLiteral(" was not written")));
    QSettings stored(file, QSettings::IniFormat);
    for (const char* key : {"Left", "Top"})
        QVERIFY2(stored.contains(QLatin1String(key)), key);
    QCOMPARE(stored.value(QStringLiteral("Width")).toInt(), 900);
    QCOMPARE(stored.value(QStringLiteral("Height")).toInt(), 600);
    QCOMPARE(stored.value(QStringLiteral("Sound")).toInt(), 0);
    QCOMPARE(stored.value(QStringLiteral("PTime")).toInt(), 2);
    QCOMPARE(stored.value(QStringLiteral("Period")).toInt(), period);
    QCOMPARE(stored.value(QStringLiteral("T1")).toString(), QStringLiteral("Adler"));
    QCOMPARE(stored.value(QStringLiteral("T2")).toString(), QStringLiteral("Bären Nord"));
    QCOMPARE(stored.value(QStringLiteral("Pereryv")).toInt(), pereryv);

    // The journal stays, with the match as it was when the signal came, and
    // its lock is given up.
    const QString folder = QDir(data).filePath(QStringLiteral("Glimdora"));
    const QJsonObject match =
        journalMatch(QDir(folder).filePath(name + QStringLiteral(".journal")));
    QVERIFY2(!match.isEmpty(), "no journal was kept");
    QCOMPARE(journalState(match), journal);
    QCOMPARE(match.value(QLatin1String("period")).toInt(), period);
    QCOMPARE(match.value(QLatin1String("team2")).toString(), QStringLiteral("Bären Nord"));
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath(name + QStringLiteral(".journal.lock"))));
}

void EndSignals::realProgramStores_data() {
    QTest::addColumn<int>("signal");
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        QTest::newRow(qPrintable(signalName(signal))) << signal;
}

// The program itself, as a user starts it, on its first run.
void EndSignals::realProgramStores() {
    QFETCH(int, signal);
    const QString config = home_.filePath(QStringLiteral("config-%1").arg(++case_));
    QProcess program;
    program.setProcessEnvironment(
        environment(config, home_.filePath(QStringLiteral("data-%1").arg(case_))));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    startAsFromTerminal(program, QStringLiteral(GLIMDORA_PATH), {});
    QVERIFY(program.waitForStarted(kWaitMs));
    // Its handlers are installed once its window is up.
    const quint64 wanted = bit(SIGTERM) | bit(SIGINT) | bit(SIGHUP);
    for (int i = 0; i < kWaitMs / 20 && (caughtSignals(program.processId()) & wanted) != wanted;
         ++i)
        QVERIFY2(!program.waitForFinished(20), "the program ended by itself");
    QCOMPARE(caughtSignals(program.processId()) & wanted, wanted);

    QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
    QVERIFY2(program.waitForFinished(kWaitMs), "the program did not end");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    const QString file = QDir(config).filePath(QStringLiteral("glimdora.conf"));
    QVERIFY2(QFileInfo::exists(file), qPrintable(file + QStringLiteral(" was not written")));
    QSettings stored(file, QSettings::IniFormat);
    const QStringList keys = stored.allKeys();
    QCOMPARE(keys.size(), 10);
    QCOMPARE(stored.value(QStringLiteral("Width")).toInt(), 760);
    QCOMPARE(stored.value(QStringLiteral("Height")).toInt(), 480);
    QCOMPARE(stored.value(QStringLiteral("Sound")).toInt(), 1);
    QCOMPARE(stored.value(QStringLiteral("PTime")).toInt(), 20);
    QCOMPARE(stored.value(QStringLiteral("Period")).toInt(), 1);
    QCOMPARE(stored.value(QStringLiteral("T1")).toString(), QStringLiteral("Team 1"));
    QCOMPARE(stored.value(QStringLiteral("T2")).toString(), QStringLiteral("Team 2"));
    QCOMPARE(stored.value(QStringLiteral("Pereryv")).toInt(), 900);
}

// Started under nohup, SIGHUP ignored: it stays ignored (closing the
// terminal must not end the clock mid-game), while SIGTERM still ends the
// program as its close box does.
void EndSignals::hangUpIgnoredUnderNohup() {
    const QString config = home_.filePath(QStringLiteral("config-%1").arg(++case_));
    QProcess program;
    program.setProcessEnvironment(
        environment(config, home_.filePath(QStringLiteral("data-%1").arg(case_))));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    startAsFromTerminal(program, QStringLiteral(GLIMDORA_PATH), {}, true);
    QVERIFY(program.waitForStarted(kWaitMs));
    const qint64 pid = program.processId();
    const quint64 wanted = bit(SIGTERM) | bit(SIGINT);
    for (int i = 0; i < kWaitMs / 20 && (caughtSignals(pid) & wanted) != wanted; ++i)
        QVERIFY2(!program.waitForFinished(20), "the program ended by itself");
    QCOMPARE(caughtSignals(pid) & wanted, wanted);
    QCOMPARE(caughtSignals(pid) & bit(SIGHUP), quint64(0));
    QCOMPARE(signalsIn(pid, "SigIgn") & bit(SIGHUP), bit(SIGHUP));

    // Dropped by the kernel as it is sent; the program runs on.
    QCOMPARE(::kill(pid_t(pid), SIGHUP), 0);
    QCOMPARE(program.state(), QProcess::Running);
    QCOMPARE(signalsIn(pid, "SigIgn") & bit(SIGHUP), bit(SIGHUP));
    QCOMPARE(::kill(pid_t(pid), SIGTERM), 0);
    QVERIFY2(program.waitForFinished(kWaitMs), "the program did not end");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(QFileInfo::exists(QDir(config).filePath(QStringLiteral("glimdora.conf"))));
}

QTEST_GUILESS_MAIN(EndSignals)
#include "tst_endsignals.moc"
