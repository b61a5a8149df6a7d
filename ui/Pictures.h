#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

// The program's own pictures (pictures/Drawings.h) as the windows show
// them. Every function returns a square pixmap of the given size: the
// pixels the build drew where it kept that size, else drawn now.
namespace glimdora::pictures {

// Any drawing of pictures/Drawings.h at a size.
QPixmap picture(QImage (*draw)(int size), int size);

QPixmap puck(int size = 28);
QPixmap clockFace(int size = 16);
QPixmap pauseSign(int size = 16);
QPixmap redCross(int size = 16);
QPixmap prohibitionSign(int size = 16);
QPixmap greyBall(int size = 28);
QPixmap redBall(int size = 28);
QPixmap speakerOff(int size = 16);
QPixmap speakerOn(int size = 16);
QPixmap infoSign(int size = 32);
QPixmap projector(int size = 32);
QPixmap dropArrow(int size = 16);
QPixmap appIcon(int size);

// The application icon at the sizes title bars and task bars draw.
QIcon windowIcon();

// How many pictures were drawn since the start because the build kept none
// of that size: none for the windows as they start.
int drawnOnTheSpot();

} // namespace glimdora::pictures
