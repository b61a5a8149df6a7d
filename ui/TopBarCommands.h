#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace glimdora {

class Desktop;
class MessageBoxes;
class SoundCues;
class TFormMain;

// The main window's own commands beside the match's: those of the top bar
// (the information box, the logo's web address, the audience window's
// button and its menu, the wall clock), the sound switch and the help page
// (F1).
class TopBarCommands : public QObject {
    Q_OBJECT
public:
    struct Services {
        QString executablePath; // names the help page
        QString dataDir;        // the installed data folder, where the help also lies
        SoundCues* sound = nullptr;
        Desktop* desktop = nullptr; // null: nothing is opened
    };

    TopBarCommands(TFormMain& form, const Services& services, MessageBoxes& messages);

    void bInfoClick(QObject* Sender);
    void Label5Click(QObject* Sender);
    void bAudienceClick(QObject* Sender);
    void bAudienceMenuClick(QObject* Sender);
    void TimerDateTimer(QObject* Sender);
    // F1, from the hidden menu.
    void Hilfe1Click();

    void sbSoundClick(QObject* Sender);
    // Draws the sound switch as the cues have it (once the settings said).
    void showSoundSwitch();

    // The help page beside the program, as set at start-up.
    QString helpFile() const { return helpFile_; }
    // Where F1 looks for the help page, in order.
    QStringList helpFiles() const;

private:
    TFormMain& form_;
    Services services_;
    MessageBoxes& messages_;
    QString helpFile_;
};

} // namespace glimdora
