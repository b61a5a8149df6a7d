#include "tests/storm/ScenarioPlayer.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/VirtualTimerService.h"
#include "sim/ControlNames.h"
#include "sim/UserInput.h"
#include "tests/storm/StormProgram.h"
#include "ui/FMain.h"
#include "ui/FPereryv.h"

#include <QApplication>
#include <QTimer>

namespace glimdora::storm {

using sim::UserInput;

ScenarioPlayer::ScenarioPlayer(StormProgram& program) : program_(program) {}

void ScenarioPlayer::run() {
    finished_ = false;
    QMetaObject::invokeMethod(this, &ScenarioPlayer::next, Qt::QueuedConnection);
    QApplication::exec();
}

void ScenarioPlayer::stop() {
    if (finished_)
        return;
    finished_ = true;
    if (program_.running() && program_.dialog().isVisible())
        program_.dialog().reject();
    QTimer::singleShot(0, this, [] { QApplication::exit(0); });
}

void ScenarioPlayer::next() {
    if (finished_)
        return;
    if (!program_.running() || (check_ && !check_())) {
        stop();
        return;
    }
    const std::optional<QString> line = source_ ? source_() : std::nullopt;
    if (!line) {
        stop();
        return;
    }
    ++step_;
    QMetaObject::invokeMethod(this, &ScenarioPlayer::next, Qt::QueuedConnection);
    // Input goes to the window a person would be typing into.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (QApplication::activeWindow() != modal)
            QApplication::setActiveWindow(modal);
    } else if (QApplication::activeWindow() != &program_.main()) {
        QApplication::setActiveWindow(&program_.main());
    }
    stepStartMs_ = program_.time().nowMs();
    if (!execute(line->trimmed()) && misunderstood_.isEmpty())
        misunderstood_ = *line;
}

bool ScenarioPlayer::execute(const QString& line) {
    if (line.isEmpty() || line.startsWith(u'#'))
        return true;
    const qsizetype space = line.indexOf(u' ');
    const QString verb = line.left(space < 0 ? line.size() : space);
    const QString rest = space < 0 ? QString() : line.mid(space + 1).trimmed();
    return command(verb, rest);
}

// The meaning of each verb follows sim/Runner.cpp line for line.
bool ScenarioPlayer::command(const QString& verb, const QString& rest) {
    const QStringList args = rest.split(u' ', Qt::SkipEmptyParts);
    const sim::ControlNames& names = program_.names();
    auto widget = [&](const QString& name) { return qobject_cast<QWidget*>(names.find(name)); };

    if (verb == u"advance") {
        bool ok = false;
        const qint64 ms = rest.toLongLong(&ok);
        if (!ok || ms < 0)
            return false;
        program_.time().advance(ms);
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
        if (auto* b = qobject_cast<ctl::Button*>(names.find(args[0]))) {
            b->clickInCode();
            return true;
        }
        auto* other = qobject_cast<QAbstractButton*>(names.find(args[0]));
        if (!other)
            return false;
        other->click();
        return true;
    }
    if (verb == u"key" && args.size() == 1) {
        if (args[0] == u"Alt+F4" && UserInput::keyboardWindow() == &program_.main()) {
            closedByKey_ = true;
            stop();
            return true;
        }
        return UserInput::key(args[0]);
    }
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
        auto* combo = qobject_cast<ctl::ComboBox*>(names.find(args[0]));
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
        TFormMain& main = program_.main();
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
            if (program_.dialog().isVisible())
                program_.dialog().close();
            return true;
        }
        return false;
    }
    return false;
}

void ScenarioPlayer::closeProgram() {
    // Closing the main window ends the program, which stores the settings.
    program_.main().close();
    program_.end();
    finished_ = true;
    QTimer::singleShot(0, this, [] { QApplication::exit(0); });
}

} // namespace glimdora::storm
