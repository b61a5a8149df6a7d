#pragma once

#include <QString>
#include <QStringList>

namespace glimdora::storm {

// What one run of the storm in a child process came to.
struct Outcome {
    bool failed = false;
    bool valid = true; // false when a replay stopped short of what it asked
    QString key;       // the same fault gives the same key
    QString text;
    QStringList expects;
    qint64 tickOffset = -1; // where in its last line a tick broke a promise
    QString dialogOpen;     // the dialog left open, by name
    bool boxOpen = false;
    QStringList lines; // the lines that ran, the last one included
    QString errorTail;
    QString seen; // what the run went through
};

// Runs the storm in a child process of this executable, so that a crash
// is a result rather than the end, each with a fresh settings folder.
class ChildProcess {
public:
    ChildProcess(QString selfPath, QString executablePath);

    Outcome runSeed(quint32 seed, int steps) const;
    Outcome replay(const QStringList& lines) const;

private:
    Outcome run(const QStringList& arguments) const;

    QString self_;
    QString exe_;
};

} // namespace glimdora::storm
