#include "journal/MatchJournal.h"

#include "journal/JournalFile.h"
#include "journal/JournalFormat.h"
#include "journal/SnapshotJson.h"

namespace glimdora {

MatchJournal::MatchJournal(JournalFile& file, WallClock clock, FailureReport report)
    : file_(file), clock_(std::move(clock)), report_(std::move(report)),
      writer_(file, [this](const QString& error) { failed(error); }) {}

void MatchJournal::record(const MatchSnapshot& snapshot) {
    writer_.write(encodeJournal({asFieldsWillHold(snapshot), clock_(), audienceOpen_, record_}));
}

void MatchJournal::failed(const QString& error) {
    if (reported_)
        return;
    reported_ = true;
    if (report_)
        report_(file_.folder(), error);
}

} // namespace glimdora
