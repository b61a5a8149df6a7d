#pragma once

class QLineEdit;
class QWidget;

namespace ctl {
class SpinEdit;
class Timer;
} // namespace ctl

namespace glimdora {

class SoundCues;
struct AudiencePlacement;

// The places the stored values are applied to and read from.
struct SettingsTarget {
    QWidget* window = nullptr;             // Left, Top, Width, Height
    SoundCues* sound = nullptr;            // Sound (SoundOn)
    ctl::SpinEdit* sePeriodTime = nullptr; // PTime
    ctl::SpinEdit* sePeriod = nullptr;     // Period
    QLineEdit* TeamName1 = nullptr;        // T1
    QLineEdit* TeamName2 = nullptr;        // T2
    ctl::Timer* TimerPereryv = nullptr;    // Pereryv, the timer's tag
    AudiencePlacement* audience = nullptr; // the audience window's values
};

} // namespace glimdora
