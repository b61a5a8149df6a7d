#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace glimdora::storm {

class StormProgram;

// Plays scenario lines against the program with the meaning glimdora-sim
// gives them, so a sequence found here replays there. As in the runner the
// next step is queued before a line runs: when a line opens a modal window,
// the following lines run inside that window's event loop.
class ScenarioPlayer : public QObject {
    Q_OBJECT
public:
    explicit ScenarioPlayer(StormProgram& program);

    // The next line, or nothing to end the run.
    void setSource(std::function<std::optional<QString>()> source) { source_ = std::move(source); }
    // Asked before every line while the program runs; false ends the run.
    void setCheck(std::function<bool()> check) { check_ = std::move(check); }

    // Runs the lines in the application's event loop until the source ends,
    // a check fails or a line closes the program.
    void run();
    // Ends the run as soon as control is back in a loop: the dialog is
    // answered with Cancel and every event loop left.
    void stop();

    // One line; false when it is not understood.
    bool execute(const QString& line);

    // The line being run, counted from 0.
    int step() const { return step_; }
    // Virtual time when the current line began.
    qint64 stepStartMs() const { return stepStartMs_; }
    // A line would have closed the main window with Alt+F4 (the storm keeps
    // closing the program for the last line only).
    bool closedByKey() const { return closedByKey_; }
    bool misunderstood() const { return !misunderstood_.isEmpty(); }
    QString misunderstoodLine() const { return misunderstood_; }

private:
    void next();
    bool command(const QString& verb, const QString& rest);
    void closeProgram();

    StormProgram& program_;
    std::function<std::optional<QString>()> source_;
    std::function<bool()> check_;
    int step_ = -1;
    qint64 stepStartMs_ = 0;
    bool finished_ = false;
    bool closedByKey_ = false;
    QString misunderstood_;
};

} // namespace glimdora::storm
