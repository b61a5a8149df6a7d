#include "controls/ModalForm.h"
#include "controls/Timer.h"
#include "controls/TimerService.h"
#include "controls/VirtualTimerService.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/wait.h>
#include <unistd.h>
#endif

using ctl::Timer;
using ctl::TimerService;
using ctl::VirtualTimerService;

namespace {

// Which timer fired when, as "name@ms".
struct Log {
    QStringList entries;
    void watch(Timer& timer, const QString& name, const TimerService& time) {
        QObject::connect(&timer, &Timer::timeout, [this, name, &time] {
            entries.append(name + u'@' + QString::number(time.nowMs()));
        });
    }
    QStringList take() { return std::exchange(entries, {}); }
};

// A clock the test sets by hand, and fires timers when it likes: late, to
// see how a timer recovers from a blocked program.
class ManualTimerService final : public TimerService {
public:
    qint64 nowMs() const override { return now; }
    void fireLate(Timer* timer, qint64 at) {
        now = at;
        TimerService::fire(timer);
    }
    qint64 now = 0;
    qint64 armedDue = -1;

protected:
    void arm(Timer*, qint64 dueMs) override { armedDue = dueMs; }
    void disarm(Timer*) override { armedDue = -1; }
};

} // namespace

class TestTimers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void ticksEveryInterval();
    void enablingAnEnabledTimerKeepsItsPhase();
    void enablingAStoppedTimerStartsAFreshInterval();
    void equalDueTimesFireInStartOrder();
    void aTimerDisabledByAnEarlierHandlerAtTheSameMomentDoesNotFire();
    void aOneShotDisablesItselfInItsTick();
    void advanceFromInsideAHandler();
    void modalFormKeepsTimersFiring();
    void lateTickKeepsTheGrid();
    void ticksMissedWhileBlockedAreSkipped();
    void intervalChangeRestarts();
    void nextDueMovesThePhase();
    void aServiceEndingBeforeItsTimersStopsTheProgram();

private:
    std::unique_ptr<VirtualTimerService> time_;
};

void TestTimers::init() {
    time_ = std::make_unique<VirtualTimerService>();
    TimerService::install(time_.get());
}

void TestTimers::cleanup() {
    TimerService::install(nullptr);
    time_.reset();
}

void TestTimers::ticksEveryInterval() {
    Timer t(1000, nullptr);
    Log log;
    log.watch(t, "t", *time_);
    time_->advance(250);
    t.setEnabled(true);
    time_->advance(999);
    QCOMPARE(log.take(), QStringList());
    time_->advance(1);
    QCOMPARE(log.take(), QStringList{"t@1250"});
    // 1200 ticks of a period, exactly.
    time_->advance(1199 * 1000);
    QCOMPARE(log.take().size(), 1199);
    QCOMPARE(time_->nowMs(), 1200250);
}

void TestTimers::enablingAnEnabledTimerKeepsItsPhase() {
    Timer t(1000, nullptr);
    Log log;
    log.watch(t, "t", *time_);
    t.setEnabled(true);
    time_->advance(600);
    t.setEnabled(true);
    time_->advance(400);
    QCOMPARE(log.take(), QStringList{"t@1000"});
    time_->advance(300);
    t.setEnabled(true);
    time_->advance(1700);
    QCOMPARE(log.take(), (QStringList{"t@2000", "t@3000"}));
}

void TestTimers::enablingAStoppedTimerStartsAFreshInterval() {
    Timer t(1000, nullptr);
    Log log;
    log.watch(t, "t", *time_);
    t.setEnabled(true);
    time_->advance(1500);
    t.setEnabled(false);
    time_->advance(200);
    t.setEnabled(true);
    time_->advance(999);
    QCOMPARE(log.take(), QStringList{"t@1000"});
    time_->advance(1);
    QCOMPARE(log.take(), QStringList{"t@2700"});
    // Disabled and enabled again within one handler-free moment: fresh too.
    time_->advance(500);
    t.setEnabled(false);
    t.setEnabled(true);
    time_->advance(1000);
    QCOMPARE(log.take(), QStringList{"t@4200"});
}

void TestTimers::equalDueTimesFireInStartOrder() {
    // Created in one order, started in another: the start counts.
    Timer a(1000, nullptr);
    Timer b(1000, nullptr);
    Timer c(500, nullptr);
    Log log;
    log.watch(a, "a", *time_);
    log.watch(b, "b", *time_);
    log.watch(c, "c", *time_);
    b.setEnabled(true);
    a.setEnabled(true);
    time_->advance(500);
    // Started later, but due together with a and b from now on.
    c.setEnabled(true);
    time_->advance(1500);
    QCOMPARE(log.take(),
             (QStringList{"b@1000", "a@1000", "c@1000", "c@1500", "b@2000", "a@2000", "c@2000"}));
    // A restarted timer goes behind the ones that kept running.
    b.setEnabled(false);
    b.setEnabled(true);
    time_->advance(1000);
    QCOMPARE(log.take(), (QStringList{"c@2500", "a@3000", "c@3000", "b@3000"}));
}

void TestTimers::aTimerDisabledByAnEarlierHandlerAtTheSameMomentDoesNotFire() {
    // As Stop from the period clock's last tick stops the penalty timers.
    Timer clock(1000, nullptr);
    Timer slot(1000, nullptr);
    Log log;
    log.watch(clock, "clock", *time_);
    log.watch(slot, "slot", *time_);
    connect(&clock, &Timer::timeout, [&] { slot.setEnabled(false); });
    clock.setEnabled(true);
    slot.setEnabled(true);
    time_->advance(3000);
    QCOMPARE(log.take(), (QStringList{"clock@1000", "clock@2000", "clock@3000"}));
}

void TestTimers::aOneShotDisablesItselfInItsTick() {
    Timer delay(3000, nullptr);
    Log log;
    log.watch(delay, "delay", *time_);
    connect(&delay, &Timer::timeout, [&] { delay.setEnabled(false); });
    delay.setEnabled(true);
    time_->advance(10000);
    QCOMPARE(log.take(), QStringList{"delay@3000"});
    QVERIFY(!delay.isEnabled());
    QCOMPARE(time_->armedCount(), 0);
}

void TestTimers::advanceFromInsideAHandler() {
    // The delay's handler waits in a modal loop while time goes on: the
    // other timers fire nested, the outer advance then finishes its time.
    Timer delay(3000, nullptr);
    Timer wall(1000, nullptr);
    Log log;
    log.watch(delay, "delay", *time_);
    log.watch(wall, "wall", *time_);
    connect(&delay, &Timer::timeout, [&] {
        delay.setEnabled(false);
        time_->advance(2500);
        log.entries.append("answered@" + QString::number(time_->nowMs()));
    });
    wall.setEnabled(true);
    delay.setEnabled(true);
    time_->advance(4000);
    QCOMPARE(log.take(), (QStringList{"wall@1000", "wall@2000", "wall@3000", "delay@3000",
                                      "wall@4000", "wall@5000", "answered@5500"}));
    QCOMPARE(time_->nowMs(), 5500);
    // An inner advance that ends before the outer target: the outer goes on.
    delay.setEnabled(true);
    connect(&wall, &Timer::timeout, [&] {
        if (time_->nowMs() == 7000)
            time_->advance(100);
    });
    time_->advance(3000);
    QCOMPARE(log.take(), (QStringList{"wall@6000", "wall@7000", "wall@8000", "delay@8500",
                                      "wall@9000", "wall@10000", "wall@11000", "answered@11000"}));
    QCOMPARE(time_->nowMs(), 11000);
}

void TestTimers::modalFormKeepsTimersFiring() {
    // A modal form opened from a tick: while it waits for the answer the
    // other timers go on, and its answer comes back to the handler.
    ctl::ModalForm form(nullptr);
    Timer delay(3000, nullptr);
    Timer wall(5000, nullptr);
    Log log;
    log.watch(wall, "wall", *time_);
    bool answer = false;
    std::function<void()> whileOpen;
    connect(&delay, &Timer::timeout, [&] {
        delay.setEnabled(false);
        QTimer::singleShot(0, &form, whileOpen);
        answer = form.showModal();
        log.entries.append("answered@" + QString::number(time_->nowMs()));
    });
    whileOpen = [&] {
        QVERIFY(form.isVisible());
        // Escape has no binding in the form.
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        time_->advance(12000);
        form.accept();
    };
    wall.setEnabled(true);
    delay.setEnabled(true);
    time_->advance(3000);
    QVERIFY(answer);
    QCOMPARE(log.take(), (QStringList{"wall@5000", "wall@10000", "wall@15000", "answered@15000"}));
    // Closing it any other way is Cancel.
    whileOpen = [&] { form.close(); };
    delay.setEnabled(true);
    time_->advance(3000);
    QVERIFY(!answer);
    QCOMPARE(log.take(), QStringList{"answered@18000"});
}

void TestTimers::lateTickKeepsTheGrid() {
    ManualTimerService manual;
    TimerService::install(&manual);
    Timer t(1000, nullptr);
    t.setEnabled(true);
    QCOMPARE(manual.armedDue, 1000);
    // A few milliseconds late: the next tick is still aimed at 2000.
    manual.fireLate(&t, 1004);
    QCOMPARE(manual.armedDue, 2000);
    manual.fireLate(&t, 2003);
    QCOMPARE(manual.armedDue, 3000);
    manual.fireLate(&t, 3999);
    QCOMPARE(manual.armedDue, 4000);
    TimerService::install(time_.get());
}

void TestTimers::ticksMissedWhileBlockedAreSkipped() {
    ManualTimerService manual;
    TimerService::install(&manual);
    Timer t(1000, nullptr);
    int ticks = 0;
    connect(&t, &Timer::timeout, [&] { ++ticks; });
    manual.now = 500;
    t.setEnabled(true);
    QCOMPARE(manual.armedDue, 1500);
    // Blocked from before 1500 until 4700: one tick, and the next on the
    // grid after now, not three made up.
    manual.fireLate(&t, 4700);
    QCOMPARE(ticks, 1);
    QCOMPARE(manual.armedDue, 5500);
    // Late by exactly one interval: the tick due now is the one delivered.
    manual.fireLate(&t, 6500);
    QCOMPARE(ticks, 2);
    QCOMPARE(manual.armedDue, 7500);
    // A disabled timer that still gets a stale delivery stays quiet.
    t.setEnabled(false);
    manual.fireLate(&t, 7500);
    QCOMPARE(ticks, 2);
    QCOMPARE(manual.armedDue, -1);
    TimerService::install(time_.get());
}

void TestTimers::intervalChangeRestarts() {
    Timer t(1000, nullptr);
    Log log;
    log.watch(t, "t", *time_);
    t.setEnabled(true);
    time_->advance(700);
    t.setInterval(500);
    time_->advance(1000);
    QCOMPARE(log.take(), (QStringList{"t@1200", "t@1700"}));
    // A stopped timer keeps the new interval for its next start.
    t.setEnabled(false);
    t.setInterval(3000);
    QCOMPARE(time_->armedCount(), 0);
    t.setEnabled(true);
    time_->advance(3000);
    QCOMPARE(log.take(), QStringList{"t@4700"});
}

void TestTimers::nextDueMovesThePhase() {
    Timer t(1000, nullptr);
    Log log;
    log.watch(t, "t", *time_);
    // Off, it stays off.
    t.setNextDue(300);
    QCOMPARE(time_->armedCount(), 0);
    t.setEnabled(true);
    time_->advance(400);
    t.setNextDue(700);
    time_->advance(2400);
    QCOMPARE(log.take(), (QStringList{"t@700", "t@1700", "t@2700"}));
    // Moved from inside its own tick, with a shorter interval after it.
    connect(&t, &Timer::timeout, [&] {
        if (time_->nowMs() == 3700) {
            t.setInterval(100);
            t.setNextDue(3750);
        }
    });
    time_->advance(1000);
    QCOMPARE(log.take(), (QStringList{"t@3700", "t@3750"}));
    time_->advance(200);
    QCOMPARE(log.take(), (QStringList{"t@3850", "t@3950"}));
    // A due time already past fires at once.
    t.setNextDue(3000);
    time_->advance(0);
    QCOMPARE(log.take(), QStringList{"t@4000"});
}

// A timer keeps the service it was made with. A service that ends while a
// timer still uses it would leave the timer a dangling pointer; it stops
// the program at once instead, naming the fault.
void TestTimers::aServiceEndingBeforeItsTimersStopsTheProgram() {
    {
        // In the right order nothing is said.
        auto service = std::make_unique<VirtualTimerService>();
        TimerService::install(service.get());
        auto timer = std::make_unique<Timer>(1000, nullptr);
        timer->setEnabled(true);
        TimerService::install(time_.get());
        timer.reset();
        service.reset();
    }
#ifdef Q_OS_UNIX
    // The fault ends the process, so it happens in a copy of this one.
    const pid_t child = fork();
    if (child == 0) {
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtFatalMsg && text.contains(QLatin1String("1 timer still uses it")))
                _exit(3);
        });
        auto* service = new VirtualTimerService;
        TimerService::install(service);
        (void)new Timer(1000, nullptr);
        TimerService::install(nullptr);
        delete service;
        _exit(0);
    }
    QVERIFY(child > 0);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 3);
#else
    QSKIP("needs fork()");
#endif
}

QTEST_MAIN(TestTimers)
#include "tst_timers.moc"
