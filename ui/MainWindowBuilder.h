#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace glimdora {

class TFormMain;

// The main window as designed, in pixels: every place the builder puts a
// control, and the sizes the layout keeps when the window grows.
namespace design {

// The client area; the outer size, frame included, is the window's minimum.
inline constexpr QSize kClient(752, 442);
inline constexpr QSize kMinimumSize(760, 480);

// The top bar across the window (Panel4).
inline constexpr int kTopBarHeight = 41;
inline constexpr QRect kInfoButton(2, 2, 41, 36);
inline constexpr QRect kNewButton(47, 5, 114, 32);
// In the free space right of the logo.
inline constexpr QRect kAudienceButton(343, 2, 41, 36);
inline constexpr QRect kAudienceMenuButton(384, 2, 16, 36);
inline constexpr QPoint kLogoWord1(164, 3);
inline constexpr QPoint kLogoWord2(226, 3);
inline constexpr QPoint kLogoSuffix(309, 12);
// Each word's black copy lies this far down and to the right.
inline constexpr QPoint kLogoShadow(2, 2);
inline constexpr int kLogoPixels = 27;
inline constexpr int kLogoSuffixPixels = 19;
inline constexpr int kWallClockWidth = 253;

// A team's area (Panel1 left, Panel2 right), as high as the window below
// the top bar.
inline constexpr int kTeamWidth = 186;
inline constexpr QRect kTeamName(8, 6, 174, 24);
inline constexpr QRect kScore(8, 32, 174, 129);
inline constexpr int kScorePixels = 147;
inline constexpr QRect kGoalButton(8, 164, 174, 42);
inline constexpr int kGoalButtonPixels = 32;
// Qt puts a fixed 4 pixels between a button's picture and its text; the
// goal buttons want 20.
inline constexpr int kGoalPictureSpacing = 20;
inline constexpr int kQtPictureSpacing = 4;
inline constexpr QRect kPenaltyBox(4, 207, 178, 193);
// The first slot's place in the box, and the step down to the next one.
inline constexpr QPoint kFirstSlot(4, 20);
inline constexpr int kSlotStep = 60;

// The time area in the middle (PanelTime): the bar with the period fields
// at its top (Panel3), the clock buttons' bar at its bottom (Panel7), the
// two clocks between them.
inline constexpr int kTimeWidth = 380;
inline constexpr int kFieldBarHeight = 34;
inline constexpr QRect kSoundButton(9, 3, 33, 29);
inline constexpr QRect kLengthLabel(75, 7, 51, 19);
inline constexpr QRect kLengthField(126, 2, 41, 29);
inline constexpr QRect kNumberLabel(213, 7, 28, 19);
inline constexpr QRect kNumberField(242, 2, 41, 29);
inline constexpr int kButtonBarHeight = 36;
inline constexpr QRect kStartButton(48, 4, 114, 28);
inline constexpr QRect kPauseButton(218, 4, 114, 28);
inline constexpr QRect kStopButton(316, 4, 90, 28);
inline constexpr QRect kBreakButton(126, 4, 127, 28);
inline constexpr int kPeriodClockHeight = 159;
inline constexpr int kPeriodClockPixels = 168;
// "Auszeit beenden" within a clock button's width.
inline constexpr int kTimeOutEndPixels = 13;
// The team's name above a time-out's countdown.
inline constexpr int kTimeOutTeamPixels = 26;
inline constexpr int kGameClockHeight = 162;
inline constexpr int kGameClockPixels = 125;
// The clocks' digits: the countdown a third of the area's width, the game
// time a quarter.
inline constexpr int kPeriodDigitsPerWidth = 3;
inline constexpr int kGameDigitsPerWidth = 4;

} // namespace design

// Builds the main window's controls with the names the match and the
// scenario runner use, lays them out as designed and keeps the layout with
// the window's size: the digits grow with the time area and the clock
// buttons keep their places in its bottom bar.
void buildMainWindow(TFormMain& form);

// The layout's handlers, run at every resize of their panel.
void PanelTimeResize(TFormMain& form);
void Panel7Resize(TFormMain& form);

} // namespace glimdora
