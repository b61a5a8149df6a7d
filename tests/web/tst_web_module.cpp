// The program's own network switch, as the program has it: what serves is
// made at the first click, from the module where the build has one. This
// test links none of it, so the program's is the only copy.

#include "WebClient.h"
#include "WebMenuClicks.h"

#include "controls/TimerService.h"
#include "controls/VirtualTimerService.h"
#include "settings/WebSettings.h"
#include "sim/ProgramHarness.h"
#include "ui/FMain.h"
#include "ui/Program.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace glimdora;
using namespace webtest;

class TestWebModule : public QObject {
    Q_OBJECT

    QTemporaryDir config_;
    ctl::VirtualTimerService time_;

    std::unique_ptr<sim::ProgramHarness> start() {
        auto options = sim::ProgramHarness::Options::forTest();
        options.program.webListenAddress = QStringLiteral("127.0.0.1");
        return std::make_unique<sim::ProgramHarness>(config_.filePath(QStringLiteral("glimdora")),
                                                     std::move(options));
    }

private Q_SLOTS:
    void initTestCase() {
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        ctl::TimerService::install(&time_);
    }
    void cleanupTestCase() { ctl::TimerService::install(nullptr); }

    // The program's own switch in its "Anzeige" menu: what serves is loaded
    // at the first click (in a build with the module, the module), and its
    // items come right after the switch, before the items added to the
    // menu after it.
    void programsOwnSwitch() {
        const quint16 port = freePort();
        WebSettings settings;
        settings.port = port;
        settings.save(QStringLiteral("glimdora"));
        const auto harness = start();
        QMenu& menu = *harness->program().mainWindow().displayMenu();
        QAction* toggle = menu.findChild<QAction*>(QStringLiteral("actWeb"));
        QVERIFY(toggle);
        QVERIFY(!menu.findChild<QAction*>(QStringLiteral("WebError")));

        click(menu, toggle);
        QVERIFY(toggle->isChecked());
        QVERIFY(connects(port));
        const QList<QAction*> actions = menu.actions();
        const qsizetype at = actions.indexOf(toggle);
        QCOMPARE(actions.at(at + 1)->objectName(), QStringLiteral("WebError"));
        QCOMPARE(actions.at(at + 3)->objectName(), QStringLiteral("WebAddress"));
        const auto report = std::find_if(actions.begin(), actions.end(), [](QAction* a) {
            return a->objectName() == QLatin1String("mSpielbericht");
        });
        QVERIFY(report != actions.end());
        QVERIFY(actions.indexOf(menu.findChild<QAction*>(QStringLiteral("WebAddress"))) <
                report - actions.begin());

        click(menu, toggle);
        QVERIFY(!toggle->isChecked());
        QVERIFY(!connects(port));
        QVERIFY(addresses(menu).isEmpty());
    }
};

QTEST_MAIN(TestWebModule)
#include "tst_web_module.moc"
