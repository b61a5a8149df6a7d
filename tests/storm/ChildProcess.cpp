/*
 * Starts this executable again as a child, waits for it without a time limit and turns what it
 * leaves behind into an Outcome. Both runSeed and replay only prepare arguments; run does the rest
 * from three sources: the log file gives the lines that ran, standard output the STORM: reports,
 * and the exit status the verdict. The status is judged last because a crash or an unexpected
 * status replaces the key and text already read.
 */
#include "tests/storm/ChildProcess.h"

#include "tests/storm/ChildRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace glimdora::storm {

namespace {

QStringList fileLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList out = QString::fromUtf8(f.readAll()).split(u'\n');
    // The log ends with a newline, which split turns into an empty last entry; without this it
    // would count as a line that ran.
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// A stable name for a sanitizer's finding, so that shrinking keeps to it.
QString sanitizerKey(const QString& err) {
    static const QRegularExpression asan(QStringLiteral("ERROR: AddressSanitizer: ([\\w-]+)"));
    static const QRegularExpression ubsan(QStringLiteral("([^\\s:]+:\\d+):\\d+: runtime error"));
    // The key keeps only what repeats between runs: "heap-use-after-free" without its address, or
    // "a.cpp:12" from "a.cpp:12:7: runtime error" without the column.
    if (auto m = asan.match(err); m.hasMatch())
        return QStringLiteral("AddressSanitizer: ") + m.captured(1);
    if (auto m = ubsan.match(err); m.hasMatch())
        return QStringLiteral("UndefinedBehaviorSanitizer at ") + m.captured(1);
    return {};
}

QString tail(const QString& text, int lines) {
    QStringList all = text.split(u'\n');
    if (all.size() > lines)
        all = all.mid(all.size() - lines);
    return all.join(u'\n');
}

} // namespace

ChildProcess::ChildProcess(QString selfPath, QString executablePath)
    : self_(std::move(selfPath)), exe_(std::move(executablePath)) {}

Outcome ChildProcess::runSeed(quint32 seed, int steps) const {
    return run({QStringLiteral("--seed"), QString::number(seed), QStringLiteral("--steps"),
                QString::number(steps)});
}

Outcome ChildProcess::replay(const QStringList& lines) const {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("replay.scn"));
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Text))
        f.write(lines.join(u'\n').toUtf8() + '\n');
    // Closing writes out the buffer before the child opens the file; dir lives until run has
    // returned, so the file outlasts the child.
    f.close();
    return run({QStringLiteral("--replay"), file});
}

Outcome ChildProcess::run(const QStringList& arguments) const {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("log.scn"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Every run starts from no stored settings and the same locale, so a
    // seed means the same run everywhere.
    // (The folder exists, as a user's configuration folder does.)
    QDir(dir.path()).mkdir(QStringLiteral("config"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    // Nor a match journal of another run.
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // This also makes the child's local encoding UTF-8, which fileLines expects of the log.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(self_, QStringList{QStringLiteral("--child"), QStringLiteral("--exe"), exe_,
                                   QStringLiteral("--log"), log} +
                           arguments);
    child.waitForFinished(-1);

    Outcome out;
    out.lines = fileLines(log);
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    out.errorTail = tail(err, 40);
    for (const QString& line : QString::fromLocal8Bit(child.readAllStandardOutput()).split(u'\n')) {
        if (!line.startsWith(QLatin1String("STORM:")))
            continue;
        const qsizetype space = line.indexOf(u' ');
        // For "STORM:KEY clock state" the space is at 9, so kind is the 3 characters from 6,
        // "KEY", and value is "clock state"; later spaces stay in the value.
        const QString kind = line.mid(6, space - 6);
        const QString value = space < 0 ? QString() : line.mid(space + 1);
        if (kind == u"KEY")
            out.key = value;
        else if (kind == u"TEXT")
            out.text = value;
        else if (kind == u"EXPECT")
            out.expects.append(value);
        else if (kind == u"TICK")
            out.tickOffset = value.toLongLong();
        else if (kind == u"SEEN")
            out.seen = value;
        else if (kind == u"DIALOG")
            out.dialogOpen = value;
        else if (kind == u"BOX")
            out.boxOpen = true;
    }
    // A child killed by a signal may have printed no KEY, so one is made here, from the
    // sanitizer's finding if standard error holds one.
    if (child.exitStatus() == QProcess::CrashExit) {
        out.failed = true;
        const QString s = sanitizerKey(err);
        out.key = s.isEmpty() ? QStringLiteral("crash") : s;
        out.text = QStringLiteral("the program crashed");
        return out;
    }
    switch (child.exitCode()) {
    case Clean:
        return out;
    case Broken:
        out.failed = true;
        return out;
    case Refused:
    case NotUnderstood:
        // The replay did not get through its lines, so it says nothing about the fault; failed
        // stays false.
        out.valid = false;
        return out;
    default: {
        out.failed = true;
        // A sanitizer may end the process with a plain status instead of a signal; without a
        // finding, status 1 gives the key "exit 1".
        const QString s = sanitizerKey(err);
        out.key = s.isEmpty() ? QStringLiteral("exit %1").arg(child.exitCode()) : s;
        out.text = s.isEmpty()
                       ? QStringLiteral("the program ended with status %1").arg(child.exitCode())
                       : s;
        return out;
    }
    }
}

} // namespace glimdora::storm
