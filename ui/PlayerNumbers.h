#pragma once

#include <QObject>
#include <QPointer>

#include <array>

class QLineEdit;
class QWidget;

namespace glimdora {

class TFormMain;

// The players' numbers on the penalties, typed into one small field
// (edNummer) that opens over a slot where its number stands:
// - a right click on a slot opens it; on an idle slot it first starts the
//   penalty, as a left click on the ball does (only with the clock
//   stopped), so that one click and the digits give a numbered penalty;
// - F2 opens it on the penalty started last (else the first one running),
//   Up and Down move it to the previous or next running penalty;
// - Enter takes the digits (none clears the number), Escape leaves the
//   number as it was, and so does a slot that goes idle meanwhile; leaving
//   the field takes what it holds, as the other fields do.
// Only a running penalty takes a number, and it forgets it when it goes
// idle (PenaltySlot).
class PlayerNumbers : public QObject {
    Q_OBJECT
public:
    explicit PlayerNumbers(TFormMain& form);

    QLineEdit* edNummer;

    // F2: the field on the penalty started last; a beep when none runs or
    // the team areas cannot be reached.
    void mNummerClick();
    // The field on slot 0..5, starting an idle one first where that may be.
    void openOn(int slot);
    // The slot the field is open on, or -1.
    int openSlot() const { return slot_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open(int slot);
    void take();
    void close();
    // Up (-1) or Down (+1): the next running penalty that way, if any.
    void move(int step);
    bool reachable(int slot) const;
    void snapshotChanged();

    TFormMain& form_;
    int slot_ = -1;
    int last_ = -1; // the slot whose penalty was started last
    bool closing_ = false;
    QPointer<QWidget> returnTo_; // the focus before the field took it
};

} // namespace glimdora
