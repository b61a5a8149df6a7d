#pragma once

#include "engine/MatchSnapshot.h"
#include "journal/JournalFile.h"
#include "journal/MatchJournal.h"

#include <QObject>

#include <memory>
#include <optional>

namespace glimdora {

struct JournalEntry;
class MessageBoxes;
class TFormMain;

// Keeps the match in its journal while the program runs, and after a run
// that did not close cleanly offers to go on where it stopped.
//
// Once the main window shows, it takes the journal's lock (a second copy
// runs without a journal and says so), asks about a journal the last run
// left behind (or says that it is damaged), and then writes the match at
// every change (only the tenths of a running clock wait for its next whole
// second). A clean close removes the journal and its backup.
class JournalKeeper : public QObject {
    Q_OBJECT
public:
    // The journal lies in the folder, named after the settings key; its
    // messages go through the program's message boxes.
    JournalKeeper(TFormMain& main, const QString& folder, const QString& key,
                  MatchJournal::WallClock wallClock, MessageBoxes& messages);
    ~JournalKeeper() override;

    const JournalFile& file() const { return file_; }
    // Whether this copy keeps the journal (after the start).
    bool keeping() const { return keeping_; }

    // Writes no more: the window is about to go.
    void stop();
    // Returns once the last change is on the disk.
    void flush() { journal_.flush(); }
    // At a clean close, once the settings are stored.
    void closeCleanly();

    // The question's text for a journal left behind.
    static QString question(const JournalEntry& entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start();
    bool askToResume(const JournalEntry& entry);
    void keep(bool resumed);
    void reportFailure(const QString& folder, const QString& error);

    TFormMain& main_;
    MessageBoxes& messages_;
    JournalFile file_;
    MatchJournal::WallClock wallClock_;
    MatchJournal journal_;
    bool started_ = false;
    bool keeping_ = false;
    QMetaObject::Connection connection_;
    std::optional<MatchSnapshot> written_; // the last one handed to the journal
};

} // namespace glimdora
