#pragma once

#include <QImage>

#include <vector>

// The program's own pictures, drawn with QPainter on a transparent
// background. Every function returns a square image of the given size in
// the format of a pixmap with transparency (ARGB32, premultiplied).
namespace glimdora::drawings {

// A black puck seen from slightly above (goal buttons).
QImage puck(int size);

// A white clock face with a red hand (Start).
QImage clockFace(int size);

// Two vertical bars (Pause/Weiter).
QImage pauseSign(int size);

// A red cross (Stopp).
QImage redCross(int size);

// A red circle with a diagonal bar (Abbrechen).
QImage prohibitionSign(int size);

// Shaded balls: the idle and the active penalty slot.
QImage greyBall(int size);
QImage redBall(int size);

// A loudspeaker struck through in red (sound off) and one with sound
// waves (sound on).
QImage speakerOff(int size);
QImage speakerOn(int size);

// A blue letter i in a speech bubble (information button).
QImage infoSign(int size);

// A projector throwing its light to the right (audience window).
QImage projector(int size);

// A small triangle pointing down (the audience button's menu).
QImage dropArrow(int size);

// The application icon: a scoreboard with a clock and a puck.
QImage appIcon(int size);

// A picture at one size.
struct Drawing {
    const char* name;
    QImage (*draw)(int size);
    int size;
};

// The pictures the program shows from its start, at the sizes it shows
// them: the build draws them once (glimdora-render-icons --pictures) and
// the program takes their pixels from itself, rather than drawing them
// again, with the strokes' trigonometry, at every start.
const std::vector<Drawing>& kept();

} // namespace glimdora::drawings
