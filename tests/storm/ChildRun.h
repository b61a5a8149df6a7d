#pragma once

#include <QString>

namespace glimdora::storm {

// One run of the storm in this process: a fresh program, the lines of a
// seed (or of a file), the invariants checked before every line and after
// every tick, and the program closed at the end. Each line is written to
// the log before it runs, so the sequence survives a crash. A broken
// invariant is reported on standard output in lines starting with STORM:.
struct ChildOptions {
    QString executablePath; // what the program takes as its own path
    QString logFile;
    QString replayFile; // replay these lines instead of random ones
    quint32 seed = 1;
    int steps = 0;
};

enum ChildExit { Clean = 0, Broken = 10, Refused = 11, NotUnderstood = 12 };

int runChild(int argc, char* argv[], const ChildOptions& options);

} // namespace glimdora::storm
