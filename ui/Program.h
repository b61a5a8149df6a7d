#pragma once

#include "sound/CueOutput.h"

#include <QString>

#include <memory>

namespace glimdora {

class CueOutput;
class Desktop;
class SoundCues;
class TFormMain;
class TFormPereryv;
class TWebSharing;

// The program as it starts for a user: the application's title, the main
// window (which loads the settings) and the intermission dialog, hidden.
// Destroying it closes the main window, which stores the settings.
// With `Web` 1 in the settings it serves the scoreboard from the start.
class Program {
public:
    // executablePath names the settings key, the help page and the folders
    // the cues are looked for in. A null desktop opens nothing. Without an
    // output the cues are played through the sound module beside the
    // executable or in the installed module folder.
    Program(const QString& executablePath, Desktop* desktop,
            std::unique_ptr<CueOutput> cueOutput = nullptr);
    ~Program();

    TFormMain& mainWindow() const { return *main_; }
    TFormPereryv& dialog() const { return *dialog_; }
    SoundCues& sound() const { return *sound_; }
    // Serving the scoreboard to the network; null in a build without it.
    TWebSharing* web() const { return web_; }

    // Folders searched for the cue files, in order.
    static QStringList cueFolders(const QString& executablePath);

private:
    std::unique_ptr<SoundCues> sound_;
    TFormMain* main_;
    TFormPereryv* dialog_;
    TWebSharing* web_ = nullptr;
};

} // namespace glimdora
