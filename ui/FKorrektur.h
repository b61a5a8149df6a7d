#pragma once

#include "controls/ModalForm.h"

#include <array>

class QCheckBox;

namespace ctl {
class Button;
class Label;
class TimeEdit;
} // namespace ctl

namespace glimdora {

class Correction;

// The dialog that puts time back while the clock is paused: the period
// countdown, each active penalty, and the penalties goals released in this
// period. Only the rows that apply are shown.
class TFormKorrektur : public ctl::ModalForm {
    Q_OBJECT
public:
    TFormKorrektur(QWidget* mainWindow, Correction& correction);

    // Opens the dialog when the clock is paused and no other window is
    // modal; OK writes the corrections. The focus then returns to Weiter.
    void Execute();

    void bOKClick(QObject* Sender);
    void bCancelClick(QObject* Sender);

    ctl::Label* LabelDrittel;
    ctl::TimeEdit* edDrittel;
    std::array<ctl::Label*, 6> LabFrame;   // Frame11..Frame13, Frame21..Frame23
    std::array<ctl::TimeEdit*, 6> edFrame; // edFrame11..edFrame23
    ctl::Label* LabelTor;                  // "Durch Tor beendet"
    std::array<QCheckBox*, 6> cbFrame{};   // cbFrame11, 12, 21, 22; none for slot 3
    ctl::Button* bOK;
    ctl::Button* bCancel;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    qint64 toField(qint64 tenths) const;
    qint64 fromField(const ctl::TimeEdit* field) const;
    void fill();
    void arrange();
    // The name of the team a slot (0..5) belongs to, as typed.
    QString teamName(int slot) const;

    QWidget* mainWindow_;
    Correction& correction_;
};

} // namespace glimdora
