#pragma once

#include "sound/CueOutput.h"

#include <QString>

#include <functional>
#include <memory>

namespace glimdora {

class CueOutput;
class Desktop;
class JournalKeeper;
class MessageBoxes;
class SoundCues;
class TFormMain;
class TFormKorrektur;
class TFormPereryv;
class TWebSharing;

// The program as it starts for a user: the application's title, the main
// window (which loads the settings), the intermission dialog, hidden, and
// the match's journal. Destroying it closes the main window if it is still
// open, which stores the settings, and then removes the journal: a clean
// close. With `Web` 1 in the settings it serves the scoreboard from the start.
class Program {
public:
    // The wall clock the journal stamps its writes with, in milliseconds
    // since 1970 (UTC).
    using WallClock = std::function<qint64()>;

    // executablePath names the settings key, the help page and the folders
    // the cues are looked for in. A null desktop opens nothing. Without an
    // output the cues are played through the sound module beside the
    // executable or in the installed module folder.
    // The journal lies in the per-user data folder unless journalFolder
    // names another; without a wall clock it reads the system's. Without
    // messages the message boxes are Qt's.
    Program(const QString& executablePath, Desktop* desktop,
            std::unique_ptr<CueOutput> cueOutput = nullptr, WallClock wallClock = {},
            const QString& journalFolder = QString(), MessageBoxes* messages = nullptr);
    ~Program();

    TFormMain& mainWindow() const { return *main_; }
    TFormPereryv& dialog() const;
    TFormKorrektur& korrektur() const;
    SoundCues& sound() const { return *sound_; }
    JournalKeeper& journal() const { return *journal_; }
    // Serving the scoreboard to the network; null in a build without it.
    TWebSharing* web() const { return web_; }

    // Folders searched for the cue files, in order.
    static QStringList cueFolders(const QString& executablePath);

private:
    std::unique_ptr<SoundCues> sound_;
    TFormMain* main_;
    std::unique_ptr<JournalKeeper> journal_;
    TWebSharing* web_ = nullptr;
};

} // namespace glimdora
