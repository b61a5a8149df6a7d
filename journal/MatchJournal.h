#pragma once

#include "engine/MatchSnapshot.h"

#include <QString>

#include <functional>

namespace glimdora {

class JournalFile;

// Keeps the match in its journal file: each snapshot written as told,
// stamped with the wall clock. A failed write is reported once; later
// changes try again without telling.
class MatchJournal {
public:
    using WallClock = std::function<qint64()>; // milliseconds since 1970, UTC
    using FailureReport = std::function<void(const QString& folder, const QString& error)>;

    MatchJournal(JournalFile& file, WallClock clock, FailureReport report);

    bool record(const MatchSnapshot& snapshot);

private:
    JournalFile& file_;
    WallClock clock_;
    FailureReport report_;
    bool reported_ = false;
};

} // namespace glimdora
