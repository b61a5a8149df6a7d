/*
 * Plays scenario lines against the running program from inside the Qt event loop, one line per
 * turn. run() queues next() and enters the loop; next() checks the program, takes a line from
 * source_ and hands it to execute(), which splits off the verb for command(). The run ends when
 * the source gives no line, the check fails or the program is closed, and from then on finished_
 * turns a next() still queued into nothing.
 */
#include "tests/storm/ScenarioPlayer.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/VirtualTimerService.h"
#include "sim/ControlNames.h"
#include "sim/InputCommands.h"
#include "sim/ScreenPlug.h"
#include "sim/UserInput.h"
#include "tests/storm/StormProgram.h"
#include "ui/FKorrektur.h"
#include "ui/FMain.h"
#include "ui/FPereryv.h"
#include "ui/Program.h"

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
    // Rejecting an open dialog lets a call that waits on it return.
    if (program_.running() && program_.dialog().isVisible())
        program_.dialog().reject();
    if (program_.running() && program_.program().korrektur().isVisible())
        program_.program().korrektur().reject();
    // The exit waits for the event loop, so the code now running can return first.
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
    // Queued before the line is run: a line that opens a modal window may not return until that
    // window closes, and the lines that close it must then come from the window's own event loop.
    QMetaObject::invokeMethod(this, &ScenarioPlayer::next, Qt::QueuedConnection);
    // Input goes to the window a person would be typing into.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (QApplication::activeWindow() != modal)
            QApplication::setActiveWindow(modal);
    } else if (QApplication::activeWindow() != &program_.main()) {
        QApplication::setActiveWindow(&program_.main());
    }
    stepStartMs_ = program_.time().nowMs();
    // Keeps only the first line that was not understood; the run goes on.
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

// The input verbs are the runner's own; the rest follow sim/Runner.cpp.
bool ScenarioPlayer::command(const QString& verb, const QString& rest) {
    const QStringList args = rest.split(u' ', Qt::SkipEmptyParts);
    const sim::ControlNames& names = program_.names();

    if (verb == u"advance") {
        bool ok = false;
        const qint64 ms = rest.toLongLong(&ok);
        if (!ok || ms < 0)
            return false;
        program_.time().advance(ms);
        return true;
    }
    // Has to stand before runInputCommand(), which handles the other keys. The window is not
    // closed here; closedByKey_ records why the run stopped.
    if (verb == u"key" && args.size() == 1 && args[0] == u"Alt+F4" &&
        UserInput::keyboardWindow() == &program_.main()) {
        closedByKey_ = true;
        stop();
        return true;
    }
    // No value means the verb is not an input verb and the search goes on; false means the line
    // was not understood.
    if (const auto understood = sim::runInputCommand(names, verb, rest))
        return *understood;
    if (const auto understood = sim::runScreenCommand(verb, rest))
        return *understood;
    if (verb == u"close") {
        if (rest.isEmpty()) {
            if (!QApplication::activeModalWidget())
                closeProgram();
            return true;
        }
        if (rest == u"FormPereryv") {
            // A line for a window that is not open does nothing, yet counts as understood.
            if (program_.dialog().isVisible())
                program_.dialog().close();
            return true;
        }
        if (rest == u"FormKorrektur") {
            if (program_.program().korrektur().isVisible())
                program_.program().korrektur().close();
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
