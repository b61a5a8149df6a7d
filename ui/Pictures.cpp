#include "ui/Pictures.h"

#include "pictures/Drawings.h"
#include "ui/KeptPictures.h"

#include <QImage>

namespace glimdora::pictures {

namespace {
int drawn = 0;
} // namespace

QPixmap picture(QImage (*draw)(int), int size) {
    for (std::size_t i = 0; i < kKeptPictureCount; ++i) {
        const KeptPicture& kept = kKeptPictures[i];
        if (kept.draw == draw && kept.size == size)
            return QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(kept.pixels), size,
                                             size, size * 4, QImage::Format_ARGB32_Premultiplied));
    }
    ++drawn;
    return QPixmap::fromImage(draw(size));
}

QPixmap puck(int size) {
    return picture(&drawings::puck, size);
}
QPixmap clockFace(int size) {
    return picture(&drawings::clockFace, size);
}
QPixmap pauseSign(int size) {
    return picture(&drawings::pauseSign, size);
}
QPixmap redCross(int size) {
    return picture(&drawings::redCross, size);
}
QPixmap prohibitionSign(int size) {
    return picture(&drawings::prohibitionSign, size);
}
QPixmap greyBall(int size) {
    return picture(&drawings::greyBall, size);
}
QPixmap redBall(int size) {
    return picture(&drawings::redBall, size);
}
QPixmap speakerOff(int size) {
    return picture(&drawings::speakerOff, size);
}
QPixmap speakerOn(int size) {
    return picture(&drawings::speakerOn, size);
}
QPixmap infoSign(int size) {
    return picture(&drawings::infoSign, size);
}
QPixmap projector(int size) {
    return picture(&drawings::projector, size);
}
QPixmap dropArrow(int size) {
    return picture(&drawings::dropArrow, size);
}
QPixmap appIcon(int size) {
    return picture(&drawings::appIcon, size);
}

QIcon windowIcon() {
    // Larger sizes come from the installed icon theme (or, on Windows, the
    // executable); drawing and handing 128 and 256 pixel icons to the
    // window system as well took most of the icon's start-up time and 0.3 MB.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(appIcon(size));
    return icon;
}

int drawnOnTheSpot() {
    return drawn;
}

} // namespace glimdora::pictures
