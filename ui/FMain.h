#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>

class QGroupBox;
class QLineEdit;
class QMenu;

namespace ctl {
class Button;
class ImageList;
class Label;
class Panel;
class SpinEdit;
class Timer;
} // namespace ctl

namespace glimdora {

class AudienceDisplay;
class Desktop;
class MessageBoxes;
class Match;
class SoundCues;
class TFormKorrektur;
class TFormPereryv;
class TFrame1;
class HiddenMenu;

// The main window: the top bar, the two team areas and the time area in
// the middle. It builds the controls, hands them to the match engine and
// wires the sound switch, the wall clock, the help page and the
// information box to them. Closing it stops every timer and then says so
// (closing()), for the settings to be stored.
class TFormMain : public QWidget {
    Q_OBJECT
public:
    struct Services {
        QString executablePath; // names the help page
        QString dataDir;        // the installed data folder, where the help also lies
        SoundCues* sound = nullptr;
        Desktop* desktop = nullptr; // null: nothing is opened
        // The platform makes every window it shows the active one (Qt's
        // offscreen platform does): the audience window hands the keyboard
        // back once more.
        bool showingActivates = false;
    };

    // The designed size is the outer one, frame included.
    static constexpr QSize kMinimumSize{760, 480};

    TFormMain(const Services& services, MessageBoxes& messages);
    ~TFormMain() override;

    void FormCreate();
    // The window is closing: every timer stops, then closing().
    void FormClose();
    // Draws the sound switch as the cues have it (once the settings said).
    void showSoundSwitch();

    void PanelTimeResize(QObject* Sender);
    void Panel7Resize(QObject* Sender);
    void TimerDateTimer(QObject* Sender);
    void sbSoundClick(QObject* Sender);
    void Label5Click(QObject* Sender);
    void bInfoClick(QObject* Sender);
    void bAudienceClick(QObject* Sender);
    void Hilfe1Click();

    // The help page beside the program, as set at start-up.
    QString helpFile() const { return helpFile_; }
    // Where F1 looks for the help page, in order.
    QStringList helpFiles() const;
    // The message boxes the program's windows show theirs through.
    MessageBoxes& messages() const { return messages_; }
    Match& match() const { return *match_; }
    // The intermission question and the time correction, made with the
    // match (MatchWiring).
    TFormPereryv& dialog() const { return *dialog_; }
    TFormKorrektur& korrektur() const { return *korrektur_; }
    AudienceDisplay& audience() const { return *audience_; }
    // "Anzeige", behind the audience button's arrow: display settings.
    QMenu* displayMenu() const { return displayMenu_; }

    // Top bar.
    ctl::Panel* Panel4;
    ctl::Button* bInfo;
    ctl::Button* bNew;
    ctl::Button* bAudience;
    ctl::Button* bAudienceMenu;
    std::array<ctl::Label*, 5> logo; // black copy, red, black copy, green, suffix
    ctl::Panel* PanelDate;
    // Team areas.
    ctl::Panel* Panel1;
    ctl::Panel* Panel2;
    QLineEdit* TeamName1;
    QLineEdit* TeamName2;
    ctl::Panel* Goal1;
    ctl::Panel* Goal2;
    ctl::Button* bGoal1;
    ctl::Button* bGoal2;
    QGroupBox* StrafZeit1;
    QGroupBox* StrafZeit2;
    std::array<TFrame1*, 6> frames; // Frame11..Frame13, Frame21..Frame23
    // Time area.
    ctl::Panel* PanelTime;
    ctl::Panel* Panel3;
    ctl::Button* sbSound;
    ctl::Label* Label3;
    ctl::SpinEdit* sePeriodTime;
    ctl::Label* Label2;
    ctl::SpinEdit* sePeriod;
    ctl::Panel* Panel7;
    ctl::Button* bStart;
    ctl::Button* bMatchPause;
    ctl::Button* bStop;
    ctl::Button* bPereryvBreak;
    ctl::Panel* Panel2Labels;
    ctl::Label* LabelTimePeriod;
    ctl::Label* LabelTimeFull;
    // Non-visual parts.
    ctl::Timer* TimerGame;
    ctl::Timer* TimerDate;
    ctl::Timer* Timer5sek;
    ctl::Timer* TimerPereryv;
    ctl::ImageList* ImageList1;
    ctl::ImageList* ImageList2;

Q_SIGNALS:
    // The window is closing and every timer has stopped, so nothing of the
    // match moves while the settings are stored. Once.
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTopBar();
    void buildTeamPanel(int team);
    void buildTimeArea();
    void setTabOrder();

    Services services_;
    MessageBoxes& messages_;
    QString helpFile_;
    TFormPereryv* dialog_ = nullptr;
    Match* match_ = nullptr;
    TFormKorrektur* korrektur_ = nullptr;
    HiddenMenu* menu_ = nullptr;
    AudienceDisplay* audience_ = nullptr;
    QMenu* displayMenu_ = nullptr;
    bool closed_ = false;
};

} // namespace glimdora
