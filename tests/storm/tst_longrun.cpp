// A whole evening at the rink on virtual time: four hours, several games
// with New game between them, intermissions, thousands of goals and
// penalties. Nothing may pile up: live objects, armed timers, memory.

#include "controls/Button.h"
#include "controls/Image.h"
#include "controls/Props.h"
#include "controls/Timer.h"
#include "controls/VirtualTimerService.h"
#include "tests/HeapInUse.h"
#include "tests/storm/Invariants.h"
#include "tests/storm/QuietMessages.h"
#include "tests/storm/ScenarioPlayer.h"
#include "tests/storm/StormProgram.h"
#include "ui/FMain.h"
#include "ui/FPereryv.h"
#include "ui/FrameStraf.h"
#include "ui/JournalKeeper.h"
#include "ui/Program.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <random>

using namespace glimdora;
using namespace glimdora::storm;

namespace {

// Four hours; LONGRUN_MINUTES makes it longer for a closer look.
qint64 eveningMs() {
    const int minutes = qEnvironmentVariableIntValue("LONGRUN_MINUTES");
    return (minutes > 0 ? minutes : 4 * 60) * 60000LL;
}

// What the operator does next, read off the window: start periods, score
// every few seconds of play, hand out penalties while the clock stands,
// answer the question, let intermissions run or cut them short, and start
// a new game after the third period.
class Evening {
public:
    explicit Evening(const StormProgram& program) : p_(program) {}

    std::optional<QString> next();

    int goals = 0;
    int penalties = 0;
    int games = 0;
    bool gameStarted = false; // a New game was pressed just now

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    const StormProgram& p_;
    std::mt19937 rng_{20240};
    int periodsLeft_ = 0; // periods still to play in this game
    bool scoredSinceAdvance_ = true;
    int penaltiesToGive_ = 0;
    bool minutesTyped_ = false;
};

std::optional<QString> Evening::next() {
    const TFormMain& m = p_.main();
    gameStarted = false;
    if (p_.dialog().isVisible()) {
        // The last question of a game is cancelled: the game is over.
        if (periodsLeft_ == 0) {
            minutesTyped_ = false;
            return QStringLiteral("press FormPereryv.bCancel");
        }
        if (!minutesTyped_) {
            minutesTyped_ = true;
            return QStringLiteral("type FormPereryv.sePereryv %1").arg(3 + below(3));
        }
        minutesTyped_ = false;
        return QStringLiteral("press FormPereryv.bOK");
    }
    if (m.TimerPereryv->isEnabled()) {
        if (below(6) == 0)
            return QStringLiteral("press bPereryvBreak");
        return QStringLiteral("advance 60000");
    }
    if (m.Timer5sek->isEnabled())
        return QStringLiteral("advance 3000");
    const bool running = m.TimerGame->isEnabled();
    const bool paused = !running && !m.bStart->isEnabled();
    if (!running && !paused) {
        if (periodsLeft_ == 0) {
            if (p_.time().nowMs() >= eveningMs())
                return std::nullopt;
            ++games;
            gameStarted = true;
            periodsLeft_ = 3;
            return QStringLiteral("press bNew");
        }
        --periodsLeft_;
        return below(2) ? QStringLiteral("press bStart") : QStringLiteral("key F5");
    }
    if (paused) {
        if (penaltiesToGive_ > 0) {
            --penaltiesToGive_;
            const int team = 1 + below(2);
            const int slot = 1 + below(3);
            if (slot == 3 && below(3) == 0)
                return QStringLiteral("choose Frame%1%2.seTimeStraf %3")
                    .arg(team)
                    .arg(slot)
                    .arg(below(10));
            const TFrame1* frame = m.frames[(team - 1) * 3 + slot - 1];
            if (ctl::tag(frame->Image1) == 0)
                ++penalties;
            return QStringLiteral("press Frame%1%2.Image1").arg(team).arg(slot);
        }
        if (below(10) == 0)
            return QStringLiteral("mouse Goal%1 right").arg(1 + below(2));
        return below(2) ? QStringLiteral("key F7") : QStringLiteral("press bMatchPause");
    }
    // Running.
    if (scoredSinceAdvance_) {
        scoredSinceAdvance_ = false;
        return QStringLiteral("advance %1").arg(1000 + below(9000));
    }
    scoredSinceAdvance_ = true;
    ++goals;
    penaltiesToGive_ = below(4);
    const int team = 1 + below(2);
    switch (below(4)) {
    case 0:
        return QStringLiteral("key Alt+%1").arg(team);
    case 1:
        return QStringLiteral("press bGoal%1").arg(team);
    case 2:
        return QStringLiteral("mouse Goal%1 left").arg(team);
    default:
        return QStringLiteral("dblclick bGoal%1").arg(team);
    }
}

int liveObjects(const QObject* root) {
    return int(root->findChildren<QObject*>().size()) + 1;
}

struct Sample {
    qint64 atMs;
    int objects;
    int windows;
    int armed;
    qint64 heap;
};

struct EveningResult {
    QList<Sample> samples;
    QString broken;
    QString misunderstood;
    int lines = 0;
    int games = 0;
    int goals = 0;
    int penalties = 0;
    qint64 endMs = 0;
};

// The evening with every state checked before each line, and a sample
// taken right after each New game, when the window is always in the same
// state.
EveningResult runEvening(bool painted) {
    EveningResult r;
    StormProgram program(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("glimdora-longrun")));
    program.main().setUpdatesEnabled(painted);
    Evening evening(program);
    ScenarioPlayer player(program);
    const QStringList setup = {
        QStringLiteral("type sePeriodTime 10"), QStringLiteral("type TeamName1 Eisbären"),
        QStringLiteral("type TeamName2 Pinguine"), QStringLiteral("focus bStart")};
    bool measure = false;
    player.setCheck([&] {
        if (auto v = Invariants::check(program)) {
            r.broken = QStringLiteral("line %1: %2").arg(r.lines).arg(v->text);
            return false;
        }
        if (measure) {
            measure = false;
            // A journal write still on its way to the disk holds the game's
            // record, as large as that game was: measured once it is there.
            program.program().journal().flush();
            r.samples.append({program.time().nowMs(), liveObjects(&program.main()),
                              int(QApplication::topLevelWidgets().size()),
                              program.time().armedCount(), heapInUse()});
        }
        return true;
    });
    player.setSource([&]() -> std::optional<QString> {
        std::optional<QString> line;
        if (r.lines < setup.size())
            line = setup[r.lines];
        else
            line = evening.next();
        measure = evening.gameStarted;
        ++r.lines;
        return line;
    });
    player.run();
    r.misunderstood = player.misunderstoodLine();
    r.games = evening.games;
    r.goals = evening.goals;
    r.penalties = evening.penalties;
    r.endMs = program.time().nowMs();
    return r;
}

void report(const EveningResult& r) {
    qInfo("%d lines, %d games, %d goals, %d penalties over %lld minutes", r.lines, r.games, r.goals,
          r.penalties, r.endMs / 60000);
    for (const Sample& s : r.samples)
        qInfo("at %3lld min: %d objects, %d windows, %d timers armed, %lld bytes in use",
              s.atMs / 60000, s.objects, s.windows, s.armed, s.heap);
}

} // namespace

class LongRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void nothingPilesUp();
    void memoryStaysFlat();

private:
    QTemporaryDir home_;
};

void LongRun::initTestCase() {
    installQuietMessages();
    QVERIFY(home_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home_.path()));
}

void LongRun::nothingPilesUp() {
    const EveningResult r = runEvening(true);
    report(r);
    QVERIFY2(r.misunderstood.isEmpty(), qPrintable(r.misunderstood));
    QVERIFY2(r.broken.isEmpty(), qPrintable(r.broken));
    QVERIFY(r.endMs >= eveningMs());
    QVERIFY(r.games >= 4);
    QVERIFY(r.goals >= 1000);
    QVERIFY(r.penalties >= 1000);

    // The first game makes what is made on first use (the dialog's
    // contents, list pop-ups); from the second New game on nothing may grow.
    QVERIFY(r.samples.size() >= 3);
    const Sample& base = r.samples[1];
    const Sample& last = r.samples.last();
    QCOMPARE(last.objects, base.objects);
    QCOMPARE(last.windows, base.windows);
    QCOMPARE(last.armed, base.armed);
}

void LongRun::memoryStaysFlat() {
#ifdef GLIMDORA_ASAN
    QSKIP("the sanitizer's allocator keeps freed memory aside; heap figures mean nothing here");
#endif
    // Drawn, the window fills the font engines' glyph caches with every
    // digit at every sub-pixel place it was drawn at, which grows in steps
    // for hours before it settles. Undrawn, everything else runs as ever:
    // the match, the controls, the timers, the cues, the dialog.
    const EveningResult r = runEvening(false);
    report(r);
    QVERIFY2(r.broken.isEmpty(), qPrintable(r.broken));
    QVERIFY(r.samples.size() >= 3);
    const qint64 grown = r.samples.last().heap - r.samples[1].heap;
    // Over a thousand goals and as many penalties come after the first
    // game: a leak of even 16 bytes on each would show. (CTest runs this
    // with glibc's per-thread caches off, see CMakeLists.txt: with them,
    // the figure moves with the painter's pool threads' timing.)
    constexpr qint64 kSlack = 24 * 1024;
    QVERIFY2(grown <= kSlack,
             qPrintable(QStringLiteral("memory in use grew by %1 bytes").arg(grown)));
}

QTEST_MAIN(LongRun)
#include "tst_longrun.moc"
