#pragma once

#include <QRect>
#include <QWidget>

namespace ctl {
class ComboBox;
class Image;
class ImageList;
class Label;
class Panel;
class Timer;
} // namespace ctl

namespace glimdora {

class PenaltySlot;

// One penalty slot: the time, the duration list (shown only in a team's
// third slot) and the ball icon that starts and clears the penalty. The
// player's number, once given, shows between the time and the ball, over
// the duration list, which cannot be changed while the penalty runs.
class TFrame1 : public QWidget {
    Q_OBJECT
public:
    TFrame1(const QString& name, bool choosableDuration, const ctl::ImageList* ImageList2,
            const ctl::Timer* TimerGame, QWidget* parent);

    PenaltySlot& slot() const { return *slot_; }

    // Where the player's number stands, and its field while it is typed.
    static constexpr QRect kNumberPlace{88, 5, 46, 34};

    ctl::Panel* Panel6;
    ctl::Label* LabTimeStraf;
    ctl::ComboBox* seTimeStraf;
    ctl::Image* Image1;
    ctl::Label* LabNummer;
    ctl::Timer* Timer1;

private:
    PenaltySlot* slot_;
};

} // namespace glimdora
