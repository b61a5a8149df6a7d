// glimdora-storm: drives the whole program with long random sequences of
// everything a person and the clock can do and checks its promises after
// every step. A failing seed is shrunk to the shortest sequence that still
// fails and printed as a scenario for glimdora-sim.
//
//   glimdora-storm [--seeds N] [--seed FIRST] [--steps N] [--shrink-replays N]
//
// Defaults come from STORM_SEEDS (4), STORM_SEED (1), STORM_STEPS (1500) and
// STORM_SHRINK_REPLAYS (400).

#include "tests/storm/ChildProcess.h"
#include "tests/storm/ChildRun.h"
#include "tests/storm/Shrinker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

using namespace glimdora::storm;

namespace {

void print(const QString& text) {
    std::fputs(qPrintable(text + u'\n'), stdout);
    std::fflush(stdout);
}

int envNumber(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

QString scenario(quint32 seed, int steps, const Outcome& o, const QStringList& lines) {
    QStringList out;
    out.append(
        QStringLiteral("# glimdora-storm seed %1 (%2 steps): %3").arg(seed).arg(steps).arg(o.text));
    out.append(lines);
    if (!o.expects.isEmpty())
        out.append(o.expects);
    else
        out.append(QStringLiteral("# broken above: ") + o.text);
    // Windows still open are closed, as the scenario's end expects.
    if (!o.dialogOpen.isEmpty())
        out.append(QStringLiteral("close ") + o.dialogOpen);
    if (o.boxOpen)
        out.append(QStringLiteral("key Enter"));
    return out.join(u'\n') + u'\n';
}

// The shrunk sequence, its last advance cut to the tick that broke the
// promise where that still fails the same way.
QStringList cutToTick(const ChildProcess& child, QStringList lines, Outcome& final) {
    if (final.tickOffset < 0 || lines.isEmpty() || !lines.last().startsWith(u"advance "))
        return lines;
    QStringList cut = lines;
    cut.last() = QStringLiteral("advance %1").arg(final.tickOffset);
    if (cut == lines)
        return lines;
    const Outcome o = child.replay(cut);
    if (o.valid && o.failed && o.key == final.key) {
        final = o;
        return cut;
    }
    return lines;
}

int storm(const QString& exe, quint32 first, int seeds, int steps, int budget) {
    const ChildProcess child(QCoreApplication::applicationFilePath(), exe);
    int failures = 0;
    for (quint32 seed = first; seed < first + quint32(seeds); ++seed) {
        const Outcome o = child.runSeed(seed, steps);
        if (!o.valid) {
            print(
                QStringLiteral("seed %1: the storm asked for a line the runner refuses").arg(seed));
            ++failures;
            continue;
        }
        if (!o.failed) {
            print(QStringLiteral("seed %1: %2 steps, every promise kept (%3)")
                      .arg(seed)
                      .arg(steps)
                      .arg(o.seen));
            continue;
        }
        ++failures;
        print(QStringLiteral("seed %1 FAILED at step %2 of %3: %4")
                  .arg(seed)
                  .arg(o.lines.size())
                  .arg(steps)
                  .arg(o.text));
        if (!o.errorTail.trimmed().isEmpty() && o.expects.isEmpty())
            print(QStringLiteral("--- end of its error output ---\n") + o.errorTail);
        const QString key = o.key;
        Shrinker shrinker(
            [&](const QStringList& lines) {
                const Outcome r = child.replay(lines);
                return r.valid && r.failed && r.key == key;
            },
            budget);
        QStringList lines = shrinker.shrink(o.lines);
        Outcome final = child.replay(lines);
        if (!(final.failed && final.key == key)) { // not reproducible on its own
            lines = o.lines;
            final = o;
        }
        lines = cutToTick(child, lines, final);
        const QString text = scenario(seed, steps, final, lines);
        const QString file =
            QDir::current().filePath(QStringLiteral("storm-seed-%1.scn").arg(seed));
        QFile f(file);
        if (f.open(QIODevice::WriteOnly | QIODevice::Text))
            f.write(text.toUtf8());
        print(QStringLiteral(
                  "shortest sequence found: %1 lines (%2 replays%3); replay with\n"
                  "  LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$(mktemp -d) "
                  "%4 --exe %5 %6\n----- %6 -----\n%7-----")
                  .arg(lines.size())
                  .arg(shrinker.replays())
                  .arg(shrinker.budgetSpent() ? QStringLiteral(", budget spent") : QString())
                  .arg(QStringLiteral(GLIMDORA_SIM_PATH), exe, file, text));
    }
    print(QStringLiteral("%1 of %2 seeds failed").arg(failures).arg(seeds));
    return failures ? 1 : 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    QString exe = QStringLiteral(GLIMDORA_STORM_EXE);
    ChildOptions child;
    bool isChild = false;
    int seeds = envNumber("STORM_SEEDS", 4);
    int first = envNumber("STORM_SEED", 1);
    int steps = envNumber("STORM_STEPS", 1500);
    int budget = envNumber("STORM_SHRINK_REPLAYS", 400);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == u"--child")
            isChild = true;
        else if (a == u"--exe" && hasValue)
            exe = args[++i];
        else if (a == u"--log" && hasValue)
            child.logFile = args[++i];
        else if (a == u"--replay" && hasValue)
            child.replayFile = args[++i];
        else if (a == u"--seeds" && hasValue)
            seeds = args[++i].toInt();
        else if (a == u"--seed" && hasValue)
            first = args[++i].toInt();
        else if (a == u"--steps" && hasValue)
            steps = args[++i].toInt();
        else if (a == u"--shrink-replays" && hasValue)
            budget = args[++i].toInt();
        else {
            std::fputs("usage: glimdora-storm [--seeds N] [--seed FIRST] [--steps N] "
                       "[--shrink-replays N]\n",
                       stderr);
            return 2;
        }
    }
    if (isChild) {
        child.executablePath = exe;
        child.seed = quint32(first);
        child.steps = steps;
        const int status = runChild(argc, argv, child);
        // The program has ended and its results are out. Qt Multimedia's
        // sample cache can deadlock in its static destructor while a cue is
        // still being decoded; that is no fault of the input, so the child
        // leaves without running static destructors.
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(status);
    }
    QCoreApplication app(argc, argv);
    return storm(exe, quint32(first), seeds, steps, budget);
}
