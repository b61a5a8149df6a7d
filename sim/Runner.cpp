#include "sim/Runner.h"

#include "controls/Beep.h"
#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/TimerService.h"
#include "controls/VirtualTimerService.h"
#include "sim/ControlNames.h"
#include "sim/Properties.h"
#include "sim/RecordingDesktop.h"
#include "sim/UserInput.h"
#include "sound/SoundCues.h"
#include "ui/FMain.h"
#include "ui/FPereryv.h"
#include "ui/Program.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace glimdora::sim {

namespace {
void print(const QString& text) {
    std::fputs(qPrintable(text + u'\n'), stdout);
    std::fflush(stdout);
}

QString joined(QStringList& list) {
    const QString out = list.isEmpty() ? QStringLiteral("-") : list.join(u',');
    list.clear();
    return out;
}

// Qt Test warns about key events no widget took; a person's stray key is
// no news.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("not accepted by receiving widget")))
        return;
    std::fputs(qPrintable(qFormatLogMessage(type, context, message) + u'\n'), stderr);
}

const char* const kUsage = R"(Usage: glimdora-sim [--exe PATH] [SCENARIO]

Runs the whole program on Qt's offscreen platform with virtual time and
reads a scenario (the file, or standard input): one command a line; blank
lines and lines starting with # are skipped.

  press NAME                  left click as a person would (nothing where a
                              person could not: hidden, disabled, behind a
                              modal window)
  click NAME                  the program clicks button NAME in code
  key KEYS                    a key or chord at the keyboard focus: 7, a, -,
                              F1..F12, Space, Enter, Tab, Escape, Backspace,
                              with Shift+, Ctrl+, Alt+ before it
  type NAME TEXT              focus NAME with the keyboard and type TEXT over
                              its selected text (empty TEXT clears it)
  focus NAME                  move the focus to NAME with the keyboard
  mouse NAME left|right|middle [away]
                              press over NAME, release over it (or away)
  dblclick NAME               double click with the left button
  choose NAME INDEX           pick item INDEX (from 0) of the list NAME
  resize W H                  set the main window's outer size
  advance MS                  MS milliseconds pass; due timers fire in order
  close                       close the main window (the scenario ends)
  close FormPereryv           close the dialog with its close box
  show NAME                   print every property of NAME
  expect NAME.PROP VALUE      compare a property ("" is the empty text)
  expect focus NAME           NAME has the keyboard focus (- for none)
  expect cues LIST            cue names handed over since the last check
  expect sounds LIST          what was played since the last check (file
                              name, or beep)
  expect opened TEXT          what was handed to the desktop to open

Properties: caption enabled visible color hint tag value index image width
height fontsize (and text of MessageBox). Names: bStart, LabelTimePeriod,
Frame21.LabTimeStraf, FormPereryv.sePereryv, FormMain, MessageBox, ...
--exe PATH makes the runner act as the program started from PATH.
Exit status: 0 all met, 1 an expectation failed, 2 a line not understood.
)";
} // namespace

Runner::Runner(const QString& executablePath, const QString& fileName, QStringList lines)
    : fileName_(fileName), lines_(std::move(lines)),
      time_(std::make_unique<ctl::VirtualTimerService>()),
      desktop_(std::make_unique<RecordingDesktop>()) {
    ctl::TimerService::install(time_.get());
    ctl::setBeepHandler([this] { sounds_.append(QStringLiteral("beep")); });
    program_ = std::make_unique<Program>(executablePath, desktop_.get());
    program_->sound().setObserver([this](const QString& name) { cues_.append(name); });
    names_ = std::make_unique<ControlNames>(*program_);
    TFormMain& main = program_->mainWindow();
    main.show();
    QApplication::setActiveWindow(&main);
}

Runner::~Runner() {
    names_.reset();
    program_.reset();
    ctl::setBeepHandler({});
    ctl::TimerService::install(nullptr);
}

int Runner::run() {
    QMetaObject::invokeMethod(this, &Runner::step, Qt::QueuedConnection);
    QApplication::exec();
    return status_;
}

void Runner::step() {
    if (finished_)
        return;
    if (next_ >= lines_.size()) {
        finish();
        return;
    }
    current_ = next_++;
    QMetaObject::invokeMethod(this, &Runner::step, Qt::QueuedConnection);
    // Input goes to the window a person would be typing into.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (QApplication::activeWindow() != modal)
            QApplication::setActiveWindow(modal);
    } else if (program_ && QApplication::activeWindow() != &program_->mainWindow()) {
        QApplication::setActiveWindow(&program_->mainWindow());
    }
    execute(lines_[current_].trimmed());
}

void Runner::execute(const QString& line) {
    if (line.isEmpty() || line.startsWith(u'#'))
        return;
    const qsizetype space = line.indexOf(u' ');
    const QString verb = line.left(space < 0 ? line.size() : space);
    const QString rest = space < 0 ? QString() : line.mid(space + 1).trimmed();
    if (!command(verb, rest))
        misunderstood(QStringLiteral("not understood: ") + line);
}

bool Runner::command(const QString& verb, const QString& rest) {
    const QStringList args = rest.split(u' ', Qt::SkipEmptyParts);
    auto widget = [&](const QString& name) { return qobject_cast<QWidget*>(names_->find(name)); };

    if (verb == u"advance") {
        bool ok = false;
        const qint64 ms = rest.toLongLong(&ok);
        if (!ok || ms < 0)
            return false;
        time_->advance(ms);
        return true;
    }
    if (verb == u"press" && args.size() == 1) {
        QWidget* w = widget(args[0]);
        if (!w)
            return false;
        UserInput::click(w);
        return true;
    }
    if (verb == u"click" && args.size() == 1) {
        auto* b = qobject_cast<ctl::Button*>(names_->find(args[0]));
        if (b) {
            b->clickInCode();
            return true;
        }
        auto* other = qobject_cast<QAbstractButton*>(names_->find(args[0]));
        if (!other)
            return false;
        other->click();
        return true;
    }
    if (verb == u"key" && args.size() == 1)
        return UserInput::key(args[0]);
    if (verb == u"type" && !args.isEmpty()) {
        QWidget* w = widget(args[0]);
        if (!w)
            return false;
        QString text = rest.mid(args[0].size()).trimmed();
        if (text == u"\"\"")
            text.clear();
        if (UserInput::focus(w))
            UserInput::type(text);
        return true;
    }
    if (verb == u"focus" && args.size() == 1) {
        QWidget* w = widget(args[0]);
        if (!w)
            return false;
        UserInput::focus(w);
        return true;
    }
    if (verb == u"mouse" && (args.size() == 2 || (args.size() == 3 && args[2] == u"away"))) {
        QWidget* w = widget(args[0]);
        const Qt::MouseButton button = args[1] == u"left"     ? Qt::LeftButton
                                       : args[1] == u"right"  ? Qt::RightButton
                                       : args[1] == u"middle" ? Qt::MiddleButton
                                                              : Qt::NoButton;
        if (!w || button == Qt::NoButton)
            return false;
        UserInput::mouse(w, button, args.size() == 3);
        return true;
    }
    if (verb == u"dblclick" && args.size() == 1) {
        QWidget* w = widget(args[0]);
        if (!w)
            return false;
        UserInput::doubleClick(w);
        return true;
    }
    if (verb == u"choose" && args.size() == 2) {
        auto* combo = qobject_cast<ctl::ComboBox*>(names_->find(args[0]));
        bool ok = false;
        const int index = args[1].toInt(&ok);
        if (!combo || !ok || index < 0 || index >= combo->count())
            return false;
        if (UserInput::reachable(combo)) {
            combo->setFocus(Qt::MouseFocusReason);
            combo->setCurrentIndex(index);
            Q_EMIT combo->activated(index);
        }
        return true;
    }
    if (verb == u"resize" && args.size() == 2) {
        bool okW = false;
        bool okH = false;
        const int w = args[0].toInt(&okW);
        const int h = args[1].toInt(&okH);
        if (!okW || !okH)
            return false;
        TFormMain& main = program_->mainWindow();
        const QSize frame = main.frameGeometry().size() - main.size();
        main.resize(QSize(w, h) - frame);
        return true;
    }
    if (verb == u"close") {
        if (rest.isEmpty()) {
            if (!QApplication::activeModalWidget())
                closeProgram();
            return true;
        }
        if (rest == u"FormPereryv") {
            if (program_->dialog().isVisible())
                program_->dialog().close();
            return true;
        }
        return false;
    }
    if (verb == u"show" && args.size() == 1) {
        QObject* o = names_->find(args[0]);
        if (!o)
            return false;
        QStringList parts;
        for (const auto& [p, v] : Properties::all(o))
            parts.append(p + u'=' + (v.isEmpty() ? QStringLiteral("\"\"") : v));
        print(args[0] + u' ' + parts.join(u' '));
        return true;
    }
    if (verb == u"expect") {
        expect(rest);
        return true;
    }
    return false;
}

void Runner::expect(const QString& rest) {
    const qsizetype space = rest.indexOf(u' ');
    const QString what = rest.left(space < 0 ? rest.size() : space);
    QString expected = space < 0 ? QString() : rest.mid(space + 1).trimmed();
    if (expected == u"\"\"")
        expected.clear();
    QString actual;
    QString subject = what;
    if (what == u"focus") {
        actual = names_->nameOf(QApplication::focusWidget());
    } else if (what == u"cues") {
        actual = joined(cues_);
    } else if (what == u"sounds") {
        actual = joined(sounds_);
    } else if (what == u"opened") {
        actual = joined(desktop_->opened);
        if (actual == u"-" && expected.isEmpty())
            expected = QStringLiteral("-");
    } else {
        const qsizetype dot = what.lastIndexOf(u'.');
        if (dot <= 0) {
            misunderstood(QStringLiteral("not understood: expect ") + rest);
            return;
        }
        QObject* o = names_->find(what.left(dot));
        if (!o) {
            misunderstood(QStringLiteral("no control named ") + what.left(dot));
            return;
        }
        const auto value = Properties::read(o, what.mid(dot + 1));
        if (!value) {
            misunderstood(what.left(dot) + QStringLiteral(" has no property ") + what.mid(dot + 1));
            return;
        }
        actual = *value;
    }
    if (actual != expected)
        fail(QStringLiteral("%1 is %2, expected %3")
                 .arg(subject, actual.isEmpty() ? QStringLiteral("\"\"") : actual,
                      expected.isEmpty() ? QStringLiteral("\"\"") : expected));
}

void Runner::fail(const QString& message) {
    print(QStringLiteral("%1:%2: %3").arg(fileName_).arg(current_ + 1).arg(message));
    status_ = std::max(status_, 1);
}

void Runner::misunderstood(const QString& why) {
    print(QStringLiteral("%1:%2: %3").arg(fileName_).arg(current_ + 1).arg(why));
    status_ = 2;
}

void Runner::finish() {
    if (finished_)
        return;
    finished_ = true;
    if (program_ && program_->dialog().isVisible()) {
        print(QStringLiteral("%1:%2: the scenario ends with the dialog open")
                  .arg(fileName_)
                  .arg(lines_.size()));
        status_ = 2;
        program_->dialog().reject();
    }
    QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
}

void Runner::closeProgram() {
    // Closing the main window ends the program, which stores the settings.
    program_->mainWindow().close();
    names_.reset();
    program_.reset();
    finished_ = true;
    QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
}

int runMain(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    QString exe;
    QString file;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == u"--exe" && i + 1 < args.size())
            exe = args[++i];
        else if (file.isEmpty() && !args[i].startsWith(QLatin1String("--")))
            file = args[i];
        else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    if (exe.isEmpty())
        exe = QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("glimdora"));
    exe = QFileInfo(exe).absoluteFilePath();

    QString text;
    if (file.isEmpty() || file == u"-") {
        QTextStream in(stdin);
        text = in.readAll();
        file = QStringLiteral("-");
    } else {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "glimdora-sim: cannot read %s\n", qPrintable(file));
            return 2;
        }
        text = QString::fromUtf8(f.readAll());
    }
    Runner runner(exe, file, text.split(u'\n'));
    return runner.run();
}

} // namespace glimdora::sim
