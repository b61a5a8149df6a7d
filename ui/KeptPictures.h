#pragma once

#include <QtGlobal>

class QImage;

#include <cstddef>

namespace glimdora {

// A picture as the build drew it: size × size pixels, row after row, each
// 0xAARRGGBB with premultiplied alpha.
struct KeptPicture {
    QImage (*draw)(int size); // the drawing it shows (pictures/Drawings.h)
    int size;
    const quint32* pixels;
};

// Every drawing of drawings::kept(), written at build time by
// glimdora-render-icons --pictures.
extern const KeptPicture kKeptPictures[];
extern const std::size_t kKeptPictureCount;

} // namespace glimdora
