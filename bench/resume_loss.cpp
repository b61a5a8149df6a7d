// What a kill costs: the scenario runner plays a game (bench/game.scn, with
// team names and a period number typed first) up to a random moment, shows
// the match and idles (`wait`) until it is killed with SIGKILL; a second run
// in the same folders answers the question with Ja and shows the match again.
// Prints the largest difference of the period seconds between the two, and
// how many runs differ in score, period, penalties' activity, team names or
// the game's record.
// A moment is a random line of the game, or a random point inside one of
// its `advance` lines: the program on virtual time, killed with its event
// loop idle. Usage: bench-resume-loss SIM GAME [RUNS] [SEED]
#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

const QStringList kShown = {QStringLiteral("PanelTime"),      QStringLiteral("Goal1"),
                            QStringLiteral("Goal2"),          QStringLiteral("sePeriod"),
                            QStringLiteral("TeamName1"),      QStringLiteral("TeamName2"),
                            QStringLiteral("Frame11.Image1"), QStringLiteral("Frame12.Image1"),
                            QStringLiteral("Frame13.Image1"), QStringLiteral("Frame21.Image1"),
                            QStringLiteral("Frame22.Image1"), QStringLiteral("Frame23.Image1"),
                            QStringLiteral("report")};

// How many of the `show` lines have arrived whole.
qsizetype shownLines(const QString& output) {
    qsizetype n = 0;
    const QStringList lines = output.split(u'\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) // the last one may be cut
        n += kShown.contains(lines[i].section(u' ', 0, 0)) ? 1 : 0;
    return n;
}

// "NAME prop=value ..." lines of `show`, as NAME.prop → value.
QMap<QString, QString> shown(const QString& output) {
    QMap<QString, QString> values;
    for (const QString& line : output.split(u'\n')) {
        const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
        if (parts.isEmpty() || !kShown.contains(parts[0]))
            continue;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const qsizetype eq = parts[i].indexOf(u'=');
            if (eq > 0)
                values.insert(parts[0] + u'.' + parts[i].left(eq), parts[i].mid(eq + 1));
        }
    }
    return values;
}

// Runs the lines, reads what they show and then kills the runner, which
// idles at the last line: no close, no flush, nothing more of it runs.
QString runAndKill(const QString& sim, const QTemporaryDir& home, const QStringList& lines) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    p.setProcessEnvironment(env);
    p.start(sim, {QStringLiteral("-")});
    p.write((lines.join(u'\n') + QStringLiteral("\nwait\n")).toUtf8());
    p.closeWriteChannel();
    QString output;
    while (shownLines(output) < kShown.size() && p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(1000);
        output += QString::fromUtf8(p.readAllStandardOutput());
    }
    p.kill();
    p.waitForFinished(-1);
    return output + QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fputs("usage: bench-resume-loss SIM GAME [RUNS] [SEED]\n", stderr);
        return 2;
    }
    const QString sim = QString::fromLocal8Bit(argv[1]);
    QFile f(QString::fromLocal8Bit(argv[2]));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return 2;
    QStringList game = {QStringLiteral("type TeamName1 Adler"),
                        QStringLiteral("type TeamName2 Baeren"), QStringLiteral("type sePeriod 3"),
                        QStringLiteral("type sePeriod 1")};
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QString l = line.trimmed();
        if (!l.isEmpty() && !l.startsWith(u'#'))
            game.append(l);
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 200;
    QRandomGenerator random(argc > 4 ? quint32(std::atoi(argv[4])) : 12u);

    QStringList show;
    for (const QString& name : kShown)
        show.append(QStringLiteral("show ") + name);
    const QStringList exact = {QStringLiteral("Goal1.caption"), QStringLiteral("Goal2.caption"),
                               QStringLiteral("sePeriod.value"),
                               QStringLiteral("TeamName1.caption"),
                               QStringLiteral("TeamName2.caption"),
                               // The game's record: its events, row by row.
                               QStringLiteral("report.events"), QStringLiteral("report.digest")};
    int worst = 0;
    int mismatches = 0;
    int asked = 0;
    for (int r = 0; r < runs; ++r) {
        QTemporaryDir home;
        const int k = int(random.bounded(game.size()));
        QStringList lines = game.mid(0, k);
        const QString& at = game[k];
        if (at.startsWith(QLatin1String("advance ")))
            lines.append(QStringLiteral("advance %1").arg(random.bounded(at.mid(8).toInt() + 1)));
        else if (!at.startsWith(QLatin1String("expect ")))
            lines.append(at);
        const auto before = shown(runAndKill(sim, home, lines + show));
        const bool journal =
            QFile::exists(home.filePath(QStringLiteral("data/Glimdora/glimdora.journal")));
        asked += journal;
        const QStringList answer =
            journal ? QStringList{QStringLiteral("press MessageBox.Ja")} : QStringList{};
        const auto after = shown(runAndKill(sim, home, answer + show));
        const int loss = std::abs(before.value(QStringLiteral("PanelTime.tag")).toInt() -
                                  after.value(QStringLiteral("PanelTime.tag")).toInt());
        worst = std::max(worst, loss);
        bool same = before.size() == after.size() && !before.isEmpty();
        for (const QString& key : exact)
            same = same && before.value(key) == after.value(key);
        for (const QString& slot : kShown.mid(6, 6))
            same = same && before.value(slot + QStringLiteral(".tag")) ==
                               after.value(slot + QStringLiteral(".tag"));
        if (!same || loss > 1) {
            ++mismatches;
            std::fprintf(stderr, "run %d, killed after line %d (%s): before %s\nafter %s\n", r, k,
                         qPrintable(at), qPrintable(QStringList(before.values()).join(u' ')),
                         qPrintable(QStringList(after.values()).join(u' ')));
        }
    }
    std::printf("resume_loss_s: %d\nresume_mismatches: %d\nresume_runs: %d\nresume_asked: %d\n",
                worst, mismatches, runs, asked);
    return 0;
}
