#pragma once

#include "ui/FReport.h"
#include "ui/ReportSaving.h"

#include <QObject>

#include <optional>

class QAction;
class QMenu;

namespace glimdora {

class MessageBoxes;
class Recorder;
class TFormMain;

// The game's record for the operator: the "Spielbericht" window (F9 and
// its item in the "Anzeige" menu) and the reports saved by themselves at
// New game and at a clean close.
class ReportPart : public QObject {
    Q_OBJECT
public:
    struct Setup {
        TFormMain& main;
        Recorder& recorder;
        std::optional<bool>& stored; // Bericht
        QString folder;              // empty: the documents folder's
        TFormReport::AskFileName askFileName;
        MessageBoxes& messages;
    };
    explicit ReportPart(const Setup& setup);

    // The item, added to the menu.
    void addItem(QMenu* menu);
    // Made when first asked for: it is not part of the first picture.
    TFormReport& window();
    ReportSaving& saving() { return saving_; }
    // At a clean close: the game on the board saved if it was started.
    void closeCleanly();

    void mSpielberichtClick();

private:
    TFormMain& main_;
    Recorder& recorder_;
    ReportSaving saving_;
    TFormReport::AskFileName askFileName_;
    TFormReport* window_ = nullptr;
    QAction* item_;
};

} // namespace glimdora
