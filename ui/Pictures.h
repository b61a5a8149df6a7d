#pragma once

#include <QPixmap>

// The program's own pictures, drawn with QPainter on a transparent
// background. Every function returns a square pixmap of the given size.
namespace glimdora::pictures {

// A black puck seen from slightly above (goal buttons).
QPixmap puck(int size = 28);

// A white clock face with a red hand (Start).
QPixmap clockFace(int size = 16);

// Two vertical bars (Pause/Weiter).
QPixmap pauseSign(int size = 16);

// A red cross (Stopp).
QPixmap redCross(int size = 16);

// A red circle with a diagonal bar (Abbrechen).
QPixmap prohibitionSign(int size = 16);

// Shaded balls: the idle and the active penalty slot.
QPixmap greyBall(int size = 28);
QPixmap redBall(int size = 28);

// A loudspeaker struck through in red (sound off) and one with sound
// waves (sound on).
QPixmap speakerOff(int size = 16);
QPixmap speakerOn(int size = 16);

// A blue letter i in a speech bubble (information button).
QPixmap infoSign(int size = 32);

// A projector throwing its light to the right (audience window).
QPixmap projector(int size = 32);

// A small triangle pointing down (the audience button's menu).
QPixmap dropArrow(int size = 16);

// The application icon: a scoreboard with a clock and a puck.
QPixmap appIcon(int size);

} // namespace glimdora::pictures
