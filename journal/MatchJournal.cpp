#include "journal/MatchJournal.h"

#include "journal/JournalFile.h"
#include "journal/JournalFormat.h"
#include "journal/SnapshotJson.h"

namespace glimdora {

MatchJournal::MatchJournal(JournalFile& file, WallClock clock, FailureReport report)
    : file_(file), clock_(std::move(clock)), report_(std::move(report)) {}

bool MatchJournal::record(const MatchSnapshot& snapshot) {
    QString error;
    if (file_.write(encodeJournal({asFieldsWillHold(snapshot), clock_()}), &error))
        return true;
    if (!reported_) {
        reported_ = true;
        if (report_)
            report_(file_.folder(), error);
    }
    return false;
}

} // namespace glimdora
