#pragma once

#include <QList>
#include <QStringList>

namespace glimdora::storm {

// A state the program can be closed or ended in, reached by runner lines,
// with what the stored settings must then hold. A two-minute period: it
// ends 120 s after Start, the question comes 3 s later.
struct MatchState {
    const char* name;
    QStringList lines;
    bool configFolder; // whether the configuration folder exists beforehand
    int period;        // stored period
    int pereryv;       // stored intermission seconds
    // What the journal holds when the system ends the program there: the
    // clock ("ready", "running", "paused"), or the pause after a period it
    // is in ("delay", "question", "intermission").
    const char* journal;
};

inline QStringList startLines() {
    return {QStringLiteral("press bStart")};
}

inline QStringList askingLines() {
    return startLines() + QStringList{QStringLiteral("advance 123000")};
}

inline QStringList intermissionLines() {
    return askingLines() + QStringList{QStringLiteral("type FormPereryv.sePereryv 5"),
                                       QStringLiteral("press FormPereryv.bOK")};
}

inline QList<MatchState> closingStates() {
    const QStringList start = startLines();
    const QStringList asking = askingLines();
    const QStringList intermission = intermissionLines();
    return {
        {"ready", {}, true, 1, 900, "ready"},
        {"ready, first run without a configuration folder", {}, false, 1, 900, "ready"},
        {"running", start + QStringList{QStringLiteral("advance 30500")}, true, 1, 900, "running"},
        {"paused", start + QStringList{QStringLiteral("advance 30000"), QStringLiteral("key F7")},
         true, 1, 900, "paused"},
        {"penalties running",
         {QStringLiteral("press Frame11.Image1"), QStringLiteral("press Frame23.Image1"),
          QStringLiteral("press bStart"), QStringLiteral("advance 45000")},
         true,
         1,
         900,
         "running"},
        {"in the delay", start + QStringList{QStringLiteral("advance 121000")}, true, 1, 900,
         "delay"},
        {"question open", asking, true, 2, 900, "question"},
        {"minutes typed, question open",
         asking + QStringList{QStringLiteral("type FormPereryv.sePereryv 7")}, true, 2, 900,
         "question"},
        // The seconds left are stored.
        {"intermission", intermission + QStringList{QStringLiteral("advance 90000")}, true, 2, 210,
         "intermission"},
        {"intermission ran out", intermission + QStringList{QStringLiteral("advance 300000")}, true,
         2, 0, "ready"},
        {"intermission cut short",
         intermission +
             QStringList{QStringLiteral("advance 150000"), QStringLiteral("press bPereryvBreak")},
         true, 2, 150, "ready"},
        {"information open", {QStringLiteral("press bInfo")}, true, 1, 900, "ready"},
        {"information open during an intermission",
         intermission + QStringList{QStringLiteral("advance 60000"), QStringLiteral("press bNew"),
                                    QStringLiteral("press bInfo")},
         true, 1, 240, "intermission"},
    };
}

} // namespace glimdora::storm
